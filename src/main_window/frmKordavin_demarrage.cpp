// Start-up, layout, closing steps and F1 of the main window.
#include "main_window/frmKordavin.h"
#include "platform/RuntimeVB.h"
#include "platform/version.h"

#include "label_render/Composer_Phrases.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/modFournisseur.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "hazard_rules/Listes_Phrases.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Systeme_SGH.h"
#include "label_render/Composer_Phrases.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/ErreurVB.h"
#include "platform/InstanceUnique.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "platform/ZoneEcran.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/ModCoolMenu.h"
#include "shell_services/Rubriques_Aide.h"
#include "shell_services/Liste_ToolTips.h"
#include "shell_services/ToolTips.h"
#include "substances/modComposants.h"

#include <QAction>
#include <QSignalBlocker>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <new>

QRect frmKordavin::ZoneTravail;
std::function<void(int)> frmKordavin::EtapeDemarrage;

namespace {

// The ten mandatory-protection pictures, in the order of chkProtec(0..9).
const char* const kProtections[10] = {"Corps", "VoiesResp", "Mains", "Figure", "Vue", "Pieds", "Ouie", "Pieton", "Tete", "Contrechutes"};

// A number read from the settings, its default when empty, brought within [mini, maxi].
int lireBorne(const QString& section, const QString& cle, int defaut, int mini, int maxi) {
    using namespace ConfigUtilisateur;
    return std::clamp(LireEntier(section, cle, defaut, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), mini, maxi);
}

// Creates a folder with its parents. A folder that cannot be made is error 76 (path not
// found) when its parent is missing too, error 75 (access error) when only the folder is.
void creerDossier(const QString& dossier) {
    if (QFileInfo(dossier).isDir()) return;
    if (Creer_Dossier(dossier)) return;
    if (QFileInfo(QFileInfo(QDir::cleanPath(dossier)).absolutePath()).isDir())
        throw ErreurVB(CodeErreurVB::ErreurAccesChemin, QStringLiteral("Erreur d'accès au chemin/fichier"), dossier);
    throw ErreurVB(CodeErreurVB::CheminIntrouvable, QStringLiteral("Chemin d'accès introuvable"), dossier);
}
}  // namespace

namespace {
// "Kordavin - v.1.0 - ": the caption of the main window before the label file's name.
QString titreApplication() { return QStringLiteral("Kordavin - v.") + Version_Programme() + QStringLiteral(" - "); }
}  // namespace

QRect frmKordavin::Zone_Travail() {
    if (!ZoneTravail.isEmpty()) return ZoneTravail;
    if (QScreen* ecran = QGuiApplication::primaryScreen()) return ecran->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

bool frmKordavin::Activer_Instance_Precedente(const QString& ligneCommande) {
    if (!instanceUnique_) instanceUnique_ = new InstanceUnique(NomInstance, this);
    if (instanceUnique_->RemettreAInstancePrecedente(ligneCommande)) return true;
    instanceUnique_->Ecouter();
    connect(instanceUnique_, &InstanceUnique::DemandeRecue, this, &frmKordavin::Ouvrir_Fichier_Transmis, Qt::UniqueConnection);
    return false;
}

void frmKordavin::Ouvrir_Fichier_Transmis(const QString& chemin) {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    if (chemin.isEmpty()) return;
    const QFileInfo info(chemin);
    if (!info.isFile()) {
        MsgBox(QStringLiteral("Le fichier ") + chemin + kCRLF + QStringLiteral("n'existe pas."), vbInformation,
               QStringLiteral("Kordavin - Ouvrir un fichier"));
        return;
    }
    // The label being edited is not lost: the save question comes first whenever it holds
    // unsaved changes, with or without a product name.
    if (Caption().endsWith(QLatin1Char('*'))) {
        const int r = MsgBox(QStringLiteral("Les données saisies n'ont pas été sauvegardées.") + kCRLF +
                                 QStringLiteral("Voulez-vous les sauvegarder maintenant ?"),
                             vbYesNoCancel + vbInformation, QStringLiteral("Kordavin - Sauvegarde"));
        if (r == vbCancel) return;
        if (r == vbYes && !Enregistrer_Etiquette(false)) return;
    }
    // A file that is no label file is told and the label being edited stays.
    if (Refuser_Fichier_Etiquette(info.absoluteFilePath())) return;
    AfficherSplash(QStringLiteral("Effacement de l'étiquette en cours. Veuillez patienter SVP..."));
    New_Etiquette();
    Chemin_Stockage = info.absolutePath() + QLatin1Char('/');
    Fichier_Etiquette = info.fileName();
    AfficherSplash(QStringLiteral("Chargement des données. Veuillez patienter SVP..."));
    Ouvrir_Etiquette_Ou_Vider();
    FermerSplash();
    setCaption(Titre_Application + Fichier_Etiquette + (Etiquette_Incomplete() ? QStringLiteral(" - *") : QStringLiteral(" - ")));
}

IssueDemarrage frmKordavin::Form_Load(const QString& ligneCommandeBrute) {
    // A path handed over by a file manager may come quoted, as the Windows association gave it.
    QString ligneCommande = ligneCommandeBrute.trimmed();
    if (ligneCommande.size() >= 2 && ligneCommande.startsWith(QLatin1Char('"')) && ligneCommande.endsWith(QLatin1Char('"')))
        ligneCommande = ligneCommande.mid(1, ligneCommande.size() - 2);

    // 1. Single instance.
    if (Activer_Instance_Precedente(ligneCommande)) return IssueDemarrage::RemiseAutreInstance;

    Reinitialiser_Etat();
    Oublier_Echec_Document();
    Etiquette_Prete = false;

    // 2. Screen size. Every window of the program opens within the work area from here on.
    Garder_Fenetres_Dans_Zone(&frmKordavin::Zone_Travail);
    const QRect zone = Zone_Travail();
    if (zone.width() < 1024)
        MsgBox(QStringLiteral("Kordavin (logiciel d'impression d'étiquettes pour substances dangereuses)") +
                   QStringLiteral(" est adapté pour une résolution d'écran de 1024 par 768 pixels.") + kCRLF +
                   QStringLiteral("Modifiez la résolution dans les paramètres d'affichage de votre bureau") + kCRLF +
                   QStringLiteral("et relancez l'application."),
               vbCritical, QStringLiteral("Kordavin - résolution d'écran"));

    // 3. Statement file.
    if (!Fichier_Existe(Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp"))) {
        MsgBox(QStringLiteral("le fichier phrasesHP_multilingue.clp nécessaire au bon fonctionnement") + kCRLF +
                   QStringLiteral("de Kordavin n'est plus présent dans le répertoire de l'application.") + kCRLF +
                   QStringLiteral("Veuillez procéder à la réinstallation de Kordavin.") + kCRLF + QStringLiteral("Kordavin va se fermer."),
               vbCritical, QStringLiteral("Kordavin - Fichier manquant"));
        return IssueDemarrage::Fin;
    }

    // The official texts of the variants of H350, H360 and H361: without them the label
    // prints the general text of the statement (without its placeholders).
    if (!Variantes_Completes(Fichier_Variantes_De(Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp"))))
        MsgBox(QStringLiteral("Le fichier phrasesHP_variantes.clp du répertoire de l'application est absent ou endommagé.") + kCRLF +
                   QStringLiteral("Les mentions H350i, H360F, H360D, H360FD, H360Fd, H360Df, H361f, H361d et H361fd seront ") +
                   QStringLiteral("imprimées avec le texte général de H350, H360 ou H361.") + kCRLF +
                   QStringLiteral("Veuillez procéder à la réinstallation de Kordavin."),
               vbExclamation, QStringLiteral("Kordavin - Fichier manquant"));
    if (!Fichier_Existe(Fichier_Complements_De(Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp"))))
        MsgBox(QStringLiteral("Le fichier phrasesHP_complements.clp du répertoire de l'application est absent.") + kCRLF +
                   QStringLiteral("Les conseils P308+P311, P370+P372+P380+P373 et P302+P335+P334 n'auront pas de texte.") + kCRLF +
                   QStringLiteral("Veuillez procéder à la réinstallation de Kordavin."),
               vbExclamation, QStringLiteral("Kordavin - Fichier manquant"));

    // 4. Menu engine.
    installerMenus();

    // 5. Hourglass; pending events run once.
    Sablier sablier;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    int etape = 3;
    // A failure of any step from here on is reported; the window then opens in the state
    // reached, with its caption but without the floating label window.
    auto ouvrirApresErreur = [this](int numero, int ligne) {
        MsgBox(QStringLiteral("Erreur n° %1 dans le module frmKordavin Form_Load à la ligne %2.").arg(numero).arg(ligne), vbCritical,
               QStringLiteral("Kordavin - Erreur"));
        Titre_Application = titreApplication();
        setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        Etiquette_Prete = true;
        showMaximized();
        return IssueDemarrage::Ouverte;
    };
    try {
        demarrage(ligneCommande, etape);
    } catch (const ErreurVB& e) {
        FermerSplash();
        sablier.terminer();
        if (etape <= 18 && e.Number() == static_cast<int>(CodeErreurVB::CheminIntrouvable)) {
            const QString documents = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
            const bool existe = QFileInfo(documents + QStringLiteral("Brelvane/Kordavin")).isDir();
            MsgBox(QStringLiteral("Erreur après la ligne %1").arg(etape) + kCRLF + kCRLF + QStringLiteral("Dossier ApplicationData : ") +
                       GetSpecialFolder(CSIDL_COMMON_APPDATA) + kCRLF + QStringLiteral("Dossier Documents partagés :") + documents + kCRLF +
                       kCRLF + QStringLiteral("Existence dossier Kordavin : ") + (existe ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) +
                       kCRLF + kCRLF + QStringLiteral("Le répertoire '") + QStringLiteral("Brelvane/Kordavin") +
                       QStringLiteral("' n'a-t'il pas été supprimé ?") + kCRLF + QStringLiteral("Désinstallez Kordavin et réinstallez-le à nouveau.") +
                       kCRLF + kCRLF + QStringLiteral("Kordavin va se fermer."),
                   vbCritical, QStringLiteral("Kordavin - Erreur"));
            return IssueDemarrage::Fin;
        }
        return ouvrirApresErreur(e.Number(), etape);
    } catch (const std::bad_alloc&) {
        FermerSplash();
        sablier.terminer();
        return ouvrirApresErreur(7, etape);  // out of memory
    } catch (const std::exception&) {
        FermerSplash();
        sablier.terminer();
        return ouvrirApresErreur(5, etape);  // any other failure: an invalid call
    }
    return IssueDemarrage::Ouverte;
}

// Registers the label files with the desktop. A failure is told the first time its reason
// is met and remembered in the settings, so that the same failure is not told at every start;
// a new reason is told, and the memory is cleared once the association works. The memory is
// written without a message of its own: a settings file that cannot keep it only brings the
// association's message back at the next start.
void frmKordavin::associerFichiers() {
    using namespace ConfigUtilisateur;
    QString raison;
    const bool associe = CreateAssociation(QStringLiteral(".sgh"), QStringLiteral("Kordavin_File"), QStringLiteral("Fichier Kordavin"),
                                           QCoreApplication::applicationFilePath(),
                                           Chemin_Programme() + QStringLiteral("Kordavin_48x48.ico"), &raison);
    const QString dite = LireINI(Fichier_INI, Preferences, AssociationRefusee);
    if (associe) {
        if (!dite.isEmpty()) (void)SupprimerCleINI(Fichier_INI, Preferences, AssociationRefusee);
        return;
    }
    // A reason that is empty is still a failure: it is remembered by a text of its own.
    if (raison.isEmpty()) raison = QStringLiteral("raison inconnue.");
    if (raison == dite) return;
    MsgBox(QStringLiteral("Les fichiers étiquettes (*.sgh) n'ont pas pu être associés à Kordavin sur ce bureau :") + kCRLF + raison + kCRLF +
               QStringLiteral("Un double clic sur un fichier .sgh n'ouvrira peut-être pas Kordavin.") + kCRLF +
               QStringLiteral("Ce message ne sera plus affiché tant que la cause restera la même."),
           vbExclamation, QStringLiteral("Kordavin - Association des fichiers"));
    (void)EcrireINI(Fichier_INI, Preferences, AssociationRefusee, raison);
}

// Steps 6 to 23 of the start-up; `etape` records the step reached for the error report.
void frmKordavin::demarrage(const QString& ligneCommande, int& etape) {
    using namespace ConfigUtilisateur;
    // The step reached, for the error report.
    auto etapeSuivante = [&etape](int n) {
        etape = n;
        if (EtapeDemarrage) EtapeDemarrage(n);
    };
    // 6-8. User name, data folder (created with its parents), settings file.
    etapeSuivante(3);
    const QString utilisateur = Nom_Utilisateur();
    Chemin_Donnees = Dossier_Donnees_Defaut();
    creerDossier(Chemin_Donnees);
    Copier_Donnees_Initiales(Chemin_Programme() + QStringLiteral("donnees/"), Chemin_Donnees);
    Fichier_INI = Chemin_Donnees + QStringLiteral("ConfETQ_") + utilisateur + QStringLiteral(".ini");
    // A settings file that stands there but cannot be read: every setting below takes its
    // default, which the user is told once, now.
    Signaler_Reglages_Illisibles();

    // 9. Screen work area.
    const QRect zone = Zone_Travail();
    Largeur_Ecran = PixelsEnTwips(zone.width());
    Hauteur_Ecran = PixelsEnTwips(zone.height());

    // 10. System: "0" the old EU system, anything else GHS; an empty key is written back.
    const QString systeme = LireINI(Fichier_INI, Preferences, SystemeSGH).trimmed();
    if (systeme.isEmpty()) (void)EcrireINI(Fichier_INI, Preferences, SystemeSGH, SystemeSGHDefaut);
    Systeme_SGH = systeme == QStringLiteral("0") ? QStringLiteral("0") : SystemeSGHDefaut;
    Afficher_Systeme();

    // 11. Storage folders.
    Chemin_Stockage = LireINI(Fichier_INI, Preferences, DirBmpFds).trimmed();
    if (!Chemin_Stockage.isEmpty()) {
        Chemin_Stockage = QDir::fromNativeSeparators(Chemin_Stockage);
        if (!Chemin_Stockage.endsWith(QLatin1Char('/'))) Chemin_Stockage += QLatin1Char('/');
        if (!QFileInfo(Chemin_Stockage).isDir()) {
            MsgBox(QStringLiteral("Le répertoire de stockage des fichiers : ") + Chemin_Stockage + kCRLF + QStringLiteral("ne semble pas accessible.") +
                       kCRLF + QStringLiteral("Vérifiez que le périphérique est bien connecté ou que le répertoire n'a pas été supprimé."),
                   vbInformation, QStringLiteral("Kordavin - Chemin d'accés introuvable"));
            Chemin_Stockage = Chemin_Donnees;
        }
    } else {
        Chemin_Stockage = Chemin_Donnees;
    }
    creerDossier(Chemin_Stockage);
    Chemin_Fournisseur = Chemin_Donnees;
    Chemin_FDS = Chemin_Stockage + QStringLiteral("FDS/");
    Chemin_BMP = Chemin_Stockage + QStringLiteral("BMP/");
    creerDossier(Chemin_FDS);
    creerDossier(Chemin_BMP);

    // 12. Command line.
    if (!ligneCommande.isEmpty()) AfficherSplash(QStringLiteral("Initialisation des données. Veuillez patienter SVP ..."));

    // 13. Untitled document and recent files (1 to 15 of them).
    etapeSuivante(5);
    Fichier_Etiquette = QStringLiteral("Inconnu.sgh");
    Fichier_Etiquette_Precedent = QStringLiteral("Inconnu.sgh");
    Nb_Fichiers_Recents = lireBorne(FichiersEtiquettes, MROF, kMROFDefaut, kMROFMin, kMROFMax);
    Update_MROF();

    // 14. File association, at every start; a failure is told once for each reason.
    etapeSuivante(6);
    associerFichiers();

    // 15. Label size and fonts.
    etapeSuivante(8);
    Largeurs_Capacite = {52, 74, 105, 148, 10};
    Hauteurs_Capacite = {74, 105, 148, 210, 10};
    optCapacite[1]->setChecked(true);
    Index_Capacite = 1;
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
    // As a new label has it: the label grows with its text rather than cut it.
    {
        const QSignalBlocker bloque(chkRedim);
        chkRedim->setChecked(true);
    }
    Load_Polices();
    sldSizeWarning->setValue(static_cast<int>(Val(Police_Taille[11])));

    // 16. Supplier, pictograms, statements, combos.
    etapeSuivante(9);
    Chemin_Logo.clear();
    Liste_Fournisseurs();
    Taille_Pictogramme();
    Charger_Listes_Phrases();
    for (int i = 0; i < 10; ++i) {
        const QString image = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/PO_S_") + QLatin1String(kProtections[i]) + QStringLiteral(".jpg");
        if (Fichier_Existe(image)) chkProtec[i]->setIcon(QIcon(QPixmap(image)));
        QPalette p = chkProtec[i]->palette();
        p.setColor(QPalette::Button, QColor(0, 255, 255));
        chkProtec[i]->setPalette(p);
    }
    cboPosQuantite->setCurrentIndex(2);
    cboLangue[0]->setCurrentIndex(0);
    cboLangue[1]->setCurrentIndex(0);

    // 17. Signal word and class tree.
    etapeSuivante(10);
    cboWarning->setCurrentIndex(0);
    Remplir_TreeView_Classes();

    // 18. Barcode and other defaults, with the tab control on its tab 3.
    etapeSuivante(11);
    sstKordavin->setCurrentIndex(3);
    Chaine_Code_Barre.clear();
    picColor->setBackColor(CouleurQt(LireEntier(Preferences, ColorBarCode, kColorBarCodeDefaut, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max())));
    // A type, orientation or EC-number name that names no option takes its default.
    optCodBar[LireEntier(Preferences, TypeBarCode, kTypeBarCodeDefaut, 0, kTypeBarCodeMax)]->setChecked(true);
    const int orientation = LireEntier(Preferences, OrientationBarCode, kOrientationBarCodeDefaut, 0, kOrientationBarCodeMax);
    Angle_CodeBarre = static_cast<float>(orientation * 90);
    optCodBar_Rot[orientation]->setChecked(true);
    sldDimCodeBarres[0]->setValue(
        lireBorne(Preferences, HauteurBarCode, kHauteurBarCodeDefaut, sldDimCodeBarres[0]->minimum(), sldDimCodeBarres[0]->maximum()));
    sldDimCodeBarres[1]->setValue(lireBorne(Preferences, HauteurTexteBarCode, kHauteurTexteBarCodeDefaut, sldDimCodeBarres[1]->minimum(),
                                            sldDimCodeBarres[1]->maximum()));
    // The EC-number name and the data sheet's head pictograms are set without their handlers,
    // which keep a user's change for the next start and tell a refused write: the values read
    // are written back silently where the file does not hold them (a file that refuses writes
    // is told when the user changes a setting, not at every start).
    Montrer_Nom_Numero_CE(LireEntier(Preferences, NomNumeroCE, kNomNumeroCEDefaut, 0, kNomNumeroCEMax));
    {
        const QSignalBlocker sansHandler(chkPictoFDS);
        chkPictoFDS->setChecked(LireInterrupteur(FDS, AffichagePictosEntete, AffichagePictosEnteteDefaut == QLatin1String("1")));
    }
    std::vector<Reglage> aRetenir;
    const QString nomCE = QString::number(cboNumCE->currentIndex());
    const QString pictosFDS = chkPictoFDS->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (LireINI(Fichier_INI, Preferences, NomNumeroCE) != nomCE) aRetenir.push_back({Preferences, NomNumeroCE, nomCE});
    if (LireINI(Fichier_INI, FDS, AffichagePictosEntete) != pictosFDS) aRetenir.push_back({FDS, AffichagePictosEntete, pictosFDS});
    if (!aRetenir.empty()) {
        QString raison;
        Ecrire_Reglages(aRetenir, raison);
    }

    // 19. Components and tabs.
    etapeSuivante(19);
    Init_Grille_Composants();
    sstSGH->setCurrentIndex(0);
    sstCE->setCurrentIndex(0);
    sstKordavin->setCurrentIndex(0);

    // 20. Tooltips: off when the key holds anything but "1".
    etapeSuivante(20);
    InstallToolTip();
    SetToolTipMaxWidth(250);
    ShowToolTip = LireInterrupteur(Preferences, ConfigUtilisateur::ShowToolTip, kShowToolTipDefaut);
    SetToolTipOff(!ShowToolTip);
    ToolTipsPrincipal();

    // 21.
    etapeSuivante(21);
    Taux_Agrandissement = 1;
    Etiquette_Prete = true;

    // 22. The label file of the command line: its folder becomes the storage folder.
    etapeSuivante(22);
    bool incomplete = false;
    if (!ligneCommande.isEmpty()) {
        const QFileInfo info(ligneCommande);
        if (info.isFile()) {
            Fichier_Etiquette = info.fileName();
            Chemin_Stockage = info.absolutePath() + QLatin1Char('/');
            Ouvrir_Etiquette_Ou_Vider();
            incomplete = Etiquette_Incomplete();
            FermerSplash();
        } else {
            // A file that is not there: said so, and the untitled label stays, out of the
            // recent files.
            FermerSplash();
            MsgBox(QStringLiteral("Le fichier ") + info.absoluteFilePath() + kCRLF + QStringLiteral("n'existe pas."), vbInformation,
                   QStringLiteral("Kordavin - Ouvrir un fichier"));
        }
    }

    // 23. The main window and the floating label window; restored, it stands in the middle
    // of the work area.
    etapeSuivante(23);
    const QRect travail = Zone_Travail();
    move(travail.x() + std::max(0, (travail.width() - width()) / 2), travail.y() + std::max(0, (travail.height() - height()) / 2));
    showMaximized();
    frmEtiquette::Show();
    Titre_Application = titreApplication();
    // A label read from an incomplete file stays marked as changed.
    setCaption(Titre_Application + Fichier_Etiquette + (incomplete ? QStringLiteral(" - *") : QStringLiteral(" - ")));
    activateWindow();  // the hourglass goes when the start-up returns
}

void frmKordavin::Form_Resize() {
    // The status bar stretches panel 3 under the progress bar and the layouts keep the tab
    // control in the window; nothing is left to place by hand.
}

void frmKordavin::installerMenus() {
    // Pictures, menu help in the status bar, Tahoma 8 and a red selection.
    if (!ObjInfoCtxt) {
        ObjInfoCtxt = new InfosContextuelles(this);
        connect(ObjInfoCtxt, &InfosContextuelles::MenuHelp, this, &frmKordavin::ObjInfoCtxt_MenuHelp);
    }
    InstallCoolMenu(this, ObjInfoCtxt, &imlCoolMenu);
    MenuFontName(this, QStringLiteral("Tahoma"));
    MenuFontSize(this, QStringLiteral("8"));
    MenuSelectColor(this, CouleurVB(QColor(220, 43, 25)));
}

void frmKordavin::Form_QueryUnload() {
    UninstallCoolMenu(this);
    delete ObjInfoCtxt;
    ObjInfoCtxt = nullptr;
}

void frmKordavin::Form_Unload() {
    if (Caption().endsWith(QLatin1Char('*'))) {
        if (Mnu_Etiquette->isChecked() && Mnu_Etiquette->isEnabled() && frmEtiquette::estCharge()) frmEtiquette::instance()->hide();
        if (Nom_Document_Produit().isEmpty()) {
            // No product name to name the file after: the same question, and the name chosen
            // as Save As chooses it.
            if (MsgBox(QStringLiteral("Voulez-vous sauvegarder ce fichier avant de quitter ?"), vbYesNo + vbQuestion,
                       QStringLiteral("Kordavin - Enregistrer le fichier")) == vbYes &&
                !Enregistrer_Etiquette(true)) {
                fermetureAbandonnee_ = true;
                Montrer_Fenetres_Flottantes();
                return;
            }
        } else {
            // The question names the file the label is saved to.
            const QString nom = Nom_Etiquette_Dans_Dossier(Chemin_Stockage, Nom_Document_Produit());
            const QString cible = Chemin_Stockage + nom;
            const bool existe = Fichier_Existe(cible);
            const QString question = existe ? QStringLiteral("Le fichier nommé ") + nom + QStringLiteral(" existe déjà.") + kCRLF +
                                                  QStringLiteral("Voulez-vous le remplacer ?") + Sort_Fiche_Remplacee(cible)
                                            : QStringLiteral("Voulez-vous sauvegarder ce fichier avant de quitter ?");
            // Where the file exists, "Non" keeps it and closes without saving the label on screen;
            // "Annuler" keeps the window open with the label, so that it can be given another name.
            const int r = MsgBox(question, (existe ? vbYesNoCancel : vbYesNo) + vbQuestion,
                                 QStringLiteral("Kordavin - Enregistrer le fichier"));
            if (r == vbCancel) {
                fermetureAbandonnee_ = true;
                Montrer_Fenetres_Flottantes();
                return;
            }
            // "Oui" is this save's answer to replacing the file, for it alone.
            if (r == vbYes && !Enregistrer_Etiquette(false, cible)) {
                // Not saved (reported): the window stays open with the label.
                fermetureAbandonnee_ = true;
                Montrer_Fenetres_Flottantes();
                return;
            }
        }
    }
    Retenir_Dernier_Fichier();
    RemoveToolTip();
    frmEtiquette::unload();
    FermerSplash();
    // The program ends with the main window (the floating window does not keep it alive).
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void frmKordavin::Form_KeyDown(int keyCode, int shift) {
    Q_UNUSED(shift);
    if (keyCode != 112) return;
    if (Mnu_Etiquette->isChecked()) frmEtiquette::unload();
    Afficher_Rubrique_Aide(Rubrique_Onglet(sstKordavin->currentIndex()));
}
