// The transport table files without any window: reading, section names, the one-entry read
// of the data-sheet editor, writing one entry and removing one, and damaged files.
#include "KordavinTest.h"
#include "Communs.h"
#include "DisquePlein.h"

#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "platform/GrilleTable.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"
#include "platform/Parallele.h"
#include "transport/frmTransport.h"

#include <QFile>
#include <random>
#include <set>

namespace {

QByteArray crlf(const char* texte) {
    QByteArray b(texte);
    b.replace("\n", "\r\n");
    return b;
}

}  // namespace

class TableTransportTest : public KordavinTest {
protected:
    QString copie(const QString& nom) {
        const QString c = donnees_ + nom;
        QFile::remove(c);
        EXPECT_TRUE(QFile::copy(fixture(QStringLiteral("transport/") + nom), c));
        QFile::setPermissions(c, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return c;
    }
};

TEST_F(TableTransportTest, TheThreeTablesDifferOnlyByTheirDescription) {
    const auto& adr = Description_Table(ModeTransport::Route);
    const auto& imdg = Description_Table(ModeTransport::Mer);
    const auto& iata = Description_Table(ModeTransport::Air);
    EXPECT_EQ(Chemin_Table(ModeTransport::Route), donnees_ + QStringLiteral("ADR.clp"));
    EXPECT_EQ(adr.cles[0], QStringLiteral("Col1"));
    EXPECT_EQ(imdg.cles[12], QStringLiteral("CiternDispo"));
    EXPECT_EQ(iata.cles[0], QStringLiteral("ColB"));
    // Heading strings: ADR and IATA end with "|", IMDG not; fourteen "|" separate fifteen.
    EXPECT_TRUE(adr.chaineEntetes.endsWith(u'|'));
    EXPECT_FALSE(imdg.chaineEntetes.endsWith(u'|'));
    EXPECT_TRUE(iata.chaineEntetes.startsWith(QStringLiteral("<N° ONU (A)|^Désignation exacte d'expédition (B)|")));
    EXPECT_EQ(adr.chaineEntetes.count(u'|'), 14);
    EXPECT_EQ(imdg.chaineEntetes.count(u'|'), 13);
    EXPECT_EQ(imdg.largeurs[0], 700);
    EXPECT_EQ(adr.largeurs[9], 1800);
    EXPECT_EQ(imdg.largeurs[9], 1500);
    // Class lists hold 5.2, and the divisions of class 1 at sea and in the air.
    EXPECT_TRUE(adr.classes.contains(QStringLiteral("5.2")));
    EXPECT_TRUE(imdg.classes.contains(QStringLiteral("1.4")));
    EXPECT_TRUE(iata.classes.contains(QStringLiteral("1.6")));
}

TEST_F(TableTransportTest, EachFieldCaptionNamesItsColumnAndIsSpelledAlike) {
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        const auto& d = Description_Table(m);
        SCOPED_TRACE(d.prefixe.toStdString());
        for (int i = 0; i < kChampsTransport; ++i) {
            const QString& libelle = d.libelles[size_t(i)];
            EXPECT_TRUE(libelle.contains(u'(' + d.codes[size_t(i)] + u')')) << libelle.toStdString();
            EXPECT_TRUE(libelle.trimmed().endsWith(u':')) << libelle.toStdString();
        }
    }
    // The road table's three special provisions (columns 6, 9a and 11) read the same words.
    const auto& adr = Description_Table(ModeTransport::Route);
    for (int i : {6, 10, 13})
        EXPECT_TRUE(adr.libelles[size_t(i)].startsWith(QStringLiteral("Dispositions spéciales ("))) << adr.libelles[size_t(i)].toStdString();
}

TEST_F(TableTransportTest, ReadsTheFixturesAndAMissingOrEmptyTableIsEmptyWithoutError) {
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, copie(QStringLiteral("ADR.clp")));
    ASSERT_EQ(l.numeroErreur, 0);
    ASSERT_EQ(l.nombre(), 6u);
    EXPECT_EQ(l.ligne(0)[0], QStringLiteral("1090"));
    EXPECT_EQ(l.ligne(0)[1], QStringLiteral("ACÉTONE"));
    EXPECT_EQ(l.ligne(3)[5], QStringLiteral("3 6.1"));
    EXPECT_EQ(l.sections[2], QStringLiteral("1170-III-"));
    EXPECT_EQ(l.cellules.size(), l.nombre() * size_t(kColonnesTransport));

    // Missing: empty, no error, nothing created.
    const QString absent = donnees_ + QStringLiteral("IMDG.clp");
    const LectureTransport vide = Lire_Table_Transport(ModeTransport::Mer, absent);
    EXPECT_EQ(vide.numeroErreur, 0);
    EXPECT_EQ(vide.nombre(), 0u);
    EXPECT_FALSE(QFile::exists(absent));
    // Empty or blanks only: the same.
    EXPECT_EQ(Lire_Table_Transport(ModeTransport::Mer, ecrireFichier(QStringLiteral("v.clp"), " \r\n\r\n")).numeroErreur, 0);
    // A folder in the file's place is a read error with its reason.
    QDir().mkpath(chemin(QStringLiteral("dossier.clp")));
    const LectureTransport erreur = Lire_Table_Transport(ModeTransport::Mer, chemin(QStringLiteral("dossier.clp")));
    EXPECT_EQ(erreur.numeroErreur, 75);
    EXPECT_FALSE(erreur.texteErreur.isEmpty());
}

TEST_F(TableTransportTest, ReadingRulesAtTheEdges) {
    const QString f = ecrireFichier(QStringLiteral("t.clp"), crlf(
        "avant=1\n"
        "[1090-II-TP1]\n"
        "Col1 = acetone = cetone \n"
        "ligne sans egal\n"
        "col2=3\n"
        "Col2=4\n"
        "Inconnue=x\n"
        "\n"
        "[ 42 ]\n"
        "[1090-II-TP1]\n"
        "Col1=double\n"
        "[8000-I-]"));
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
    ASSERT_EQ(l.nombre(), 4u);
    EXPECT_EQ(l.ligne(0)[1], QStringLiteral("acetone = cetone"));  // everything after the first "=", trimmed
    EXPECT_EQ(l.ligne(0)[2], QStringLiteral("3"));                 // keys without case, the first one wins
    EXPECT_EQ(l.ligne(1)[0], QStringLiteral("42"));                // a name without "-"
    EXPECT_EQ(l.ligne(2)[1], QStringLiteral("double"));            // two sections of one name: two rows
    EXPECT_EQ(l.ligne(3)[0], QStringLiteral("8000"));              // a header on the last line, no line break
    EXPECT_TRUE(l.ligne(3)[1].isEmpty());
}

// The keys of each table differ without letter case, and a section read takes each value
// into its column whatever the order and the letter case of its keys.
TEST_F(TableTransportTest, KeysInAnyOrderAndLetterCaseFillTheirColumns) {
    for (const ModeTransport mode : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        const auto& d = Description_Table(mode);
        for (int a = 0; a < kClesTransport; ++a)
            for (int b = a + 1; b < kClesTransport; ++b)
                EXPECT_NE(d.cles[size_t(a)].compare(d.cles[size_t(b)], Qt::CaseInsensitive), 0) << d.cles[size_t(a)].toStdString();
        QByteArray texte = "[1090-II-]\r\n";
        // In order, then backwards, then every other key in capitals, in the three sections.
        for (int k = 0; k < kClesTransport; ++k) texte += d.cles[size_t(k)].toLatin1() + "=a" + QByteArray::number(k) + "\r\n";
        texte += "[1091-I-]\r\n";
        for (int k = kClesTransport - 1; k >= 0; --k) texte += d.cles[size_t(k)].toLatin1() + " = b" + QByteArray::number(k) + "\r\n";
        texte += "[ 1092 --]\r\n";
        for (int k = 0; k < kClesTransport; ++k)
            texte += (k % 2 ? d.cles[size_t(k)].toUpper() : d.cles[size_t(k)].toLower()).toLatin1() + "=c" + QByteArray::number(k) + "\r\n";
        const LectureTransport l = Lire_Table_Transport(mode, ecrireFichier(d.fichier, texte));
        ASSERT_EQ(l.nombre(), 3u);
        for (int k = 0; k < kClesTransport; ++k) {
            EXPECT_EQ(l.ligne(0)[size_t(k + 1)], QStringLiteral("a") + QString::number(k));
            EXPECT_EQ(l.ligne(1)[size_t(k + 1)], QStringLiteral("b") + QString::number(k));
            EXPECT_EQ(l.ligne(2)[size_t(k + 1)], QStringLiteral("c") + QString::number(k));
        }
        EXPECT_EQ(l.ligne(2)[0], QStringLiteral("1092"));
    }
}

// The window reads its rows without the section names: the same rows; the progress told
// grows, never passes the whole, and ends at it.
TEST_F(TableTransportTest, RowsWithoutSectionNamesAndTheProgressOfTheReading) {
    QByteArray b;
    for (int i = 0; i < 3000; ++i) b += "[" + QByteArray::number(1000 + i % 7) + " -II-TP" + QByteArray::number(i) + "]\r\nCol1=x" + QByteArray::number(i) + "\r\nCol4=II\r\n";
    b += "[]\r\nCol1=sans nom";
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), b);
    std::vector<std::pair<int, int>> avancement;
    const LectureTransport avec = Lire_Table_Transport(ModeTransport::Route, f);
    const LectureTransport sans = Lire_Table_Transport(ModeTransport::Route, f, [&](int fait, int total) { avancement.emplace_back(fait, total); }, false);
    ASSERT_EQ(avec.nombre(), 3001u);
    EXPECT_EQ(sans.cellules, avec.cellules);
    EXPECT_TRUE(sans.sections.empty());
    ASSERT_EQ(avec.sections.size(), 3001u);
    EXPECT_EQ(avec.sections[5], QStringLiteral("1005 -II-TP5"));
    EXPECT_EQ(avec.ligne(5)[0], QStringLiteral("1005"));
    EXPECT_TRUE(avec.sections.back().isEmpty());
    EXPECT_FALSE(avec.sections.back().isNull());
    ASSERT_GE(avancement.size(), 2u);
    for (size_t i = 0; i < avancement.size(); ++i) {
        EXPECT_EQ(avancement[i].second, avancement[0].second);
        EXPECT_LE(avancement[i].first, avancement[i].second);
        if (i > 0) EXPECT_GT(avancement[i].first, avancement[i - 1].first);
    }
    EXPECT_EQ(avancement.back().first, avancement.back().second);
}

// A long table is read in parts side by side, cut at section lines: the rows and the names
// are those of the text read in one part, whatever lines stand where it is cut (lines that
// open with "[" but are no section's, which belong to the entry before; indented sections;
// keys twice, in other letter cases, unknown; lines without "="; CR, LF and CR LF ends).
TEST_F(TableTransportTest, ALongTableReadInPartsGivesTheRowsOfTheWholeText) {
    std::mt19937 hasard(7);
    const char* const fins[3] = {"\r\n", "\n", "\r"};
    const char* const autres[] = {"[pas une section", "[", "[a]b", "  [ 1203-II-]", "ligne sans egal", "", "Inconnue=1",
                                  "col2 = minuscules", "COL3=MAJUSCULES", "[x]]", "Col1=en double"};
    QString texte = QStringLiteral("avant=1\r\n");
    for (int i = 0; texte.size() < 1500 * 1000; ++i) {
        const auto fin = [&] { return QLatin1StringView(fins[hasard() % 10 == 0 ? hasard() % 3 : 0]); };
        texte += u'[' + QString::number(1000 + i % 3000) + QStringLiteral("-II-T") + QString::number(i) + u']' + fin();
        for (int k = 1; k <= kClesTransport; ++k) {
            if (hasard() % 5 == 0) texte += QLatin1StringView(autres[hasard() % std::size(autres)]) + fin();
            if (hasard() % 4 != 0) texte += QStringLiteral("Col%1=v%2 ").arg(k).arg(i % (k * 40)) + fin();
            if (hasard() % 50 == 0) texte += QStringLiteral("Col%1=€ l’œuvre é\u00A0").arg(k) + fin();
        }
    }
    const LectureTransport entier = Lire_Texte_Transport(ModeTransport::Route, texte, {}, true, 1);
    ASSERT_GT(entier.nombre(), 10000u);
    for (const int parties : {0, 2, 3, 4, 7}) {
        std::vector<std::pair<int, int>> avancement;
        const LectureTransport l = Lire_Texte_Transport(
            ModeTransport::Route, texte, [&](int fait, int total) { avancement.emplace_back(fait, total); }, true, parties);
        EXPECT_EQ(l.cellules, entier.cellules) << parties << " parts";
        EXPECT_EQ(l.sections, entier.sections) << parties << " parts";
        // The progress, told on this thread, grows and ends at the whole.
        ASSERT_GE(avancement.size(), 2u);
        for (size_t i = 1; i < avancement.size(); ++i) EXPECT_GT(avancement[i].first, avancement[i - 1].first);
        EXPECT_EQ(avancement.back().first, avancement.back().second);
    }
    // A file is cut on its bytes and each part decoded on its own thread (Windows-1252), or
    // decoded whole (UTF-8): the same rows.
    for (const QByteArray& octets : {encodeCp1252(texte), QByteArray("\xEF\xBB\xBF") + texte.toUtf8()}) {
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, ecrireFichier(QStringLiteral("ADR.clp"), octets));
        EXPECT_EQ(l.cellules, entier.cellules) << octets.size() << " bytes";
        EXPECT_EQ(l.sections, entier.sections) << octets.size() << " bytes";
    }
    // A caller that finishes each row as it is read (the window's sort keys): every row is given
    // once, whole (its last key read), on whatever thread read it, and keeps what it was given.
    const int filsAvant = InstallerNombreFils(4);
    const QString fichier = ecrireFichier(QStringLiteral("ADR.clp"), encodeCp1252(texte));
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, fichier, {}, true, [](QString* rangee) {
        rangee[kColonnesTransport - 1] += u'*' + rangee[1] + u'|' + rangee[kClesTransport];
    });
    InstallerNombreFils(filsAvant);
    ASSERT_EQ(l.nombre(), entier.nombre());
    for (size_t r = 0; r < l.nombre(); ++r) {
        std::vector<QString> attendu(entier.ligne(r).begin(), entier.ligne(r).end());
        attendu[kColonnesTransport - 1] = u'*' + attendu[1] + u'|' + attendu[kClesTransport];
        ASSERT_TRUE(std::equal(attendu.begin(), attendu.end(), l.ligne(r).begin())) << "row " << r;
    }
}

TEST_F(TableTransportTest, NoLimitOnTheNumberOfEntries) {
    QByteArray b;
    for (int i = 0; i < 33000; ++i) b += "[" + QByteArray::number(i) + "-I-]\r\nCol1=x\r\n";
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, ecrireFichier(QStringLiteral("ADR.clp"), b));
    ASSERT_EQ(l.nombre(), 33000u);
    EXPECT_EQ(l.ligne(l.nombre() - 1)[0], QStringLiteral("32999"));
}

TEST_F(TableTransportTest, TheDataSheetEditorReadsTheEntriesOfOneUNNumber) {
    const QString f = copie(QStringLiteral("ADR.clp"));
    const auto e = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral(" 1170 "), f);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].section, QStringLiteral("1170-II-"));
    EXPECT_EQ(e[1].valeurs[3], QStringLiteral("III"));
    EXPECT_TRUE(Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("117"), f).empty());
    EXPECT_TRUE(Entrees_Transport_ONU(ModeTransport::Route, QString(), f).empty());
    // The default path is the data folder's table.
    copie(QStringLiteral("IATA.clp"));
    const auto air = Entrees_Transport_ONU(ModeTransport::Air, QStringLiteral("1230"));
    ASSERT_EQ(air.size(), 1u);
    EXPECT_EQ(air[0].valeurs[1], QStringLiteral("3 (6.1)"));
}

TEST_F(TableTransportTest, SectionNamesAreCleanedAndTrimmed) {
    struct Cas {
        ModeTransport mode;
        std::vector<QString> champs;
        QString nom;
    };
    auto champs = [](std::initializer_list<std::pair<int, const char*>> l) {
        std::vector<QString> c(kChampsTransport);
        for (auto [i, t] : l) c[size_t(i)] = QString::fromUtf8(t);
        return c;
    };
    const Cas cas[] = {
        {ModeTransport::Route, champs({{0, " 1090 "}, {3, "F1"}, {4, " II "}, {13, " TP1 "}}), QStringLiteral("1090-II-TP1")},
        {ModeTransport::Route, champs({{0, "1090"}, {3, "F1"}, {4, "  "}}), QStringLiteral("1090-F1-")},
        {ModeTransport::Mer, champs({{0, "1090"}, {2, "3"}, {13, "T[4]"}}), QStringLiteral("1090-3-T(4)")},
        {ModeTransport::Air, champs({{0, "1090"}, {1, " Acétone\r\n[pure] "}, {4, "II"}}), QStringLiteral("1090-II-Acétone (pure)")},
        {ModeTransport::Air, champs({{1, "x"}}), QString()},
    };
    for (const Cas& c : cas) EXPECT_EQ(Nom_Section_Transport(c.mode, c.champs), c.nom) << c.nom.toStdString();
}

TEST_F(TableTransportTest, ANewEntryGoesAtTheEndInKeyOrderAndARenameRemovesTheOldOneInOneWrite) {
    const QString f = copie(QStringLiteral("ADR.clp"));
    std::vector<QString> v(13);
    v[0] = QStringLiteral("ACÉTONE\r\nligne 2");
    v[1] = QStringLiteral("3");
    v[3] = QStringLiteral("III");
    const quint64 avant = IniFile::ecrituresDisque();
    bool retire = false;
    ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, f, QStringLiteral("1090-ii-"), QStringLiteral("1090-III-"), v, &retire));
    EXPECT_TRUE(retire);
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    const QByteArray octets = lireOctets(f);
    EXPECT_FALSE(octets.contains("[1090-II-]"));
    EXPECT_TRUE(octets.startsWith("[1170-II-]\r\nCol1="));
    EXPECT_TRUE(octets.endsWith(encodeCp1252(QStringLiteral("[1090-III-]\r\nCol1=ACÉTONE ligne 2\r\nCol2=3\r\nCol3=\r\nCol4=III\r\n"
                                                            "Col5=\r\nCol6=\r\nCol7=\r\nCol8=\r\nCol9=\r\nCol10=\r\nCol11=\r\n"
                                                            "Col12=\r\nCol13=\r\n"))));
    // Every line of the file ends with CR LF.
    EXPECT_EQ(octets.count("\r\n"), octets.count("\n"));
    EXPECT_EQ(octets.count("\r"), octets.count("\n"));
}

TEST_F(TableTransportTest, RemovalTakesTheFirstSectionOfThatNameByHeaderLinesOnly) {
    // A value holding "[1090-II-]" is no header; two entries share the name "1090-II-".
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), crlf(
        "[1090-II-]\nCol1=a\n[X]\nCol1=voir [1090-II-] et [\n[1090-II-]\nCol1=b\n[Z]\nCol1=z\n"));
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1090-ii-")), ResultatSuppression::Supprimee);
    EXPECT_EQ(lireOctets(f), crlf("[X]\nCol1=voir [1090-II-] et [\n[1090-II-]\nCol1=b\n[Z]\nCol1=z\n"));
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1090-II-")), ResultatSuppression::Supprimee);
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("Z")), ResultatSuppression::Supprimee);
    EXPECT_EQ(lireOctets(f), crlf("[X]\nCol1=voir [1090-II-] et [\n"));
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("absente")), ResultatSuppression::Absente);
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("X")), ResultatSuppression::Supprimee);
    EXPECT_EQ(lireOctets(f), QByteArray());
}

TEST_F(TableTransportTest, AFailedWriteLeavesTheFileByteForByte) {
    const QString f = copie(QStringLiteral("ADR.clp"));
    const QByteArray avant = lireOctets(f);
    std::vector<QString> v(13, QStringLiteral("x"));
    {
        DisquePlein plein(64);
        EXPECT_FALSE(Ecrire_Entree_Transport(ModeTransport::Route, f, QStringLiteral("1090-II-"), QStringLiteral("1090-I-"), v));
        EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1170-II-")), ResultatSuppression::Echec);
    }
    EXPECT_EQ(lireOctets(f), avant);
    ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::ReadOwner));
    EXPECT_FALSE(Ecrire_Entree_Transport(ModeTransport::Route, f, QString(), QStringLiteral("9999-I-"), v));
    EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1170-II-")), ResultatSuppression::Echec);
    EXPECT_EQ(lireOctets(f), avant);
    // A file that cannot be read is never rewritten.
    ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::WriteOwner));
    IniFile::viderCache();
    if (!QFile(f).open(QIODevice::ReadOnly)) {  // root reads anyway
        EXPECT_FALSE(Ecrire_Entree_Transport(ModeTransport::Route, f, QString(), QStringLiteral("9999-I-"), v));
        EXPECT_EQ(Supprimer_Entree_Transport(f, QStringLiteral("1170-II-")), ResultatSuppression::Illisible);
    }
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lireOctets(f), avant);
}

TEST_F(TableTransportTest, DamagedCopiesOfAFixtureOpenWithoutCrashOrHang) {
    const QByteArray origine = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    std::mt19937 alea(20261212);
    const QByteArray morceaux[] = {QByteArray("\0", 1), "\xEF\xBB\xBF", "\r", "[", "]", "=", "\xA0", "-", "[1090", "\n\n\n",
                                   QByteArray(10000, 'x')};
    for (int n = 0; n < 100; ++n) {
        QByteArray b = origine;
        const int changements = 1 + int(alea() % 8);
        for (int k = 0; k < changements; ++k) {
            const int pos = int(alea() % uint32_t(std::max<qsizetype>(1, b.size())));
            switch (alea() % 4) {
            case 0: b.insert(pos, morceaux[alea() % std::size(morceaux)]); break;
            case 1: b[pos] = char(alea() % 256); break;
            case 2: b.remove(pos, int(alea() % 40)); break;
            default: b.truncate(pos); break;
            }
        }
        const QString f = donnees_ + QStringLiteral("ADR.clp");
        {
            QFile sortie(f);
            ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
            sortie.write(b);
        }
        IniFile::viderCache();
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
        {
            // The window opens on it, one row per section but those whose header is damaged,
            // and tells in one message what the reading found damaged or cut, if anything.
            dialogues().messages.clear();
            frmADR fenetre;
            EXPECT_TRUE(fenetre.Charge_Reussi);
            // (A damage that makes two headers one name is told in a message of its own.)
            std::erase_if(dialogues().messages, [](const auto& m) {
                return m.texte.startsWith(QStringLiteral("Ces noms d'entrée figurent plusieurs fois"));
            });
            const QString m = Message_Degats_Transport(ModeTransport::Route, l);
            ASSERT_EQ(dialogues().messages.size(), m.isEmpty() ? 0u : 1u) << n;
            if (!m.isEmpty()) {
                EXPECT_EQ(dialogues().messages[0].texte, m) << n;
                EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Fichier endommagé")) << n;
            }
            const int omises = int(std::count_if(l.degats.begin(), l.degats.end(),
                                                 [](const DegatTransport& g) { return g.sorte == DegatTransport::Sorte::EntreeOmise; }));
            const int sections = int(IniFile::sections(f).size());
            EXPECT_EQ(fenetre.fgd->Rows() - 1, int(l.nombre())) << n;
            EXPECT_LE(int(l.nombre()), sections) << n;
            EXPECT_GE(int(l.nombre()) + omises, sections) << n;
            // No cell of the grid holds a byte that is not text.
            for (int r = 1; r < fenetre.fgd->Rows(); ++r)
                for (int c = 0; c < kColonnesTransport; ++c)
                    EXPECT_EQ(Prochain_Non_Texte(fenetre.fgd->TextMatrix(r, c)), fenetre.fgd->TextMatrix(r, c).size()) << n;
        }
        EXPECT_EQ(l.numeroErreur, 0);
        EXPECT_EQ(l.nombre(), l.sections.size());
        ASSERT_EQ(l.cellules.size(), l.nombre() * size_t(kColonnesTransport));
        // Reading never writes.
        EXPECT_EQ(lireOctets(f), b) << n;
        // A removal of the first row's entry keeps every other header line.
        if (!l.sections.empty()) {
            const int avant = int(IniFile::sections(f).size());
            const ResultatSuppression r = Supprimer_Entree_Transport(f, l.sections.front());
            if (r == ResultatSuppression::Supprimee) EXPECT_EQ(int(IniFile::sections(f).size()), avant - 1) << n;
        }
    }
}

namespace {
// The fixture's road table with binary bytes written into UN 1230's special provisions
// (line 49), as a damaged disk leaves them: high bytes, control bytes, then "279".
const QByteArray kBinaire1230("\xFF\xFE\x9F\x95\x95\x01" "8ua-\xDB\xBF\xA9\x85\x02" "279", 17);
QByteArray routeAbimee(const QByteArray& fixture) {
    QByteArray b = fixture;
    const qsizetype s = b.indexOf("[1230-II-]");
    const qsizetype c = b.indexOf("Col6=", s) + 5;
    b.insert(c, kBinaire1230);
    return b;
}
}  // namespace

// Bytes that are not text in a table: a damaged value is left empty, an entry whose header is
// damaged is left out, a line of them after a value empties that value too (they may hold a
// line end that cut it), each told with its line and entry; the other entries and values are
// read as before. A file cut inside a line is told as cut; one cut right after a line inside an
// entry leaves that entry short of keys (told so, as any entry short of keys), one cut right
// after an entry cannot be seen. The file in one part or in four reads alike.
TEST_F(TableTransportTest, DamagedBytesAndCutFilesAreToldWithTheirLinesAndNeverRead) {
    const QByteArray fixture = lireOctets(KordavinTest::fixture(QStringLiteral("transport/ADR.clp")));
    const QByteArray abimee = routeAbimee(fixture);
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"), abimee);
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
    ASSERT_EQ(l.nombre(), 6u);
    ASSERT_EQ(l.degats.size(), 1u);
    EXPECT_EQ(l.degats[0].sorte, DegatTransport::Sorte::ValeurVidee);
    EXPECT_EQ(l.degats[0].ligne, 49);
    EXPECT_EQ(l.degats[0].entree, QStringLiteral("1230-II-"));
    EXPECT_EQ(l.degats[0].colonne, 6);
    EXPECT_FALSE(l.coupee());
    for (size_t i = 0; i < l.nombre(); ++i) {
        if (l.ligne(i)[0] != QStringLiteral("1230")) continue;
        EXPECT_EQ(l.ligne(i)[6], QString());
        EXPECT_EQ(l.ligne(i)[5], QStringLiteral("3 6.1"));
        EXPECT_EQ(l.ligne(i)[7], QString());
    }
    const QString m = Message_Degats_Transport(ModeTransport::Route, l);
    EXPECT_TRUE(m.contains(QStringLiteral("ADR.clp"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("ligne 49, entrée « 1230-II- » : la valeur « Dispositions spéciales (6) » est laissée vide")))
        << m.toStdString();
    EXPECT_EQ(lireOctets(f), abimee);
    // The data-sheet editor's read: the entry, its damaged value empty, and the same message.
    int numero = 0;
    QString erreur, degats;
    const auto e = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("1230"), f, numero, erreur, &degats);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].valeurs[5], QString());
    EXPECT_EQ(e[0].valeurs[0], QStringLiteral("MÉTHANOL"));
    EXPECT_EQ(degats, m);
    // The sound fixture: nothing to tell.
    EXPECT_EQ(Message_Degats_Transport(ModeTransport::Route, Lire_Table_Transport(ModeTransport::Route, copie(QStringLiteral("ADR.clp")))),
              QString());

    struct Cas {
        const char* nom;
        QByteArray octets;
        std::vector<std::pair<int, DegatTransport::Sorte>> degats;   // line, what was done
        std::vector<QString> numeros;                                // the entries read, in order
        bool coupee;
        int champsDerniere;
        std::vector<std::pair<int, QString>> valeursDerniere = {};   // column, value of the last entry read
    };
    using S = DegatTransport::Sorte;
    const std::vector<Cas> cas = {
        {"damaged header", crlf("[1090-II-]\nCol1=A\n[12\x01" "30-II-]\nCol1=B\nCol6=279\n[1789-II-]\nCol1=C\n"),
         {{1, S::ChampsManquants}, {3, S::EntreeOmise}, {6, S::ChampsManquants}}, {"1090", "1789"}, false, 1},
        {"line after a value", crlf("[1230-II-]\nCol1=M\nCol6=279\xFE\n\x01\x02\xFF\nCol7=1 L\n"), {{1, S::ChampsManquants}, {4, S::ValeurVidee}}, {"1230"}, false, 3},
        {"NUL in a value", QByteArray("[1230-II-]\r\nCol1=M\r\nCol6=2\0" "79\r\n", 31), {{1, S::ChampsManquants}, {3, S::ValeurVidee}}, {"1230"}, false, 2},
        {"line before the first entry", crlf("\x01\x02\n[1230-II-]\nCol1=M\n"), {{1, S::LigneIgnoree}, {2, S::ChampsManquants}}, {"1230"}, false, 1},
        {"cut inside a line", fixture.left(fixture.indexOf("Col6=", fixture.indexOf("[1830-II-]")) + 5) + "27", {}, {"1090", "1170", "1170", "1230", "1789", "1830"}, true, 6},
        {"cut at a line end inside an entry", fixture.left(fixture.indexOf("Col7=", fixture.indexOf("[1830-II-]"))), {{71, S::ChampsManquants}}, {"1090", "1170", "1170", "1230", "1789", "1830"}, false, 6},
        {"cut inside a header", fixture.left(fixture.indexOf("[1830-II-]") + 7), {}, {"1090", "1170", "1170", "1230", "1789"}, true, 13},
        {"cut right after an entry", fixture.left(fixture.indexOf("[1830-II-]")), {}, {"1090", "1170", "1170", "1230", "1789"}, false, 13},
        {"accents only", crlf("[1230-II-]\nCol1=M\xC9THANOL \x9F\xA0\x81\xFF\n"), {{1, S::ChampsManquants}}, {"1230"}, false, 1},
        // A UTF-8 file cut inside a letter of a line without "=": the letter's first bytes are
        // the cut's trace, told with the cut; they hold no line end and stand for no value, so
        // Col1 and Col6, whole with their line ends, read sure.
        {"UTF-8 cut inside a letter", "\xEF\xBB\xBF" + crlf("[1230-II-]\nCol1=M\nCol6=279\n") + "Remarque \xC3", {}, {"1230"}, true, 2,
         {{1, QStringLiteral("M")}, {6, QStringLiteral("279")}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const int parties : {1, 4}) {
            const LectureTransport r = Lire_Texte_Transport(ModeTransport::Route, decodeDataFile(c.octets), {}, true, parties);
            std::vector<std::pair<int, DegatTransport::Sorte>> vus;
            for (const DegatTransport& g : r.degats) vus.emplace_back(g.ligne, g.sorte);
            EXPECT_EQ(vus, c.degats);
            std::vector<QString> numeros;
            for (size_t i = 0; i < r.nombre(); ++i) numeros.push_back(r.ligne(i)[0]);
            EXPECT_EQ(numeros, c.numeros);
            EXPECT_EQ(r.coupee(), c.coupee);
            EXPECT_EQ(r.champsDerniere, c.champsDerniere);
            for (const auto& [colonne, valeur] : c.valeursDerniere) {
                EXPECT_EQ(r.ligne(r.nombre() - 1)[colonne], valeur);
                EXPECT_FALSE(r.celluleAbimee(r.nombre() - 1, colonne)) << colonne;
            }
            // No value read holds a byte that is not text.
            for (const QString& v : r.cellules) EXPECT_EQ(Prochain_Non_Texte(v), v.size()) << v.toStdString();
            const QString m = Message_Degats_Transport(ModeTransport::Route, r);
            EXPECT_EQ(m.isEmpty(), c.degats.empty() && !c.coupee) << m.toStdString();
            if (c.coupee) EXPECT_TRUE(m.contains(QStringLiteral("semble coupé"))) << m.toStdString();
        }
    }
}

// The file is told cut only when it stops inside its last line (its last line without its line
// end). A damaged key line is told by that damage wherever it stands, its entry not short of
// that key (the line is the key's). An entry really short of keys at the end of a file that
// ends with its line end is told as short of keys, as any other entry is: the reading reads it
// as a row whose missing fields are empty (an entry whose header is the file's last line is a
// row with its UN number and empty fields), and nothing in the file shows that anything followed
// it (a cut right after a line cannot be told from an entry written short by hand).
TEST_F(TableTransportTest, AFileIsToldCutOnlyWhenItStopsInsideItsLastLine) {
    const auto entree = [](const QByteArray& nom, const QByteArray& col6) {
        return "[" + nom + "]\r\nCol1=ACETONE\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\n" + col6 +
               "\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=TP2\r\n";
    };
    const QByteArray saine = entree("1170-II-TP2", "Col6=144 601");
    const QByteArray abimee = entree("1230-II-TP2", QByteArray("Co\x01l6=279", 9));
    const QByteArray derniere = entree("1230-II-TP2", "Col6=279");
    struct Cas {
        const char* nom;
        QByteArray octets;
        bool coupee;
        QStringList dits;   // what the message says (besides the file's name)
        ModeTransport mode = ModeTransport::Route;
    };
    const QString vide6 = QStringLiteral(" : la valeur « Dispositions spéciales (6) » est laissée vide");
    const std::vector<Cas> cas = {
        {"a damaged key line in the last entry", saine + abimee, false, {QStringLiteral("ligne 21, entrée « 1230-II-TP2 »") + vide6}},
        {"a damaged key line in another entry", abimee + saine, false, {QStringLiteral("ligne 7, entrée « 1230-II-TP2 »") + vide6}},
        {"a real cut inside the last entry", saine + derniere.left(derniere.indexOf("Col7=1 L") + 6), true,
         {QStringLiteral("Le fichier ADR.clp semble coupé : il s'arrête au milieu de sa ligne 22 et sa dernière entrée "
                         "« 1230-II-TP2 » n'a que 7 de ses 13 champs.")}},
        {"the last entry short of keys, the file ending with its line end", saine + derniere.left(derniere.indexOf("Col10=")), false,
         {QStringLiteral("ligne 15, entrée « 1230-II-TP2 » : l'entrée n'a que 9 de ses 13 champs, les autres sont laissés vides")}},
        {"the last line a header with its line end", saine + "[1230-II-TP2]\r\n", false,
         {QStringLiteral("ligne 15, entrée « 1230-II-TP2 » : l'entrée n'a que 0 de ses 13 champs, les autres sont laissés vides")}},
        {"the last line a header without its line end", saine + "[1230-II-TP2]", true,
         {QStringLiteral("semble coupé : il s'arrête au milieu de sa ligne 15 et sa dernière entrée « 1230-II-TP2 » n'a que 0 de ses 13 champs")}},
        // (The property's shrunk case: an air table, a note before its first header.)
        {"a damaged key line in the last entry of an air table",
         "; table fusionn\xE9" "e\r\n[1170-II-TP1]\r\nColB=TP1\r\nColC=3\r\nColD=3\r\nColE=II\r\nColF=E2\r\nColG=Y341\r\nColH=1 L\r\n"
         "ColI=353\r\nColJ=5 L\r\nColK=364\r\nColL=60 L\r\nColM=A3\r\nColN=3L\r\n[1230-II-METHANOL]\r\nColB=METHANOL\r\n"
         "ColC=3\r\nColD=3\r\nColE=II\r\nCo\x08lF=E2\r\nColG=Y341\r\nColH=1 L\r\nColI=353\r\nColJ=5 L\r\nColK=364\r\n"
         "ColL=60 L\r\nColM=A3\r\nColN=3L\r\n",
         false, {QStringLiteral("ligne 21, entrée « 1230-II-METHANOL » : la valeur « Quantités exceptées (F) » est laissée vide")},
         ModeTransport::Air},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const int parties : {1, 4}) {
            const LectureTransport l = Lire_Texte_Transport(c.mode, decodeDataFile(c.octets), {}, true, parties);
            EXPECT_EQ(l.nombre(), 2u);
            EXPECT_EQ(l.coupee(), c.coupee);
            const QString m = Message_Degats_Transport(c.mode, l);
            EXPECT_EQ(m.contains(QStringLiteral("semble coupé")), c.coupee) << m.toStdString();
            for (const QString& dit : c.dits) EXPECT_TRUE(m.contains(dit)) << m.toStdString();
            // (Only an entry really short of keys is told so.)
            EXPECT_EQ(m.contains(QStringLiteral("champs")), c.coupee || c.dits[0].contains(QStringLiteral("champs"))) << m.toStdString();
        }
    }
}

// A damaged line whose key, its characters that are not text set aside, is a key the entry
// lacks is that key's line: the key is seen (the entry is not short of it), its value alone is
// empty and not sure, told by its caption; the value before it ended with its own line end and
// reads as written. A damaged line that names no key leaves the value before it empty, or is
// ignored right after the header.
TEST_F(TableTransportTest, ADamagedLineNamingAKeyTheEntryLacksIsThatKeysLine) {
    const QByteArray lignes[kClesTransport] = {"Col1=ACRYLONITRILE STABILISE", "Col2=3", "Col3=FT1", "Col4=I", "Col5=3+6.1",
                                               "Col6=354", "Col7=0", "Col8=E0", "Col9=P001", "Col10=", "Col11=MP7 MP17",
                                               "Col12=T14", "Col13=TP2"};
    struct Cas {
        int cle;              // the key whose line is damaged (1 to 13)
        QByteArray abimee;    // what its line becomes
        std::set<int> vides;  // the values read empty and not sure
        QString dit;          // what the message says of the line
    };
    const QString vide = QStringLiteral(" : la valeur « %1 » est laissée vide");
    const std::vector<Cas> cas = {
        {6, QByteArray("Co\x01l6=354"), {6}, vide.arg(QStringLiteral("Dispositions spéciales (6)"))},
        // (The damaged table property's case: the first key right after the header.)
        {1, QByteArray("C\x08ol1=ACRYLONITRILE STABILISE"), {1}, vide.arg(QStringLiteral("Désignation exacte d'expédition (2)"))},
        {1, QByteArray("C\x02\x1Fol1=ACRYLONITRILE STABILISE"), {1}, vide.arg(QStringLiteral("Désignation exacte d'expédition (2)"))},
        {13, QByteArray("Col1\x7F" "3=TP2"), {13}, vide.arg(QStringLiteral("Dispositions spéciales (11)"))},
        // (Damage aside, "Col6 x" and "Cl6" are no key: the line may hold the lost line end of
        // the value before it.)
        {6, QByteArray("Col6 x\x01=354"), {5, 6}, vide.arg(QStringLiteral("Etiquettes (5)"))},
        {6, QByteArray("C\x01l6=354"), {5, 6}, vide.arg(QStringLiteral("Etiquettes (5)"))},
        {1, QByteArray("C\x01l1=ACRYLONITRILE STABILISE"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, QStringLiteral(" : ligne ignorée")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.abimee.toStdString());
        QByteArray octets = "[1090-II-]\r\nCol1=ACETONE\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=\r\nCol7=1 L\r\n"
                            "Col8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=\r\n[1093-I-TP2]\r\n";
        for (int k = 1; k <= kClesTransport; ++k) octets += (k == c.cle ? c.abimee : lignes[k - 1]) + "\r\n";
        const LectureTransport l = Lire_Texte_Transport(ModeTransport::Route, decodeDataFile(octets), {}, true, 1);
        ASSERT_EQ(l.nombre(), 2u);
        const QString m = Message_Degats_Transport(ModeTransport::Route, l);
        EXPECT_TRUE(m.contains(QStringLiteral("ligne %1, entrée « 1093-I-TP2 »").arg(15 + c.cle) + c.dit)) << m.toStdString();
        EXPECT_EQ(m.contains(QStringLiteral("champs")), c.vides.size() > 1) << m.toStdString();
        EXPECT_FALSE(l.celluleAbimee(0, -1));
        for (int k = 1; k <= kClesTransport; ++k) {
            SCOPED_TRACE(k);
            const bool vide = c.vides.count(k) > 0;
            EXPECT_EQ(l.celluleAbimee(1, k), vide);
            if (!vide) EXPECT_EQ(l.ligne(1)[size_t(k)], QString::fromLatin1(lignes[k - 1].mid(lignes[k - 1].indexOf('=') + 1)));
            else if (k == c.cle || k + 1 == c.cle) EXPECT_EQ(l.ligne(1)[size_t(k)], QString());
        }
    }
}

// A Windows-1252 table stays so while every line written fits in it; a line that does not
// turns the whole file to UTF-8 (byte-order mark, the other entries' letters re-encoded).
// What counts is the text a line holds when the file is written, not one it held before.
TEST_F(TableTransportTest, ALineWindows1252CannotHoldTurnsTheWholeFileToUtf8) {
    struct Cas {
        const char* nom;
        std::vector<QString> valeurs;   // written one after the other under the same key
        bool utf8;
    };
    const Cas cas[] = {
        {"a letter of Windows-1252", {QStringLiteral("cœur")}, false},
        {"a Greek letter", {QStringLiteral("α 3")}, true},
        {"a Greek letter written over", {QStringLiteral("α 3"), QStringLiteral("cœur")}, false},
        {"a Greek letter written last", {QStringLiteral("cœur"), QStringLiteral("α 3")}, true},
    };
    // In Windows-1252 ("\xC9": "É"), up to the value written.
    const QByteArray debut = crlf("[1090-II-]\nCol1=AC\xC9TONE\nCol2=3\n[1230-II-]\nCol1=M\xC9THANOL\nCol2=");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = donnees_ + QStringLiteral("ADR.clp");
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(debut + "3\r\n");
        f.close();
        {
            EcritureTransport e(chemin);
            ASSERT_TRUE(e.lue());
            for (const QString& v : c.valeurs) ASSERT_TRUE(e.ecrire(QStringLiteral("1230-II-"), QStringLiteral("Col2"), v));
            ASSERT_TRUE(e.valider());
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        f.close();
        const QString v = c.valeurs.back();
        if (c.utf8)
            EXPECT_EQ(octets, "\xEF\xBB\xBF" + decodeCp1252(debut).toUtf8() + v.toUtf8() + "\r\n");
        else
            EXPECT_EQ(octets, debut + encodeCp1252(v) + "\r\n");
    }
}

// ---- Names standing twice, values not sure in an entry short of a key, a save read back

namespace {
// A road table holding "[1230-II-TP1]" twice (two tables merged by hand), Col6 "AAA" then
// "BBB", between two other entries.
QByteArray tableNomDouble() {
    QByteArray t;
    const auto entree = [&](const QByteArray& nom, const QByteArray& col6) {
        t += "[" + nom + "]\r\nCol1=ACETONE\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=" + col6 +
             "\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=TP1\r\n";
    };
    entree("1090-II-TP1", "X");
    entree("1230-II-TP1", "AAA");
    entree("1789-II-TP1", "Y");
    entree("1230-II-TP1", "BBB");
    return t;
}
QStringList col6DesEntrees(const QString& chemin, const QString& nom) {
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, chemin);
    QStringList v;
    for (size_t i = 0; i < l.nombre(); ++i)
        if (l.sections[i] == nom) v << l.ligne(i)[6];
    return v;
}
}  // namespace

// Each write, removal and replace lands on the entry of the name at its place in the file:
// never the first entry of the name for the second's row.
TEST_F(TableTransportTest, ANameStandingTwiceEachWriteLandsOnItsOwnEntry) {
    const QString nom = QStringLiteral("1230-II-TP1");
    const QByteArray octets = tableNomDouble();
    std::vector<QString> valeurs = {QStringLiteral("ACETONE"), QStringLiteral("3"), QStringLiteral("F1"), QStringLiteral("II"),
                                    QStringLiteral("3"), QStringLiteral("CCC"), QStringLiteral("1 L"), QStringLiteral("E2"),
                                    QStringLiteral("P001"), QString(), QStringLiteral("MP19"), QStringLiteral("T4"),
                                    QStringLiteral("TP1")};
    struct Cas {
        int rang;
        QStringList attendus;
    };
    for (const Cas& c : {Cas{0, {QStringLiteral("CCC"), QStringLiteral("BBB")}}, Cas{1, {QStringLiteral("AAA"), QStringLiteral("CCC")}}}) {
        SCOPED_TRACE(c.rang);
        const QString chemin = ecrireFichier(QStringLiteral("ADR.clp"), octets);
        EXPECT_EQ(Nombre_Entrees_Transport(chemin, nom), 2);
        PlaceEntreeTransport place;
        place.rang = place.rangAncien = c.rang;
        ASSERT_TRUE(Ecrire_Entree_Transport(ModeTransport::Route, chemin, nom, nom, valeurs, place));
        EXPECT_EQ(col6DesEntrees(chemin, nom), c.attendus);
        // The removal of the entry at that place: the other stays, byte for byte.
        ecrireFichier(QStringLiteral("ADR.clp"), octets);
        EXPECT_EQ(Supprimer_Entree_Transport(chemin, nom, c.rang), ResultatSuppression::Supprimee);
        EXPECT_EQ(col6DesEntrees(chemin, nom), QStringList({c.rang == 0 ? QStringLiteral("BBB") : QStringLiteral("AAA")}));
    }
    // No third entry of the name: nothing written, nothing removed.
    const QString chemin = ecrireFichier(QStringLiteral("ADR.clp"), octets);
    PlaceEntreeTransport troisieme;
    troisieme.rang = troisieme.rangAncien = 2;
    EXPECT_FALSE(Ecrire_Entree_Transport(ModeTransport::Route, chemin, nom, nom, valeurs, troisieme));
    EXPECT_EQ(Supprimer_Entree_Transport(chemin, nom, 2), ResultatSuppression::Absente);
    EXPECT_EQ(lireOctets(chemin), octets);
    // Another entry renamed into the name both bear: which one it would replace cannot be
    // told; nothing is written, and the renamed entry is not removed either.
    for (const int rang : {0, 1}) {
        PlaceEntreeTransport renomme;
        renomme.rang = renomme.rangAncien = rang;
        EXPECT_FALSE(Ecrire_Entree_Transport(ModeTransport::Route, chemin, QStringLiteral("1090-II-TP1"), nom, valeurs, renomme));
        EXPECT_EQ(lireOctets(chemin), octets);
    }

    // The global replace over the rows as read: "SP9" added to column 6 of each entry, each
    // into its own.
    ParametresRemplacement p;
    p.action = ActionRemplacement::Ajouter;
    p.colonne = 6;
    p.nouveauCode = QStringLiteral("SP9");
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, chemin);
    const ResultatRemplacement r = Remplacer_Transport(ModeTransport::Route, chemin, int(l.nombre()),
                                                       [&](int i) { return l.ligne(size_t(i)); }, p);
    ASSERT_TRUE(r.ecrit);
    EXPECT_EQ(col6DesEntrees(chemin, nom), QStringList({QStringLiteral("AAA SP9"), QStringLiteral("BBB SP9")}));
    // The file holding one entry of the name fewer than was read: which one is a row's cannot
    // be told, both are left as they are and named.
    const QString autre = ecrireFichier(QStringLiteral("ADR.clp"), octets);
    ASSERT_EQ(Supprimer_Entree_Transport(autre, nom, 1), ResultatSuppression::Supprimee);
    const QByteArray avant = lireOctets(autre);
    const ResultatRemplacement r2 = Remplacer_Transport(ModeTransport::Route, autre, int(l.nombre()),
                                                        [&](int i) { return l.ligne(size_t(i)); }, p);
    ASSERT_TRUE(r2.ecrit);
    EXPECT_EQ(r2.doubles, QStringList({nom, nom}));
    EXPECT_EQ(col6DesEntrees(autre, nom), QStringList({QStringLiteral("AAA")}));
    EXPECT_TRUE(lireOctets(autre).contains("Col6=X SP9"));
    EXPECT_FALSE(avant.contains("SP9"));
}

// "Col6=144 601" and "Col7=1 L" on one line (its line end lost) in entry 1170-II: only the
// value that holds the other key's line and the missing key are not sure; the data sheet
// neither lists nor publishes them and says why.
TEST_F(TableTransportTest, InAnEntryShortOfAKeyOnlyTheValueHoldingItsLineAndTheKeyAreUnsure) {
    QByteArray b = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const qsizetype e = b.indexOf("[1170-II-]");
    const qsizetype c6 = b.indexOf("Col6=", e);
    const qsizetype fin7 = b.indexOf("\r\n", b.indexOf("Col7=", e));
    b.replace(c6, fin7 - c6, "Col6=144 601Col7=1 L");
    const QString chemin = ecrireFichier(QStringLiteral("ADR.clp"), b);
    const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, chemin);
    int r = -1;
    for (size_t i = 0; i < l.nombre(); ++i)
        if (l.sections[i] == QStringLiteral("1170-II-")) r = int(i);
    ASSERT_GE(r, 0);
    for (int c = 1; c <= kClesTransport; ++c) EXPECT_EQ(l.celluleAbimee(size_t(r), c), c == 6 || c == 7) << c;
    EXPECT_TRUE(l.celluleAbimee(size_t(r), -1));
    // The other entries are read sure.
    for (size_t i = 0; i < l.nombre(); ++i)
        if (int(i) != r) EXPECT_FALSE(l.celluleAbimee(i, -1)) << l.sections[i].toStdString();
    const std::vector<EntreeTransport> v = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("1170"), chemin);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].section, QStringLiteral("1170-II-"));
    EXPECT_EQ(v[0].douteuses, std::vector<int>({5, 6}));
    EXPECT_EQ(v[0].valeurs[5], QString());
    EXPECT_EQ(v[0].valeurs[6], QString());
    EXPECT_EQ(v[0].valeurs[0], QStringLiteral("ÉTHANOL (ALCOOL ÉTHYLIQUE)"));
    EXPECT_EQ(Avis_Valeur_Coupee(ModeTransport::Route, v[0]),
              QStringLiteral("1170-II- : les valeurs « Dispositions spéciales (6) », « Quantités limitées (7a) » n'ont pas pu être "
                             "lues sûrement dans le fichier ADR.clp (une ligne de l'entrée est abîmée ou manque) ; elles ne sont "
                             "pas reprises."));
    // A key missing whose line no value holds: that key only.
    QByteArray sans7 = lireOctets(fixture(QStringLiteral("transport/ADR.clp")));
    const qsizetype d7 = sans7.indexOf("Col7=", sans7.indexOf("[1170-II-]"));
    sans7.remove(d7, sans7.indexOf("\r\n", d7) + 2 - d7);
    ecrireFichier(QStringLiteral("ADR.clp"), sans7);
    const std::vector<EntreeTransport> w = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("1170"), chemin);
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0].douteuses, std::vector<int>({6}));
    EXPECT_EQ(w[0].valeurs[5], QString());
}

// A damaged table saved into as the window saves it reads back as written (found by the fuzz
// target: "9999" with its designation on two lines, packing group III, values with "€" and
// "œ"; key 12 came back empty).
TEST_F(TableTransportTest, AnEntrySavedIntoADamagedTableReadsBackAsWritten) {
    const QByteArray octets = lireOctets(QStringLiteral(KORDAVIN_SOURCE_DIR "/tests/fuzz/corpus/transport/entree_enregistree_relue_cle_12_vide.bin"));
    ASSERT_EQ(octets.size(), 52);
    for (const ModeTransport mode : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air}) {
        SCOPED_TRACE(int(mode));
        const QString chemin = ecrireFichier(Description_Table(mode).fichier, octets);
        std::vector<QString> champs(kChampsTransport);
        champs[0] = QStringLiteral("9999");
        champs[1] = QStringLiteral("ENTRÉE\r\nDE [CONTRÔLE]");
        champs[4] = QStringLiteral("III");
        for (int c = 5; c < kChampsTransport; ++c) champs[size_t(c)] = QStringLiteral("v%1 € œ").arg(c);
        const QString nom = Nom_Section_Transport(mode, champs);
        const std::vector<QString> valeurs(champs.begin() + 1, champs.end());
        ASSERT_TRUE(Ecrire_Entree_Transport(mode, chemin, QString(), nom, valeurs));
        const std::vector<EntreeTransport> relues = Entrees_Transport_ONU(mode, QStringLiteral("9999"), chemin);
        ASSERT_EQ(relues.size(), 1u);
        EXPECT_EQ(relues[0].section, nom);
        for (int k = 0; k < kClesTransport; ++k)
            EXPECT_EQ(relues[0].valeurs[size_t(k)], Valeur_Transport(valeurs[size_t(k)]).trimmed()) << k;
    }
}

// ---- The five bytes Windows-1252 gives no character (0x81, 0x8D, 0x8F, 0x90, 0x9D)

namespace {
// A road entry in Windows-1252, its special provisions given as bytes.
QByteArray entreeRoute(const QByteArray& nom, const QByteArray& col1, const QByteArray& col6) {
    return "[" + nom + "]\r\nCol1=" + col1 + "\r\nCol2=3\r\nCol3=F1\r\nCol4=II\r\nCol5=3\r\nCol6=" + col6 +
           "\r\nCol7=1 L\r\nCol8=E2\r\nCol9=P001\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=TP1\r\n";
}
}  // namespace

// In a Windows-1252 transport table these bytes are no text: a value holding one is damage,
// told, left empty in the row and in section 14's list; every write (a save of another entry,
// a global replace) keeps each as that one byte, also when the write turns the table UTF-8.
TEST_F(TableTransportTest, TheFiveBytesWithoutACharacterAreDamageKeptAsOneByte) {
    for (const char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
        SCOPED_TRACE(int(uchar(b)));
        const QByteArray abimee = entreeRoute("1230-II-TP1", "M\xC9THANOL", "144" + QByteArray(1, b) + " 601");
        const QByteArray saine = entreeRoute("1170-II-TP1", "\xC9THANOL", "144 601");
        const QByteArray octets = abimee + saine;
        const QString chemin = ecrireFichier(QStringLiteral("ADR.clp"), octets);

        // The window's reading: the value empty and unsure, the damage told by its entry.
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, chemin);
        ASSERT_EQ(l.nombre(), 2u);
        EXPECT_EQ(l.ligne(0)[6], QString());
        EXPECT_TRUE(l.celluleAbimee(0, 6));
        EXPECT_EQ(l.ligne(0)[1], QStringLiteral("MÉTHANOL"));
        EXPECT_EQ(l.ligne(1)[6], QStringLiteral("144 601"));
        for (const QString& v : l.cellules)
            for (const QChar c : v) EXPECT_FALSE(isCp1252NonCharacter(c.unicode())) << v.toStdString();
        const QString m = Message_Degats_Transport(ModeTransport::Route, l);
        EXPECT_TRUE(m.contains(QStringLiteral("entrée « 1230-II-TP1 » : la valeur « Dispositions spéciales (6) » est laissée vide")))
            << m.toStdString();

        // Section 14's list: the value withheld, the damage told beside the box.
        int numero = 0;
        QString erreur, degats;
        const auto e = Entrees_Transport_ONU(ModeTransport::Route, QStringLiteral("1230"), chemin, numero, erreur, &degats);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].valeurs[5], QString());
        EXPECT_EQ(e[0].valeurs[0], QStringLiteral("MÉTHANOL"));
        EXPECT_EQ(degats, m);

        // A save of the other entry with a letter Windows-1252 lacks: the table turns UTF-8, the
        // damaged entry's letters re-encoded and its byte kept as that one byte.
        {
            EcritureTransport w(chemin);
            ASSERT_TRUE(w.ecrire(QStringLiteral("1170-II-TP1"), QStringLiteral("Col1"), QStringLiteral("ÉTHANOL α")));
            ASSERT_TRUE(w.valider());
        }
        const QByteArray apres = lireOctets(chemin);
        EXPECT_EQ(apres, "\xEF\xBB\xBF" + Cp1252_Vers_Utf8_Table(abimee) +
                             Cp1252_Vers_Utf8_Table(saine).replace("Col1=\xC3\x89THANOL", "Col1=\xC3\x89THANOL \xCE\xB1"));
        // Read again: the same damage, the same value withheld.
        const LectureTransport l2 = Lire_Table_Transport(ModeTransport::Route, chemin);
        ASSERT_EQ(l2.nombre(), 2u);
        EXPECT_EQ(l2.ligne(0)[6], QString());
        EXPECT_TRUE(l2.celluleAbimee(0, 6));
        EXPECT_EQ(l2.ligne(0)[1], QStringLiteral("MÉTHANOL"));

        // A global replace over the Windows-1252 table: the damaged value is not written, its
        // byte stays.
        ecrireFichier(QStringLiteral("ADR.clp"), octets);
        ParametresRemplacement p;
        p.action = ActionRemplacement::Ajouter;
        p.colonne = 6;
        p.nouveauCode = QStringLiteral("SP9");
        const ResultatRemplacement r = Remplacer_Transport(
            ModeTransport::Route, chemin, int(l.nombre()), [&](int i) { return l.ligne(size_t(i)); }, p, {},
            [&](int i, int c) { return l.celluleAbimee(size_t(i), c); });
        ASSERT_TRUE(r.ecrit);
        const QByteArray remplace = lireOctets(chemin);
        EXPECT_TRUE(remplace.startsWith(abimee)) << remplace.toStdString();
        EXPECT_TRUE(remplace.contains("Col6=144 601 SP9")) << remplace.toStdString();

        // A header holding such a byte names no entry: neither counted nor found.
        const QString entete = ecrireFichier(QStringLiteral("ADR.clp"), "[1230-II-TP1]" + QByteArray(1, b) + abimee.mid(abimee.indexOf('\r')) + saine);
        EXPECT_EQ(Nombre_Entrees_Transport(entete, QStringLiteral("1230-II-TP1")), 0);
        EXPECT_FALSE(Entree_Transport_Existe(entete, QStringLiteral("1230-II-TP1")));
        EXPECT_TRUE(Entree_Transport_Existe(entete, QStringLiteral("1170-II-TP1")));
        const LectureTransport l3 = Lire_Table_Transport(ModeTransport::Route, entete);
        ASSERT_EQ(l3.nombre(), 1u);
        EXPECT_EQ(l3.ligne(0)[1], QStringLiteral("ÉTHANOL"));
    }
}
