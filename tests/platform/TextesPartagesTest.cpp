// Values read from a table share one string when they repeat; what the reader gets is the
// same text either way, and a change made to one copy changes no other. The values may be kept
// side by side in one buffer (ReserveTextes): each still reads, copies and changes as a string
// of its own, and the buffer goes when its last text does (the sanitizer build checks that
// nothing is freed early or left behind).
#include "platform/GrandsBlocs.h"
#include "platform/Parallele.h"
#include "platform/ReserveTextes.h"
#include "platform/TextesPartages.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <QStringView>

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

TEST(ReserveTextes, KeptTextsReadAsTheirSourceEndInANulAndOutliveTheReserve) {
    const QString source = QStringLiteral("CAS=50-00-0|nom=Méthanal|vide=|x|") + QString(300, u'z');
    std::vector<QString> gardes;
    {
        ReserveTextes r(source.size() + 64);
        for (const QStringView v : QStringView(source).split(u'|')) gardes.push_back(r.garder(v));
    }
    const QStringList attendus = source.split(u'|');
    ASSERT_EQ(gardes.size(), size_t(attendus.size()));
    for (size_t i = 0; i < gardes.size(); ++i) {
        EXPECT_EQ(gardes[i], attendus[qsizetype(i)]) << i;
        EXPECT_EQ(gardes[i].isNull(), attendus[qsizetype(i)].isNull()) << i;
        // Each text ends in a '\0', as Qt's own strings do.
        EXPECT_EQ(gardes[i].utf16()[gardes[i].size()], 0) << i;
    }
    // Copies share; a change made to one changes neither its source nor the texts beside it.
    QString copie = gardes[1];
    copie[4] = u'X';
    copie += QStringLiteral(" et plus");
    EXPECT_EQ(copie, QStringLiteral("nom=Xéthanal et plus"));
    EXPECT_EQ(gardes[1], QStringLiteral("nom=Méthanal"));
    EXPECT_EQ(gardes[2], QStringLiteral("vide="));
    gardes[0].append(QStringLiteral("-suite"));
    EXPECT_EQ(gardes[0], QStringLiteral("CAS=50-00-0-suite"));
    EXPECT_EQ(gardes[1], QStringLiteral("nom=Méthanal"));
    // The last text left, the buffer's only user, changes in place and is freed with it.
    QString dernier = gardes[3];
    gardes.clear();
    dernier.append(QString(1000, u'y'));
    dernier.prepend(u'<');
    EXPECT_EQ(dernier, u'<' + QStringLiteral("x") + QString(1000, u'y'));
}

TEST(ReserveTextes, TextsBeyondTheCapacityAreStringsOfTheirOwn) {
    ReserveTextes r(10);
    const QString a = r.garder(u"abcd"), b = r.garder(u"efgh"), c = r.garder(u"ij"), d = r.garder(u"k");
    EXPECT_EQ(a + b + c + d, QStringLiteral("abcdefghijk"));
    EXPECT_TRUE(a.isSharedWith(b));     // 5 + 5 characters: the buffer is full
    EXPECT_FALSE(c.isSharedWith(a));
    EXPECT_FALSE(d.isSharedWith(a));
    ReserveTextes sansTampon(0);
    EXPECT_EQ(sansTampon.garder(u"texte"), QStringLiteral("texte"));
    // Thousands of texts: the references are taken in batches, and handed back whatever is left.
    std::vector<QString> beaucoup;
    {
        ReserveTextes grande(100000);
        for (int i = 0; i < 9000; ++i) beaucoup.push_back(grande.garder(QString::number(i)));
    }
    for (int i = 0; i < 9000; i += 997) EXPECT_EQ(beaucoup[size_t(i)], QString::number(i));
}

TEST(TextesPartages, ValuesKeptInAReserveAreSharedAsBefore) {
    const QString source = QStringLiteral("F1|II|F1|274 640D|II|F1|");
    ReserveTextes r(source.size());
    TextesPartages p;
    p.garderDans(&r);
    std::vector<QString> lus;
    for (const QStringView v : QStringView(source).split(u'|')) lus.push_back(p.texte(v));
    EXPECT_EQ(lus[0], QStringLiteral("F1"));
    EXPECT_EQ(lus[3], QStringLiteral("274 640D"));
    EXPECT_EQ(lus[0].constData(), lus[2].constData());   // the one string kept, not two
    EXPECT_EQ(lus[1].constData(), lus[4].constData());
    EXPECT_NE(lus[0].constData(), lus[1].constData());
    EXPECT_TRUE(lus[6].isEmpty());
}

// The readers of a long text's parts, each on its own thread, keep their texts in one store:
// each text reads as its source, ends in a '\0', outlives the readers and the store, and changes
// as a string of its own; the values a reader shares (TextesPartages) are the one text kept.
// Past the store's room a text is a string of its own.
TEST(ReserveTextes, TheReadersOfThePartsKeepTheirTextsInOneStore) {
    constexpr size_t kParties = 8;
    constexpr int kTextes = 20000;   // per part: the store is a large block
    const auto source = [](size_t k, int i) {
        return i % 3 == 0 ? QStringLiteral("H225 H319") : QStringLiteral("partie %1 texte %2").arg(k).arg(i);
    };
    std::vector<std::vector<QString>> gardes(kParties);
    {
        MagasinTextes magasin(qsizetype(kParties) * kTextes * 24 + qsizetype(kParties) * MagasinTextes::kTranche);
        En_Parallele(kParties, [&](size_t k) {
            ReserveTextes reserve(magasin);
            TextesPartages valeurs;
            valeurs.garderDans(&reserve);
            for (int i = 0; i < kTextes; ++i) {
                const QString t = source(k, i);
                gardes[k].push_back(i % 3 == 0 ? valeurs.texte(t) : reserve.garder(t));
            }
            // A copy made by the reader reads and changes as any copy.
            QString copie = reserve.partager(gardes[k][1]);
            EXPECT_EQ(copie, gardes[k][1]);
            copie.append(u'!');
            EXPECT_NE(copie, gardes[k][1]);
        });
    }
    for (size_t k = 0; k < kParties; ++k) {
        EXPECT_EQ(gardes[k][0].constData(), gardes[k][3].constData());   // the one value kept
        for (int i = 0; i < kTextes; i += 997) {
            const QString& t = gardes[k][size_t(i)];
            ASSERT_EQ(t, source(k, i)) << k << " " << i;
            EXPECT_EQ(t.utf16()[t.size()], 0);
        }
    }
    // Texts of different parts share the store's buffer: changing one changes no other.
    EXPECT_TRUE(gardes[0][1].isSharedWith(gardes[7][2]) || !Grands_Blocs_Mappes());
    gardes[0][1][0] = u'P';
    gardes[0][1].append(QStringLiteral(" et plus"));
    EXPECT_EQ(gardes[0][1], QStringLiteral("Partie 0 texte 1 et plus"));
    EXPECT_EQ(gardes[0][2], QStringLiteral("partie 0 texte 2"));
    EXPECT_EQ(gardes[7][2], QStringLiteral("partie 7 texte 2"));
    // A store too small: what does not fit is a string of its own.
    MagasinTextes petit(MagasinTextes::kTranche);
    ReserveTextes r(petit);
    const QString premier = r.garder(QString(MagasinTextes::kTranche - 1, u'a'));
    const QString second = r.garder(u"b");
    EXPECT_EQ(premier, QString(MagasinTextes::kTranche - 1, u'a'));
    EXPECT_EQ(second, QStringLiteral("b"));
    EXPECT_FALSE(second.isSharedWith(premier));
}
