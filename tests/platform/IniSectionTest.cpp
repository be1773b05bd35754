// Removing a whole section through the INI layer, alone or inside a Lot of writes.
#include "KordavinTest.h"

#include "platform/ini.h"

#include <QFile>

class IniSection : public KordavinTest {};

// Names are matched with blanks around them taken off and without regard to letter case, so " B "
// removes both [b] and [B]. By default the removal takes each section of that name, not just the
// first.
TEST_F(IniSection, RemovesEverySectionOfThatNameAndKeepsTheRest) {
    const QString f = ecrireFichier(QStringLiteral("s.ini"), "; note\r\n[A]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n");
    ASSERT_TRUE(IniFile::supprimerSection(f, QStringLiteral(" B ")));
    // A section runs from its header to the next one, so the blank line before [b] belongs to [A]
    // and stays.
    EXPECT_EQ(lireOctets(f), QByteArray("; note\r\n[A]\r\nx=1\r\n\r\n[C]\r\nw=4\r\n"));
    // Nothing to remove: the file is not written.
    const quint64 avant = IniFile::ecrituresDisque();
    // True here means that no such section is left, not that one was removed: an absent section
    // and a missing file both count as success.
    EXPECT_TRUE(IniFile::supprimerSection(f, QStringLiteral("Absente")));
    EXPECT_TRUE(IniFile::supprimerSection(chemin(QStringLiteral("manquant.ini")), QStringLiteral("A")));
    // Comparing the count of disk writes also catches a rewrite with identical bytes, which
    // comparing the content would miss.
    EXPECT_EQ(IniFile::ecrituresDisque(), avant);
}

TEST_F(IniSection, InsideALotTheSectionIsRewrittenInOneWriteOrNotAtAll) {
    const QString f = ecrireFichier(QStringLiteral("p.ini"), "[4-1]\r\nPhrases_1=a\r\nPhrases_2=b\r\nNbrPhrases=2\r\n[9-7]\r\nNewLine=1\r\n");
    {
        IniFile::Lot lot(f);
        ASSERT_TRUE(IniFile::supprimerSection(f, QStringLiteral("4-1")));
        // Reads inside the Lot see its pending changes: the key already reads as empty although
        // the file on disk still holds "a".
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("4-1"), QStringLiteral("Phrases_1")), QString());
        ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("4-1"), QStringLiteral("Phrases_1"), QStringLiteral("c")));
        // Destroyed without valider: the file on disk is as it was.
    }
    // Without emptying the cache, the next read could be answered from memory and would prove
    // nothing about the disk.
    IniFile::viderCache();
    // The dropped Lot never wrote Phrases_2 back, so "b" can only come from the untouched file.
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("4-1"), QStringLiteral("Phrases_2")), QStringLiteral("b"));
    const quint64 avant = IniFile::ecrituresDisque();
    {
        IniFile::Lot lot(f);
        ASSERT_TRUE(IniFile::supprimerSection(f, QStringLiteral("4-1")));
        ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("4-1"), QStringLiteral("Phrases_1"), QStringLiteral("c")));
        ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("4-1"), QStringLiteral("NbrPhrases"), QStringLiteral("1")));
        ASSERT_TRUE(lot.valider());
    }
    // One removal and two key writes add up to a single disk write, made by valider.
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    // Removing a section and writing it again moves it: [4-1] stood first and now comes after
    // [9-7], without the old Phrases_2.
    EXPECT_EQ(lireOctets(f), QByteArray("[9-7]\r\nNewLine=1\r\n[4-1]\r\nPhrases_1=c\r\nNbrPhrases=1\r\n"));
    // A read-only file: refused, unchanged.
    ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::ReadOwner));
    const QByteArray octets = lireOctets(f);
    // False tells a refused write apart from a section that was not there, which gives true.
    EXPECT_FALSE(IniFile::supprimerSection(f, QStringLiteral("9-7")));
    EXPECT_EQ(lireOctets(f), octets);
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(IniSection, TheFirstSectionOnlyWhenTwoShareAName) {
    // The text "[A]" also stands as the value of y, where it must not be taken for a header.
    const QString f = ecrireFichier(QStringLiteral("d.ini"), "[A]\r\nx=1\r\n\r\n[a]\r\nx=2\r\n[B]\r\ny=[A]\r\n");
    bool trouvee = false;
    ASSERT_TRUE(IniFile::supprimerSection(f, QStringLiteral("a"), IniFile::Portee::Premiere, &trouvee));
    EXPECT_TRUE(trouvee);
    // Blank lines of the other sections stay; the second [a] is now the one read.
    EXPECT_EQ(lireOctets(f), QByteArray("[a]\r\nx=2\r\n[B]\r\ny=[A]\r\n"));
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    // The result is true again, so only trouvee tells that nothing matched. It still held true
    // from the call above, which shows that the call resets it.
    ASSERT_TRUE(IniFile::supprimerSection(f, QStringLiteral("Z"), IniFile::Portee::Premiere, &trouvee));
    EXPECT_FALSE(trouvee);
    // Inside a Lot, many value changes and the removal make one write.
    const quint64 avant = IniFile::ecrituresDisque();
    {
        IniFile::Lot lot(f);
        // Each pass overwrites the same key, so the last value, 49, is the one that reaches the
        // file.
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("B"), QStringLiteral("y"), QString::number(i)));
        ASSERT_TRUE(IniFile::supprimerSection(f, QStringLiteral("a"), IniFile::Portee::Premiere, &trouvee));
        ASSERT_TRUE(lot.valider());
    }
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    EXPECT_EQ(lireOctets(f), QByteArray("[B]\r\ny=49\r\n"));
    // Changes made in place inside a Lot that is dropped are forgotten.
    {
        IniFile::Lot lot(f);
        ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("perdu")));
    }
    // The cache is not emptied first: dropping the Lot must by itself stop "perdu" from being read
    // out of memory.
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("B"), QStringLiteral("y")), QStringLiteral("49"));
}

TEST_F(IniSection, ASectionPutTogetherInOneWriteIsTheFileOfTheRemovalAndTheWrites) {
    // [4-1] stands twice, on both sides of [9-7]; both copies must go, Phrases_9 of the second
    // included, before the new section is added at the end.
    const QByteArray avantOctets = "; note\r\n[4-1]\r\nPhrases_1=a\r\n\r\n[9-7]\r\nNewLine=1\r\n[4-1]\r\nPhrases_9=z\r\n";
    // The values cover a key with blanks around it, a line break that must not split the line, and
    // letters outside ASCII.
    const std::vector<std::pair<QString, QString>> valeurs{
        {QStringLiteral(" Phrases_1 "), QStringLiteral("ligne\r\nsuite")},
        {QStringLiteral("Phrases_2"), QStringLiteral("été €")},
        {QStringLiteral("NbrPhrases"), QStringLiteral("2")}};
    // The same file, byte for byte, as the removal followed by one write per key.
    const QString pasAPas = ecrireFichier(QStringLiteral("a.ini"), avantOctets);
    ASSERT_TRUE(IniFile::supprimerSection(pasAPas, QStringLiteral("4-1")));
    for (const auto& [cle, valeur] : valeurs) ASSERT_TRUE(IniFile::ecrire(pasAPas, QStringLiteral("4-1"), cle, valeur));
    const QString f = ecrireFichier(QStringLiteral("b.ini"), avantOctets);
    const quint64 avant = IniFile::ecrituresDisque();
    ASSERT_TRUE(IniFile::remplacerSection(f, QStringLiteral(" 4-1 "), valeurs));
    // The step-by-step file takes a write for the removal and one per key; remplacerSection gets
    // the same bytes in one.
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    EXPECT_EQ(lireOctets(f), lireOctets(pasAPas));
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("4-1"), QStringLiteral("Phrases_9")), QString());

    // An empty list removes the section; a missing file is made; a name the writes refuse,
    // or a read-only file, leaves the file as it was.
    ASSERT_TRUE(IniFile::remplacerSection(f, QStringLiteral("4-1"), {}));
    EXPECT_EQ(lireOctets(f), QByteArray("; note\r\n[9-7]\r\nNewLine=1\r\n"));
    const QString neuf = chemin(QStringLiteral("neuf.ini"));
    ASSERT_TRUE(IniFile::remplacerSection(neuf, QStringLiteral("S"), {{QStringLiteral("k"), QStringLiteral("v")}}));
    EXPECT_EQ(lireOctets(neuf), QByteArray("[S]\r\nk=v\r\n"));
    const QByteArray octets = lireOctets(f);
    // "=" would cut the key short, "[" would make a header, ";" a comment, a blank name is empty
    // once trimmed, and a line break splits the line. The valid key x comes first in the list, so
    // one bad name must refuse the whole list, not just its own entry.
    for (const QString& mauvaise : {QStringLiteral("a=b"), QStringLiteral("[a"), QStringLiteral(";a"), QStringLiteral(" "), QStringLiteral("a\nb")})
        EXPECT_FALSE(IniFile::remplacerSection(f, QStringLiteral("9-7"), {{QStringLiteral("x"), QStringLiteral("1")}, {mauvaise, QStringLiteral("2")}}))
            << mauvaise.toStdString();
    // A "]" inside the section name would close the header early.
    EXPECT_FALSE(IniFile::remplacerSection(f, QStringLiteral("a]b"), {{QStringLiteral("x"), QStringLiteral("1")}}));
    ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::ReadOwner));
    EXPECT_FALSE(IniFile::remplacerSection(f, QStringLiteral("9-7"), {{QStringLiteral("x"), QStringLiteral("1")}}));
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One comparison covers all the refused calls above, since none of them may have changed a
    // byte.
    EXPECT_EQ(lireOctets(f), octets);
}

TEST_F(IniSection, WritesInsideALotGiveTheFileOfOneWriteEach) {
    // Values changed in place, keys and sections added (lines move), the same section named
    // with other letter case and blanks, one after another and mixed.
    struct Ecriture {
        const char* section;
        const char* cle;
        const char* valeur;
    };
    // The writes alternate between sections, so a line position remembered from one write may be
    // out of date at the next: adding Col7 to a section shifts the lines below it. The last entry
    // repeats a value already in place.
    const std::vector<Ecriture> suite = {
        {"1090-II-", "Col6", "SP1"},  {"1170-II-", "Col6", "SP2"}, {"1090-ii-", "col6", "SP3"}, {"1170-II-", "Col7", "1 L"},
        {" 1090-II- ", "Col7", "5 L"}, {"Nouvelle", "Col1", "n"},    {"1170-II-", "Col6", "SP4"}, {"1090-II-", "COL6", "SP5"},
        {"nouvelle", "Col2", "m"},    {"1090-II-", "Col6", "SP5"},
    };
    // The second [1090-II-] is there to be left alone: reads and writes go to the first section of
    // a name, so its Col6=x must survive.
    const QByteArray depart = "[1090-II-]\r\nCol1=ACETONE\r\nCol6=\r\n\r\n[1170-II-]\r\nCol1=ETHANOL\r\nCol6=144\r\n[1090-II-]\r\nCol6=x\r\n";
    const QString pasAPas = ecrireFichier(QStringLiteral("un.ini"), depart);
    for (const Ecriture& e : suite)
        ASSERT_TRUE(IniFile::ecrire(pasAPas, QString::fromUtf8(e.section), QString::fromUtf8(e.cle), QString::fromUtf8(e.valeur)));
    const QString f = ecrireFichier(QStringLiteral("lot.ini"), depart);
    const quint64 avant = IniFile::ecrituresDisque();
    {
        IniFile::Lot lot(f);
        for (const Ecriture& e : suite) {
            ASSERT_TRUE(IniFile::ecrire(f, QString::fromUtf8(e.section), QString::fromUtf8(e.cle), QString::fromUtf8(e.valeur)));
            // Reading back after each write checks that the pending lines are still found once
            // others have moved.
            EXPECT_EQ(IniFile::lire(f, QString::fromUtf8(e.section), QString::fromUtf8(e.cle)), QString::fromUtf8(e.valeur)) << e.section;
        }
        ASSERT_TRUE(lot.valider());
    }
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    EXPECT_EQ(lireOctets(f), lireOctets(pasAPas));
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("1090-II-"), QStringLiteral("Col6")), QStringLiteral("SP5"));

    // The cache forgotten while a Lot holds changes: they are lost, and the Lot says so.
    const QByteArray octets = lireOctets(f);
    {
        IniFile::Lot lot(f);
        ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("1170-II-"), QStringLiteral("Col6"), QStringLiteral("perdu")));
        IniFile::viderCache();
        // While this Lot is open the key reads as empty, not as the SP4 that the disk still holds.
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("1170-II-"), QStringLiteral("Col6")), QString());
        EXPECT_FALSE(lot.valider());
    }
    EXPECT_EQ(lireOctets(f), octets);
    // Once the Lot has ended, reads come from the file again.
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("1170-II-"), QStringLiteral("Col6")), QStringLiteral("SP4"));
}
