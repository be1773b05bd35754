#pragma once
// The label document as the main window reads and writes it, the recent-file list and the
// text styles of the label.

// Reads the label document Chemin_Stockage & Fichier_Etiquette into the main window. Does
// nothing for the untitled "Inconnu.sgh" or a missing file.
void Open_Etiquette();
// Writes the label into Chemin_Stockage & Fichier_Etiquette; sets the caption and the
// recent files. False when the file could not be written (reported).
bool Save_Etiquette();
// Puts the current label document first in the recent files and rebuilds their menu
// entries Mnu_FileSave(1..15).
void Update_MROF();
// Fills the twelve text styles from the settings file's "Font" & n sections, else the defaults.
void Load_Polices();
