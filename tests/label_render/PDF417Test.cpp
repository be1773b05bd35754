// The PDF417 encoder: codewords read back from the string through the cluster tables,
// compared with the worked examples; level, columns and refusals; and the tables themselves.

#include "label_render/Code_Barre.h"
#include "label_render/TablesPDF417.h"

#include "DureeSuite.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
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

// The order of the cluster tables against an independent encoder: zint draws PDF417 symbols
// of random bytes with random levels and column counts; every 17-module pattern of its rows
// must be a codeword of our table for that row's cluster, and the codewords read that way
// must form a valid symbol (length descriptor, and the Reed-Solomon syndromes at 3, 3^2, ...
// all zero). Symbols are drawn until every codeword of the three clusters has been seen.
TEST(PDF417Tables, AgreeWithAnIndependentEncoder)
{
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    ASSERT_FALSE(zint.isEmpty()) << "zint is missing (scripts/install-deps.sh installs it)";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("donnees.bin"));

    std::map<std::pair<int, std::uint32_t>, int> mots;  // (cluster, 17 modules) -> codeword
    for (int g : {0, 3, 6})
        for (int mot = 0; mot < 929; ++mot) {
            std::uint32_t m = 1;
            for (int k = 0; k < 3; ++k) {
                const char c = LettresMotPDF417(g, mot)[k];
                m = (m << 5) | std::uint32_t(c <= 'F' ? c - 'A' : c - 'a' + 6);
            }
            mots[{g, m << 1}] = mot;
        }
    constexpr std::uint32_t kDebut = 0b11111111010101000;

    std::set<std::pair<int, int>> vus;
    std::mt19937 alea(11);
    int symboles = 0;
    for (; symboles < 2000 && vus.size() < 3 * 929; ++symboles) {
        const int niveau = int(alea() % 7), colonnes = 1 + int(alea() % 30), taille = 1 + int(alea() % 600);
        QByteArray octets(taille, Qt::Uninitialized);
        for (char& c : octets)
            c = char(alea() % 256);
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        f.close();
        QProcess p;
        p.start(zint, {QStringLiteral("-b"), QStringLiteral("55"), QStringLiteral("--cols=%1").arg(colonnes),
                       QStringLiteral("--secure=%1").arg(niveau), QStringLiteral("--binary"), QStringLiteral("-i"),
                       fichier, QStringLiteral("--dump")});
        ASSERT_TRUE(p.waitForFinished(Duree_Suite_Ms()));
        if (p.exitCode() != 0)
            continue;  // more data than one symbol holds at these settings

        // --dump: one line per row, hexadecimal digits of four modules each.
        std::vector<int> sequence;
        const QList<QByteArray> lignes = p.readAllStandardOutput().split('\n');
        int rang = 0;
        for (const QByteArray& ligne : lignes) {
            std::vector<bool> modules;
            for (const QByteArray& hex : ligne.simplified().split(' ')) {
                if (hex.isEmpty())
                    continue;
                const uint v = hex.toUInt(nullptr, 16);
                for (int b = 4 * int(hex.size()) - 1; b >= 0; --b)
                    modules.push_back((v >> b) & 1);
            }
            if (modules.empty())
                continue;
            auto motif = [&](std::size_t debut) {
                std::uint32_t m = 0;
                for (std::size_t i = debut; i < debut + 17; ++i)
                    m = (m << 1) | std::uint32_t(modules[i]);
                return m;
            };
            ASSERT_GE(modules.size(), 17u * 3 + 18);
            ASSERT_EQ(motif(0), kDebut) << symboles;
            const int grappe = 3 * (rang % 3);
            const std::size_t nombre = (modules.size() - 17 - 18) / 17;  // indicators included
            std::vector<int> rangee;
            for (std::size_t k = 0; k < nombre; ++k) {
                const auto it = mots.find({grappe, motif(17 + 17 * k)});
                ASSERT_NE(it, mots.end()) << "symbol " << symboles << " row " << rang << " codeword " << k;
                rangee.push_back(it->second);
                vus.insert({grappe, it->second});
            }
            sequence.insert(sequence.end(), rangee.begin() + 1, rangee.end() - 1);
            ++rang;
        }

        // The level is the one whose error-correction count matches the length descriptor.
        bool valide = false;
        for (int l = 0; l <= 8 && !valide; ++l) {
            const int k = 2 << l;
            if (int(sequence.size()) <= k || sequence.front() != int(sequence.size()) - k)
                continue;
            valide = true;
            int racine = 1;
            for (int i = 1; i <= k && valide; ++i) {
                racine = racine * 3 % 929;
                int v = 0;
                for (int c : sequence)
                    v = (v * racine + c) % 929;
                valide = v == 0;
            }
        }
        EXPECT_TRUE(valide) << "symbol " << symboles << ": level " << niveau << ", " << colonnes << " columns, "
                            << taille << " bytes";
    }
    EXPECT_EQ(vus.size(), 3u * 929) << "after " << symboles << " symbols";
}
