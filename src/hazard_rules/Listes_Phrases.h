#pragma once
// The class rules and the statement lists on the main window frmKordavin: the procedures that
// other windows and subsystems call by their usual names, each running the rule of
// Classes_Listes_Dangers, TreeView_Classes, Conseils_Prudence, Phrases_Multilingues or
// Variantes_H350 on the window's controls.

#include <QString>

// Fills (or refills) the thirteen statement lists lstS in the display language of cboLangue(1).
void Charger_Listes_Phrases();
// Gives list k back its statement-file texts and deletes its user texts in that language.
void Reinitialiser_Liste_Phrases(int k);
// Builds the 130 nodes of the class tree tvwClasses (once, at start-up).
void Remplir_TreeView_Classes();
// Ticks node noeud of tvwClasses and runs the tree's tick handling; 0 does nothing.
void Cocher_Classe(int noeud);
// Applies or withdraws the class of node noeud, as its tick state says.
void Appliquer_Classe(int noeud);
// Keeps the class and group nodes above the category of code in step.
void Coherence_Noeuds_Classe(const QString& code, int noeud);
// One element of a class onto or off the label (coche -1 ticking, 0 unticking).
void Appliquer_Element_Classe(const QString& element, int coche, int noeud);
// The variant questions of H350, H360 and H361 (list 8 only).
void Preciser_H350_H360_H361(int liste);
// Queries over the ticked nodes of tvwClasses.
bool Element_Dans_Classes_Cochees(const QString& valeur);
bool Mention_Dans_Classes_Cochees(const QString& valeur);
bool Pictogramme_Dans_Autre_Classe(const QString& pictogramme, int noeud);
