// The floating label window and the dialogs on a desktop with a window manager and a 30-pixel
// panel at the screen's bottom (run by scripts/avec-gestionnaire-fenetres.sh: 1366 x 768, and
// 1024 x 768 with KORDAVIN_ECRAN), a tall two-language label shown: the label window stays within
// the work area, its label scrolling in it to its end; every dialog of the menus, the printer
// set-up and the file dialog of "Ouvrir une fiche de données de sécurité" included, opens above
// the label window, which stays on top of the other windows.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "document/Etat.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/dialogues.h"
#include "platform/unites.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItem>

#include <map>
#include <memory>

namespace {

constexpr int kAttenteDessus = 20000;
constexpr int kPanneauDessus = 30;

}  // namespace

class DialoguesDessus : public FenetreSurBureauTest {
protected:
    // The panel in place, the program started with its label window framed, and a label in
    // French and German with four classes and 45 response statements: far taller than the
    // screen.
    void demarrerAvecEtiquetteHaute() {
        ASSERT_NO_FATAL_FAILURE(Poser_Panneau_Bas(panneau_, kPanneauDessus, kAttenteDessus));
        f = demarrer();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteDessus));
        e = frmEtiquette::instance();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e, kAttenteDessus));
        ASSERT_NO_FATAL_FAILURE(Etiquette_Haute_Bilingue(f));
        ASSERT_GT(TwipsEnPixels(MmEnTwips(Hauteur_Etiquette)), QGuiApplication::primaryScreen()->availableGeometry().height()) << Hauteur_Etiquette << " mm";
        ASSERT_TRUE(Attendre_Gestionnaire(kAttenteDessus));
    }
    void TearDown() override {
        FenetreSurBureauTest::TearDown();
        panneau_.reset();
    }
    frmKordavin* f = nullptr;
    frmEtiquette* e = nullptr;
    std::unique_ptr<PanneauBas> panneau_;
};

// The label window lies within the work area, its frame included, and its view of the label
// scrolls down to the label's last line: the whole label can be seen.
TEST_F(DialoguesDessus, ATallLabelScrollsInsideALabelWindowThatStaysWithinTheWorkArea) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquetteHaute());
    const QRect zone = Zone_Gestionnaire();
    const bool dedans = QTest::qWaitFor([&] {
        const QRect c = Cadre_Serveur_X(e);
        return !c.isEmpty() && zone.contains(c);
    }, kAttenteDessus);
    EXPECT_TRUE(dedans) << "label window " << Texte_Cadre(Cadre_Serveur_X(e)) << " outside the work area " << Texte_Cadre(zone);
    // The picture holds the whole label, and the view reaches its bottom and its right edge.
    const QSize label(qRound(TwipsEnPixels(MmEnTwips(Largeur_Etiquette))), qRound(TwipsEnPixels(MmEnTwips(Hauteur_Etiquette))));
    EXPECT_GE(e->picEtiq->height(), label.height());
    EXPECT_GE(e->picEtiq->width(), label.width());
    auto* vue = e->findChild<QScrollArea*>();
    ASSERT_NE(vue, nullptr);
    EXPECT_GE(vue->viewport()->height() + vue->verticalScrollBar()->maximum(), e->picEtiq->height());
    EXPECT_GE(vue->viewport()->width() + vue->horizontalScrollBar()->maximum(), e->picEtiq->width());
    EXPECT_TRUE(vue->verticalScrollBar()->isVisible());
}

// Each dialog of the menus hides the label window, which stays on top of the main window, while
// it is open; the printer set-up and the file dialog of the data sheet opener (the program's own
// dialogs, not the tests' scripted ones) open above it.
TEST_F(DialoguesDessus, EachDialogOfTheMenusOpensAboveTheLabelWindow) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquetteHaute());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Au_Dessus(e, f); }, kAttenteDessus)) << "the label window is not above the main window";
    std::string quoi;
    std::map<std::string, bool> cachee;
    const auto regarder = [&](QDialog* d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d, kAttenteDessus));
        ASSERT_TRUE(Attendre_Gestionnaire(kAttenteDessus));
        cachee[quoi] = !e->isVisible();
        if (!e->isVisible()) return;  // hidden while the dialog is open
        EXPECT_TRUE(QTest::qWaitFor([&] { return Au_Dessus(d, e); }, kAttenteDessus))
            << "under the label window: " << d->metaObject()->className() << " " << Texte_Cadre(Cadre_Serveur_X(d)) << ", label window "
            << Texte_Cadre(Cadre_Serveur_X(e));
    };
    dialogues().reponseParDefaut = vbNo;
    for (const FenetreDeMenu& c : Fenetres_Des_Menus()) {
        SCOPED_TRACE(c.quoi);
        quoi = c.quoi;
        dialogues().messages.clear();
        // The printing windows ask first whether to print a label whose text overflows it: yes.
        dialogues().reponseParDefaut = std::string(c.quoi) == "fiche de données de sécurité" ? vbNo : vbYes;
        EXPECT_TRUE(Dans_Modale(f->*c.entree, regarder, kAttenteDessus))
            << "no modal window was shown" << (dialogues().messages.empty() ? std::string() : ": " + dialogues().messages.front().texte.toStdString());
        if (HasFatalFailure()) return;
    }
    // The dialogs of the system's kind, through the program's own seam.
    std::unique_ptr<FournisseurDialogues> scripts = InstallerDialogues(nullptr);
    for (QAction* entree : {f->Mnu_ConfigPrint, f->Mnu_OpenFDS}) {
        SCOPED_TRACE(entree->text().toStdString());
        quoi = entree->text().toStdString();
        EXPECT_TRUE(Dans_Modale(entree, regarder, kAttenteDessus)) << "no modal window was shown";
        if (HasFatalFailure()) break;
    }
    InstallerDialogues(std::move(scripts));
    // Every dialog of the menus hides the label window while it is open; the printer set-up and
    // the file dialog of the data sheet opener open above it (as the README says).
    for (const FenetreDeMenu& c : Fenetres_Des_Menus()) EXPECT_TRUE(cachee[c.quoi]) << c.quoi << " left the label window shown";
    for (QAction* entree : {f->Mnu_ConfigPrint, f->Mnu_OpenFDS})
        EXPECT_FALSE(cachee[entree->text().toStdString()]) << entree->text().toStdString() << " hid the label window";
    EXPECT_EQ(cachee.size(), Fenetres_Des_Menus().size() + 2);
}
