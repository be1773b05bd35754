#pragma once
// Single-instance check over a local socket. The first instance listens; a later one
// connects, hands over its command-line argument (a label file path, or "") and is told to
// end. The server name is derived from the user's data folder, so two users (and two test
// homes) never meet.

#include <QObject>
#include <QString>

class QLocalServer;

class InstanceUnique : public QObject {
    Q_OBJECT
public:
    // nom: the server name; empty gives the default name of this user.
    explicit InstanceUnique(const QString& nom = QString(), QObject* parent = nullptr);
    ~InstanceUnique() override;

    // True when another instance runs: the argument has been handed to it.
    bool RemettreAInstancePrecedente(const QString& argument);
    // Starts listening as the running instance; false when the name could not be taken.
    bool Ecouter();
    QString Nom() const { return nom_; }
    static QString NomParDefaut();

signals:
    // Another start handed over its argument ("" when it had none).
    void DemandeRecue(const QString& argument);

private:
    QString nom_;
    QLocalServer* serveur_ = nullptr;
};
