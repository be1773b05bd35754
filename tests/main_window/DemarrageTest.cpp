// Start-up of the program: defaults, settings written back, folders, command-line file,
// failures, single instance.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/Grille.h"
#include "platform/InstanceUnique.h"
#include "platform/MaskedEdit.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/ErreurVB.h"
#include "shell_services/ToolTips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <functional>

#include <sys/stat.h>


class DemarrageTest : public FenetrePrincipaleTest {
protected:
    // Starts with a settings file that cannot be read for `raison`; `verifierIntact` checks that
    // what stands in its place is as it was.
    void demarrerSurReglagesIllisibles(const QString& raison, const std::function<void()>& verifierIntact);
};

using namespace ConfigUtilisateur;

// The start-up puts the stored settings into the window; with a settings file that refuses
// writes (a folder in its place), the defaults it writes back are not told as refused changes
// of the user's: two such messages stood behind the splash window at every start.
TEST_F(DemarrageTest, AStartWithASettingsFileThatRefusesWritesTellsNoChangeOfASetting) {
    ASSERT_TRUE(QDir().mkpath(donnees_ + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini")));
    frmKordavin* f = demarrer();
    for (const auto& m : dialogues().messages)
        EXPECT_FALSE(m.texte.startsWith(QStringLiteral("Le réglage n'a pas pu être enregistré"))) << m.texte.toStdString();
    EXPECT_EQ(f->lblNumero[2]->text(), f->cboNumCE->currentText() + QStringLiteral(" :"));
    EXPECT_TRUE(f->chkPictoFDS->isChecked());
}

// A settings file that stands there but cannot be read: the start said nothing, every setting
// took its default (the storage folder, the recent files) and the user heard of it only at the
// first write. Told once at the start: the file, why, and that the defaults are in use. The
// label saved twice afterwards adds no word about it (the recent files not kept are the same
// cause), and nothing is written over what stands there.
void DemarrageTest::demarrerSurReglagesIllisibles(const QString& raison, const std::function<void()>& verifierIntact) {
    frmKordavin* f = demarrer();
    ASSERT_EQ(dialogues().messages.size(), 1u) << (dialogues().messages.empty() ? std::string() : dialogues().messages.back().texte.toStdString());
    const auto& m = dialogues().messages[0];
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Réglages"));
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Le fichier des réglages ne peut pas être lu : ") + raison)) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("Fichier : ") + Fichier_INI)) << m.texte.toStdString();
    EXPECT_TRUE(m.texte.contains(QStringLiteral("réglages par défaut"))) << m.texte.toStdString();
    EXPECT_EQ(Fichier_INI, donnees_ + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini"));
    // The defaults.
    EXPECT_EQ(Chemin_Stockage, donnees_);
    EXPECT_EQ(Nb_Fichiers_Recents, 5);
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_TRUE(f->optCodBar[1]->isChecked());
    EXPECT_FALSE(f->Mnu_FileSave[1]->isEnabled());
    verifierIntact();

    // The user goes on: a label saved, changed and saved again.
    dialogues().messages.clear();
    f->activateWindow();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Eau"));
    f->Mnu_Save_Click();
    QTest::keyClicks(f->txtData[0], QStringLiteral("H2O"));
    f->Mnu_Save_Click();
    for (const auto& dit : dialogues().messages) ADD_FAILURE() << dit.titre.toStdString() << ": " << dit.texte.toStdString();
    IniFile::viderCache();
    EXPECT_EQ(LireINI(stockage_ + QStringLiteral("Eau.sgh"), QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("H2O"));
    verifierIntact();
}

TEST_F(DemarrageTest, ASettingsFileThatIsAFolderIsToldOnceAtStartAndLeftAsItIs) {
    const QString reglages = donnees_ + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini");
    ASSERT_TRUE(QDir().mkpath(reglages));
    const QString dedans = reglages + QStringLiteral("/a-garder.txt");
    {
        QFile f(dedans);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("rien a voir");
    }
    demarrerSurReglagesIllisibles(QStringLiteral("C'est un dossier, pas un fichier."), [&] {
        EXPECT_TRUE(QFileInfo(reglages).isDir());
        EXPECT_EQ(QDir(reglages).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("a-garder.txt")});
        EXPECT_EQ(lireOctets(dedans), QByteArray("rien a voir"));
    });
}

TEST_F(DemarrageTest, ASettingsFileThatIsNoPlainFileIsToldOnceAtStartAndLeftAsItIs) {
    // A named pipe in the file's place: nothing to read, and no write may replace it.
    const QString reglages = donnees_ + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini");
    ASSERT_TRUE(QDir().mkpath(donnees_));
    ASSERT_EQ(::mkfifo(QFile::encodeName(reglages).constData(), 0600), 0);
    demarrerSurReglagesIllisibles(QStringLiteral("Ce n'est pas un fichier ordinaire."), [&] {
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(reglages).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    });
}

TEST_F(DemarrageTest, StartUpWithoutSettingsWritesItsDefaults) {
    frmKordavin* f = demarrer();
    EXPECT_TRUE(dialogues().messages.empty());

    // The defaults written back into a new settings file.
    EXPECT_EQ(reglage(Preferences, SystemeSGH), QStringLiteral("1"));
    EXPECT_EQ(reglage(Preferences, NomNumeroCE), QStringLiteral("0"));
    EXPECT_EQ(reglage(FDS, AffichagePictosEntete), QStringLiteral("1"));
    EXPECT_EQ(Fichier_INI, donnees_ + QStringLiteral("ConfETQ_") + Nom_Utilisateur() + QStringLiteral(".ini"));

    // Folders: the data folder is the storage folder, with its FDS and BMP folders.
    EXPECT_EQ(Chemin_Stockage, donnees_);
    EXPECT_EQ(Chemin_FDS, donnees_ + QStringLiteral("FDS/"));
    EXPECT_TRUE(QFileInfo(Chemin_FDS).isDir());
    EXPECT_TRUE(QFileInfo(Chemin_BMP).isDir());

    // An empty label of 74 x 105 mm in capacity class 1, EAN8 at 0°, heights 24 and 12, "N° CE".
    EXPECT_EQ(Nb_Fichiers_Recents, 5);
    EXPECT_TRUE(f->optCapacite[1]->isChecked());
    EXPECT_EQ(f->optCapacite[1]->text(), QStringLiteral("3 L < capacité <= 50 L"));
    EXPECT_EQ(Index_Capacite, 1);
    EXPECT_EQ(Largeur_Etiquette, 74);
    EXPECT_EQ(Hauteur_Etiquette, 105);
    EXPECT_TRUE(f->optCodBar[1]->isChecked());
    EXPECT_EQ(f->optCodBar[1]->text(), QStringLiteral("EAN8"));
    EXPECT_FALSE(f->fraCodBar[1]->isHidden());
    EXPECT_TRUE(f->fraCodBar[0]->isHidden());
    EXPECT_TRUE(f->optCodBar_Rot[0]->isChecked());
    EXPECT_EQ(Angle_CodeBarre, 0);
    EXPECT_EQ(f->sldDimCodeBarres[0]->value(), 24);
    EXPECT_EQ(f->sldDimCodeBarres[1]->value(), 12);
    EXPECT_EQ(f->cboNumCE->currentText(), QStringLiteral("N° CE"));
    EXPECT_EQ(f->lblNumero[2]->text(), QStringLiteral("N° CE :"));
    EXPECT_TRUE(f->chkPictoFDS->isChecked());
    EXPECT_EQ(f->sldSizeWarning->value(), 14);
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Pas de mention"));
    EXPECT_EQ(f->cboPosQuantite->currentText(), QStringLiteral("Justifié à droite"));
    EXPECT_EQ(f->cboLangue[0]->currentIndex(), 0);
    EXPECT_EQ(f->cboLangue[1]->currentIndex(), 0);
    EXPECT_EQ(f->sstKordavin->currentIndex(), 0);
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_TRUE(Etiquette_Prete);
    EXPECT_EQ(Taux_Agrandissement, 1.0f);

    // The windows shown: the main window with its caption and the floating label window.
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Kordavin - v.1.0 - Inconnu.sgh - "));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Mnu_Etiquette->isChecked());
    ASSERT_TRUE(frmEtiquette::estCharge());
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    EXPECT_FALSE(frmSplash::estCharge());

    // The recent-file menu: entry 1 "Liste des fichiers récents", disabled; 2 to 15 hidden.
    EXPECT_EQ(f->Mnu_FileSave[1]->text(), QStringLiteral("Liste des fichiers récents"));
    EXPECT_FALSE(f->Mnu_FileSave[1]->isEnabled());
    for (int i = 2; i <= 15; ++i) EXPECT_FALSE(f->Mnu_FileSave[i]->isVisible()) << i;

    // The protection buttons carry their pictures, on cyan.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(f->chkProtec[i]->icon().isNull()) << i;
        EXPECT_EQ(f->chkProtec[i]->palette().color(QPalette::Button), QColor(0, 255, 255)) << i;
    }
    // The statement lists are filled from the statement file.
    EXPECT_GT(f->lstS[8]->ListCount(), 20);
    EXPECT_TRUE(f->lstS[8]->List(0).startsWith(QStringLiteral("H300 ")));
}

TEST_F(DemarrageTest, StartUpReadsStoredSettings) {
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SystemeSGH, QStringLiteral("0")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, TypeBarCode, QStringLiteral("5")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, OrientationBarCode, QStringLiteral("2")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, HauteurBarCode, QStringLiteral("30")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, NomNumeroCE, QStringLiteral("2")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ColorBarCode, QString::number(255)));
    ASSERT_TRUE(EcrireINI(Fichier_INI, FDS, AffichagePictosEntete, QStringLiteral("0")));
    const QString stockage = chemin(QStringLiteral("etiquettes/"));
    QDir().mkpath(stockage);
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, DirBmpFds, chemin(QStringLiteral("etiquettes"))));
    frmKordavin* f = demarrer();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_TRUE(f->tlbMenu->Button(1)->isChecked());
    EXPECT_TRUE(f->optCodBar[5]->isChecked());
    EXPECT_FALSE(f->fraCodBar[5]->isHidden());
    EXPECT_TRUE(f->optCodBar_Rot[2]->isChecked());
    EXPECT_EQ(Angle_CodeBarre, 180.0f);
    EXPECT_EQ(f->sldDimCodeBarres[0]->value(), 30);
    EXPECT_EQ(f->lblNumero[2]->text(), QStringLiteral("N° ELINCS :"));
    EXPECT_EQ(f->picColor->BackColor(), QColor(255, 0, 0));
    EXPECT_FALSE(f->chkPictoFDS->isChecked());
    EXPECT_EQ(Chemin_Stockage, stockage);
    EXPECT_TRUE(QFileInfo(stockage + QStringLiteral("BMP")).isDir());
}

TEST_F(DemarrageTest, StartUpKeepsOutOfRangeSettingsWithinTheirRange) {
    // Values no dialog writes: a recent-file count beyond the 15 menu entries (kept within
    // 1 to 15), a barcode type and an orientation beyond their option buttons (their
    // defaults, EAN8 and 0°).
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("40")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, TypeBarCode, QStringLiteral("9")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, OrientationBarCode, QStringLiteral("-1")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(15), chemin(QStringLiteral("x.sgh"))));
    frmKordavin* f = demarrer();
    EXPECT_EQ(Nb_Fichiers_Recents, 15);
    EXPECT_TRUE(f->optCodBar[1]->isChecked());
    EXPECT_TRUE(f->optCodBar_Rot[0]->isChecked());
    EXPECT_TRUE(f->Mnu_FileSave[15]->isVisible());
    EXPECT_EQ(f->Mnu_FileSave[15]->text(), QStringLiteral("15 x.sgh"));

    frmEtiquette::unload();
    frmKordavin::unload();
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("0")));
    demarrer();
    EXPECT_EQ(Nb_Fichiers_Recents, 1);
}

TEST_F(DemarrageTest, StartUpReadsTheLeadingNumberOfASetting) {
    // Numbers are read as the Windows version read them: the leading number, without its fraction.
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("7.9")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, TypeBarCode, QStringLiteral("3.7")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, OrientationBarCode, QStringLiteral("2 quarts")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, HauteurBarCode, QStringLiteral("30mm")));
    frmKordavin* f = demarrer();
    EXPECT_EQ(Nb_Fichiers_Recents, 7);
    EXPECT_TRUE(f->optCodBar[3]->isChecked());
    EXPECT_TRUE(f->optCodBar_Rot[2]->isChecked());
    EXPECT_EQ(f->sldDimCodeBarres[0]->value(), 30);
}

TEST_F(DemarrageTest, ComponentHeaderTitlesComeFromTheSettingsOrTheirDefaults) {
    ASSERT_TRUE(EcrireINI(Fichier_INI, Composants, QStringLiteral("Entete013"), QStringLiteral("Substance avec")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Composants, QStringLiteral("Entete111"), QStringLiteral("VLEP")));
    frmKordavin* f = demarrer();
    for (int c = 10; c < 13; ++c) EXPECT_EQ(f->fgdEntete->TextMatrix(0, c), QStringLiteral("Substance avec")) << c;
    EXPECT_EQ(f->fgdEntete->TextMatrix(1, 10), QStringLiteral("danger santé / environnement"));
    EXPECT_EQ(f->fgdEntete->TextMatrix(1, 11), QStringLiteral("VLEP"));
    EXPECT_EQ(f->fgdEntete->TextMatrix(1, 12), QStringLiteral("PTB"));
    EXPECT_EQ(f->fgdEntete->TextMatrix(0, 3), QStringLiteral("N° CAS"));
}

TEST_F(DemarrageTest, ToolTipsFollowTheirSetting) {
    struct Cas { const char* valeur; bool eteintes; };
    const Cas cas[] = {{nullptr, false}, {"", false}, {"1", false}, {"0", true}, {"2", true}, {"abc", true}};
    for (const Cas& c : cas) {
        if (c.valeur) ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ShowToolTip, QString::fromLatin1(c.valeur)));
        frmKordavin* f = demarrer();
        // A tooltip event reaches the control only while the tooltips are on.
        QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), f->picLogo->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(f->picLogo, &e);
        EXPECT_EQ(Infobulle_Affichee() != nullptr, !c.eteintes) << (c.valeur ? c.valeur : "missing");
        EXPECT_EQ(f->ShowToolTip, !c.eteintes);
        if (QWidget* bulle = Infobulle_Affichee()) bulle->hide();
        frmEtiquette::unload();
        frmKordavin::unload();
    }
}

TEST_F(DemarrageTest, ScreenNarrowerThan1024PixelsGivesANotice) {
    for (int largeur : {1023, 1024}) {
        dialogues().messages.clear();
        frmKordavin::ZoneTravail = QRect(0, 0, largeur, 738);
        demarrer();
        const bool notice = !dialogues().messages.empty() &&
                            dialogues().messages.front().titre == QStringLiteral("Kordavin - résolution d'écran");
        EXPECT_EQ(notice, largeur < 1024) << largeur;
        if (notice) {
            EXPECT_EQ(dialogues().messages.front().icone(), vbCritical);
            EXPECT_TRUE(dialogues().messages.front().texte.contains(QStringLiteral("1024 par 768 pixels")));
            // The words of the desktop the program runs on, not of another system's.
            EXPECT_TRUE(dialogues().messages.front().texte.contains(QStringLiteral("les paramètres d'affichage")));
            EXPECT_FALSE(dialogues().messages.front().texte.contains(QStringLiteral("Windows")));
            EXPECT_FALSE(dialogues().messages.front().texte.contains(QStringLiteral("Panneau de Configuration")));
        }
        frmEtiquette::unload();
        frmKordavin::unload();
    }
}

// The start registers the label files with the desktop; when the desktop's database of file
// types cannot take them, the user is told why instead of finding later that a double click
// does nothing.
TEST_F(DemarrageTest, AFailedFileAssociationIsTold) {
    ASSERT_TRUE(QDir().mkpath(home_ + QStringLiteral(".local/share/mime/globs2")));
    demarrer();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const auto& m = dialogues().messages.front();
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Association des fichiers"));
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_TRUE(m.texte.contains(home_ + QStringLiteral(".local/share/mime"))) << m.texte.toStdString();
    // The files themselves were written.
    EXPECT_TRUE(QFileInfo::exists(home_ + QStringLiteral(".local/share/mime/packages/kordavin-file.xml")));
}

// A failed association is told once, not at every start while its cause stays; a new cause
// is told again, and so is the old one after the association once worked.
TEST_F(DemarrageTest, AFailedFileAssociationIsToldOnceForEachCause) {
    const QString globs = home_ + QStringLiteral(".local/share/mime/globs2");
    const QString entree = home_ + QStringLiteral(".local/share/applications/kordavin-file.desktop");
    const auto demarrerEtCompter = [&] {
        dialogues().messages.clear();
        demarrer();
        int n = 0;
        for (const auto& m : dialogues().messages) n += m.titre == QStringLiteral("Kordavin - Association des fichiers");
        frmEtiquette::unload();
        frmKordavin::unload();
        return n;
    };
    ASSERT_TRUE(QDir().mkpath(globs));
    EXPECT_EQ(demarrerEtCompter(), 1);
    EXPECT_EQ(demarrerEtCompter(), 0);
    EXPECT_EQ(demarrerEtCompter(), 0);
    // Another cause: the desktop entry cannot be written.
    ASSERT_TRUE(QDir(globs).removeRecursively());
    ASSERT_TRUE(QFile::remove(entree));
    ASSERT_TRUE(QDir().mkpath(entree + QStringLiteral("/x")));
    EXPECT_EQ(demarrerEtCompter(), 1);
    EXPECT_EQ(demarrerEtCompter(), 0);
    // Working again, then the first cause back: told again.
    ASSERT_TRUE(QDir(entree).removeRecursively());
    EXPECT_EQ(demarrerEtCompter(), 0);
    ASSERT_TRUE(QFile::remove(home_ + QStringLiteral(".local/share/mime/globs2")));
    ASSERT_TRUE(QDir().mkpath(globs));
    EXPECT_EQ(demarrerEtCompter(), 1);
    EXPECT_EQ(demarrerEtCompter(), 0);
}

TEST_F(DemarrageTest, MissingStatementFileEndsTheProgram) {
    const QString dossier = chemin(QStringLiteral("programme/"));
    QDir().mkpath(dossier);
    Definir_Chemin_Programme(dossier);
    EXPECT_EQ(frmKordavin::instance()->Form_Load(), IssueDemarrage::Fin);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const auto& m = dialogues().messages.front();
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Fichier manquant"));
    EXPECT_EQ(m.icone(), vbCritical);
    EXPECT_EQ(m.texte, QStringLiteral("le fichier phrasesHP_multilingue.clp nécessaire au bon fonctionnement\r\n"
                                      "de Kordavin n'est plus présent dans le répertoire de l'application.\r\n"
                                      "Veuillez procéder à la réinstallation de Kordavin.\r\nKordavin va se fermer."));
    EXPECT_FALSE(frmKordavin::instance()->isVisible());
    EXPECT_FALSE(frmEtiquette::estCharge());
}

TEST_F(DemarrageTest, StoredStorageFolderThatIsGoneFallsBackToTheDataFolder) {
    const QString disparu = chemin(QStringLiteral("cle-usb/etiquettes"));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, DirBmpFds, disparu));
    demarrer();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Chemin d'accés introuvable"));
    EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le répertoire de stockage des fichiers : ") + disparu + QLatin1Char('/')));
    EXPECT_EQ(Chemin_Stockage, donnees_);
    EXPECT_EQ(reglage(Preferences, DirBmpFds), disparu);  // the setting is left as it was
    EXPECT_FALSE(QFileInfo::exists(disparu));
}

TEST_F(DemarrageTest, DataFolderIsCreatedWithItsParents) {
    // A fresh system: not even the user's data location exists yet.
    const QString donnees = chemin(QStringLiteral("neuf/.local/share"));
    qputenv("XDG_DATA_HOME", donnees.toLocal8Bit());
    demarrer();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(Chemin_Donnees, donnees + QStringLiteral("/Brelvane/Kordavin/"));
    EXPECT_TRUE(QFileInfo(Chemin_Donnees).isDir());
    EXPECT_TRUE(QFileInfo::exists(Fichier_INI));
}

TEST_F(DemarrageTest, DataFolderThatCannotBeCreatedIsReportedAndEndsTheProgram) {
    // A file stands where the data folder's parent should be.
    const QString bloque = ecrireFichier(QStringLiteral("bloque"), "x");
    qputenv("XDG_DATA_HOME", bloque.toLocal8Bit());
    EXPECT_EQ(frmKordavin::instance()->Form_Load(), IssueDemarrage::Fin);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const auto& m = dialogues().messages.front();
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur"));
    EXPECT_EQ(m.icone(), vbCritical);
    const QStringList lignes = m.texte.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 11);
    EXPECT_EQ(lignes[0], QStringLiteral("Erreur après la ligne 3"));
    EXPECT_EQ(lignes[5], QStringLiteral("Existence dossier Kordavin : FALSE"));
    EXPECT_EQ(lignes[10], QStringLiteral("Kordavin va se fermer."));
    EXPECT_FALSE(frmEtiquette::estCharge());
}

TEST_F(DemarrageTest, LabelFileOnTheCommandLineIsOpened) {
    // A folder whose name holds the file's name: the folder is still the file's own.
    const QString dossier = chemin(QStringLiteral("Etiquettes/acide.sgh anciennes/"));
    const QString fichier = ecrireFichier(QStringLiteral("Etiquettes/acide.sgh anciennes/acide.sgh"),
                                          etiquetteEntiere("[Substance]\r\nSubstance=Acide ac\xE9tique\r\nCAS=64-19-7\r\n"));
    for (const QString& argument : {fichier, QLatin1Char('"') + fichier + QLatin1Char('"')}) {
        frmKordavin* f = demarrer(argument);
        EXPECT_TRUE(dialogues().messages.empty());
        EXPECT_EQ(Fichier_Etiquette, QStringLiteral("acide.sgh"));
        EXPECT_EQ(Chemin_Stockage, dossier);
        // The FDS and BMP folders stay those of the storage folder of the settings.
        EXPECT_EQ(Chemin_FDS, donnees_ + QStringLiteral("FDS/"));
        EXPECT_EQ(Chemin_BMP, donnees_ + QStringLiteral("BMP/"));
        EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide acétique"));
        EXPECT_EQ(f->mebCAS_EINECS[0]->Text(), QStringLiteral("_____64-19-7"));
        EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), fichier);
        EXPECT_EQ(f->Mnu_FileSave[1]->text(), QStringLiteral("1 acide.sgh"));
        EXPECT_EQ(f->Caption(), QStringLiteral("Kordavin - v.1.0 - acide.sgh - "));
        EXPECT_FALSE(frmSplash::estCharge());
        frmEtiquette::unload();
        frmKordavin::unload();
    }
}

TEST_F(DemarrageTest, SecondStartHandsItsFileToTheRunningInstance) {
    // The running instance, under the user's own server name.
    frmKordavin::NomInstance.clear();
    frmKordavin* f = demarrer();
    f->showMinimized();
    const QString fichier = ecrireFichier(QStringLiteral("autre/ethanol.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Ethanol\r\n"));
    const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/kordavin");
    ASSERT_TRUE(QFileInfo(programme).isExecutable()) << programme.toStdString();

    QProcess second;
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    second.start(programme, {fichier});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000)) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return Fichier_Etiquette == QStringLiteral("ethanol.sgh"); }, 10000))
        << Fichier_Etiquette.toStdString();
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ethanol"));
    EXPECT_EQ(Chemin_Stockage, chemin(QStringLiteral("autre/")));
    EXPECT_FALSE(f->isMinimized());
}

TEST_F(DemarrageTest, SecondStartWithoutFileOnlyHandsOver) {
    InstanceUnique premiere(frmKordavin::NomInstance);
    ASSERT_TRUE(premiere.Ecouter());
    QStringList recus;
    QObject::connect(&premiere, &InstanceUnique::DemandeRecue, [&](const QString& a) { recus << a; });
    EXPECT_EQ(frmKordavin::instance()->Form_Load(), IssueDemarrage::RemiseAutreInstance);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recus.isEmpty(); }, 10000)) << "nothing was handed over";
    EXPECT_EQ(recus.size(), 1);
    EXPECT_EQ(recus.front(), QString());
    EXPECT_FALSE(frmKordavin::instance()->isVisible());
    EXPECT_FALSE(frmEtiquette::estCharge());
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(DemarrageTest, MissingCommandLineFileIsReportedAndLeavesAnUntitledLabel) {
    const QString absent = chemin(QStringLiteral("Etiquettes/absent.sgh"));
    frmKordavin* f = demarrer(absent);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Ouvrir un fichier"));
    EXPECT_TRUE(dialogues().messages[0].texte.contains(absent));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    EXPECT_EQ(Chemin_Stockage, donnees_);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), QString());
    EXPECT_EQ(f->Caption(), QStringLiteral("Kordavin - v.1.0 - Inconnu.sgh - "));
    EXPECT_FALSE(frmSplash::estCharge());
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
}

TEST_F(DemarrageTest, HandedOverFileDoesNotReplaceAnUnsavedLabelWithoutAsking) {
    frmKordavin* f = demarrer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Toluene"));
    const QString fichier = ecrireFichier(QStringLiteral("autre/ethanol.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Ethanol\r\n"));

    dialogues().reponses.push_back(vbCancel);
    f->Ouvrir_Fichier_Transmis(fichier);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Sauvegarde"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Toluene"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Toluene.sgh"));

    // Yes saves the label first, then opens the file.
    dialogues().reponses.push_back(vbYes);
    f->Ouvrir_Fichier_Transmis(fichier);
    EXPECT_EQ(LireINI(donnees_ + QStringLiteral("Toluene.sgh"), QStringLiteral("Substance"), QStringLiteral("Substance")),
              QStringLiteral("Toluene"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ethanol"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("ethanol.sgh"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Kordavin - v.1.0 - ethanol.sgh - "));

    // Unsaved changes without a product name are not dropped silently either.
    f->txtName[0]->clear();
    QTest::keyClicks(f->mebCAS_EINECS[0], QStringLiteral("6417"));
    dialogues().messages.clear();
    dialogues().reponses.push_back(vbCancel);
    f->Ouvrir_Fichier_Transmis(fichier);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Sauvegarde"));
    EXPECT_TRUE(f->txtName[0]->toPlainText().isEmpty());
}

TEST_F(DemarrageTest, FolderThatCannotBeMadeInAnExistingFolderIsReportedAndTheWindowOpens) {
    // A file named FDS stands where the storage folder's FDS folder should be.
    ecrireFichier(QStringLiteral("stock/FDS"), "x");
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, DirBmpFds, chemin(QStringLiteral("stock"))));
    frmKordavin* f = demarrer();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur"));
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Erreur n° 75 dans le module frmKordavin Form_Load à la ligne 3."));
    // The window opens in the state reached, without the floating label window.
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(frmEtiquette::estCharge());
    EXPECT_TRUE(QFileInfo(chemin(QStringLiteral("stock/FDS"))).isFile());
}

TEST_F(DemarrageTest, FailureOfALateStepIsReportedAndTheWindowOpensWithItsCaption) {
    // Steps 19 to 23: the components grid and tabs, the tooltips, the drawing scale, the
    // command-line file, the windows shown. A failure in any of them is reported with its
    // step, the splash window and the hourglass go, and the main window opens.
    struct Remise {
        ~Remise() { frmKordavin::EtapeDemarrage = {}; }
    } remise;
    const QString fichier = ecrireFichier(QStringLiteral("Etiquettes/acide.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n"));
    struct Cas { int etape; bool memoire; int numero; };
    const Cas cas[] = {{19, false, 53}, {20, false, 53}, {21, false, 53}, {22, false, 53}, {23, false, 53}, {22, true, 7}};
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        frmKordavin::EtapeDemarrage = [c](int n) {
            if (n != c.etape) return;
            if (c.memoire) throw std::bad_alloc();
            throw ErreurVB(CodeErreurVB::FichierIntrouvable, QStringLiteral("Fichier introuvable"));
        };
        frmKordavin* f = frmKordavin::instance();
        EXPECT_EQ(f->Form_Load(fichier), IssueDemarrage::Ouverte) << c.etape;
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.etape;
        const auto& m = dialogues().messages.front();
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur"));
        EXPECT_EQ(m.icone(), vbCritical);
        EXPECT_EQ(m.texte, QStringLiteral("Erreur n° %1 dans le module frmKordavin Form_Load à la ligne %2.").arg(c.numero).arg(c.etape));
        EXPECT_TRUE(f->isVisible()) << c.etape;
        EXPECT_EQ(f->Caption(), QStringLiteral("Kordavin - v.1.0 - ") + Fichier_Etiquette + QStringLiteral(" - ")) << c.etape;
        EXPECT_FALSE(frmSplash::estCharge()) << c.etape;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.etape;
        EXPECT_TRUE(Etiquette_Prete) << c.etape;
        EXPECT_FALSE(frmEtiquette::estCharge()) << c.etape;
        frmKordavin::unload();
    }
}

TEST_F(DemarrageTest, MissingOrDamagedVariantFileIsToldOnceAndTheProgramGoesOn) {
    for (const bool abime : {false, true}) {
        const QString dossier = chemin(abime ? QStringLiteral("abime/") : QStringLiteral("absent/"));
        QDir().mkpath(dossier);
        for (const QString nom : {QStringLiteral("phrasesHP_multilingue.clp"), QStringLiteral("phrasesHP_complements.clp")})
            ASSERT_TRUE(QFile::copy(Chemin_Programme() + nom, dossier + nom));
        if (abime) {
            // Cut after its first section.
            QByteArray octets = lireOctets(Chemin_Programme() + QStringLiteral("phrasesHP_variantes.clp"));
            octets.truncate(octets.indexOf("[H360F]"));
            ecrireFichier(QStringLiteral("abime/phrasesHP_variantes.clp"), octets);
        }
        const QString ancien = Chemin_Programme();
        Definir_Chemin_Programme(dossier);
        dialogues().messages.clear();
        frmKordavin* f = demarrer();
        int n = 0;
        for (const auto& m : dialogues().messages)
            if (m.texte.contains(QStringLiteral("phrasesHP_variantes.clp"))) {
                ++n;
                EXPECT_EQ(m.icone(), vbExclamation);
            }
        EXPECT_EQ(n, 1) << abime;
        EXPECT_TRUE(f->isVisible());
        frmKordavin::unload();
        Definir_Chemin_Programme(ancien);
    }
}

TEST_F(DemarrageTest, MissingPicturesLeaveTheirControlsEmpty) {
    // A program folder holding only the statement files: no pictogram, protection, toolbar or
    // menu picture.
    const QString dossier = chemin(QStringLiteral("programme/"));
    QDir().mkpath(dossier);
    for (const QString nom : {QStringLiteral("phrasesHP_multilingue.clp"), QStringLiteral("phrasesHP_variantes.clp"),
                              QStringLiteral("phrasesHP_complements.clp")})
        ASSERT_TRUE(QFile::copy(Chemin_Programme() + nom, dossier + nom));
    Definir_Chemin_Programme(dossier);
    frmKordavin* f = demarrer();
    // The palette says which pictogram pictures are missing; nothing else is reported and the
    // program goes on.
    for (const auto& m : dialogues().messages) {
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Fichier manquant"));
        EXPECT_TRUE(m.texte.contains(dossier + QStringLiteral("Pictogrammes_SGH/"))) << m.texte.toStdString();
    }
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(f->chkProtec[i]->icon().isNull()) << i;
        EXPECT_EQ(f->chkProtec[i]->palette().color(QPalette::Button), QColor(0, 255, 255)) << i;
    }
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(f->imgPicto[i]->HasPicture()) << i;
    EXPECT_EQ(f->tlbMenu->ButtonCount(), 12);
    EXPECT_TRUE(f->tlbMenu->Button(QStringLiteral("Save"))->icon().isNull());
    EXPECT_GT(f->lstS[8]->ListCount(), 20);
}
