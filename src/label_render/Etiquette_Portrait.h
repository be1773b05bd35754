#pragma once
// The label drawn in the floating label window from the main window's controls, and the
// helpers that keep that window, the size boxes and the label height in step with the label.
// The layout itself is Dessiner_Etiquette (DessinEtiquette.h), which the printer shares.

#include "label_render/DessinEtiquette.h"

class SurfaceMm;

// The label as the main window holds it: its controls and the shared state. Requires the
// main window to be loaded.
DonneesEtiquette Lire_Donnees_Etiquette();

// Draws the whole label into frmEtiquette.picEtiq, when the label is ready and the floating
// window is shown (Mnu_Etiquette ticked); otherwise does nothing. With automatic resizing
// the label height follows the content, laid out again at each new height until it settles
// (between two heights it swings between, the taller); only the drawing at that height is
// painted. What could not be drawn is reported once (Signaler_Diagnostics).
void Remplissage_Etiquette_Portrait();

// Whether the text of the label being edited overflows the label: drawn at the label's size
// (Largeur_Etiquette x Hauteur_Etiquette), its content needs more height than it has, so the
// preview, a label picture and a print cut it. Draws the label off screen; needs the main
// window. The floating label window shows the same after each redraw.
bool Etiquette_Depasse();
// Before printing or saving a picture of the label: when the label should show a barcode
// whose text its kind refuses (Refus_Code_Barre_Etiquette), asks whether to go on without it;
// when the text overflows, asks whether to go on anyway (Yes/No, No by default; `action`
// completes "... sans le code-barres ?" and "... quand même ?"). True to go on.
bool Confirmer_Etiquette_Depasse(const QString& action);
// Why the barcode the label should show ("Afficher le code-barres" ticked) is refused by its
// kind (Refus_Code_Barre), "" when there is none to refuse.
QString Refus_Code_Barre_Etiquette();
// The warning shown while the label's text overflows it.
extern const QString kMessageDepassement;
// What is wrong with a label drawn as `r` says ("" when nothing is), `coupe` when its content
// needs more height than the label has: text cut at an edge (kMessageDepassement), or, nothing
// passing an edge, a text shrunk below a legible size to fit, named by its first words
// (enlarging the label or shortening that text helps, smaller fonts would not). `resume`: the
// same in two words, for the label window's caption, which a narrow window cuts.
QString Message_Depassement(const ResultatDessin& r, bool coupe, QString* resume = nullptr);
// The same for the label being edited (Etiquette_Depasse's drawing).
QString Depassement_Etiquette();

// The label being edited drawn as a picture of its own size at `dpi` dots per inch (300 for
// the label pictures, so that they print sharp), with that resolution stored in the picture:
// printed at it, the picture has the label's size. The same drawing as the label window;
// the barcode is built for the picture's pixels. Nothing of the label changes. A null image
// when the label cannot be drawn. Requires the main window to be loaded.
QImage Image_Etiquette(double dpi = 300);

// Sets the surface's font to text style zone (0..11) of the shared state.
void Appliquer_Police(SurfaceMm& surface, int zone);

// True when the barcode type chosen on the main window has data; with no type chosen among
// the first five, the PDF417 option is selected first.
bool Code_Barre_Present();

// After a change of the label size: the pictogram size, then with automatic resizing the
// width box and the floating window's size and place. No redraw.
void Ajuster_Fenetre_Etiquette();

// With the height (mm) the content needs: with automatic resizing the label height follows
// it (never below the standard height of the capacity class); the size boxes and the window
// take the label size in every case. No redraw: Remplissage_Etiquette_Portrait lays the
// label out again at each new height before it paints.
void Ajuster_Hauteur_Etiquette(double hauteur);

// Forgets the two heights the automatic resizing found the label swinging between: called
// when the label changes as a whole (a new label, an opened one, a change of size or
// capacity), whose height must not depend on the label before.
void Oublier_Hauteurs_Balancees();

// How many layouts the label window's drawings have made since the start (one per drawing,
// more while the automatic size settles): what a redraw costs, for the tests and benchmarks.
quint64 Mises_En_Page_Fenetre();

// The drawing's error report, for a failure of the label drawing (screen or printer): the
// splash window closes, the pointer comes back, and the floating label window steps aside
// while the message "Erreur n°" & numero & ... is shown (none for 0 and 32755).
void Rapport_Erreur_Etiquette(int numero);

// Tells the user once what the last drawing could not do: a picture file missing or
// unreadable (once per file), element symbols of the formula that are no element (when
// they were not already reported for the formula drawn before). Never called while painting.
void Signaler_Diagnostics(const ResultatDessin& resultat, const QString& formule);

// Forgets what was reported (a new label, tests).
void Oublier_Diagnostics();
