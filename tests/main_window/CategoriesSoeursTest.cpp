// Two categories of one hazard class are never ticked together in the class tree: ticking one
// unticks the others of its class, through the usual removal, except where CLP lets them
// stand together (STOT for different organs, Lact., the two sensitisations). The label then is exactly the label of the classes left ticked.
#include "Parcours.h"

#include "document/Etat.h"

namespace {

class CategoriesSoeursTest : public Parcours {
protected:
    bool coche(const char* code) const { return f->tvwClasses->Checked(Numero_Noeud_Classe(QString::fromLatin1(code))); }
    // The label that the classes give when ticked alone on a new label.
    Classement seules(std::initializer_list<const char*> classes) {
        f->Mnu_New_Click();
        for (const char* c : classes) cliquerClasse(QString::fromLatin1(c), true);
        return classement();
    }
};

}  // namespace

TEST_F(CategoriesSoeursTest, ACategoryTakesThePlaceOfTheOthersOfItsClass) {
    lancer();
    dialogues().reponseParDefaut = vbNo;  // the save question of New
    const struct {
        const char* premiere;
        const char* seconde;
        bool ensemble;  // both stay ticked
    } cas[] = {
        {"Muta. 1A", "Muta. 1B", false},
        {"Carc. 1A", "Carc. 2", false},
        {"Skin Corr. 1B", "Skin Irrit. 2", false},
        {"Flam. Liq. 1", "Flam. Liq. 3", false},
        {"Acute Tox. 2 (Oral)", "Acute Tox. 4 (Oral)", false},
        {"Repr. 1B", "Lact.", true},
        {"Lact.", "Repr. 2", true},
        {"STOT SE 1", "STOT SE 3 - Somnol.", true},
        {"STOT SE 3 - Resp. Irrit.", "STOT SE 3 - Somnol.", true},
        {"STOT SE 3 - Somnol.", "STOT SE 2", true},
        // Different target organs: CLP keeps both categories of STOT (H370 with H371, H372 with H373).
        {"STOT SE 1", "STOT SE 2", true},
        {"STOT RE 2", "STOT RE 1", true},
        {"Resp. Sens. 1", "Skin Sens. 1", true},
        {"Acute Tox. 3 (Oral)", "Acute Tox. 4 (Dermal)", true},
        {"Aquatic Acute 1", "Aquatic Chronic 2", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.premiere) + " then " + c.seconde);
        const Classement attendu = c.ensemble ? seules({c.premiere, c.seconde}) : seules({c.seconde});
        seules({c.premiere, c.seconde});
        EXPECT_EQ(coche(c.premiere), c.ensemble);
        EXPECT_TRUE(coche(c.seconde));
        EXPECT_EQ(classement(), attendu);
    }
    // STOT RE 1 and RE 2 by hand: Danger, H372 and H373; unticking RE 1 leaves the label of RE 2.
    seules({"STOT RE 1", "STOT RE 2"});
    const Classement re = classement();
    EXPECT_TRUE(re.coches.count({8, item(8, QStringLiteral("H372"))}));
    EXPECT_TRUE(re.coches.count({8, item(8, QStringLiteral("H373"))}));
    EXPECT_EQ(re.mention, QStringLiteral("Danger"));
    const Classement re2 = seules({"STOT RE 2"});
    seules({"STOT RE 1", "STOT RE 2"});
    cliquerClasse(QStringLiteral("STOT RE 1"), false);
    EXPECT_EQ(classement(), re2);
    EXPECT_TRUE(coche("STOT RE 2"));

    // Carc. 1A then Carc. 2: H351 only, no H350 beside it.
    seules({"Carc. 1A", "Carc. 2"});
    const Classement c = classement();
    EXPECT_FALSE(c.coches.count({8, item(8, QStringLiteral("H350"))}));
    EXPECT_TRUE(c.coches.count({8, item(8, QStringLiteral("H351"))}));
    EXPECT_EQ(c.mention, QStringLiteral("Attention"));
}
