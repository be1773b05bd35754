#include "platform/dossiers.h"

#include "platform/ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace {

QString avecBarre(QString p) {
    if (!p.isEmpty() && !p.endsWith(u'/')) p += u'/';
    return p;
}

bool ecrireAtomique(const QString& chemin, const QByteArray& octets) { return Remplacer_Fichier(chemin, octets); }

// The whole file, or nothing when it cannot be read.
QByteArray lireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How long the desktop's database tool may take, in milliseconds.
constexpr int kAttenteOutil = 60000;

// Quoting of one argument of a desktop entry's Exec key: inside double quotes, '"', '`', '$'
// and '\\' take a backslash; a literal '%' is written "%%" (field codes start with '%').
QString citerExec(const QString& arg) {
    QString q;
    for (QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') q += u'\\';
        if (c == u'%') q += u'%';
        q += c;
    }
    return u'"' + q + u'"';
}

// A string value of a desktop entry: readers undo these escapes first (before the Exec
// quoting above), so a backslash is doubled and a line break cannot end the line.
QString valeurDesktop(const QString& v) {
    QString r;
    for (QChar c : v) {
        if (c == u'\\') r += QLatin1String("\\\\");
        else if (c == u'\n') r += QLatin1String("\\n");
        else if (c == u'\r') r += QLatin1String("\\r");
        else if (c == u'\t') r += QLatin1String("\\t");
        else r += c;
    }
    return r;
}

}  // namespace

QString GetSpecialFolder(int id) {
    switch (id) {
    case CSIDL_DESKTOP:
        return avecBarre(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS:
        return avecBarre(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    default:
        return QString();
    }
}

namespace {
QString g_cheminProgramme;
}

void Definir_Chemin_Programme(const QString& dossier) { g_cheminProgramme = avecBarre(dossier); }

QString Chemin_Programme() {
    if (!g_cheminProgramme.isEmpty()) return g_cheminProgramme;
    const QString exe = QCoreApplication::applicationDirPath();
    return avecBarre(QDir::cleanPath(exe + QStringLiteral("/../share/kordavin")));
}

QString Dossier_Donnees_Defaut() {
    return GetSpecialFolder(CSIDL_COMMON_DOCUMENTS) + QStringLiteral("Brelvane/Kordavin/");
}

bool Creer_Dossier(const QString& chemin) {
    if (chemin.isEmpty()) return false;
    return QDir().mkpath(chemin) && QFileInfo(chemin).isDir();
}

QString Nom_Utilisateur() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(255);
    const QString env = qEnvironmentVariable("USER");
    if (!env.isEmpty()) return env.left(255);
    return QStringLiteral("Inconnu");
}

QString QueryRegValue(quintptr, const QString&) { return QString(); }

// No registry key can be opened here, and a key that cannot be opened reads as "".
QString GetRegValue(const QString&, const QString&, const QString&) { return QString(); }

bool CreateAssociation(const QString& extension, const QString& nomType, const QString& description,
                       const QString& programme, const QString& icone, QString* raison) {
    QString ext = extension;
    if (!ext.startsWith(u'.')) ext.prepend(u'.');
    const QString base = avecBarre(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (base.isEmpty()) return false;
    const QString typeMime = QStringLiteral("application/x-") + nomType.toLower().replace(u'_', u'-');

    const QString dossierApps = base + QStringLiteral("applications/");
    const QString dossierMime = base + QStringLiteral("mime/packages/");
    for (const QString& dossier : {dossierApps, dossierMime})
        if (!Creer_Dossier(dossier)) {
            if (raison) *raison = QStringLiteral("le dossier ") + dossier + QStringLiteral(" n'a pas pu être créé.");
            return false;
        }

    QString desktop;
    desktop += QStringLiteral("[Desktop Entry]\nType=Application\nName=Kordavin\n");
    desktop += QStringLiteral("Comment=") + valeurDesktop(description) + u'\n';
    desktop += QStringLiteral("Exec=") + valeurDesktop(citerExec(programme)) + QStringLiteral(" %f\n");
    if (!icone.isEmpty()) desktop += QStringLiteral("Icon=") + valeurDesktop(icone) + u'\n';
    // The entry only ties the file type to this program: an installed program has its own menu
    // entry, which this one must not double.
    desktop += QStringLiteral("MimeType=") + typeMime + QStringLiteral(";\nTerminal=false\nNoDisplay=true\nCategories=Science;Chemistry;\n");

    QString mime;
    mime += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    mime += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    mime += QStringLiteral("  <mime-type type=\"") + typeMime + QStringLiteral("\">\n");
    mime += QStringLiteral("    <comment>") + description.toHtmlEscaped() + QStringLiteral("</comment>\n");
    mime += QStringLiteral("    <glob pattern=\"*") + ext.toHtmlEscaped() + QStringLiteral("\"/>\n");
    mime += QStringLiteral("  </mime-type>\n</mime-info>\n");

    const QString nom = nomType.toLower().replace(u'_', u'-');
    const QString fichierMime = dossierMime + nom + QStringLiteral(".xml");
    const bool typeChange = lireFichier(fichierMime) != mime.toUtf8();
    for (const auto& [chemin, octets] : {std::pair{dossierApps + nom + QStringLiteral(".desktop"), desktop.toUtf8()},
                                         std::pair{fichierMime, mime.toUtf8()}})
        if (!ecrireAtomique(chemin, octets)) {
            if (raison) *raison = QStringLiteral("le fichier ") + chemin + QStringLiteral(" n'a pas pu être écrit.");
            return false;
        }

    // The desktop reads file types from the compiled database beside mime/packages, not from
    // the package files themselves: without this update a double click on a label file would
    // not reach the program until something else rebuilt the database.
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (outil.isEmpty()) return true;
    const QString dossierBase = base + QStringLiteral("mime");
    const QByteArray glob = typeMime.toUtf8() + ":*" + ext.toUtf8() + '\n';
    if (!typeChange && lireFichier(dossierBase + QStringLiteral("/globs2")).contains(glob)) return true;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(outil, {dossierBase});
    const bool fini = p.waitForStarted(kAttenteOutil) && p.waitForFinished(kAttenteOutil);
    if (fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
    if (!fini) {
        p.kill();
        p.waitForFinished(kAttenteOutil);
    }
    if (raison) {
        const QString sortie = QString::fromLocal8Bit(p.readAll()).trimmed();
        *raison = QStringLiteral("la base des types de fichiers du bureau (") + dossierBase +
                  QStringLiteral(") n'a pas pu être mise à jour") +
                  (sortie.isEmpty() ? QString() : QStringLiteral(" : ") + sortie.section(u'\n', 0, 0)) + u'.';
    }
    return false;
}

namespace {
TestConnexion g_testConnexion;
}

TestConnexion InstallerTestConnexion(TestConnexion test) {
    TestConnexion ancien = std::move(g_testConnexion);
    g_testConnexion = std::move(test);
    return ancien;
}

bool IsOnLine() {
    if (g_testConnexion) return g_testConnexion();
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
    auto* ni = QNetworkInformation::instance();
    if (!ni || !ni->supports(QNetworkInformation::Feature::Reachability)) return true;
    const auto r = ni->reachability();
    return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
}

void Copier_Donnees_Initiales(const QString& donneesProgramme, const QString& dossierDonnees) {
    const QDir source(donneesProgramme);
    if (!source.exists()) return;
    for (const QFileInfo& fi : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString cible = QDir(dossierDonnees).filePath(fi.fileName());
        if (fi.isDir()) {
            if (QDir().mkpath(cible)) Copier_Donnees_Initiales(fi.filePath() + u'/', cible + u'/');
            continue;
        }
        // The read-me of the program's folder explains that folder; it is not data.
        if (QFileInfo::exists(cible) || fi.fileName() == QStringLiteral("LISEZMOI.txt")) continue;
        if (QFile::copy(fi.filePath(), cible))
            QFile::setPermissions(cible, QFile::permissions(cible) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
}

