// The floating label window on a desktop with a window manager (run by
// scripts/avec-gestionnaire-fenetres.sh: a virtual display and openbox): moved aside through
// the manager, it stays there while the user types in the main window, whose every key redraws
// the label.
#include "FenetreKordavin.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Waits until the window's frame holds still (the manager has placed it), at most 10 s.
QRect Cadre_Pose(QWidget* w) {
    QRect avant;
    for (int i = 0; i < 200 && avant != w->frameGeometry(); ++i) {
        avant = w->frameGeometry();
        QTest::qWait(50);
    }
    return w->frameGeometry();
}

}  // namespace

class EtiquetteFlottante : public FenetreKordavinTest {
protected:
    EtiquetteFlottante() {
        // The work area of the display the manager gives.
        zoneTravail_ = QRect();
    }
};

TEST_F(EtiquetteFlottante, StaysWhereTheUserMovesItWhileKeysAreTyped) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    frmEtiquette* e = frmEtiquette::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e, 5000));
    const QRect depart = Cadre_Pose(e);
    // A manager is there: it framed the window.
    ASSERT_NE(e->frameGeometry(), e->geometry());

    // Moved aside, well inside the work area, as the user drags it.
    const QRect zone = frmKordavin::Zone_Travail();
    const QPoint cible = zone.topLeft() + QPoint(40, 30);
    ASSERT_NE(depart.topLeft(), cible);
    e->move(cible);
    const QRect pose = Cadre_Pose(e);
    ASSERT_LE((pose.topLeft() - cible).manhattanLength(), 2) << pose.x() << "," << pose.y();

    // Keys typed into the product name: each redraws the label.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f, 5000));
    f->txtName[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->txtName[0]);
    for (const char* touches : {"E", "th", "anol"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(touches));
        EXPECT_EQ(Cadre_Pose(e).topLeft(), pose.topLeft()) << touches;
    }
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ethanol"));
}
