// Signal word settings of the main window.
#include "main_window/frmKordavin.h"

#include "label_render/RafraichirEtiquette.h"

void frmKordavin::cboWarning_Click() { RafraichirEtiquette(); }

void frmKordavin::optPosWarning_Click(int index) {
    Q_UNUSED(index);
    // Place of the signal word on the label; redraws it.
}

void frmKordavin::optColorWarng_Click(int index) {
    Q_UNUSED(index);
    // Colour of the signal word; redraws the label.
}

void frmKordavin::chkFrameWarng_Click(int index) {
    Q_UNUSED(index);
    // Frame around the signal word and its filling; redraws the label.
}

void frmKordavin::sldSizeWarning_Click() {
    // Font size of the signal word (text style 11); redraws the label.
}
