#pragma once
// A vertical scroll bar as the Windows dialogs use it for numbers: the top end holds the
// largest value and the upper arrow (and the Up key) raises the value. Qt's vertical scroll
// bar puts its minimum at the top; this one shows the negated range, so that callers work
// with the values the user sees: valeur(), setValeur(), bornes, and Change(valeur) when the
// value changes (by the user or by code; QSignalBlocker on the bar silences it).

#include <QScrollBar>

class BarreVerticale : public QScrollBar {
    Q_OBJECT
public:
    BarreVerticale(int min, int max, QWidget* parent = nullptr);

    int valeur() const { return -value(); }
    void setValeur(int v) { setValue(-v); }
    int borneBasse() const { return -QScrollBar::maximum(); }
    int borneHaute() const { return -QScrollBar::minimum(); }
    // Bounds; a value outside them is brought inside (raising Change).
    void setBornes(int min, int max) { setRange(-max, -min); }
    void setBorneHaute(int max) { setMinimum(-max); }

signals:
    void Change(int valeur);
};
