#pragma once
// Reads a barcode picture back with zxing-cpp, the independent decoder the barcode tests
// trust: the picture is turned to grey, set on a white margin and decoded.

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "label_render/Code_Barre.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

struct Lecture {
    bool lu = false;
    QString texte;      // as zxing reports it, UTF-8 decoded
    QByteArray octets;  // the raw content bytes
    int lectures = 0;   // symbols found in the picture
};

inline Lecture Decoder(const QImage& image, ZXing::BarcodeFormat format)
{
    Lecture r;
    if (image.isNull())
        return r;
    const int marge = 40;
    QImage gris(image.width() + 2 * marge, image.height() + 2 * marge, QImage::Format_Grayscale8);
    gris.fill(255);
    {
        QPainter p(&gris);
        p.drawImage(marge, marge, image.convertToFormat(QImage::Format_RGB32));
    }
    const ZXing::ImageView vue(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                               int(gris.bytesPerLine()));
    ZXing::DecodeHints indications;
    // One symbol at most: zxing-cpp 1.4 asserts when it merges the rows of a tall linear
    // symbol found more than once (Result::operator==, lineCount() == 1).
    indications.setFormats(format).setTryHarder(true).setTryRotate(true).setMaxNumberOfSymbols(1);
    const ZXing::Results resultats = ZXing::ReadBarcodes(vue, indications);
    r.lectures = int(resultats.size());
    if (resultats.empty() || !resultats.front().isValid())
        return r;
    r.lu = true;
    r.texte = QString::fromStdString(resultats.front().text());
    const auto& b = resultats.front().bytes();
    r.octets = QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    return r;
}

// The barcode tab's values with `texte` in the box of the symbology `type`.
inline DonneesCodeBarre donneesPour(int type, const QString& texte)
{
    DonneesCodeBarre d;
    d.type = type;
    switch (type) {
    case kEAN13: d.ean13 = texte; break;
    case kEAN8: d.ean8 = texte; break;
    case kCode128: d.textes[0] = texte; break;
    case kCode39: d.textes[1] = texte; break;
    case kCode2de5: d.textes[2] = texte; break;
    default: d.textePDF = texte; break;
    }
    return d;
}

// The zxing-cpp format of a symbology of the barcode tab.
inline ZXing::BarcodeFormat formatDe(int type)
{
    switch (type) {
    case kEAN13: return ZXing::BarcodeFormat::EAN13;
    case kEAN8: return ZXing::BarcodeFormat::EAN8;
    case kCode128: return ZXing::BarcodeFormat::Code128;
    case kCode39: return ZXing::BarcodeFormat::Code39;
    case kCode2de5: return ZXing::BarcodeFormat::ITF;
    default: return ZXing::BarcodeFormat::PDF417;
    }
}
