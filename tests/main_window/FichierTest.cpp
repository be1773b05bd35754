// The label file commands as a user drives them: saving, opening, new label, recent files,
// Quit; the working document that keeps edits inside the label being edited; damaged files.
#include "DisquePlein.h"
#include "FenetrePrincipale.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "document/modMEB.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "label_render/Etiquette_Portrait.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/ListesFichiers.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"
#include "shell_services/frmCorbeille.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <functional>
#include <memory>

using namespace ConfigUtilisateur;

namespace {
const QString S = Chr(160);
const QString kSauvegarde = QStringLiteral("Kordavin - Sauvegarde");

class FichierTest : public FenetrePrincipaleTest {
protected:
    frmKordavin* f = nullptr;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        Reponse_Scriptee_Etat_Physique = [](const QString&, const QStringList& o) { return o.value(0); };
    }
    void TearDown() override {
        Reponse_Scriptee_Etat_Physique = nullptr;
        FenetrePrincipaleTest::TearDown();
    }
    void lancer(const QString& ligneCommande = QString()) { f = demarrer(ligneCommande); }
    // Closes every window, as the end of the program does, without the closing questions.
    void fermer() {
        f->Terminer_Application();
        frmKordavin::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = nullptr;
    }
    QString doc() const { return Chemin_Document_Etiquette(); }
    QString etiquette(const QString& nom) const { return stockage_ + nom; }
    QString valeur(const QString& fichier, const QString& section, const QString& cle) {
        IniFile::viderCache();
        return LireINI(fichier, section, cle);
    }
    void cocherClasse(const QString& code) {
        const int n = Numero_Noeud_Classe(code);
        ASSERT_NE(n, 0) << code.toStdString();
        f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
    }
    int item(int liste, const QString& code) { return int(Codes_Liste(liste).indexOf(code)); }
    bool modifie() const { return f->Caption().endsWith(QLatin1Char('*')); }
    void ouvrir(const QString& chemin) {
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open_Click();
    }
};

}  // namespace

TEST_F(FichierTest, LabelWithEveryKindOfContentComesBackWhole) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString cheminLogo = chemin(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(cheminLogo));

    lancer();
    remplir(f, cheminLogo);
    // Classes, statements ticked and reworded.
    cocherClasse(QStringLiteral("Flam. Liq. 3"));
    cocherClasse(QStringLiteral("Skin Corr. 1A"));
    const int h400 = item(9, QStringLiteral("H400"));
    ASSERT_GE(h400, 0);
    f->lstS[9]->setSelected(h400, true);
    f->lstS[9]->setListIndex(h400);
    f->txtModifPhrasesHP->setPlainText(QStringLiteral("H400 : Très toxique\npour les poissons"));
    f->cmdValidMention->click();
    // A component and a data-sheet section, as the components grid and the data-sheet
    // editor write them into the label being edited.
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("Composant0"), QStringLiteral("Denomination"), QStringLiteral("Acide")));
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("Composant0"), QStringLiteral("CAS"), QStringLiteral("64-19-7")));
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_2"), QStringLiteral("Révision 3")));

    const std::array<QString, 12> pictos = Pictogrammes;
    const int avertissement = f->cboWarning->currentIndex();
    std::vector<bool> coches;
    for (int L = 0; L < 13; ++L)
        for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k) coches.push_back(f->lstS[size_t(L)]->Selected(k));

    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Acide acétique.sgh"));
    ASSERT_TRUE(QFile::exists(fichier)) << dialogues().textes().size();
    EXPECT_FALSE(modifie());
    EXPECT_TRUE(QFile::exists(Chemin_BMP + QStringLiteral("Acide acétique.bmp")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), fichier);
    const QByteArray premier = lireOctets(fichier);
    EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Révision 3"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Densité")), QStringLiteral("1,05") + S);
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Pouvoir rotatoire")), S + QStringLiteral("à 20 °C"));

    // A fresh program opens it from the command line.
    fermer();
    lancer(fichier);
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Acide acétique.sgh"));
    EXPECT_FALSE(modifie());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide acétique"));
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("Vinaigre\nglacial"));
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("Chimie & Cie\nService qualité"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("1 rue des Acides\n75000 Paris"));
    EXPECT_EQ(Chemin_Logo, cheminLogo);
    EXPECT_TRUE(f->picLogoHidden->HasPicture());
    EXPECT_EQ(f->sldLogo->value(), 3);
    EXPECT_TRUE(f->optSubstance[1]->isChecked());
    EXPECT_EQ(f->txtData[3]->text(), QStringLiteral("1,05"));
    EXPECT_EQ(f->txtData[4]->text(), QString());
    EXPECT_EQ(f->txtData[5]->text(), QString());
    EXPECT_EQ(f->txtData[6]->text(), QStringLiteral("à 20 °C"));
    EXPECT_EQ(f->mebCAS_EINECS[0]->ClipText().trimmed(), QStringLiteral("64-19-7"));
    EXPECT_EQ(f->txtRef[1]->text(), QStringLiteral("L2026"));
    EXPECT_EQ(f->cboPosQuantite->currentIndex(), 1);
    EXPECT_TRUE(f->optCapacite[2]->isChecked());
    EXPECT_TRUE(f->optFormat[1]->isChecked());
    EXPECT_EQ(Largeur_Etiquette, 123);
    EXPECT_EQ(Hauteur_Etiquette, 98);
    EXPECT_EQ(f->vsbYHP[3]->value(), 2);
    EXPECT_FALSE(f->chkViewComposants[2]->isChecked());
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("Acide"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 3), QStringLiteral("64-19-7"));
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(Pictogrammes[i], pictos[i].toLower()) << i;
    EXPECT_FALSE(f->chkLabelPicto[7]->isChecked());
    EXPECT_EQ(f->txtLabelPicto[6]->toPlainText(), QStringLiteral("Inflammable"));
    EXPECT_TRUE(f->chkProtec[2]->isChecked());
    EXPECT_EQ(f->cboWarning->currentIndex(), avertissement);
    EXPECT_TRUE(f->optColorWarng[1]->isChecked());
    EXPECT_TRUE(f->optPosWarning[1]->isChecked());
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 3"))));
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Skin Corr. 1A"))));
    size_t n = 0;
    for (int L = 0; L < 13; ++L)
        for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k, ++n)
            EXPECT_EQ(f->lstS[size_t(L)]->Selected(k), coches[n]) << L << "-" << k;
    EXPECT_EQ(f->lstS[9]->List(h400), QStringLiteral("H400 : Très toxique") + S + QStringLiteral("pour les poissons"));
    EXPECT_EQ(f->cboLangue[0]->currentIndex(), 3);
    EXPECT_TRUE(f->optCode[7]->isChecked());
    EXPECT_FALSE(f->chkTitreHP[1]->isChecked());
    EXPECT_TRUE(f->chkMentions_Groupees[1]->isChecked());
    EXPECT_TRUE(f->optCodBar[2]->isChecked());
    EXPECT_TRUE(f->optCodBar_Rot[1]->isChecked());
    EXPECT_EQ(f->txtCodBar[0]->text(), QStringLiteral("ABC-123"));
    EXPECT_TRUE(f->chkCodBar[0]->isChecked());
    EXPECT_EQ(f->sldDimCodeBarres[0]->value(), 30);
    EXPECT_EQ(Police_Nom[3], QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Police_Taille[3], QStringLiteral("11"));
    EXPECT_EQ(Police_Gras[5], QStringLiteral("1"));
    EXPECT_TRUE(Etiquette_Prete);

    // Saved again, it is the same file.
    f->Mnu_Save_Click();
    const QStringList apres = QString::fromLatin1(lireOctets(fichier)).split(QStringLiteral("\r\n"));
    const QStringList avant = QString::fromLatin1(premier).split(QStringLiteral("\r\n"));
    EXPECT_EQ(apres.size(), avant.size());
    for (qsizetype i = 0; i < std::min(apres.size(), avant.size()); ++i)
        EXPECT_EQ(apres[i].toStdString(), avant[i].toStdString()) << "line " << i;
}

TEST_F(FichierTest, EditsGoOnlyIntoTheLabelBeingEdited) {
    // "a.sgh" holds the product "B", and another label "B.sgh" exists.
    const QByteArray b = etiquetteEntiere("[Substance]\r\nSubstance=B\r\n[DangerConseil]\r\nChecked7-3=1\r\n");
    const QString fichierB = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/B.sgh"), b);
    const QByteArray a = etiquetteEntiere("[Substance]\r\nSubstance=B\r\n");
    const QString fichierA = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/a.sgh"), a);
    lancer();
    ouvrir(fichierA);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("B"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("a.sgh"));
    EXPECT_FALSE(f->lstS[7]->Selected(3));

    f->lstS[7]->setSelected(0, true);
    f->lstS[7]->setSelected(0, false);
    f->lstS[8]->setSelected(1, true);
    f->lstS[8]->setListIndex(1);
    f->txtModifPhrasesHP->setPlainText(QStringLiteral("H... texte de l'utilisateur"));
    f->cmdValidMention->click();
    EXPECT_EQ(lireOctets(fichierB), b);
    EXPECT_EQ(lireOctets(fichierA), a);
    EXPECT_EQ(valeur(doc(), QStringLiteral("DangerConseil"), QStringLiteral("Checked8-1")), QStringLiteral("1"));

    // Typing the name of an existing label in a new label does not edit that label either.
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    f->Mnu_New_Click();
    QTest::keyClicks(f->txtName[0], QStringLiteral("B"));
    f->lstS[7]->setSelected(5, true);
    EXPECT_EQ(lireOctets(fichierB), b);

    // Save under the product name: "B.sgh" is another label, replaced only when the user says so.
    dialogues().reponses.push_back(vbNo);
    f->Mnu_Save_Click();
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("Le fichier : B.sgh existe déjà.\r\nVoulez-vous le remplacer ?"));
    EXPECT_EQ(lireOctets(fichierB), b);
    EXPECT_TRUE(modifie());

    // Answering No to the saving question leaves no trace of the edits on disk.
    dialogues().reponses.push_back(vbNo);
    f->Mnu_New_Click();
    EXPECT_EQ(lireOctets(fichierB), b);
    EXPECT_FALSE(f->lstS[7]->Selected(5));
}

TEST_F(FichierTest, UntitledEditsReachTheSavedFileAndNothingLeaksIntoTheNextLabel) {
    // An old scratch file of the storage folder is no source of anything.
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Inconnu.sgh"),
                  "[Polices]\r\nName0=Courier New\r\n[Composant0]\r\nDenomination=Vieux\r\n");
    lancer();
    EXPECT_EQ(Police_Nom[0], QStringLiteral("Tahoma"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QString());

    // Ticks, a component and the data-sheet section before the label has a name.
    f->lstS[7]->setSelected(2, true);
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("Composant0"), QStringLiteral("Denomination"), QStringLiteral("Eau")));
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_3"), QStringLiteral("Note")));
    QTest::keyClicks(f->txtName[0], QStringLiteral("Premier"));
    f->Mnu_Save_Click();
    const QString premier = etiquette(QStringLiteral("Premier.sgh"));
    EXPECT_EQ(valeur(premier, QStringLiteral("DangerConseil"), QStringLiteral("Checked7-2")), QStringLiteral("1"));
    EXPECT_EQ(valeur(premier, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Eau"));
    EXPECT_EQ(valeur(premier, QStringLiteral("FDS"), QStringLiteral("Sec16_3")), QStringLiteral("Note"));

    // The next label starts empty.
    f->Mnu_New_Click();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.back().texte.toStdString();
    EXPECT_FALSE(QFile::exists(doc()));
    EXPECT_FALSE(f->lstS[7]->Selected(2));
    QTest::keyClicks(f->txtName[0], QStringLiteral("Second"));
    f->Mnu_Save_Click();
    const QString second = etiquette(QStringLiteral("Second.sgh"));
    IniFile::viderCache();
    EXPECT_TRUE(IniFile::entrees(second, QStringLiteral("Composant0")).empty());
    EXPECT_TRUE(IniFile::entrees(second, QStringLiteral("FDS")).empty());
    EXPECT_EQ(valeur(second, QStringLiteral("DangerConseil"), QStringLiteral("Checked7-2")), QString());
    EXPECT_EQ(valeur(second, QStringLiteral("Polices"), QStringLiteral("Name0")), QStringLiteral("Tahoma"));
}

TEST_F(FichierTest, QuitWithSaveWritesTheWholeLabelUnderANewName) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Ethanol"));
    f->lstS[7]->setSelected(4, true);
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_2"), QStringLiteral("Révision")));
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("Composant0"), QStringLiteral("Denomination"), QStringLiteral("Eau")));
    const QString autre = chemin(QStringLiteral("ailleurs/Alcool.sgh"));
    QDir().mkpath(chemin(QStringLiteral("ailleurs")));

    // Yes to saving, a new name in another folder, then No to quitting.
    dialogues().reponses = {vbYes, vbNo};
    dialogues().fichiers.push_back(autre);
    f->Mnu_End_Click();
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[0].titre, kSauvegarde);
    EXPECT_EQ(dialogues().messages[1].titre, QStringLiteral("Kordavin - Quitter"));
    EXPECT_EQ(valeur(autre, QStringLiteral("DangerConseil"), QStringLiteral("Checked7-4")), QStringLiteral("1"));
    EXPECT_EQ(valeur(autre, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Révision"));
    EXPECT_EQ(valeur(autre, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Eau"));
    EXPECT_TRUE(QFile::exists(Chemin_BMP + QStringLiteral("Alcool.bmp")));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Alcool.sgh"));
    EXPECT_FALSE(modifie());
    EXPECT_TRUE(f->isVisible());

    // Yes to quitting ends the program without the window's own saving question.
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    f->Mnu_End_Click();
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(reglage(File, FileAtStartup), chemin(QStringLiteral("ailleurs/")) + QStringLiteral("Alcool.sgh"));
}

// A settings file that refuses writes (read-only, which holds for root too; a file where its
// folder is expected) on the whole road: the recycle bin, save, open, the data-sheet editor and
// quit. What the file does not keep is told once per cause while the program runs and names
// only that: the recent files once (not at every save, open or label thrown away), the editor's
// publishing options once when the user changed them (the sheet itself is in the label file:
// no failure told, no "Fermer quand même ?"); nothing for a setting written as it was, nor for
// the last label of the quit, which nothing reads back. A write that goes through again ends
// the silence: the next refusal is told.
TEST_F(FichierTest, ARefusingSettingsFileIsToldOncePerCauseAndOnlyForWhatIsLost) {
    const struct {
        const char* quoi;
        std::function<std::shared_ptr<void>()> installer;
    } pannes[] = {
        {"fichier en lecture seule", [] {
             QFile::setPermissions(Fichier_INI, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
             return std::shared_ptr<void>(nullptr, [](void*) {
                 QFile::setPermissions(Fichier_INI, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             });
         }},
        {"un fichier à la place de son dossier", [this] {
             const QString avant = Fichier_INI;
             Fichier_INI = ecrireFichier(QStringLiteral("bloque"), "x") + QStringLiteral("/ConfETQ.ini");
             return std::shared_ptr<void>(nullptr, [avant](void*) { Fichier_INI = avant; });
         }},
    };
    const QString kReglages = QStringLiteral("Kordavin - Réglages");
    // The messages shown since the last call, then forgotten.
    auto messages = [this] {
        auto m = dialogues().messages;
        dialogues().messages.clear();
        return m;
    };
    auto titres = [](const auto& ms) {
        QStringList t;
        for (const auto& m : ms) t << m.titre;
        return t;
    };
    auto refusUnique = [&](const auto& ms, const QString& quoi) {
        int n = 0;
        for (const auto& m : ms) {
            if (m.titre != kReglages) continue;
            ++n;
            EXPECT_TRUE(m.texte.startsWith(quoi)) << m.texte.toStdString();
            EXPECT_TRUE(m.texte.contains(Fichier_INI)) << m.texte.toStdString();
            EXPECT_EQ(m.icone(), vbExclamation);
        }
        EXPECT_EQ(n, 1) << titres(ms).join(u'|').toStdString();
    };
    const QString kRecents = QStringLiteral("La liste des fichiers récents n'a pas pu être mise à jour");
    const QString kOptions = QStringLiteral("Les options de publication de la fiche de données de sécurité n'ont pas pu être enregistrées");

    for (const auto& p : pannes) {
        SCOPED_TRACE(p.quoi);
        lancer();
        const QString autre = etiquette(QStringLiteral("Autre.sgh"));
        QFile::remove(autre);
        QFile::remove(etiquette(QStringLiteral("Acetone.sgh")));
        QTest::keyClicks(f->txtName[0], QStringLiteral("Autre"));
        f->Mnu_Save_Click();
        ASSERT_TRUE(QFile::exists(autre));
        // Five labels to throw away, each in the recent files.
        for (int i = 1; i <= 5; ++i) {
            const QString jetee = etiquette(QStringLiteral("Jetee%1.sgh").arg(i));
            QFile::remove(jetee);
            ASSERT_TRUE(QFile::copy(autre, jetee));
            ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(i + 1), jetee));
        }
        f->Mnu_New_Click();
        QTest::keyClicks(f->txtName[0], QStringLiteral("Acetone"));
        messages();
        std::vector<MessageEnregistre> refus;  // every settings message of the road
        auto garder = [&](const auto& ms) {
            for (const auto& m : ms)
                if (m.titre == kReglages) refus.push_back(m);
        };
        {
            const auto panne = p.installer();

            // The bin: five labels thrown away, the recent files told at most once.
            {
                frmCorbeille c;
                for (int i = 0; i < c.flbETQ->ListCount(); ++i)
                    c.flbETQ->setSelected(i, c.flbETQ->FileName(i).startsWith(QStringLiteral("Jetee")));
                dialogues().reponses = {vbYes};
                c.cmdKill_Click();
                const auto ms = messages();
                EXPECT_LE(std::count_if(ms.begin(), ms.end(), [&](const auto& m) { return m.titre == kReglages; }), 1)
                    << titres(ms).join(u'|').toStdString();
                garder(ms);
                for (int i = 1; i <= 5; ++i) EXPECT_FALSE(QFile::exists(etiquette(QStringLiteral("Jetee%1.sgh").arg(i))));
            }
            // Save twice, then open: the label files are written, the recent files not again told.
            f->Mnu_Save_Click();
            EXPECT_TRUE(QFile::exists(etiquette(QStringLiteral("Acetone.sgh"))));
            f->Mnu_Save_Click();
            ouvrir(autre);
            EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Autre"));
            {
                const auto ms = messages();
                for (const auto& m : ms) EXPECT_EQ(m.titre, kReglages) << m.texte.toStdString();
                garder(ms);
            }
            refusUnique(refus, kRecents);
            refus.clear();

            // The editor: opened and closed without a change, nothing told; a publishing
            // option changed, its refusal told once; the sheet is in the label file.
            bool vu = false;
            frmFDS::Pilote = [&](frmFDS&) { vu = true; };
            f->Mnu_FDS_Click();
            EXPECT_TRUE(vu);
            EXPECT_EQ(titres(messages()), QStringList());
            EXPECT_EQ(valeur(autre, QStringLiteral("FDS"), QStringLiteral("Sec1_0")), QStringLiteral("Autre"));
            frmFDS::Pilote = [&](frmFDS& e) {
                e.chkShell->setChecked(!e.chkShell->isChecked());
                e.txtSec16[2]->setText(QStringLiteral("2"));
            };
            f->Mnu_FDS_Click();
            {
                const auto ms = messages();
                EXPECT_EQ(titres(ms), QStringList{kReglages});
                refusUnique(ms, kOptions);
            }
            EXPECT_EQ(valeur(autre, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("2"));
            // The other option changed at the next opening: the same cause, not told again.
            frmFDS::Pilote = [&](frmFDS& e) { e.optShell[0]->setChecked(true); };
            f->Mnu_FDS_Click();
            frmFDS::Pilote = nullptr;
            EXPECT_EQ(titres(messages()), QStringList());
        }
        // The file takes a write again (a label opened), then refuses again: told anew.
        ouvrir(etiquette(QStringLiteral("Acetone.sgh")));
        EXPECT_EQ(titres(messages()), QStringList());
        {
            const auto panne = p.installer();
            ouvrir(autre);
            refusUnique(messages(), kRecents);
            IniFile::viderCache();
            const QByteArray avant = lireOctets(Fichier_INI);
            // Quit: only the quit question; the program ends.
            dialogues().reponses = {vbYes};
            f->Mnu_End_Click();
            EXPECT_EQ(titres(messages()), QStringList{QStringLiteral("Kordavin - Quitter")});
            EXPECT_TRUE(dialogues().reponses.empty());
            EXPECT_FALSE(f->isVisible());
            IniFile::viderCache();
            EXPECT_EQ(lireOctets(Fichier_INI), avant);
        }
        frmEtiquette::unload();
        frmKordavin::unload();
    }
}

TEST_F(FichierTest, CancelledOrRefusedSaveAbandonsTheCommand) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Toluene"));
    // New: Yes, then the save dialog cancelled: the label stays.
    dialogues().reponses = {vbYes};
    dialogues().fichiers.push_back(QString());
    f->Mnu_New_Click();
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Toluene"));
    EXPECT_TRUE(modifie());
    // Open: the same, and no open dialog is shown.
    dialogues().reponses = {vbYes};
    dialogues().fichiers.push_back(QString());
    dialogues().demandesFichier.clear();
    f->Mnu_Open_Click();
    EXPECT_EQ(dialogues().demandesFichier.size(), 1u);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Toluene"));
    // Quit: the same, and the quit question is not asked.
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    dialogues().fichiers.push_back(QString());
    f->Mnu_End_Click();
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(f->isVisible());
    // A recent file: Yes, then No to replacing another label of that name: nothing is opened.
    const QString toluene = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Toluene.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Autre\r\n"));
    const QString recent = ecrireFichier(QStringLiteral("recent/Xylene.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Xylene\r\n"));
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(1), recent));
    dialogues().reponses = {vbYes, vbNo};
    f->Mnu_FileSave_Click(1);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Toluene"));
    EXPECT_EQ(lireOctets(toluene), etiquetteEntiere("[Substance]\r\nSubstance=Autre\r\n"));
    // Yes to replacing: saved, then the recent file is opened.
    dialogues().reponses = {vbYes, vbYes};
    f->Mnu_FileSave_Click(1);
    EXPECT_EQ(valeur(toluene, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Toluene"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Xylene"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Xylene.sgh"));
    EXPECT_EQ(Chemin_Stockage, chemin(QStringLiteral("recent/")));
}

// Saved over another label, a new label replaces that label's own sections (its statement ticks
// among them) and keeps its data sheet and, listing none of its own, its components, as the
// question says.
TEST_F(FichierTest, SavingOverAnotherLabelReplacesItsLabelAndKeepsItsSheet) {
    // The other label has more components, ticks and a data-sheet section.
    const QByteArray autre =
        "[Substance]\r\nSubstance=Autre\r\n[Composant0]\r\nDenomination=A\r\n[Composant5]\r\nDenomination=F\r\n"
        "[DangerConseil]\r\nChecked9-1=1\r\nSpecifique9-1=H400 autre\r\n[FDS]\r\nSec1=autre\r\n";
    const QString cible = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Autre.sgh"), etiquetteEntiere(autre));
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Nouveau"));
    dialogues().reponses = {vbNo};
    dialogues().fichiers.push_back(cible);
    f->Mnu_SaveSous_Click();
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("Le fichier : Autre.sgh existe déjà.\r\nVoulez-vous le remplacer ?\r\n"
                                                                "Sa fiche de données de sécurité est gardée.\r\n"
                                                                "Ses composants (« A », « F ») sont gardés avec leurs valeurs limites "
                                                                "d'exposition ; l'étiquette les reprend."));
    EXPECT_EQ(lireOctets(cible), etiquetteEntiere(autre));
    EXPECT_TRUE(modifie());

    dialogues().reponses = {vbYes};
    dialogues().fichiers.push_back(cible);
    f->Mnu_SaveSous_Click();
    EXPECT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(lireOctets(cible), lireOctets(doc()));
    IniFile::viderCache();
    // Both kept, numbered again without the gap, as the grid lists them.
    EXPECT_EQ(valeur(cible, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("A"));
    EXPECT_EQ(valeur(cible, QStringLiteral("Composant1"), QStringLiteral("Denomination")), QStringLiteral("F"));
    EXPECT_EQ(valeur(cible, QStringLiteral("Composant5"), QStringLiteral("Denomination")), QString());
    EXPECT_EQ(f->fgdComposants->TextMatrix(1, 2), QStringLiteral("F"));
    EXPECT_EQ(valeur(cible, QStringLiteral("FDS"), QStringLiteral("Sec1")), QStringLiteral("autre"));
    EXPECT_EQ(valeur(cible, QStringLiteral("DangerConseil"), QStringLiteral("Checked9-1")), QString());
    EXPECT_EQ(valeur(cible, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Nouveau"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Autre.sgh"));
    EXPECT_FALSE(modifie());
}

TEST_F(FichierTest, FailedSaveIsReportedKeepsTheMarkAndTheOldFile) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Acetone"));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Acetone.sgh"));
    const QByteArray ancien = lireOctets(fichier);
    ASSERT_FALSE(ancien.isEmpty());
    QTest::keyClicks(f->txtName[3], QStringLiteral("Nouvelle information"));
    ASSERT_TRUE(modifie());

    struct Cas {
        const char* nom;
        std::function<void()> avant, apres;
    };
    std::unique_ptr<DisquePlein> plein;
    const Cas cas[] = {
        {"lecture seule", [&] { QFile::setPermissions(fichier, QFileDevice::ReadOwner); },
         [&] { QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }},
        {"disque plein", [&] { plein = std::make_unique<DisquePlein>(2000); }, [&] { plein.reset(); }},
    };
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        c.avant();
        f->Mnu_Save_Click();
        c.apres();
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.nom;
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrer le fichier")) << c.nom;
        EXPECT_TRUE(dialogues().messages[0].texte.contains(fichier)) << c.nom;
        EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);
        EXPECT_TRUE(modifie()) << c.nom;
        EXPECT_EQ(lireOctets(fichier), ancien) << c.nom;
    }
    // Once the disk takes it again, the label is saved.
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_FALSE(modifie());
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Info Complémentaires")), QStringLiteral("Nouvelle information"));
}

TEST_F(FichierTest, DamagedValuesTakeTheirDefaultsAndTheLabelIsAlwaysReady) {
    QStringList p;
    for (int i = 0; i < 15; ++i) p << QStringLiteral("p%1").arg(i);
    const QByteArray abime = (QStringLiteral(
        "[SGH]\r\nSysteme retenu=1\r\n"
        "[Etiquette]\r\nCapacité=9\r\nLargeur Etiquette=1e12\r\nHauteur Etiquette=-5\r\nRedimensionnement Etiquette=7\r\n"
        "Position Phrases HP=999999\r\n"
        "[Fournisseur]\r\nTaille logo=abc\r\n"
        "[Substance]\r\nSubstance ou mélange=abc\r\nSubstance=Abîmé\r\nPosition Quant Nom=7\r\nViewDataPhyChim0=-3\r\nCAS=12345678901234\r\n"
        "[Composants]\r\nComposant0=") + p.join(S) + QStringLiteral("\r\n"
        "[Pictogramme]\r\nPicto6=52\r\nPictoWidth=100000\r\nProtection0=x\r\n"
        "[Classes dangers]\r\nAvertissement sélection=12\r\nNodeChecked=Flam. Liq. 2") + S + QStringLiteral("Pas une classe\r\n"
        "[DangerConseil]\r\nLangues=99\r\nLangues phrases HP=-1\r\nCodeSGH danger=40\r\nCodeEU conseil=abc\r\nChecked99-3=1\r\nChecked7-9999=1\r\n"
        "[Codebarres]\r\nType=8\r\nOrientation=-1\r\nCouleur=-77\r\nHauteur code-barres=abc\r\n"
        "Texte code-barres=12345678901234567\r\n[Polices]\r\nSize0=abc\r\nBold1=7\r\nColor2=-1\r\n")).toUtf8();
    const QString fichier = ecrireFichier(QStringLiteral("abime/Abime.sgh"), QByteArray("\xEF\xBB\xBF") + abime);
    lancer();
    f->sstKordavin->setCurrentIndex(1);
    dialogues().reponseParDefaut = vbOK;
    ouvrir(fichier);
    EXPECT_TRUE(Etiquette_Prete);
    EXPECT_EQ(f->sstKordavin->currentIndex(), 1);
    EXPECT_FALSE(modifie());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Abîmé"));
    EXPECT_TRUE(f->optCapacite[1]->isChecked());
    EXPECT_EQ(Index_Capacite, 1);
    EXPECT_EQ(Largeur_Etiquette, 74);
    EXPECT_GE(Hauteur_Etiquette, 105);
    EXPECT_TRUE(f->chkRedim->isChecked());
    EXPECT_TRUE(f->optSubstance[0]->isChecked());
    EXPECT_EQ(f->cboPosQuantite->currentIndex(), 0);
    EXPECT_FALSE(f->chkViewSubs[0]->isChecked());
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("p1"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 12), QStringLiteral("p11"));
    EXPECT_EQ(Pictogrammes[6], QStringLiteral("sgh2"));
    EXPECT_EQ(f->sldTauxPicto->value(), 0);
    EXPECT_EQ(f->vsbYHP[0]->value(), 0);
    EXPECT_EQ(f->sldLogo->value(), 0);
    EXPECT_FALSE(f->chkProtec[0]->isChecked());
    EXPECT_EQ(f->cboWarning->currentIndex(), 0);
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"))));
    EXPECT_EQ(f->cboLangue[0]->currentIndex(), 0);
    EXPECT_EQ(f->cboLangue[1]->currentIndex(), 0);
    EXPECT_TRUE(f->optCode[6]->isChecked());
    EXPECT_TRUE(f->optCode[3]->isChecked());
    EXPECT_TRUE(f->optCodBar[0]->isChecked());
    EXPECT_TRUE(f->optCodBar_Rot[0]->isChecked());
    EXPECT_EQ(f->sldDimCodeBarres[0]->value(), 24);
    EXPECT_EQ(f->mebCodBar[0]->Text(), QStringLiteral("____________"));
    EXPECT_EQ(Police_Taille[0], QStringLiteral("14"));
    EXPECT_EQ(Police_Gras[1], QStringLiteral("1"));
    EXPECT_EQ(Police_Couleur[2], QStringLiteral("0"));
}

TEST_F(FichierTest, FilesThatCannotBeLabelsAreRefusedAndKeepTheLabelBeingEdited) {
    lancer();
    // A label saved, then cut in the middle of a line: what remains opens, the user is told
    // what could not be read, and the label stays marked as changed.
    QTest::keyClicks(f->txtName[0], QStringLiteral("Complet"));
    f->txtName[3]->setPlainText(QStringLiteral("Information"));
    f->Mnu_Save_Click();
    const QByteArray complet = lireOctets(etiquette(QStringLiteral("Complet.sgh")));
    const QString tronque = ecrireFichier(QStringLiteral("x/Tronque.sgh"), complet.left(complet.indexOf("Info Compl") + 6));
    dialogues().messages.clear();
    ouvrir(tronque);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Complet"));
    EXPECT_EQ(f->txtName[3]->toPlainText(), QString());
    EXPECT_TRUE(Etiquette_Prete);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("est incomplet")));
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("les pictogrammes")));
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));

    QByteArray vingtMo(20 * 1024 * 1024, 'x');
    vingtMo.prepend("[Substance]\r\nSubstance=Enorme\r\n[FDS]\r\nSec1=");
    QByteArray binaire(4096, '\0');
    for (int i = 0; i < binaire.size(); ++i) binaire[i] = char((i * 37) & 0xFF);
    const QString refuses[] = {ecrireFichier(QStringLiteral("x/Enorme.sgh"), vingtMo), ecrireFichier(QStringLiteral("x/Binaire.sgh"), binaire),
                               ecrireFichier(QStringLiteral("x/Vide.sgh"), QByteArray()),
                               ecrireFichier(QStringLiteral("x/Ligne.sgh"), "Ceci n'est pas une etiquette"),
                               ecrireFichier(QStringLiteral("x/Autre.sgh"), "[Autre]\r\nCle=valeur\r\n")};
    for (const QString& r : refuses) {
        dialogues().messages.clear();
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        ouvrir(r);
        ASSERT_EQ(dialogues().messages.size(), 1u) << r.toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Ouvrir un fichier"));
        EXPECT_TRUE(dialogues().messages[0].texte.contains(r));
        if (!r.endsWith(QStringLiteral("Enorme.sgh")))
            EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("n'est pas un fichier d'étiquette Kordavin ou il est endommagé.")))
                << dialogues().messages[0].texte.toStdString();
        // The label being edited is kept as it was.
        EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Complet"));
        EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Tronque.sgh"));
        EXPECT_TRUE(Etiquette_Prete);
        EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), tronque);
    }
}

// A label file whose sheet header lost its "]" (edited by hand) and whose sheet line was cut in
// two: the opening tells both lines, as the tables tell theirs; the header is read as the one
// it was, so the sheet shows its values, and a save writes it whole, once, instead of adding
// a second "[FDS]".
TEST_F(FichierTest, ASheetHeaderWithoutItsBracketAndACutLineAreTold) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Abime"));
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_2"), QStringLiteral("Révision 3")));
    ASSERT_TRUE(IniFile::ecrire(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_3"), QStringLiteral("Note de version")));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Abime.sgh"));
    QByteArray octets = lireOctets(fichier);
    ASSERT_EQ(octets.count("[FDS]"), 1) << octets.toStdString();
    octets.replace("[FDS]", "[FDS");
    octets.replace("Sec16_3=Note de version", "Sec16_3=Note de\r\nversion");
    {
        QFile t(fichier);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        t.write(octets);
    }
    const int entete = int(octets.left(octets.indexOf("[FDS")).count('\n')) + 1;
    const int coupee = int(octets.left(octets.indexOf("version")).count('\n')) + 1;
    f->Mnu_New_Click();
    dialogues().messages.clear();
    ouvrir(fichier);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Ouvrir un fichier"));
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Le fichier ") + fichier +
                  QStringLiteral(" est endommagé (une modification à la main ?) :\r\n"
                                 "- ligne %1 : l'en-tête « [FDS » n'a pas son « ] » ; il a été lu comme l'en-tête « [FDS] ».\r\n"
                                 "- ligne %2 : « version » n'est pas une valeur (ligne sans « = », peut-être la suite d'une ligne "
                                 "coupée en deux) ; elle a été ignorée.\r\n"
                                 "Vérifiez l'étiquette et sa fiche de données de sécurité, puis enregistrez l'étiquette : "
                                 "l'en-tête sera écrit en entier.")
                      .arg(entete)
                      .arg(coupee))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(valeur(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Révision 3"));
    EXPECT_EQ(valeur(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_3")), QStringLiteral("Note de"));
    // Saved: one sheet header, whole, holding the sheet's values.
    f->txtName[3]->setPlainText(QStringLiteral("Information"));
    f->Mnu_Save_Click();
    const QByteArray apres = lireOctets(fichier);
    EXPECT_EQ(apres.count("[FDS"), 1) << apres.toStdString();
    EXPECT_EQ(apres.count("[FDS]"), 1) << apres.toStdString();
    EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Révision 3"));
    // The cut line's end, no value, is not written again: the saved file opens without a word.
    EXPECT_FALSE(apres.contains("\nversion")) << apres.toStdString();
    f->Mnu_New_Click();
    dialogues().messages.clear();
    ouvrir(fichier);
    EXPECT_EQ(dialogues().textes(), std::vector<QString>{});
    EXPECT_EQ(valeur(doc(), QStringLiteral("FDS"), QStringLiteral("Sec16_3")), QStringLiteral("Note de"));
}

TEST_F(FichierTest, StoredSizeWinsOverTheDefaultsOfCapacityAndOrientation) {
    const QString fichier = ecrireFichier(QStringLiteral("x/Taille.sgh"),
                                          etiquetteEntiere(QByteArray("\xEF\xBB\xBF") + "[Etiquette]\r\nCapacité=2\r\nLargeur Etiquette=131\r\nHauteur Etiquette=87\r\n"
                                          "Redimensionnement Etiquette=0\r\nPortrait/Paysage=1\r\n"));
    lancer();
    ouvrir(fichier);
    EXPECT_TRUE(f->optCapacite[2]->isChecked());
    EXPECT_TRUE(f->optFormat[1]->isChecked());
    EXPECT_EQ(Largeur_Etiquette, 131);
    EXPECT_EQ(Hauteur_Etiquette, 87);
    EXPECT_EQ(f->txtLargeur[2]->text(), QStringLiteral("131"));
    EXPECT_EQ(f->txtHauteur[2]->text(), QStringLiteral("87"));
    // A new label is back to class 1 and 74 x 105 mm, portrait.
    f->Mnu_New_Click();
    EXPECT_EQ(Index_Capacite, 1);
    EXPECT_TRUE(f->optCapacite[1]->isChecked());
    EXPECT_TRUE(f->optFormat[0]->isChecked());
    EXPECT_EQ(Largeur_Etiquette, 74);
}

// A statement ticked in the label file and unticked after opening is gone from the label:
// the tick handler runs, the counter follows and the saved file no longer holds it.
TEST_F(FichierTest, AStatementTickedInTheOpenedFileCanBeUnticked) {
    const QString fichier = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/B.sgh"),
                                          "[Substance]\r\nSubstance=B\r\n[DangerConseil]\r\nChecked9-0=1\r\nChecked9-1=1\r\n");
    lancer();
    ouvrir(fichier);
    ASSERT_TRUE(f->lstS[9]->Selected(0));
    ASSERT_TRUE(f->lstS[9]->Selected(1));
    EXPECT_EQ(f->llNbrSelLst[9]->text(), Libelle_Compteur(2));
    f->lstS[9]->setSelected(0, false);
    EXPECT_EQ(f->llNbrSelLst[9]->text(), Libelle_Compteur(1));
    EXPECT_EQ(valeur(doc(), QStringLiteral("DangerConseil"), QStringLiteral("Checked9-0")), QString());
    f->Mnu_Save_Click();
    EXPECT_EQ(valeur(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Checked9-0")), QString());
    EXPECT_EQ(valeur(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Checked9-1")), QStringLiteral("1"));
    f->Mnu_New_Click();
    ouvrir(fichier);
    EXPECT_FALSE(f->lstS[9]->Selected(0));
    EXPECT_TRUE(f->lstS[9]->Selected(1));
}

// The variant answers are kept by the label file: a plain H350 and the letters of H360 come
// back when the label is opened, and the questions are not asked again.
TEST_F(FichierTest, VariantAnswersSurviveSavingAndOpening) {
    std::deque<int> choix = {1, 3};  // plain H350, then H360Fd
    int questions = 0;
    Reponse_Scriptee_Etat_Physique = [&](const QString&, const QStringList& o) {
        ++questions;
        const int i = choix.empty() ? 0 : choix.front();
        if (!choix.empty()) choix.pop_front();
        return o.value(i);
    };
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Dichromate"));
    cocherClasse(QStringLiteral("Carc. 1B"));
    cocherClasse(QStringLiteral("Repr. 1B"));
    ASSERT_EQ(questions, 2);
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Dichromate.sgh"));
    f->Mnu_New_Click();
    EXPECT_FALSE(H350_Sans_Variante);
    ouvrir(fichier);
    EXPECT_TRUE(H350_Sans_Variante);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QString());
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("Fd"));
    // The ticks restored from the file ask nothing, nor does a click on H350.
    const int h350 = item(8, QStringLiteral("H350"));
    ASSERT_GE(h350, 0);
    f->lstS[8]->setListIndex(h350);
    f->lstS_Click(8);
    EXPECT_EQ(questions, 2);

    // Once H350i is chosen, the plain answer is gone from the file.
    f->lstS[8]->setSelected(h350, false);
    choix = {0};
    f->lstS[8]->setSelected(h350, true);
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    f->Mnu_Save_Click();
    f->Mnu_New_Click();
    ouvrir(fichier);
    EXPECT_FALSE(H350_Sans_Variante);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("Fd"));
}

TEST_F(FichierTest, OzoneClassTickIsKeptLikeEveryOtherClass) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Halon"));
    cocherClasse(QStringLiteral("Ozone"));
    cocherClasse(QStringLiteral("Flam. Gas 1"));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Halon.sgh"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked")),
              QStringLiteral("Flam. Gas 1") + S + QStringLiteral("Ozone"));
    f->Mnu_New_Click();
    EXPECT_FALSE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Ozone"))));
    ouvrir(fichier);
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Ozone"))));
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Flam. Gas 1"))));
    // Unticked in the tree and saved, it is gone.
    f->tvwClasses->Node(Numero_Noeud_Classe(QStringLiteral("Ozone")))->setCheckState(0, Qt::Unchecked);
    f->Mnu_Save_Click();
    EXPECT_EQ(valeur(fichier, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked")), QStringLiteral("Flam. Gas 1"));
}

// The three categories without a hazard statement show no statement in the tree; their
// ticks are stored and come back like every other class's.
TEST_F(FichierTest, TicksOfClassesWithoutHazardStatementAreKept) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Sans mention"));
    const QStringList classes = {QStringLiteral("Expl. 1.6"), QStringLiteral("Self-react. G"),
                                 QStringLiteral("Ox. Perox. G")};
    for (const QString& c : classes) cocherClasse(c);
    cocherClasse(QStringLiteral("Flam. Liq. 2"));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Sans mention.sgh"));
    const QStringList stockees =
        valeur(fichier, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked")).split(S);
    for (const QString& c : classes) EXPECT_TRUE(stockees.contains(c)) << c.toStdString();
    f->Mnu_New_Click();
    ouvrir(fichier);
    for (const QString& c : classes + QStringList{QStringLiteral("Flam. Liq. 2")})
        EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(c))) << c.toStdString();
    // Unticked and saved, one is gone and the others stay.
    f->tvwClasses->Node(Numero_Noeud_Classe(QStringLiteral("Self-react. G")))->setCheckState(0, Qt::Unchecked);
    f->Mnu_Save_Click();
    EXPECT_EQ(valeur(fichier, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked")).split(S),
              (QStringList{QStringLiteral("Expl. 1.6"), QStringLiteral("Flam. Liq. 2"), QStringLiteral("Ox. Perox. G")}));
}

// The preparation date printed beside the batch number, and the PDF417 security level and
// column count, are kept with the label: a reprint of the saved label shows what was printed.
// A label saved without them (an earlier version) opens with no date and automatic PDF417 boxes.
TEST_F(FichierTest, PreparationDateAndPdf417BoxesAreKeptWithTheLabel) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Lot du jour"));
    QTest::keyClicks(f->txtRef[1], QStringLiteral("L-2026-12"));
    QTest::keyClicks(f->txtRef[3], QStringLiteral("16/12/2026"));
    f->optCodBar[5]->click();
    QTest::keyClicks(f->txtCodBarPDF, QStringLiteral("Lot L-2026-12"));
    f->txtSecu->selectAll();
    QTest::keyClicks(f->txtSecu, QStringLiteral("5"));
    f->txtNbCol->selectAll();
    QTest::keyClicks(f->txtNbCol, QStringLiteral("3"));
    const QString niveau = f->COsecu->text(), colonnes = f->COnbcol->text();
    EXPECT_EQ(colonnes, QStringLiteral("3"));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Lot du jour.sgh"));
    // A new label takes none of them, nor any block offset of the label before.
    for (int i = 0; i < 5; ++i) f->vsbYHP[size_t(i)]->setValue(2);
    dialogues().reponses = {vbNo};  // not saved
    f->Mnu_New_Click();
    EXPECT_EQ(f->txtRef[3]->text(), QString());
    EXPECT_EQ(f->txtSecu->text(), QStringLiteral("-1"));
    EXPECT_EQ(f->txtNbCol->text(), QStringLiteral("0"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->vsbYHP[size_t(i)]->value(), 0) << i;
    ouvrir(fichier);
    EXPECT_EQ(f->txtRef[1]->text(), QStringLiteral("L-2026-12"));
    EXPECT_EQ(f->txtRef[3]->text(), QStringLiteral("16/12/2026"));
    EXPECT_EQ(Lire_Donnees_Etiquette().references[3], QStringLiteral("16/12/2026"));
    EXPECT_EQ(f->txtSecu->text(), QStringLiteral("5"));
    EXPECT_EQ(f->txtNbCol->text(), QStringLiteral("3"));
    EXPECT_EQ(f->COsecu->text(), niveau);
    EXPECT_EQ(f->COnbcol->text(), colonnes);
    EXPECT_FALSE(modifie());

    // An earlier file, without the three keys.
    const QString vieux = etiquette(QStringLiteral("Ancien lot.sgh"));
    ASSERT_TRUE(QFile::copy(fichier, vieux));
    for (const auto& [section, cle] : {std::pair{"Substance", "Date préparation"}, std::pair{"Codebarres", "Niveau sécurité PDF417"},
                                       std::pair{"Codebarres", "Colonnes PDF417"}}) {
        ASSERT_FALSE(valeur(vieux, QString::fromUtf8(section), QString::fromUtf8(cle)).isEmpty()) << cle;
        ASSERT_TRUE(SupprimerCleINI(vieux, QString::fromUtf8(section), QString::fromUtf8(cle)));
    }
    IniFile::viderCache();
    ouvrir(vieux);
    EXPECT_EQ(f->txtRef[3]->text(), QString());
    EXPECT_EQ(f->txtSecu->text(), QStringLiteral("-1"));
    EXPECT_EQ(f->txtNbCol->text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtCodBarPDF->text(), QStringLiteral("Lot L-2026-12"));
}

// A short RTECS number typed into its box is saved and opened as typed, never padded with
// zeros into another number.
TEST_F(FichierTest, AShortRtecsNumberComesBackAsTyped) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Rtecs court"));
    MaskedEdit* rtecs = f->mebCAS_EINECS[6];
    rtecs->setFocus();
    rtecs->home(false);
    QTest::keyClicks(rtecs, QStringLiteral("AB12345"));
    ASSERT_EQ(rtecs->TexteImprimable(), QStringLiteral("AB12345"));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Rtecs court.sgh"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("RTECS")), QStringLiteral("AB12345"));
    f->Mnu_New_Click();
    ouvrir(fichier);
    EXPECT_EQ(rtecs->TexteImprimable(), QStringLiteral("AB12345"));
    EXPECT_TRUE(dialogues().messages.empty());
}

// The signal-word list takes no typing: keys typed into it choose an entry at most, Enter adds
// none, and what the label prints is the entry the save stores and the opening brings back.
TEST_F(FichierTest, TheSignalWordPrintedIsTheOneStored) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Mention"));
    f->cboWarning->setFocus();
    QTest::keyClicks(f->cboWarning, QStringLiteral("Toxique"));
    QTest::keyClick(f->cboWarning, Qt::Key_Return);
    EXPECT_EQ(f->cboWarning->count(), 4);
    const QString imprimee = Lire_Donnees_Etiquette().mention;
    EXPECT_TRUE(imprimee.isEmpty() || f->cboWarning->findText(imprimee) >= 0) << imprimee.toStdString();
    EXPECT_EQ(imprimee, f->cboWarning->currentIndex() < 0 ? QString() : f->cboWarning->itemText(f->cboWarning->currentIndex()));
    f->cboWarning->setCurrentIndex(2);
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Mention.sgh"));
    f->Mnu_New_Click();
    ouvrir(fichier);
    EXPECT_EQ(Lire_Donnees_Etiquette().mention, QStringLiteral("Attention"));
}

// The EC number's caption printed on the label ("N° CE", "N° EINECS", "N° ELINCS") is the
// label's own: a label opened after the user chose another name for the next labels prints
// the caption it was saved with, and the user's choice stays the default.
TEST_F(FichierTest, TheEcCaptionIsTheLabelsOwn) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Elincs"));
    f->cboNumCE->setCurrentIndex(2);
    EXPECT_EQ(Lire_Donnees_Etiquette().legendesNumeros[2], QStringLiteral("N° ELINCS :"));
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("Elincs.sgh"));
    f->Mnu_New_Click();
    f->cboNumCE->setCurrentIndex(1);
    ASSERT_EQ(reglage(Preferences, NomNumeroCE), QStringLiteral("1"));
    dialogues().reponses = {vbNo};  // the empty label is not saved
    ouvrir(fichier);
    EXPECT_EQ(Lire_Donnees_Etiquette().legendesNumeros[2], QStringLiteral("N° ELINCS :"));
    EXPECT_EQ(f->lblNumero[2]->text(), QStringLiteral("N° ELINCS :"));
    EXPECT_EQ(reglage(Preferences, NomNumeroCE), QStringLiteral("1"));
}

// "Nouveau" after a label opened with its own EC caption ("N° ELINCS") and a PDF417 barcode:
// the new label shows the user's own caption ("N° CE") and empty "Réel" boxes. A label saved
// without a caption (an earlier version) and without a barcode, opened after that label, shows
// the user's caption and empty "Réel" boxes too: what its file says, nothing of the label before.
TEST_F(FichierTest, NewOrAnotherLabelTakesNeitherTheEcCaptionNorThePdf417BoxesOfTheLabelBefore) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Ancien"));
    f->Mnu_Save_Click();
    const QString ancien = etiquette(QStringLiteral("Ancien.sgh"));
    ASSERT_TRUE(SupprimerCleINI(ancien, QStringLiteral("Substance"), QStringLiteral("Nom numéro CE")));
    f->Mnu_New_Click();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Elincs"));
    f->cboNumCE->setCurrentIndex(2);
    f->optCodBar[5]->click();
    QTest::keyClicks(f->txtCodBarPDF, QStringLiteral("Lot L-2026-12"));
    ASSERT_FALSE(f->COsecu->text().isEmpty());
    ASSERT_FALSE(f->COnbcol->text().isEmpty());
    f->Mnu_Save_Click();
    const QString elincs = etiquette(QStringLiteral("Elincs.sgh"));
    f->Mnu_New_Click();
    // The user's own caption for the next labels.
    f->cboNumCE->setCurrentIndex(0);
    ASSERT_EQ(reglage(Preferences, NomNumeroCE), QStringLiteral("0"));
    const auto commeUnNouveau = [&](const char* quand) {
        SCOPED_TRACE(quand);
        EXPECT_EQ(f->lblNumero[2]->text(), QStringLiteral("N° CE :"));
        EXPECT_EQ(f->cboNumCE->currentIndex(), 0);
        EXPECT_EQ(Lire_Donnees_Etiquette().legendesNumeros[2], QStringLiteral("N° CE :"));
        EXPECT_EQ(f->COsecu->text(), QString());
        EXPECT_EQ(f->COnbcol->text(), QString());
    };
    dialogues().reponses = {vbNo};  // the caption's choice not saved as a label
    for (const bool nouveau : {true, false}) {
        ouvrir(elincs);
        ASSERT_EQ(f->lblNumero[2]->text(), QStringLiteral("N° ELINCS :"));
        ASSERT_FALSE(f->COsecu->text().isEmpty());
        if (nouveau) {
            f->Mnu_New_Click();
            commeUnNouveau("Nouveau");
        } else {
            ouvrir(ancien);
            commeUnNouveau("a label saved without a caption opened");
        }
    }
    EXPECT_EQ(reglage(Preferences, NomNumeroCE), QStringLiteral("0"));
}

TEST_F(FichierTest, OlderLayoutsOpenWithComponentsPictogramsAndClassesUpgraded) {
    // A label written by an early version: components in the data-sheet section, numbered
    // pictograms, class ticks by node number of the older tree.
    const QString ancien = QStringLiteral(
        "[SGH]\r\nSysteme retenu=1\r\n[Substance]\r\nSubstance=Ancien\r\n"
        "[Pictogramme]\r\nPicto6=52\r\nPicto7=57\r\nPicto0=3\r\n"
        "[Classes dangers]\r\nNodeChecked1=0\r\nNodeChecked2=0\r\nNodeChecked3=0\r\nNodeChecked4=0\r\nNodeChecked5=0\r\n"
        "NodeChecked6=0\r\nNodeChecked8=1\r\nNodeChecked7=0\r\n"
        "[FDS]\r\nSec3_Composant1=Ethanol") + S + QStringLiteral("64-17-5") + S + QStringLiteral("200-578-6") + S +
        QStringLiteral("603-002-00-5") + S + S + QStringLiteral("10") + S + QStringLiteral("\r\nSec16_2=garde\r\n");
    const QString fichier = ecrireFichier(QStringLiteral("anciens/Ancien.sgh"), encodeCp1252(ancien));
    lancer();
    ouvrir(fichier);
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("Ethanol"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 3), QStringLiteral("64-17-5"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 7), QStringLiteral("10"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 8), QString());
    EXPECT_EQ(Pictogrammes[6], QStringLiteral("sgh2"));
    EXPECT_EQ(Pictogrammes[7], QStringLiteral("sgh7"));
    EXPECT_EQ(Pictogrammes[0], QStringLiteral("f"));
    EXPECT_TRUE(f->imgPictoSel[0]->HasPicture());
    // Node 8 of the older tree was "Expl. 1.2"; node 6 ("Unst. Expl.") was not ticked.
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Expl. 1.2"))));
    EXPECT_FALSE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Unst. Expl."))));
    // The file itself changes only when the label is saved, in the current layout.
    EXPECT_EQ(lireOctets(fichier), encodeCp1252(ancien));
    f->Mnu_Save_Click();
    const QString sauve = fichier;
    EXPECT_EQ(valeur(sauve, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Ethanol"));
    EXPECT_EQ(valeur(sauve, QStringLiteral("FDS"), QStringLiteral("Sec3_Composant1")), QString());
    EXPECT_EQ(valeur(sauve, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("garde"));
    EXPECT_EQ(valeur(sauve, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked")), QStringLiteral("Expl. 1.2"));
    EXPECT_EQ(valeur(sauve, QStringLiteral("Classes dangers"), QStringLiteral("NodeChecked8")), QString());
}

// Each entry holds the document's whole path; the same file name in another folder takes the
// entry of that name (DocumentTravailTest).
TEST_F(FichierTest, RecentFilesAreWholePaths) {
    lancer();
    const QString un = ecrireFichier(QStringLiteral("un/Acide.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n"));
    const QString deux = ecrireFichier(QStringLiteral("deux/Eau.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Eau\r\n"));
    ouvrir(un);
    ouvrir(deux);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), deux);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), un);
    EXPECT_EQ(f->Mnu_FileSave[2]->text(), QStringLiteral("2 Acide.sgh"));
    // Opened again from the list, the first one comes back to the head of it.
    f->Mnu_FileSave_Click(2);
    EXPECT_EQ(Chemin_Stockage, chemin(QStringLiteral("un/")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), un);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), deux);
    // A file that went away is reported and taken out of the list.
    QFile::remove(deux);
    f->Mnu_FileSave_Click(2);
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_EQ(dialogues().messages.back().titre, QStringLiteral("Kordavin - Suppression fichier"));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), un);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), QString());
    EXPECT_EQ(Chemin_Stockage, chemin(QStringLiteral("un/")));
    Remove_MROF(un);
    EXPECT_EQ(f->Mnu_FileSave[1]->text(), QStringLiteral("Liste des fichiers récents"));
    EXPECT_FALSE(f->Mnu_FileSave[1]->isEnabled());
}

TEST_F(FichierTest, DesktopPicturesAreNumberedAndTheirFailureReported) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Acetone"));
    const QString bureau = home_ + QStringLiteral("Desktop/");
    ecrireFichier(QStringLiteral("home/Desktop/Acetone.bmp"), "x");
    f->Mnu_SaveImage_Click();
    EXPECT_TRUE(QFile::exists(bureau + QStringLiteral("Acetone(1).bmp")));
    EXPECT_FALSE(QImage(bureau + QStringLiteral("Acetone(1).jpg")).isNull());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
    // A name taken by anything, a folder too, is passed over.
    QDir().mkpath(bureau + QStringLiteral("Acetone(2).jpg"));
    f->Mnu_SaveImage_Click();
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].icone(), vbInformation);
    EXPECT_FALSE(QImage(bureau + QStringLiteral("Acetone(3).jpg")).isNull());
    // A picture that cannot be written is said so: a file stands where the desktop folder is.
    ASSERT_TRUE(QDir(bureau).removeRecursively());
    ecrireFichier(QStringLiteral("home/Desktop"), "pas un dossier");
    f->Mnu_SaveImage_Click();
    ASSERT_EQ(dialogues().messages.size(), 3u);
    EXPECT_EQ(dialogues().messages[2].icone(), vbExclamation);
    EXPECT_TRUE(dialogues().messages[2].texte.contains(QStringLiteral("Acetone.bmp")));
}

TEST_F(FichierTest, AProductNameWithPathCharactersIsSavedInsideItsFolders) {
    // "/" and leading dots in a product name never lead a label file or a label picture out of
    // the storage folder or the desktop; the product name itself is kept.
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("../Acide/nitrique"));
    f->Mnu_Save_Click();
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.back().texte.toStdString();
    const QString enregistre = etiquette(QStringLiteral("---Acide-nitrique.sgh"));
    ASSERT_TRUE(QFile::exists(enregistre));
    EXPECT_EQ(valeur(enregistre, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("../Acide/nitrique"));
    EXPECT_TRUE(QFile::exists(Chemin_BMP + QStringLiteral("---Acide-nitrique.bmp")));
    EXPECT_FALSE(QFile::exists(QDir(stockage_).absoluteFilePath(QStringLiteral("../Acide"))));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("../Acide/nitrique"));

    f->Mnu_SaveImage_Click();
    const QString bureau = home_ + QStringLiteral("Desktop/");
    EXPECT_TRUE(QFile::exists(bureau + QStringLiteral("---Acide-nitrique.bmp")));
    EXPECT_TRUE(QFile::exists(bureau + QStringLiteral("---Acide-nitrique.jpg")));
}

TEST_F(FichierTest, FontsComeFromTheLabelThenTheSettingsThenTheDefaults) {
    ASSERT_TRUE(EcrireINI(Fichier_INI, SectionPolice(3), PoliceTaille, QStringLiteral("10")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, SectionPolice(4), PoliceNom, QStringLiteral("Liberation Sans")));
    const QString fichier = ecrireFichier(QStringLiteral("x/Polices.sgh"), etiquetteEntiere("[Polices]\r\nName4=DejaVu Sans\r\nItalic4=1\r\n"));
    lancer();
    EXPECT_EQ(Police_Nom[3], QStringLiteral("Tahoma"));
    EXPECT_EQ(Police_Taille[3], QStringLiteral("10"));
    EXPECT_EQ(Police_Nom[4], QStringLiteral("Liberation Sans"));
    ouvrir(fichier);
    EXPECT_EQ(Police_Nom[4], QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Police_Italique[4], QStringLiteral("1"));
    EXPECT_TRUE(Reset_Polices());
    EXPECT_EQ(reglage(SectionPolice(3), PoliceTaille), QStringLiteral("9"));
    EXPECT_EQ(reglage(SectionPolice(11), PoliceGras), QStringLiteral("1"));
    EXPECT_EQ(Police_Nom[4], QStringLiteral("Tahoma"));
    // The label's own fonts still win at the next reading.
    Load_Polices();
    EXPECT_EQ(Police_Nom[4], QStringLiteral("DejaVu Sans"));
}

TEST_F(FichierTest, RenamedLabelIsSavedUnderItsNewNameAndTheOldOneGoesWhenAsked) {
    const QString ancien = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Acétone.sgh"),
                                         etiquetteEntiere(encodeCp1252(QStringLiteral("[Substance]\r\nSubstance=Acétone\r\n[FDS]\r\nSec1=fiche\r\n"))));
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/BMP/Acétone.bmp"), "BM");
    lancer();
    ouvrir(ancien);
    f->txtName[0]->moveCursor(QTextCursor::End);
    f->txtName[0]->insertPlainText(QStringLiteral(" pure"));
    dialogues().reponses = {vbYes};
    f->Mnu_Save_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : \r\nAcétone"));
    // A deletion: "Non" is the default answer (Enter keeps the file).
    EXPECT_EQ(dialogues().messages[0].style & 0x300, vbDefaultButton2);
    const QString nouveau = etiquette(QStringLiteral("Acétone pure.sgh"));
    EXPECT_EQ(valeur(nouveau, QStringLiteral("FDS"), QStringLiteral("Sec1")), QStringLiteral("fiche"));
    EXPECT_FALSE(QFile::exists(ancien));
    EXPECT_FALSE(QFile::exists(Chemin_BMP + QStringLiteral("Acétone.bmp")));
    EXPECT_TRUE(QFile::exists(Chemin_BMP + QStringLiteral("Acétone pure.bmp")));
    EXPECT_EQ(Fichier_Etiquette_Precedent, QStringLiteral("Acétone pure.sgh"));

    // An empty product name saves nothing.
    f->txtName[0]->clear();
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Substance inconnue.sgh"));
    f->Mnu_SaveSous_Click();
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].texte, QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier."));
    EXPECT_FALSE(QFile::exists(etiquette(QStringLiteral("Substance inconnue.sgh"))));
}

TEST_F(FichierTest, ClosingKeepsTheWindowWhenTheLabelCannotBeSaved) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Benzene"));
    const QString fichier = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Benzene.sgh"), etiquetteEntiere("[Substance]\r\n"));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner);
    dialogues().reponses = {vbYes};
    EXPECT_FALSE(f->close());
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier nommé Benzene.sgh existe déjà.\r\nVoulez-vous le remplacer ?"));
    EXPECT_EQ(dialogues().messages[1].titre, QStringLiteral("Kordavin - Enregistrer le fichier"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(modifie());
    // The menus still show their help in the status bar, and its own text once closed.
    f->Panel(1)->setText(QStringLiteral("x"));
    emit f->Mnu_File->aboutToHide();
    EXPECT_EQ(f->Panel(1)->text(), kTexteAideF1);
    // The next try saves and closes.
    dialogues().reponses = {vbYes};
    EXPECT_TRUE(f->close());
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Benzene"));
}

TEST_F(FichierTest, OpeningTheOpenLabelReadsNothingAndAMissingLogoIsSaidOnce) {
    const QString fichier = ecrireFichier(QStringLiteral("x/Logo.sgh"),
                                          etiquetteEntiere("[Fournisseur]\r\nR\xE9pertoire logo=/nulle/part/logo.png\r\n[Substance]\r\nSubstance=Logo\r\n"));
    lancer();
    ouvrir(fichier);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur chargement"));
    EXPECT_EQ(Chemin_Logo, QStringLiteral("/nulle/part/logo.png"));
    EXPECT_FALSE(f->picLogoHidden->HasPicture());
    // Opened again while it is the label being edited: nothing is read (no second message),
    // and the edits stay.
    f->txtName[1]->setPlainText(QStringLiteral("modifié"));
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    ouvrir(fichier);
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("modifié"));
    // The label picture goes to the clipboard.
    f->Mnu_Copy_Click();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(FichierTest, AbsentKeysTakeTheirDefaults) {
    lancer();
    // A label far from the defaults first.
    remplir(f, QString());
    for (QCheckBox* c : f->chkViewHP) c->setChecked(false);
    f->chkFrameWarng[1]->setChecked(true);
    f->chkCentrerCodeBar->setChecked(true);
    f->sldDimCodeBarres[1]->setValue(20);
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    ouvrir(ecrireFichier(QStringLiteral("x/Minimal.sgh"), etiquetteEntiere("[SGH]\r\nSysteme retenu=1\r\n")));

    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_TRUE(f->optCapacite[1]->isChecked());
    EXPECT_EQ(Largeur_Etiquette, 74);
    EXPECT_TRUE(f->chkRedim->isChecked());
    EXPECT_TRUE(f->optFormat[0]->isChecked());
    for (QScrollBar* b : f->vsbYHP) EXPECT_EQ(b->value(), 0);
    for (QCheckBox* c : f->chkViewComposants) EXPECT_TRUE(c->isChecked());
    for (QCheckBox* c : f->chkViewHP) EXPECT_TRUE(c->isChecked());
    for (QCheckBox* c : f->chkTitreHP) EXPECT_TRUE(c->isChecked());
    for (QCheckBox* c : f->chkViewSubs) EXPECT_FALSE(c->isChecked());
    for (QCheckBox* c : f->chkFrameWarng) EXPECT_FALSE(c->isChecked());
    for (QCheckBox* c : f->chkMentions_Groupees) EXPECT_FALSE(c->isChecked());
    for (QToolButton* c : f->chkProtec) EXPECT_FALSE(c->isChecked());
    EXPECT_FALSE(f->chkViewCodBar->isChecked());
    EXPECT_FALSE(f->chkCentrerCodeBar->isChecked());
    EXPECT_TRUE(f->optSubstance[0]->isChecked());
    EXPECT_EQ(f->cboWarning->currentIndex(), 0);
    EXPECT_TRUE(f->optColorWarng[0]->isChecked());
    EXPECT_TRUE(f->optPosWarning[0]->isChecked());
    for (int i : {0, 3, 6, 9}) EXPECT_TRUE(f->optCode[size_t(i)]->isChecked()) << i;
    for (int i : {1, 3, 5, 7}) EXPECT_TRUE(f->optDispoHP[size_t(i)]->isChecked()) << i;
    EXPECT_TRUE(f->optCodBar[0]->isChecked());
    EXPECT_TRUE(f->optCodBar_Rot[0]->isChecked());
    EXPECT_EQ(CouleurVB(f->picColor->BackColor()), 0);
    EXPECT_EQ(f->sldDimCodeBarres[0]->value(), 24);
    EXPECT_EQ(f->sldDimCodeBarres[1]->value(), 12);
    EXPECT_EQ(f->txtName[1]->toPlainText(), QString());
    EXPECT_EQ(Chemin_Logo, QString());
}

TEST_F(FichierTest, ValuesAreWrittenInTheirEncodings) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("  A \n  B "));
    f->txtData[3]->setText(QStringLiteral("0,79"));
    f->txtData[6]->setText(QStringLiteral("0,81"));
    f->optCodBar[3]->setChecked(true);
    f->txtCodBar[1]->setText(QStringLiteral("ABC"));
    f->chkCodBar[1]->setChecked(true);
    f->lstS[7]->setSelected(6, true);
    f->lstS[7]->setSelected(6, false);
    f->Mnu_Save_Click();
    const QString fichier = etiquette(QStringLiteral("A B.sgh"));
    ASSERT_TRUE(QFile::exists(fichier)) << (dialogues().messages.empty() ? std::string("no message")
                                                                          : dialogues().messages.back().texte.toStdString());
    const QString sub = QStringLiteral("Substance");
    EXPECT_EQ(valeur(fichier, sub, QStringLiteral("Substance")), QStringLiteral("A") + S + QStringLiteral("B"));
    EXPECT_TRUE(IniFile::existe(fichier, sub, QStringLiteral("CAS")));
    EXPECT_EQ(valeur(fichier, sub, QStringLiteral("CAS")), QString());
    EXPECT_EQ(valeur(fichier, sub, QStringLiteral("Index")), QString());
    EXPECT_EQ(valeur(fichier, sub, QStringLiteral("Densité")), QStringLiteral("0,79") + S);
    EXPECT_EQ(valeur(fichier, sub, QStringLiteral("Pouvoir rotatoire")), S + QStringLiteral("0,81"));
    EXPECT_EQ(valeur(fichier, sub, QStringLiteral("Indice réfraction")), S);
    EXPECT_FALSE(IniFile::existe(fichier, QStringLiteral("DangerConseil"), QStringLiteral("Checked7-6")));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Codebarres"), QStringLiteral("Texte code-barres")), QStringLiteral("ABC"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Codebarres"), QStringLiteral("Affichage texte sous code-barres")), QStringLiteral("1"));
    // EAN13 chosen afterwards: its box replaces the text, and the text switch is "0".
    f->optCodBar[0]->setChecked(true);
    f->Mnu_Save_Click();
    EXPECT_EQ(valeur(fichier, QStringLiteral("Codebarres"), QStringLiteral("Texte code-barres")), f->mebCodBar[0]->Text());
    EXPECT_EQ(valeur(fichier, QStringLiteral("Codebarres"), QStringLiteral("Affichage texte sous code-barres")), QStringLiteral("0"));
    EXPECT_EQ(valeur(fichier, QStringLiteral("Codebarres"), QStringLiteral("Type")), QStringLiteral("0"));
    // Each key once.
    IniFile::viderCache();
    EXPECT_EQ(IniFile::entrees(fichier, QStringLiteral("Codebarres")).size(), 9u);
}

TEST_F(FichierTest, RecentListKeepsFifteenPathsAndShowsTheChosenNumber) {
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("3")));
    lancer();
    for (int n = 1; n <= 15; ++n)
        ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(n), chemin(QStringLiteral("f%1.sgh").arg(n))));
    Chemin_Stockage = chemin(QStringLiteral("neuf/"));
    Fichier_Etiquette = QStringLiteral("F3.sgh");  // same name, another folder: another label, the last entry goes
    Update_MROF();
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), chemin(QStringLiteral("neuf/F3.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), chemin(QStringLiteral("f1.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(4)), chemin(QStringLiteral("f3.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(15)), chemin(QStringLiteral("f14.sgh")));
    EXPECT_TRUE(f->Mnu_FileSave[3]->isVisible());
    EXPECT_FALSE(f->Mnu_FileSave[4]->isVisible());
    // Third becomes first; the others keep their places.
    Chemin_Stockage = chemin(QString());
    Fichier_Etiquette = QStringLiteral("f2.sgh");
    Update_MROF();
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), chemin(QStringLiteral("f2.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), chemin(QStringLiteral("neuf/F3.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(3)), chemin(QStringLiteral("f1.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(4)), chemin(QStringLiteral("f3.sgh")));
    // The untitled label is never entered; with "Show_MROF" = "0" nothing is shown.
    Fichier_Etiquette = QStringLiteral("Inconnu.sgh");
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ShowMROF, QStringLiteral("0")));
    Update_MROF();
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), chemin(QStringLiteral("f2.sgh")));
    EXPECT_FALSE(f->Mnu_FileSave[1]->isVisible());
    EXPECT_FALSE(f->Mnu_Separ_f7->isVisible());
    Remove_MROF(chemin(QStringLiteral("f2.sgh")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(15)), QString());
    EXPECT_TRUE(f->Mnu_FileSave[1]->isVisible());
    EXPECT_EQ(f->Mnu_FileSave[1]->text(), QStringLiteral("1 F3.sgh"));
}

// A long file name keeps the File menu usable: the entry shows the name elided in its middle,
// its tooltip and status tip the whole path.
TEST_F(FichierTest, LongRecentFileNameIsElidedAndItsPathShownWhole) {
    lancer();
    const QString longNom = QString(300, QLatin1Char('a')) + QStringLiteral("-fin.sgh");
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(1), chemin(longNom)));
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(2), chemin(QStringLiteral("Acide.sgh"))));
    Update_MROF();
    const QFontMetrics mesure(f->Mnu_File->font());
    const QString texte = f->Mnu_FileSave[1]->text();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("1 aaa"))) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("-fin.sgh"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QChar(0x2026))) << texte.toStdString();
    EXPECT_LT(mesure.horizontalAdvance(texte), mesure.horizontalAdvance(longNom) / 3);
    EXPECT_LT(f->Mnu_File->sizeHint().width(), 800);
    EXPECT_EQ(f->Mnu_FileSave[1]->toolTip(), chemin(longNom));
    EXPECT_EQ(f->Mnu_FileSave[1]->statusTip(), chemin(longNom));
    // A short name is shown whole; the entry still opens its file.
    EXPECT_EQ(f->Mnu_FileSave[2]->text(), QStringLiteral("2 Acide.sgh"));
    EXPECT_EQ(f->Mnu_FileSave[2]->toolTip(), chemin(QStringLiteral("Acide.sgh")));
}

// The picture saved with a label (for the label-picture sheets) and the desktop pictures are
// drawn for printing: 300 dpi, with the resolution stored, so that they print at the label's
// size.
TEST_F(FichierTest, LabelPicturesAre300DpiAndPrintAtTheLabelsSize) {
    lancer();
    ASSERT_EQ(Largeur_Etiquette, 74);
    ASSERT_EQ(Hauteur_Etiquette, 105);
    QTest::keyClicks(f->txtName[0], QStringLiteral("Acetone"));
    f->Mnu_Save_Click();
    f->Mnu_SaveImage_Click();
    const QString bureau = home_ + QStringLiteral("Desktop/");
    for (const QString& fichier : {Chemin_BMP + QStringLiteral("Acetone.bmp"), bureau + QStringLiteral("Acetone.bmp"),
                                   bureau + QStringLiteral("Acetone.jpg")}) {
        const QImage image(fichier);
        ASSERT_FALSE(image.isNull()) << fichier.toStdString();
        EXPECT_EQ(image.size(), QSize(874, 1240)) << fichier.toStdString();  // 74 x 105 mm at 300 dpi
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.5) << fichier.toStdString();
        EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, 300, 0.5) << fichier.toStdString();
        EXPECT_NEAR(image.width() / (image.dotsPerMeterX() / 1000.0), 74, 0.1) << fichier.toStdString();
        int encre = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4) encre += qGray(image.pixel(x, y)) < 100;
        EXPECT_GT(encre, 50) << "the product name is drawn: " << fichier.toStdString();
    }
}

// Failures of the file system are told with French reasons: a read-only storage folder, a
// full disk, a folder where a label file is expected.
TEST_F(FichierTest, FileSystemFailuresAreToldInFrench) {
    lancer();
    const QString dossier = stockage_ + QStringLiteral("lecture/");
    QDir().mkpath(dossier);
    QTest::keyClicks(f->txtName[0], QStringLiteral("Ethanol"));
    dialogues().fichiers.push_back(dossier + QStringLiteral("Ethanol.sgh"));
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    f->Mnu_SaveSous_Click();
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Permission refusée : le dossier est en lecture seule")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("Ethanol.sgh")));
    EXPECT_TRUE(modifie());

    dialogues().messages.clear();
    {
        DisquePlein plein(100);
        f->Mnu_Save_Click();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Le disque est plein"))) << dialogues().messages[0].texte.toStdString();
    EXPECT_TRUE(modifie());

    // "x.sgh" that is a folder: opened, and from the recent files.
    const QString faux = stockage_ + QStringLiteral("Dossier.sgh");
    QDir().mkpath(faux);
    dialogues().messages.clear();
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    ouvrir(faux);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("C'est un dossier, pas un fichier étiquette")))
        << dialogues().messages[0].texte.toStdString();
    dialogues().messages.clear();
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(1), faux));
    f->Mnu_FileSave_Click(1);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("est un dossier, pas un fichier étiquette")));
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), faux);
    for (const auto& m : dialogues().messages) {
        EXPECT_FALSE(m.texte.contains(QStringLiteral("denied")));
        EXPECT_FALSE(m.texte.contains(QStringLiteral("No such")));
    }
}

// A label file whose product name is a megabyte long: the name is cut to the box's limit
// with one notice, every tab of the window shows at once and the label keeps the name inside
// its column. (A hang here ends the test through its time limit.)
TEST_F(FichierTest, HugeValuesAreCutToTheirBoxesAndEveryTabShows) {
    lancer();
    const QByteArray nom(1024 * 1024, 'N');
    const QString fichier = ecrireFichier(QStringLiteral("grand/Grand.sgh"),
                                          etiquetteEntiere("[Substance]\r\nSubstance=" + nom + "\r\nTF=" + QByteArray(200000, '9') +
                                                           "\r\nAdresse=x\r\n[Fournisseur]\r\nAdresse=" + QByteArray(300000, 'a') + "\r\n"));
    ouvrir(fichier);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString notice = dialogues().messages[0].texte;
    EXPECT_TRUE(notice.contains(QStringLiteral("Nom du produit"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Température de fusion"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Adresse"))) << notice.toStdString();
    EXPECT_EQ(f->txtName[0]->toPlainText().size(), kLongueurMaxLigne);
    EXPECT_EQ(f->txtData[9]->text().size(), kLongueurMaxLigne);
    EXPECT_EQ(f->txtAdresse->toPlainText().size(), kLongueurMaxTexte);
    f->show();
    for (int i = 0; i < f->sstKordavin->count(); ++i) {
        f->sstKordavin->setCurrentIndex(i);
        EXPECT_FALSE(f->grab().isNull());
    }
    // 1 MB in every text key: more than a label file can be; refused whole, the label stays.
    QByteArray tout = "[Substance]\r\n";
    for (const char* cle : {"Substance", "Autres désignations", "INCI", "Info Complémentaires", "Formule", "Teneur mini", "TF", "PE",
                            "FP", "Référence", "Numéro lot", "Quantité nominale"})
        tout += QByteArray(cle) + '=' + QByteArray(1024 * 1024, 'v') + "\r\n";
    dialogues().messages.clear();
    ouvrir(ecrireFichier(QStringLiteral("grand/Tout.sgh"), tout));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("trop volumineux")));
}

// Hiding and showing the floating label window draws the label again without marking it
// changed; a change of the label still marks it.
TEST_F(FichierTest, ShowingTheLabelWindowAgainLeavesTheLabelUnchanged) {
    lancer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Acetone"));
    f->Mnu_Save_Click();
    ASSERT_FALSE(modifie());
    f->Mnu_Etiquette_Click();
    ASSERT_FALSE(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());
    f->Mnu_Etiquette_Click();
    ASSERT_TRUE(frmEtiquette::estCharge());
    EXPECT_FALSE(frmEtiquette::instance()->picEtiq->Picture().isNull());
    EXPECT_FALSE(modifie()) << f->Caption().toStdString();
    QTest::keyClicks(f->txtName[0], QStringLiteral(" pure"));
    EXPECT_TRUE(modifie());
}
