#pragma once
// The printing module: the paper and printable area of the program's printer, the values the
// print dialogs share, the alignment offsets of a printer, the label sheet (the label being
// edited repeated on a page) printed and previewed by one drawing routine, and the page
// thumbnail of the label print dialog.
//
// Units: millimetres on the page, origin at the top left corner of the printable area for the
// printer, of the page for the thumbnails and the preview of the layout. Scroll-bar texts of
// the dialogs are read as the number they begin with ("12 mm" is 12; "abc" is 0).

#include <QPageSize>
#include <QString>
#include <array>
#include <functional>

class QPrinter;
class QWidget;
class frmPrint;

// Paper, page and printable area (set by Format_Papier and zone_print).
extern double Largeur_Papier, Hauteur_Papier;  // the paper, portrait as the paper is defined
extern double Largeur_Zone, Hauteur_Zone;      // printable area for the chosen orientation
extern double Largeur_Page, Hauteur_Page;      // the page for the chosen orientation
// Scale of the label pictures on the label-picture sheet.
extern float Taux_Planche;
// Items across and down of the page being prepared (labels, pictograms, small labels), 1..20.
extern int Nbr_Etq_X, Nbr_Etq_Y;
// Cells per row and column of the label-picture sheet (at least 1), and a cell's size (mm).
extern int Nbr_Etqs_X, Nbr_Etqs_Y;
extern int Largeur_Cellule, Hauteur_Cellule;
extern int Nbr_Pictogrammes;
// Left, right, top, bottom margin, horizontal spacing, vertical spacing of the open dialog,
// as its thumbnail last read them.
extern std::array<float, 6> Marges_Impression;
// Puts the values above back to their initial values (tests).
void Reinitialiser_Impression();

// The French name of a paper and its size: the Windows paper codes 1 to 13 keep their French
// names (with their true sizes); any other paper shows its own name and size in centimetres.
// Sets Largeur_Papier and Hauteur_Papier to the paper's real size.
void Format_Papier(const QPageSize& papier, QString& nom);
// The same for a Windows paper code; a code that names no paper is taken as A4.
void Format_Papier(int code, QString& nom);

// The printable area and the page for an orientation (portrait or not) of the program's
// printer, from its page layout for that orientation, whatever orientation it was left in by
// the last print. Expects Format_Papier to have run for the printer's paper.
void zone_print(bool portrait);

// The alignment offsets of a printer for an orientation, in millimetres (keys "Horizontal
// Portrait"/"Vertical Portrait" or "... Paysage" of the printer's section of the settings
// file). A missing key or a text without a leading number is 0; values are held to
// -254..254.
struct Decalages {
    double horizontal = 0;
    double vertical = 0;
};
Decalages Lire_Decalages(const QString& imprimante, bool portrait);
// The key of one offset: horizontal or vertical, portrait or landscape.
QString Cle_Decalage(bool horizontal, bool portrait);

// The layout of the label sheet, as the label print dialog sets it.
struct ReglagesPlanche {
    double gauche = 0, droite = 0, haut = 0, bas = 0;   // margins, mm
    double espaceH = 0, espaceV = 0;                    // between columns, between rows
    bool portrait = true;
    bool encadrer = false;                              // "Encadrer les étiquettes"
    bool couleur = true;                                // "Imprime en couleur"
    int copies = 1;
};
// The layout shown by the dialog's controls (margins from their texts).
ReglagesPlanche Lire_Reglages(const frmPrint& f);

// Draws the label sheet on a printer whose page the caller has not begun: Nbr_Etq_Y rows of
// Nbr_Etq_X labels from (gauche + dx, haut + dy), each label through the label renderer at
// Taux_Agrandissement, `pages` times (one page each). `avance`, when given, is told the
// number (1..count) of each label before it is drawn. Stops at the first label that cannot
// be drawn (the renderer has shown its message): false, and the caller must throw the job
// away.
bool Dessiner_Planche_Etiquettes(QPrinter& imprimante, const ReglagesPlanche& r, double dx, double dy, int pages,
                                 const std::function<void(int)>& avance = {});

// Prints the label sheet of the open dialog frmPrint on the program's printer: fit test
// (every margin at least 5 mm), the alignment offsets of the printer and orientation, the
// copies drawn one page each, the colour mode; the main window's progress bar follows the
// labels. A label that cannot be drawn, a cancelled file choice or a printer that went away
// abandons the job: nothing is printed, no file is left, one message at most.
// Returns true when the job was handed to the printer or written to its file.
bool Print_Etiquette();

// Redraws the page thumbnails of the open dialog frmPrint from its controls and sets
// Marges_Impression; shows the spacing controls that apply.
void Apercu_Etiquette();

// The label sheet page of the preview window: draws the sheet on `imprimante` (the preview's
// printer) with the routine that prints it, without offsets, one copy.
void Apercu_Page_Etiquette(QPrinter& imprimante);

// What every print dialog and the alignment dialog share: their place over the main window's
// tab control (left edges together, 600 twips below the middle), and their F1 key, which
// closes the floating label window when it is open and shows the dialog's help topic.
void Placer_Dialogue_Impression(QWidget* dialogue);
void Aide_Dialogue_Impression(int topic);
