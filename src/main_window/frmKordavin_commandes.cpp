// Commands of the main window that open other windows and outside pages.
#include "main_window/frmKordavin.h"
#include "substances/frmCAS.h"
#include "substances/modCAS.h"

#include "document/Etiquettes_chimie.h"
#include "hazard_rules/Conversion_Annexe_VII.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Systeme_SGH.h"
#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmEtiquette.h"
#include "platform/Imprimante.h"
#include "label_render/Etiquette_Portrait.h"
#include "platform/dialogues.h"
#include "platform/memoire.h"
#include "platform/dossiers.h"
#include "platform/shell.h"
#include "printing/frmPrintEtqs.h"
#include "printing/frmPrintLot.h"
#include "printing/frmPrintPicto.h"
#include "printing/frmAlign.h"
#include "printing/frmPrint.h"
#include "sds_document/modCreateFDS.h"
#include "sds_editor/frmFDS.h"
#include "transport/frmTransport.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Pages_Externes.h"
#include "shell_services/frmAbout.h"
#include "shell_services/frmPref.h"
#include "shell_services/frmTest.h"

#include <QAction>
#include <QFileInfo>
#include <QTabWidget>

namespace {
// The help viewer opens beside the main window: the floating label window and the
// preferences are closed, not hidden, and stay closed.
void fermerFenetresFlottantes() {
    frmKordavin* f = frmKordavin::instance();
    if (f->Mnu_Etiquette->isChecked()) frmEtiquette::unload();
    if (frmPref* ouverte = frmPref::ouverte()) ouverte->reject();
}
}  // namespace

void frmKordavin::Mnu_Align_Click() {
    // Opens the per-printer alignment dialog; the floating windows come back afterwards.
    frmAlign::Show();
    Montrer_Fenetres_Flottantes();
    activateWindow();
}

void frmKordavin::Mnu_ConfigPrint_Click() {
    // The printer set-up dialog on the program's printer; cancelling changes nothing.
    (void)Dialogues().configurerImprimante(Imprimante::instance().printer());
}

void frmKordavin::Mnu_Print_Click() {
    Terminer_Saisie_En_Cours();
    // A label whose text is cut is printed only when the user says so. Then the print dialog
    // for the current label; afterwards the label is drawn at its own scale again.
    if (!Confirmer_Etiquette_Depasse(QStringLiteral("Imprimer l'étiquette"))) return;
    frmPrint::Show();
    Taux_Agrandissement = 1;
}

void frmKordavin::Mnu_PrintEtqs_Click() {
    Terminer_Saisie_En_Cours();
    // Opens the dialog printing sheets of saved label pictures.
    (void)Afficher_Modale_Signalee<frmPrintEtqs>(QStringLiteral("Mnu_PrintEtqs_Click"));
}

void frmKordavin::Mnu_PrintPicto_Click() {
    Terminer_Saisie_En_Cours();
    // Opens the dialog printing sheets of pictograms; the label takes its own scale again.
    if (Afficher_Modale_Signalee<frmPrintPicto>(QStringLiteral("Mnu_PrintPicto_Click"))) Taux_Agrandissement = 1;
}

void frmKordavin::Mnu_PrintLot_Click() {
    Terminer_Saisie_En_Cours();
    // Opens the dialog printing numbered batches of labels.
    (void)Afficher_Modale_Signalee<frmPrintLot>(QStringLiteral("Mnu_PrintLot_Click"));
}

void frmKordavin::Mnu_OpenFDS_Click() {
    // A safety data sheet chosen in the sheets folder, proposed under the label's name, opens
    // in the desktop's PDF reader; a desktop without one is told. A cancelled dialog ends the
    // command silently.
    cdgOpenFile.DialogTitle = QStringLiteral("Ouvrir une fiche de données de sécurité");
    cdgOpenFile.Filter = QStringLiteral("Fichiers PDF (*.pdf)|*.pdf");
    cdgOpenFile.InitDir = Chemin_FDS;
    cdgOpenFile.FileName = Nom_Sans_Extension(Nom_Fichier(Fichier_Etiquette)) + QStringLiteral(".pdf");
    cdgOpenFile.Flags = 0;
    if (!cdgOpenFile.ShowOpen()) return;
    const QString chemin = cdgOpenFile.FileName.trimmed();
    if (Fichier_Existe(chemin)) {
        (void)Ouvrir_PDF_Au_Bureau(chemin);
        return;
    }
    MsgBox(QStringLiteral("Le fichier sélectionné n'existe pas\r\ndans le répertoire choisi."), vbCritical,
           QStringLiteral("Kordavin - Erreur sur fichier"));
}

void frmKordavin::Mnu_FDS_Click() {
    Terminer_Saisie_En_Cours();
    // The safety data sheet editor, modal; the floating label window comes back afterwards.
    frmFDS::Afficher(this);
    if (Mnu_Etiquette->isChecked()) frmEtiquette::Show();
}

void frmKordavin::Mnu_AddData_Click() {
    // Stores the label's substance in the substance table, the box typed in checked first: a
    // number just told wrong is not stored before the user corrects it or goes on.
    if (!Terminer_Saisie_En_Cours()) return;
    (void)Enregistrer_Substance();
}

void frmKordavin::Mnu_Etiquette_Click() {
    // Opens the floating label window, or closes it when it is open. Opened at the user's
    // request, it is the active window.
    if (Mnu_Etiquette->isChecked()) {
        frmEtiquette::unload();
        return;
    }
    frmEtiquette::Show();
    frmEtiquette::instance()->activateWindow();
}

void frmKordavin::Mnu_CAS_Click() {
    // Opens the substance table window modally, the floating label window stepped aside; a
    // second command while it is open closes it.
    if (frmCAS::estCharge() && Mnu_CAS->isChecked()) {
        frmCAS::unload();
        Rendre_Memoire_Liberee();
        return;
    }
    Mnu_CAS->setChecked(true);
    const bool flottante = Mnu_Etiquette->isChecked() && frmEtiquette::estCharge();
    if (flottante) frmEtiquette::instance()->hide();
    if (frmCAS::instance()->Charge_Reussi) frmCAS::instance()->exec();
    frmCAS::unload();
    // The window's table freed, its memory given back.
    Rendre_Memoire_Liberee();
    Montrer_Fenetres_Flottantes();
}

void frmKordavin::Mnu_ADR_Click() {
    {
        frmADR f;
        if (f.Charge_Reussi) Afficher_Modale(f, {.focusApres = false});
    }
    // The window's table freed, its memory given back.
    Rendre_Memoire_Liberee();
}

void frmKordavin::Mnu_IMDG_Click() {
    {
        frmIMDG f;
        if (f.Charge_Reussi) Afficher_Modale(f, {.focusApres = false});
    }
    // The window's table freed, its memory given back.
    Rendre_Memoire_Liberee();
}

void frmKordavin::Mnu_IATA_Click() {
    {
        frmIATA f;
        if (f.Charge_Reussi) Afficher_Modale(f, {.focusApres = false});
    }
    // The window's table freed, its memory given back.
    Rendre_Memoire_Liberee();
}

void frmKordavin::Mnu_Pref_Click() {
    // The entry is ticked while the window is open: a click then closes it.
    if (Mnu_Pref->isChecked()) {
        if (frmPref* ouverte = frmPref::ouverte()) ouverte->reject();
        return;
    }
    frmPref f;
    Afficher_Modale(f, {.masquerAvant = true, .montrerApres = true, .focusApres = false});
}

void frmKordavin::Mnu_ConversionSGH_Click() {
    // Empties the GHS part of the label and converts the old EU classification to GHS classes.
    // A GHS classification already on the label is replaced whole, and only when the user
    // agrees.
    if (Etiquette_Porte_SGH()) {
        Masquer_Fenetres_Flottantes();
        const int r = MsgBox(QStringLiteral("L'étiquette porte déjà une classification SGH (classes, pictogrammes, mention ") +
                                 QStringLiteral("d'avertissement ou mentions).") + QStringLiteral("\r\n") +
                                 QStringLiteral("La conversion la remplace entièrement. Voulez-vous continuer ?"),
                             vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Kordavin - Conversion"));
        Montrer_Fenetres_Flottantes();
        if (r != vbYes) return;
    }
    Effacer_SGH();
    tvwClasses->setFocus();
    EtiquetteFenetre etiquette(this);
    Conversion_Annexe_VII(etiquette);
}

void frmKordavin::Mnu_Test_Click() {
    // The quiz hides the tab control while it is open.
    frmTest f;
    Afficher_Modale(f);
    sstKordavin->show();
}

void frmKordavin::Mnu_Help_Contents_Click() {
    fermerFenetresFlottantes();
    Aide_HTML().CHMFile = Fichier_Aide();
    Aide_HTML().HHDisplayContents(nullptr);
}

void frmKordavin::Mnu_Help_Index_Click() {
    fermerFenetresFlottantes();
    Aide_HTML().CHMFile = Fichier_Aide();
    Aide_HTML().HHDisplayIndex(nullptr);
}

void frmKordavin::Mnu_ECHA_Click() {
    // Opens the chemicals agency's site when the computer is on line.
    Ouvrir_Page_Externe(PageExterne::ECHA);
}

void frmKordavin::Mnu_ICSC_Click() {
    // Opens the substance information site when the computer is on line.
    Ouvrir_Page_Externe(PageExterne::ESIS);
}

void frmKordavin::Mnu_Radarire_Click() {
    // Opens the statement search site when the computer is on line.
    Ouvrir_Page_Externe(PageExterne::Radarire);
}

void frmKordavin::Mnu_Web_Click() {
    // The maker has no public site: the help's about page opens, on line or not.
    Ouvrir_Page_Externe(PageExterne::SiteAuteur);
}

void frmKordavin::Mnu_About_Click() {
    frmAbout f;
    Afficher_Modale(f, {.masquerAvant = true, .montrerApres = true, .focusApres = false});
}

void frmKordavin::ObjInfoCtxt_MenuHelp(const QString& texteMenu, const QString& aideMenu, bool actif) {
    Q_UNUSED(texteMenu);
    // The highlighted menu entry's help in panel 1; an entry without one, a disabled entry and
    // the menu closed give the panel its own text back, which stays true.
    Panel(1)->setText(actif && !aideMenu.isEmpty() ? aideMenu : kTexteAideF1);
}
