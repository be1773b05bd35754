// JPEG reading of the PDF writer on any bytes given as a ".jpg" picture: the file is refused
// with a message, or its size and colour space are read and it is written whole into a
// document whose end is reached.
#include "Fuzz.h"

#include "pdf/KelvoPDF.h"
#include "platform/dossiers.h"

#include <QDateTime>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnvironnementFuzz& env = Environnement_Fuzz();
    const QString image = env.racine + QStringLiteral("image.jpg");
    const QString sortie = env.racine + QStringLiteral("image.pdf");
    if (!Ecrire_Fichier_Fuzz(image, Octets(data, size))) return 0;

    KelvoPDF pdf;
    pdf.PDFLoadAfm(Chemin_Programme() + QStringLiteral("Fonts"));
    pdf.PDFSetCreationDate(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 5)));
    pdf.PDFFileName(sortie);
    pdf.PDFSetUnit(0);
    const int largeur = pdf.PDFImageWidth(image);
    const int hauteur = pdf.PDFImageHeight(image);
    FUZZ_VERIFIER((largeur > 0) == (hauteur > 0), QStringLiteral("%1 x %2").arg(largeur).arg(hauteur));
    const int messages = env.messages;
    pdf.PDFBeginDoc();
    pdf.PDFImage(image, 10, 10, 0, 0);
    pdf.PDFEndDoc();
    // A picture whose size was read is written without a message; any other is refused with one.
    FUZZ_VERIFIER((env.messages == messages) == (largeur > 0), QString());
    QFile f(sortie);
    FUZZ_VERIFIER(f.open(QIODevice::ReadOnly), QStringLiteral("no document"));
    const QByteArray pdfEcrit = f.readAll();
    FUZZ_VERIFIER(pdfEcrit.endsWith("%%EOF\r\n") || pdfEcrit.endsWith("%%EOF\n") || pdfEcrit.endsWith("%%EOF"), QStringLiteral("document not ended"));
    FUZZ_VERIFIER(pdfEcrit.contains("/ImgJPEG1") == (largeur > 0), QString());
    return 0;
}
