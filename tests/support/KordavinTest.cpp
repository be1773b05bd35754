/*
 * Isolates each test from the user's account and from earlier tests. SetUp redirects the
 * environment into a temporary folder, resets the program's global state, derives the global paths
 * and then installs a new dialog seam. TearDown reports scripted answers that were never asked
 * for, then deletes the folder. The remaining helpers build paths and files for the tests.
 */
#include "KordavinTest.h"

#include "document/Etat.h"
#include "hazard_rules/Variantes_H350.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/trousseau.h"
#include "sds_document/Envoi_FDS_Email.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {
// Does not own the object: Scripts() hands ownership to InstallerDialogues and keeps this pointer
// to reach the queues.
DialoguesScriptes* g_scripts = nullptr;
}

DialoguesScriptes& Scripts() {
    if (!g_scripts) {
        auto s = std::make_unique<DialoguesScriptes>();
        g_scripts = s.get();
        InstallerDialogues(std::move(s));
    }
    return *g_scripts;
}

void KordavinTest::SetUp() {
    racine_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(racine_->isValid());
    // The final slash matters, because the folders below are appended without a separator.
    home_ = racine_->path() + QStringLiteral("/home/");
    QDir().mkpath(home_);
    // The variables are redirected before Dossier_Donnees_Defaut is called, so that a path it
    // takes from them lies in the temporary home.
    qputenv("HOME", home_.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home_ + QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_ + QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home_ + QStringLiteral(".cache")).toLocal8Bit());
    qputenv("XDG_DESKTOP_DIR", (home_ + QStringLiteral("Desktop")).toLocal8Bit());
    QDir().mkpath(home_ + QStringLiteral("Desktop"));

    IniFile::viderCache();
    Reinitialiser_Etat();
    // The variant answers are the program's state too: a test starts as the program does.
    Reinitialiser_Variantes();
    donnees_ = Dossier_Donnees_Defaut();
    QDir().mkpath(donnees_);
    stockage_ = donnees_;
    Chemin_Donnees = donnees_;
    Chemin_Stockage = stockage_;
    Chemin_FDS = stockage_ + QStringLiteral("FDS/");
    Chemin_BMP = stockage_ + QStringLiteral("BMP/");
    Chemin_Fournisseur = donnees_;
    Fichier_INI = donnees_ + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini");

    // No test reaches the desktop's keyring (a keyring test starts its own); no password
    // typed in an earlier test is remembered; the mail options are the program's.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    Oublier_Mots_De_Passe();
    Options_Envoi_FDS() = {};

    // A fresh scripted seam for every test.
    g_scripts = nullptr;
    // With the pointer just cleared, this call builds and installs a new object; otherwise it
    // would return the previous test's, with its messages and queues.
    Scripts();
}

void KordavinTest::TearDown() {
    auto& s = Scripts();
    // A leftover answer means that a dialog the test expected never appeared.
    EXPECT_TRUE(s.reponses.empty()) << "queued answers left unused: " << s.reponses.size();
    EXPECT_TRUE(s.saisies.empty()) << "queued input answers left unused";
    EXPECT_TRUE(s.fichiers.empty()) << "queued file answers left unused";
    EXPECT_TRUE(s.motsDePasse.empty()) << "queued password answers left unused";
    EXPECT_TRUE(s.imprimantes.empty()) << "queued printer set-up answers left unused";
    IniFile::viderCache();
    // Deletes the folder and its contents, so paths obtained from chemin() are no longer usable.
    racine_.reset();
}

QString KordavinTest::fixture(const QString& nom) {
    return QStringLiteral(KORDAVIN_FIXTURES_DIR) + u'/' + nom;
}

std::unique_ptr<QTemporaryDir> KordavinTest::dossierHorsTemporaire(const QString& prefixe) {
    // Resolves links so that both sides compare as real paths; a path that does not exist has no
    // canonical form and is only tidied. The final slash stops a mere name prefix from matching:
    // "/tmpfoo/" does not start with "/tmp/".
    const auto canonique = [](const QString& p) {
        const QString c = QFileInfo(p).canonicalFilePath();
        return (c.isEmpty() ? QDir::cleanPath(p) : c) + u'/';
    };
    const QString temporaire = canonique(QDir::tempPath());
    const struct passwd* pw = ::getpwuid(::getuid());
    QStringList essais{QCoreApplication::applicationDirPath()};
    if (pw && pw->pw_dir && *pw->pw_dir) essais << QFile::decodeName(pw->pw_dir);
    essais << QStringLiteral("/var/tmp");
    for (const QString& base : essais) {
        if (!QFileInfo(base).isDir() || canonique(base).startsWith(temporaire)) continue;
        auto d = std::make_unique<QTemporaryDir>(base + u'/' + prefixe + QStringLiteral("-XXXXXX"));
        // A base that exists but refuses a new folder, for instance for lack of write permission,
        // gives way to the next candidate.
        if (!d->isValid()) continue;
        std::printf("folder outside the temporary folder (%s): %s\n", qPrintable(temporaire), qPrintable(d->path()));
        return d;
    }
    ADD_FAILURE() << "no folder outside " << temporaire.toStdString() << " could be made in any of "
                  << essais.join(QStringLiteral(", ")).toStdString();
    return nullptr;
}

QString KordavinTest::chemin(const QString& relatif) const { return racine_->path() + u'/' + relatif; }

QString KordavinTest::ecrireFichier(const QString& relatif, const QByteArray& octets) const {
    const QString p = chemin(relatif);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A failure is recorded without stopping the test, and the path is returned all the same.
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) ADD_FAILURE() << "cannot write " << p.toStdString();
    return p;
}

QByteArray KordavinTest::lireOctets(const QString& p) {
    QFile f(p);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

QByteArray KordavinTest::etiquetteEntiere(const QByteArray& lignes) {
    QByteArray r = lignes;
    // Ends an unfinished last line, so that the first added header starts on its own line. Empty
    // input gets no blank line.
    if (!r.isEmpty() && !r.endsWith('\n')) r += "\r\n";
    const QByteArray minuscules = lignes.toLower();
    for (const char* s : {"SGH", "Etiquette", "Fournisseur", "Substance", "Composants", "Pictogramme", "Classes dangers",
                          "DangerConseil", "Codebarres", "Polices"}) {
        const QByteArray entete = QByteArray("[") + s + "]";
        // Headers are matched without regard to case, so "[sgh]" counts as present. Given
        // "[SGH]\nx=1", the result keeps those lines, closes the last one and appends the nine
        // other headers in list order.
        if (!minuscules.contains(entete.toLower())) r += entete + "\r\n";
    }
    return r;
}
