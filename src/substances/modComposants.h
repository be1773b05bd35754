#pragma once
// The components of a mixture: the components grid of the main window (the master copy) and
// its mirror in the data-sheet editor, the component records "Composant" & n of the working
// label document, the look-ups in the substance table, the stock notes of the components
// (section "Notes Composants" of "lstPhrase.fds") and the component type dialog.
//
// Records: after every change the named rows of the main window's grid are written as
// "Composant" & 0 to n - 1 in grid order, in one write of the working document, and no
// "Composant" & k section is left beyond (readers stop at the first gap). The other keys of
// a section (the exposure-limit rows "Pays" & k) move with their row: each grid row keeps in
// its RowData the number + 1 of the section it was read from or last written to (0: none).

#include <QString>
#include <QStringList>
#include <QList>
#include <array>
#include <map>
#include <vector>

class Grille;
class ListeCoches;
class QWidget;

// Record keys of the 13 columns, in column order.
const std::array<QString, 13>& Cles_Composant();
inline QString Section_Composant(int n) { return QStringLiteral("Composant") + QString::number(n); }

// Lays out the header grid fgdEntete and the components grid fgdComposants, shows the first
// tab and reads the notes list.
void Init_Grille_Composants();
// The set-up both components grids share (the main window's and the data-sheet editor's):
// the two title rows of the header grid (the EC-number title after the main window's
// cboNumCE, the tick titles from the settings or their defaults), one empty row with its
// tick cells, and the column widths as shares of `largeurTwips`, each column never narrower
// than its titles need (taken from the wider columns) nor than `minimumsTwips` gives.
void Preparer_Grilles_Composants(Grille& entete, Grille& grille, double largeurTwips, const std::vector<double>& minimumsTwips = {});
// The share of the grid's width of each of the 13 columns.
const std::vector<double>& Parts_Colonnes_Composants();
// The three tick cells of a row: "Wingdings" 12, centred, empty ("q").
void Cases_Vides_Composant(Grille& grille, int ligne);
// Appends an empty component row: cells centred, empty ticks, 240 twips, no record.
void Ajouter_Ligne_Composant(Grille& grille);
// Removes row r; the only row left (whatever r) is emptied instead (empty ticks, 240 twips, no record, the
// form's measuring label "lblWordWrap" emptied).
void Retirer_Ligne_Composant(Grille& grille, int ligne, QWidget& forme);

// Toggles a tick cell ("q" becomes "þ", anything else "q") of any grid and marks the label
// changed in the main window's caption.
void Cocher_Cellule(Grille& grille, int ligne, int colonne);

// The component type handed to and from frmTypeComposant: "(C)", "(I)", "(A)" or "".
extern QString Type_Composant;

// Fills the current row of the main window's grid (and of the data-sheet editor's grid while
// it is open) from the substance of the name in column 2: CAS, EC and index numbers when the
// table gives them, the classification when not empty; sets the row height from the name.
// A name that several records of the table carry, with numbers or classes that differ, fills
// nothing and is told.
void Remplir_Composant_Base();

// Looks a number up in the substance table under a key ("CAS", "EINECS" or "CE"): each
// substance holding it is offered in turn; the chosen one fills the current row.
// Each declined, the user is told that the component keeps the name typed (or stays without
// one), never that the table lacks the number.
void Recherche_Composant(const QString& numero, const QString& cle);
// A number cell (column 3 CAS, 4 EC, 5 index) of a components grid left with `texte` (both
// grids' commit): a text that is not a number of the column's kind (Message_Numero_Cellule) is
// told once for that text in that cell, kept as typed and not looked up, and the user goes on;
// a number is looked up (Recherche_Composant, key "CAS", "EINECS" or "CE"). Nothing for an
// empty text or another column.
void Quitter_Cellule_Numero(int ligne, int colonne, const QString& texte);

// Height in twips a row needs: the tallest text of its cells wrapped at the cell width,
// measured with the form's hidden label "lblWordWrap", plus 45. The current column is left
// at `colonne`. Columns before `premiere` are not measured.
double Ajuster_Hauteur_Ligne(QWidget& forme, Grille& grille, int ligne, int colonne, int premiere = 0);

// Rewrites the component records of the working document from the main window's grid, in
// one write. False (and a message) when the document could not be written.
bool Enregistrer_Composants();
// The rows of a components grid that hold a value (a note, a type, a number, a percentage, a
// classification or a tick) but no name: the records keep only named rows.
QList<int> Lignes_Composants_Sans_Nom(const Grille& grille);

// After the grid row n has been removed: the records are rewritten from the grid.
bool Supprimer_Composant(int n);

// The data-sheet editor's components grid while the editor is open (Mnu_FDS ticked), else
// nullptr: the look-ups and the tick mirror their changes into it.
Grille* Grille_Composants_FDS();

// ---- Component notes

// The stock notes, in number order: (number, text), only the notes present and not empty.
struct NoteComposant {
    int numero = 0;
    QString texte;
};
std::vector<NoteComposant> Lire_Notes_Composants();
// The "Note" value of a record: the texts of the numbers of a notes cell joined by Chr(159).
QString Texte_Notes_Cellule(const QString& cellule, const std::vector<NoteComposant>& notes);
// The texts of a "Note" value that the note list does not hold, in order: the grid shows no
// number for them.
QStringList Notes_Hors_Liste(const QString& valeur, const std::vector<NoteComposant>& notes);
// Those texts of the label opened (a label of a colleague, a list edited since), by component
// section: the opening fills it, and the records written again keep them with their component
// (the next sections' numbers then). A note the user deletes from the list afterwards is not
// among them: it leaves the records as before.
std::map<int, QStringList>& Notes_Hors_Liste_Retenues();
// Number part and text part of a list entry "n : text".
QString Numero_Entree_Note(const QString& entree);
QString Texte_Entree_Note(const QString& entree);
// Fills a list with the stored notes, "n : text" in number order, nothing selected.
void Charger_Notes_Composants(ListeCoches& liste);

// The three buttons of the notes list of the main window.
void Ajout_Note_Composant();
void Modif_Note_Composant();
void Suppr_Notes_Composants();
