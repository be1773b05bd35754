// The floating label window and the main window's tabs on a desktop with a window manager (run
// by scripts/avec-gestionnaire-fenetres.sh, also at 1024 x 768): each tab shown, the label window,
// where the manager shows it, hides no more of that tab's boxes than at its own place against the
// right edge, fewer on the "Substance" tab where its own place hides some (at 1024 x 768, the
// identification boxes), and never the menus, the tool bar or the tabs.
// With a panel at the screen's bottom and a tall two-language label or a three-pictogram one,
// each tab clicked as the user clicks it, the keyboard moved into each control of the tab, a
// look-up's questions answered, a saved tall label opened or given at the start: the label
// window's frame never meets the menu bar's, the tool bar's, the tab bar's or that of the box
// the keyboard is in (of a grid, its current cell), nor the main window's title bar.
#include "FenetreKordavin.h"
#include "Communs.h"
#include "Gestionnaire.h"
#include "Proprietes.h"

#include "document/Etat.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "platform/unites.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The widget takes the keyboard (a click or Tab) and is no area that only holds controls.
bool Prend_Le_Clavier(const QWidget* w) {
    return w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QScrollArea*>(w) && !qobject_cast<const QTabWidget*>(w);
}

// The controls of the shown tab the user can reach (boxes, lists, grids, buttons, tick boxes,
// option buttons: visible, enabled, taking the keyboard; not the parts of another, as a spin
// box's line) that the rectangle covers, where they stand on the screen.
int Boites_Couvertes(const frmKordavin* f, const QRect& fenetre) {
    const QWidget* onglet = f->sstKordavin->currentWidget();
    int n = 0;
    for (const QWidget* w : onglet->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !Prend_Le_Clavier(w)) continue;
        bool partie = false;
        for (const QWidget* p = w->parentWidget(); p && p != onglet; p = p->parentWidget()) partie = partie || Prend_Le_Clavier(p);
        if (!partie && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(fenetre)) ++n;
    }
    return n;
}

QRect Sur_Ecran(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

constexpr int kAttenteDegagee = 20000;
constexpr int kPanneauDegagee = 30;

// The controls of a tab the keyboard can go into (by a click or by Tab), visible and enabled.
std::vector<QWidget*> Controles_Du_Clavier(QWidget* onglet) {
    std::vector<QWidget*> c;
    for (QWidget* w : onglet->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == onglet->window())
            c.push_back(w);
    return c;
}

}  // namespace

class EtiquetteDegagee : public FenetreSurBureauTest {
protected:
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        FenetreSurBureauTest::TearDown();
        panneau_.reset();
    }
    // The program's windows closed, as the end of a test closes them, and the panel taken away.
    void fermer() {
        frmEtiquette::unload();
        FermerSplash();
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
        e = nullptr;
        panneau_.reset();
    }
    // A panel along the screen's bottom, as a desktop's task bar, the manager's work area above it.
    void poserPanneau() {
        if (panneau_) return;
        ASSERT_NO_FATAL_FAILURE(Poser_Panneau_Bas(panneau_, kPanneauDegagee, kAttenteDegagee));
        // The physical state asked by a look-up: the first offered.
        Reponse_Scriptee_Etat_Physique = [](const QString&, const QStringList& options) { return options.value(0); };
    }
    // The program started (a label file on its command line, if any), its windows framed.
    void demarrerAvecPanneau(const QString& ligneCommande = QString()) {
        ASSERT_NO_FATAL_FAILURE(poserPanneau());
        f = demarrer(ligneCommande);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteDegagee));
        e = frmEtiquette::instance();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Encadree(f) && Encadree(e); }, kAttenteDegagee));
        ASSERT_TRUE(Attendre_Gestionnaire(kAttenteDegagee));
    }
    // The manager done with what the program asked, and the label window's frame where the user
    // sees it.
    QRect cadrePose() {
        QRect avant, cadre;
        for (int i = 0; i < 100 && (cadre.isEmpty() || cadre != avant); ++i) {
            avant = cadre;
            EXPECT_TRUE(Attendre_Gestionnaire(kAttenteDegagee));
            QCoreApplication::processEvents();
            cadre = Cadre_Serveur_X(e);
        }
        return cadre;
    }
    // The label window's frame meets none of the main window's title bar, menu bar, tool bar and
    // tab bar, nor the box the keyboard is in (of a grid, its current cell).
    void verifierDegagee(const std::string& quand) {
        SCOPED_TRACE(quand);
        ASSERT_TRUE(e->isVisible());
        const std::string ecart = ecartDegagee();
        EXPECT_TRUE(ecart.empty()) << ecart;
    }
    // What the label window's frame, once the manager is done, lies over (the main window's
    // title bar, menu bar, tool bar, tab bar or the box the keyboard is in, or outside the work
    // area): "" where nothing.
    std::string ecartDegagee() {
        const QRect cadre = cadrePose();
        if (cadre.isEmpty()) return "the label window is not framed";
        const QRect principal = Cadre_Serveur_X(f);
        const QRect titre(principal.left(), principal.top(), principal.width(), f->geometry().top() - principal.top());
        struct Zone {
            std::string quoi;
            QRect ou;
        };
        std::vector<Zone> zones = {{"title bar", titre},
                                   {"menu bar", Sur_Ecran(f->menuBar())},
                                   {"tool bar", Sur_Ecran(f->tlbMenu)},
                                   {"tab bar", Sur_Ecran(f->sstKordavin->tabBar())}};
        if (QWidget* clavier = QApplication::focusWidget(); clavier && clavier->isVisible() && clavier->window() == f) {
            QRect ou = Sur_Ecran(clavier);
            if (auto* vue = qobject_cast<QAbstractItemView*>(clavier); vue && vue->currentIndex().isValid()) {
                const QRect cellule = vue->visualRect(vue->currentIndex()) & vue->viewport()->rect();
                if (!cellule.isEmpty()) ou = QRect(vue->viewport()->mapToGlobal(cellule.topLeft()), cellule.size());
            }
            zones.push_back({"box the keyboard is in (" + clavier->objectName().toStdString() + ")", ou});
        }
        std::string ecart;
        for (const Zone& z : zones)
            if (z.ou.intersects(cadre)) ecart += "label window " + Texte_Cadre(cadre) + " over the " + z.quoi + " " + Texte_Cadre(z.ou) + "; ";
        if (!Zone_Gestionnaire().contains(cadre)) ecart += "label window " + Texte_Cadre(cadre) + " outside the work area";
        return ecart;
    }
    // The tab clicked as the user clicks it, through the X server: the click lands on the tab.
    void cliquerOnglet(int onglet) {
        QTabBar* barre = f->sstKordavin->tabBar();
        ASSERT_TRUE(Clic_X(barre->mapToGlobal(barre->tabRect(onglet).center())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->sstKordavin->currentIndex() == onglet; }, kAttenteDegagee))
            << "the click aimed at tab " << onglet << " did not reach it";
        QTest::qWait(0);
    }
    // A label with a name, saved (Ctrl+S's command), then "Nouveau": its file.
    QString enregistrerPuisNouveau(const QString& nom) {
        f->txtName[0]->setPlainText(nom);
        dialogues().reponseParDefaut = vbYes;
        f->Mnu_Save->trigger();
        const QString fichier = Chemin_Stockage + nom + QStringLiteral(".sgh");
        EXPECT_TRUE(QFile::exists(fichier)) << fichier.toStdString();
        dialogues().reponseParDefaut = vbNo;
        f->Mnu_New->trigger();
        return fichier;
    }
    frmKordavin* f = nullptr;
    frmEtiquette* e = nullptr;
    std::unique_ptr<PanneauBas> panneau_;
};

TEST_F(EtiquetteDegagee, EachTabShownHasFewerOfItsBoxesUnderTheLabelWindowAndNeverItsMenusOrTabs) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 10000));
    frmEtiquette* e = frmEtiquette::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Encadree(f) && Encadree(e); }, 10000));
    // The label window's frame at its own place (right edge, middle of the height), as the
    // manager drew it at the start.
    ASSERT_TRUE(Attendre_Gestionnaire(10000));
    const QRect propre = Cadre_Serveur_X(e);
    ASSERT_FALSE(propre.isEmpty());
    int deplacee = 0;
    for (int onglet = 1; onglet < f->sstKordavin->count(); ++onglet) {
        SCOPED_TRACE(f->sstKordavin->tabText(onglet).toStdString());
        f->sstKordavin->setCurrentIndex(onglet);
        // The tab laid out and shown, the label window placed, the manager done with it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->sstKordavin->currentWidget()->isVisible(); }, 10000));
        QTest::qWait(0);
        ASSERT_TRUE(Attendre_Gestionnaire(10000));
        QCoreApplication::processEvents();
        const QRect cadre = Cadre_Serveur_X(e);
        const int ici = Boites_Couvertes(f, cadre), laBas = Boites_Couvertes(f, propre);
        // Where some place hides fewer (the "Substance" tab, its identification boxes at the
        // right), it goes there; on a tab whose one grid fills it, every place hides as much.
        if (onglet == 1 && laBas > 0) EXPECT_LT(ici, laBas) << "at " << cadre.x() << "," << cadre.y();
        else EXPECT_LE(ici, laBas) << "at " << cadre.x() << "," << cadre.y();
        deplacee += cadre != propre;
        for (const QWidget* barre : {static_cast<const QWidget*>(f->menuBar()), static_cast<const QWidget*>(f->tlbMenu),
                                     static_cast<const QWidget*>(f->sstKordavin->tabBar())})
            EXPECT_FALSE(Sur_Ecran(barre).intersects(cadre)) << barre->objectName().toStdString();
        f->sstKordavin->setCurrentIndex(0);
        ASSERT_TRUE(Attendre_Gestionnaire(10000));
        QCoreApplication::processEvents();
    }
    // On the wide screen the label window stands beside the tabs and never moves.
    if (QGuiApplication::primaryScreen()->size().width() >= 1366) EXPECT_EQ(deplacee, 0);
}

// Each label, each tab clicked, then the keyboard put into each control of that tab in turn: the
// label window steps aside from the box being typed into, and never covers the bars.
TEST_F(EtiquetteDegagee, EachLabelEachTabClickedAndEachBoxFocusedLeaveTheBarsAndTheFocusedBoxClear) {
    struct Cas {
        const char* quoi;
        std::function<void(frmKordavin*)> etiquette;
    };
    const Cas cas[] = {
        {"tall two-language label", Etiquette_Haute_Bilingue},
        {"three-pictogram label", Etiquette_Trois_Pictogrammes},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ASSERT_NO_FATAL_FAILURE(demarrerAvecPanneau());
        ASSERT_NO_FATAL_FAILURE(c.etiquette(f));
        ASSERT_NO_FATAL_FAILURE(verifierDegagee("label drawn"));
        for (const int onglet : {1, 2, 3, 4, 5, 0}) {
            SCOPED_TRACE(f->sstKordavin->tabText(onglet).toStdString());
            ASSERT_NO_FATAL_FAILURE(cliquerOnglet(onglet));
            ASSERT_NO_FATAL_FAILURE(verifierDegagee("tab clicked"));
            for (QWidget* w : Controles_Du_Clavier(f->sstKordavin->currentWidget())) {
                // The keyboard in the main window, as the user's click on the control gives it.
                if (!f->isActiveWindow()) {
                    f->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(f, kAttenteDegagee));
                }
                w->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
                ASSERT_NO_FATAL_FAILURE(verifierDegagee("keyboard in " + w->objectName().toStdString()));
                if (HasFailure()) return;
            }
        }
        fermer();
    }
}

// A tall two-language label, the "Substance" tab shown and its CAS box focused, acetone looked up
// by its number: its questions hide the label window and show it again, taller; no tab changed.
TEST_F(EtiquetteDegagee, AfterALookUpsQuestionsTheBarsAndTheFocusedBoxStayClear) {
    ASSERT_NO_FATAL_FAILURE(poserPanneau());
    QFile::remove(donnees_ + QStringLiteral("DataSubs.sbs"));
    ASSERT_TRUE(QFile::copy(annexeVI(), donnees_ + QStringLiteral("DataSubs.sbs")));
    ASSERT_NO_FATAL_FAILURE(demarrerAvecPanneau());
    ASSERT_NO_FATAL_FAILURE(Etiquette_Haute_Bilingue(f));
    ASSERT_NO_FATAL_FAILURE(cliquerOnglet(1));
    MaskedEdit* cas = f->mebCAS_EINECS[0];
    cas->setFocus(Qt::MouseFocusReason);
    ASSERT_NO_FATAL_FAILURE(verifierDegagee("CAS box focused"));
    cas->setText(QStringLiteral("67-64-1"));
    dialogues().reponseParDefaut = vbYes;
    dialogues().messages.clear();
    f->cmdSearch[2]->click();
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_EQ(f->sstKordavin->currentIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(verifierDegagee("after the look-up"));
}

// A saved tall label opened through "Ouvrir", on the first tab and on "Substance"; given on the
// command line at the start, it is placed below the tabs of the main window once shown.
TEST_F(EtiquetteDegagee, ATallLabelOpenedOrGivenAtTheStartLeavesTheBarsClear) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecPanneau());
    ASSERT_NO_FATAL_FAILURE(Etiquette_Haute_Bilingue(f));
    const QString fichier = enregistrerPuisNouveau(QStringLiteral("Haute"));
    ASSERT_FALSE(HasFailure());
    for (const int onglet : {0, 1}) {
        SCOPED_TRACE(onglet);
        ASSERT_NO_FATAL_FAILURE(cliquerOnglet(onglet));
        dialogues().fichiers.push_back(fichier);
        dialogues().reponseParDefaut = vbNo;
        f->Mnu_Open->trigger();
        ASSERT_GT(TwipsEnPixels(MmEnTwips(Hauteur_Etiquette)), Zone_Gestionnaire().height()) << Hauteur_Etiquette << " mm";
        ASSERT_NO_FATAL_FAILURE(verifierDegagee("opened"));
    }
    fermer();
    ASSERT_NO_FATAL_FAILURE(demarrerAvecPanneau(QLatin1Char('"') + fichier + QLatin1Char('"')));
    ASSERT_GT(TwipsEnPixels(MmEnTwips(Hauteur_Etiquette)), Zone_Gestionnaire().height()) << Hauteur_Etiquette << " mm";
    ASSERT_NO_FATAL_FAILURE(verifierDegagee("given at the start"));
}

// Sequences of the user's acts, at both screen sizes, with a panel at the screen's bottom, from a
// tall two-language label opened, a three-pictogram label or a new one: a tab
// clicked, the keyboard put into a control of the shown tab, the label changed (tall and in two
// languages, three pictograms, shorter), a look-up by CAS number answered "Oui", a saved tall
// label opened, "Nouveau". After each act, the label window's frame lies over none of the main
// window's title bar, menu bar, tool bar and tab bar, nor the box the keyboard is in, and within
// the work area.
PROPRIETE_F(ProprieteEtiquetteDegagee, EtiquetteDegagee, NeverOverTheBarsOrTheBoxTheKeyboardIsIn, 5, 60) {
    QFile::remove(donnees_ + QStringLiteral("DataSubs.sbs"));
    RC_ASSERT(QFile::copy(annexeVI(), donnees_ + QStringLiteral("DataSubs.sbs")));
    demarrerAvecPanneau();
    RC_ASSERT(f != nullptr && e != nullptr);
    Etiquette_Haute_Bilingue(f);
    const QString fichier = enregistrerPuisNouveau(QStringLiteral("Haute"));
    RC_ASSERT(QFile::exists(fichier));
    RC_ASSERT(!::testing::Test::HasFailure());
    // The label the acts start from: the tall one opened, one with three pictograms, a new one.
    const int depart = *rc::gen::inRange(0, 3);
    if (depart == 0) {
        dialogues().fichiers.push_back(fichier);
        f->Mnu_Open->trigger();
    } else if (depart == 1) {
        Etiquette_Trois_Pictogrammes(f);
    }
    RC_LOG() << "start " << depart << std::endl;
    RC_ASSERT(ecartDegagee().empty());
    const int actes = *rc::gen::inRange(1, 9);
    for (int i = 0; i < actes; ++i) {
        std::string quoi;
        switch (*rc::gen::inRange(0, 6)) {
        case 0: {
            const int onglet = *rc::gen::inRange(0, 6);
            quoi = "tab " + std::to_string(onglet) + " clicked";
            QTabBar* barre = f->sstKordavin->tabBar();
            RC_ASSERT(Clic_X(barre->mapToGlobal(barre->tabRect(onglet).center())));
            RC_ASSERT(QTest::qWaitFor([&] { return f->sstKordavin->currentIndex() == onglet; }, kAttenteDegagee));
            break;
        }
        case 1: {
            const std::vector<QWidget*> controles = Controles_Du_Clavier(f->sstKordavin->currentWidget());
            if (controles.empty()) continue;
            QWidget* w = controles[size_t(*rc::gen::inRange(0, 1000)) % controles.size()];
            quoi = "keyboard in " + w->objectName().toStdString();
            if (!f->isActiveWindow()) {
                f->activateWindow();
                RC_ASSERT(QTest::qWaitForWindowActive(f, kAttenteDegagee));
            }
            w->setFocus(Qt::TabFocusReason);
            break;
        }
        case 2: {
            const int etiquette = *rc::gen::inRange(0, 3);
            quoi = std::string("label ") + (etiquette == 0 ? "tall" : etiquette == 1 ? "three pictograms" : "shorter");
            if (etiquette == 0) Etiquette_Haute_Bilingue(f);
            else if (etiquette == 1) Etiquette_Trois_Pictogrammes(f);
            else
                for (int k = 44; k >= 10; --k)
                    if (f->lstS[4]->Selected(k)) f->lstS[4]->setSelected(k, false);
            break;
        }
        case 3:
            quoi = "acetone looked up";
            f->mebCAS_EINECS[0]->setText(QStringLiteral("67-64-1"));
            dialogues().reponseParDefaut = vbYes;
            f->cmdSearch[2]->click();
            break;
        case 4:
            quoi = "tall label opened";
            dialogues().fichiers.push_back(fichier);
            dialogues().reponseParDefaut = vbNo;
            f->Mnu_Open->trigger();
            break;
        default:
            quoi = "Nouveau";
            dialogues().reponseParDefaut = vbNo;
            f->Mnu_New->trigger();
            break;
        }
        RC_LOG() << quoi << std::endl;
        RC_ASSERT(e->isVisible());
        const std::string ecart = ecartDegagee();
        RC_LOG() << ecart << std::endl;
        RC_ASSERT(ecart.empty());
    }
}
