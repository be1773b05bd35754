// Label size, capacity class and orientation, driven through the main window: standard and
// minimum sizes of each class in both orientations, the size boxes' checks and messages,
// and the floating label window that follows the applied size.
#include "FenetrePrincipale.h"

#include "label_render/RafraichirEtiquette.h"

#include <QCheckBox>

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "platform/unites.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class FormatEtiquetteTest : public FenetrePrincipaleTest {
protected:
    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        f = demarrer();
        QApplication::setActiveWindow(f);
        // The sizes as they are applied, not as the automatic resizing (ticked from the
        // start) makes them follow the text.
        EXPECT_TRUE(f->chkRedim->isChecked());
        f->chkRedim->setChecked(false);
        dialogues().messages.clear();
    }

    QLineEdit* largeur() const { return f->txtLargeur[size_t(Index_Capacite)]; }
    QLineEdit* hauteur() const { return f->txtHauteur[size_t(Index_Capacite)]; }

    static void remplacer(QLineEdit* boite, const char* texte) {
        boite->setFocus();
        boite->selectAll();
        QTest::keyClick(boite, Qt::Key_Delete);
        QTest::keyClicks(boite, QString::fromLatin1(texte));
    }

    void attendreMessage(const QString& texte, const QString& titre, int icone) {
        ASSERT_EQ(dialogues().messages.size(), 1u) << texte.toStdString();
        EXPECT_EQ(dialogues().messages[0].texte, texte);
        EXPECT_EQ(dialogues().messages[0].titre, titre);
        EXPECT_EQ(dialogues().messages[0].icone(), icone);
        dialogues().messages.clear();
    }

    frmKordavin* f = nullptr;
};

TEST_F(FormatEtiquetteTest, ClassAndOrientationGiveTheStandardSizeAndMinimumButtonTheMinimum) {
    struct Cas {
        int classe;
        bool paysage;
        int l, h;          // standard size
        int lMin, hMin;    // minimum size
    };
    const Cas cas[] = {
        {0, false, 52, 74, 52, 74},    {0, true, 74, 52, 74, 52},     {1, false, 74, 105, 74, 105},
        {1, true, 105, 74, 105, 74},   {2, false, 105, 148, 105, 148}, {2, true, 148, 105, 148, 105},
        {3, false, 148, 210, 148, 210}, {3, true, 210, 148, 210, 148}, {4, false, 34, 64, 10, 10},
        {4, true, 64, 34, 10, 10},
    };
    for (const Cas& c : cas) {
        const std::string nom = std::to_string(c.classe) + (c.paysage ? " paysage" : " portrait");
        f->optFormat[c.paysage ? 1 : 0]->click();
        f->optCapacite[size_t(c.classe)]->click();
        EXPECT_EQ(Index_Capacite, c.classe) << nom;
        EXPECT_EQ(Largeur_Etiquette, c.l) << nom;
        EXPECT_EQ(Hauteur_Etiquette, c.h) << nom;
        EXPECT_EQ(largeur()->text(), QString::number(c.l)) << nom;
        EXPECT_EQ(hauteur()->text(), QString::number(c.h)) << nom;
        // Only the chosen class's pair and button are shown.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(f->txtLargeur[size_t(k)]->isVisible(), k == c.classe) << nom;
            EXPECT_EQ(f->cmdDimMini[size_t(k)]->isVisible(), k == c.classe) << nom;
        }
        // The floating window takes the label's size, within the work area below the main
        // window's tabs: a label taller than that room (148 x 210 on a work area 738 pixels
        // high) scrolls in a window as high as the room, wider by its scroll bar, the picture
        // holding the whole label.
        const QTabBar* onglets = f->sstKordavin->tabBar();
        const double room = Hauteur_Ecran - (f->isVisible() ? PixelsEnTwips(onglets->mapToGlobal(QPoint(0, onglets->height())).y() -
                                                                             frmKordavin::Zone_Travail().top())
                                                            : 0.0);
        if (MmEnTwips(c.h) + 510 <= room) {
            EXPECT_DOUBLE_EQ(frmEtiquette::instance()->Width, MmEnTwips(c.l) + 140) << nom;
            EXPECT_DOUBLE_EQ(frmEtiquette::instance()->Height, MmEnTwips(c.h) + 510) << nom;
        } else {
            EXPECT_GT(frmEtiquette::instance()->Width, MmEnTwips(c.l) + 140) << nom;
            EXPECT_DOUBLE_EQ(frmEtiquette::instance()->Height, room) << nom;
        }
        EXPECT_EQ(frmEtiquette::instance()->picEtiq->size(), frmEtiquette::Taille_Image(c.l, c.h)) << nom;

        f->cmdDimMini[size_t(c.classe)]->click();
        EXPECT_EQ(Largeur_Etiquette, c.lMin) << nom;
        EXPECT_EQ(Hauteur_Etiquette, c.hMin) << nom;
        EXPECT_EQ(largeur()->text(), QString::number(c.lMin)) << nom;
        EXPECT_EQ(hauteur()->text(), QString::number(c.hMin)) << nom;
        frmEtiquette* e = frmEtiquette::instance();
        if (MmEnTwips(c.hMin) + 510 <= Hauteur_Ecran) EXPECT_DOUBLE_EQ(e->Width, MmEnTwips(c.lMin) + 140) << nom;
        else EXPECT_GT(e->Width, MmEnTwips(c.lMin) + 140) << nom;  // the scroll bar beside the label
        EXPECT_DOUBLE_EQ(e->Left, Largeur_Ecran - e->Width - 120) << nom;
        EXPECT_TRUE(e->picEtiq->isVisible()) << nom;
    }
    // The orientation keeps the class.
    f->optCapacite[1]->click();
    f->optFormat[0]->click();
    EXPECT_EQ(Index_Capacite, 1);
    EXPECT_EQ(Largeur_Etiquette, 74);
    EXPECT_EQ(Hauteur_Etiquette, 105);
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(FormatEtiquetteTest, SizeBelowTheMinimumIsToldAndRaisedSideBySide) {
    f->optFormat[1]->click();
    f->optCapacite[3]->click();
    remplacer(largeur(), "200");
    f->cmdValidDim->click();
    attendreMessage(QStringLiteral("Les dimensions minimales d'étiquette pour cette capacité\r\n"
                                   "d'emballage et pour cette orientation doivent être de :\r\n210 mm par 148 mm."),
                    QStringLiteral("Kordavin - Dimension minimale"), vbInformation);
    EXPECT_EQ(largeur()->text(), QStringLiteral("210"));
    EXPECT_EQ(Largeur_Etiquette, 210);
    EXPECT_EQ(Hauteur_Etiquette, 148);

    // Class 1 in portrait: only the height is raised; the larger width stays.
    f->optFormat[0]->click();
    f->optCapacite[1]->click();
    remplacer(largeur(), "90");
    remplacer(hauteur(), "50");
    f->cmdValidDim->click();
    attendreMessage(QStringLiteral("Les dimensions minimales d'étiquette pour cette capacité\r\n"
                                   "d'emballage et pour cette orientation doivent être de :\r\n74 mm par 105 mm."),
                    QStringLiteral("Kordavin - Dimension minimale"), vbInformation);
    EXPECT_EQ(Largeur_Etiquette, 90);
    EXPECT_EQ(Hauteur_Etiquette, 105);

    // Free format: 12 x 15 passes; the floating window follows.
    f->optCapacite[4]->click();
    remplacer(largeur(), "12");
    remplacer(hauteur(), "15");
    f->cmdValidDim->click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(Largeur_Etiquette, 12);
    EXPECT_EQ(Hauteur_Etiquette, 15);
    EXPECT_DOUBLE_EQ(frmEtiquette::instance()->Width, MmEnTwips(12) + 140);
}

TEST_F(FormatEtiquetteTest, SizeBoxesTakeWholeMillimetresUpTo210AndKeepTheirValueOtherwise) {
    const QString decimaux = QStringLiteral("Les nombres décimaux ne sont pas autorisés.");
    const QString chiffre = QStringLiteral("Veuillez saisir un chiffre.");
    const QString titre = QStringLiteral("Erreur sur saisie.");
    QLineEdit* l = largeur();

    remplacer(l, "7");
    QTest::keyClicks(l, QStringLiteral(","));
    attendreMessage(decimaux, titre, vbCritical);
    EXPECT_EQ(l->text(), QStringLiteral("7"));
    QTest::keyClicks(l, QStringLiteral("."));
    attendreMessage(decimaux, titre, vbCritical);
    QTest::keyClicks(l, QStringLiteral("a"));
    attendreMessage(chiffre, titre, vbCritical);
    EXPECT_EQ(l->text(), QStringLiteral("7"));
    EXPECT_TRUE(l->hasFocus());
    // The label keeps its applied size until "Valider dimensions".
    EXPECT_EQ(Largeur_Etiquette, 74);

    // Pasting is typing.
    QApplication::clipboard()->setText(QStringLiteral("80.5"));
    QTest::keyClick(l, Qt::Key_V, Qt::ControlModifier);
    attendreMessage(decimaux, titre, vbCritical);
    EXPECT_EQ(l->text(), QStringLiteral("7"));
    QApplication::clipboard()->setText(QStringLiteral("8 mm"));
    QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(l, Qt::Key_V, Qt::ControlModifier);
    attendreMessage(chiffre, titre, vbCritical);
    EXPECT_EQ(l->text(), QStringLiteral("7"));

    // Nothing above 210 mm stays in a box.
    remplacer(l, "250");
    EXPECT_EQ(l->text(), QStringLiteral("210"));
    remplacer(hauteur(), "99");
    QTest::keyClicks(hauteur(), QStringLiteral("9"));
    EXPECT_EQ(hauteur()->text(), QStringLiteral("210"));
    EXPECT_TRUE(dialogues().messages.empty());

    // A refused key in a size box leaves nothing behind for the formula box.
    remplacer(l, "x");
    attendreMessage(chiffre, titre, vbCritical);
    f->txtData[0]->setText(QStringLiteral("H2O"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("18,02"));
    f->txtData[0]->setFocus();
    QTest::keyClicks(f->txtData[0], QStringLiteral("2"));
    EXPECT_EQ(f->txtData[1]->text(), QStringLiteral("34,01"));
    EXPECT_TRUE(dialogues().messages.empty());

    // Choosing a class drops what was typed.
    remplacer(l, "150");
    f->optCapacite[2]->click();
    f->optCapacite[1]->click();
    EXPECT_EQ(largeur()->text(), QStringLiteral("74"));
    EXPECT_EQ(Largeur_Etiquette, 74);
}

TEST_F(FormatEtiquetteTest, ValidatingWithTheFloatingWindowClosedChangesOnlyTheLabel) {
    f->Mnu_Etiquette->trigger();  // closes the floating window
    ASSERT_FALSE(f->Mnu_Etiquette->isChecked());
    remplacer(largeur(), "100");
    remplacer(hauteur(), "120");
    f->cmdValidDim->click();
    EXPECT_EQ(Largeur_Etiquette, 100);
    EXPECT_EQ(Hauteur_Etiquette, 120);
    EXPECT_FALSE(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());
    EXPECT_TRUE(dialogues().messages.empty());
}

// A redraw while the user types a size (here the automatic height of a label with
// "Redimensionnement automatique") leaves the box alone; leaving the box applies what was
// typed, with the minimum-size check.
TEST_F(FormatEtiquetteTest, ARedrawLeavesTheBoxBeingTypedInAndLeavingItApplies) {
    f->chkRedim->setChecked(true);
    f->optCapacite[1]->click();
    remplacer(hauteur(), "12");
    ASSERT_TRUE(hauteur()->hasFocus());
    RafraichirEtiquette();
    EXPECT_EQ(hauteur()->text(), QStringLiteral("12"));
    EXPECT_EQ(Hauteur_Etiquette, 105);
    EXPECT_TRUE(dialogues().messages.empty());

    largeur()->setFocus();
    attendreMessage(QStringLiteral("Les dimensions minimales d'étiquette pour cette capacité\r\n"
                                   "d'emballage et pour cette orientation doivent être de :\r\n74 mm par 105 mm."),
                    QStringLiteral("Kordavin - Dimension minimale"), vbInformation);
    EXPECT_EQ(hauteur()->text(), QStringLiteral("105"));

    // Without the automatic height the typed height is the label's.
    f->chkRedim->setChecked(false);
    remplacer(hauteur(), "150");
    RafraichirEtiquette();
    EXPECT_EQ(hauteur()->text(), QStringLiteral("150"));
    largeur()->setFocus();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(Hauteur_Etiquette, 150);
    EXPECT_EQ(hauteur()->text(), QStringLiteral("150"));
}
