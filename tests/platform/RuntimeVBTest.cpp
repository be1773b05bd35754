// The VB run-time functions: blanks, halves and texts that are not numbers.
#include "KordavinTest.h"
#include "Communs.h"

#include "platform/RuntimeVB.h"

#include <cmath>
#include <random>
#include <vector>

namespace {
const QString NBSP = QString(QChar(0x00A0));
}  // namespace

TEST(RuntimeVB, TrimTakesOffBlanksOnly) {
    const std::pair<QString, QString> cas[] = {
        {L("  a b  "), L("a b")}, {L("   "), L("")}, {L(""), L("")},
        {NBSP + L(" x ") + NBSP, NBSP + L(" x ") + NBSP}, {L("\tx \t"), L("\tx \t")},
    };
    for (const auto& [texte, attendu] : cas) {
        EXPECT_EQ(Trim(texte), attendu) << texte.toStdString();
        // The view taken off the same blanks is a part of the text itself, not a copy.
        const QStringView vue = Trim(QStringView(texte));
        EXPECT_EQ(vue, attendu) << texte.toStdString();
        EXPECT_TRUE(vue.isEmpty() || (vue.data() >= texte.constData() && vue.data() + vue.size() <= texte.constData() + texte.size()));
    }
    EXPECT_TRUE(Trim(QString()).isNull());
}

TEST(RuntimeVB, ReplaceSearchesOnAfterEachReplacement) {
    EXPECT_EQ(Remplacer_Texte(L("aXa"), L("a"), L("aa")), L("aaXaa"));
    EXPECT_EQ(Remplacer_Texte(L("abc"), L(""), L("z")), L("abc"));
}

TEST(RuntimeVB, SearchBackwardsReadNumbersRoundHalvesToEven) {
    EXPECT_EQ(InStrRev(L("abcabc"), L("bc")), 5);
    EXPECT_EQ(InStrRev(L("abcabc"), L("bc"), 4), 2);
    EXPECT_EQ(InStrRev(L("abcabc"), L("bc"), 7), 0);
    EXPECT_EQ(InStrRev(L("abcabc"), L("BC"), -1, 1), 5);
    EXPECT_EQ(InStrRev(L("abcabc"), L("BC"), -1, 0), 0);
    EXPECT_EQ(InStrRev(L("a"), L("abc")), 0);
    EXPECT_EQ(InStrRev(L("abc"), L("a"), 0), 0);
    EXPECT_EQ(InStrRev(L("abc"), L("a"), -2), 0);
    EXPECT_EQ(InStrRev(L("abc"), L("c"), 2), 0);  // the piece at 2 is "b"

    struct Cas { const char* texte; double valeur; };
    const Cas vals[] = {{"12.5 mm", 12.5}, {" 1 2", 12}, {"-3", -3}, {"abc", 0}, {"", 0}, {"7e2", 700}, {"7eur", 7}, {"1,5", 1}};
    for (const auto& v : vals) EXPECT_DOUBLE_EQ(Val(L(v.texte)), v.valeur) << v.texte;
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(3.5), 4);
    EXPECT_EQ(CLng(-2.5), -2);
}

// CLng rounds as std::nearbyint does in the default mode, halves to even, on both sides of
// zero, near and beyond 2^52 and 2^53, and keeps its ends: 0 for NaN and infinities, clamped far out.
TEST(RuntimeVB, CLngRoundsAsNearbyint) {
    std::vector<double> valeurs = {0.0, -0.0, 0.5, 1.5, -0.5, -1.5, 0.49999999999999994, -0.49999999999999994,
                                   4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 4503599627370497.0,
                                   -4503599627370497.0, 9007199254740993.0, 1e18, -1e18, 5e-324, -5e-324};
    std::mt19937_64 alea(52);
    std::uniform_real_distribution<double> page(-5000, 5000);
    for (int i = 0; i < 100000; ++i) {
        const double v = page(alea);
        valeurs.push_back(v);
        valeurs.push_back(std::round(v * 2) / 2);        // halves
        valeurs.push_back(std::ldexp(v, 40 + i % 14));  // up to and beyond 2^52
    }
    auto attendu = [](double v) {
        if (v > 9.2e18) return 9200000000000000000LL;
        if (v < -9.2e18) return -9200000000000000000LL;
        return static_cast<long long>(std::nearbyint(v));
    };
    for (const double v : valeurs) EXPECT_EQ(CLng(v), attendu(v)) << v;
    EXPECT_EQ(CLng(std::nan("")), 0);
    EXPECT_EQ(CLng(HUGE_VAL), 0);
    EXPECT_EQ(CLng(-HUGE_VAL), 0);
    EXPECT_EQ(CLng(1e19), 9200000000000000000LL);
    EXPECT_EQ(CLng(-1e19), -9200000000000000000LL);
}

// Whole numbers are read without the general conversion: the same values, sign and blanks
// included, up to the longest number a double holds exactly and beyond it.
TEST(RuntimeVB, ValReadsWholeNumbersLikeAnyOther) {
    struct Cas { const char* texte; double valeur; };
    const Cas cas[] = {{"1203", 1203},         {"  1203  ", 1203},     {"\t42\tkg", 42},     {"+5", 5},
                       {"- 3", -3},           {"--5", 0},             {"-", 0},             {"0007", 7},
                       {"1 000 000", 1000000}, {"274 640D", 274640},  {"999999999999999", 999999999999999.0},
                       {"1234567890123456", 1234567890123456.0},      {"12345678901234567890", 12345678901234567890.0},
                       {"12.", 12},           {"3E2", 300},           {"5e", 5},            {"UN1203", 0}};
    for (const auto& c : cas) EXPECT_EQ(Val(L(c.texte)), c.valeur) << c.texte;
    EXPECT_TRUE(std::signbit(Val(L("-0"))));
    EXPECT_FALSE(std::signbit(Val(L("0"))));
}
