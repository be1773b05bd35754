#pragma once
// Text layout and pictogram size of the label, shared by the label window and the printer.
// Everything is measured with the surface's own metrics in its current font and given in
// the surface's millimetres (label millimetres: the printer places and scales the surface,
// so the same numbers serve both). The callers set the font before calling.

#include <QString>
#include <QStringList>

class SurfaceMm;

// Breaks a statement text into lines for a column that starts at x at height y and widens
// to the whole label (from 1 mm to label_width - 1 mm) for the lines below column_end.
// Breaks after blanks, "-", "/", ":", "."; CR LF ends a paragraph. Each line is trimmed of
// blanks and justified by Justify_Ligne when nearly full. An empty text gives no line.
// A word is never cut: a word wider than the column stands alone and overflows.
QStringList Wrap_Texte(SurfaceMm& surface, const QString& texte, double x, double y, double finColonne,
                       int largeurEtiquette);

// Widens a line that is less than 15 % short of `largeur` by adding blanks, left to right,
// until it is at least `largeur` wide; any other line comes back unchanged.
QString Justify_Ligne(SurfaceMm& surface, const QString& ligne, double largeur);

// Where Wrap_Indent may break a line: before ".", blanks, "/" and "-" (a text); before
// blanks only (a list of numbers, which are never broken at their hyphens); or before ".",
// blanks and "/" and after "-" (a list of names: "n-butanol" never leaves "-butanol" to the
// next line, it breaks as "n-" / "butanol" where it must).
enum class Coupures { Ponctuation, Blancs, ApresTraitUnion };

// Breaks a text that starts at x into lines that end 1 mm before the label's right edge;
// the further lines begin with blanks whose width reaches x, so that printed in one piece
// (further lines start at the surface's left edge) they stand under the first line.
// Breaks where `coupures` says; every character of the text is kept. `bordGauche` is x of the
// label's left edge on the surface. Gives the text and its height (mm).
void Wrap_Indent(SurfaceMm& surface, double x, double bordGauche, const QString& texte, int largeurEtiquette,
                 QString& resultat, double& hauteur, Coupures coupures = Coupures::Ponctuation);
// The width a line of Wrap_Indent may take from x (mm): a word as wide fits its line.
double Place_Wrap_Indent(double x, double bordGauche, int largeurEtiquette);

// Fits a line to a width: while `texte` is wider than `largeur` and the font size is above
// `plancher` points, the size goes down by `pas` points. A step never takes the size below
// `plancher` nor below the smallest size a surface takes (0.5 point), so the loop ends
// whatever the width (even a negative one); the text is then left wider than the room.
void Reduire_Police(SurfaceMm& surface, const QString& texte, double largeur, double plancher, double pas);

// How captions under a pictogram are shrunk: screen and printer differ only in these.
struct ReglesLegende {
    double plancher = 4;          // lines are not shrunk at or below this size (points)
    double plancherDerniere = 4;  // same, for the last line and a text of one line
    double pas = 1;               // points taken off per step
};

// Draws a pictogram caption (lines separated by CR LF), each line centred on the pictogram
// of side `cote` whose left edge is x, from height y, which advances past every line drawn.
// A line wider than the pictogram is wrapped at its break characters (".", blank, "/", "-")
// into lines that fit it where it can; a line wider than `largeurMax` (the label) is shrunk
// step by step; the size reached stays for the next lines and after the call. No line is
// drawn past an edge of the label (0 to `largeurMax`): a line that would is moved inside.
// An empty last line is not drawn. False when a line is wider than the label even at the
// smallest size, so that it cannot be drawn whole.
bool Fit_Texte_Largeur(SurfaceMm& surface, const QString& texte, double x, double& y, double cote,
                       double largeurMax, const ReglesLegende& regles = ReglesLegende());

// Smallest pictogram side allowed for GHS labels of a capacity class (0 to 4), in mm:
// 10, 23, 32, 46 for the four classes and 10 for a free label size.
double Cote_Minimale_SGH(int indexCapacite);

// The side of one pictogram in millimetres for a label of width x height mm: the square of
// a tenth (old EU system) or a fifteenth (GHS) of the label area, at least 1 cm², grown by
// 0.2 mm while rounding leaves its square short of that area, then multiplied by
// 1 + taux / 100 (the size slider, -50 to +50). A GHS pictogram never ends smaller than the
// minimum of its capacity class nor covering less than a fifteenth of the label.
double Calculer_Cote_Pictogramme(int largeur, int hauteur, bool ancienSysteme, int indexCapacite, int tauxPicto);
