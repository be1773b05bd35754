/*
 * Stores the range negated: 0 to 9 becomes -9 to 0, with 9 at the top.
 */
#include "platform/BarreVerticale.h"

BarreVerticale::BarreVerticale(int min, int max, QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(-max, -min);
    setSingleStep(1);
    setPageStep(1);
    setFixedHeight(34);
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit Change(-v); });
}
