#pragma once
// Bars in place of the barcode fonts of the Windows version of Kordavin ("Code Ean13", "Code 128",
// "Code 3 de 9", "Code 2 de 5 entrelacé", "Code PDF417"): reads the very strings that the
// encoders of label_render/Code_Barre.h build and turns them into modules following each
// symbology's standard (ISO/IEC 15420, 15417, 16388, 16390, 15438), with the quiet zones the
// standards ask for, then draws them on a QPainter whose unit is the millimetre.
//
// Sizes. A barcode font scales with its point size; here the font size sets both the module
// width and the bar height, once, in LargeurModuleMm and HauteurBarresMm:
// - module width X = 0.33 mm at 24 points (the nominal EAN module), in proportion to the
//   size, but never below 0.254 mm (3 dots at 300 dpi, 6 at 600: the narrowest module that
//   common label printers draw evenly and scanners read);
// - linear bars are as tall as the font size (24 points: 8.47 mm); guard bars of EAN go 5
//   modules lower and the digits stand under the bars, as the EAN font draws them;
// - a PDF417 row is 3 modules tall (the height/width ratio ISO/IEC 15438 recommends), so its
//   size follows the font size through X.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

enum class Symbologie { EAN13, EAN8, Code128, Code39, Entrelace2de5, PDF417 };

// The modules of one barcode: one line (linear) or one line per row (PDF417), each module
// true for a bar. Quiet zones are not in the lines; they are given apart.
struct MotifBarres {
    Symbologie symbologie = Symbologie::Code128;
    std::vector<std::vector<std::uint8_t>> lignes;
    int zoneCalmeGauche = 0;   // modules
    int zoneCalmeDroite = 0;
    int zoneCalmeHautBas = 0;  // modules above and below (PDF417)
    int hauteurLigne = 0;      // PDF417: modules per row
    // EAN: the modules of the guard bars (drawn longer) and the digits read under the bars,
    // with the module where each group of digits starts and how many modules it spans.
    std::vector<std::uint8_t> garde;
    struct Chiffres { QString texte; int debut = 0; int largeur = 0; };
    std::vector<Chiffres> chiffres;

    bool vide() const { return lignes.empty(); }
    int largeurModules() const;  // quiet zones included
};

// The modules of a string as the encoders build it; an empty pattern for an empty string or
// one that is not a well-formed string of that symbology (nothing is drawn rather than a
// wrong barcode).
MotifBarres ModulesCodeBarre(Symbologie symbologie, const QString& chaine);

// EAN-13: the number sets ("A" or "B") of digits 2 to 7 for a leading digit 0 to 9
// (ISO/IEC 15420 table 3); nullptr for any other digit.
const char* PariteEAN13(int premier);
// The EAN check digit of the data digits (weight 3 for the odd places counted from the right).
int CleEAN(const QString& chiffres);

// Module width and linear bar height in millimetres for a barcode font size in points.
double LargeurModuleMm(int taillePoints);
double HauteurBarresMm(int taillePoints);

// Width and height in millimetres of the drawn pattern (quiet zones included; EAN digits
// included) for module width `x` and bar height `hauteur` (linear only).
double LargeurBarresMm(const MotifBarres& motif, double x);
double HauteurDessinMm(const MotifBarres& motif, double x, double hauteur);

// Draws the pattern with its top-left corner (quiet zone included) at `origine`, in the
// painter's units, which must be millimetres. Bars are filled rectangles of `couleur` without
// outline; the background is left as it is.
void DessinerBarres(QPainter& p, const MotifBarres& motif, QPointF origine, double x,
                    double hauteur, const QColor& couleur);

// Text in millimetres, in "Arial" whose em is `emMm` tall: its size (widest line by the
// lines' height; lines split at CR LF, LF or CR), and the text drawn with each line centred
// in the width of `boite`, from its top.
QSizeF TailleTexteMm(const QString& texte, double emMm, bool gras);
void DessinerTexteCentreMm(QPainter& p, const QString& texte, const QRectF& boite, double emMm, bool gras,
                           const QColor& couleur);
