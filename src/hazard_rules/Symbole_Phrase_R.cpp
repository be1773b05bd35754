#include "hazard_rules/Symbole_Phrase_R.h"

#include "hazard_rules/Listes_Codes.h"

#include <array>
#include <string_view>

namespace {

struct SymbolePhrase {
    std::string_view resultat;
    std::string_view codes;   // separated by blanks
};

// Directive 67/548/EEC, Annex VI (general classification and labelling requirements), with the
// symbols and R phrases of Annexes II and III: each single phrase with the symbol it comes with;
// a combined phrase takes the symbol of its strongest single phrase; N goes with R50, R50/53,
// R51/53 and R54 to R59; R52, R53 and R52/53 carry no symbol; R33 and R42 are labelled Xn,
// R43 Xi. Carcinogens, mutagens and reprotoxic substances are stated with their category, as
// the data sheet writes them.
constexpr std::array<SymbolePhrase, 17> kTable = {{
    {"E", "R2 R3"},
    {"O", "R7 R8 R9"},
    {"F", "R11 R15 R17 R14/15 R15/29"},
    {"F+", "R12"},
    {"Xn",
     "R20 R21 R22 R20/21 R20/22 R20/21/22 R21/22 R33 R42 R42/43 R65 "
     "R48/20 R48/21 R48/22 R48/20/21 R48/20/22 R48/21/22 R48/20/21/22 "
     "R68/20 R68/21 R68/22 R68/20/21 R68/20/22 R68/21/22 R68/20/21/22"},
    {"T",
     "R23 R24 R25 R23/24 R23/25 R23/24/25 R24/25 "
     "R39/23 R39/24 R39/25 R39/23/24 R39/23/25 R39/24/25 R39/23/24/25 "
     "R48/23 R48/24 R48/25 R48/23/24 R48/23/25 R48/24/25 R48/23/24/25"},
    {"T+",
     "R26 R27 R28 R26/27 R26/28 R26/27/28 R27/28 "
     "R39/26 R39/27 R39/28 R39/26/27 R39/26/28 R39/27/28 R39/26/27/28"},
    {"C", "R34 R35"},
    {"Xi", "R36 R37 R38 R36/37 R36/38 R36/37/38 R37/38 R41 R43"},
    {"N", "R50 R50/53 R51 R51/53 R54 R55 R56 R57 R58 R59"},
    {"Canc. Cat. 1", "R45 R49"},
    {"Canc. Cat. 3", "R40"},
    {"Mutag. Cat. 2", "R46"},
    {"Mutag. Cat. 3", "R68"},
    {"Repr. Cat. 1", "R60 R61"},
    {"Repr. Cat. 2", "R60/61"},
    {"Repr. Cat. 3", "R62 R63"},
}};

}  // namespace

QString Symbole_Phrase_R(const QString& code) {
    if (code.isEmpty()) return QString();
    for (const auto& ligne : kTable)
        if (Code_Dans_Liste(ligne.codes, code)) return Texte_Table(ligne.resultat);
    return QString();
}
