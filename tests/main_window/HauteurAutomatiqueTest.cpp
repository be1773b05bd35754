// The automatic height of the label: what one label's layout found (the two heights its
// content swings between, of which it keeps the taller) never decides the height of the label
// that follows it, whether that one is new or opened.
#include "Parcours.h"

#include "label_render/Etiquette_Portrait.h"
#include "platform/ini.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <map>

namespace {
// Four classes, their pictograms down the side, and response statements enough for a label
// far taller than its class's standard height; `jusqua` is the last statement ticked.
const char* const kClassesHauteur[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "STOT SE 1", "Aquatic Chronic 2"};
}  // namespace

class HauteurAutomatiqueTest : public Parcours {
protected:
    HauteurAutomatiqueTest() { nomFichier_ = QStringLiteral("Seconde.sgh"); }
    void classer(int jusqua) {
        for (const char* c : kClassesHauteur) cliquerClasse(QString::fromLatin1(c), true);
        for (int k = 0; k <= jusqua; ++k)
            if (!f->lstS[4]->Selected(k)) f->lstS[4]->setSelected(k, true);
    }
    // The label whose content, with 32 statements, swings between 374 and 377 mm.
    void etiquetteQuiBalance() {
        classer(31);
        ASSERT_EQ(Hauteur_Etiquette, 377);
    }
    // The layouts of the label window `mesure` counts cost the same in a fresh program and in
    // one that has just laid out the swinging label (`ensuite` runs between the two).
    void memesMisesEnPage(const std::function<quint64()>& mesure, const std::function<void()>& ensuite = {}) {
        lancer();
        const quint64 neuf = mesure();
        EXPECT_GT(neuf, 1u);  // the height is found again, climbing from the standard height
        fermer();

        lancer();
        etiquetteQuiBalance();
        if (ensuite) ensuite();
        EXPECT_EQ(mesure(), neuf);
    }
};

TEST_F(HauteurAutomatiqueTest, ANewOrOpenedLabelTakesItsOwnHeightWhateverTheLabelBefore) {
    // The second label made in a fresh program and saved.
    lancer();
    ASSERT_TRUE(f->chkRedim->isChecked());
    taper(f->txtName[0], QStringLiteral("Seconde"));
    classer(30);
    const int propre = Hauteur_Etiquette;
    EXPECT_GT(propre, 105);
    f->Mnu_Save->trigger();
    ASSERT_TRUE(QFile::exists(fichier()));
    fermer();

    // After the swinging label, the same edits on a new label.
    lancer();
    etiquetteQuiBalance();
    dialogues().reponses = {vbNo};  // the swinging label is not saved
    f->Mnu_New->trigger();
    EXPECT_EQ(Hauteur_Etiquette, 105);
    taper(f->txtName[0], QStringLiteral("Seconde"));
    classer(30);
    EXPECT_EQ(Hauteur_Etiquette, propre);

    fermer();

    // After the swinging label, the second label opened.
    lancer();
    etiquetteQuiBalance();
    dialogues().reponses = {vbNo};
    dialogues().fichiers.push_back(fichier());
    f->Mnu_Open->trigger();
    EXPECT_EQ(Hauteur_Etiquette, propre);
    EXPECT_TRUE(dialogues().reponses.empty());
}

// The same content reached through edits in other orders takes the height a fresh program
// gives it: the path of the edits leaves nothing behind.
TEST_F(HauteurAutomatiqueTest, TheSameEditsInAnotherOrderGiveTheSameHeight) {
    auto classes = [this] {
        for (const char* c : kClassesHauteur) cliquerClasse(QString::fromLatin1(c), true);
    };
    auto phrases = [this](int de, int a, bool coche) {
        for (int k = de; de <= a ? k <= a : k >= a; k += de <= a ? 1 : -1) f->lstS[4]->setSelected(k, coche);
    };
    // The height of each final content (the last statement ticked) in a fresh program.
    std::map<int, int> propres;
    for (int jusqua : {29, 30, 31}) {
        lancer();
        classer(jusqua);
        propres[jusqua] = Hauteur_Etiquette;
        fermer();
    }
    ASSERT_EQ(propres[31], 377);

    struct Cas {
        const char* nom;
        std::function<void()> editer;
        int jusqua;  // the final content
    };
    const Cas cas[] = {
        {"classes then statements", [&] { classes(); phrases(0, 31, true); }, 31},
        {"statements then classes", [&] { phrases(0, 31, true); classes(); }, 31},
        {"statements from the last", [&] { classes(); phrases(31, 0, true); }, 31},
        {"the swinging label, then one statement unticked", [&] { classes(); phrases(0, 31, true); phrases(31, 31, false); }, 30},
        {"the swinging label, then two statements unticked", [&] { classes(); phrases(0, 31, true); phrases(31, 30, false); }, 29},
        // Down from a taller label to the same content.
        {"one statement too many, then unticked", [&] { classes(); phrases(0, 32, true); phrases(32, 32, false); }, 31},
        {"ten statements too many, then unticked", [&] { classes(); phrases(0, 41, true); phrases(41, 32, false); }, 31},
        // The last class, so that its pictogram takes its place again.
        {"the last class unticked and ticked again", [&] {
             classes();
             phrases(0, 31, true);
             cliquerClasse(QString::fromLatin1(kClassesHauteur[3]), false);
             cliquerClasse(QString::fromLatin1(kClassesHauteur[3]), true);
         }, 31},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lancer();
        ASSERT_GT(f->lstS[4]->ListCount(), 42);
        c.editer();
        EXPECT_EQ(Hauteur_Etiquette, propres[c.jusqua]);
        fermer();
    }
}

// What the swinging label's layout found stays with it: after a change of size, the label
// at 377 mm costs the label window the same layouts as in a program that never saw the
// swinging label (a pair of heights kept from before would keep the label at once where it
// must be found again, and could keep another label taller than its content needs).
TEST_F(HauteurAutomatiqueTest, WhatALabelFoundIsForgottenAtASizeChange) {
    // The swinging content with automatic resizing off, the size typed as 74 x 377 mm, then
    // automatic resizing ticked: the layouts of that one redraw.
    auto a377 = [this]() -> quint64 {
        if (f->chkRedim->isChecked()) f->chkRedim->click();
        classer(31);
        f->txtLargeur[1]->setText(QStringLiteral("74"));
        f->txtHauteur[1]->setText(QStringLiteral("377"));
        f->cmdValidDim->click();
        EXPECT_EQ(Hauteur_Etiquette, 377);
        const quint64 avant = Mises_En_Page_Fenetre();
        f->chkRedim->click();
        EXPECT_TRUE(f->chkRedim->isChecked());
        EXPECT_EQ(Hauteur_Etiquette, 377);
        return Mises_En_Page_Fenetre() - avant;
    };
    memesMisesEnPage(a377);
}

// The same when a label is opened: the swinging label's file, opened in a fresh program and
// in a program that has just laid out that label, costs the label window the same layouts
// (kept from before, the pair of heights would hold the opened label at once where a fresh
// program finds its height again).
TEST_F(HauteurAutomatiqueTest, WhatALabelFoundIsForgottenWhenALabelIsOpened) {
    // A label is saved only with a product name, which changes the layout: the file of the
    // same statements is given back the swinging label's empty name and height.
    lancer();
    taper(f->txtName[0], QStringLiteral("Seconde"));
    classer(31);
    f->Mnu_Save->trigger();
    fermer();
    ASSERT_TRUE(IniFile::ecrire(fichier(), QStringLiteral("Substance"), QStringLiteral("Substance"), QString()));
    ASSERT_TRUE(IniFile::ecrire(fichier(), QStringLiteral("Etiquette"), QStringLiteral("Hauteur Etiquette"), QStringLiteral("377")));
    IniFile::viderCache();

    auto ouvrir = [this]() -> quint64 {
        const quint64 avant = Mises_En_Page_Fenetre();
        dialogues().fichiers.push_back(fichier());
        f->Mnu_Open->trigger();
        EXPECT_EQ(Hauteur_Etiquette, 377);
        EXPECT_TRUE(f->txtName[0]->toPlainText().isEmpty());
        return Mises_En_Page_Fenetre() - avant;
    };
    memesMisesEnPage(ouvrir, [this] { dialogues().reponses = {vbNo}; });  // the label on screen is not saved
    EXPECT_TRUE(dialogues().reponses.empty());
}
