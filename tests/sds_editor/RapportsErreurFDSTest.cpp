// The editor's error reports: a failure met in a command pressed with the keyboard ("Ouvrir une
// FDS existante", "Envoyer la FDS") is reported with a number and French words, as the other
// windows report theirs, and the editor goes on.
#include "EditeurFDS.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "sds_document/Envoi_FDS_Email.h"
#include "sds_editor/FDS_Publiee.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

using namespace ConfigUtilisateur;

namespace {
// The scripted seam, with the file and password boxes failing as `panne` says.
class DialoguesEnPanne : public FournisseurDialogues {
public:
    // Called first in the file and password boxes. It has to be set before either box opens,
    // because calling an empty std::function throws std::bad_function_call, which would be a
    // different failure from the one under test.
    std::function<void()> panne;
    int message(const QString& t, int s, const QString& titre) override { return Scripts().message(t, s, titre); }
    QString saisie(const QString& i, const QString& t, const QString& d) override { return Scripts().saisie(i, t, d); }
    // When panne throws, the scripted answer is never asked for, so the test queues no file name.
    QString ouvrirFichier(const DemandeFichier& d) override {
        panne();
        return Scripts().ouvrirFichier(d);
    }
    QString enregistrerFichier(const DemandeFichier& d) override { return Scripts().enregistrerFichier(d); }
    QString choisirDossier(const QString& t, const QString& d) override { return Scripts().choisirDossier(t, d); }
    bool choisirCouleur(QColor& c, const QList<QColor>& p) override { return Scripts().choisirCouleur(c, p); }
    bool choisirPolice(QFont& p) override { return Scripts().choisirPolice(p); }
    QString motDePasse(const QString& i, const QString& t) override {
        panne();
        return Scripts().motDePasse(i, t);
    }
};
}  // namespace

class RapportsErreurFDSTest : public EditeurFDSTest {};

TEST_F(RapportsErreurFDSTest, AFailureInACommandIsNumberedAndWordedAsTheOtherWindowsReportIt) {
    // A mailing that reaches the password box: server, user, sender, a published sheet, a
    // ticked recipient.
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ServeurSMTP, QStringLiteral("127.0.0.1:1")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, UtilisateurSMTP, QStringLiteral("labo")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, EMail, QStringLiteral("fds@labo.fr")));
    ASSERT_TRUE(QDir().mkpath(Chemin_FDS));
    {
        // The inner block closes the file as pdf goes out of scope, so its bytes are written out
        // before the editor opens.
        QFile pdf(Chemin_FDS + QStringLiteral("Fiche.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.3\n");
    }
    auto panne = std::make_unique<DialoguesEnPanne>();
    // Ownership moves to InstallerDialogues on the next line. This raw pointer stays usable for
    // changing panne until the scripted provider is put back at the end of the test.
    DialoguesEnPanne* seam = panne.get();
    std::unique_ptr<FournisseurDialogues> scripts = InstallerDialogues(std::move(panne));

    struct Cas {
        const char* nom;
        std::function<void()> echec;
        QString debut;
    };
    // The two cases differ in where the words come from: bad_alloc gives number 7 with fixed
    // French words, while runtime_error gives number 51 with its own what() text in the brackets.
    const Cas cas[] = {
        {"lack of memory", [] { throw std::bad_alloc(); }, QStringLiteral("Erreur n°7 (Mémoire insuffisante) ")},
        {"another failure", [] { throw std::runtime_error("trousseau abîmé"); }, QStringLiteral("Erreur n°51 (trousseau abîmé) ")},
    };
    editer([&](frmFDS& e) {
        QApplication::setActiveWindow(&e);
        e.fgdEmail->setTextMatrix(0, 1, QStringLiteral("client@exemple.fr"));
        e.fgdEmail->setTextMatrix(0, 3, QStringLiteral("þ"));
        // The file stands as this label's publication of the sheet shown: no question before
        // the sending.
        ASSERT_TRUE(Noter_Publication_FDS(e, Chemin_FDS_Publiee()));
        // The first button fails through ouvrirFichier, the second through motDePasse. With two
        // failures each, the loops make four presses.
        const std::pair<QPushButton*, QString> commandes[] = {{e.cmdOpenPDF, QStringLiteral("cmdOpenPDF_Click")},
                                                              {e.cmdSendFDS, QStringLiteral("cmdSendFDS_Click")}};
        for (const Cas& c : cas)
            for (const auto& [bouton, procedure] : commandes) {
                SCOPED_TRACE(std::string(c.nom) + " " + procedure.toStdString());
                // Emptied before each press, so the count of one below covers this press alone.
                Scripts().messages.clear();
                seam->panne = c.echec;
                // A widget on a hidden tab page cannot take the focus, so the page holding the
                // button is brought to the front first.
                for (int i = 0; i < e.sstFDS->count(); ++i)
                    if (e.sstFDS->widget(i)->isAncestorOf(bouton)) e.sstFDS->setCurrentIndex(i);
                bouton->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), bouton);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                // A failed ASSERT returns from the lambda only, not from the test body, so the
                // provider can still be restored after editer.
                ASSERT_EQ(Scripts().messages.size(), 1u);
                const MessageEnregistre& m = Scripts().messages[0];
                // For the first press the whole text is "Erreur n°7 (Mémoire insuffisante) ", a
                // line break, then "dans la procédure cmdOpenPDF_Click du module frmFDS."
                EXPECT_EQ(m.texte, c.debut + QStringLiteral("\r\ndans la procédure ") + procedure + QStringLiteral(" du module frmFDS."));
                EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur d'exécution"));
                EXPECT_EQ(m.icone(), vbCritical);
                EXPECT_TRUE(e.isVisible());
            }
    });
    // The failing provider handed back here is destroyed at once, so seam must not be used after
    // this line.
    InstallerDialogues(std::move(scripts));
}
