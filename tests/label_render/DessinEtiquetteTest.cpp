#include "EtiquetteExemple.h"
#include "KordavinTest.h"

#include "label_render/DessinEtiquette.h"
#include "label_render/Etiquettes_chimie.h"
#include "platform/SurfaceMm.h"

#include <QDir>
#include <QImage>

namespace {

// Output folder for pictures a person can look at.
QString dossierSortie() {
    const QString d = QDir::currentPath() + QStringLiteral("/label_render_png/");
    QDir().mkpath(d);
    return d;
}

// Draws a label on a white picture at `dpi`, recording, and saves it as PNG.
ResultatDessin dessinerPng(DonneesEtiquette& d, const QString& nom, std::vector<TraceSurface>* traces = nullptr) {
    const double dpi = 200;
    ResultatDessin r;
    {
        // First pass on nothing to learn the size the label takes.
        SurfaceMm mesure;
        DonneesEtiquette essai = d;
        Dessiner_Etiquette(mesure, essai, r);
    }
    const int hauteur = std::max<double>(r.hauteurAtteinte + 1, d.hauteur);
    QImage img(int(r.largeur * dpi / 25.4) + 1, int(hauteur * dpi / 25.4) + 1, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    {
        SurfaceMm s(&img);
        s.setEnregistrement(true);
        Dessiner_Etiquette(s, d, r);
        s.DrawWidth = 1;
        s.Box(0, 0, r.largeur, hauteur, 0xC0C0C0, false);
        if (traces) *traces = s.traces();
    }
    img.save(dossierSortie() + nom + QStringLiteral(".png"));
    return r;
}

class DessinEtiquette : public KordavinTest {};

TEST_F(DessinEtiquette, DenseLabelStaysInsideItsWidthAndGrowsInHeight) {
    DonneesEtiquette d = Etiquette_Exemple();
    std::vector<TraceSurface> traces;
    const ResultatDessin r = dessinerPng(d, QStringLiteral("dense_105x148"), &traces);
    EXPECT_TRUE(r.imagesManquantes.isEmpty()) << r.imagesManquantes.join(u',').toStdString();
    EXPECT_TRUE(r.symbolesInconnus.isEmpty());
    EXPECT_EQ(r.largeur, 105);
    for (const TraceSurface& t : traces) {
        if (t.genre == TraceSurface::Cadre && t.rect.left() == 0) continue;  // the test's own border
        EXPECT_GE(t.rect.left(), -0.01) << t.texte.toStdString();
        EXPECT_LE(t.rect.right(), 105 + 0.01) << t.texte.toStdString();
        EXPECT_GE(t.rect.top(), 0.0) << t.texte.toStdString();
        EXPECT_LE(t.rect.bottom(), r.hauteurAtteinte + 0.01) << t.texte.toStdString();
    }
}

}  // namespace
