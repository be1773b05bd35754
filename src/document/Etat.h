#pragma once
// The shared state of the label being edited and of the application: folders, document name,
// label size and capacity class, pictogram places, fonts of the twelve text zones, redraw
// flags. One instance for the whole program; the start-up fills it; writers change it directly.
// Folder variables end with "/".

#include <QString>
#include <array>

class HTMLHelp;
HTMLHelp& Aide_HTML();                    // the help object of every window, created on first use (HTMLHelp.h)
extern QString Titre_Application;         // "Kordavin - v." & major & "." & minor & " - "
extern double Largeur_Ecran;              // work area of the screen, twips
extern double Hauteur_Ecran;
extern int Largeur_Etiquette;             // label size, mm
extern int Hauteur_Etiquette;
extern int Index_Capacite;                // 0..4, option array optCapacite
extern std::array<int, 5> Largeurs_Capacite;  // default label size per capacity class, mm
extern std::array<int, 5> Hauteurs_Capacite;
extern QString Fichier_Etiquette;         // file name of the label document, without folder
extern QString Fichier_Etiquette_Precedent;
extern QString Chemin_Donnees;            // shared data folder
extern QString Chemin_Stockage;           // storage folder of label documents
extern QString Chemin_FDS;                // Chemin_Stockage & "FDS/"
extern QString Chemin_BMP;                // Chemin_Stockage & "BMP/"
extern QString Chemin_Fournisseur;        // folder of the supplier book
extern QString Fichier_INI;               // per-user settings file
extern QString Systeme_SGH;               // "1" GHS, "0" old EU system
extern std::array<QString, 12> Police_Nom;     // font of each text zone of the label
extern std::array<QString, 12> Police_Taille;  // points, decimal text
extern std::array<QString, 12> Police_Gras;    // "1"/"0"
extern std::array<QString, 12> Police_Italique;
extern std::array<QString, 12> Police_Couleur; // decimal colour value 0x00BBGGRR
extern QString Chemin_Logo;               // logo picture, "" for none
extern std::array<QString, 12> Pictogrammes;   // places 0-5 old EU symbols, 6-11 GHS pictograms
extern int Nb_Fichiers_Recents;           // 1..15
extern bool Effacement_Etiquette;         // true while New_Etiquette empties the label
extern bool Etiquette_Prete;              // the label is drawn only while true

extern float Angle_CodeBarre;             // barcode orientation, degrees (0, 90, 180, 270)
extern QString Chaine_Code_Barre;         // the barcode's character string as last built
extern float Taux_Agrandissement;         // drawing scale of the label: 1 on the screen
extern double Cote_Pictogramme;           // side of one pictogram, mm (Taille_Pictogramme)

// Puts every shared variable back to its initial value (tests, and the start-up).
void Reinitialiser_Etat();
