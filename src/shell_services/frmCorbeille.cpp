/*
 * Lets the user pick label files in a folder and move them to the desktop's trash together with
 * their pictures. The folder list drives the file list through dlbETQ_Change. cmdKill_Click does
 * the work in stages: collect the selection, set aside the open label, ask once, move file by
 * file, then bring the recent files menu up to date and report the failures together. It reads the
 * open label's name, the storage folder and the recent files from the program's shared state and
 * settings file.
 */
#include "shell_services/Liste_ToolTips.h"
#include "platform/RuntimeVB.h"
#include "shell_services/frmCorbeille.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Origine_Fichier.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/ListesFichiers.h"
#include "platform/dialogues.h"
#include "platform/shell.h"
#include "shell_services/Fenetre_Annexe.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int kTopicCorbeille = 4200;
const QString kTitreSelection = QStringLiteral("Kordavin - Sélection fichiers");
const QString kTitreSuppressionFichier = QStringLiteral("Kordavin - Suppression fichier");
}  // namespace

frmCorbeille::frmCorbeille(QWidget* parent) : FenetreAnnexe(kTopicCorbeille, parent) {
    setObjectName(QStringLiteral("frmCorbeille"));
    setWindowTitle(QStringLiteral("Supprimer un fichier"));

    Label3 = new QLabel(QStringLiteral("Cliquez dans la liste ci-contre sur tous les fichiers étiquettes  que vous voulez supprimer."), this);
    QFont arial(QStringLiteral("Arial"), 14);
    arial.setBold(true);
    Label3->setFont(arial);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    flbETQ = new ListeFichiers(this);
    Nommer(flbETQ, "flbETQ");
    // Each click adds or removes one file without a modifier key, as the instruction text asks.
    flbETQ->setSelectionMode(QAbstractItemView::MultiSelection);
    dlbETQ = new ListeDossiers(this);
    Nommer(dlbETQ, "dlbETQ");
    QFont bouton(QStringLiteral("MS Sans Serif"), 12);
    bouton.setBold(true);
    cmdKill = new QPushButton(QStringLiteral("Supprimer"), this);
    cmdKill->setFont(bouton);
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fermer"), this);
    cmdCancel->setFont(bouton);
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Label1 = new QLabel(QStringLiteral("Nota : Les fichiers supprimés seront jetés dans la corbeille. Il sera donc toujours "
                                       "possible d'aller les récupérer à partir de la corbeille du bureau."),
                        this);
    Label1->setWordWrap(true);

    auto* grille = new QGridLayout(this);
    grille->addWidget(Label3, 0, 0);
    // The file list spans three rows, beside the instruction, the folders and the buttons.
    grille->addWidget(flbETQ, 0, 1, 3, 1);
    grille->addWidget(dlbETQ, 1, 0);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(cmdKill);
    boutons->addWidget(cmdCancel);
    grille->addLayout(boutons, 2, 0);
    grille->addWidget(Line1, 3, 0, 1, 2);
    grille->addWidget(Label1, 4, 0, 1, 2);
    // The file list as wide as the folder side: label names are read whole.
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
    // 6180 x 5790 twips.
    setFixedSize(412, 386);

    // The design's names: the tooltip table and the tests find the controls by them.
    Nommer(Label3, "Label3");
    Nommer(cmdKill, "cmdKill");
    Nommer(cmdCancel, "cmdCancel");
    Nommer(Line1, "Line1");
    Nommer(Label1, "Label1");

    connect(dlbETQ, &ListeDossiers::Change, this, [this] { dlbETQ_Change(); });
    connect(cmdKill, &QPushButton::clicked, this, [this] { cmdKill_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Bordure_Fixe();
    Form_Load();
}

// Runs at the end of the constructor, once the controls exist and bear the names the tooltip table
// looks for. The pattern is set before the folder, so the first listing already holds label files
// alone.
void frmCorbeille::Form_Load() {
    ToolTipsCorbeille(this);
    Masquer_Fenetres_Flottantes();
    Placer_Pres_Onglets(this);
    flbETQ->Pattern = QStringLiteral("*.sgh");
    dlbETQ->setPath(Chemin_Stockage);
    // Called directly so that the file list is filled even if setting the path signals no change.
    dlbETQ_Change();
}

void frmCorbeille::dlbETQ_Change() {
    dlbETQ->Refresh();
    flbETQ->setPath(dlbETQ->Path());
}

void frmCorbeille::cmdKill_Click() {
    if (flbETQ->ListCount() == 0) {
        MsgBox(QStringLiteral("Il n'y a aucun fichier à supprimer dans ce répertoire."), vbExclamation, kTitreSelection);
        return;
    }
    // The names are copied out first: the rest works on this copy and no longer depends on the
    // selection in the list.
    QStringList choisis;
    for (int i = 0; i < flbETQ->ListCount(); ++i)
        if (flbETQ->Selected(i)) choisis << flbETQ->FileName(i);
    if (choisis.isEmpty()) {
        MsgBox(QStringLiteral("Aucun fichier n'est sélectionné"), vbExclamation, kTitreSelection);
        return;
    }
    // The label being edited stays, whatever its folder.
    QStringList aJeter;
    // Only the file name is compared, not the folder. With A.sgh open, selecting A.sgh and B.sgh
    // shows one message for A.sgh and goes on with B.sgh.
    for (const QString& nom : choisis) {
        if (nom == Fichier_Etiquette) {
            MsgBox(QStringLiteral("Impossible de supprimer le fichier ") + nom + QStringLiteral(".") + kCRLF +
                       QStringLiteral("Ce fichier est en cours de consultation."),
                   vbExclamation, kTitreSuppressionFichier);
            continue;
        }
        aJeter << nom;
    }
    // Nothing left after the refusals: no confirmation is asked for an empty list.
    if (aJeter.isEmpty()) return;
    if (MsgBox(QStringLiteral("Voulez-vous jeter dans la corbeille du bureau les fichiers suivants, avec leurs images ?") + kCRLF +
                   aJeter.join(kCRLF),
               vbYesNo + vbQuestion, kTitreSuppressionFichier) != vbYes)
        return;

    // The root "/" already ends with a slash; "/home/x" becomes "/home/x/", so that a file name
    // can be appended.
    const QString dossier = flbETQ->Path() + (flbETQ->Path().endsWith(u'/') ? QString() : QStringLiteral("/"));
    // Failures are collected and told in one message at the end; one file that cannot be moved
    // does not stop the others.
    QStringList echecs;
    for (const QString& nom : aJeter) {
        const QString chemin = dossier + nom;
        QString raison;
        // The picture and the recent entry go only once the label itself is in the trash.
        if (!Mettre_A_La_Corbeille(chemin, raison)) {
            echecs << chemin + QStringLiteral(" : ") + raison;
            continue;
        }
        // The picture's path comes from the label's name alone, so labels of the same name in
        // different folders can lead to the same picture. If the picture fails to move, the label
        // is already in the trash and its recent entry is still removed below.
        const QString image = Chemin_Image_Etiquette(nom);
        // The picture of another label of the same name in another folder stays.
        if (Fichier_Existe(image) && !Fichier_D_Une_Autre_Etiquette(image, chemin) && !Mettre_A_La_Corbeille(image, raison)) echecs << image + QStringLiteral(" : ") + raison;
        // The entry as the recent files hold it: the same file may be written there with
        // another spelling of its folder ("//", "./").
        for (int n = 1; n <= 15; ++n) {
            const QString recent = LireINI(Fichier_INI, ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(n));
            if (!recent.isEmpty() && Chemin_Liste(recent) == Chemin_Liste(chemin)) {
                Remove_MROF(recent);
                break;
            }
        }
    }
    // Read again even after failures, so the list shows what is really left in the folder.
    flbETQ->Refresh();

    if (frmKordavin::estCharge()) {
        frmKordavin* f = frmKordavin::instance();
        bool vide = true;
        // An entry counts as filled when its text has more than 2 characters. The count is held
        // between 1 and 15 so that the index stays within the menu entries used here.
        for (int n = 1; n <= std::clamp(Nb_Fichiers_Recents, 1, 15); ++n)
            if (f->Mnu_FileSave[size_t(n)]->text().size() > 2) vide = false;
        if (vide) {
            // With no recent file left, entry 1 becomes a visible but disabled placeholder.
            f->Mnu_FileSave[1]->setText(QStringLiteral("Liste des fichiers récents"));
            f->Mnu_FileSave[1]->setEnabled(false);
            f->Mnu_FileSave[1]->setVisible(true);
        }
    }
    if (!echecs.isEmpty())
        MsgBox(QStringLiteral("Ces fichiers n'ont pas pu être jetés dans la corbeille ; ils restent en place :") + kCRLF +
                   echecs.join(kCRLF),
               vbExclamation, kTitreSuppressionFichier);
}

void frmCorbeille::cmdCancel_Click() { reject(); }


