#include "KordavinTest.h"
#include "OutilsPdf.h"
#include "Proprietes.h"

#include "platform/SurfaceMm.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

namespace {

constexpr double kDpi = 127;  // 5 pixels per millimetre

QImage image(double largeurMm, double hauteurMm) {
    QImage img(int(largeurMm * 5), int(hauteurMm * 5), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(qRound(kDpi / 0.0254));
    img.setDotsPerMeterY(qRound(kDpi / 0.0254));
    img.fill(Qt::white);
    return img;
}

void dessiner(SurfaceMm& s) {
    s.ScaleWidth = 40;
    s.ScaleHeight = 30;
    s.Cls();
    s.setFontName(QStringLiteral("Tahoma"));
    s.setFontSize(9);
    s.CurrentX = 2;
    s.CurrentY = 3;
    s.Print(QStringLiteral("Danger"));
    s.DrawWidth = 2;
    s.Line(1, 12, 30, 12, 0);
    s.Box(5, 15, 20, 25, 255, true);
    QImage rouge(8, 8, QImage::Format_RGB32);
    rouge.fill(Qt::blue);
    s.PaintPicture(rouge, 25, 15, 10, 10, QStringLiteral("bleu"));
}

TEST(SurfaceMm, MeasuresInMillimetresAndPrintsLineByLine) {
    SurfaceMm s;
    s.setFontName(QStringLiteral("Tahoma"));
    s.setFontSize(10);
    const double h = s.TextHeight(QString());
    // A 10 point line is a little more than 10/72 inch high.
    EXPECT_GT(h, 0.9 * 10 * 25.4 / 72);
    EXPECT_LT(h, 1.5 * 10 * 25.4 / 72);
    EXPECT_DOUBLE_EQ(s.TextHeight(QStringLiteral("a\r\nb\r\nc")), 3 * h);
    EXPECT_DOUBLE_EQ(s.TextWidth(QStringLiteral("ab\r\nabcd")), s.TextWidth(QStringLiteral("abcd")));
    EXPECT_NEAR(s.TextWidth(QStringLiteral("abab")), 2 * s.TextWidth(QStringLiteral("ab")), 0.05);
    s.setFontSize(20);
    EXPECT_NEAR(s.TextHeight(QString()), 2 * h, 0.1 * h);

    s.setEnregistrement(true);
    s.setFontSize(10);
    s.CurrentX = 20;
    s.CurrentY = 5;
    s.Print(QStringLiteral("un\r\n   deux"));
    ASSERT_EQ(s.traces().size(), 2u);
    EXPECT_EQ(s.traces()[0].rect.topLeft(), QPointF(20, 5));
    // Further lines start at the left edge: their leading blanks make the indent.
    EXPECT_EQ(s.traces()[1].rect.topLeft(), QPointF(0, 5 + h));
    EXPECT_EQ(s.traces()[1].texte, QStringLiteral("   deux"));
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_DOUBLE_EQ(s.CurrentY, 5 + 2 * h);
    // Sizes are never zero or negative.
    s.setFontSize(-3);
    EXPECT_GT(s.FontSize(), 0);
}

TEST(SurfaceMm, DrawsWhatItRecords) {
    QImage img = image(40, 30);
    SurfaceMm s(&img);
    s.setEnregistrement(true);
    dessiner(s);
    const auto& t = s.traces();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].genre, TraceSurface::Texte);
    EXPECT_EQ(t[3].genre, TraceSurface::Image);
    // The filled red box and the picture are where they were recorded.
    EXPECT_EQ(QColor(img.pixel(int(12 * 5), int(20 * 5))), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(int(30 * 5), int(20 * 5))), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(int(37 * 5), int(20 * 5))), QColor(Qt::white));
    // Some ink inside the text's box, none just below it.
    const QRectF r = t[0].rect;
    int encre = 0;
    for (int y = int(r.top() * 5); y < int(r.bottom() * 5); ++y)
        for (int x = int(r.left() * 5); x < int(r.right() * 5); ++x) encre += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(encre, 20);
}

TEST(SurfaceMm, PlacementShiftsAndScalesTheWholeDrawing) {
    // The same drawing at (0, 0) and at (4, 6) mm of a page gives the same pixels, shifted.
    QImage a = image(40, 30);
    QImage b = image(50, 40);
    {
        SurfaceMm s(&a);
        dessiner(s);
    }
    {
        SurfaceMm s(&b);
        s.setPlacement(4, 6, 1);
        dessiner(s);
    }
    const QImage decoupe = b.copy(20, 30, a.width(), a.height());
    int differences = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differences += std::abs(qGray(decoupe.pixel(x, y)) - qGray(a.pixel(x, y))) > 2;  // rounding of edges
    EXPECT_EQ(differences, 0);

    // At scale 2 the red box covers twice the lengths.
    QImage c = image(90, 70);
    {
        SurfaceMm s(&c);
        s.setPlacement(0, 0, 2);
        SurfaceMm temoin;
        temoin.setFontSize(9);
        s.setFontSize(9);
        EXPECT_NEAR(s.TextWidth(QStringLiteral("Danger")), temoin.TextWidth(QStringLiteral("Danger")), 0.2);
        dessiner(s);
    }
    // 10 pixels per label millimetre: the box from (5, 15) to (20, 25) mm.
    EXPECT_EQ(QColor(c.pixel(6 * 10, 16 * 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(c.pixel(19 * 10, 24 * 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(c.pixel(21 * 10, 26 * 10)), QColor(Qt::white));
}

TEST(SurfaceMm, TextMeasuresTheSameOnEveryDeviceAndScaleAndIsDrawnAsMeasured) {
    const QString t = QStringLiteral("Toxique en cas d'ingestion. H311 Toxique par contact cutané.");
    QImage ecran = image(200, 20);  // 127 dpi
    QImage fin(1, 1, QImage::Format_RGB32);
    fin.setDotsPerMeterX(qRound(1200 / 0.0254));
    fin.setDotsPerMeterY(qRound(1200 / 0.0254));
    SurfaceMm rien, surEcran(&ecran), surFin(&fin), double_;
    double_.setPlacement(0, 0, 2);
    for (SurfaceMm* s : {&rien, &surEcran, &surFin, &double_}) {
        s->setFontName(QStringLiteral("Tahoma"));
        s->setFontSize(7);
    }
    // Screen, paper and any scale break a text at the same places.
    for (SurfaceMm* s : {&surEcran, &surFin, &double_}) {
        EXPECT_DOUBLE_EQ(s->TextWidth(t), rien.TextWidth(t));
        EXPECT_DOUBLE_EQ(s->TextHeight(t), rien.TextHeight(t));
    }
    // On a screen-resolution picture the ink ends where the measure says (within a pixel).
    surEcran.CurrentX = 2;
    surEcran.CurrentY = 2;
    surEcran.Print(t);
    int droite = 0;
    for (int y = 0; y < ecran.height(); ++y)
        for (int x = 0; x < ecran.width(); ++x)
            if (qGray(ecran.pixel(x, y)) < 160) droite = std::max(droite, x + 1);
    EXPECT_NEAR(droite / 5.0, 2 + surEcran.TextWidth(t), 0.4);
}

// The ascent and descent a font file gives Windows: usWinAscent and usWinDescent of its OS/2
// table, in font units, with the font's units per em (head table). Read from the file's bytes.
struct HauteursFichier {
    double em = 0, haut = 0, bas = 0;
};
HauteursFichier Lire_Hauteurs_Fichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray d = f.readAll();
    auto u16 = [&d](qsizetype i) { return (quint8(d[i]) << 8) | quint8(d[i + 1]); };
    auto u32 = [&](qsizetype i) { return (quint32(u16(i)) << 16) | quint32(u16(i + 2)); };
    HauteursFichier h;
    for (int t = 0, n = u16(4); t < n; ++t) {
        const qsizetype e = 12 + 16 * t;
        const QByteArray nom = d.mid(e, 4);
        const qsizetype o = u32(e + 8);
        if (nom == "head") h.em = u16(o + 18);
        if (nom == "OS/2") h.haut = u16(o + 74), h.bas = u16(o + 76);
    }
    return h;
}

// A line of text is as high as Windows makes it: the font's Windows ascent plus its Windows
// descent, where the ascent keeps the room the accents of the capitals are drawn in. Tahoma's
// file also holds a shorter typographic ascent, a quarter of an em less; lines measured with it
// let a large name's accents reach into the line above. The text's baseline is at the top of
// its line plus that ascent, and the accents of capitals stay inside the line.
TEST(SurfaceMm, LineHeightAndBaselineAreTheFontsWindowsAscentAndDescent) {
    struct Cas {
        const char* famille;
        bool gras;
        const char* fichier;
    };
    const Cas cas[] = {
        {"Tahoma", false, "/usr/share/wine/fonts/tahoma.ttf"},
        {"Tahoma", true, "/usr/share/wine/fonts/tahomabd.ttf"},
        {"Arial", false, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"},
        {"Times New Roman", true, "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"},
    };
    const double dpi = 600, pixelsParMm = dpi / 25.4;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.famille) + (c.gras ? " bold" : ""));
        const HauteursFichier f = Lire_Hauteurs_Fichier(QString::fromLatin1(c.fichier));
        ASSERT_GT(f.em, 0);
        ASSERT_GT(f.haut, f.em * 0.8);
        for (const double taille : {7.0, 24.0}) {
            SCOPED_TRACE(taille);
            const double emMm = taille * 25.4 / 72;
            QImage img(int(60 * pixelsParMm), int(20 * pixelsParMm), QImage::Format_RGB32);
            img.setDotsPerMeterX(qRound(dpi / 0.0254));
            img.setDotsPerMeterY(qRound(dpi / 0.0254));
            img.fill(Qt::white);
            SurfaceMm s(&img);
            s.setFontName(QString::fromLatin1(c.famille));
            s.setFontBold(c.gras);
            s.setFontSize(taille);
            EXPECT_NEAR(s.TextHeight(QString()), (f.haut + f.bas) / f.em * emMm, 1e-3);
            EXPECT_NEAR(s.TextHeight(QStringLiteral("ÉTHANOL\r\nHAŸ")), 2 * (f.haut + f.bas) / f.em * emMm, 2e-3);
            const double haut = 4;
            s.CurrentX = 1;
            s.CurrentY = haut;
            s.Print(QStringLiteral("ÉHÂÎŸ"));
            int premiere = img.height(), derniere = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) premiere = std::min(premiere, y), derniere = std::max(derniere, y);
            ASSERT_GE(derniere, 0);
            // No letter of the text descends below the baseline.
            EXPECT_NEAR((derniere + 1) / pixelsParMm, haut + f.haut / f.em * emMm, 1.5 / pixelsParMm);
            EXPECT_GE(premiere / pixelsParMm, haut - 1 / pixelsParMm);
        }
    }
}

TEST(SurfaceMm, PicturePaintedPixelForPixelOnTheDeviceGrid) {
    QImage img = image(40, 30);
    QImage motif(7, 3, QImage::Format_RGB32);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 3; ++y) motif.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    {
        SurfaceMm s(&img);
        s.setPlacement(0.13, 0, 1.7);
        const QSizeF taille = s.PaintPicturePixels(motif, 2.05, 3, QStringLiteral("barres"));
        EXPECT_DOUBLE_EQ(s.PixelsParMm(), 5 * 1.7);
        EXPECT_DOUBLE_EQ(taille.width(), 7 / s.PixelsParMm());
    }
    // Drawn from (0.13 + 1.7 x 2.05) x 5 = 18.1, moved to pixel 18: each picture pixel is one
    // device pixel, sharp.
    const int x0 = 18, y0 = int(std::round(3 * 1.7 * 5));
    for (int x = 0; x < 7; ++x) EXPECT_EQ(qGray(img.pixel(x0 + x, y0 + 1)), x % 2 ? 0 : 255) << x;
}

// Every kind of painting, with a zone, turned text, a filled and an outlined box and both
// ways of painting a picture, at a placement that shifts and scales.
void dessinerTout(SurfaceMm& s) {
    s.setPlacement(0.37, 0.21, 1.3);
    dessiner(s);
    s.DebutZone(3, 5, 22, 9);
    s.CurrentX = 1;
    s.CurrentY = 5;
    s.setFontItalic(true);
    s.setForeColor(0x0000C0);
    s.Print(QStringLiteral("Texte coupé au bord de sa zone, bien plus long qu'elle\r\nseconde ligne"));
    s.FinZone();
    s.setFontAngle(30);
    s.CurrentX = 10;
    s.CurrentY = 28;
    s.Print(QStringLiteral("Tourné"));
    s.setFontAngle(0);
    s.Box(2, 2, 38, 28, 0x00FF00, false);
    QImage motif(5, 2, QImage::Format_RGB32);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 2; ++y) motif.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    s.PaintPicturePixels(motif, 30.05, 27, QStringLiteral("barres"));
}

TEST(SurfaceMm, DeferredPaintingPaintsTheSamePixelsAndNothingUntilAsked) {
    QImage direct = image(60, 45), differe = image(60, 45), abandonne = image(60, 45);
    const QImage blanc = image(60, 45);
    std::vector<TraceSurface> tracesDirectes, tracesDifferees;
    {
        SurfaceMm s(&direct);
        s.setEnregistrement(true);
        dessinerTout(s);
        tracesDirectes = s.traces();
    }
    {
        SurfaceMm s(&differe);
        s.setEnregistrement(true);
        s.setPeintureDifferee(true);
        dessinerTout(s);
        tracesDifferees = s.traces();
        // Laid out, measured and recorded, but not painted yet.
        EXPECT_EQ(differe, blanc);
        s.PeindreDiffere();
    }
    EXPECT_NE(direct, blanc);
    EXPECT_EQ(differe, direct);
    ASSERT_EQ(tracesDifferees.size(), tracesDirectes.size());
    for (size_t i = 0; i < tracesDirectes.size(); ++i) {
        EXPECT_EQ(tracesDifferees[i].rect, tracesDirectes[i].rect) << i;
        EXPECT_EQ(tracesDifferees[i].texte, tracesDirectes[i].texte) << i;
    }
    {
        // A deferred drawing the surface takes with it is never painted.
        SurfaceMm s(&abandonne);
        s.setPeintureDifferee(true);
        dessinerTout(s);
    }
    EXPECT_EQ(abandonne, blanc);
}

class SurfaceMmPdf : public KordavinTest {};

TEST_F(SurfaceMmPdf, PrintsOnAPrinterDevice) {
    const QString pdf = chemin(QStringLiteral("etiquette.pdf"));
    {
        QPdfWriter w(pdf);
        w.setResolution(600);
        SurfaceMm s(&w);
        s.setPlacement(20, 30, 1.5);
        dessiner(s);
    }
    EXPECT_TRUE(Texte_Pdf(pdf).contains(QStringLiteral("Danger")));
}

// A tab in a label's text is laid out as a blank (the label knows no tab stops): measured as
// one, recorded and painted as one, on a picture and on a printer alike.
TEST_F(SurfaceMmPdf, ATabIsLaidOutAsABlank) {
    auto peindre = [](QPaintDevice* d, const QString& t, std::vector<TraceSurface>* traces, double* largeur) {
        SurfaceMm s(d);
        s.setEnregistrement(true);
        s.ScaleWidth = 40;
        s.ScaleHeight = 30;
        s.Cls();
        s.setFontName(QStringLiteral("Tahoma"));
        s.setFontSize(9);
        if (largeur) *largeur = s.TextWidth(t);
        s.CurrentX = 2;
        s.CurrentY = 3;
        s.Print(t);
        if (traces) *traces = s.traces();
    };
    std::vector<TraceSurface> traces;
    double avecTab = 0, avecBlanc = 0, sansRien = 0;
    QImage tab = image(40, 30), blanc = image(40, 30);
    peindre(&tab, QStringLiteral("mi\tlieu\r\nR\tS T"), &traces, &avecTab);
    peindre(&blanc, QStringLiteral("mi lieu\r\nR S T"), nullptr, &avecBlanc);
    peindre(nullptr, QStringLiteral("milieu\r\nRS T"), nullptr, &sansRien);
    EXPECT_DOUBLE_EQ(avecTab, avecBlanc);
    EXPECT_GT(avecTab, sansRien);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].texte, QStringLiteral("mi lieu"));
    EXPECT_EQ(traces[1].texte, QStringLiteral("R S T"));
    EXPECT_TRUE(tab == blanc);
    const QString pdf = chemin(QStringLiteral("tabulation.pdf"));
    {
        QPdfWriter w(pdf);
        w.setResolution(600);
        peindre(&w, QStringLiteral("mi\tlieu\r\nRouge\tSable"), nullptr, nullptr);
    }
    const QString lu = Texte_Pdf(pdf);
    EXPECT_TRUE(lu.contains(QStringLiteral("mi lieu"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("Rouge Sable"))) << lu.toStdString();
}

// A tab in a label's text is laid out as a blank, at every resolution (the screen's, a 300 or
// 600 dpi printer's): over generated texts of words, blanks, tabs and line breaks, the text is
// measured, recorded and painted exactly as the same text with each tab replaced by a blank
// (that other text measured and painted by the same calls: the expected values never come
// from the tab's own handling), and a tab is never measured as nothing: a line with a tab is
// wider than the same line without it.
PROPRIETE_F(SurfaceMmProprietes, SurfaceMmPdf, UneTabulationSeMesureEtSePeintCommeUnBlanc, 30, 1000) {
    const auto morceau = rc::gen::element<std::string>("a", "W", "mot", "\t", "\t\t", " ", "\r\n", "i", ".");
    const auto pieces = *rc::gen::container<std::vector<std::string>>(*rc::gen::inRange(1, 9), morceau);
    QString texte;
    for (const std::string& p : pieces) texte += QString::fromLatin1(p);
    const int dpi = *rc::gen::element(96, 127, 300, 600);
    const double taille = *rc::gen::element(6.0, 9.0, 14.0);
    const QString police = *rc::gen::element(QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Courier New"));
    QString blancs = texte;
    blancs.replace(u'\t', u' ');
    QString sans = texte;
    sans.remove(u'\t');

    struct Rendu {
        QImage img;
        std::vector<TraceSurface> traces;
        double largeur = 0, largeurPremiere = 0;
    };
    const auto rendre = [&](const QString& t) {
        Rendu r;
        r.img = QImage(int(40 * dpi / 25.4), int(30 * dpi / 25.4), QImage::Format_ARGB32_Premultiplied);
        r.img.setDotsPerMeterX(qRound(dpi / 0.0254));
        r.img.setDotsPerMeterY(qRound(dpi / 0.0254));
        r.img.fill(Qt::white);
        SurfaceMm s(&r.img);
        s.setEnregistrement(true);
        s.ScaleWidth = 40;
        s.ScaleHeight = 30;
        s.Cls();
        s.setFontName(police);
        s.setFontSize(taille);
        r.largeur = s.TextWidth(t);
        r.largeurPremiere = s.TextWidth(t.section(QStringLiteral("\r\n"), 0, 0));
        s.CurrentX = 1;
        s.CurrentY = 2;
        s.Print(t);
        r.traces = s.traces();
        return r;
    };
    const Rendu tab = rendre(texte), blanc = rendre(blancs);
    RC_ASSERT(tab.largeur == blanc.largeur);
    RC_ASSERT(tab.traces.size() == blanc.traces.size());
    for (size_t i = 0; i < tab.traces.size(); ++i) {
        RC_ASSERT(tab.traces[i].texte == blanc.traces[i].texte);
        RC_ASSERT(tab.traces[i].rect == blanc.traces[i].rect);
    }
    RC_ASSERT(tab.img == blanc.img);
    const QString premiere = texte.section(QStringLiteral("\r\n"), 0, 0);
    if (premiere.contains(u'\t')) RC_ASSERT(tab.largeurPremiere > rendre(sans).largeurPremiere);
}

}  // namespace

// A picture that carries a pixel ratio (a barcode picture made for its size on the screen) is
// drawn at the size asked, on an image as on the screen: the ratio shrank it by as much.
TEST(SurfaceMm, APictureCarryingAPixelRatioIsDrawnAtTheSizeAsked) {
    for (const double ratio : {1.0, 3.2}) {
        SCOPED_TRACE(ratio);
        QImage noire(40, 20, QImage::Format_RGB32);
        noire.fill(Qt::black);
        noire.setDevicePixelRatio(ratio);
        QImage img = image(40, 30);
        {
            SurfaceMm s(&img);
            s.ScaleWidth = 40;
            s.ScaleHeight = 30;
            s.Cls();
            s.PaintPicture(noire, 4, 5, 20, 10, QStringLiteral("noire"));
        }
        int gauche = img.width(), droite = -1, haut = img.height(), bas = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    gauche = std::min(gauche, x), droite = std::max(droite, x);
                    haut = std::min(haut, y), bas = std::max(bas, y);
                }
        // 5 pixels per millimetre: 100 x 50 pixels from (20, 25).
        EXPECT_EQ(gauche, 20);
        EXPECT_EQ(haut, 25);
        EXPECT_EQ(droite - gauche + 1, 100);
        EXPECT_EQ(bas - haut + 1, 50);
    }
}
