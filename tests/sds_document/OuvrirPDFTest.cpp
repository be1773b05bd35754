// Opening the published sheet: the stored reader when it is a program, else the desktop.

#include "KordavinTest.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/shell.h"
#include "sds_document/Picto_TMD.h"
#include "sds_document/modCreateFDS.h"
#include "platform/dossiers.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

// Runs Ouvrir_PDF on a folder made for the test and checks which route opens the file. SetUp
// stores that folder in the settings and replaces the desktop opener with a callback, which notes
// each path in ouverts_ and answers with accepter_. The tests then store a reader path or leave it
// unset, pass a bare document name, and compare the recorded paths, the reader's own trace or the
// recorded messages. The last test needs none of this state: it checks how label codes map to
// picture files and that these files are present.
class OuvrirPDF : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        dossier_ = chemin(QStringLiteral("FDS/"));
        ASSERT_TRUE(QDir().mkpath(dossier_));
        // The trailing slash of dossier_ matters: the expected paths are built by plain
        // concatenation, so the name "Fiche" must give dossier_ + "Fiche.pdf".
        ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("File"), QStringLiteral("Path PDF Files"), dossier_));
        InstallerOuvreurBureau([this](const QUrl& u) {
            ouverts_.append(u.toLocalFile());
            return accepter_;
        });
    }
    // The callback captures this, so it is replaced by an empty one before the fixture is
    // destroyed; a later call would otherwise reach a dead object.
    void TearDown() override {
        InstallerOuvreurBureau({});
        KordavinTest::TearDown();
    }
    QString dossier_;
    QStringList ouverts_;
    // Answer of the fake desktop; false plays a desktop that cannot open the file.
    bool accepter_ = true;
};

TEST_F(OuvrirPDF, DesktopOpensTheFileAndTheAccentlessNameIsTriedWhenMissing) {
    ecrireFichier(QStringLiteral("FDS/Fiche.pdf"), "%PDF");
    QString nom = QStringLiteral("Fiche");
    EXPECT_TRUE(Ouvrir_PDF(nom));
    ecrireFichier(QStringLiteral("FDS/Essai e.pdf"), "%PDF");
    nom = QStringLiteral("Essai é");
    EXPECT_TRUE(Ouvrir_PDF(nom));
    // The name is passed by reference and comes back as the one that was really opened: "Essai é"
    // has no file, "Essai e" has one.
    EXPECT_EQ(nom, QStringLiteral("Essai e"));
    EXPECT_EQ(ouverts_, (QStringList{dossier_ + QStringLiteral("Fiche.pdf"), dossier_ + QStringLiteral("Essai e.pdf")}));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(OuvrirPDF, StoredReaderProgramGetsThePathAsOneArgumentWithoutShell) {
    // A reader whose path and file name hold blanks and a quote: started without a shell.
    const QString trace = chemin(QStringLiteral("trace.txt"));
    // The script writes its argument count, a bar and its first argument. A path split at its
    // blanks would give a count above 1.
    const QString lecteur = ecrireFichier(QStringLiteral("mon lecteur/lire pdf"),
                                          QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(trace).toUtf8());
    ASSERT_TRUE(QFile::setPermissions(lecteur, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("File"), QStringLiteral("Path Adobe Reader"), lecteur));
    ecrireFichier(QStringLiteral("FDS/L'essai \"1\".pdf"), "%PDF");
    QString nom = QStringLiteral("L'essai \"1\"");
    EXPECT_TRUE(Ouvrir_PDF(nom));
    EXPECT_TRUE(ouverts_.isEmpty());
    // The reader runs on its own: wait for its trace (it ends at once).
    for (int i = 0; i < 500 && !QFile::exists(trace); ++i) QThread::msleep(10);
    // The redirection creates the trace file before printf fills it, so the file can exist while
    // still empty; this pause lets the text arrive.
    QThread::msleep(50);
    EXPECT_EQ(QString::fromUtf8(lireOctets(trace)), QStringLiteral("1|") + dossier_ + QStringLiteral("L'essai \"1\".pdf"));
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("File"), QStringLiteral("Path Adobe Reader")), lecteur) << "never rewritten";
}

TEST_F(OuvrirPDF, StoredReaderThatIsNotAProgramFallsBackToTheDesktopAndNothingIsAMessage) {
    ASSERT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("File"), QStringLiteral("Path Adobe Reader"),
                          QStringLiteral("C:\\Program Files\\Adobe\\AcroRd32.exe")));
    ecrireFichier(QStringLiteral("FDS/Fiche.pdf"), "%PDF");
    QString nom = QStringLiteral("Fiche");
    EXPECT_TRUE(Ouvrir_PDF(nom));
    EXPECT_EQ(ouverts_.size(), 1);
    accepter_ = false;
    // The same document is refused this time. The single message counted below also shows that the
    // accepted call before it stayed silent.
    EXPECT_FALSE(Ouvrir_PDF(nom));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier ") + dossier_ + QStringLiteral("Fiche.pdf") +
                  QStringLiteral(" n'a pas été ouvert : aucun lecteur de PDF n'est installé sur ce bureau, ou aucun n'est choisi pour "
                                 "les documents PDF (type application/pdf).\r\nInstallez un lecteur de PDF (Evince, Okular, Atril, "
                                 "qpdfview...) ou choisissez-en un pour ce type de fichier."));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Lecteur de PDF"));
}

TEST(PictoTMD, LabelCodesSelectTheirPictureAndEveryPictureIsShipped) {
    const QString dossier = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/TMD_");
    // Dots become dashes and missing parts become 0, as in "1.4" to "1-4-0" and "3" to "3-0-0".
    // "7X" selects 7A, and "P", "PP" and "*" share picture 10.
    const std::pair<const char*, const char*> cas[] = {
        {"1", "1-0-0"}, {"1.4", "1-4-0"}, {"2.3", "2-3-0"}, {"3", "3-0-0"}, {"6.1", "6-1-0"}, {"7X", "7A"},
        {"7E", "7E"},   {"8", "8-0-0"},   {"9", "9-0-0"},   {"P", "10"},    {"PP", "10"},    {"*", "10"},
        {"10", "10"},   {"11", "11"},
    };
    for (const auto& [code, cle] : cas)
        EXPECT_EQ(Fichier_Picto_TMD(QLatin1String(code)), dossier + QLatin1String(cle) + QStringLiteral(".jpg")) << code;
    // Matching is exact: lower case and a trailing blank are refused, and so are "7B" and "2-1-1",
    // which name pictures but are not codes.
    for (const char* inconnu : {"", "p", "7x", "6.1.1", "3 ", "7B", "2-1-1", "12"})
        EXPECT_TRUE(Fichier_Picto_TMD(QLatin1String(inconnu)).isEmpty()) << inconnu;
    // The 31 pictures, label variants without a code included, are JPEG files.
    const QStringList cles = {"1-0-0", "1-1-0", "1-2-0", "1-3-0", "1-4-0", "1-5-0", "1-6-0", "2-1-0", "2-1-1", "2-2-0", "2-2-1",
                              "2-3-0", "3-0-0", "3-0-1", "4-1-0", "4-2-0", "4-3-0", "4-3-1", "5-1-0", "5-2-0", "5-2-1",
                              "6-1-0", "6-2-0", "7A",    "7B",    "7C",    "7E",    "8-0-0", "9-0-0", "10",    "11"};
    for (const QString& cle : cles) {
        QFile f(dossier + cle + QStringLiteral(".jpg"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << cle.toStdString();
        // FF D8 FF are the bytes that open a JPEG file; the rest of the picture is not decoded.
        EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF")) << cle.toStdString();
    }
}
