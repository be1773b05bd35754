#pragma once
// A text box's caret, selection and undo step, for the commands that take the focus from a
// box and give it back (a save, a menu, a message) and for the text a box holds once saved or
// opened. The boxes are the one-line boxes (QLineEdit, masked boxes and the lines of editable
// combo boxes included) and the multi-line ones (QPlainTextEdit, QTextEdit).

#include <QPointer>
#include <QWidget>

// A box's caret and the other end of its selection (the same place without a selection).
struct CurseurSaisie {
    QPointer<QWidget> boite;
    int position = 0;
    int ancre = 0;
    bool valide() const { return !boite.isNull(); }
};

// The caret and selection of `boite`; none (not valide) for a widget that is no text box.
CurseurSaisie Lire_Curseur(QWidget* boite);
// Puts the caret and selection back, within the box's present text.
void Rendre_Curseur(const CurseurSaisie& c);
// The text of a box of either kind ("" for any other widget).
QString Texte_Saisie(const QWidget* boite);
// A focus that went to a menu (opened with the mouse, or with Alt and a letter, which gives the
// focus to the menu bar), a message or another window, or comes back from one, rather than to
// another control of the window.
inline bool Focus_Rendu(Qt::FocusReason r) {
    return r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason || r == Qt::ActiveWindowFocusReason;
}

// Ends the box's undo step: what is typed after it is undone on its own, one Ctrl+Z going
// back to the text the box holds now and no further. The earlier steps stay (a second Ctrl+Z
// reaches them), an emptied box's too; the caret and selection are kept, and nothing is told
// of a change.
void Clore_Annulation(QWidget* boite);
// The same for every text box of the window.
void Clore_Annulations(QWidget* fenetre);
// The same where the program itself has just filled or emptied the window's boxes (a new
// label): no Ctrl+Z goes back past their text now. An empty one-line box also forgets its
// earlier steps (the program empties it with clear(), which keeps them).
void Repartir_Annulations(QWidget* fenetre);
