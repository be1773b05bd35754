/*
 * Sets up, once per process, the offscreen application, the temporary folders and the main window
 * that the fuzz targets run in, and stops the process when a check fails. The first call to
 * Environnement_Fuzz() runs creer(), and Fenetre_Principale_Fuzz() goes through it before it
 * touches a window. The dialogs installed there share the one EnvironnementFuzz with the targets:
 * paths a target queues in it answer the program's next file dialogs, and the messages the program
 * shows are counted in it.
 */
#include "Fuzz.h"

#include "document/Etat.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/frmKordavin.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLocalServer>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Answers No to every question and the queued path to every file dialog; records nothing but
// a count, so that millions of inputs keep a flat memory.
class DialoguesMuets : public FournisseurDialogues {
public:
    explicit DialoguesMuets(EnvironnementFuzz& e) : env_(e) {}
    int message(const QString& texte, int style, const QString& titre) override {
        ++env_.messages;
        // The texts stop at 100 while the count goes on: after 101 messages and no clearing,
        // messages is 101 and textes holds 100.
        if (env_.textes.size() < 100) env_.textes.push_back(titre + QStringLiteral(": ") + texte);
        // The low three bits hold the button set; the icon and default-button flags lie above
        // them. vbYesNo + vbQuestion is 4 + 32 = 36, and 36 & 7 = 4 gives vbNo. The OK/Cancel and
        // Retry/Cancel sets fall to the default, vbCancel.
        switch (style & 0x7) {
        case vbOKOnly: return vbOK;
        case vbYesNoCancel:
        case vbYesNo: return vbNo;
        case vbAbortRetryIgnore: return vbIgnore;
        default: return vbCancel;
        }
    }
    QString saisie(const QString&, const QString&, const QString&) override { return QString(); }
    QString ouvrirFichier(const DemandeFichier&) override { return suivant(); }
    QString enregistrerFichier(const DemandeFichier&) override { return suivant(); }
    QString choisirDossier(const QString&, const QString&) override { return suivant(); }
    bool choisirCouleur(QColor&, const QList<QColor>&) override { return false; }
    bool choisirPolice(QFont&) override { return false; }

private:
    // Each path serves one dialog, in the order queued, so an input that opens two dialogs needs
    // two paths.
    QString suivant() {
        if (env_.fichiers.empty()) return QString();
        QString s = env_.fichiers.front();
        env_.fichiers.pop_front();
        return s;
    }
    EnvironnementFuzz& env_;
};

EnvironnementFuzz* creer() {
    // Must come before the QApplication is built, which reads it to choose its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    // Kept for the whole process, removed at its end (libFuzzer leaves through exit()).
    static QTemporaryDir dossier(QDir::tempPath() + QStringLiteral("/kordavin-fuzz-XXXXXX"));
    if (!dossier.isValid()) Echec_Fuzz("temporary folder");
    // Never deleted: the installed dialogs keep a reference to it until the process ends.
    auto* e = new EnvironnementFuzz;
    e->racine = dossier.path() + QLatin1Char('/');
    const QString home = e->racine + QStringLiteral("home/");
    QDir().mkpath(home + QStringLiteral("Desktop"));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral(".cache")).toLocal8Bit());
    qputenv("XDG_DESKTOP_DIR", (home + QStringLiteral("Desktop")).toLocal8Bit());
    const QString runtime = e->racine + QStringLiteral("runtime");
    QDir().mkpath(runtime);
    // The XDG rules want the runtime folder open to its owner alone (mode 0700).
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());

    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char nom[] = "kordavin-fuzz";
    static char* argv[] = {nom, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordavin"));
    (void)app;
    // The fonts of the system are read when the first text is drawn: a second and more under
    // the sanitizers on a busy machine, which belongs to the set-up, not to the first input.
    {
        QImage image(16, 16, QImage::Format_RGB32);
        QPainter peintre(&image);
        peintre.setFont(QFont(QStringLiteral("Arial"), 10));
        peintre.drawText(0, 12, QStringLiteral("Éq"));
    }

    // The resets come before the paths are assigned, so that they cannot undo them.
    IniFile::viderCache();
    Reinitialiser_Etat();
    Reinitialiser_Variantes();
    e->donnees = Dossier_Donnees_Defaut();
    QDir().mkpath(e->donnees);
    Chemin_Donnees = e->donnees;
    Chemin_Stockage = e->donnees;
    Chemin_FDS = e->donnees + QStringLiteral("FDS/");
    Chemin_BMP = e->donnees + QStringLiteral("BMP/");
    Chemin_Fournisseur = e->donnees;
    Fichier_INI = e->donnees + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini");
    InstallerDialogues(std::make_unique<DialoguesMuets>(*e));
    // The physical-state question of the variant statements has its own dialog: its first answer.
    Reponse_Scriptee_Etat_Physique = [](const QString&, const QStringList& options) { return options.value(0); };
    return e;
}

}  // namespace

EnvironnementFuzz& Environnement_Fuzz() {
    // The static runs creer() once, so nothing creer() calls may come back here: re-entering an
    // initialisation in progress is undefined.
    static EnvironnementFuzz* e = creer();
    return *e;
}

frmKordavin* Fenetre_Principale_Fuzz() {
    static frmKordavin* f = [] {
        // First, because no widget may be built before the QApplication exists.
        Environnement_Fuzz();
        frmKordavin::ZoneTravail = QRect(0, 0, 1366, 738);
        Nom_Instance_Fuzz();
        frmKordavin* w = frmKordavin::instance();
        if (w->Form_Load(QString()) != IssueDemarrage::Ouverte) Echec_Fuzz("the main window did not open");
        return w;
    }();
    return f;
}

void Nom_Instance_Fuzz() {
    // Id128 writes the identifier as 32 hexadecimal digits, without braces or hyphens. Each call
    // draws a new name.
    frmKordavin::NomInstance = QStringLiteral("kordavin-fuzz-") + QUuid::createUuid().toString(QUuid::Id128);
    // The static registers the exit handler once, however often this is called. The handler reads
    // NomInstance when it runs, not when it is registered.
    static const bool nettoyage = [] {
        std::atexit([] { QLocalServer::removeServer(frmKordavin::NomInstance); });
        return true;
    }();
    (void)nettoyage;
}

QString Temoin_Fichier_Fuzz(const QString& chemin, const QByteArray& attendu) {
    QFile f(chemin);
    if (!QFileInfo::exists(chemin)) return QStringLiteral(" [the file is gone: removed outside the target]");
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral(" [the file can no longer be opened: ") + f.errorString() + u']';
    const QByteArray octets = f.readAll();
    // Compares contents, not only sizes: the message can give the same count twice.
    if (octets != attendu)
        return QStringLiteral(" [the file no longer holds the bytes written: %1 bytes instead of %2]").arg(octets.size()).arg(attendu.size());
    return QStringLiteral(" [the file still holds the bytes written]");
}

void Echec_Fuzz(const char* quoi, const QString& detail) {
    std::fprintf(stderr, "Fuzz property failed: %s\n%s\n", quoi, detail.toLocal8Bit().constData());
    std::fflush(stderr);
    // abort() runs neither exit handlers nor static destructors, so the temporary folder outlives
    // a failed check.
    std::abort();
}
