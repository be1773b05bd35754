#pragma once
// Where a record of the substance table ends: one rule for the reading, the look-ups, the
// saves, the deletion and the import, so that no one of them takes another record's lines.
//
// A line opens a record, and so ends the record before it, when its first character, blanks
// (spaces, tabs) aside, is "[": a header ("[eau]"), a header without its "]" ("[eau", a hand
// edit), or a line that damage touched (a character that is no text, platform/lignes.h)
// which, those characters set aside, opens with "[" ("\x01\x02[méthanol]", "[eau]\x01",
// "[ea\x01u": the damage may have taken the "]"). A record then runs up to the next such line,
// or to the end of the text. A text that stops inside its last line (no line end after it)
// was cut there: the record holding that line keeps it last, and every write puts its new
// lines before it, so that the cut stays visible to every later reading.

#include <QString>
#include <QByteArray>
#include <QStringView>

#include "platform/lignes.h"
#include <vector>

enum class OuvertureFiche {
    Aucune,        // the line opens no record
    Entete,        // "[" name "]", text only: a record the profile functions name
    SansCrochet,   // "[" without any "]", text only: a record no write by name may take
    Abimee,        // damage touched it: a record never read nor written by name
};

// Where the "[" that opens a record stands in a line (after blanks and characters that are no
// text), or -1 when the line opens no record. The one test every reader and writer of the
// table makes, the grid's reading included.
inline qsizetype Crochet_Ouvrant(QStringView ligne) {
    qsizetype i = 0;
    // Blanks and, on a damaged line, the characters that are no text before the "[".
    while (i < ligne.size() && (ligne[i] == u' ' || ligne[i] == u'\t' || Est_Non_Texte(ligne[i].unicode()))) ++i;
    return i < ligne.size() && ligne[i] == u'[' ? i : -1;
}

// What a line (without its line end) is to the table.
OuvertureFiche Ouverture_Fiche(QStringView ligne);
inline bool Ouvre_Fiche(QStringView ligne) { return Ouverture_Fiche(ligne) != OuvertureFiche::Aucune; }

// The end of the record whose line begins at `debut` (the start of a line): where the next
// line that opens a record begins (`Ouvre_Fiche`; its line start, blanks before its "["
// included), or the text's length.
qsizetype Fin_Fiche(QStringView texte, qsizetype debut);

// Whether the record that ends at `fin` (as `Fin_Fiche` gives it) holds the text's last line
// and that line has no line end: it was cut there.
bool Fiche_Coupee(QStringView texte, qsizetype fin);

// The key a line gives its record, as the profile functions compare keys (blanks around aside,
// letter case folded): a null string for a comment (";"), a line without "=", or a line that
// damage touched.
QString Cle_Ligne(QStringView ligne);

// A record whose last line lost its line end, so that the next record's header stands at the
// end of that line ("ICPE=1000[beta]") and the next record's lines follow as if they were its
// own. Found from the record's lines alone: a sound key line ending with "]" (blanks aside), a
// header after its "=" (the last one that ends the line with its own "]"; when none does, the
// first), and, after that line up to the record's end, a key line whose key stands already in
// the record from its opening line down to that line (the joined record's keys follow). A
// value that only ends with brackets ("Densité=R0K8[a]"), followed by keys its record does not
// hold yet, is a value. Where several lines read so, the joined line is the first where the
// record cut in two reads as two records each holding its keys once, else the first.
// The joined header opens a record of its own, from its "[" on: the record before it owns only
// the lines above, and the part of the joined line before the "[".
struct EnteteJoint {
    int ligne = -1;          // the joined line's place among the lines given (-1: none)
    qsizetype crochet = -1;  // the place of the joined header's "[" in that line
    QString nom;             // the joined record's name, as its header gives it
    bool existe() const { return ligne >= 0; }
};
// `lignes`: a record's lines without their line ends, its opening line first, up to (not
// including) the next line that opens a record (`Ouvre_Fiche`). The one rule the table's
// reading, the look-ups and the writer share.
EnteteJoint Entete_Joint(const std::vector<QStringView>& lignes);
// Whether a line may hold a joined header (the test made on each line before the whole
// record is looked at): its last character, blanks and tabs aside, is "]".
inline bool Peut_Etre_Jointe(QStringView ligne) {
    qsizetype n = ligne.size();
    while (n > 0 && (ligne[n - 1] == u' ' || ligne[n - 1] == u'\t')) --n;
    return n > 0 && ligne[n - 1] == u']';
}
// The lines of the record that opens at `debut` (a view's start: a line start, or the "[" of
// a joined header) up to the next line that opens a record, or the text's end; the header of
// a record joined to it inside (`Entete_Joint`): where its "[" stands in `texte`, -1 when none.
qsizetype Crochet_Joint(QStringView texte, qsizetype debut, QString* nom = nullptr);

// The lines of a table's bytes (Windows-1252, or UTF-8 after its byte-order mark) that open a
// record with "[" and have no "]" (`OuvertureFiche::SansCrochet`): their 1-based numbers and
// their text, trimmed. A line that damage touched is not among them (it is told as damage).
struct EnteteSansCrochet {
    int ligne = 0;
    QString texte;
};
std::vector<EnteteSansCrochet> Entetes_Sans_Crochet(const QByteArray& octets);
// The message that tells them (at most 20 listed); "" when there is none.
QString Message_Entetes_Sans_Crochet(const std::vector<EnteteSansCrochet>& entetes);
// What such a line lacks, in the messages' words: "il manque le « ] » à la fin du nom".
QString Raison_Sans_Crochet();
