// The mouse wheel over a grid: one row per notch, only while it is active.
#include "KordavinTest.h"

#include "platform/Grille.h"
#include "shell_services/Scroll_molette.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

namespace {

class MoletteTest : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        fenetre = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(fenetre.get());
        l->addWidget(new QLabel(QStringLiteral("Colonne à trier :")));
        grille = new Grille;
        l->addWidget(grille);
        remplir(50);
        fenetre->resize(400, 300);
        fenetre->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        Desactiver_Molette();
        fenetre.reset();
        KordavinTest::TearDown();
    }
    void remplir(int lignes) {
        grille->setCols(3);
        grille->setRows(lignes);
        grille->setFixedRows(std::min(1, lignes));
        for (int r = 0; r < lignes; ++r) grille->setTextMatrix(r, 0, QString::number(r));
    }
    // One wheel event of `delta` eighths of a degree at `position` of `cible`.
    void tourner(QWidget* cible, int delta, QPoint position = QPoint(20, 20)) {
        QWheelEvent e(position, cible->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(cible, &e);
    }
    std::unique_ptr<QWidget> fenetre;
    Grille* grille = nullptr;
};

TEST_F(MoletteTest, OneRowPerNotchWhateverTheEventCarries) {
    Activer_Molette(fenetre.get(), grille);
    QWidget* vue = grille->viewport();
    EXPECT_EQ(grille->TopRow(), 0);
    tourner(vue, -120);
    EXPECT_EQ(grille->TopRow(), 1);
    tourner(vue, -360);  // three notches in one event
    EXPECT_EQ(grille->TopRow(), 2);
    tourner(vue, 120);
    EXPECT_EQ(grille->TopRow(), 1);
    // Touchpad: small steps add up to a notch.
    tourner(vue, -40);
    tourner(vue, -40);
    EXPECT_EQ(grille->TopRow(), 1);
    tourner(vue, -40);
    EXPECT_EQ(grille->TopRow(), 2);
    // At the top an upward turn does nothing.
    tourner(vue, 120);
    tourner(vue, 120);
    tourner(vue, 120);
    EXPECT_EQ(grille->TopRow(), 0);
}

TEST_F(MoletteTest, HeaderRowReactsAndTheEdgeDoesNot) {
    Activer_Molette(fenetre.get(), grille);
    QWidget* vue = grille->viewport();
    // Row 0, the header row, lies in the grid.
    tourner(vue, -120, QPoint(10, grille->rowViewportPosition(0) + 2));
    EXPECT_EQ(grille->TopRow(), 1);
    tourner(vue, -120, QPoint(0, 10));  // on the edge: outside
    EXPECT_EQ(grille->TopRow(), 1);
    // Elsewhere in the window nothing moves.
    tourner(fenetre->findChild<QLabel*>(), -120);
    EXPECT_EQ(grille->TopRow(), 1);
}

TEST_F(MoletteTest, BottomAndSmallGridsNeverGoPastTheLastRows) {
    Activer_Molette(fenetre.get(), grille);
    for (int i = 0; i < 80; ++i) tourner(grille->viewport(), -120);
    const int bas = grille->TopRow();
    EXPECT_GT(bas, 0);
    EXPECT_LT(bas, 49);
    EXPECT_EQ(grille->rowAt(grille->viewport()->height() - 2), 49);  // the view stays filled
    for (int lignes : {0, 1, 2}) {
        remplir(lignes);
        tourner(grille->viewport(), -120);
        EXPECT_EQ(grille->TopRow(), 0) << lignes;
    }
}

TEST_F(MoletteTest, NothingAfterDeactivation) {
    Activer_Molette(fenetre.get(), grille);
    tourner(grille->viewport(), -120);
    EXPECT_EQ(grille->TopRow(), 1);
    Desactiver_Molette();
    // The grid's own wheel scrolling is back: several rows per notch.
    tourner(grille->viewport(), -120);
    EXPECT_EQ(grille->TopRow(), 1 + QApplication::wheelScrollLines());
    // A second grid replaces the first.
    Grille autre;
    autre.setCols(1);
    autre.setRows(40);
    autre.resize(200, 120);
    autre.show();
    Activer_Molette(nullptr, &autre);
    Activer_Molette(fenetre.get(), grille);
    tourner(autre.viewport(), -120);
    EXPECT_EQ(autre.TopRow(), QApplication::wheelScrollLines());
}

}  // namespace
