#pragma once
// A real SMTP server for the mail tests (tests/support/serveur_smtp.py under the Debian
// interpreter that has aiosmtpd), on 127.0.0.1 and a free port, started by the test and
// stopped when the object goes; and the TLS certificates it needs, made with openssl.
//
// The server outlives every run its test is allowed and still stops by itself: it is given
// the longest time CTest lets a suite run (DureeSuite.h) plus a margin, and stops sooner when
// the test process is gone.

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

// A certificate authority and a server certificate for "localhost" and 127.0.0.1 signed by
// it, plus a self-signed certificate no client trusts, written in `dossier`.
struct CertificatsTest {
    QString ca, cert, cle, certNonFiable, cleNonFiable;
    bool creer(const QString& dossier);
};

class ServeurSMTPTest {
public:
    // Starts the server: mode "plain", "starttls", "starttls-requis", "tls", "421", "muet",
    // "coupure-data"; `options` are further arguments ("--auth", "u:p", "--refuser", "a@b"...).
    // False when it did not start (the reason in `erreur`).
    bool demarrer(const QString& mode, const QString& dossier, const CertificatsTest* certs = nullptr,
                  const QStringList& options = {});
    ~ServeurSMTPTest();
    int port() const { return port_; }
    qint64 pid() const { return processus_.processId(); }
    // The seconds a server is given before it stops by itself.
    static int dureeDeVie();
    QString erreur;
    // The messages received, in order of arrival, each read by Python's e-mail parser.
    std::vector<QJsonObject> messages() const;
    QStringList fichiersMessages() const;
    // The AUTH attempts the server saw ("PLAIN user password" per line).
    QString authentifications() const;

private:
    QProcess processus_;
    QString dossier_;
    int port_ = 0;
};
