#pragma once
// The hazard-class tree: its 130 nodes in their fixed order (the node numbers other procedures
// use), the keeping of the class and group nodes in step with the ticked categories, and the
// ticking of a node on behalf of other procedures.

#include <QString>
#include <vector>

class ArbreClasses;
class EtiquetteClasses;

// One node of the fixed tree.
struct NoeudArbre {
    QString cle;      // "Noeud1_6_2"
    QString parent;   // "" for the four roots
    QString texte;    // category nodes: class code, Chr(160), "- H225 : ..."
    int image = 1;    // 2 for roots, class and sub-class nodes, 1 otherwise
};

constexpr int kNombreNoeuds = 130;

// Node numbers 1..130; an empty node outside that range.
NoeudArbre Noeud_Arbre(int numero);
// Number of the category node of a class code (one of the 94 keys), 0 for any other text.
int Numero_Noeud_Classe(const QString& code);
// True for the category nodes, those a tick puts a class and category on the label with
// ("Expl. 1.6", "Self-react. G", "Ox. Perox. G" and "Ozone" included); false for the group
// roots, class and sub-class nodes ("STOT SE 3") and numbers outside the tree.
bool Est_Noeud_Categorie(int numero);
// The code a category node shows before its statement ("Flam. Liq. 2", "Expl. 1.6"); "" for
// any other number.
QString Code_Categorie(int numero);

// Adds the 130 nodes to the (empty) tree, in order.
void Remplir_TreeView_Classes(ArbreClasses& arbre);

// Ticks or unticks the class, sub-class and group nodes above the category of code so that
// they match the ticked categories; never changes the node noeud itself. A code that belongs
// to no class changes nothing. With `deplier`, the nodes above a ticked category are opened
// so that it shows; without, their opening is left as the user has it (a class applied
// again while another is ticked never moves the tree's rows).
void Coherence_Noeuds_Classe(EtiquetteClasses& etiquette, const QString& code, int noeud, bool deplier = true);

// The last node ticked by Cocher_Classe.
extern int Noeud_Classe;
// Ticks node noeud and runs the tree's tick handling for it; 0 does nothing.
void Cocher_Classe(EtiquetteClasses& etiquette, int noeud);

// The category nodes that ticking category node `noeud` unticks: the other categories of its
// hazard class (a substance has one category of a class), except those CLP lets stand
// together: "Lact." beside a reproductive-toxicity category, STOT SE 3 (both effects) beside
// STOT SE 1 or 2, STOT SE 1 beside STOT SE 2 and STOT RE 1 beside STOT RE 2 (different
// organs), respiratory beside skin sensitisation (two hazard classes under one node).
// The routes of acute toxicity, and acute beside chronic aquatic hazard, are separate
// branches. Empty for any other node.
// The user's tick replaces the others; Cocher_Classe leaves a more severe one in place.
std::vector<int> Categories_Exclues(int noeud);
