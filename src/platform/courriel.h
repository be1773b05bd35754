#pragma once
// Sending one e-mail with one attached file through an SMTP server (libcurl's SMTP client).
// No widget: the caller runs it in a worker thread when the window must stay painted.
//
// Security: with SSL/TLS the connection is encrypted from the start (smtps://); with STARTTLS
// it is upgraded before anything else is said, and a server that does not offer it is
// refused (never a silent fall-back to plain text once TLS was asked for or a user name is
// set). Certificates are verified against the system's store, or `fichierCA` when given.
// Credentials are never sent over an unencrypted connection.

#include <QString>
#include <atomic>

// "Sécurité SMTP" of the settings.
enum class ModeSecurite : int {
    Automatique = 0,  // SSL/TLS on port 465; otherwise STARTTLS when offered, required with a user name
    Aucune = 1,       // plain text (no user name allowed)
    StartTLS = 2,     // STARTTLS required
    SSL_TLS = 3,      // TLS from the start
};

struct ParametresSMTP {
    QString hote;
    int port = 25;
    ModeSecurite securite = ModeSecurite::Automatique;
    QString utilisateur;   // empty: no authentication
    QString motDePasse;
    QString fichierCA;     // PEM file of trusted authorities; empty: the system's store
    int delaiConnexion = 15;   // seconds
    int delaiTotal = 600;      // seconds for the whole message (a large attachment on a slow line)
};

struct Courriel {
    QString expediteur;    // one plain address, local@domain
    QString destinataire;  // one plain address, local@domain
    QString sujet;         // line breaks become blanks
    QString corps;         // plain text; its lines are sent with CR LF
    QString pieceJointe;   // path of the attached file (sent as application/pdf, base64)
};

struct ResultatEnvoi {
    enum Etat { Accepte, Refuse, ErreurTransport, Annule };
    Etat etat = ErreurTransport;
    long code = 0;         // the server's last reply code (0: none)
    QString reponse;       // the server's last reply line(s), as received
    QString message;       // a French sentence for the user (empty when accepted)
    // The refusal concerns this recipient only (the next address may pass); otherwise the
    // server, the connection or the account failed and the next message would fail too.
    bool propreAuDestinataire = false;
    // The server refused the user name or the password (its 535, or the login denied).
    bool identificationRefusee = false;
    bool accepte() const { return etat == Accepte; }
};

// Once, at start-up, before any thread sends (libcurl's global initialisation).
void Initialiser_Courriel();

// True when `adresse` is one plain address (local@domain): one "@" with text on both sides, no blank, CR, LF,
// "<", ">", ",", ";", quote or control character, ASCII only.
bool Adresse_Courriel_Valide(const QString& adresse);

// The subject as a header value: line breaks become blanks; RFC 2047 encoded words (UTF-8,
// base64) folded on several lines when it is not short ASCII.
QByteArray Coder_Sujet(const QString& sujet);

// Sends the message. Blocks until the server has answered, the time-out has passed or
// `annuler` is set before the message data started (then Annule, nothing delivered).
// Never throws. Missing or unreadable attachment: ErreurTransport, nothing sent.
ResultatEnvoi Envoyer_Courriel(const ParametresSMTP& serveur, const Courriel& courriel,
                               const std::atomic<bool>* annuler = nullptr);
