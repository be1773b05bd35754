#pragma once
// The stock-phrase file "lstPhrase.fds" of the data folder: one INI section per free-text
// field of the data sheet (named by the field key n-i, as 4-12) and the section "Notes
// Composants". A field's section holds "NbrPhrases", "Phrases_1" .. "Phrases_" & n and three
// switches: "NewLine" ("0"/missing one phrase per line, "1" phrases run on), "AddNewLine"
// ("3"/missing phrases added to the field, "2" the field replaced) and "FDS Phrases checked"
// ("0"/missing alphabetical view, "1" entry order). Pure file rules, no widget.

#include <QString>
#include <QStringList>

namespace PhrasesFDS {

inline const QString kNbrPhrases = QStringLiteral("NbrPhrases");
inline const QString kNewLine = QStringLiteral("NewLine");
inline const QString kAddNewLine = QStringLiteral("AddNewLine");
inline const QString kTriees = QStringLiteral("FDS Phrases checked");
inline const QString kNotesComposants = QStringLiteral("Notes Composants");
inline QString Cle_Phrase(int k) { return QStringLiteral("Phrases_") + QString::number(k); }

// Chemin_Donnees & "lstPhrase.fds".
QString Fichier();

// True when the field's text is kept one phrase per line ("NewLine" "0", empty or missing).
bool Mode_Lignes(const QString& section);

// The stored phrases of a section in stored order. "NbrPhrases" is read by its leading digits
// (0 for none); a key missing inside 1..n gives an empty phrase, but keys beyond the last
// stored "Phrases_" key are not invented (a damaged count of 99999 gives the phrases there
// are, not 99999 empty ones); at most 32767 phrases are read, and a key beyond 32767 (which
// no list reaches) is no stored phrase: it makes no empty phrases up to it.
QStringList Lire(const QString& section);

// Rewrites a section's list in one write of the file: the section is written anew with its
// switches as they were, then "Phrases_1".."Phrases_" & n and "NbrPhrases". With `nombreSiVide`
// false, no phrase left and no switch the section stays absent. False, and the file unchanged, when it could not
// be written.
[[nodiscard]] bool Reecrire(const QString& section, const QStringList& phrases, bool nombreSiVide);

// One switch of a section: its value, or `defaut` when missing or empty.
QString Lire_Option(const QString& section, const QString& cle, const QString& defaut);
[[nodiscard]] bool Ecrire_Option(const QString& section, const QString& cle, const QString& valeur);

}  // namespace PhrasesFDS
