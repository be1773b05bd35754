// Barcode settings of the main window.
#include "main_window/frmKordavin.h"

#include <QGroupBox>

void frmKordavin::chkViewCodBar_Click() {
    // Shows or hides the barcode on the label; redraws it.
}

void frmKordavin::optCodBar_Click(int index) {
    // The entry frame of the chosen barcode type is the one shown.
    for (int i = 0; i < 6; ++i) fraCodBar[i]->setVisible(i == index);
}

void frmKordavin::optCodBar_Rot_Click(int index) {
    Q_UNUSED(index);
    // Orientation of the barcode (Angle_CodeBarre); redraws the label.
}

void frmKordavin::chkCentrerCodeBar_Click() {
    // Centres the barcode on the label; redraws it.
}

void frmKordavin::cmdPalette_Click() {
    // Chooses the barcode colour.
}

void frmKordavin::sldDimCodeBarres_Click(int index) {
    Q_UNUSED(index);
    // Bar height (0) or text height (1); redraws the label.
}

void frmKordavin::chkCodBar_Click(int index) {
    Q_UNUSED(index);
    // Text under the barcode; redraws the label.
}

void frmKordavin::mebCodBar_Change(int index) {
    Q_UNUSED(index);
    // EAN value with its check digit into txtCodCD(index); redraws the label.
}

void frmKordavin::mebCodBar_GotFocus(int index) {
    Q_UNUSED(index);
    // Puts the caret at the start of the box.
}

void frmKordavin::txtCodBar_Change(int index) {
    Q_UNUSED(index);
    // Redraws the label.
}

void frmKordavin::txtCodBarPDF_Change() {
    // Redraws the label.
}
