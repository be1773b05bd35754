// Pictogram codes, palettes and picture files of the two systems, and the palette click and
// delete button of the pictogram rows.

#include "ClassesFixture.h"

#include "document/Etat.h"
#include "hazard_rules/SGH_Interface.h"
#include "platform/dossiers.h"

#include <QFileInfo>

TEST(PictogrammesFichiers, EveryCodeHasItsPictureFile) {
    const QString dossier = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/");
    EXPECT_EQ(Fichier_Pictogramme(QStringLiteral("SGH6")), dossier + QStringLiteral("skull.jpg"));
    EXPECT_EQ(Fichier_Pictogramme(QStringLiteral("sgh6")), dossier + QStringLiteral("skull.jpg"));
    EXPECT_EQ(Fichier_Pictogramme(QStringLiteral("F+")), dossier + QStringLiteral("CE_ExtInflammable.jpg"));
    EXPECT_EQ(Fichier_Pictogramme(QString()), QString());
    EXPECT_EQ(Fichier_Pictogramme(QStringLiteral("sgh10")), QString());
    EXPECT_EQ(Fichier_Pictogramme(QStringLiteral("x")), QString());
    // Every palette code of both systems names a picture that the program folder holds.
    for (bool sgh : {true, false})
        for (int n = 0; n < Taille_Palette(sgh); ++n) {
            const QString f = Fichier_Pictogramme(Code_Palette(n, sgh));
            EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        }
    EXPECT_EQ(Taille_Palette(true), 9);
    EXPECT_EQ(Taille_Palette(false), 12);
    EXPECT_EQ(Infobulle_Palette(0, true), QStringLiteral("SGH01"));
    EXPECT_EQ(Infobulle_Palette(8, true), QStringLiteral("SGH09"));
    EXPECT_EQ(Infobulle_Palette(0, false), QStringLiteral("E - Explosif"));
    EXPECT_EQ(Infobulle_Palette(11, false), QStringLiteral("Risque biologique"));
}

TEST(PictogrammesFichiers, AnyStoredSystemValueButZeroIsGhs) {
    EXPECT_EQ(Systeme_Normalise(QStringLiteral("0")), QStringLiteral("0"));
    for (const char* v : {"1", "", "2", " 0", "x", "00"}) EXPECT_EQ(Systeme_Normalise(QString::fromLatin1(v)), QStringLiteral("1")) << v;
}

class RangeesPictogrammes : public ClassesTest {};

TEST_F(RangeesPictogrammes, PaletteClickFillsTheChosenRowThenTheNextFreeOne) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    e.rangee = 5;
    Placer_Pictogramme_Palette(e, 4);
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH5"));
    EXPECT_EQ(e.libelles[11], QStringLiteral("Corrosif"));
    EXPECT_EQ(e.rangee, 0);
    // All rows full: the click replaces the chosen row's pictogram and the choice stays.
    for (int n = 0; n < 5; ++n) Placer_Pictogramme_Palette(e, n);
    e.rangee = 2;
    Placer_Pictogramme_Palette(e, 8);
    EXPECT_EQ(Pictogrammes[8], QStringLiteral("SGH9"));
    EXPECT_EQ(e.rangee, 2);
    // The EU system stores its symbol in the EU places.
    Systeme_SGH = QStringLiteral("0");
    for (auto& i : e.images) i.clear();
    e.rangee = 1;
    Placer_Pictogramme_Palette(e, 4);
    EXPECT_EQ(Pictogrammes[1], QStringLiteral("t+"));
    EXPECT_EQ(e.libelles[1], QStringLiteral("T+ - Trés toxique"));
}

TEST_F(RangeesPictogrammes, DeleteButtonEmptiesItsPlaceAndChoosesItsRow) {
    e.rangee = 3;
    Placer_Pictogramme_Palette(e, 1);
    ASSERT_EQ(Pictogrammes[9], QStringLiteral("SGH2"));
    Vider_Place_Pictogramme(e, 9);
    EXPECT_EQ(e.rangee, 3);
    EXPECT_TRUE(e.images[3].isEmpty());
    EXPECT_TRUE(e.libelles[9].isEmpty());
    EXPECT_TRUE(Pictogrammes[9].isEmpty());
}

TEST_F(RangeesPictogrammes, RowsOfPlacesEmptiedMeanwhileShowNothing) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    e.rangee = 0;
    Placer_Pictogramme_Palette(e, 0);
    Placer_Pictogramme_Palette(e, 1);
    ASSERT_EQ(Pictogrammes[7], QStringLiteral("SGH2"));
    // A place emptied behind the row's back (as the precedence rules do) loses its picture
    // at the next palette click.
    Pictogrammes[7].clear();
    e.rangee = 3;
    Placer_Pictogramme_Palette(e, 5);
    EXPECT_TRUE(e.images[1].isEmpty());
    EXPECT_TRUE(e.libelles[7].isEmpty());
    EXPECT_FALSE(e.images[0].isEmpty());
    EXPECT_FALSE(e.images[3].isEmpty());
}
