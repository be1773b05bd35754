/*
 * Rewrites the older keys of a label file into the layout in use now, one step per old layout.
 * Components pass through a chain: Migrer_Composants_FDS writes the twelve-field strings that
 * Eclater_Composants cuts into sections, and Resserrer_Composants renumbers those sections, so the
 * three must run in that order. The pictogram and class-tree steps touch only their own sections
 * and stand alone. Nothing is held in memory between calls; the state is the file itself, and a
 * second run finds no old key or number left to convert.
 */
#include "document/Migration_Etiquette.h"

#include "document/Outils_Texte.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// QString::trimmed counts this no-break space as a blank, so a value has to be split before it is
// trimmed: trimming first would strip empty fields at either end and shift the others.
const QChar kSep(0x00A0);
const QString kComposants = QStringLiteral("Composants");
const QString kClasses = QStringLiteral("Classes dangers");

// Fields of the second layout, in the order of its values.
const std::array<const char*, 12> kChamps = {"Note", "Denomination", "CAS", "CE", "INDEX", "REACH",
                                             "%min", "%max", "ClasseSGH", "Danger1", "Danger2", "Danger3"};

// Node numbers of the older class tree and the class codes they stood for.
const std::pair<int, const char*> kAnciensNoeuds[] = {
    {6, "Unst. Expl."}, {7, "Expl. 1.1"}, {8, "Expl. 1.2"}, {9, "Expl. 1.3"}, {10, "Expl. 1.4"},
    {11, "Expl. 1.5"}, {12, "Expl. 1.6"}, {14, "Flam. Gas 1"}, {15, "Flam. Gas 2"},
    {17, "Flam. Aerosol 1"}, {18, "Flam. Aerosol 2"}, {20, "Ox. Gas 1"}, {22, "Press. Gas 1"},
    {23, "Press. Gas 2"}, {24, "Press. Gas 3"}, {25, "Press. Gas 4"}, {27, "Flam. Liq. 1"},
    {28, "Flam. Liq. 2"}, {29, "Flam. Liq. 3"}, {31, "Flam. Sol. 1"}, {32, "Flam. Sol. 2"},
    {35, "Self-react. B"}, {36, "Self-react. C"}, {38, "Self-react. D"}, {39, "Self-react. D"},
    {40, "Self-react. D"}, {41, "Self-react. E"}, {42, "Self-react. F"}, {43, "Self-react. G"},
    {45, "Pyr. Liq. 1"}, {47, "Pyr. Sol. 1"}, {49, "Self-heat. 1"}, {50, "Self-heat. 2"},
    {52, "Water-react. 1"}, {53, "Water-react. 2"}, {54, "Water-react. 3"}, {56, "Ox. Liq. 1"},
    {57, "Ox. Liq. 2"}, {58, "Ox. Liq. 3"}, {60, "Ox. Sol. 1"}, {61, "Ox. Sol. 2"}, {62, "Ox. Sol. 3"},
    {64, "Ox. Perox. A"}, {65, "Ox. Perox. B"}, {66, "Ox. Perox. C"}, {68, "Ox. Perox. D"},
    {69, "Ox. Perox. D"}, {70, "Ox. Perox. D"}, {71, "Ox. Perox. E"}, {72, "Ox. Perox. F"},
    {73, "Ox. Perox. G"}, {75, "Met. Corr. 1"}, {77, "Acute Tox. 1 (Oral)"}, {78, "Acute Tox. 2 (Oral)"},
    {79, "Acute Tox. 3 (Oral)"}, {80, "Acute Tox. 4 (Oral)"}, {82, "Acute Tox. 1 (Dermal)"},
    {83, "Acute Tox. 2 (Dermal)"}, {84, "Acute Tox. 3 (Dermal)"}, {85, "Acute Tox. 4 (Dermal)"},
    {87, "Acute Tox. 1 (Inhalation)"}, {88, "Acute Tox. 2 (Inhalation)"}, {89, "Acute Tox. 3 (Inhalation)"},
    {90, "Acute Tox. 4 (Inhalation)"}, {92, "Skin Corr. 1A"}, {93, "Skin Corr. 1B"}, {94, "Skin Corr. 1C"},
    {95, "Skin Irrit. 2"}, {97, "Eye Dam. 1"}, {98, "Eye Irrit. 2"}, {100, "Resp. Sens. 1"},
    {101, "Skin Sens. 1"}, {103, "Muta. 1A"}, {104, "Muta. 1B"}, {105, "Muta. 2"}, {107, "Carc. 1A"},
    {108, "Carc. 1B"}, {109, "Carc. 2"}, {111, "Repr. 1A"}, {112, "Repr. 1B"}, {113, "Repr. 2"},
    {114, "Lact."}, {116, "STOT SE 1"}, {117, "STOT SE 2"}, {119, "STOT SE 3 - Resp. Irrit."},
    {120, "STOT SE 3 - Somnol."}, {122, "STOT RE 1"}, {123, "STOT RE 2"}, {125, "Asp. Tox. 1"},
    {128, "Aquatic Acute 1"}, {130, "Aquatic Chronic 1"}, {131, "Aquatic Chronic 2"},
    {132, "Aquatic Chronic 3"}, {133, "Aquatic Chronic 4"}, {134, "Ozone"},
};

// Old pictogram numbers and their codes.
const std::pair<const char*, const char*> kAnciensPictos[] = {
    {"0", ""}, {"1", "e"}, {"2", "o"}, {"3", "f"}, {"4", "f+"}, {"5", "t"}, {"6", "t+"}, {"7", "xn"},
    {"8", "c"}, {"9", "xi"}, {"10", "n"}, {"51", "sgh1"}, {"52", "sgh2"}, {"53", "sgh3"}, {"54", "sgh4"},
    {"55", "sgh5"}, {"56", "sgh6"}, {"57", "sgh7"}, {"58", "sgh8"}, {"59", "sgh9"},
};

// Tells an old pictogram number from a code already in letters: "52" passes, "sgh2" does not.
bool estNombre(const QString& v) {
    bool ok = false;
    v.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

// Walks the keys from 1 and stops at the first absent or empty one. Old numbers count from 1 and
// new ones from 0, so Sec3_Composant1 becomes Composant0, where Eclater_Composants starts.
void Migrer_Composants_FDS(const QString& document) {
    for (int n = 1;; ++n) {
        const QString cle = QStringLiteral("Sec3_Composant") + QString::number(n);
        const QString v = IniFile::lire(document, QStringLiteral("FDS"), cle);
        if (v.isEmpty()) return;
        // Every field is kept, the empty last ones included, so that each lands in its place.
        QStringList p = v.split(kSep, Qt::KeepEmptyParts);
        while (p.size() < 7) p.append(QString());
        // The class is taken off because an empty %max has to go in between it and %min.
        const QString dernier = p.takeLast();
        // Seven pieces a, b, c, d, e, 10, g give twelve: an empty Note, a to e in Denomination to
        // REACH, 10 in %min, an empty %max, g in ClasseSGH and three empty Danger fields. The
        // count of separators must follow kChamps, since Eclater_Composants places pieces by
        // position alone.
        const QString w = kSep + p.join(kSep) + kSep + kSep + dernier + kSep + kSep + kSep;
        if (!IniFile::ecrire(document, kComposants, QStringLiteral("Composant") + QString::number(n - 1), w)) return;
        // Deleted only once the new value is written, so a failed write leaves this component in
        // its old key.
        if (!IniFile::supprimerCle(document, QStringLiteral("FDS"), cle)) return;
    }
}

// The key "Composant0" inside "Composants" becomes a section of its own named "Composant0", piece
// j going under the name kChamps[j].
void Eclater_Composants(const QString& document) {
    for (int n = 0;; ++n) {
        const QString cle = QStringLiteral("Composant") + QString::number(n);
        const QString v = IniFile::lire(document, kComposants, cle);
        if (v.isEmpty()) return;
        const QStringList p = Split_Exact(v, kSep);
        const QString section = QStringLiteral("Composant") + QString::number(n);
        // A piece beyond the twelfth has no field: it is dropped.
        for (int j = 0; j < p.size() && j < int(kChamps.size()); ++j)
            if (!IniFile::ecrire(document, section, QLatin1String(kChamps[size_t(j)]), p[j].trimmed())) return;
        // The packed key goes last: had a field failed to be written, the function would have
        // returned above with the whole value still there.
        if (!IniFile::supprimerCle(document, kComposants, cle)) return;
    }
}

// Works in three stages: list the numbered sections, sort them, then rewrite them all if the named
// ones are out of step. With named sections 0 and 5 and an unnamed 2, the order is 0, 5, 2 and
// they become 0, 1, 2.
bool Resserrer_Composants(const QString& document) {
    static const QRegularExpression motif(QStringLiteral("^Composant(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    struct Section {
        QString nom;
        int numero;
        bool nomme;
    };
    std::vector<Section> trouvees;
    for (const QString& s : IniFile::sections(document)) {
        const QRegularExpressionMatch m = motif.match(s.trimmed());
        bool ok = false;
        const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : -1;
        // A number too large for an int is passed over, and so is a second section of the same
        // number, such as "Composant01" after "Composant1".
        if (!ok || std::any_of(trouvees.begin(), trouvees.end(), [&](const Section& t) { return t.numero == n; })) continue;
        trouvees.push_back({s, n, !IniFile::lire(document, s, QStringLiteral("Denomination")).trimmed().isEmpty()});
    }
    // The named first, each group in the order of its numbers.
    std::stable_sort(trouvees.begin(), trouvees.end(), [](const Section& a, const Section& b) {
        return a.nomme != b.nomme ? a.nomme : a.numero < b.numero;
    });
    bool resserre = true;
    // Stops at the first unnamed section: gaps among those do not count, and a file without
    // components is already in order.
    for (size_t i = 0; i < trouvees.size() && trouvees[i].nomme; ++i) resserre = resserre && trouvees[i].numero == int(i);
    if (resserre) return true;
    // Every section is read before one is deleted, because new names overlap old ones: in the
    // example above, the old 2 has to be in memory before 5 and 2 take the places 1 and 2.
    std::vector<std::vector<std::pair<QString, QString>>> cles;
    for (const Section& t : trouvees) cles.push_back(IniFile::entrees(document, t.nom));
    IniFile::Lot lot(document);
    bool ok = true;
    // The call stands before "&& ok" so that it still runs after an earlier failure, while ok
    // remembers that failure.
    for (const Section& t : trouvees) ok = IniFile::supprimerSection(document, t.nom) && ok;
    for (size_t i = 0; i < trouvees.size(); ++i)
        ok = IniFile::remplacerSection(document, QStringLiteral("Composant") + QString::number(i), cles[i]) && ok;
    // valider comes first for the same reason: a false ok must not skip it.
    return lot.valider() && ok;
}

// The match is on the exact text, so a number missing from the table, "99" for instance, stays as
// it is. The code is returned even when writing it back fails.
QString Convertir_Code_Picto(const QString& document, int i, const QString& valeur) {
    if (valeur.isEmpty() || !estNombre(valeur)) return valeur;
    QString code = valeur;
    for (const auto& [ancien, nouveau] : kAnciensPictos)
        if (valeur == QLatin1String(ancien)) {
            code = QLatin1String(nouveau);
            break;
        }
    (void)IniFile::ecrire(document, QStringLiteral("Pictogramme"), QStringLiteral("Picto") + QString::number(i), code);
    return code;
}

QString Code_Ancien_Noeud(int noeud) {
    // Several nodes may share one code: 38, 39 and 40 all give "Self-react. D".
    for (const auto& [n, code] : kAnciensNoeuds)
        if (n == noeud) return QString::fromUtf8(code);
    return QString();
}

// The numbered keys are read and deleted one by one up to the first absent one. The result goes
// under "NodeChecked" without a number, a key this loop does not read, so an upgraded list is left
// alone.
void Migrer_Noeuds_Coches(const QString& document) {
    QStringList codes;
    bool trouve = false;
    for (int i = 1;; ++i) {
        const QString cle = QStringLiteral("NodeChecked") + QString::number(i);
        const QString v = IniFile::lire(document, kClasses, cle);
        if (v.isEmpty()) break;
        trouve = true;
        const QString code = Code_Ancien_Noeud(i);
        if (v == QStringLiteral("1") && !code.isEmpty()) codes.append(code);
        if (!IniFile::supprimerCle(document, kClasses, cle)) return;
    }
    // trouve separates a file without old keys, where nothing is written, from one whose nodes
    // were all unticked, which gets an empty list.
    if (trouve) (void)IniFile::ecrire(document, kClasses, QStringLiteral("NodeChecked"), codes.join(kSep));
}
