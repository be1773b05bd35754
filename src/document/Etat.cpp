/*
 * Holds the program-wide variables that opening, editing and saving a label read and write
 * directly. The values given here apply from program load; the title and the fonts stay empty
 * until they are filled, which Reinitialiser_Etat does with the settings' defaults. That reset
 * also empties the working document, so that variables and document start again together.
 */
#include "document/Etat.h"
#include "platform/version.h"

#include "document/DocumentEtiquette.h"
#include "document/Origine_Fichier.h"
#include "document/Reglages.h"
#include "document/modINI.h"

QString Titre_Application;
double Largeur_Ecran = 0;
double Hauteur_Ecran = 0;
int Largeur_Etiquette = 74;
int Hauteur_Etiquette = 105;
int Index_Capacite = 1;
// Read in pairs with Hauteurs_Capacite by the same index: class 1 gives 74 x 105 mm, the initial
// label size above. A change to one of these defaults has to be made in the reset too.
std::array<int, 5> Largeurs_Capacite = {52, 74, 105, 148, 10};
std::array<int, 5> Hauteurs_Capacite = {74, 105, 148, 210, 10};
QString Fichier_Etiquette = QStringLiteral("Inconnu.sgh");
QString Fichier_Etiquette_Precedent = QStringLiteral("Inconnu.sgh");
QString Chemin_Donnees;
QString Chemin_Stockage;
QString Chemin_FDS;
QString Chemin_BMP;
QString Chemin_Fournisseur;
QString Fichier_INI;
QString Systeme_SGH = QStringLiteral("1");
std::array<QString, 12> Police_Nom;
std::array<QString, 12> Police_Taille;
std::array<QString, 12> Police_Gras;
std::array<QString, 12> Police_Italique;
std::array<QString, 12> Police_Couleur;
QString Chemin_Logo;
std::array<QString, 12> Pictogrammes;
int Nb_Fichiers_Recents = 5;
bool Effacement_Etiquette = false;
bool Etiquette_Prete = true;
float Angle_CodeBarre = 0;
QString Chaine_Code_Barre;
float Taux_Agrandissement = 1;
double Cote_Pictogramme = 0;

void Reinitialiser_Etat() {
    Titre_Application = QStringLiteral("Kordavin - v.") + Version_Programme() + QStringLiteral(" - ");
    Largeur_Ecran = Hauteur_Ecran = 0;
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
    Index_Capacite = 1;
    Largeurs_Capacite = {52, 74, 105, 148, 10};
    Hauteurs_Capacite = {74, 105, 148, 210, 10};
    // Both names start on the unnamed file: Open_Etiquette then loads nothing, and the first save
    // under a product's name makes that name the previous one as well.
    Fichier_Etiquette = Fichier_Etiquette_Precedent = QStringLiteral("Inconnu.sgh");
    Chemin_Donnees.clear();
    Chemin_Stockage.clear();
    Chemin_FDS.clear();
    Chemin_BMP.clear();
    Chemin_Fournisseur.clear();
    Fichier_INI.clear();
    Systeme_SGH = ConfigUtilisateur::SystemeSGHDefaut;
    // One index is one text zone across the five arrays; sizes and switches are kept as text, as
    // the label file stores them.
    for (int i = 0; i < 12; ++i) {
        Police_Nom[i] = ConfigUtilisateur::PoliceNomDefaut;
        Police_Taille[i] = QString::number(ConfigUtilisateur::kPoliceTaillesDefaut[i]);
        Police_Gras[i] = ConfigUtilisateur::PoliceGrasDefaut(i) ? QStringLiteral("1") : QStringLiteral("0");
        Police_Italique[i] = ConfigUtilisateur::PoliceItaliqueDefaut;
        Police_Couleur[i] = ConfigUtilisateur::PoliceCouleurDefaut;
    }
    Chemin_Logo.clear();
    Pictogrammes.fill(QString());
    Nb_Fichiers_Recents = ConfigUtilisateur::kMROFDefaut;
    Effacement_Etiquette = false;
    Etiquette_Prete = true;
    Angle_CodeBarre = 0;
    Chaine_Code_Barre.clear();
    Taux_Agrandissement = 1;
    Cote_Pictogramme = 0;
    Oublier_Refus_Dits();
    Oublier_Notes_Dites();
    // Empty afterwards whatever the result: an old file that cannot go is left for a new one.
    (void)Vider_Document_Etiquette();
}
