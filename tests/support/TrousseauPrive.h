#pragma once
// A keyring of the test's own: a private session bus (dbus-daemon) and gnome-keyring-daemon
// unlocked on it, with DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR pointing at them (both
// put back when it stops). The keyring can be stopped alone, so that a later write is
// refused. Everything stops with the object.

#include <QByteArray>
#include <QProcess>
#include <QString>

class TrousseauPrive {
public:
    TrousseauPrive() = default;
    ~TrousseauPrive();
    TrousseauPrive(const TrousseauPrive&) = delete;
    TrousseauPrive& operator=(const TrousseauPrive&) = delete;

    // Starts the bus and the keyring, `dossierRun` serving as XDG_RUNTIME_DIR; false, with
    // the reason in `pourquoi`, when either did not start or the keyring never answered.
    bool demarrer(const QString& dossierRun, QString& pourquoi);
    // Stops the keyring and leaves the bus: the keyring's name has no owner any more.
    void arreterTrousseau();
    // Stops both and forgets the bus's address.
    void arreter();
    // Puts the environment back (no session bus) and leaves the processes running. GLib ends
    // a process whose session bus goes away while it is connected to it (the keyring's client
    // connects): a test of a program that runs GLib's loop afterwards keeps its bus alive to
    // the end of the process (a static TrousseauPrive) and only forgets it.
    void oublier();

private:
    static void arreter(QProcess& p);
    QProcess bus_, trousseau_;
    QByteArray runAvant_;   // XDG_RUNTIME_DIR before, put back by arreter()
    bool remplace_ = false;
};
