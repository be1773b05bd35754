#include "platform/trousseau.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Kordavin");
constexpr int kDelaiMs = 5000;
QHash<QString, QString> g_memoire;

bool Bus_Session() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

struct Reponse {
    bool finie = false;
    QKeychain::Error erreur = QKeychain::OtherError;
    QString texte;
};

// Starts the job (which deletes itself once finished, also after a time-out here) and waits
// for its answer.
Reponse Attendre(QKeychain::Job* job) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    Reponse r;
    QEventLoop boucle;
    QObject::connect(job, &QKeychain::Job::finished, &boucle, [&](QKeychain::Job* j) {
        r.finie = true;
        r.erreur = j->error();
        if (auto* lecture = qobject_cast<QKeychain::ReadPasswordJob*>(j)) r.texte = lecture->textData();
        boucle.quit();
    });
    QTimer::singleShot(kDelaiMs, &boucle, &QEventLoop::quit);
    job->start();
    if (!r.finie) boucle.exec(QEventLoop::ExcludeUserInputEvents);
    return r;
}

}  // namespace

bool Trousseau_Disponible() {
    if (!Bus_Session()) return false;
    static QByteArray busTeste;
    static bool disponible = false;
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == busTeste) return disponible;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QStringLiteral("kordavin:essai"));
    const Reponse r = Attendre(job);
    disponible = r.finie && (r.erreur == QKeychain::NoError || r.erreur == QKeychain::EntryNotFound);
    busTeste = bus;
    return disponible;
}

std::optional<QString> Trousseau_Lire(const QString& cle) {
    if (!Trousseau_Disponible()) return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(cle);
    const Reponse r = Attendre(job);
    if (!r.finie || r.erreur != QKeychain::NoError) return std::nullopt;
    return r.texte;
}

bool Trousseau_Ecrire(const QString& cle, const QString& motDePasse) {
    if (!Trousseau_Disponible()) return false;
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(cle);
    job->setTextData(motDePasse);
    const Reponse r = Attendre(job);
    return r.finie && r.erreur == QKeychain::NoError;
}

QString Mot_De_Passe_Memorise(const QString& cle) { return g_memoire.value(cle); }
void Memoriser_Mot_De_Passe(const QString& cle, const QString& motDePasse) { g_memoire.insert(cle, motDePasse); }
void Oublier_Mots_De_Passe() { g_memoire.clear(); }
