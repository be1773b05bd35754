// Values read from a table share one string when they repeat; what the reader gets is the
// same text either way, and a change made to one copy changes no other.
#include "platform/TextesPartages.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TextesPartages, RepeatedValuesShareOneStringAndStayIndependent) {
    const QString source = QStringLiteral("F1|II|F1|274 640D|II|F1|");
    TextesPartages p;
    std::vector<QString> lus;
    for (const QStringView v : QStringView(source).split(u'|')) lus.push_back(p.texte(v));
    ASSERT_EQ(lus.size(), 7u);
    EXPECT_EQ(lus[0], QStringLiteral("F1"));
    EXPECT_EQ(lus[3], QStringLiteral("274 640D"));
    EXPECT_TRUE(lus[0].isSharedWith(lus[2]));
    EXPECT_TRUE(lus[1].isSharedWith(lus[4]));
    EXPECT_TRUE(lus[6].isEmpty());
    // A copy changed in place detaches: the next reading of the same value is untouched.
    lus[0][0] = u'X';
    EXPECT_EQ(lus[2], QStringLiteral("F1"));
    EXPECT_EQ(p.texte(u"F1"), QStringLiteral("F1"));
}

TEST(TextesPartages, AColumnOfDifferentValuesIsGivenUpAndStillReadRight) {
    TextesPartages p;
    for (int i = 0; i < 2000; ++i) {
        const QString v = QStringLiteral("MATIERE N") + QString::number(i);
        ASSERT_EQ(p.texte(v), v);
    }
    // Long values are never kept; a value seen again after the column was given up is a copy.
    const QString longue(100, u'a');
    EXPECT_EQ(p.texte(longue), longue);
    const QString a = p.texte(u"MATIERE N1"), b = p.texte(u"MATIERE N1");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.isSharedWith(b));
}

// Many values each seen again, in turn and long after: every value read back is the text it
// was read from, and a value seen before is the string kept the first time, however many
// values came between (the kept values grow past the first sizes of the table).
TEST(TextesPartages, EveryValueSeenAgainIsTheStringKeptTheFirstTime) {
    TextesPartages p;
    std::vector<QString> premiers;
    for (int i = 0; i < 3000; ++i) {
        const QString v = QStringLiteral("V") + QString::number(i);
        premiers.push_back(p.texte(v));
        for (int fois = 0; fois < 2; ++fois) {   // the same value in the rows after: the column is kept
            const QString encore = p.texte(v);
            ASSERT_EQ(encore, v);
            EXPECT_TRUE(encore.isSharedWith(premiers.back())) << i;
        }
    }
    for (int i = 0; i < 3000; i += 7) {
        const QString v = QStringLiteral("V") + QString::number(i);
        const QString lu = p.texte(v);
        ASSERT_EQ(lu, v);
        EXPECT_TRUE(lu.isSharedWith(premiers[size_t(i)])) << i;
    }
    // Values alike but for their length or one character are told apart.
    EXPECT_EQ(p.texte(u"V1"), QStringLiteral("V1"));
    EXPECT_EQ(p.texte(u"V10"), QStringLiteral("V10"));
    EXPECT_EQ(p.texte(u"V"), QStringLiteral("V"));
    EXPECT_EQ(p.texte(u"W1"), QStringLiteral("W1"));
}
