#pragma once
// The hazard-class table and what is asked of the ticked classes.
//
// A class code names one hazard class and category exactly as the table writes it
// ("Flam. Liq. 2", "Acute Tox. 3 (Oral)"); comparisons keep letter case and blanks.
// A row (`EntreeClasse`) lists the label elements of a class in order: zero to two pictogram
// codes "sgh1".."sgh9", zero or one signal code ("D" Danger, "A" Attention, "N" none), the H
// code, then the P codes (a combined statement is one element, "P370+P378").
// The queries read the class tree through `ArbreClasses` (Arbre_Classes.h): node numbers from
// 1, node texts and ticks.

#include <QString>
#include <QStringList>
#include <vector>

class ArbreClasses;
class EtiquetteClasses;

using EntreeClasse = QStringList;

// The row of the last lookup; every lookup replaces it whole.
extern EntreeClasse Elements_Classe;

// Looks code up; Elements_Classe then holds its row, or the default row "-1", "N", "", ""
// for any text that is no key.
void Charger_Elements_Classe(const QString& code);

// The table itself, in its order (94 rows).
int Nombre_Classes();
QString Code_Classe(int index);          // "" outside 0..93
int Index_Classe(const QString& code);   // -1 for a text that is no key
EntreeClasse Ligne_Classe(int index);    // the default row outside 0..93
inline bool Est_Code_Classe(const QString& code) { return Index_Classe(code) >= 0; }

// Class code of a tree node's text: the text before the first of the markers
// Chr(160) & "- H2", "- H3", "- H4", "- EU" (tried in this order), trimmed; the whole text
// when none occurs.
QString Code_Classe_Noeud(const QString& texte);

// True when the row of some ticked node (other than a node that names no class) holds an
// element equal to valeur (exact comparison).
bool Element_Dans_Classes_Cochees(const ArbreClasses& arbre, const QString& valeur);
// True when the row of some ticked node carries the signal code (any element of the row: the
// signal code stands after the pictogram codes, which are never "D", "A", "W" or "N").
bool Mention_Dans_Classes_Cochees(const ArbreClasses& arbre, const QString& valeur);
// True when a ticked node other than noeud has pictogramme as the first element of its row
// (letter case ignored).
bool Pictogramme_Dans_Autre_Classe(const ArbreClasses& arbre, const QString& pictogramme, int noeud);

// Applies (node ticked) or withdraws (node unticked) the elements of the node's class through
// Appliquer_Element_Classe; on withdrawal an element that another ticked class still carries
// stays. Holds the redraw off meanwhile and redraws the label once at the end.
void Appliquer_Classe(EtiquetteClasses& etiquette, int noeud);

// The pass of a tick in the class tree (node noeud has its new state already): the old EU
// system is left for the GHS system, the node is expanded or collapsed, then every node that
// is noeud or ticked is applied again in node order and the upper levels are kept consistent;
// the tab of the class tree is shown at the end.
// The statement ticks of the pass are written into the working document once, at its end; a
// failed write is told to the user (Signaler_Ecriture_Document) and the label stays marked
// as changed.
void Traiter_Coche_Noeud(EtiquetteClasses& etiquette, int noeud);

// Unticks the nodes given (those ticked), each withdrawn as the user's untick withdraws it
// (Traiter_Coche_Noeud: its pictograms, signal word and statements go, but for those another
// ticked class still carries), all in one pass: one write of the statement ticks, one redraw.
void Decocher_Classes(EtiquetteClasses& etiquette, const std::vector<int>& noeuds);

// True when the class of noeud is newly applied: the node the user ticked in this tick pass,
// any class inside a GroupeClasses or outside a tick pass. The other classes of a pass are
// applied again as they were.
bool Application_Nouvelle(int noeud);
// A pictogram (code "SGH1".."SGH9") of the class of noeud, newly applied, that the six full
// places could not take: told at the end of the tick pass, or of the outermost GroupeClasses,
// in one message naming each.
void Noter_Pictogramme_Omis(const ArbreClasses& arbre, const QString& code, int noeud);

// Many classes applied by the program in one go (a substance look-up, a conversion): the
// pictograms left off for want of a place are told once when the outermost one ends.
class GroupeClasses {
public:
    explicit GroupeClasses(EtiquetteClasses& etiquette);
    ~GroupeClasses();
    GroupeClasses(const GroupeClasses&) = delete;
    GroupeClasses& operator=(const GroupeClasses&) = delete;

private:
    EtiquetteClasses& etiquette_;
};

// True while a tick pass is under way: writes into the working document wait in memory.
bool Passe_En_Cours();
