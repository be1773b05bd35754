// Supplier, address and logo of the main window.
#include "main_window/frmKordavin.h"

void frmKordavin::lsbFournisseur_Click() {
    // Fills the supplier fields from the supplier book (Search_Data_Fournisseur).
}

void frmKordavin::cmdFab_Save_Click() {
    // Stores the supplier in the supplier book.
}

void frmKordavin::cmdFab_Clear_Click() {
    // Empties the supplier fields and the logo.
}

void frmKordavin::cmdFab_Kill_Click() {
    // Deletes the chosen supplier from the supplier book after a question.
}

void frmKordavin::cmdKillLogo_Click() {
    // Removes the logo.
}

void frmKordavin::picLogo_Click() {
    // Chooses a logo picture with cdgOpenLogo.
}

void frmKordavin::txtFabricant_Change() {
    // Redraws the label.
}

void frmKordavin::txtAdresse_Change() {
    // Redraws the label.
}

void frmKordavin::txtAdresse_LostFocus() {
    // Turns "[" and "]" into "(" and ")".
}

void frmKordavin::sldLogo_Change() {
    // Redraws the label with the new logo size.
}

void frmKordavin::picLogoHidden_Change() {
    // Draws the logo into picLogo at its height, keeping its proportions; redraws the label.
}
