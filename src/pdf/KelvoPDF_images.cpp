// KelvoPDF: JPEG pictures, checked by walking their markers and kept whole as DCT-encoded
// image objects (never decoded nor recompressed).
#include "pdf/KelvoPDF.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

const QString kTitreFormat = QStringLiteral("Kordavin - Fichier Image - Kordavin");

QString pasJPEG() {
    return QStringLiteral("Le fichier image n'est pas au format JPEG.\r\nImpossibilité d'ajouter l'image au fichier PDF.");
}

QString marqueurInvalide(const QString& nom) {
    return QStringLiteral("Marqueur JPEG invalide\r\nImpossibilité d'ajouter l'image : ") + nom
           + QStringLiteral("\r\nau fichier PDF.");
}

// Big-endian 16-bit value at a 0-based position.
int PDFWord(const QByteArray& d, qsizetype p) {
    // The casts matter where char is signed: 0xFF would count as -1. The bytes FF D8 give 256 *
    // 255 + 216 = 65496. The caller must make sure that p + 1 is inside the data.
    return 256 * static_cast<unsigned char>(d.at(p)) + static_cast<unsigned char>(d.at(p + 1));
}

// True when the compressed data decodes: sound markers around damaged tables or scans would
// otherwise give an image object that no reader can show. Without a JPEG decoder in this Qt,
// the marker checks alone decide.
bool decodable(const QByteArray& d) {
    // The list of formats is asked for once and the answer kept for later calls.
    static const bool decodeur = QImageReader::supportedImageFormats().contains("jpeg");
    if (!decodeur) return true;
    // QBuffer wants a pointer to a non-const array. The copy shares its bytes with d, so it costs
    // little.
    QByteArray copie = d;
    QBuffer tampon(&copie);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "jpeg");
    // The picture is fully decoded just to see whether that works, and the result is discarded.
    return !lecteur.read().isNull();
}

}  // namespace

// Judges the name alone, while PDFReadJPEG judges the content. francais changes only the language
// of the messages. Case does not matter, so "PHOTO.JPG" is accepted.
bool KelvoPDF::verifierNomImage(const QString& nom, bool francais) {
    const QString minuscule = nom.toLower();
    if (!nom.contains(QLatin1Char('.'))) {
        if (francais)
            messageErreur(QStringLiteral("Le fichier ") + nom + QStringLiteral(" n'a pas d'extension\r\nNom de fichier spécifié non valide."),
                          QStringLiteral("Fichier image - Kordavin"));
        else
            messageErreur(QStringLiteral("File ") + nom + QStringLiteral(" does not have an extension\r\nInvalid filename specified."),
                          QStringLiteral("Image File - Kordavin"));
        return false;
    }
    if (!minuscule.endsWith(QLatin1String("jpg")) && !minuscule.endsWith(QLatin1String("jpeg"))) {
        if (francais)
            messageErreur(QStringLiteral("Module PDFImage : Format image non valide.\r\nSeules les images au format JPEG sont "
                                         "utilisées.\r\nImpossible d'insérer les images dans le fichier PDF."),
                          QStringLiteral("Image File - Kordavin"));
        else
            messageErreur(QStringLiteral("Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to "
                                         "include image in PDF file."),
                          QStringLiteral("Image File - Kordavin"));
        return false;
    }
    return true;
}

// Reads and checks the whole file. image is filled only after every check has passed, so a false
// result leaves it as it was, and each refusal shows a message first.
bool KelvoPDF::PDFReadJPEG(const QString& nom, ImageJPEG& image) {
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 250) {
        messageErreur(pasJPEG(), kTitreFormat);
        return false;
    }
    const QByteArray d = f.readAll();
    f.close();
    const qsizetype taille = d.size();
    // The size is tested again on the bytes really read, as a read can return fewer than
    // announced. It also keeps the fixed positions used below inside the data.
    if (taille < 250) {
        messageErreur(pasJPEG(), kTitreFormat);
        return false;
    }
    // The file must open with the start marker FFD8 and have the end marker FFD9 as its very last
    // two bytes; extra bytes after it cause a refusal.
    if (PDFWord(d, 0) != 0xFFD8 || PDFWord(d, taille - 2) != 0xFFD9) {
        messageErreur(marqueurInvalide(nom), QStringLiteral("Fichier Image - Kordavin"));
        return false;
    }

    // Walk the segments up to the start of the compressed data. Every read is checked against
    // the end of the file; a segment that runs past it, or a position that holds no marker,
    // refuses the file.
    int largeur = 0, hauteur = 0, bits = 8;
    QString espace;
    // Each turn of the loop expects p on the FF byte of a marker. The first one comes right after
    // the two-byte start marker.
    qsizetype p = 2;
    while (p < taille - 2) {
        if (static_cast<unsigned char>(d.at(p)) != 0xFF) {
            messageErreur(marqueurInvalide(nom), QStringLiteral("Fichier Image - Kordavin"));
            return false;
        }
        while (p + 1 < taille && static_cast<unsigned char>(d.at(p + 1)) == 0xFF) ++p;  // fill bytes
        // Fill bytes can lead right up to the end marker. The walk then stops, and the test after
        // the loop decides from what was found.
        if (p + 1 >= taille - 2) break;
        const int marqueur = static_cast<unsigned char>(d.at(p + 1));
        // Compressed data follows the start of scan and is not made of segments, so the walk
        // cannot go on past it.
        if (marqueur == 0xDA || marqueur == 0xD9) break;  // start of scan, or end of image
        if (marqueur == 0x01 || (marqueur >= 0xD0 && marqueur <= 0xD7)) {  // markers without a segment
            // No length follows these markers, so only their two bytes are skipped.
            p += 2;
            continue;
        }
        if (p + 4 > taille) {
            messageErreur(marqueurInvalide(nom), QStringLiteral("Fichier Image - Kordavin"));
            return false;
        }
        const int longueur = PDFWord(d, p + 2);
        // The stored length includes its own two bytes but not the marker: with p = 2 and a length
        // of 16, the next marker is at 20. A length under 2 could not even cover itself.
        const qsizetype fin = p + 2 + longueur;  // first byte after the segment
        if (longueur < 2 || fin > taille) {
            messageErreur(marqueurInvalide(nom), QStringLiteral("Fichier Image - Kordavin"));
            return false;
        }
        // Counting from the marker, the units byte is at offset 11, after marker, length,
        // identifier and version. A segment too short to hold it is passed over without this test.
        if (marqueur == 0xE0 && p + 11 < fin) {
            // JFIF header: density units 0, 1 or 2.
            const int unites = static_cast<unsigned char>(d.at(p + 11));
            if (unites > 2) {
                messageErreur(QStringLiteral("Résolution image invalide.%1Valid resolution is: 0, 1, 2.\r\nImpossibilité "
                                             "d'ajouter l'image au fichier PDF.")
                                  .arg(unites),
                              kTitreFormat);
                return false;
            }
        }
        // C4 is left out because it announces Huffman tables, not a frame. Frame types above C7
        // are not recognised, so a file with only those keeps a size of 0 and is refused below.
        const bool trame = (marqueur >= 0xC0 && marqueur <= 0xC3) || (marqueur >= 0xC5 && marqueur <= 0xC7);
        if (trame) {
            // The last byte needed, the component count, is at p + 9 and must belong to this
            // segment.
            if (p + 9 >= fin) {
                messageErreur(marqueurInvalide(nom), QStringLiteral("Fichier Image - Kordavin"));
                return false;
            }
            // Height comes before width in a frame header: bytes 01 E0 at p + 5 mean 480 rows. If
            // a second frame header follows, its values replace these.
            hauteur = PDFWord(d, p + 5);
            largeur = PDFWord(d, p + 7);
            const int composantes = static_cast<unsigned char>(d.at(p + 9));
            bits = 8;
            espace.clear();
            // The component count selects the colour space. With any other count espace stays
            // empty, and that is what makes the final test refuse the file.
            if (composantes == 1) espace = QStringLiteral("DeviceGray");
            else if (composantes == 3) espace = QStringLiteral("DeviceRGB");
            else if (composantes == 4) espace = QStringLiteral("DeviceCMYK");
            else bits = 8 * composantes;
        }
        p = fin;
    }
    // Without a frame header we can describe (size and colour space), the picture cannot be
    // written as a valid image object.
    if (largeur <= 0 || hauteur <= 0 || espace.isEmpty() || !decodable(d)) {
        messageErreur(pasJPEG(), kTitreFormat);
        return false;
    }
    image.largeur = largeur;
    image.hauteur = hauteur;
    image.espace = espace;
    image.bits = bits;
    // The complete file is kept, markers included, since PDFWriteImage uses it unchanged as the
    // stream.
    image.donnees = d;
    return true;
}

// Places a picture with its top left corner at x, y. If the name or the content is refused, it
// returns before anything is added to the page or to images_.
void KelvoPDF::PDFImage(const QString& pFileName, double x, double y, double w, double h, const QString& URLLink) {
    if (!verifierNomImage(pFileName, true)) return;
    ImageJPEG image;
    if (!PDFReadJPEG(pFileName, image)) return;
    // With no size given, one pixel takes one PDF unit: 200 pixels with k_ = 2 give w = 100, which
    // is written as 200 again.
    if (w == 0 && h == 0) {
        w = image.largeur / k_;
        h = image.hauteur / k_;
    }
    // A single missing side follows the proportions of the picture: 400 by 200 pixels with h = 50
    // gives w = 100.
    if (w == 0) w = static_cast<double>(image.largeur) * h / image.hauteur;
    if (h == 0) h = static_cast<double>(image.hauteur) * w / image.largeur;
    // The sizes are worked out before this line because image is moved away here. The new count is
    // the picture's number, starting at 1, and PDFWriteImage uses the same number for the name.
    // Placing the same file twice stores it twice.
    images_.push_back(std::move(image));
    const int n = static_cast<int>(images_.size());
    PDFAppendLine(contenu_, QByteArrayLiteral("q"));
    // PDF draws an image in a unit square, which cm stretches to the wanted size and moves to its
    // lower left corner, hence y + h. With a page height of 842, k_ = 2, y = 10 and h = 100, that
    // corner is at 842 - 220 = 622. The surrounding q and Q keep the scaling from affecting later
    // content.
    PDFAppendLine(contenu_, PDFFormatNumber(w * k_, 2) + QStringLiteral(" 0 0 ") + PDFFormatNumber(h * k_, 2)
                                + QStringLiteral(" ") + PDFFormatNumber(k_ * x, 2) + QStringLiteral(" ")
                                + PDFFormatNumber(hauteurPage() - (y + h) * k_, 2)
                                + QStringLiteral(" cm /ImgJPEG%1 Do Q").arg(n));
    derniereImageL_ = w;
    derniereImageH_ = h;
    PDFCheckLink(URLLink, QStringLiteral("IMAGE"), x, y);
    x_ = (x + w) * k_;
    y_ = (y + h) * k_;
}

// Gives the width in pixels, or 0 after a message when the file is refused. The picture is not
// added to the document.
int KelvoPDF::PDFImageWidth(const QString& pFileName) {
    ImageJPEG image;
    if (!verifierNomImage(pFileName, false) || !PDFReadJPEG(pFileName, image)) return 0;
    return image.largeur;
}

// Reads and checks the file afresh, so asking for both width and height does the whole work twice.
int KelvoPDF::PDFImageHeight(const QString& pFileName) {
    ImageJPEG image;
    if (!verifierNomImage(pFileName, false) || !PDFReadJPEG(pFileName, image)) return 0;
    return image.hauteur;
}

// i counts from 1, as in PDFImage, and must not exceed the number of stored pictures, because the
// index is not checked.
void KelvoPDF::PDFWriteImage(int i) {
    const ImageJPEG& image = images_[i - 1];
    const int m = nouvelObjet();
    // objet_ is a member used as the working buffer, so it is emptied before the new object is
    // built in it.
    objet_.clear();
    PDFAppendLine(objet_, QStringLiteral("%1 0 obj").arg(m));
    PDFAppendLine(objet_, QByteArrayLiteral("<</Type /XObject"));
    PDFAppendLine(objet_, QByteArrayLiteral("/Subtype /Image"));
    // DCTDecode is PDF's filter for JPEG data, which is why the file's bytes can serve as the
    // stream without conversion.
    PDFAppendLine(objet_, QByteArrayLiteral("/Filter [/DCTDecode ]"));
    PDFAppendLine(objet_, QStringLiteral("/Width %1").arg(image.largeur));
    PDFAppendLine(objet_, QStringLiteral("/Height %1").arg(image.hauteur));
    PDFAppendLine(objet_, QStringLiteral("/ColorSpace /") + image.espace);
    PDFAppendLine(objet_, QStringLiteral("/BitsPerComponent %1").arg(image.bits));
    // The length counts the JPEG bytes alone, not the stream and endstream lines around them.
    PDFAppendLine(objet_, QStringLiteral("/Length %1").arg(image.donnees.size()));
    // This name has to match the one PDFImage wrote before the Do operator.
    PDFAppendLine(objet_, QStringLiteral("/Name /ImgJPEG%1>>").arg(i));
    PDFAppendLine(objet_, QByteArrayLiteral("stream"));
    PDFAppendLine(objet_, image.donnees);
    PDFAppendLine(objet_, QByteArrayLiteral("endstream"));
    PDFAppendLine(objet_, QByteArrayLiteral("endobj"));
    ecrireBloc(objet_);
}
