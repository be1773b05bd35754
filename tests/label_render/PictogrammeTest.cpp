#include "label_render/Etiquettes_chimie.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CasCote {
    int largeur, hauteur;
    bool ancien;
    int capacite;
    int taux;
    double attendu;
};

TEST(TaillePictogramme, SideFollowsLabelAreaSystemClassAndSlider) {
    const CasCote cas[] = {
        {74, 105, true, 1, 0, 27.8747},    // old system: a tenth of the label
        {20, 30, false, 0, 0, 10.0},       // raised to 1 cm²
        {34, 64, false, 0, 0, 12.0444},
        {52, 74, false, 0, 0, 16.0167},
        {10, 102, true, 0, 0, 10.2995},    // the square of sqrt(102) rounds below 102: one step
        {74, 105, true, 1, -50, 13.9374},  // the old system keeps the slider's reduction
        {74, 105, false, 1, 50, 34.1394},  // enlarged by the slider
        {105, 148, false, 2, 0, 32.1870},
        {148, 210, false, 4, 0, 45.5192},  // free size: no class minimum
    };
    for (const CasCote& c : cas)
        EXPECT_NEAR(Calculer_Cote_Pictogramme(c.largeur, c.hauteur, c.ancien, c.capacite, c.taux), c.attendu, 1e-4)
            << c.largeur << "x" << c.hauteur << " ancien " << c.ancien << " classe " << c.capacite << " taux " << c.taux;
}

TEST(TaillePictogramme, GhsSideNeverBelowTheLegalMinimumOfItsClass) {
    // CLP Annex I table 1.3: 10, 23, 32, 46 mm for the four capacity classes, and a
    // pictogram covers at least a fifteenth of the label.
    EXPECT_DOUBLE_EQ(Calculer_Cote_Pictogramme(74, 105, false, 1, 0), 23.0);   // sqrt(518) = 22.76
    EXPECT_DOUBLE_EQ(Calculer_Cote_Pictogramme(148, 210, false, 3, 0), 46.0);  // sqrt(2072) = 45.52
    EXPECT_DOUBLE_EQ(Calculer_Cote_Pictogramme(34, 64, false, 1, 0), 23.0);
    EXPECT_DOUBLE_EQ(Calculer_Cote_Pictogramme(74, 105, false, 1, -50), 23.0);
    for (int classe = 0; classe <= 4; ++classe)
        for (int l = 5; l <= 300; l += 7)
            for (int h = 5; h <= 300; h += 11)
                for (int taux : {-50, -20, 0, 30, 50}) {
                    const double c = Calculer_Cote_Pictogramme(l, h, false, classe, taux);
                    ASSERT_GE(c, Cote_Minimale_SGH(classe)) << l << "x" << h << " classe " << classe << " taux " << taux;
                    ASSERT_GE(c * c, double(l) * h / 15) << l << "x" << h << " classe " << classe << " taux " << taux;
                    ASSERT_GE(c * c, 100.0);
                }
}

TEST(TaillePictogramme, OutOfRangeValuesGiveAUsableSide) {
    EXPECT_DOUBLE_EQ(Calculer_Cote_Pictogramme(0, 0, false, 0, 0), 10.0);
    EXPECT_DOUBLE_EQ(Calculer_Cote_Pictogramme(-5, 40, true, 9, 0), 10.0);
    EXPECT_TRUE(std::isfinite(Calculer_Cote_Pictogramme(2'000'000'000, 2'000'000'000, false, 1, 500)));
    EXPECT_NEAR(Calculer_Cote_Pictogramme(74, 105, true, 1, 500), 27.8747 * 1.5, 1e-3);  // slider held to +50
}

}  // namespace
