#pragma once
// The label's barcode: the character strings of EAN-13, EAN-8, Code 128, Code 39,
// Interleaved 2 of 5 and PDF417 (one character per glyph of the barcode fonts of the Windows
// design; platform/BarresCodes.h turns them into bars), the upright barcode picture built from
// the barcode tab's values, and its rotation.
//
// A string is a QString whose characters have the codes of the Windows code page (all codes
// used are 9-13, 32-126 or 195-211, where Windows-1252 and Latin-1 agree). An empty string
// means a refused text: nothing is drawn. No function here shows a message.

#include <QColor>
#include <QImage>
#include <QString>

#include <array>

// EAN-13 of 12 digits: 15 characters, or "" unless the text is exactly 12 digits. On success
// the check digit is appended to `texte` (13 digits, for the "Résultat (13 chiffres)" box).
QString Code_EAN13(QString& texte);
// EAN-8 of 7 digits: 12 characters, or ""; on success `texte` gets its check digit (8 digits).
QString Code_EAN8(QString& texte);
// Code 128, code sets B and C with automatic switching, check character and stop; "" for an
// empty text or a character outside 32-126.
QString Code_128(const QString& texte);
// "*" + text + "*"; "" for an empty text or a character outside the Code 39 set
// (digits, capitals, space, "-", ".", "$", "/", "+", "%").
QString Code_39(const QString& texte);
// Interleaved 2 of 5: start, one character per pair of digits, stop; "" for an empty text,
// a character other than a digit, or an odd number of digits. No check digit.
QString Code_2de5_Entrelace(const QString& texte);

// Result codes of Code_PDF417.
enum : int {
    kPDF417_Ok = 0,
    kPDF417_TexteVide = 1,
    kPDF417_TropDeMots = 2,       // more than 928 codewords even at the lowest level
    kPDF417_TropDeLignes = 3,     // more than 90 rows with the column count in force
    kPDF417_CaractereHorsPage = 4,  // a character that the Windows code page cannot hold
    kPDF417_NiveauAbaisse = 10,   // encoded at a lower error-correction level than asked
};

// PDF417 of `texte`, one line per row ("+*", three letters and "*" per codeword, "-", CR LF).
// `niveau`: level asked (0-8, negative for automatic), receives the level used; `colonnes`:
// data columns asked (below 1 automatic, above 30 taken as 30), receives the number used;
// `code`: one of the codes above. Returns "" when the code is 1 to 4.
QString Code_PDF417(const QString& texte, int& niveau, int& colonnes, int& code);

// The text of the warning shown for a refused PDF417 text, "" when nothing is shown
// (codes 0, 1 and 10).
QString Message_Erreur_PDF417(int code);

// Symbologies in the order of the option buttons optCodBar(0..5).
enum TypeCodeBarre : int { kEAN13 = 0, kEAN8 = 1, kCode128 = 2, kCode39 = 3, kCode2de5 = 4, kPDF417 = 5 };

// The values of the barcode tab that the picture is built from.
struct DonneesCodeBarre {
    int type = kEAN8;                   // optCodBar index
    QString ean13;                      // text of mebCodBar(0)
    QString ean8;                       // text of mebCodBar(1)
    std::array<QString, 3> textes;      // txtCodBar(0..2): Code 128, Code 39, 2 of 5
    QString textePDF;                   // txtCodBarPDF
    int niveau = -1;                    // txtSecu
    int colonnes = 0;                   // txtNbCol
    std::array<bool, 4> afficherTexte{};  // chkCodBar(0..3): Code 128, Code 39, 2 of 5, PDF417
    int hauteur = 24;                   // sldDimCodeBarres(0), points
    int hauteurTexte = 12;              // sldDimCodeBarres(1), points
    QColor couleur = Qt::black;         // back colour of picColor
};

// A barcode picture: the image (white background) and its size on the label in millimetres.
struct ImageCodeBarre {
    QImage image;
    double largeurMm = 0;
    double hauteurMm = 0;
    bool barres = false;  // false when the string was refused: the picture holds no bars
    bool vide() const { return image.isNull(); }
};

struct ResultatCodeBarre {
    QString chaine;        // the string built (Chaine_Code_Barre), "" when refused
    QString eanComplet;    // EAN types: the digits with the check digit, else ""
    int niveau = -1;       // PDF417: level and columns used, and the result code
    int colonnes = 0;
    int codePDF = 0;
    ImageCodeBarre image;  // the upright picture (picCodeBarre)
};

// Why the chosen symbology refuses the text typed for it, in the user's words: "" when it
// takes the text, when nothing is typed (no barcode is asked for) and for PDF417 (whose box
// tells its own refusals as it is typed). A refused text draws no barcode.
QString Refus_Code_Barre(const DonneesCodeBarre& donnees);

// Builds the string of the chosen symbology and draws the upright picture: the bars with
// their quiet zones, and the text under them where it is asked for (Code 128, Code 39 with
// its two "*", 2 of 5, PDF417). The picture has a whole number of pixels per module: at
// least 300 dpi by default; with `pixelsParMm` (a printer's pixels per label millimetre) the
// module width is rounded to whole pixels of that resolution, so that the picture, painted
// pixel for pixel, gives bars of whole device pixels.
ResultatCodeBarre Dessiner_Code_Barre(const DonneesCodeBarre& donnees, double pixelsParMm = 0);

// The picture turned clockwise by `angle` degrees (0, 90, 180 or 270; other values are taken
// to the nearest quarter turn); 90 and 270 swap width and height. An empty picture gives an
// empty picture.
ImageCodeBarre Rotation_Image(const ImageCodeBarre& droite, double angle);
