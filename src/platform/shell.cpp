#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <set>

namespace {
OuvreurBureau g_ouvreur;

// The openers being followed. One still running when the program ends is never destroyed (a
// QProcess destroyed kills its process): the program it runs in its foreground stays open.
std::set<QProcess*>& Ouvreurs_Suivis() {
    static std::set<QProcess*> suivis;
    return suivis;
}

// The home trash the Linux desktops share: "$XDG_DATA_HOME/Trash".
QString corbeilleMaison() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

// A place inside a trash: "<trash>/files/<name>", the trash being the home trash or one at the
// top of a volume (".Trash/<uid>", ".Trash-<uid>").
bool dansUneCorbeille(const QString& chemin) {
    const QFileInfo info(chemin);
    const QDir files = info.absoluteDir();
    if (files.dirName() != QLatin1String("files")) return false;
    const QString corbeille = QFileInfo(files.absolutePath()).absolutePath();
    // Compared as real paths: the home may be reached through a link.
    const QString maison = QFileInfo(corbeilleMaison()).canonicalFilePath();
    if (!maison.isEmpty() && QFileInfo(corbeille).canonicalFilePath() == maison) return true;
    const QString nom = QFileInfo(corbeille).fileName();
    return nom.startsWith(QLatin1String(".Trash-")) || QFileInfo(QFileInfo(corbeille).absolutePath()).fileName() == QLatin1String(".Trash");
}
}  // namespace

bool Ouvrir_Avec_Le_Bureau(const QString& cheminOuAdresse) {
    const QUrl adresse = cheminOuAdresse.contains(QLatin1String("://")) ? QUrl(cheminOuAdresse)
                                                                         : QUrl::fromLocalFile(QFileInfo(cheminOuAdresse).absoluteFilePath());
    if (!adresse.isValid()) return false;
    if (g_ouvreur) return g_ouvreur(adresse);
    return QDesktopServices::openUrl(adresse);
}

bool Ouvreur_Bureau_Present() { return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty(); }

bool Ouvrir_Fichier_Suivi(const QString& chemin, std::function<void(int)> siEchec) {
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    if (g_ouvreur) return g_ouvreur(QUrl::fromLocalFile(absolu));
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(absolu));
    auto* ouvreur = new QProcess;
    ouvreur->setProgram(xdgOpen);
    ouvreur->setArguments({absolu});
    // Nothing to read from it, and nothing to break when it outlives the program.
    ouvreur->setStandardInputFile(QProcess::nullDevice());
    ouvreur->setStandardOutputFile(QProcess::nullDevice());
    ouvreur->setStandardErrorFile(QProcess::nullDevice());
    ouvreur->start();
    if (!ouvreur->waitForStarted()) {
        delete ouvreur;
        return false;
    }
    Ouvreurs_Suivis().insert(ouvreur);
    QObject::connect(ouvreur, &QProcess::finished, ouvreur,
                     [ouvreur, dire = std::move(siEchec)](int code, QProcess::ExitStatus etat) {
                         Ouvreurs_Suivis().erase(ouvreur);
                         ouvreur->deleteLater();
                         // 0: opened. 3: no program for the type; 4: the program found failed; 2: the file is gone.
                         if (etat == QProcess::NormalExit && code != 0 && dire) dire(code);
                     });
    return true;
}

int Ouvreurs_En_Cours() { return int(Ouvreurs_Suivis().size()); }

bool Demarrer_Programme(const QString& programme, const QStringList& arguments) {
    return QProcess::startDetached(programme, arguments);
}

bool Mettre_A_La_Corbeille(const QString& chemin, QString& raison) {
    const QFileInfo info(chemin);
    // A dangling link is still something to move; a missing path is not.
    if (!info.exists() && !info.isSymLink()) {
        raison = QStringLiteral("Le fichier n'existe plus.");
        return false;
    }
    // A path on the home's volume goes to the home trash, made when it is missing. Where it
    // cannot be made (a file in its place, a folder that cannot be written), Qt would move the
    // file into "files/" of the working folder and call it trashed: it is refused here.
    const QString maison = corbeilleMaison();
    if (QStorageInfo(info.absolutePath()) == QStorageInfo(QDir::homePath())) {
        // Readable by its owner only: the trash holds the user's deleted files.
        const QFile::Permissions prive = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QDir().mkpath(QFileInfo(maison).absolutePath());
        for (const QString& d : {maison, maison + QStringLiteral("/files"), maison + QStringLiteral("/info")}) {
            if ((!QFileInfo(d).isDir() && !QDir().mkdir(d, prive)) || !QFileInfo(d).isWritable()) {
                raison = QStringLiteral("La corbeille du bureau (") + maison + QStringLiteral(") n'existe pas et ne peut pas être créée.");
                return false;
            }
        }
    }
    QFile fichier(chemin);
    if (!fichier.moveToTrash()) {
        raison = QStringLiteral("La corbeille du bureau n'est pas utilisable pour ce volume, ou l'accès est refusé.");
        return false;
    }
    if (dansUneCorbeille(fichier.fileName())) return true;
    // Moved somewhere that is no trash: put back where it was, and its stray entry removed.
    const QString ailleurs = fichier.fileName();
    const QFileInfo place(ailleurs);
    QFile::remove(place.absoluteDir().absolutePath() + QStringLiteral("/../info/") + place.fileName() + QStringLiteral(".trashinfo"));
    raison = QDir().rename(ailleurs, chemin)
                 ? QStringLiteral("La corbeille du bureau n'est pas utilisable pour ce volume.")
                 : QStringLiteral("La corbeille du bureau n'est pas utilisable pour ce volume ; le fichier a été déplacé dans ") + ailleurs +
                       QStringLiteral(".");
    return false;
}

OuvreurBureau InstallerOuvreurBureau(OuvreurBureau ouvreur) {
    OuvreurBureau ancien = std::move(g_ouvreur);
    g_ouvreur = std::move(ouvreur);
    return ancien;
}
