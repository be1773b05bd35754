#pragma once
// Layout of the three label sheets (pure arithmetic, no widget): the pictogram contact sheet,
// the page of numbered batch labels and the sheet of saved label pictures. Millimetres on the
// page, origin at the page's top left corner; the printer's alignment offsets are added by
// the caller.
//
// Every count is bounded: a size under 1 mm gives no item in that direction, and a sheet
// never places more items than it holds.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

// Items of size `taille` in a row (or column): the largest n with
// marge1 + n x taille + (n - 1) x espacement + marge2 <= page (a row ending exactly on the
// page's edge fits); 0 when one item does not fit or the size is under 1 mm.
int Nombre_Sur_Axe(double page, double marge1, double marge2, double taille, double espacement);

// The same for a sheet that prints an item too large for the room between the margins on a
// row (or page) of its own: 1 when not one item fits between the margins but one placed at
// the first margin ends within the page and within `limite`, the printable extent in that
// direction (0: the page's); 0 when printing would cut even that one off.
int Nombre_Sur_Axe_Ou_Seul(double page, double limite, double marge1, double marge2, double taille, double espacement);

// A margin of a pair (left and right, or top and bottom) has changed: with
// L = max(0, floor(page - dimension)), when the pair exceeds L by E millimetres the other
// margin gives up half of E rounded up (going no lower than 0) and this margin the rest, so
// that the pair then adds up to L.
void Coupler_Marges(int& cette, int& autre, double page, double dimension);

// One item placed on a sheet: its page (from 0), its number on the sheet (from 0) and its
// rectangle on the page.
struct ItemPlace {
    int page = 0;
    int index = 0;
    QRectF rect;
};

// ---- Pictogram sheet ----------------------------------------------------------------------

// The nine places of the sheet: code and caption in the GHS and in the old European system.
struct PlacePictogramme {
    const char* codeSGH;
    QString legendeSGH;
    const char* codeCE;
    QString legendeCE;
    bool cocheeOuverture;
};
const std::array<PlacePictogramme, 9>& Places_Pictogrammes();

struct ReglagesPictogrammes {
    std::array<int, 9> nombres{5, 5, 5, 5, 5, 5, 5, 0, 0};  // pictograms of each place; 0 unticked
    double taux = 1;                                        // size factor (0.5..2) of 20 mm
    double gauche = 15, droite = 15, haut = 15, bas = 15;
    double espaceH = 5, espaceV = 5;
    bool portrait = true, couleur = true, encadrer = false, sgh = true;
    int copies = 1;
    double taille() const { return 20 * taux; }
};
int Nombre_Pictogrammes(const ReglagesPictogrammes& r);
// Pictograms per row (never more than there are pictograms) and rows needed.
void Fit_Pictogrammes(const ReglagesPictogrammes& r, double largeurPage, int& nx, int& ny);
// The place (0..8) of the k-th pictogram (from 1), -1 past the last.
int Place_Pictogramme(const ReglagesPictogrammes& r, int k);
// Every pictogram of the sheet on its page: rows from the top margin, a new page when a row
// would end below the bottom margin. Pictograms taller than the room between the top and
// bottom margins are printed a row a page, at the top margin and over the bottom one, as long
// as they end within the page and the printable height `zone` (an empty size: the page's);
// beyond that, and when not one pictogram fits across between the side margins, nothing is
// placed.
std::vector<ItemPlace> Placer_Pictogrammes(const ReglagesPictogrammes& r, double largeurPage, double hauteurPage,
                                           const QSizeF& zone = QSizeF());
// Pages of the sheet (at least 1).
int Pages_Pictogrammes(const std::vector<ItemPlace>& items);

// ---- Numbered batch labels ----------------------------------------------------------------

struct ReglagesLot {
    double largeur = 40, hauteur = 20;                      // the label, mm
    double gauche = 30, droite = 30, haut = 30, bas = 30;
    double espaceH = 5, espaceV = 5;
    QString texte = QStringLiteral("Groupe n°#");            // "#" takes the running value
    QString debut = QStringLiteral("1");                     // one letter or digit
    int pas = 1;                                            // 0..99
    bool portrait = true, couleur = true, encadrer = false;
    int copies = 1;
    QString police = QStringLiteral("Arial");
    double taillePolice = 10;
    bool gras = false, italique = false, barre = false, souligne = false;
    int couleurTexte = 0;                                   // VB colour 0x00BBGGRR
};
void Fit_Lot(const ReglagesLot& r, double largeurPage, double hauteurPage, int& nx, int& ny);
// Whether a character can start a run: a letter or a digit that the label's code page
// (Windows-1252) holds, so that every value of the run has a code of that page.
bool Debut_Lot_Accepte(QChar c);
// The value after `valeur` for a run that started at `debut`: a number grows by the step; a
// letter stays between the start letter and Z (or z), going round; any other letter goes up
// the 256 codes of the Windows code page by the step, on to the next letter or digit when it
// lands on another character (never a control character, an undefined code or a sign), and
// back to the start past 255. Every value is a character `Debut_Lot_Accepte` takes.
QString Valeur_Suivante_Lot(const QString& valeur, const QString& debut, int pas);
// The first `n` values of a run.
std::vector<QString> Valeurs_Lot(const QString& debut, int pas, int n);
// When a run with a step comes round (letters past Z or z, codes past 255) so that two of its
// first `n` values are the same: the last value before it comes round ("Z", "z", "ÿ"); "" when
// its values are all different, or the step is 0 (every label the same, as chosen).
QString Fin_Lot_Repetee(const QString& debut, int pas, int n);
// The label's text with the value: outer blanks taken off, every "#" replaced, blanks taken
// off again; line breaks stay.
QString Texte_Lot(const QString& texte, const QString& valeur);
// The labels of the page, in reading order.
std::vector<ItemPlace> Placer_Lot(const ReglagesLot& r, double largeurPage, double hauteurPage);

// ---- Sheet of saved label pictures --------------------------------------------------------

struct ReglagesEtqs {
    double gauche = 10, droite = 10, haut = 10, bas = 10;
    double espaceH = 0, espaceV = 0;
    double taux = 1;                 // scale of the pictures
    bool memeLargeur = false;        // "Même largeur": every picture as wide as the widest
    bool portrait = true, couleur = true, encadrer = false;
    int copies = 1;
};
// A picture's size in mm: its pixels at the resolution its file stores (pixels per metre
// across and down), at 96 per inch in a direction where it stores none (0 or less).
QSizeF Taille_Image_Mm(const QSize& pixels, const QSizeF& pixelsParMetre = QSizeF());
// The cell: the largest picture's width and height, unscaled, as they are (a label's picture
// of 74 x 105 mm gives a cell of 74 x 105 mm, every picture printed at its own size fits in
// it); an empty size when no picture.
QSizeF Taille_Cellule(const std::vector<QSizeF>& tailles);
// The cell in whole millimetres, for the margin rules: each side rounded (a label's picture
// comes a fraction of a pixel under or over the label's size).
QSize Cellule_Mm_Entiers(const QSizeF& cellule);
// Cells per row and column of a page. A cell wider than the room between the side margins
// stands alone in its row, at the left margin; a cell taller than the room between the top
// and bottom margins stands alone on its page (one cell a page, whatever its width), at the
// top margin. Such a cell prints at its size even where the paper or the printable area
// `zone` (an empty size: the page) cuts it off (Etqs_Coupees); the count is 0, and nothing
// prints, only when the first margin leaves nothing of the cell on the paper.
void Fit_Etqs(const ReglagesEtqs& r, const QSizeF& cellule, double largeurPage, double hauteurPage, int& nx, int& ny,
              const QSizeF& zone = QSizeF());
// True when a cell placed at the left and top margins runs past the paper or the printable
// area `zone` (an empty size: the page): its picture is then cut at that edge.
bool Etqs_Coupees(const ReglagesEtqs& r, const QSizeF& cellule, double largeurPage, double hauteurPage,
                  const QSizeF& zone = QSizeF());
// `cellules` cells (pictures times copies) on pages of nx x ny cells; 0 pages when nothing fits.
int Pages_Etqs(int cellules, int nx, int ny);
std::vector<ItemPlace> Placer_Etqs(const ReglagesEtqs& r, const QSizeF& cellule, int cellules, double largeurPage,
                                   double hauteurPage, const QSizeF& zone = QSizeF());
