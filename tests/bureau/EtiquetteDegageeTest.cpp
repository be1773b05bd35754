// The floating label window and the main window's tabs on a desktop with a window manager (run
// by scripts/avec-gestionnaire-fenetres.sh, also at 1024 x 768): each tab shown, the label window,
// where the manager shows it, hides no more of that tab's boxes than at its own place against the
// right edge, fewer on the "Substance" tab where its own place hides some (at 1024 x 768, the
// identification boxes), and never the menus, the tool bar or the tabs.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The shown tab's entry boxes that the rectangle covers, where they stand on the screen.
int Boites_Couvertes(const frmKordavin* f, const QRect& fenetre) {
    int n = 0;
    for (const QWidget* w : f->sstKordavin->currentWidget()->findChildren<QWidget*>()) {
        const bool boite = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
        if (boite && w->isVisible() && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
            QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(fenetre))
            ++n;
    }
    return n;
}

QRect Sur_Ecran(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

}  // namespace

class EtiquetteDegagee : public FenetreSurBureauTest {};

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
