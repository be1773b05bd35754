// The encoding of each kind of value of the section "FDS" and the rule that reads it back.
#include "sds_editor/DonneesFDS.h"
#include "Communs.h"

#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace DonneesFDS;

namespace {
// Separates the lines of a stored free text, where S160 separates the items of a stored list.
const QString S159 = Chr(159);
}  // namespace

// In line mode, "a\r\n  b\r\n" is stored as a, character 159, b and comes back as "a\r\nb": the
// blanks before b and the last empty line are gone. A single line is stored with its blanks and
// loses them only when read. Without line mode the text passes unchanged both ways.
TEST(DonneesFDS, FreeTextInBothModes) {
    struct Cas {
        const char* nom;
        QString texte;
        bool lignes;
        QString stocke;
        QString relu;
    } cas[] = {
        {"three lines, blanks and a last empty line", QStringLiteral("a\r\n  b\r\n"), true, QStringLiteral("a") + S159 + QStringLiteral("b"),
         QStringLiteral("a\r\nb")},
        {"leading empty lines dropped", QStringLiteral("\r\n\r\nx\r\ny"), true, QStringLiteral("x") + S159 + QStringLiteral("y"),
         QStringLiteral("x\r\ny")},
        {"LF from a Qt text box", QStringLiteral("x\ny"), true, QStringLiteral("x") + S159 + QStringLiteral("y"), QStringLiteral("x\r\ny")},
        {"one line unchanged", QStringLiteral(" un "), true, QStringLiteral(" un "), QStringLiteral("un")},
        {"run-on kept raw", QStringLiteral("a") + S160 + QStringLiteral("b "), false, QStringLiteral("a") + S160 + QStringLiteral("b "),
         QStringLiteral("a") + S160 + QStringLiteral("b ")},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Coder_Texte(c.texte, c.lignes), c.stocke) << c.nom;
        EXPECT_EQ(Decoder_Texte(c.stocke, c.lignes), c.relu) << c.nom;
    }
    // isNull is tested because isEmpty is true for a null string and a stored empty one alike.
    EXPECT_TRUE(Decoder_Texte(QString(), true).isNull()) << "nothing stored: the default applies";
    EXPECT_FALSE(Decoder_Texte(QStringLiteral("  "), true).isNull()) << "blanks are a stored value";
}

// The coder takes no mode and joins the lines with character 160, not 159 as free text does. The
// mode acts at reading alone: true turns 160 into CR LF, false returns the stored value as it is.
TEST(DonneesFDS, ImpuritiesUseTheListSeparatorInBothModes) {
    const QString v = Coder_Sec3_6(QStringLiteral("Eau\r\nAcide formique"));
    EXPECT_EQ(v, QStringLiteral("Eau") + S160 + QStringLiteral("Acide formique"));
    EXPECT_EQ(Decoder_Sec3_6(v, true), QStringLiteral("Eau\r\nAcide formique"));
    EXPECT_EQ(Decoder_Sec3_6(v, false), v);
}

// Property n owns buttons 2n and 2n + 1, the second being its default. For property 3 these are 6
// and 7, so "12" reads as 7, while -1 is kept as the state with no button chosen.
TEST(DonneesFDS, PropertyOptionsOfSection9) {
    EXPECT_EQ(Coder_Option_Sec9(-1), QStringLiteral("-1"));
    struct Cas {
        const char* valeur;
        int n;
        int option;
    } cas[] = {
        {"", 3, 7},      // nothing stored: "non disponible"
        {"-1", 3, -1},   // neither chosen
        {"6", 3, 6},     // "non pertinent"
        {"7", 3, 7},
        {"12", 3, 7},    // an option of another property: the default, not that property's button
        {"abc", 3, 7},
        {"0", 0, 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(Decoder_Option_Sec9(QString::fromUtf8(c.valeur), c.n), c.option) << c.valeur;
}

// Four cells are joined by three separators, empty cells included, so that each keeps its column.
// The last cell is the tick box, "þ" when ticked and "q" when not, and an empty one is stored as
// "q".
TEST(DonneesFDS, RecipientRowsCarryEveryCellAndTheTick) {
    EXPECT_EQ(Coder_Ligne_Email({QString(), QStringLiteral("a@b.fr"), QString(), QString()}),
              S160 + QStringLiteral("a@b.fr") + S160 + S160 + QStringLiteral("q"));
    const QStringList relue = Decoder_Ligne_Email(S160 + QStringLiteral("a@b.fr") + S160 + QStringLiteral("2-1") + S160 + QStringLiteral("þ"), 4);
    EXPECT_EQ(relue, (QStringList{QString(), QStringLiteral("a@b.fr"), QStringLiteral("2-1"), QStringLiteral("þ")}));
    // Anything but the ticked box is the empty box.
    for (const QString& tick : {QStringLiteral("q"), QString(), QStringLiteral("x"), QStringLiteral("þþ")})
        EXPECT_EQ(Decoder_Ligne_Email(QStringLiteral("A") + S160 + S160 + S160 + tick, 4).last(), QStringLiteral("q")) << tick.toStdString();
    EXPECT_TRUE(Decoder_Ligne_Email(QString(), 4).isEmpty());
    // More items than cells: the grid keeps its columns.
    EXPECT_EQ(Decoder_Ligne_Email(QStringLiteral("a") + S160 + QStringLiteral("b") + S160 + QStringLiteral("c") + S160 + QStringLiteral("d") +
                                      S160 + QStringLiteral("e"),
                                  4)
                  .size(),
              4);
}

TEST(DonneesFDS, CodesOfChosenEntries) {
    EXPECT_EQ(Code_Entree(QStringLiteral(" 30bis : Affections ")), QStringLiteral("30bis"));
    // An entry without ":" is its own code (the save no longer stops half-way on it).
    EXPECT_EQ(Code_Entree(QStringLiteral("  4510  ")), QStringLiteral("4510"));
    // The blank entry adds neither a code nor a second separator.
    EXPECT_EQ(Coder_Codes({QStringLiteral("1 : Plomb"), QStringLiteral("4bis : Benzène"), QStringLiteral("   ")}), QStringLiteral("1 4bis"));
    // Empty pieces between blanks are dropped here, whereas Decoder_Liste below keeps an empty
    // item, so later items hold their position.
    EXPECT_EQ(Decoder_Codes(QStringLiteral(" 1  4bis ")), (QStringList{QStringLiteral("1"), QStringLiteral("4bis")}));
    EXPECT_EQ(Coder_Positions_ONU(-1, -1, -1), QStringLiteral("-1") + S160 + QStringLiteral("-1") + S160 + QStringLiteral("-1"));
    EXPECT_EQ(Decoder_Liste(QStringLiteral("a") + S160 + S160 + QStringLiteral("b")), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

// An empty value takes the default passed in, while "0" wins over a default of true and "1" over a
// default of false.
TEST(DonneesFDS, SwitchesAndTheReachExplanation) {
    EXPECT_TRUE(Decoder_Interrupteur(QString(), true));
    EXPECT_FALSE(Decoder_Interrupteur(QStringLiteral("0"), true));
    EXPECT_TRUE(Decoder_Interrupteur(QStringLiteral("1"), false));
    EXPECT_FALSE(Decoder_Interrupteur(QStringLiteral("2"), false));
    EXPECT_EQ(Coder_Absence_REACH(1), QStringLiteral("1"));
    EXPECT_EQ(Coder_Absence_REACH(0), QStringLiteral("0"));
    // Neither chosen is stored so that it reads back as neither.
    EXPECT_EQ(Decoder_Absence_REACH(Coder_Absence_REACH(-1)), -1);
    EXPECT_EQ(Decoder_Absence_REACH(QStringLiteral("1")), 1);
    EXPECT_EQ(Decoder_Absence_REACH(QStringLiteral("0")), 0);
    EXPECT_EQ(Decoder_Absence_REACH(QString()), -1);
}

// The arguments 0, 100 and 7 are the lowest and highest accepted values and the default. A default
// other than 0 tells "abc", read as 0 and in range, from an empty value, which gives 7. "1e10" and
// "-99999999999" do not fit a 32-bit int, so the range has to be tested before the number is
// narrowed.
TEST(DonneesFDS, WholeNumbersOutOfRangeTakeTheDefault) {
    // Val's reading: a value that begins with no number is 0, as it always was.
    struct Cas {
        QString stocke;
        int attendu;
    } cas[] = {
        {QStringLiteral("40"), 40},          {QStringLiteral(" 100 "), 100},   {QStringLiteral("12,5"), 12},
        {QStringLiteral("2.5"), 2},          {QString(), 7},                   {QStringLiteral("abc"), 0},
        {QStringLiteral("101"), 7},          {QStringLiteral("-1"), 7},        {QStringLiteral("-99999999999"), 7},
        {QStringLiteral("1e300"), 7},        {QStringLiteral("1e10"), 7},     {QStringLiteral("0"), 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(Decoder_Entier(c.stocke, 0, 100, 7), c.attendu) << c.stocke.toStdString();
}
