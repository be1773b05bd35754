/*
 * Supplies the fixed French wording of the data sheet editor: field titles, subsection headings,
 * page titles and short tab labels, and says which fields are protected. Four tables in the
 * unnamed namespace hold the texts, each built on its first use and then read only, and the
 * functions at the end are the way in to them. Titles and headings are looked up by section
 * number, 0 to 16, while page titles and tab labels go by page position, which is a different
 * count. A number outside a table gives an empty text, an empty list or 0, so a caller can ask
 * without testing first.
 */
#include "sds_editor/Titres_FDS.h"

#include <array>

namespace {

// Field titles by section; "" where the array has no button at that index.
const std::array<QStringList, 17>& titres() {
    // The position in the array is the section number, so entry 0 is an empty list that keeps
    // section 1 at position 1, and section 14 has an empty list to keep 15 and 16 in place. Inside
    // a section the position is the field index: an empty QString() holds the place of an index
    // without a title, as in section 3, where the only title is at index 6. Removing or inserting
    // an entry shifts the titles after it onto other fields. Texts repeat (section 4 has
    // "Inhalation" at 4 and 11, section 9 ends with two equal titles), so a title can't identify
    // its field.
    static const std::array<QStringList, 17> t = {
        QStringList{},
        QStringList{QStringLiteral("Identification de la substance/préparation"), QStringLiteral("Autres moyens d'identification"),
                    QStringLiteral("Utilisations identifiées pertinentes"), QStringLiteral("Nom de la société/entreprise"),
                    QStringLiteral("Adresse complète, numéro(s) de téléphone de la société/entreprise"),
                    QStringLiteral("Numéro(s) de téléphone en cas d'urgence"), QStringLiteral("Code du produit"),
                    QStringLiteral("Dénomination botanique"), QStringLiteral("Dénomination INCI"), QStringLiteral("Utilisations déconseillées"),
                    QStringLiteral("Raisons justifiant les utilisations déconseillées")},
        QStringList{QStringLiteral("Classification CLP de la substance"), QStringLiteral("Mention d'avertissement"),
                    QStringLiteral("Mentions de danger"), QStringLiteral("Conseils de prudence"),
                    QStringLiteral("Autres dangers qui ne donnent pas lieu à une classification"),
                    QStringLiteral("Classification CE de la substance"), QStringLiteral("Phrase(s) R"), QStringLiteral("Phrase(s) S")},
        QStringList{QString(), QString(), QString(), QString(), QString(), QString(),
                    QStringLiteral("Impuretés et adjuvants qui contribuent au classement de la substance")},
        QStringList{QStringLiteral("Procédure à suivre en cas d'inhalation"), QStringLiteral("Procédure à suivre en cas de contact cutanée"),
                    QStringLiteral("Procédure à suivre en cas de contact oculaire"), QStringLiteral("Procédure à suivre en cas d'ingestion"),
                    QStringLiteral("Inhalation"), QStringLiteral("Notes à l'intention du médecin"), QStringLiteral("Notes générales"),
                    QStringLiteral("Autoprotection de la personne qui dispense les premiers soins"), QStringLiteral("Contact avec la peau"),
                    QStringLiteral("Contact avec les yeux"), QStringLiteral("Ingestion"), QStringLiteral("Inhalation"),
                    QStringLiteral("Contact avec la peau"), QStringLiteral("Contact avec les yeux"), QStringLiteral("Ingestion"),
                    QStringLiteral("Traitements spécifiques")},
        QStringList{QStringLiteral("Moyens d'extinction appropriés"), QStringLiteral("Moyens d'extinction inappropriés"),
                    QStringLiteral("Dangers dus à la substance ou au mélange"), QStringLiteral("Produits de combustion dangereux"),
                    QStringLiteral("Mesures spéciales de protection pour les pompiers"),
                    QStringLiteral("Equipements de protection particuliers des pompiers")},
        QStringList{QStringLiteral("Pour les non-secouristes"), QStringLiteral("Précautions relatives à l'environnement"),
                    QStringLiteral("Conseils concernant les méthodes de confinement"), QStringLiteral("Pour les secouristes"),
                    QStringLiteral("Conseils concernant les méthodes de nettoyage"),
                    QStringLiteral("Autres informations concernant les déversements et dispersions"),
                    QStringLiteral("Référence à d'autres sections")},
        QStringList{QStringLiteral("Mesures de protection"), QStringLiteral("Mesures techniques et conditions de stockage"),
                    QStringLiteral("Recommandations"), QStringLiteral("Conseils d’ordre général en matière d’hygiène du travail"),
                    QStringLiteral("Matériaux d'emballage"), QStringLiteral("Exigences concernant les locaux de stockage ou les réservoirs"),
                    QStringLiteral("Informations supplémentaires sur les conditions de stockage"),
                    QStringLiteral("Solutions spécifiques à un secteur industriel")},
        QStringList{QStringLiteral("Procédures de suivi recommandées"), QStringLiteral("Doses dérivées sans effet (DNEL)"),
                    QStringLiteral("Concentrations prédites sans effet (PNEC)"), QStringLiteral("Contrôles techniques appropriés"),
                    QStringLiteral("Mesures d'hygiène"), QStringLiteral("Protection des yeux / du visage"),
                    QStringLiteral("Protection de la peau : des mains"),
                    QStringLiteral("Protection de la peau : parties du corps autres que les mains"), QStringLiteral("Protection respiratoire"),
                    QStringLiteral("Risques thermiques"), QStringLiteral("Contrôles d’exposition liés à la protection de l’environnement")},
        QStringList{QStringLiteral("Etat physique : "), QStringLiteral("Apparence : "), QStringLiteral("Odeur : "),
                    QStringLiteral("Seuil olfactif : "), QStringLiteral("pH : "), QStringLiteral("Point de fusion / point de congélation : "),
                    QStringLiteral("Point initial d'ébullition et domaine d'ébullition : "), QStringLiteral("Point d'éclair : "),
                    QStringLiteral("Taux d'évaporation : "), QStringLiteral("Inflammabilité : "),
                    QStringLiteral("Limites inf. / sup. d'inflammabilité en volume % dans l'air : "),
                    QStringLiteral("Limites inf. / sup. d'explosibilité en volume % dans l'air : "), QStringLiteral("Pression de vapeur : "),
                    QStringLiteral("Densité relative gaz (air = 1) : "), QStringLiteral("Densité relative liquide (eau = 1) : "),
                    QStringLiteral("Solubilité dans l'eau (mg/L) : "), QStringLiteral("Coefficient de partage n-octanol/eau : "),
                    QStringLiteral("Température d'auto-inflammation : "), QStringLiteral("Température de décomposition : "),
                    QStringLiteral("Viscosité : "), QStringLiteral("Indice de réfraction : "), QStringLiteral("Pouvoir rotatoire : "),
                    QStringLiteral("Autres paramètres physiques ou chimiques : "), QStringLiteral("Autres paramètres physiques ou chimiques : ")},
        QStringList{QStringLiteral("Réactivité"), QStringLiteral("Stabilité chimique"), QStringLiteral("Possibilités de réactions dangereuses"),
                    QStringLiteral("Conditions à éviter"), QStringLiteral("Matiéres incompatibles"),
                    QStringLiteral("Produits de décomposition dangereux")},
        QStringList{QStringLiteral("Notes générales"), QStringLiteral("Toxicité aiguë"), QStringLiteral("Corrosion/irritation de la peau"),
                    QStringLiteral("Lésions oculaires graves/irritation oculaire"), QStringLiteral("Sensibilisation respiratoire ou cutanée"),
                    QStringLiteral("Mutagénicité des cellules germinales"), QStringLiteral("Cancérogénicité"),
                    QStringLiteral("Toxicité pour la reproduction"), QStringLiteral("Résumé de l'évaluation des propriétés CMR"),
                    QStringLiteral("Toxicité spécifique pour certains organes cibles - exposition unique"),
                    QStringLiteral("Toxicité spécifique pour certains organes cibles - Exposition répétée"),
                    QStringLiteral("Danger par aspiration")},
        QStringList{QStringLiteral("Toxicité"), QStringLiteral("Persistance et dégradabilité"), QStringLiteral("Potentiel de bioaccumulation"),
                    QStringLiteral("Mobilité dans le sol"), QStringLiteral("Résultats des évaluations PBT et VPVB"),
                    QStringLiteral("Autres effets néfastes")},
        QStringList{QStringLiteral("Élimination du produit/de l'emballage"),
                    QStringLiteral("Informations pertinentes pour le traitement des déchets"),
                    QStringLiteral("Informations pertinentes pour l'évacuation des eaux usées"),
                    QStringLiteral("Autres recommandations d'élimination")},
        QStringList{},
        QStringList{QStringLiteral("Réglementations de l'UE"), QStringLiteral("Réglementation Seveso 2012/18/UE"),
                    QStringLiteral("Autres réglementations de l'UE"), QStringLiteral("Évaluation de la sécurité chimique"), QString(),
                    QStringLiteral("Tableau des maladies professionnelles (TMP)")},
        QStringList{QStringLiteral("Conforme au règlement"), QStringLiteral("FDS rédigé par"), QString(), QString(),
                    QStringLiteral("Abréviations et acronymes"),
                    QStringLiteral("Principales références bibliographiques et sources de données"),
                    QStringLiteral("Dénégation de responsabilité")},
    };
    // The reference stays valid after the return because the table is static; with a plain local
    // it would dangle.
    return t;
}

// Subsection headings by section, with the same 17 places as titres() but lists of other lengths:
// a position here is the order of the heading in its section, not a field index. Section 1, for
// instance, has 11 field titles and 4 headings, so the two tables can't be walked together.
const std::array<QStringList, 17>& sousTitres() {
    // Sections 0, 9, 11, 14 and 16 have no headings and keep an empty list so that the others stay
    // at their own number. The array size is fixed at 17: one initialiser too many doesn't
    // compile, but one too few does, and leaves the last section empty with the later ones moved
    // down by one. The numbers such as "10.3" are part of the text and nothing computes them, so a
    // heading that is moved must be renumbered by hand; those of sections 4 and 8 have none. The
    // first heading of section 15 is one entry written as two adjacent literals.
    static const std::array<QStringList, 17> t = {
        QStringList{},
        QStringList{QStringLiteral("1.1 Identificateur de produit"),
                    QStringLiteral("1.2. Utilisations identifiées pertinentes de la substance ou du mélange et utilisations déconseillées"),
                    QStringLiteral("1.3 Renseignements concernant le fournisseur de la fiche de données de sécurité"),
                    QStringLiteral("1.4 Numéro d'appel d'urgence")},
        QStringList{QStringLiteral("2.1 Classification de la substance ou du mélange"), QStringLiteral("2.2 Eléments d'étiquetage"),
                    QStringLiteral("2.3 Autres dangers")},
        QStringList{QStringLiteral("3.1 Substances"), QStringLiteral("3.2 Mélanges")},
        QStringList{QStringLiteral("Effets aigus potentiels sur la santé"), QStringLiteral("Signes/symptômes de surexposition")},
        QStringList{QStringLiteral("5.1 Moyens d'extinction"), QStringLiteral("5.2 Dangers particuliers résultant de la substance ou du mélange"),
                    QStringLiteral("5.3 Conseils aux pompiers")},
        QStringList{QStringLiteral("6.1 Précautions individuelles, équipement de protection et mesures d'urgence"),
                    QStringLiteral("6.2 Précautions relatives à l'environnement"),
                    QStringLiteral("6.3 Méthodes et matériaux pour le confinement et le nettoyage"),
                    QStringLiteral("6.4 Référence à d'autres sections")},
        QStringList{QStringLiteral("7.1 Précautions à prendre pour une manipulation sans danger"),
                    QStringLiteral("7.2 Conditions d’un stockage sûr, y compris d’éventuelles incompatibilités"),
                    QStringLiteral("7.3 Utilisation(s) finale(s) particulière(s)")},
        QStringList{QStringLiteral("Valeurs limites d'exposition professionelle"), QStringLiteral("Informations sur les procédures de suivi"),
                    QStringLiteral("Mesures de protection individuelle"),
                    QStringLiteral("Contrôles d’exposition liés à la protection de l’environnement")},
        QStringList{},
        QStringList{QStringLiteral("10.1 Réactivité"), QStringLiteral("10.2 Stabilité chimique"),
                    QStringLiteral("10.3 Possibilité de réactions dangereuses"), QStringLiteral("10.4 Conditions à éviter"),
                    QStringLiteral("10.5 Matières incompatibles"), QStringLiteral("10.6 Produits de décomposition dangereux")},
        QStringList{},
        QStringList{QStringLiteral("12.1 Toxicité"), QStringLiteral("12.2 Persistance et dégradabilité"),
                    QStringLiteral("12.3 Potentiel de bioaccumulation"), QStringLiteral("12.4 Mobilité dans le sol"),
                    QStringLiteral("12.5 Résultats des évaluations PBT et VPVB"), QStringLiteral("12.6 Autres effets néfastes")},
        QStringList{QStringLiteral("13.1 Méthodes de traitement des déchets")},
        QStringList{},
        QStringList{QStringLiteral("15.1 Réglementations/législation particulières à la substance ou au mélange en matière de sécurité, "
                                   "de santé et d’environnement"),
                    QStringLiteral("15.2 Évaluation de la sécurité chimique")},
        QStringList{},
    };
    // Hands out the shared table itself; the copy for the outside is made in
    // Titres_Sous_Sections_FDS.
    return t;
}

// Titles of the editor's pages in page order, counted from 0. Some sections spread over several
// pages, so a page number is not a section number: section 3 is page 4, section 9 takes pages 10
// to 12, and section 14 takes pages 17 to 20.
const QStringList& pages() {
    // There are 25 entries, and onglets() must keep the same number in the same order, because the
    // same page number reads both lists. Nothing checks this: a page inserted in one list alone
    // would give every later page the tab label of its neighbour. The last entry, page 24, is the
    // e-mail page and belongs to no section.
    static const QStringList p = {
        QStringLiteral("SECTION 1: Identification de la substance/du mélange"),
        QStringLiteral("SECTION 1: Identification de la société/l’entreprise"),
        QStringLiteral("SECTION 2: Identification des dangers CLP"),
        QStringLiteral("SECTION 2: Identification des dangers EU"),
        QStringLiteral("SECTION 3: Composition/informations sur les composants"),
        QStringLiteral("SECTION 4: Premiers secours"),
        QStringLiteral("SECTION 5: Mesures de lutte contre l’incendie"),
        QStringLiteral("SECTION 6: Mesures à prendre en cas de dispersion accidentelle"),
        QStringLiteral("SECTION 7: Manipulation et stockage"),
        QStringLiteral("SECTION 8: Contrôles de l’exposition/protection individuelle"),
        QStringLiteral("SECTION 9: Etat physique, Apparence, Odeur, Seuil olfactif, pH, Point de fusion, Point d'ébullition, Point éclair"),
        QStringLiteral("SECTION 9: Taux d'évaporation, Inflammabilité, Pression de vapeur, Densités relatives gaz et liquide, Solubilité"),
        QStringLiteral("SECTION 9: Coefficient de partage, Viscosité, Indice de réfraction, Pouvoir rotatoire"),
        QStringLiteral("SECTION 10: Stabilité et réactivité"),
        QStringLiteral("SECTION 11: Informations toxicologiques"),
        QStringLiteral("SECTION 12: Informations écologiques"),
        QStringLiteral("SECTION 13: Considérations relatives à l’élimination"),
        QStringLiteral("SECTION 14: Codes des tarifs douaniers"),
        QStringLiteral("SECTION 14: Règlement ADR"),
        QStringLiteral("SECTION 14: Règlement IMDG"),
        QStringLiteral("SECTION 14: Règlement IATA"),
        QStringLiteral("SECTION 15: Règlementation Seveso, Tableau des Maladies Professionnels (TMP)"),
        QStringLiteral("SECTION 15: Installations classées pour l'environnement (ICPE)"),
        QStringLiteral("SECTION 16: Autres informations"),
        QStringLiteral("Diffusion par email de la FDS"),
    };
    // Callers read this list through value(), which tolerates a page outside 0 to 24; at() or the
    // [] operator would not.
    return p;
}

// Short tab labels, the partner list of pages(): page 11 is "9.2" here and the second page of
// section 9 there.
const QStringList& onglets() {
    // A label with a dot gives the section and the rank of the page within it, not a subsection of
    // the sheet: "9.3" is the third page of section 9, which has no headings in sousTitres(), and
    // "2.2" is the page of the EU hazards, while the heading 2.2 is about labelling. "@" stands
    // for the e-mail page.
    static const QStringList o = {
        QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.1"), QStringLiteral("2.2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
        QStringLiteral("9.1"), QStringLiteral("9.2"), QStringLiteral("9.3"), QStringLiteral("10"), QStringLiteral("11"),
        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14.1"), QStringLiteral("14.2"), QStringLiteral("14.3"),
        QStringLiteral("14.4"), QStringLiteral("15.1"), QStringLiteral("15.2"), QStringLiteral("16"), QStringLiteral("@"),
    };
    // As with the other tables, the list is built once, on the first call, and the language makes
    // that first construction safe between threads.
    return o;
}

}  // namespace

// Title of one field, "" both for a place kept without a title and for numbers outside the table;
// the caller can't tell these cases apart. Section 9 titles come with their trailing " : ", so
// they can stand directly before a value.
QString Titre_Champ_FDS(int section, int index) {
    // The section must be tested before the cast: -1 turned into size_t becomes a huge position,
    // and the [] of std::array checks nothing.
    if (section < 0 || section > 16) return QString();
    // The index needs no test of its own, since QStringList::value gives an empty QString for a
    // negative or too large one: (3, 6) gives the impurities title, (3, 0) and (3, 99) give "".
    return titres()[size_t(section)].value(index);
}

// Length of the section's title list, which is the highest titled index plus one and not the
// number of titles.
int Nombre_Boutons_FDS(int section) {
    // 0 makes a loop from 0 up to the result do nothing, just as for sections 0 and 14, whose
    // lists are empty.
    if (section < 0 || section > 16) return 0;
    // The empty places count too: section 3 gives 7 with a single title, and section 15 gives 6
    // with index 4 empty. A loop over the indexes must therefore skip those whose Titre_Champ_FDS
    // is empty.
    return int(titres()[size_t(section)].size());
}

// True for the product identification (1, 0), for section 2 except index 4, and for the table of
// occupational diseases (15, 5). The indexes are those of titres(), so reordering the titles of
// these sections means changing the numbers here too. The index isn't compared with the list's
// length: in section 2 any value but 4 answers true.
bool Champ_Protege_FDS(int section, int index) {
    // Section 2 but "Autres dangers" is built from the label at every opening and never stored.
    return (section == 1 && index == 0) || (section == 2 && index != 4) || (section == 15 && index == 5);
}

// Headings of a section in the order of the sheet, returned as a list of the caller's own:
// changing it leaves the table untouched, and Qt's implicit sharing keeps the copy cheap.
QStringList Titres_Sous_Sections_FDS(int section) {
    // An unknown section gives the same empty list as one without headings, such as 9 or 11.
    if (section < 0 || section > 16) return {};
    return sousTitres()[size_t(section)];
}

// Takes the page position from 0, not the section: 5 gives the title of section 4. A page outside
// the list gives "".
QString Titre_Page_FDS(int page) { return pages().value(page); }
// Goes with Titre_Page_FDS for the same page number: 24 gives "@", and 25 or -1 gives "".
QString Onglet_Page_FDS(int page) { return onglets().value(page); }
