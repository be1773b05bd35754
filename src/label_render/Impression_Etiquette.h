#pragma once
// The label drawn on a printer page, at any place and scale: the same layout as the label
// window (Dessiner_Etiquette, DessinEtiquette.h) on a SurfaceMm over a QPrinter, placed at
// the label's corner and scaled by Taux_Agrandissement, so that every length, font size and
// fitting step of the label follows the scale. The printer's own resolution is used: text and
// lines by the device, pictograms at the full resolution of their pictures, and a barcode
// built again for the device so that each module is a whole number of device pixels.
//
// Printer and screen differ only in these points: the captions under the pictograms shrink by
// steps of 0.2 point (kLegendesImprimante), the barcode is rebuilt at the printer's
// resolution, a pictogram picture that cannot be read stops the printing (on the screen its
// place stays empty), and a border may be drawn round the label.

#include "label_render/DessinEtiquette.h"
#include "label_render/Etiquettes_chimie.h"

class SurfaceMm;

// Captions under the pictograms on paper: steps of 0.2 point, down to 0 (lines before the
// last) or 1 point (the last line); Reduire_Police keeps every size above zero.
inline constexpr ReglesLegende kLegendesImprimante{0, 1, 0.2};

// A picture the label needs and cannot have, as ErreurVB: "file not found" (53) or "invalid
// picture" (481), the description naming the file. A hazard pictogram must be there; a
// protection picture that does not exist leaves its place empty, as on the screen, but one
// that exists must be readable. Checked before a label leaves the program (printed, copied).
void Verifier_Images_Etiquette(const DonneesEtiquette& d);

// Draws the label being edited on the page that `imprimante` draws on (a surface over a
// QPrinter made with QPrinter::HighResolution, whose print job is open), its top left corner at (x0, y0) mm of the page, at the
// scale Taux_Agrandissement; with `encadrer` ("Encadrer les étiquettes") a black border of the
// label's size, in whole millimetres, goes round it. The page is neither started nor ended.
//
// Returns false when the label could not be drawn whole: a pictogram picture that is missing
// or cannot be read, or any other failure. The user has then had one error message, and the
// caller must stop the print job at once (QPrinter::abort, and no further label or page)
// rather than go on with the next label. The pictures are checked before anything is drawn:
// a failing label leaves nothing on the page, and a job whose first label fails never begins
// on the device (the surface starts painting at its first drawing), so no page comes out.
// Element symbols of the formula that are no element are told once per change of the
// formula, as for the label window.
//
// Side effects, as for the label window: Chemin_Stockage gains its final "/", the pictogram
// side is computed again, and the automatic widening may widen Largeur_Etiquette.
// Requires the main window to be loaded.
[[nodiscard]] bool Impression_Etiquette_Portrait(SurfaceMm& imprimante, double x0, double y0, bool encadrer = false);
