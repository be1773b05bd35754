#pragma once
// The two labelling systems: GHS ("1") and the old European system of danger symbols and
// R and S phrases ("0"), and how the main window is laid out for each.

#include <QString>

// Lays the main window out for Systeme_SGH: toolbar button 1 and its picture, the statement
// sub-tabs and frames, the pictogram places and the palette. Etiquette_Prete is false while
// it works and true afterwards.
void Afficher_Systeme();
// Loads the pictogram palette imgPicto(0..11) of the current system.
void Load_Pictogrammes();
// Full path of the picture of a pictogram or symbol code; "" for an unknown code.
QString Fichier_Pictogramme(const QString& code);
