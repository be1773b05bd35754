#pragma once
// INI files with the semantics of the Windows profile-file functions, which every data file
// of the program relies on:
// - section and key names are compared without letter case; the first match wins (a second
//   section of the same name is never read), blanks around "=" and around the value are
//   ignored, lines starting with ";" are comments;
// - a new key goes at the end of its section, a new section at the end of the file;
// - lines are written ending in CR LF; CR LF, LF and CR are all accepted when read;
// - the file is Windows-1252, or UTF-8 when it starts with a byte-order mark; a UTF-8 file is
//   written back in UTF-8, a Windows-1252 one in Windows-1252 unless a character needs UTF-8
//   (then the whole file gets a byte-order mark);
// - a write changes only the lines it writes: every other line keeps its bytes, the bytes that
//   are not text included (a byte of a UTF-8 file that is part of no UTF-8 character is written
//   back as it was; when a Windows-1252 file turns UTF-8 its letters are written in UTF-8 and a
//   byte that is not text stays that one byte), so a damaged line stays damaged at every reading;
// - every write replaces the whole file atomically and returns whether it succeeded; a failed
//   write leaves the old file byte for byte as it was;
// - values have no length limit.
// A parsed file is cached by path, size, times and identity (a file written within the last
// clock tick has its bytes compared again before its cached lines are used); writes reach the
// disk at once.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace IniFile {

// The value of the key, or "" when the file, section or key is missing, or a name is empty.
// Bytes that are not text (a NUL byte; in a file marked UTF-8, a byte that is part of no UTF-8
// character) read as one U+FFFD each, at every read; `nonTexte`, when given, tells whether the
// value held such bytes (a U+FFFD the file holds as a character is text).
QString lire(const QString& chemin, const QString& section, const QString& cle, bool* nonTexte = nullptr);
// Like `lire`, but tells whether the key exists.
bool existe(const QString& chemin, const QString& section, const QString& cle);

// Writes one value, creating the file, section and key as needed. CR and LF inside the value
// are never written: each line break (CR LF, LF or CR) becomes Chr(160), the label's own
// line-break mark. An existing key keeps the file's spelling of its name; later lines of the
// same key in that section (a hand-edited "CAS=" then "cas=") are removed by the write, so that
// no reader, whichever copy it keeps, shows another value. Refused (false, file untouched) for an empty section or key, a section
// name holding "]" or a line break, a key holding "=", "[" at its start or a line break, an
// empty path, a read-only file, a missing folder or a failed write.
bool ecrire(const QString& chemin, const QString& section, const QString& cle, const QString& valeur);

// Removes the key of that name in the first section of that name, with any later line of the
// same key in that section. True when the key is gone afterwards (also when it was not there);
// false when the file could not be written.
bool supprimerCle(const QString& chemin, const QString& section, const QString& cle);

// Removes the sections of that name (letter case ignored, header lines only: a "[name]"
// inside a value is no header) with all their lines, up to the next header line; the other
// lines of the file stay as they are, blank ones included. `Toutes` removes every such
// section, `Premiere` only the first (the one `lire` reads: tables where two entries may
// share a name). Works inside a Lot like `ecrire`. True when the file needed no write or was
// written (also for a missing file); false when it could not be written. `trouvee`, when
// given, tells whether a section was removed.
enum class Portee { Toutes, Premiere };
bool supprimerSection(const QString& chemin, const QString& section, Portee portee = Portee::Toutes,
                      bool* trouvee = nullptr);

// Puts the section together in one write: every section of that name is removed (as
// `supprimerSection` with `Toutes`) and one is added at the end of the file holding these keys
// in this order (none when the list is empty), each value written as `ecrire` writes it; the
// keys are meant to be distinct. The same file as that removal followed by one `ecrire` per
// key, at the cost of one pass whatever the number of keys. Refused (false, file untouched)
// for a name `ecrire` refuses; works inside a Lot.
bool remplacerSection(const QString& chemin, const QString& section,
                      const std::vector<std::pair<QString, QString>>& valeurs);

// The name of a section header line ("[" name "]", blanks before "[" allowed, the name
// trimmed), or a null string when the line is no header.
QString nomSection(QStringView ligne);
// The same name as a view into the line (no copy); false when the line is no header.
bool nomSection(QStringView ligne, QStringView& nom);
// A header that damage has touched: a line holding a character that is not text
// (`Est_Non_Texte`) which, once those characters are set aside, is a header. Such a line
// opens a record that no reader may show and that no write of another record may take or
// change: "\x01\x02[méthanol]", "[eau]\x01", "[mé\x01thanol]". The name it would have (the
// header's name without those characters) goes into `nom` when given.
bool Entete_Abime(QStringView ligne, QString* nom = nullptr);
// A section name as this layer finds sections: blanks around it aside, letter case folded.
// "[ Alpha Test ]" and "[alpha test]" are headers of the same section.
QString nomSectionPlie(QStringView nom);
// The hash (`Hacher_Texte`) of `nomSectionPlie(nom)`: equal names, equal hashes. An ASCII name
// (nearly every one) is folded as it is hashed, without a copy.
quint64 hacheNomSection(QStringView nom);
// Whether `nom` (a header's name, or a name asked for) is the section whose folded name
// (`nomSectionPlie`) is `plie`. No copy is made.
bool memeSection(QStringView nom, QStringView plie);

// A number that stays the same while the file's content, as the reads of this layer see it
// (a Lot's pending changes included), stays the same, and is never given again to other
// content of any file; 0 when the file cannot be read. A caller keeps what it made from a
// file as long as its number is unchanged. Costs what one read costs (the file's state).
quint64 version(const QString& chemin);

// Names of the sections in file order (duplicates included), as written in the headers.
QStringList sections(const QString& chemin);
// Key/value pairs of the first section of that name, in file order (values read as `lire`
// reads them).
std::vector<std::pair<QString, QString>> entrees(const QString& chemin, const QString& section);

// Replaces the whole file atomically with the given lines joined by CR LF (plus a final
// CR LF), encoded as a data file. Refuses read-only files. Updates the cache.
bool reecrire(const QString& chemin, const QStringList& lignes);

// The value of a "key=value" line as `lire` gives it: blanks and tabs taken off its ends, a
// Chr(160) there kept.
QString valeurDeLigneLue(QStringView ligne);

// Splits a data file's text into lines at CR LF, LF or CR.
QStringList decouperLignes(const QString& texte);

// Groups the writes into one file: while a Lot is alive for a path, `ecrire` and
// `supprimerCle` on that path change only the parsed copy in memory (reads see it);
// `valider` then writes the file once, atomically, and says whether that succeeded. A Lot
// destroyed without `valider` forgets its changes (the file on disk stays as it was). A Lot
// for a path that already has one does nothing of its own.
class Lot {
public:
    explicit Lot(const QString& chemin);
    ~Lot();
    Lot(const Lot&) = delete;
    Lot& operator=(const Lot&) = delete;
    bool valider();

private:
    QString chemin_;
    bool actif_ = false;
};

// Number of files written to disk through this layer since the program started (benchmarks
// count the writes of one action with it).
quint64 ecrituresDisque();
// Counts one file written to disk by a module that writes its files itself (through
// Remplacer_Fichier), so that `ecrituresDisque` counts it too.
void compterEcriture();

// Forgets every cached file (tests, and after another program may have changed files).
void viderCache();

// True when the file exists and its permission bits do not let this user write it (the Windows
// read-only attribute; a file another user owns and only that user may write):
// Ecriture_Permise_Par_Les_Droits. Checked before every rewrite, also when running as root.
bool lectureSeule(const QString& chemin);

}  // namespace IniFile

// Replaces a whole file: the bytes go to a new file beside it, renamed over it, so that a
// failed write (a full disk, a read-only folder) leaves the old file as it was. A short write
// is not always a device error: the size that reached the new file is checked first. Files
// that outlive the program are synced to the disk before the rename; those of the system's
// temporary folder are only renamed. A name too long for a temporary name made from it (over
// 248 bytes) is written through a short hidden name beside it. On every path the new file
// keeps the old file's permissions and, where the process may set it, its group; a new file
// gets the permissions the creation mask (umask) gives. False when the file could not be
// written; `raison` then says why, in French.
bool Remplacer_Fichier(const QString& chemin, const QByteArray& octets, QString* raison = nullptr);
// Files that only this program writes (the working document of the open label). A watched
// file is expected to hold what the program last put there through Remplacer_Fichier, or what
// `contenu` says when watching starts (null: no file). Each replacement of it first looks at
// what it holds; one that finds anything else (another program changed, cut, emptied or
// removed it, or put a folder in its place) marks it as altered, and it stays so, whatever is
// written over it later, until it is watched anew.
void Surveiller_Fichier(const QString& chemin, const QByteArray* contenu);
// True when the watched file was found altered, or does not hold now what the program last
// wrote there (`actuel`: its bytes as the caller just read them; else the file is read). False
// for a file that is not watched.
bool Fichier_Altere(const QString& chemin, const QByteArray* actuel = nullptr);
// True when a temporary name made from the file's name (its name plus 7 characters, as
// QSaveFile makes it) would pass the system's limit of 255 bytes on a name, or its path the
// limit on a path (a file deep in a tree of folders).
bool Nom_Trop_Long_Pour_Temporaire(const QString& chemin);

// The folder for the program's own files that do not outlive it (the working document of the
// open label), ending with "/": memory-backed when the system has one ($XDG_RUNTIME_DIR, else
// /dev/shm), so that the many small rewrites of an edit never wait for a busy disk; else the
// system's temporary folder. Files there are replaced atomically but not synced to the disk.
QString Dossier_Temporaire();
