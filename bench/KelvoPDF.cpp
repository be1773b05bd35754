// Cost of writing a data-sheet-like PDF with KelvoPDF (20 pages of word-wrapped cells, about
// 60,000 characters) against writing the same bytes the same way (temporary file, sync,
// rename), measured side by side.
#include "pdf/KelvoPDF.h"
#include "platform/dossiers.h"

#include "principal_qt.h"
#include "texte_banc.h"

#include <QTemporaryDir>

namespace {


qint64 ecrireDocument(const QString& fichier) {
    KelvoPDF pdf(Chemin_Programme() + QStringLiteral("Fonts"));
    pdf.PDFSetCreationDate(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 5)));
    pdf.PDFTitle(QStringLiteral("Kordavin - banc d'essai"));
    pdf.PDFFileName(fichier);
    pdf.PDFSetUnit(0);
    pdf.PDFBeginDoc();
    qint64 caracteres = 0;
    for (int page = 1; page <= 20; ++page) {
        if (page > 1) {
            pdf.PDFEndPage();
            pdf.PDFNewPage();
        }
        pdf.PDFSetFont(0, 9);
        for (int c = 0; c < 6; ++c) {
            const QString texte = Paragraphe_Banc(page * 6 + c);
            caracteres += texte.size();
            pdf.PDFSetBorder(1);
            pdf.PDFSetAlignement(c % 2 == 0 ? 1 : 3);
            pdf.PDFCell(texte, 40, 60 + c * 120, 515, 11);
        }
    }
    pdf.PDFEndDoc();
    return caracteres;
}

void BM_KelvoPDF(benchmark::State& state) {
    const QString fichier = Dossier_Banc().filePath(QStringLiteral("kelvo.pdf"));
    qint64 caracteres = 0;
    Mesurer_Contre_QFile(state, "KelvoPDF/same_bytes_written", fichier, [&] { caracteres = ecrireDocument(fichier); },
                         "under 4");
    state.counters["caracteres"] = static_cast<double>(caracteres);
}

}  // namespace

BENCHMARK(BM_KelvoPDF)->Unit(benchmark::kMillisecond);

KORDAVIN_BENCHMARK_MAIN()
