// One full redraw of a dense label (six pictograms, product name, three components, 25 H and
// P statements in French then English, protection row, barcode) on a 105 x 148 mm label at
// screen resolution, against drawing the same final strings and pictures with plain QPainter
// calls, measured side by side. The ratio of the two is the cost of the layout on top of the
// painting, after a change (string widths known) and at the first drawing.

#include "../tests/label_render/EtiquetteExemple.h"
#include "entrelace.h"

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

// One redraw of the label through the label drawing.
void redessiner(const DonneesEtiquette& modele, QImage& img) {
    DonneesEtiquette d = modele;
    ResultatDessin r;
    SurfaceMm s(&img);
    s.ScaleWidth = d.largeur;
    s.ScaleHeight = 400;
    s.Cls();
    Dessiner_Etiquette(s, d, r);
    benchmark::DoNotOptimize(r.hauteurAtteinte);
}

// The same strings, fonts, places and pictures, painted directly with QPainter.
class PeintureSeule {
public:
    explicit PeintureSeule(const DonneesEtiquette& modele) : d(modele) {
        {
            SurfaceMm s;
            s.setEnregistrement(true);
            ResultatDessin r;
            DonneesEtiquette e = d;
            Dessiner_Etiquette(s, e, r);
            traces = s.traces();
        }
        // Pictures already scaled to their size, as the surface keeps them between redraws.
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
    }
    void peindre(QImage& img) const {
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
                p.drawImage(o, images.at(i));
                break;
            }
        }
    }

private:
    DonneesEtiquette d;
    std::vector<TraceSurface> traces;
    std::map<size_t, QImage> images;
};

// state.range(0) = 1: the measured string widths are forgotten before each redraw (the first
// drawing of a label); 0: they are kept, as when one field changes between two redraws. Each
// round redraws the label, then paints the same strings and pictures directly right after;
// the figure is the median of the rounds' ratios.
void BM_RedessinEtiquette(benchmark::State& state) {
    const DonneesEtiquette modele = Etiquette_Exemple();
    const PeintureSeule peinture(modele);
    QImage img = nouvelleImage(110, 400);
    const bool froid = state.range(0) == 1;
    banc::Rapports r;
    for (auto _ : state) {
        if (froid) {
            state.PauseTiming();
            SurfaceMm::viderCaches();
            state.ResumeTiming();
        }
        const double dessin = banc::ns([&] { redessiner(modele, img); });
        state.PauseTiming();
        r.ajouter(dessin, banc::ns([&] { peinture.peindre(img); }));
        state.ResumeTiming();
    }
    if (froid) banc::annoncer(state, "redraw/painting, first drawing", r, "under 4");
    else banc::annoncer(state, "redraw/painting, after a change", r, "under 3");
}
BENCHMARK(BM_RedessinEtiquette)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PeintureSeule(benchmark::State& state) {
    const PeintureSeule peinture(Etiquette_Exemple());
    QImage img = nouvelleImage(110, 400);
    for (auto _ : state) peinture.peindre(img);
}
BENCHMARK(BM_PeintureSeule)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    banc::imprimer_figures();
    benchmark::Shutdown();
    return 0;
}
