// JPEG pictures of KelvoPDF: accepted files, refused files, the image objects written.
#include "PdfTest.h"

#include "platform/dialogues.h"

#include <QFile>
#include <QImage>

namespace {

// This text has no %1, so the refusal cases compare it as it stands, without a path.
const QString kPasJPEG =
    QStringLiteral("Le fichier image n'est pas au format JPEG.\r\nImpossibilité d'ajouter l'image au fichier PDF.");

// 0-based position of the first marker FF xx, -1 when absent.
qsizetype marqueur(const QByteArray& d, unsigned char code) {
    // Stopping one byte early keeps d[i + 1] in range; an empty or one-byte array gives -1. The
    // scan covers raw bytes and ignores segment lengths.
    for (qsizetype i = 0; i + 1 < d.size(); ++i)
        if (static_cast<unsigned char>(d[i]) == 0xFF && static_cast<unsigned char>(d[i + 1]) == code) return i;
    return -1;
}

}  // namespace

class Images : public PdfTest {};

// Four placements of three files cover the ways to give a size: both sides, none, height only,
// width only. The written bytes are checked first, then poppler's tools read the same file
// independently.
TEST_F(Images, JpegPicturesAreEmbeddedUnchanged) {
    const QString rgb = jpeg(QStringLiteral("PHOTO.JPG"), 64, 48);
    const QString gris = jpeg(QStringLiteral("gris.jpeg"), 30, 60, true);
    const QString progressif = jpeg(QStringLiteral("prog.jpg"), 40, 40, false, true);
    // FF C2 opens a progressive frame. If the encoder had ignored the request, the third picture
    // would be a baseline file and the progressive case would go untested.
    ASSERT_GE(marqueur(lireOctets(progressif), 0xC2), 0) << "Qt wrote no progressive frame";

    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("images.pdf"));
    pdf.PDFFormatPage(0);
    pdf.PDFOrientation(1);
    EXPECT_EQ(pdf.PDFImageWidth(rgb), 64);
    EXPECT_EQ(pdf.PDFImageHeight(rgb), 48);
    pdf.PDFBeginDoc();
    pdf.PDFImage(rgb, 30, 40, 50, 50);
    pdf.PDFImage(gris, 100, 100);           // one point per pixel
    pdf.PDFImage(progressif, 200, 100, 0, 80);  // width follows the aspect ratio
    pdf.PDFEndPage();
    pdf.PDFNewPage();
    // Height 0 follows from the ratio, 64 * 48 / 64 = 48. The same file placed again gets a new
    // name, ImgJPEG4, instead of reusing ImgJPEG1.
    pdf.PDFImage(rgb, 30, 40, 64, 0, QStringLiteral("https://example.org/picto"));
    pdf.PDFEndDoc();
    EXPECT_TRUE(dialogues().messages.empty());

    const QString f = chemin(QStringLiteral("images.pdf"));
    EXPECT_EQ(defautsQpdf(f), QString());
    const QByteArray d = lireOctets(f);
    const QByteArray c = contenu(f);
    // The matrix holds the drawn size, then the lower left corner. PDF counts y upwards, so y =
    // 842 - top - height: 842 - 40 - 50 = 752 here, 842 - 100 - 60 = 682 for the grey picture.
    EXPECT_TRUE(c.contains("q\r\n50.00 0 0 50.00 30.00 752.00 cm /ImgJPEG1 Do Q\r\n"));
    EXPECT_TRUE(c.contains("q\r\n30.00 0 0 60.00 100.00 682.00 cm /ImgJPEG2 Do Q\r\n"));
    EXPECT_TRUE(c.contains("q\r\n80.00 0 0 80.00 200.00 662.00 cm /ImgJPEG3 Do Q\r\n"));
    EXPECT_TRUE(c.contains("q\r\n64.00 0 0 48.00 30.00 754.00 cm /ImgJPEG4 Do Q\r\n"));
    // The stream holds the file's bytes, its length is the file size.
    const QByteArray octets = lireOctets(rgb);
    // Length, name and data are matched as one run, so a re-encoded picture or a length that
    // counted the surrounding line breaks would fail.
    EXPECT_TRUE(d.contains("/Length " + QByteArray::number(octets.size()) + "\r\n/Name /ImgJPEG1>>\r\nstream\r\n" + octets
                           + "\r\nendstream\r\nendobj\r\n"));
    EXPECT_TRUE(d.contains("/Width 30\r\n/Height 60\r\n/ColorSpace /DeviceGray\r\n/BitsPerComponent 8\r\n"));
    EXPECT_TRUE(d.contains("/URI (https://example.org/picto)"));

    // A reader draws the pictures: the blue square in the middle of each box, the progressive
    // one included (pdftoppm at 72 dpi: one pixel per point, y from the top of the page).
    const ResultatOutil rendu = executer(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-singlefile"), f, chemin(QStringLiteral("page1"))});
    ASSERT_EQ(rendu.code, 0) << rendu.erreurs.toStdString();
    const QImage page(chemin(QStringLiteral("page1.png")));
    ASSERT_FALSE(page.isNull());
    // Centres of the boxes: 30 + 50 / 2 = 55 and 40 + 50 / 2 = 65, then 200 + 80 / 2 = 240 and 100
    // + 80 / 2 = 140. jpeg() paints the middle third blue, so both points lie well inside it.
    for (const QPoint centre : {QPoint(55, 65), QPoint(240, 140)}) {
        const QColor c = page.pixelColor(centre);
        // Thresholds instead of an exact blue, because JPEG compression shifts colours slightly.
        EXPECT_TRUE(c.blue() > 180 && c.red() < 80 && c.green() < 80) << centre.x() << "," << centre.y() << " " << c.name().toStdString();
    }
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));

    const ResultatOutil r = executer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    // The first two lines of the listing are the column titles and a row of dashes.
    const QStringList lignes = r.sortie.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lignes.size(), 4) << r.sortie.toStdString();
    const QStringList attendu[] = {{"1", "64", "48", "rgb", "3", "8", "jpeg"},
                                   {"1", "30", "60", "gray", "1", "8", "jpeg"},
                                   {"1", "40", "40", "rgb", "3", "8", "jpeg"},
                                   {"2", "64", "48", "rgb", "3", "8", "jpeg"}};
    for (int i = 0; i < 4; ++i) {
        const QStringList champs = lignes[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Columns 1 and 2, image number and type, are skipped. The last column says "jpeg" when
        // the stream is still JPEG data.
        EXPECT_EQ((QStringList{champs[0], champs[3], champs[4], champs[5], champs[6], champs[7], champs[8]}), attendu[i])
            << lignes[i].toStdString();
    }
}

// Nine cases spoil a good picture and two are built from scratch. All go into one open document
// between two lines of text, so a refusal that left half an object or operator behind would show
// in the finished file.
TEST_F(Images, DamagedOrForeignFilesAreRefusedAndTheDocumentStaysValid) {
    const QByteArray bon = lireOctets(jpeg(QStringLiteral("bon.jpg"), 64, 48));
    const qsizetype sof = marqueur(bon, 0xC0);
    const qsizetype app0 = marqueur(bon, 0xE0);
    // marqueur gives -1 when nothing is found, and the edits below use these positions as indexes.
    ASSERT_GT(sof, 0);
    ASSERT_GT(app0, 0);

    QByteArray mauvaisMarqueur = bon;
    mauvaisMarqueur[sof] = 0x12;  // the frame header no longer starts with FF
    QByteArray arithmetique = bon;
    // FF C9 is a well-formed marker, but it announces an arithmetic-coded frame.
    arithmetique[sof + 1] = static_cast<char>(0xC9);
    QByteArray longueur = bon;
    // The two bytes after a marker are the segment length, high byte first: FF F0 is 65520, more
    // than this small file holds.
    longueur[sof + 2] = static_cast<char>(0xFF);  // a segment running past the end
    longueur[sof + 3] = static_cast<char>(0xF0);
    QByteArray composantes = bon;
    // After marker and length the frame header holds precision (sof + 4), height (+ 5, + 6), width
    // (+ 7, + 8) and the component count (+ 9).
    composantes[sof + 9] = 2;
    QByteArray sansTaille = bon;
    sansTaille[sof + 5] = sansTaille[sof + 6] = 0;
    QByteArray resolution = bon;
    // From FF E0: marker 2 bytes, length 2, "JFIF" with its NUL 5, version 2, so offset 11 is the
    // density unit. The 7 comes back in the expected message.
    resolution[app0 + 11] = 7;
    QByteArray suite = bon + QByteArray(20, 'x');
    const QByteArray png = [] {
        QByteArray t("\x89PNG\r\n\x1a\n", 8);
        return t + QByteArray(400, '\0');
    }();
    // A header, fill bytes, then a segment whose length runs past the end of the file.
    QByteArray remplissage("\xFF\xD8", 2);
    remplissage += QByteArray(300, static_cast<char>(0xFF));
    // The last fill byte FF and E1 form the marker. The length is 00 plus the FF appended next:
    // 255 bytes counted from offset 303, in a file of 306. The explicit size 2 is needed because
    // the literal contains a NUL.
    remplissage += QByteArray("\xE1\x00", 2);
    remplissage += QByteArray("\xFF\xD9", 2);

    const QString marqueurInvalide = QStringLiteral("Marqueur JPEG invalide\r\nImpossibilité d'ajouter l'image : %1\r\nau fichier PDF.");
    struct Cas {
        QString nom;
        QByteArray octets;
        QString titre;
        QString texte;  // %1: the file name
    };
    // An invalid marker goes with the short title and a text naming the file; the other refusals
    // have the longer title and no path.
    const Cas cas[] = {
        {"tronque.jpg", bon.left(bon.size() / 2), "Fichier Image - Kordavin", marqueurInvalide},
        {"petit.jpg", bon.left(200), "Kordavin - Fichier Image - Kordavin", kPasJPEG},
        {"png.jpg", png, "Fichier Image - Kordavin", marqueurInvalide},
        {"suite.jpg", suite, "Fichier Image - Kordavin", marqueurInvalide},
        {"marqueur.jpg", mauvaisMarqueur, "Fichier Image - Kordavin", marqueurInvalide},
        {"longueur.jpg", longueur, "Fichier Image - Kordavin", marqueurInvalide},
        {"arith.jpg", arithmetique, "Kordavin - Fichier Image - Kordavin", kPasJPEG},
        {"deux.jpg", composantes, "Kordavin - Fichier Image - Kordavin", kPasJPEG},
        {"zero.jpg", sansTaille, "Kordavin - Fichier Image - Kordavin", kPasJPEG},
        {"remplissage.jpg", remplissage, "Fichier Image - Kordavin", marqueurInvalide},
        {"resolution.jpg", resolution, "Kordavin - Fichier Image - Kordavin",
         "Résolution image invalide.7Valid resolution is: 0, 1, 2.\r\nImpossibilité d'ajouter l'image au fichier PDF."},
    };

    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("refus.pdf"));
    pdf.PDFBeginDoc();
    pdf.PDFSetFont(0, 10);
    pdf.PDFTextOut(QStringLiteral("avant"), 10, 10);
    for (const Cas& c : cas) {
        // Emptied for each case, so that the count of one below belongs to this file alone.
        dialogues().messages.clear();
        const QString f = ecrireFichier(c.nom, c.octets);
        pdf.PDFImage(f, 10, 10, 0, 0);  // a refused file must not reach the size rules either
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.nom.toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, c.titre) << c.nom.toStdString();
        EXPECT_EQ(dialogues().messages[0].texte, c.texte.contains(QLatin1String("%1")) ? c.texte.arg(f) : c.texte)
            << c.nom.toStdString();
        EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);
        dialogues().messages.clear();
        EXPECT_EQ(pdf.PDFImageWidth(f), 0) << c.nom.toStdString();
    }
    dialogues().messages.clear();
    pdf.PDFImage(chemin(QStringLiteral("absent.jpg")), 10, 10, 10, 10);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, kPasJPEG);
    pdf.PDFTextOut(QStringLiteral("après"), 10, 30);
    pdf.PDFEndDoc();

    const QString f = chemin(QStringLiteral("refus.pdf"));
    EXPECT_EQ(defautsQpdf(f), QString());
    EXPECT_FALSE(lireOctets(f).contains("/ImgJPEG"));
    EXPECT_FALSE(contenu(f).contains(" Do Q"));
    EXPECT_TRUE(texteDe(f).contains(QStringLiteral("après")));
}

// Both files hold a good JPEG, so only the name can cause the refusal. The first two messages come
// from PDFImage, the last two from the size queries, which word the same refusals in English.
TEST_F(Images, FileNamesMustBeJpeg) {
    const QByteArray bon = lireOctets(jpeg(QStringLiteral("bon.jpg"), 20, 20));
    const QString sansExtension = ecrireFichier(QStringLiteral("image"), bon);
    const QString jpe = ecrireFichier(QStringLiteral("photo.jpe"), bon);
    KelvoPDF pdf;
    pdf.PDFImage(sansExtension, 0, 0);
    pdf.PDFImage(jpe, 0, 0);
    EXPECT_EQ(pdf.PDFImageWidth(sansExtension), 0);
    EXPECT_EQ(pdf.PDFImageHeight(jpe), 0);
    const auto& m = dialogues().messages;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].titre, QStringLiteral("Fichier image - Kordavin"));
    EXPECT_EQ(m[0].texte, QStringLiteral("Le fichier ") + sansExtension + QStringLiteral(" n'a pas d'extension\r\nNom de fichier spécifié non valide."));
    EXPECT_EQ(m[1].titre, QStringLiteral("Image File - Kordavin"));
    EXPECT_EQ(m[1].texte, QStringLiteral("Module PDFImage : Format image non valide.\r\nSeules les images au format JPEG sont utilisées.\r\n"
                                         "Impossible d'insérer les images dans le fichier PDF."));
    EXPECT_EQ(m[2].texte, QStringLiteral("File ") + sansExtension + QStringLiteral(" does not have an extension\r\nInvalid filename specified."));
    EXPECT_EQ(m[3].texte, QStringLiteral("Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to include image in PDF file."));
}

TEST_F(Images, MutatedFilesAreEitherRefusedOrWrittenSoundly) {
    const QByteArray bon = lireOctets(jpeg(QStringLiteral("bon.jpg"), 48, 32));
    const qsizetype sos = marqueur(bon, 0xDA);
    ASSERT_GT(sos, 0);
    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("mutations.pdf"));
    pdf.PDFBeginDoc();
    // A fixed seed repeats the same draws on each run, so a failing try can be reproduced.
    quint32 graine = 12345;
    auto hasard = [&graine](quint32 n) {
        // Unsigned overflow wraps by definition. The low eight bits are dropped because in such a
        // generator they repeat in short cycles.
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    int acceptees = 0;
    for (int essai = 0; essai < 400; ++essai) {
        QByteArray d = bon;
        // Change one to four bytes of the segments before the compressed data, or cut the file.
        const int changements = 1 + static_cast<int>(hasard(4));
        // The index runs from 2 to sos + 1, so the opening FF D8 is never touched. A drawn value
        // may equal the old byte and change nothing.
        for (int i = 0; i < changements; ++i) d[2 + hasard(static_cast<quint32>(sos))] = static_cast<char>(hasard(256));
        // About one file in five is cut to between 0 and size - 1 bytes, then closed with the end
        // marker FF D9.
        if (hasard(5) == 0) d = d.left(static_cast<qsizetype>(hasard(static_cast<quint32>(d.size())))) + QByteArray("\xFF\xD9", 2);
        const QString f = ecrireFichier(QStringLiteral("m%1.jpg").arg(essai), d);
        const size_t avant = dialogues().messages.size();
        // Width 0 makes the writer derive it from the size read in the possibly damaged header.
        pdf.PDFImage(f, 10, 10, 0, 20);
        // The message list is not emptied between tries, so its growth tells a refusal.
        const bool refusee = dialogues().messages.size() > avant;
        if (!refusee) ++acceptees;
    }
    pdf.PDFEndDoc();
    // If each file were refused, the checks on the written images below would prove nothing.
    EXPECT_GT(acceptees, 0);
    const QString f = chemin(QStringLiteral("mutations.pdf"));
    EXPECT_EQ(defautsQpdf(f), QString());
    const QByteArray d = lireOctets(f);
    EXPECT_FALSE(d.contains("/Width 0\r\n"));
    EXPECT_FALSE(d.contains("/ColorSpace /\r\n"));
    EXPECT_EQ(d.count("/Subtype /Image"), acceptees);
}
