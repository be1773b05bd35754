#pragma once
// The band of words the program shows at the bottom of a window (a word that does not stop
// the user, "avisSaisie"), the controls it would lie over, and a click aimed at a box as it
// appears.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QStatusBar>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <vector>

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
// visible part meets the band, each named by its object name, else its class and text. The
// panels of a status bar are not controls: a window's status bar is where its band lies.
inline QStringList Controles_Sous_Bande(QWidget* fenetre, const QWidget* bande) {
    QStringList sous;
    if (!bande) return sous;
    const QRect zone(bande->mapTo(fenetre, QPoint(0, 0)), bande->size());
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!w->isVisible() || w == bande || bande->isAncestorOf(w)) continue;
        bool dansBarreEtat = false;
        for (const QWidget* p = w; p && p != fenetre; p = p->parentWidget())
            if (qobject_cast<const QStatusBar*>(p)) dansBarreEtat = true;
        if (dansBarreEtat) continue;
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

// The boxes the user types into on the page: visible to the window, their middle in view,
// enabled and writable (a line box, a multi-line box; an editable list's box is its line box),
// from the highest to the lowest (by their bottom edge in the window).
inline std::vector<QWidget*> Boites_De_Saisie(QWidget* page, QWidget* fenetre) {
    std::vector<QWidget*> boites;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != fenetre) continue;
        bool ecrit = false;
        if (auto* l = qobject_cast<QLineEdit*>(w)) ecrit = !l->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) ecrit = !p->isReadOnly();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) ecrit = !t->isReadOnly();
        if (!ecrit) continue;
        // A grid's cell editor is not a box of the page.
        bool dansGrille = false;
        for (QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) dansGrille = true;
        if (dansGrille) continue;
        const QPoint milieu = w->mapTo(fenetre, w->rect().center());
        if (!Partie_Visible(w, fenetre).contains(milieu)) continue;
        boites.push_back(w);
    }
    std::stable_sort(boites.begin(), boites.end(), [fenetre](const QWidget* a, const QWidget* b) {
        return a->mapTo(fenetre, QPoint(0, a->height())).y() < b->mapTo(fenetre, QPoint(0, b->height())).y();
    });
    return boites;
}

inline QString Texte_De_Boite(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    return QString();
}

inline QString Nom_De_Controle(const QWidget* w) {
    if (!w) return QStringLiteral("(nothing)");
    QString nom = w->objectName();
    if (nom.isEmpty() && w->parentWidget()) nom = w->parentWidget()->objectName() + QStringLiteral("/");
    return nom + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) + u')';
}

// Ctrl+V into the box, the clipboard holding "a", U+0001 (a character that cannot be stored) and
// "b": the word of the paste shows its band in the box's window.
inline void Coller_Caractere_Refuse(QWidget* boite) {
    boite->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(QStringLiteral("a") + QChar(0x0001) + QStringLiteral("b"));
    QWidget* saisie = QApplication::focusWidget() ? QApplication::focusWidget() : boite;
    QTest::keyClick(saisie, Qt::Key_V, Qt::ControlModifier);
}

// A paste that brings the band of a word into the window (a character that cannot be stored,
// U+0001, pasted into `source`), then, 50 ms later, a click where the middle of `cible` stood
// before the paste (aimed as the band appears), then "77" typed into the focused control.
// Empty when the click landed in `cible` and the keys went into it; else what went wrong.
// The band is closed by its "OK" afterwards.
inline QString Viser_Pendant_La_Bande(QWidget* fenetre, QWidget* source, QWidget* cible) {
    const QPoint vise = cible->mapTo(fenetre, cible->rect().center());
    const QString avant = Texte_De_Boite(cible);
    Coller_Caractere_Refuse(source);
    QWidget* bande = Bande_Montree(fenetre);
    if (!bande) return QStringLiteral("no band after a paste into ") + Nom_De_Controle(source);
    QTest::qWait(50);
    QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, Qt::NoModifier, vise);
    QWidget* touche = QApplication::focusWidget();
    if (touche) QTest::keyClicks(touche, QStringLiteral("77"));
    const QString apres = Texte_De_Boite(cible);
    QString faute;
    const bool dedans = touche && (touche == cible || cible->isAncestorOf(touche) ||
                                   (qobject_cast<QComboBox*>(touche) && touche->isAncestorOf(cible)));
    if (!dedans) faute = QStringLiteral("the click aimed at %1 gave the focus to %2").arg(Nom_De_Controle(cible), Nom_De_Controle(touche));
    else if (apres == avant || !apres.contains(u'7'))
        faute = QStringLiteral("the keys did not go into %1 (\"%2\" then \"%3\")").arg(Nom_De_Controle(cible), avant, apres);
    if (QWidget* b = Bande_Montree(fenetre)) {
        if (auto* ok = b->findChild<QAbstractButton*>()) QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return faute;
}
