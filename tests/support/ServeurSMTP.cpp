/*
 * Makes short-lived TLS certificates with openssl, runs a Python SMTP server as a child process
 * and reads back what it received. For a TLS mode, creer comes before demarrer, which passes the
 * certificate paths on the command line. demarrer also stores the folder that the reading methods
 * look in and the port that the server prints as its first line. Messages and AUTH attempts come
 * back through files in that folder, not through the process's output.
 */
#include "ServeurSMTP.h"

#include "DureeSuite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// KORDAVIN_SOURCE_DIR must be defined as a quoted string, because it is joined to the next literal
// at compile time.
QString Script(const QString& nom) { return QStringLiteral(KORDAVIN_SOURCE_DIR "/tests/support/") + nom; }

bool Executer(const QString& programme, const QStringList& arguments, const QString& dossier) {
    QProcess p;
    // The openssl calls name some files without a path, such as ca.key and localhost.csr; the
    // working directory is what puts them in the certificates' folder.
    p.setWorkingDirectory(dossier);
    p.start(programme, arguments);
    return p.waitForFinished(Duree_Suite_Ms()) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// The suite's time and a minute: the server outlives any run of its test. It stops as soon as
// the test process is gone, so a long life keeps nothing running after the test.
int ServeurSMTPTest::dureeDeVie() { return Duree_Suite_Secondes() + 60; }

// The folder must already exist and its path be absolute: openssl runs inside it, so a relative
// path would be resolved a second time from there.
bool CertificatsTest::creer(const QString& dossier) {
    ca = dossier + QStringLiteral("/ca.pem");
    cert = dossier + QStringLiteral("/localhost.pem");
    cle = dossier + QStringLiteral("/localhost.key");
    certNonFiable = dossier + QStringLiteral("/autre.pem");
    cleNonFiable = dossier + QStringLiteral("/autre.key");
    const QString o = QStringLiteral("openssl");
    QFile ext(dossier + QStringLiteral("/ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    // openssl x509 -req does not by default copy extensions from the request, so the names are
    // given at signing. Both are listed because a client may connect by name or by address.
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
    ext.close();
    // The order matters: the authority first, then the server's key and request, then the
    // signature that needs both. The last certificate signs itself and stays outside that chain.
    // The first command to fail stops the rest.
    return Executer(o, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", ca, "-days", "2", "-subj",
                        "/CN=Kordavin test CA"}, dossier) &&
           Executer(o, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", cle, "-out", "localhost.csr", "-subj", "/CN=localhost"}, dossier) &&
           Executer(o, {"x509", "-req", "-in", "localhost.csr", "-CA", ca, "-CAkey", "ca.key", "-CAcreateserial", "-out", cert, "-days", "2",
                        "-extfile", ext.fileName()}, dossier) &&
           Executer(o, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", cleNonFiable, "-out", certNonFiable, "-days", "2",
                        "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"}, dossier);
}

bool ServeurSMTPTest::demarrer(const QString& mode, const QString& dossier, const CertificatsTest* certs, const QStringList& options) {
    dossier_ = dossier;
    QDir().mkpath(dossier);
    QStringList arguments = {Script(QStringLiteral("serveur_smtp.py")), QStringLiteral("--mode"), mode, QStringLiteral("--dossier"), dossier,
                             QStringLiteral("--duree"), QString::number(dureeDeVie()), QStringLiteral("--parent"),
                             QString::number(QCoreApplication::applicationPid())};
    if (certs) arguments << QStringLiteral("--cert") << certs->cert << QStringLiteral("--cle") << certs->cle;
    arguments << options;
    // Standard output must carry the port line alone, and standard error is kept apart to serve as
    // the reason when the start fails.
    processus_.setProcessChannelMode(QProcess::SeparateChannels);
    processus_.start(kPython, arguments);
    if (!processus_.waitForStarted(Duree_Suite_Ms())) {
        erreur = QStringLiteral("cannot start ") + kPython;
        return false;
    }
    // One wait may bring only part of a line, so the loop goes on until a whole one is there. The
    // time limit applies to each wait, and a server that exits early also ends it.
    while (!processus_.canReadLine()) {
        // Python and aiosmtpd take seconds to start on a busy machine.
        if (!processus_.waitForReadyRead(Duree_Suite_Ms())) {
            erreur = QString::fromUtf8(processus_.readAllStandardError());
            return false;
        }
    }
    // A line "2525" gives port 2525; text that is not a number gives 0, which counts as not
    // started.
    port_ = processus_.readLine().trimmed().toInt();
    return port_ > 0;
}

ServeurSMTPTest::~ServeurSMTPTest() {
    if (processus_.state() != QProcess::NotRunning) {
        processus_.terminate();
        // The server gets five seconds to end by itself before it is killed; the second wait lets
        // the killed process be collected before the QProcess is destroyed.
        if (!processus_.waitForFinished(5000)) {
            processus_.kill();
            processus_.waitForFinished(5000);
        }
    }
}

QStringList ServeurSMTPTest::fichiersMessages() const {
    QStringList noms = QDir(dossier_).entryList({QStringLiteral("*.eml")}, QDir::Files);
    // Sorted by the number before the first dot, since by name 10.eml would come before 2.eml.
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) { return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt(); });
    for (QString& n : noms) n = dossier_ + u'/' + n;
    return noms;
}

std::vector<QJsonObject> ServeurSMTPTest::messages() const {
    std::vector<QJsonObject> sortie;
    for (const QString& f : fichiersMessages()) {
        QProcess p;
        p.start(kPython, {Script(QStringLiteral("lire_courriel.py")), f});
        p.waitForFinished(Duree_Suite_Ms());
        // Output that is not a JSON object gives an empty object, so the list keeps one entry per
        // file, in the order of fichiersMessages.
        sortie.push_back(QJsonDocument::fromJson(p.readAllStandardOutput()).object());
    }
    return sortie;
}

QString ServeurSMTPTest::authentifications() const {
    QFile f(dossier_ + QStringLiteral("/auth.log"));
    // A log that cannot be opened, for instance because it does not exist, reads as an empty text.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
