// Layout of the three label sheets: counts that fit, pages, the running value of numbered
// batch labels, and the cell of label pictures. Pure arithmetic, A4 portrait 210 x 297 mm.

#include "platform/cp1252.h"
#include "printing/Planches_Calcul.h"

#include <gtest/gtest.h>

TEST(NombreSurAxe, RowsEndingOnTheEdgeFitAndTinySizesGiveNothing) {
    struct Cas { double page, m1, m2, taille, esp; int attendu; };
    const Cas cas[] = {
        {210, 15, 15, 20, 0, 9},    // 15 + 180 + 15 = 210 ends on the edge: fits
        {210, 15, 15, 20, 5, 7},
        {210, 30, 30, 40, 5, 3},
        {297, 30, 30, 20, 5, 9},
        {210, 100, 100, 20, 5, 0},  // one does not fit
        {210, 30, 30, 0, 0, 0},     // size 0, spacing 0: bounded, nothing
        {210, 0, 0, 0.5, 0, 0},     // under 1 mm
        {0, 0, 0, 20, 0, 0},        // no page
        {210, 10, 10, 9999, 5, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Nombre_Sur_Axe(c.page, c.m1, c.m2, c.taille, c.esp), c.attendu) << c.page << " " << c.m1 << " " << c.taille;
}

TEST(NombreSurAxe, AnItemLargerThanTheRoomBetweenTheMarginsStandsAloneUnlessCut) {
    struct Cas { double page, limite, m1, m2, taille, esp; int attendu; };
    const Cas cas[] = {
        {297, 0, 150, 120, 40, 5, 1},    // 27 mm between the margins; 190 within the page
        {297, 0, 270, 0, 40, 5, 0},      // 310: cut off the page
        {297, 0, 257, 0, 40, 5, 1},      // 297: ends on the page's edge
        {297, 280, 250, 10, 40, 5, 0},   // 290: beyond a printable area of 280 mm
        {297, 295, 250, 10, 40, 5, 1},   // 290: within a printable area of 295 mm
        {210, 0, 15, 15, 20, 5, 7},      // fitting items: as Nombre_Sur_Axe
        {210, 0, 0, 0, 0.5, 0, 0},       // under 1 mm: nothing
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Nombre_Sur_Axe_Ou_Seul(c.page, c.limite, c.m1, c.m2, c.taille, c.esp), c.attendu) << c.m1 << " " << c.taille;
    // Pictograms taller than the room: a row of 4 a page at the top margin, 9 pages; a row
    // that would be cut off: nothing.
    ReglagesPictogrammes r;
    r.taux = 2;
    r.haut = 150;
    r.bas = 120;
    const auto items = Placer_Pictogrammes(r, 210, 297);
    ASSERT_EQ(items.size(), 35u);
    EXPECT_EQ(Pages_Pictogrammes(items), 9);
    for (const ItemPlace& i : items) EXPECT_DOUBLE_EQ(i.rect.top(), 150);
    r.haut = 270;
    r.bas = 0;
    EXPECT_TRUE(Placer_Pictogrammes(r, 210, 297).empty());
    // Label cells wider and taller than the room: one a page, at the margins.
    ReglagesEtqs e;
    e.gauche = e.haut = 5;
    e.droite = e.bas = 10;
    const auto cellules = Placer_Etqs(e, QSizeF(202.8, 286.65), 2, 210, 297);
    ASSERT_EQ(cellules.size(), 2u);
    EXPECT_EQ(cellules[1].page, 1);
    EXPECT_EQ(cellules[1].rect.topLeft(), QPointF(5, 5));
    EXPECT_FALSE(Etqs_Coupees(e, QSizeF(202.8, 286.65), 210, 297));
    // Cells the paper cuts (208 mm from a left margin of 5, 362 mm from a top margin of 5, or
    // beyond a printable area of 200 x 290 mm) print all the same, one a page at the margins,
    // cut; only a first margin at the paper's edge leaves nothing to print.
    for (const QSizeF& t : {QSizeF(208, 286.65), QSizeF(146, 361), QSizeF(202.8, 286.65)}) {
        const QSizeF zone = t == QSizeF(202.8, 286.65) ? QSizeF(200, 290) : QSizeF();
        const auto coupees = Placer_Etqs(e, t, 2, 210, 297, zone);
        ASSERT_EQ(coupees.size(), 2u) << t.width();
        EXPECT_EQ(coupees[1].page, 1);
        EXPECT_EQ(coupees[1].rect.topLeft(), QPointF(5, 5));
        EXPECT_TRUE(Etqs_Coupees(e, t, 210, 297, zone)) << t.width();
    }
    e.haut = 297;
    EXPECT_TRUE(Placer_Etqs(e, QSizeF(146, 361), 2, 210, 297).empty());
}

TEST(PlanchePictogrammes, FitAndPages) {
    struct Cas { std::array<int, 9> nombres; double taux, marge, espace; int nx, ny, pages, dernierePage; };
    const Cas cas[] = {
        {{5, 5, 5, 5, 5, 5, 5, 0, 0}, 1, 15, 5, 7, 5, 1, 35},           // the default sheet
        {{10, 10, 10, 10, 10, 10, 10, 10, 10}, 2, 15, 5, 4, 23, 4, 18},  // 90 at 40 mm
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 15, 5, 0, 0, 1, 0},            // nothing ticked
        {{3, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 15, 5, 3, 1, 1, 3},
        {{5, 5, 0, 0, 0, 0, 0, 0, 0}, 1, 100, 5, 0, 0, 1, 0},           // margins too wide
    };
    for (const Cas& c : cas) {
        ReglagesPictogrammes r;
        r.nombres = c.nombres;
        r.taux = c.taux;
        r.gauche = r.droite = r.haut = r.bas = c.marge;
        r.espaceH = r.espaceV = c.espace;
        int nx = -1, ny = -1;
        Fit_Pictogrammes(r, 210, nx, ny);
        EXPECT_EQ(nx, c.nx);
        EXPECT_EQ(ny, c.ny);
        const auto items = Placer_Pictogrammes(r, 210, 297);
        EXPECT_EQ(Pages_Pictogrammes(items), c.pages);
        const int derniere = int(std::count_if(items.begin(), items.end(), [&](const ItemPlace& i) { return i.page == c.pages - 1; }));
        EXPECT_EQ(derniere, c.dernierePage);
    }
}

TEST(PlanchePictogrammes, PicturesFollowThePlacesInOrder) {
    ReglagesPictogrammes r;  // five of each of the seven first places
    EXPECT_EQ(Place_Pictogramme(r, 1), 0);
    EXPECT_EQ(Place_Pictogramme(r, 22), 4);  // row 4: the last four of place 4...
    EXPECT_EQ(Place_Pictogramme(r, 26), 5);  // ...then place 5
    EXPECT_EQ(Place_Pictogramme(r, 35), 6);
    EXPECT_EQ(Place_Pictogramme(r, 36), -1);
    r.nombres = {1, 0, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Place_Pictogramme(r, 1), 0);
    EXPECT_EQ(Place_Pictogramme(r, 2), 2);
    EXPECT_EQ(Place_Pictogramme(r, 3), 2);
    // Rows of the default sheet end at 35, 60, 85, 110 and 135 mm.
    const auto items = Placer_Pictogrammes(ReglagesPictogrammes{}, 210, 297);
    ASSERT_EQ(items.size(), 35u);
    EXPECT_DOUBLE_EQ(items[0].rect.bottom(), 35);
    EXPECT_DOUBLE_EQ(items[34].rect.bottom(), 135);
    EXPECT_DOUBLE_EQ(items[7].rect.left(), 15);
    EXPECT_DOUBLE_EQ(items[1].rect.left(), 40);
}

TEST(Lot, RunningValues) {
    struct Cas { const char* debut; int pas; std::vector<QString> attendu; };
    const Cas cas[] = {
        {"1", 1, {"1", "2", "3"}},
        {"8", 1, {"8", "9", "10", "11"}},
        {"A", 3, {"A", "D", "G", "J", "M", "P", "S", "V", "Y", "B", "E", "H"}},
        {"C", 1, {"C", "D"}},
        {"Y", 1, {"Y", "Z", "Y", "Z"}},
        {"Z", 1, {"Z", "Z", "Z"}},
        {"Y", 5, {"Y", "Z", "Y", "Z"}},  // never past Z (no "\\")
        {"z", 1, {"z", "z"}},
        {"x", 1, {"x", "y", "z", "x"}},
        {"é", 10, {"é", "ó", "ý", "é"}},  // 263 is past 255: back to the start
        {"5", 0, {"5", "5", "5"}},
        {"α", 1, {"α", "α", "α"}},  // outside the code page: repeated, never U+0000, U+0001...
        // Past Z and z the run walks the code page, stepping over every code that is not a
        // letter or a digit: the five Windows-1252 leaves undefined (0x8D, 0x8F, 0x90, 0x9D),
        // punctuation, symbols, the no-break space, the superscript digits and signs.
        {"Œ", 1, {"Œ", "Ž", "š", "œ", "ž", "Ÿ", "ª", "µ", "º", "À", "Á"}},
        {"Š", 1, {"Š", "Œ", "Ž", "š"}},
        {"œ", 3, {"œ", "Ÿ", "ª", "µ", "º", "À"}},
        {"Ö", 1, {"Ö", "Ø"}},   // not ×
        {"ö", 1, {"ö", "ø"}},   // not ÷
        {"ý", 1, {"ý", "þ", "ÿ", "ý"}},
        {"ÿ", 1, {"ÿ", "ÿ"}},
    };
    for (const Cas& c : cas) EXPECT_EQ(Valeurs_Lot(QString::fromUtf8(c.debut), c.pas, int(c.attendu.size())), c.attendu) << c.debut;
    // From every start the box takes, with every step, every value of a long run is one the
    // box would take too: letters and digits of the code page, never a control character.
    for (int code = 0; code < 256; ++code) {
        const QString debut = Chr(code);
        if (debut.isEmpty() || !Debut_Lot_Accepte(debut.at(0))) continue;
        for (int pas = 0; pas <= 99; ++pas)
            for (const QString& v : Valeurs_Lot(debut, pas, 120))
                for (QChar c : v) ASSERT_TRUE(Debut_Lot_Accepte(c)) << code << " step " << pas << ": U+" << std::hex << int(c.unicode());
    }
    // Z - C + 1 letters: a long run stays within C..Z.
    for (const QString& v : Valeurs_Lot(QStringLiteral("C"), 7, 500)) {
        ASSERT_GE(v, QStringLiteral("C"));
        ASSERT_LE(v, QStringLiteral("Z"));
    }
    EXPECT_EQ(Texte_Lot(QStringLiteral("  Lot # / #  "), QStringLiteral("7")), QStringLiteral("Lot 7 / 7"));
    EXPECT_EQ(Texte_Lot(QStringLiteral("Sans valeur"), QStringLiteral("7")), QStringLiteral("Sans valeur"));
}

TEST(Lot, DefaultsGiveThreeByNine) {
    ReglagesLot r;
    int nx = 0, ny = 0;
    Fit_Lot(r, 210, 297, nx, ny);
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(ny, 9);
    r.largeur = 0;
    r.espaceH = 0;
    Fit_Lot(r, 210, 297, nx, ny);  // a size of 0 no longer loops
    EXPECT_EQ(nx, 0);
    EXPECT_TRUE(Placer_Lot(r, 210, 297).empty());
}

TEST(Etqs, CellFitAndPages) {
    // 74 x 105 mm and 52 x 74 mm pictures at 96 dpi.
    const QSizeF grande = Taille_Image_Mm(QSize(280, 397)), petite = Taille_Image_Mm(QSize(197, 280));
    EXPECT_NEAR(grande.width(), 74.08, 0.01);
    // The cell is the largest picture as it is: every picture printed at its own size fits in
    // it, and no millimetre is lost.
    const QSizeF cellule = Taille_Cellule({grande, petite});
    EXPECT_EQ(cellule, grande);
    EXPECT_TRUE(Taille_Cellule({}).isEmpty());

    ReglagesEtqs r;  // margins 10, spacings 0
    r.espaceH = r.espaceV = 0;
    int nx = 0, ny = 0;
    Fit_Etqs(r, cellule, 210, 297, nx, ny);
    EXPECT_EQ(nx, 2);
    EXPECT_EQ(ny, 2);
    // A row ending on the right margin fits: 10 + 2 x 95 + 10 = 210.
    Fit_Etqs(r, QSizeF(95, 50), 210, 297, nx, ny);
    EXPECT_EQ(nx, 2);
    EXPECT_EQ(Pages_Etqs(7, 2, 3), 2);
    EXPECT_EQ(Pages_Etqs(0, 2, 3), 0);
    EXPECT_EQ(Pages_Etqs(1000000, 1, 1), 1000000);  // 32-bit counts
    const auto items = Placer_Etqs(r, cellule, 5, 210, 297);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[4].page, 1);
    EXPECT_DOUBLE_EQ(items[1].rect.left(), 10 + grande.width());
}

// A label format's picture, written at the resolutions a picture may store (300 dpi as the
// program writes its labels, 96 dpi, 72 dpi), gives a cell of the format's size: in whole
// millimetres for the margin rules and the caption, rounded; as it is for the layout.
// Formats of whole and of non-whole millimetres.
TEST(Etqs, TheCellOfALabelsPictureIsTheLabelsSize) {
    struct Format {
        double largeur, hauteur;   // mm
        int largeurMm, hauteurMm;  // in whole millimetres
    };
    const Format formats[] = {{74, 105, 74, 105}, {105, 148, 105, 148}, {52, 74, 52, 74}, {210, 297, 210, 297},
                              {99.1, 38.1, 99, 38}, {63.8, 33.9, 64, 34}, {52.2, 74.25, 52, 74}, {25.4, 12.7, 25, 13}};
    for (const double dpi : {300.0, 96.0, 72.0}) {
        const double pm = qRound(dpi / 0.0254);
        for (const Format& f : formats) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 mm at %3 dpi").arg(f.largeur).arg(f.hauteur).arg(dpi).toStdString());
            // The picture's pixels, as an image of that size at that resolution is written.
            const QSize pixels(int(std::lround(f.largeur * dpi / 25.4)), int(std::lround(f.hauteur * dpi / 25.4)));
            const QSizeF image = Taille_Image_Mm(pixels, QSizeF(pm, pm));
            const QSizeF cellule = Taille_Cellule({image, QSizeF(10, 10)});
            // Within half a pixel of the format, never a millimetre less.
            EXPECT_NEAR(cellule.width(), f.largeur, 12.7 / dpi + 1e-9);
            EXPECT_NEAR(cellule.height(), f.hauteur, 12.7 / dpi + 1e-9);
            const QSize entiers = Cellule_Mm_Entiers(cellule);
            EXPECT_EQ(entiers, QSize(f.largeurMm, f.hauteurMm));
        }
    }
    EXPECT_TRUE(Cellule_Mm_Entiers(QSizeF()).isEmpty());
}

TEST(Marges, ThePartnerGivesWayFirst) {
    struct Cas { int cette, autre; double page, dim; int cetteApres, autreApres; };
    const Cas cas[] = {
        {150, 30, 210, 40, 145, 25},  // E = 10: the partner gives 5, this one 5
        {141, 30, 210, 40, 141, 29},  // E = 1: the partner gives 1
        {171, 0, 210, 40, 170, 0},    // the partner at 0: this one falls back
        {30, 30, 210, 40, 30, 30},    // fits: unchanged
        {30, 30, 10, 40, 0, 0},       // nothing fits: both 0
    };
    for (const Cas& c : cas) {
        int a = c.cette, b = c.autre;
        Coupler_Marges(a, b, c.page, c.dim);
        EXPECT_EQ(a, c.cetteApres) << c.cette << " " << c.autre;
        EXPECT_EQ(b, c.autreApres) << c.cette << " " << c.autre;
    }
}
