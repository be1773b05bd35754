// The components tab on a desktop of 1366 x 768 pixels with a window manager: every title of
// the header grid is readable whole in its cell, and each "A afficher" box stands above its
// column (2 to 5).
#include "Gestionnaire.h"

#include "main_window/frmKordavin.h"
#include "platform/Grille.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTest>

class GrilleComposants : public FenetreSurBureauTest {};

TEST_F(GrilleComposants, TitlesFitTheirCellsAndTheBoxesStandAboveTheirColumns) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    f->sstKordavin->setCurrentWidget(f->fgdEntete->parentWidget());
    QTest::qWait(200);
    Grille* e = f->fgdEntete;
    ASSERT_EQ(e->Cols(), 13);
    const QFontMetrics fm(e->font());
    for (int c = 0; c < 13; ++c) {
        for (int r = 0; r < 2; ++r) {
            // The cell, merged with its neighbours where the titles are the same.
            const int lignes = e->rowSpan(r, c), colonnes = e->columnSpan(r, c);
            if (e->TextMatrix(r, c).isEmpty()) continue;
            // A cell covered by a merged one to its left or above is drawn by that one.
            bool couverte = false;
            for (int k = 0; k < c; ++k) couverte |= k + e->columnSpan(r, k) > c && e->rowSpan(r, k) >= 1 && e->TextMatrix(r, k) == e->TextMatrix(r, c);
            for (int k = 0; k < r; ++k) couverte |= k + e->rowSpan(k, c) > r;
            if (couverte) continue;
            int largeur = 0, hauteur = 0;
            for (int k = 0; k < colonnes; ++k) largeur += e->columnWidth(c + k);
            for (int k = 0; k < lignes; ++k) hauteur += e->rowHeight(r + k);
            const QString titre = e->TextMatrix(r, c);
            const QRect texte = fm.boundingRect(QRect(0, 0, largeur - 4, 10000), Qt::TextWordWrap | Qt::AlignCenter, titre);
            EXPECT_LE(texte.width(), largeur - 4) << titre.toStdString() << " (column " << c << ")";
            EXPECT_LE(texte.height(), hauteur) << titre.toStdString() << " (column " << c << ")";
        }
    }
    for (int k = 0; k < 4; ++k) {
        QCheckBox* boite = f->chkViewComposants[size_t(k)];
        ASSERT_TRUE(boite->isVisible());
        const int gauche = boite->mapTo(f, QPoint(0, 0)).x();
        const int colonne = e->viewport()->mapTo(f, QPoint(e->columnViewportPosition(k + 2), 0)).x();
        SCOPED_TRACE(k);
        EXPECT_GE(gauche, colonne);
        EXPECT_LE(gauche + boite->width(), colonne + e->columnWidth(k + 2));
        // Its text is shown whole.
        EXPECT_GE(boite->width(), boite->sizeHint().width());
        // Above the grid.
        EXPECT_LE(boite->mapTo(f, QPoint(0, boite->height())).y(), e->mapTo(f, QPoint(0, 0)).y());
    }
}
