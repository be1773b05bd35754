// Cost of writing a data-sheet-like PDF with KelvoPDF (20 pages of word-wrapped cells, about
// 60,000 characters) against writing the same bytes with QFile, printed as the counter
// ratio_QFile.
#include "pdf/KelvoPDF.h"
#include "platform/dossiers.h"

#include "principal_qt.h"
#include "texte_banc.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {


qint64 ecrireDocument(const QString& fichier) {
    KelvoPDF pdf;
    pdf.PDFLoadAfm(Chemin_Programme() + QStringLiteral("Fonts"));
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

// Both measures write the document once per iteration; the QFile time is taken inside the same
// run, so the ratio compares like with like.
void BM_KelvoPDF(benchmark::State& state) {
    const QString fichier = Dossier_Banc().filePath(QStringLiteral("kelvo.pdf"));
    const QString copie = Dossier_Banc().filePath(QStringLiteral("qfile.pdf"));
    qint64 caracteres = 0, nsKelvo = 0, nsQFile = 0;
    QByteArray octets;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        caracteres = ecrireDocument(fichier);
        nsKelvo += t.nsecsElapsed();
        state.PauseTiming();
        QFile lu(fichier);
        lu.open(QIODevice::ReadOnly);
        octets = lu.readAll();
        lu.close();
        state.ResumeTiming();
        t.restart();
        QFile f(copie);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
        f.close();
        nsQFile += t.nsecsElapsed();
    }
    state.counters["caracteres"] = static_cast<double>(caracteres);
    state.counters["octets"] = static_cast<double>(octets.size());
    state.counters["ratio_QFile"] = nsQFile > 0 ? static_cast<double>(nsKelvo) / static_cast<double>(nsQFile) : 0;
}

}  // namespace

BENCHMARK(BM_KelvoPDF)->Unit(benchmark::kMillisecond);

KORDAVIN_BENCHMARK_MAIN()
