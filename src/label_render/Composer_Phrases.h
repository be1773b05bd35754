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
// H360 and H361 (items 20, 22, 23 of list 8).
QString Composer_Texte_Phrases(GenreBloc genre, const BlocPhrases& bloc, const QString& langue, bool sgh,
                               const QString& fichierPhrases, const QString& documentEtiquette,
                               const std::array<QString, 3>& suffixes);

// The group captions of a block in a language, each with " :" as the drawn (trimmed) lines
// end; a caption line equal to one of them is drawn bold.
std::vector<QString> Legendes_Groupes(GenreBloc genre, const QString& langue, const QString& fichierPhrases);

// Title of a block in a language (hazard block of the old system: "Nature des risques : ").
QString Titre_Bloc(GenreBloc genre, const QString& langue, bool sgh, const QString& fichierPhrases);
