/*
 * Replaces a grid's wheel scrolling with moves of one row by means of a single global event
 * filter. Activation sets the filter on the viewports of the grid and its two headers; wheel
 * deltas then add up in eventFilter until deplacer is called. Activating again or deactivating
 * goes through retirer, which detaches and deletes the filter.
 */
#include "shell_services/Scroll_molette.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <cstdlib>

namespace {

class FiltreMolette : public QObject {
public:
    QPointer<QWidget> fenetre;
    QPointer<QTableView> grille;
    int cumul = 0;  // wheel distance not yet turned into a row

    // Returning true swallows the event, so the grid does not scroll by itself even when no row is
    // moved.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Wheel || !grille) return QObject::eventFilter(objet, e);
        auto* molette = static_cast<QWheelEvent*>(e);
        auto* zone = qobject_cast<QWidget*>(objet);
        // The position in the receiving widget's own coordinates, strictly inside it.
        const QPoint p = molette->position().toPoint();
        if (!zone || p.x() <= 0 || p.y() <= 0 || p.x() >= zone->width() || p.y() >= zone->height()) return true;
        const int delta = molette->angleDelta().y();
        if (delta == 0) return true;
        // A change of direction drops the unfinished distance: 100 up followed by 30 down leaves
        // -30, not 70.
        if ((delta > 0) != (cumul > 0)) cumul = 0;
        cumul += delta;
        if (std::abs(cumul) < 120) return true;
        const bool haut = cumul > 0;
        // The surplus is dropped too: three deltas of 40 move one row, and so does a single delta
        // of 360.
        cumul = 0;
        deplacer(haut);
        return true;
    }

    void deplacer(bool haut) {
        QAbstractItemModel* modele = grille->model();
        if (!modele) return;
        const int lignes = modele->rowCount();
        const int premiere = grille->rowAt(0);
        // rowAt(0) is -1 when no row lies at the top of the view, as in an empty grid.
        if (premiere < 0) return;
        QScrollBar* barre = grille->verticalScrollBar();
        int cible = premiere;
        if (haut) {
            if (premiere > 0) cible = premiere - 1;
        } else if (lignes > 2 && barre->value() < barre->maximum()) {
            // A scroll bar at its maximum already shows the last row, so going down stops there.
            cible = std::min(premiere + 1, lignes - 1);
        }
        if (cible == premiere) return;
        // The grid's current column, else its first visible one: the row comes to the top.
        int colonne = std::max(0, grille->columnAt(0));
        grille->scrollTo(modele->index(cible, colonne), QAbstractItemView::PositionAtTop);
    }
};

FiltreMolette* g_molette = nullptr;

void retirer() {
    if (!g_molette) return;
    // If the grid is already gone, its viewports went with it and only the filter remains to be
    // deleted.
    if (g_molette->grille) {
        g_molette->grille->viewport()->removeEventFilter(g_molette);
        g_molette->grille->horizontalHeader()->viewport()->removeEventFilter(g_molette);
        g_molette->grille->verticalHeader()->viewport()->removeEventFilter(g_molette);
    }
    delete g_molette;
    g_molette = nullptr;
}

}  // namespace

void Activer_Molette(QWidget* fenetre, QTableView* grille) {
    // Runs even for a null grid, so passing null amounts to deactivating.
    retirer();
    if (!grille) return;
    g_molette = new FiltreMolette;
    g_molette->fenetre = fenetre;
    g_molette->grille = grille;
    grille->viewport()->installEventFilter(g_molette);
    grille->horizontalHeader()->viewport()->installEventFilter(g_molette);
    grille->verticalHeader()->viewport()->installEventFilter(g_molette);
}

void Desactiver_Molette() { retirer(); }
