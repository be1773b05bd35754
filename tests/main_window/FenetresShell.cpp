/*
 * Installs three hooks around each test. They capture the fixture itself, so script_,
 * bureauAccepte_ and enLigne_ count with the value they hold when the hook is called, and a test
 * may change them midway. The const helpers only look at the settings file, the trash folders and
 * a window's picture.
 */
#include "FenetresShell.h"

#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/dossiers.h"
#include "platform/shell.h"
#include "shell_services/frmTest.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QSettings>

void FenetresShellTest::SetUp() {
    FenetrePrincipaleTest::SetUp();
    InstallerExecuteurModal([this](QDialog& d) {
        fenetresOuvertes_.push_back(d.objectName());
        d.show();
        // script_ stays set after use, so it runs again for each further modal window until the
        // test replaces it.
        if (script_) script_(d);
        if (d.isVisible()) d.reject();
        return d.result();
    });
    InstallerOuvreurBureau([this](const QUrl& u) {
        ouvertes_.push_back(u);
        return bureauAccepte_;
    });
    InstallerTestConnexion([this] { return enLigne_; });
    frmTest::Graine = 1234;
}

void FenetresShellTest::TearDown() {
    // The hooks hold this fixture's pointer, so they are emptied before it is destroyed.
    InstallerExecuteurModal({});
    InstallerOuvreurBureau({});
    InstallerTestConnexion({});
    frmTest::Graine.reset();
    FenetrePrincipaleTest::TearDown();
}

QByteArray FenetresShellTest::octetsReglages() const { return lireOctets(Fichier_INI); }

QStringList FenetresShellTest::corbeille() const {
    QStringList r;
    QDir d(home_ + QStringLiteral(".local/share/Trash/files"));
    // Gives bare names, not paths; Hidden is needed to list dot files.
    for (const QString& n : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) r << n;
    return r;
}

bool FenetresShellTest::dansCorbeille(const QString& original) const {
    QDirIterator it(home_ + QStringLiteral(".local/share/Trash/info"), {QStringLiteral("*.trashinfo")}, QDir::Files);
    const QString cherche = QDir::cleanPath(original);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& ligne : f.readAll().split('\n'))
            if (ligne.startsWith("Path=")) {
                // The path is percent-encoded: "Path=/a/Eau%20pure.sgh" gives "/a/Eau pure.sgh".
                const QString chemin = QUrl::fromPercentEncoding(ligne.mid(5).trimmed());
                if (QDir::cleanPath(chemin) == cherche) {
                    // The file itself is under files/ with the info's base name.
                    const QString nom = QFileInfo(f.fileName()).completeBaseName();
                    return QFileInfo::exists(home_ + QStringLiteral(".local/share/Trash/files/") + nom);
                }
            }
    }
    return false;
}

void FenetresShellTest::captureEcran(QWidget* w, const QString& nom) const {
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/main_window/");
    QDir().mkpath(dossier);
    w->grab().save(dossier + nom + QStringLiteral(".png"));
}
