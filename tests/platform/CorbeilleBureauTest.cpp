// The desktop's trash: a missing home trash is made, and a trash that cannot be made refuses
// the file, which stays where it was (nothing lands in the working folder).
#include "KordavinTest.h"

#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Moves the whole process into a folder of the test's own, so that a file written by a relative
// path shows up in travail().
class CorbeilleBureau : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        ancienDossier_ = QDir::currentPath();
        // The working folder of the program, watched for strays.
        QDir().mkpath(chemin(QStringLiteral("travail")));
        // The folder has to exist first: setCurrent fails on a missing one, and the checks for
        // strays would then watch a place the program never works in.
        QDir::setCurrent(chemin(QStringLiteral("travail")));
    }
    void TearDown() override {
        // Leaves the test's folder before the base class finishes, and keeps the next tests from
        // inheriting it.
        QDir::setCurrent(ancienDossier_);
        KordavinTest::TearDown();
    }
    // The path is appended directly, so home_ has to end with a slash. This is the place used when
    // XDG_DATA_HOME does not point elsewhere.
    QString corbeille() const { return home_ + QStringLiteral(".local/share/Trash"); }
    QStringList travail() const {
        // Hidden entries count too, as a stray .local folder would otherwise go unseen.
        return QDir(chemin(QStringLiteral("travail"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QString ancienDossier_;
};

TEST_F(CorbeilleBureau, AMissingHomeTrashIsMadeAndReceivesFilesAndFolders) {
    // Without this the test could pass on a trash that was already there.
    ASSERT_FALSE(QFileInfo::exists(corbeille()));
    const QString etiquette = ecrireFichier(QStringLiteral("stock/Eau.sgh"), "[Substance]\r\n");
    const QString dossier = chemin(QStringLiteral("stock/ancien"));
    ecrireFichier(QStringLiteral("stock/ancien/a.sgh"), "x");
    QString raison;
    ASSERT_TRUE(Mettre_A_La_Corbeille(etiquette, raison)) << raison.toStdString();
    // The second call finds the trash made by the first, so both the making and the reuse are
    // covered.
    ASSERT_TRUE(Mettre_A_La_Corbeille(dossier, raison)) << raison.toStdString();
    EXPECT_FALSE(QFileInfo::exists(etiquette));
    EXPECT_FALSE(QFileInfo::exists(dossier));
    EXPECT_EQ(lireOctets(corbeille() + QStringLiteral("/files/Eau.sgh")), QByteArray("[Substance]\r\n"));
    EXPECT_TRUE(QFileInfo(corbeille() + QStringLiteral("/files/ancien/a.sgh")).isFile());
    EXPECT_TRUE(QFileInfo(corbeille() + QStringLiteral("/info/Eau.sgh.trashinfo")).isFile());
    // The trash made is its owner's only.
    const auto autres = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& d : {corbeille(), corbeille() + QStringLiteral("/files"), corbeille() + QStringLiteral("/info")}) {
        EXPECT_EQ(QFileInfo(d).permissions() & autres, QFile::Permissions()) << d.toStdString();
        // Guards against a folder with no rights at all, which would pass the check above.
        EXPECT_TRUE(QFileInfo(d).permissions() & QFile::WriteOwner) << d.toStdString();
    }
    EXPECT_TRUE(travail().isEmpty()) << travail().join(u' ').toStdString();
}

TEST_F(CorbeilleBureau, ATrashThatCannotBeMadeLeavesTheFileWhereItWas) {
    const QString etiquette = ecrireFichier(QStringLiteral("stock/Eau.sgh"), "[Substance]\r\n");
    struct Cas {
        const char* nom;
        // Run inside the loop, not when the table is built, because each obstacle needs the
        // previous one cleared away.
        std::function<void()> bloquer;
    };
    const std::vector<Cas> cas = {
        {"a file named Trash", [&] { ecrireFichier(QStringLiteral("home/.local/share/Trash"), "x"); }},
        {"a file named files", [&] { ecrireFichier(QStringLiteral("home/.local/share/Trash/files"), "x"); }},
        {"a file named info", [&] { ecrireFichier(QStringLiteral("home/.local/share/Trash/info"), "x"); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The first case leaves a plain file and the others a folder, so both kinds of removal are
        // tried; whichever does not apply is ignored.
        QDir(corbeille()).removeRecursively();
        QFile::remove(corbeille());
        c.bloquer();
        QString raison;
        EXPECT_FALSE(Mettre_A_La_Corbeille(etiquette, raison));
        // The reason names the trash itself, even when only files or info is blocked.
        EXPECT_EQ(raison, QStringLiteral("La corbeille du bureau (") + corbeille() +
                              QStringLiteral(") n'existe pas et ne peut pas être créée."));
        // The same label serves all three cases, so it must survive each refusal intact.
        EXPECT_EQ(lireOctets(etiquette), QByteArray("[Substance]\r\n"));
        EXPECT_TRUE(travail().isEmpty()) << travail().join(u' ').toStdString();
    }
}

TEST_F(CorbeilleBureau, AHomeTrashReachedThroughALinkIsStillTheTrash) {
    // Only the share folder is made, so Trash has to be created through the link.
    QDir().mkpath(chemin(QStringLiteral("disque/share")));
    ASSERT_TRUE(QFile::link(chemin(QStringLiteral("disque/share")), chemin(QStringLiteral("lien-share"))));
    // Replaces the default .local/share, so corbeille() does not give the trash's place in this
    // test.
    qputenv("XDG_DATA_HOME", chemin(QStringLiteral("lien-share")).toLocal8Bit());
    const QString etiquette = ecrireFichier(QStringLiteral("stock/Sel.sgh"), "x");
    QString raison;
    EXPECT_TRUE(Mettre_A_La_Corbeille(etiquette, raison)) << raison.toStdString();
    EXPECT_FALSE(QFileInfo::exists(etiquette));
    // Looks under the link's target, not through the link, to show where the file really landed.
    EXPECT_TRUE(QFileInfo(chemin(QStringLiteral("disque/share/Trash/files/Sel.sgh"))).isFile());
}
