#pragma once
// The label-changed hook: called after every change of the label. Unless the label is being
// emptied or is not ready, it marks the main window's caption as changed (" - *") and draws
// the label again in the floating label window when that window is open.

void RafraichirEtiquette();
// Computes the side of one pictogram for the current label size.
void Taille_Pictogramme();

// Draws the label again without marking it changed, under the same two flags: the floating
// window shown again, or its picture grown by the automatic height, is no change of the label.
void Redessiner_Etiquette();
