// Outils > "Convertir la classification EU vers SGH" on a label that already carries a GHS
// classification: asked first, then the GHS part is replaced whole (tree, pictograms, signal
// word and statements in step); a risk phrase it cannot take is named at the end.
#include "Parcours.h"

#include "document/Etat.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>

namespace {

const QString kConversion = QStringLiteral("Kordavin - Conversion");

class ConversionEntiereTest : public Parcours {
protected:
    ConversionEntiereTest() { nomFichier_ = QStringLiteral("Essai.sgh"); }
    void cocherPhrase(const char* code) { f->lstS[11]->setSelected(item(11, QString::fromLatin1(code)), true); }
    void convertir() { f->Mnu_ConversionSGH->trigger(); }
    int noeudsCoches() const {
        int n = 0;
        for (int k = 1; k <= f->tvwClasses->NodeCount(); ++k) n += f->tvwClasses->Checked(k);
        return n;
    }
};

}  // namespace

TEST_F(ConversionEntiereTest, AGhsLabelIsReplacedWholeAndOnlyWhenTheUserAgrees) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Essai"));
    cliquerClasse(QStringLiteral("Skin Corr. 1B"), true);
    cliquerClasse(QStringLiteral("STOT SE 3 - Resp. Irrit."), true);
    const Classement hcl = classement();
    ASSERT_EQ(hcl.pictos, (std::set<QString>{QStringLiteral("SGH5"), QStringLiteral("SGH7")}));
    ASSERT_EQ(hcl.mention, QStringLiteral("Danger"));

    // No: nothing changes.
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    convertir();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, kConversion);
    EXPECT_EQ(dialogues().messages[0].boutons(), vbYesNo);
    EXPECT_EQ(classement(), hcl);
    EXPECT_GT(noeudsCoches(), 0);

    // Yes, with no old classification to convert: the GHS part is gone whole, tree and
    // signal word with it, and stays so once saved and opened again.
    dialogues().reponses = {vbYes};
    convertir();
    EXPECT_EQ(noeudsCoches(), 0);
    EXPECT_EQ(classement(), (Classement{{}, {}, QStringLiteral("Pas de mention")}));
    f->Mnu_Save_Click();
    rouvrir();
    EXPECT_EQ(noeudsCoches(), 0);
    EXPECT_EQ(classement(), (Classement{{}, {}, QStringLiteral("Pas de mention")}));
    // A class ticked afterwards brings its own signal word only.
    cliquerClasse(QStringLiteral("Eye Irrit. 2"), true);
    EXPECT_EQ(classement().mention, QStringLiteral("Attention"));
}

TEST_F(ConversionEntiereTest, R36ConvertedAfterAcuteToxicityGivesAttentionNeverDanger) {
    lancer();
    cliquerClasse(QStringLiteral("Acute Tox. 2 (Oral)"), true);
    ASSERT_EQ(classement().mention, QStringLiteral("Danger"));
    Pictogrammes[0] = QStringLiteral("xi");
    cocherPhrase("R36");
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    convertir();
    const Classement c = classement();
    EXPECT_EQ(c.mention, QStringLiteral("Attention"));
    EXPECT_EQ(c.pictos, std::set<QString>{QStringLiteral("SGH7")});
    EXPECT_FALSE(c.coches.count({8, item(8, QStringLiteral("H300"))}));
    EXPECT_TRUE(c.coches.count({8, item(8, QStringLiteral("H319"))}));
    EXPECT_FALSE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Acute Tox. 2 (Oral)"))));
    EXPECT_EQ(dialogues().messages.size(), 1u) << "the replacement question only";
}

TEST_F(ConversionEntiereTest, PhrasesThatCannotBeConvertedAreNamedInOneMessage) {
    lancer();
    // R11, R36 and R67 with no EU symbol but F+: R67 converts; R11 (needs F) and R36 (needs
    // Xi) are named.
    Pictogrammes[0] = QStringLiteral("f+");
    for (const char* r : {"R11", "R36", "R67", "R15"}) cocherPhrase(r);
    dialogues().messages.clear();
    convertir();
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("STOT SE 3 - Somnol."))));
    EXPECT_TRUE(questions_.empty());
    ASSERT_EQ(dialogues().messages.size(), 1u) << "no replacement question: the label had no GHS part";
    const MessageEnregistre m = dialogues().messages[0];
    EXPECT_EQ(m.titre, kConversion);
    EXPECT_TRUE(m.texte.contains(QStringLiteral("R11 : le symbole F n'est pas sur l'étiquette"))) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("R36 : le symbole Xi n'est pas sur l'étiquette"))) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("R15 : pas de classe CLP correspondante"))) << m.texte.toStdString();
    EXPECT_FALSE(m.texte.contains(QStringLiteral("R67")));
}
