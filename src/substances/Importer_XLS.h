#pragma once
// Importing substances from a spreadsheet workbook (.xlsx or .xls, read by platform/tableur.h)
// into the substance table "DataSubs.sbs".
//
// The sheet: row 1 holds the column titles, the data rows follow from row 2 (the block of
// filled cells around A2). The dialog frmImportXLS maps each importable grid column (0 the
// name to 20 "VLE") to one spreadsheet column.
//
// Writing keeps what the table holds: every row goes into the table in ONE atomic rewrite; a
// substance already in the table receives only its mapped columns whose cell is not empty
// (its other keys keep their values); a new substance receives every key ("CAS", "CE" and
// "EINECS" only when not empty, the others " " when empty). Rows whose names differ only in
// letter case go into one record: for each key the value of the higher row in the sheet wins,
// a blank cell taking nothing from another row, and the report names them. A failed write
// leaves the file byte for byte as it was.

#include "substances/EcritureFiches.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class GrilleTable;
class QComboBox;
class Grille;

// Importable grid columns: 0 (name) to 20 ("VLE").
inline constexpr int kColonnesImportables = 21;
// Columns of the dialog's list: at most the columns the letters A to ZZ name.
inline constexpr int kColonnesTableurMax = 702;
inline const QString kAucuneColonne = QStringLiteral("(aucune colonne)");

// ---- pure rules (Importer_XLS_table.cpp)

// A cell's text cleaned: a tab, a line break (CR LF, CR or LF) or a no-break space becomes one
// blank, the other control characters (0-31, 127, U+0080-U+009F) are removed (counted in
// `retires` when given), blanks trimmed. Typographic characters (€ ’ “ ” – — … œ Œ š ž Ÿ) stay.
QString Nettoyer_Cellule(const QString& texte, qsizetype* retires = nullptr);
// The section name of an imported name: trimmed, "[" -> "(", "]" -> ")"; accents and letter
// case kept as the sheet writes them, as the substance window's save keeps them.
QString Nom_Section_Importee(const QString& nom);
// The name an earlier version of the import stored: as above, accents replaced by their base
// letters, lower-cased. A row whose name as written no record bears updates the record of
// this name when there is one.
QString Nom_Section_Importee_Ancien(const QString& nom);
// The letters of a mapping entry "Colonne AB : titre" (from its 9th character to the next
// blank); "" when there is no such blank.
QString Lettres_Correspondance(const QString& entree);

// One data row: cells of grid columns 0 to 22 (cleaned), "" where nothing is mapped.
using LigneImportee = std::array<QString, 23>;

struct ResultatEcriture {
    bool ecrit = false;
    QString erreur;       // why nothing was written, in French
    int nouvelles = 0;    // sections added
    int modifiees = 0;    // sections that were already in the table
    QStringList laissees; // records of the table left as they were for their damaged lines
    QStringList jointes;  // rows not imported: their name is that of a header a lost line end
                          // joined to another record's line (`EcritureFiches::jointeNommee`)
    // Names the table holds more than once (a hand edit) that rows were written into: the
    // import writes into the first record of such a name, as every write by name does. Each
    // as that record's header spells it, with how many records bear it; in sheet order.
    std::vector<NomEnDouble> doubles;
    // Rows added as a new record beside a record of their name whose header is damaged or
    // lacks its "]" (`EcritureFiches::entetesMalFormes`): once that header is mended, the name
    // stands twice. Each row's name as written, with those headers; in sheet order.
    std::vector<std::pair<QString, std::vector<EnteteMalForme>>> aCote;
    // Rows of the sheet that went into one record (their names the same but for letter case):
    // the record's name, the rows' names as written (in sheet order), how many rows.
    struct LignesReunies {
        QString fiche;
        QStringList noms;
        int lignes = 0;
    };
    std::vector<LignesReunies> reunies;
};
// The paragraph of the report on rows that went into one record (`ResultatEcriture::reunies`);
// "" when none did.
QString Message_Lignes_Reunies_Import(const std::vector<ResultatEcriture::LignesReunies>& reunies);
// Writes the rows (in sheet order) into the table file in one atomic rewrite, following the
// rules above, in time that grows with the rows and the table's lines. `mappees[c]` tells
// whether grid column c was mapped.
// Records of the table whose keys to be written stand on damaged lines (a byte that is no text
// in the line: their values read empty): `remplacer` is asked ONCE, with the question that
// names them and those keys (`Question_Lignes_Abimees_Import`); true ("Oui") writes the sheet's
// values in place of those lines, as a save answered "Oui" does; false ("Non"), or no
// `remplacer`, leaves those records as they are (named in `laissees`) and writes the rest. A
// row whose name only a joined header bears is not written (`jointes`): it would add a second
// record of the name.
ResultatEcriture Ecrire_Lignes_Importees(const QString& chemin, const std::vector<LigneImportee>& lignes,
                                         const std::array<bool, 23>& mappees,
                                         const std::function<bool(const QString&)>& remplacer = {});
// The import's question before it writes over damaged lines: each record (its name) with the
// keys whose damaged lines it would replace; at most 20 records named.
QString Question_Lignes_Abimees_Import(const std::vector<std::pair<QString, QStringList>>& fiches);

// The message that names the rows left out for a joined header (`jointes`); "" when none.
QString Message_Lignes_Jointes_Import(const QStringList& noms);
// The paragraph that names the names standing twice that rows were written into (`doubles`):
// written into the first record of each, the others left as they were, and what to do; ""
// when none.
QString Message_Noms_En_Double_Import(const std::vector<NomEnDouble>& doubles);
// The paragraph that names the rows added beside a record whose header is damaged or lacks
// its "]" (`aCote`), with those header lines, and what to do; "" when none.
QString Message_Entetes_Mal_Formes_Import(const std::vector<std::pair<QString, std::vector<EnteteMalForme>>>& lignes);

// ---- the import's report

// How many rows, columns or cells each list of the report names; the others are counted.
inline constexpr int kNommesRapportImport = 20;

// What one import did, for the one message at its end.
struct RapportImport {
    QString fichier;                 // the workbook's file name
    int lues = 0;                    // data rows read: sheet rows 2 to lues + 1
    int nouvelles = 0, modifiees = 0;
    // Filled cells below the block read (sheet rows after the first empty one): the first and
    // last such row and how many rows hold one.
    int dessousPremiere = 0, dessousDerniere = 0, dessousLignes = 0;
    // Filled cells beside the rows read, in columns after the block's first empty column that
    // no mapping reads: their letters (at most 20) and how many columns.
    QStringList aCote;
    int aCoteColonnes = 0;
    QString colonneVide;             // the letters of the block's first empty column
    // Rows whose "CAS" cell is not a CAS number: sheet row and cell (at most 20), how many.
    std::vector<std::pair<int, QString>> casInvalides;
    int casInvalidesTotal = 0;
    // Rows whose name lost characters on its way to the table (control characters, which
    // cannot be stored; letter case, accents, brackets and blanks are no loss): sheet row and
    // the name stored (at most 20), how many.
    std::vector<std::pair<int, QString>> nomsTronques;
    int nomsTronquesTotal = 0;
    // Columns "Danger", "Prudence" and "Picto" whose cells hold values the look-ups do not read.
    struct ColonneNonLue {
        int colonne = 0;             // grid column (15, 16 or 17)
        QString titre;               // its title in the substance window
        QString lettres;             // the sheet's column
        int lignes = 0;              // how many rows hold such a value
        int premiere = 0;            // the first of them (sheet row) and its value
        QString exemple;
    };
    std::vector<ColonneNonLue> nonLues;
    int sansNom = 0;                 // rows left out for an empty name
    QStringList jointes;             // rows left out for a joined header (ResultatEcriture::jointes)
    // Paragraphs on what the write did beside the records of a name (a name standing twice,
    // a row added beside a damaged header): Message_Noms_En_Double_Import,
    // Message_Entetes_Mal_Formes_Import.
    QStringList ecriture;
    // True when the report names something not read or not readable (a warning, not a notice).
    bool avertit() const;
};

// Whether a stored "CAS" value has the form of a CAS number as the look-up by number finds it:
// 2 to 7 digits, "-", 2 digits, "-", 1 digit ("7732-18-5"; not "71 -43-2").
bool Forme_Numero_CAS(const QString& valeur);

// Looks at the imported rows as the look-ups will read them and notes in `rapport` the "CAS"
// cells that are not CAS numbers and the "Danger", "Prudence" and "Picto" cells holding a code
// that no look-up puts on the label (Phrase_Lisible, Pictogramme_Lisible). The cells' values
// are stored as they stand whatever it finds.
class ExamenImport {
public:
    ExamenImport(RapportImport& rapport, const std::array<bool, 23>& mappees, const std::array<QString, 23>& lettres)
        : rapport_(rapport), mappees_(mappees), lettres_(lettres) {}
    // One row to be written, `ligne` its row in the sheet; `retiresNom`: the characters the
    // cleaning took out of its name (Nettoyer_Cellule).
    void examiner(const LigneImportee& cellules, int ligne, qsizetype retiresNom = 0);

private:
    bool lisible(int colonne, const QString& code);
    RapportImport& rapport_;
    std::array<bool, 23> mappees_;
    std::array<QString, 23> lettres_;
    QHash<QString, bool> phrases_, pictos_;
};

// The report's text: the rows read and the substances written, then what was not read and
// why, the names that lost characters (with the name stored), the "CAS" cells that are not numbers, the columns the look-ups cannot read (with the form
// they read), the rows without a name and the rows left out for a joined header. Each list
// names at most 20 and counts the rest.
QString Texte_Rapport_Import(const RapportImport& rapport);

// ---- with the windows (Importer_XLS.cpp)

// Reads the workbook, fills `cboGrid` with "(aucune colonne)" and one entry per column of the
// title block around A1 (at most 702, the user told when there are more), and writes entry k
// into row k of the mapping grid for each row it has; the list then selects
// "(aucune colonne)". False, with the message shown, when the workbook cannot be read.
bool Charger_Entetes_XLS(const QString& chemin, QComboBox* cboGrid, Grille* flgGrid);

// Imports the data rows of the workbook at `chemin` with the mapping (the texts of column 1 of
// the mapping rows 1 to 21, in order), writes them into "DataSubs.sbs", then reads the grid
// of the substance window again from the file, sorts it on the sort entry's column (always
// ascending) and runs the search. Every failure gets a message naming the file and leaves
// the table as it was. True when rows were written.
bool Importer_XLS(GrilleTable* grille, const QString& chemin, const QStringList& correspondances);

// The message for a workbook that cannot be read.
QString Message_Classeur_Illisible(const QString& chemin, const QString& raison);
