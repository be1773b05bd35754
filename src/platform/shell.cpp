#include "platform/shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
OuvreurBureau g_ouvreur;
}

bool Ouvrir_Avec_Le_Bureau(const QString& cheminOuAdresse) {
    const QUrl adresse = cheminOuAdresse.contains(QLatin1String("://")) ? QUrl(cheminOuAdresse)
                                                                         : QUrl::fromLocalFile(QFileInfo(cheminOuAdresse).absoluteFilePath());
    if (!adresse.isValid()) return false;
    if (g_ouvreur) return g_ouvreur(adresse);
    return QDesktopServices::openUrl(adresse);
}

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
    if (QFile::moveToTrash(chemin)) return true;
    raison = QStringLiteral("La corbeille du bureau n'est pas utilisable pour ce volume, ou l'accès est refusé.");
    return false;
}

OuvreurBureau InstallerOuvreurBureau(OuvreurBureau ouvreur) {
    OuvreurBureau ancien = std::move(g_ouvreur);
    g_ouvreur = std::move(ouvreur);
    return ancien;
}
