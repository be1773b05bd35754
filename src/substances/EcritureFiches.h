#pragma once
// The substance table's file opened to change some of its records, written back at once:
// every line that no write changes keeps its bytes (damaged ones included, also when the file
// goes from Windows-1252 to UTF-8: a character that is no text is one byte either way), and
// the records end where `Ouvre_Fiche` (substances/FinFiche.h) says. A file that stops inside
// its last line keeps that line last, without its end: a record added goes before the record
// that holds it, a key added to that record before it, so that every later reading still sees
// the cut. New lines end in CR LF, in the file's encoding (the file becomes UTF-8 with its
// byte-order mark, every character kept, when a new line has no Windows-1252 byte).
// Names are compared as the profile functions compare them (blanks around aside, letter case
// folded); the first record of a name whose header is sound ("[" name "]", text only) is the
// one written. Both saves, the deletion and the import write through it.

#include "substances/TableSubstances.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// A record whose last line lost its line end, so that the next record's header stands at the
// end of that line ("ICPE=1000[beta]") and the next record's lines follow as if they were its
// own: the table's reading reads them into it (keys standing twice, values read unsure). Found
// from the text alone: a key line ending with a header, followed by a key the record already
// holds.
struct FicheJointe {
    QString nom;          // the joined record's name, as its header gives it
    int ligne = 0;        // the 1-based line of the file that holds the joined header (0: none)
    QString texteLigne;   // that line, trimmed
    bool existe() const { return ligne > 0; }
};

// A header of the file that no write by name takes: damage touched it, or it lacks its "]"
// (`OuvertureFiche::Abimee`, `SansCrochet`).
struct EnteteMalForme {
    int ligne = 0;        // the 1-based line of the file
    QString texte;        // that line, trimmed, its characters that are no text set aside
    bool abime = false;   // damage touched it (else it lacks its "]")
};

class EcritureFiches {
public:
    explicit EcritureFiches(const QString& chemin);
    ~EcritureFiches();
    EcritureFiches(const EcritureFiches&) = delete;
    EcritureFiches& operator=(const EcritureFiches&) = delete;

    // False when the file exists but cannot be read (`erreur` says why): nothing may be
    // written over it.
    bool lue() const;
    const QString& erreur() const;
    // The file's text as read, decoded (the places the finders of TableSubstances.h give).
    const QString& texte() const;

    // The first record of that name with a sound header; -1 when none (an added one counts).
    int fiche(const QString& nom) const;
    // How many records of the file as read bear that name with a sound header (removed ones
    // aside): where there are several, every write by the name goes into the first, `fiche`.
    int nombre(const QString& nom) const;
    // The headers of the file as read that bear that name once their characters that are no
    // text are set aside (`Nom_Entete_Section`: "[eau", "[eau]\x01" and "\x01[ea\x02u" all bear
    // "eau"), but that damage touched or that lack their "]": no write by name takes their
    // record, so that a write by that name the file holds no sound header of adds a record
    // beside theirs. In file order; the file's headers looked at once.
    std::vector<EnteteMalForme> entetesMalFormes(const QString& nom) const;
    // The record whose opening line holds the place `position` of the text as read; -1 when
    // the place is before the first record.
    int ficheA(qsizetype position) const;
    // Whether the record holds the file's last line, and that line has no line end.
    bool coupee(int fiche) const;
    // What the table's reading finds damaged in the record as read (none for -1 or an added
    // record).
    DegatsFiche degats(int fiche) const;

    // The record that a lost line end joined to this one (none for -1 or an added record). A
    // write of this record leaves the joined line and every line after it as they are: its keys
    // go among its own lines, above the joined line.
    FicheJointe jointe(int fiche) const;
    // Whether a header that a lost line end joined to a line of a record (`jointe`) bears that
    // name, compared as `fiche` compares names: the table's reading shows it as a record of its
    // own, which `fiche` does not find (a write by that name would add a second record).
    bool jointeNommee(const QString& nom) const;
    // The record's name as its header gives it ("" for -1).
    QString nom(int fiche) const;
    // The keys among `valeurs` and `retirees` whose damaged lines (as `ecrire` with `abimees`
    // finds them) the write would replace, in the order given; empty when none.
    QStringList clesAbimees(int fiche, const std::vector<std::pair<QString, QString>>& valeurs,
                            const QStringList& retirees = {}) const;

    // Removes the record with all its lines; false when there is none. A record another one
    // was joined to (`jointe`) loses only its own lines: the joined header gets its line back
    // (from its "[" on, with the line's end) and the joined record's lines keep their bytes.
    bool retirer(int fiche);

    // One write of a record: its keys and values, in order. A value's line breaks (CR LF, LF
    // or CR) become Chr(160), as the profile functions write them. `retirees`: keys whose
    // lines go (a number left empty). With `abimees`, the lines that damage touched which the
    // table's reading gives to a key written (a damaged key line, and a damaged line without
    // a key right after a key's line) are replaced too: the user's value takes their place.
    // A key's first line takes the value, its later lines go; a key the record lacks goes
    // after the record's last line that is not blank, but before its cut last line. In a
    // record another one was joined to (`jointe`), only the lines above the joined line are
    // its own: the joined line and the lines after it keep their bytes, and a key the record's
    // own lines lack goes above the joined line. A record
    // the file lacks is added at the end, before the record holding a cut last line. False,
    // nothing changed, for a name or key that cannot stand in the file.
    bool ecrire(const QString& nom, const std::vector<std::pair<QString, QString>>& valeurs,
                const QStringList& retirees = {}, bool abimees = false);

    // Whether a line changed since the file was read.
    bool change() const;
    // The file's new bytes, as `valider` writes them.
    QByteArray octets() const;
    // Writes the file once, atomically, when a line changed; false when it cannot be written
    // (the file is then as it was; `erreur` says why in French).
    bool valider(QString* erreur = nullptr);

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

// The question a save asks before it writes over a record whose reading found values not sure
// (damaged, possibly cut, a key standing twice: `DegatsFiche::douteuses`, and a name possibly
// cut), naming those keys and only them; "" when there is none. With a record joined to it
// (`jointe`), the question names that record and the joined line, and says that its lines
// stay. Both saves (the substance
// window's and the main window's "Ajouter la substance") ask it, with their `valeurs` and
// `retirees` as `EcritureFiches::ecrire` takes them: only the unsure keys the save writes over
// are named; a key it leaves alone keeps its lines as they stand (a cut last line stays cut,
// last), and nothing is asked for it.
QString Question_Valeurs_Douteuses(const QString& nom, const DegatsFiche& degats,
                                   const std::vector<std::pair<QString, QString>>& valeurs, const QStringList& retirees,
                                   const FicheJointe& jointe = {});

// The message of a save refused for its name: "La substance « nom » n'a pas été enregistrée : "
// followed by why.
QString Message_Substance_Non_Enregistree(const QString& nom, const QString& raison);
// Why a name of blanks only (a tab, a no-break space) is refused.
QString Raison_Nom_Blancs();
