#pragma once
// How the tests of a grid whose title rows stay in place look at it: the band of its first
// row with the frame above it, and the mouse wheel turned over its cells as a person scrolls.

#include "platform/Grille.h"

#include <QApplication>
#include <QImage>
#include <QWheelEvent>

// The titles with the frame above them, without the scroll bar, once the pending events ran.
inline QImage Bandeau_Titres(Grille* g) {
    QApplication::processEvents();
    return g->grab(QRect(0, 0, g->viewport()->x() + g->viewport()->width(), g->viewport()->y() + g->rowHeight(0))).toImage();
}

// `crans` notches of the wheel downwards over the middle of the cells.
inline void Tourner_Molette(Grille* g, int crans) {
    const QPoint milieu = g->viewport()->rect().center();
    for (int i = 0; i < crans; ++i) {
        QWheelEvent roue(QPointF(milieu), QPointF(g->viewport()->mapToGlobal(milieu)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->viewport(), &roue);
    }
}
