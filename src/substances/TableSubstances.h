#pragma once
// The substance table "DataSubs.sbs" of the data folder, as text and as records, without any
// window. One section per substance: a line "[" & name & "]", then lines key "=" value.
//
// Reading (`Lire_Table`, `Lire_Texte_Table`), the rules every reader of the table follows:
// - the text is cut into lines at CR LF, LF or CR alone, wherever each stands (a block edited
//   on another system inside the file reads as its lines), as every data file is cut
//   (platform/lignes.h); each line is trimmed of blanks (Chr(32) only: a Chr(160) at an end
//   stays); empty lines are passed over;
// - a line beginning with "[" opens a record; its name is the line without its first and
//   last characters, trimmed. A section line whose name is empty ("[", "[]") opens nothing:
//   the lines up to the next section line are skipped and reported;
// - inside a record, the key is the text before the first "=", NOT trimmed, matched without
//   regard to letter case ("cas", "Cas", "DENSITÉ"), as the profile functions find a key,
//   against the 22 keys of `Cles_Table`; the value is the text after the first
//   "=", trimmed; the last value of a key wins; other keys are ignored without a warning;
// - sections of the same name are not merged: each gives its own record, in file order;
// - what is skipped (lines before the first section, lines without "=", nameless sections)
//   is listed in `avertissements` with its 1-based line number;
// - a header that a lost line end joined to a key line ("ICPE=1000[beta]", substances/FinFiche.h
//   `Entete_Joint`, the rule the writer shares) opens a record of its own from its "[" on; the
//   part of the line before it gives the record before its value, doubtful (`jointes`), unless
//   that record's own lines above gave that key a value (a save writes them there);
// - a line holding bytes that are not text (platform/lignes.h) is damaged: a header leaves its
//   record out, a key line leaves its value empty, another line leaves empty the value of the
//   key line just before it (the damage may hold a line end) or is passed over; a text that
//   stops inside a line was cut there, and the first bytes of a letter the cut went through
//   (`Trace_De_Coupe_Seule`) are the cut's alone: the line reads without them, and they leave
//   the value before their line as read. A last line cut after its "=" gives its value as read
//   (possibly cut); cut before its "=", it gives none (its key, when the text read is the
//   beginning of one key's name and no line before gave it a value, is told as left empty).
//   Each damaged line is listed once in
//   `avertissements` with `degat`, the cut with what is said of its line.
// The text is decoded as every data file is (Windows-1252, UTF-8 after a byte-order mark).
//
// Writing: a whole rewrite goes through IniFile (atomic, CR LF, Windows-1252 unless a
// character needs UTF-8); a failed write leaves the file byte for byte as it was.

#include "platform/GrandsBlocs.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

inline constexpr int kNombreClesTable = 22;

// The 22 keys in column order: the key at place k (from 0) fills grid column k + 1
// ("CE" holds the index number, "EINECS" the EC number).
const std::array<QString, kNombreClesTable>& Cles_Table();
// Place of a key in `Cles_Table`, compared without regard to letter case (blanks count); -1
// when none.
int Place_Cle_Table(QStringView cle);

// Path of the table: Chemin_Donnees & "DataSubs.sbs".
QString Fichier_Table_Substances();
inline const QString kNomTableSubstances = QStringLiteral("DataSubs.sbs");

// What damage did to one record, key by key (bit k for the key at place k of `Cles_Table`).
// A look-up names these values and copies none of them.
struct DegatsFiche {
    quint32 abimees = 0;    // values that held a character that is no text: left empty
    quint32 doubles = 0;    // keys standing twice in the record (the last value is read)
    quint32 melees = 0;     // the values read from the first line of a key standing twice to the
                            // record's end: a lost line end may have joined another record's
                            // header to a line of this one, and its lines to this record
    quint32 jointes = 0;    // the value read from the part of a line before a header that a lost
                            // line end joined to it (substances/FinFiche.h `Entete_Joint`):
                            // that line lost its end, the value may not be whole
    int coupee = -1;        // the key of the file's last line, which has no line end: its value
                            // is read whole but may have been cut
    bool finCoupee = false; // the file stops inside a line of this record that gives no value
                            // (cut before its "=", damaged, or no key of the table): the lines
                            // after it may be lost
    int videeParCoupe = -1; // the key that line began, cut before its "=", which no line before
                            // gave a value: it reads empty (the cut took its value)
    bool nomCoupe = false;  // the header is the file's last line, without its line end
    bool sansCrochet = false;   // the header line has no "]" (a hand edit): its values are the
                                // record's own, but the profile functions see no section there
    int ligneMelee = 0;     // the 1-based line of the text read from which values are `melees`
                            // (0: none)
    quint32 douteuses() const { return abimees | doubles | melees | jointes | (coupee >= 0 ? 1u << coupee : 0u); }
    // Every value and the name read sure (a cut line that gave no value leaves them so: what
    // the record holds is whole, and a value the cut took was never read).
    bool sain() const { return douteuses() == 0 && !nomCoupe; }
};

struct EnregistrementSubstance {
    QString nom;                                     // section name, trimmed
    std::array<QString, kNombreClesTable> valeurs;   // in key order, trimmed, "" when missing
    int ligne = 0;                                   // 1-based line of the section header
    DegatsFiche degats;
};

// A header that damage touched (platform/ini.h `Entete_Abime`): its record is left out.
struct EnteteAbime {
    QString nom;     // the name it would have, the characters that are no text set aside
    int ligne = 0;   // 1-based line
};

struct AvertissementTable {
    int ligne = 0;        // 1-based line of the text
    QString raison;       // what was skipped, in French
    bool degat = false;   // a damaged line (bytes that are not text) or a text cut inside a line
};

struct ContenuTable {
    std::vector<EnregistrementSubstance> enregistrements;
    std::vector<AvertissementTable> avertissements;
    std::vector<EnteteAbime> entetesAbimes;   // records left out for their damaged header
};

// Records of a table text (already decoded).
ContenuTable Lire_Texte_Table(const QString& texte);
// The records of a table text straight as the rows of a grid of `colonnes` texts (at least
// 23), side by side in one vector: for each record its name, the 22 values in key order, then
// empty texts; what was skipped goes into `avertissements`. The same rules as
// Lire_Texte_Table, without records in between. The rows are a large block, the names and
// values kept side by side in one buffer (`MagasinTextes`) for all the parts of the text.
TextesTable Lire_Lignes_Table(const QString& texte, int colonnes, std::vector<AvertissementTable>& avertissements);
// The same from a table file's bytes (decodeTableFile): a long Windows-1252 file is cut into
// parts on its bytes, each part decoded on its own thread into one text (a large block, freed
// once read) and read there.
TextesTable Lire_Lignes_Table(const QByteArray& octets, int colonnes, std::vector<AvertissementTable>& avertissements);

// Reading the file itself.
struct LectureTable {
    enum class Etat { Lue, Absente, Illisible };
    Etat etat = Etat::Absente;
    QString erreur;            // why the file could not be read (Illisible)
    ContenuTable contenu;
};
// Reads the whole file. A missing file is Absente (nothing is created); a folder, a named
// pipe or a file that cannot be opened is Illisible.
LectureTable Lire_Table(const QString& chemin);
// The whole text of a regular file, decoded; false when it cannot be read.
bool Lire_Texte_Fichier_Table(const QString& chemin, QString& texte, QString* erreur = nullptr);
// The same file's bytes, not decoded (decodeTableFile gives its text).
bool Lire_Octets_Fichier_Table(const QString& chemin, QByteArray& octets, QString* erreur = nullptr);

// The message for a table that exists and cannot be read, with the reason `erreur` gave.
QString Message_Table_Illisible(const QString& erreur);

// One message telling what the reading skipped, with the line numbers (at most 20 listed);
// "" when nothing was skipped.
// `apresEcriture`: the reading follows a write of the program (a deletion, an import), which
// kept the damaged lines as they were; else the file is said unchanged (only read).
QString Message_Avertissements_Table(const std::vector<AvertissementTable>& avertissements, bool apresEcriture = false);

// The name of a section header line as every look-up of a section by its header reads it:
// as the profile functions read a header (platform/ini.h `nomSection`: blanks and tabs before
// "[", the text up to the first "]", blanks around the name aside), so that "[ eau ]" is
// the section every save by the name "eau" writes into; a line that begins with "[" and has
// no "]" (which those functions take for no header) gives the rest of the line, trimmed. An
// empty view for a line that does not begin with "[". Names are compared with
// IniFile::memeSection (letter case aside).
QStringView Nom_Entete_Section(QStringView ligne);

// The name the table's reading gives a line that begins with "[" (spaces and tabs before it aside): the line,
// trimmed, without its first and last characters, trimmed ("[a]b]" is "a]b", "[ eau ]" is
// "eau"); the grid's rows carry these names. An empty view for a line that does not begin with
// "[".
QStringView Nom_Ligne_Entete(QStringView ligne);

// Place of a section in a table text: [debut, fin) in characters, from the "[" of its
// header line up to the "[" of the next line that begins with "[" (leading blanks aside),
// or the end of the text.
struct PlaceSection {
    qsizetype debut = -1;
    qsizetype fin = -1;
    QString nom;              // the header's name (`Nom_Entete_Section`)
    bool abimee = false;      // a header that damage touched (`Entete_Abime`; `nom` is the name
                              // it would have): a record no look-up may offer
    bool trouvee() const { return debut >= 0; }
};

// The section holding a position of the text: the nearest line at or before the position
// that opens a record (`Ouvre_Fiche`, substances/FinFiche.h: a line that begins with "[",
// leading blanks aside, damaged or not; a damaged one makes the section `abimee`, begun at its
// line's start). A section ends at the next such line: the lines after a damaged header or a
// header without its "]" are never another record's. Not found before the first section.
PlaceSection Section_A_Position(const QString& texte, qsizetype position);

// The section of the row of that name, as the deletion finds it: the first whose header is a
// header for the table's reading and for the profile functions alike (a line without its "]"
// never is), untouched by damage (`Entete_Abime`), and whose name as the reading gives it
// (`Nom_Ligne_Entete`) is that name, letter case and blanks around it aside: "[ Eau ]" is
// found for "eau", "[a]b]" for "a]b", "[eau" never. Not found for an empty name or when no
// header matches.
// `passees`: the places (`debut`) of sections passed over (already removed by the caller).
PlaceSection Trouver_Section(const QString& texte, const QString& nom, const std::vector<qsizetype>& passees = {});

// How many records of the table's text bear that name, their headers found as
// `Trouver_Section` finds them: a damaged header (a byte that is no text in it or around it,
// such as one of the five bytes Windows-1252 gives no character) or a line without its "]"
// is no record of any name.
int Nombre_Fiches_Du_Nom(const QString& texte, const QString& nom);

// Removes the first section of that name (as `Trouver_Section` finds it) from the text, then
// every CR and LF at the end of the text. False (text unchanged) when there is none.
bool Retirer_Section(QString& texte, const QString& nom);
// The same for a section already found.
bool Retirer_Section(QString& texte, const PlaceSection& place);

// The first section of that name (compared as `Trouver_Section` compares it) whose record,
// read by the rules above, holds exactly `valeurs`: where a name stands more than once, the
// section a grid row was read from. Not found when none holds them (the file changed since).
PlaceSection Trouver_Section_Valeurs(const QString& texte, const QString& nom,
                                     const std::array<QString, kNombreClesTable>& valeurs,
                                     const std::vector<qsizetype>& passees = {});

// ---- Names that stand more than once
// The profile functions (platform/ini.h) find a section by its name, surrounding blanks and
// letter case aside, and the first one wins: where a table holds a name twice (a hand edit, a
// table from another machine), a write by that name always goes into the first section,
// whichever record the user meant.

struct NomEnDouble {
    QString nom;     // spelled as first met
    int fois = 0;    // how many sections carry it (2 or more)
};
// The names that stand more than once among `noms`, compared as the profile functions compare
// section names, in order of first appearance. One pass over the names.
std::vector<NomEnDouble> Noms_En_Double(const QStringList& noms);
// The same over `nombre` names given one by one (the first column of a grid, read in place).
std::vector<NomEnDouble> Noms_En_Double(qsizetype nombre, const std::function<const QString&(qsizetype)>& noms);
// How many of `noms` are `nom`, compared so.
int Nombre_Sections_Du_Nom(const QStringList& noms, const QString& nom);
// The message that lists them (at most 20) and says what to do; "" when there is none.
QString Message_Noms_En_Double(const std::vector<NomEnDouble>& doubles);
// The same with `effet`, what the names standing twice did or prevent, between the list and
// what to do (the window's opening says no record of them can be saved).
QString Message_Noms_En_Double(const std::vector<NomEnDouble>& doubles, const QString& effet);
// A header line of the table text that the profile functions and the table's reading name
// differently, one of them `nom` (letter case and blanks around it aside): "[a]b]" (the
// profile functions' section "a", read as "a]b"), "[eau" (no section, read as "ea"), a header
// damage touched ("[eau]\x01": a section "eau", never read). A save by that name would write
// into a record shown under another name, or into none shown: the line, trimmed; a null
// string when there is none.
QString Entete_Lu_Autrement(const QString& texte, const QString& nom);
// The first sentence of a save refused because its name stands `fois` times in the table.
QString Message_Enregistrement_Nom_En_Double(const QString& nom, int fois);

// ---- What a look-up tells of a damaged record
// The paragraph put before a look-up's question for a record with doubtful values (damaged,
// possibly cut, a key twice, read after a key that stands twice), naming each and saying that
// none is copied, or whose header lacks its "]" (its values are copied); `autres` names
// further keys read besides the 22 ("CI", "REACH") that are doubtful. "" for a sound record.
QString Texte_Fiche_Douteuse(const QString& nom, const DegatsFiche& degats, const QStringList& autres = {});
// The message of a look-up by number that found `numero` in the record `nom` as the value of
// the key at place `cle`, where that value is doubtful: the record is not offered for it.
QString Message_Numero_Douteux(const QString& numero, const QString& nom, const DegatsFiche& degats, int cle);
// The message of a look-up that found a record whose header is damaged: not offered.
QString Message_Fiche_Abimee(const QString& nom);
// The record's values without the doubtful ones (emptied): what a look-up may copy.
std::array<QString, kNombreClesTable> Valeurs_Sures(const EnregistrementSubstance& e);

// Replaces the whole file with the text followed by CR LF, atomically. Refused (false, file
// untouched) for a read-only file or a failed write; `erreur` then says why in French.
bool Ecrire_Texte_Table(const QString& chemin, const QString& texte, QString* erreur = nullptr);
