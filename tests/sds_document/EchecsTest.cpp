// Publications that cannot complete: the previous PDF stays whole, the failure is told once,
// no revision date is recorded and nothing is opened.

#include "FicheFDS.h"

#include "DisquePlein.h"
#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "sds_document/modCreateFDS.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {
QString dateRevision() {
    IniFile::viderCache();
    return LireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev"));
}
}  // namespace

class EchecsFDS : public DocumentFDSTest {
protected:
    void SetUp() override {
        DocumentFDSTest::SetUp();
        InstallerOuvreurBureau([this](const QUrl& u) {
            ouverts_.append(u.toLocalFile());
            return true;
        });
        controles_ = Complete();
        controles_.setCoche(QStringLiteral("chkShell"), true);
        ASSERT_TRUE(QDir().mkpath(Chemin_FDS));
        precedent_ = QByteArrayLiteral("%PDF-1.3 version précédente\n");
        QFile f(Fichier_PDF_Etiquette());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(precedent_);
    }
    void TearDown() override {
        InstallerOuvreurBureau({});
        Definir_Chemin_Programme(QString());
        DocumentFDSTest::TearDown();
    }
    void verifierRien() {
        EXPECT_EQ(lireOctets(Fichier_PDF_Etiquette()), precedent_);
        EXPECT_TRUE(dateRevision().isEmpty());
        EXPECT_TRUE(ouverts_.isEmpty());
        EXPECT_EQ(QDir(Chemin_FDS).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Création FDS"));
        EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);
    }
    ControlesFDS controles_;
    QByteArray precedent_;
    QStringList ouverts_;
};

TEST_F(EchecsFDS, PublishedSheetReplacesThePreviousOneAndIsOpened) {
    bool ok = false;
    Publier(controles_, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(lireOctets(Fichier_PDF_Etiquette()), precedent_);
    EXPECT_EQ(dateRevision(), QStringLiteral("14/03/2026"));
    EXPECT_EQ(ouverts_, QStringList{Fichier_PDF_Etiquette()});
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("File"), QStringLiteral("Path PDF Files")), Chemin_FDS);
}

// The folder of the published sheets is remembered in the settings; the opening of the sheet
// names the folder itself, so a settings file that refuses it stops nothing: the sheet is
// published and opened, and the refusal is told once, with the publication's notices, which a
// failed write makes a warning.
TEST_F(EchecsFDS, SettingsFileThatCannotBeWrittenIsToldWithTheNoticesAndTheNewSheetIsStillOpened) {
    struct Cas {
        const char* quoi;
        QString reglages;
    };
    // What root cannot pass either: a file where the settings' folder should be, a folder where
    // the settings file should be.
    const Cas cas[] = {
        {"a file in the settings' folder's place", ecrireFichier(QStringLiteral("bloque"), "x") + QStringLiteral("/ConfETQ.ini")},
        {"a folder in the settings file's place", chemin(QStringLiteral("dossier-reglages/ConfETQ.ini"))},
    };
    ASSERT_TRUE(QDir().mkpath(cas[1].reglages));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        ouverts_.clear();
        Fichier_INI = c.reglages;
        bool ok = false;
        Publier(controles_, &ok);
        ASSERT_TRUE(ok);
        EXPECT_NE(lireOctets(Fichier_PDF_Etiquette()), precedent_);
        EXPECT_EQ(ouverts_, QStringList{Fichier_PDF_Etiquette()});
        ASSERT_EQ(dialogues().messages.size(), 1u);
        const MessageEnregistre& m = dialogues().messages[0];
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Création FDS"));
        EXPECT_EQ(m.icone(), vbExclamation);
        EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Le dossier des FDS ") + Chemin_FDS +
                                       QStringLiteral(" n'a pas pu être enregistré dans le fichier des réglages ") + c.reglages +
                                       QStringLiteral(" : ")))
            << m.texte.toStdString();
        EXPECT_TRUE(m.texte.endsWith(u'.')) << m.texte.toStdString();
    }
}

TEST_F(EchecsFDS, FullDiskKeepsThePreviousSheet) {
    bool ok = true;
    {
        DisquePlein plein(20000);
        Publier(controles_, &ok);
    }
    EXPECT_FALSE(ok);
    verifierRien();
    // The file named once, and the previous sheet spoken of: there was one.
    const QString texte = dialogues().messages[0].texte;
    EXPECT_EQ(texte.count(Fichier_PDF_Etiquette()), 1) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Le disque est plein"))) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("\r\nLa version précédente du fichier est conservée."))) << texte.toStdString();
}

TEST_F(EchecsFDS, FullDiskOnAFirstPublicationSpeaksOfNoPreviousSheet) {
    ASSERT_TRUE(QFile::remove(Fichier_PDF_Etiquette()));
    bool ok = true;
    {
        DisquePlein plein(20000);
        Publier(controles_, &ok);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFile::exists(Fichier_PDF_Etiquette()));
    EXPECT_TRUE(QDir(Chemin_FDS).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "a temporary file was left";
    EXPECT_TRUE(dateRevision().isEmpty());
    EXPECT_TRUE(ouverts_.isEmpty());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString texte = dialogues().messages[0].texte;
    EXPECT_EQ(texte.count(Fichier_PDF_Etiquette()), 1) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Le disque est plein"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("version précédente"))) << texte.toStdString();
}

TEST_F(EchecsFDS, MissingMetricFileStopsBeforeAnythingIsWritten) {
    // A program folder whose Fonts folder lacks one of the five metric files.
    const QString programme = chemin(QStringLiteral("programme/"));
    ASSERT_TRUE(QDir().mkpath(programme + QStringLiteral("Fonts")));
    const QString source = Dossier_Metriques_FDS();
    for (const QString& f : QDir(source).entryList(QDir::Files))
        if (f != QLatin1String("Arial-Bold.afm")) ASSERT_TRUE(QFile::copy(source + f, programme + QStringLiteral("Fonts/") + f));
    Definir_Chemin_Programme(programme);
    bool ok = true;
    Publier(controles_, &ok);
    EXPECT_FALSE(ok);
    verifierRien();
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Arial-Bold.afm")));
    EXPECT_FALSE(QDir(programme + QStringLiteral("Fonts")).exists(QStringLiteral("Arial-Bold.afm")));
}

TEST_F(EchecsFDS, FolderRefusingTheNewFileKeepsThePreviousSheet) {
    // A label name as long as a file name may be (255 bytes with ".pdf"): the previous sheet
    // stands under it, but the temporary file written beside it, seven characters longer, is
    // refused by the file system, for the superuser too.
    ASSERT_TRUE(QFile::remove(Fichier_PDF_Etiquette()));
    Fichier_Etiquette = QString(251, QLatin1Char('n')) + QStringLiteral(".sgh");
    {
        QFile f(Fichier_PDF_Etiquette());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
        f.write(precedent_);
    }
    bool ok = true;
    Publier(controles_, &ok);
    EXPECT_FALSE(ok);
    verifierRien();
    EXPECT_TRUE(dialogues().messages[0].texte.contains(Fichier_PDF_Etiquette()));
}

TEST_F(EchecsFDS, FolderThatCannotBeCreatedIsReported) {
    // "FDS" exists as a file: the folder cannot be made.
    ASSERT_TRUE(QFile::remove(Fichier_PDF_Etiquette()));
    ASSERT_TRUE(QDir(Chemin_FDS).removeRecursively());
    ASSERT_TRUE(QFile(Chemin_FDS.chopped(1)).open(QIODevice::WriteOnly));
    bool ok = true;
    Publier(controles_, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dateRevision().isEmpty());
    EXPECT_TRUE(ouverts_.isEmpty());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("dossier"))) << dialogues().messages[0].texte.toStdString();
}
