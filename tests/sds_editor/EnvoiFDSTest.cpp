// "Envoyer la FDS" in the editor against a real SMTP server on loopback: one message per
// address of the ticked rows, the summary, the version written only into delivered rows,
// the checks before sending, the password and the cancel button.
#include "EditeurFDS.h"
#include "OutilsPdf.h"
#include "Proprietes.h"
#include "ServeurSMTP.h"
#include "TrousseauPrive.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "platform/trousseau.h"
#include "sds_document/Envoi_FDS_Email.h"
#include "sds_editor/FDS_Publiee.h"
#include "sds_editor/ZoneTexte.h"
#include "shell_services/frmPref.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <optional>
#include <utility>

using namespace ConfigUtilisateur;

namespace {

const QString kVersionAncienne = QStringLiteral("1-0");

void Lignes(Grille* g, const std::vector<QStringList>& lignes) {
    g->setRows(int(lignes.size()));
    for (int r = 0; r < int(lignes.size()); ++r)
        for (int c = 0; c < 4; ++c) g->setTextMatrix(r, c, lignes[size_t(r)].value(c));
}

QStringList Versions(const Grille* g) {
    QStringList v;
    for (int r = 0; r < g->Rows(); ++r) v << g->TextMatrix(r, 2);
    return v;
}

}  // namespace

class EnvoiFDSTest : public EditeurFDSTest {
protected:
    void SetUp() override {
        EditeurFDSTest::SetUp();
        QDir().mkpath(Chemin_FDS);
        pdf_ = Chemin_FDS + QStringLiteral("Fiche.pdf");
        {
            QPdfWriter w(pdf_);
            QPainter p(&w);
            p.drawText(100, 100, QStringLiteral("Fiche de données de sécurité"));
        }
        octetsPdf_ = lireOctets(pdf_);
        ASSERT_FALSE(octetsPdf_.isEmpty());
    }
    void reglages(int port, const QString& securite = QStringLiteral("1"), const QString& utilisateur = {}) {
        ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ServeurSMTP, QStringLiteral("127.0.0.1:%1").arg(port)));
        ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SecuriteSMTP, securite));
        ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, UtilisateurSMTP, utilisateur));
    }
    // The fixture's file stands as this label's publication of the sheet the editor shows, as
    // "Lancer la création PDF" notes it.
    void publiee(const frmFDS& e) {
        if (QFile::exists(pdf_)) ASSERT_TRUE(Noter_Publication_FDS(e, pdf_));
    }
    // A sheet at version 3, revision 1 on the counters (their value is minus the number), the
    // file not opened after publishing, the sender and one ticked recipient "A".
    static void feuille31(frmFDS& e) {
        e.chkShell->setChecked(false);
        e.vscNumVersion[0]->setValue(-3);
        e.vscNumVersion[1]->setValue(-1);
        ASSERT_EQ(e.txtSec16[2]->Text() + u'-' + e.txtSec16[3]->Text(), QStringLiteral("3-1"));
        e.txtExpediteurFDS->setText(QStringLiteral("fds@labo.fr"));
        Lignes(e.fgdEmail, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
    }
    // Fills the sheet's version, the sender and the rows (the file published at that version),
    // then presses "Envoyer la FDS".
    void envoyer(frmFDS& e, const std::vector<QStringList>& lignes, const QString& expediteur = QStringLiteral("fds@labo.fr")) {
        e.txtSec16[2]->setText(QStringLiteral("3"));
        e.txtSec16[3]->setText(QStringLiteral("1"));
        e.txtExpediteurFDS->setText(expediteur);
        Lignes(e.fgdEmail, lignes);
        publiee(e);
        e.cmdSendFDS->click();
    }
    // A server that asks for a login over STARTTLS ("user:password" it accepts), and the
    // settings that reach it as user "labo".
    void serveurIdentifie(ServeurSMTPTest& s, CertificatsTest& certs, const QString& compte) {
        ASSERT_TRUE(certs.creer(chemin(QString())));
        ASSERT_TRUE(s.demarrer(QStringLiteral("starttls"), chemin(QStringLiteral("recu")), &certs, {QStringLiteral("--auth"), compte}));
        reglages(s.port(), QStringLiteral("2"), QStringLiteral("labo"));
        Options_Envoi_FDS().fichierCA = certs.ca;
    }
    // "Envoyer la FDS" pressed with the keyboard: its tab shown, the focus on it, Space.
    static void presserEnvoyer(frmFDS& e) {
        QApplication::setActiveWindow(&e);
        e.sstFDS->setCurrentIndex(24);
        e.cmdSendFDS->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e.cmdSendFDS);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    QString dernierMessage() const { return Scripts().messages.empty() ? QString() : Scripts().messages.back().texte; }

    QString pdf_;
    QByteArray octetsPdf_;
};

TEST_F(EnvoiFDSTest, EveryAddressOfTheTickedRowsGetsTheSheetAndOnlyTheseRowsTheirVersion) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    editer([&](frmFDS& e) {
        e.txtTitreMsgEmail->setText(QStringLiteral("FDS acétone – version 3"));
        e.txtCorpsMsgEmail->setText(QStringLiteral("Bonjour,\r\nveuillez trouver la FDS.\r\n"));
        envoyer(e, {{QStringLiteral("Société A"), QStringLiteral(" a1@exemple.fr    a2@exemple.fr "), kVersionAncienne, QStringLiteral("þ")},
                    {QStringLiteral("Société B"), QStringLiteral("b@exemple.fr"), kVersionAncienne, QStringLiteral("q")},
                    {QStringLiteral("Société C"), QStringLiteral("c@exemple.fr"), QString(), QStringLiteral("þ")},
                    {QStringLiteral("Société D"), QString(), kVersionAncienne, QStringLiteral("þ")}});
        EXPECT_EQ(Versions(e.fgdEmail), (QStringList{QStringLiteral("3-1"), kVersionAncienne, QStringLiteral("3-1"), kVersionAncienne}));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 3), QStringLiteral("þ"));
    });
    const auto recus = s.messages();
    ASSERT_EQ(recus.size(), 3u);
    const QStringList a = {QStringLiteral("a1@exemple.fr"), QStringLiteral("a2@exemple.fr"), QStringLiteral("c@exemple.fr")};
    for (size_t i = 0; i < recus.size(); ++i) {
        const QJsonObject& m = recus[i];
        EXPECT_EQ(m[QStringLiteral("to")].toString(), a[int(i)]);
        EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("fds@labo.fr"));
        EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("FDS acétone – version 3"));
        EXPECT_EQ(m[QStringLiteral("body")].toString(), QStringLiteral("Bonjour,\nveuillez trouver la FDS.\n"));
        const QJsonArray pj = m[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(pj.size(), 1);
        EXPECT_EQ(pj[0][QStringLiteral("filename")].toString(), QStringLiteral("Fiche.pdf"));
        EXPECT_EQ(QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1()), octetsPdf_);
    }
    ASSERT_FALSE(Scripts().messages.empty());
    EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Envoi des FDS"));
    // The ticked row without an address is named, with the reason.
    EXPECT_TRUE(dernierMessage().startsWith(QStringLiteral("La FDS a été envoyée à 3 adresse(s) sur 4."))) << dernierMessage().toStdString();
    EXPECT_TRUE(dernierMessage().contains(QStringLiteral("Non envoyée à :\r\n  Société D : aucune adresse n'est saisie dans la colonne « Email »")))
        << dernierMessage().toStdString();
    // The store keeps the versions with the sheet.
    EXPECT_TRUE(stocke(QStringLiteral("EMail0")).contains(QStringLiteral("3-1")));
    EXPECT_TRUE(stocke(QStringLiteral("EMail1")).contains(kVersionAncienne));
}

// The sheet's version typed with a no-break space ("3", AltGr+Space, "A": its field keeps it),
// the sheet sent: the version goes into a cell of the recipients' rows, which are stored with
// Chr(160) between their cells. It goes in without it, with a word naming the column and the
// character, and the row saved keeps its four cells in their columns.
TEST_F(EnvoiFDSTest, AVersionHoldingTheRowsSeparatorGoesIntoItsCellWithoutIt) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    editer([&](frmFDS& e) {
        e.txtSec16[2]->setText(QString());
        QApplication::setActiveWindow(&e);
        e.sstFDS->setCurrentIndex(23);
        e.txtSec16[2]->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e.txtSec16[2]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(QChar(160)), Qt::NoModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
        ASSERT_EQ(e.txtSec16[2]->Text(), QStringLiteral("3") + QChar(160) + QStringLiteral("A"));
        e.txtSec16[3]->setText(QStringLiteral("1"));
        e.txtExpediteurFDS->setText(QStringLiteral("fds@labo.fr"));
        Lignes(e.fgdEmail, {{QStringLiteral("Société A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        publiee(e);
        Scripts().messages.clear();
        e.cmdSendFDS->click();
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("3A-1")});
        ASSERT_EQ(Scripts().messages.size(), 2u);   // the summary, then the word
        const QString t = Scripts().messages[1].texte;
        EXPECT_TRUE(t.contains(QStringLiteral("« N° version FDS précédente »"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("espace insécable"))) << t.toStdString();
    });
    EXPECT_EQ(s.messages().size(), 1u);
    const QStringList cellules = stocke(QStringLiteral("EMail0")).split(QChar(160));
    ASSERT_EQ(cellules.size(), 4) << cellules.join(u'|').toStdString();
    EXPECT_EQ(cellules[2], QStringLiteral("3A-1"));
}

TEST_F(EnvoiFDSTest, ARefusedOrMalformedAddressIsNamedAndItsRowKeepsItsVersion) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")), nullptr,
                           {QStringLiteral("--refuser"), QStringLiteral("inconnu@exemple.fr")}));
    reglages(s.port());
    editer([&](frmFDS& e) {
        envoyer(e, {{QStringLiteral("A"), QStringLiteral("ok@exemple.fr"), kVersionAncienne, QStringLiteral("þ")},
                    {QStringLiteral("B"), QStringLiteral("inconnu@exemple.fr"), kVersionAncienne, QStringLiteral("þ")},
                    {QStringLiteral("C"), QStringLiteral("x@exemple.fr,espion@exemple.fr"), kVersionAncienne, QStringLiteral("þ")},
                    {QStringLiteral("D"), QStringLiteral("mauvaise@@adresse d@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        EXPECT_EQ(Versions(e.fgdEmail), (QStringList{QStringLiteral("3-1"), kVersionAncienne, kVersionAncienne, QStringLiteral("3-1")}));
    });
    const auto recus = s.messages();
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[0][QStringLiteral("to")].toString(), QStringLiteral("ok@exemple.fr"));
    EXPECT_EQ(recus[1][QStringLiteral("to")].toString(), QStringLiteral("d@exemple.fr"));
    const QString resume = dernierMessage();
    EXPECT_TRUE(resume.startsWith(QStringLiteral("La FDS a été envoyée à 2 adresse(s) sur 5."))) << resume.toStdString();
    for (const char* extrait : {"inconnu@exemple.fr : Le serveur a refusé le message : 550", "x@exemple.fr,espion@exemple.fr : adresse non valide",
                                "mauvaise@@adresse : adresse non valide"})
        EXPECT_TRUE(resume.contains(QString::fromUtf8(extrait))) << extrait << "\n" << resume.toStdString();
    EXPECT_EQ(Scripts().messages.back().icone(), vbExclamation);
}

TEST_F(EnvoiFDSTest, NothingSentMeansNoVersionAndAClearMessage) {
    ServeurSMTPTest ferme;
    ASSERT_TRUE(ferme.demarrer(QStringLiteral("421"), chemin(QStringLiteral("f"))));
    int libre = 0;
    {
        QTcpServer t;
        ASSERT_TRUE(t.listen(QHostAddress::LocalHost));
        libre = t.serverPort();
    }
    const std::vector<QStringList> deuxLignes = {{QStringLiteral("A"), QStringLiteral("a@exemple.fr b@exemple.fr"), kVersionAncienne, QStringLiteral("þ")},
                                                 {QStringLiteral("B"), QStringLiteral("c@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}};
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        std::vector<QStringList> lignes;
        QString expediteur;
        QString extrait;
        QString titre;
    };
    const QString envoi = QStringLiteral("Kordavin - Envoi des FDS"), connexion = QStringLiteral("Kordavin - Problème de connexion");
    const std::vector<Cas> cas = {
        {"server down", [&] { reglages(libre); }, deuxLignes, QStringLiteral("fds@labo.fr"), QStringLiteral("ne répond pas"), envoi},
        {"421", [&] { reglages(ferme.port()); }, deuxLignes, QStringLiteral("fds@labo.fr"), QStringLiteral("421"), envoi},
        {"no ticked row", [&] { reglages(libre); },
         {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("q")},
          {QStringLiteral("B"), QString(), kVersionAncienne, QStringLiteral("q")}},
         QStringLiteral("fds@labo.fr"), QStringLiteral("Aucun destinataire n'est coché."), envoi},
        // Ticked rows without an address: named by their company (by their place without one),
        // with the reason; no connection is tried.
        {"ticked rows without an address", [&] { reglages(libre); },
         {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("q")},
          {QStringLiteral("Société B"), QStringLiteral("  "), kVersionAncienne, QStringLiteral("þ")},
          {QString(), QString(), kVersionAncienne, QStringLiteral("þ")}},
         QStringLiteral("fds@labo.fr"),
         QStringLiteral("La FDS a été envoyée à 0 adresse(s) sur 2.\r\n\r\nNon envoyée à :\r\n  Société B : aucune adresse n'est saisie dans "
                        "la colonne « Email »\r\n  ligne 3 : aucune adresse n'est saisie dans la colonne « Email »"),
         envoi},
        {"sheet not published", [&] { reglages(libre); QFile::remove(pdf_); }, deuxLignes, QStringLiteral("fds@labo.fr"),
         QStringLiteral("La FDS n'a pas encore été publiée : ") + Chemin_FDS + QStringLiteral("Fiche.pdf. Lancez la création PDF avant l'envoi."), envoi},
        // The offer to open the preferences declined.
        {"no server",
         [&] {
             ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ServeurSMTP, QStringLiteral("  ")));
             Scripts().reponses.push_back(vbNo);
         },
         deuxLignes, QStringLiteral("fds@labo.fr"),
         QStringLiteral("L'adresse du serveur SMTP n'a pas été défini dans le menu Préférences de Kordavin.\r\nVoulez-vous ouvrir les "
                        "Préférences pour renseigner la connexion ?"),
         connexion},
        {"blank sender",
         [&] {
             reglages(libre);
             Scripts().reponses.push_back(vbNo);
         },
         deuxLignes, QStringLiteral("   "),
         QStringLiteral("L'adresse mail de l'expéditeur n'a pas été défini dans le menu Préférences de Kordavin.\r\nVoulez-vous ouvrir "
                        "les Préférences pour renseigner la connexion ?"),
         connexion},
        {"sender with two addresses", [&] { reglages(libre); }, deuxLignes, QStringLiteral("fds@labo.fr, chef@labo.fr"),
         QStringLiteral("L'adresse mail de l'expéditeur « fds@labo.fr, chef@labo.fr » n'est pas valide."), connexion},
        {"sender without domain", [&] { reglages(libre); }, deuxLignes, QStringLiteral("fds"),
         QStringLiteral("L'adresse mail de l'expéditeur « fds » n'est pas valide."), connexion},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Scripts().messages.clear();
        c.preparer();
        editer([&](frmFDS& e) {
            envoyer(e, c.lignes, c.expediteur);
            EXPECT_EQ(Versions(e.fgdEmail), QStringList(int(c.lignes.size()), kVersionAncienne));
        });
        const auto it = std::find_if(Scripts().messages.begin(), Scripts().messages.end(),
                                     [&](const MessageEnregistre& m) { return m.texte.contains(c.extrait); });
        ASSERT_NE(it, Scripts().messages.end()) << (Scripts().messages.empty() ? "" : Scripts().messages.back().texte.toStdString());
        EXPECT_EQ(it->titre, c.titre);
        EXPECT_FALSE(it->texte.contains(QStringLiteral("bien été envoyée")));
    }
    EXPECT_TRUE(ferme.fichiersMessages().isEmpty());
}

TEST_F(EnvoiFDSTest, WithoutAKeyringThePasswordIsAskedOncePerRun) {
    CertificatsTest certs;
    ServeurSMTPTest s;
    serveurIdentifie(s, certs, QStringLiteral("labo:mot de passe é"));
    const std::vector<QStringList> ligne = {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}};
    // Cancelling the password box sends nothing and records nothing.
    Scripts().motsDePasse = {QString()};
    editer([&](frmFDS& e) {
        envoyer(e, ligne);
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{kVersionAncienne});
    });
    EXPECT_TRUE(s.fichiersMessages().isEmpty());
    Scripts().motsDePasse = {QStringLiteral("mot de passe é")};
    for (int fois = 0; fois < 2; ++fois)
        editer([&](frmFDS& e) {
            envoyer(e, ligne);
            EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("3-1")});
        });
    EXPECT_EQ(s.fichiersMessages().size(), 2);
    EXPECT_EQ(Scripts().demandesMotDePasse.size(), 2u);  // the cancelled one, then one for both sendings
    EXPECT_FALSE(lireOctets(Fichier_INI).contains("mot de passe"));
}

// A password the server refuses is not sent again: the next "Envoyer la FDS" asks for it,
// whether it was typed or kept in the keyring (then the user is told that the stored one was
// refused, and it is not used again in this run).
TEST_F(EnvoiFDSTest, ARefusedPasswordIsAskedAgainAtTheNextSending) {
    // The bus lives to the end of the process (see TrousseauPrive::oublier).
    static TrousseauPrive trousseau;
    CertificatsTest certs;
    ServeurSMTPTest s;
    serveurIdentifie(s, certs, QStringLiteral("labo:le bon"));
    const QString cle = CleMotDePasseSMTP(QStringLiteral("labo"), QStringLiteral("127.0.0.1"));
    const std::vector<QStringList> ligne = {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}};
    const auto envoyerAuClavier = [&](frmFDS& e) {
        e.txtSec16[2]->setText(QStringLiteral("3"));
        e.txtSec16[3]->setText(QStringLiteral("1"));
        e.txtExpediteurFDS->setText(QStringLiteral("fds@labo.fr"));
        Lignes(e.fgdEmail, ligne);
        publiee(e);
        presserEnvoyer(e);
    };
    for (const bool garde : {false, true}) {
        SCOPED_TRACE(garde ? "kept in the keyring" : "typed");
        Oublier_Mots_De_Passe();
        Scripts().messages.clear();
        Scripts().demandesMotDePasse.clear();
        QFile::remove(chemin(QStringLiteral("recu/auth.log")));
        if (garde) {
            QString pourquoi;
            ASSERT_TRUE(trousseau.demarrer(chemin(QStringLiteral("run")), pourquoi)) << pourquoi.toStdString();
            ASSERT_TRUE(Trousseau_Ecrire(cle, QStringLiteral("le mauvais")));
        } else {
            Scripts().motsDePasse = {QStringLiteral("le mauvais")};
        }
        editer([&](frmFDS& e) {
            envoyerAuClavier(e);
            EXPECT_EQ(Versions(e.fgdEmail), QStringList{kVersionAncienne});
        });
        ASSERT_FALSE(Scripts().messages.empty());
        const QString resume = dernierMessage();
        EXPECT_TRUE(resume.contains(QStringLiteral("Le serveur a refusé l'identification"))) << resume.toStdString();
        EXPECT_TRUE(resume.endsWith(garde ? QStringLiteral("Le mot de passe de labo sur le serveur 127.0.0.1 gardé dans le trousseau de "
                                                           "mots de passe a été refusé par le serveur : il ne sera plus utilisé jusqu'à "
                                                           "la fermeture du programme. Il vous sera demandé au prochain envoi.")
                                          : QStringLiteral("Le mot de passe de labo sur le serveur 127.0.0.1 a été refusé par le "
                                                           "serveur. Il vous sera demandé au prochain envoi.")))
            << resume.toStdString();
        EXPECT_EQ(Scripts().demandesMotDePasse.size(), garde ? 0u : 1u);

        // The next sending asks; the right password is accepted.
        Scripts().motsDePasse = {QStringLiteral("le bon")};
        editer([&](frmFDS& e) {
            envoyerAuClavier(e);
            EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("3-1")});
        });
        EXPECT_EQ(Scripts().demandesMotDePasse.size(), garde ? 1u : 2u);
        EXPECT_TRUE(dernierMessage().startsWith(QStringLiteral("La FDS a bien été envoyée"))) << dernierMessage().toStdString();
        // One refused login, then the accepted one: the wrong password was never sent twice.
        const QStringList essais = s.authentifications().split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(essais.size(), 2) << s.authentifications().toStdString();
        EXPECT_TRUE(essais[0].endsWith(QStringLiteral("labo le mauvais")));
        EXPECT_TRUE(essais[1].endsWith(QStringLiteral("labo le bon")));
        if (garde) {
            // The keyring keeps what it had; this run does not use it again.
            EXPECT_EQ(Trousseau_Lire(cle).value_or(QString()), QStringLiteral("le mauvais"));
            trousseau.oublier();
        }
    }
    EXPECT_FALSE(lireOctets(Fichier_INI).contains("le bon"));
}

// No server set: the message offers the preferences' mail settings over the editor; set
// there with the keys, the sending goes on when they close.
TEST_F(EnvoiFDSTest, WithoutAServerThePreferencesOpenFromTheMessageAndTheSendingGoesOn) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SecuriteSMTP, QStringLiteral("1")));
    Scripts().reponses = {vbYes};
    bool vue = false;
    QWidget* focusAOuverture = nullptr;
    QWidget* serveurPref = nullptr;
    // Types into the preferences once they are the active modal window: the server where the
    // focus stands, then the sender before it, then Escape closes them.
    std::function<void()> taper = [&] {
        frmPref* p = frmPref::ouverte();
        if (!p || !p->isVisible() || QApplication::activeModalWidget() != p) {
            QTimer::singleShot(20, taper);
            return;
        }
        vue = true;
        QApplication::setActiveWindow(p);
        focusAOuverture = QApplication::focusWidget();
        serveurPref = p->txtEMAIL[1];
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("127.0.0.1:%1").arg(s.port()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fds@labo.fr"));
        const QString captures = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/sds_editor/");
        QDir().mkpath(captures);
        p->grab().save(captures + QStringLiteral("preferences_depuis_envoi.png"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    editer([&](frmFDS& e) {
        EXPECT_TRUE(e.txtExpediteurFDS->Text().isEmpty());
        e.txtSec16[2]->setText(QStringLiteral("3"));
        e.txtSec16[3]->setText(QStringLiteral("1"));
        Lignes(e.fgdEmail, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        publiee(e);
        QTimer::singleShot(0, taper);
        presserEnvoyer(e);
        EXPECT_TRUE(vue);
        EXPECT_EQ(focusAOuverture, serveurPref);
        EXPECT_EQ(frmPref::ouverte(), nullptr);
        EXPECT_TRUE(e.isVisible());
        // The sender set in the preferences reached the editor; the row got the version sent.
        EXPECT_EQ(e.txtExpediteurFDS->Text(), QStringLiteral("fds@labo.fr"));
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("3-1")});
    });
    IniFile::viderCache();
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, ServeurSMTP), QStringLiteral("127.0.0.1:%1").arg(s.port()));
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, EMail), QStringLiteral("fds@labo.fr"));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0][QStringLiteral("to")].toString(), QStringLiteral("a@exemple.fr"));
    ASSERT_FALSE(Scripts().messages.empty());
    EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("L'adresse du serveur SMTP n'a pas été défini dans le menu Préférences de "
                                                          "Kordavin.\r\nVoulez-vous ouvrir les Préférences pour renseigner la connexion ?"));
    EXPECT_EQ(Scripts().messages[0].boutons(), vbYesNo);
    EXPECT_TRUE(dernierMessage().startsWith(QStringLiteral("La FDS a bien été envoyée"))) << dernierMessage().toStdString();
}

// The preferences opened from the message and closed without a server: the send stops with the
// message alone; the question is not asked again and again.
TEST_F(EnvoiFDSTest, PreferencesClosedWithoutAServerEndTheSendingWithoutAskingAgain) {
    Scripts().reponses = {vbYes};
    int ouvertures = 0;
    std::function<void()> fermer = [&] {
        frmPref* p = frmPref::ouverte();
        if (!p || !p->isVisible() || QApplication::activeModalWidget() != p) {
            QTimer::singleShot(20, fermer);
            return;
        }
        ++ouvertures;
        QApplication::setActiveWindow(p);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    editer([&](frmFDS& e) {
        Lignes(e.fgdEmail, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        QTimer::singleShot(0, fermer);
        presserEnvoyer(e);
        EXPECT_EQ(frmPref::ouverte(), nullptr);
        EXPECT_TRUE(e.isVisible());
    });
    EXPECT_EQ(ouvertures, 1);
    ASSERT_EQ(Scripts().messages.size(), 2u);
    EXPECT_EQ(Scripts().messages[0].boutons(), vbYesNo);
    EXPECT_EQ(Scripts().messages[1].texte, QStringLiteral("L'adresse du serveur SMTP n'a pas été défini dans le menu Préférences de "
                                                          "Kordavin.\r\nAllez dans ce menu pour renseigner la connexion."));
    EXPECT_EQ(Scripts().messages[1].boutons(), vbOKOnly);
}

TEST_F(EnvoiFDSTest, CancelStopsAfterTheCurrentMessage) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")), nullptr, {QStringLiteral("--lent"), QStringLiteral("1.5")}));
    reglages(s.port());
    bool vu = false;
    editer([&](frmFDS& e) {
        // Presses "Annuler" while the first message is in flight: the progress dialog shows
        // and the slow server is receiving that message's data.
        QTimer minuterie;
        const QString enCours = chemin(QStringLiteral("recu/data-en-cours"));
        QObject::connect(&minuterie, &QTimer::timeout, [&] {
            if (auto* d = e.findChild<QProgressDialog*>(); d && d->isVisible() && !vu && QFile::exists(enCours)) {
                vu = true;
                EXPECT_EQ(d->labelText(), QStringLiteral("Envoi de la FDS : 0 / 3"));
                const QString captures = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/sds_editor/");
                QDir().mkpath(captures);
                d->grab().save(captures + QStringLiteral("envoi_progression.png"));
                auto* annuler = d->findChild<QPushButton*>();
                ASSERT_NE(annuler, nullptr);
                EXPECT_EQ(annuler->text(), QStringLiteral("Annuler"));
                annuler->click();
            }
        });
        minuterie.start(20);
        envoyer(e, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")},
                    {QStringLiteral("B"), QStringLiteral("b@exemple.fr"), kVersionAncienne, QStringLiteral("þ")},
                    {QStringLiteral("C"), QStringLiteral("c@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        const QStringList v = Versions(e.fgdEmail);
        EXPECT_EQ(v, (QStringList{QStringLiteral("3-1"), kVersionAncienne, kVersionAncienne}));
    });
    EXPECT_TRUE(vu);
    // The message in flight is finished; the two after it are not sent.
    EXPECT_EQ(s.fichiersMessages().size(), 1);
    EXPECT_TRUE(dernierMessage().contains(QStringLiteral("Envoi annulé, non envoyée à :\r\n  b@exemple.fr\r\n  c@exemple.fr"))) << dernierMessage().toStdString();
}

TEST_F(EnvoiFDSTest, TwoHundredRecipientsAreAllSentAndTheSummaryStaysReadable) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    QStringList adresses;
    for (int i = 0; i < 200; ++i) adresses << QStringLiteral("client%1@exemple.fr").arg(i);
    editer([&](frmFDS& e) {
        envoyer(e, {{QStringLiteral("Tous"), adresses.join(u' '), kVersionAncienne, QStringLiteral("þ")}});
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("3-1")});
    });
    EXPECT_EQ(s.fichiersMessages().size(), 200);
    const QString resume = dernierMessage();
    EXPECT_TRUE(resume.contains(QStringLiteral("... et 170 autre(s)"))) << resume.toStdString();
    EXPECT_LT(resume.count(u'\n'), 40);
}

namespace {

// The text of a PDF given as bytes (an attachment received).
QString Texte_Piece(const QByteArray& octets, const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) return QString();
    f.close();
    return Texte_Pdf(chemin);
}

}  // namespace

// The sheet published at version 3-1, then its revision raised with the counter's upper arrow
// and not published: "Envoyer la FDS" says that the file is older than the sheet before it
// sends anything. "Non" sends the file as it is and notes its own version, 3-1, in the row
// and the label file; "Oui" publishes first and sends the new file, noting 3-2; "Annuler"
// sends and notes nothing. The file sent says the version noted. A sheet sent as it was
// published, after the editor was closed and opened again too, asks nothing.
TEST_F(EnvoiFDSTest, ASheetChangedSinceItsPublicationIsSaidFirstAndTheVersionNotedIsTheFilesOwn) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    struct Cas {
        const char* nom;
        int reponse;
        bool envoyee;
        QString versionNotee;  // also the version the file sent states
    };
    const std::vector<Cas> cas = {{"cancelled", vbCancel, false, kVersionAncienne},
                                  {"sent as it is", vbNo, true, QStringLiteral("3-1")},
                                  {"published first", vbYes, true, QStringLiteral("3-2")}};
    size_t recus = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QByteArray publie;
        editer([&](frmFDS& e) {
            feuille31(e);
            Scripts().messages.clear();
            e.cmdPDF->click();
            ASSERT_TRUE(Scripts().messages.empty()) << dernierMessage().toStdString();
            publie = lireOctets(pdf_);
            ASSERT_NE(publie, octetsPdf_);
            // The revision raised as the user raises it: the counter's upper arrow.
            QApplication::setActiveWindow(&e);
            e.sstFDS->setCurrentIndex(23);
            e.vscNumVersion[1]->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), e.vscNumVersion[1]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            ASSERT_EQ(e.txtSec16[3]->Text(), QStringLiteral("2"));
            Scripts().reponses = {c.reponse};
            presserEnvoyer(e);
            ASSERT_FALSE(Scripts().messages.empty());
            const MessageEnregistre& question = Scripts().messages[0];
            EXPECT_EQ(question.texte, QStringLiteral("La FDS publiée (version 3-1) est antérieure à la dernière modification de la fiche "
                                                     "(version 3-2 dans l'éditeur) :\r\n") +
                                          QDir::toNativeSeparators(pdf_) +
                                          QStringLiteral("\r\n\r\nOui : publier d'abord la FDS de la fiche affichée, puis l'envoyer.\r\n"
                                                         "Non : envoyer ce fichier tel qu'il est ; la version « 3-1 » sera notée pour ses "
                                                         "destinataires.\r\nAnnuler : ne rien envoyer."));
            EXPECT_EQ(question.boutons(), vbYesNoCancel);
            EXPECT_EQ(question.titre, QStringLiteral("Kordavin - Envoi des FDS"));
            EXPECT_EQ(Versions(e.fgdEmail), QStringList{c.versionNotee});
            if (c.envoyee) EXPECT_TRUE(dernierMessage().startsWith(QStringLiteral("La FDS a bien été envoyée"))) << dernierMessage().toStdString();
        });
        EXPECT_TRUE(stocke(QStringLiteral("EMail0")).contains(QChar(160) + c.versionNotee + QChar(160))) << stocke(QStringLiteral("EMail0")).toStdString();
        EXPECT_TRUE(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")).contains(QChar(160) + c.versionNotee + QChar(160)));
        const auto messages = s.messages();
        ASSERT_EQ(messages.size(), recus + (c.envoyee ? 1 : 0));
        if (!c.envoyee) continue;
        recus = messages.size();
        const QJsonArray pj = messages.back()[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(pj.size(), 1);
        const QByteArray envoye = QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1());
        EXPECT_EQ(envoye == publie, c.reponse == vbNo);
        EXPECT_EQ(envoye, lireOctets(pdf_));
        const QString texte = Texte_Piece(envoye, chemin(QStringLiteral("envoyee.pdf")));
        EXPECT_TRUE(texte.contains(QStringLiteral("Version : ") + c.versionNotee)) << texte.left(400).toStdString();
    }
    // The sheet published last (3-2), the editor opened again: sent without a question, 3-2 noted.
    Scripts().messages.clear();
    editer([&](frmFDS& e) {
        ASSERT_EQ(e.txtSec16[3]->Text(), QStringLiteral("2"));
        e.txtExpediteurFDS->setText(QStringLiteral("fds@labo.fr"));
        Lignes(e.fgdEmail, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        presserEnvoyer(e);
        ASSERT_EQ(Scripts().messages.size(), 1u) << Scripts().messages[0].texte.toStdString();
        EXPECT_TRUE(dernierMessage().startsWith(QStringLiteral("La FDS a bien été envoyée"))) << dernierMessage().toStdString();
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("3-2")});
    });
    EXPECT_EQ(s.messages().size(), recus + 1);
}

// A file in "FDS/" that no publication of this label noted (an earlier version's, or put there
// by hand) is said before sending: its version is not known, and "Non" notes « inconnue ».
TEST_F(EnvoiFDSTest, AFileNoPublicationNotedIsSaidFirstAndItsVersionNotedAsUnknown) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    editer([&](frmFDS& e) {
        e.txtSec16[2]->setText(QStringLiteral("3"));
        e.txtSec16[3]->setText(QStringLiteral("1"));
        e.txtExpediteurFDS->setText(QStringLiteral("fds@labo.fr"));
        Lignes(e.fgdEmail, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), kVersionAncienne, QStringLiteral("þ")}});
        Scripts().reponses = {vbNo};
        presserEnvoyer(e);
        ASSERT_FALSE(Scripts().messages.empty());
        EXPECT_EQ(Scripts().messages[0].texte,
                  QStringLiteral("Le fichier ") + QDir::toNativeSeparators(pdf_) +
                      QStringLiteral(" n'est pas une FDS dont Kordavin a noté la publication pour cette étiquette (publiée par une version "
                                     "précédente du programme, ou remplacée depuis) : sa version n'est pas connue.\r\n\r\nOui : publier "
                                     "d'abord la FDS de la fiche affichée, puis l'envoyer.\r\nNon : envoyer ce fichier tel qu'il est ; la "
                                     "version « inconnue » sera notée pour ses destinataires.\r\nAnnuler : ne rien envoyer."));
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{QStringLiteral("inconnue")});
    });
    ASSERT_EQ(s.messages().size(), 1u);
}

// What is judged is the sheet the file prints, not the keys or the revision: a first-aid text
// typed after the publication, the revision left as it was, is said before sending; a letter
// typed and erased again, or the revision raised and lowered again, leaves the sheet as it was
// published, and nothing is asked. (Roads the property below found.)
TEST_F(EnvoiFDSTest, AChangeOfTheSheetIsSaidWhateverTheRevisionAndNothingOnceItIsUndone) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    enum Geste { Lettre, Effacer, Monter, Descendre };
    const std::vector<std::pair<const char*, std::vector<Geste>>> cas = {
        {"a letter typed", {Lettre}},
        {"a letter typed and erased", {Lettre, Effacer}},
        {"the revision raised and lowered", {Monter, Descendre}},
    };
    for (const auto& [nom, gestes] : cas) {
        SCOPED_TRACE(nom);
        const bool change = gestes.size() == 1;
        editer([&](frmFDS& e) {
            e.txtSec4[0]->setPlainText(QStringLiteral("Rincer."));
            feuille31(e);
            Scripts().messages.clear();
            e.cmdPDF->click();
            ASSERT_TRUE(Scripts().messages.empty()) << dernierMessage().toStdString();
            for (const Geste g : gestes) {
                QApplication::setActiveWindow(&e);
                QWidget* champ = g == Lettre || g == Effacer ? static_cast<QWidget*>(e.txtSec4[0]) : e.vscNumVersion[1];
                e.Montrer_Champ(champ);
                e.txtSec4[0]->moveCursor(QTextCursor::End);
                ASSERT_EQ(QApplication::focusWidget(), champ);
                const Qt::Key touche = g == Lettre ? Qt::Key_B : g == Effacer ? Qt::Key_Backspace : g == Monter ? Qt::Key_Up : Qt::Key_Down;
                QTest::keyClick(QApplication::focusWidget(), touche);
            }
            EXPECT_EQ(e.txtSec16[3]->Text(), QStringLiteral("1"));
            Scripts().messages.clear();
            Scripts().reponses = {vbCancel};
            presserEnvoyer(e);
            EXPECT_EQ(Scripts().reponses.empty(), change);
            Scripts().reponses.clear();
            ASSERT_FALSE(Scripts().messages.empty());
            EXPECT_EQ(Scripts().messages[0].texte.startsWith(QStringLiteral("La FDS publiée (version 3-1) est antérieure")), change)
                << Scripts().messages[0].texte.toStdString();
            EXPECT_EQ(Versions(e.fgdEmail), QStringList{change ? kVersionAncienne : QStringLiteral("3-1")});
        });
    }
}

// ---------------------------------------------------------------------------------------------
// The version each recipient is noted, against a model of the user's road: a first-aid text
// typed or a letter of it erased, the revision raised or lowered with the counter's arrows,
// "Lancer la création PDF", "Envoyer la FDS" answered "Oui", "Non" or "Annuler" when it asks,
// the editor closed and opened again. The model, from the rule: a file is published from the
// sheet shown (its text and revision); "Envoyer la FDS" with no file says so and sends nothing;
// with a file published from the sheet shown it asks nothing and sends it; with a file
// published from another state of the sheet (a text typed after, even if typed back, counts by
// what it is, not by the keys) it asks first: "Non" sends that file, "Oui" publishes the sheet
// shown and sends it, "Annuler" sends nothing. The row notes the version the file sent states,
// which the file itself prints; the label file holds it once the editor is closed.

namespace piece_envoyee {

enum class Sorte { Taper, Effacer, Monter, Descendre, Publier, Envoyer, Rouvrir };

struct Geste {
    Sorte sorte = Sorte::Taper;
    int reponse = 0;  // Envoyer: the answer to the question, if it comes
};

void showValue(const Geste& g, std::ostream& os) {
    static const char* const noms[] = {"Taper", "Effacer", "Monter", "Descendre", "Publier", "Envoyer", "Rouvrir"};
    os << noms[int(g.sorte)];
    if (g.sorte == Sorte::Envoyer) os << (g.reponse == vbYes ? "(Oui)" : g.reponse == vbNo ? "(Non)" : "(Annuler)");
}

rc::Gen<Geste> geste() {
    return rc::gen::weightedOneOf<Geste>({
        {2, rc::gen::construct<Geste>(rc::gen::element(Sorte::Taper, Sorte::Effacer), rc::gen::just(0))},
        {4, rc::gen::construct<Geste>(rc::gen::element(Sorte::Monter, Sorte::Descendre), rc::gen::just(0))},
        {3, rc::gen::construct<Geste>(rc::gen::just(Sorte::Publier), rc::gen::just(0))},
        {5, rc::gen::construct<Geste>(rc::gen::just(Sorte::Envoyer), rc::gen::element(int(vbYes), int(vbNo), int(vbNo), int(vbCancel)))},
        {1, rc::gen::construct<Geste>(rc::gen::just(Sorte::Rouvrir), rc::gen::just(0))},
    });
}

struct Modele {
    QString texte = QStringLiteral("X");
    int revision = 1;
    std::optional<std::pair<QString, int>> publiee;  // the sheet the file was published from
    QString notee;                                    // the row's version
    size_t envois = 0;                                // messages the server received
    QString version(int r) const { return QStringLiteral("3-%1").arg(r); }
};

}  // namespace piece_envoyee

namespace rc {
template <>
struct Arbitrary<piece_envoyee::Geste> {
    static Gen<piece_envoyee::Geste> arbitrary() { return piece_envoyee::geste(); }
};
}  // namespace rc

PROPRIETE_F(ProprieteFDSEnvoyee, EnvoiFDSTest, EachRecipientIsNotedTheVersionOfTheFileItReceived, 10, 150) {
    using namespace piece_envoyee;
    // A dozen gestures or so: enough for a publication, a change and a sending in most roads.
    const size_t longueur = *rc::gen::inRange<size_t>(2, 15);
    const auto gestes = *rc::gen::container<std::vector<Geste>>(longueur, geste());
    ServeurSMTPTest s;
    RC_ASSERT(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu"))));
    reglages(s.port());
    RC_ASSERT(EcrireINI(Fichier_INI, Preferences, EMail, QStringLiteral("fds@labo.fr")));
    // Nothing published yet.
    RC_ASSERT(QFile::remove(pdf_));
    Modele m;
    bool premiere = true;
    size_t i = 0;
    while (i < gestes.size()) {
        editer([&](frmFDS& e) {
            QApplication::setActiveWindow(&e);
            e.chkShell->setChecked(false);
            if (premiere) {
                premiere = false;
                e.txtSec4[0]->setPlainText(m.texte);
                e.vscNumVersion[0]->setValue(-3);
                e.vscNumVersion[1]->setValue(-m.revision);
                Lignes(e.fgdEmail, {{QStringLiteral("A"), QStringLiteral("a@exemple.fr"), QString(), QStringLiteral("þ")}});
            }
            RC_ASSERT(e.txtSec4[0]->Text() == m.texte);
            RC_ASSERT(e.txtSec16[3]->Text() == QString::number(m.revision));
            for (; i < gestes.size(); ++i) {
                const Geste& x = gestes[i];
                if (x.sorte == Sorte::Rouvrir) {
                    ++i;
                    break;
                }
                switch (x.sorte) {
                case Sorte::Taper:
                case Sorte::Effacer: {
                    if (x.sorte == Sorte::Effacer && m.texte.size() <= 1) continue;
                    QApplication::setActiveWindow(&e);
                    e.Montrer_Champ(e.txtSec4[0]);
                    e.txtSec4[0]->moveCursor(QTextCursor::End);
                    RC_ASSERT(QApplication::focusWidget() == e.txtSec4[0]);
                    if (x.sorte == Sorte::Taper) {
                        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
                        m.texte += u'b';
                    } else {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                        m.texte.chop(1);
                    }
                    RC_ASSERT(e.txtSec4[0]->Text() == m.texte);
                    break;
                }
                case Sorte::Monter:
                case Sorte::Descendre: {
                    if (x.sorte == Sorte::Descendre && m.revision == 0) continue;
                    QApplication::setActiveWindow(&e);
                    e.Montrer_Champ(e.vscNumVersion[1]);
                    RC_ASSERT(QApplication::focusWidget() == e.vscNumVersion[1]);
                    QTest::keyClick(QApplication::focusWidget(), x.sorte == Sorte::Monter ? Qt::Key_Up : Qt::Key_Down);
                    m.revision += x.sorte == Sorte::Monter ? 1 : -1;
                    RC_ASSERT(e.txtSec16[3]->Text() == QString::number(m.revision));
                    break;
                }
                case Sorte::Publier:
                    Scripts().messages.clear();
                    e.cmdPDF->click();
                    RC_ASSERT(Scripts().messages.empty());
                    m.publiee = std::make_pair(m.texte, m.revision);
                    break;
                case Sorte::Envoyer: {
                    Scripts().messages.clear();
                    Scripts().reponses = {x.reponse};
                    const bool question = m.publiee && *m.publiee != std::make_pair(m.texte, m.revision);
                    bool envoyee = m.publiee.has_value();
                    if (question && x.reponse == vbCancel) envoyee = false;
                    if (question && x.reponse == vbYes) m.publiee = std::make_pair(m.texte, m.revision);
                    if (envoyee) m.notee = m.version(m.publiee->second);
                    presserEnvoyer(e);
                    const bool demandee = Scripts().reponses.empty();
                    Scripts().reponses.clear();
                    RC_ASSERT(demandee == question);
                    if (!m.publiee) RC_ASSERT(dernierMessage().startsWith(QStringLiteral("La FDS n'a pas encore été publiée")));
                    RC_ASSERT(Versions(e.fgdEmail) == QStringList{m.notee});
                    const auto recus = s.messages();
                    RC_ASSERT(recus.size() == m.envois + (envoyee ? 1 : 0));
                    if (!envoyee) break;
                    m.envois = recus.size();
                    const QJsonArray pj = recus.back()[QStringLiteral("attachments")].toArray();
                    RC_ASSERT(pj.size() == 1);
                    const QString texte = Texte_Piece(QByteArray::fromBase64(pj[0][QStringLiteral("data")].toString().toLatin1()),
                                                      chemin(QStringLiteral("envoyee.pdf")));
                    RC_ASSERT(texte.contains(QStringLiteral("Version : ") + m.notee + u'\n') ||
                              texte.contains(QStringLiteral("Version : ") + m.notee + u' '));
                    break;
                }
                case Sorte::Rouvrir:
                    break;
                }
            }
        });
        if (!m.notee.isEmpty())
            RC_ASSERT(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")).contains(QChar(160) + m.notee + QChar(160)));
    }
}

// The note of the publication that cannot be written (a folder stands where the record file of
// "FDS/" should be): the publication says so, and the sending then asks, the file's version
// being unknown, instead of taking the sheet's.
TEST_F(EnvoiFDSTest, ANoteOfThePublicationThatCannotBeWrittenIsToldAndTheSendingAsks) {
    ServeurSMTPTest s;
    ASSERT_TRUE(s.demarrer(QStringLiteral("plain"), chemin(QStringLiteral("recu")))) << s.erreur.toStdString();
    reglages(s.port());
    const QString record = Chemin_FDS + QStringLiteral("Kordavin_Etiquettes.ini");
    ASSERT_TRUE(QDir().mkpath(record));
    editer([&](frmFDS& e) {
        feuille31(e);
        Scripts().messages.clear();
        e.cmdPDF->click();
        ASSERT_NE(lireOctets(pdf_), octetsPdf_);
        const QString dit = QStringLiteral("La version de la FDS publiée n'a pas pu être enregistrée dans le fichier ") + record +
                            QStringLiteral(". Avant de l'envoyer par courriel, Kordavin vous demandera de confirmer l'envoi.");
        EXPECT_TRUE(std::any_of(Scripts().messages.begin(), Scripts().messages.end(), [&](const MessageEnregistre& m) {
            return m.texte == dit && m.icone() == vbExclamation && m.titre == QStringLiteral("Kordavin - Création FDS");
        })) << dernierMessage().toStdString();
        Scripts().messages.clear();
        Scripts().reponses = {vbCancel};
        presserEnvoyer(e);
        ASSERT_FALSE(Scripts().messages.empty());
        EXPECT_TRUE(Scripts().messages[0].texte.contains(QStringLiteral("sa version n'est pas connue"))) << Scripts().messages[0].texte.toStdString();
        EXPECT_EQ(Versions(e.fgdEmail), QStringList{kVersionAncienne});
    });
    EXPECT_TRUE(s.messages().empty());
}
