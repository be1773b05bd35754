/*
 * Stores and reads passwords through QtKeychain and keeps two tables for the run: passwords by
 * key, and keys marked as refused. Each keyring call builds a job and hands it to Attendre, which
 * turns the asynchronous answer into a Reponse by running a local event loop. Reading and writing
 * first go through Trousseau_Disponible, which probes a bus address once and remembers the
 * outcome. The two tables work without a keyring, and only a successful write links the two sides,
 * by clearing the key's refusal.
 */
#include "platform/trousseau.h"

#include <QEventLoop>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Kordavin");
constexpr int kDelaiMs = 5000;
QHash<QString, QString> g_memoire;
// The keys whose keyring password a server refused in this run.
QSet<QString> g_refuses;

bool Bus_Session() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

struct Reponse {
    bool finie = false;
    QKeychain::Error erreur = QKeychain::OtherError;
    QString texte;
    QString message;  // the keyring's own words on a failure
};

// Why the keyring did not do it, in French.
QString Raison_Trousseau(const Reponse& r) {
    // Tested before the error code: after a time-out erreur still holds its initial OtherError,
    // which would give the wrong reason.
    if (!r.finie) return QStringLiteral("le trousseau n'a pas répondu à temps");
    QString raison;
    switch (r.erreur) {
    case QKeychain::NoBackendAvailable: raison = QStringLiteral("aucun trousseau ne répond"); break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser: raison = QStringLiteral("le trousseau a refusé l'accès (il est peut-être verrouillé)"); break;
    case QKeychain::NotImplemented: raison = QStringLiteral("le trousseau ne sait pas garder de mot de passe"); break;
    default: raison = QStringLiteral("le trousseau a signalé une erreur"); break;
    }
    if (!r.message.trimmed().isEmpty()) raison += QStringLiteral(" (") + r.message.trimmed() + u')';
    return raison;
}

// Starts the job (which deletes itself once finished, also after a time-out here) and waits
// for its answer.
Reponse Attendre(QKeychain::Job* job) {
    job->setAutoDelete(true);
    // Without a keyring backend the job must fail rather than let QtKeychain fall back to
    // plain-text storage.
    job->setInsecureFallback(false);
    Reponse r;
    QEventLoop boucle;
    // The loop is the connection's context object, so an answer arriving after a time-out no
    // longer runs this lambda, whose captured r and boucle are gone by then.
    QObject::connect(job, &QKeychain::Job::finished, &boucle, [&](QKeychain::Job* j) {
        r.finie = true;
        r.erreur = j->error();
        r.message = j->errorString();
        if (auto* lecture = qobject_cast<QKeychain::ReadPasswordJob*>(j)) r.texte = lecture->textData();
        boucle.quit();
    });
    QTimer::singleShot(kDelaiMs, &boucle, &QEventLoop::quit);
    job->start();
    // A quit before exec has no effect, so if the job finished inside start, entering the loop
    // would wait out the full delay.
    if (!r.finie) boucle.exec(QEventLoop::ExcludeUserInputEvents);
    return r;
}

}  // namespace

bool Trousseau_Disponible() {
    if (!Bus_Session()) return false;
    static QByteArray busTeste;
    static bool disponible = false;
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // busTeste starts empty and bus is not empty here, so the first call always probes. A negative
    // outcome is also kept until the address changes.
    if (bus == busTeste) return disponible;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QStringLiteral("kordavin:essai"));
    const Reponse r = Attendre(job);
    // EntryNotFound counts as available: the probe key need not exist, only the answer matters.
    disponible = r.finie && (r.erreur == QKeychain::NoError || r.erreur == QKeychain::EntryNotFound);
    busTeste = bus;
    return disponible;
}

// Does not look at g_refuses: a caller has to ask Mot_De_Passe_Refuse itself. An empty stored
// password comes back as an empty string, distinct from nullopt.
std::optional<QString> Trousseau_Lire(const QString& cle) {
    if (!Trousseau_Disponible()) return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(cle);
    const Reponse r = Attendre(job);
    if (!r.finie || r.erreur != QKeychain::NoError) return std::nullopt;
    return r.texte;
}

bool Trousseau_Ecrire(const QString& cle, const QString& motDePasse, QString* raison) {
    if (!Trousseau_Disponible()) {
        if (raison) *raison = QStringLiteral("aucun trousseau ne répond");
        return false;
    }
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(cle);
    job->setTextData(motDePasse);
    const Reponse r = Attendre(job);
    if (r.finie && r.erreur == QKeychain::NoError) {
        g_refuses.remove(cle);   // a new password stored is tried again
        return true;
    }
    if (raison) *raison = Raison_Trousseau(r);
    return false;
}

QString Mot_De_Passe_Memorise(const QString& cle) { return g_memoire.value(cle); }
void Memoriser_Mot_De_Passe(const QString& cle, const QString& motDePasse) { g_memoire.insert(cle, motDePasse); }
void Oublier_Mots_De_Passe() {
    g_memoire.clear();
    g_refuses.clear();
}
void Refuser_Mot_De_Passe(const QString& cle) {
    g_memoire.remove(cle);
    g_refuses.insert(cle);
}
bool Mot_De_Passe_Refuse(const QString& cle) { return g_refuses.contains(cle); }
