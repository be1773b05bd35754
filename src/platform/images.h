#pragma once
// Picture files: the one writer of the label pictures, and the conversion of a picture file
// into another format, in place of the GDI+ image encoders of Windows. BMP, PNG and JPEG go
// through QImage, GIF through giflib (256 colours). The resolution of the picture is stored in
// the file (BMP pixels per metre, PNG pHYs, JPEG JFIF density; GIF has none), so that a
// picture drawn at 300 dpi prints at its real size. Every file is written whole to a
// temporary file and renamed over the destination: a failed write leaves the old file.
//
// Format codes, as the Windows version of Kordavin gives them: 0 BMP, 1 PNG, 2 GIF, 3 and more
// JPEG with that quality (values above 100 are taken as 100), a negative code JPEG with the
// quality -code - 1 (-1 gives 0, -101 gives 100).

#include <QString>

class QImage;

// GDI+ status values that the conversion returns.
enum StatutImage : int {
    ImageOk = 0,
    ImageEchecEcriture = 7,      // Win32Error: the destination could not be written
    ImageIntrouvable = 10,       // FileNotFound: no source file
    ImageAccesRefuse = 12,       // AccessDenied: the source cannot be read
    ImageFormatInconnu = 13,     // UnknownImageFormat: the source is no picture
};

// Writes the picture in the format of the code; false when it could not be written.
bool Ecrire_Image(const QImage& image, const QString& destination, long format);

// Converts the picture file `source` into `destination` in the format of the code. Returns 0
// on success, or the status of the failing step (above); nothing is written when the source
// cannot be read.
int SaveImageBMPetJPEG(const QString& source, const QString& destination, long format);
// The conversion itself, which SaveImageBMPetJPEG calls.
int SaveImageGdiPlus(const QString& source, const QString& destination, long format);
