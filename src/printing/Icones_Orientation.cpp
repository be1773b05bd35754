/*
 * Paints the two small dialog pictures on transparent pixmaps and returns them by value.
 */
#include "printing/Icones_Orientation.h"

#include <QFont>
#include <QPainter>

QPixmap Icone_Orientation(bool portrait) {
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The half-pixel corners make the one-pixel outline cover whole pixels, so it stays sharp.
    // Both shapes are centred on (20, 20).
    const QRectF feuille = portrait ? QRectF(9.5, 2.5, 21, 35) : QRectF(2.5, 9.5, 35, 21);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawRect(feuille);
    QFont f = g.font();
    f.setPixelSize(16);
    f.setBold(true);
    g.setFont(f);
    g.translate(feuille.center());
    // Turns the letter a quarter anticlockwise about the sheet's centre, which the translation has
    // just made the origin.
    if (!portrait) g.rotate(-90);
    g.drawText(QRectF(-10, -10, 20, 20), Qt::AlignCenter, QStringLiteral("A"));
    return p;
}

QPixmap Icone_Centrer() {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 0, 160), 1.5));
    g.drawEllipse(QPointF(12, 12), 8, 8);
    g.drawEllipse(QPointF(12, 12), 3, 3);
    g.drawLine(QPointF(12, 1), QPointF(12, 23));
    g.drawLine(QPointF(1, 12), QPointF(23, 12));
    return p;
}
