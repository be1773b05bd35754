// The shared state of the label: initial values, and Reinitialiser_Etat putting them back.
#include "document/Etat.h"
#include "document/modINI.h"

#include <gtest/gtest.h>

// The values set first differ from the start values, so that a field left out of
// Reinitialiser_Etat fails its check below; the bold flags do so in the ten zones that start at
// "0".
TEST(Etat, ResetGivesTheStartValues) {
    // Change everything, then reset.
    Largeur_Etiquette = Hauteur_Etiquette = 1;
    Index_Capacite = 4;
    Largeurs_Capacite.fill(0);
    Hauteurs_Capacite.fill(0);
    Fichier_Etiquette = Fichier_Etiquette_Precedent = QStringLiteral("x.sgh");
    Chemin_Donnees = Chemin_Stockage = Chemin_FDS = Chemin_BMP = Chemin_Fournisseur = Fichier_INI = QStringLiteral("/x/");
    Systeme_SGH = QStringLiteral("0");
    Police_Nom.fill(QStringLiteral("Arial"));
    Police_Taille.fill(QStringLiteral("99"));
    Police_Gras.fill(QStringLiteral("1"));
    Police_Italique.fill(QStringLiteral("1"));
    Police_Couleur.fill(QStringLiteral("255"));
    Chemin_Logo = QStringLiteral("/logo.png");
    Pictogrammes.fill(QStringLiteral("SGH01"));
    Nb_Fichiers_Recents = 15;
    Effacement_Etiquette = true;
    Etiquette_Prete = false;

    Reinitialiser_Etat();
    // Only the two ends of the title are compared, so the version between them can change without
    // touching this test.
    EXPECT_TRUE(Titre_Application.startsWith(QStringLiteral("Kordavin - v.")));
    EXPECT_TRUE(Titre_Application.endsWith(QStringLiteral(" - ")));
    EXPECT_EQ(Largeur_Etiquette, 74);
    EXPECT_EQ(Hauteur_Etiquette, 105);
    // The index counts from zero: entry 1 of the two tables below is 74 and 105, the same size as
    // the label's own start width and height. The three must stay in step.
    EXPECT_EQ(Index_Capacite, 1);
    EXPECT_EQ(Largeurs_Capacite, (std::array<int, 5>{52, 74, 105, 148, 10}));
    EXPECT_EQ(Hauteurs_Capacite, (std::array<int, 5>{74, 105, 148, 210, 10}));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    EXPECT_EQ(Fichier_Etiquette_Precedent, QStringLiteral("Inconnu.sgh"));
    EXPECT_TRUE(Chemin_Donnees.isEmpty() && Chemin_Stockage.isEmpty() && Chemin_FDS.isEmpty() && Chemin_BMP.isEmpty()
                && Chemin_Fournisseur.isEmpty() && Fichier_INI.isEmpty());
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    // The font settings are kept as text, so the expected sizes are turned into strings before
    // they are compared.
    const int tailles[12] = {14, 18, 7, 9, 7, 7, 7, 7, 7, 5, 8, 14};
    for (int z = 0; z < 12; ++z) {
        EXPECT_EQ(Police_Nom[z], QStringLiteral("Tahoma")) << z;
        EXPECT_EQ(Police_Taille[z], QString::number(tailles[z])) << z;
        // Zones count from 0: the second and the twelfth start in bold, and they also have the two
        // 14 and 18 point sizes swapped in order, 18 for zone 1 and 14 for zone 11.
        EXPECT_EQ(Police_Gras[z], (z == 1 || z == 11) ? QStringLiteral("1") : QStringLiteral("0")) << z;
        EXPECT_EQ(Police_Italique[z], QStringLiteral("0")) << z;
        EXPECT_EQ(Police_Couleur[z], QStringLiteral("0")) << z;
        EXPECT_EQ(Pictogrammes[z], QString()) << z;
    }
    EXPECT_TRUE(Chemin_Logo.isEmpty());
    EXPECT_EQ(Nb_Fichiers_Recents, 5);
    EXPECT_FALSE(Effacement_Etiquette);
    EXPECT_TRUE(Etiquette_Prete);
}
