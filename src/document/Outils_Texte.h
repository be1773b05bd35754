#pragma once
// Text, file-name and number helpers shared by every subsystem. Data files are cut into
// lists and multi-line values are kept on one INI line with these procedures, so their
// behaviour at the edges is part of the file formats. Paths use "/".

#include "platform/RuntimeVB.h"

#include <QString>
#include <QStringList>

// Reads a whole file as text (Windows-1252, or UTF-8 after a byte-order mark). A missing file
// in an existing folder is created empty and reads as "". On failure returns "" and sets
// the error number (53 not found, 76 path not found, 70 permission denied, 75 other) and
// its text; on success the two are left untouched. A read that fails part way, or gives
// fewer bytes than the file's size, is a failure: no part of a file passes for the whole.
QString Lire_Fichier(const QString& chemin, int& numeroErreur, QString& texteErreur);

// Items cut at runs of the separator; each item but possibly the last keeps one separator at
// its end; LF is dropped. "" gives an empty list; a text of separators only gives one "".
QStringList Split_Compact(const QString& texte, QChar separateur);

// Items cut at every delimiter; the rest after the last one is an item only when not empty.
// "" gives an empty list.
QStringList Split_Exact(const QString& texte, QChar delimiteur);

// Supprimer_Accents is declared in platform/RuntimeVB.h, included above.
void Supprimer_Sauts_Ligne(QString& texte);

// Joindre_Lignes is declared in platform/RuntimeVB.h, included above.
// The inverse: pieces trimmed, leading empty pieces skipped, joined by CR LF.
QString Separer_Lignes(const QString& texte, QChar separateur);

// "[" becomes "(" and "]" becomes ")"; changes the argument and returns it.
QString Crochets_Parentheses(QString& texte);

// True for an existing entry that is not a folder.
bool Fichier_Existe(const QString& chemin);
// The name under which the folder holds the file `nom` names, letter case aside: `nom` when a
// file of exactly that name is there or none is, else the folder's spelling (the first in
// name order). Label files are one file whatever the letter case of their name, as on the
// systems they come from.
QString Nom_Fichier_Present(const QString& dossier, const QString& nom);
// Text after the last "/" (or "\\"), the whole path when there is none.
QString Nom_Fichier(const QString& chemin);
// Text up to and including the last separator when a file name follows it and that text has
// at least two characters; otherwise "".
QString Dossier_Fichier(const QString& chemin);
// Extension of the file-name part (without the dot) when shorter than five characters; "".
QString Extension_Fichier(const QString& chemin);
QString Nom_Sans_Extension(const QString& chemin);

// Int(x * 10^n + 0.5) / 10^n: halves go up, in double arithmetic.
double Arrondi(double x, int decimales);


