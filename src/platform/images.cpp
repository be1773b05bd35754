/*
 * Encodes a picture completely in memory, then hands the bytes to Remplacer_Fichier, so a failed
 * encoding leaves the destination untouched. SaveImageBMPetJPEG passes straight to
 * SaveImageGdiPlus, which checks and decodes the source, then calls Ecrire_Image. That one picks
 * the encoder from the format code: giflib for 2, QImage for the rest.
 */
#include "platform/images.h"

#include "platform/ini.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gif_lib.h>

#include <algorithm>

namespace {

// giflib's output callback: UserData is the byte array given to EGifOpen, and returning n reports
// a complete write.
int ecrireOctets(GifFileType* gif, const GifByteType* octets, int n) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(octets), n);
    return n;
}

// The picture as a GIF file in memory: its colours reduced to a palette of 256 at most.
bool gif(const QImage& source, QByteArray& sortie) {
    const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (image.isNull()) return false;
    const QList<QRgb> couleurs = image.colorTable();
    // giflib takes a power of two as the map size: 100 colours give bits = 7, so 128 entries, the
    // last 28 black.
    int bits = 1;
    while ((1 << bits) < couleurs.size() && bits < 8) ++bits;
    ColorMapObject* palette = GifMakeMapObject(1 << bits, nullptr);
    if (!palette) return false;
    for (int i = 0; i < palette->ColorCount; ++i) {
        const QRgb c = i < couleurs.size() ? couleurs[i] : qRgb(0, 0, 0);
        palette->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    int erreur = 0;
    GifFileType* f = EGifOpen(&sortie, ecrireOctets, &erreur);
    bool ok = f && EGifPutScreenDesc(f, image.width(), image.height(), bits, 0, palette) == GIF_OK &&
              EGifPutImageDesc(f, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(f, const_cast<GifPixelType*>(image.constScanLine(y)), image.width()) == GIF_OK;
    // Closing is what frees f, so it is done even after a failed step; the palette is freed apart,
    // as giflib works on its own copy.
    if (f && EGifCloseFile(f, &erreur) != GIF_OK) ok = false;
    GifFreeMapObject(palette);
    return ok;
}

}  // namespace

bool Ecrire_Image(const QImage& image, const QString& destination, long format) {
    if (image.isNull()) return false;
    QByteArray octets;
    if (format == 2) {
        if (!gif(image, octets)) return false;
    } else {
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        const char* type = format == 0 ? "BMP" : format == 1 ? "PNG" : "JPG";
        int qualite = -1;
        // 250 becomes 100, and on the next line -76 gives 75; BMP and PNG keep -1, Qt's default.
        if (format >= 3) qualite = int(std::min<long>(format, 100));
        else if (format < 0) qualite = int(std::clamp<long>(-format - 1, 0, 100));
        // BMP keeps no alpha channel: the picture goes as 24-bit colour.
        const QImage aEcrire = format == 0 && image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
        if (!aEcrire.save(&tampon, type, qualite)) return false;
    }
    return Remplacer_Fichier(destination, octets);
}

int SaveImageGdiPlus(const QString& source, const QString& destination, long format) {
    const QFileInfo info(source);
    if (!info.exists()) return ImageIntrouvable;
    // A folder exists but is no file, so it ends here.
    if (!info.isFile() || !info.isReadable()) return ImageAccesRefuse;
    QImageReader lecteur(source);
    const QImage image = lecteur.read();
    if (image.isNull()) return ImageFormatInconnu;
    // A failed encoding returns the same status as a failed write.
    return Ecrire_Image(image, destination, format) ? ImageOk : ImageEchecEcriture;
}

int SaveImageBMPetJPEG(const QString& source, const QString& destination, long format) {
    return SaveImageGdiPlus(source, destination, format);
}
