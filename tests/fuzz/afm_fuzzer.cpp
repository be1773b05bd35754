// The font metric files (".afm") of the PDF writer on any bytes: the file is read, texts are
// measured with it and written in a document that ends, whatever the widths it claims.
#include "Fuzz.h"

#include "pdf/KelvoPDF.h"

#include <QDateTime>
#include <QDir>
#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnvironnementFuzz& env = Environnement_Fuzz();
    const QString dossier = env.racine + QStringLiteral("afm/");
    // The metrics of the current font (Helvetica) and of a font named by its file.
    const QByteArray octets = Octets(data, size);
    if (!Ecrire_Fichier_Fuzz(dossier + QStringLiteral("Helvetica.afm"), octets)) return 0;

    KelvoPDF pdf;
    pdf.PDFLoadAfm(dossier);
    FUZZ_VERIFIER(pdf.PDFFontList() == QStringList{QStringLiteral("Helvetica")}, pdf.PDFFontList().join(u' '));
    pdf.PDFSetCreationDate(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 5)));
    pdf.PDFFileName(env.racine + QStringLiteral("afm.pdf"));
    pdf.PDFSetUnit(0);
    pdf.PDFSetFont(0, 12);
    const QString texte = QStringLiteral("Kordavin : étiquette € œ ß ÿ \x01 ~ 0123456789");
    for (int taille : {0, 1, 12, 400}) {
        const double l = pdf.PDFGetStringWidth(texte, QString(), taille);
        FUZZ_VERIFIER(std::isfinite(l), QString::number(l));
    }
    pdf.PDFBeginDoc();
    pdf.PDFCell(texte + texte + texte, 10, 10, 200, 14);
    pdf.PDFTextOut(texte, 10, 40);
    pdf.PDFEndDoc();
    return 0;
}
