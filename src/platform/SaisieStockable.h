#pragma once
// What the user gives a text box holds only characters that can be stored (platform/lignes.h):
// one filter on the whole program keeps the others out wherever text enters a box as the
// user's own entry, and tells the user once per entry; the rest of the entry is kept.
//
// Text boxes: every QLineEdit (masked boxes, the editors of grid cells, editable combo boxes
// included), QTextEdit and QPlainTextEdit that is not read-only. Entries: a paste (the paste
// key, the box's menu "Coller", the middle button's paste of the selection), a drop, and the
// text an input method commits. A paste reads the clipboard (or what is dropped) once, and the
// box takes what that one read gave, without the characters that cannot be stored, through its
// own insertion (a masked box's paste, a line box's insert as one undo step, a multi-line box's
// insertFromMimeData; a drop and a commit handed on with the rest only), so that it keeps its
// own rules (a mask, a greatest length, a validator, its undo) and the caret stands after what
// entered. The box's own paste never reads the clipboard a second time: an owner that answers
// one request only (a program that quits after one paste) or changes its text between two
// would give the box another text, or nothing at all. What is dragged over a box is not read
// before the drop. The clipboard itself is never changed.
// Keys typed need nothing for those: a Qt text box inserts no control character from a key
// (Ctrl+L is a shortcut, not a form feed). A text the program puts into a box (setText of a
// stored value) is no entry and is not looked at.
//
// A box may also have a line mark (Marque_De_Ligne): the character its field is stored with
// between its lines (Chr(159) in the data sheet's texts stored as lines, Chr(160) in the
// label's multi-line texts; no other character is a line mark), which the field cannot hold
// as itself. That character is kept out
// of every entry into the box as the others are, a key that types it included, with a word.
//
// A box may hold one line (Une_Seule_Ligne: the editors of the grids' cells, the boxes of the
// label's ranges): the lines of an entry are joined by one blank there, with a word; CR, LF and
// the line and paragraph separators (U+2028, U+2029) end a line, and a key that gives one of
// the separators gives a blank.
//
// Every word of this guard is told through Avis: it does not take the focus or the keys, so
// that what the user types after a character kept out still reaches the box (nothing typed
// is lost), and the word is told once per entry.
//
// The grids' own paste and the buttons that paste into a box put their text through
// Texte_Colle_Stockable: the same rule, the same word.

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QWidget;

// Installs the filter (once; later calls do nothing). The program and the tests call it as soon
// as their QApplication exists.
void Garder_Saisie_Stockable();

// What the user is told when `retires` characters were kept out of an entry.
QString Message_Caracteres_Retires(qsizetype retires);
// What the user is told when `marques` times the box's line mark `marque` (and `retires`
// characters that cannot be stored) were kept out of what was typed (`colle` false) or pasted.
QString Message_Marque_Retiree(QChar marque, qsizetype marques, qsizetype retires, bool colle);

// What the user is told when the lines of a paste (`lignes` line ends) were joined in a box that
// holds one line.
QString Message_Lignes_Remplacees(qsizetype lignes);

// `boite` holds one line (the editor of a grid's cell: a cell is one stored value): the lines of
// an entry are joined by one blank, each without the blanks at its ends (the leading empty lines
// and a last empty one left out), with a word; the rest is kept.
void Une_Seule_Ligne(QWidget* boite);
bool Une_Seule_Ligne(const QWidget* boite);

// The line mark of `boite`: what `marque` gives when an entry comes (a null QChar: none at
// that moment; a field whose way of storing can change between two entries asks each time).
void Marque_De_Ligne(QWidget* boite, std::function<QChar()> marque);
void Marque_De_Ligne(QWidget* boite, QChar marque);
// The line mark of `boite` now; a null QChar when it has none.
QChar Marque_De_Ligne(const QWidget* boite);

// `texte` pasted into `boite` by other means than the box's own paste (a grid's Ctrl+V that
// writes into the cell's editor, a button that pastes into a box): the text without what
// cannot be stored and without the box's line mark; the user is told once when something was
// kept out. The clipboard is not changed.
QString Texte_Colle_Stockable(const QWidget* boite, const QString& texte);

// `texte` that the program itself puts into `boite` (a default built from another window, a
// look-up, a copy from another window): without the box's line mark, as an entry leaves it
// out, the rest on its line; how many marks were left out goes to `marques`. Nothing is told
// here: the caller tells the user once, naming the field (Message_Marques_Reprises).
QString Texte_Repris_Stockable(const QWidget* boite, const QString& texte, qsizetype* marques = nullptr);

// A field the program put a value into without the field's line mark: its name and the mark.
struct MarqueReprise {
    QString champ;
    QChar marque;
};
// The one word for those fields (one line each).
QString Message_Marques_Reprises(const std::vector<MarqueReprise>& champs);

// True for the entry "Coller" of a text box's standard menu (Qt names it "edit-paste" in some
// versions only; its text ends with the paste shortcut after a tab in all).
bool Est_Action_Coller(const QAction* action);
