// The four fixed tables of the transfers of a substance onto the label: pictogram captions,
// statement lists, class-tree nodes and EUH items.

#include "substances/Regles_Transfert.h"

#include <QHash>

namespace {

// GHS pictograms GHS01 to GHS09.
constexpr std::array<const char*, 9> kLibellesSGH = {
    "Explosif", "Inflammable", "Comburant", "Gaz sous pression", "Corrosif",
    "Toxicité aiguë", "Irritant", "Toxicité", "Polluant",
};

// Old EU symbols by first letter; where two symbols share it, the two-character code first.
struct LibelleEU {
    // Held in lower case, since Libelle_Pictogramme_Transfert lowers the code before it compares
    // the first letter.
    char16_t lettre;
    const char* deux;      // first two characters giving `libelleDeux`, or nullptr
    const char* libelleDeux;
    const char* libelle;
};
// Each letter has one row, so the first row that matches settles the caption. A symbol with no
// two-character code of its own takes `libelle`: "Xi" does not start with "xn" and so gives "Xi -
// Irritant".
constexpr std::array<LibelleEU, 7> kLibellesEU = {{
    {u'e', nullptr, nullptr, "E - Explosif"},
    {u'o', nullptr, nullptr, "O - Comburant"},
    {u'f', "f+", "F+ - Extrêmement inflammable", "F -  Facilement inflammable"},
    {u't', "t+", "T+ - Trés toxique", "T - Toxique"},
    {u'x', "xn", "Xn - Nocif", "Xi - Irritant"},
    {u'c', nullptr, nullptr, "C - Corrosif"},
    {u'n', nullptr, nullptr, "N - Dangereux pour l'environnement"},
}};

// Statement lists by the first characters of the code.
struct ListePrefixe {
    // Two lower-case characters, compared for equality with the lowered first two characters of
    // the code; a prefix of another length would not match.
    const char* prefixe;
    int liste;
};
// The R and S statements are not here: Liste_Code_Phrase gives them lists 0, 1, 11 and 12 by a
// rule of its own, so those numbers are taken.
constexpr std::array<ListePrefixe, 9> kListes = {{
    {"h2", 7}, {"h3", 8}, {"h4", 9}, {"eu", 10},
    {"p1", 2}, {"p2", 3}, {"p3", 4}, {"p4", 5}, {"p5", 6},
}};

// The CLP classes carried by the transfers and the node of the class tree each one ticks.
constexpr std::array<ClasseTransfert, 92> kClasses = {{
    {"Unst. Expl.", 6}, {"Expl. 1.1", 7}, {"Expl. 1.2", 8}, {"Expl. 1.3", 9},
    {"Expl. 1.4", 10}, {"Expl. 1.5", 11}, {"Expl. 1.6", 12},
    {"Flam. Gas 1", 14}, {"Flam. Gas 2", 15},
    {"Flam. Aerosol 1", 17}, {"Flam. Aerosol 2", 18},
    {"Ox. Gas 1", 20},
    {"Press. Gas 1", 22}, {"Press. Gas 2", 23}, {"Press. Gas 3", 24}, {"Press. Gas 4", 25},
    {"Flam. Liq. 1", 27}, {"Flam. Liq. 2", 28}, {"Flam. Liq. 3", 29},
    {"Flam. Sol. 1", 31}, {"Flam. Sol. 2", 32},
    {"Self-react. A", 34}, {"Self-react. B", 35}, {"Self-react. C", 36}, {"Self-react. D", 37},
    {"Self-react. E", 38}, {"Self-react. F", 39}, {"Self-react. G", 40},
    {"Pyr. Liq. 1", 42},
    {"Pyr. Sol. 1", 44},
    {"Self-heat. 1", 46}, {"Self-heat. 2", 47},
    {"Water-react. 1", 49}, {"Water-react. 2", 50}, {"Water-react. 3", 51},
    {"Ox. Liq. 1", 53}, {"Ox. Liq. 2", 54}, {"Ox. Liq. 3", 55},
    {"Ox. Sol. 1", 57}, {"Ox. Sol. 2", 58}, {"Ox. Sol. 3", 59},
    {"Ox. Perox. A", 61}, {"Ox. Perox. B", 62}, {"Ox. Perox. C", 63}, {"Ox. Perox. D", 64},
    {"Ox. Perox. E", 65}, {"Ox. Perox. F", 66}, {"Ox. Perox. G", 67},
    {"Met. Corr. 1", 69},
    {"Acute Tox. 1 (Oral)", 71}, {"Acute Tox. 2 (Oral)", 72}, {"Acute Tox. 3 (Oral)", 73}, {"Acute Tox. 4 (Oral)", 74},
    {"Acute Tox. 1 (Dermal)", 76}, {"Acute Tox. 2 (Dermal)", 77}, {"Acute Tox. 3 (Dermal)", 78},
    {"Acute Tox. 4 (Dermal)", 79},
    {"Acute Tox. 1 (Inhalation)", 81}, {"Acute Tox. 2 (Inhalation)", 82}, {"Acute Tox. 3 (Inhalation)", 83},
    {"Acute Tox. 4 (Inhalation)", 84},
    {"Skin Corr. 1A", 86}, {"Skin Corr. 1B", 87}, {"Skin Corr. 1C", 88}, {"Skin Irrit. 2", 89},
    {"Eye Dam. 1", 91}, {"Eye Irrit. 2", 92},
    {"Resp. Sens. 1", 94}, {"Skin Sens. 1", 95},
    {"Muta. 1A", 97}, {"Muta. 1B", 98}, {"Muta. 2", 99},
    {"Carc. 1A", 101}, {"Carc. 1B", 102}, {"Carc. 2", 103},
    {"Repr. 1A", 105}, {"Repr. 1B", 106}, {"Repr. 2", 107}, {"Lact.", 108},
    {"STOT SE 1", 110}, {"STOT SE 2", 111},
    {"STOT SE 3 - Resp. Irrit.", 113}, {"STOT SE 3 - Somnol.", 114},
    {"STOT RE 1", 116}, {"STOT RE 2", 117},
    {"Asp. Tox. 1", 119},
    {"Aquatic Acute 1", 122},
    {"Aquatic Chronic 1", 126}, {"Aquatic Chronic 2", 127}, {"Aquatic Chronic 3", 128}, {"Aquatic Chronic 4", 129},
    {"Ozone", 130},
}};

// The EUH statements in the order of the items of the EUH list.
constexpr std::array<const char*, 26> kEUHTransfert = {
    "EUH001", "EUH006", "EUH014", "EUH018", "EUH019", "EUH029", "EUH031", "EUH032", "EUH044",
    "EUH059", "EUH066", "EUH070", "EUH071", "EUH201", "EUH201A", "EUH202", "EUH203", "EUH204",
    "EUH205", "EUH206", "EUH207", "EUH208", "EUH209", "EUH209A", "EUH210", "EUH401",
};

}  // namespace

// A code that Est_Code_SGH accepts is settled in the first branch and is not tried as an old EU
// symbol. Anything that neither branch knows gives nullopt, not an empty caption.
std::optional<QString> Libelle_Pictogramme_Transfert(const QString& code) {
    if (Est_Code_SGH(code)) {
        // The number after "sgh", as written: "sgh7" but neither "sgh07" nor "sgh7x".
        const QString suite = code.mid(3);
        // The digit is turned into an index from 0: "sgh7" leaves "7", so index 6, "Irritant". The
        // range check on the digit keeps the index between 0 and 8, inside the table.
        if (suite.size() == 1 && suite[0] >= u'1' && suite[0] <= u'9') return QString::fromUtf8(kLibellesSGH[size_t(suite[0].unicode() - u'1')]);
        return std::nullopt;
    }
    // The loop below reads the first character, which an empty code does not have.
    if (code.isEmpty()) return std::nullopt;
    const QString bas = code.toLower();
    for (const LibelleEU& l : kLibellesEU) {
        if (bas[0] != QChar(l.lettre)) continue;
        // The longer code must be tested before the plain caption is returned: "F+" stops here,
        // while "F" goes on to `libelle`.
        if (l.deux && bas.startsWith(QLatin1String(l.deux))) return QString::fromUtf8(l.libelleDeux);
        return QString::fromUtf8(l.libelle);
    }
    return std::nullopt;
}

// The two-character prefixes are tried first, then the single letters R and S; the case of the
// code does not matter. "H225" gives "h2" and list 7, "EUH066" gives "eu" and list 10, and a code
// that fits nothing gives -1.
int Liste_Code_Phrase(const QString& code) {
    const QString bas = code.left(2).toLower();
    for (const ListePrefixe& l : kListes)
        if (bas == QLatin1String(l.prefixe)) return l.liste;
    // A slash marks a combined statement, which has its own list: "R36/38" goes to 12 and "R36" to
    // 11. The S statements below are split in the same way between 1 and 0.
    if (bas.startsWith(u'r')) return code.contains(u'/') ? 12 : 11;
    if (bas.startsWith(u's')) return code.contains(u'/') ? 1 : 0;
    return -1;
}

const std::array<ClasseTransfert, 92>& Classes_Transfert() { return kClasses; }

// The match is exact, case and spaces included: "Flam. Liq. 2" gives node 28. An unknown class
// gives 0, which cannot be mistaken for a listed one because the nodes in the table start at 6.
int Noeud_Classe_Transfert(const QString& code) {
    // Built from kClasses at the first call and kept for the later ones, so a class added to the
    // table is found here without further change.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (const ClasseTransfert& c : kClasses) h.insert(QString::fromUtf8(c.code), c.noeud);
        return h;
    }();
    return index.value(code, 0);
}

const std::array<const char*, 26>& Codes_EUH_Transfert() { return kEUHTransfert; }

// The position counts from 0 in the order of Codes_EUH_Transfert, so the two must be used
// together. Whole codes are compared, which keeps "EUH201" (13) apart from "EUH201A" (14); an
// unknown code gives -1.
int Position_EUH(const QString& code) {
    for (size_t i = 0; i < kEUHTransfert.size(); ++i)
        if (code == QLatin1String(kEUHTransfert[i])) return int(i);
    return -1;
}
