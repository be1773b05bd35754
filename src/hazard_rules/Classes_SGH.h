#pragma once
// The CLP classification of a substance or of one component of a mixture as one line of text
// (`ListeClassesSGH`): class and category codes ("Flam. Liq. 2", "Acute Tox. 3 (Oral)") and
// EUH codes, joined by "; ". The class picker (frmClasseSGH) reads and writes it; the
// substance table and the label document store it under "ClasseSGH".
//
// Reading: the text is cut at ";", each piece trimmed; pieces are compared exactly (letter
// case and blanks count). Writing: the class codes in the order of the class list, then the
// EUH codes in the order of the EUH list, then every piece that names neither, unchanged and
// in its order, so that a classification the picker does not know is never lost.

#include <QString>
#include <QStringList>

// The classification text handed to the picker and back: the caller sets it before showing
// frmClasseSGH and copies it back into its field afterwards, whichever button closed it.
extern QString Classe_SGH_Courante;

// Rewrites the older notations in Classe_SGH_Courante ("Acute Tox. 4 - oral" becomes
// "Acute Tox. 4 (Oral)", "Ozone 1" becomes "Ozone"...); each older notation is replaced at
// its first occurrence only.
void Normaliser_Classes_SGH();
QString Normaliser_Classes_SGH(const QString& texte);

// French description of a class code of the class table (the picker's list, Code_Classe): description & Chr(160) & "- " & H code, the description
// alone for the three categories without hazard statement, "" for any other text.
QString Libelle_Classe_SGH(const QString& code);

// The 26 EUH entries of the picker, "EUH001 Explosif à l'état sec"..., in their order; the
// code of an entry is its text before the first blank.
QStringList Textes_EUH();
QString Code_Entree_EUH(const QString& texte);

// The pieces of a classification text, in order (empty pieces dropped).
QStringList Elements_Classes_SGH(const QString& texte);

// The classification text of ticked class codes and EUH codes (each in its list's order, as
// the caller gives them) followed by the pieces of `avant` that name no class and no EUH
// entry, each once.
QString Composer_Classes_SGH(const QStringList& classes, const QStringList& euh, const QString& avant);
