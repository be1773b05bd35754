/*
 * Holds the fixed tree of hazard classes and keeps its ticks consistent from category up to group.
 * One table gives each node its key and text, and a node's number is its position in that table;
 * the consistency rows and the lists of classes per group refer to nodes by those numbers.
 * Remplir_TreeView_Classes adds the nodes in table order, so the numbers used to read and set
 * ticks rest on that order. Cocher_Classe ticks a category for a program and hands it on to
 * Traiter_Coche_Noeud, while Coherence_Noeuds_Classe derives the ticks of the sub-class, class and
 * group from those of the categories.
 */
#include "hazard_rules/TreeView_Classes.h"

#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "platform/cp1252.h"

#include <array>
#include <algorithm>
#include <vector>

// Number of the node last ticked through Cocher_Classe, 0 before the first one. A tick that
// Cocher_Classe refuses leaves it unchanged.
int Noeud_Classe = 0;

namespace {

// One node of the tree. Its number is not stored: it is the row's index plus 1. A row inserted or
// moved therefore shifts the numbers after it, and kCoherence, kClassesGroupe and the numbers
// written out in the functions below must all follow.
struct LigneNoeud {
    // The key carries the hierarchy: what stands before its last "_" is the key of the parent, so
    // "Noeud2_10_3_1" hangs under "Noeud2_10_3". A key without "_" is a root.
    const char* cle;
    // For a category this must match the class code byte for byte, since Numero_Noeud_Classe
    // searches for the code here.
    const char* debut;   // class code, or the whole title
    // Also tells the kinds of node apart: an empty text marks a title, which gets the other
    // picture and is never found by class code.
    const char* suite;   // after the no-break space; "" for a plain title
};

// The tree in the order nodes are added; numbers are positions from 1.
constexpr std::array<LigneNoeud, kNombreNoeuds> kNoeuds = {{
    {"Noeud1", "Dangers physiques", ""},  // 1
    {"Noeud2", "Dangers pour la santé", ""},  // 2
    {"Noeud3", "Dangers pour l'environnement", ""},  // 3
    {"Noeud4", "Classe de danger supplémentaire pour l'UE", ""},  // 4
    {"Noeud1_1", "Explosif", ""},  // 5
    {"Noeud1_1_1", "Unst. Expl.", "- H200 : Explosible instable"},  // 6
    {"Noeud1_1_2", "Expl. 1.1", "- H201 : Explosibles, division 1.1"},  // 7
    {"Noeud1_1_3", "Expl. 1.2", "- H202 : Explosibles, division 1.2"},  // 8
    {"Noeud1_1_4", "Expl. 1.3", "- H203 : Explosibles, division 1.3"},  // 9
    {"Noeud1_1_5", "Expl. 1.4", "- H204 : Explosibles, division 1.4"},  // 10
    {"Noeud1_1_6", "Expl. 1.5", "- H205 : Explosibles, division 1.5"},  // 11
    {"Noeud1_1_7", "Expl. 1.6", ": Explosibles, division 1.6"},  // 12
    {"Noeud1_2", "Gaz inflammable", ""},  // 13
    {"Noeud1_2_1", "Flam. Gas 1", "- H220 : Gaz inflammables, catégorie 1"},  // 14
    {"Noeud1_2_2", "Flam. Gas 2", "- H221 : Gaz inflammables, catégorie 2"},  // 15
    {"Noeud1_3", "Aérosol inflammable", ""},  // 16
    {"Noeud1_3_1", "Flam. Aerosol 1", "- H222 : Aérosols inflammables, catégorie 1"},  // 17
    {"Noeud1_3_2", "Flam. Aerosol 2", "- H223 : Aérosols inflammables, catégorie 2"},  // 18
    {"Noeud1_4", "Gaz comburant", ""},  // 19
    {"Noeud1_4_1", "Ox. Gas 1", "- H270 : Gaz comburants, catégorie 1"},  // 20
    {"Noeud1_5", "Gaz sous pression", ""},  // 21
    {"Noeud1_5_1", "Press. Gas 1", "- H280 : Gaz sous pression : Gaz comprimé"},  // 22
    {"Noeud1_5_2", "Press. Gas 2", "- H280 : Gaz sous pression : Gaz liquéfiés"},  // 23
    {"Noeud1_5_3", "Press. Gas 3", "- H281 : Gaz sous pression : Gaz liquéfiés réfrigérés"},  // 24
    {"Noeud1_5_4", "Press. Gas 4", "- H280 : Gaz sous pression : Gaz dissous"},  // 25
    {"Noeud1_6", "Liquide inflammable", ""},  // 26
    {"Noeud1_6_1", "Flam. Liq. 1", "- H224 : Liquides inflammables, catégorie 1"},  // 27
    {"Noeud1_6_2", "Flam. Liq. 2", "- H225 : Liquides inflammables, catégorie 2"},  // 28
    {"Noeud1_6_3", "Flam. Liq. 3", "- H226 : Liquides inflammables, catégorie 3"},  // 29
    {"Noeud1_7", "Matière solide inflammable", ""},  // 30
    {"Noeud1_7_1", "Flam. Sol. 1", "- H228 : Matières solides inflammables, catégorie 1"},  // 31
    {"Noeud1_7_2", "Flam. Sol. 2", "- H228 : Matières solides inflammables, catégorie 2"},  // 32
    {"Noeud1_8", "Substance autoréactive ou mélange autoréactif", ""},  // 33
    {"Noeud1_8_1", "Self-react. A", "- H240 : Substances et mélanges autoréactifs, type A"},  // 34
    {"Noeud1_8_2", "Self-react. B", "- H241 : Substances et mélanges autoréactifs, type B"},  // 35
    {"Noeud1_8_3", "Self-react. C", "- H242 : Substances et mélanges autoréactifs, type C"},  // 36
    {"Noeud1_8_4", "Self-react. D", "- H242 : Substances et mélanges autoréactifs, type D"},  // 37
    {"Noeud1_8_5", "Self-react. E", "- H242 : Substances et mélanges autoréactifs, type E"},  // 38
    {"Noeud1_8_6", "Self-react. F", "- H242 : Substances et mélanges autoréactifs, type F"},  // 39
    {"Noeud1_8_7", "Self-react. G", ": Substances et mélanges autoréactifs, type G"},  // 40
    {"Noeud1_9", "Liquide pyrophorique", ""},  // 41
    {"Noeud1_9_1", "Pyr. Liq. 1", "- H250 : Liquides pyrophoriques, catégorie 1"},  // 42
    {"Noeud1_10", "Matière solide pyrophorique", ""},  // 43
    {"Noeud1_10_1", "Pyr. Sol. 1", "- H250 : Matières solides pyrophoriques, catégorie 1"},  // 44
    {"Noeud1_11", "Substance auto-échauffante ou mélange auto-échauffant", ""},  // 45
    {"Noeud1_11_1", "Self-heat. 1", "- H251 : Substances et mélanges auto-échauffants, catégorie 1"},  // 46
    {"Noeud1_11_2", "Self-heat. 2", "- H252 : Substances et mélanges auto-échauffants, catégorie 2"},  // 47
    {"Noeud1_12", "Substance ou mélange qui, au contact de l'eau, émet des gaz inflammables", ""},  // 48
    {"Noeud1_12_1", "Water-react. 1", "- H260 : Substances et mélanges qui, au contact de l'eau, émettent des gaz inflammables, catégorie 1"},  // 49
    {"Noeud1_12_2", "Water-react. 2", "- H261 : Substances et mélanges qui, au contact de l'eau, émettent des gaz inflammables, catégorie 2"},  // 50
    {"Noeud1_12_3", "Water-react. 3", "- H261 : Substances et mélanges qui, au contact de l'eau, émettent des gaz inflammables, catégorie 3"},  // 51
    {"Noeud1_13", "Liquide comburant", ""},  // 52
    {"Noeud1_13_1", "Ox. Liq. 1", "- H271 : Liquides comburants, catégorie 1"},  // 53
    {"Noeud1_13_2", "Ox. Liq. 2", "- H272 : Liquides comburants, catégorie 2"},  // 54
    {"Noeud1_13_3", "Ox. Liq. 3", "- H272 : Liquides comburants, catégorie 3"},  // 55
    {"Noeud1_14", "Matière solide comburante", ""},  // 56
    {"Noeud1_14_1", "Ox. Sol. 1", "- H271 : Matières solides comburantes, catégorie 1"},  // 57
    {"Noeud1_14_2", "Ox. Sol. 2", "- H272 : Matières solides comburantes, catégorie 2"},  // 58
    {"Noeud1_14_3", "Ox. Sol. 3", "- H272 : Matières solides comburantes, catégorie 3"},  // 59
    {"Noeud1_15", "Peroxyde organique", ""},  // 60
    {"Noeud1_15_1", "Ox. Perox. A", "- H240 : Peroxydes organiques, type A"},  // 61
    {"Noeud1_15_2", "Ox. Perox. B", "- H241 : Peroxydes organiques, type B"},  // 62
    {"Noeud1_15_3", "Ox. Perox. C", "- H242 : Peroxydes organiques, type C"},  // 63
    {"Noeud1_15_4", "Ox. Perox. D", "- H242 : Peroxydes organiques, type D"},  // 64
    {"Noeud1_15_5", "Ox. Perox. E", "- H242 : Peroxydes organiques, type E"},  // 65
    {"Noeud1_15_6", "Ox. Perox. F", "- H242 : Peroxydes organiques, type F"},  // 66
    {"Noeud1_15_7", "Ox. Perox. G", ": Peroxydes organiques, type G"},  // 67
    {"Noeud1_16", "Substance corrosive ou mélange corrosif pour les métaux", ""},  // 68
    {"Noeud1_16_1", "Met. Corr. 1", "- H290 : Substances ou mélanges corrosifs pour les métaux, catégorie 1"},  // 69
    {"Noeud2_1", "Toxicité aiguë (Oral)", ""},  // 70
    {"Noeud2_1_1", "Acute Tox. 1 (Oral)", "- H300 : Toxicité aiguë (par voie orale), catégorie 1"},  // 71
    {"Noeud2_1_2", "Acute Tox. 2 (Oral)", "- H300 : Toxicité aiguë (par voie orale), catégorie 2"},  // 72
    {"Noeud2_1_3", "Acute Tox. 3 (Oral)", "- H301 : Toxicité aiguë (par voie orale), catégorie 3"},  // 73
    {"Noeud2_1_4", "Acute Tox. 4 (Oral)", "- H302 : Toxicité aiguë (par voie orale), catégorie 4"},  // 74
    {"Noeud2_2", "Toxicité aiguë (Dermal)", ""},  // 75
    {"Noeud2_2_1", "Acute Tox. 1 (Dermal)", "- H310 : Toxicité aiguë (par voie cutanée), catégorie 1"},  // 76
    {"Noeud2_2_2", "Acute Tox. 2 (Dermal)", "- H310 : Toxicité aiguë (par voie cutanée), catégorie 2"},  // 77
    {"Noeud2_2_3", "Acute Tox. 3 (Dermal)", "- H311 : Toxicité aiguë (par voie cutanée), catégorie 3"},  // 78
    {"Noeud2_2_4", "Acute Tox. 4 (Dermal)", "- H312 : Toxicité aiguë (par voie cutanée), catégorie 4"},  // 79
    {"Noeud2_3", "Toxicité aiguë (Inhalation)", ""},  // 80
    {"Noeud2_3_1", "Acute Tox. 1 (Inhalation)", "- H330 : Toxicité aiguë (par inhalation), catégorie 1"},  // 81
    {"Noeud2_3_2", "Acute Tox. 2 (Inhalation)", "- H330 : Toxicité aiguë (par inhalation), catégorie 2"},  // 82
    {"Noeud2_3_3", "Acute Tox. 3 (Inhalation)", "- H331 : Toxicité aiguë (par inhalation), catégorie 3"},  // 83
    {"Noeud2_3_4", "Acute Tox. 4 (Inhalation)", "- H332 : Toxicité aiguë (par inhalation), catégorie 4"},  // 84
    {"Noeud2_4", "Corrosion / irritation cutanée", ""},  // 85
    {"Noeud2_4_1", "Skin Corr. 1A", "- H314 : Corrosion / irritation cutanée, catégorie 1A"},  // 86
    {"Noeud2_4_2", "Skin Corr. 1B", "- H314 : Corrosion / irritation cutanée, catégorie 1B"},  // 87
    {"Noeud2_4_3", "Skin Corr. 1C", "- H314 : Corrosion / irritation cutanée, catégorie 1C"},  // 88
    {"Noeud2_4_4", "Skin Irrit. 2", "- H315 : Corrosion / irritation cutanée, catégorie 2"},  // 89
    {"Noeud2_5", "Lésions oculaires graves / irritation occulaire", ""},  // 90
    {"Noeud2_5_1", "Eye Dam. 1", "- H318 : Lésions oculaires graves / irritation occulaire, catégorie 1"},  // 91
    {"Noeud2_5_2", "Eye Irrit. 2", "- H319 : Lésions oculaires graves / irritation occulaire, catégorie 2"},  // 92
    {"Noeud2_6", "Sensibilisation respiratoire / cutanée", ""},  // 93
    {"Noeud2_6_1", "Resp. Sens. 1", "- H334 : Sensibilisation respiratoire, catégorie 1"},  // 94
    {"Noeud2_6_2", "Skin Sens. 1", "- H317 : Sensibilisation cutanée, catégorie 1"},  // 95
    {"Noeud2_7", "Mutagénicité sur les cellules germinales", ""},  // 96
    {"Noeud2_7_1", "Muta. 1A", "- H340 : Mutagénicité sur les cellules germinales, catégorie 1A"},  // 97
    {"Noeud2_7_2", "Muta. 1B", "- H340 : Mutagénicité sur les cellules germinales, catégorie 1B"},  // 98
    {"Noeud2_7_3", "Muta. 2", "- H341 : Mutagénicité sur les cellules germinales, catégorie 2"},  // 99
    {"Noeud2_8", "Cancérogénicité", ""},  // 100
    {"Noeud2_8_1", "Carc. 1A", "- H350 : Cancérogénicité, catégorie 1A"},  // 101
    {"Noeud2_8_2", "Carc. 1B", "- H350 : Cancérogénicité, catégorie 1B"},  // 102
    {"Noeud2_8_3", "Carc. 2", "- H351 : Cancérogénicité, catégorie 2"},  // 103
    {"Noeud2_9", "Toxicité pour la reproduction", ""},  // 104
    {"Noeud2_9_1", "Repr. 1A", "- H360 : Toxicité pour la reproduction, catégorie 1A"},  // 105
    {"Noeud2_9_2", "Repr. 1B", "- H360 : Toxicité pour la reproduction, catégorie 1B"},  // 106
    {"Noeud2_9_3", "Repr. 2", "- H361 : Toxicité pour la reproduction, catégorie 2"},  // 107
    {"Noeud2_9_4", "Lact.", "- H362 : Toxicité pour la reproduction, catégorie supplémentaire : effets sur ou via l'allaitement"},  // 108
    {"Noeud2_10", "Toxicité spécifique pour certains organes cibles - Exposition unique STOT un", ""},  // 109
    {"Noeud2_10_1", "STOT SE 1", "- H370 : Toxicité spécifique pour certains organes cibles - Exposition unique, catégorie 1"},  // 110
    {"Noeud2_10_2", "STOT SE 2", "- H371 : Toxicité spécifique pour certains organes cibles - Exposition unique, catégorie 2"},  // 111
    {"Noeud2_10_3", "STOT SE 3", ": Toxicité spécifique pour certains organes cibles - Exposition unique, catégorie 3"},  // 112
    {"Noeud2_10_3_1", "STOT SE 3 - Resp. Irrit.", "- H335 : Toxicité spécifique pour certains organes cibles - Exposition unique, catégorie 3 : Irritation des voies respiratoires"},  // 113
    {"Noeud2_10_3_2", "STOT SE 3 - Somnol.", "- H336 : Toxicité spécifique pour certains organes cibles - Exposition unique, catégorie 3 : Effets narcotiques"},  // 114
    {"Noeud2_11", "Toxicité spécifique pour certains organes cibles - Exposition répétée STOT rép.", ""},  // 115
    {"Noeud2_11_1", "STOT RE 1", "- H372 : Toxicité spécifique pour certains organes cibles - Exposition répétée, catégorie 1"},  // 116
    {"Noeud2_11_2", "STOT RE 2", "- H373 : Toxicité spécifique pour certains organes cibles - Exposition répétée, catégorie 2"},  // 117
    {"Noeud2_12", "Danger par aspiration", ""},  // 118
    {"Noeud2_12_1", "Asp. Tox. 1", "- H304 : Danger par aspiration, catégorie 1"},  // 119
    {"Noeud3_1", "Danger pour le milieu aquatique", ""},  // 120
    {"Noeud3_1_1", "Toxicité aiguë pour le milieu aquatique", ""},  // 121
    {"Noeud3_1_1_1", "Aquatic Acute 1", "- H400 : Danger pour le milieu aquatique - Danger aigu, catégorie 1"},  // 122
    {"Noeud3_1_1_2", "Aquatic Acute 2", "- H401 : Danger pour le milieu aquatique - Danger aigu, catégorie 2"},  // 123
    {"Noeud3_1_1_3", "Aquatic Acute 3", "- H402 : Danger pour le milieu aquatique - Danger aigu, catégorie 3"},  // 124
    {"Noeud3_1_2", "Toxicité chronique pour le milieu aquatique", ""},  // 125
    {"Noeud3_1_2_1", "Aquatic Chronic 1", "- H410 : Danger pour le milieu aquatique - Danger chronique, catégorie 1"},  // 126
    {"Noeud3_1_2_2", "Aquatic Chronic 2", "- H411 : Danger pour le milieu aquatique - Danger chronique, catégorie 2"},  // 127
    {"Noeud3_1_2_3", "Aquatic Chronic 3", "- H412 : Danger pour le milieu aquatique - Danger chronique, catégorie 3"},  // 128
    {"Noeud3_1_2_4", "Aquatic Chronic 4", "- H413 : Danger pour le milieu aquatique - Danger chronique, catégorie 4"},  // 129
    {"Noeud4_1", "Ozone", "- EUH059 : Dangereux pour la couche d'ozone"},  // 130
}};

// The class rows of the consistency step: the category nodes of a class (or sub-class), its
// sub-class node (0: none), its class node and its group root.
struct LigneCoherence {
    // Order counts here: Categories_Exclues recognises special rows by their first number, and
    // Cocher_Classe lets an earlier ticked category win over a later one.
    std::vector<int> categories;
    // Set in three rows only: 112 for the STOT SE 3 effects, 121 for acute and 125 for chronic
    // aquatic toxicity.
    int sousClasse;
    // Several rows may share a class node: 109 stands in both STOT SE rows and 120 in both aquatic
    // rows. For Ozone, node 130 is category and class at once.
    int classe;
    // From 1 to 4, and used less 1 as the index into kClassesGroupe.
    int groupe;
};

// Each category number stands in exactly one row, so a search may stop at the first match.
// Sub-class nodes such as 112 are not listed as categories, although 112 has a text after its code
// like a category.
const LigneCoherence kCoherence[] = {
    {{6, 7, 8, 9, 10, 11, 12}, 0, 5, 1},
    {{14, 15}, 0, 13, 1},
    {{17, 18}, 0, 16, 1},
    {{20}, 0, 19, 1},
    {{22, 23, 24, 25}, 0, 21, 1},
    {{27, 28, 29}, 0, 26, 1},
    {{31, 32}, 0, 30, 1},
    {{34, 35, 36, 37, 38, 39, 40}, 0, 33, 1},
    {{42}, 0, 41, 1},
    {{44}, 0, 43, 1},
    {{46, 47}, 0, 45, 1},
    {{49, 50, 51}, 0, 48, 1},
    {{53, 54, 55}, 0, 52, 1},
    {{57, 58, 59}, 0, 56, 1},
    {{61, 62, 63, 64, 65, 66, 67}, 0, 60, 1},
    {{69}, 0, 68, 1},
    {{71, 72, 73, 74}, 0, 70, 2},
    {{76, 77, 78, 79}, 0, 75, 2},
    {{81, 82, 83, 84}, 0, 80, 2},
    {{86, 87, 88, 89}, 0, 85, 2},
    {{91, 92}, 0, 90, 2},
    {{94, 95}, 0, 93, 2},
    {{97, 98, 99}, 0, 96, 2},
    {{101, 102, 103}, 0, 100, 2},
    {{105, 106, 107, 108}, 0, 104, 2},
    {{110, 111}, 0, 109, 2},
    {{113, 114}, 112, 109, 2},
    {{116, 117}, 0, 115, 2},
    {{119}, 0, 118, 2},
    {{122, 123, 124}, 121, 120, 3},
    {{126, 127, 128, 129}, 125, 120, 3},
    {{130}, 0, 130, 4},
};

// Class nodes of each group root 1..4.
const std::vector<int> kClassesGroupe[] = {
    {5, 13, 16, 19, 21, 26, 30, 33, 41, 43, 45, 48, 52, 56, 60, 68},
    {70, 75, 80, 85, 90, 93, 96, 100, 104, 109, 115, 118},
    {120},
    {130},
};

// Finds the consistency row of a class code by way of its node number. The pointer leads into the
// static table, so it stays valid, and Coherence_Noeuds_Classe can compare it by address to skip
// its own row.
const LigneCoherence* Ligne_Coherence(const QString& code) {
    const int n = Numero_Noeud_Classe(code);
    if (n == 0) return nullptr;
    for (const auto& l : kCoherence)
        for (int c : l.categories)
            if (c == n) return &l;
    // Reached by a node that is in no category list, such as 112; the caller then changes nothing.
    return nullptr;
}

// True as soon as one of the nodes is ticked; an empty list gives false.
bool Une_Cochee(const ArbreClasses& arbre, const std::vector<int>& noeuds) {
    for (int k : noeuds)
        if (arbre.coche(k)) return true;
    return false;
}

}  // namespace

// Goes by the consistency rows, not by the node's text, so 112 (STOT SE 3) is no category while
// its children 113 and 114 are. Numbers outside the tree give false.
bool Est_Noeud_Categorie(int numero) {
    for (const auto& l : kCoherence)
        if (std::find(l.categories.begin(), l.categories.end(), numero) != l.categories.end()) return true;
    return false;
}

// The category test also keeps the index within kNoeuds, because the rows hold only numbers from 6
// to 130. Node 86 gives "Skin Corr. 1A"; its class title, node 85, gives an empty string.
QString Code_Categorie(int numero) {
    return Est_Noeud_Categorie(numero) ? QString::fromUtf8(kNoeuds[size_t(numero - 1)].debut) : QString();
}

// Gives the categories that cannot stand beside this one: the others of its own row. Rows are
// independent of each other, so an acute aquatic category (122 to 124) never excludes a chronic
// one (126 to 129), nor does STOT SE 1 exclude an effect of STOT SE 3.
std::vector<int> Categories_Exclues(int noeud) {
    // Rows whose categories stand together: both STOT SE 3 effects, the two sensitisations, and
    // the two categories of STOT SE and of STOT RE, which CLP keeps side by side when they
    // concern different organs (H372 beside H373).
    constexpr int kSTOTSE3 = 113, kSensibilisation = 94, kLactation = 108, kSTOTSE1 = 110, kSTOTRE1 = 116;
    // Lact. shares the row of the Repr. categories but goes with any of them, so it excludes
    // nothing here and is left out of their lists below.
    if (noeud == kLactation) return {};
    for (const auto& l : kCoherence) {
        if (std::find(l.categories.begin(), l.categories.end(), noeud) == l.categories.end()) continue;
        // These constants are the first numbers of their rows, so comparing the front covers the
        // whole row: for node 95 the front is 94, and the result is empty.
        if (const int tete = l.categories.front(); tete == kSTOTSE3 || tete == kSensibilisation || tete == kSTOTSE1 || tete == kSTOTRE1)
            return {};
        std::vector<int> r;
        // For node 105 (Repr. 1A) the row 105, 106, 107, 108 leaves 106 and 107. A row with a
        // single category, such as 42, leaves an empty list.
        for (int c : l.categories)
            if (c != noeud && c != kLactation) r.push_back(c);
        return r;
    }
    // Titles, sub-class nodes and numbers outside the tree belong to no row and exclude nothing.
    return {};
}

// Builds the node from its table row, working out parent, text and picture. A number outside 1 to
// kNombreNoeuds gives a default NoeudArbre.
NoeudArbre Noeud_Arbre(int numero) {
    if (numero < 1 || numero > kNombreNoeuds) return {};
    const LigneNoeud& l = kNoeuds[size_t(numero - 1)];
    NoeudArbre n;
    n.cle = QString::fromLatin1(l.cle);
    // lastIndexOf gives -1 for the four roots, whose parent then stays empty; cutting at the last
    // "_" rather than the first keeps the deeper levels, "Noeud3_1_2_4" giving "Noeud3_1_2".
    const qsizetype p = n.cle.lastIndexOf(u'_');
    n.parent = p < 0 ? QString() : n.cle.left(p);
    const QString suite = QString::fromUtf8(l.suite);
    // A no-break space (character 160) joins the code to the rest, so code that takes the
    // displayed text apart cannot look for an ordinary space at that point. A title gets neither
    // separator nor suffix.
    n.texte = QString::fromUtf8(l.debut) + (suite.isEmpty() ? QString() : Chr(160) + suite);
    // Picture 2 goes to titles and 1 to rows with a text after the code. STOT SE 3 (112) therefore
    // has picture 1 although it has children.
    n.image = suite.isEmpty() ? 2 : 1;
    return n;
}

// Returns the node's position from 1, which leaves 0 free to mean that there is none;
// Ligne_Coherence and Cocher_Classe both test for that 0.
int Numero_Noeud_Classe(const QString& code) {
    if (!Est_Code_Classe(code)) return 0;
    const QByteArray u = code.toUtf8();
    // The test on the suffix keeps titles out even if one should read like a code. "Flam. Gas 1"
    // is found at index 13 and gives 14.
    for (int k = 0; k < kNombreNoeuds; ++k)
        if (u == kNoeuds[size_t(k)].debut && kNoeuds[size_t(k)].suite[0] != 0) return k + 1;
    return 0;
}

// Going through the table in order adds every parent before its children, and gives the nodes the
// numbers on which the rules rely.
void Remplir_TreeView_Classes(ArbreClasses& arbre) {
    for (int k = 1; k <= kNombreNoeuds; ++k) {
        const NoeudArbre n = Noeud_Arbre(k);
        arbre.ajouter(n.parent, n.cle, n.texte, n.image);
    }
}

// Brings the ticks above a category into line after that category was ticked or unticked. It reads
// the present state of the whole row rather than being told what changed, so the caller must have
// set the category first. noeud is the node being processed, and deplier asks for the branch to be
// opened when something in it is ticked. An unknown code changes nothing.
void Coherence_Noeuds_Classe(EtiquetteClasses& etiquette, const QString& code, int noeud, bool deplier) {
    const LigneCoherence* ligne = Ligne_Coherence(code);
    if (!ligne) return;
    ArbreClasses& arbre = etiquette.arbre();
    // Never change the node being processed: it keeps the state its caller gave it.
    auto fixer = [&](int k, bool valeur) {
        if (k != noeud) arbre.cocher(k, valeur);
    };
    // Unticks the group root once none of its classes is ticked. It must run after the class node
    // has been updated, otherwise the old tick of that class would keep the group ticked.
    auto regleGroupe = [&]() {
        if (Une_Cochee(arbre, kClassesGroupe[ligne->groupe - 1])) return;
        fixer(ligne->groupe, false);
        if (ligne->sousClasse) fixer(ligne->sousClasse, false);
        fixer(ligne->classe, false);
    };

    // STOT SE 1 and 2 sit directly under class 109, beside the sub-class 112 that has children of
    // its own, so they need a separate path. This path neither changes the tab nor opens nodes,
    // whatever deplier says.
    if (code == QStringLiteral("STOT SE 1") || code == QStringLiteral("STOT SE 2")) {
        // The sub-class is settled first because the next test reads it. With STOT SE 1 just
        // unticked but 113 still ticked, 112 becomes true and so 109 and group 2 stay ticked.
        fixer(112, arbre.coche(113) || arbre.coche(114));
        if (Une_Cochee(arbre, {110, 111, 112})) {
            fixer(2, true);
            fixer(109, true);
            return;
        }
        // Nothing is left under STOT SE, so the class goes first and the group follows only if no
        // other health class is ticked.
        fixer(109, false);
        regleGroupe();
        return;
    }

    // Done for ticking and unticking alike, since it comes before the row's state is looked at.
    etiquette.selectionnerOnglet(4);
    // One ticked category is enough for everything above it. With 113 ticked, nodes 2, 112 and 109
    // are ticked in turn; unticking 114 beside it changes nothing there.
    if (Une_Cochee(arbre, ligne->categories)) {
        for (int k : {ligne->groupe, ligne->sousClasse, ligne->classe}) {
            // 0 stands for a row without a sub-class and is no node number.
            if (k == 0) continue;
            if (deplier) arbre.deplier(k, true);
            fixer(k, true);
        }
        arbre.rafraichir();
        return;
    }
    // From here on no category of the row is ticked, so its sub-class goes, but the class may
    // still be held by another row.
    if (ligne->sousClasse) {
        fixer(ligne->sousClasse, false);
        // Another category of the same class outside this sub-class keeps the class ticked.
        bool autre = false;
        // Rows of the same class are compared by class node. With 122 to 124 all unticked and 126
        // ticked, the row of 125 also has class 120, so only 121 is unticked while 120 and group 3
        // stay.
        for (const auto& l : kCoherence)
            if (&l != ligne && l.classe == ligne->classe && Une_Cochee(arbre, l.categories)) autre = true;
        if (autre) return;
    }
    // Rows without a sub-class come here directly. That needs no look at other rows, because the
    // only such row that shares its class node, that of STOT SE 1 and 2, has already returned
    // above.
    fixer(ligne->classe, false);
    regleGroupe();
}

// Ticks a category on behalf of the program, with the follow-up of Traiter_Coche_Noeud. It takes 0
// without effect, so the result of Numero_Noeud_Classe can be passed straight in. Only an earlier
// category of the row stops the tick: node 89 is refused while 87 is ticked, but 87 is accepted
// while 89 is ticked.
void Cocher_Classe(EtiquetteClasses& etiquette, int noeud) {
    if (noeud == 0) return;
    // A tick by program (conversion, substance transfer) never replaces a more severe category
    // of the same class, which stands before it in the tree: Skin Irrit. 2 from R38 beside
    // Skin Corr. 1B from R34 is covered by the corrosion.
    for (int autre : Categories_Exclues(noeud))
        if (autre < noeud && etiquette.arbre().coche(autre)) return;
    // The tick is set before Traiter_Coche_Noeud is called, so that call finds the tree already in
    // its new state.
    etiquette.arbre().cocher(noeud, true);
    Noeud_Classe = noeud;
    Traiter_Coche_Noeud(etiquette, Noeud_Classe);
}
