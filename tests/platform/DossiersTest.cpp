#include "KordavinTest.h"

#include "platform/dossiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

class Dossiers : public KordavinTest {};

TEST_F(Dossiers, SpecialFoldersEndWithASlashAndLieInTheHome) {
    for (int id : {CSIDL_DESKTOP, CSIDL_COMMON_APPDATA, CSIDL_COMMON_DOCUMENTS}) {
        const QString d = GetSpecialFolder(id);
        EXPECT_TRUE(d.endsWith(u'/')) << id;
        EXPECT_FALSE(d.endsWith(QStringLiteral("//"))) << id;
        EXPECT_TRUE(d.startsWith(home_)) << id << " " << d.toStdString();
    }
    EXPECT_EQ(GetSpecialFolder(7), QString());  // never the root folder
    EXPECT_TRUE(Dossier_Donnees_Defaut().endsWith(QStringLiteral("/Brelvane/Kordavin/")));
    EXPECT_EQ(GetRegValue(QStringLiteral("HKLM"), QStringLiteral("x"), QStringLiteral("y")), QString());
    EXPECT_EQ(QueryRegValue(0, QStringLiteral("Common Documents")), QString());
}

TEST_F(Dossiers, DataFolderIsCreatedWithEveryMissingParent) {
    const QString profond = chemin(QStringLiteral("fresh/a/b/Brelvane/Kordavin/"));
    EXPECT_TRUE(Creer_Dossier(profond));
    EXPECT_TRUE(QFileInfo(profond).isDir());
    EXPECT_TRUE(Creer_Dossier(profond));  // already there
    EXPECT_FALSE(Creer_Dossier(QString()));
    // A file standing where a folder should be.
    const QString f = ecrireFichier(QStringLiteral("plain"), "x");
    EXPECT_FALSE(Creer_Dossier(f + QStringLiteral("/sub")));
}

TEST_F(Dossiers, UserNameIsNeverEmpty) { EXPECT_FALSE(Nom_Utilisateur().isEmpty()); }

TEST_F(Dossiers, AssociationQuotesAProgramPathWithBlanks) {
    const QString programme = QStringLiteral("/opt/My Programs/kordavin \"beta\"/50%/kordavin");
    ASSERT_TRUE(CreateAssociation(QStringLiteral("sgh"), QStringLiteral("Kordavin_File"), QStringLiteral("Fichier Kordavin"),
                                  programme, QStringLiteral("/opt/k/kordavin.png")));
    const QString base = home_ + QStringLiteral(".local/share/");
    const QByteArray desktop = lireOctets(base + QStringLiteral("applications/kordavin-file.desktop"));
    // Two layers: the Exec quoting (\" inside the quotes, %% for a literal %), then the
    // escaping of every string value, which doubles each backslash.
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/My Programs/kordavin \\\\\"beta\\\\\"/50%%/kordavin\" %f\n")) << desktop.constData();
    EXPECT_TRUE(desktop.contains("MimeType=application/x-kordavin-file;"));
    // Not a second menu entry beside the installed program's.
    EXPECT_TRUE(desktop.contains("\nNoDisplay=true\n"));
    const QByteArray mime = lireOctets(base + QStringLiteral("mime/packages/kordavin-file.xml"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.sgh\"/>")) << mime.constData();
    // With or without the dot, the same glob; a literal backslash becomes four of them.
    ASSERT_TRUE(CreateAssociation(QStringLiteral(".sgh"), QStringLiteral("Kordavin_File"), QStringLiteral("Fichier Kordavin"),
                                  QStringLiteral("/opt/a\\b/kordavin"), QString()));
    EXPECT_TRUE(lireOctets(base + QStringLiteral("mime/packages/kordavin-file.xml")).contains("*.sgh\""));
    EXPECT_TRUE(lireOctets(base + QStringLiteral("applications/kordavin-file.desktop")).contains("Exec=\"/opt/a\\\\\\\\b/kordavin\" %f\n"));
}

// The desktop finds file types in its compiled database, so the association brings the user's
// database up to date (the project's dependencies include shared-mime-info); a database that
// cannot be updated, or a folder that cannot be made, is a failure with its reason.
TEST_F(Dossiers, AssociationUpdatesTheUsersMimeDatabaseAndTellsAFailure) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty());
    const QString base = home_ + QStringLiteral(".local/share/");
    auto associer = [](QString* raison) {
        return CreateAssociation(QStringLiteral(".sgh"), QStringLiteral("Kordavin_File"), QStringLiteral("Fichier Kordavin"),
                                 QStringLiteral("/opt/k/kordavin"), QString(), raison);
    };
    QString raison;
    ASSERT_TRUE(associer(&raison)) << raison.toStdString();
    EXPECT_TRUE(lireOctets(base + QStringLiteral("mime/globs2")).contains("application/x-kordavin-file:*.sgh\n"));
    EXPECT_TRUE(associer(nullptr));  // already known: nothing to redo

    // A folder where the database writes its glob file: the update fails and says so.
    QFile::remove(base + QStringLiteral("mime/globs2"));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("mime/globs2")));
    raison.clear();
    EXPECT_FALSE(associer(&raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("n'a pas pu être mise à jour"))) << raison.toStdString();
    EXPECT_TRUE(raison.contains(base + QStringLiteral("mime"))) << raison.toStdString();

    // A file where the folder of the MIME packages should be.
    ASSERT_TRUE(QDir(base + QStringLiteral("mime/packages")).removeRecursively());
    ecrireFichier(QStringLiteral("home/.local/share/mime/packages"), "x");
    raison.clear();
    EXPECT_FALSE(associer(&raison));
    EXPECT_TRUE(raison.contains(QStringLiteral("n'a pas pu être créé"))) << raison.toStdString();
}

TEST_F(Dossiers, ProgramFolderHoldsTheStatementFile) {
    EXPECT_TRUE(Chemin_Programme().endsWith(QStringLiteral("share/kordavin/")));
    EXPECT_TRUE(QFileInfo::exists(Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp")));
}
