/*
 * Encodes a picture completely in memory, then hands the finished bytes to Ecrire_Atomique, so a
 * failed encoding never reaches the destination. SaveImageGdiPlus decodes a source file, turns its
 * integer format into a FormatImage and a quality, and relies on Ecrire_Image for the rest. An
 * empty byte array means failure throughout.
 */
#include "printing/modSaveImageBMPetJPEG.h"

#include "platform/dossiers.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryFile>

#include <gif_lib.h>

#include <vector>

namespace {

// The GIF bytes of a picture, or empty when giflib failed. giflib writes to a file name: the
// bytes go through a temporary file so that the destination itself is written by QSaveFile.
QByteArray octetsGif(const QImage& source) {
    QImage img = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AutoColor);
    if (img.isNull()) return {};
    QVector<QRgb> table = img.colorTable();
    if (table.isEmpty()) return {};
    // giflib wants a power of two of colours, 2 to 256.
    int taille = 2;
    while (taille < table.size()) taille *= 2;
    // Entries past the table stay black but must exist, since GifMakeMapObject copies taille of
    // them: 5 colours give taille 8 and three black entries.
    std::vector<GifColorType> couleurs(size_t(taille), GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        couleurs[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};

    QTemporaryFile tmp;
    if (!tmp.open()) return {};
    const QByteArray nom = QFile::encodeName(tmp.fileName());
    // Closing keeps the file: giflib reopens it by name, and tmp deletes it when the function
    // returns.
    tmp.close();
    int erreur = 0;
    GifFileType* gif = EGifOpenFileName(nom.constData(), false, &erreur);
    if (!gif) return {};
    ColorMapObject* carte = GifMakeMapObject(taille, couleurs.data());
    bool ok = carte && EGifPutScreenDesc(gif, img.width(), img.height(), 8, 0, carte) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(img.constScanLine(y)), img.width()) == GIF_OK;
    // The screen descriptor keeps its own copy of the map, so this one must be freed here.
    if (carte) GifFreeMapObject(carte);
    // Runs after a failure too, because it frees gif; it also writes the end of the file, so its
    // own error counts.
    if (EGifCloseFile(gif, &erreur) != GIF_OK) ok = false;
    if (!ok) return {};
    QFile f(tmp.fileName());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

bool Ecrire_Image(const QImage& image, const QString& chemin, FormatImage format, int qualite) {
    if (image.isNull() || chemin.isEmpty()) return false;
    QByteArray octets;
    if (format == FormatImage::GIF) {
        octets = octetsGif(image);
    } else {
        if (format == FormatImage::JPEG && (qualite < 0 || qualite > 100)) return false;
        const char* nom = format == FormatImage::BMP ? "BMP" : format == FormatImage::PNG ? "PNG" : "JPEG";
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        // BMP and JPEG carry no transparency: the picture is flattened on white first.
        QImage img = image;
        if (format != FormatImage::PNG && img.hasAlphaChannel()) {
            QImage fond(img.size(), QImage::Format_RGB32);
            fond.fill(Qt::white);
            QPainter p(&fond);
            p.drawImage(0, 0, img);
            p.end();
            img = fond;
        }
        // A failed save may leave partial bytes in the buffer; without the clear, the return below
        // would write them.
        if (!img.save(&tampon, nom, format == FormatImage::JPEG ? qualite : -1)) octets.clear();
    }
    return !octets.isEmpty() && Ecrire_Atomique(chemin, octets);
}

int SaveImageGdiPlus(const QString& source, const QString& destination, int format) {
    QImageReader lecteur(source);
    const QImage image = lecteur.read();
    if (image.isNull()) return ImageNonLue;
    FormatImage f = FormatImage::JPEG;
    int qualite = 0;
    // Qualities 0 to 2 can only be given as negatives, since these numbers mean other formats: -3
    // gives 2, while 80 and -81 both give 80. Unlike a negation, the complement cannot overflow
    // for the smallest int.
    if (format == 0) f = FormatImage::BMP;
    else if (format == 1) f = FormatImage::PNG;
    else if (format == 2) f = FormatImage::GIF;
    else qualite = format >= 3 ? format : ~format;  // the complement: -1 is 0, -101 is 100
    if (f == FormatImage::JPEG && qualite > 100) return ImageParametreInvalide;
    return Ecrire_Image(image, destination, f, qualite) ? ImageOk : ImageErreur;
}

int SaveImageBMPetJPEG(const QString& source, const QString& destination, int format) {
    return SaveImageGdiPlus(source, destination, format);
}
