// Upgrades of the older label layouts, on small files written as those versions wrote them.
#include "KordavinTest.h"

#include "document/Migration_Etiquette.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

namespace {
// The no-break space that separates the fields of a component stored as one value, and the class
// codes in the list of ticked classes.
const QString kSep = Chr(160);
const QString kFDS = QStringLiteral("FDS");

class MigrationTest : public KordavinTest {
protected:
    QString doc;
    void SetUp() override {
        KordavinTest::SetUp();
        // Only the path is set here. Each test writes its own old keys into the file before it
        // calls an upgrade.
        doc = chemin(QStringLiteral("ancien.sgh"));
    }
    QString lire(const QString& section, const QString& cle) { return IniFile::lire(doc, section, cle); }
    // Needed beside lire because an empty value and a missing key both read as empty text; only
    // this tells whether a key was written or removed.
    bool existe(const QString& section, const QString& cle) { return IniFile::existe(doc, section, cle); }
};
}  // namespace

// The two upgrades run in this order because Eclater_Composants takes its values from the section
// Composants, not from the FDS keys. The numbers shift on the way: Sec3_Composant1 ends in the
// section Composant0, and Sec3_Composant2 in Composant1.
TEST_F(MigrationTest, FirstLayoutComponentsReachTheirOwnSectionsWithEveryFieldInPlace) {
    // Component 1 has all seven fields; component 2 has an empty classification, as old files
    // often do: its "%min" must stay "%min".
    ASSERT_TRUE(IniFile::ecrire(doc, kFDS, QStringLiteral("Sec3_Composant1"), QStringList{"A", "B", "C", "D", "E", "F", "G"}.join(kSep)));
    // Six pieces joined give five separators; the one added at the end makes the seventh field,
    // the classification, present but empty. "60" is thus the sixth field and must land in "%min".
    ASSERT_TRUE(IniFile::ecrire(doc, kFDS, QStringLiteral("Sec3_Composant2"), QStringList{"Eau", "7732-18-5", "231-791-2", "", "", "60"}.join(kSep) + kSep));
    ASSERT_TRUE(IniFile::ecrire(doc, kFDS, QStringLiteral("Sec16_2"), QStringLiteral("reste")));

    Migrer_Composants_FDS(doc);
    Eclater_Composants(doc);

    const char* champs[] = {"Note", "Denomination", "CAS", "CE", "INDEX", "REACH", "%min", "%max", "ClasseSGH", "Danger1", "Danger2"};
    // The old layout has no note and no maximum, so A to F fill places 1 to 6, "%max" stays empty
    // and G goes to place 8, "ClasseSGH". A shift by one field would show here as a wrong letter.
    const char* premier[] = {"", "A", "B", "C", "D", "E", "F", "", "G", "", ""};
    const char* second[] = {"", "Eau", "7732-18-5", "231-791-2", "", "", "60", "", "", "", ""};
    for (int j = 0; j < 11; ++j) {
        EXPECT_EQ(lire(QStringLiteral("Composant0"), champs[j]), QString::fromUtf8(premier[j])) << champs[j];
        EXPECT_EQ(lire(QStringLiteral("Composant1"), champs[j]), QString::fromUtf8(second[j])) << champs[j];
    }
    // An upgraded component has eleven keys, so the twelfth field is absent, not empty.
    EXPECT_FALSE(existe(QStringLiteral("Composant0"), QStringLiteral("Danger3")));
    EXPECT_FALSE(existe(kFDS, QStringLiteral("Sec3_Composant1")));
    EXPECT_FALSE(existe(kFDS, QStringLiteral("Sec3_Composant2")));
    EXPECT_FALSE(existe(QStringLiteral("Composants"), QStringLiteral("Composant0")));
    // A key of the FDS section that is not a component must survive the removal of its neighbours.
    EXPECT_EQ(lire(kFDS, QStringLiteral("Sec16_2")), QStringLiteral("reste"));

    // An upgraded file is not upgraded again.
    const QByteArray avant = lireOctets(doc);
    Migrer_Composants_FDS(doc);
    Eclater_Composants(doc);
    // Comparing bytes and not values also catches a second run that would write the same values in
    // another order or form.
    EXPECT_EQ(lireOctets(doc), avant);
}

// The old numbers are followed from 1 upwards. With Sec3_Composant1 missing, component 2 is not
// reached and the file keeps its bytes.
TEST_F(MigrationTest, ComponentsAreMovedOnlyFromTheFirstNumberOn) {
    ASSERT_TRUE(IniFile::ecrire(doc, kFDS, QStringLiteral("Sec3_Composant2"), QStringLiteral("X")));
    const QByteArray avant = lireOctets(doc);
    Migrer_Composants_FDS(doc);
    EXPECT_EQ(lireOctets(doc), avant);
}

TEST_F(MigrationTest, SecondLayoutValueWithTooManyPiecesKeepsTheTwelveFields) {
    QStringList p;
    // The pieces run from p0 to p14. The twelve fields take p0 (Note) to p11 (Danger3), and p12 to
    // p14 are dropped without making keys of their own.
    for (int i = 0; i < 15; ++i) p << QStringLiteral("p%1").arg(i);
    ASSERT_TRUE(IniFile::ecrire(doc, QStringLiteral("Composants"), QStringLiteral("Composant0"), p.join(kSep)));
    Eclater_Composants(doc);
    EXPECT_EQ(lire(QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("p1"));
    EXPECT_EQ(lire(QStringLiteral("Composant0"), QStringLiteral("Danger3")), QStringLiteral("p11"));
    EXPECT_EQ(IniFile::entrees(doc, QStringLiteral("Composant0")).size(), 12u);
    EXPECT_FALSE(existe(QStringLiteral("Composants"), QStringLiteral("Composant0")));
}

TEST_F(MigrationTest, OldPictogramNumbersBecomeCodes) {
    struct Cas {
        const char* valeur;
        const char* code;
        // Chooses the check made after the call: true compares the value now under the key, false
        // requires the file to keep its bytes.
        bool ecrit;
    };
    // "60" is a number that has no code here and comes back as it is, while "0" becomes an empty
    // value. Text that is already a code is returned with its case unchanged.
    const Cas cas[] = {{"0", "", true}, {"52", "sgh2", true}, {"4", "f+", true}, {"60", "60", true},
                       {"sgh2", "sgh2", false}, {"", "", false}, {"SGH3", "SGH3", false}};
    for (const Cas& c : cas) {
        QFile::remove(doc);
        // The file was removed without going through IniFile, so its cache is emptied as well;
        // otherwise keys of the previous case could still be read.
        IniFile::viderCache();
        const QString v = QString::fromUtf8(c.valeur);
        // For the empty value no key is written, so the conversion runs with no file on disk.
        if (!v.isEmpty()) ASSERT_TRUE(IniFile::ecrire(doc, QStringLiteral("Pictogramme"), QStringLiteral("Picto7"), v));
        const QByteArray avant = lireOctets(doc);
        EXPECT_EQ(Convertir_Code_Picto(doc, 7, v), QString::fromUtf8(c.code)) << c.valeur;
        if (c.ecrit)
            EXPECT_EQ(lire(QStringLiteral("Pictogramme"), QStringLiteral("Picto7")), QString::fromUtf8(c.code)) << c.valeur;
        else
            EXPECT_EQ(lireOctets(doc), avant) << c.valeur;
    }
}

TEST_F(MigrationTest, NumberedClassTicksBecomeTheClassList) {
    const QString cl = QStringLiteral("Classes dangers");
    // Only 6 and 8 are ticked, so the list expected below holds two codes, in the order of their
    // numbers.
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(IniFile::ecrire(doc, cl, QStringLiteral("NodeChecked%1").arg(i), i == 6 || i == 8 ? "1" : "0"));
    ASSERT_TRUE(IniFile::ecrire(doc, cl, QStringLiteral("NodeChecked10"), QStringLiteral("1")));  // after a gap: not read
    Migrer_Noeuds_Coches(doc);
    EXPECT_EQ(lire(cl, QStringLiteral("NodeChecked")), QStringLiteral("Unst. Expl.") + kSep + QStringLiteral("Expl. 1.2"));
    // The unticked numbers go too, not just the two that gave a code.
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(existe(cl, QStringLiteral("NodeChecked%1").arg(i)));
    EXPECT_EQ(lire(cl, QStringLiteral("NodeChecked10")), QStringLiteral("1"));

    // Only a group node ticked: an empty list is written; no numbered key: nothing is written.
    QFile::remove(doc);
    IniFile::viderCache();
    // Node 1 stands for a group and has no class code, so a tick on it adds nothing to the list.
    ASSERT_TRUE(IniFile::ecrire(doc, cl, QStringLiteral("NodeChecked1"), QStringLiteral("1")));
    Migrer_Noeuds_Coches(doc);
    EXPECT_TRUE(existe(cl, QStringLiteral("NodeChecked")));
    EXPECT_EQ(lire(cl, QStringLiteral("NodeChecked")), QString());
    // The call above removed the last numbered key, so this one finds none and must leave the
    // existing list alone instead of replacing it with an empty one.
    ASSERT_TRUE(IniFile::ecrire(doc, cl, QStringLiteral("NodeChecked"), QStringLiteral("Flam. Liq. 2")));
    Migrer_Noeuds_Coches(doc);
    EXPECT_EQ(lire(cl, QStringLiteral("NodeChecked")), QStringLiteral("Flam. Liq. 2"));
    EXPECT_EQ(Code_Ancien_Noeud(134), QStringLiteral("Ozone"));
    EXPECT_EQ(Code_Ancien_Noeud(69), QStringLiteral("Ox. Perox. D"));
    // A number without a class code gives an empty string.
    EXPECT_EQ(Code_Ancien_Noeud(13), QString());
}
