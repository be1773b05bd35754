/*
 * Holds the table that pairs topic numbers with window names, and derives the page file name from
 * a number alone. The two are independent: naming a page does not consult the table.
 */
#include "shell_services/Rubriques_Aide.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Nothing sorts it: a new topic has to be put at its place in ascending order by hand.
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
        {kAideImpressionEtiquettes, "Impression étiquette en cours"},
        {kAidePlanchePictogrammes, "Impression planche contact de pictogrammes"},
        {kAideImpressionLot, "Impression étiquettes à incrément"},
        {kAidePlancheImages, "Impression sélection d'étiquettes"},
        {kAideEtiquette, "Fenêtre Etiquette"},
        {kAidePreferences, "Préférences"},
        {kAideCorbeille, "Supprimer un fichier"},
        {kAideTestPictogrammes, "Test pictogrammes"},
        {kAideAlignement, "Définir alignement"},
        {kAideSubstances, "Ajouter/Modifier une substance"},
        {kAideADR, "Réglement ADR"},
        {kAideIMDG, "Réglement IMDG"},
        {kAideIATA, "Réglement IATA"},
        {kAideClassesCLP, "Classes de danger CLP"},
        {kAideFDS, "Elaboration de la fiche de données de sécurité (FDS)"},
        {kAidePhrasesFDS, "Phrases types à ajouter"},
        {kAidePictogrammesCAS, "Sélection des pictogrammes"},
    };
    return table;
}

// Topic 2100 gives "2100.html". The number is not checked, so one missing from the table still
// yields a name.
QString Page_Rubrique(int rubrique) {
    return rubrique == kAideSommaire ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(rubrique);
}
