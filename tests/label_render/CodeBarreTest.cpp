// The strings of the linear symbologies, character by character, against the worked
// examples and published check digits, and the texts each symbology refuses.

#include "label_render/Code_Barre.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the character codes as numbers, so that a failed comparison shows values and not symbols
// of a barcode font.
std::vector<int> codes(const QString& s)
{
    std::vector<int> v;
    for (QChar c : s)
        v.push_back(c.unicode());
    return v;
}

}  // namespace

TEST(ChainesEAN, BuildsGuardsParityAndCheckDigit)
{
    struct Cas {
        const char* donnees;
        bool ean13;
        const char* complet;
        std::vector<int> chaine;
    };
    // In EAN-13 the first digit is written as itself and sets the parity of the next six, coded as
    // 65 or 75 plus the digit. For 4 the pattern is A B A A B B, so 006381 gives 65, 75, 71, 68,
    // 83, 76. After the centre guard 42 come 97 plus each digit, then the end guard 43.
    const Cas cas[] = {
        {"400638133393", true, "4006381333931", {52, 65, 75, 71, 68, 83, 76, 42, 100, 100, 100, 106, 100, 98, 43}},
        {"590123412345", true, "5901234123457", {53, 74, 75, 76, 67, 68, 79, 42, 98, 99, 100, 101, 102, 104, 43}},
        {"9638507", false, "96385074", {32, 58, 74, 71, 68, 73, 42, 102, 97, 104, 101, 43}},
        {"5512345", false, "55123457", {32, 58, 70, 70, 66, 67, 42, 100, 101, 102, 104, 43}},
    };
    for (const Cas& c : cas) {
        // The encoder completes its argument with the check digit, so each case needs its own
        // variable that can be changed.
        QString t = QString::fromLatin1(c.donnees);
        const QString s = c.ean13 ? Code_EAN13(t) : Code_EAN8(t);
        EXPECT_EQ(codes(s), c.chaine) << c.donnees;
        EXPECT_EQ(t, QString::fromLatin1(c.complet)) << c.donnees;
    }
}

TEST(ChainesEAN, RefusesWrongLengthsLettersAndMaskPrompts)
{
    // The number with its correct check digit is refused too: exactly twelve digits are accepted.
    for (const char* t : {"40063813339", "4006381333931", "40063813339A", "", "____________", "4006 8133393"}) {
        QString texte = QString::fromLatin1(t);
        EXPECT_TRUE(Code_EAN13(texte).isEmpty()) << t;
        EXPECT_EQ(texte, QString::fromLatin1(t)) << "a refused text gets no check digit";
    }
    // The third text has the letter O in place of the zero.
    for (const char* t : {"963850", "96385074", "96385O7", "_______"}) {
        QString texte = QString::fromLatin1(t);
        EXPECT_TRUE(Code_EAN8(texte).isEmpty()) << t;
        EXPECT_EQ(texte, QString::fromLatin1(t));
    }
}

TEST(ChainesCode128, SwitchesBetweenCodeSetsBAndC)
{
    struct Cas {
        const char* texte;
        std::vector<int> chaine;
    };
    // Symbol values up to 94 are written plus 32, higher ones plus 105. For 123456 the check is
    // 105 + 1*12 + 2*34 + 3*56 = 353, which leaves 44 modulo 103 and is written 76, before the
    // stop 211.
    const Cas cas[] = {
        {"123456", {210, 44, 66, 88, 76, 211}},
        {"AB12", {209, 65, 66, 49, 50, 51, 211}},
        {"12345", {210, 44, 66, 205, 53, 86, 211}},
        {"ABC123456", {209, 65, 66, 67, 204, 44, 66, 88, 55, 211}},
        {"AB12345", {209, 65, 66, 49, 204, 55, 77, 39, 211}},
        {"AB1234567", {209, 65, 66, 204, 44, 66, 88, 205, 55, 118, 211}},
        {"AB1234", {209, 65, 66, 204, 44, 66, 207, 211}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(codes(Code_128(QString::fromLatin1(c.texte))), c.chaine) << c.texte;

    // A run of four digits in the middle is not worth a switch: set B throughout.
    const QString s = Code_128(QStringLiteral("A1234B"));
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.front().unicode(), 209);
    // These six are the text itself; a switch, 204 or 205, would exceed the bound. The check
    // character after them is left out, as it may be 200 or more.
    for (QChar c : s.mid(1, 6))
        EXPECT_LT(c.unicode(), 200);
    // Pair values 95 to 99 are written as codes 200 to 204.
    EXPECT_EQ(codes(Code_128(QStringLiteral("9596979899"))).at(1), 200);
}

// One character outside the set refuses the whole text; nothing is dropped or replaced.
TEST(ChainesCode128, RefusesCharactersOutsideCodeSetB)
{
    // Code 203 ("Ë") would be symbol value 98, SHIFT in code set B: refused with the others.
    for (const QString& t : {QString(), QStringLiteral("é"), QStringLiteral("A\tB"), QString(QChar(203)),
                             QStringLiteral("AB") + QChar(203) + QStringLiteral("C"), QStringLiteral("\u20AC")})
        EXPECT_TRUE(Code_128(t).isEmpty()) << t.toStdString();
}

TEST(ChainesCode39, FramesTheTextWithStartAndStop)
{
    EXPECT_EQ(Code_39(QStringLiteral("ABC-12")), QStringLiteral("*ABC-12*"));
    // All 43 characters of Code 39. The asterisk is not among them because it marks start and
    // stop, so a text that holds one is refused.
    const QString jeu = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");
    EXPECT_EQ(Code_39(jeu), u'*' + jeu + u'*');
    for (const char* t : {"abc", "", "A*B", "A_B", "É"})
        EXPECT_TRUE(Code_39(QString::fromUtf8(t)).isEmpty()) << t;
}

TEST(ChainesEntrelace2de5, WritesOneCharacterPerPairOfDigits)
{
    // Between start 201 and stop 202, pairs 00 to 93 are written plus 33 and pairs 94 to 99 plus
    // 101: 12 gives 45, 93 gives 126, 94 gives 195.
    EXPECT_EQ(codes(Code_2de5_Entrelace(QStringLiteral("1234"))), (std::vector<int>{201, 45, 67, 202}));
    EXPECT_EQ(codes(Code_2de5_Entrelace(QStringLiteral("9495"))), (std::vector<int>{201, 195, 196, 202}));
    EXPECT_EQ(codes(Code_2de5_Entrelace(QStringLiteral("0093"))), (std::vector<int>{201, 33, 126, 202}));
    // An odd count is refused and not filled up with a leading zero.
    for (const char* t : {"123", "", "12A4", "1", "12 34"})
        EXPECT_TRUE(Code_2de5_Entrelace(QString::fromLatin1(t)).isEmpty()) << t;
}
