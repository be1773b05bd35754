#pragma once
// Finding one substance of the table text, by its name or by one of its numbers, with the
// section rules of TableSubstances.h (a section starts at a line beginning with "["). The
// look-ups of the main window's search buttons and the components grid go through these.
// No widget, no file access: the caller reads the table once (Lire_Texte_Fichier_Table).

#include "substances/TableSubstances.h"

#include <QString>
#include <optional>
#include <vector>

// A substance found: where its section stands and its values.
struct SubstanceTrouvee {
    PlaceSection place;                      // its section in the text (nom = its stored name)
    EnregistrementSubstance enregistrement;  // the 22 keys of Cles_Table, trimmed
    QString ci;                              // "CI" (Colour Index), trimmed
    QString reach;                           // "REACH", trimmed
    QStringList autresDouteuses;             // "CI", "REACH" when damaged or possibly cut (emptied)
    // The value of one of the 22 keys ("" for another key).
    QString valeur(const QString& cle) const;
    // The paragraph a look-up puts before its question: the values it will not copy (damaged,
    // possibly cut, a key twice); "" for a sound record.
    QString avertissement() const { return Texte_Fiche_Douteuse(place.nom, enregistrement.degats, autresDouteuses); }
    // The record as a look-up copies it: every doubtful value emptied.
    SubstanceTrouvee sure() const;
};

// The values of the section at `place` of the text. A section whose header damage touched
// (`place.abimee`) gives no values.
SubstanceTrouvee Lire_Substance(const QString& texte, const PlaceSection& place);
// The question of a look-up for this record: its warning (when any) and a blank line before
// the question's own words, which stay as they are.
QString Question_Fiche(const SubstanceTrouvee& s, const QString& question);

// The form in which names are compared: accents replaced by their base letters, lower case,
// blanks kept as they are.
QString Forme_Nom_Substance(const QString& nom);

// The first section whose name has the same form as `nom`; nullopt when none (or for an
// empty name). A header that damage touched is found too, by the name it would have
// (`place.abimee`, no values), so that the caller can say that record is damaged.
std::optional<SubstanceTrouvee> Substance_Par_Nom(const QString& texte, const QString& nom);
// The next such section from position `depuis` (the start of a line) on; `depuis` is moved
// past it, so that calling again gives the next section of that name in file order (a table
// may hold a name twice). nullopt, `depuis` at the end, when there is no further one.
std::optional<SubstanceTrouvee> Substance_Par_Nom(const QString& texte, const QString& nom, qsizetype& depuis);

// The place of the next cle & "=" & numero of the text from position `depuis` on, the key
// opening its line (after blanks) and matched without regard to letter case (as the profile
// functions find a key), the number as it is; -1 when there is none.
qsizetype Chercher_Cle_Numero(const QString& texte, const QString& cle, const QString& numero, qsizetype depuis);

// The next substance, from position `depuis` of the text on, whose section holds
// cle & "=" & numero (the key in any letter case, the number as a plain piece of text, its
// case counting: a number given in part matches
// every number that begins with it). `depuis` is moved past the occurrence found, so that
// calling again gives the next candidate in file order. An occurrence before the first
// section belongs to no substance and is passed over; so is a record whose value of that key
// is doubtful (damaged, possibly cut, read after a key standing twice: a lost line end may have
// brought another record's line into it): a record is never found by a doubtful number. Those
// passed over go, in file order, into `douteuses` when given, so that the caller can say why
// (`Message_Numero_Douteux`). nullopt when there is no further one.
std::optional<SubstanceTrouvee> Substance_Par_Numero(const QString& texte, const QString& cle, const QString& numero,
                                                     qsizetype& depuis, std::vector<SubstanceTrouvee>* douteuses = nullptr);

// Values of one record of the table as a reader by section name may use them (the data-sheet
// editor's section 15 and its exposure limits): the record is the one the profile functions
// read under `section` (its header's name, blanks around it and letter case aside, the first
// sound section of that name). A value damaged, possibly cut or whose key stands twice is
// given empty; so is every value of a record whose header damage touched (found by the name
// it would have, when no sound section has that name).
struct ValeursFiche {
    QStringList valeurs;      // in the order of the keys asked for; "" when doubtful or missing
    QStringList douteuses;    // the keys asked for whose value is doubtful (all of them for a
                              // record whose header is damaged)
    QString avertissement;    // what to tell: the record and the doubtful values among those
                              // asked for (`Texte_Fiche_Douteuse`), or `Message_Fiche_Abimee`;
                              // "" when nothing is doubtful
};
ValeursFiche Valeurs_Fiche_Section(const QString& texte, const QString& section, const QStringList& cles);
