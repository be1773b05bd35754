/*
 * Builds one fully populated DonneesEtiquette by hand, with no window or control involved. Plain
 * fields come first: format, picture paths, text styles, wording and ticked statements. The
 * barcode comes last, because it must be drawn here before its picture and size can be copied into
 * the description. Picture and phrase files are only named, not opened, and their paths hang on
 * Chemin_Programme(). The result is returned by value, so a caller can alter its own copy.
 */
#pragma once
// A dense label description for the drawing tests and the redraw benchmark: six pictograms,
// product name, three components, 25 hazard and precautionary statements in French followed
// by English, a row of protection pictures and a PDF417 barcode.

#include "label_render/Code_Barre.h"
#include "label_render/DessinEtiquette.h"
#include "platform/dossiers.h"


inline DonneesEtiquette Etiquette_Exemple() {
    DonneesEtiquette d;
    d.largeur = 105;
    d.hauteur = 148;
    d.indexCapacite = 2;
    d.sgh = true;
    d.redimensionnement = true;
    // File names are appended directly to this string, so the trailing slash is required;
    // Chemin_Programme() must likewise end with a separator.
    const QString dossier = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/");
    d.dossierPictogrammes = dossier;
    d.fichierPhrases = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
    const char* fichiers[6] = {"flamme.jpg", "skull.jpg", "acid.jpg", "silhouete.jpg", "exclam.jpg", "pollu.jpg"};
    const char* codes[6] = {"sgh2", "sgh6", "sgh5", "sgh8", "sgh7", "sgh9"};
    // The two arrays are paired by index: i = 1 gives sgh6 with skull.jpg. Reordering one means
    // reordering the other.
    for (size_t i = 0; i < 6; ++i) {
        d.pictoCode[i] = QLatin1String(codes[i]);
        d.pictoFichier[i] = dossier + QLatin1String(fichiers[i]);
    }
    d.legendeVisible[1] = true;
    d.legende[1] = QStringLiteral("Toxique");

    for (size_t i = 0; i < 12; ++i) {
        static constexpr double tailles[12] = {14, 18, 7, 9, 7, 7, 7, 7, 7, 5, 8, 14};
        d.styles[i].taille = tailles[i];
        // Only styles 1 (size 18) and 11 (size 14) are bold.
        d.styles[i].gras = i == 1 || i == 11;
    }
    d.fabricant = QStringLiteral("Laboratoires Brelvane");
    d.adresse = QStringLiteral("12 rue des Essais\r\n69000 Lyon");
    d.noms = {QStringLiteral("Solution de méthanol"), QStringLiteral("CH3OH{+} en solution"), QString(), QString()};
    d.voirComposants = {true, true, false, false};
    d.composants = {{QStringLiteral("1"), QStringLiteral("méthanol"), QStringLiteral("67-56-1"), QStringLiteral("200-659-6"), QStringLiteral("603-001-00-X")},
                    {QString(), QStringLiteral("eau"), QStringLiteral("7732-18-5"), QStringLiteral("231-791-2"), QString()},
                    {QStringLiteral("11"), QStringLiteral("acide formique"), QStringLiteral("64-18-6"), QStringLiteral("200-579-1"), QStringLiteral("607-001-00-0")}};
    // The leading 1 and 11 match the first field of the methanol and formic acid rows; the water
    // row leaves that field empty and has no note.
    d.notesComposants = {QStringLiteral("1 : note un"), QStringLiteral("11 : note onze")};
    d.indexMention = 1;
    d.mention = QStringLiteral("Danger");
    d.mentionSousNom = true;
    d.mentionCadre = true;
    d.langue2 = QStringLiteral("EN");
    d.numeros = {QStringLiteral("67-56-1"), QStringLiteral("___-___-__-_"), QStringLiteral("200-659-6"), QString(), QString()};
    d.donnees[0] = QStringLiteral("CH4O");
    d.donnees[1] = QStringLiteral("32.04");
    d.voirDonnees = {true, false, true, false, false, true, true};
    d.donnees[3] = QStringLiteral("0.79");
    d.donnees[9] = QStringLiteral("-98");
    d.donnees[10] = QStringLiteral("65");
    d.donnees[11] = QStringLiteral("11");
    // 10 hazard statements and 15 precautionary statements.
    d.danger.coches = {{7, 11}, {8, 1}, {8, 5}, {8, 13}, {8, 7}, {8, 15}, {8, 25}, {8, 32}, {9, 4}, {10, 2}};
    d.danger.parLigne = false;
    // First numbers run from 3 to 6 here and from 7 to 10 in the hazard list, so the two sets
    // share no pair.
    d.prudence.coches = {{3, 2}, {3, 4}, {3, 14}, {3, 15}, {3, 16}, {3, 17}, {3, 22}, {3, 30},
                         {4, 1}, {4, 4}, {4, 9}, {4, 30}, {5, 2}, {5, 7}, {6, 0}};
    d.prudence.parLigne = false;
    d.protections = {true, false, true, false, true, false, false, false, false, false};
    d.references = {QStringLiteral("REF-2044"), QStringLiteral("L123"), QStringLiteral("1 L"), QStringLiteral("12/12/2026")};
    d.positionQuantite = 2;
    d.voirCodeBarre = d.codeBarrePresent = true;
    DonneesCodeBarre pdf;
    pdf.type = kPDF417;
    // Spelled without the accent used in the product name, which keeps the encoded text plain
    // ASCII.
    pdf.textePDF = QStringLiteral("Solution de methanol - REF-2044 - L123");
    const ResultatCodeBarre barres = Dessiner_Code_Barre(pdf);
    d.codeBarre = barres.image.image;
    // The size in millimetres comes from the same result as the picture; replace all three fields
    // together.
    d.codeBarreLargeur = barres.image.largeurMm;
    d.codeBarreHauteur = barres.image.hauteurMm;
    return d;
}
