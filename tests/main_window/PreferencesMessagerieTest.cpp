// The mail server settings of the preferences window: port, security, user name written when
// the window closes; the password kept out of the settings file.
#include "FenetresShell.h"
#include "TrousseauPrive.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "platform/trousseau.h"
#include "shell_services/frmPref.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace ConfigUtilisateur;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class PreferencesMessagerieTest : public FenetresShellTest {};

TEST_F(PreferencesMessagerieTest, ServerSettingsAreWrittenOnClosingAndThePasswordNeverReachesTheFile) {
    frmKordavin* f = demarrer();
    // The settings go into the file before the window opens, because the script below expects the
    // controls to be filled from them. The server name is not edited there, so it stays valid for
    // the password key checked at the end.
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ServeurSMTP, QStringLiteral("smtp.labo.fr")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, PortSMTP, QStringLiteral("587")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SecuriteSMTP, QStringLiteral("2")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, UtilisateurSMTP, QStringLiteral("labo")));
    // The accented letters make the two searches of the file below differ: "é" is two bytes in
    // UTF-8 and one in Latin-1, so a password written in either encoding would be found.
    const QString mdp = QStringLiteral("Secret-éprouvé-42");
    // Must be set before Mnu_Pref_Click, which runs it on the open window. The cast is unchecked,
    // so the dialog has to be a frmPref.
    script_ = [&](QDialog& d) {
        auto& p = static_cast<frmPref&>(d);
        EXPECT_EQ(p.txtEMAIL[2]->text(), QStringLiteral("587"));
        EXPECT_EQ(p.cboSecuriteSMTP->currentIndex(), 2);
        EXPECT_EQ(p.txtEMAIL[3]->text(), QStringLiteral("labo"));
        EXPECT_EQ(p.txtMotDePasseSMTP->echoMode(), QLineEdit::Password);
        EXPECT_EQ(p.lblTrousseau->text(), QStringLiteral("Aucun trousseau de mots de passe n'est disponible : le mot de passe est "
                                                         "demandé au premier envoi et gardé jusqu'à la fermeture du programme."));
        // The spaces are deliberate: " 2525 " must reach the file as "2525", and " labo2 " as
        // "labo2".
        p.txtEMAIL[2]->setText(QStringLiteral(" 2525 "));
        p.cboSecuriteSMTP->setCurrentIndex(3);
        p.txtEMAIL[3]->setText(QStringLiteral(" labo2 "));
        p.txtMotDePasseSMTP->setText(mdp);
        captureEcran(&d, QStringLiteral("preferences_messagerie"));
    };
    f->Mnu_Pref_Click();
    // Drops the cached settings so that the reads below come from the file itself.
    IniFile::viderCache();
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, PortSMTP), QStringLiteral("2525"));
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, SecuriteSMTP), QStringLiteral("3"));
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, UtilisateurSMTP), QStringLiteral("labo2"));
    const QByteArray octets = octetsReglages();
    EXPECT_FALSE(octets.contains(mdp.toUtf8()));
    EXPECT_FALSE(octets.contains(mdp.toLatin1()));
    // Kept for this run, so that the next sending does not ask again.
    EXPECT_EQ(Mot_De_Passe_Memorise(CleMotDePasseSMTP(QStringLiteral("labo2"), QStringLiteral("smtp.labo.fr"))), mdp);

    // Opening again shows that a password is known, never the password itself.
    script_ = [&](QDialog& d) {
        auto& p = static_cast<frmPref&>(d);
        EXPECT_TRUE(p.txtMotDePasseSMTP->text().isEmpty());
        EXPECT_EQ(p.txtMotDePasseSMTP->placeholderText(), QStringLiteral("(enregistré)"));
    };
    f->Mnu_Pref_Click();
    // This time the window closed with its password field left empty, and the file must still not
    // hold the password.
    EXPECT_FALSE(octetsReglages().contains(mdp.toUtf8()));
}

TEST_F(PreferencesMessagerieTest, APasswordTheKeyringRefusesIsToldAndKeptForThisRun) {
    // The bus lives to the end of the process (see TrousseauPrive::oublier); the keyring on
    // it is stopped while the window is open.
    static TrousseauPrive trousseau;
    QString pourquoi;
    ASSERT_TRUE(trousseau.demarrer(chemin(QStringLiteral("run")), pourquoi)) << pourquoi.toStdString();
    frmKordavin* f = demarrer();
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ServeurSMTP, QStringLiteral("smtp.labo.fr")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, UtilisateurSMTP, QStringLiteral("labo")));
    // Built from the same user and server as the settings above, so that it names the entry the
    // window uses.
    const QString cle = CleMotDePasseSMTP(QStringLiteral("labo"), QStringLiteral("smtp.labo.fr"));
    // The working keyring comes first: the second round stops it and nothing starts it again.
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        // Clears what the previous round remembered. With a different password per round,
        // "Secret-0" then "Secret-1", the check after closing cannot pass on a leftover.
        Oublier_Mots_De_Passe();
        const QString mdp = QStringLiteral("Secret-%1").arg(int(refuse));
        script_ = [&](QDialog& d) {
            auto& p = static_cast<frmPref&>(d);
            EXPECT_EQ(p.lblTrousseau->text(), QStringLiteral("Le mot de passe est gardé dans le trousseau de mots de passe du bureau."));
            p.txtMotDePasseSMTP->setText(mdp);
            // The keyring goes away while the window is open.
            if (refuse) trousseau.arreterTrousseau();
        };
        f->Mnu_Pref_Click();
        // Holds in both rounds: the password stays in memory whether or not the keyring took it.
        EXPECT_EQ(Mot_De_Passe_Memorise(cle), mdp);
        EXPECT_FALSE(octetsReglages().contains(mdp.toUtf8()));
        if (!refuse) {
            EXPECT_TRUE(Scripts().messages.empty());
            // A missing entry becomes an empty string, which fails the comparison.
            EXPECT_EQ(Trousseau_Lire(cle).value_or(QString()), mdp);
            continue;
        }
        // The first round left no message, so this one comes from the refusal. The assertion also
        // protects the access to element 0.
        ASSERT_EQ(Scripts().messages.size(), 1u);
        const auto& m = Scripts().messages[0];
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Trousseau de mots de passe"));
        // Only the fixed beginning is compared; the rest of the sentence is left open.
        EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Le mot de passe n'a pas pu être gardé dans le trousseau de mots de passe : le ")))
            << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(QStringLiteral("Il reste en mémoire jusqu'à la fermeture du programme")));
        EXPECT_EQ(m.icone(), vbExclamation);
    }
    trousseau.oublier();
}
