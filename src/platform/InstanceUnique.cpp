/*
 * Lets a second start pass its argument to the running one over a local socket. The newcomer sends
 * one line of UTF-8 and waits for a short reply; the listener reads that line, answers, then emits
 * DemandeRecue. Both sides must use the same name, so RemettreAInstancePrecedente() is tried first
 * and Ecouter() follows when it returns false.
 */
#include "platform/InstanceUnique.h"

#include "platform/dossiers.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

QString InstanceUnique::NomParDefaut() {
    const QByteArray lieu = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toUtf8();
    // Twelve hexadecimal digits of the hash stand for the folder, keeping the name short and free
    // of slashes.
    return QStringLiteral("kordavin-") + Nom_Utilisateur() + QLatin1Char('-') +
           QString::fromLatin1(QCryptographicHash::hash(lieu, QCryptographicHash::Sha1).toHex().left(12));
}

InstanceUnique::InstanceUnique(const QString& nom, QObject* parent)
    : QObject(parent), nom_(nom.isEmpty() ? NomParDefaut() : nom) {}

InstanceUnique::~InstanceUnique() {
    if (serveur_) serveur_->close();
}

bool InstanceUnique::RemettreAInstancePrecedente(const QString& argument) {
    QLocalSocket s;
    s.connectToServer(nom_);
    if (!s.waitForConnected(1000)) return false;
    // The line end is what the listener waits for, so even an empty argument makes a complete
    // message.
    s.write(argument.toUtf8() + '\n');
    s.flush();
    s.waitForBytesWritten(1000);
    // Wait for the running instance to acknowledge, so the hand-over is not lost when this
    // process ends at once.
    s.waitForReadyRead(2000);
    s.disconnectFromServer();
    return true;
}

bool InstanceUnique::Ecouter() {
    if (serveur_) return true;
    serveur_ = new QLocalServer(this);
    serveur_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!serveur_->listen(nom_)) {
        // A server left by a crashed instance: nobody answers, so the name may be freed.
        QLocalServer::removeServer(nom_);
        if (!serveur_->listen(nom_)) return false;
    }
    connect(serveur_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* c = serveur_->nextPendingConnection()) {
            connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            auto lire = [this, c] {
                // A line that arrives in pieces stays buffered until a later readyRead completes
                // it.
                if (!c->canReadLine()) return;
                const QString argument = QString::fromUtf8(c->readLine()).trimmed();
                // Answered before the signal, so that slow work in a slot does not keep the sender
                // waiting.
                c->write("ok\n");
                c->flush();
                emit DemandeRecue(argument);
            };
            connect(c, &QLocalSocket::readyRead, this, lire);
            // Called once directly, for data that arrived before readyRead was connected.
            lire();
        }
    });
    return true;
}
