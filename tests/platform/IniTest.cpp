#include "CheminLong.h"
#include "DisquePlein.h"
#include "KordavinTest.h"
#include "LecturesRatees.h"
#include "Proprietes.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "document/Outils_Texte.h"
#include "platform/cp1252.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstring>

#include <functional>
#include <optional>
#include <tuple>

class Ini : public KordavinTest {
protected:
    QString fichier(const QByteArray& contenu) { return ecrireFichier(QStringLiteral("t.ini"), contenu); }
};

TEST_F(Ini, ReadsWithProfileSemantics) {
    const QString f = fichier(
        "top=before any section\r\n"
        "[Alpha]\r\n"
        "  Key1 =  value one  \r\n"
        "key1=second key1 is never read\r\n"
        "; comment=not a key\r\n"
        "[beta]\n"
        "k=lf ending\r"
        "m=cr ending\r\n"
        "[ALPHA]\r\n"
        "key2=in the duplicate section\r\n"
        "[empty]\r\n"
        "v=\r\n");
    struct Cas { const char* section; const char* cle; const char* attendu; };
    const Cas cas[] = {
        {"Alpha", "Key1", "value one"},
        {"alpha", "KEY1", "value one"},
        {"Alpha", "key2", ""},           // only the first section of a name is read
        {"beta", "k", "lf ending"},
        {"BETA", "m", "cr ending"},
        {"Alpha", "; comment", ""},
        {"empty", "v", ""},
        {"missing", "k", ""},
        {"", "top", ""},                 // an empty section name reads nothing
    };
    for (const auto& c : cas)
        EXPECT_EQ(LireINI(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle)), QString::fromUtf8(c.attendu))
            << c.section << "/" << c.cle;
    EXPECT_EQ(LireINI(chemin(QStringLiteral("nope.ini")), QStringLiteral("a"), QStringLiteral("b")), QString());
    EXPECT_TRUE(IniFile::existe(f, QStringLiteral("empty"), QStringLiteral("V")));
}

TEST_F(Ini, WritesNewKeysAtTheEndOfTheirSectionWithCrLf) {
    const QString f = fichier("[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("3")));
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4")));
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("22")));
    EXPECT_EQ(lireOctets(f), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=22\r\n[C]\r\nw=4\r\n"));
}

TEST_F(Ini, CreatesFileAndKeepsLongAndNonLatinValues) {
    const QString f = chemin(QStringLiteral("neuf.ini"));
    const QString longue(12000, QChar(u'x'));
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("Préférences"), QStringLiteral("Long"), longue));
    EXPECT_EQ(LireINI(f, QStringLiteral("Préférences"), QStringLiteral("Long")), longue);  // no length limit
    EXPECT_FALSE(lireOctets(f).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(lireOctets(f).left(14), encodeCp1252(QStringLiteral("[Préférences]\r")));

    // A character Windows-1252 cannot hold turns the file into UTF-8 with a BOM, losing nothing.
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("Préférences"), QStringLiteral("Grec"), QStringLiteral("α-Pinène")));
    IniFile::viderCache();
    EXPECT_TRUE(lireOctets(f).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(LireINI(f, QStringLiteral("Préférences"), QStringLiteral("Grec")), QStringLiteral("α-Pinène"));
    EXPECT_EQ(LireINI(f, QStringLiteral("préférences"), QStringLiteral("Long")), longue);
}

TEST_F(Ini, LineBreaksInAValueNeverSplitTheFile) {
    const QString f = chemin(QStringLiteral("sauts.ini"));
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\r\nb\nc\rd")));
    ASSERT_TRUE(EcrireINI(f, QStringLiteral("S"), QStringLiteral("after"), QStringLiteral("ok")));
    const QString nbsp = Chr(160);
    EXPECT_EQ(LireINI(f, QStringLiteral("S"), QStringLiteral("k")), u'a' + nbsp + u'b' + nbsp + u'c' + nbsp + u'd');
    EXPECT_EQ(IniFile::decouperLignes(decodeDataFile(lireOctets(f))).size(), 3);
}

TEST_F(Ini, RefusedWritesLeaveTheFileByteForByte) {
    const QByteArray avant("[A]\r\nx=1\r\n");
    const QString f = fichier(avant);
    struct Cas { const char* section; const char* cle; };
    const Cas refus[] = {{"", "k"}, {"A", ""}, {"A]", "k"}, {"A", "k=v"}, {"A", "[k"}, {"A\nB", "k"}, {"A", "k\r"},
                         // a name holding a character that cannot be stored would read back as damage
                         {"Not\x04 Composants", "k"}, {"A", "k\x7F"}, {"A\x0C", "k"}};
    for (const auto& c : refus)
        EXPECT_FALSE(EcrireINI(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle), QStringLiteral("v")))
            << c.section << "/" << c.cle;
    EXPECT_EQ(lireOctets(f), avant);

    // A folder that does not exist.
    EXPECT_FALSE(EcrireINI(chemin(QStringLiteral("no/such/dir/f.ini")), QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("no"))));
}

TEST_F(Ini, ReadOnlyFileReportsFailureAndStaysUnchanged) {
    const QByteArray avant("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    const QString f = fichier(avant);
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_FALSE(EcrireINI(f, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("9")));
    EXPECT_FALSE(SupprimerCleINI(f, QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_FALSE(SupprimerSectionINI(QStringLiteral("A"), f));
    EXPECT_FALSE(RenommerSectionINI(QStringLiteral("A"), QStringLiteral("C"), f));
    EXPECT_EQ(lireOctets(f), avant);
    EXPECT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A file whose reading fails or comes back short is never rewritten from the part that was
// read: every write that rewrites the whole file is refused and the file stays as it was
// (here the link in its place).
TEST_F(Ini, AFileReadShortOrWithAnErrorIsNeverRewritten) {
    for (const LectureRatee& c : kLecturesRatees) {
        SCOPED_TRACE(c.quoi);
        const QString f = chemin(QStringLiteral("lu.ini"));
        c.lier(f);
        const QString cible = QFileInfo(f).symLinkTarget();
        EXPECT_FALSE(EcrireINI(f, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("9")));
        EXPECT_FALSE(SupprimerCleINI(f, QStringLiteral("A"), QStringLiteral("x")));
        int numero = 0;
        QString texte;
        EXPECT_FALSE(SupprimerSectionINI(QStringLiteral("A"), f, &numero, &texte));
        EXPECT_NE(numero, 0);
        EXPECT_FALSE(texte.isEmpty());
        numero = 0;
        EXPECT_FALSE(RenommerSectionINI(QStringLiteral("A"), QStringLiteral("C"), f, &numero, &texte));
        EXPECT_NE(numero, 0);
        EXPECT_FALSE(IniFile::supprimerSection(f, QStringLiteral("A")));
        EXPECT_FALSE(IniFile::remplacerSection(f, QStringLiteral("A"), {{QStringLiteral("x"), QStringLiteral("1")}}));
        EXPECT_TRUE(QFileInfo(f).isSymLink());
        EXPECT_EQ(QFileInfo(f).symLinkTarget(), cible);
    }
}

TEST_F(Ini, DeletesKeys) {
    const QString f = fichier("[A]\r\nx=1\r\ny=2\r\n");
    EXPECT_TRUE(SupprimerCleINI(f, QStringLiteral("a"), QStringLiteral("X")));
    EXPECT_TRUE(SupprimerCleINI(f, QStringLiteral("a"), QStringLiteral("absent")));
    EXPECT_TRUE(SupprimerCleINI(chemin(QStringLiteral("none.ini")), QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("none.ini"))));
    EXPECT_EQ(lireOctets(f), QByteArray("[A]\r\ny=2\r\n"));
}

TEST_F(Ini, DeletesSectionsWithAnyLineEnding) {
    struct Cas { const char* nom; QByteArray avant; QByteArray apres; };
    const Cas cas[] = {
        {"LF endings", "[keep]\na=1\n[abc]\nb=2\nc=3\n[other]\nd=4\n", "[keep]\r\na=1\r\n[other]\r\nd=4\r\n"},
        {"case and trailing text, not [xabc]",
         "[ABC]\r\nb=2\r\n[abc] ; old\r\nc=3\r\n[xabc]\r\nd=4\r\n", "[xabc]\r\nd=4\r\n"},
        {"blank lines and lines without = go", "x=0\r\n\r\n[k]\r\nno equals\r\na=1\r\n\r\n[abc]\r\nb=2\r\n",
         "x=0\r\n[k]\r\na=1\r\n"},
        {"only section", "[abc]\r\nb=2\r\n", "\r\n"},
        {"CR endings", "[abc]\rb=2\r[k]\ra=1\r", "[k]\r\na=1\r\n"},
        {"indented headers", "  [abc]\r\nb=2\r\n\t[k]\r\na=1\r\n", "\t[k]\r\na=1\r\n"},
    };
    for (const auto& c : cas) {
        const QString f = fichier(c.avant);
        EXPECT_TRUE(SupprimerSectionINI(QStringLiteral("abc"), f)) << c.nom;
        EXPECT_EQ(lireOctets(f), c.apres) << c.nom;
    }
    EXPECT_FALSE(SupprimerSectionINI(QStringLiteral("abc"), chemin(QStringLiteral("absent.ini"))));
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("absent.ini"))));
}

TEST_F(Ini, RenamesTheFirstSectionOfThatExactName) {
    struct Cas { const char* nom; QByteArray avant; QByteArray apres; };
    const Cas cas[] = {
        {"first only", "[old]\r\na=1\r\n[old]\r\nb=2\r\n", "[new]\r\na=1\r\n[old]\r\nb=2\r\n"},
        {"case counts", "[OLD]\r\na=1\r\n", "[OLD]\r\na=1\r\n"},
        {"trailing line ends become one", "[old]\r\na=1\r\n\r\n\r\n", "[new]\r\na=1\r\n"},
        {"not found still rewrites ends", "[x]\r\na=1\r\n\r\n\r\n", "[x]\r\na=1\r\n"},
        {"a value naming it stays", "[x]\r\nnote=see [old]\r\n[old]\r\na=1\r\n", "[x]\r\nnote=see [old]\r\n[new]\r\na=1\r\n"},
        {"LF endings, indented header", "[x]\n  [old] ; comment\na=1\n", "[x]\r\n  [new] ; comment\r\na=1\r\n"},
    };
    for (const auto& c : cas) {
        const QString f = fichier(c.avant);
        EXPECT_TRUE(RenommerSectionINI(QStringLiteral("old"), QStringLiteral("new"), f)) << c.nom;
        EXPECT_EQ(lireOctets(f), c.apres) << c.nom;
    }
    EXPECT_TRUE(RenommerSectionINI(QStringLiteral("old"), QStringLiteral("new"), chemin(QStringLiteral("absent.ini"))));
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("absent.ini"))));

    // A new name that would end the header early or split its line is refused.
    const QByteArray avant("[old]\r\na=1\r\n\r\n");
    for (const char* nom : {"x]y", "x\ny", "x\r\ny"}) {
        const QString f = fichier(avant);
        EXPECT_FALSE(RenommerSectionINI(QStringLiteral("old"), QString::fromUtf8(nom), f)) << nom;
        EXPECT_EQ(lireOctets(f), avant) << nom;
    }
}

TEST_F(Ini, NamesHoldingBracketsOrEqualsSignsStayReadable) {
    // What may be written can be read back; what cannot be read back is refused.
    const QString f = chemin(QStringLiteral("noms.ini"));
    struct Cas { const char* section; const char* cle; };
    const Cas cas[] = {{"[a", "k"}, {"a=b", "k"}, {"a[b", "k]"}, {"s", "k[x"}, {"s", "]"}};
    int n = 0;
    for (const auto& c : cas) {
        const QString v = QStringLiteral("v%1").arg(n++);
        ASSERT_TRUE(EcrireINI(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle), v)) << c.section << "/" << c.cle;
        EXPECT_EQ(LireINI(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle)), v) << c.section << "/" << c.cle;
    }
    // Every value written is still there after all the writes.
    n = 0;
    for (const auto& c : cas)
        EXPECT_EQ(LireINI(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle)), QStringLiteral("v%1").arg(n++));
    // Reading a name that no header can hold gives "" and creates nothing.
    EXPECT_EQ(LireINI(f, QStringLiteral("a]b"), QStringLiteral("k")), QString());
    EXPECT_EQ(LireINI(chemin(QStringLiteral("absent.ini")), QStringLiteral("a]b"), QStringLiteral("k")), QString());
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("absent.ini"))));
}

TEST_F(Ini, SurvivesDamagedAndHugeFiles) {
    // Binary garbage: reads give "", and a write still works.
    QByteArray garbage(64 * 1024, '\0');
    QRandomGenerator rng(42);
    for (auto& b : garbage) b = char(rng.bounded(256));
    const QString g = ecrireFichier(QStringLiteral("garbage.ini"), garbage);
    EXPECT_EQ(LireINI(g, QStringLiteral("A"), QStringLiteral("k")), QString());
    EXPECT_TRUE(EcrireINI(g, QStringLiteral("Zz9"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(LireINI(g, QStringLiteral("Zz9"), QStringLiteral("k")), QStringLiteral("v"));

    // No section at all.
    const QString s = ecrireFichier(QStringLiteral("nosec.ini"), "a=1\r\nb=2\r\n");
    EXPECT_EQ(LireINI(s, QStringLiteral("a"), QStringLiteral("a")), QString());
    EXPECT_EQ(IniFile::sections(s).size(), 0);

    // 50 MB: one long value in the middle is read whole.
    QByteArray big;
    big.reserve(51 * 1024 * 1024);
    big += "[head]\r\nk=1\r\n[big]\r\nv=";
    big += QByteArray(50 * 1024 * 1024, 'x');
    big += "\r\n[tail]\r\nt=end\r\n";
    const QString b = ecrireFichier(QStringLiteral("big.ini"), big);
    EXPECT_EQ(LireINI(b, QStringLiteral("tail"), QStringLiteral("t")), QStringLiteral("end"));
    EXPECT_EQ(LireINI(b, QStringLiteral("big"), QStringLiteral("v")).size(), 50 * 1024 * 1024);
}

TEST_F(Ini, SeesChangesMadeBehindItsBack) {
    const QString f = fichier("[A]\r\nk=1\r\n");
    EXPECT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("[A]\r\nk=22\r\n");  // another size
    q.close();
    EXPECT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("22"));
}

TEST_F(Ini, SettingsFileDefaultsWithNoFile) {
    using namespace ConfigUtilisateur;
    ASSERT_FALSE(QFileInfo::exists(Fichier_INI));
    // GHS, 5 recent files, tooltips shown, EAN8 at 0 degrees with heights 24 and 12.
    EXPECT_EQ(SystemeSGHDefaut, QStringLiteral("1"));
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, SystemeSGH), QString());
    EXPECT_EQ(LireEntier(FichiersEtiquettes, MROF, kMROFDefaut, kMROFMin, kMROFMax), 5);
    EXPECT_TRUE(LireInterrupteur(Preferences, ShowToolTip, kShowToolTipDefaut));
    EXPECT_TRUE(LireInterrupteur(Preferences, ShowMROF, kShowMROFDefaut));
    EXPECT_EQ(LireEntier(Preferences, TypeBarCode, kTypeBarCodeDefaut, 0, kTypeBarCodeMax), 1);
    EXPECT_EQ(LireEntier(Preferences, OrientationBarCode, kOrientationBarCodeDefaut, 0, kOrientationBarCodeMax), 0);
    EXPECT_EQ(LireEntier(Preferences, HauteurBarCode, kHauteurBarCodeDefaut, 0, 1000), 24);
    EXPECT_EQ(LireEntier(Preferences, HauteurTexteBarCode, kHauteurTexteBarCodeDefaut, 0, 1000), 12);
    EXPECT_FALSE(QFileInfo::exists(Fichier_INI));  // reading creates nothing
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SystemeSGH, SystemeSGHDefaut));
    EXPECT_TRUE(QFileInfo::exists(Fichier_INI));
    EXPECT_EQ(lireOctets(Fichier_INI), encodeCp1252(QStringLiteral("[Préférences]\r\nSystème SGH=1\r\n")));

    // Key names as the Windows version wrote them.
    EXPECT_EQ(CleFichierRecent(15), QStringLiteral("File15"));
    EXPECT_EQ(SectionPolice(11), QStringLiteral("Font11"));
    EXPECT_EQ(CleEntete(0, 13), QStringLiteral("Entete013"));
    EXPECT_EQ(CleEntete(1, 10), QStringLiteral("Entete110"));
    EXPECT_EQ(CleLargeurColonne(3), QStringLiteral("ColW3"));
    EXPECT_EQ(CleColorFondTitre(4), QStringLiteral("ColorFondTitre4"));

    // Out-of-range values take the default (junk reads as 0, here out of range too); "0" and
    // other values switch off.
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("99")));
    EXPECT_EQ(LireEntier(FichiersEtiquettes, MROF, kMROFDefaut, kMROFMin, kMROFMax), 5);
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("abc")));
    EXPECT_EQ(LireEntier(FichiersEtiquettes, MROF, kMROFDefaut, kMROFMin, kMROFMax), 5);
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral(" 12 ")));
    EXPECT_EQ(LireEntier(FichiersEtiquettes, MROF, kMROFDefaut, kMROFMin, kMROFMax), 12);
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ShowToolTip, QStringLiteral("yes")));
    EXPECT_FALSE(LireInterrupteur(Preferences, ShowToolTip, true));
}

TEST_F(Ini, StatementFileGivesH350InFrench) {
    const QString f = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
    ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_EQ(LireINI(f, QStringLiteral("Specifique8-20"), QStringLiteral("Code")), QStringLiteral("H350"));
    EXPECT_TRUE(LireINI(f, QStringLiteral("Specifique8-20"), QStringLiteral("FR")).startsWith(QStringLiteral("Peut provoquer le cancer")));
    EXPECT_TRUE(LireINI(f, QStringLiteral("Specifique8-20"), QStringLiteral("DE")).startsWith(QStringLiteral("Kann Krebs erzeugen")));
}

TEST_F(Ini, NoBreakSpaceAtTheEndsOfAValueIsKept) {
    // A range whose "from" is empty starts with Chr(160); a list may end with one.
    const QString f = fichier("[A]\r\n");
    const QString valeurs[] = {Chr(160) + QStringLiteral("0,81"), QStringLiteral("0,79") + Chr(160), Chr(160)};
    for (const QString& v : valeurs) {
        ASSERT_TRUE(EcrireINI(f, QStringLiteral("A"), QStringLiteral("k"), v));
        IniFile::viderCache();
        EXPECT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("k")), v);
    }
    EXPECT_EQ(LireINI(fichier("[A]\r\nk = \t x \t\r\n"), QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("x"));
}

TEST_F(Ini, FullDiskLeavesTheFileAsItWas) {
    const QByteArray avant("[A]\r\nx=1\r\n");
    const QString f = fichier(avant);
    {
        DisquePlein plein(64);
        EXPECT_FALSE(EcrireINI(f, QStringLiteral("A"), QStringLiteral("y"), QString(200, QLatin1Char('v'))));
    }
    EXPECT_EQ(lireOctets(f), avant);
    IniFile::viderCache();
    EXPECT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("y")), QString());
}

TEST_F(Ini, SeesSameSizeRewritesMadeAtOnce) {
    // Where file times advance by clock ticks (Debian 12's kernel), the rewrite below keeps the
    // size, the file and, within the tick, every time stamp of the first write.
    for (int i = 0; i < 50; ++i) {
        const QString f = fichier("[A]\r\nk=1\r\n");
        ASSERT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
        QFile q(f);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("[A]\r\nk=2\r\n");  // same size, same file, within the same clock tick
        q.close();
        ASSERT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2")) << "round " << i;
    }
}

TEST_F(Ini, SeesSameSizeRewritesRightAfterItsOwnWrite) {
    // A file of the temporary folders (as this test's folder is, and the working document of
    // the label) written by the layer, then at once by the program's file writer with the same
    // size: removed and made anew as the working document is (the system then often gives the
    // new file the number of the old one), or replaced. Where file times advance by clock
    // ticks, either can keep every stamp of the layer's write.
    struct Cas {
        const char* nom;
        std::function<void(const QString&, const QByteArray&)> ecrireAutrement;
    };
    const Cas cas[] = {
        {"removed and made anew",
         [](const QString& f, const QByteArray& o) {
             ASSERT_TRUE(QFile::remove(f));
             ASSERT_TRUE(Remplacer_Fichier(f, o));
         }},
        {"replaced", [](const QString& f, const QByteArray& o) { ASSERT_TRUE(Remplacer_Fichier(f, o)); }},
    };
    const QString f = chemin(QStringLiteral("document.sgh"));
    ASSERT_TRUE(f.startsWith(QDir::tempPath() + u'/'));
    for (const Cas& c : cas)
        for (int i = 0; i < 50; ++i) {
            QFile::remove(f);
            ASSERT_TRUE(EcrireINI(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
            ASSERT_EQ(lireOctets(f), QByteArray("[A]\r\nk=1\r\n"));
            c.ecrireAutrement(f, "[A]\r\nk=2\r\n");
            ASSERT_EQ(LireINI(f, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("2")) << c.nom << ", round " << i;
        }
}

TEST_F(Ini, LongRandomSessionsAgreeWithASimpleModel) {
    // Thousands of writes, deletions, renames and reads in random order, checked against a
    // plain model of sections and keys (names compared without letter case) after each step
    // and, at the end, against a fresh read of the file.
    struct Section {
        QString nom;
        std::vector<std::pair<QString, QString>> cles;
    };
    std::vector<Section> modele;
    auto trouverSection = [&](const QString& nom) -> Section* {
        for (auto& s : modele)
            if (s.nom.compare(nom, Qt::CaseInsensitive) == 0) return &s;
        return nullptr;
    };
    auto valeurModele = [&](const QString& sec, const QString& cle) {
        if (Section* s = trouverSection(sec))
            for (const auto& [k, v] : s->cles)
                if (k.compare(cle, Qt::CaseInsensitive) == 0) return v;
        return QString();
    };

    QRandomGenerator rng(2024);
    const QString f = chemin(QStringLiteral("session.ini"));
    const QStringList noms = {"Alpha", "beta", "Gamma", "Préférences", "Font3", "Fichiers étiquettes", "x"};
    const QStringList cles = {"k", "Key", "Système SGH", "File1", "a b", "Entete013"};
    const QStringList valeurs = {"1", "0", "valeur", "é à ç € œ", "α-Pinène", "deux\nlignes", "a\r\nb\rc", "x=y", "[z]", "; pas un commentaire"};
    int renommages = 0;
    for (int etape = 0; etape < 3000; ++etape) {
        const int op = static_cast<int>(rng.bounded(100));
        QString sec = noms[rng.bounded(noms.size())];
        if (rng.bounded(2)) sec = rng.bounded(2) ? sec.toUpper() : sec.toLower();
        const QString cle = cles[rng.bounded(cles.size())];
        if (op < 55) {
            QString v = valeurs[rng.bounded(valeurs.size())];
            ASSERT_TRUE(EcrireINI(f, sec, cle, v)) << etape;
            v.replace(QLatin1String("\r\n"), Chr(160)).replace(u'\r', ChrC(160)).replace(u'\n', ChrC(160));
            Section* s = trouverSection(sec);
            if (!s) {
                modele.push_back({sec, {}});
                s = &modele.back();
            }
            bool trouve = false;
            for (auto& [k, val] : s->cles)
                if (k.compare(cle, Qt::CaseInsensitive) == 0) {
                    val = v;
                    trouve = true;
                }
            if (!trouve) s->cles.emplace_back(cle, v);
        } else if (op < 75) {
            ASSERT_TRUE(SupprimerCleINI(f, sec, cle)) << etape;
            if (Section* s = trouverSection(sec))
                std::erase_if(s->cles, [&](const auto& kv) { return kv.first.compare(cle, Qt::CaseInsensitive) == 0; });
        } else if (op < 80 && QFileInfo::exists(f)) {
            ASSERT_TRUE(SupprimerSectionINI(sec, f)) << etape;
            std::erase_if(modele, [&](const Section& s) { return s.nom.compare(sec, Qt::CaseInsensitive) == 0; });
        } else if (op < 84 && QFileInfo::exists(f)) {
            // Rename a section, spelled as in the file, to a name not used yet.
            if (modele.empty()) continue;
            Section& s = modele[rng.bounded(static_cast<int>(modele.size()))];
            const QString nouveau = QStringLiteral("Renommée %1").arg(++renommages);
            ASSERT_TRUE(RenommerSectionINI(s.nom, nouveau, f)) << etape;
            s.nom = nouveau;
        } else if (op < 86) {
            IniFile::viderCache();
        } else {
            EXPECT_EQ(LireINI(f, sec, cle), valeurModele(sec, cle)) << etape << " " << sec.toStdString() << "/" << cle.toStdString();
        }
    }
    IniFile::viderCache();
    for (const Section& s : modele)
        for (const auto& [k, v] : s.cles) EXPECT_EQ(LireINI(f, s.nom, k), v) << s.nom.toStdString() << "/" << k.toStdString();
    // Every line of the file is a header or a key line: nothing was split.
    for (const QString& l : IniFile::decouperLignes(decodeDataFile(lireOctets(f))))
        EXPECT_TRUE(l.startsWith(u'[') || l.contains(u'=')) << l.toStdString();
}

// The first value read from a file comes from one pass over its bytes; later look-ups of other
// sections come from the index. Both give the same answers, for every line the profile
// semantics know.
TEST_F(Ini, FirstReadAndIndexedReadsAgree) {
    const QByteArray texte =
        "; comment\r\n[ Produit ]\r\n  Nom = Ac\xe9tone  \r\n;Nom=comment\xe9" "e\r\nnom=second\r\nVide=\r\nSans egal\r\n"
        "CAS=67-64-1\n[x]=y\r\n[produit]\r\nNom=ignor\xe9" "e\r[Autre]\r\nA=1\r\n[Cr\xa0" "Chr]\r\nB=\xe9t\xe9\r\n";
    const QString fichiers[] = {ecrireFichier(QStringLiteral("cp.ini"), texte),
                                ecrireFichier(QStringLiteral("utf8.ini"), "\xEF\xBB\xBF" + decodeCp1252(texte).toUtf8())};
    struct Cas { const char* section; const char* cle; };
    const Cas cas[] = {{"produit", "NOM"}, {"Produit", "Vide"}, {"PRODUIT", "cas"}, {"produit", "Sans egal"}, {"x", "y"},
                       {"Autre", "A"}, {"Cr\xc2\xa0" "Chr", "B"}, {"Absente", "A"}, {"Produit", "Absente"}};
    for (const QString& f : fichiers) {
        for (const Cas& c : cas) {
            IniFile::viderCache();
            const QString premier = IniFile::lire(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle));
            IniFile::lire(f, QStringLiteral("Autre"), QStringLiteral("A"));  // indexes the file
            IniFile::lire(f, QStringLiteral("Encore"), QStringLiteral("A"));
            EXPECT_EQ(IniFile::lire(f, QString::fromUtf8(c.section), QString::fromUtf8(c.cle)), premier) << c.section << " " << c.cle;
        }
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("produit"), QStringLiteral("nom")), QStringLiteral("Acétone"));
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("produit"), QStringLiteral("CAS")), QStringLiteral("67-64-1"));
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("Cr\u00a0Chr"), QStringLiteral("B")), QStringLiteral("été"));
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("Autre"), QStringLiteral("A")), QStringLiteral("1"));
    }
}

// A file whose name is near the system's limit of 255 bytes (a label picture named after a
// long product name) is written and replaced like any other: kept permissions, no hidden
// file left beside it; a full disk leaves the old bytes.
TEST_F(Ini, ReplacesAFileWhoseNameIsNearTheLimit) {
    const QString dossier = chemin(QStringLiteral("images/"));
    QDir().mkpath(dossier);
    for (int octets : {248, 249, 251, 255}) {
        SCOPED_TRACE(octets);
        // "é" takes two bytes: the name's length in bytes is what counts.
        const QString nom = QStringLiteral("é") + QString(octets - 2 - 4, u'x') + QStringLiteral(".bmp");
        ASSERT_EQ(QFile::encodeName(nom).size(), octets);
        const QString p = dossier + nom;
        ASSERT_TRUE(Remplacer_Fichier(p, "premier"));
        EXPECT_EQ(lireOctets(p), QByteArray("premier"));
        ASSERT_TRUE(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(Remplacer_Fichier(p, "second"));
        EXPECT_EQ(lireOctets(p), QByteArray("second"));
        const auto tous = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(p).permissions() & tous, QFile::ReadOwner | QFile::WriteOwner);
        {
            DisquePlein plein(3);
            EXPECT_FALSE(Remplacer_Fichier(p, "troisième, trop long"));
        }
        EXPECT_EQ(lireOctets(p), QByteArray("second"));
        EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{nom});
        QFile::remove(p);
    }
}

// A file whose path is near the system's limit on a path (a storage folder deep in a tree) is
// written and replaced while its path fits with a hidden temporary name beside it, though the
// one made from its name would not: no hidden file is left. Where no temporary name fits
// beside it, the write fails and says that the name is too long; nothing is made.
TEST_F(Ini, ReplacesAFileWhosePathIsNearTheLimit) {
    const QString nom = QStringLiteral("Inconnu.sgh");
    const int cache = int(std::strlen("/.kordavin-XXXXXX"));
    for (int marge : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        // The file's path is `marge` bytes shorter than the longest the system takes.
        const int longueur = kCheminMax - marge - 1 - int(nom.size());
        SCOPED_TRACE(marge);
        const QString dossier = dossierDeLongueur(chemin(QStringLiteral("long%1").arg(marge)), longueur);
        const QString p = dossier + u'/' + nom;
        ASSERT_EQ(QFile::encodeName(p).size(), kCheminMax - marge);
        QString raison;
        if (longueur + cache > kCheminMax) {
            EXPECT_FALSE(Remplacer_Fichier(p, "premier", &raison));
            EXPECT_EQ(raison, QStringLiteral("Le nom du fichier est trop long")) << raison.toStdString();
        } else {
            ASSERT_TRUE(Remplacer_Fichier(p, "premier", &raison)) << raison.toStdString();
            EXPECT_EQ(lireOctets(p), QByteArray("premier"));
            ASSERT_TRUE(Remplacer_Fichier(p, "second", &raison)) << raison.toStdString();
            EXPECT_EQ(lireOctets(p), QByteArray("second"));
            ASSERT_TRUE(IniFile::ecrire(p, QStringLiteral("FDS"), QStringLiteral("Sec1_5"), QStringLiteral("01 45 42 59 59")));
            EXPECT_EQ(IniFile::lire(p, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), QStringLiteral("01 45 42 59 59"));
        }
        EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  longueur + cache > kCheminMax ? QStringList() : QStringList{nom});
    }
}

// A short section is searched line by line, a long one through an index of its keys: both find
// the same key for every spelling (letter case, blanks, non-ASCII letters, comments, a second
// key of the same name), in the parsed file, inside a Lot and in the file a Lot wrote.
TEST_F(Ini, ShortAndLongSectionsFindTheSameKeys) {
    const QByteArray cles =
        "  Syst\xe8me SGH = un \r\n;Nom=commentaire\r\nNom=premier\r\nNOM=second\r\nSans egal\r\n\xc9tat=\xe9t\xe9\r\n"
        "c==5\r\ncx=6\r\nab =2\r\nCol6=274 640D\r\nKelvin=K\r\n";
    QByteArray remplissage;
    for (int i = 0; i < 40; ++i) remplissage += "Rempli" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    const QString fichiers[] = {ecrireFichier(QStringLiteral("courte.ini"), "[S]\r\n" + cles + "[T]\r\nA=1\r\n"),
                                ecrireFichier(QStringLiteral("longue.ini"), "[S]\r\n" + remplissage + cles + "[T]\r\nA=1\r\n")};
    struct Cas { const char* cle; const char* attendu; bool existe; };
    const Cas cas[] = {{"syst\xc3\xa8me sgh", "un", true}, {"SYST\xc3\x88ME SGH", "un", true}, {"nom", "premier", true},
                       {" Nom ", "premier", true},        {"\xc3\xa9tat", "\xc3\xa9t\xc3\xa9", true},
                       {"\xc3\x89TAT", "\xc3\xa9t\xc3\xa9", true}, {"col6", "274 640D", true},
                       {"Sans egal", "", false},          {";Nom", "", false}, {"Syst\xc3\xa8me", "", false},
                       {"Col", "", false},                {"Col66", "", false},
                       {"\xe2\x84\xaa" "ELVIN", "K", true},  // the Kelvin sign folds to "k"
                       {"\xc2\xa0Kelvin", "K", true},
                       // "=" right after the key's length, an earlier "=", a blank before "=".
                       {"cx", "6", true}, {"c", "=5", true}, {"c=", "", false}, {"AB", "2", true}};
    for (const QString& f : fichiers) {
        const auto verifier = [&](const char* quand) {
            for (const Cas& c : cas) {
                const QString cle = QString::fromUtf8(c.cle);
                EXPECT_EQ(IniFile::lire(f, QStringLiteral("s"), cle), QString::fromUtf8(c.attendu)) << quand << " " << c.cle;
                EXPECT_EQ(IniFile::existe(f, QStringLiteral("S"), cle), c.existe) << quand << " " << c.cle;
            }
        };
        IniFile::viderCache();
        IniFile::lire(f, QStringLiteral("T"), QStringLiteral("A"));  // indexes the file
        verifier("parsed");
        {
            IniFile::Lot lot(f);
            ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("S"), QStringLiteral("COL6"), QStringLiteral("274 640D SP9")));
            ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("s"), QStringLiteral("nom"), QStringLiteral("premier")));
            EXPECT_EQ(IniFile::lire(f, QStringLiteral("S"), QStringLiteral("col6")), QStringLiteral("274 640D SP9"));
            ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("S"), QStringLiteral("Col6"), QStringLiteral("274 640D")));
            ASSERT_TRUE(lot.valider());
        }
        verifier("written by a Lot");
        // The key keeps its spelling and its place: the file is the one it was.
        EXPECT_TRUE(lireOctets(f).contains("\r\nCol6=274 640D\r\nKelvin=K\r\n[T]"));
        IniFile::viderCache();
        verifier("read again");
    }
}

// A byte that is not text (in a file marked UTF-8, a byte that is part of no UTF-8 character;
// in any file, a NUL byte) reads as one U+FFFD, the program's stand-in, at every read of the
// key: the first one, one after another section was read, one after another key was written,
// and one after the cache was emptied. A U+FFFD the file holds as a character stays one.
TEST_F(Ini, BytesThatAreNotTextReadAsOneStandInEachAtEveryRead) {
    const QString remplace(QChar(0xFFFD));
    const QString attendu = QStringLiteral("x") + remplace + QStringLiteral("y") + remplace + remplace + QStringLiteral("é") + remplace;
    for (const char* marque : {"\xEF\xBB\xBF", ""}) {
        SCOPED_TRACE(*marque ? "UTF-8" : "Windows-1252");
        const bool utf8 = *marque;
        QByteArray contenu = QByteArray(marque) + "[a]\r\nk=x";
        contenu += utf8 ? QByteArray("\xFF" "y\xE2\x82") + QByteArray("\xC3\xA9\xEF\xBF\xBD") : QByteArray("\x00" "y\x00\x00\xE9\x00", 6);
        contenu += "\r\n[b]\r\nm=1\r\n";
        const QString f = fichier(contenu);
        const QString& voulu = attendu;
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("k")), voulu);
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("b"), QStringLiteral("m")), QStringLiteral("1"));
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("k")), voulu);
        ASSERT_EQ(IniFile::entrees(f, QStringLiteral("a")).size(), 1u);
        EXPECT_EQ(IniFile::entrees(f, QStringLiteral("a"))[0].second, voulu);
        ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("b"), QStringLiteral("m"), QStringLiteral("2")));
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("k")), voulu);
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("k")), voulu);
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("b"), QStringLiteral("m")), QStringLiteral("2"));
    }
}

namespace {

// A piece of a value as the test writes it: its bytes, and what a read gives for them (text
// for text, one U+FFFD per byte that is not text, written here from that rule).
struct Piece {
    QByteArray octets;
    QString lu;
};

Piece texte(const QString& t, bool utf8) { return {utf8 ? t.toUtf8() : encodeCp1252(t), t}; }
Piece degat(const QByteArray& o, int remplacants) { return {o, QString(remplacants, QChar(0xFFFD))}; }

}  // namespace

// Over generated files of both encodings whose values hold damaged bytes: each key reads the
// same value at every read (first read, again after the other sections were read, after
// another key was written, after the cache was emptied, and through `entrees`), and that value
// is the rule's: text as written, one U+FFFD per byte that is not text, blanks at the ends off.
PROPRIETE_F(IniPropriete, Ini, ChaqueCleSeLitToujoursPareil, 200, 5000) {
    const bool utf8 = *rc::gen::arbitrary<bool>();
    // Every damage starts with a byte that cannot continue a character, so that the stand-ins
    // of two pieces side by side add up.
    std::vector<Piece> degats = {degat(QByteArray("\x00", 1), 1)};
    if (utf8) {
        for (const Piece& d : {degat("\xFF", 1), degat("\xFE", 1), degat("\xC3", 1), degat("\xE2\x82", 2), degat("\xC0\x80", 2),
                               degat("\xED\xA0\x80", 3), degat("\xF5\x80\x80\x80", 4), degat("\xF0\x9F\x98", 3)})
            degats.push_back(d);
    }
    std::vector<Piece> textes;
    for (const QString& t : {QStringLiteral("a"), QStringLiteral("Zé"), QStringLiteral("€"), QStringLiteral(" "), QStringLiteral("x y"),
                             QStringLiteral("\u0178\u00A0"), QStringLiteral(";[]")})
        textes.push_back(texte(t, utf8));
    if (utf8) textes.push_back(texte(QStringLiteral("\uFFFD\U0001F600"), true));
    // The five bytes Windows-1252 gives no character: label documents and settings files read
    // them, through this layer, as the characters Windows gives them (U+0081...), as they
    // always have; only the substance table's own readers take them for damage.
    else textes.push_back({QByteArray("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D")});
    auto piece = rc::gen::weightedOneOf<Piece>({{2, rc::gen::elementOf(textes)}, {1, rc::gen::elementOf(degats)}});

    struct Cle {
        QString section, cle, valeur;
    };
    std::vector<Cle> cles;
    QByteArray contenu = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const int nSections = *rc::gen::inRange(1, 4);
    for (int s = 0; s < nSections; ++s) {
        const QString sec = QStringLiteral("s%1").arg(s);
        contenu += "[" + sec.toLatin1() + "]\r\n";
        const int nCles = *rc::gen::inRange(1, 4);
        for (int k = 0; k < nCles; ++k) {
            const QString cle = QStringLiteral("k%1").arg(k);
            const auto pieces = *rc::gen::container<std::vector<Piece>>(*rc::gen::inRange(0, 6), piece);
            QByteArray octets;
            QString lu;
            for (const Piece& p : pieces) {
                octets += p.octets;
                lu += p.lu;
            }
            contenu += cle.toLatin1() + "=" + octets + "\r\n";
            cles.push_back({sec, cle, proprietes::CommeLu(lu)});
        }
    }
    const QString f = fichier(contenu);
    const auto ordre = *rc::gen::container<std::vector<size_t>>(cles.size() * 2, rc::gen::inRange<size_t>(0, cles.size()));
    auto toutLire = [&](const char* quand, int sauf) {
        for (size_t i : ordre) {
            if (int(i) == sauf) continue;
            const QString v = IniFile::lire(f, cles[i].section, cles[i].cle);
            RC_LOG() << quand << " " << cles[i].section.toStdString() << "/" << cles[i].cle.toStdString() << "\n";
            RC_ASSERT(v == cles[i].valeur);
        }
        for (int s = 0; s < nSections; ++s) {
            const QString sec = QStringLiteral("s%1").arg(s);
            for (const auto& [cle, valeur] : IniFile::entrees(f, sec))
                for (size_t i = 0; i < cles.size(); ++i)
                    if (int(i) != sauf && cles[i].section == sec && cles[i].cle == cle) RC_ASSERT(valeur == cles[i].valeur);
        }
    };
    toutLire("premières lectures", -1);
    // Another key written: a new one, or one of the file's (whose value is then the new one).
    const int ecrite = *rc::gen::inRange(-1, int(cles.size()));
    const QString section = ecrite < 0 ? QStringLiteral("s0") : cles[size_t(ecrite)].section;
    const QString cle = ecrite < 0 ? QStringLiteral("nouvelle") : cles[size_t(ecrite)].cle;
    RC_ASSERT(IniFile::ecrire(f, section, cle, QStringLiteral("v")));
    RC_ASSERT(IniFile::lire(f, section, cle) == QStringLiteral("v"));
    toutLire("après une écriture", ecrite);
    IniFile::viderCache();
    toutLire("relu du disque", ecrite);
}

// Over generated roads of writes of one small file of the temporary folders (as the working
// document of the label is written): by the INI layer, by the program's file writer over the
// file or after removing it, and removals, with values of one character so that sizes repeat.
// Every read gives the value the last writer put there (nothing once the file is removed).
PROPRIETE_F(IniPropriete, Ini, ChaqueLectureDonneLaDerniereEcriture, 100, 3000) {
    const QString f = chemin(QStringLiteral("document.sgh"));
    QString attendu;
    const int etapes = *rc::gen::inRange(1, 30);
    for (int i = 0; i < etapes; ++i) {
        const int ecrivain = *rc::gen::inRange(0, 4);
        const QString v(QChar(char16_t(u'0' + *rc::gen::inRange(0, 10))));
        const QByteArray octets = "[A]\r\nk=" + v.toLatin1() + "\r\n";
        switch (ecrivain) {
        case 0:
            RC_LOG() << "EcrireINI " << v.toStdString() << "\n";
            RC_ASSERT(EcrireINI(f, QStringLiteral("A"), QStringLiteral("k"), v));
            attendu = v;
            break;
        case 1:
        case 2:
            RC_LOG() << (ecrivain == 1 ? "removed, then " : "") << "Remplacer_Fichier " << v.toStdString() << "\n";
            if (ecrivain == 1) QFile::remove(f);
            RC_ASSERT(Remplacer_Fichier(f, octets));
            attendu = v;
            break;
        default:
            RC_LOG() << "removed\n";
            QFile::remove(f);
            attendu = QString();
        }
        RC_ASSERT(LireINI(f, QStringLiteral("A"), QStringLiteral("k")) == attendu);
    }
}

// A write changes only the lines of the key it writes (and the header it adds): every other
// line keeps its bytes, those that are not text included ("\xFF", a lone "\xC3", a NUL), also
// when the write turns a Windows-1252 file into UTF-8 (a letter is then written in UTF-8, a
// byte that is not text stays that one byte). The expected bytes are written out here; the
// damaged values read as one U+FFFD per byte before and after the write, from the cache and
// from the disk.
TEST_F(Ini, AWriteKeepsTheBytesOfEveryOtherLine) {
    const QByteArray bom("\xEF\xBB\xBF");
    // Bytes of a literal, NUL included.
    const auto o = []<size_t N>(const char (&s)[N]) { return QByteArray(s, qsizetype(N - 1)); };
    // The damaged section, as the file holds it in each encoding (in Windows-1252, "\xFF" and
    // "\xC3" are the letters "ÿ" and "Ã": text, written in UTF-8 as such when the file turns).
    const QByteArray abimeUtf8 = o("[a]\r\nk=x\xFFy\r\nm=\xC3\r\nn=a\x00" "b\r\n");
    const QByteArray abimeCp = o("[a]\r\nk=x\xFFy\r\nm=\xC3\r\nn=a\x00" "b\r\n");
    const QByteArray abimeCpEnUtf8 = o("[a]\r\nk=x\xC3\xBFy\r\nm=\xC3\x83\r\nn=a\x00" "b\r\n");
    const QString fffd(QChar(0xFFFD));
    struct Cas {
        const char* nom;
        bool utf8;  // the file as made
        std::function<bool(const QString&)> ecrire;
        QByteArray apres;  // the whole file after the write
    };
    const auto e = [](const char* s, const char* k, const QString& v) {
        return [=](const QString& f) { return IniFile::ecrire(f, QString::fromUtf8(s), QString::fromUtf8(k), v); };
    };
    const QString alpha = QStringLiteral("α");
    const Cas cas[] = {
        {"UTF-8, existing key", true, e("b", "v", QStringLiteral("2")), bom + abimeUtf8 + "[b]\r\nv=2\r\n"},
        {"UTF-8, new key", true, e("b", "w", QStringLiteral("é")), bom + abimeUtf8 + "[b]\r\nv=1\r\nw=\xC3\xA9\r\n"},
        {"UTF-8, new section", true, e("c", "z", alpha), bom + abimeUtf8 + "[b]\r\nv=1\r\n[c]\r\nz=\xCE\xB1\r\n"},
        {"UTF-8, key of the damaged section", true, e("a", "m", QStringLiteral("é")),
         bom + o("[a]\r\nk=x\xFFy\r\nm=\xC3\xA9\r\nn=a\x00" "b\r\n") + "[b]\r\nv=1\r\n"},
        {"UTF-8, key removed", true, [](const QString& f) { return IniFile::supprimerCle(f, QStringLiteral("b"), QStringLiteral("v")); },
         bom + abimeUtf8 + "[b]\r\n"},
        {"UTF-8, section replaced", true,
         [](const QString& f) { return IniFile::remplacerSection(f, QStringLiteral("b"), {{QStringLiteral("v"), QStringLiteral("3")}}); },
         bom + abimeUtf8 + "[b]\r\nv=3\r\n"},
        {"UTF-8, in a Lot", true,
         [](const QString& f) {
             IniFile::Lot lot(f);
             return IniFile::ecrire(f, QStringLiteral("b"), QStringLiteral("v"), QStringLiteral("4")) &&
                    IniFile::ecrire(f, QStringLiteral("b"), QStringLiteral("w"), QStringLiteral("5")) && lot.valider();
         },
         bom + abimeUtf8 + "[b]\r\nv=4\r\nw=5\r\n"},
        {"Windows-1252, existing key", false, e("b", "v", QStringLiteral("2")), abimeCp + "[b]\r\nv=2\r\n"},
        {"Windows-1252 turned UTF-8", false, e("b", "v", alpha), bom + abimeCpEnUtf8 + "[b]\r\nv=\xCE\xB1\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = fichier((c.utf8 ? bom + abimeUtf8 : abimeCp) + "[b]\r\nv=1\r\n");
        const QString k = c.utf8 ? QStringLiteral("x") + fffd + QStringLiteral("y") : QStringLiteral("xÿy");
        const QString m = c.utf8 ? fffd : QStringLiteral("Ã");
        const QString n = QStringLiteral("a") + fffd + QStringLiteral("b");
        auto verifier = [&](const char* quand) {
            SCOPED_TRACE(quand);
            EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("k")), k);
            if (lireOctets(f).contains("m=\xC3\r")) EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("m")), m);
            EXPECT_EQ(IniFile::lire(f, QStringLiteral("a"), QStringLiteral("n")), n);
        };
        verifier("before");
        ASSERT_TRUE(c.ecrire(f));
        EXPECT_EQ(lireOctets(f), c.apres);
        verifier("after, from the cache");
        IniFile::viderCache();
        verifier("after, from the disk");
    }
    // Lines of one text whose damage is other bytes: the write replaces the first, removes its
    // later copy and leaves the third (in a second section of that name, never read) with its
    // own bytes. And a UTF-8 file whose letters Windows-1252 could hold stays UTF-8: its other
    // lines keep their bytes.
    const struct {
        QByteArray avant;
        const char* section;
        QString valeur;
        QByteArray apres;
    } autres[] = {
        {bom + o("[s1]\r\n[ s0 ]\r\nk0=\xFF\xF0\x9F\x98\r\nk0=\xFE\xF0\x9F\x98\r\n[s0]\r\nk0=\xFE\xED\xA0\x80\r\n"), " s0 ",
         QStringLiteral("œ€"), bom + o("[s1]\r\n[ s0 ]\r\nk0=\xC5\x93\xE2\x82\xAC\r\n[s0]\r\nk0=\xFE\xED\xA0\x80\r\n")},
        {bom + o("[s0]\r\nx=\xC3\xA9\r\n"), "s0", QStringLiteral("1"), bom + o("[s0]\r\nx=\xC3\xA9\r\nk0=1\r\n")},
    };
    for (const auto& c : autres) {
        SCOPED_TRACE(c.avant.toPercentEncoding().toStdString());
        const QString f = fichier(c.avant);
        ASSERT_TRUE(IniFile::ecrire(f, QString::fromLatin1(c.section), QStringLiteral("k0"), c.valeur));
        EXPECT_EQ(lireOctets(f), c.apres);
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("s0"), QStringLiteral("k0")), c.valeur);
    }
}

namespace {

// A piece of a line as the test makes it: its bytes in a Windows-1252 file, in a UTF-8 file,
// and what a read gives for them (text for text; one U+FFFD for a NUL byte and for each byte of
// a UTF-8 file that is part of no UTF-8 character).
// Written out here, never asked of the program.
struct Morceau {
    QByteArray cp, utf8;
    QString lu;
};

Morceau lettres(const QString& t, const char* cp, const char* utf8) { return {QByteArray(cp), QByteArray(utf8), t}; }
template <size_t N>
Morceau abime(const char (&o)[N], int remplacants) {
    const QByteArray b(o, qsizetype(N - 1));
    return {b, b, QString(remplacants, QChar(0xFFFD))};
}

// A line of the generated file: what kind of line it is and its bytes in either encoding.
struct LigneModele {
    enum Genre { Entete, EnteteAbime, Cle, Autre } genre = Autre;
    QByteArray cp, utf8;
    QString nom;     // Entete: the section's folded name; Cle: the key's folded name (empty when damage is in it)
    QString ecrit;   // Cle: the key as written before "=", blanks around taken off
    QString valeur;  // Cle: the value as a read gives it
    bool blanche = false;  // a line of blanks only
    bool cp1252 = true;    // Windows-1252 can hold it
    std::vector<Morceau> morceaux;  // as generated
};

// Whether a line of the model needs the file in UTF-8.
bool exigeUtf8(const std::vector<LigneModele>& lignes) {
    return std::any_of(lignes.begin(), lignes.end(), [](const LigneModele& l) { return !l.cp1252; });
}

QByteArray joindre(const std::vector<Morceau>& m, bool utf8) {
    QByteArray o;
    for (const Morceau& x : m) o += utf8 ? x.utf8 : x.cp;
    return o;
}

// The file's bytes as the model says: its lines in its encoding, each ended by CR LF. A
// Windows-1252 file's lines turned UTF-8 are their UTF-8 bytes (a byte that is not text is the
// same byte in both).
QByteArray octetsModele(const std::vector<LigneModele>& lignes, bool utf8) {
    QByteArray o = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const LigneModele& l : lignes) o += (utf8 ? l.utf8 : l.cp) + "\r\n";
    return o;
}

// The first section of that folded name whose header is sound: [header line, end); -1 if none.
// A section ends at the next header line, sound or damaged.
std::pair<int, int> sectionModele(const std::vector<LigneModele>& lignes, const QString& nom) {
    for (int i = 0; i < int(lignes.size()); ++i) {
        if (lignes[size_t(i)].genre != LigneModele::Entete || lignes[size_t(i)].nom != nom) continue;
        int fin = i + 1;
        while (fin < int(lignes.size()) && lignes[size_t(fin)].genre != LigneModele::Entete &&
               lignes[size_t(fin)].genre != LigneModele::EnteteAbime)
            ++fin;
        return {i, fin};
    }
    return {-1, -1};
}

// The value a read of the key gives: the first line of that key in the first sound section of
// that name; "" when there is none.
QString lectureModele(const std::vector<LigneModele>& lignes, const QString& section, const QString& cle) {
    const auto [debut, fin] = sectionModele(lignes, section);
    for (int i = debut + 1; debut >= 0 && i < fin; ++i)
        if (lignes[size_t(i)].genre == LigneModele::Cle && lignes[size_t(i)].nom == cle) return lignes[size_t(i)].valeur;
    return QString();
}

}  // namespace

// Over generated files of both encodings holding bytes that are not text anywhere (in values,
// key names, headers, lines of their own; the letters of a Windows-1252 file that are no UTF-8
// too), with sections and keys drawn from few names (so that a name stands twice, in another
// letter case, with blanks around), one to three writes of new and existing keys, in new and
// existing sections, with values that force UTF-8 or not, one by one or in one Lot: after each
// write the file is, byte for byte, the model's (every line the write does not touch keeps its
// bytes; the key written has its one line "key=value", its later lines in the section gone,
// a new key after the section's last line that is not blank, a new section at the end), and
// every key reads the model's value, from the cache and from the disk.
PROPRIETE_F(IniPropriete, Ini, UneEcritureGardeLesOctetsDesAutresLignes, 150, 5000) {
    const bool utf8 = *rc::gen::arbitrary<bool>();
    std::vector<Morceau> textes = {lettres(QStringLiteral("a"), "a", "a"),
                                   lettres(QStringLiteral("Zé"), "Z\xE9", "Z\xC3\xA9"),
                                   lettres(QStringLiteral("€"), "\x80", "\xE2\x82\xAC"),
                                   lettres(QStringLiteral(" "), " ", " "),
                                   lettres(QStringLiteral("x y"), "x y", "x y"),
                                   lettres(QStringLiteral("\u0178\u00A0"), "\x9F\xA0", "\xC5\xB8\xC2\xA0"),
                                   lettres(QStringLiteral(";[]"), ";[]", ";[]"),
                                   // The five bytes Windows-1252 gives no character: through this
                                   // layer, the characters Windows gives them, in UTF-8 as such.
                                   lettres(QStringLiteral("\u0081\u008D\u008F\u0090\u009D"), "\x81\x8D\x8F\x90\x9D",
                                           "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D")};
    // Every damage starts with a byte that cannot continue a character, so that the stand-ins
    // of two pieces side by side add up.
    // (A NUL reads as U+FFFD; the other control characters read as themselves, for the
    // readers above to tell.)
    std::vector<Morceau> degats = {abime("\x00", 1), {"\x01", "\x01", QStringLiteral("\x01")}, {"\x1B", "\x1B", QStringLiteral("\x1B")},
                                   {"\x7F", "\x7F", QStringLiteral("\x7F")}};
    if (utf8) {
        textes.push_back(lettres(QStringLiteral("\uFFFD\U0001F600"), "", "\xEF\xBF\xBD\xF0\x9F\x98\x80"));
        for (const Morceau& d : {abime("\xFF", 1), abime("\xFE", 1), abime("\xC3", 1), abime("\xE2\x82", 2), abime("\xC0\x80", 2),
                                 abime("\xED\xA0\x80", 3), abime("\xF5\x80\x80\x80", 4), abime("\xF0\x9F\x98", 3)})
            degats.push_back(d);
    } else {
        // Letters in Windows-1252, whose bytes would be damage in a UTF-8 file.
        textes.push_back(lettres(QStringLiteral("ÿÃ"), "\xFF\xC3", "\xC3\xBF\xC3\x83"));
    }
    const auto texteOuDegat = rc::gen::weightedOneOf<Morceau>({{2, rc::gen::elementOf(textes)}, {1, rc::gen::elementOf(degats)}});
    const auto ascii = [](const QString& s) { return Morceau{s.toLatin1(), s.toLatin1(), s}; };
    const auto lu = [](const std::vector<Morceau>& m) {
        QString s;
        for (const Morceau& x : m) s += x.lu;
        return s;
    };
    // A name as a file spells it: letter case and blanks around drawn.
    const auto epeler = [](const QString& nom) {
        const QString n = *rc::gen::arbitrary<bool>() ? nom.toUpper() : nom;
        return *rc::gen::elementOf(std::vector<QString>{n, n, QStringLiteral(" ") + n + QStringLiteral(" ")});
    };

    std::vector<LigneModele> lignes;
    const int nLignes = *rc::gen::inRange(0, 16);
    for (int i = 0; i < nLignes; ++i) {
        LigneModele l;
        // Now and then a twin of a line above: the same text, read the same, whose damage is
        // other bytes (a write must tell which of the two it leaves).
        std::vector<LigneModele> abimees;
        for (const LigneModele& a : lignes)
            if (std::any_of(a.morceaux.begin(), a.morceaux.end(), [&](const Morceau& m) {
                    return std::any_of(degats.begin(), degats.end(), [&](const Morceau& d) { return d.cp == m.cp; });
                }))
                abimees.push_back(a);
        if (!abimees.empty() && *rc::gen::inRange(0, 3) == 0) {
            l = *rc::gen::elementOf(abimees);
            for (Morceau& m : l.morceaux)
                for (const Morceau& d : degats)
                    if (m.cp == d.cp && m.lu == d.lu) {
                        std::vector<Morceau> memes;
                        for (const Morceau& e : degats)
                            if (e.lu == d.lu) memes.push_back(e);
                        m = *rc::gen::elementOf(memes);
                        break;
                    }
            l.cp = joindre(l.morceaux, false);
            l.utf8 = joindre(l.morceaux, true);
            lignes.push_back(l);
            continue;
        }
        const int genre = *rc::gen::inRange(0, 10);
        if (genre < 3) {  // a header, sound or damaged
            const QString nom = QStringLiteral("s%1").arg(*rc::gen::inRange(0, 3));
            std::vector<Morceau> m = {ascii(QStringLiteral("[") + epeler(nom) + QStringLiteral("]"))};
            if (*rc::gen::inRange(0, 4) == 0) {
                // Damage before, inside or after the brackets: a header no write may take.
                const QString e = m[0].lu;
                const int place = *rc::gen::inRange(0, int(e.size()) + 1);
                m = {ascii(e.left(place)), *rc::gen::elementOf(degats), ascii(e.mid(place))};
                l.genre = LigneModele::EnteteAbime;
            } else {
                l.genre = LigneModele::Entete;
                l.nom = nom;
            }
            l.cp = joindre(m, false);
            l.utf8 = joindre(m, true);
            l.morceaux = m;
        } else if (genre < 8) {  // a key, its name damaged now and then
            const QString nom = QStringLiteral("k%1").arg(*rc::gen::inRange(0, 3));
            const QString ecrit = epeler(nom);
            std::vector<Morceau> m;
            if (*rc::gen::inRange(0, 8) == 0) {
                m = {ascii(ecrit.left(1)), *rc::gen::elementOf(degats), ascii(ecrit.mid(1))};
            } else {
                m = {ascii(ecrit)};
                l.nom = nom;
            }
            m.push_back(ascii(QStringLiteral("=")));
            const auto valeur = *rc::gen::container<std::vector<Morceau>>(*rc::gen::inRange(0, 5), texteOuDegat);
            l.genre = LigneModele::Cle;
            l.ecrit = ecrit.trimmed();
            l.valeur = proprietes::CommeLu(lu(valeur));
            m.insert(m.end(), valeur.begin(), valeur.end());
            l.cp = joindre(m, false);
            l.utf8 = joindre(m, true);
            l.morceaux = m;
        } else if (genre == 8) {  // blank, or a comment
            const auto m = *rc::gen::elementOf(std::vector<std::vector<Morceau>>{
                {}, {ascii(QStringLiteral(" "))}, {ascii(QStringLiteral("\t"))}, {ascii(QStringLiteral(";k1=c"))}});
            l.blanche = m.empty() || m[0].lu != QStringLiteral(";k1=c");
            l.cp = joindre(m, false);
            l.utf8 = joindre(m, true);
            l.morceaux = m;
        } else {  // a line of its own, no key, damage in it or not
            std::vector<Morceau> m = {ascii(QStringLiteral("x"))};
            const auto reste = *rc::gen::container<std::vector<Morceau>>(*rc::gen::inRange(0, 4), texteOuDegat);
            m.insert(m.end(), reste.begin(), reste.end());
            l.cp = joindre(m, false);
            l.utf8 = joindre(m, true);
            l.morceaux = m;
        }
        lignes.push_back(l);
    }
    bool enUtf8 = utf8;
    const QString f = fichier(octetsModele(lignes, enUtf8));
    RC_LOG() << "fichier " << octetsModele(lignes, enUtf8).toPercentEncoding(" []=;").toStdString() << "\n";

    // The values written: their bytes in either encoding, none in Windows-1252 for those that
    // need UTF-8.
    struct Valeur {
        QString texte;
        const char* cp;  // nullptr: Windows-1252 cannot hold it
        const char* utf8;
    };
    const std::vector<Valeur> valeurs = {{QStringLiteral("v"), "v", "v"},
                                         {QString(), "", ""},
                                         {QStringLiteral("é"), "\xE9", "\xC3\xA9"},
                                         {QStringLiteral("œ€"), "\x9C\x80", "\xC5\x93\xE2\x82\xAC"},
                                         {QStringLiteral("α"), nullptr, "\xCE\xB1"},
                                         {QStringLiteral("Ω z"), nullptr, "\xCE\xA9 z"},
                                         {QStringLiteral("\uFFFD"), nullptr, "\xEF\xBF\xBD"}};
    const int nEcritures = *rc::gen::inRange(1, 4);
    const bool dansLot = *rc::gen::arbitrary<bool>();
    std::optional<IniFile::Lot> lot;
    if (dansLot) lot.emplace(f);

    auto verifierLectures = [&](const char* quand) {
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 4; ++k) {
                const QString sec = QStringLiteral("s%1").arg(s), cle = QStringLiteral("k%1").arg(k);
                RC_LOG() << quand << " " << sec.toStdString() << "/" << cle.toStdString() << "\n";
                RC_ASSERT(IniFile::lire(f, sec, cle) == lectureModele(lignes, sec, cle));
            }
    };
    verifierLectures("avant");
    for (int e = 0; e < nEcritures; ++e) {
        QString nomSec = QStringLiteral("s%1").arg(*rc::gen::inRange(0, 4));
        QString nomCle = QStringLiteral("k%1").arg(*rc::gen::inRange(0, 4));
        // Two times in three, a key line of the file under the header above it.
        std::vector<std::pair<QString, QString>> presentes;
        QString entete;
        for (const LigneModele& l : lignes) {
            if (l.genre == LigneModele::Entete || l.genre == LigneModele::EnteteAbime) entete = l.nom;
            if (l.genre == LigneModele::Cle && !l.nom.isEmpty() && !entete.isEmpty()) presentes.emplace_back(entete, l.nom);
        }
        if (!presentes.empty() && *rc::gen::inRange(0, 3) > 0) std::tie(nomSec, nomCle) = *rc::gen::elementOf(presentes);
        const QString sec = epeler(nomSec), cle = epeler(nomCle);
        const Valeur v = *rc::gen::elementOf(valeurs);
        RC_LOG() << "écrit [" << sec.toStdString() << "] " << cle.toStdString() << "=" << v.texte.toStdString() << "\n";
        RC_ASSERT(IniFile::ecrire(f, sec, cle, v.texte));

        // The model's write.
        const auto ligneCle = [&](const QString& ecrit) {
            LigneModele l;
            l.genre = LigneModele::Cle;
            l.nom = nomCle;
            l.ecrit = ecrit;
            l.valeur = v.texte;
            l.cp = ecrit.toLatin1() + "=" + (v.cp ? QByteArray(v.cp) : QByteArray());
            l.utf8 = ecrit.toLatin1() + "=" + v.utf8;
            l.cp1252 = v.cp != nullptr;
            return l;
        };
        const auto [debut, fin] = sectionModele(lignes, nomSec);
        int ligne = -1;
        for (int i = debut + 1; debut >= 0 && i < fin && ligne < 0; ++i)
            if (lignes[size_t(i)].genre == LigneModele::Cle && lignes[size_t(i)].nom == nomCle) ligne = i;
        if (ligne >= 0) {
            for (int i = fin - 1; i > ligne; --i)
                if (lignes[size_t(i)].genre == LigneModele::Cle && lignes[size_t(i)].nom == nomCle) lignes.erase(lignes.begin() + i);
            lignes[size_t(ligne)] = ligneCle(lignes[size_t(ligne)].ecrit);
        } else if (debut >= 0) {
            int place = fin;
            while (place - 1 > debut && lignes[size_t(place - 1)].blanche) --place;
            lignes.insert(lignes.begin() + place, ligneCle(cle.trimmed()));
        } else {
            LigneModele entete;
            entete.genre = LigneModele::Entete;
            entete.nom = nomSec;
            entete.cp = entete.utf8 = "[" + sec.trimmed().toLatin1() + "]";
            lignes.push_back(entete);
            lignes.push_back(ligneCle(cle.trimmed()));
        }
        if (!dansLot) {
            // A file once UTF-8 stays so: its lines keep their bytes.
            enUtf8 = enUtf8 || exigeUtf8(lignes);
            RC_ASSERT(lireOctets(f) == octetsModele(lignes, enUtf8));
            verifierLectures("après l'écriture");
        }
    }
    if (dansLot) {
        verifierLectures("dans le lot");
        // One write to the disk: what the lines hold then decides the encoding.
        enUtf8 = enUtf8 || exigeUtf8(lignes);
        RC_ASSERT(lot->valider());
        RC_ASSERT(lireOctets(f) == octetsModele(lignes, enUtf8));
        verifierLectures("après le lot");
    }
    IniFile::viderCache();
    verifierLectures("relu du disque");
}
