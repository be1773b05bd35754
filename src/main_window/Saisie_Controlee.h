#pragma once
// Checked input in the one-line boxes of the main window: each box checks the whole of its
// text at every edit by the user (a typed key, a paste, a drop, an undo alike). An edit that
// adds a character the box does not take is undone at once and the box keeps the text and
// caret it had; the message is shown with the floating label window stepped aside. Texts
// put by code (a label file, a substance) are never refused.

#include <QString>
#include <functional>

class QLineEdit;

// Starts following the box: the text it holds after every change, by the user or by code,
// is the one an edit that is refused goes back to.
void Suivre_Saisie(QLineEdit* boite);

// The characters the last edit of the user added that `admis` refuses, each as often as it
// was added beyond what the accepted text already held; "" when the edit is accepted.
QString Caracteres_Refuses(const QLineEdit* boite, const std::function<bool(QChar)>& admis);

// Undoes the last edit: the accepted text and the caret where the edit began.
void Annuler_Saisie(QLineEdit* boite);

// A message box shown while the floating label window, when it is open, is hidden.
int Message_Saisie(const QString& texte, int style, const QString& titre);
