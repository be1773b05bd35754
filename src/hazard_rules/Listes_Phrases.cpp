/*
 * Runs the class and statement rules on the live main window. Each procedure wraps the frmKordavin
 * instance in an EtiquetteFenetre and hands it, or its tree, to the overload of the same name that
 * holds the rule. The wrapper outlives that call, and the tab last asked for is shown when the
 * outermost wrapper goes.
 */
#include "hazard_rules/Listes_Phrases.h"

#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Conseils_Prudence.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "main_window/frmKordavin.h"

namespace {
// Returned by value although it cannot be copied: C++17 builds the object directly in the caller's
// variable.
EtiquetteFenetre Fenetre() { return EtiquetteFenetre(frmKordavin::instance()); }
}  // namespace

void Charger_Listes_Phrases() {
    EtiquetteFenetre e = Fenetre();
    Charger_Listes_Phrases(e);
}

void Reinitialiser_Liste_Phrases(int k) {
    EtiquetteFenetre e = Fenetre();
    Reinitialiser_Liste_Phrases(e, k);
}

void Remplir_TreeView_Classes() {
    EtiquetteFenetre e = Fenetre();
    Remplir_TreeView_Classes(e.arbre());
}

void Cocher_Classe(int noeud) {
    EtiquetteFenetre e = Fenetre();
    Cocher_Classe(e, noeud);
}

void Appliquer_Classe(int noeud) {
    EtiquetteFenetre e = Fenetre();
    Appliquer_Classe(e, noeud);
}

void Coherence_Noeuds_Classe(const QString& code, int noeud) {
    EtiquetteFenetre e = Fenetre();
    Coherence_Noeuds_Classe(e, code, noeud);
}

void Appliquer_Element_Classe(const QString& element, int coche, int noeud) {
    EtiquetteFenetre e = Fenetre();
    Appliquer_Element_Classe(e, element, coche, noeud);
}

void Preciser_H350_H360_H361(int liste) {
    EtiquetteFenetre e = Fenetre();
    Preciser_H350_H360_H361(e, liste);
}

bool Element_Dans_Classes_Cochees(const QString& valeur) {
    // The temporary lives until the return expression is evaluated, so the tree reference stays
    // valid during the query.
    return Element_Dans_Classes_Cochees(Fenetre().arbre(), valeur);
}

bool Mention_Dans_Classes_Cochees(const QString& valeur) {
    return Mention_Dans_Classes_Cochees(Fenetre().arbre(), valeur);
}

bool Pictogramme_Dans_Autre_Classe(const QString& pictogramme, int noeud) {
    return Pictogramme_Dans_Autre_Classe(Fenetre().arbre(), pictogramme, noeud);
}
