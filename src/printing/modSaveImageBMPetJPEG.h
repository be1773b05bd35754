#pragma once
// Picture files: a picture written as BMP, PNG, GIF or JPEG, and the conversion of a picture
// file into another format (the label picture saved beside its BMP as a JPEG).
//
// Every file is written through QSaveFile: into a temporary file beside the destination,
// renamed over it only when the whole picture was written. A failed write leaves the old file
// as it was and no temporary file.
//
// GIF goes through giflib: the picture is reduced to 256 colours by Qt, then written with
// EGifOpenFileName / EGifPutScreenDesc / EGifPutImageDesc / EGifPutLine.

#include <QString>

class QImage;

enum class FormatImage { BMP, PNG, GIF, JPEG };

// Writes `image` to `chemin` in `format` (JPEG at `qualite`, 0..100). False when the picture
// is null, the quality out of range or the file could not be written (nothing changed then).
bool Ecrire_Image(const QImage& image, const QString& chemin, FormatImage format, int qualite = 90);

// Status results of the conversion.
enum StatutImage : int {
    ImageOk = 0,
    ImageErreur = 1,            // the destination could not be written
    ImageParametreInvalide = 2, // a JPEG quality above 100
    ImageNonLue = 7,            // the source is missing, unreadable, no picture or too large
};

// Converts the picture file `source` into `destination`. `format`: 0 BMP, 1 PNG, 2 GIF, 3 or
// more JPEG of that quality, negative JPEG of quality -format - 1. Returns a StatutImage; no
// message is shown.
int SaveImageBMPetJPEG(const QString& source, const QString& destination, int format);
int SaveImageGdiPlus(const QString& source, const QString& destination, int format);
