// A settings file that cannot be written under the preferences and the toolbar: each refused
// change is told once with its reason and nothing is claimed. A setting of the program stays as
// stored and the window shows it; a default of the next start that the label takes (the
// system, the name of the EC number, the size of the signal word...) is applied to the label
// all the same and only not kept.
#include "FenetresShell.h"
#include "DisquePlein.h"

#include "document/Etat.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/ListesFichiers.h"
#include "platform/RuntimeVB.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "shell_services/ToolTips.h"
#include "shell_services/frmPref.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace ConfigUtilisateur;

class ReglagesRefusesTest : public FenetresShellTest {
protected:
    // The one message of a refused write.
    void attendreRefus(const char* raison) {
        ASSERT_EQ(Scripts().messages.size(), 1u);
        const auto& m = Scripts().messages[0];
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Réglages"));
        EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Le réglage n'a pas pu être enregistré : ") + QString::fromUtf8(raison)))
            << m.texte.toStdString();
        EXPECT_EQ(m.icone(), vbExclamation);
        Scripts().messages.clear();
    }
    // The same, for a change that the label keeps for this session.
    void attendreRefusSession(const char* raison) {
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_TRUE(Scripts().messages[0].texte.endsWith(
            QStringLiteral("Le changement vaut pour cette session et ne sera pas retenu au prochain démarrage.")))
            << Scripts().messages[0].texte.toStdString();
        attendreRefus(raison);
    }
};

TEST_F(ReglagesRefusesTest, ARefusedChangeIsToldOnceAndTheWindowShowsWhatIsStored) {
    frmKordavin* f = demarrer();
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("7")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ShowToolTip, QStringLiteral("1")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SystemeSGH, QStringLiteral("1")));
    Systeme_SGH = QStringLiteral("1");
    // A zone font other than the default, so that the defaults would change something.
    Police_Nom[0] = QStringLiteral("Liberation Sans");
    ASSERT_TRUE(EcrireINI(Fichier_INI, SectionPolice(0), PoliceNom, Police_Nom[0]));
    const std::vector<QString> noms(Police_Nom.begin(), Police_Nom.end());
    const std::vector<QString> couleurs(Police_Couleur.begin(), Police_Couleur.end());
    const QString stockage = Chemin_Stockage;
    const QString autreDossier = chemin(QStringLiteral("autre-stockage"));
    QDir().mkpath(autreDossier);

    struct Panne {
        const char* nom;
        const char* raison;
        // Makes the settings file unwritable for the life of the object (root included).
        std::function<std::shared_ptr<void>()> installer;
    };
    const Panne pannes[] = {
        {"read-only settings file", "Permission refusée : le fichier est en lecture seule", [] {
             // The settings layer keeps a file without its owner's write bit as it is, for root too.
             QFile::setPermissions(Fichier_INI, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
             return std::shared_ptr<void>(nullptr, [](void*) {
                 QFile::setPermissions(Fichier_INI, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             });
         }},
        {"full disk", "Le disque est plein", [] { return std::shared_ptr<void>(new DisquePlein(64), [](void* d) { delete static_cast<DisquePlein*>(d); }); }},
    };
    struct Changement {
        const char* nom;
        std::function<void(frmPref&)> faire;
        std::function<void(frmPref&)> verifier;  // what is stored is shown and in force
    };
    const std::vector<Changement> changements = {
        {"tooltips off", [](frmPref& p) { p.chkToolTip->setChecked(false); },
         [](frmPref& p) { EXPECT_TRUE(p.chkToolTip->isChecked()); EXPECT_FALSE(GetToolTipOff()); }},
        {"count of recent files", [](frmPref& p) { p.cboMROF->setCurrentIndex(9); },
         [](frmPref& p) { EXPECT_EQ(p.cboMROF->currentText(), QStringLiteral("7")); EXPECT_EQ(Nb_Fichiers_Recents, 7); }},
        {"recent files hidden", [](frmPref& p) { p.chkMROF->setChecked(false); },
         [](frmPref& p) { EXPECT_TRUE(p.chkMROF->isChecked()); EXPECT_TRUE(p.cboMROF->isEnabled()); }},
        {"storage folder", [&autreDossier](frmPref& p) {
             p.dibKordavin->setPath(autreDossier);
             p.cmdSaveDIR_Click();
         }, [&stockage](frmPref&) {
             EXPECT_EQ(Chemin_Stockage, stockage);
             EXPECT_EQ(Chemin_FDS, stockage + QStringLiteral("FDS/"));
             EXPECT_EQ(Chemin_BMP, stockage + QStringLiteral("BMP/"));
         }},
    };

    for (const Panne& panne : pannes) {
        SCOPED_TRACE(panne.nom);
        for (const Changement& c : changements) {
            SCOPED_TRACE(c.nom);
            frmPref p;
            IniFile::viderCache();
            const QByteArray avant = octetsReglages();
            {
                const std::shared_ptr<void> enPanne = panne.installer();
                c.faire(p);
            }
            attendreRefus(panne.raison);
            EXPECT_TRUE(Scripts().messages.empty());
            c.verifier(p);
            IniFile::viderCache();
            EXPECT_EQ(octetsReglages(), avant);
            // Opened again, the window shows the same.
            frmPref relue;
            c.verifier(relue);
            relue.reject();
            p.reject();
            EXPECT_TRUE(Scripts().messages.empty());
        }
    }

    // The fonts of the label's zones, defaults of the next labels as the size of the signal
    // word: the label takes them, the refusal is told once, the file keeps what it stored.
    const std::vector<Changement> polices = {
        {"font of zone 3", [](frmPref& p) {
             QFont police(QStringLiteral("Liberation Serif"));
             police.setPointSizeF(10.5);
             Scripts().polices.push_back(police);
             p.imgFontETQ_Click(3);
         }, [](frmPref&) {
             EXPECT_EQ(Police_Nom[3], QStringLiteral("Liberation Serif"));
             EXPECT_EQ(Police_Taille[3], QStringLiteral("10.5"));
         }},
        {"colour of zone 5", [](frmPref& p) {
             p.optPref[1]->setChecked(true);
             Scripts().couleurs.push_back(QColor(255, 0, 0));
             p.imgFontETQ_Click(5);
             p.optPref[0]->setChecked(true);
         }, [](frmPref& p) {
             EXPECT_EQ(Police_Couleur[5], QString::number(CouleurVB(QColor(255, 0, 0))));
             EXPECT_EQ(p.shpFontColor[5]->FillColor(), CouleurVB(QColor(255, 0, 0)));
         }},
        {"default fonts", [](frmPref& p) { p.cmdFontDefaut_Click(); }, [](frmPref& p) {
             for (size_t n = 0; n < 12; ++n) EXPECT_EQ(Police_Nom[n], PoliceNomDefaut) << n;
             EXPECT_EQ(Police_Couleur[5], PoliceCouleurDefaut);
             EXPECT_EQ(p.shpFontColor[5]->FillColor(), int(CLng(Val(PoliceCouleurDefaut))));
         }},
    };
    for (const Panne& panne : pannes) {
        SCOPED_TRACE(panne.nom);
        for (const Changement& c : polices) {
            SCOPED_TRACE(c.nom);
            // The fonts as stored before each change.
            for (size_t n = 0; n < 12; ++n) {
                Police_Nom[n] = noms[n];
                Police_Couleur[n] = couleurs[n];
            }
            frmPref p;
            IniFile::viderCache();
            const QByteArray avant = octetsReglages();
            {
                const std::shared_ptr<void> enPanne = panne.installer();
                c.faire(p);
            }
            attendreRefusSession(panne.raison);
            c.verifier(p);
            IniFile::viderCache();
            EXPECT_EQ(octetsReglages(), avant);
            p.reject();
            EXPECT_TRUE(Scripts().messages.empty());
        }
    }

    // The system, from the preferences and from the toolbar's switch: the label takes it, the
    // refusal is told once, the file keeps the system stored.
    QAction* sgh = f->tlbMenu->Button(QStringLiteral("SGH"));
    ASSERT_NE(sgh, nullptr);
    for (const Panne& panne : pannes) {
        SCOPED_TRACE(panne.nom);
        IniFile::viderCache();
        const QByteArray avant = octetsReglages();
        {
            frmPref p;
            {
                const std::shared_ptr<void> enPanne = panne.installer();
                p.optSGH[0]->setChecked(true);
            }
            SCOPED_TRACE("preferences");
            attendreRefusSession(panne.raison);
            EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
            EXPECT_TRUE(BarreOutils::Pressed(sgh));
            EXPECT_FALSE(f->sstCE->isHidden());
            frmPref relue;  // shows the system in force
            EXPECT_TRUE(relue.optSGH[0]->isChecked());
            relue.reject();
            p.reject();
        }
        // Back to the system stored: nothing to write, nothing to tell.
        BarreOutils::setPressed(sgh, false);
        f->tlbMenu_ButtonClick(sgh);
        EXPECT_TRUE(Scripts().messages.empty());
        EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
        {
            const std::shared_ptr<void> enPanne = panne.installer();
            BarreOutils::setPressed(sgh, true);
            f->tlbMenu_ButtonClick(sgh);
        }
        SCOPED_TRACE("toolbar");
        attendreRefusSession(panne.raison);
        EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
        EXPECT_TRUE(BarreOutils::Pressed(sgh));
        EXPECT_FALSE(f->sstCE->isHidden());
        BarreOutils::setPressed(sgh, false);
        f->tlbMenu_ButtonClick(sgh);
        EXPECT_TRUE(Scripts().messages.empty());
        EXPECT_FALSE(f->sstSGH->isHidden());
        IniFile::viderCache();
        EXPECT_EQ(octetsReglages(), avant);
        EXPECT_EQ(reglage(Preferences, SystemeSGH), QStringLiteral("1"));
    }
}

TEST_F(ReglagesRefusesTest, MailSettingsRefusedAtClosingAreTold) {
    demarrer();
    {
        frmPref p;
        p.txtEMAIL[0]->setText(QStringLiteral("labo@exemple.fr"));
        p.txtEMAIL[1]->setText(QStringLiteral("smtp.exemple.fr"));
        DisquePlein plein(64);
        p.reject();
    }
    attendreRefus("Le disque est plein");
    IniFile::viderCache();
    EXPECT_EQ(reglage(Preferences, EMail), QString());
}

TEST_F(ReglagesRefusesTest, MainWindowDefaultsRefusedAreToldAndTakenByTheLabel) {
    frmKordavin* f = demarrer();
    struct Changement {
        const char* nom;
        std::function<void()> faire;
        std::function<void()> verifier;  // the window and the label show the change
    };
    const int nomCE = f->cboNumCE->currentIndex();
    const QString legendeCE = f->lblNumero[2]->text();
    const bool pictosFDS = f->chkPictoFDS->isChecked();
    const QString tailleAvertissement = Police_Taille[11];
    const int curseur = f->sldSizeWarning->value();
    const QString titre = f->fgdEntete->TextMatrix(1, 12);
    const std::vector<Changement> changements = {
        {"name of the EC number", [&] { f->cboNumCE->setCurrentIndex(nomCE == 0 ? 1 : 0); },
         [&] {
             EXPECT_EQ(f->cboNumCE->currentIndex(), nomCE == 0 ? 1 : 0);
             EXPECT_NE(f->lblNumero[2]->text(), legendeCE);
             EXPECT_EQ(f->lblNumero[2]->text(), f->cboNumCE->currentText() + QStringLiteral(" :"));
         }},
        {"barcode type", [&] { f->optCodBar[3]->setChecked(true); }, [&] {
             EXPECT_TRUE(f->optCodBar[3]->isChecked());
             EXPECT_FALSE(f->fraCodBar[3]->isHidden());
         }},
        {"pictograms in the data sheet head", [&] { f->chkPictoFDS->setChecked(!pictosFDS); },
         [&] { EXPECT_EQ(f->chkPictoFDS->isChecked(), !pictosFDS); }},
        {"size of the warning text", [&] { f->sldSizeWarning->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         [&] {
             EXPECT_NE(f->sldSizeWarning->value(), curseur);
             EXPECT_EQ(Police_Taille[11], QString::number(f->sldSizeWarning->value()));
             EXPECT_NE(Police_Taille[11], tailleAvertissement);
         }},
        {"title of a component column", [&] {
             Scripts().saisies = {QStringLiteral("Toxique")};
             f->fgdEntete->setRow(1);
             f->fgdEntete->setCol(12);
             emit f->fgdEntete->DblClick();
             // The input box is recorded too: the refusal is what follows it.
             ASSERT_FALSE(Scripts().messages.empty());
             EXPECT_EQ(Scripts().messages.front().texte, QStringLiteral("Saisir le nouveau titre d'entête :"));
             Scripts().messages.erase(Scripts().messages.begin());
         }, [&] {
             EXPECT_NE(titre, QStringLiteral("Toxique"));
             EXPECT_EQ(f->fgdEntete->TextMatrix(1, 12), QStringLiteral("Toxique"));
         }},
    };
    for (const Changement& c : changements) {
        SCOPED_TRACE(c.nom);
        IniFile::viderCache();
        const QByteArray avant = octetsReglages();
        {
            DisquePlein plein(64);
            c.faire();
        }
        attendreRefusSession("Le disque est plein");
        c.verifier();
        IniFile::viderCache();
        EXPECT_EQ(octetsReglages(), avant);
    }
}

// Dragging a slider whose setting the file refuses (the size of the signal word, the heights
// of the barcode and of its text): the label follows the drag, and the refusal is told once
// for the drag, not at every step of it. A key on the focused slider is one change, told
// once too.
TEST_F(ReglagesRefusesTest, ASliderDraggedWithRefusedSettingsTellsTheRefusalOnce) {
    frmKordavin* f = demarrer();
    f->show();
    QApplication::setActiveWindow(f);
    struct Curseur {
        const char* nom;
        QSlider* curseur;
        std::function<QString()> suivi;  // what the label takes from it
    };
    const Curseur curseurs[] = {
        {"size of the warning text", f->sldSizeWarning, [] { return Police_Taille[11]; }},
        {"barcode height", f->sldDimCodeBarres[0], [f] { return QString::number(f->sldDimCodeBarres[0]->value()); }},
        {"barcode text height", f->sldDimCodeBarres[1], [f] { return QString::number(f->sldDimCodeBarres[1]->value()); }},
    };
    for (const Curseur& c : curseurs) {
        SCOPED_TRACE(c.nom);
        QSlider* s = c.curseur;
        // The tab that holds the slider, shown.
        for (QWidget* w = s; w; w = w->parentWidget())
            if (const int onglet = f->sstKordavin->indexOf(w); onglet >= 0) f->sstKordavin->setCurrentIndex(onglet);
        ASSERT_TRUE(s->isVisible());
        s->setValue(s->minimum() + 2);
        Scripts().messages.clear();
        IniFile::viderCache();
        const QByteArray avant = octetsReglages();
        const int depart = s->value();
        {
            DisquePlein plein(64);
            QStyleOptionSlider option;
            option.initFrom(s);
            option.orientation = s->orientation();
            option.minimum = s->minimum();
            option.maximum = s->maximum();
            option.sliderPosition = option.sliderValue = s->value();
            option.upsideDown = s->invertedAppearance() != (s->orientation() == Qt::Vertical);
            const QPoint poignee = s->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, s).center();
            const QPoint pas = s->orientation() == Qt::Horizontal ? QPoint(1, 0) : QPoint(0, s->invertedAppearance() ? 1 : -1);
            const int longueur = s->orientation() == Qt::Horizontal ? s->width() : s->height();
            QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, poignee);
            ASSERT_TRUE(s->isSliderDown());
            for (int k = 1; k <= 6; ++k) QTest::mouseMove(s, poignee + pas * (k * longueur / 20));
            QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, poignee + pas * (6 * longueur / 20));
        }
        EXPECT_GE(std::abs(s->value() - depart), 3);
        EXPECT_EQ(c.suivi(), QString::number(s->value()));
        attendreRefusSession("Le disque est plein");
        EXPECT_TRUE(Scripts().messages.empty());

        // A key on the focused slider.
        s->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), s);
        {
            DisquePlein plein(64);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        }
        EXPECT_EQ(c.suivi(), QString::number(s->value()));
        attendreRefusSession("Le disque est plein");
        IniFile::viderCache();
        EXPECT_EQ(octetsReglages(), avant);
    }
}
