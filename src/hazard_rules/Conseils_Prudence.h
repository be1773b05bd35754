#pragma once
// One element of a hazard class put on the label or taken off it: a GHS pictogram into or out
// of a row, a signal code into the signal word (Danger over Attention over none), a statement
// code ticking or unticking its item; the acute-toxicity statements of the three routes of
// exposure are combined level by level (H300+H310, H302+H312+H332, ...).

#include <QString>

class EtiquetteClasses;

// element: one entry of a class row (letter case ignored); coche: -1 the class is being
// ticked, 0 unticked; noeud: the tree node of that class. Any other text changes nothing.
void Appliquer_Element_Classe(EtiquetteClasses& etiquette, const QString& element, int coche, int noeud);

// The signal word that the ticked classes call for: 1 "Danger" when one carries "D", else
// 2 "Attention" when one carries "A", else 0 "Pas de mention".
int Mention_Classes_Cochees(const EtiquetteClasses& etiquette);
