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
// A key held with Alt (not AltGr, Touche_Alt) types nothing into a text box or a spin box, as on
// Windows: Alt with a letter that no menu or button has for its access key leaves the text as
// it was (X11 gives it the letter); the access keys and shortcuts, which take their keys first,
// are untouched.
//
// A box may also have a line mark (Marque_De_Ligne): the character its field is stored with
// between its lines (Chr(159) in the data sheet's texts stored as lines, Chr(160) in the
// label's multi-line texts; no other character is a line mark), which the field cannot hold
// as itself. That character is kept out
// of every entry into the box as the others are, a key that types it included, with a word.
// In a box of one line (a line box, a cell's editor) a pasted no-break space that is its mark
// stood between two words: an ordinary space takes its place, with the word.
//
// A box may hold one line (Une_Seule_Ligne: the editors of the grids' cells, the boxes of the
// label's ranges): an entry there
// is one cell's value (Valeur_De_Cellule): what the grids' files would read as their cell
// separator (a line end, a line or paragraph separator, a control character) becomes a blank,
// with a word. A key that types a line or paragraph separator types a blank there.
//
// A box may take only a number (Entree_Nombre: a count): an entry that is no whole number once
// the blanks and line ends at its ends are set aside is refused whole, the box saying why.
//
// A masked box (MaskedEdit) takes of a paste the characters its mask takes: the user is told
// at the paste of the characters it left out (Message_Laisses_De_Cote).
//
// Every word of this guard is told through Avis: it does not take the focus or the keys, so
// that what the user types after a character kept out still reaches the box (nothing typed
// is lost), and the word is told once per entry.
//
// The grids' own paste and the buttons that paste into a box put their text through
// Texte_Colle_Stockable: the same rule, the same word.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

// Installs the filter (once; later calls do nothing). The program and the tests call it as soon
// as their QApplication exists.
void Garder_Saisie_Stockable();

// What the user is told when `retires` characters were kept out of an entry.
QString Message_Caracteres_Retires(qsizetype retires);
// What the user is told when `marques` times the box's line mark `marque` (and `retires`
// characters that cannot be stored) were kept out of what was typed (`colle` false) or pasted;
// `espaces`: a pasted no-break space of a box of one line became an ordinary space.
QString Message_Marque_Retiree(QChar marque, qsizetype marques, qsizetype retires, bool colle, bool espaces = false);

// What the user is told when the lines of a paste (`lignes` line ends) were joined in a box that
// holds one line.
QString Message_Lignes_Remplacees(qsizetype lignes);

// What the user is told when `controles` control characters of a paste into a cell were
// replaced by a blank (one taken away at an end of the value).
QString Message_Controles_Remplaces(qsizetype controles);

// What the user is told when a paste into a masked box left out the characters `laisses` (in
// the order they came, each as often as it came). A character outside Windows-1252 is named
// with its code beside it, or by its code alone where the font of the notice shown beside
// `pres` (the active window's when null) lacks it.
QString Message_Laisses_De_Cote(const QString& laisses, const QWidget* pres = nullptr);

// What the user is told when keys typed into a masked box gave the characters `refuses`, which
// no place of its mask took there (named as Message_Laisses_De_Cote names them). When `pres` is
// a masked box that holds no character, the number is said to stay empty; else the rest of it
// is said to be kept.
QString Message_Touche_Refusee(const QString& refuses, const QWidget* pres = nullptr);

// One value of a grid's cell, whatever way the text came (typed, pasted into the cell's editor,
// pasted with the grid's Ctrl+V, written back when the edit ends). The grids' files keep a row's
// cells joined by a separator and read a line end as the end of the row, so that the text is cut
// at every line end (CR LF, CR, LF), line separator (U+2028), paragraph separator (U+2029) and
// control character that cannot be stored: each piece without the spaces at its ends, the empty
// pieces before the first one and a last empty one left out, the rest joined by one blank ("a",
// a form feed, "b" gives "a b"; two addresses stay apart). The line ends (CR, LF) that end the
// text end no line (a spreadsheet puts one after a copied cell): they are left out first, not
// counted. A text without such a character is kept as it is (its blanks at the ends included). A half of a surrogate pair standing alone is
// no character and is taken out. The counts of what was cut or taken out go to `coupes`.
struct CoupesCellule {
    qsizetype lignes = 0;     // line ends and line or paragraph separators
    qsizetype controles = 0;  // control characters that cannot be stored
    qsizetype retires = 0;    // halves of surrogate pairs standing alone
};
QString Valeur_De_Cellule(const QString& texte, CoupesCellule* coupes = nullptr);

// The number that `texte`, pasted into a count, gives: the text without the blanks (space,
// tab, no-break space) and line ends (CR, LF, U+2028, U+2029) at its two ends, when what is left
// is made of the digits 0 to 9 only (an empty text when nothing is left); otherwise nothing, and
// `refuse` receives its first character that is none of those (a whole character).
std::optional<QString> Nombre_Colle(const QString& texte, QString* refuse = nullptr);

// `boite` takes only a number: a paste, a drop or an input method's text goes in only as
// Nombre_Colle takes it; when it refuses, nothing enters and `refuser` receives the character
// to name in the box's own word. Nothing left once the ends are set aside: nothing enters,
// without a word.
void Entree_Nombre(QWidget* boite, std::function<void(const QString&)> refuser);

// `boite` holds one line (the editor of a grid's cell: a cell is one stored value): an entry is
// taken as Valeur_De_Cellule makes it, with a word when something was cut; the rest is kept.
void Une_Seule_Ligne(QWidget* boite);
bool Une_Seule_Ligne(const QWidget* boite);
// `boite` holds one line for what the user enters: the lines of a paste, a drop or an input
// method's text are joined as in a box that holds one line, with the same word (the characters
// that cannot be stored are kept out as in any text box, with its word); a text the program puts there
// (Texte_Repris_Stockable) is left to the box's own rule (the one-line text boxes of the data
// sheet editor, which lay a line break of such a text out as a blank).
void Une_Seule_Ligne_A_La_Saisie(QWidget* boite);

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
// look-up, a copy from another window, a value of a table): as an entry leaves it, without the
// box's line mark (never cut at it: the rest stays on its line) and without what cannot be
// stored; in a box that holds one line, one cell's value (Valeur_De_Cellule). How many
// characters were left out or replaced goes to `marques`, the first of them (the mark when
// there is one) to `caractere`. Nothing is told here: the caller tells the user once, naming
// the field (Message_Marques_Reprises).
QString Texte_Repris_Stockable(const QWidget* boite, const QString& texte, qsizetype* marques = nullptr, QChar* caractere = nullptr);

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
