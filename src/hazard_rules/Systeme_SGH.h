#pragma once
// The two labelling systems on the main window: GHS ("1") and the old European system of
// danger symbols and R and S phrases ("0"). The pictogram codes, palettes and picture files
// themselves are in SGH_Interface.h.

#include "hazard_rules/SGH_Interface.h"

#include <QString>

// Lays the main window out for Systeme_SGH (first normalised: "0" stays the EU system, any
// other value becomes "1"): toolbar button 1 and its picture, the statement frames and tabs,
// the controls of the six places of the system with their pictures, and the palette.
// Etiquette_Prete is false while it works and true afterwards. A missing picture leaves its
// place empty (reported once).
void Afficher_Systeme();
// Loads the pictogram palette imgPicto(0..11) of the current system with its tool tips.
void Load_Pictogrammes();
// Clears the GHS part of the label before a conversion of an old EU classification, whole:
// the ticks of the class tree, the signal word, the variants of H350/H360/H361, places 6 to
// 11 with their captions (caption switches ticked) and pictures, and every tick of lists 2
// to 10.
void Effacer_SGH();
// True when the label carries something of the GHS part: a ticked class, a GHS pictogram, a
// signal word or a ticked statement of lists 2 to 10.
bool Etiquette_Porte_SGH();
