#pragma once
// Substance identification numbers: the check digits of CAS, EC (stored under "EINECS") and
// Annex VI index numbers (stored under "CE").
//
// A number is given as its masked box shows it: digits, the mask's "-" and "_" for each place
// not yet filled ("__7732-18-5", "___-___-__-_"). "-" and "_" are not counted; any other
// character before the last counts with its value (a digit its value, anything else 0). The
// last character is the check digit.
//   CAS     weights 1, 2, 3 ... from the right; check = sum mod 10.
//   EC      weights 1, 2, 3 ... from the left; check = sum mod 11, a remainder of 10 giving 1:
//           EC numbers never end in "X" (ELINCS numbers such as 418-070-1 were issued so).
//   index   weights 10, 9, 8 ... from the left; r = sum mod 11; check = 0 when r is 0, else
//           11 - r, a value of 10 written "X" (603-001-00-X).
// A wrong check digit is told and the number left as typed; an empty check place is filled.
// An empty box passes. A number with a part missing before its check digit ("67630_-__-_",
// "200-5__-_", a blank or letter in place of a digit) is incomplete: it is told so and left as
// typed, never "corrected". A complete number whose last place is still "_" is given its
// check digit.

#include "substances/TableSubstances.h"

#include <QString>
#include <vector>

class MaskedEdit;

struct VerificationCle {
    int attendue = 0;       // the check value the digits call for, 0 to 10 (10 is "X")
    int donnee = 0;         // the value of the last character ("X" or "x" is 10 for EC and index)
    QString texteCorrige;   // the number with its last character replaced by the expected value (put into
                            // a box only where the check place was still empty)
    QString message;        // the lines shown on a mismatch or an incomplete number, CR LF between them; "" when correct
    bool complet = true;    // false when a part before the check digit is missing

    bool correcte() const { return complet && attendue == donnee; }
};

// True when the check place of a number is still empty ("200-578-_"): the check digit the
// counted digits call for is put there, which rewrites nothing the user typed.
inline bool Place_Cle_Vide(const QString& numero) { return numero.endsWith(u'_'); }

VerificationCle Verifier_CAS(const QString& numero);
VerificationCle Verifier_EINECS(const QString& numero);
VerificationCle Verifier_INDEX(const QString& numero);
// What a cell of the components grids holding `texte` under the key "CAS", "EINECS" (EC) or
// "CE" (index) is told as it is left: "" for an empty cell or a number of that kind whose
// check digit is right; otherwise why it is not one (a character that is neither a digit nor a
// hyphen, a part missing, a wrong check digit). A cell has no mask: nothing is filled in.
QString Message_Numero_Cellule(const QString& texte, const QString& cle);

// The check of a number's text, with the message: on a wrong check digit, tells the user
// what it must be (information icon, title "Kordavin - Erreur sur saisie") and returns the
// number as typed (an empty check place filled): the digit that fits is never put in place of
// the one typed, since the usual typo is in
// another digit and the "corrected" number would name another substance. An incomplete number
// is told as such and returned as it is; a correct one is returned unchanged (its empty check
// place filled).
QString Controle_CAS(const QString& numero);
QString Controle_EINECS(const QString& numero);
QString Controle_INDEX(const QString& numero);

// Called when a CAS (index 0), index (1) or EC (2) box loses the focus, in the main window as in
// the substance window: a correct number gets its empty check place filled; a wrong or
// incomplete one is told once for that text and kept as typed, a wrong one selected in its box,
// which takes the focus back from another control of its window, for the user to correct.
// False when it told the user.
bool Controler_Boite_Numero(MaskedEdit* boite, int index);

// Look-ups of the main window's search buttons in the substance table: by the product name
// (lines joined, trimmed) and by a number with its key "CAS", "CE" (index number) or "EINECS"
// (EC number). On the user's Yes they copy the substance found onto the label. A name that
// the table holds more than once offers each of its sections in turn, with its CAS number,
// until the user takes one.
// A table that exists but cannot be read is told with its own reason, once, and nothing more
// is said; by number, a missing table (Table_Substances_Absente) ends the look-up without a
// word.
void Recherche_Par_Nom(const QString& nom);
void Recherche_Par_Numero(const QString& numero, const QString& cle);
// The substance table's text for a look-up (search buttons, components). A missing table
// reads as empty (true); a table that exists but cannot be read (a folder in its place, a
// named pipe, a failed read) is told with its own reason under `titre`, and false.
bool Texte_Table_Recherche(QString& texte, const QString& titre);
// No substance table at all: no file and no link in its place. A link whose target is gone
// is a table that cannot be read, told as such by Texte_Table_Recherche.
bool Table_Substances_Absente();

// The first item of the main window's list lstS(liste) whose code (Code_Item_Liste, whatever
// text the user gave the item) begins with the code (letter case ignored), -1 for none or an
// empty code: the item a look-up ticks for it.
int Item_Du_Code_Phrase(int liste, const QString& code);
// Ticks, in the main window's statement list lstS(liste), that item (Item_Du_Code_Phrase).
// Nothing for an empty code or when no item's code begins so: false then.
bool Selectionner_Phrase(int liste, const QString& code);
// Whether a look-up would put a statement on the label for this code of "Danger" or
// "Prudence": the code has a list (Liste_Code_Phrase) and the code of an item of that list
// (Codes_Liste) begins with it, letter case ignored. The import's report uses it.
bool Phrase_Lisible(const QString& code);
// Appends to the label's other names (txtName(1)), joined by "; ", the names of the other
// substances of the table that carry the CAS number of the label's CAS box, in file order:
// the substance itself (its name compared without accents and letter case) and names already
// in the line (letter case ignored) are left out. Nothing without a CAS number or a table.
void Ajouter_Synonymes(const QString& nom);

// ---- The substance table in the substance window (frmCAS.h)
//
// The grid fgdCAS has 25 columns: 0 the name, 1 to 22 the keys of Cles_Table in their order
// (TableSubstances.h; column 2 "INDEX" holds the key "CE", column 3 "CE" the key "EINECS"),
// 23 and 24 the hidden sort keys of Tri_Simple_1colonne. Row 0 holds the titles; an empty
// table shows one empty data row.

class GrilleTable;
class QProgressBar;

inline constexpr int kColonnesGrilleSubstances = 25;

// Lays the grid out: columns, titles, alignment, colours, and the widths stored in the
// settings file (section "Largeur colonnes", keys "ColW0" to "ColW24"; missing or 0: the
// default width of the column). Rows are left as they are.
void Disposer_Grille_Substances(GrilleTable* grille);
// The title of a grid column.
QString Titre_Colonne_Substances(int colonne);
// The count label's text for the grid as it stands.
QString Texte_Nombre_Substances(const GrilleTable* grille);

// Fills the substance window's grid from "DataSubs.sbs" and sorts it as the sort controls
// say. A missing file is told and leaves the grid empty; a file that cannot be read, or the
// lines that were skipped, are told in one message. The main window's progress bar
// follows the load. Wherever it runs (the window's opening, the grid read again after an
// import or a deletion), an exception of the load (a lack of memory on one of the threads
// that read a long table in parts, or any other) ends in the error report of
// Signaler_Erreur_Substances with `lieu`, the grid shown again with the rows it held, the file
// untouched: false then.
// `apresEcriture`: the program has just written the table (a deletion, an import); the damage
// message then says its damaged lines were kept, not that the file was not changed.
bool Charger_Table_Substances(const QString& lieu = QStringLiteral("Charger_Table_Substances"), bool apresEcriture = false);
// The records of the last load that hold doubtful values (damaged, possibly cut by a file
// stopping inside its last line, read after the first line of a key standing twice), as the
// grid shows them (TableSubstances.h): shown as read, but never copied onto the label while
// their field still holds them as read ("Copier" leaves them out and says why). Empty when
// the last load met no damage.
const std::vector<EnregistrementSubstance>& Fiches_Douteuses_Table();
// Tells, in one message, the names that stand more than once in the grid (as the profile
// functions compare section names) and what to do; nothing when there is none. The window's
// opening calls it once, after the load. One pass over the rows.
void Signaler_Noms_En_Double();
// Tells, once at the window's opening, the lines of the table that open a record with "[" and
// lack its "]" (found by the last load): each ends the record before it, and no save writes
// into its lines.
void Signaler_Entetes_Sans_Crochet();
// The error report of the exception being handled (call it in a catch block): "Erreur n°" &
// number & " dans module " & lieu & CR LF & "Erreur : " & description (as Erreur_En_Cours
// gives them: 7 "Mémoire insuffisante" for a lack of memory), critical icon, title "Erreur".
void Signaler_Erreur_Substances(const QString& lieu);

// Removes one blank on each side of every "-" and then of every ",": "acide - acetique"
// becomes "acide-acetique", "a  -  b" becomes "a - b". Changes the argument and returns it.
QString Normaliser_Separateurs(QString& texte);
// The form in which the search compares names: accents replaced by their base letters,
// separators normalised, upper case.
QString Forme_Recherche(const QString& texte);

// Searches the grid for the search box's text from row `debut` in the window's direction and
// mode; selects the first row found (whole row, scrolled to the top) and disables
// "Ajouter (F4)", or selects row 1 and enables it when nothing matches. An empty search text
// only shows row 1. `debut` is not changed.
void Rechercher_Substance(int& debut);
// The comparable forms of the names that the searches keep from one search to the next,
// forgotten: they hold the texts of the window's table (called when the window goes).
void Oublier_Formes_Recherche();

// Deletes the substances of the selected grid rows (from the lower to the higher of Row and
// RowSel) from "DataSubs.sbs" and from the grid: the sections are removed in memory and the
// table is written once, atomically. A row whose name the grid holds more than once takes
// away its own section, the one of that name holding its values; when none does (the file
// changed since), it is told as not found and nothing of it is removed (`Trouver_Section`
// says which header is a row's). On failure the file is left as it was, a message says
// why, and the grid is read again from the file. The entry fields are shown again (the row
// the grid then selects, or emptied when none is left) only when the name in the name box,
// formed as the save forms it, is the name of a row removed, and, for a name that stood on
// several rows, only when the row the fields were filled from is the one removed: a save
// would otherwise bring the removed record back. Otherwise they keep every field, its red
// mark and "Enregistrer" as they were. The progress bar, when given, moves from
// 1 to the number of rows. Then the grid is sorted and the search run again. True when the
// file was written (or nothing had to be removed).
bool Supprimer_Substances(QProgressBar* progression = nullptr);

// Saves the substance of the window's entry fields as one section of "DataSubs.sbs", in one
// atomic write, and updates its grid row (or adds one). Asks first when the grid already
// holds that name. Refused with a message, nothing written, when the table holds the name
// more than once (a write by name would go into the first section of that name, whichever
// record the fields came from: the message names it and says what to do), when a VME or VLE
// in mg/m3 cannot be converted, or when the file cannot be written ("Enregistrer" then stays
// enabled and the fields red). True when the substance was written.
bool Enregistrer_Ligne_Substance();
// How many records of the substance table file bear that name (`Nombre_Fiches_Du_Nom`: the
// records the table's reading gives, damaged headers none of them); 0 when it cannot be read.
// Both saves refuse a name borne more than once.
int Nombre_Fiches_Table(const QString& chemin, const QString& nom);
// The refusal of a save under `section` when a header of the table is one the writes by name
// and the reading name differently ("[a]b]" for "a", "[eau" or a damaged "[eau]\x01" for
// "eau"): the message that names the line, "" when there is none. Both saves refuse so.
QString Refus_Entete_Lu_Autrement(const QString& chemin, const QString& section);
// Why a write by `section` cannot go where the table's header line `entete` stands
// (`Entete_Lu_Autrement`), in the words both saves and the data-sheet editor's store use: "la
// ligne « … » du fichier DataSubs.sbs" and what it is (a header joined to the end of another
// line by a lost line end, or a header damaged or malformed), then, on a line of its own, how
// to put it right (the header back at the start of a line of its own, or the line corrected),
// with `autreNom` the other way of a window that names the substance (another name).
QString Raison_Entete_Lu_Autrement(const QString& entete, const QString& section, bool autreNom);
// The name of the section a save writes from a name box holding `saisi`: trimmed, line ends
// removed, trimmed again, brackets as parentheses, and without the blanks (Chr(160) and tabs
// included) that the profile functions drop around a section name ("" when nothing is left).
QString Nom_Section_Saisi(const QString& saisi);

// VME or VLE in mg/m3 converted to ppm (value x 24.45 / molar mass) and written as the
// window writes it ("5", "1,2", "0,489"; "2," for 2). Both numbers are read with "," or ".";
// false when either is not a number or the mass is not above 0.
// The number of a masked box as the table stores it: prompts removed, trimmed; "" for a box
// holding only its mask.
class MaskedEdit;
QString Numero_Stocke(const MaskedEdit* boite);

bool Convertir_En_Ppm(const QString& valeur, const QString& masseMolaire, QString& resultat);
