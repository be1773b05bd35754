#include "shell_services/Rubriques_Aide.h"

const std::vector<EntreeRubriqueAide>& Rubriques_Aide() {
    static const std::vector<EntreeRubriqueAide> table = {
        {kAideSommaire, "Sommaire de l'aide de Kordavin"},
        {kAideAPropos, "A propos de Kordavin"},
        {kAideOngletEtiquette, "Onglet Etiquette / Fournisseur"},
        {kAideOngletSubstance, "Onglet Substance"},
        {kAideOngletComposants, "Onglet Composants"},
        {kAideOngletPictogrammes, "Onglet Pictogrammes"},
        {kAideOngletDangers, "Onglet Dangers / Prudences"},
        {kAideOngletClasses, "Onglet Classe de dangers"},
        {kAideImpressionEtiquettes, "Impression des étiquettes"},
        {kAidePlanchePictogrammes, "Planche de pictogrammes"},
        {kAideImpressionLot, "Etiquettes à incrément"},
        {kAidePlancheImages, "Planche d'images d'étiquettes"},
        {kAideEtiquette, "Fenêtre Etiquette"},
        {kAidePreferences, "Préférences"},
        {kAideCorbeille, "Supprimer un fichier"},
        {kAideTestPictogrammes, "Test pictogrammes"},
        {kAideAlignement, "Définir alignement"},
        {kAideSubstances, "Tableau des substances"},
        {kAideADR, "Réglement ADR"},
        {kAideIMDG, "Réglement IMDG"},
        {kAideIATA, "Réglement IATA"},
        {kAideClassesCLP, "Classes de danger CLP"},
        {kAideFDS, "Fiche de données de sécurité"},
        {kAidePhrasesFDS, "Phrases types de la fiche de données de sécurité"},
        {kAidePictogrammesCAS, "Sélection des pictogrammes"},
    };
    return table;
}

QString Page_Rubrique(int rubrique) {
    return rubrique == kAideSommaire ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(rubrique);
}
