// The platform's whole-file writer gives the new file the old one's permissions and group on
// each of its paths (a folder of the system's temporary folder, a folder that outlives the
// program, a name too long for a temporary name made from it), and a new file the permissions
// the creation mask gives: a data folder shared by a laboratory stays shared after a save.
#include "DisquePlein.h"
#include "KordavinTest.h"

#include "platform/ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat etat(const QString& chemin) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(chemin).constData(), &st), 0) << chemin.toStdString();
    return st;
}
mode_t mode(const QString& chemin) { return etat(chemin).st_mode & 07777; }

// A group the process may give a file other than its own: any group for the administrator,
// else another of its groups; (gid_t)-1 when it has none.
gid_t autreGroupe() {
    if (::geteuid() == 0) return ::getegid() == 4242 ? 4243 : 4242;
    gid_t groupes[64];
    const int n = ::getgroups(64, groupes);
    for (int i = 0; i < n; ++i)
        if (groupes[i] != ::getegid()) return groupes[i];
    return gid_t(-1);
}

// The creation mask of the process for the life of the object.
class Masque {
public:
    explicit Masque(mode_t m) : avant_(::umask(m)) {}
    ~Masque() { ::umask(avant_); }

private:
    mode_t avant_;
};

class RemplacerFichier : public KordavinTest {};

}  // namespace

TEST_F(RemplacerFichier, KeepsPermissionsAndGroupOnEveryPathAndANewFileFollowsTheMask) {
    // A folder of the system's temporary folder (files only renamed into place) and one
    // outside it (files synced first), each with a short and a long name.
    const auto durable = dossierHorsTemporaire(QStringLiteral("remplacer"));
    ASSERT_TRUE(durable);
    const QString dossiers[] = {chemin(QStringLiteral("donnees/")), durable->path() + u'/'};
    const QString noms[] = {QStringLiteral("DataSubs.sbs"), QString(250 - 4, u'n') + QStringLiteral(".sbs")};
    const gid_t groupe = autreGroupe();
    const Masque masque(027);
    for (const QString& dossier : dossiers) {
        for (const QString& nom : noms) {
            SCOPED_TRACE(dossier.toStdString() + " " + std::to_string(nom.size()));
            ASSERT_TRUE(QDir().mkpath(dossier));
            const QString p = dossier + nom;
            // A new file: what the mask leaves of read and write for all.
            ASSERT_TRUE(Remplacer_Fichier(p, "un"));
            EXPECT_EQ(mode(p), mode_t(0640));

            // A file shared by a group: its mode and group stay, whichever writer rewrites it.
            ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0664), 0);
            const bool autre = groupe != gid_t(-1) && ::chown(QFile::encodeName(p).constData(), uid_t(-1), groupe) == 0;
            const gid_t attendu = etat(p).st_gid;
            if (autre) EXPECT_EQ(attendu, groupe);
            ASSERT_TRUE(Remplacer_Fichier(p, "deux"));
            EXPECT_EQ(lireOctets(p), QByteArray("deux"));
            EXPECT_EQ(mode(p), mode_t(0664));
            EXPECT_EQ(etat(p).st_gid, attendu);
            ASSERT_TRUE(IniFile::ecrire(p, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
            EXPECT_EQ(mode(p), mode_t(0664));
            EXPECT_EQ(etat(p).st_gid, attendu);

            // A failed write leaves the file, its mode and no temporary file.
            {
                DisquePlein plein(4);
                QString raison;
                EXPECT_FALSE(Remplacer_Fichier(p, "trois, trop long", &raison));
                EXPECT_EQ(raison, QStringLiteral("Le disque est plein"));
            }
            EXPECT_EQ(mode(p), mode_t(0664));
            EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{nom});
            QFile::remove(p);
        }
    }
}
