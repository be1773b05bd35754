#pragma once
// The three label sheets on paper and in the preview: the pictogram contact sheet, the page
// of numbered batch labels and the sheet of saved label pictures. Each sheet is drawn by one
// routine on a printer whose first page the caller has begun, so that the preview window
// shows exactly the pages that print.
//
// A print is one job on the program's printer (platform/Imprimante.h): a sheet of several
// pages is one job with a new page per page, each page repeated for its copies before the
// next (uncollated). A job that cannot be drawn is abandoned: nothing reaches the printer, no
// PDF is left, and one error message says why. The notice "L'impression ... va être lancée."
// follows only a job that ended well.

#include "printing/Planches_Calcul.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QPrinter;
class SurfaceMm;

// The printable area for the dialog's orientation (Largeur_Zone x Hauteur_Zone): what lies
// beyond it would be cut off.
QSizeF Zone_Imprimable();

// ---- Pictograms ----
// The picture file of a place for the system in force.
QString Fichier_Place(const ReglagesPictogrammes& r, int place);
// Draws the sheet; `copies` pages per page; (dx, dy) the alignment offsets. False with
// `erreur` set when a picture cannot be read (nothing drawn then).
bool Dessiner_Pictogrammes(QPrinter& p, const ReglagesPictogrammes& r, double dx, double dy, int copies,
                           QString& erreur);
// True when the sheet has something to print; otherwise says why, in the message that the
// printing and the page preview share.
bool Pictogrammes_Imprimables(const ReglagesPictogrammes& r);
// Prints the sheet; true when the job was delivered. Messages: nothing to print, a picture
// that cannot be read, a job that failed; the closing notice after success.
bool Print_Pictogrammes(const ReglagesPictogrammes& r);

// ---- Numbered batch ----
// Draws the label `etiquette` (mm of the surface) with its text, the surface placed at the
// label's corner: real text, sharp on paper.
void Draw_Texte_Lot(SurfaceMm& s, const ReglagesLot& r, const QRectF& etiquette, const QString& valeur);
bool Dessiner_Lot(QPrinter& p, const ReglagesLot& r, double dx, double dy, int copies);
bool Lot_Imprimable(const ReglagesLot& r);
bool Print_Incrementation(const ReglagesLot& r);

// ---- Label pictures ----
// One selected picture of the grid: its file and its copies.
struct EtiquetteChoisie {
    QString fichier;
    int copies = 1;
};
// The pictures of a selection, loaded once: a missing or unreadable file (or one too large to
// load) gives a null picture and is named in `illisibles`. `tailles` holds each picture's
// size in mm at the resolution its file stores (Taille_Image_Mm), empty for a null picture.
struct ImagesEtqs {
    std::vector<QImage> images;
    std::vector<QSizeF> tailles;
    QStringList illisibles;
};
// The resolution a BMP (pixels per metre) or JPEG (JFIF density) file stores, in pixels per
// metre across and down; an empty size when the file stores none or cannot be read.
QSizeF Resolution_Image(const QString& fichier);
ImagesEtqs Charger_Etqs(const std::vector<EtiquetteChoisie>& choix);
// The cell of a selection (mm), from its readable pictures.
QSizeF Cellule_Etqs(const ImagesEtqs& images);
// A picture's size in its cell (mm, before the sheet's scale).
QSizeF Taille_Dans_Cellule(const QSizeF& image, const QSizeF& cellule, bool memeLargeur);
bool Dessiner_Etqs(QPrinter& p, const ReglagesEtqs& r, const std::vector<EtiquetteChoisie>& choix,
                   const ImagesEtqs& images, double dx, double dy, int copies);
bool Etqs_Imprimables(const ReglagesEtqs& r, const std::vector<EtiquetteChoisie>& choix, const ImagesEtqs& images);
// `images`: the pictures of `choix` as Charger_Etqs loaded them.
bool Print_Etqs(const ReglagesEtqs& r, const std::vector<EtiquetteChoisie>& choix, const ImagesEtqs& images);

// The closing notice of a sheet that went to the printer: kNoticePlanche for the pictogram
// sheet, kNoticeEtiquettes for the other two.
extern const QString kNoticePlanche;
extern const QString kNoticeEtiquettes;
void Annoncer_Impression(const QString& notice);
