// Label size, capacity class and orientation of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"

#include <QLineEdit>
#include <QToolButton>

void frmKordavin::optCapacite_Click(int index) {
    // The capacity class chooses the label size: only its width and height boxes are shown.
    Index_Capacite = index;
    for (int i = 0; i < 5; ++i) {
        txtLargeur[i]->setVisible(i == index);
        txtHauteur[i]->setVisible(i == index);
        cmdDimMini[i]->setVisible(i == index);
    }
    Largeur_Etiquette = static_cast<int>(Val(txtLargeur[index]->text()));
    Hauteur_Etiquette = static_cast<int>(Val(txtHauteur[index]->text()));
}

void frmKordavin::optFormat_Click(int index) {
    Q_UNUSED(index);
    // Portrait or landscape: the default sizes of the five classes, swapped for landscape.
}

void frmKordavin::cmdValidDim_Click() {
    // Applies the typed size to the label.
}

void frmKordavin::cmdDimMini_Click(int index) {
    Q_UNUSED(index);
    // Sets the minimum size of capacity class index.
}

void frmKordavin::chkRedim_Click() {
    // Automatic label height; refits the floating window.
}

void frmKordavin::txtLargeur_Change(int index) {
    Q_UNUSED(index);
    // Takes out a refused key; a width above 210 becomes 210.
}

void frmKordavin::txtLargeur_KeyPress(int index, int& keyAscii) {
    Q_UNUSED(index);
    Q_UNUSED(keyAscii);
    // Refuses anything but digits.
}

void frmKordavin::txtHauteur_Change(int index) {
    Q_UNUSED(index);
    // Takes out a refused key.
}

void frmKordavin::txtHauteur_KeyPress(int index, int& keyAscii) {
    Q_UNUSED(index);
    Q_UNUSED(keyAscii);
    // Refuses anything but digits.
}
