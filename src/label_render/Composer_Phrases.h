#pragma once
// Composition of the text of one statement block (hazard or precautionary) in one language,
// shared by the label window and the printer. Texts come from the statement file
// (phrasesHP_multilingue.clp) and the user's own texts from the label document's section
// "DangerConseil"; both are read at every call, so a change shows at the next drawing.

#include <QString>
#include <array>
#include <utility>
#include <vector>

// The settings of one block for the system in force, as the main window holds them.
struct BlocPhrases {
    std::vector<std::pair<int, int>> coches;  // ticked items: (list number, item index), in list order
    int modeCode = 0;          // 0 code and phrase, 1 code only, 2 phrase only
    bool parLigne = true;      // one item per line, else in sequence
    bool groupes = false;      // group captions (grouping box at 0)
    bool afficher = true;      // "A afficher"
    bool nonConcernee = false; // "Substance non concernée"
    bool titre = true;         // "Afficher le titre"
};

enum class GenreBloc { Danger, Prudence };

// The block's text in language `langue` ("FR", "EN", ...), lines joined by CR LF; "" when no
// item is ticked. `sgh` is the system in force. `suffixes` are the variant letters of H350,
// H360 and H361 (items 20, 22, 23 of list 8): a statement with letters prints the official
// text of its variant code from the variant file beside `fichierPhrases` (the general text
// when that file lacks it). Statement-file texts print without their "<...>" placeholders;
// the user's own texts print as written.
QString Composer_Texte_Phrases(GenreBloc genre, const BlocPhrases& bloc, const QString& langue, bool sgh,
                               const QString& fichierPhrases, const QString& documentEtiquette,
                               const std::array<QString, 3>& suffixes);

// The variant file (official texts of H350i, H360F, H360D, H360FD, H360Fd, H360Df, H361f,
// H361d, H361fd; one section per code, one key per language) beside a statement file.
QString Fichier_Variantes_De(const QString& fichierPhrases);

// True when the variant file holds the nine variant codes, each with a text in the seven
// languages (none with a placeholder).
bool Variantes_Completes(const QString& fichierVariantes);

// The text without its "<...>" placeholders (each with the blanks before it), as the label
// prints a general statement text ("Peut nuire à la fertilité ou au fœtus <indiquer ...>.").
QString Sans_Indications(const QString& texte);

// The group captions of a block in a language, each with " :" as the drawn (trimmed) lines
// end; a caption line equal to one of them is drawn bold.
std::vector<QString> Legendes_Groupes(GenreBloc genre, const QString& langue, const QString& fichierPhrases);

// Title of a block in a language (hazard block of the old system: "Nature des risques : ").
QString Titre_Bloc(GenreBloc genre, const QString& langue, bool sgh, const QString& fichierPhrases);
