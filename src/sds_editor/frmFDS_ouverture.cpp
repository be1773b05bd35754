// Opening and closing of the editor, and its "Enregistrer" command.
#include "sds_editor/frmFDS.h"
#include "platform/RuntimeVB.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Origine_Fichier.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "sds_editor/DonneesFDS.h"
#include "sds_editor/FDS_Publiee.h"
#include "sds_editor/Listes_Codes_FDS.h"
#include "sds_editor/Stockage_FDS.h"
#include "sds_editor/ZoneTexte.h"
#include "platform/ErreurVB.h"
#include "sds_document/Lecture_Editeur_FDS.h"
#include "sds_document/ControlesFDS.h"
#include "sds_document/modCreateFDS.h"
#include <QCoreApplication>
#include <QPushButton>

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

void cocherMenuFDS(bool coche) {
    if (!frmKordavin::estCharge()) return;
    QAction* a = frmKordavin::instance()->Mnu_FDS;
    const QSignalBlocker bloque(a);
    a->setChecked(coche);
}
}  // namespace

void frmFDS::Afficher(QWidget* parent) {
    if (instance_) return;  // one editor at a time
    QPointer<frmFDS> f = new frmFDS(parent);
    if (!f->Form_Load()) {
        delete f.data();
        cocherMenuFDS(false);
        Montrer_Fenetres_Flottantes();
        return;
    }
    if (Pilote) {
        f->showMaximized();
        Pilote(*f);
        if (f && f->isVisible()) f->close();
    } else {
        f->setWindowState(Qt::WindowMaximized);
        f->exec();
    }
    delete f.data();
    cocherMenuFDS(false);
}

bool frmFDS::Form_Load() {
    using namespace ConfigUtilisateur;
    Sablier sablier;
    Fiches_Table_Signalees.clear();
    Questions_Table_Refusees.clear();
    Choix_Table_Non_Ecrits.clear();
    cocherMenuFDS(true);
    // The label as the main window shows it is written first, so the sheet reads a document
    // that matches it. A failure is reported by the save itself.
    if (frmKordavin::estCharge()) {
        // That save writes the label into the file named after it: another saved label's file
        // is replaced only on "Oui", else the editor does not open, and says how to go on.
        const QString cible = Chemin_Stockage + Nom_Etiquette_Dans_Dossier(Chemin_Stockage, Fichier_Etiquette);
        QString accord;
        if (!Ecriture_Acceptee(cible, QString(), false, &accord)) {
            Masquer_Fenetres_Flottantes();
            MsgBox(QStringLiteral("La fiche de données de sécurité n'a pas été ouverte : l'étiquette est enregistrée à l'ouverture "
                                  "de sa fiche, et le fichier ") +
                       cible + QStringLiteral(", celui d'une étiquette déjà enregistrée, n'a pas été remplacé.") + kCRLF +
                       QStringLiteral("Pour travailler sur l'étiquette enregistrée et sa fiche, ouvrez-la (« Ouvrir ») ; pour garder "
                                      "l'étiquette affichée, donnez-lui un autre nom."),
                   vbInformation, QStringLiteral("Kordavin - Fiche de données de sécurité"));
            return false;
        }
        (void)Save_Etiquette(QString(), accord);
        // After the save, whose failure message shows the floating label window again.
        Masquer_Fenetres_Flottantes();
        // The editor shows the sheet of the file named after the label, never the one the
        // label carried for another file. A save that failed (told) may have left the working
        // document without it: it takes it now, else the editor does not open.
        const QString fichier = Chemin_Stockage + Fichier_Etiquette;
        QString raison;
        if (!Fiche_Du_Fichier(fichier) && !Accorder_Fiche(fichier, QString(), &raison)) {
            MsgBox(QStringLiteral("La fiche de données de sécurité de ") + fichier + QStringLiteral(" n'a pas été ouverte : ") + raison,
                   vbExclamation, QStringLiteral("Kordavin - Fiche de données de sécurité"));
            return false;
        }
    }
    pgbFDS->setRange(0, 16);
    pgbFDS->setValue(0);
    sstFDS->setCurrentIndex(0);

    // Appearance settings; a value out of its range takes its default.
    {
        const QSignalBlocker bloque(sldFont);
        sldFont->setValue(LireEntier(FDS, FontSize, kFontSizeDefaut, sldFont->minimum(), sldFont->maximum()));
    }
    Taille_Police_FDS(true);
    chkShell->setChecked(Publication_Ouverte_Stockee());
    optShell[Pleine_Page_Stockee() ? 0 : 1]->setChecked(true);
    for (int k = 0; k < 5; ++k) setCouleur_Echantillon(k, Lire_Couleur_FDS(k));
    {
        const QSignalBlocker b0(optColorFondTitre[0]), b1(optColorFondTitre[1]), b2(optColorFondTitre[2]), b3(optColorFondTitre[3]);
        // Each frame its own option: the titles' in "OptColorFondTitre", the interlines' in
        // "OptColorInterlignes" (older saves: in "OptColorFondTitre", the titles then on 0).
        const int titres = LireEntier(FDS, OptColorFondTitre, kOptColorFondTitreDefaut, 0, kOptColorFondTitreMax);
        const int interlignes = LireEntier(FDS, OptColorInterlignes, titres >= 2 ? titres : 2, 2, 3);
        optColorFondTitre[titres < 2 ? size_t(titres) : 0]->setChecked(true);
        optColorFondTitre[size_t(interlignes)]->setChecked(true);
    }

    tvwSection->hide();
    Ajouter_Noeuds_Sections();

    // The fields as stored.
    Remplir_Listes_Codes_FDS(*this);
    Init_Grille_Composants_FDS();
    Init_Grille_VLE();
    Init_Grille_Email();
    Marquer_Fins_De_Ligne_FDS(*this);
    Write_ChampsFDS();
    // The limits just read are the working document's.
    Document_VLE = Numero_Document_Etiquette();
    sstFDS->setCurrentIndex(0);

    Couleur_Titres_FDS();
    if (QTreeWidgetItem* racine = tvwSection->topLevelItem(0)) racine->setExpanded(true);
    return true;
}

bool frmFDS::Chargement_Incomplet_Confirme() {
    if (Chargement_Complet) return true;
    const int r = MsgBox(QStringLiteral("La fiche de données de sécurité n'a pas été entièrement chargée.") + kCRLF +
                             QStringLiteral("L'enregistrer remplacerait les données qui n'ont pas été chargées.") + kCRLF +
                             QStringLiteral("Enregistrer quand même ?"),
                         vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Kordavin - Enregistrement"));
    if (r != vbYes) return false;
    Chargement_Complet = true;
    return true;
}

bool frmFDS::Form_Unload() {
    if (!Chargement_Incomplet_Confirme()) {
        cocherMenuFDS(false);
        return true;
    }
    if (!Chemin_Stockage.endsWith(u'/')) Chemin_Stockage += u'/';
    if (!Enregistrer_FDS()) {
        const int r = MsgBox(QStringLiteral("La fiche de données de sécurité n'a pas pu être enregistrée. Fermer quand même ?"),
                             vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Kordavin - Enregistrement"));
        if (r != vbYes) return false;
    }
    cocherMenuFDS(false);
    return true;
}

void frmFDS::cmdSave_Click() {
    if (!Chemin_Stockage.endsWith(u'/')) Chemin_Stockage += u'/';
    // The version keys are written first, within the same write of the document.
    if (Chargement_Incomplet_Confirme()) (void)Enregistrer_FDS();
}

void frmFDS::Montrer_Champ(QWidget* champ) {
    for (int i = 0; i < sstFDS->count(); ++i) {
        if (!sstFDS->widget(i)->isAncestorOf(champ)) continue;
        sstFDS->setCurrentIndex(i);
        if (auto* s = qobject_cast<QScrollArea*>(sstFDS->widget(i))) s->ensureWidgetVisible(champ);
    }
    champ->setFocus();
}

void frmFDS::cmdPDF_Click() {
    if (publication_) return;
    publication_ = true;
    for (QPushButton* b : {cmdOpenPDF, cmdPDF, cmdSave}) b->setEnabled(false);
    QProgressBar* principale = frmKordavin::estCharge() ? frmKordavin::instance()->pgbKordavin : nullptr;
    if (principale) principale->setRange(0, 16);
    auto progression = [this, principale](int v) {
        pgbFDS->setValue(v);
        if (principale) principale->setValue(v);
        // Repaints only: no click or key reaches the windows while the document is written.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        if (!Chemin_Stockage.endsWith(u'/')) Chemin_Stockage += u'/';
        // A sheet that could not be saved is not published (its report is already shown).
        // A UN number that is not the label's, one that lists nothing only because of a blank
        // at its ends, typed values the sheet will not print, or values of a chosen entry the
        // table did not give sure (printed empty), not confirmed: the page shown, the focus in
        // the box or field.
        if (Chargement_Incomplet_Confirme() && Enregistrer_FDS() && ONU_Differents_Confirmes() && ONU_Blancs_Confirmes() && ONU_Valeurs_Non_Publiees_Confirmees() &&
            ONU_Valeurs_Douteuses_Confirmees()) {
            OptionsFDS options;
            options.progression = progression;
            // A blank UN box not confirmed as "not regulated": its page shown, the focus in it.
            options.transportAConfirmer = [this](int mode) { Montrer_Champ(txtONU[size_t(mode)]); };
            // The note of what the file holds, which its mailing compares, goes beside the
            // file; the revision date written by the publication goes into the label file too.
            if (Creer_FDS(Lire_Controles_FDS(*this), options)) {
                const QString pdf = Fichier_PDF_Etiquette();
                if (!Noter_Publication_FDS(*this, pdf))
                    MsgBox(QStringLiteral("La version de la FDS publiée n'a pas pu être enregistrée dans le fichier ") +
                               Fichier_Origines(pdf) +
                               QStringLiteral(". Avant de l'envoyer par courriel, Kordavin vous demandera de confirmer l'envoi."),
                           vbExclamation, QStringLiteral("Kordavin - Création FDS"));
                if (frmKordavin::estCharge()) {
                    if (Save_Etiquette()) VLE_Dans_Etiquette();
                    Reprendre_VLE();
                }
            }
        }
    } catch (...) {
        Rapport_Erreur_FDS(QStringLiteral("cmdPDF_Click"));
    }
    progression(0);
    for (QPushButton* b : {cmdOpenPDF, cmdPDF, cmdSave}) b->setEnabled(true);
    publication_ = false;
}
