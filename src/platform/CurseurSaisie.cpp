#include "platform/CurseurSaisie.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

QTextCursor curseurTexte(const QWidget* w) {
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->textCursor();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->textCursor();
    return QTextCursor();
}

QTextDocument* document(QWidget* w) {
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->document();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->document();
    return nullptr;
}

}  // namespace

CurseurSaisie Lire_Curseur(QWidget* boite) {
    CurseurSaisie c;
    if (auto* l = qobject_cast<QLineEdit*>(boite)) {
        c.boite = boite;
        c.position = c.ancre = l->cursorPosition();
        if (l->hasSelectedText()) {
            const int debut = l->selectionStart(), fin = l->selectionEnd();
            c.ancre = c.position == debut ? fin : debut;
        }
    } else if (document(boite)) {
        const QTextCursor t = curseurTexte(boite);
        c.boite = boite;
        c.position = t.position();
        c.ancre = t.anchor();
    }
    return c;
}

void Rendre_Curseur(const CurseurSaisie& c) {
    QWidget* boite = c.boite.data();
    if (auto* l = qobject_cast<QLineEdit*>(boite)) {
        // A masked box's places count in its shown text, literals and prompts included.
        const int n = int(l->displayText().size());
        const int position = std::clamp(c.position, 0, n), ancre = std::clamp(c.ancre, 0, n);
        if (ancre == position) l->setCursorPosition(position);
        else l->setSelection(ancre, position - ancre);
    } else if (QTextDocument* d = document(boite)) {
        const int n = std::max(0, d->characterCount() - 1);
        QTextCursor t(d);
        t.setPosition(std::clamp(c.ancre, 0, n));
        t.setPosition(std::clamp(c.position, 0, n), QTextCursor::KeepAnchor);
        if (auto* p = qobject_cast<QPlainTextEdit*>(boite)) p->setTextCursor(t);
        else static_cast<QTextEdit*>(boite)->setTextCursor(t);
    }
}

QString Texte_Saisie(const QWidget* boite) {
    if (auto* l = qobject_cast<const QLineEdit*>(boite)) return l->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(boite)) return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(boite)) return t->toPlainText();
    return QString();
}

void Clore_Annulation(QWidget* boite) {
    if (auto* l = qobject_cast<QLineEdit*>(boite)) {
        // A one-line box starts a new step when its caret has moved: the caret goes to the
        // other end and comes back. An empty box has nowhere to move it: clearing it, which
        // changes nothing there, ends its step as well and keeps the steps before it (a text
        // erased before, and what was typed after, are undone apart).
        const QSignalBlocker silence(l);
        if (l->displayText().isEmpty()) {
            l->clear();
            return;
        }
        const CurseurSaisie c = Lire_Curseur(l);
        l->setCursorPosition(c.position == 0 ? int(l->displayText().size()) : 0);
        Rendre_Curseur(c);
    } else if (QTextDocument* d = document(boite)) {
        // A multi-line box joins the characters typed one after the other into one step while
        // its document is modified: marked unmodified, it starts a new step at the next change.
        d->setModified(false);
    }
}

void Clore_Annulations(QWidget* fenetre) {
    if (!fenetre) return;
    for (QLineEdit* l : fenetre->findChildren<QLineEdit*>()) Clore_Annulation(l);
    for (QPlainTextEdit* t : fenetre->findChildren<QPlainTextEdit*>()) Clore_Annulation(t);
    for (QTextEdit* t : fenetre->findChildren<QTextEdit*>()) Clore_Annulation(t);
}

void Repartir_Annulations(QWidget* fenetre) {
    if (!fenetre) return;
    // A one-line box the program emptied with clear() keeps the steps that led to its old
    // text: an empty box forgets them. The program's setText has left the others none.
    for (QLineEdit* l : fenetre->findChildren<QLineEdit*>())
        if (l->displayText().isEmpty()) {
            const QSignalBlocker silence(l);
            l->setText(QString());
        }
    Clore_Annulations(fenetre);
}
