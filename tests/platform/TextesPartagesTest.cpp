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
