// The main window's commands that open windows and outside pages.
#include "platform/Aide.h"
#include "FenetresShell.h"

#include "document/Etat.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmEtiquette.h"
#include "platform/ErreurVB.h"
#include "platform/version.h"
#include "shell_services/Pages_Externes.h"
#include "shell_services/frmAbout.h"
#include "substances/frmCAS.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

namespace {
// Wraps the scripted seam to note whether the floating label window was shown at each message.
class TemoinFenetre : public FournisseurDialogues {
public:
    std::vector<bool> etiquetteVisible;
    int message(const QString& t, int s, const QString& titre) override {
        etiquetteVisible.push_back(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());
        return Scripts().message(t, s, titre);
    }
    QString saisie(const QString& i, const QString& t, const QString& d) override { return Scripts().saisie(i, t, d); }
    QString ouvrirFichier(const DemandeFichier& d) override { return Scripts().ouvrirFichier(d); }
    QString enregistrerFichier(const DemandeFichier& d) override { return Scripts().enregistrerFichier(d); }
    QString choisirDossier(const QString& t, const QString& d) override { return Scripts().choisirDossier(t, d); }
    bool choisirCouleur(QColor& c, const QList<QColor>& p) override { return Scripts().choisirCouleur(c, p); }
    bool choisirPolice(QFont& p) override { return Scripts().choisirPolice(p); }
};
}  // namespace

class CommandesTest : public FenetresShellTest {};

TEST_F(CommandesTest, WebCommandsOpenTheirPagesOnLineAndNothingOffLine) {
    frmKordavin* f = demarrer();
    const std::vector<std::pair<void (frmKordavin::*)(), QString>> pages = {
        {&frmKordavin::Mnu_ECHA_Click, QStringLiteral("https://echa.europa.eu/fr/")},
        {&frmKordavin::Mnu_ICSC_Click, QStringLiteral("https://echa.europa.eu/fr/information-on-chemicals")},
        {&frmKordavin::Mnu_Radarire_Click, QStringLiteral("https://eur-lex.europa.eu/eli/reg/2008/1272/oj?locale=fr")},
    };
    for (const auto& [commande, adresse] : pages) (f->*commande)();
    ASSERT_EQ(ouvertes_.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ouvertes_[i].toString(), pages[i].second);
    EXPECT_TRUE(Scripts().messages.empty());

    // The maker's site has no public page: the help's about page opens, on line or not.
    f->Mnu_Web_Click();
    EXPECT_EQ(topics_, std::vector<int>{1300});

    enLigne_ = false;
    auto temoin = std::make_unique<TemoinFenetre>();
    TemoinFenetre* t = temoin.get();
    auto scripts = InstallerDialogues(std::move(temoin));
    for (const auto& [commande, adresse] : pages) (f->*commande)();
    // Off line too, the maker's entry opens the help's about page, without message.
    f->Mnu_Web_Click();
    auto remis = InstallerDialogues(std::move(scripts));
    EXPECT_EQ(topics_, (std::vector<int>{1300, 1300}));
    EXPECT_EQ(ouvertes_.size(), 3u);
    ASSERT_EQ(Scripts().messages.size(), 3u);
    for (const auto& m : Scripts().messages) {
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Accés Internet"));
        EXPECT_EQ(m.texte, QStringLiteral("Vous n'êtes pas actuellement connecté à Internet."));
        EXPECT_EQ(m.icone(), vbInformation);
    }
    EXPECT_EQ(t->etiquetteVisible, std::vector<bool>(3, false));
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
}

// The version texts from the three numbers: the about box gives all three, the colour
// dialog's title the major and minor only, whatever the revision.
TEST(TextesVersion, AboutBoxAndColourDialogTitle) {
    const struct {
        NumerosVersion version;
        const char* aPropos;
        const char* couleur;
    } cas[] = {
        {{1, 0, 0}, "Version 1.0.0", "Kordavin v.1.0 - Choix de la couleur"},
        {{1, 2, 3}, "Version 1.2.3", "Kordavin v.1.2 - Choix de la couleur"},
        {{2, 10, 0}, "Version 2.10.0", "Kordavin v.2.10 - Choix de la couleur"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.aPropos);
        EXPECT_EQ(frmAbout::Texte_Version(c.version), QString::fromUtf8(c.aPropos));
        EXPECT_EQ(Titre_Choix_Couleur(c.version), QString::fromUtf8(c.couleur));
    }
}

TEST_F(CommandesTest, AboutBoxShowsVersionHidesTheLabelWindowAndClosesOnEnterAndEsc) {
    frmKordavin* f = demarrer();
    int vus = 0;
    for (int touche : {Qt::Key_Return, Qt::Key_Escape}) {
        script_ = [&, touche](QDialog& d) {
            ++vus;
            auto& a = static_cast<frmAbout&>(d);
            EXPECT_EQ(a.windowTitle(), QStringLiteral("À propos de Kordavin"));
            // The program is version 1.0.0: the revision is always given.
            EXPECT_EQ(a.lblVersion->text(), QStringLiteral("Version 1.0.0"));
            EXPECT_TRUE(Titre_Application.contains(QStringLiteral("v.") + Version_Programme() + QStringLiteral(" - ")));
            EXPECT_TRUE(a.lblDescription[3]->text().contains(QStringLiteral("2020/878")));
            EXPECT_FALSE(frmEtiquette::instance()->isVisible());
            if (touche == Qt::Key_Return) captureEcran(&d, QStringLiteral("apropos"));
            QTest::keyClick(&d, Qt::Key(touche));
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Accepted);
        };
        f->Mnu_About_Click();
        EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    }
    EXPECT_EQ(vus, 2);

    // The program has no public site: on line or off, the first link opens the help's about
    // page and the second the help's contents, nothing goes to the browser and no message is
    // shown. F1 closes the label window and opens the about page.
    for (bool enLigne : {true, false}) {
        SCOPED_TRACE(enLigne);
        enLigne_ = enLigne;
        topics_.clear();
        script_ = [&](QDialog& d) {
            auto& a = static_cast<frmAbout&>(d);
            a.lblWeb_Click();
            a.lblWWWkordavin_Click();
            QTest::keyClick(&d, Qt::Key_F1);
        };
        f->Mnu_About_Click();
        EXPECT_TRUE(ouvertes_.empty());
        EXPECT_EQ(topics_, (std::vector<int>{1300, 0, 1300}));
        EXPECT_TRUE(Scripts().messages.empty());
        EXPECT_FALSE(f->Mnu_Etiquette->isChecked());
    }
}

TEST_F(CommandesTest, PreferencesEntryTogglesAndTheOpenWindowCloses) {
    frmKordavin* f = demarrer();
    script_ = [&](QDialog& d) {
        EXPECT_TRUE(f->Mnu_Pref->isChecked());
        // The entry clicked while ticked closes the window.
        f->Mnu_Pref_Click();
        EXPECT_FALSE(d.isVisible());
    };
    f->Mnu_Pref_Click();
    EXPECT_EQ(fenetresOuvertes_, std::vector<QString>{QStringLiteral("frmPref")});
    EXPECT_FALSE(f->Mnu_Pref->isChecked());
}

TEST_F(CommandesTest, OpenSafetyDataSheetProposesTheLabelNameAndOpensTheReader) {
    frmKordavin* f = demarrer();
    Fichier_Etiquette = QStringLiteral("Inconnu.sgh");
    Scripts().fichiers.push_back(QString());   // cancelled
    f->Mnu_OpenFDS_Click();
    EXPECT_EQ(f->cdgOpenFile.FileName, QStringLiteral("Inconnu.pdf"));
    EXPECT_EQ(f->cdgOpenFile.InitDir, Chemin_FDS);
    EXPECT_TRUE(Scripts().messages.empty());
    EXPECT_TRUE(ouvertes_.empty());

    const QString pdf = ecrireFichier(QStringLiteral("fds/Acétone.pdf"), "%PDF-1.4\n");
    Scripts().fichiers.push_back(pdf);
    f->Mnu_OpenFDS_Click();
    ASSERT_EQ(ouvertes_.size(), 1u);
    EXPECT_EQ(ouvertes_[0], QUrl::fromLocalFile(pdf));

    Scripts().fichiers.push_back(chemin(QStringLiteral("fds/absent.pdf")));
    f->Mnu_OpenFDS_Click();
    ASSERT_EQ(Scripts().messages.size(), 1u);
    EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Le fichier sélectionné n'existe pas\r\ndans le répertoire choisi."));
    EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Erreur sur fichier"));
    EXPECT_EQ(Scripts().messages[0].icone(), vbCritical);
    EXPECT_EQ(ouvertes_.size(), 1u);

    // A desktop without a program that reads PDF files: told, as the published sheet's opening
    // tells it.
    Scripts().messages.clear();
    bureauAccepte_ = false;
    Scripts().fichiers.push_back(pdf);
    f->Mnu_OpenFDS_Click();
    EXPECT_EQ(ouvertes_.size(), 2u);
    ASSERT_EQ(Scripts().messages.size(), 1u);
    EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Le fichier ") + pdf +
                  QStringLiteral(" n'a pas été ouvert : aucun lecteur de PDF n'est installé sur ce bureau, ou aucun n'est choisi pour "
                                 "les documents PDF (type application/pdf).\r\nInstallez un lecteur de PDF (Evince, Okular, Atril, "
                                 "qpdfview...) ou choisissez-en un pour ce type de fichier."));
    EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Lecteur de PDF"));
}

TEST_F(CommandesTest, HelpContentsAndIndexCloseTheFloatingLabelWindow) {
    frmKordavin* f = demarrer();
    for (auto commande : {&frmKordavin::Mnu_Help_Contents_Click, &frmKordavin::Mnu_Help_Index_Click}) {
        frmEtiquette::Show();
        ASSERT_TRUE(f->Mnu_Etiquette->isChecked());
        (f->*commande)();
        EXPECT_FALSE(f->Mnu_Etiquette->isChecked());
        EXPECT_FALSE(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());
    }
    // The contents go through the help viewer as topic 0; the index opens the help window
    // on its Index tab.
    EXPECT_EQ(topics_, (std::vector<int>{0}));
    EXPECT_NE(Fenetre_Aide(), nullptr);
    Fermer_Aide();
}

TEST_F(CommandesTest, ReportedModalCommandGivesTheStepAndSkipsTheRest) {
    frmKordavin* f = demarrer();
    script_ = [](QDialog&) { throw ErreurVB(CodeErreurVB::FichierIntrouvable, QStringLiteral("Fichier introuvable")); };
    EXPECT_FALSE(Afficher_Modale_Signalee<QDialog>(QStringLiteral("Mnu_Print_Click")));
    ASSERT_EQ(Scripts().messages.size(), 1u);
    EXPECT_EQ(Scripts().messages[0].texte,
              QStringLiteral("Erreur n°53 : Fichier introuvable\r\nà la ligne 1dans la procédure Mnu_Print_Click du module frmKordavin."));
    EXPECT_EQ(Scripts().messages[0].icone(), vbCritical);
    EXPECT_EQ(Scripts().messages[0].titre, QString());
    // The label window is not shown again after the failure.
    EXPECT_FALSE(frmEtiquette::instance()->isVisible());
    EXPECT_TRUE(f->Mnu_Etiquette->isChecked());

    script_ = nullptr;
    EXPECT_TRUE(Afficher_Modale_Signalee<QDialog>(QStringLiteral("Mnu_Print_Click")));
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    EXPECT_EQ(Scripts().messages.size(), 1u);
}

// A lack of memory or another failure is numbered as the other handlers' reports number it.
TEST_F(CommandesTest, ReportedModalCommandNumbersEveryKindOfFailure) {
    demarrer();
    const std::pair<std::function<void()>, const char*> cas[] = {
        {[] { throw std::bad_alloc(); }, "Erreur n°7 : Mémoire insuffisante"},
        {[] { throw std::runtime_error("table abîmée"); }, "Erreur n°51 : table abîmée"},
    };
    for (const auto& [echec, debut] : cas) {
        Scripts().messages.clear();
        script_ = [&echec](QDialog&) { echec(); };
        EXPECT_FALSE(Afficher_Modale_Signalee<QDialog>(QStringLiteral("Mnu_Print_Click")));
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].texte,
                  QString::fromUtf8(debut) + QStringLiteral("\r\nà la ligne 1dans la procédure Mnu_Print_Click du module frmKordavin."));
    }
    script_ = nullptr;
}

TEST_F(CommandesTest, EnterInAFieldPressesNoButtonOfTheSubstanceOrPreferencesWindow) {
    // Qt would make the first push button of a shown dialog its default, and Enter in a field
    // would press it ("Effacer (F3)" erases the search of the substance window).
    frmKordavin* f = demarrer();
    InstallerExecuteurModal({});
    int vues = 0;
    const auto verifier = [&](QLineEdit* champ) {
        QDialog* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ++vues;
        for (QPushButton* b : d->findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
        champ->setFocus();
        champ->setText(QStringLiteral("acét"));
        QTest::keyClick(champ, Qt::Key_Return);
        EXPECT_EQ(champ->text(), QStringLiteral("acét"));
        EXPECT_TRUE(d->isVisible());
        d->reject();
    };
    QTimer::singleShot(0, [&] { verifier(frmCAS::instance()->txtSub); });
    f->Mnu_CAS_Click();
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        verifier(p->findChildren<QLineEdit*>().value(0));
    });
    f->Mnu_Pref_Click();
    EXPECT_EQ(vues, 2);
}

TEST_F(CommandesTest, RealModalLoopEndsWhenTheWindowCloses) {
    frmKordavin* f = demarrer();
    InstallerExecuteurModal({});
    bool ouverte = false;
    // Closes whatever dialog is shown; tries again until one is.
    std::function<void()> fermer = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                ouverte = true;
                EXPECT_FALSE(frmEtiquette::instance()->isVisible());
                d->reject();
                return;
            }
        QTimer::singleShot(10, fermer);
    };
    for (auto commande : {&frmKordavin::Mnu_About_Click, &frmKordavin::Mnu_Test_Click, &frmKordavin::Mnu_Kill_Click,
                          &frmKordavin::Mnu_Pref_Click}) {
        ouverte = false;
        QTimer::singleShot(0, fermer);
        (f->*commande)();
        EXPECT_TRUE(ouverte);
        EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    }
    EXPECT_FALSE(f->Mnu_Pref->isChecked());
    EXPECT_FALSE(f->Mnu_Test->isChecked());
}
