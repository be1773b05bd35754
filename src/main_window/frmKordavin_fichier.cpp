// Label file commands of the main window: New, Open, delete labels, Save, Save As, label
// picture, recent files, Quit, copy of the label picture. Every path that saves the label goes
// through Enregistrer_Etiquette; only Save_Etiquette writes a label file.
#include "main_window/frmKordavin.h"
#include "platform/RuntimeVB.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Origine_Fichier.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "document/Nom_Fichier_Sur.h"
#include "main_window/Fenetres_Modales.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/Impression_Etiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/ErreurVB.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "shell_services/frmCorbeille.h"
#include "platform/images.h"
#include "platform/Grille.h"
#include "substances/modComposants.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QThread>

namespace {
const QString kFiltre = QStringLiteral("Fichiers étiquette (*.sgh)|*.sgh");


QString avecBarre(QString dossier) {
    dossier = dossier.trimmed();
    if (!dossier.isEmpty() && !dossier.endsWith(u'/')) dossier += u'/';
    return dossier;
}

QString absolu(const QString& chemin) { return QFileInfo(chemin).absoluteFilePath(); }

// The product name on one line: its lines trimmed and joined by one blank.
QString produitSurUneLigne(const QPlainTextEdit* t) { return Joindre_Lignes(t->toPlainText().trimmed(), QLatin1Char(' ')).trimmed(); }

// The label picture as the floating label window last drew it; the window is loaded (and the
// label drawn) first when it is not.
QImage imageEtiquette() {
    if (!frmEtiquette::estCharge()) frmEtiquette::Show();
    return frmEtiquette::instance()->picEtiq->Picture().toImage();
}

// Writes the label picture as a BMP file, drawn at 300 dpi with that resolution stored, so
// that it prints sharp at the label's size; false when it could not be written.
bool ecrireImageBMP(const QString& chemin) {
    const QImage image = Image_Etiquette(300);
    if (image.isNull()) return false;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    return Ecrire_Image(image, chemin, 0);
}

// The previous document whose data sheet a Save command gives the label saved as `cible`: the
// file the label was opened from or last given a new name, when `cible` is another file (a new
// name, or Save As into another folder); "" otherwise.
QString documentPrecedent(const QString& ancienDossier, const QString& cible) {
    if (Fichier_Sans_Produit(Fichier_Etiquette_Precedent)) return QString();
    const QString precedent = ancienDossier + Fichier_Etiquette_Precedent;
    return absolu(precedent) == absolu(cible) ? QString() : precedent;
}

// Shows the floating windows again when the object goes.
struct Remontrer {
    ~Remontrer() { Montrer_Fenetres_Flottantes(); }
};
}  // namespace

QString frmKordavin::Sort_Fiche_Remplacee(const QString& cible) const {
    return Sort_Fiche_Remplacee(cible, documentPrecedent(avecBarre(Chemin_Stockage), cible));
}

QString frmKordavin::Sort_Fiche_Remplacee(const QString& cible, const QString& precedent) const {
    const DecisionFiche d = Decision_Fiche(cible, precedent);
    QString fin;
    if (d.ficheDestination && d.copie)
        fin += kCRLF + QStringLiteral("Sa fiche de données de sécurité sera remplacée par celle de l'étiquette « ") +
               Nom_Sans_Extension(Fichier_Etiquette_Precedent) + QStringLiteral(" ».");
    else if (d.ficheDestination && d.sort == SortFiche::Remplacer)
        fin += kCRLF + QStringLiteral("Sa fiche de données de sécurité est gardée.");
    // Its components, which a save would otherwise take without a word.
    auto noms = [](const QStringList& l) { return QStringLiteral("« ") + l.join(QStringLiteral(" », « ")) + QStringLiteral(" »"); };
    if (d.composantsGardes)
        fin += kCRLF + QStringLiteral("Ses composants (") + noms(d.composantsFichier) +
               QStringLiteral(") sont gardés avec leurs valeurs limites d'exposition ; l'étiquette les reprend.");
    else if (d.composantsRemplaces)
        fin += kCRLF + QStringLiteral("Ses composants (") + noms(d.composantsFichier) +
               QStringLiteral(") et leurs valeurs limites d'exposition seront remplacés par ceux de l'étiquette affichée (") +
               noms(d.composantsEtiquette) + QStringLiteral(").");
    return fin;
}

QString frmKordavin::Nom_Document_Produit() const {
    const QString nom = produitSurUneLigne(txtName[0]);
    return nom.isEmpty() ? QString() : Nom_Fichier_Etiquette_Produit(nom);
}

bool frmKordavin::Enregistrer_Etiquette(bool choisirNom, const QString& accepte) {
    // Ctrl+S leaves the focus in the box typed in: its edit is ended as leaving it ends it ("["
    // and "]" as parentheses, a wrong check digit told, the number kept as typed) before the label is written,
    // whether or not a window shown by the save takes the focus.
    (void)Terminer_Saisie_En_Cours();
    Masquer_Fenetres_Flottantes();
    Remontrer remontrer;
    const QString produit = produitSurUneLigne(txtName[0]);
    if (produit.isEmpty()) {
        Fichier_Etiquette = choisirNom ? QStringLiteral("Inconnu.sgh") : QStringLiteral("Substance inconnue.sgh");
        MsgBox(QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier."),
               choisirNom ? vbExclamation : vbInformation, QStringLiteral("Kordavin - Enregistrement de fichier"));
        return false;
    }
    // A component row holds values but no name: the label file keeps components by their name,
    // and the row would be gone at the next opening. The user names it first, or saves without it.
    if (const QList<int> sansNom = Lignes_Composants_Sans_Nom(*fgdComposants); !sansNom.isEmpty()) {
        QStringList numeros;
        for (int r : sansNom) numeros << QString::number(r + 1);
        const int r = MsgBox((sansNom.size() == 1 ? QStringLiteral("La ligne ") + numeros[0] +
                                                        QStringLiteral(" du tableau des composants n'a pas de nom : elle n'est pas enregistrée "
                                                                       "avec l'étiquette et sera perdue à sa prochaine ouverture.")
                                                  : QStringLiteral("Les lignes ") + numeros.join(QStringLiteral(", ")) +
                                                        QStringLiteral(" du tableau des composants n'ont pas de nom : elles ne sont pas "
                                                                       "enregistrées avec l'étiquette et seront perdues à sa prochaine ouverture.")) +
                                 kCRLF + QStringLiteral("Enregistrer l'étiquette quand même ?"),
                             vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Kordavin - Enregistrement de fichier"));
        if (r != vbYes) {
            // The name cell of the first such row, for the user to type the name.
            for (int i = 0; i < sstKordavin->count(); ++i)
                if (sstKordavin->widget(i)->isAncestorOf(fgdComposants)) sstKordavin->setCurrentIndex(i);
            fgdComposants->setRow(sansNom.first());
            fgdComposants->setCol(2);
            fgdComposants->setFocus();
            return false;
        }
    }
    const QString ancienDossier = avecBarre(Chemin_Stockage);
    QString dossier = ancienDossier;
    QString nom;
    // The file the user agreed to replace, for the one save below.
    QString accord;
    if (choisirNom) {
        cdgSaveFile.DialogTitle = QStringLiteral("Enregistrer l'étiquette sous");
        cdgSaveFile.Filter = kFiltre;
        cdgSaveFile.DefaultExt = QStringLiteral(".sgh");
        // Read-only box hidden; a new file name is accepted.
        cdgSaveFile.Flags = 4;
        cdgSaveFile.InitDir = ancienDossier;
        // A name that differs from a file of the folder (the label's own first) only in letter
        // case is that file.
        const QString propose = Nom_Fichier_Sur(produit.left(1).toUpper() + produit.mid(1), QStringLiteral(".sgh"));
        cdgSaveFile.FileName = ancienDossier + Nom_Etiquette_Dans_Dossier(ancienDossier, propose);
        if (!cdgSaveFile.ShowSave()) return false;
        const QFileInfo choisi(cdgSaveFile.FileName);
        const QFileInfo choix(QDir(choisi.absolutePath()).filePath(Nom_Fichier_Present(choisi.absolutePath(), choisi.fileName())));
        if (!Ecriture_Acceptee(choix.absoluteFilePath(), documentPrecedent(ancienDossier, choix.absoluteFilePath()), true, &accord)) return false;
        nom = choix.fileName();
        dossier = avecBarre(choix.absolutePath());
    } else {
        nom = Nom_Etiquette_Dans_Dossier(dossier, Nom_Document_Produit());
        // Another label saved under this name is replaced only when the user agrees, here or in
        // the question the caller asked for this save.
        const QString cible = absolu(dossier + nom);
        if (!accepte.isEmpty() && absolu(accepte) == cible) accord = cible;
        else if (!Ecriture_Acceptee(cible, documentPrecedent(ancienDossier, cible), false, &accord)) return false;
    }

    AfficherSplash(QStringLiteral("Enregistrement de l'étiquette en cours. Veuillez patienter SVP..."));
    // A new name: the old label may go, once the new file is written.
    const bool nouveauNom = nom.compare(Fichier_Etiquette_Precedent, Qt::CaseInsensitive) != 0 && !Fichier_Sans_Produit(Fichier_Etiquette_Precedent);
    bool supprimerAncienne = false;
    const QString ancienNom = Fichier_Etiquette_Precedent;
    const QString ancienne = ancienDossier + ancienNom;
    if (nouveauNom && Fichier_Existe(ancienne) && absolu(ancienne) != absolu(dossier + nom)) {
        FermerSplash();
        // The old label's data sheet is not always copied under the new name (the product was
        // emptied with "Tout effacer", or the label took the new name's own sheet): its deletion
        // would then lose that sheet, which the question says, No as its default.
        const bool ficheNonReprise = !Decision_Fiche(dossier + nom, documentPrecedent(ancienDossier, dossier + nom)).precedent &&
                                     Fichier_A_Fiche(ancienne);
        supprimerAncienne =
            MsgBox(QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette : ") + kCRLF + Nom_Sans_Extension(Fichier_Etiquette_Precedent) +
                       (ficheNonReprise ? kCRLF + QStringLiteral("Sa fiche de données de sécurité n'est pas reprise sous le nouveau nom : "
                                                                 "elle serait supprimée avec elle.")
                                        : QString()),
                   // A deletion is done only on a "Oui" given: Enter or Escape keeps the file.
                   vbYesNo + vbDefaultButton2 + (ficheNonReprise ? vbExclamation : vbInformation),
                   QStringLiteral("Kordavin - Suppression de fichiers")) == vbYes;
        AfficherSplash(QStringLiteral("Enregistrement de l'étiquette en cours. Veuillez patienter SVP..."));
    }

    const QString nomAvant = Fichier_Etiquette, dossierAvant = Chemin_Stockage;
    Fichier_Etiquette = nom;
    Chemin_Stockage = dossier;
    bool enregistre = false;
    try {
        // The Save commands take the previous document's data sheet under the new name.
        enregistre = Save_Etiquette(documentPrecedent(ancienDossier, dossier + nom), accord);
    } catch (const std::exception& e) {
        const ErreurVB* vb = dynamic_cast<const ErreurVB*>(&e);
        FermerSplash();
        MsgBox(QStringLiteral("Erreur n°%1 dans le module frmKordavin").arg(vb ? vb->Number() : 5) +
                   QStringLiteral("au niveau de la procédure %1.").arg(choisirNom ? QStringLiteral("Mnu_SaveSous") : QStringLiteral("Mnu_Save")) +
                   kCRLF + QStringLiteral("Erreur : ") + QString::fromUtf8(e.what()) + kCRLF + QStringLiteral("Nom fichier : ") +
                   Chemin_Stockage + Fichier_Etiquette,
               vbCritical, QStringLiteral("Kordavin - Erreur"));
    }
    if (!enregistre) {
        // Nothing was written: the label keeps its name and folder.
        Fichier_Etiquette = nomAvant;
        Chemin_Stockage = dossierAvant;
        FermerSplash();
        return false;
    }
    // The label picture of the saved label, for the label-picture sheets. The pictures of
    // all labels share one folder: one of another label of the same name is replaced only
    // when the user says so.
    const QString image = Chemin_Image_Etiquette(nom);
    // A picture the user already left to the other label at a save of this label stays that
    // label's without a new question: Ctrl+S does not ask it at every save.
    if (choisirNom) imagesLaissees_.clear();
    const QString laissee = image + u'\n' + absolu(dossier + nom) + u'\n' +
                            (Fichier_D_Une_Autre_Etiquette(image, dossier + nom) ? absolu(Etiquette_Du_Fichier(image)) : QString());
    const bool dejaLaissee = imagesLaissees_.contains(laissee);
    const bool imageAcceptee =
        !dejaLaissee && Remplacement_Fichier_Accepte(image, dossier + nom, QStringLiteral("Kordavin - Enregistrement de fichier"),
                                                     supprimerAncienne ? ancienne : QString());
    if (!imageAcceptee && !dejaLaissee) imagesLaissees_ << laissee;
    const bool imageEcrite = imageAcceptee && ecrireImageBMP(image);
    // A record that could not be written leaves the picture as one of an earlier version: told.
    const bool noteEcrite = !imageEcrite || Noter_Etiquette_Du_Fichier(image, dossier + nom);
    // The old label and its picture, when the user agreed; a file that stays is named.
    QStringList restes;
    if (nouveauNom) {
        Fichier_Etiquette_Precedent = nom;
        if (supprimerAncienne) {
            const QString ancienneImage = Chemin_Image_Etiquette(ancienNom);
            for (const QString& fichier : {ancienne, ancienneImage}) {
                if (!Fichier_Existe(fichier)) continue;
                // The picture of another label of the old name stays.
                if (fichier == ancienneImage && Fichier_D_Une_Autre_Etiquette(fichier, ancienne)) continue;
                QFile f(fichier);
                if (!f.remove()) restes << fichier + QStringLiteral(" : ") + Raison_Erreur_Fichier(f, fichier, true);
            }
        }
    }
    FermerSplash();
    if (!imageAcceptee && !dejaLaissee) {
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("L'étiquette est enregistrée, mais son image n'a pas été écrite : le fichier de l'autre étiquette est conservé :") +
                   kCRLF + image,
               vbInformation, QStringLiteral("Kordavin - Enregistrement de fichier"));
    } else if (imageAcceptee && !imageEcrite) {
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("L'étiquette est enregistrée, mais son image n'a pas pu être écrite :") + kCRLF + image, vbExclamation,
               QStringLiteral("Kordavin - Enregistrement de fichier"));
    } else if (const QString note = noteEcrite ? QString() : Echec_Note_Etiquette(image); !note.isEmpty()) {
        Masquer_Fenetres_Flottantes();
        MsgBox(note, vbExclamation, QStringLiteral("Kordavin - Enregistrement de fichier"));
    }
    if (!restes.isEmpty()) {
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("L'étiquette est enregistrée sous son nouveau nom, mais l'ancienne n'a pas pu être supprimée entièrement :") +
                   kCRLF + restes.join(kCRLF),
               vbExclamation, QStringLiteral("Kordavin - Suppression de fichiers"));
    }
    return true;
}

void frmKordavin::Mnu_New_Click() {
    Terminer_Saisie_En_Cours();
    if (!Sauvegarde_Demandee(true)) return;
    AfficherSplash(QStringLiteral("Effacement de l'étiquette en cours. Veuillez patienter SVP..."));
    Masquer_Fenetres_Flottantes();
    Fichier_Etiquette = QStringLiteral("Inconnu.sgh");
    Fichier_Etiquette_Precedent = QStringLiteral("Inconnu.sgh");
    New_Etiquette();
    Montrer_Fenetres_Flottantes();
    FermerSplash();
    appliquerDimensionsMinimales(1, false);
    setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    activateWindow();
}

// Empties the label and reads the file dossier & nom into it. A file that is no label file or
// cannot be read is told first and the label being edited is kept (false).
static bool ouvrirFichier(frmKordavin* f, const QString& dossier, const QString& nom) {
    if (Refuser_Fichier_Etiquette(dossier + nom)) return false;
    Chemin_Stockage = dossier;
    AfficherSplash(QStringLiteral("Effacement de l'étiquette en cours. Veuillez patienter SVP..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Emptying the label shows the first tab; opening a file keeps the tab the user is on.
    const int onglet = f->sstKordavin->currentIndex();
    New_Etiquette();
    f->sstKordavin->setCurrentIndex(onglet);
    const qsizetype sgh = nom.indexOf(QStringLiteral(".sgh"), 0, Qt::CaseInsensitive);
    if (sgh < 0) {
        // Not a label file name: the label stays empty and untitled.
        Fichier_Etiquette = Fichier_Etiquette_Precedent = QStringLiteral("Inconnu.sgh");
        return true;
    }
    f->txtName[0]->setPlainText(nom.left(sgh));
    Fichier_Etiquette = nom;
    AfficherSplash(QStringLiteral("Chargement des données. Veuillez patienter SVP..."));
    Ouvrir_Etiquette_Ou_Vider();
    return true;
}

// Caption after a label was opened: a label read from an incomplete file is marked as changed.
static QString legendeOuverte() {
    return Titre_Application + Fichier_Etiquette + (Etiquette_Incomplete() ? QStringLiteral(" - *") : QStringLiteral(" - "));
}

namespace {

// The label already open, as the window shows it, is not read again: the file it came from,
// under the name the label still has, and no change of it just left unsaved ("Non" to the save
// question). A label renamed since, or whose changes were given up, is read from its file.
bool etiquetteDejaOuverte(const QFileInfo& choix, int reponseSauvegarde) {
    return reponseSauvegarde != vbNo && choix.absoluteFilePath() == Origine_Document_Etiquette() &&
           choix.fileName() == Fichier_Etiquette;
}

}  // namespace

void frmKordavin::Mnu_Open_Click() {
    Terminer_Saisie_En_Cours();
    const int r = Ask_Save();
    if (r == vbCancel) return;
    if (r == vbYes && !Enregistrer_Etiquette(true)) return;
    Masquer_Fenetres_Flottantes();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    cdgOpenFile.DialogTitle = QStringLiteral("Ouvrir");
    cdgOpenFile.Filter = kFiltre;
    cdgOpenFile.InitDir = Chemin_Stockage;
    cdgOpenFile.FileName.clear();
    cdgOpenFile.Flags = 0;
    if (!cdgOpenFile.ShowOpen()) {
        Montrer_Fenetres_Flottantes();
        return;
    }
    const QFileInfo choix(cdgOpenFile.FileName.remove(QChar(0)).trimmed());
    if (etiquetteDejaOuverte(choix, r)) {
        setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    } else if (ouvrirFichier(this, avecBarre(choix.absolutePath()), choix.fileName())) {
        setCaption(legendeOuverte());
    }
    Montrer_Fenetres_Flottantes();
    FermerSplash();
    activateWindow();
}

void frmKordavin::Mnu_Kill_Click() {
    // The label recycle bin: chosen label files and their pictures go to the desktop's trash.
    frmCorbeille f;
    Afficher_Modale(f);
}

void frmKordavin::Mnu_Save_Click() {
    Enregistrer_Etiquette(false);
    activateWindow();
}

void frmKordavin::Mnu_SaveSous_Click() {
    Enregistrer_Etiquette(true);
    activateWindow();
}

void frmKordavin::Mnu_SaveImage_Click() {
    Terminer_Saisie_En_Cours();
    // A picture of a label whose text is cut is made only when the user says so.
    if (!Confirmer_Etiquette_Depasse(QStringLiteral("Enregistrer les images de l'étiquette"))) {
        activateWindow();
        return;
    }
    QString produit = produitSurUneLigne(txtName[0]);
    if (produit.isEmpty()) produit = QStringLiteral("Substance inconnue");
    // The product name may hold "/" or start with dots: the picture names are made safe so
    // that they stay on the desktop.
    const QString base = avecBarre(GetSpecialFolder(CSIDL_DESKTOP)) + Nom_Fichier_Sur(produit, QString());
    QString bmp = base + QStringLiteral(".bmp"), jpg = base + QStringLiteral(".jpg");
    // A number is added until neither name is taken: a picture of the user's of either name is
    // never written over.
    for (int n = 1; QFileInfo::exists(bmp) || QFileInfo::exists(jpg); ++n) {
        bmp = base + QStringLiteral("(%1).bmp").arg(n);
        jpg = base + QStringLiteral("(%1).jpg").arg(n);
    }
    const bool bmpEcrit = ecrireImageBMP(bmp);
    const bool jpgEcrit = bmpEcrit && SaveImageBMPetJPEG(bmp, jpg, 90) == ImageOk;
    Masquer_Fenetres_Flottantes();
    // Numbered past a name taken, the pictures are named as they were written.
    const QString numerotees =
        bmp == base + QStringLiteral(".bmp")
            ? QString()
            : kCRLF + QStringLiteral("Un fichier du Bureau portant déjà le nom ") + Nom_Fichier(base) + QStringLiteral(".bmp ou ") +
                  Nom_Fichier(base) + QStringLiteral(".jpg, elles ont été enregistrées sous les noms ") + Nom_Fichier(bmp) +
                  QStringLiteral(" et ") + Nom_Fichier(jpg) + u'.';
    if (bmpEcrit && jpgEcrit)
        MsgBox(QStringLiteral("Deux images aux formats BMP et JPEG de l'étiquette viennent d'être") + kCRLF +
                   QStringLiteral("déposées sur le Bureau de votre session.") + numerotees,
               vbInformation, QStringLiteral("Kordavin - enregistrement étiquette"));
    else
        MsgBox(QStringLiteral("L'image de l'étiquette n'a pas pu être écrite :") + kCRLF + (bmpEcrit ? jpg : bmp), vbExclamation,
               QStringLiteral("Kordavin - enregistrement étiquette"));
    Montrer_Fenetres_Flottantes();
    activateWindow();
}

void frmKordavin::Mnu_FileSave_Click(int index) {
    if (index < 1 || index > 15) return;
    Terminer_Saisie_En_Cours();
    // The entry's path is read before saving: the save puts the saved label first in the list.
    const QString chemin = LireINI(Fichier_INI, ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(index));
    const int r = Ask_Save();
    if (r == vbCancel) return;
    if (r == vbYes && !Enregistrer_Etiquette(false)) return;
    if (chemin.isEmpty()) return;
    const QFileInfo info(chemin);
    if (info.isDir()) {
        // A folder has taken the name of the label file: told as such, and the entry stays.
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("'") + chemin + QStringLiteral("' est un dossier, pas un fichier étiquette.") + kCRLF +
                   QStringLiteral("Veuillez ouvrir un autre fichier."),
               vbExclamation, QStringLiteral("Kordavin - Ouvrir un fichier"));
        Montrer_Fenetres_Flottantes();
        return;
    }
    if (!Fichier_Existe(chemin)) {
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("Le fichier '") + info.fileName() + QStringLiteral("' n'est plus présent dans le dossier ") + kCRLF +
                   avecBarre(info.absolutePath()) + kCRLF + QStringLiteral("Il va être retiré de la liste du menu Fichier.") + kCRLF +
                   kCRLF + QStringLiteral("Veuillez ouvrir un autre fichier."),
               vbInformation, QStringLiteral("Kordavin - Suppression fichier"));
        Remove_MROF(chemin);
        Montrer_Fenetres_Flottantes();
        return;
    }
    if (etiquetteDejaOuverte(info, r)) return;
    Masquer_Fenetres_Flottantes();
    if (ouvrirFichier(this, avecBarre(info.absolutePath()), info.fileName())) setCaption(legendeOuverte());
    Montrer_Fenetres_Flottantes();
    FermerSplash();
}

void frmKordavin::Mnu_End_Click() {
    Terminer_Saisie_En_Cours();
    int reponse = 0;
    Fin_Application(reponse);
    if (reponse != vbNo) return;
    show();
    Montrer_Fenetres_Flottantes();
}

void frmKordavin::Terminer_Application() {
    // The closing steps of the window (its save question) do not run.
    fermetureFaite_ = true;
    frmEtiquette::unload();
    FermerSplash();
    close();
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void frmKordavin::Mnu_Copy_Click() {
    Terminer_Saisie_En_Cours();
    // A label whose text is cut is copied only when the user says so, as for its pictures.
    if (!Confirmer_Etiquette_Depasse(QStringLiteral("Copier l'étiquette"))) {
        activateWindow();
        return;
    }
    // A label drawn without one of its hazard pictograms, or not drawn at all, is not copied:
    // the clipboard keeps what it held and the user is told why.
    QString raison;
    QImage image;
    try {
        Verifier_Images_Etiquette(Lire_Donnees_Etiquette());
        image = imageEtiquette();
        if (image.isNull()) raison = QStringLiteral("L'étiquette n'a pas pu être dessinée.");
    } catch (const ErreurVB& e) {
        raison = e.Description();
    }
    if (!raison.isEmpty()) {
        Masquer_Fenetres_Flottantes();
        MsgBox(QStringLiteral("L'étiquette n'a pas été copiée :") + kCRLF + raison, vbExclamation, QStringLiteral("Kordavin - Copier l'étiquette"));
        Montrer_Fenetres_Flottantes();
        activateWindow();
        return;
    }
    QClipboard* presse = QGuiApplication::clipboard();
    presse->clear();
    presse->setImage(image);
}
