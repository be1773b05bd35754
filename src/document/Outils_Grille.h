#pragma once
// Helpers shared by the windows that show tables in a grid (the substance table, the
// transport tables): fitting column widths to their texts, sorting on one column with
// multi-part numbers ("7732-18-5", "603-002-00-5") ordered part by part, numeric order of
// numbered list entries, and copying the selected rows to the clipboard. Each works on the
// item grid `Grille` and on the model grid `GrilleTable` alike.
//
// Sort keys: `Tri_Simple_1colonne` writes its keys into the last two columns of the grid
// (Cols() - 2 the key, Cols() - 1 the work column), which the windows keep hidden.

#include <QString>
#include <QStringList>

class Grille;
class GrilleTable;
class QComboBox;
class QListWidget;

// Sets the widths of the columns premiere to derniere to their widest text (titles
// included), measured in the grid's font: (pixels + 10) x 15 twips, at most 8000 twips; a
// column whose cells are all empty gets width 0 and disappears.
void Ajuster_Colonnes(Grille* grille, int premiere, int derniere);
void Ajuster_Colonnes(GrilleTable* grille, int premiere, int derniere);
// The width Ajuster_Colonnes gives to a text of that width in pixels.
double Largeur_Ajustee(int pixels);

// Sorts the data rows on one column; ordre 0 ascending, anything else descending; a negative
// column changes nothing. Columns 1, 2 and 3 (CAS, index and EC numbers) order by the value
// of the number's first part, then of its second part (before and after the first "-"),
// then by the name in column 0; any other column by its text (case and accents aside), rows
// of equal texts keeping their order (reversed when descending). The sort is stable.
void Tri_Simple_1colonne(GrilleTable* grille, int colonne, int ordre);
void Tri_Simple_1colonne(Grille* grille, int colonne, int ordre);

// "______" & the hexadecimal digits (upper case) of n, its rightmost six characters:
// 1 gives "_____1", 255 "____FF", 16777216 "000000". A negative n is taken as its 32-bit
// two's complement, as VB Hex writes it.
QString Cle_Hex6(qint32 n);

// Reorders the entries of a list or combo box so that entries sharing a text prefix follow
// the numeric order of the number after the prefix (R1, R10, R2 become R1, R2, R10); each
// entry keeps its item data; entries without a number stay in place.
void Tri_Liste_Numerique(QComboBox* liste);
void Tri_Liste_Numerique(QListWidget* liste);
// The same order for a list of texts.
QStringList Tri_Liste_Numerique(const QStringList& entrees);

// The text Copier_Grille puts on the clipboard: the title row, then the rows from the lower
// to the higher of Row and RowSel, columns 0 to Cols() - sauter, cells joined by Tab, each
// line ended by CR.
QString Texte_Copie_Grille(const Grille* grille, int sauter);
QString Texte_Copie_Grille(const GrilleTable* grille, int sauter);
void Copier_Grille(const Grille* grille, int sauter);
void Copier_Grille(const GrilleTable* grille, int sauter);
