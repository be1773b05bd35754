#pragma once
// In-place editing of grid cells: one editor control of the grid's form (a borderless line or
// text box, or a drop-down list) is laid over the current cell, shown with the focus, and
// hidden again when the edit ends. These procedures serve every such grid: they place the
// editor, handle the keys pressed in the grid (start, clear, copy, paste) and the keys
// pressed in the editor (commit, cancel, commit and move). The form decides which columns
// may be edited, filters the typed characters and writes the editor's text back when the
// editor loses the focus.
//
// The editor is any widget of the grid's window: QLineEdit, QPlainTextEdit, QTextEdit or
// QComboBox (editable or not); its text is shown in red. A property the editor cannot take
// (the text of a non-editable list that holds no such entry, the height of a list) is left
// as it is.
//
// Key codes are Windows virtual-key codes (8 Backspace, 13 Enter, 27 Esc, 32 Space, 37..40
// Left, Up, Right, Down, 46 Delete, 48..57 digits, 65..90 letters, 96..111 keypad, 113 F2);
// a shift value of exactly 2 is Ctrl alone. Character codes are those of typed characters.
//
// Two kinds of grid:
// - Grid_KeyDown grids (the components grids, the recipients and exposure-limit grids) open
//   the editor with Show_TextBox_Multiline; Ctrl+V pastes and commits at once;
// - textBox_in_Grid grids (the label-sheet grid) open it with Show_TextBox; Ctrl+V pastes
//   and leaves the editor open.
// A drop-down editor over a grid (the spreadsheet import) is opened by the form's click
// handler with Show_TextBox(grid, editor, 32).

#include <QString>

class Grille;
class QWidget;

// The cell being edited and its text when the editing began (Esc puts it back).
extern int Ligne_Cellule;
extern int Colonne_Cellule;
extern QString Texte_Cellule;

// Starts editing the current cell. Code 8 empties the editor; a code below 0 or above 32
// puts that one character into it; any other code keeps its text. Nothing more for a hidden
// column (width 0); else records the cell in Ligne_Cellule / Colonne_Cellule, lays the editor
// over the cell, shows it in red and gives it the focus.
void Show_TextBox(Grille& grille, QWidget& editeur, int code);

// Starts editing the current cell: code 8 empties the editor, a code below 0 or above 32 puts
// that character into it, any other code puts the cell's text, trimmed (the untrimmed text
// when that leaves nothing), with the caret at the end. Nothing more for a hidden column;
// else lays the editor over the cell, red, shown, focused. Does not record the cell.
void Show_TextBox_Multiline(Grille& grille, QWidget& editeur, int code);

// A key pressed in the editor: Enter writes the text into the current cell and gives the
// focus back to the grid; Esc hides the editor (writing nothing); Left with the caret at the
// start, Right with the caret at the end, Up and Down commit and move one cell (never into
// the fixed rows or columns, never out of the grid). Other keys are the editor's.
void TextBox_KeyDown(Grille& grille, QWidget& editeur, int touche, int shift);

// A double click on an editable cell of a Grid_KeyDown grid: an editor still shown, given the
// row's height, is committed as Enter would and the edited cell becomes current again; when
// the editor is hidden after that, editing of the current cell starts with its text.
void Double_Clic_Edition(Grille& grille, QWidget& editeur);

// The grid's current cell takes the editor's text, as one cell's value (Valeur_Editeur).
void TextBox_to_Grid(Grille& grille, QWidget& editeur);

// A key pressed in a Grid_KeyDown grid (see above).
void Grid_KeyDown(Grille& grille, QWidget& editeur, int touche, int shift);

// A key pressed in a textBox_in_Grid grid (see above).
void textBox_in_Grid(Grille& grille, QWidget& editeur, int touche, int shift);

// The clipboard's text, read once, as a grid's Ctrl+V gives it to the cell's editor: what cannot
// be stored (and the editor's line mark) kept out, the lines joined by one blank (the editor
// holds one line; a control character or a line separator between two values is a blank too:
// Valeur_De_Cellule), the user told in the strip when anything was kept out or joined. A form that
// checks the pasted text further (a count takes digits only) checks this text.
QString Texte_Presse_Papiers(QWidget& editeur);

// The editor's text ("" for a widget of another kind), and its caret position.
QString Texte_Editeur(const QWidget& editeur);
// The editor's text as the cell it goes into keeps it (Valeur_De_Cellule, platform/
// SaisieStockable.h): every way back from an editor into a cell writes this, whatever came into
// the editor (a key, a paste, a text the program put there).
QString Valeur_Editeur(const QWidget& editeur);
void Fixer_Texte_Editeur(QWidget& editeur, const QString& texte);
