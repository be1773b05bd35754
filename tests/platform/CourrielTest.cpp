// The SMTP client against a real SMTP server on loopback: message content read back by
// Python's e-mail parser, TLS (STARTTLS and implicit), authentication, certificates, and the
// failures of a server that refuses, closes or does not answer.
#include "DureeSuite.h"
#include "KordavinTest.h"
#include "ServeurSMTP.h"

#include "platform/courriel.h"
#include "sds_document/Envoi_FDS_Email.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <csignal>

namespace {

// A real one-page PDF.
QByteArray PetitPdf(const QString& chemin, const QString& texte) {
    {
        QPdfWriter w(chemin);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        p.drawText(200, 200, texte);
    }
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class CourrielTest : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        ASSERT_TRUE(certs_.creer(chemin(QString()))) << "openssl failed";
        pdf_ = chemin(QStringLiteral("Fiche données é.pdf"));
        octetsPdf_ = PetitPdf(pdf_, QStringLiteral("FDS"));
        ASSERT_FALSE(octetsPdf_.isEmpty());
    }
    ParametresSMTP serveur(int port, ModeSecurite s, const QString& user = {}, const QString& mdp = {}) const {
        ParametresSMTP p;
        p.hote = QStringLiteral("127.0.0.1");
        p.port = port;
        p.securite = s;
        p.utilisateur = user;
        p.motDePasse = mdp;
        p.fichierCA = certs_.ca;
        p.delaiTotal = 20;
        return p;
    }
    Courriel message(const QString& a = QStringLiteral("client@exemple.fr")) const {
        return {QStringLiteral("fds@labo.fr"), a, QStringLiteral("FDS"), QStringLiteral("Bonjour"), pdf_};
    }
    CertificatsTest certs_;
    QString pdf_;
    QByteArray octetsPdf_;
};

TEST_F(CourrielTest, TheMessageReadsBackWithItsAccentsLinesAndTheAttachmentByteForByte) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    const QString longSujet = QString(2000, u'x');
    struct Cas {
        QString sujet, sujetLu, corps, corpsLu;
    };
    const std::vector<Cas> cas = {
        {QStringLiteral("FDS acétone – révision 3"), QStringLiteral("FDS acétone – révision 3"),
         QStringLiteral("Bonjour,\r\nje vous prie de trouver ci-joint la FDS ...\r\n"),
         QStringLiteral("Bonjour,\r\nje vous prie de trouver ci-joint la FDS ...\r\n")},
        // A line break in the subject must not start a header of its own.
        {QStringLiteral("FDS\r\nBcc: espion@exemple.fr"), QStringLiteral("FDS Bcc: espion@exemple.fr"),
         QStringLiteral("ligne 1\nligne 2\n.\nfin"), QStringLiteral("ligne 1\r\nligne 2\r\n.\r\nfin")},
        {QStringLiteral("  =?pas un mot codé?="), QStringLiteral("  =?pas un mot codé?="), QString(), QString()},
        {QStringLiteral("  FDS "), QStringLiteral("  FDS "), QStringLiteral("x"), QStringLiteral("x")},
        {longSujet, longSujet, QString(200000, u'é'), QString(200000, u'é')},
    };
    for (const Cas& c : cas) {
        Courriel m = message();
        m.sujet = c.sujet;
        m.corps = c.corps;
        const ResultatEnvoi r = Envoyer_Courriel(serveur(s.port(), ModeSecurite::Aucune), m);
        EXPECT_TRUE(r.accepte()) << r.message.toStdString();
    }
    EXPECT_TRUE(lireOctets(s.fichiersMessages().value(1)).contains("ligne 1\r\nligne 2\r\n.\r\nfin"));
    const auto recus = s.messages();
    ASSERT_EQ(recus.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        const QJsonObject& m = recus[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("fds@labo.fr"));
        EXPECT_EQ(m[QStringLiteral("to")].toString(), QStringLiteral("client@exemple.fr"));
        EXPECT_EQ(m[QStringLiteral("subject")].toString(), cas[i].sujetLu);
        EXPECT_EQ(m[QStringLiteral("mime_version")].toString(), QStringLiteral("1.0"));
        EXPECT_FALSE(m[QStringLiteral("date")].toString().isEmpty());
        EXPECT_TRUE(m[QStringLiteral("message_id")].toString().endsWith(QStringLiteral("@labo.fr>")));
        EXPECT_FALSE(m[QStringLiteral("headers")].toArray().contains(QStringLiteral("Bcc")));
        // Python gives the text lines with LF; on the wire they are CR LF (checked below).
        QString corps = cas[i].corpsLu;
        corps.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(QByteArray::fromBase64(m[QStringLiteral("body_raw")].toString().toLatin1()), corps.toUtf8());
        const QJsonArray pj = m[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(pj.size(), 1);
        EXPECT_EQ(pj[0][QStringLiteral("filename")].toString(), QStringLiteral("Fiche données é.pdf"));
        EXPECT_EQ(pj[0][QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
        EXPECT_EQ(QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1()), octetsPdf_);
    }
}

TEST_F(CourrielTest, EncryptionAuthenticationAndCertificates) {
    const QStringList auth = {QStringLiteral("--auth"), QStringLiteral("labo:S3cret é")};
    struct Cas {
        const char* nom;
        QString mode;
        QStringList options;
        bool nonFiable;
        ModeSecurite securite;
        QString user, mdp;
        ResultatEnvoi::Etat attendu;
        const char* extrait;     // in the message or the server's answer
        bool motDePasseVu;       // the server saw an AUTH attempt
    };
    const std::vector<Cas> cas = {
        {"STARTTLS, right password", "starttls", auth, false, ModeSecurite::StartTLS, "labo", "S3cret é", ResultatEnvoi::Accepte, "", true},
        {"automatic STARTTLS with a user", "starttls", auth, false, ModeSecurite::Automatique, "labo", "S3cret é", ResultatEnvoi::Accepte, "", true},
        {"implicit TLS, right password", "tls", auth, false, ModeSecurite::SSL_TLS, "labo", "S3cret é", ResultatEnvoi::Accepte, "", true},
        {"wrong password", "starttls", auth, false, ModeSecurite::StartTLS, "labo", "faux", ResultatEnvoi::Refuse, "535", true},
        {"STARTTLS, untrusted certificate", "starttls", {}, true, ModeSecurite::StartTLS, "", "", ResultatEnvoi::ErreurTransport, "certificat", false},
        {"automatic: no plain fall-back after a failed STARTTLS", "starttls", {}, true, ModeSecurite::Automatique, "", "",
         ResultatEnvoi::ErreurTransport, "certificat", false},
        {"implicit TLS, untrusted certificate", "tls", auth, true, ModeSecurite::SSL_TLS, "labo", "S3cret é", ResultatEnvoi::ErreurTransport, "certificat", false},
        {"user name, server without STARTTLS", "plain", auth + QStringList{QStringLiteral("--auth-sans-tls")}, false,
         ModeSecurite::Automatique, "labo", "S3cret é", ResultatEnvoi::ErreurTransport, "STARTTLS", false},
        {"STARTTLS required, server without it", "plain", {}, false, ModeSecurite::StartTLS, "", "", ResultatEnvoi::ErreurTransport, "STARTTLS", false},
        {"no security but a password", "plain", auth + QStringList{QStringLiteral("--auth-sans-tls")}, false,
         ModeSecurite::Aucune, "labo", "S3cret é", ResultatEnvoi::Refuse, "non chiffrée", false},
        {"no security, no user: plain allowed", "plain", {}, false, ModeSecurite::Aucune, "", "", ResultatEnvoi::Accepte, "", false},
        {"automatic, plain server, no user", "plain", {}, false, ModeSecurite::Automatique, "", "", ResultatEnvoi::Accepte, "", false},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CertificatsTest certs = certs_;
        if (c.nonFiable) {
            certs.cert = certs_.certNonFiable;
            certs.cle = certs_.cleNonFiable;
        }
        ServeurSMTPTest s;
        const QString dossier = chemin(QStringLiteral("recu%1").arg(n++));
        ASSERT_TRUE(s.demarrer(c.mode, dossier, &certs, c.options)) << s.erreur.toStdString();
        const ResultatEnvoi r = Envoyer_Courriel(serveur(s.port(), c.securite, c.user, c.mdp), message());
        EXPECT_EQ(r.etat, c.attendu) << r.message.toStdString() << " / " << r.reponse.toStdString();
        EXPECT_TRUE((r.message + r.reponse).contains(QString::fromUtf8(c.extrait))) << r.message.toStdString();
        EXPECT_EQ(s.fichiersMessages().size(), c.attendu == ResultatEnvoi::Accepte ? 1 : 0);
        EXPECT_EQ(!s.authentifications().isEmpty(), c.motDePasseVu) << s.authentifications().toStdString();
    }
}

TEST_F(CourrielTest, AServerThatRefusesClosesOrStaysSilentIsReportedNeverAsSent) {
    ServeurSMTPTest refus, ferme, coupe, muet;
    ASSERT_TRUE(refus.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("r")), nullptr,
                               {QStringLiteral("--refuser"), QStringLiteral("inconnu@exemple.fr")}));
    ASSERT_TRUE(ferme.demarrer(QStringLiteral("421"), chemin(QStringLiteral("f"))));
    ASSERT_TRUE(coupe.demarrer(QStringLiteral("coupure-data"), chemin(QStringLiteral("c"))));
    ASSERT_TRUE(muet.demarrer(QStringLiteral("muet"), chemin(QStringLiteral("m"))));
    // A port nobody listens on.
    int libre = 0;
    {
        QTcpServer t;
        ASSERT_TRUE(t.listen(QHostAddress::LocalHost));
        libre = t.serverPort();
    }
    struct Cas {
        const char* nom;
        ParametresSMTP p;
        QString a;
        ResultatEnvoi::Etat attendu;
        bool propre;
        const char* extrait;
    };
    ParametresSMTP rapide = serveur(muet.port(), ModeSecurite::Aucune);
    rapide.delaiTotal = 3;
    ParametresSMTP introuvable = serveur(25, ModeSecurite::Aucune);
    introuvable.hote = QStringLiteral("serveur-inexistant.invalid");
    ParametresSMTP invalide = serveur(25, ModeSecurite::Aucune);
    invalide.hote = QStringLiteral("smtp.labo.fr/chemin?x");
    const std::vector<Cas> cas = {
        {"refused recipient", serveur(refus.port(), ModeSecurite::Aucune), QStringLiteral("inconnu@exemple.fr"), ResultatEnvoi::Refuse, true, "550"},
        {"421 then close", serveur(ferme.port(), ModeSecurite::Aucune), QStringLiteral("a@exemple.fr"), ResultatEnvoi::Refuse, false, "421"},
        {"closed during DATA", serveur(coupe.port(), ModeSecurite::Aucune), QStringLiteral("a@exemple.fr"), ResultatEnvoi::ErreurTransport, false, "interrompue"},
        {"no answer", rapide, QStringLiteral("a@exemple.fr"), ResultatEnvoi::ErreurTransport, false, "à temps"},
        {"nobody listening", serveur(libre, ModeSecurite::Aucune), QStringLiteral("a@exemple.fr"), ResultatEnvoi::ErreurTransport, false, "ne répond pas"},
        {"unknown host", introuvable, QStringLiteral("a@exemple.fr"), ResultatEnvoi::ErreurTransport, false, "introuvable"},
        {"host with URL characters", invalide, QStringLiteral("a@exemple.fr"), ResultatEnvoi::ErreurTransport, false, "pas valide"},
        {"recipient with a second address", serveur(refus.port(), ModeSecurite::Aucune), QStringLiteral("a@exemple.fr,b@exemple.fr"),
         ResultatEnvoi::Refuse, true, "pas valide"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatEnvoi r = Envoyer_Courriel(c.p, message(c.a));
        EXPECT_EQ(r.etat, c.attendu) << r.message.toStdString();
        EXPECT_EQ(r.propreAuDestinataire, c.propre);
        EXPECT_TRUE((r.message + r.reponse).contains(QString::fromUtf8(c.extrait))) << r.message.toStdString() << " / " << r.reponse.toStdString();
    }
    EXPECT_TRUE(refus.fichiersMessages().isEmpty());
    EXPECT_TRUE(coupe.fichiersMessages().isEmpty());
    // A missing attachment: nothing is sent.
    Courriel m = message();
    m.pieceJointe = chemin(QStringLiteral("absente.pdf"));
    const ResultatEnvoi r = Envoyer_Courriel(serveur(refus.port(), ModeSecurite::Aucune), m);
    EXPECT_EQ(r.etat, ResultatEnvoi::ErreurTransport);
    EXPECT_TRUE(refus.fichiersMessages().isEmpty());
}

TEST_F(CourrielTest, ALargeAttachmentArrivesWhole) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    // 20 MB: a real PDF followed by bytes of every value.
    QByteArray gros = octetsPdf_;
    gros.reserve(20 * 1024 * 1024);
    for (int i = 0; gros.size() < 20 * 1024 * 1024; ++i) gros.append(char((i * 7919) & 0xFF));
    const QString chemin20 = ecrireFichier(QStringLiteral("gros.pdf"), gros);
    Courriel m = message();
    m.pieceJointe = chemin20;
    m.corps = QString(1024 * 1024, u'a');
    // The whole message may take its time on a loaded machine or under the sanitizers: only
    // what arrives is checked here.
    ParametresSMTP p = serveur(s.port(), ModeSecurite::Aucune);
    p.delaiTotal = 300;
    const ResultatEnvoi r = Envoyer_Courriel(p, m);
    ASSERT_TRUE(r.accepte()) << r.message.toStdString();
    const auto recus = s.messages();
    ASSERT_EQ(recus.size(), 1u);
    const QJsonArray pj = recus[0][QStringLiteral("attachments")].toArray();
    ASSERT_EQ(pj.size(), 1);
    EXPECT_TRUE(QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1()) == gros);
    EXPECT_EQ(recus[0][QStringLiteral("body")].toString().size(), 1024 * 1024);
}

TEST(AdresseCourrielTest, OneAddrSpecOnly) {
    for (const char* bonne : {"a@b.fr", "jean.dupont+fds@labo-chimie.example.com", "x@localhost"})
        EXPECT_TRUE(Adresse_Courriel_Valide(QString::fromUtf8(bonne))) << bonne;
    for (const char* mauvaise : {"", "@b.fr", "a@", "a@@b.fr", "a@b@c.fr", "a b@c.fr", "a@b.fr\r\nBcc: x@y.fr", "<a@b.fr>", "a@b.fr,c@d.fr",
                                 "a@b.fr;c@d.fr", "Jean <a@b.fr>", "é@b.fr", "a@b.fr\n"})
        EXPECT_FALSE(Adresse_Courriel_Valide(QString::fromUtf8(mauvaise))) << mauvaise;
}

TEST(ParametresSMTPTest, PortsAndSecurityFromTheSettings) {
    struct Cas {
        const char *serveur, *port, *securite;
        const char* hote;
        int portAttendu;
        ModeSecurite mode;
    };
    const std::vector<Cas> cas = {
        {"smtp.labo.fr", "", "", "smtp.labo.fr", 25, ModeSecurite::Automatique},
        {" smtp.labo.fr ", "", "3", "smtp.labo.fr", 465, ModeSecurite::SSL_TLS},
        {"smtp.labo.fr:587", "", "2", "smtp.labo.fr", 587, ModeSecurite::StartTLS},
        {"smtp.labo.fr", "587", "1", "smtp.labo.fr", 587, ModeSecurite::Aucune},
        {"smtp.labo.fr", "abc", "0", "smtp.labo.fr", 25, ModeSecurite::Automatique},
        {"smtp.labo.fr", "99999", "3", "smtp.labo.fr", 465, ModeSecurite::SSL_TLS},
        {"smtp.labo.fr:abc", "2525", "", "smtp.labo.fr", 2525, ModeSecurite::Automatique},
        {"smtp.labo.fr", "465", "7", "smtp.labo.fr", 465, ModeSecurite::Automatique},
    };
    for (const Cas& c : cas) {
        const ParametresSMTP p = Analyser_Parametres_SMTP(QString::fromUtf8(c.serveur), QString::fromUtf8(c.port),
                                                          QString::fromUtf8(c.securite), QStringLiteral(" labo "));
        EXPECT_EQ(p.hote, QString::fromUtf8(c.hote)) << c.serveur;
        EXPECT_EQ(p.port, c.portAttendu) << c.serveur << " " << c.port;
        EXPECT_EQ(p.securite, c.mode) << c.securite;
        EXPECT_EQ(p.utilisateur, QStringLiteral("labo"));
    }
}

namespace {

// True when the process is gone: no longer listed, or ended and waiting to be reaped by the
// process that adopted it.
bool ProcessusFini(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray s = stat.readAll();
    const qsizetype fin = s.lastIndexOf(')');
    return fin < 0 || s.mid(fin + 2, 1) == "Z" || s.mid(fin + 2, 1) == "X";
}

}  // namespace

// The mail server of the tests outlives the longest run CTest allows a suite (the large
// attachment above may take 300 s of it under the sanitizers on a busy machine), and still
// stops by itself: with the test process that started it, and at the end of its own life.
// A send that outlasts the server's life would take minutes per run; the life the harness
// gives is compared with the suite's bound instead, and each way of stopping is watched.
using VieServeurSMTPTest = KordavinTest;

TEST_F(VieServeurSMTPTest, OutlivesTheLongestRunOfItsSuiteAndStopsByItself) {
    // The life given by the harness, as the server process received it.
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(s.pid()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QList<QByteArray> arguments = cmdline.readAll().split('\0');
    const qsizetype i = arguments.indexOf("--duree");
    ASSERT_GE(i, 0) << "the server falls back on a life of its own";
    const double duree = arguments.value(i + 1).toDouble();
    // Under CTest, the time CTest lets the suite run, as it tells it.
    bool sousCtest = false;
    const int suite = qEnvironmentVariableIntValue("KORDAVIN_DUREE_SUITE", &sousCtest);
    EXPECT_GT(duree, sousCtest ? suite : Duree_Suite_Secondes());

    // The end of its life: a server given one second stops by itself, once it has started (it
    // prints its port when it listens): a server that died at its start stops too.
    {
        QProcess court;
        court.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KORDAVIN_SOURCE_DIR "/tests/support/serveur_smtp.py"), QStringLiteral("--dossier"),
                                                          chemin(QString()), QStringLiteral("--duree"), QStringLiteral("1"),
                                                          QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid())});
        EXPECT_TRUE(court.waitForFinished(60000));
        EXPECT_GT(court.readAllStandardOutput().trimmed().toInt(), 0)
            << "the server never listened; it said: " << court.readAllStandardError().toStdString();
        EXPECT_EQ(court.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(court.exitCode(), 0);
    }

    // The test gone: servers whose starting process ended (a shell that starts them in the
    // background and leaves at once, as a crashed or killed test leaves them) stop by themselves,
    // the silent one too, long before their life ends. Each writes its port (once it listens)
    // and what it says into files named by its mode: a server that died at its start is told.
    const QString script = QStringLiteral(KORDAVIN_SOURCE_DIR "/tests/support/serveur_smtp.py");
    const QString commande = QStringLiteral("/usr/bin/python3 '%1' --mode plain --dossier '%2' --duree 3600 --parent $$ >'%2/plain.port' 2>'%2/plain.err' & echo $!; "
                                            "/usr/bin/python3 '%1' --mode muet --dossier '%2' --duree 3600 --parent $$ >'%2/muet.port' 2>'%2/muet.err' & echo $!")
                                 .arg(script, chemin(QString()));
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commande});
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QList<QByteArray> pids = shell.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(pids.size(), 2);
    const QStringList modes = {QStringLiteral("plain"), QStringLiteral("muet")};
    for (qsizetype m = 0; m < pids.size(); ++m) {
        const qint64 pid = pids[m].trimmed().toLongLong();
        ASSERT_GT(pid, 0);
        // Started first: its port written (a whole line), watched until it is or the server is gone.
        auto lire = [&](const QString& suffixe) {
            QFile f(chemin(modes[m] + suffixe));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QDeadlineTimer debut(60000);
        while (!lire(QStringLiteral(".port")).endsWith('\n') && !ProcessusFini(pid) && !debut.hasExpired()) QThread::msleep(100);
        EXPECT_GT(lire(QStringLiteral(".port")).trimmed().toInt(), 0)
            << "the " << modes[m].toStdString() << " server never listened; it said: " << lire(QStringLiteral(".err")).toStdString();
        QDeadlineTimer limite(60000);
        while (!ProcessusFini(pid) && !limite.hasExpired()) QThread::msleep(100);
        EXPECT_TRUE(ProcessusFini(pid)) << "server " << pid << " still running without its test";
        if (!ProcessusFini(pid)) ::kill(pid_t(pid), SIGKILL);
    }
}
