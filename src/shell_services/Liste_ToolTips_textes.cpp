// The tooltip texts of the main window, the preferences dialog, the pictogram quiz and the
// label recycle bin, in the order each window applies them (a later row wins).
#include "shell_services/Liste_ToolTips.h"

#define CRLF "\r\n"


const std::vector<InfobulleControle>& Table_Infobulles() {
    static const std::vector<InfobulleControle> table = {
        // Main window: label size and supplier.
        {"frmKordavin", "optCapacite", 0, 3,
         "Les dimensions minimales de votre étiquette dépendent de la capacité de votre emballage." CRLF
         "Sélectionnez la capacité de votre emballage."},
        {"frmKordavin", "optCapacite", 4, 4, "Pour des dimensions d'étiquette libres, sélectionnez cette option."},
        {"frmKordavin", "txtLargeur", 0, 0, "Dimensions minimales : 52 mm par 74 mm"},
        {"frmKordavin", "txtLargeur", 1, 1, "Dimensions minimales : 74 mm par 105 mm"},
        {"frmKordavin", "txtLargeur", 2, 2, "Dimensions minimales : 105 mm par 148 mm"},
        {"frmKordavin", "txtLargeur", 3, 3, "Dimensions minimales : 148 mm par 210 mm"},
        {"frmKordavin", "txtLargeur", 4, 4, "Dimensions minimales : 25 mm par 25 mm"},
        {"frmKordavin", "txtHauteur", 0, 0, "Dimensions minimales : 52 mm par 74 mm"},
        {"frmKordavin", "txtHauteur", 1, 1, "Dimensions minimales : 74 mm par 105 mm"},
        {"frmKordavin", "txtHauteur", 2, 2, "Dimensions minimales : 105 mm par 148 mm"},
        {"frmKordavin", "txtHauteur", 3, 3, "Dimensions minimales : 148 mm par 210 mm"},
        {"frmKordavin", "txtHauteur", 4, 4, "Dimensions minimales : 25 mm par 25 mm"},
        {"frmKordavin", "cmdDimMini", 0, 0, "Dimensions minimales : 52 mm par 74 mm"},
        {"frmKordavin", "cmdDimMini", 1, 1, "Dimensions minimales : 74 mm par 105 mm"},
        {"frmKordavin", "cmdDimMini", 2, 2, "Dimensions minimales : 105 mm par 148 mm"},
        {"frmKordavin", "cmdDimMini", 3, 3, "Dimensions minimales : 148 mm par 210 mm"},
        {"frmKordavin", "cmdDimMini", 4, 4, "Dimensions minimales : 25 mm par 25 mm"},
        {"frmKordavin", "chkRedim", -1, -1,
         "En cochant cette case, l'étiquette sera redimensionnée automatiquement en largeur et en hauteur en fonction des données saisies"},
        {"frmKordavin", "lsbFournisseur", -1, -1, "Sélectionner un fournisseur dans la liste"},
        {"frmKordavin", "cmdFab_Kill", -1, -1, "Supprimer le fournisseur sélectionné dans la liste"},
        {"frmKordavin", "txtFabricant", -1, -1, "Saisir le nom de la société du Fournisseur / Distributeur"},
        {"frmKordavin", "picLogo", -1, -1,
         "Charger un fichier image (.bmp; .jpg; .gif) représentant le logo de la société du Fournisseur / Distributeur"},
        {"frmKordavin", "picLogo", -1, -1, "Cliquer ici pour charger le fichier-logo du fournisseur"},
        {"frmKordavin", "cmdKillLogo", -1, -1, "Retirer le logo du fournisseur sur l'étiquette"},
        {"frmKordavin", "sldLogo", -1, -1, "Agrandir ou diminuer la taille du logo"},
        {"frmKordavin", "txtAdresse", -1, -1, "Saisir l'adresse du fournisseur"},
        {"frmKordavin", "cmdFab_Save", -1, -1, "Enregistrer les coordonnées du fournisseur"},
        {"frmKordavin", "cmdFab_Clear", -1, -1, "Effacer les coordonnées du fournisseur"},
        // Substance.
        {"frmKordavin", "cmdRAZProd", -1, -1, "Effacer toutes les données saisies"},
        {"frmKordavin", "txtName", 0, 0,
         "Saisir le nom scientifique de la substance." CRLF "Pour saisir sur plusieurs lignes, taper sur la touche Entrée du clavier."},
        {"frmKordavin", "cmdSearch", 0, 0, "Chercher dans la base de données la substance ayant le nom saisi ci-contre"},
        {"frmKordavin", "txtName", 3, 3,
         "Saisir des informations supplémentaires de tout type : autre nom, formule chimique, concentration, etc." CRLF
         "Pour saisir sur plusieurs lignes, taper sur la touche Entrée du clavier." CRLF
         "Les exposants doivent être indiqués entre accolades."},
        {"frmKordavin", "txtData", 0, 0,
         "Saisir la formule chimique du produit en respectant les majuscules et minuscules pour les symboles des atomes." CRLF
         "Les chiffres seront automatiquement inscrits en indice sur l'étiquette. Les exposants doivent être écrits entre accolades."},
        {"frmKordavin", "txtData", 1, 1, "Indiquer la masse moléculaire du produit en g/mol"},
        {"frmKordavin", "txtData", 2, 2, "Indiquer la teneur mini en %"},
        {"frmKordavin", "txtData", 3, 3, "Indiquer la densité du produit"},
        {"frmKordavin", "txtData", 4, 4, "Indiquer la densité du produit (fin de la plage)"},
        {"frmKordavin", "txtData", 5, 5, "Indiquer le pouvoir rotatoire de la substance"},
        {"frmKordavin", "txtData", 6, 6, "Indiquer le pouvoir rotatoire de la substance (fin de la plage)"},
        // Boxes 7 and 8 hold the refractive index; the temperatures are boxes 9 to 11.
        {"frmKordavin", "txtData", 7, 7, "Indiquer l'indice de réfraction de la substance à 20 °C"},
        {"frmKordavin", "txtData", 8, 8, "Indiquer l'indice de réfraction de la substance à 20 °C (fin de la plage)"},
        {"frmKordavin", "txtData", 9, 9, "Indiquer la température de fusion de la substance en °C"},
        {"frmKordavin", "txtData", 10, 10, "Indiquer la température d'ébullition de la substance en °C"},
        {"frmKordavin", "txtData", 11, 11, "Indiquer le point éclair de la substance en °C"},
        {"frmKordavin", "chkViewSubs", 0, 6, "Cocher cette case pour afficher la données sur l'étiquette"},
        {"frmKordavin", "mebCAS_EINECS", 0, 0, "Saisir le numéro CAS de la substance"},
        {"frmKordavin", "mebCAS_EINECS", 1, 1, "Saisir le numéro INDEX de la substance"},
        {"frmKordavin", "cmdSearch", 1, 1, "Chercher dans la base de données la substance ayant le numéro CAS saisi ci-contre"},
        // mebCAS_EINECS(2) follows the number kind: Texte_Infobulle_CE.
        {"frmKordavin", "mebCAS_EINECS", 3, 3, "Saisir le numéro Color Index (CI) de la substance"},
        {"frmKordavin", "mebCAS_EINECS", 4, 4, "Saisir le numéro d'enregistrement REACH de la substance"},
        {"frmKordavin", "txtRef", 0, 0, "Indiquer la référence de la substance donnée par le fournisseur"},
        {"frmKordavin", "txtRef", 1, 1, "Indiquer le numéro de lot de la substance"},
        {"frmKordavin", "txtRef", 2, 2,
         "Indiquer la quantité nominale (masse, volume) de la substance ou utiliser ce champ comme champ libre"},
        {"frmKordavin", "txtRef", 3, 3,
         "Indiquer la date de préparation de la substance ou utiliser ce champ comme champ libre"},
        {"frmKordavin", "cmdDate", -1, -1, "Afficher la date actuelle"},
        // Pictograms and protections.
        {"frmKordavin", "imgPicto", 0, 11, "Cliquer ici pour sélectionner ce pictogramme"},
        {"frmKordavin", "optPicto", 0, 5, "Cliquer ici pour positionner un pictogramme sur l'étiquette"},
        {"frmKordavin", "chkLabelPicto", 0, 11, "Cocher/décocher la case pour afficher/supprimer le libellé sous le pictogramme"},
        {"frmKordavin", "cmdRAZ", 0, 11, "Cliquer sur ce bouton pour retirer le pictogramme de l'étiquette"},
        {"frmKordavin", "txtLabelPicto", 0, 11, "Saisir ici sur une ou plusieurs lignes le texte à afficher sous le pictogramme"},
        {"frmKordavin", "chkProtec", 0, 9, "Cliquer sur cette case pour choisir ce type de protection"},
        {"frmKordavin", "cmdUncheck", -1, -1,
         "Cliquer sur ce bouton pour décocher toutes les protections individuelles." CRLF
         "Attention! Tant qu'un conseil de prudence nécessitant une protection particulière sera coché"
         ", cette protection ne pourra pas être décochée."},
        // Hazard statements and R phrases.
        {"frmKordavin", "lstS", 7, 12, "Cocher ou décocher la mention de danger"},
        {"frmKordavin", "cmdSel", 7, 12, "Cliquer pour désélectionner toutes les mentions de danger sélectionnées"},
        {"frmKordavin", "cmdReset", 7, 12, "Cliquer pour recharger les mentions de danger par défaut"},
        {"frmKordavin", "lstS", 11, 11,
         "Sélectionner les phrases types indiquant les risques particuliers dérivant des dangers de l'utilisation de la substance (phrase R)" CRLF
         "Pour désélectionner une phrase type déjà sélectionnée, cliquez à nouveau sur cette phrase."},
        {"frmKordavin", "lstS", 12, 12,
         "Sélectionner les combinaisons de phrases types indiquant les risques particuliers dérivant des dangers de l'utilisation de la substance (phrase R)" CRLF
         "Pour désélectionner une phrase type déjà sélectionnée, cliquez à nouveau sur cette phrase."},
        {"frmKordavin", "optCode", 0, 0, "Choisir ce bouton si on souhaite afficher les phrases de risques avec leur code et la phrase."},
        {"frmKordavin", "optCode", 1, 1, "Choisir ce bouton si on souhaite afficher les phrases de risques avec leur code uniquement."},
        {"frmKordavin", "optCode", 2, 2, "Choisir ce bouton si on souhaite afficher uniquement les phrases de risques sans leur code."},
        // Precautionary statements and S phrases.
        {"frmKordavin", "lstS", 0, 6, "Cocher ou décocher les conseils de prudence"},
        {"frmKordavin", "cmdSel", 0, 6, "Cliquer pour désélectionner tous les conseils de prudence sélectionnés"},
        {"frmKordavin", "cmdReset", 0, 6, "Cliquer pour recharger les conseils de prudence par défaut"},
        {"frmKordavin", "lstS", 0, 0,
         "Sélectionner les phrases types indiquant les conseils de prudence concernant l'emploi de la substance (phrases S)" CRLF
         "Pour désélectionner une phrase type déjà sélectionnée, cliquez à nouveau sur cette phrase."},
        {"frmKordavin", "lstS", 1, 1,
         "Sélectionner les combinaisons de phrases types indiquant les conseils de prudence concernant l'emploi de la substance (phrases S)" CRLF
         "Pour désélectionner une phrase type déjà sélectionnée, cliquez à nouveau sur cette phrase."},
        {"frmKordavin", "optCode", 3, 3, "Choisir ce bouton si on souhaite afficher les phrases de conseils avec leur code et la phrase."},
        {"frmKordavin", "optCode", 4, 4, "Choisir ce bouton si on souhaite afficher les phrases de conseils avec leur code uniquement."},
        {"frmKordavin", "optCode", 5, 5, "Choisir ce bouton si on souhaite afficher uniquement les phrases de conseils sans leur code."},
        {"frmKordavin", "txtModifPhrasesHP", -1, -1, "Modifier/compléter la mention de danger ou le conseil de prudence sélectionné"},
        {"frmKordavin", "cmdValidMention", -1, -1, "Valider les modifications de la mention de danger / du conseil de prudence"},

        // Preferences dialog.
        {"frmPref", "imgFontETQ", 0, 0, "Cliquer dans ce cadre pour changer la police du nom de la société"},
        {"frmPref", "imgFontETQ", 1, 1, "Cliquer dans ce cadre pour changer la police de l'adresse de la société"},
        {"frmPref", "imgFontETQ", 2, 2, "Cliquer dans ce cadre pour changer la police du libellé du symbole de danger"},
        {"frmPref", "imgFontETQ", 3, 3, "Cliquer dans ce cadre pour changer la police du nom du produit"},
        {"frmPref", "imgFontETQ", 4, 4, "Cliquer dans ce cadre pour changer la police du synonyme du nom du produit"},
        {"frmPref", "imgFontETQ", 5, 5, "Cliquer dans ce cadre pour changer la police des propriétés physico-chimiques du produit"},
        {"frmPref", "imgFontETQ", 6, 6, "Cliquer dans ce cadre pour changer la police des natures des risques et conseils de prudence"},
        {"frmPref", "chkMROF", -1, -1, "Cocher la case pour afficher dans le menu Fichier la liste des fichiers récents ouverts"},
        {"frmPref", "cboMROF", -1, -1, "Sélectionner le nombre de fichiers récents ouverts dans la liste du menu Fichier"},
        {"frmPref", "chkToolTip", -1, -1, "Cocher la case pour afficher les info-bulles d'aide"},

        // Pictogram quiz.
        {"frmTest", "cboPicto", 0, 5, "Sélectionner le libellé du symbole de danger affiché à gauche"},
        {"frmTest", "cmdValid", -1, -1, "Cliquer sur ce bouton pour valider et vérifier toutes vos réponses"},
        {"frmTest", "cmdAgain", -1, -1, "Cliquer sur ce bouton pour afficher une nouvelle série de symboles de danger"},
        {"frmTest", "chkReponse", -1, -1, "Cocher cette case pour afficher la correction en cas de réponses fausses"},

        // Label recycle bin.
        {"frmCorbeille", "flbETQ", -1, -1,
         "Cliquer sur tous les noms de fichiers que vous souhaitez supprimer du répertoire de l'application"},
        {"frmCorbeille", "cmdKill", -1, -1, "Cliquer sur ce bouton pour supprimer tous les fichiers sélectionnés dans la liste ci-dessus"},
        {"frmCorbeille", "cmdCancel", -1, -1, "Cliquer sur ce bouton pour quitter cette fenêtre et ne supprimer aucun fichier"},
    };
    return table;
}
