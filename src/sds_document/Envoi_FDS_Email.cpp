#include "sds_document/Envoi_FDS_Email.h"
#include "platform/RuntimeVB.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/trousseau.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <algorithm>
#include <atomic>

using namespace ConfigUtilisateur;

namespace {

const QString kTitreConnexion = QStringLiteral("Kordavin - Problème de connexion");
const QString kTitreEnvoi = QStringLiteral("Kordavin - Envoi des FDS");
constexpr int kLignesResume = 30;  // addresses named per list of the summary

// A whole number from 1 to 65535, or 0.
int Port(const QString& texte) {
    bool ok = false;
    const int p = texte.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? p : 0;
}

// The addresses of a recipient cell: cut at blanks (runs count as one; line breaks and tabs
// too, since the cell editor keeps them).
QStringList Adresses(const QString& cellule) {
    QString s = cellule;
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\t')}) s.replace(c, u' ');
    QStringList sortie;
    for (const QString& a : Split_Compact(s.trimmed(), u' ')) {
        const QString t = a.trimmed();
        if (!t.isEmpty()) sortie << t;
    }
    return sortie;
}

// One list of the summary, at most kLignesResume lines.
QString Liste(const QStringList& lignes) {
    QString s;
    for (int i = 0; i < lignes.size() && i < kLignesResume; ++i) s += QStringLiteral("  ") + lignes[i] + kCRLF;
    if (lignes.size() > kLignesResume)
        s += QStringLiteral("  ... et %1 autre(s)").arg(lignes.size() - kLignesResume) + kCRLF;
    return s;
}

// `note`: a paragraph added at the end ("" none).
void Afficher_Resume(const std::vector<EnvoiDestinataire>& resultats, const QString& note) {
    QStringList envoyes, echecs, annules;
    for (const EnvoiDestinataire& e : resultats) {
        if (e.resultat.accepte())
            envoyes << e.adresse;
        else if (e.resultat.etat == ResultatEnvoi::Annule)
            annules << e.adresse;
        else
            echecs << e.adresse + QStringLiteral(" : ") + e.resultat.message;
    }
    if (echecs.isEmpty() && annules.isEmpty()) {
        MsgBox(QStringLiteral("La FDS a bien été envoyée aux destinataires sélectionnés.") + kCRLF + kCRLF +
                   QStringLiteral("Envoyée à :") + kCRLF + Liste(envoyes) + note,
               vbInformation, kTitreEnvoi);
        return;
    }
    QString texte = QStringLiteral("La FDS a été envoyée à %1 adresse(s) sur %2.").arg(envoyes.size()).arg(resultats.size()) + kCRLF;
    if (!envoyes.isEmpty()) texte += kCRLF + QStringLiteral("Envoyée à :") + kCRLF + Liste(envoyes);
    if (!echecs.isEmpty()) texte += kCRLF + QStringLiteral("Non envoyée à :") + kCRLF + Liste(echecs);
    if (!annules.isEmpty()) texte += kCRLF + QStringLiteral("Envoi annulé, non envoyée à :") + kCRLF + Liste(annules);
    MsgBox(texte + note, vbExclamation, kTitreEnvoi);
}

}  // namespace

OptionsEnvoiFDS& Options_Envoi_FDS() {
    static OptionsEnvoiFDS options;
    return options;
}

ParametresSMTP Analyser_Parametres_SMTP(const QString& serveur, const QString& port, const QString& securite,
                                        const QString& utilisateur) {
    ParametresSMTP p;
    bool ok = false;
    const int mode = securite.trimmed().toInt(&ok);
    p.securite = ok && mode >= 0 && mode <= kSecuriteSMTPMax ? ModeSecurite(mode) : ModeSecurite(kSecuriteSMTPDefaut);
    QString hote = serveur.trimmed();
    int numero = 0;
    // "host:port" (one colon: an IPv6 address is not cut).
    const qsizetype deuxPoints = hote.lastIndexOf(u':');
    if (deuxPoints > 0 && hote.count(u':') == 1) {
        numero = Port(hote.mid(deuxPoints + 1));
        hote = hote.left(deuxPoints).trimmed();
    }
    if (numero == 0) numero = Port(port);
    if (numero == 0) numero = p.securite == ModeSecurite::SSL_TLS ? kPortSMTPS : kPortSMTPDefaut;
    p.hote = hote;
    p.port = numero;
    p.utilisateur = utilisateur.trimmed();
    return p;
}

ParametresSMTP Lire_Parametres_SMTP() {
    return Analyser_Parametres_SMTP(LireINI(Fichier_INI, Preferences, ServeurSMTP), LireINI(Fichier_INI, Preferences, PortSMTP),
                                    LireINI(Fichier_INI, Preferences, SecuriteSMTP), LireINI(Fichier_INI, Preferences, UtilisateurSMTP));
}

QString Chemin_FDS_Publiee() { return Chemin_FDS + Nom_Sans_Extension(Fichier_Etiquette) + QStringLiteral(".pdf"); }

std::vector<EnvoiDestinataire> Envoi_FDS_Email(const std::function<void()>& ouvrirReglages,
                                               const std::function<bool()>& confirmerPiece) {
    frmFDS* f = frmFDS::instance();
    if (!f) return {};
    // A missing setting: with the preferences reachable, the user is offered to open them once and
    // the checks run again once they are closed; otherwise, or when they were closed with the
    // setting still missing, the message sends to them and the sending stops.
    bool reglagesOuverts = false;
    const auto manque = [&](const QString& texte) {
        if (!ouvrirReglages || reglagesOuverts) {
            MsgBox(texte + kCRLF + QStringLiteral("Allez dans ce menu pour renseigner la connexion."), vbInformation, kTitreConnexion);
            return false;
        }
        if (MsgBox(texte + kCRLF + QStringLiteral("Voulez-vous ouvrir les Préférences pour renseigner la connexion ?"),
                   vbYesNo + vbQuestion, kTitreConnexion) != vbYes)
            return false;
        reglagesOuverts = true;
        ouvrirReglages();
        return true;
    };
    ParametresSMTP serveur;
    QString expediteur;
    for (;;) {
        serveur = Lire_Parametres_SMTP();
        if (serveur.hote.isEmpty()) {
            if (manque(QStringLiteral("L'adresse du serveur SMTP n'a pas été défini dans le menu Préférences de Kordavin."))) continue;
            return {};
        }
        // An invalid sender would put a header of its own into every message.
        expediteur = f->txtExpediteurFDS->Text().trimmed();
        if (expediteur.isEmpty()) {
            if (manque(QStringLiteral("L'adresse mail de l'expéditeur n'a pas été défini dans le menu Préférences de Kordavin."))) continue;
            return {};
        }
        break;
    }
    if (!Adresse_Courriel_Valide(expediteur)) {
        MsgBox(QStringLiteral("L'adresse mail de l'expéditeur « ") + expediteur + QStringLiteral(" » n'est pas valide.") + kCRLF +
                   QStringLiteral("Saisissez une seule adresse (nom@domaine) dans le champ « Email expéditeur / société » ou dans le "
                                  "menu Préférences de Kordavin."),
               vbInformation, kTitreConnexion);
        return {};
    }
    const QString sujet = f->txtTitreMsgEmail->Text();
    const QString corps = f->txtCorpsMsgEmail->Text();
    if (!Chemin_Stockage.isEmpty() && !Chemin_Stockage.endsWith(u'/')) Chemin_Stockage += u'/';
    const QString pieceJointe = Chemin_FDS_Publiee();
    if (!QFileInfo(pieceJointe).isFile()) {
        MsgBox(QStringLiteral("La FDS n'a pas encore été publiée : ") + pieceJointe + QStringLiteral(". Lancez la création PDF avant l'envoi."),
               vbExclamation, kTitreEnvoi);
        return {};
    }

    // Every address of every ticked row; a malformed one is named in the summary, not sent, and
    // so is a ticked row without an address, by its company.
    std::vector<EnvoiDestinataire> resultats;
    std::vector<size_t> aEnvoyer;
    Grille* g = f->fgdEmail;
    for (int r = 0; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 3).trimmed() != QStringLiteral("þ")) continue;
        const QStringList adresses = Adresses(g->TextMatrix(r, 1));
        if (adresses.isEmpty()) {
            EnvoiDestinataire e;
            e.ligne = r;
            const QString societe = Joindre_Lignes(g->TextMatrix(r, 0), QLatin1Char(' ')).trimmed();
            e.adresse = societe.isEmpty() ? QStringLiteral("ligne %1").arg(r + 1) : societe;
            e.resultat.etat = ResultatEnvoi::Refuse;
            e.resultat.propreAuDestinataire = true;
            e.resultat.message = QStringLiteral("aucune adresse n'est saisie dans la colonne « Email »");
            resultats.push_back(e);
            continue;
        }
        for (const QString& a : adresses) {
            EnvoiDestinataire e;
            e.ligne = r;
            e.adresse = a;
            if (Adresse_Courriel_Valide(a)) {
                aEnvoyer.push_back(resultats.size());
            } else {
                e.resultat.etat = ResultatEnvoi::Refuse;
                e.resultat.propreAuDestinataire = true;
                e.resultat.message = QStringLiteral("adresse non valide, non envoyée");
            }
            resultats.push_back(e);
        }
    }
    if (resultats.empty()) {
        MsgBox(QStringLiteral("Aucun destinataire n'est coché."), vbInformation, kTitreEnvoi);
        return {};
    }
    // Nothing that can be sent: the summary says why, without a connection.
    if (aEnvoyer.empty()) {
        Afficher_Resume(resultats, QString());
        return resultats;
    }
    // The file about to be sent, as the caller judges it.
    if (confirmerPiece && !confirmerPiece()) return {};

    // The password: this run's copy, the keyring (unless a server refused it in this run), or
    // the user.
    const QString cle = serveur.utilisateur.isEmpty() ? QString() : CleMotDePasseSMTP(serveur.utilisateur, serveur.hote);
    bool duTrousseau = false;
    if (!serveur.utilisateur.isEmpty()) {
        QString mdp = Mot_De_Passe_Memorise(cle);
        if (mdp.isEmpty() && !Mot_De_Passe_Refuse(cle)) {
            mdp = Trousseau_Lire(cle).value_or(QString());
            duTrousseau = !mdp.isEmpty();
        }
        if (mdp.isEmpty()) {
            mdp = Demander_Mot_De_Passe(QStringLiteral("Mot de passe de ") + serveur.utilisateur + QStringLiteral(" sur le serveur ") +
                                            serveur.hote + QStringLiteral(" :"),
                                        kTitreEnvoi);
            if (mdp.isNull()) return {};
        }
        Memoriser_Mot_De_Passe(cle, mdp);
        serveur.motDePasse = mdp;
    }
    serveur.fichierCA = Options_Envoi_FDS().fichierCA;
    if (Options_Envoi_FDS().delaiTotal > 0) serveur.delaiTotal = Options_Envoi_FDS().delaiTotal;

    // The sending, in a worker thread; the window stays painted behind the progress dialog.
    Initialiser_Courriel();
    const int total = int(aEnvoyer.size());
    std::atomic<bool> annuler{false};
    QProgressDialog progression(QStringLiteral("Envoi de la FDS : 0 / %1").arg(total), QStringLiteral("Annuler"), 0, total, f);
    progression.setWindowTitle(kTitreEnvoi);
    progression.setWindowModality(Qt::WindowModal);
    progression.setAutoClose(false);
    progression.setAutoReset(false);
    progression.setMinimumDuration(0);
    QObject::connect(&progression, &QProgressDialog::canceled, &progression, [&annuler] { annuler = true; });
    progression.show();
    Sablier sablier;
    QThread* travail = QThread::create([&] {
        bool interrompu = false;
        for (int n = 0; n < total; ++n) {
            EnvoiDestinataire& e = resultats[aEnvoyer[size_t(n)]];
            if (annuler || interrompu) {
                e.resultat.etat = interrompu ? ResultatEnvoi::ErreurTransport : ResultatEnvoi::Annule;
                e.resultat.message = interrompu ? QStringLiteral("non envoyée après l'erreur précédente") : QStringLiteral("Envoi annulé.");
                continue;
            }
            e.resultat = Envoyer_Courriel(serveur, {expediteur, e.adresse, sujet, corps, pieceJointe}, &annuler);
            // A failure of the server, the connection or the account would repeat for every address.
            if (!e.resultat.accepte() && e.resultat.etat != ResultatEnvoi::Annule && !e.resultat.propreAuDestinataire) interrompu = true;
            QMetaObject::invokeMethod(&progression, [&progression, n, total] {
                progression.setValue(n + 1);
                progression.setLabelText(QStringLiteral("Envoi de la FDS : %1 / %2").arg(n + 1).arg(total));
            }, Qt::QueuedConnection);
        }
    });
    QEventLoop boucle;
    QObject::connect(travail, &QThread::finished, &boucle, &QEventLoop::quit);
    travail->start();
    boucle.exec();
    travail->wait();
    delete travail;
    // Progress updates still queued refer to the dialog: run them before it goes.
    QCoreApplication::sendPostedEvents(&progression);
    progression.hide();
    sablier.terminer();
    // A password the server refused is not sent again: the next sending asks for it.
    QString note;
    if (std::any_of(resultats.begin(), resultats.end(), [](const EnvoiDestinataire& e) { return e.resultat.identificationRefusee; }) &&
        !cle.isEmpty()) {
        const QString compte = serveur.utilisateur + QStringLiteral(" sur le serveur ") + serveur.hote;
        // Stored: read from the keyring now, or typed in the preferences, which put it there too.
        const bool garde = duTrousseau || Trousseau_Lire(cle).value_or(QString()) == serveur.motDePasse;
        Refuser_Mot_De_Passe(cle);
        note = kCRLF + (garde ? QStringLiteral("Le mot de passe de ") + compte +
                                    QStringLiteral(" gardé dans le trousseau de mots de passe a été refusé par le serveur : il ne "
                                                   "sera plus utilisé jusqu'à la fermeture du programme. ")
                              : QStringLiteral("Le mot de passe de ") + compte + QStringLiteral(" a été refusé par le serveur. ")) +
               QStringLiteral("Il vous sera demandé au prochain envoi.");
    }
    Afficher_Resume(resultats, note);
    return resultats;
}
