/*
 * Sends one e-mail with one attached PDF through an SMTP server, by means of libcurl, and turns
 * the outcome into a state and a French sentence. Envoyer_Courriel first checks server, addresses,
 * credentials and attachment, so bad input ends before any connection. It then builds the headers
 * and the two MIME parts with the text helpers and runs one blocking transfer. During the transfer
 * libcurl calls Trace and Progression, which share one Etat_Transfert: the first collects the
 * server's last reply, the second reads the caller's cancel flag. The libcurl result code, the
 * reply code and that reply then decide the result.
 */
#include "platform/courriel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QUuid>
#include <curl/curl.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

// Several threads may call this at once: the first runs the initialisation and the others wait for
// it to end. Envoyer_Courriel calls it too, so a missed start-up call only delays it to the first
// message.
void Initialiser_Courriel() {
    static std::once_flag fait;
    std::call_once(fait, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Accepted text goes unquoted into the SMTP commands and the From and To headers, so characters
// that could end or split an address there are refused. Being ASCII only, it also passes through
// toLatin1() without loss.
bool Adresse_Courriel_Valide(const QString& adresse) {
    const qsizetype arobase = adresse.indexOf(u'@');
    // The first test covers both a missing "@" (-1) and one at the start (0); differing first and
    // last positions mean there are two or more.
    if (arobase <= 0 || arobase != adresse.lastIndexOf(u'@') || arobase == adresse.size() - 1) return false;
    for (const QChar c : adresse) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7F) return false;
        if (u == u'<' || u == u'>' || u == u',' || u == u';' || u == u'"' || u == u'\\' || u == u'(' || u == u')' ||
            u == u'[' || u == u']' || u == u':')
            return false;
    }
    return true;
}

// Encoded words of at most 75 characters, never cutting a UTF-8 sequence.
QByteArray Coder_Sujet(const QString& sujet) {
    QString s = sujet;
    // The pair goes first, so that CR LF gives one blank and not two. No break may stay, as it
    // would end the header line.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    bool simple = s.size() <= 60;
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) simple = false;
    // "=?" in a plain subject would read as an encoded word, and readers drop the blanks
    // around a plain value: encode those too.
    if (simple && !s.contains(QLatin1String("=?")) && s.trimmed().size() == s.size()) return s.toLatin1();
    const QByteArray utf8 = s.toUtf8();
    constexpr int kOctetsParMot = 45;  // 60 characters of base64 + 12 of "=?UTF-8?B?" "?="
    QByteArray sortie;
    qsizetype i = 0;
    while (i < utf8.size()) {
        // Counted in bytes, not characters. If "é" (C3 A9) has its bytes at 44 and 45, a cut at 45
        // would fall on A9, so n goes down to 44 and the whole letter starts the next word.
        qsizetype n = std::min<qsizetype>(kOctetsParMot, utf8.size() - i);
        // Back off to the start of a UTF-8 sequence (a continuation byte is 10xxxxxx).
        while (i + n < utf8.size() && n > 1 && (uchar(utf8[i + n]) & 0xC0) == 0x80) --n;
        // The line break and blank fold the header; readers drop the blank between two encoded
        // words, so the pieces join without a gap.
        if (!sortie.isEmpty()) sortie += "\r\n ";
        sortie += "=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=";
        i += n;
    }
    return sortie;
}

namespace {

// RFC 2231 value of a file name: UTF-8 with every byte outside attr-char as %XX.
QByteArray Coder_Nom_Fichier(const QString& nom) {
    QByteArray sortie = "UTF-8''";
    for (const char b : nom.toUtf8()) {
        const uchar u = uchar(b);
        // The test for zero is needed because strchr also finds the NUL that ends its string.
        // "é.pdf" gives UTF-8''%C3%A9.pdf; a value below 16 is padded to two digits.
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || (u != 0 && std::strchr("!#$&+-.^_`|~", u) != nullptr))
            sortie += char(u);
        else
            sortie += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return sortie;
}

// A plain ASCII name goes between quotes as it is. A quote or backslash would need escaping there,
// so such a name takes the encoded form, as do accents and control characters.
QByteArray Disposition_Piece_Jointe(const QString& nom) {
    bool ascii = true;
    for (const QChar c : nom)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F || c == u'"' || c == u'\\') ascii = false;
    if (ascii) return "Content-Disposition: attachment; filename=\"" + nom.toLatin1() + '"';
    return "Content-Disposition: attachment; filename*=" + Coder_Nom_Fichier(nom);
}

// All breaks become LF before any becomes CR LF; otherwise an existing CR LF would turn into CR CR
// LF. For example "a\r\nb\rc" becomes "a\nb\nc", then "a\r\nb\r\nc".
QByteArray Corps_CRLF(const QString& corps) {
    QString s = corps;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s.toUtf8();
}

// State of one transfer, handed to both libcurl callbacks as their user pointer. The cancel flag
// belongs to the caller and may be null, which means the transfer cannot be cancelled.
struct Etat_Transfert {
    QByteArray reponse;          // reply lines since the last command
    bool nouvelleCommande = true;
    bool fin = false;            // QUIT sent: later replies are not kept
    const std::atomic<bool>* annuler = nullptr;
};

// The data is not NUL-terminated, hence the length test before comparing. Returning 0 tells
// libcurl that the data was handled.
int Trace(CURL*, curl_infotype type, char* donnees, size_t taille, void* p) {
    auto* e = static_cast<Etat_Transfert*>(p);
    if (type == CURLINFO_HEADER_OUT) {
        // The command itself (it may hold credentials) is not kept. The closing QUIT's "221"
        // would hide the answer that ended the exchange.
        if (taille >= 4 && std::strncmp(donnees, "QUIT", 4) == 0) e->fin = true;
        // The old reply is not cleared here but when the next one arrives, so if the server never
        // answers this command, the previous reply is still there to show.
        e->nouvelleCommande = true;
    } else if (type == CURLINFO_HEADER_IN && !e->fin) {
        // Only the first piece after a command clears the text; the following ones add to it, so a
        // reply of several lines is kept whole. The size test stops an endless reply from growing
        // the buffer.
        if (e->nouvelleCommande) e->reponse.clear();
        e->nouvelleCommande = false;
        if (e->reponse.size() < 4096) e->reponse.append(donnees, qsizetype(taille));
    }
    return 0;
}

// libcurl calls this regularly during the transfer; a result other than 0 makes it stop with
// CURLE_ABORTED_BY_CALLBACK, which Envoyer_Courriel reports as Annule.
int Progression(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t envoye) {
    auto* e = static_cast<Etat_Transfert*>(p);
    // Once the message data has started it is finished: stopping half-way helps nobody.
    return (e->annuler && e->annuler->load() && envoye == 0) ? 1 : 0;
}

// Gives the host in its ASCII form, or an empty string when it cannot stand in the URL. The
// character test keeps out "/", "@" and ":", which would change how the URL is split; an IPv6
// address is therefore refused too.
QString Hote_Url(const QString& hote) {
    const QByteArray ace = QUrl::toAce(hote);
    if (ace.isEmpty()) return QString();
    for (const char c : ace)
        if (!(std::isalnum(uchar(c)) || c == '.' || c == '-' || c == '_')) return QString();
    return QString::fromLatin1(ace);
}

QString Domaine_Message(const QString& expediteur) {
    const QString d = expediteur.section(u'@', 1);
    return d.isEmpty() ? QStringLiteral("localhost") : d;
}

// Used for failures found before the transfer starts: code stays 0, reponse stays empty and both
// flags stay false unless the caller sets them.
ResultatEnvoi Echec(ResultatEnvoi::Etat etat, const QString& message) {
    ResultatEnvoi r;
    r.etat = etat;
    r.message = message;
    return r;
}

// Owns the libcurl objects of one message, so each return path of Envoyer_Courriel frees them. The
// libcurl free functions accept null, so a half-filled object is fine; the handle goes last, after
// the MIME tree made from it.
struct Ressources {
    CURL* curl = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* entetes = nullptr;
    curl_slist* destinataires = nullptr;
    ~Ressources() {
        curl_slist_free_all(destinataires);
        curl_slist_free_all(entetes);
        curl_mime_free(mime);
        if (curl) curl_easy_cleanup(curl);
    }
};

}  // namespace

ResultatEnvoi Envoyer_Courriel(const ParametresSMTP& serveur, const Courriel& courriel, const std::atomic<bool>* annuler) {
    Initialiser_Courriel();
    const QString hote = Hote_Url(serveur.hote.trimmed());
    if (hote.isEmpty()) return Echec(ResultatEnvoi::ErreurTransport, QStringLiteral("Le nom du serveur SMTP n'est pas valide : ") + serveur.hote);
    if (serveur.port < 1 || serveur.port > 65535)
        return Echec(ResultatEnvoi::ErreurTransport, QStringLiteral("Le port du serveur SMTP n'est pas valide : ") + QString::number(serveur.port));
    if (!Adresse_Courriel_Valide(courriel.expediteur))
        return Echec(ResultatEnvoi::Refuse, QStringLiteral("L'adresse de l'expéditeur n'est pas valide : ") + courriel.expediteur);
    if (!Adresse_Courriel_Valide(courriel.destinataire))
    {
        ResultatEnvoi r = Echec(ResultatEnvoi::Refuse, QStringLiteral("L'adresse n'est pas valide : ") + courriel.destinataire);
        // Only this address is wrong, so a caller with a list can go on to the next one; a bad
        // sender above would fail for each of them.
        r.propreAuDestinataire = true;
        return r;
    }
    const bool identification = !serveur.utilisateur.isEmpty();
    // Checked before connecting, so the password never reaches a plain connection. Automatic mode
    // gets the same protection below, where a user name makes encryption required.
    if (identification && serveur.securite == ModeSecurite::Aucune)
        return Echec(ResultatEnvoi::Refuse, QStringLiteral("Le mot de passe ne peut pas être envoyé sur une connexion non chiffrée : "
                                                           "choisissez STARTTLS ou SSL/TLS dans les Préférences."));
    // Opened only to find out early whether it can be read, then closed: libcurl opens it again by
    // its path during the transfer.
    QFile fichier(courriel.pieceJointe);
    if (!QFileInfo(courriel.pieceJointe).isFile() || !fichier.open(QIODevice::ReadOnly))
        return Echec(ResultatEnvoi::ErreurTransport, QStringLiteral("La pièce jointe ne peut pas être lue : ") + courriel.pieceJointe);
    fichier.close();
    if (annuler && annuler->load()) return Echec(ResultatEnvoi::Annule, QStringLiteral("Envoi annulé."));

    // Automatic mode on port 465 expects TLS from the first byte; on another port, such as 587, it
    // starts plain and upgrades. An explicit StartTLS choice is kept even on 465.
    const bool tlsImmediat = serveur.securite == ModeSecurite::SSL_TLS ||
                             (serveur.securite == ModeSecurite::Automatique && serveur.port == 465);
    curl_usessl niveau = CURLUSESSL_NONE;
    if (!tlsImmediat) {
        switch (serveur.securite) {
        case ModeSecurite::Aucune: niveau = CURLUSESSL_NONE; break;
        case ModeSecurite::StartTLS: niveau = CURLUSESSL_ALL; break;
        // Automatic mode: without a user name, a server that offers no STARTTLS still gets the
        // message in plain text; with one, the transfer fails instead.
        default: niveau = identification ? CURLUSESSL_ALL : CURLUSESSL_TRY; break;
        }
    }

    Ressources r;
    r.curl = curl_easy_init();
    if (!r.curl) return Echec(ResultatEnvoi::ErreurTransport, QStringLiteral("Le module d'envoi des messages n'a pas pu démarrer."));
    CURL* c = r.curl;
    Etat_Transfert etat;
    etat.annuler = annuler;
    // Starts empty, so that after a failure an empty buffer means libcurl gave no detail and the
    // general text for the code is used.
    char erreur[CURL_ERROR_SIZE] = {};

    const QByteArray url = (tlsImmediat ? "smtps://" : "smtp://") + hote.toLatin1() + ':' + QByteArray::number(serveur.port);
    const QByteArray de = '<' + courriel.expediteur.toLatin1() + '>';
    const QByteArray a = '<' + courriel.destinataire.toLatin1() + '>';
    const QByteArray utilisateur = serveur.utilisateur.toUtf8();
    const QByteArray motDePasse = serveur.motDePasse.toUtf8();
    const QByteArray ca = QFile::encodeName(serveur.fichierCA);
    const QByteArray chemin = QFile::encodeName(courriel.pieceJointe);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
    // Keeps libcurl from using signals for its time-outs, which is needed when sending from a
    // worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(serveur.delaiConnexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(serveur.delaiTotal));
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(niveau));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name this host, beyond being signed by a known authority.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (identification) {
        curl_easy_setopt(c, CURLOPT_USERNAME, utilisateur.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, motDePasse.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    // libcurl keeps the pointer to this list without copying it, so it must live until the
    // transfer ends; the same holds for the header list.
    r.destinataires = curl_slist_append(nullptr, a.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, r.destinataires);
    // Trace is called only in verbose mode, and Progression only when progress is not switched
    // off.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Trace);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &etat);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progression);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &etat);

    // Headers of the message.
    const QDateTime maintenant = QDateTime::currentDateTime();
    // Minutes from UTC. The sign is written apart and the digits come from the absolute value:
    // -210 gives "-", "03" and "30", so "-0330".
    const int decalage = maintenant.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(decalage < 0 ? "-" : "+") +
                            QByteArray::number(std::abs(decalage) / 60).rightJustified(2, '0') +
                            QByteArray::number(std::abs(decalage) % 60).rightJustified(2, '0');
    // The C locale gives the English day and month names that mail dates require, whatever the
    // user's language.
    const QByteArray date = "Date: " + QLocale::c().toString(maintenant, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone;
    const QByteArray id = "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                          QUrl::toAce(Domaine_Message(courriel.expediteur)) + '>';
    for (const QByteArray& e : {date, "From: " + courriel.expediteur.toLatin1(), "To: " + courriel.destinataire.toLatin1(),
                                "Subject: " + Coder_Sujet(courriel.sujet), id})
        r.entetes = curl_slist_append(r.entetes, e.constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, r.entetes);

    // Body and attachment.
    r.mime = curl_mime_init(c);
    const QByteArray corps = Corps_CRLF(courriel.corps);
    curl_mimepart* texte = curl_mime_addpart(r.mime);
    curl_mime_data(texte, corps.constData(), size_t(corps.size()));
    curl_mime_type(texte, "text/plain; charset=UTF-8");
    curl_mime_encoder(texte, "quoted-printable");
    curl_mimepart* piece = curl_mime_addpart(r.mime);
    curl_mime_filedata(piece, chemin.constData());
    curl_mime_type(piece, "application/pdf");
    curl_mime_encoder(piece, "base64");
    // This header replaces the one libcurl would make from the path, so that accented names are
    // encoded by the rule above.
    curl_slist* disposition = curl_slist_append(nullptr, Disposition_Piece_Jointe(QFileInfo(courriel.pieceJointe).fileName()).constData());
    // The last argument hands the list over to the MIME part, which frees it; that is why it is
    // not in Ressources.
    curl_mime_headers(piece, disposition, 1);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, r.mime);

    const CURLcode code = curl_easy_perform(c);
    ResultatEnvoi res;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &res.code);
    res.reponse = QString::fromUtf8(etat.reponse).trimmed();
    if (code == CURLE_OK) {
        res.etat = ResultatEnvoi::Accepte;
        return res;
    }
    const QString serveurNom = serveur.hote + u':' + QString::number(serveur.port);
    const QString detail = QString::fromUtf8(erreur[0] ? erreur : curl_easy_strerror(code));
    // The outcome unless a case below changes it: most failures concern the connection, not the
    // message.
    res.etat = ResultatEnvoi::ErreurTransport;
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        res.etat = ResultatEnvoi::Annule;
        res.message = QStringLiteral("Envoi annulé.");
        break;
    case CURLE_LOGIN_DENIED:
        res.etat = ResultatEnvoi::Refuse;
        res.identificationRefusee = true;
        res.message = QStringLiteral("Le serveur a refusé l'identification (nom d'utilisateur ou mot de passe) : ") + res.reponse;
        break;
    case CURLE_USE_SSL_FAILED:
        res.message = QStringLiteral("Le serveur ") + serveurNom +
                      QStringLiteral(" ne propose pas de connexion chiffrée (STARTTLS) : rien n'a été envoyé.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        res.message = QStringLiteral("Le certificat du serveur ") + serveurNom + QStringLiteral(" n'a pas pu être vérifié : ") + detail;
        break;
    case CURLE_SSL_CONNECT_ERROR:
        res.message = QStringLiteral("La connexion chiffrée avec le serveur ") + serveurNom + QStringLiteral(" a échoué : ") + detail;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        res.message = QStringLiteral("Le serveur SMTP « ") + serveur.hote + QStringLiteral(" » est introuvable.");
        break;
    case CURLE_COULDNT_CONNECT:
        res.message = QStringLiteral("Le serveur ") + serveurNom + QStringLiteral(" ne répond pas (connexion impossible).");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        res.message = QStringLiteral("Le serveur ") + serveurNom + QStringLiteral(" n'a pas répondu à temps.");
        break;
    case CURLE_READ_ERROR:
        res.message = QStringLiteral("La pièce jointe ne peut pas être lue : ") + courriel.pieceJointe;
        break;
    default:
        // Here the server's own code tells a refusal from a broken link. 550 gives Refuse for this
        // recipient only; 535 gives Refuse with identificationRefusee; a connection lost after a
        // 250 stays ErreurTransport.
        if (res.code >= 400) {
            res.etat = ResultatEnvoi::Refuse;
            res.message = QStringLiteral("Le serveur a refusé le message : ") + (res.reponse.isEmpty() ? QString::number(res.code) : res.reponse);
            // 421: the server closes; 530, 534, 535: the account; the others name this message.
            res.propreAuDestinataire = res.code != 421 && res.code != 530 && res.code != 534 && res.code != 535;
            res.identificationRefusee = res.code == 535;
        } else {
            res.message = QStringLiteral("La connexion avec le serveur ") + serveurNom + QStringLiteral(" a été interrompue : ") + detail;
        }
    }
    return res;
}
