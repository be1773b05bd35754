/*
 * Runs a session bus and a keyring daemon as child processes and points this process's environment
 * at them. Starting keeps a fixed order: runtime folder, bus, bus address, keyring, then polling
 * until the keyring's name has an owner on the bus. Stopping goes the other way, keyring before
 * bus, and then the environment is put back. remplace_ and runAvant_ carry the earlier
 * XDG_RUNTIME_DIR from the start to that point.
 */
#include "TrousseauPrive.h"

#include "DureeSuite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

TrousseauPrive::~TrousseauPrive() { arreter(); }

void TrousseauPrive::arreter() {
    arreter(trousseau_);
    arreter(bus_);
    oublier();
}

void TrousseauPrive::oublier() {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (remplace_) {
        // A null runAvant_ means the variable was not set before, so it is removed instead of
        // being set to nothing.
        if (runAvant_.isNull()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", runAvant_);
        remplace_ = false;
    }
}

// Asks with terminate() first and kills only after five seconds without an end; a process that is
// not running is left alone, so a second stop returns at once.
void TrousseauPrive::arreter(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

void TrousseauPrive::arreterTrousseau() { arreter(trousseau_); }

bool TrousseauPrive::demarrer(const QString& dossierRun, QString& pourquoi) {
    // Saved on the first start only: a second demarrer() before oublier() would otherwise record
    // the private folder as the earlier one.
    if (!remplace_) runAvant_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? qgetenv("XDG_RUNTIME_DIR") : QByteArray();
    remplace_ = true;
    qputenv("XDG_RUNTIME_DIR", dossierRun.toLocal8Bit());
    QDir().mkpath(dossierRun);
    QFile::setPermissions(dossierRun, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!bus_.waitForStarted(Duree_Suite_Ms()) || !bus_.waitForReadyRead(Duree_Suite_Ms())) {
        pourquoi = QStringLiteral("dbus-daemon could not start a session bus");
        return false;
    }
    const QByteArray adresse = bus_.readLine().trimmed();
    if (adresse.isEmpty()) {
        pourquoi = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    // Set before the keyring and dbus-send start, since both inherit this environment and find the
    // bus through it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", adresse);
    trousseau_.start(QStringLiteral("gnome-keyring-daemon"),
                     {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!trousseau_.waitForStarted(Duree_Suite_Ms())) {
        pourquoi = QStringLiteral("gnome-keyring-daemon could not start");
        return false;
    }
    trousseau_.write("mot de passe du trousseau");
    trousseau_.waitForBytesWritten(5000);
    // The end of input tells the daemon that the password is complete.
    trousseau_.closeWriteChannel();
    trousseau_.waitForBytesWritten(1000);
    // Wait until the keyring owns its name on the bus (seconds on a busy machine).
    QByteArray derniere;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Duree_Suite_Ms()) {
        QProcess q;
        q.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                                              QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                              QStringLiteral("string:org.freedesktop.secrets")});
        q.waitForFinished(Duree_Suite_Ms());
        const QByteArray sortie = q.readAllStandardOutput();
        if (sortie.contains("boolean true")) return true;
        derniere = sortie + q.readAllStandardError();
        QThread::msleep(100);
    }
    pourquoi = QStringLiteral("the keyring did not appear on the session bus: ") + QString::fromLocal8Bit(derniere) +
               QString::fromLocal8Bit(trousseau_.readAllStandardError()) + QStringLiteral(" state %1").arg(int(trousseau_.state()));
    return false;
}
