// Where the windows opened from the main window's menus stand on a desktop with a window
// manager (run by scripts/avec-gestionnaire-fenetres.sh: a virtual display and openbox). Each
// opens over the main window, its left edge at the left of the main window's tabs and its top
// 600 twips (40 pixels) below the point where it would stand centred on the tabs, kept within
// the work area, as the manager shows it: the menu entry, the real modal loop, the real window
// manager, the place read back from it. Every wait is on a condition with a bound, so that a
// slow or busy machine only makes the test take longer.
#include "Gestionnaire.h"
#include "FenetreKordavin.h"

#include "main_window/frmKordavin.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// The bound of every wait: far above what a loaded machine needs.
constexpr int kAttente = 20000;

// The modal window shown now, if any.
QDialog* Modale_Ouverte() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) return d;
    return nullptr;
}

struct Place {
    QRect cadre;         // the window with the manager's frame
    QRect interieur;     // the window's own area
    QPoint attendu;      // where the frame should stand
    bool vue = false;    // a modal window was shown
    bool tenue = true;   // once in its place, it stayed there
};

}  // namespace

class PlacementFenetres : public FenetreKordavinTest {
protected:
    PlacementFenetres() {
        // The work area of the display the manager gives.
        zoneTravail_ = QRect();
    }

    // Where a window whose frame has that size must stand: over the main window's tabs,
    // within the work area.
    QPoint attendu(QSize cadre) const {
        const QTabWidget* onglets = f_->sstKordavin;
        const QPoint coin = onglets->mapToGlobal(QPoint(0, 0));
        const QRect zone = frmKordavin::Zone_Travail();
        const int haut = coin.y() + (onglets->height() - cadre.height()) / 2 + 40;
        return {coin.x(), std::max(zone.top(), std::min(haut, zone.bottom() + 1 - cadre.height()))};
    }

    // Chooses the menu entry, waits for its modal window to be framed by the manager and to
    // reach its place (or for the bound), checks that it stays there, reads its place and
    // closes it.
    Place ouvrir(QAction* entree) {
        Place p;
        // A timer of this call only: should the entry open no modal loop, it never fires later.
        QTimer regard;
        regard.setSingleShot(true);
        QObject::connect(&regard, &QTimer::timeout, [&] {
            QPointer<QDialog> d;
            if (!QTest::qWaitFor([&] { return (d = Modale_Ouverte()) != nullptr; }, kAttente)) return;
            p.vue = true;
            const auto aSaPlace = [&] {
                return d && d->isVisible() && Encadree(d) &&
                       (d->frameGeometry().topLeft() - attendu(d->frameGeometry().size())).manhattanLength() <= 1;
            };
            if (QTest::qWaitFor(aSaPlace, kAttente)) {
                // Once there, it must not be moved again (by the program or the manager): the
                // place is watched a little longer, and any move away is a failure.
                p.tenue = !QTest::qWaitFor([&] { return !aSaPlace(); }, 500);
            }
            if (!d) return;
            p.cadre = d->frameGeometry();
            p.interieur = d->geometry();
            p.attendu = attendu(p.cadre.size());
            d->reject();
        });
        regard.start(0);
        entree->trigger();
        return p;
    }

    frmKordavin* f_ = nullptr;
};

TEST_F(PlacementFenetres, MenuWindowsOpenOverTheMainWindowAsTheManagerShowsThem) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    f_ = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f_, kAttente));
    // The main window framed: the manager has placed it, so its tabs stand where they stay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Encadree(f_); }, kAttente));
    const struct {
        const char* quoi;
        QAction* frmKordavin::*entree;
    } cas[] = {
        {"à propos", &frmKordavin::Mnu_About},
        {"corbeille", &frmKordavin::Mnu_Kill},
        {"impression", &frmKordavin::Mnu_Print},
        // The three sheet dialogs: windows without a parent widget, sized by their own tab
        // once built, and resizable (the manager's frame has a grip at their bottom).
        {"pictogrammes", &frmKordavin::Mnu_PrintPicto},
        {"lot", &frmKordavin::Mnu_PrintLot},
        {"planche", &frmKordavin::Mnu_PrintEtqs},
    };
    const QRect zone = frmKordavin::Zone_Travail();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        const Place p = ouvrir(f_->*c.entree);
        ASSERT_TRUE(p.vue) << "no modal window was shown";
        // A manager is there: it framed the window.
        EXPECT_NE(p.cadre, p.interieur);
        EXPECT_LE((p.cadre.topLeft() - p.attendu).manhattanLength(), 1)
            << "at " << p.cadre.x() << "," << p.cadre.y() << " instead of " << p.attendu.x() << "," << p.attendu.y();
        EXPECT_TRUE(p.tenue) << "it left its place after reaching it";
        EXPECT_TRUE(zone.contains(p.cadre));
    }
}
