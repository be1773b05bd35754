// The substance table file read as records, the sections found in its text, removed and
// written back.
#include "KordavinTest.h"
#include "Communs.h"

#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/lignes.h"
#include "substances/Recherche_Table.h"
#include "substances/TableSubstances.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <sys/stat.h>

namespace {


struct CasLecture {
    const char* titre;
    QByteArray texte;
    std::vector<QString> noms;                            // record names in order
    std::vector<std::tuple<int, int, QString>> valeurs;   // record, key place, value
    size_t avertissements;
};

}  // namespace

class TableSubstancesTest : public KordavinTest {};

TEST_F(TableSubstancesTest, LitLesEnregistrementsCommeLaFenetre) {
    const QString e = QString(QChar(0xE9));
    const std::vector<CasLecture> cas = {
        {"deux sections", "[eau]\r\nCAS=7732-18-5\r\n[ac\xe9tone]\r\n", {QStringLiteral("eau"), QStringLiteral("ac") + e + QStringLiteral("tone")},
         {{0, 0, QStringLiteral("7732-18-5")}}, 0},
        {"CE est l'index, EINECS le numéro CE", "[x]\nCE=603-001-00-X\nEINECS=200-578-6\n", {QStringLiteral("x")},
         {{0, 1, QStringLiteral("603-001-00-X")}, {0, 2, QStringLiteral("200-578-6")}}, 0},
        {"casse indifférente, blanc avant =, clé sans colonne", "[x]\ncas=1\nCAS =2\nCI=3\nDENSIT\xc9=4\n", {QStringLiteral("x")},
         {{0, 0, QStringLiteral("1")}, {0, 8, QStringLiteral("4")}}, 0},
        {"valeur rognée, = dans la valeur", "[x]\nCAS= 64-17-5 \nFormChim=a=b\n", {QStringLiteral("x")},
         {{0, 0, QStringLiteral("64-17-5")}, {0, 5, QStringLiteral("a=b")}}, 0},
        // A key twice in one record: its last value is read, and the reading tells it.
        {"la dernière valeur gagne, dite", "[x]\nTF=1\nTF=2\n", {QStringLiteral("x")}, {{0, 11, QStringLiteral("2")}}, 1},
        {"lignes avant la première section et sans =", "avant\n[x]\nrien\nPE=3\n", {QStringLiteral("x")}, {{0, 12, QStringLiteral("3")}}, 2},
        {"blancs dans les crochets", "[  eau  ]\n", {QStringLiteral("eau")}, {}, 0},
        // A text that stops inside its last line was cut there: told, its value kept as read.
        {"LF seuls, sans LF final", "[x]\n\n\nDanger=H225", {QStringLiteral("x")}, {{0, 14, QStringLiteral("H225")}}, 1},
        {"CR seuls: fins de ligne", "[x]\rCAS=1\r\r[y]", {QStringLiteral("x"), QStringLiteral("y")}, {{0, 0, QStringLiteral("1")}}, 1},
        {"CR isolé dans un fichier LF: une fin de ligne", "[x]\nFormChim=C\rH4\n[y]\r\nCAS=2\r[z]\n", {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
         {{0, 5, QStringLiteral("C")}, {1, 0, QStringLiteral("2")}}, 1},
        {"sections non fusionnées", "[x]\nCAS=1\n[x]\nCAS=2\n", {QStringLiteral("x"), QStringLiteral("x")},
         {{0, 0, QStringLiteral("1")}, {1, 0, QStringLiteral("2")}}, 0},
        {"Chr(160) garde sa place", "[x]\nDensit\xe9=0,79\xa0\n", {QStringLiteral("x")}, {{0, 8, QStringLiteral("0,79") + QChar(0xA0)}}, 0},
        {"fichier vide", "", {}, {}, 0},
        {"[ seul et [] ouvrent rien", "[\nCAS=1\n[]\nCAS=2\n[y]\nCAS=3\n", {QStringLiteral("y")}, {{0, 0, QStringLiteral("3")}}, 4},
        {"UTF-8 avec BOM", "\xef\xbb\xbf[\xc3\xa9ther]\nCAS=60-29-7\n", {e + QStringLiteral("ther")}, {{0, 0, QStringLiteral("60-29-7")}}, 0},
    };
    for (const CasLecture& c : cas) {
        SCOPED_TRACE(c.titre);
        const ContenuTable t = Lire_Texte_Table(decodeDataFile(c.texte));
        ASSERT_EQ(t.enregistrements.size(), c.noms.size());
        for (size_t i = 0; i < c.noms.size(); ++i) EXPECT_EQ(t.enregistrements[i].nom, c.noms[i]);
        for (const auto& [r, k, v] : c.valeurs) EXPECT_EQ(t.enregistrements[size_t(r)].valeurs[size_t(k)], v);
        EXPECT_EQ(t.avertissements.size(), c.avertissements);
    }
}

TEST_F(TableSubstancesTest, CRLFEtLFDonnentLesMemesEnregistrements) {
    const QByteArray lf = "[eau]\nCAS=7732-18-5\nFormChim=H2O\n\n[sel]\nFormChim=NaCl";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    const ContenuTable a = Lire_Texte_Table(decodeDataFile(lf));
    const ContenuTable b = Lire_Texte_Table(decodeDataFile(crlf));
    ASSERT_EQ(a.enregistrements.size(), 2u);
    ASSERT_EQ(b.enregistrements.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(a.enregistrements[i].nom, b.enregistrements[i].nom);
        EXPECT_EQ(a.enregistrements[i].valeurs, b.enregistrements[i].valeurs);
    }
    EXPECT_EQ(b.enregistrements[1].valeurs[5], QStringLiteral("NaCl"));
}

TEST_F(TableSubstancesTest, LaTableDeLAnnexeVIEntiere) {
    const LectureTable l = Lire_Table(annexeVI());
    ASSERT_EQ(l.etat, LectureTable::Etat::Lue) << l.erreur.toStdString();
    ASSERT_EQ(l.contenu.enregistrements.size(), 4441u);
    EXPECT_TRUE(l.contenu.avertissements.empty());
    const EnregistrementSubstance& h = l.contenu.enregistrements.front();
    EXPECT_EQ(h.nom, QStringLiteral("hydrogen"));
    EXPECT_EQ(h.valeurs[0], QStringLiteral("1333-74-0"));
    EXPECT_EQ(h.valeurs[1], QStringLiteral("001-001-00-9"));
    EXPECT_EQ(h.valeurs[17], QStringLiteral("Flam. Gas 1"));
}

TEST_F(TableSubstancesTest, FichierAbsentIllisibleOuTube) {
    EXPECT_EQ(Lire_Table(chemin(QStringLiteral("absent.sbs"))).etat, LectureTable::Etat::Absente);
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("absent.sbs"))));
    EXPECT_EQ(Lire_Table(racine_->path()).etat, LectureTable::Etat::Illisible);
    const QString tube = chemin(QStringLiteral("tube.sbs"));
    ASSERT_EQ(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const LectureTable l = Lire_Table(tube);
    EXPECT_EQ(l.etat, LectureTable::Etat::Illisible);
    EXPECT_FALSE(l.erreur.isEmpty());
}

TEST_F(TableSubstancesTest, ContenuHostileLuSansPlanterNiSeBloquer) {
    QRandomGenerator alea(17);
    QByteArray binaire(200000, '\0');
    for (char& c : binaire) c = char(alea.bounded(256));
    QByteArray nuls = "[a\0b]\nCAS=1\0\n[c]\n";
    nuls.append('\0');
    QByteArray utf8Invalide = "\xef\xbb\xbf[\xff\xfe]\nCAS=\xc3\n";
    QByteArray sansSection(100000, 'x');
    for (const QByteArray& texte : {binaire, nuls, utf8Invalide, sansSection, QByteArray("["), QByteArray("[]"), QByteArray("\r\r\r")}) {
        const ContenuTable t = Lire_Texte_Table(decodeDataFile(texte));
        for (const auto& e : t.enregistrements) EXPECT_FALSE(e.nom.isEmpty());
        EXPECT_FALSE(Message_Avertissements_Table(t.avertissements).contains(QStringLiteral("\n\n")));
    }
    // Thousands of skipped lines make one message of bounded length.
    const ContenuTable t = Lire_Texte_Table(decodeDataFile(QByteArray("[x]\n") + QByteArray("sans egal\n").repeated(5000)));
    ASSERT_EQ(t.avertissements.size(), 5000u);
    const QString m = Message_Avertissements_Table(t.avertissements);
    EXPECT_TRUE(m.contains(QStringLiteral("ligne 2 :")));
    EXPECT_TRUE(m.contains(QStringLiteral("4980 autres lignes")));
    EXPECT_LT(m.size(), 2000);
}

TEST_F(TableSubstancesTest, CinquanteMegaOctetsDeDechets) {
    QRandomGenerator alea(50);
    QByteArray octets(50 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < octets.size(); i += 4) {
        const quint32 v = alea.generate();
        std::memcpy(octets.data() + i, &v, 4);
    }
    const QString f = ecrireFichier(QStringLiteral("DataSubs.sbs"), octets);
    const LectureTable l = Lire_Table(f);
    ASSERT_EQ(l.etat, LectureTable::Etat::Lue);
    EXPECT_FALSE(l.contenu.avertissements.empty());
    for (const auto& e : l.contenu.enregistrements) EXPECT_FALSE(e.nom.isEmpty());
    EXPECT_LT(Message_Avertissements_Table(l.contenu.avertissements).size(), 2000);
}

TEST_F(TableSubstancesTest, QuaranteMilleSectionsLuesEntieres) {
    QByteArray texte;
    for (int i = 0; i < 40000; ++i) texte += "[substance " + QByteArray::number(i) + "]\r\nCAS=" + QByteArray::number(i) + "-00-0\r\n";
    const ContenuTable t = Lire_Texte_Table(decodeDataFile(texte));
    ASSERT_EQ(t.enregistrements.size(), 40000u);
    EXPECT_EQ(t.enregistrements[32767].nom, QStringLiteral("substance 32767"));
    EXPECT_EQ(t.enregistrements.back().valeurs[0], QStringLiteral("39999-00-0"));
}

TEST_F(TableSubstancesTest, SectionDUnePositionEtRetraitDeSection) {
    const QString texte = QStringLiteral("[Eau]\r\nCAS=7732-18-5\r\nFormChim=[H2O]\r\n  [sel]\r\nFormChim=NaCl\r\n[ eau ]\r\nCAS=1\r\n");
    // A "[" inside a value is no section line.
    const PlaceSection p = Section_A_Position(texte, texte.indexOf(QStringLiteral("H2O")));
    EXPECT_EQ(p.nom, QStringLiteral("Eau"));
    EXPECT_EQ(texte.mid(p.debut, p.fin - p.debut), QStringLiteral("[Eau]\r\nCAS=7732-18-5\r\nFormChim=[H2O]\r\n  "));
    EXPECT_EQ(Section_A_Position(texte, texte.indexOf(QStringLiteral("NaCl"))).nom, QStringLiteral("sel"));
    EXPECT_FALSE(Section_A_Position(QStringLiteral("avant\r\n[x]"), 2).trouvee());

    // "eau" finds [Eau] (case aside) first, then "[ eau ]", whose name the profile functions
    // read without the blanks inside its brackets; removing the last section leaves the
    // previous lines without their line ends.
    QString t = texte;
    ASSERT_TRUE(Retirer_Section(t, QStringLiteral("eau")));
    EXPECT_EQ(t, QStringLiteral("[sel]\r\nFormChim=NaCl\r\n[ eau ]\r\nCAS=1"));
    QString t2 = t;
    ASSERT_TRUE(Retirer_Section(t2, QStringLiteral("eau")));
    EXPECT_EQ(t2, QStringLiteral("[sel]\r\nFormChim=NaCl"));
    ASSERT_TRUE(Retirer_Section(t, QStringLiteral(" eau ")));
    EXPECT_EQ(t, QStringLiteral("[sel]\r\nFormChim=NaCl"));
    ASSERT_TRUE(Retirer_Section(t, QStringLiteral("SEL")));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(Retirer_Section(t, QString()));
}

// A name that stands twice: found as the profile functions find a section name, each
// section told apart by its values.
TEST_F(TableSubstancesTest, NomsEnDoubleEtSectionDUneLigne) {
    const QStringList noms = {QStringLiteral("Sel"), QStringLiteral("eau"), QStringLiteral(" SEL "), QStringLiteral("\u00e9thanol"),
                              QStringLiteral("ethanol"), QStringLiteral("sel"), QStringLiteral("EAU"), QString()};
    const std::vector<NomEnDouble> d = Noms_En_Double(noms);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].nom, QStringLiteral("Sel"));
    EXPECT_EQ(d[0].fois, 3);
    EXPECT_EQ(d[1].nom, QStringLiteral("eau"));
    EXPECT_EQ(d[1].fois, 2);
    EXPECT_EQ(Nombre_Sections_Du_Nom(noms, QStringLiteral("sEl")), 3);
    EXPECT_EQ(Nombre_Sections_Du_Nom(noms, QStringLiteral("ethanol")), 1);
    EXPECT_EQ(Nombre_Sections_Du_Nom(noms, QString()), 0);
    EXPECT_TRUE(Noms_En_Double({QStringLiteral("a"), QStringLiteral("b")}).empty());
    EXPECT_TRUE(Message_Noms_En_Double({}).isEmpty());
    const QString m = Message_Noms_En_Double(d);
    EXPECT_TRUE(m.contains(QStringLiteral("\r\nSel (3 fois)\r\neau (2 fois)\r\n"))) << m.toStdString();
    std::vector<NomEnDouble> beaucoup;
    for (int i = 0; i < 25; ++i) beaucoup.push_back({QStringLiteral("n%1").arg(i), 2});
    const QString long_ = Message_Noms_En_Double(beaucoup);
    EXPECT_TRUE(long_.contains(QStringLiteral("n19 (2 fois)")));
    EXPECT_FALSE(long_.contains(QStringLiteral("n20 (2 fois)")));
    EXPECT_TRUE(long_.contains(QStringLiteral("... et 5 autres noms.")));

    // The section a row was read from: its values, not its place among the names.
    QString texte = QStringLiteral("[sel]\r\nCAS=1\r\nTF=3\r\n[eau]\r\n[SEL]\r\nCAS=2\r\n[sel]\r\nCAS=2\r\nCI=x");
    std::array<QString, kNombreClesTable> valeurs;
    valeurs[0] = QStringLiteral("2");
    PlaceSection p = Trouver_Section_Valeurs(texte, QStringLiteral("sel"), valeurs);
    ASSERT_TRUE(p.trouvee());
    EXPECT_EQ(p.nom, QStringLiteral("SEL"));
    ASSERT_TRUE(Retirer_Section(texte, p));
    EXPECT_EQ(texte, QStringLiteral("[sel]\r\nCAS=1\r\nTF=3\r\n[eau]\r\n[sel]\r\nCAS=2\r\nCI=x"));
    valeurs[11] = QStringLiteral("3");
    EXPECT_FALSE(Trouver_Section_Valeurs(texte, QStringLiteral("sel"), valeurs).trouvee());
    valeurs[0] = QStringLiteral("1");
    EXPECT_EQ(Trouver_Section_Valeurs(texte, QStringLiteral("sel"), valeurs).debut, 0);
    EXPECT_FALSE(Trouver_Section_Valeurs(texte, QString(), valeurs).trouvee());
}

// A header written with blanks (or tabs) inside its brackets, in another letter case, or
// indented: every place that finds a section by its header takes it for the section its
// name gives, as the profile functions (which every save goes through) read it. The grid's
// names, the count of a name's sections, the deletion's search (by name, and by values where
// the name stands twice) and the look-up by name agree.
TEST_F(TableSubstancesTest, UnEnteteAvecDesBlancsEntreSesCrochetsEstLaSectionDeSonNom) {
    for (const char* entete : {"[ alpha test ]", "[  Alpha Test  ]", "  [ALPHA TEST]", "[\talpha test ]", "[alpha test]"}) {
        SCOPED_TRACE(entete);
        const QString premiere = QStringLiteral("[alpha test]\r\nCAS=64-17-5\r\n");
        const QString seconde = QString::fromLatin1(entete) + QStringLiteral("\r\nCAS=75-05-8\r\nTF=-45\r\n");
        const QString texte = premiere + QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n") + seconde;
        const ContenuTable lu = Lire_Texte_Table(texte);
        ASSERT_EQ(lu.enregistrements.size(), 3u);
        QStringList noms;
        for (const EnregistrementSubstance& e : lu.enregistrements) noms << e.nom;
        const std::vector<NomEnDouble> doubles = Noms_En_Double(noms);
        ASSERT_EQ(doubles.size(), 1u);
        EXPECT_EQ(doubles[0].fois, 2);
        EXPECT_EQ(Nombre_Sections_Du_Nom(noms, QStringLiteral("Alpha test")), 2);
        // The profile functions' own list of sections counts it the same way.
        const QString fichier = ecrireFichier(QStringLiteral("entete.sbs"), texte.toLatin1());
        IniFile::viderCache();
        EXPECT_EQ(Nombre_Sections_Du_Nom(IniFile::sections(fichier), QStringLiteral("alpha test")), 2);
        // And the saves' count of the records of a name.
        EXPECT_EQ(Nombre_Fiches_Du_Nom(texte, QStringLiteral("alpha test")), 2);

        // The deletion: the second record found by the name its row shows and its values,
        // and removed alone.
        const EnregistrementSubstance& ligne = lu.enregistrements[2];
        // What stays when the second section goes: the text before its "[", without the line
        // ends at its end.
        const auto avant = [](const QString& t, qsizetype debut) {
            QString a = t.left(debut);
            while (a.endsWith(u'\r') || a.endsWith(u'\n')) a.chop(1);
            return a;
        };
        const qsizetype debut = texte.indexOf(seconde) + seconde.indexOf(u'[');
        const PlaceSection p = Trouver_Section_Valeurs(texte, ligne.nom, ligne.valeurs);
        ASSERT_TRUE(p.trouvee());
        EXPECT_EQ(p.debut, debut);
        EXPECT_EQ(p.nom.toCaseFolded(), QStringLiteral("alpha test"));
        QString reste = texte;
        ASSERT_TRUE(Retirer_Section(reste, p));
        EXPECT_EQ(reste, avant(texte, debut));
        // Alone under its name, its row finds it by its name.
        const QString seul = QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n") + seconde;
        QString resteSeul = seul;
        ASSERT_TRUE(Retirer_Section(resteSeul, ligne.nom));
        EXPECT_EQ(resteSeul, avant(seul, seul.indexOf(u'[', 1)));

        // The look-up by name offers both records in file order.
        qsizetype depuis = 0;
        QStringList numeros;
        while (const auto s = Substance_Par_Nom(texte, QStringLiteral("ALPHA TEST"), depuis)) numeros << s->valeur(QStringLiteral("CAS"));
        EXPECT_EQ(numeros, QStringList({QStringLiteral("64-17-5"), QStringLiteral("75-05-8")}));
    }
}

TEST_F(TableSubstancesTest, EcritureAtomiqueRefuseeSansRienChanger) {
    const QString f = ecrireFichier(QStringLiteral("DataSubs.sbs"), QByteArray("[a]\r\nCAS=1\r\n"));
    ASSERT_TRUE(Ecrire_Texte_Table(f, QStringLiteral("[b]\nCAS=2")));
    EXPECT_EQ(lireOctets(f), QByteArray("[b]\r\nCAS=2\r\n"));
    ASSERT_TRUE(Ecrire_Texte_Table(f, QString()));
    EXPECT_EQ(lireOctets(f), QByteArray("\r\n"));

    ASSERT_TRUE(Ecrire_Texte_Table(f, QStringLiteral("[c]")));
    QFile::setPermissions(f, QFileDevice::ReadOwner);
    QString erreur;
    EXPECT_FALSE(Ecrire_Texte_Table(f, QStringLiteral("[d]"), &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("lecture seule")));
    EXPECT_EQ(lireOctets(f), QByteArray("[c]\r\n"));
}

// The rows read straight for the grid are the records, name first, then the 22 values in key
// order, then empty texts, with the same skipped lines, whatever the text holds. Long texts
// (the Annex VI table, a megabyte and more of lines of every kind, with LF or CR line ends)
// are read in parts on several threads: the rows and the skipped lines, with their numbers,
// are still those of the whole text read at once.
TEST_F(TableSubstancesTest, LesLignesDeLaGrilleSontLesEnregistrements) {
    QFile annexe(annexeVI());
    ASSERT_TRUE(annexe.open(QIODevice::ReadOnly));
    QRandomGenerator alea(3);
    QByteArray binaire(20000, '\0');
    for (char& c : binaire) c = char(alea.bounded(256));
    const char* const morceaux[] = {"[s%1]\n", "CAS=%1\n", "cas=2\n", "ligne sans egal\n", "[]\n", "  [ t%1 ]\n", "TF= 3 \r\n",
                                    "FormChim=C\rH4\n", "[\n", "\n", "Picto=SGH0%1\n", "Danger=H%1 H319\n", "[s%1]\r\n",
                                    "Teneur=\x80 \x92\x9c\xe9 %1\n"};
    QByteArray long_;
    for (int i = 0; long_.size() < 1500000; ++i)
        long_ += QByteArray(morceaux[alea.bounded(int(std::size(morceaux)))]).replace("%1", QByteArray::number(i));
    QByteArray longMac = long_;
    longMac.replace('\n', '\r');
    const std::vector<QByteArray> textes = {
        annexe.readAll(),
        "avant\n" + long_,
        longMac,
        "avant\n[x]\nrien\nCAS=1\ncas=2\nCAS =3\nTF=1\nTF=2\n[\nCAS=4\n[]\n[  y  ]\rFormChim=C\rH4\n[x]\nPE= 3 \n",
        "[a]\r[b]\rCAS=5\r",
        "\xef\xbb\xbf[\xc3\xa9ther]\nCAS=60-29-7\n",
        binaire,
        "",
        "[ab",
    };
    for (const QByteArray& octets : textes) {
        const QString texte = decodeDataFile(octets);
        const ContenuTable t = Lire_Texte_Table(texte);
        std::vector<AvertissementTable> avertissements;
        const TextesTable cellules = Lire_Lignes_Table(texte, 25, avertissements);
        ASSERT_EQ(cellules.size(), t.enregistrements.size() * 25);
        for (size_t i = 0; i < t.enregistrements.size(); ++i) {
            const EnregistrementSubstance& e = t.enregistrements[i];
            std::vector<QString> attendue{e.nom};
            attendue.insert(attendue.end(), e.valeurs.begin(), e.valeurs.end());
            attendue.resize(25);
            EXPECT_EQ(std::vector<QString>(cellules.begin() + qsizetype(i * 25), cellules.begin() + qsizetype(i * 25 + 25)), attendue) << i;
        }
        ASSERT_EQ(avertissements.size(), t.avertissements.size());
        for (size_t i = 0; i < avertissements.size(); ++i) {
            EXPECT_EQ(avertissements[i].ligne, t.avertissements[i].ligne);
            EXPECT_EQ(avertissements[i].raison, t.avertissements[i].raison);
        }
        // Read from the file's bytes (a long Windows-1252 file cut into parts on its bytes, each
        // decoded on its own thread): the same rows and skipped lines.
        std::vector<AvertissementTable> avertissementsOctets;
        EXPECT_EQ(Lire_Lignes_Table(octets, 25, avertissementsOctets), cellules) << octets.size() << " bytes";
        ASSERT_EQ(avertissementsOctets.size(), avertissements.size());
        for (size_t i = 0; i < avertissements.size(); ++i) {
            EXPECT_EQ(avertissementsOctets[i].ligne, avertissements[i].ligne);
            EXPECT_EQ(avertissementsOctets[i].raison, avertissements[i].raison);
        }
    }
}

// Bytes that are not text (control bytes, or bytes that are not UTF-8 in a UTF-8 file): a
// damaged value is left empty, a record whose header is damaged is left out, a damaged line
// after a value empties that value too (the bytes may hold a line end that cut it); each is
// told with its line, apart from the lines merely skipped, and a text cut inside its last line
// is told too. Windows-1252 letters are text. The table in one part or in several reads alike.
TEST_F(TableSubstancesTest, OctetsQuiNeSontPasDuTexteEtFichierCoupeSontDits) {
    struct Cas {
        const char* titre;
        QByteArray texte;
        std::vector<QString> noms;
        std::vector<std::tuple<int, int, QString>> valeurs;   // record, key place, value
        std::vector<int> lignesAbimees;
    };
    std::vector<Cas> cas = {
        {"octets ajoutés à Danger", "[m\xe9thanol]\r\nCAS=67-56-1\r\nDanger=H225 H331\xff\xfe\x01\x9f\x02H370\r\nPicto=GHS02\r\n",
         {QStringLiteral("méthanol")}, {{0, 0, QStringLiteral("67-56-1")}, {0, 14, QString()}, {0, 16, QStringLiteral("GHS02")}}, {3}},
        {"NUL dans une valeur", QByteArray("[x]\nDanger=H2\0" "25\nCAS=1\n", 23), {QStringLiteral("x")}, {{0, 14, QString()}, {0, 0, QStringLiteral("1")}}, {2}},
        {"ligne d'octets après une valeur", "[x]\nDanger=H225 H3\xff\n\x01\x02\x03\nCAS=1\n", {QStringLiteral("x")},
         {{0, 14, QString()}, {0, 0, QStringLiteral("1")}}, {3}},
        {"en-tête abîmé", "[x]\nCAS=1\n[\x01y\x02]\nDanger=H300\n[z]\nCAS=3\n", {QStringLiteral("x"), QStringLiteral("z")},
         {{0, 0, QStringLiteral("1")}, {1, 0, QStringLiteral("3")}}, {3}},
        {"UTF-8 invalide", "\xef\xbb\xbf[x]\nDanger=H225\xc3\x28\nCAS=1\n", {QStringLiteral("x")}, {{0, 14, QString()}}, {2}},
        {"coupé au milieu d'une ligne", "[x]\nCAS=67-56-1\nDanger=H225 H3", {QStringLiteral("x")}, {{0, 14, QStringLiteral("H225 H3")}}, {3}},
        // A UTF-8 file cut inside a letter of a key's name: the letter's first bytes are the
        // cut's trace, told with the cut; the value of the line before, whole with its line
        // end, reads as written. Bytes that are no text elsewhere in that line may hold a line
        // end: the value before them is left empty.
        {"UTF-8 coupé dans une lettre avant le « = »", "\xef\xbb\xbf[x]\r\nCAS=1\r\nPouvoir rotatoire=12\xc2\xa0\r\nIndice r\xc3",
         {QStringLiteral("x")}, {{0, 0, QStringLiteral("1")}, {0, 9, QStringLiteral("12") + QChar(0xA0)}}, {4}},
        {"UTF-8 coupé dans une lettre de trois octets", "\xef\xbb\xbf[x]\r\nPouvoir rotatoire=12\r\nIndice \xe2\x82",
         {QStringLiteral("x")}, {{0, 9, QStringLiteral("12")}}, {3}},
        {"coupé, d'autres octets dans la ligne", "\xef\xbb\xbf[x]\r\nPouvoir rotatoire=12\r\n\x01Indice r\xc3",
         {QStringLiteral("x")}, {{0, 9, QString()}}, {3}},
        {"accents seuls", "[\xe9\x9f\xa0]\nDanger=H225 \xe0\xff\n", {QStringLiteral("é") + QChar(0x178) + QChar(0xA0)},
         {{0, 14, QStringLiteral("H225 àÿ")}}, {}},
        // In UTF-8, U+0081 is a character (C2 81) like any other.
        {"U+0081 en UTF-8", "\xef\xbb\xbf[x]\nFormChim=H2O\xc2\x81X\n", {QStringLiteral("x")},
         {{0, 5, QStringLiteral("H2O") + QChar(0x81) + u'X'}}, {}},
    };
    // The five bytes Windows-1252 gives no character are no text in a Windows-1252 table:
    // told, never read as a value, in a value as in a header (whose record is left out).
    for (const char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
        cas.push_back({"octet sans caractère en Windows-1252, dans une valeur",
                       "[eau]\r\nCAS=7732-18-5\r\nFormChim=H2O" + QByteArray(1, b) + "X\r\nTeneur=1\r\n[m\xe9thanol]\r\nCAS=67-56-1\r\n",
                       {QStringLiteral("eau"), QStringLiteral("méthanol")},
                       {{0, 0, QStringLiteral("7732-18-5")}, {0, 5, QString()}, {0, 7, QStringLiteral("1")}, {1, 0, QStringLiteral("67-56-1")}},
                       {3}});
        cas.push_back({"octet sans caractère en Windows-1252, dans un en-tête",
                       "[x]\r\nCAS=1\r\n[ea" + QByteArray(1, b) + "u]\r\nCAS=7732-18-5\r\n[z]\r\nCAS=3\r\n",
                       {QStringLiteral("x"), QStringLiteral("z")}, {{0, 0, QStringLiteral("1")}, {1, 0, QStringLiteral("3")}}, {3}});
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        const ContenuTable t = Lire_Texte_Table(decodeTableFile(c.texte));
        ASSERT_EQ(t.enregistrements.size(), c.noms.size());
        for (size_t i = 0; i < c.noms.size(); ++i) EXPECT_EQ(t.enregistrements[i].nom, c.noms[i]);
        for (const auto& [r, k, v] : c.valeurs) EXPECT_EQ(t.enregistrements[size_t(r)].valeurs[size_t(k)], v);
        std::vector<int> lignes;
        for (const AvertissementTable& a : t.avertissements)
            if (a.degat) lignes.push_back(a.ligne);
        EXPECT_EQ(lignes, c.lignesAbimees);
        const QString m = Message_Avertissements_Table(t.avertissements);
        EXPECT_EQ(m.contains(QStringLiteral("est endommagé")), !c.lignesAbimees.empty()) << m.toStdString();
        for (const int l : c.lignesAbimees) EXPECT_TRUE(m.contains(QStringLiteral("ligne %1 : ").arg(l))) << m.toStdString();
        // The grid's reading, in parts, gives the same values and lines.
        std::vector<AvertissementTable> avertissements;
        const TextesTable cellules = Lire_Lignes_Table(c.texte, 23, avertissements);
        EXPECT_EQ(cellules.size(), c.noms.size() * 23);
        for (const QString& v : cellules) EXPECT_EQ(Prochain_Non_Texte(v), v.size()) << v.toStdString();
        EXPECT_EQ(avertissements.size(), t.avertissements.size());
    }
    const ContenuTable t = Lire_Texte_Table(decodeDataFile("[m\xe9thanol]\r\nDanger=H225 H331\xff\xfe\x01\x9f\x02H370\r\n"));
    EXPECT_TRUE(Message_Avertissements_Table(t.avertissements)
                    .contains(QStringLiteral("ligne 2 : substance « méthanol » : octets qui ne sont pas du texte : la valeur de « Danger » est laissée vide")))
        << Message_Avertissements_Table(t.avertissements).toStdString();
}

// A header that damage touched leaves its record out, named in the message, and no record
// before takes its lines: "\x01\x02[méthanol]" after ethanol (ethanol kept its own values
// only), "[eau]\x01", "[mé\x01thanol]". A key standing twice in one record is told.
TEST_F(TableSubstancesTest, UnEnteteAbimeLaisseSaFicheDeCoteSansPreterSesLignes) {
    const QString ethanol = QStringLiteral("[éthanol]\r\nCAS=64-17-5\r\nDanger=H225\r\n");
    const QString methanol = QStringLiteral("\r\nCAS=67-56-1\r\nONU=1230\r\nDanger=H225 H331\r\n");
    for (const QString& entete : {QStringLiteral("\x01\x02[méthanol]"), QStringLiteral("[méthanol]\x01"), QStringLiteral("[mé\x01thanol]")}) {
        SCOPED_TRACE(entete.toStdString());
        const QString texte = ethanol + entete + methanol + QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n");
        const ContenuTable t = Lire_Texte_Table(texte);
        ASSERT_EQ(t.enregistrements.size(), 2u);
        EXPECT_EQ(t.enregistrements[0].nom, QStringLiteral("éthanol"));
        EXPECT_EQ(t.enregistrements[0].valeurs[0], QStringLiteral("64-17-5"));
        EXPECT_EQ(t.enregistrements[0].valeurs[3], QString());   // not methanol's 1230
        EXPECT_EQ(t.enregistrements[0].valeurs[14], QStringLiteral("H225"));
        EXPECT_TRUE(t.enregistrements[0].degats.sain());
        EXPECT_EQ(t.enregistrements[1].nom, QStringLiteral("eau"));
        ASSERT_EQ(t.entetesAbimes.size(), 1u);
        EXPECT_EQ(t.entetesAbimes[0].nom, QStringLiteral("méthanol"));
        EXPECT_TRUE(Message_Avertissements_Table(t.avertissements).contains(QStringLiteral("« méthanol » a un nom abîmé")));
        // The grid's reading gives the same rows; the look-ups place methanol's number in
        // methanol's damaged section, never in ethanol's.
        std::vector<AvertissementTable> a;
        const TextesTable cellules = Lire_Lignes_Table(texte, 25, a);
        ASSERT_EQ(cellules.size(), 50u);
        EXPECT_EQ(cellules[4], QString());
        const PlaceSection p = Section_A_Position(texte, texte.indexOf(QStringLiteral("67-56-1")));
        EXPECT_TRUE(p.abimee);
        EXPECT_EQ(p.nom, QStringLiteral("méthanol"));
        EXPECT_EQ(Section_A_Position(texte, 12).fin, texte.indexOf(entete));
    }
    // A key twice: the last value is read, the key named; from its first line to the record's
    // end nothing is sure (ONU may be another record's line), and a look-up copies none of it;
    // the value before stays the record's own.
    const ContenuTable d = Lire_Texte_Table(QStringLiteral("[x]\r\nEINECS=200-001-8\r\nCAS=1\r\nONU=2\r\nCAS=3\r\n"));
    ASSERT_EQ(d.enregistrements.size(), 1u);
    EXPECT_EQ(d.enregistrements[0].valeurs[0], QStringLiteral("3"));
    EXPECT_EQ(d.enregistrements[0].degats.doubles, 1u);
    EXPECT_EQ(Valeurs_Sures(d.enregistrements[0])[0], QString());
    EXPECT_EQ(Valeurs_Sures(d.enregistrements[0])[3], QString());
    EXPECT_EQ(Valeurs_Sures(d.enregistrements[0])[2], QStringLiteral("200-001-8"));
    const QString averti = Texte_Fiche_Douteuse(QStringLiteral("x"), d.enregistrements[0].degats);
    EXPECT_TRUE(averti.contains(QStringLiteral("« CAS » (la clé figure deux fois)"))) << averti.toStdString();
    EXPECT_TRUE(averti.contains(QStringLiteral("« ONU » (lue après une clé qui figure deux fois"))) << averti.toStdString();
    EXPECT_FALSE(averti.contains(QStringLiteral("« EINECS »"))) << averti.toStdString();
}

// A line end lost between alpha's last line and beta's header: the header at the end of
// alpha's line opens beta's record, beta's lines its own. Alpha keeps its own values; its ICPE,
// the part of the line before "[", is doubtful (the line lost its end), named and not copied.
// The opening names that line; a look-up by beta's number finds beta, with its values and its
// "CI"; by name, "beta" finds beta and "alpha" names ICPE only.
TEST_F(TableSubstancesTest, UneFinDeLignePerdueNePreteRienALaFicheDAvant) {
    const QString texte = QStringLiteral(
        "[eau]\r\nCAS=7732-18-5\r\n"
        "[alpha]\r\nEINECS=200-001-8\r\nFormChim=C2H6O\r\nDanger=H225\r\nICPE=1000[beta]\r\n"
        "CAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301 H311\r\nICPE=2000\r\nCI=77891\r\n"
        "[sel]\r\nCAS=7647-14-5\r\n");
    const ContenuTable t = Lire_Texte_Table(texte);
    ASSERT_EQ(t.enregistrements.size(), 4u);
    const EnregistrementSubstance& alpha = t.enregistrements[1];
    const EnregistrementSubstance& beta = t.enregistrements[2];
    EXPECT_EQ(alpha.nom, QStringLiteral("alpha"));
    EXPECT_EQ(beta.nom, QStringLiteral("beta"));
    EXPECT_EQ(beta.ligne, 7);
    EXPECT_EQ(alpha.valeurs[0], QString());
    EXPECT_EQ(alpha.valeurs[21], QStringLiteral("1000"));   // shown as read
    const auto sures = Valeurs_Sures(alpha);
    EXPECT_EQ(sures[2], QStringLiteral("200-001-8"));
    EXPECT_EQ(sures[5], QStringLiteral("C2H6O"));
    EXPECT_EQ(sures[14], QStringLiteral("H225"));
    EXPECT_EQ(sures[21], QString());
    EXPECT_EQ(alpha.degats.douteuses(), 1u << 21);
    EXPECT_TRUE(beta.degats.sain());
    EXPECT_EQ(beta.valeurs[0], QStringLiteral("50-00-0"));
    EXPECT_EQ(beta.valeurs[5], QStringLiteral("CH2O"));
    EXPECT_EQ(beta.valeurs[21], QStringLiteral("2000"));
    EXPECT_TRUE(t.enregistrements[0].degats.sain());
    EXPECT_TRUE(t.enregistrements[3].degats.sain());
    const QString m = Message_Avertissements_Table(t.avertissements);
    EXPECT_TRUE(m.contains(QStringLiteral("ligne 7 : substance « alpha » : cette ligne a perdu sa fin de ligne : l'en-tête « [beta] »")))
        << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("figure"))) << m.toStdString();
    // By number: beta's CAS number finds beta, with its data.
    qsizetype depuis = 0;
    const std::optional<SubstanceTrouvee> b = Substance_Par_Numero(texte, QStringLiteral("CAS"), QStringLiteral("50-00-0"), depuis);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->place.nom, QStringLiteral("beta"));
    EXPECT_EQ(b->sure().valeur(QStringLiteral("Danger")), QStringLiteral("H301 H311"));
    EXPECT_EQ(b->sure().ci, QStringLiteral("77891"));
    EXPECT_EQ(Question_Fiche(*b, QStringLiteral("Q")), QStringLiteral("Q"));
    depuis = 0;
    EXPECT_TRUE(Substance_Par_Numero(texte, QStringLiteral("EINECS"), QStringLiteral("200-001-8"), depuis));
    depuis = 0;
    EXPECT_TRUE(Substance_Par_Numero(texte, QStringLiteral("CAS"), QStringLiteral("7647-14-5"), depuis));
    // By name: beta found; alpha's doubtful value named before the question, not copied.
    const std::optional<SubstanceTrouvee> nb = Substance_Par_Nom(texte, QStringLiteral("beta"));
    ASSERT_TRUE(nb);
    EXPECT_EQ(nb->sure().valeur(QStringLiteral("ICPE")), QStringLiteral("2000"));
    const std::optional<SubstanceTrouvee> s = Substance_Par_Nom(texte, QStringLiteral("alpha"));
    ASSERT_TRUE(s);
    const QString q = Question_Fiche(*s, QStringLiteral("Q"));
    EXPECT_TRUE(q.contains(QStringLiteral("« ICPE » (sa ligne a perdu sa fin de ligne"))) << q.toStdString();
    for (const char* cle : {"CAS", "FormChim", "Danger", "EINECS"})
        EXPECT_FALSE(q.contains(QStringLiteral("« ") + QString::fromUtf8(cle) + QStringLiteral(" » ("))) << cle << q.toStdString();
    EXPECT_TRUE(q.endsWith(QStringLiteral("\r\n\r\nQ")));
    EXPECT_EQ(s->sure().valeur(QStringLiteral("ICPE")), QString());
    EXPECT_EQ(s->sure().valeur(QStringLiteral("Danger")), QStringLiteral("H225"));
    EXPECT_EQ(s->sure().ci, QString());
    EXPECT_EQ(s->sure().valeur(QStringLiteral("EINECS")), QStringLiteral("200-001-8"));
}

// A header hand-edited without its "]": its values are its own and are copied, but every
// look-up says first that the header lacks its "]"; the grid's row is named as the reading
// names it ("methano").
TEST_F(TableSubstancesTest, UnEnteteSansCrochetEstDitAvantLaQuestion) {
    const QString texte = QStringLiteral("[eau]\r\nCAS=7732-18-5\r\n[methanol\r\nCAS=67-56-1\r\nDanger=H225\r\n[sel]\r\nCAS=7647-14-5\r\n");
    const ContenuTable t = Lire_Texte_Table(texte);
    ASSERT_EQ(t.enregistrements.size(), 3u);
    EXPECT_EQ(t.enregistrements[1].nom, QStringLiteral("methano"));
    qsizetype depuis = 0;
    const std::optional<SubstanceTrouvee> s = Substance_Par_Numero(texte, QStringLiteral("CAS"), QStringLiteral("67-56-1"), depuis);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->place.nom, QStringLiteral("methanol"));
    const QString q = Question_Fiche(*s, QStringLiteral("Q"));
    EXPECT_TRUE(q.contains(QStringLiteral("« methanol »")) && q.contains(QStringLiteral("n'a pas son « ] »"))) << q.toStdString();
    EXPECT_TRUE(q.endsWith(QStringLiteral("\r\n\r\nQ")));
    EXPECT_EQ(s->sure().valeur(QStringLiteral("CAS")), QStringLiteral("67-56-1"));
    EXPECT_EQ(s->sure().valeur(QStringLiteral("Danger")), QStringLiteral("H225"));
    // The sound records around say nothing.
    depuis = 0;
    const std::optional<SubstanceTrouvee> sel = Substance_Par_Numero(texte, QStringLiteral("CAS"), QStringLiteral("7647-14-5"), depuis);
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->avertissement(), QString());
}
