// Cost of building and drawing the label's barcode picture: a PDF417 of 300 characters
// against an EAN-13, and the ratio of the two.

#include "label_render/Code_Barre.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <unistd.h>
#include <string>

namespace {

DonneesCodeBarre ean13()
{
    DonneesCodeBarre d;
    d.type = kEAN13;
    d.ean13 = QStringLiteral("400638133393");
    return d;
}

DonneesCodeBarre pdf417()
{
    DonneesCodeBarre d;
    d.type = kPDF417;
    QString t;
    while (t.size() < 300)
        t += QStringLiteral("Acétone CAS 67-64-1, CE 200-662-2, H225 H319 H336 EUH066; lot 2026/12 ");
    d.textePDF = t.left(300);
    return d;
}

void BM_EAN13(benchmark::State& etat)
{
    const DonneesCodeBarre d = ean13();
    for (auto _ : etat)
        benchmark::DoNotOptimize(Dessiner_Code_Barre(d));
}
BENCHMARK(BM_EAN13);

void BM_PDF417_300(benchmark::State& etat)
{
    const DonneesCodeBarre d = pdf417();
    for (auto _ : etat)
        benchmark::DoNotOptimize(Dessiner_Code_Barre(d));
}
BENCHMARK(BM_PDF417_300);

// Keeps the time per iteration of each run to print the ratio after the table.
class Rapport : public benchmark::ConsoleReporter {
public:
    Rapport() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            temps[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> temps;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    if (rapport.temps.count("BM_EAN13") && rapport.temps.count("BM_PDF417_300") && rapport.temps["BM_EAN13"] > 0)
        std::printf("PDF417 of 300 characters / EAN-13 (encode and draw): %.1f\n",
                    rapport.temps["BM_PDF417_300"] / rapport.temps["BM_EAN13"]);
    benchmark::Shutdown();
    return 0;
}
