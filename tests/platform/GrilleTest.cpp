// The grid with fixed rows: its title rows stay in place while the other rows scroll, and it
// is used through them as before.
#include "KordavinTest.h"

#include "platform/Grille.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

class GrilleFixes : public KordavinTest {
protected:
    // A shown, active grid of `fixes` title rows (the two-row titles merged as the data-sheet
    // grids merge theirs) over 60 rows, 300 x 200 pixels, the focus in it.
    void preparer(Grille& g, int fixes) {
        g.setCols(3);
        g.setRows(fixes + 60);
        g.setFixedRows(fixes);
        if (fixes == 1) {
            g.setTextMatrix(0, 0, QStringLiteral("Etiquettes"));
            g.setTextMatrix(0, 1, QStringLiteral("Nombre"));
            g.setTextMatrix(0, 2, QStringLiteral("A afficher"));
        } else {
            for (int c = 0; c < 3; ++c) g.setTextMatrix(0, c, c == 0 ? QStringLiteral("Pays") : QStringLiteral("VL - 8 h"));
            g.setTextMatrix(1, 0, QStringLiteral("Pays"));
            g.setTextMatrix(1, 1, QStringLiteral("ppm"));
            g.setTextMatrix(1, 2, QStringLiteral("mg/m3"));
            g.Fusionner_Titres(2);
        }
        for (int r = fixes; r < g.Rows(); ++r)
            for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QStringLiteral("ligne %1 / %2").arg(r).arg(c));
        for (int c = 0; c < 3; ++c) g.setColWidth(c, 1500);
        g.resize(300, 200);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.setFocus();
        g.setRow(fixes);
        g.setCol(0);
        ASSERT_EQ(QApplication::focusWidget(), &g);
    }
    static int hauteurTitres(const Grille& g) {
        int h = 0;
        for (int r = 0; r < g.FixedRows(); ++r) h += g.rowHeight(r);
        return h;
    }
    // The title rows as drawn, with the frame above them.
    static QImage bandeau(Grille& g) {
        QApplication::processEvents();
        return g.grab(QRect(0, 0, g.viewport()->x() + g.viewport()->width(), g.viewport()->y() + hauteurTitres(g))).toImage();
    }
};

TEST_F(GrilleFixes, TitleRowsStayInPlaceWhileTheOtherRowsScroll) {
    for (int fixes : {1, 2}) {
        SCOPED_TRACE(fixes);
        Grille g;
        preparer(g, fixes);
        const QImage avant = bandeau(g);
        EXPECT_FALSE(g.TitresSuperposes());  // not scrolled: drawn and used as ever

        // Page Down, typed into the grid: the rows scroll, the titles stay, drawn the same.
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        ASSERT_GT(g.verticalScrollBar()->value(), 0);
        EXPECT_TRUE(g.TitresSuperposes());
        EXPECT_EQ(bandeau(g), avant);
        // Scrolled sideways, the titles follow their columns.
        g.horizontalScrollBar()->setValue(1);
        QApplication::processEvents();
        EXPECT_EQ(g.visualRect(g.model()->index(0, 1)).left(), g.visualRect(g.model()->index(fixes, 1)).left());
        g.horizontalScrollBar()->setValue(0);

        // The mouse goes through the titles to the grid, which maps a click there to the title
        // cell; the wheel over them scrolls the grid.
        const QPoint surTitre(g.columnViewportPosition(1) + 10, 3);
        EXPECT_EQ(QApplication::widgetAt(g.viewport()->mapToGlobal(surTitre)), g.viewport());
        EXPECT_EQ(g.indexAt(surTitre).row(), 0);
        QSignalSpy appuis(&g, &Grille::MouseDown);
        QSignalSpy clics(&g, &Grille::Click);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, surTitre);
        EXPECT_EQ(g.Row(), 0);
        EXPECT_EQ(g.Col(), 1);
        EXPECT_EQ(appuis.size(), 1);
        EXPECT_EQ(clics.size(), 1);
        // Just below the titles lies a row that scrolled.
        const QPoint dessous(10, hauteurTitres(g) + 2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, dessous);
        EXPECT_GT(g.Row(), fixes + 1);
        EXPECT_EQ(g.indexAt(dessous).row(), g.Row());
        EXPECT_EQ(g.rowAt(hauteurTitres(g)), g.Row());
        QWheelEvent roue(QPointF(surTitre), QPointF(g.viewport()->mapToGlobal(surTitre)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        const int valeur = g.verticalScrollBar()->value();
        QApplication::sendEvent(QApplication::widgetAt(g.viewport()->mapToGlobal(surTitre)), &roue);
        EXPECT_GT(g.verticalScrollBar()->value(), valeur);

        // Up, row by row to the first row under the titles: each row comes into view below
        // them, never under them.
        while (g.Row() > fixes) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            const QRect r = g.visualRect(g.model()->index(g.Row(), 0));
            if (g.TitresSuperposes()) EXPECT_GE(r.top(), hauteurTitres(g)) << "row " << g.Row();
            EXPECT_GE(r.top(), 0);
        }
        EXPECT_EQ(g.verticalScrollBar()->value(), 0);
        EXPECT_FALSE(g.TitresSuperposes());
        EXPECT_EQ(bandeau(g), avant);
    }
}
