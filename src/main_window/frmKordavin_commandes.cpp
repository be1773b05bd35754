// Commands of the main window that open other windows and outside pages.
#include "main_window/frmKordavin.h"

#include "document/Etiquettes_chimie.h"
#include "hazard_rules/Conversion_Annexe_VII.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Systeme_SGH.h"
#include "label_render/Etiquette_Portrait.h"
#include "main_window/frmEtiquette.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "shell_services/HTMLHelp.h"

#include <QAction>

void frmKordavin::Mnu_Align_Click() {
    // Opens the per-printer alignment dialog.
}

void frmKordavin::Mnu_ConfigPrint_Click() {
    // Opens the printer set-up dialog.
}

void frmKordavin::Mnu_Print_Click() {
    // A label whose text is cut is printed only when the user says so.
    if (!Confirmer_Etiquette_Depasse(QStringLiteral("Imprimer l'étiquette"))) return;
    // Opens the print dialog for the current label.
}

void frmKordavin::Mnu_PrintEtqs_Click() {
    // Opens the dialog printing sheets of saved label pictures.
}

void frmKordavin::Mnu_PrintPicto_Click() {
    // Opens the dialog printing sheets of pictograms.
}

void frmKordavin::Mnu_PrintLot_Click() {
    // Opens the dialog printing numbered batches of labels.
}

void frmKordavin::Mnu_OpenFDS_Click() {
    // Opens a safety data sheet PDF chosen by the user with its associated program.
}

void frmKordavin::Mnu_FDS_Click() {
    // Opens the safety data sheet editor.
}

void frmKordavin::Mnu_AddData_Click() {
    // Stores the label's substance in the substance table.
}

void frmKordavin::Mnu_Etiquette_Click() {
    // Opens the floating label window, or closes it when it is open.
    if (Mnu_Etiquette->isChecked()) frmEtiquette::unload();
    else frmEtiquette::Show();
}

void frmKordavin::Mnu_CAS_Click() {
    // Opens the substance table window.
}

void frmKordavin::Mnu_ADR_Click() {
    // Opens the road transport table window.
}

void frmKordavin::Mnu_IMDG_Click() {
    // Opens the sea transport table window.
}

void frmKordavin::Mnu_IATA_Click() {
    // Opens the air transport table window.
}

void frmKordavin::Mnu_Pref_Click() {
    // Opens the preferences window.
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
    // Opens the pictogram quiz.
}

void frmKordavin::Mnu_Help_Contents_Click() {
    Aide_HTML().CHMFile = Chemin_Programme() + QStringLiteral("kordavin.chm");
    Aide_HTML().HHDisplayContents(nullptr);
}

void frmKordavin::Mnu_Help_Index_Click() {
    Aide_HTML().CHMFile = Chemin_Programme() + QStringLiteral("kordavin.chm");
    Aide_HTML().HHDisplayIndex(nullptr);
}

void frmKordavin::Mnu_ECHA_Click() {
    // Opens the chemicals agency's site when the computer is on line.
}

void frmKordavin::Mnu_ICSC_Click() {
    // Opens the substance information site when the computer is on line.
}

void frmKordavin::Mnu_Radarire_Click() {
    // Opens the statement search site when the computer is on line.
}

void frmKordavin::Mnu_Web_Click() {
    // Opens the maker's site when the computer is on line.
}

void frmKordavin::Mnu_About_Click() {
    // Opens the about box.
}

void frmKordavin::ObjInfoCtxt_MenuHelp(const QString& texteMenu, const QString& aideMenu, bool actif) {
    Q_UNUSED(texteMenu);
    Q_UNUSED(aideMenu);
    Q_UNUSED(actif);
    // Shows the help text of the highlighted menu entry in panel 1 of the status bar.
}
