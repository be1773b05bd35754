#pragma once
// The GHS and old EU systems: pictogram codes of the two palettes, their captions and tool
// tips, the picture file of every pictogram and symbol code, and the placing and removing of
// a pictogram in the label's rows (the palette click and the delete button of the window).
//
// Pictogram places (Pictogrammes, shared label state): 0..5 old EU symbols, 6..11 GHS
// pictograms. Row r of the window shows place 6·s + r (s = 1 for GHS, 0 for EU).

#include <QString>
#include <QStringList>

class EtiquetteClasses;

// "0" stays the EU system; any other value is the GHS system "1" (a label document or the
// settings may hold anything).
QString Systeme_Normalise(const QString& valeur);
// 1 while the GHS system is shown, 0 for the EU system.
int Rang_Systeme();

// Number of palette pictures of a system (9 GHS, 12 EU).
int Taille_Palette(bool sgh);
// Code stored for palette picture n: "SGH1".."SGH9" or "e", "o", "f+", ...; "" outside.
QString Code_Palette(int n, bool sgh);
// Caption placed under a pictogram ("Inflammable", "E - Explosif") and the palette tool tip
// ("SGH01", "E - Explosif").
QString Libelle_Palette(int n, bool sgh);
QString Infobulle_Palette(int n, bool sgh);

// Full path of the picture of a pictogram or symbol code (any letter case), "" for any other
// code. The file's existence is not tested.
QString Fichier_Pictogramme(const QString& code);

// The palette click: puts palette picture n of the current system into the chosen row,
// through the precedence rules, and chooses the next free row.
void Placer_Pictogramme_Palette(EtiquetteClasses& etiquette, int n);
// The same for picture n of the palette of the GHS system (sgh) or of the EU system, which
// must be the system shown: the rows and the chosen row are its own. A pictogram never goes
// into a place of the other system (asserted; nothing is placed should it happen).
void Placer_Pictogramme_Palette(EtiquetteClasses& etiquette, int n, bool sgh);
// The delete button of place p (0..11): chooses its row, empties the place and its caption.
void Vider_Place_Pictogramme(EtiquetteClasses& etiquette, int place);
