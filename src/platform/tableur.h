#pragma once
// Reading a spreadsheet workbook without any spreadsheet program: the cells of one sheet as
// the texts a French spreadsheet shows.
//
// The kind of file is taken from its first bytes, never from its name: "PK\3\4" is an .xlsx
// (zip of XML parts read with QuaZip: the sheet and the shared strings whole in memory through
// the fast reader of platform/xml_simple.h, the other parts and any part that is not plain XML
// through QXmlStreamReader), the OLE2 signature D0 CF 11 E0 A1 B1 1A E1 an .xls (read with
// FreeXL in a helper program). An .xlsx gives the sheet that is active
// when the workbook opens (workbookView@activeTab, 0 by default); an .xls its first sheet
// (FreeXL does not tell which sheet is active). An encrypted .xlsx is an OLE2 file holding an
// "EncryptionInfo" stream: it is refused as protected by a password.
//
// Cell texts: whole numbers without decimals, other numbers with up to 15 significant digits,
// a decimal comma and no grouping; dates dd/mm/yyyy; booleans VRAI / FAUX; error codes as
// stored (#N/A); texts as stored (rich-text runs joined, the characters the XML holds escaped as
// "_xHHHH_" decoded). A formula without a stored value is
// an empty cell.
//
// Bounds against hostile files: at most 1,048,576 rows, 16,384 columns and 256 MB of
// uncompressed XML per part; beyond, the reading fails.

#include "platform/tableur_limites.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>


// The filled cells of one sheet; rows and columns from 1.
class FeuilleTableur {
public:
    // The text of a cell, "" when empty or outside the sheet.
    QString Texte(int ligne, int colonne) const;
    bool Remplie(int ligne, int colonne) const { return !Texte(ligne, colonne).isEmpty(); }
    void Poser(int ligne, int colonne, const QString& texte);
    int DerniereLigne() const { return lignes_.empty() ? 0 : lignes_.rbegin()->first; }
    // Every filled cell, row by row, column by column.
    void Pour_Chaque_Cellule(const std::function<void(int ligne, int colonne, const QString& texte)>& f) const;
    // The sheet's name as the workbook gives it.
    QString nom;

    // The block of filled cells around a cell, as the spreadsheet finds it: the rectangle
    // grows while a filled cell touches it (diagonals included). An empty cell alone gives
    // a block of that one cell.
    struct Bloc {
        int ligne1 = 1, colonne1 = 1, ligne2 = 1, colonne2 = 1;
        int lignes() const { return ligne2 - ligne1 + 1; }
        int colonnes() const { return colonne2 - colonne1 + 1; }
    };
    Bloc Bloc_Autour(int ligne, int colonne) const;

private:
    // Whether row `ligne` has a filled cell in columns c1..c2.
    bool ligneTouche(int ligne, int c1, int c2) const;
    // row -> its filled cells as (column, text), by column: a row holding one cell far to the
    // right costs one cell, not the columns before it.
    using Cellules = std::vector<std::pair<int, QString>>;
    std::map<int, Cellules> lignes_;
};

struct LectureTableur {
    bool lu = false;
    // Why the workbook could not be read, in French: "ce n'est pas un classeur Excel",
    // "il est protégé par un mot de passe", "il est endommagé (...)", "il est trop grand (...)".
    QString raison;
    FeuilleTableur feuille;
};

// Reads the sheet of a workbook (see above). An .xls is read by the helper program
// kordavin-lecteur-xls (Chemin_Lecteur_Xls), within two minutes.
LectureTableur Lire_Tableur(const QString& chemin);

// The helper program that reads an .xls with FreeXL, beside the program: the built and the
// installed program, the tests and the benchmarks find it in their own folder.
QString Chemin_Lecteur_Xls();

// Column letters: 1 -> A, 26 -> Z, 27 -> AA, 702 -> ZZ. "" outside 1..702.
QString Lettre_Colonne(int colonne);
// Column number of letters ("AB" -> 28); 0 when not letters A-Z (any case) or beyond XFD.
int Numero_Colonne(const QString& lettres);

// The text a French spreadsheet shows for a number in the General format.
QString Texte_Nombre_Tableur(double valeur);
// dd/mm/yyyy of a serial day number (1900 system, or 1904 when asked), "" when out of range.
QString Texte_Date_Tableur(double serie, bool systeme1904 = false);
