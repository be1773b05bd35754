// Cost of writing a data-sheet-like PDF with KelvoPDF (20 pages of word-wrapped cells, about
// 60,000 characters) against writing the same bytes with QFile; the ratio is printed at the end.
#include "pdf/KelvoPDF.h"
#include "platform/dossiers.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>

namespace {

QTemporaryDir* g_dossier = nullptr;

QString paragraphe(int n) {
    static const char* const mots[] = {"Conserver", "le", "récipient", "bien", "fermé", "dans", "un", "endroit", "frais",
                                       "et", "sec", "à", "l'écart", "des", "sources", "d'ignition", "Éviter", "tout",
                                       "contact", "avec", "la", "peau", "les", "yeux", "porter", "des", "gants",
                                       "appropriés", "(nitrile)", "œil", "coût", "10", "€", "mg/m3"};
    constexpr int nombre = sizeof(mots) / sizeof(mots[0]);
    QString t;
    for (int i = 0; t.size() < 500; ++i) t += QString::fromUtf8(mots[(i * 7 + n * 3) % nombre]) + QLatin1Char(' ');
    return t.trimmed();
}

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
            const QString texte = paragraphe(page * 6 + c);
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
    const QString fichier = g_dossier->filePath(QStringLiteral("kelvo.pdf"));
    qint64 caracteres = 0;
    for (auto _ : state) caracteres = ecrireDocument(fichier);
    state.counters["characters"] = static_cast<double>(caracteres);
}

void BM_QFile(benchmark::State& state) {
    const QString modele = g_dossier->filePath(QStringLiteral("modele.pdf"));
    ecrireDocument(modele);
    QFile m(modele);
    m.open(QIODevice::ReadOnly);
    const QByteArray octets = m.readAll();
    const QString fichier = g_dossier->filePath(QStringLiteral("qfile.pdf"));
    for (auto _ : state) {
        QFile f(fichier);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
        f.close();
    }
    state.counters["bytes"] = static_cast<double>(octets.size());
}

BENCHMARK(BM_KelvoPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QFile)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of each benchmark for the ratio.
class RapportRatio : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> temps;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) temps[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    g_dossier = &dossier;
    benchmark::Initialize(&argc, argv);
    RapportRatio rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const auto k = rapport.temps.find("BM_KelvoPDF");
    const auto q = rapport.temps.find("BM_QFile");
    if (k != rapport.temps.end() && q != rapport.temps.end() && q->second > 0)
        std::cout << "KelvoPDF / QFile time ratio for the same bytes: " << k->second / q->second << std::endl;
    return 0;
}
