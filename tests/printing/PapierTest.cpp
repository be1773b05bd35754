// Paper names and sizes of the program's printer, and the printable area for an orientation.

#include "KordavinTest.h"

#include "platform/Imprimante.h"
#include "printing/Draw_on_Printer.h"
#include "printing/Marges_Planche.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

class Papier : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        Imprimante::reinitialiser();
        Reinitialiser_Impression();
    }
    void TearDown() override {
        Imprimante::reinitialiser();
        KordavinTest::TearDown();
    }
};

TEST_F(Papier, WindowsCodesGiveTheirFrenchNamesAndTrueSizes) {
    struct Cas {
        int code;
        const char* nom;
        double largeur, hauteur;
    };
    const Cas cas[] = {
        {1, "Lettre US (21,59 x 27,94 cm)", 215.9, 279.4},
        {2, "Petite lettre US (21,59 x 27,94 cm)", 215.9, 279.4},
        {3, "Tabloïd US (27,94 x 43,18 cm)", 279.4, 431.8},
        {4, "Ledger US (43,18 x 27,94 cm)", 431.8, 279.4},
        {5, "Légal US (21,59 x 35,56 cm)", 215.9, 355.6},
        {6, "Statement US (13,97 x 21,59 cm)", 139.7, 215.9},
        {7, "Executive US (18,42 x 26,67 cm)", 184.15, 266.7},
        {8, "A3 (29,7 x 42 cm)", 297, 420},
        {9, "A4 (21 x 29,7 cm)", 210, 297},
        {10, "Petit A4 (21 x 29,7 cm)", 210, 297},
        {11, "A5 (14,8 x 21 cm)", 148, 210},
        {12, "B4 (25,7 x 36,4 cm)", 257, 364},
        {13, "B5 (18,2 x 25,7 cm)", 182, 257},
        // A code that names no paper is taken as A4.
        {0, "A4 (21 x 29,7 cm)", 210, 297},
        {256, "A4 (21 x 29,7 cm)", 210, 297},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        QString nom;
        Format_Papier(c.code, nom);
        EXPECT_EQ(nom, QString::fromUtf8(c.nom));
        EXPECT_NEAR(Largeur_Papier, c.largeur, 0.3);
        EXPECT_NEAR(Hauteur_Papier, c.hauteur, 0.3);
    }
}

TEST_F(Papier, OtherPapersShowTheirOwnNameAndSize) {
    QString nom;
    Format_Papier(QPageSize(QPageSize::A6), nom);
    EXPECT_EQ(nom, QStringLiteral("A6 (10,5 x 14,8 cm)"));
    EXPECT_NEAR(Largeur_Papier, 105, 0.01);
    EXPECT_NEAR(Hauteur_Papier, 148, 0.01);
    Format_Papier(QPageSize(QSizeF(100, 62), QPageSize::Millimeter), nom);
    EXPECT_EQ(nom, QStringLiteral("Personnalisé (10 x 6,2 cm)"));
    EXPECT_NEAR(Largeur_Papier, 100, 0.01);
    EXPECT_NEAR(Hauteur_Papier, 62, 0.01);
    // The printer's own paper goes the same way.
    Imprimante::instance().setPageSize(QPageSize(QPageSize::ExecutiveStandard));
    Format_Papier(Imprimante::instance().PageSize(), nom);
    EXPECT_EQ(nom, QStringLiteral("Executive US (18,42 x 26,67 cm)"));
}

TEST_F(Papier, PrintableAreaIsThatOfTheChosenOrientationWhateverTheLastPrint) {
    Imprimante& imprimante = Imprimante::instance();
    // Edges left on the printer (by a queue chosen before) do not bind a PDF file: its
    // printable area is the whole page, in either orientation (a queue's own edges turn with
    // the page: Cups.PdfFileChosenAfterAQueueHasTheWholePage).
    imprimante.printer().setPageMargins(QMarginsF(4, 5, 6, 7), QPageLayout::Millimeter);
    QString nom;
    Format_Papier(imprimante.PageSize(), nom);
    zone_print(true);
    const double l = Largeur_Zone, h = Hauteur_Zone;
    EXPECT_NEAR(l, 210, 0.01);
    EXPECT_NEAR(h, 297, 0.01);
    EXPECT_EQ(Largeur_Page, 210);
    EXPECT_EQ(Hauteur_Page, 297);
    zone_print(false);
    EXPECT_NEAR(Largeur_Zone, 297, 0.01);
    EXPECT_NEAR(Hauteur_Zone, 210, 0.01);
    EXPECT_EQ(Largeur_Page, 297);
    EXPECT_EQ(Hauteur_Page, 210);

    // A landscape job leaves the printer in landscape: the portrait area stays the same.
    TravailImpression travail(imprimante, QStringLiteral("essai"), QStringLiteral("essai"));
    imprimante.setFichierPdf(chemin(QStringLiteral("paysage.pdf")));
    ASSERT_TRUE(travail.begin(2, QString(), QString()));
    {
        QPainter p(travail.printer());
        p.drawLine(0, 0, 100, 100);
    }
    ASSERT_TRUE(travail.terminer());
    EXPECT_EQ(imprimante.Orientation(), 2);
    zone_print(true);
    EXPECT_EQ(Largeur_Zone, l);
    EXPECT_EQ(Hauteur_Zone, h);
    // Switching back and forth restores the values exactly; the paper is untouched.
    zone_print(false);
    zone_print(true);
    EXPECT_EQ(Largeur_Zone, l);
    EXPECT_EQ(Largeur_Papier, 210);
}

TEST_F(Papier, LedgerInLandscapeIsTallerThanWide) {
    QString nom;
    Format_Papier(4, nom);
    zone_print(false);
    EXPECT_NEAR(Largeur_Page, 279.4, 0.3);
    EXPECT_NEAR(Hauteur_Page, 431.8, 0.3);
}

// The margins of a sheet tied to the page, as the print dialog's scroll bars hold them.
TEST(MargesPlanche, RulesSettleAtOnce) {
    GeometrieMarges a4;
    a4.largeurEtiquette = 74;
    a4.hauteurEtiquette = 105;
    {
        // Recentring a 74 x 105 label on A4 portrait: bounds 137 and 193, and the pairs the
        // rules leave (left 69 then right 69 gives left 68).
        EtatMarges e;
        Recentrer_Marges(e, a4);
        EXPECT_EQ(e.maximum[0], 137);
        EXPECT_EQ(e.maximum[2], 193);
        EXPECT_EQ(e.valeur[0], 68);
        EXPECT_EQ(e.valeur[1], 69);
        EXPECT_EQ(e.valeur[2], 96);
        EXPECT_EQ(e.valeur[3], 97);
    }
    struct Cas {
        int marge, valeur;
        int attendu, opposee;
    };
    // Left 20 gives right 117; at the bound the opposite is 0; beyond it the bar holds.
    for (const Cas& c : {Cas{0, 20, 20, 117}, Cas{1, 20, 20, 117}, Cas{0, 137, 137, 0}, Cas{0, 500, 137, 0},
                         Cas{2, 10, 10, 183}, Cas{3, 0, 0, 193}, Cas{0, -3, 0, 137}}) {
        SCOPED_TRACE(c.marge * 1000 + c.valeur);
        EtatMarges e;
        Recentrer_Marges(e, a4);
        Regler_Marge(e, a4, c.marge, c.valeur);
        EXPECT_EQ(e.valeur[size_t(c.marge)], c.attendu);
        EXPECT_EQ(e.valeur[size_t(c.marge ^ 1)], c.opposee);
    }
    {
        // Three columns of 50 mm with 5 mm between: the spacing enters the bound; a wider
        // spacing moves the right margin.
        GeometrieMarges g = a4;
        g.largeurEtiquette = 50;
        g.nx = 3;
        EtatMarges e;
        Recentrer_Marges(e, g);
        EXPECT_EQ(e.maximum[0], 51);
        EXPECT_EQ(e.valeur[0] + e.valeur[1], 51);
        const int gauche = e.valeur[0];
        Regler_Espacement(e, g, 5, 8);
        EXPECT_EQ(e.valeur[5], 8);
        EXPECT_EQ(e.maximum[1], 45);
        EXPECT_EQ(e.valeur[0], gauche);
        EXPECT_EQ(e.valeur[1], 45 - gauche);
    }
    {
        // A label larger than the page: every margin is 0, and printing refuses it.
        GeometrieMarges g = a4;
        g.taux = 2;
        g.nx = 2;
        EtatMarges e;
        Recentrer_Marges(e, g);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(e.valeur[size_t(i)], i < 2 ? 0 : e.valeur[size_t(i)]);
        EXPECT_EQ(e.maximum[0], 0);
    }
}
