#pragma once
// The three transport tables of dangerous goods by UN number: road "ADR.clp", sea
// "IMDG.clp" and air "IATA.clp" in the data folder, without any window.
//
// File format (every reader and writer keeps it; the data-sheet editor relies on it):
// - INI text, lines ending in CR LF, Windows-1252 (UTF-8 after a byte-order mark);
// - one section per entry: "[" & UN number & "-" & second part & "-" & third part & "]",
//   then the thirteen keys of the table in table order (the designation key first);
//   second part: the packing group, or when the entry has none the table's fall-back column
//   (ADR the classification code "Col3", IMDG "Code", IATA "ColC"); third part: ADR "Col13",
//   IMDG "CiternDispo", IATA the designation "ColB";
// - the UN number is kept only in the section name; several entries may share it.
// The program ships no content: a missing table is an empty table (see README.md).
//
// Every difference between the three tables is data in `Description_Table`; the algorithms
// (reading, section names, writing) exist once.

#include "platform/GrandsBlocs.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

enum class ModeTransport { Route = 0, Mer = 1, Air = 2 };

// Grid columns: 0 the UN number, 1 to 13 the keys, 14 the hidden sort key.
inline constexpr int kColonnesTransport = 15;
inline constexpr int kChampsTransport = 14;
inline constexpr int kClesTransport = 13;

// A group of edit fields shown together (in a frame when it has a caption).
struct GroupeChamps {
    QString titre;            // "" : no frame
    std::vector<int> champs;  // field indexes
    bool ligne = false;       // a line of its own under the first line, labels beside their boxes
    int dans = -1;            // the group whose frame holds this one (-1: none)
};

struct DescriptionTable {
    ModeTransport mode;
    QString prefixe;                               // "ADR", "IMDG", "IATA": names of controls
    QString fichier;                               // "ADR.clp"...
    std::array<QString, kClesTransport> cles;      // key of grid column c at c - 1
    std::array<QString, kColonnesTransport> entetes;  // heading of each column, alignment first
    QString chaineEntetes;                         // the headings joined by "|"
    std::array<int, kColonnesTransport> largeurs;  // preset widths, twips
    std::array<QString, kChampsTransport> codes;   // column codes: sort list, replace lists
    QStringList classes;                           // class filter of the global replace
    int colonneRepli;                              // second part of a name without packing group
    int colonneFin;                                // third part of the name
    std::array<int, 3> colonnesNom;                // columns the name is built from (UN aside)
    int colonneRemplacement;                       // column chosen in the replace lists at opening
    QString messageDesignation;                    // empty designation at save
    QString titreFenetre;
    QString titreCadre;                            // the edit frame
    int rubriqueAide;
    int largeurTwips, hauteurTwips;
    std::array<QString, kChampsTransport> libelles;  // label before each field
    std::vector<GroupeChamps> groupes;             // fields after the first line (0 and 1)
};

const DescriptionTable& Description_Table(ModeTransport mode);
// The label of a field without its colon: "Dispositions spéciales (6)".
QString Libelle_Champ_Transport(ModeTransport mode, int colonne);
// Chemin_Donnees & the table's file name.
QString Chemin_Table(ModeTransport mode);

// One grid row: kColonnesTransport texts.
using LigneTransport = std::vector<QString>;
// A row's texts read in place, in a LigneTransport or in the window's grid.
using VueLigneTransport = std::span<const QString>;

// What a reading found wrong in a table file, line by line, and what it did with it.
struct DegatTransport {
    enum class Sorte {
        EntreeOmise,      // the entry's header line is damaged: the entry is left out
        ValeurVidee,      // a key line is damaged (its key, damage aside, one the entry lacks), or
                          // the damaged line after it names no key: its value left empty
        LigneIgnoree,     // another line (no key of the table) is damaged: nothing read from it
        ChampsManquants,  // the entry holds fewer than its thirteen keys (`colonne`: how many)
        CleDouble,        // a key stands twice in the entry: the first value is shown, the values
                          // from its first line down are not sure (`LectureTransport::douteuses`)
        EnteteJoint,      // a line ends with the header of the next entry (a line end lost before it): the
                          // value it sets (`colonne`, -1 for none) is not sure, the entry `autre` is left out
    };
    Sorte sorte = Sorte::LigneIgnoree;
    int ligne = 0;        // 1-based line of the file
    QString entree;       // the section name of the entry it belongs to ("" for none); for a
                          // damaged header, the name it reads as once the damage is set aside
    int colonne = -1;     // ValeurVidee, CleDouble: the grid column of the value
    int rangee = -1;      // the row of the entry (index in the reading), -1 for none
    int decalage = -1;    // the line's place in its entry (its header 0), -1 outside an entry
    QString autre;        // EnteteJoint: the name of the entry whose header the line holds
    // A damaged line whose key, its characters that are not text set aside, is a key the entry
    // lacks ("Co\x01l6=279" in an entry without "Col6"): that key's column (then `colonne` too).
    // The line is that key's: its value alone is left empty, and a save writes the key's line in
    // its place. -1 for none.
    int cleNommee = -1;
};

// The key (grid column 1 to 13) whose line a save writes in place of a damaged line that the
// reading left its entry with: the key the line names, damage aside, when the entry lacks it
// (its value the one emptied); else the key whose value the line emptied; 0 for a line of no
// key (taken out).
inline int Cle_Ligne_Abimee(const DegatTransport& g) {
    if (g.cleNommee >= 1) return g.cleNommee;
    return g.sorte == DegatTransport::Sorte::LigneIgnoree ? 0 : g.colonne;
}

struct LectureTransport {
    // The rows, one per section in file order, side by side: kColonnesTransport texts each,
    // column 14 empty (the grid of the window takes them as they are), in a large block.
    TextesTable cellules;
    size_t nombre() const { return cellules.size() / size_t(kColonnesTransport); }
    VueLigneTransport ligne(size_t i) const { return {cellules.data() + i * size_t(kColonnesTransport), size_t(kColonnesTransport)}; }
    std::vector<QString> sections;        // the section name of each row (when asked for)
    std::vector<quint64> hachesNoms;      // the hash of each row's section name (Hache_Nom_Transport)
    // The rows (ascending) whose header bears another name than the one their values make
    // (`Nom_Section_Transport`): a header written by hand otherwise, or a name part not read
    // sure. A write by that name would not find their entry.
    std::vector<int> entetesAutres;
    // The rows (ascending) whose header is not, to the letter, the name their values make (a
    // letter case, or any of `entetesAutres`), with their header's name as the file holds it:
    // what a message names such an entry by.
    std::vector<std::pair<int, QString>> entetesEcrits;
    int numeroErreur = 0;                 // 0: read, or no file (an empty table)
    QString texteErreur;
    std::vector<DegatTransport> degats;   // damaged lines, in file order
    // A file cut short: it stops without a line end (`sansFinDeLigne`, at line `ligneFin`),
    // inside its last entry (`derniere`, of which `champsDerniere` keys were read) or before
    // any. A cut that falls right after a line cannot be seen: a last entry short of keys in a
    // file that ends with its line end is told as any entry short of keys
    // (`DegatTransport::Sorte::ChampsManquants`), not as cut.
    bool sansFinDeLigne = false;
    int ligneFin = 0;
    QString derniere;
    int champsDerniere = kClesTransport;
    // The value of the last line, when that line stops without a line end: read whole, but
    // possibly cut (row and column; -1 when the last line is no value of an entry).
    int rangeeCoupee = -1;
    int colonneCoupee = -1;
    int rangeeDerniere = -1;              // the row of the file's last entry (-1: none)
    // The values not sure, by row (ascending) and column. In an entry short of keys: each key
    // missing, and each value holding the line of a missing key ("Col6=144 601Col7=1 L": a
    // line end lost between them). In an entry where a key stands twice: every value read from
    // that key's first line down (the later lines may be another entry's). The entry's other
    // values are read sure.
    struct ValeurDouteuse {
        int rangee = -1;
        int colonne = -1;
    };
    std::vector<ValeurDouteuse> douteuses;
    bool coupee() const { return sansFinDeLigne; }
    // Whether the cell (column 1 to 13; -1: any of the row) was not read sure: damaged and
    // left empty, the possibly cut last value, any value of an entry that holds a damaged
    // line of no known key, a value holding the next entry's header (`EnteteJoint`), or a value
    // of `douteuses`. A write that only carries the cell back must leave the file's bytes of it
    // alone.
    bool celluleAbimee(size_t rangee, int colonne) const;
};

// A line of a table file that opens an entry which damage touched: a line holding a
// character that is not text (`Est_Non_Texte`) which, those characters set aside, is a
// header (`Entete_Abime`), or opens with "[" (the damage may have taken its "]"). Such a line
// ends the entry before it as a header does; its entry is never read, and no write of
// another entry takes or changes its lines. Its name as it reads goes into `nom`.
bool Entete_Abime_Transport(QStringView ligne, QString* nom = nullptr);

// The message that tells what a reading found damaged or cut in the table file of `mode`:
// the lines and entries (at most 20 listed) and what was done with them; "" when the file is
// sound. Its title: kTitreTableEndommagee.
QString Message_Degats_Transport(ModeTransport mode, const LectureTransport& lecture);
inline const QString kTitreTableEndommagee = QStringLiteral("Kordavin - Fichier endommagé");

struct NomEnDouble;
// The hash of a section name as the profile functions compare names (blanks around aside,
// letter case folded): equal names, equal hashes.
quint64 Hache_Nom_Transport(QStringView nom);
// The rows that bear one name with others, by the hashes of their names
// (`LectureTransport::hachesNoms`): one group of rows per name borne more than once, each in
// order, the groups in the order of their first row.
std::vector<std::vector<int>> Noms_En_Double_Transport(const std::vector<quint64>& haches);
// The message that tells, at opening, the names that more than one entry of the table bears
// (at most 20 listed); "" when there is none.
QString Message_Noms_En_Double_Transport(ModeTransport mode, const std::vector<NomEnDouble>& doubles);

// Reads a whole table file. A missing or empty file is an empty table (no error, nothing
// created). A file that exists but cannot be read gives the error number 75 and its reason.
// Sections are header lines as the INI layer reads them; the UN number is the name up to its
// first "-", trimmed; key lines are matched with the table's keys without letter case (as
// the INI layer writes them) and the first line of a key wins (the one the INI layer reads
// and writes); unknown keys and other lines are passed over. `avancement`, when given, is
// called on the calling thread every 500 lines (of the first part, when the text is read in
// parts) with how much of the text is read and the whole (in characters, or in a larger unit
// past an int), growing. Without `avecSections` (a window that names its entries from their
// fields) `sections` stays empty. `finirRangee`, when given, is called with each row read (its
// kColonnesTransport texts, the hidden last one left to the caller) once the row is whole, on
// the thread that read it (the parts' threads side by side): it may change that row only.
LectureTransport Lire_Table_Transport(ModeTransport mode, const QString& chemin,
                                      const std::function<void(int, int)>& avancement = {}, bool avecSections = true,
                                      const std::function<void(QString*)>& finirRangee = {});
// The same from a table's decoded text. A long text is read in parts side by side, cut at
// section lines: in `parties` parts at most when given, else in as many as its length and
// the machine's cores call for (the rows are the same either way).
LectureTransport Lire_Texte_Transport(ModeTransport mode, const QString& texte, const std::function<void(int, int)>& avancement = {},
                                      bool avecSections = true, int parties = 0);

// The entries of one UN number, as the data-sheet editor reads them for its transport
// section: every section whose name begins with the UN number (trimmed) and "-", in file
// order, with its name and its thirteen values (in key order, trimmed, "" when missing).
struct EntreeTransport {
    QString section;
    std::array<QString, kClesTransport> valeurs;
    // The value that stands last in the file without a line end (index in `valeurs`, -1 for
    // none): possibly cut, it is left empty here, never listed nor published.
    int coupee = -1;
    // The other values not read sure (`LectureTransport::celluleAbimee`: in an entry short of
    // keys, the keys missing and the values holding their lines; every value of an entry
    // holding a damaged line of no known key), indexes in `valeurs`: left empty here too,
    // never listed nor published.
    std::vector<int> douteuses;
    // The value that ends with the header of the entry after it, a line end lost between them
    // (index in `valeurs`, -1 for none; also in `douteuses`), and that header's name.
    int jointe = -1;
    QString enteteJoint;
};
std::vector<EntreeTransport> Entrees_Transport_ONU(ModeTransport mode, const QString& numeroONU);
std::vector<EntreeTransport> Entrees_Transport_ONU(ModeTransport mode, const QString& numeroONU, const QString& chemin);
// The same, with the read error of the file (number 0: read, or no file; 75 and its reason
// when the file exists but cannot be read) and, when `degats` is given, what the reading
// found damaged or cut in the whole file (Message_Degats_Transport; "" when sound). A damaged
// value is empty in the entries, an entry with a damaged header is not among them.
// With `jointes`, the names of the entries of that number that the reading left out because
// their header was joined to the line before it (a lost line end), in file order; with
// `abimees`, those left out because their header is damaged (characters that are not text, no
// "]"), each named as it reads once the damage is set aside.
std::vector<EntreeTransport> Entrees_Transport_ONU(ModeTransport mode, const QString& numeroONU, const QString& chemin,
                                                   int& numeroErreur, QString& texteErreur, QString* degats = nullptr,
                                                   QStringList* jointes = nullptr, QStringList* abimees = nullptr);

// The line that tells, beside a UN-number box, that values of an entry are possibly cut or
// not sure, and not taken: "" when none of its values is.
QString Avis_Valeur_Coupee(ModeTransport mode, const EntreeTransport& e);
// Whether the designation of an entry (its first value) was left out as possibly cut or not
// read sure: the entry is listed all the same, by its name alone.
bool Designation_Douteuse(const EntreeTransport& e);
// The line that tells, beside a UN-number box, that the table holds an entry of that number
// (`nom`) whose header was joined to the line before it, and that it is not listed.
QString Avis_Entree_Jointe(ModeTransport mode, const QString& nom);
// The same for an entry left out because its header is damaged (characters that are not text, no
// "]"), read as of that number once the damage is set aside: the line names the header as it
// reads, not as an entry of that number (the number itself may be what the damage touched).
QString Avis_Entree_Abimee(ModeTransport mode, const QString& nom);

// A value as it is written: each line break (CR LF, CR or LF) becomes one blank.
QString Valeur_Transport(const QString& texte);
// A part of a section name: line breaks become blanks, "[" and "]" become "(" and ")",
// blanks trimmed.
QString Partie_Nom_Transport(const QString& texte);
// The section name of an entry from its fourteen field texts (or a grid row): UN number,
// "-", packing group or the fall-back column, "-", the last part; every part cleaned as
// `Partie_Nom_Transport`, the whole without blanks of any kind (a tab, a no-break space) at
// either end, as the header reads back. "" when the UN number is empty.
QString Nom_Section_Transport(ModeTransport mode, VueLigneTransport champs);

// The values a row's name is made of, besides its UN number (which its header gives): the
// packing group, the fall-back column when the packing group is empty, the last part. Those
// of them not read sure (`douteuse(colonne)`), as their labels in quotes: a row whose name is
// made of such a value names no entry of the file surely, and the window neither saves nor
// removes it (it says so, naming them). Empty when the name is sure.
QStringList Valeurs_Nom_Douteuses(ModeTransport mode, VueLigneTransport ligne, const std::function<bool(int)>& douteuse);

// Writes one entry: in one atomic rewrite of the file, removes the first section named
// `ancienNom` when it is not empty and differs from `nom` (letter case aside), then writes
// the thirteen values (`Valeur_Transport`) under `nom`, in key order (a new entry goes at
// the end of the file). `ancienRetire` tells whether the old section was there and is gone.
// False, and the file as it was, when the file cannot be read or written, or when `nom`
// differs from `ancienNom` and several entries bear it (which one it replaces cannot be told).
bool Ecrire_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& ancienNom, const QString& nom,
                             const std::vector<QString>& valeurs, bool* ancienRetire = nullptr);
// Where an entry stands twice or was read damaged: which entry of its name a save writes and
// removes, and the damaged lines its values replace.
struct PlaceEntreeTransport {
    int rangAncien = 0;   // the old entry's place among the entries of its name
    int rang = 0;         // the entry written (unless the old one is removed under another name)
    // key (grid column 1 to 13; 0: a damaged line of no known key, taken out) and the line's
    // place in the entry (`DegatTransport::decalage`, the header 0): the damaged lines the
    // reading took for that key, in the entry written (under another name, the entry already
    // bearing it)
    std::vector<std::pair<int, int>> lignesAbimees;
    // The old entry's values as the window read them (a row: kColonnesTransport texts, columns
    // 1 to 13 looked at), and, filed under the name one other entry bears, that entry's: the
    // entry written or removed must still hold them, else nothing is written (another program
    // changed the file since). Empty: not looked at.
    LigneTransport lue;
    LigneTransport lueAutre;
};
// Why a write of one entry wrote nothing.
enum class RefusEcritureTransport {
    Aucun,          // written
    Illisible,      // the file exists but cannot be read
    NomEnDouble,    // filed under a name several entries bear
    Absente,        // the entry read is no longer in the file (at its place among its name's)
    Changee,        // the entry read holds other values than when it was read
    // Filed under the name one other entry bears (`lueAutre`): that entry, which the write
    // would replace, is gone or holds other values than when it was read.
    AutreAbsente,
    AutreChangee,
    Ecriture,       // the file could not be written
};
// With `laissees`: when the entry written is a new one (no sound header of the file bore its
// name), the headers of that name the reading leaves out (`EcritureTransport::entetesLaissees`),
// beside which it was added; empty otherwise.
// With `raison`: why the file could not be read (`Illisible`, in the words of
// `EcritureTransport::erreur`) or written (`Ecriture`, `EcritureTransport::valider`).
bool Ecrire_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& ancienNom, const QString& nom,
                             const std::vector<QString>& valeurs, const PlaceEntreeTransport& place,
                             bool* ancienRetire = nullptr, RefusEcritureTransport* refus = nullptr,
                             std::vector<DegatTransport>* laissees = nullptr, QString* raison = nullptr);
// The message after a save that added the entry `nom` beside entries of that name the reading
// leaves out (`laissees` of Ecrire_Entree_Transport, each in the words of the damage message):
// once such a header is mended, the name stands twice. "" when there is none.
QString Message_Entree_A_Cote_Transport(ModeTransport mode, const QString& nom, const std::vector<DegatTransport>& entetes);

// A table file opened to change some of its entries, written back at once: the lines of
// every other entry keep their bytes, and so do the lines of an entry whose header is
// damaged (`Entete_Abime_Transport`), which end the entry before them as a header does. New
// lines end in CR LF, in the file's encoding (the file becomes UTF-8 with its byte-order
// mark, every character kept, when a new value has no Windows-1252 byte). Names are compared
// as the INI layer compares them (blanks around aside, letter case folded). Where a name
// stands more than once, an entry is told by its place among the entries of that name as
// read, in file order (`rang`, 0 the first): a write or a removal lands on that entry only.
class EcritureTransport {
public:
    explicit EcritureTransport(const QString& chemin);
    // The same for a table of that mode: the writes can be checked against the values a row
    // was read with (`tient`, `Ecriture::lue`).
    EcritureTransport(const QString& chemin, ModeTransport mode);
    ~EcritureTransport();
    EcritureTransport(const EcritureTransport&) = delete;
    EcritureTransport& operator=(const EcritureTransport&) = delete;
    // False when the file exists but cannot be read: nothing may be written over it.
    bool lue() const;
    // Why it could not be read, in French ("" when it was).
    const QString& erreur() const;
    // Whether the entry of that name at that place is in the file (not removed).
    bool existe(const QString& nom, int rang = 0) const;
    // How many entries of the file as read bear that name (removed ones counted).
    int nombre(const QString& nom) const;
    // The headers of the file as read that bear that name but that no write by name finds: a
    // damaged one (`Entete_Abime_Transport`, its name damage set aside), a "[" line without its
    // "]" (the rest of the line), a header a lost line end joined to the line before it. As
    // the reading tells them (`DegatTransport`: EntreeOmise, EnteteJoint with the line's entry
    // and the value it ends), in file order. A write by that name adds an entry beside them.
    std::vector<DegatTransport> entetesLaissees(const QString& nom) const;
    // Whether the entry of that name at that place, as the file was read, holds the values of
    // `ligne` (grid columns 1 to 13) as a reading of the table takes them: what another program
    // changed since a window read the row is never written over. Absente: no such entry (or
    // removed, or added by this writing); Changee: other values. Needs the mode.
    enum class Tenue { Tenue, Absente, Changee };
    Tenue tient(const QString& nom, int rang, VueLigneTransport ligne) const;
    // Removes the entry of that name at that place with all its lines; false when there is
    // none.
    bool retirer(const QString& nom, int rang = 0);
    // Writes the value (line breaks as blanks) under the key in the entry of that name at that
    // place: over the key's first line (a later one stays), else after the entry's last line
    // that is not blank. A name the file does not hold is a new entry, added at the end of the
    // file (rang 0 only). False for a name or key that cannot stand in the file, and for an
    // entry of the name that is not there (removed, or no entry at that place).
    bool ecrire(const QString& nom, const QString& cle, const QString& valeur, int rang = 0);
    // The damaged lines that a reading took for the key's (their places in the entry, its header
    // 0; `DegatTransport::decalage`: a write elsewhere in the file since the reading moves the
    // entry, not its lines within it) in the entry of that name at that place: the first of
    // them becomes the key's line when the entry has none (its value then written by `ecrire`),
    // the others are taken out; with `cle` empty (damaged lines of no known key), all are taken
    // out. Lines no more damaged, or outside the entry, are left alone.
    // False when no line was changed.
    bool remplacerAbimees(const QString& nom, int rang, const QString& cle, std::span<const int> lignes);
    // One write of `ecrire`, among many (the key is the caller's, alive during the call).
    struct Ecriture {
        QString nom;
        QStringView cle;
        QString valeur;
        int rang = 0;
        // When not empty: the row's values as read; the write is made only where the entry
        // holds them (`tient`).
        VueLigneTransport lue;
    };
    // The writes 0 .. n - 1 (n = ordre.size()), given by `donner(de, a, ecritures)`: it fills
    // ecritures[ordre[j]] for each j of [de, a), an empty name meaning no write; `ordre` (a
    // permutation) is the order in which the writes are best looked at. `donner` is called for
    // runs of j side by side, from several threads at once: it must only read what the others
    // read. The writes are made as `ecrire` makes them one after the other, in the order of
    // their numbers, their entries looked up and their lines found side by side (a global
    // replace writes one key of every entry). False at the first write `ecrire` refuses, the
    // ones before it made.
    // With `absentes`, a write whose entry the file does not hold is not made (no entry is
    // added) and its number goes there. A write whose entry no longer holds the values it gives
    // in `lue` is not made either: its number goes to `changees` (with `absentes` when the entry
    // is gone).
    bool ecrire(std::span<const int> ordre,
                const std::function<void(qsizetype, qsizetype, std::span<Ecriture>)>& donner,
                std::vector<qsizetype>* absentes = nullptr, std::vector<qsizetype>* changees = nullptr);
    // Whether a line changed since the file was read.
    bool change() const;
    // Writes the file once, atomically, when a line changed; false when it cannot be written
    // (the file is then as it was), `raison` then saying why in French, as `erreur` says why
    // a file was not read: "le fichier est en lecture seule", the writer's reason.
    bool valider(QString* raison = nullptr);

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

// Illisible: the file exists but cannot be read (nothing is written over it); Echec: it
// could not be written.
enum class ResultatSuppression { Supprimee, Absente, Echec, Changee, Illisible };
// Removes the section of that name (letter case aside) at that place among the sections of
// that name, in one atomic rewrite.
ResultatSuppression Supprimer_Entree_Transport(const QString& chemin, const QString& nom, int rang = 0);
// The same, only when that entry still holds the values `lue` (a row as read, columns 1 to
// 13): else nothing is removed (Changee). `erreur` takes why a file that cannot be read was
// not (Illisible).
ResultatSuppression Supprimer_Entree_Transport(ModeTransport mode, const QString& chemin, const QString& nom, int rang,
                                               VueLigneTransport lue, QString* erreur = nullptr);
// How many entries of the file bear that name (letter case aside), their headers sound as the
// reading takes them (a header holding a byte that is no text names no entry); -1 when it
// cannot be read.
int Nombre_Entrees_Transport(const QString& chemin, const QString& nom);

// True when the file holds an entry of that name (as Nombre_Entrees_Transport counts them).
bool Entree_Transport_Existe(const QString& chemin, const QString& nom);
