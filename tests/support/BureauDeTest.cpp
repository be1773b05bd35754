/*
 * Steers xdg-open through what a child process inherits: environment variables that point at
 * folders and small files written for the test. The constructor sets or removes the variables
 * through two helpers that first save the old state in `avant_`, and the destructor replays that
 * list. An opener must therefore start while the object lives. Files that cannot be written are
 * reported with ADD_FAILURE, which fails the test but lets the code run on. The files made stay on
 * disk; only the environment is restored.
 */
#include "BureauDeTest.h"

#include "DureeSuite.h"

#include "platform/shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

BureauDeTest::BureauDeTest(const QString& dossier, const QString& home) : dossier_(dossier), home_(home) {
    const QString partage = dossier_ + QStringLiteral("/share");
    QDir().mkpath(partage + QStringLiteral("/applications"));
    QDir().mkpath(dossier_ + QStringLiteral("/etc-xdg"));
    if (QFileInfo::exists(QStringLiteral("/usr/share/mime")))
        QFile::link(QStringLiteral("/usr/share/mime"), partage + QStringLiteral("/mime"));
    QFile mailcap(dossier_ + QStringLiteral("/mailcap"));
    if (!mailcap.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << mailcap.fileName().toStdString();
    mailcap.close();
    definir("XDG_DATA_DIRS", partage.toLocal8Bit());
    definir("XDG_CONFIG_DIRS", (dossier_ + QStringLiteral("/etc-xdg")).toLocal8Bit());
    definir("MAILCAPS", mailcap.fileName().toLocal8Bit());
    // Set to a name rather than removed: without BROWSER, xdg-open falls back on its own list of
    // browsers.
    definir("BROWSER", "kordavin-aucun-navigateur");
    for (const char* session : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DBUS_SESSION_BUS_ADDRESS"})
        retirer(session);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        definir("WAYLAND_DISPLAY", "kordavin-bureau-de-test");
}

BureauDeTest::~BureauDeTest() {
    // Newest first, so that a variable changed twice ends with its oldest saved value.
    for (auto it = avant_.rbegin(); it != avant_.rend(); ++it) {
        if (it->second.first)
            qputenv(it->first.constData(), it->second.second);
        else
            qunsetenv(it->first.constData());
    }
}

void BureauDeTest::definir(const char* nom, const QByteArray& valeur) {
    // The flag is kept beside the value because qgetenv gives an empty array both for an unset
    // variable and for an empty one.
    avant_.push_back({nom, {qEnvironmentVariableIsSet(nom), qgetenv(nom)}});
    qputenv(nom, valeur);
}

void BureauDeTest::retirer(const char* nom) {
    avant_.push_back({nom, {qEnvironmentVariableIsSet(nom), qgetenv(nom)}});
    qunsetenv(nom);
}

void BureauDeTest::declarerProgramme(const QString& typeMime, const QString& trace, int codeSortie) {
    // Shared by all objects of the process, so no two programs get the same script or entry name.
    static int n = 0;
    const QString nom = QStringLiteral("kordavin-programme-%1").arg(++n);
    const QString script = dossier_ + u'/' + nom;
    QFile s(script);
    if (!s.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << script.toStdString();
    s.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(trace).arg(codeSortie).toUtf8());
    s.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // `home_` must end with "/", as nothing is put between; `dossier_` gets its own.
    const QString applications = home_ + QStringLiteral(".local/share/applications/");
    QDir().mkpath(applications);
    QFile entree(applications + nom + QStringLiteral(".desktop"));
    if (!entree.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << entree.fileName().toStdString();
    // arg() replaces only numbered marks, so `%f` stays for the opener to turn into the file's
    // path.
    entree.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Lecteur de test\nExec=%1 %f\nMimeType=%2;\n")
                     .arg(script, typeMime)
                     .toUtf8());
    entree.close();
    const QString config = home_ + QStringLiteral(".config/");
    QDir().mkpath(config);
    QFile defauts(config + QStringLiteral("mimeapps.list"));
    // WriteOnly empties the file: the list names only the program of the latest call.
    if (!defauts.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << defauts.fileName().toStdString();
    defauts.write(QStringLiteral("[Default Applications]\n%1=%2.desktop\n").arg(typeMime, nom).toUtf8());
}

bool BureauDeTest::attendreOuvreurs() {
    // xdg-open and the program it starts: seconds on a busy machine.
    const QDeadlineTimer limite(Duree_Suite_Ms());
    while (Ouvreurs_En_Cours() > 0 && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Keeps the loop from spinning when no event is pending.
        QThread::msleep(5);
    }
    // The opener's end is told by an event; its slot has run once it is no longer followed.
    QCoreApplication::processEvents();
    // Counted afresh, so an opener that ended right at the limit still gives true.
    return Ouvreurs_En_Cours() == 0;
}
