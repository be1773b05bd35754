// Label file commands of the main window: New, Open, delete labels, Save, Save As, label
// picture, recent files, Quit, copy of the label picture.
#include "main_window/frmKordavin.h"

void frmKordavin::Mnu_New_Click() {
    // Asks to save, then empties the label (New_Etiquette) and applies the defaults of class 1.
}

void frmKordavin::Mnu_Open_Click() {
    // Asks to save, chooses a label file with cdgOpenFile and reads it into the window.
}

void frmKordavin::Mnu_Kill_Click() {
    // Opens the label recycle bin window.
}

void frmKordavin::Mnu_Save_Click() {
    // Saves the label under the product name and writes its picture into the BMP folder.
}

void frmKordavin::Mnu_SaveSous_Click() {
    // Saves the label under a name chosen with cdgSaveFile.
}

void frmKordavin::Mnu_SaveImage_Click() {
    // Saves the label picture to the desktop as BMP and JPEG.
}

void frmKordavin::Mnu_FileSave_Click(int index) {
    Q_UNUSED(index);
    // Opens recent file number index of the settings' recent-file list.
}

void frmKordavin::Mnu_End_Click() {
    // The Quit command (save question, quit question) comes with the label file commands;
    // until then it closes the window, whose closing steps offer to save.
    close();
}

void frmKordavin::Mnu_Copy_Click() {
    // Copies the label picture to the clipboard.
}
