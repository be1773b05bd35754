#pragma once
// What the user gives a text box holds only characters that can be stored (platform/lignes.h):
// one filter on the whole program keeps the others out wherever text enters a box as the
// user's own entry, and tells the user once per entry; the rest of the entry is kept.
//
// Text boxes: every QLineEdit (masked boxes, the editors of grid cells, editable combo boxes
// included), QTextEdit and QPlainTextEdit that is not read-only. Entries: a paste (the paste
// key, the box's menu "Coller", the middle button's paste of the selection), a drop, and the
// text an input method commits. When such an entry holds characters that cannot be stored, the
// box takes the rest through its own insertion (a masked box's paste, a line box's insert, a
// multi-line box's insertFromMimeData; a drop and a commit handed on with the rest only), so
// that it keeps its own rules (a mask, a greatest length) and the caret stands after what
// entered; the clipboard itself is never changed.
// Keys typed need nothing: a Qt text box inserts no control character from a key (Ctrl+L is a
// shortcut, not a form feed). A text the program puts into a box (setText of a stored value)
// is no entry and is not looked at.

#include <QString>

class QAction;

// Installs the filter (once; later calls do nothing). The program and the tests call it as soon
// as their QApplication exists.
void Garder_Saisie_Stockable();

// What the user is told when `retires` characters were kept out of an entry.
QString Message_Caracteres_Retires(qsizetype retires);

// True for the entry "Coller" of a text box's standard menu (Qt names it "edit-paste" in some
// versions only; its text ends with the paste shortcut after a tab in all).
bool Est_Action_Coller(const QAction* action);
