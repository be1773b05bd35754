// Cost of building and drawing the label's barcode picture: a PDF417 of 300 characters
// against an EAN-13, and the ratio of the two, measured side by side.

#include "entrelace.h"
#include "label_render/Code_Barre.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>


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

// Each round builds the PDF417, then the EAN-13 right after: the figure is the median of
// the rounds' ratios.
void BM_PDF417_300(benchmark::State& etat)
{
    const DonneesCodeBarre d = pdf417();
    const DonneesCodeBarre e = ean13();
    banc::Rapports r;
    for (auto _ : etat) {
        const double pdf = banc::ns([&] { benchmark::DoNotOptimize(Dessiner_Code_Barre(d)); });
        etat.PauseTiming();
        r.ajouter(pdf, banc::ns([&] { benchmark::DoNotOptimize(Dessiner_Code_Barre(e)); }));
        etat.ResumeTiming();
    }
    banc::annoncer(etat, "PDF417_300/EAN13", r);
}
BENCHMARK(BM_PDF417_300);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    banc::imprimer_figures();
    benchmark::Shutdown();
    return 0;
}
