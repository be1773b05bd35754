#pragma once
// The rules of the transport windows that work on rows of texts: the order of the rows for
// each item of the sort list, the codes of a cell and the global replace of one code in one
// column of many entries.

#include "transport/TableTransport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <vector>

// Packing-group digit of a cell: "" 0, "I" 1, "II" 2, "III" 3, anything else 4.
int Chiffre_Groupe(const QString& cellule);

// The key the sort writes into the hidden column 14 of a row for sort item k: k = 0 the
// UN number, "," and the packing-group digit; otherwise the cell of column k followed by the
// six-character key of the UN number (air: by the UN number and the packing group, or the
// class when there is none).
QString Cle_Tri_Transport(ModeTransport mode, int k, VueLigneTransport ligne);

// The order of the data rows for sort item k (0 to 13): ordre[i] is the present data row
// (from 0) that becomes data row i. k = 0: by UN number as a number, then packing group
// (none, I, II, III). Otherwise by the cell of column k as text (letter case and accents
// aside), then by UN number as a number, then by packing group (air: then by class). Rows of
// equal keys keep their order.
std::vector<int> Ordre_Tri_Transport(ModeTransport mode, int k, int n,
                                     const std::function<VueLigneTransport(int)>& ligne);

// Whether the order of sort item k, or the hidden key of a row, depends on the cell of that
// column: a change of other cells leaves rows in order in order, with their keys.
bool Tri_Lit_Colonne(ModeTransport mode, int k, int colonne);

// The codes of a text: runs of characters other than the blank (line feeds dropped).
QStringList Codes_Transport(const QString& texte);
// Adds the code unless the cell holds it already (as `Contient_Code` finds it, letter case
// aside), then puts the codes in numeric order of their numbers ("TP10 TP1" + "TP2" gives
// "TP1 TP2 TP10").
QString Ajouter_Code(const QString& cellule, const QString& code);
// Whether the cell holds the code `ancien`: its words side by side, in their order, each a
// whole code of the cell, letter case counting ("5 L" stands in "LQ7 5 L", not in "15 L",
// "5 LX" or "5 l").
bool Contient_Code(const QString& cellule, const QString& ancien);
// Replaces the first place where the cell holds `ancien` (as `Contient_Code` finds it) by
// `nouveau` (removed when `nouveau` is empty); an empty `ancien` makes the cell `nouveau`. The
// codes of a changed cell are separated by single blanks.
QString Remplacer_Code(const QString& cellule, const QString& ancien, const QString& nouveau);
// Removes the first place where the cell holds `ancien`.
QString Supprimer_Code(const QString& cellule, const QString& ancien);

enum class ActionRemplacement { Aucune = -1, Ajouter = 0, Remplacer = 1, Supprimer = 2 };

struct ParametresRemplacement {
    ActionRemplacement action = ActionRemplacement::Ajouter;
    int colonne = 1;             // target column, 1 to 13
    int colonneCondition = 1;    // column of the condition
    bool filtreClasse = false;
    QString classe;
    bool filtreGroupe = false;
    std::array<bool, 3> groupes{};  // I, II, III
    QString inclus, exclus;         // UN numbers separated by blanks
    QString ancienCode, nouveauCode;
    QString condition;              // codes of which one must stand in colonneCondition
};

// Whether an entry passes the filters of the replace.
bool Passe_Filtres(const ParametresRemplacement& p, VueLigneTransport ligne);
// The target cell after the action.
QString Cellule_Remplacee(const ParametresRemplacement& p, const QString& cellule);
// Whether the replace changes the target cell of that entry (it passes the filters and the
// action changes its cell).
bool Remplacement_Change_Entree(const ParametresRemplacement& p, VueLigneTransport ligne);

struct ResultatRemplacement {
    bool ecrit = false;                        // the file was written (or needed nothing)
    // The rows whose target cell changed: data row (from 0) -> the new text of that cell (the
    // other cells of a row never change).
    std::vector<std::pair<int, QString>> lignes;
    QStringList ignorees;                      // entries left alone: their new name is taken
    // Replace and delete: the entries that passed the filters and whose target cell held the
    // old code (0: the old code stands in none of them).
    int trouvees = 0;
    // Entries that passed the filters but whose target cell (or, to be filed under a new
    // name, any of their values) was damaged or possibly cut at reading: their lines were
    // left as the file holds them.
    QStringList gardees;
    // Entries that passed the filters and would change, but that the file does not hold under
    // the name their values make (the file changed since it was read, or their header says
    // another name): left alone, never added.
    QStringList introuvables;
    // Entries whose name stands more than once, left alone because the file does not hold as
    // many entries of that name as were read: which one is the row's cannot be told.
    QStringList doubles;
    // Entries that passed the filters and would change, but that another program changed since
    // they were read (their values in the file are no longer the row's): left as the file
    // holds them.
    QStringList changees;
    bool change = false;                       // a line of the file changed
};

// Where the entry of a row stands among the entries of its name: its place (0 the first in
// the file; -1: the row's header bears another name, so none of them is its) and how many
// entries of that name were read.
struct PlaceNomTransport {
    int rang = 0;
    int nombre = 1;
};

// The global replace over the data rows: the entries that pass the filters get their target
// cell changed; an entry whose name changes (a name column) is filed under its new name
// (old section removed), except when another entry bears that name already (listed in
// `ignorees`); otherwise only the target key is written. The file is written once; the rows
// to change in the grid are given back only when that write succeeded. `avancement` gets
// the rows done every few hundred rows (one key of each entry: 0 before the rows are read
// side by side, all of them before the file is written). `abimee(i, c)`, when given, tells whether the cell
// of column c of row i was damaged or possibly cut at reading (c = -1: whether any was):
// such a cell is never written back, and such an entry is never filed anew (`gardees`).
// `ligne` and `abimee` are called from several threads at once: they must only read.
// `ordreDeLecture`, when given (a permutation of the rows), is the order in which the rows are
// best read (GrilleTable::LignesEnPlace); the entries are written in the rows' order all
// the same. `place(i, nom)`, when given, tells which entry of its name (folded) row i was
// read from (called from several threads at once: it must only read); without it the rows
// are in file order: a row is the entry of its name at its place among the rows of that
// name. Each row writes its own entry; where a name's entries in the file are not as many as
// were read, its rows are left alone (`doubles`). Each row's entry is written only where the
// file still holds it with the row's values, as a reading takes them (else `changees`, or
// `introuvables` when it is gone). `nomLu(i)`, when given, is the name row i's header bears in
// the file as written ("" for the name its values make): each entry is named by it in the lists.
ResultatRemplacement Remplacer_Transport(ModeTransport mode, const QString& chemin, int n,
                                         const std::function<VueLigneTransport(int)>& ligne,
                                         const ParametresRemplacement& p,
                                         const std::function<void(int)>& avancement = {},
                                         const std::function<bool(int, int)>& abimee = {},
                                         std::span<const int> ordreDeLecture = {},
                                         const std::function<PlaceNomTransport(int, const QString&)>& place = {},
                                         const std::function<QString(int)>& nomLu = {});
