// The PDF417 encoder: codewords read back from the string through the cluster tables,
// compared with the worked examples; level, columns and refusals; and the tables themselves.

#include "label_render/Code_Barre.h"
#include "label_render/TablesPDF417.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Symbole {
    std::vector<std::vector<int>> rangs;  // codewords of each row, indicators included
};

// Reads the codewords back from the letters of each row, in the row's cluster.
Symbole lire(const QString& s)
{
    static std::map<std::pair<int, std::string>, int> inverse = [] {
        std::map<std::pair<int, std::string>, int> m;
        for (int g : {0, 3, 6})
            for (int mot = 0; mot < 929; ++mot)
                m[{g, std::string(LettresMotPDF417(g, mot), 3)}] = mot;
        return m;
    }();
    Symbole r;
    const QStringList lignes = s.split(QStringLiteral("\r\n"));
    for (int i = 0; i + 1 < lignes.size(); ++i) {
        const std::string l = lignes[i].toStdString();
        std::vector<int> mots;
        for (std::size_t k = 2; k + 1 < l.size(); k += 4) {
            auto it = inverse.find({3 * (i % 3), l.substr(k, 3)});
            mots.push_back(it == inverse.end() ? -1 : it->second);
        }
        r.rangs.push_back(mots);
    }
    return r;
}

// The data region (without the row indicators) in reading order.
std::vector<int> donnees(const Symbole& s)
{
    std::vector<int> v;
    for (const auto& r : s.rangs)
        v.insert(v.end(), r.begin() + 1, r.end() - 1);
    return v;
}

}  // namespace

TEST(PDF417Encodeur, ABCMatchesTheWorkedExample)
{
    int niveau = -1, colonnes = 0, code = -1;
    const QString s = Code_PDF417(QStringLiteral("ABC"), niveau, colonnes, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(niveau, 2);
    EXPECT_EQ(colonnes, 1);
    const Symbole sym = lire(s);
    ASSERT_EQ(sym.rangs.size(), 11u);
    EXPECT_EQ(donnees(sym), (std::vector<int>{3, 1, 89, 320, 141, 106, 119, 6, 4, 236, 485}));
    EXPECT_TRUE(s.startsWith(QStringLiteral("+*unk*unk*urA*-\r\n")));
    for (const QString& l : s.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_EQ(l.size() + 2, 4 * colonnes + 13);
}

TEST(PDF417Encodeur, CompactsTextBytesAndDigits)
{
    struct Cas {
        QString texte;
        std::vector<int> debut;  // the first codewords: length descriptor, then data
    };
    const Cas cas[] = {
        {QStringLiteral("Hello"), {4, 237, 131, 344}},
        {QStringLiteral("abc 123"), {6, 810, 32, 808, 32, 119}},
        {QStringLiteral("1234567890123"), {7, 902, 17, 110, 836, 811, 223}},
        // One byte alone is shifted; six bytes make one base-900 group of five codewords.
        {QStringLiteral("é"), {3, 913, 233}},
        {QStringLiteral("ééé"), {5, 901, 233, 233, 233}},
    };
    for (const Cas& c : cas) {
        int niveau = -1, colonnes = 0, code = -1;
        const Symbole sym = lire(Code_PDF417(c.texte, niveau, colonnes, code));
        const std::vector<int> d = donnees(sym);
        ASSERT_GE(d.size(), c.debut.size()) << c.texte.toStdString();
        EXPECT_EQ(std::vector<int>(d.begin(), d.begin() + std::ptrdiff_t(c.debut.size())), c.debut)
            << c.texte.toStdString();
    }
}

TEST(PDF417Encodeur, LoneByteAfterDigitsIsLatchedNotShifted)
{
    // The shift 913 belongs to text compaction; after numeric compaction it would not read.
    int niveau = -1, colonnes = 0, code = -1;
    const std::vector<int> d = donnees(lire(Code_PDF417(QStringLiteral("12345678901234é"), niveau, colonnes, code)));
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[1], 902);
    const auto octet = std::find(d.begin(), d.end(), 233);
    ASSERT_NE(octet, d.end());
    EXPECT_EQ(*(octet - 1), 901);
    EXPECT_EQ(std::find(d.begin(), d.end(), 913), d.end());
}

TEST(PDF417Encodeur, ChoosesOrHonoursLevelAndColumns)
{
    struct Cas {
        QString texte;
        int niveau, colonnes;                  // asked
        int code, niveauReel, colonnesReelles, rangs;
    };
    const Cas cas[] = {
        {QStringLiteral("A"), -1, 0, 0, 2, 1, 10},
        {QStringLiteral("A"), -1, 40, 0, 2, 30, 3},
        {QString(1740, u'A'), -1, 0, 10, 4, 14, 65},
        {QStringLiteral("AB"), 8, 0, 0, 8, 10, 52},
        {QStringLiteral("AB"), 0, 0, 0, 0, 1, 4},
    };
    for (const Cas& c : cas) {
        int niveau = c.niveau, colonnes = c.colonnes, code = -1;
        const QString s = Code_PDF417(c.texte, niveau, colonnes, code);
        EXPECT_EQ(code, c.code) << c.texte.size();
        EXPECT_EQ(niveau, c.niveauReel) << c.texte.size();
        EXPECT_EQ(colonnes, c.colonnesReelles) << c.texte.size();
        EXPECT_EQ(int(s.count(QStringLiteral("\r\n"))), c.rangs) << c.texte.size();
    }
}

TEST(PDF417Encodeur, RefusesWhatDoesNotFit)
{
    struct Cas {
        QString texte;
        int niveau, colonnes, code, niveauRendu;
    };
    const Cas cas[] = {
        {QString(), -1, 0, 1, -1},
        {QString(1900, u'A'), -1, 0, 2, 0},
        {QString(1900, u'A'), 0, 0, 2, 0},
        {QString(190, u'A'), -1, 1, 3, 3},
        // A character that the Windows code page lacks would be read back as "?".
        {QStringLiteral("H\u2082O"), -1, 0, 4, -1},
    };
    for (const Cas& c : cas) {
        int niveau = c.niveau, colonnes = c.colonnes, code = -1;
        EXPECT_TRUE(Code_PDF417(c.texte, niveau, colonnes, code).isEmpty()) << c.texte.size();
        EXPECT_EQ(code, c.code) << c.texte.size();
        EXPECT_EQ(niveau, c.niveauRendu) << c.texte.size();
    }
}

TEST(PDF417Encodeur, WarningTextsByCode)
{
    EXPECT_EQ(Message_Erreur_PDF417(2),
              QStringLiteral("Erreur N° 2\r\nChaine$ contient trop de données, on dépasse le nombre de 928 MC. / "
                             "Chaine$ contain too many datas, we go beyong the 928 MCs."));
    EXPECT_EQ(Message_Erreur_PDF417(3),
              QStringLiteral("Erreur N° 3\r\nNombre de MC par ligne trop faible, on dépasse 90 lignes. / "
                             "Number of CWs per row too small, we go beyong 90 rows."));
    EXPECT_EQ(Message_Erreur_PDF417(4),
              QStringLiteral("Erreur N° 4\r\nLe texte contient des caractères que le code PDF-417 ne peut pas coder."));
    for (int code : {0, 1, 10})
        EXPECT_TRUE(Message_Erreur_PDF417(code).isEmpty()) << code;
}

TEST(PDF417Tables, EveryEntryIsAPatternOfItsCluster)
{
    // ISO/IEC 15438: 17 modules, 4 bars and 4 spaces of 1 to 6 modules, cluster
    // (b1 - b2 + b3 - b4 + 9) mod 9; every codeword of a cluster has its own pattern.
    for (int g : {0, 3, 6}) {
        std::set<std::string> vus;
        for (int mot = 0; mot < 929; ++mot) {
            const char* l = LettresMotPDF417(g, mot);
            ASSERT_NE(l, nullptr);
            std::string modules = "1";
            for (int k = 0; k < 3; ++k) {
                const char c = l[k];
                const int v = (c >= 'A' && c <= 'F') ? c - 'A' : (c >= 'a' && c <= 'z') ? c - 'a' + 6 : -1;
                ASSERT_GE(v, 0) << g << " " << mot;
                for (int b = 4; b >= 0; --b)
                    modules += ((v >> b) & 1) ? '1' : '0';
            }
            modules += '0';
            std::vector<int> largeurs;
            for (std::size_t i = 0; i < modules.size(); ++i) {
                if (i == 0 || modules[i] != modules[i - 1])
                    largeurs.push_back(0);
                ++largeurs.back();
            }
            ASSERT_EQ(largeurs.size(), 8u) << g << " " << mot;
            for (int w : largeurs)
                EXPECT_TRUE(w >= 1 && w <= 6) << g << " " << mot;
            EXPECT_EQ(((largeurs[0] - largeurs[2] + largeurs[4] - largeurs[6]) % 9 + 9) % 9, g) << mot;
            EXPECT_TRUE(vus.insert(modules).second) << g << " " << mot;
        }
    }
    EXPECT_EQ(LettresMotPDF417(1, 0), nullptr);
    EXPECT_EQ(LettresMotPDF417(0, 929), nullptr);
    const std::pair<int, int> cles[] = {{0, 0}, {0, 1}, {0, 928}, {3, 0}, {3, 928}, {6, 0}, {6, 928}};
    const char* attendus[] = {"urA", "xfs", "rvu", "ypk", "bwn", "pjk", "szp"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::string(LettresMotPDF417(cles[i].first, cles[i].second), 3), attendus[i]);
}
