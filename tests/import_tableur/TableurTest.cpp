// Reading workbooks: cell texts of both formats, the sheet read, the blocks of filled cells,
// column letters, and the files that must be refused with a reason.
#include "KordavinTest.h"
#include "Communs.h"

#include "platform/tableur.h"
#include "substances/Importer_XLS.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
}  // namespace

class TableurCellules : public ::testing::TestWithParam<const char*> {};

TEST_P(TableurCellules, TextesCommeLeTableurLesMontre) {
    const LectureTableur l = Lire_Tableur(classeur(QString::fromLatin1(GetParam())));
    ASSERT_TRUE(l.lu) << l.raison.toStdString();
    // The active sheet of the .xlsx (the second one), the first sheet of the .xls.
    EXPECT_EQ(l.feuille.nom, QStringLiteral("Produits"));
    const FeuilleTableur& f = l.feuille;
    const struct {
        int ligne, colonne;
        const char* texte;
    } cas[] = {
        {1, 1, "Nom"},        {1, 2, "Décimal"},   {2, 1, "Œstradiol"},   {2, 2, "1,5"},
        {2, 3, "42"},         {2, 4, "15/03/2024"}, {2, 5, "2–méthyl l’acide — “x” …"},
        {2, 6, ""},           {2, 7, "fin"},       {3, 1, "Acétone"},     {3, 2, "-0,125"},
        {3, 3, "1000000"},    {3, 4, "31/12/1999"}, {3, 5, "€ œ š ž Ÿ"},   {3, 7, "3,14159265358979"},
        {4, 1, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(f.Texte(c.ligne, c.colonne), QString::fromUtf8(c.texte)) << c.ligne << "," << c.colonne;
    // The empty cell inside the rows does not cut the block.
    const FeuilleTableur::Bloc b = f.Bloc_Autour(1, 1);
    EXPECT_EQ(b.lignes(), 3);
    EXPECT_EQ(b.colonnes(), 7);
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, TableurCellules, ::testing::Values("cellules.xlsx", "cellules.xls"));

TEST(Tableur, GenresDeCellulesXlsx) {
    // Inline strings, formula texts, booleans, errors, rich-text shared strings (phonetic runs
    // left out), a formula without a stored value, cells and rows without references, and an
    // absolute relationship target.
    const LectureTableur l = Lire_Tableur(classeur(QStringLiteral("genres.xlsx")));
    ASSERT_TRUE(l.lu) << l.raison.toStdString();
    const QStringList attendus = {QStringLiteral("en ligne é"), QStringLiteral("formule"), QStringLiteral("VRAI"),
                                  QStringLiteral("FAUX"),       QStringLiteral("#N/A"),    QStringLiteral("Acide acétique"),
                                  QString(),                    QStringLiteral("0,1")};
    for (int c = 0; c < attendus.size(); ++c) EXPECT_EQ(l.feuille.Texte(1, c + 1), attendus[c]) << c;
    EXPECT_EQ(l.feuille.Texte(2, 1), QStringLiteral("7"));
    EXPECT_EQ(l.feuille.Texte(2, 2), QStringLiteral("2,5"));
}

TEST(Tableur, BlocGranditParLesDiagonales) {
    FeuilleTableur f;
    f.Poser(1, 1, QStringLiteral("a"));
    f.Poser(2, 2, QStringLiteral("b"));   // touches A1 by a corner
    f.Poser(3, 3, QStringLiteral("c"));
    f.Poser(5, 1, QStringLiteral("loin")); // an empty row between: another block
    FeuilleTableur::Bloc b = f.Bloc_Autour(1, 1);
    EXPECT_EQ(b.ligne1, 1);
    EXPECT_EQ(b.ligne2, 3);
    EXPECT_EQ(b.colonne2, 3);
    b = f.Bloc_Autour(2, 1);   // an empty cell inside the block finds the same block
    EXPECT_EQ(b.ligne2, 3);
    EXPECT_EQ(b.colonne2, 3);
    b = f.Bloc_Autour(7, 7);   // an empty cell alone
    EXPECT_EQ(b.lignes(), 1);
    EXPECT_EQ(b.colonnes(), 1);
}

TEST(Tableur, LettresEtNombres) {
    const std::pair<int, const char*> cas[] = {{1, "A"},   {26, "Z"},   {27, "AA"}, {28, "AB"},
                                               {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};
    for (const auto& [n, l] : cas) {
        EXPECT_EQ(Lettre_Colonne(n), QString::fromLatin1(l));
        EXPECT_EQ(Numero_Colonne(QString::fromLatin1(l)), n);
    }
    EXPECT_EQ(Lettre_Colonne(703), QString());
    EXPECT_EQ(Lettre_Colonne(0), QString());
    EXPECT_EQ(Numero_Colonne(QStringLiteral("XFD")), 16384);
    EXPECT_EQ(Numero_Colonne(QStringLiteral("XFE")), 0);
    EXPECT_EQ(Numero_Colonne(QStringLiteral("A1")), 0);
    EXPECT_EQ(Texte_Nombre_Tableur(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(Texte_Nombre_Tableur(-3.0), QStringLiteral("-3"));
    EXPECT_EQ(Texte_Date_Tableur(1), QStringLiteral("01/01/1900"));
    EXPECT_EQ(Texte_Date_Tableur(61), QStringLiteral("01/03/1900"));
    EXPECT_EQ(Texte_Date_Tableur(0, true), QString());
}

TEST(Tableur, FichiersRefusesAvecLaRaison) {
    const std::pair<const char*, const char*> cas[] = {
        {"texte.xlsx", "ce n'est pas un classeur Excel"},
        {"image.xlsx", "ce n'est pas un classeur Excel"},
        {"vide.xlsx", "le fichier est vide"},
        {"tronque.xlsx", "il est endommagé"},
        {"bombe.xlsx", "il est trop grand"},
        {"hors_limites.xlsx", "il est trop grand"},
        {"protege.xlsx", "il est protégé par un mot de passe"},
        {"absent.xlsx", "il n'existe pas"},
    };
    for (const auto& [fichier, raison] : cas) {
        const LectureTableur l = Lire_Tableur(classeur(QString::fromLatin1(fichier)));
        EXPECT_FALSE(l.lu) << fichier;
        EXPECT_TRUE(l.raison.contains(QString::fromUtf8(raison))) << fichier << ": " << l.raison.toStdString();
    }
    // An archive over 256 MB (a sparse file: nothing is written to the disk) is not read into memory.
    QTemporaryDir dossier;
    const QString gros = dossier.filePath(QStringLiteral("gros.xlsx"));
    ASSERT_TRUE(QFile::copy(classeur(QStringLiteral("cellules.xlsx")), gros));
    QFile f(gros);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(257LL * 1024 * 1024));
    f.close();
    const LectureTableur l = Lire_Tableur(gros);
    EXPECT_FALSE(l.lu);
    EXPECT_TRUE(l.raison.contains(QStringLiteral("il est trop grand (archive de plus de 256 Mo)"))) << l.raison.toStdString();
}

TEST(Tableur, CellulesLointainesSansTableauPlein) {
    // One cell in column XFD on each of 200,000 rows: read cell by cell, not as full rows.
    const LectureTableur l = Lire_Tableur(classeur(QStringLiteral("creux.xlsx")));
    ASSERT_TRUE(l.lu) << l.raison.toStdString();
    EXPECT_EQ(l.feuille.Texte(200000, 16384), QStringLiteral("1"));
    EXPECT_EQ(l.feuille.DerniereLigne(), 200000);
    const FeuilleTableur::Bloc b = l.feuille.Bloc_Autour(1, 1);
    EXPECT_EQ(b.lignes(), 1);
    EXPECT_EQ(l.feuille.Bloc_Autour(1, 16384).lignes(), 200000);
}

TEST(Tableur, EscalierDeCellulesEnUnBloc) {
    // Cells on the diagonal, A1 to XFD16384: each touches the next by a corner, so the block
    // grows one row and one column at a time, over the whole sheet width.
    const LectureTableur l = Lire_Tableur(classeur(QStringLiteral("escalier.xlsx")));
    ASSERT_TRUE(l.lu) << l.raison.toStdString();
    const FeuilleTableur::Bloc b = l.feuille.Bloc_Autour(1, 1);
    EXPECT_EQ(b.lignes(), 16384);
    EXPECT_EQ(b.colonnes(), 16384);
}

TEST(Tableur, NettoyageGardeLesCaracteresTypographiques) {
    const std::pair<const char*, const char*> cas[] = {
        {"  64-17-5  ", "64-17-5"},
        {"Œstradiol", "Œstradiol"},
        {"2–méthyl l’acide — “x” … € š ž Ÿ", "2–méthyl l’acide — “x” … € š ž Ÿ"},
        {"a\tb", "a b"},
        {"a\r\nb", "a b"},
        {"a\nb\rc", "a b c"},
        {"a\xc2\xa0" "b\xc2\xa0", "a b"},       // no-break spaces
        {"a\x01\x7f\xc2\x85" "b", "ab"},         // control characters, DEL, U+0085
    };
    for (const auto& [entree, attendu] : cas) EXPECT_EQ(Nettoyer_Cellule(QString::fromUtf8(entree)), QString::fromUtf8(attendu));
    EXPECT_EQ(Nom_Section_Importee(QStringLiteral(" Acide [2-3] Benzoïque ")), QStringLiteral("Acide (2-3) Benzoïque"));
    EXPECT_EQ(Nom_Section_Importee_Ancien(QStringLiteral(" Acide [2-3] Benzoïque ")), QStringLiteral("acide (2-3) benzoique"));
    EXPECT_EQ(Lettres_Correspondance(QStringLiteral("Colonne AB : titre")), QStringLiteral("AB"));
    EXPECT_EQ(Lettres_Correspondance(QString()), QString());
}

// A record an earlier import stored under its name lower-cased without accents takes the row of
// that name as the sheet writes it, under its stored name: no second record of the substance.
TEST(Tableur, UnNomImporteAutrefoisEnMinusculesSansAccentsResteUneSeuleFiche) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("DataSubs.sbs"));
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[acide acetique]\r\nCAS=64-19-7\r\n[eau]\r\nCAS=7732-18-5\r\n");
    }
    LigneImportee ligne{};
    ligne[0] = QStringLiteral("Acide Acétique");
    ligne[4] = QStringLiteral("2789");
    std::array<bool, 23> mappees{};
    mappees[0] = mappees[4] = true;
    const ResultatEcriture r = Ecrire_Lignes_Importees(chemin, {ligne}, mappees);
    ASSERT_TRUE(r.ecrit) << r.erreur.toStdString();
    EXPECT_EQ(r.nouvelles, 0);
    EXPECT_EQ(r.modifiees, 1);
    QFile relu(chemin);
    ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
    EXPECT_EQ(relu.readAll(), QByteArray("[acide acetique]\r\nCAS=64-19-7\r\nONU=2789\r\n[eau]\r\nCAS=7732-18-5\r\n"));
}

TEST(Tableur, XlsDontFreeXLDepasseSesTamponsNArretePasLeProgramme) {
    // A string length that FreeXL takes on trust in this damaged workbook makes it read far
    // past a buffer of its own (AddressSanitizer reports it; a longer claim ends the process).
    // FreeXL reads in the helper program: whatever becomes of it, the reading ends here,
    // read or refused as damaged, and the next workbook reads as before.
    const QString abime = QStringLiteral(KORDAVIN_SOURCE_DIR "/tests/fuzz/corpus/xls/freexl_longueur_de_chaine_abimee.xls");
    ASSERT_TRUE(QFile::exists(abime));
    const LectureTableur l = Lire_Tableur(abime);
    // Refused with a reason (what FreeXL made of the damage, or the child's end).
    if (!l.lu) EXPECT_FALSE(l.raison.isEmpty());
    const LectureTableur sain = Lire_Tableur(classeur(QStringLiteral("cellules.xls")));
    ASSERT_TRUE(sain.lu) << sain.raison.toStdString();
    EXPECT_EQ(sain.feuille.Texte(3, 5), QStringLiteral("€ œ š ž Ÿ"));
}

TEST(Tableur, XlsLuParLeLecteurDuDossierDuProgramme) {
    // The .xls reader is a program of its own beside the running program (as the program
    // folder is found from the program's folder): a current folder elsewhere changes nothing,
    // and a path with blanks and accents reaches it whole.
    const QFileInfo lecteur(Chemin_Lecteur_Xls());
    EXPECT_EQ(lecteur.absolutePath(), QCoreApplication::applicationDirPath());
    ASSERT_TRUE(lecteur.isExecutable()) << lecteur.filePath().toStdString();
    QTemporaryDir ailleurs;
    ASSERT_TRUE(ailleurs.isValid());
    const QString copie = ailleurs.path() + QStringLiteral("/dossier é ' \"x\"/classeur à lire.xls");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copie).absolutePath()));
    ASSERT_TRUE(QFile::copy(classeur(QStringLiteral("cellules.xls")), copie));
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ailleurs.path()));
    const LectureTableur l = Lire_Tableur(copie);
    QDir::setCurrent(avant);
    ASSERT_TRUE(l.lu) << l.raison.toStdString();
    EXPECT_EQ(l.feuille.Texte(2, 1), QStringLiteral("Œstradiol"));
}
