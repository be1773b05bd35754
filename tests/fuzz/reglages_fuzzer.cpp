// The settings file on any bytes, read by the start-up of the program: every key read at
// start-up (system, storage folder, recent files, fonts, barcode defaults, switches) takes
// its default when its value is damaged, and the main window opens.
#include "Fuzz.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "main_window/frmSplash.h"
#include "document/modINI.h"
#include "platform/ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

// The work area and the instance name of the main window each input starts; then one start-up
// on an empty settings file, so that what the program loads once (the first main window's
// resources: 14 s on a busy machine against 4 to 9 s for the next ones) is not counted in the
// first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    frmKordavin::ZoneTravail = QRect(0, 0, 1366, 738);
    Nom_Instance_Fuzz();
    LLVMFuzzerTestOneInput(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnvironnementFuzz& env = Environnement_Fuzz();
    const QString reglages = Fichier_INI;
    if (!Ecrire_Fichier_Fuzz(reglages, Octets(data, size))) return 0;
    IniFile::viderCache();
    // The start-up makes its folders in the storage folder named by the settings: one that
    // names another folder is pointed into this process's temporary folder, so that a run
    // never makes folders elsewhere on the machine.
    using namespace ConfigUtilisateur;
    if (!IniFile::lire(reglages, Preferences, DirBmpFds).trimmed().isEmpty()) {
        const QString stockage = env.racine + QStringLiteral("stockage/");
        QDir().mkpath(stockage);
        if (!IniFile::ecrire(reglages, Preferences, DirBmpFds, stockage)) return 0;
    }

    frmKordavin* f = frmKordavin::instance();
    const IssueDemarrage issue = f->Form_Load(QString());
    FUZZ_VERIFIER(issue == IssueDemarrage::Ouverte, QStringLiteral("start-up ended with %1").arg(int(issue)));
    FUZZ_VERIFIER(Etiquette_Prete, QStringLiteral("label not ready"));

    frmEtiquette::unload();
    FermerSplash();
    frmKordavin::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The start-up sets the folders again from the settings: the next input starts as the
    // program does.
    Fichier_INI = reglages;
    return 0;
}
