// One full redraw of a dense label (six pictograms, product name, three components, 25 H and
// P statements in French then English, protection row, barcode) on a 105 x 148 mm label at
// screen resolution, against drawing the same final strings and pictures with plain QPainter
// calls. The ratio of the two is the cost of the layout on top of the painting.

#include "../tests/label_render/EtiquetteExemple.h"

#include "label_render/DessinEtiquette.h"
#include "platform/SurfaceMm.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr double kDpi = 96;
constexpr double kPxParMm = kDpi / 25.4;

QImage nouvelleImage(double largeurMm, double hauteurMm) {
    QImage img(int(largeurMm * kPxParMm) + 1, int(hauteurMm * kPxParMm) + 1, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(kDpi / 0.0254));
    img.setDotsPerMeterY(qRound(kDpi / 0.0254));
    return img;
}

// state.range(0) = 1: the measured string widths are forgotten before each redraw (the first
// drawing of a label); 0: they are kept, as when one field changes between two redraws.
void BM_RedessinEtiquette(benchmark::State& state) {
    const DonneesEtiquette modele = Etiquette_Exemple();
    QImage img = nouvelleImage(110, 400);
    const bool froid = state.range(0) == 1;
    for (auto _ : state) {
        if (froid) {
            state.PauseTiming();
            SurfaceMm::viderCaches();
            state.ResumeTiming();
        }
        DonneesEtiquette d = modele;
        ResultatDessin r;
        SurfaceMm s(&img);
        s.ScaleWidth = d.largeur;
        s.ScaleHeight = 400;
        s.Cls();
        Dessiner_Etiquette(s, d, r);
        benchmark::DoNotOptimize(r.hauteurAtteinte);
    }
}
BENCHMARK(BM_RedessinEtiquette)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same strings, fonts, places and pictures, painted directly.
void BM_PeintureSeule(benchmark::State& state) {
    DonneesEtiquette d = Etiquette_Exemple();
    std::vector<TraceSurface> traces;
    {
        SurfaceMm s;
        s.setEnregistrement(true);
        ResultatDessin r;
        Dessiner_Etiquette(s, d, r);
        traces = s.traces();
    }
    // Pictures already scaled to their size, as the surface keeps them between redraws.
    std::map<size_t, QImage> images;
    QHash<QString, QImage> parNom;
    for (const QString& f : d.pictoFichier) parNom.insert(QFileInfo(f).fileName(), QImage(f));
    for (const char* n : kNomsProtections) {
        const QString f = d.dossierPictogrammes + QStringLiteral("PO_") + QLatin1String(n) + QStringLiteral(".jpg");
        parNom.insert(QFileInfo(f).fileName(), QImage(f));
    }
    parNom.insert(QStringLiteral("code-barres"), d.codeBarre);
    for (size_t i = 0; i < traces.size(); ++i) {
        const TraceSurface& t = traces[i];
        if (t.genre != TraceSurface::Image) continue;
        images[i] = parNom.value(t.texte).scaled(qRound(t.rect.width() * kPxParMm), qRound(t.rect.height() * kPxParMm),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImage img = nouvelleImage(110, 400);
    for (auto _ : state) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.fillRect(QRectF(0, 0, d.largeur * kPxParMm, 400 * kPxParMm), Qt::white);
        for (size_t i = 0; i < traces.size(); ++i) {
            const TraceSurface& t = traces[i];
            const QPointF o(t.rect.left() * kPxParMm, t.rect.top() * kPxParMm);
            switch (t.genre) {
            case TraceSurface::Texte: {
                QFont f(t.police);
                f.setPointSizeF(t.taille);
                f.setBold(t.gras);
                f.setItalic(t.italique);
                f.setHintingPreference(QFont::PreferNoHinting);
                p.setFont(f);
                p.setPen(CouleurDepuisVB(t.couleur));
                p.drawText(QPointF(o.x(), o.y() + QFontMetricsF(f, &img).ascent()), t.texte);
                break;
            }
            case TraceSurface::Ligne:
                p.setPen(CouleurDepuisVB(t.couleur));
                p.drawLine(o, QPointF(t.rect.right() * kPxParMm, t.rect.bottom() * kPxParMm));
                break;
            case TraceSurface::Cadre:
                p.setPen(QPen(CouleurDepuisVB(t.couleur), 3));
                p.drawRect(QRectF(o, t.rect.size() * kPxParMm));
                break;
            case TraceSurface::Image:
                p.drawImage(o, images[i]);
                break;
            }
        }
    }
}
BENCHMARK(BM_PeintureSeule)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the ratio of the two.
class Rapport : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) temps[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> temps;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Rapport rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    const auto peinture = rapport.temps.find("BM_PeintureSeule");
    const auto chaud = rapport.temps.find("BM_RedessinEtiquette/0"), froid = rapport.temps.find("BM_RedessinEtiquette/1");
    if (peinture != rapport.temps.end() && peinture->second > 0) {
        if (chaud != rapport.temps.end())
            std::printf("Redraw ratio (layout and painting / painting alone), after a change: %.2f (aim: under 3)\n",
                        chaud->second / peinture->second);
        if (froid != rapport.temps.end())
            std::printf("Redraw ratio, first drawing (no widths measured yet): %.2f\n", froid->second / peinture->second);
    }
    benchmark::Shutdown();
    return 0;
}
