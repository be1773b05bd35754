#pragma once
// The band of words the program shows at the bottom of a window (a word that does not stop
// the user, "avisSaisie"), and the controls it would lie over.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

// The band shown in the window; null when none is.
inline QWidget* Bande_Montree(QWidget* fenetre) {
    for (QWidget* w : fenetre->findChildren<QWidget*>(QStringLiteral("avisSaisie")))
        if (w->isVisible()) return w;
    return nullptr;
}

// What the user sees of a control, in the window's coordinates: its rectangle cut by each of
// its parents (a scroll area shows only what lies in its view).
inline QRect Partie_Visible(const QWidget* w, const QWidget* fenetre) {
    QRect r(w->mapTo(fenetre, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        r &= QRect(p->mapTo(fenetre, QPoint(0, 0)), p->size());
    return r & fenetre->rect();
}

// The visible controls (buttons, boxes, lists, grids, sliders, captions) of the window whose
// visible part meets the band, each named by its object name, else its class and text.
inline QStringList Controles_Sous_Bande(QWidget* fenetre, const QWidget* bande) {
    QStringList sous;
    if (!bande) return sous;
    const QRect zone(bande->mapTo(fenetre, QPoint(0, 0)), bande->size());
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!w->isVisible() || w == bande || bande->isAncestorOf(w)) continue;
        const bool controle = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                              qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                              qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                              (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty());
        if (!controle) continue;
        const QRect vu = Partie_Visible(w, fenetre);
        if (vu.isEmpty() || !vu.intersects(zone)) continue;
        QString nom = w->objectName();
        if (nom.isEmpty()) {
            nom = QString::fromLatin1(w->metaObject()->className());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) nom += QStringLiteral(" « ") + b->text() + QStringLiteral(" »");
        }
        sous << nom;
    }
    return sous;
}
