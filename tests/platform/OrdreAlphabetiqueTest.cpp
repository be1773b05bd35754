// The order of the lists a reader calls alphabetical: French collation, letters first, case
// and accents aside, never the order of the character codes.
#include "KordavinTest.h"

#include "platform/ControlesVB.h"
#include "platform/OrdreAlphabetique.h"

#include <algorithm>

class OrdreAlphabetique : public KordavinTest {};

TEST_F(OrdreAlphabetique, CaseAndAccentsDoNotCountBeforeTheLetters) {
    // By character codes: "Zinc" < "acide" < "Éthanol" < "éther".
    QStringList t{QStringLiteral("Zinc"), QStringLiteral("éther"), QStringLiteral("acide"), QStringLiteral("Éthanol")};
    std::sort(t.begin(), t.end(), Avant_Alphabetique);
    EXPECT_EQ(t, (QStringList{QStringLiteral("acide"), QStringLiteral("Éthanol"), QStringLiteral("éther"), QStringLiteral("Zinc")}));

    struct Cas {
        const char* avant;
        const char* apres;
    };
    const Cas cas[] = {
        {"eau", "Éthanol"},        // the letters decide before the accent
        {"Ester", "étain"},        // and before the case
        {"cote", "côte"},          // same letters: the accent comes second
        {"acide", "Acide"},        // same letters and accents: the case decides last
        {"Œuf", "Zinc"},           // a ligature sorts among the letters
        {"10 : x", "2 : y"},       // digits as texts
    };
    for (const Cas& c : cas) {
        const QString a = QString::fromUtf8(c.avant), b = QString::fromUtf8(c.apres);
        EXPECT_LT(Comparer_Alphabetique(a, b), 0) << c.avant << " / " << c.apres;
        EXPECT_GT(Comparer_Alphabetique(b, a), 0) << c.avant << " / " << c.apres;
    }
    EXPECT_EQ(Comparer_Alphabetique(QStringLiteral("Éther"), QStringLiteral("Éther")), 0);
}

TEST_F(OrdreAlphabetique, SortedListsKeepTheirEntriesInThatOrder) {
    ListeCoches l;
    l.setSorted(true);
    for (const char* t : {"Zinc", "éther", "acide", "Éthanol"}) l.AddItem(QString::fromUtf8(t));
    QStringList vus;
    for (int k = 0; k < l.ListCount(); ++k) vus << l.List(k);
    EXPECT_EQ(vus, (QStringList{QStringLiteral("acide"), QStringLiteral("Éthanol"), QStringLiteral("éther"), QStringLiteral("Zinc")}));
    // A list that is not sorted keeps the order of its entries.
    ListeCoches m;
    for (const char* t : {"Zinc", "acide"}) m.AddItem(QString::fromUtf8(t));
    EXPECT_EQ(m.List(0), QStringLiteral("Zinc"));
}
