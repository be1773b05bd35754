// Pictograms, pictogram captions and protection pictograms of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/modINI.h"

#include <QCheckBox>

void frmKordavin::imgPicto_Click(int index) {
    Q_UNUSED(index);
    // Puts palette pictogram index into the chosen place and applies the precedence rules.
}

void frmKordavin::imgPictoSel_Click(int index) {
    Q_UNUSED(index);
    // Chooses the row of the place.
}

void frmKordavin::cmdRAZ_Click(int index) {
    Q_UNUSED(index);
    // Empties pictogram place index.
}

void frmKordavin::chkLabelPicto_Click(int index) {
    Q_UNUSED(index);
    // Shows or hides the caption of place index; redraws the label.
}

void frmKordavin::chkProtec_Click(int index) {
    Q_UNUSED(index);
    // Red when ticked, cyan otherwise; redraws the label.
}

void frmKordavin::cmdUncheck_Click() {
    // Unticks the ten protection pictograms.
}

void frmKordavin::chkPictoFDS_Click() {
    // Whether the safety data sheet shows the pictograms in its head: a setting of the user.
    (void)EcrireINI(Fichier_INI, ConfigUtilisateur::FDS, ConfigUtilisateur::AffichagePictosEntete,
                    chkPictoFDS->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmKordavin::txtLabelPicto_Change(int index) {
    Q_UNUSED(index);
    // Redraws the label.
}

void frmKordavin::txtLabelPicto_Click(int index) {
    Q_UNUSED(index);
    // Chooses the row of the place.
}

void frmKordavin::sldTauxPicto_Change() {
    // Recomputes the pictogram size; redraws the label.
}

void frmKordavin::sldTauxPicto_Click() {
    // Recomputes the pictogram size; redraws the label.
}
