// The password keyring: without a session bus nothing is stored and nothing waits; with a
// real keyring (gnome-keyring on a private session bus started here) a password is stored
// and read back, and no file of the test home holds it in clear.
#include "KordavinTest.h"

#include "platform/trousseau.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

class SansTrousseauTest : public KordavinTest {};

TEST_F(SansTrousseauTest, NothingIsKeptButTheCopyInMemory) {
    EXPECT_FALSE(Trousseau_Disponible());
    EXPECT_FALSE(Trousseau_Ecrire(QStringLiteral("smtp:labo@smtp.labo.fr"), QStringLiteral("secret")));
    EXPECT_FALSE(Trousseau_Lire(QStringLiteral("smtp:labo@smtp.labo.fr")).has_value());
    Memoriser_Mot_De_Passe(QStringLiteral("smtp:labo@smtp.labo.fr"), QStringLiteral("secret"));
    EXPECT_EQ(Mot_De_Passe_Memorise(QStringLiteral("smtp:labo@smtp.labo.fr")), QStringLiteral("secret"));
    EXPECT_TRUE(Mot_De_Passe_Memorise(QStringLiteral("smtp:autre@smtp.labo.fr")).isEmpty());
}

class TrousseauTest : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        qputenv("XDG_RUNTIME_DIR", chemin(QStringLiteral("run")).toLocal8Bit());
        QDir().mkpath(chemin(QStringLiteral("run")));
        QFile::setPermissions(chemin(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!bus_.waitForStarted(10000) || !bus_.waitForReadyRead(10000)) GTEST_SKIP() << "dbus-daemon could not start a session bus";
        const QByteArray adresse = bus_.readLine().trimmed();
        if (adresse.isEmpty()) GTEST_SKIP() << "dbus-daemon gave no address";
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse);
        trousseau_.start(QStringLiteral("gnome-keyring-daemon"),
                         {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        if (!trousseau_.waitForStarted(10000)) GTEST_SKIP() << "gnome-keyring-daemon could not start";
        trousseau_.write("mot de passe du trousseau");
        trousseau_.waitForBytesWritten(5000);
        trousseau_.closeWriteChannel();
        trousseau_.waitForBytesWritten(1000);
        // Wait until the keyring owns its name on the bus.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            QProcess q;
            q.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                                                  QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                                  QStringLiteral("string:org.freedesktop.secrets")});
            q.waitForFinished(5000);
            const QByteArray sortie = q.readAllStandardOutput();
            if (sortie.contains("boolean true")) return;
            derniere_ = sortie + q.readAllStandardError();
            QThread::msleep(100);
        }
        GTEST_SKIP() << "the keyring did not appear on the session bus: " << derniere_.toStdString()
                     << trousseau_.readAllStandardError().toStdString() << " state " << int(trousseau_.state());
    }
    void TearDown() override {
        for (QProcess* p : {&trousseau_, &bus_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        KordavinTest::TearDown();
    }
    QProcess bus_, trousseau_;
    QByteArray derniere_;
};

TEST_F(TrousseauTest, APasswordIsStoredAndReadBackNeverInClearInAFile) {
    ASSERT_TRUE(Trousseau_Disponible());
    const QString cle = QStringLiteral("smtp:labo@smtp.labo.fr");
    const QString mdp = QStringLiteral("Mot-de-passe-éprouvé-42");
    EXPECT_FALSE(Trousseau_Lire(cle).has_value());
    ASSERT_TRUE(Trousseau_Ecrire(cle, mdp));
    EXPECT_EQ(Trousseau_Lire(cle).value_or(QString()), mdp);
    EXPECT_FALSE(Trousseau_Lire(QStringLiteral("smtp:autre@smtp.labo.fr")).has_value());
    QDirIterator it(home_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(lireOctets(f).contains(mdp.toUtf8())) << f.toStdString();
    }
}
