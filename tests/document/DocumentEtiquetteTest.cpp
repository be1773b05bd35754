// The working document of the open label: what is refused when a file is opened, and how it
// is copied over a label file when the label is saved.
#include "DisquePlein.h"
#include "KordavinTest.h"

#include "document/DocumentEtiquette.h"
#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>


namespace {
class DocumentEtiquetteTest : public KordavinTest {};

}  // namespace

TEST_F(DocumentEtiquetteTest, OpeningRefusesWhatCannotBeALabelAndKeepsTheWorkingDocument) {
    ASSERT_TRUE(IniFile::ecrire(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Substance"), QStringLiteral("Eau")));
    const QByteArray avant = lireOctets(Chemin_Document_Etiquette());
    QByteArray gros(int(kTailleMaxDocument) + 1, 'a');
    gros.prepend("[Substance]\r\nSubstance=");
    QByteArray vingtMo(20 * 1024 * 1024, 'x');
    vingtMo.prepend("[FDS]\r\nSec1=");
    QDir().mkpath(chemin(QStringLiteral("dossier.sgh")));
    const struct {
        QString fichier;
        const char* raison;
    } refus[] = {
        {chemin(QStringLiteral("absent.sgh")), "Fichier introuvable"},
        {chemin(QStringLiteral("dossier.sgh")), "pas un fichier"},
        {ecrireFichier(QStringLiteral("gros.sgh"), gros), "trop volumineux"},
        {ecrireFichier(QStringLiteral("vingt.sgh"), vingtMo), "trop volumineux"},
        {ecrireFichier(QStringLiteral("binaire.sgh"), QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[x]")), "pas un fichier étiquette"},
        {ecrireFichier(QStringLiteral("texte.sgh"), "Bonjour\r\nceci n'est pas une étiquette\r\n"), "pas un fichier étiquette"},
        // None of the label's sections: an empty file, a line, an INI file of something else.
        {ecrireFichier(QStringLiteral("vide.sgh"), QByteArray()), "aucune des parties"},
        {ecrireFichier(QStringLiteral("ligne.sgh"), "[x]"), "aucune des parties"},
        {ecrireFichier(QStringLiteral("autre.sgh"), "[Preferences]\r\nType BarCode=1\r\n"), "aucune des parties"},
    };
    for (const auto& r : refus) {
        QString raison;
        EXPECT_FALSE(Charger_Document_Etiquette(r.fichier, raison)) << r.fichier.toStdString();
        EXPECT_TRUE(raison.contains(QString::fromUtf8(r.raison))) << raison.toStdString();
        EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), avant);
    }
    // A label file is taken as it is, also when it lacks sections (told when it is opened);
    // section names are compared without case.
    QString raison;
    const QByteArray etiquette("\xEF\xBB\xBF[sgh]\r\nSysteme retenu=1\r\n");
    const QString source = ecrireFichier(QStringLiteral("a.sgh"), etiquette);
    EXPECT_TRUE(Charger_Document_Etiquette(source, raison));
    EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), etiquette);
    EXPECT_EQ(Origine_Document_Etiquette(), QFileInfo(source).absoluteFilePath());
    EXPECT_EQ(Sections_Absentes_Document_Etiquette(),
              QStringList({"Etiquette", "Fournisseur", "Substance", "Composants", "Pictogramme", "Classes dangers", "DangerConseil",
                           "Codebarres", "Polices"}));
    EXPECT_TRUE(Vider_Document_Etiquette());
    EXPECT_FALSE(QFileInfo::exists(Chemin_Document_Etiquette()));
    EXPECT_EQ(Origine_Document_Etiquette(), QString());
}

// A label file with a few NUL bytes inside its sheet's values (or bytes that are not UTF-8 in a
// UTF-8 file, which read as NUL) is refused for what it is: damaged, at the line that holds
// them, in the part it belongs to; the working document stays as it was. A binary file with no
// part of a label is still "not a label file".
TEST_F(DocumentEtiquetteTest, ALabelFileWithBytesThatAreNotTextIsRefusedAtItsLine) {
    ASSERT_TRUE(IniFile::ecrire(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Substance"), QStringLiteral("Eau")));
    const QByteArray avant = lireOctets(Chemin_Document_Etiquette());
    const QByteArray debut("[sgh]\r\nSysteme retenu=1\r\n[Substance]\r\nSubstance=M\xe9thanol\r\n[FDS]\r\nSec1=Fiche\r\n");
    const struct {
        const char* nom;
        QByteArray octets;
        const char* raison;
    } cas[] = {
        {"nul.sgh", debut + QByteArray("Sec7_1=Au ch\0\0aud\r\nSec8=\0\r\n", 27), "la ligne 7 (partie [FDS]) contient des octets qui ne sont pas du texte, ainsi que 1 autre(s) ligne(s)."},
        {"controle et nul.sgh", debut + "Sec7_1=Au chaud\x01\x02\r\nSec8=\x0c" + QByteArray("\0", 1) + "\r\n",
         "la ligne 8 (partie [FDS]) contient des octets qui ne sont pas du texte."},
        {"utf8.sgh", QByteArray("\xef\xbb\xbf") + QByteArray(debut).replace("\xe9", "\xc3\xa9") + "Sec7_1=Au \xc3\x28" "chaud\r\n",
         "la ligne 7 (partie [FDS]) contient des octets"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QString raison;
        const QString f = ecrireFichier(QLatin1String(c.nom), c.octets);
        EXPECT_EQ(Examiner_Fichier_Etiquette(f, raison), EtatFichierEtiquette::PasUneEtiquette);
        EXPECT_TRUE(raison.startsWith(QStringLiteral("Le fichier a été abîmé : "))) << raison.toStdString();
        EXPECT_TRUE(raison.contains(QString::fromUtf8(c.raison))) << raison.toStdString();
        EXPECT_FALSE(raison.contains(QStringLiteral("aucune des parties"))) << raison.toStdString();
        EXPECT_FALSE(Charger_Document_Etiquette(f, raison));
        EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), avant);
    }
    // Accents, Chr(159) and Chr(160) are text: the same file without control bytes opens.
    QString raison;
    EXPECT_TRUE(Charger_Document_Etiquette(ecrireFichier(QStringLiteral("sain.sgh"), debut + "Sec7_1=Au chaud\x9f\xa0" "et au sec\r\n"), raison))
        << raison.toStdString();
}

// A label file that an earlier version saved with control characters in its values (a form
// feed pasted from a PDF into 7.1, a control in the product name, in a header): it opens; each
// such character is left out of its value, every other character kept, and each line is named
// once. A U+FFFD that the program wrote into a UTF-8 file is text.
TEST_F(DocumentEtiquetteTest, ControlCharactersSavedByAnEarlierVersionAreLeftOutAndTheFileOpens) {
    const struct {
        const char* nom;
        QByteArray octets;
        QByteArray attendu;
        QStringList retraits;
    } cas[] = {
        {"saut de page.sgh",
         "[sgh]\r\nSysteme retenu=1\r\n[Substance]\r\nSubstance=Pro\x01" "duit\r\n[FDS]\r\nSec7_1=Au chaud\x0cpage 2\x7f\r\n",
         "[sgh]\r\nSysteme retenu=1\r\n[Substance]\r\nSubstance=Produit\r\n[FDS]\r\nSec7_1=Au chaudpage 2\r\n",
         {QStringLiteral("la ligne 4 (partie [Substance], clé « Substance ») : 1 caractère retiré"),
          QStringLiteral("la ligne 6 (partie [FDS], clé « Sec7_1 ») : 2 caractères retirés")}},
        {"utf8.sgh",
         "\xef\xbb\xbf[F\x1b" "DS]\r\nSec7_1=Au \xc3\xa9\x0c\xef\xbf\xbd\r\n[Substance]\r\nSubstance=Produit\xef\xbf\xbdtest\r\n",
         "\xef\xbb\xbf[FDS]\r\nSec7_1=Au \xc3\xa9\xef\xbf\xbd\r\n[Substance]\r\nSubstance=Produit\xef\xbf\xbdtest\r\n",
         {QStringLiteral("la ligne 1 (en-tête de la partie [FDS]) : 1 caractère retiré"),
          QStringLiteral("la ligne 2 (partie [FDS], clé « Sec7_1 ») : 1 caractère retiré")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString f = ecrireFichier(QLatin1String(c.nom), c.octets);
        QString raison;
        EXPECT_EQ(Examiner_Fichier_Etiquette(f, raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
        ASSERT_TRUE(Charger_Document_Etiquette(f, raison)) << raison.toStdString();
        EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), c.attendu);
        EXPECT_EQ(Caracteres_Retires_Document_Etiquette(), c.retraits);
        EXPECT_EQ(lireOctets(f), c.octets) << "the file itself is not changed by opening it";
    }
    EXPECT_EQ(IniFile::lire(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Substance")),
              QStringLiteral("Produit\uFFFDtest"));
    // The next file, or an empty label, has nothing left out.
    QString raison;
    ASSERT_TRUE(Charger_Document_Etiquette(ecrireFichier(QStringLiteral("sain.sgh"), "[sgh]\r\nSysteme retenu=1\r\n"), raison));
    EXPECT_EQ(Caracteres_Retires_Document_Etiquette(), QStringList());
}

TEST_F(DocumentEtiquetteTest, CopyLeavesAReadOnlyOrUnwritableDestinationAsItWas) {
    ASSERT_TRUE(IniFile::ecrire(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Substance"),
                                QString(4000, QLatin1Char('n'))));
    const QString cible = ecrireFichier(QStringLiteral("cible.sgh"), "[Substance]\r\nSubstance=Ancienne\r\n");
    const QByteArray ancienne = lireOctets(cible);

    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QString raison;
    EXPECT_FALSE(Copier_Document_Etiquette(cible, raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("lecture seule")));
    EXPECT_EQ(lireOctets(cible), ancienne);
    QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    {
        DisquePlein plein(1000);
        EXPECT_FALSE(Copier_Document_Etiquette(cible, raison));
    }
    EXPECT_EQ(lireOctets(cible), ancienne);
    EXPECT_EQ(QDir(chemin(QString())).entryList({QStringLiteral("cible.sgh*")}, QDir::Files).size(), 1) << "no temporary file left";

    EXPECT_FALSE(Copier_Document_Etiquette(chemin(QStringLiteral("absent/cible.sgh")), raison));
    EXPECT_TRUE(Copier_Document_Etiquette(cible, raison));
    EXPECT_EQ(lireOctets(cible), lireOctets(Chemin_Document_Etiquette()));
    EXPECT_EQ(Origine_Document_Etiquette(), QFileInfo(cible).absoluteFilePath());
}

TEST_F(DocumentEtiquetteTest, GroupedWritesReachTheDiskOnceOrNotAtAll) {
    const QString f = chemin(QStringLiteral("lot.ini"));
    ASSERT_TRUE(IniFile::ecrire(f, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    const QByteArray avant = lireOctets(f);
    {
        IniFile::Lot lot(f);
        EXPECT_TRUE(IniFile::ecrire(f, QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")));
        EXPECT_TRUE(IniFile::supprimerCle(f, QStringLiteral("A"), QStringLiteral("x")));
        EXPECT_EQ(IniFile::lire(f, QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("2"));
        EXPECT_EQ(lireOctets(f), avant);
        // Abandoned: the changes are forgotten.
    }
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("A"), QStringLiteral("y")), QString());
    {
        IniFile::Lot lot(f);
        EXPECT_TRUE(IniFile::ecrire(f, QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3")));
        EXPECT_TRUE(lot.valider());
    }
    IniFile::viderCache();
    EXPECT_EQ(lireOctets(f), QByteArray("[A]\r\nx=1\r\n[B]\r\nz=3\r\n"));
    // A read-only file: the grouped writes fail at the end and nothing changes.
    QFile::setPermissions(f, QFileDevice::ReadOwner);
    {
        IniFile::Lot lot(f);
        EXPECT_TRUE(IniFile::ecrire(f, QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("4")));
        EXPECT_FALSE(lot.valider());
    }
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("B"), QStringLiteral("z")), QStringLiteral("3"));
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Saving copies the working document over the label file: a read of the working document that
// fails or finds nothing leaves the label file byte for byte and says why, naming the
// working document.
TEST_F(DocumentEtiquetteTest, ACopyWhoseReadingFailsLeavesTheLabelFileAsItWas) {
    const QString cible = ecrireFichier(QStringLiteral("cible.sgh"), "[Substance]\r\nSubstance=Ancienne\r\n");
    const QByteArray ancienne = lireOctets(cible);
    const QString doc = Chemin_Document_Etiquette();
    const struct {
        const char* quoi;
        std::function<void()> preparer;
    } cas[] = {
        // A file whose reading fails with an input/output error: the memory of the reading
        // process at address 0, through a link in the working document's place.
        {"lecture en échec", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), doc)); }},
        {"document disparu", [] {}},
        {"dossier à sa place", [&] { ASSERT_TRUE(QDir().mkpath(doc)); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        QFile::remove(doc);
        QDir(doc).removeRecursively();
        c.preparer();
        QString raison;
        EXPECT_FALSE(Copier_Document_Etiquette(cible, raison));
        EXPECT_TRUE(raison.contains(doc)) << raison.toStdString();
        EXPECT_TRUE(raison.contains(QStringLiteral("n'a pas pu être lu"))) << raison.toStdString();
        EXPECT_EQ(lireOctets(cible), ancienne);
        EXPECT_EQ(QDir(chemin(QString())).entryList({QStringLiteral("cible.sgh*")}, QDir::Files | QDir::Hidden).size(), 1);
    }
    QDir(doc).removeRecursively();
    QFile::remove(doc);
    ASSERT_TRUE(IniFile::ecrire(doc, QStringLiteral("Substance"), QStringLiteral("Substance"), QStringLiteral("Nouvelle")));
    QString raison;
    EXPECT_TRUE(Copier_Document_Etiquette(cible, raison)) << raison.toStdString();
    EXPECT_EQ(lireOctets(cible), lireOctets(doc));
}

// A working document that cannot be removed (a folder holding a file has taken its name) is
// left where it is and named; the next label works on another, empty one.
TEST_F(DocumentEtiquetteTest, AWorkingDocumentThatCannotGoIsLeftForAnEmptyOne) {
    const QString bloque = Chemin_Document_Etiquette();
    QFile::remove(bloque);
    ASSERT_TRUE(QDir().mkpath(bloque));
    {
        QFile dedans(bloque + QStringLiteral("/reste"));
        ASSERT_TRUE(dedans.open(QIODevice::WriteOnly));
    }
    QString raison;
    EXPECT_FALSE(Vider_Document_Etiquette(&raison));
    EXPECT_TRUE(raison.startsWith(bloque)) << raison.toStdString();
    const QString doc = Chemin_Document_Etiquette();
    EXPECT_NE(doc, bloque);
    EXPECT_FALSE(QFileInfo::exists(doc));
    EXPECT_TRUE(IniFile::sections(doc).isEmpty());
    EXPECT_TRUE(IniFile::ecrire(doc, QStringLiteral("Substance"), QStringLiteral("Substance"), QStringLiteral("Eau")));
    EXPECT_TRUE(Vider_Document_Etiquette(&raison));
    EXPECT_FALSE(QFileInfo::exists(doc));
    EXPECT_EQ(Chemin_Document_Etiquette(), doc);
    EXPECT_TRUE(QFileInfo(bloque).isDir());
    QDir(bloque).removeRecursively();
}
