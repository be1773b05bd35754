#pragma once
// The help topic numbers of the program, declared once: every F1 handler and the Help menu
// ask for one of these, and the help folder holds one page "<topic>.html" for each
// ("index.html" for the contents, topic 0). Pure data: no widget.

#include <QString>
#include <vector>

enum RubriqueAide : int {
    kAideSommaire = 0,                 // contents page
    kAideAPropos = 1300,               // about box
    kAideOngletEtiquette = 2000,       // main window, tab 0; tab n asks 2000 + 100 × n
    kAideOngletSubstance = 2100,
    kAideOngletComposants = 2200,
    kAideOngletPictogrammes = 2300,
    kAideOngletDangers = 2400,
    kAideOngletClasses = 2500,
    kAideImpressionEtiquettes = 3000,  // label print dialog
    kAidePlanchePictogrammes = 3100,   // pictogram sheet dialog
    kAideImpressionLot = 3200,         // numbered batch dialog
    kAidePlancheImages = 3300,         // label-picture sheet dialog
    kAideEtiquette = 4000,             // floating label window and the physical-state question
    kAidePreferences = 4100,
    kAideCorbeille = 4200,             // label recycle bin
    kAideTestPictogrammes = 4300,      // pictogram quiz
    kAideAlignement = 4400,            // alignment dialog
    kAideSubstances = 4500,            // substance table window and its deletion dialog
    kAideADR = 4600,
    kAideIMDG = 4700,
    kAideIATA = 4800,
    kAideClassesCLP = 4900,            // CLP class picker
    kAideFDS = 5000,                   // safety data sheet editor
    kAidePhrasesFDS = 5100,            // stock-phrase dialog of the data sheet editor
    kAidePictogrammesCAS = 5200,       // pictogram picker of the substance table
};

// One help topic: its number and the name of the window it documents (the page's heading).
struct EntreeRubriqueAide {
    int numero;
    const char* fenetre;  // UTF-8
};

// Every topic of the program, contents first, in ascending order.
const std::vector<EntreeRubriqueAide>& Rubriques_Aide();

// The topic of tab `onglet` (0 to 5) of the main window.
inline int Rubrique_Onglet(int onglet) { return kAideOngletEtiquette + 100 * onglet; }

// File name of the page of a topic inside the help folder: "index.html" for the contents,
// else "<topic>.html".
QString Page_Rubrique(int rubrique);
