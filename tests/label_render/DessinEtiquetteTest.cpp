#include "DecodageZXing.h"
#include "EtiquetteExemple.h"
#include "KordavinTest.h"

#include "label_render/DessinEtiquette.h"
#include "label_render/Etiquettes_chimie.h"
#include "platform/SurfaceMm.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <QImage>
#include <cmath>
#include <memory>
#include "document/Etat.h"
#include "platform/dossiers.h"
#include "document/modINI.h"

namespace {

// Output folder for pictures a person can look at.
QString dossierSortie() {
    const QString d = QDir::currentPath() + QStringLiteral("/label_render_png/");
    QDir().mkpath(d);
    return d;
}

// Draws a label on a white picture at `dpi`, recording, and saves it as PNG.
// The label drawn at 200 dpi on white, with a grey border of its size.
QImage dessinerImage(DonneesEtiquette& d, ResultatDessin& r, std::vector<TraceSurface>* traces = nullptr) {
    const double dpi = 200;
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
    return img;
}

ResultatDessin dessinerPng(DonneesEtiquette& d, const QString& nom, std::vector<TraceSurface>* traces = nullptr) {
    ResultatDessin r;
    dessinerImage(d, r, traces).save(dossierSortie() + nom + QStringLiteral(".png"));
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

// Draws on nothing, recording.
struct Dessin {
    explicit Dessin(DonneesEtiquette& d) {
        s.setEnregistrement(true);
        Dessiner_Etiquette(s, d, r);
    }
    const TraceSurface* texte(const QString& t) const {
        for (const TraceSurface& x : s.traces())
            if (x.genre == TraceSurface::Texte && x.texte == t) return &x;
        return nullptr;
    }
    const TraceSurface* commencant(const QString& t) const {
        for (const TraceSurface& x : s.traces())
            if (x.genre == TraceSurface::Texte && x.texte.startsWith(t)) return &x;
        return nullptr;
    }
    std::vector<TraceSurface> images() const {
        std::vector<TraceSurface> v;
        for (const TraceSurface& x : s.traces())
            if (x.genre == TraceSurface::Image) v.push_back(x);
        return v;
    }
    SurfaceMm s;
    ResultatDessin r;
};

DonneesEtiquette etiquetteVide() {
    DonneesEtiquette d;
    for (size_t i = 0; i < 12; ++i) {
        static constexpr double tailles[12] = {14, 18, 7, 9, 7, 7, 7, 7, 7, 5, 8, 14};
        d.styles[i].taille = tailles[i];
        d.styles[i].gras = i == 1 || i == 11;
    }
    d.fichierPhrases = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
    d.dossierPictogrammes = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/");
    return d;
}

void placer(DonneesEtiquette& d, std::initializer_list<int> places) {
    for (int i : places) {
        d.pictoCode[size_t(i)] = QStringLiteral("sgh7");
        d.pictoFichier[size_t(i)] = d.dossierPictogrammes + QStringLiteral("exclam.jpg");
    }
}

// The barcode picture keeps its size and goes to the left edge of the text, or is centred on
// the label's width.
TEST_F(DessinEtiquette, BarcodeAtTheLeftEdgeOrCentred) {
    for (const bool centrer : {false, true}) {
        DonneesEtiquette d = etiquetteVide();
        d.largeur = 74;
        d.hauteur = 105;
        d.voirCodeBarre = d.codeBarrePresent = true;
        d.codeBarre = QImage(300, 100, QImage::Format_RGB32);
        d.codeBarre.fill(Qt::black);
        d.codeBarreLargeur = 30;
        d.codeBarreHauteur = 10;
        d.centrerCodeBarre = centrer;
        Dessin e(d);
        const auto im = e.images();
        ASSERT_EQ(im.size(), 1u) << centrer;
        EXPECT_EQ(im[0].texte, QStringLiteral("code-barres"));
        EXPECT_NEAR(im[0].rect.left(), centrer ? 22 : 1, 1e-9) << centrer;
        EXPECT_NEAR(im[0].rect.width(), 30, 1e-9);
        EXPECT_NEAR(im[0].rect.height(), 10, 1e-9);
    }
}

TEST_F(DessinEtiquette, BarcodeOnTheDrawnLabelStillReads) {
    DonneesEtiquette d = Etiquette_Exemple();
    dessinerPng(d, QStringLiteral("dense_lecture"));
    const QImage png(QDir::currentPath() + QStringLiteral("/label_render_png/dense_lecture.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(Decoder(png, ZXing::BarcodeFormat::PDF417).texte, QStringLiteral("Solution de methanol - REF-2044 - L123"));
}

TEST_F(DessinEtiquette, EveryCapacityClassAndOrientationFitsItsLabel) {
    for (int classe = 0; classe <= 3; ++classe) {
        for (bool portrait : {true, false}) {
            DonneesEtiquette d = Etiquette_Exemple();
            d.indexCapacite = classe;
            d.largeur = portrait ? Largeurs_Capacite[size_t(classe)] : Hauteurs_Capacite[size_t(classe)];
            d.hauteur = portrait ? Hauteurs_Capacite[size_t(classe)] : Largeurs_Capacite[size_t(classe)];
            const QString nom = QStringLiteral("classe%1_%2").arg(classe).arg(portrait ? "portrait" : "paysage");
            std::vector<TraceSurface> traces;
            const ResultatDessin r = dessinerPng(d, nom, &traces);
            SCOPED_TRACE(nom.toStdString());
            EXPECT_GE(r.cote, Cote_Minimale_SGH(classe));
            EXPECT_GE(r.cote * r.cote, double(r.largeur) * d.hauteur / 15);  // at least 1/15 of the label
            EXPECT_GE(r.largeur, d.largeur >= 0 ? (portrait ? Largeurs_Capacite[size_t(classe)] : Hauteurs_Capacite[size_t(classe)]) : 0);
            int pictos = 0;
            for (const TraceSurface& t : traces) {
                if (t.genre == TraceSurface::Cadre && t.rect.left() == 0) continue;
                if (t.genre == TraceSurface::Image && t.texte.endsWith(QLatin1String(".jpg")) && !t.texte.startsWith(QLatin1String("PO_"))) {
                    ++pictos;
                    EXPECT_NEAR(t.rect.width(), r.cote, 1e-9);
                    EXPECT_NEAR(t.rect.height(), r.cote, 1e-9);
                }
                EXPECT_GE(t.rect.left(), -0.01) << t.texte.toStdString();
                EXPECT_LE(t.rect.right(), r.largeur + 0.01) << t.texte.toStdString();
                EXPECT_LE(t.rect.bottom(), r.hauteurAtteinte + 0.01) << t.texte.toStdString();
            }
            EXPECT_EQ(pictos, 6);
        }
    }
}

// The label drawn on the sizes of every capacity class, in both orientations and up to 6 mm
// narrower or wider (4 x 2 x 13 drawings), each handed to `verifier`.
static void Pour_Chaque_Taille(const DonneesEtiquette& modele, const std::function<void(const Dessin&)>& verifier) {
    for (int classe = 0; classe <= 3; ++classe)
        for (const bool portrait : {true, false})
            for (int ecart = -6; ecart <= 6; ++ecart) {
                DonneesEtiquette d = modele;
                d.indexCapacite = classe;
                d.largeur = (portrait ? Largeurs_Capacite : Hauteurs_Capacite)[size_t(classe)] + ecart;
                d.hauteur = (portrait ? Hauteurs_Capacite : Largeurs_Capacite)[size_t(classe)];
                Dessin e(d);
                SCOPED_TRACE(QStringLiteral("classe %1, %2 x %3 mm").arg(classe).arg(e.r.largeur).arg(d.hauteur).toStdString());
                verifier(e);
            }
}

// Component names with hyphens, on the label sizes of every capacity class, in both
// orientations and a few millimetres narrower or wider: no line of the composition begins
// with a hyphen ("n" / "-butanol"); a name stands whole on one line, or is broken just after
// one of its hyphens.
TEST_F(DessinEtiquette, AComponentNameIsNeverBrokenBeforeItsHyphens) {
    DonneesEtiquette modele = Etiquette_Exemple();
    const QStringList noms = {QStringLiteral("n-butanol"), QStringLiteral("2-méthylpropan-1-ol"), QStringLiteral("tert-butanol"),
                              QStringLiteral("N,N-diméthylformamide"), QStringLiteral("1-méthoxy-2-propanol"),
                              QStringLiteral("sec-butyl-benzène")};
    modele.composants.clear();
    for (const QString& nom : noms) modele.composants.push_back({QString(), nom, QString(), QString(), QString()});
    modele.composants.push_back({QString(), QStringLiteral("acide 2,4-dichlorophénoxyacétique"), QString(), QString(), QString()});
    int cas = 0, coupes = 0;
    Pour_Chaque_Taille(modele, [&](const Dessin& e) {
        ++cas;
        // The composition's lines: from "Composants : " to the line that ends it with ".".
        QStringList lignes;
        for (const TraceSurface& t : e.s.traces()) {
            if (t.genre != TraceSurface::Texte) continue;
            const QString ligne = t.texte.trimmed();
            if (lignes.isEmpty() && !ligne.startsWith(QStringLiteral("Composants : "))) continue;
            lignes << ligne;
            if (ligne.endsWith(u'.')) break;
        }
        if (lignes.isEmpty()) {
            ADD_FAILURE() << "no composition";
            return;
        }
        for (const QString& ligne : lignes) EXPECT_FALSE(ligne.startsWith(u'-')) << lignes.join(u'|').toStdString();
        const QString suite = lignes.join(u'|');
        for (const QString& nom : noms) {
            bool place = suite.contains(nom);
            for (qsizetype i = 1; !place && i < nom.size(); ++i)
                place = nom.at(i - 1) == u'-' && suite.contains(nom.left(i) + u'|' + nom.mid(i));
            if (!suite.contains(nom)) ++coupes;
            EXPECT_TRUE(place) << nom.toStdString() << " in " << suite.toStdString();
        }
    });
    EXPECT_EQ(cas, 4 * 2 * 13);
    EXPECT_GT(coupes, 0) << "no name had to be broken: the case shows nothing";
}

// The identification numbers of a two-language label, its own and its components' listed after
// them, on the label sizes of every capacity class, in both orientations and a few millimetres
// narrower or wider: each number stands whole on one line (a list is broken at its blanks,
// never at a number's hyphens, as "606" / "-001-00-8"), within the label.
TEST_F(DessinEtiquette, ANumberIsNeverBrokenAtItsHyphens) {
    DonneesEtiquette modele = Etiquette_Exemple();
    modele.noms[0] = QStringLiteral("Solution hydroalcoolique de méthanol et d'acide formique pour analyses");
    modele.numeros = {QStringLiteral("64-17-5"), QStringLiteral("606-001-00-8"), QStringLiteral("200-578-6"), QString(), QString()};
    modele.voirComposants = {true, true, true, true};
    const QStringList attendus = {QStringLiteral("64-17-5"),      QStringLiteral("67-56-1"),      QStringLiteral("7732-18-5"),
                                  QStringLiteral("64-18-6"),      QStringLiteral("606-001-00-8"), QStringLiteral("603-001-00-X"),
                                  QStringLiteral("607-001-00-0"), QStringLiteral("200-578-6"),    QStringLiteral("200-659-6"),
                                  QStringLiteral("231-791-2"),    QStringLiteral("200-579-1")};
    int cas = 0;
    Pour_Chaque_Taille(modele, [&](const Dessin& e) {
        ++cas;
        for (const QString& numero : attendus) {
            const auto ligne = std::find_if(e.s.traces().begin(), e.s.traces().end(), [&](const TraceSurface& t) {
                return t.genre == TraceSurface::Texte && t.texte.contains(numero);
            });
            if (ligne == e.s.traces().end()) {
                ADD_FAILURE() << numero.toStdString() << " broken";
                continue;
            }
            EXPECT_LE(ligne->rect.right(), e.r.largeur - 1 + 1e-6) << ligne->texte.toStdString();
        }
    });
    EXPECT_EQ(cas, 4 * 2 * 13);
}

TEST_F(DessinEtiquette, SectionsComeInTheirOrder) {
    DonneesEtiquette d = Etiquette_Exemple();
    Dessin e(d);
    const QStringList ordre = {QStringLiteral("LABORATOIRES BRELVANE"), QStringLiteral("12 rue des Essais"),
                               QStringLiteral("Solution de méthanol"), QStringLiteral("Composants : "),
                               QStringLiteral("1 : note un"), QStringLiteral("Danger - Danger"), QStringLiteral("N° CAS :"),
                               QStringLiteral("Formule chimique : "), QStringLiteral("Mentions de danger :"), QStringLiteral("H225"),
                               QStringLiteral("Hazard statements :"), QStringLiteral("Conseils de prudence :"),
                               QStringLiteral("Precautionary statements :"), QStringLiteral("Protection obligatoire :"),
                               QStringLiteral("Référence produit : "), QStringLiteral("Numéro de lot : "), QStringLiteral("1 L"),
                               QStringLiteral("12/12/2026")};
    double yPrecedent = -1;
    for (const QString& t : ordre) {
        const TraceSurface* x = e.commencant(t);
        ASSERT_NE(x, nullptr) << t.toStdString();
        EXPECT_GT(x->rect.top(), yPrecedent) << t.toStdString();
        yPrecedent = x->rect.top();
    }
    // The signal word is bold, framed in red and centred in the column.
    const TraceSurface* mention = e.texte(QStringLiteral("Danger - Danger"));
    EXPECT_TRUE(mention->gras);
    EXPECT_EQ(mention->couleur, 0);
    bool cadreRouge = false;
    for (const TraceSurface& t : e.s.traces()) cadreRouge |= t.genre == TraceSurface::Cadre && t.couleur == 255 && !t.rempli;
    EXPECT_TRUE(cadreRouge);
    // The barcode picture comes last, at the end of the label.
    const auto images = e.images();
    EXPECT_EQ(images.back().texte, QStringLiteral("code-barres"));
    EXPECT_NEAR(images.back().rect.bottom(), e.r.hauteurAtteinte, 1e-9);
    // Right-aligned quantity ends 1 mm before the right edge.
    EXPECT_NEAR(e.texte(QStringLiteral("1 L"))->rect.right(), d.largeur - 1, 1e-9);
}

TEST_F(DessinEtiquette, PictogramPlacesAndTextColumn) {
    {
        // No pictogram: the text column is the whole label less 1 mm each side.
        DonneesEtiquette d = etiquetteVide();
        d.fabricant = QStringLiteral("abc\r\ndef");
        Dessin e(d);
        const TraceSurface* abc = e.texte(QStringLiteral("ABC"));
        ASSERT_NE(abc, nullptr);
        ASSERT_NE(e.texte(QStringLiteral("DEF")), nullptr);
        EXPECT_NEAR(abc->rect.center().x(), 1 + (74 - 2) / 2.0, 1e-9);
        EXPECT_NEAR(abc->rect.top(), 1, 1e-9);
        EXPECT_NEAR(e.texte(QStringLiteral("DEF"))->rect.top(), abc->rect.bottom(), 1e-9);
    }
    {
        // Only places 1 and 2: both at the right edge, the names start below them at x = 1.
        DonneesEtiquette d = etiquetteVide();
        placer(d, {1, 2});
        d.noms[0] = QStringLiteral("Produit");
        Dessin e(d);
        const auto im = e.images();
        ASSERT_EQ(im.size(), 2u);
        const double C = e.r.cote;
        EXPECT_NEAR(im[1].rect.left(), 74 - C - 1, 1e-9);
        EXPECT_NEAR(im[0].rect.left(), 74 - 2 * C - 1, 1e-9);
        const TraceSurface* nom = e.texte(QStringLiteral("Produit"));
        EXPECT_GE(nom->rect.top(), C + 1 - 1e-9);
        EXPECT_NEAR(nom->rect.center().x(), 1 + (74 - 2) / 2.0, 1e-9);
    }
    {
        // A left column: places 3 to 5 go down, each under the one before.
        DonneesEtiquette d = etiquetteVide();
        placer(d, {3, 4, 5});
        d.legendeVisible[3] = true;
        d.legende[3] = QStringLiteral("un\r\ndeux");
        Dessin e(d);
        const auto im = e.images();
        ASSERT_EQ(im.size(), 3u);
        EXPECT_NEAR(im[0].rect.top(), 1, 1e-9);
        EXPECT_GT(im[1].rect.top(), im[0].rect.bottom() + 2 * e.texte(QStringLiteral("un"))->rect.height() - 1e-9);
        EXPECT_NEAR(im[2].rect.top(), im[1].rect.bottom(), 1e-9);
        EXPECT_NEAR(e.r.hauteurAtteinte, im[2].rect.bottom(), 1e-9);  // at least as tall as the column
    }
}

TEST_F(DessinEtiquette, HeadGoesBelowAFullTopRowAndCentresTheLogo) {
    {
        // Three pictograms leave no room beside them: the supplier goes under the top row.
        DonneesEtiquette d = etiquetteVide();
        d.largeur = 52;
        d.hauteur = 74;
        d.indexCapacite = 0;
        placer(d, {0, 1, 2});
        d.fabricant = QStringLiteral("Brelvane");
        Dessin e(d);
        const auto im = e.images();
        ASSERT_EQ(im.size(), 3u);
        const TraceSurface* f = e.texte(QStringLiteral("BRELVANE"));
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->rect.top(), im[0].rect.bottom(), 1e-9);
        EXPECT_NEAR(f->rect.center().x(), 1 + (52 - 2) / 2.0, 1e-9);
    }
    {
        // The logo, enlarged by its slider, centred in the first text column.
        DonneesEtiquette d = etiquetteVide();
        placer(d, {0});
        d.logo = QImage(40, 20, QImage::Format_RGB32);
        d.logo.fill(Qt::green);
        d.logoLargeur = 20;
        d.logoHauteur = 10;
        d.tauxLogo = 50;
        d.fabricant = QStringLiteral("x");
        Dessin e(d);
        const auto im = e.images();
        ASSERT_EQ(im.size(), 2u);
        const double C = e.r.cote;
        EXPECT_EQ(im[1].texte, QStringLiteral("logo"));
        EXPECT_NEAR(im[1].rect.width(), 30, 1e-9);
        EXPECT_NEAR(im[1].rect.height(), 15, 1e-9);
        EXPECT_NEAR(im[1].rect.center().x(), (C + 1) + (74 - C - 2) / 2, 1e-9);
        EXPECT_NEAR(e.texte(QStringLiteral("X"))->rect.top(), 1 + 15, 1e-9);
    }
}

// The dense label painted at once and painted after its layout, at screen and printer
// resolutions: the same pixels.
TEST_F(DessinEtiquette, DeferredPaintingOfAWholeLabelIsPixelIdentical) {
    for (const double dpi : {96.0, 300.0}) {
        const DonneesEtiquette modele = Etiquette_Exemple();
        auto peindre = [&](bool differer) {
            QImage img(int(modele.largeur * dpi / 25.4) + 1, int(200 * dpi / 25.4) + 1, QImage::Format_ARGB32_Premultiplied);
            img.setDotsPerMeterX(qRound(dpi / 0.0254));
            img.setDotsPerMeterY(qRound(dpi / 0.0254));
            img.fill(Qt::white);
            DonneesEtiquette d = modele;
            ResultatDessin r;
            {
                SurfaceMm s(&img);
                s.setPeintureDifferee(differer);
                s.ScaleWidth = d.largeur;
                s.ScaleHeight = 200;
                s.Cls();
                Dessiner_Etiquette(s, d, r);
                s.PeindreDiffere();
            }
            return std::make_pair(img, r.hauteurAtteinte);
        };
        const auto [direct, hauteurDirecte] = peindre(false);
        const auto [differe, hauteurDifferee] = peindre(true);
        EXPECT_EQ(hauteurDifferee, hauteurDirecte) << dpi;
        EXPECT_TRUE(differe == direct) << dpi;
    }
}

// The dense label drawn at screen and printer resolutions, with the surface's caches empty (a
// first drawing) and then full (a redraw), painted at once and deferred: every pixel equals
// the reference pictures kept in tests/fixtures/etiquettes/. A change to the measuring or the
// painting of text or pictures that moves one pixel shows here. The pictures drawn are left in
// label_render_png/ beside the test to compare with, or to take as new references when a
// change of the drawing is meant.
TEST_F(DessinEtiquette, DenseLabelDrawsTheReferencePixels) {
    // The dense label on a white picture 200 mm high at `dpi`, as the label window paints it.
    const auto dessiner = [](double dpi, bool differer) {
        const double pixelsParMm = dpi / 25.4;
        DonneesEtiquette d = Etiquette_Exemple();
        QImage img(QSize(int(d.largeur * pixelsParMm) + 1, int(200 * pixelsParMm) + 1), QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(qRound(pixelsParMm * 1000));
        img.setDotsPerMeterY(qRound(pixelsParMm * 1000));
        img.fill(Qt::white);
        auto s = std::make_unique<SurfaceMm>(&img);
        s->setPeintureDifferee(differer);
        s->ScaleWidth = d.largeur;
        s->ScaleHeight = 200;
        s->Cls();
        ResultatDessin r;
        Dessiner_Etiquette(*s, d, r);
        s->PeindreDiffere();
        s.reset();
        return img.convertToFormat(QImage::Format_RGB32);
    };
    for (const double dpi : {96.0, 300.0}) {
        const QString nom = QStringLiteral("dense_%1dpi").arg(int(dpi));
        const QImage reference = QImage(fixture(QStringLiteral("etiquettes/") + nom + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
        SurfaceMm::viderCaches();
        for (const char* cas : {"first drawing", "redraw", "deferred redraw"}) {
            const QImage dessin = dessiner(dpi, QByteArray(cas).startsWith("deferred"));
            dessin.save(dossierSortie() + nom + QStringLiteral(".png"));
            ASSERT_FALSE(reference.isNull()) << nom.toStdString();
            ASSERT_EQ(dessin.size(), reference.size()) << nom.toStdString() << ", " << cas;
            int differents = 0;
            for (int y = 0; y < dessin.height(); ++y)
                for (int x = 0; x < dessin.width(); ++x) differents += dessin.pixel(x, y) != reference.pixel(x, y);
            EXPECT_EQ(differents, 0) << nom.toStdString() << ", " << cas;
        }
    }
}

TEST_F(DessinEtiquette, TopRowWidensTheLabelOnlyWithAutomaticResizing) {
    for (bool redim : {true, false}) {
        DonneesEtiquette d = etiquetteVide();
        d.largeur = 52;
        d.hauteur = 74;
        d.indexCapacite = 1;
        d.redimensionnement = redim;
        placer(d, {0, 1, 2});
        int appels = 0;
        SurfaceMm s;
        ResultatDessin r;
        Dessiner_Etiquette(s, d, r, [&](int) { ++appels; });
        if (redim) {
            EXPECT_GT(appels, 0);
            EXPECT_LE(std::abs(r.largeur - (3 * r.cote + 1)), 1.0 + 1e-9);
            EXPECT_EQ(d.largeur, r.largeur);
        } else {
            EXPECT_EQ(appels, 0);
            EXPECT_EQ(r.largeur, 52);
        }
    }
}

// The accents above capitals stand higher than the line's own height: the product name's
// line is cut at the column's right edge only (a label printed "ETHANOL" for "ÉTHANOL").
TEST_F(DessinEtiquette, AccentsAboveCapitalsOfTheNamesAreDrawn) {
    for (const auto& [accentue, nu] : {std::pair{QStringLiteral("ÉTHANOL Ÿ"), QStringLiteral("ETHANOL Y")},
                                       std::pair{QStringLiteral("ÂCRE"), QStringLiteral("ACRE")}})
        for (const size_t nom : {size_t(0), size_t(1)}) {
            auto dessin = [&](const QString& texte) {
                DonneesEtiquette d = etiquetteVide();
                d.fabricant = QStringLiteral("SOCIÉTÉ X");
                d.noms[nom] = texte;
                ResultatDessin r;
                return dessinerImage(d, r);
            };
            EXPECT_NE(dessin(accentue), dessin(nu)) << accentue.toStdString() << ", name " << nom;
        }
}

// The accents of a large name's capitals are drawn in the room its own line keeps above the
// capitals, not over the address line just above it. The address is drawn in white, so every
// dark pixel is the name's; none may fall inside the address line's box.
TEST_F(DessinEtiquette, AccentsOfTheNameStayOutOfTheAddressLineAbove) {
    const QString adresse = QStringLiteral("12 rue de la Paix, Lyon");
    for (const QString& nom : {QStringLiteral("ÉTHANOL ÂÎÔ"), QStringLiteral("HAŸ"), QStringLiteral("Ethanol HAŸ abc")})
        for (const bool gras : {true, false}) {
            SCOPED_TRACE(nom.toStdString() + (gras ? " bold" : ""));
            DonneesEtiquette d = etiquetteVide();
            d.adresse = adresse;
            d.noms[0] = nom;
            d.styles[1].gras = gras;
            d.styles[10].couleur = 0xFFFFFF;
            ResultatDessin r;
            std::vector<TraceSurface> traces;
            const QImage img = dessinerImage(d, r, &traces);
            const TraceSurface *ligneAdresse = nullptr, *ligneNom = nullptr;
            for (const TraceSurface& t : traces) {
                if (t.texte == adresse) ligneAdresse = &t;
                if (t.texte == nom) ligneNom = &t;
            }
            ASSERT_TRUE(ligneAdresse && ligneNom);
            ASSERT_NEAR(ligneNom->rect.top(), ligneAdresse->rect.bottom(), 1e-9);  // the next line
            const double pixelsParMm = img.dotsPerMeterY() / 1000.0;
            int encre = 0;
            // Rows wholly inside the address line's box.
            for (int y = int(std::ceil(ligneAdresse->rect.top() * pixelsParMm));
                 y + 1 <= ligneAdresse->rect.bottom() * pixelsParMm; ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) ++encre;
            EXPECT_EQ(encre, 0);
            if (gras) {  // the label as printed, for a person to look at
                d.styles[10].couleur = 0;
                ResultatDessin vu;
                dessinerImage(d, vu).save(dossierSortie() + QStringLiteral("accents_%1.png").arg(nom.size()));
            }
        }
}

TEST_F(DessinEtiquette, LongNamesShrinkToTheColumn) {
    DonneesEtiquette d = etiquetteVide();
    d.noms[0] = QStringLiteral("Hexaméthylènetétramine technique pure\r\ncourt");
    Dessin e(d);
    const TraceSurface* l1 = e.commencant(QStringLiteral("Hexa"));
    const TraceSurface* l2 = e.texte(QStringLiteral("court"));
    ASSERT_TRUE(l1 && l2);
    EXPECT_LT(l1->taille, 18);
    EXPECT_LE(l1->rect.width(), 74 - 2 + 1e-9);
    EXPECT_LE(l2->taille, l1->taille);  // the name's next lines keep the reduced size
}

// A line the fitting shrinks below a legible x-height (1.2 mm) makes the label overflow, even
// though its height fits; the size the user chose is never held against the label.
TEST_F(DessinEtiquette, TextShrunkBelowALegibleHeightOverflows) {
    QString tresLong;
    while (tresLong.size() < 2000) tresLong += QStringLiteral("Chlorure de méthylène ");
    const struct {
        const char* cas;
        int zone;            // style changed and text put in that zone
        double taille;       // the style's size (points)
        QString texte;
        bool illisible;
    } cas[] = {
        {"short name", ZoneNomProduit, 18, QStringLiteral("Acétone"), false},
        {"name shrunk, still legible", ZoneNomProduit, 18, QStringLiteral("Hexaméthylènetétramine technique"), false},
        {"2,000-character name", ZoneNomProduit, 18, tresLong.left(2000), true},
        {"user's 4-point name that fits", ZoneNomProduit, 4, QStringLiteral("Acétone"), false},
        {"user's 4-point name shrunk further", ZoneNomProduit, 4, tresLong.left(400), true},
        {"supplier shrunk to nothing", ZoneFournisseur, 14, tresLong.left(600), true},
        {"other name shrunk to nothing", ZoneAutresNoms, 9, tresLong.left(600), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        DonneesEtiquette d = etiquetteVide();
        d.redimensionnement = true;
        d.hauteur = 400;  // room enough: only the legibility can overflow
        d.styles[size_t(c.zone)].taille = c.taille;
        if (c.zone == ZoneFournisseur) d.fabricant = c.texte;
        else if (c.zone == ZoneAutresNoms) d.noms[1] = c.texte;
        else d.noms[0] = c.texte;
        Dessin e(d);
        EXPECT_FALSE(Depasse_Hauteur(e.r.hauteurAtteinte, d.hauteur));
        EXPECT_EQ(e.r.illisible, c.illisible);
        EXPECT_EQ(e.r.depasse, c.illisible);
        // What was drawn: below the floor exactly when marked, for a shrunk line.
        for (const TraceSurface& t : e.s.traces()) {
            if (t.genre != TraceSurface::Texte || t.taille >= c.taille) continue;
            SurfaceMm m;
            m.setFontName(t.police);
            m.setFontSize(t.taille);
            m.setFontBold(t.gras);
            EXPECT_EQ(m.HauteurX() < kHauteurXLisible, c.illisible) << t.taille;
        }
    }
    // The floor lies between 6 and 7 points of the label's Tahoma.
    SurfaceMm m;
    m.setFontName(QStringLiteral("Tahoma"));
    m.setFontSize(7);
    EXPECT_GE(m.HauteurX(), kHauteurXLisible);
    m.setFontSize(6);
    EXPECT_LT(m.HauteurX(), kHauteurXLisible);
}

TEST_F(DessinEtiquette, ComponentNotesMatchWholeNumbers) {
    DonneesEtiquette d = etiquetteVide();
    d.voirComposants[0] = true;
    d.composants = {{QStringLiteral("11"), QStringLiteral("A"), {}, {}, {}},
                    {QStringLiteral("2, 3"), QStringLiteral("B"), {}, {}, {}},
                    {QStringLiteral("4"), QString(), {}, {}, {}}};
    d.notesComposants = {QStringLiteral("1 : note un"), QStringLiteral("11 : note onze"), QStringLiteral("3 : note trois"),
                         QStringLiteral("sans deux-points"), QStringLiteral("4 : note quatre")};
    d.noms[0] = QStringLiteral("X");
    d.references[3] = QStringLiteral("fin");
    Dessin e(d);
    EXPECT_NE(e.texte(QStringLiteral("Composants : A (11), B (2, 3).")), nullptr);
    EXPECT_EQ(e.texte(QStringLiteral("1 : note un")), nullptr);
    EXPECT_NE(e.texte(QStringLiteral("11 : note onze")), nullptr);
    EXPECT_NE(e.texte(QStringLiteral("3 : note trois")), nullptr);
    EXPECT_NE(e.texte(QStringLiteral("4 : note quatre")), nullptr);  // a note of a row without name
    EXPECT_NE(e.texte(QStringLiteral("fin")), nullptr);               // a note without ":" stops nothing
}

TEST_F(DessinEtiquette, MissingPicturesAndUnknownSymbolsAreReturnedNotAsked) {
    DonneesEtiquette d = Etiquette_Exemple();
    d.pictoFichier[1] = d.dossierPictogrammes + QStringLiteral("absent.jpg");
    d.pictoFichier[2].clear();  // a code without picture file
    d.donnees[0] = QStringLiteral("Xy2O");
    Dessin e(d);
    EXPECT_EQ(e.r.imagesManquantes, QStringList{d.dossierPictogrammes + QStringLiteral("absent.jpg")});
    EXPECT_EQ(e.r.symbolesInconnus, QStringList{QStringLiteral("Xy")});
    EXPECT_EQ(e.images().size(), 4u + 3u + 1u);  // four pictograms, three protections, the barcode
    EXPECT_NE(e.commencant(QStringLiteral("12/12/2026")), nullptr);  // the drawing went to its end
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(DessinEtiquette, StatementBlockTitlesAndNotConcerned) {
    DonneesEtiquette d = etiquetteVide();
    d.langue2 = QStringLiteral("EN");
    d.danger.nonConcernee = true;
    d.prudence.afficher = false;
    d.decalages[3] = 20;  // the offset of a hidden block is not applied
    d.references[3] = QStringLiteral("fin");
    Dessin e(d);
    const TraceSurface* titreFr = e.texte(QStringLiteral("Mentions de danger :"));
    const TraceSurface* titreEn = e.texte(QStringLiteral("Hazard statements :"));
    ASSERT_TRUE(titreFr && titreEn);
    EXPECT_TRUE(titreFr->gras);
    const TraceSurface* nc = e.texte(QStringLiteral(" Substance non concernée"));
    ASSERT_NE(nc, nullptr);
    EXPECT_FALSE(nc->gras);
    EXPECT_NEAR(nc->rect.left(), titreFr->rect.right(), 1e-9);
    EXPECT_EQ(e.commencant(QStringLiteral("Conseils")), nullptr);
    EXPECT_LT(e.texte(QStringLiteral("fin"))->rect.top(), titreEn->rect.bottom() + 5);

    // Captions on: caption lines bold, statements not, even with a bold style.
    DonneesEtiquette g = etiquetteVide();
    g.styles[ZonePhrases].gras = true;
    g.danger.coches = {{7, 11}, {8, 1}};
    g.danger.groupes = true;
    Dessin eg(g);
    ASSERT_NE(eg.texte(QStringLiteral("Dangers physiques :")), nullptr);
    EXPECT_TRUE(eg.texte(QStringLiteral("Dangers physiques :"))->gras);
    EXPECT_FALSE(eg.commencant(QStringLiteral("H225"))->gras);
}

TEST_F(DessinEtiquette, ProtectionRowAndReferences) {
    DonneesEtiquette d = etiquetteVide();
    d.protections[0] = d.protections[9] = true;
    d.references[1] = QStringLiteral("  L42 ");
    Dessin e(d);
    const auto im = e.images();
    ASSERT_EQ(im.size(), 2u);
    EXPECT_EQ(im[0].texte, QStringLiteral("PO_Corps.jpg"));
    EXPECT_EQ(im[1].texte, QStringLiteral("PO_Contrechutes.jpg"));
    EXPECT_NEAR(im[1].rect.left() - im[0].rect.left(), 11, 1e-9);
    EXPECT_NEAR(im[0].rect.width(), 10, 1e-9);
    const TraceSurface* lot = e.texte(QStringLiteral("Numéro de lot : "));
    ASSERT_NE(lot, nullptr);
    EXPECT_NE(e.texte(QStringLiteral("L42")), nullptr);
    const TraceSurface* ligne = nullptr;
    for (const TraceSurface& t : e.s.traces())
        if (t.genre == TraceSurface::Ligne) ligne = &t;
    ASSERT_NE(ligne, nullptr);
    EXPECT_NEAR(lot->rect.top(), ligne->rect.top(), 1e-9);  // batch number right at the line's height
    EXPECT_NEAR(ligne->rect.right(), 74 - 2, 1e-9);

    // Ten pictures on a 74 mm label: the row breaks instead of running off the label.
    DonneesEtiquette dix = etiquetteVide();
    dix.protections.fill(true);
    Dessin e10(dix);
    const auto im10 = e10.images();
    ASSERT_EQ(im10.size(), 10u);
    for (const TraceSurface& t : im10) EXPECT_LE(t.rect.right(), 74 - 1 + 1e-9) << t.texte.toStdString();
    EXPECT_NEAR(im10[6].rect.top(), im10[0].rect.top() + 11, 1e-9);
    EXPECT_NEAR(im10[6].rect.left(), im10[0].rect.left(), 1e-9);
    EXPECT_NEAR(e10.r.hauteurAtteinte, im10[9].rect.bottom(), 1e-9);
}

TEST_F(DessinEtiquette, OldSystemHasNoSignalWordAndItsOwnHazardTitle) {
    DonneesEtiquette d = etiquetteVide();
    d.sgh = false;
    d.langue2 = QStringLiteral("DE");
    d.indexMention = 1;
    d.mention = QStringLiteral("Danger");
    placer(d, {0});
    d.danger.coches = {{11, 0}};
    d.danger.groupes = true;  // the old codes start no group
    for (bool sousNom : {true, false}) {
        d.mentionSousNom = sousNom;
        Dessin e(d);
        EXPECT_EQ(e.commencant(QStringLiteral("Danger")), nullptr);
        int titres = 0;
        for (const TraceSurface& t : e.s.traces()) titres += t.texte == QLatin1String("Nature des risques : ");
        EXPECT_EQ(titres, 2);  // French and German alike
        EXPECT_NE(e.texte(QStringLiteral("R1 Explosif à l'état sec.")), nullptr);
        EXPECT_NEAR(e.r.cote, Calculer_Cote_Pictogramme(74, 105, true, 1, 0), 1e-9);
    }
}

TEST_F(DessinEtiquette, HugeTextsEndAndStatementsStayInTheLabel) {
    DonneesEtiquette d = etiquetteVide();
    QString long5000;
    while (long5000.size() < 5000) long5000 += QStringLiteral("Texte très long/avec-des:coupures. ");
    d.noms[0] = long5000;
    d.noms[1] = long5000;
    d.fabricant = long5000;
    d.numeros[0] = long5000;
    d.donnees[1] = QStringLiteral("12 ") + long5000;
    d.voirDonnees[0] = true;
    d.documentEtiquette = chemin(QStringLiteral("Long.sgh"));
    ASSERT_TRUE(EcrireINI(d.documentEtiquette, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-1"), QStringLiteral("H301 ") + long5000));
    d.danger.coches = {{8, 1}, {8, 4}};
    Dessin e(d);
    EXPECT_GT(e.r.hauteurAtteinte, 200);
    bool statement = false;
    for (const TraceSurface& t : e.s.traces()) {
        if (!t.texte.startsWith(QLatin1String("H301")) && !t.texte.startsWith(QLatin1String("Texte"))) continue;
        if (t.taille != 7) continue;  // the shrunk names
        statement = true;
        EXPECT_LE(t.rect.right(), 74 - 1 + 1.0) << t.texte.toStdString();
    }
    EXPECT_TRUE(statement);
}

// Names without a blank, far too long for their column even at the smallest size, are cut
// at the column's edges: nothing of them falls on a pictogram or outside the label.
TEST_F(DessinEtiquette, NamesTooLongForTheirColumnAreCutAtItsEdges) {
    DonneesEtiquette d = etiquetteVide();
    placer(d, {0, 1, 2});
    d.noms[0] = QString(1000, u'N');
    d.noms[1] = QString(1000, u'M');
    Dessin e(d);
    const std::vector<TraceSurface> images = e.images();
    ASSERT_FALSE(images.empty());
    int noms = 0;
    for (const TraceSurface& t : e.s.traces()) {
        if (t.genre != TraceSurface::Texte || !(t.texte.startsWith(QLatin1String("NNN")) || t.texte.startsWith(u'M'))) continue;
        ++noms;
        EXPECT_GE(t.rect.left(), 0);
        EXPECT_LE(t.rect.right(), d.largeur + 1e-9);
        for (const TraceSurface& image : images)
            EXPECT_FALSE(t.rect.intersected(image.rect).width() > 0.01 && t.rect.intersected(image.rect).height() > 0.01)
                << image.texte.toStdString();
    }
    EXPECT_GT(noms, 0);
}

}  // namespace

namespace {

// The old EU label with the symbols' own captions, the widest first: every text of the label
// lies inside it, by the drawing's overflow check and by the recorded text boxes; a caption
// that cannot fit even at the smallest size marks the label as overflowing.
TEST_F(DessinEtiquette, OldEuCaptionsStayInsideTheLabel) {
    struct Cas {
        const char* nom;
        int largeur, hauteur, capacite;
        QString legende0;
        bool tient;
    };
    const QString mot = QStringLiteral("Extrêmementinflammable").repeated(6);  // nothing to wrap at
    const Cas cas[] = {
        {"74 x 105", 74, 105, 1, QStringLiteral("N - Dangereux pour l'environnement"), true},
        {"52 x 74", 52, 74, 0, QStringLiteral("N - Dangereux pour l'environnement"), true},
        {"one word wider than the label", 74, 105, 1, mot, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DonneesEtiquette d = etiquetteVide();
        d.sgh = false;
        d.largeur = c.largeur;
        d.hauteur = c.hauteur;
        d.indexCapacite = c.capacite;
        d.redimensionnement = true;
        const char* codes[3] = {"n", "f+", "t+"};
        const char* fichiers[3] = {"CE_Environnement.jpg", "CE_ExtInflammable.jpg", "CE_TresToxique.jpg"};
        const QString legendes[3] = {c.legende0, QStringLiteral("F+ - Extrêmement inflammable"), QStringLiteral("T+ - Trés toxique")};
        for (size_t i = 0; i < 3; ++i) {
            d.pictoCode[i] = QLatin1String(codes[i]);
            d.pictoFichier[i] = d.dossierPictogrammes + QLatin1String(fichiers[i]);
            d.legendeVisible[i] = true;
            d.legende[i] = legendes[i];
        }
        d.noms[0] = QStringLiteral("Produit");
        std::vector<TraceSurface> traces;
        const ResultatDessin r = dessinerPng(d, QStringLiteral("legendes_ce_") + QString::number(c.largeur) + (c.tient ? "" : "_trop"), &traces);
        EXPECT_EQ(r.depasse, !c.tient);
        QString dessine;
        for (const TraceSurface& t : traces) {
            if (t.genre != TraceSurface::Texte) continue;
            dessine += t.texte + u' ';
            if (!c.tient && t.texte == mot) continue;  // the overflowing word, marked
            EXPECT_GE(t.rect.left(), -1e-9) << t.texte.toStdString();
            EXPECT_LE(t.rect.right(), r.largeur + 1e-9) << t.texte.toStdString();
        }
        // Every word of the captions is drawn.
        for (const QString& l : legendes)
            for (const QString& m : l.split(u' ', Qt::SkipEmptyParts)) EXPECT_TRUE(dessine.contains(m)) << m.toStdString();
    }
}

}  // namespace
