#pragma once
// Upgrades of the older layouts of label files, run by the opening of a label on the working
// document (document/DocumentEtiquette.h), so that the rest of the program meets only the
// current layout. Each step reads, writes and deletes keys of the given file; a file without
// the old keys passes through unchanged, and an upgraded file is not upgraded again.

#include <QString>

// "FDS" / "Sec3_Composant" & n (n from 1, fields separated by Chr(160)) become "Composants" /
// "Composant" & (n - 1) in the second layout. The seven fields of the first layout
// (Denomination, CAS, CE, INDEX, REACH, %min, ClasseSGH) keep their places also when the
// last ones are empty.
void Migrer_Composants_FDS(const QString& document);

// "Composants" / "Composant" & n (n from 0, twelve fields separated by Chr(160)) become the
// sections "Composant" & n with one key per field. Pieces beyond the twelfth are dropped.
void Eclater_Composants(const QString& document);

// The sections "Composant" & n numbered with gaps ("Composant0", "Composant5": a file written by
// another program, or another label's components kept) numbered again from 0 without gaps, in
// the order of their numbers, each with all its keys (its exposure-limit rows among them): the
// components grid and every reader walk the sections from 0 to the first one without a name.
// Sections without a name ("Denomination") come after the named ones. Nothing is written when
// the named sections are numbered from 0 without gaps. False when the file could not be written.
bool Resserrer_Composants(const QString& document);

// The pictogram code of place i for a value read from "Pictogramme" / "Picto" & i: an old
// number becomes its code ("52" -> "sgh2", "0" -> ""), written back; any other value comes
// back unchanged and nothing is written.
QString Convertir_Code_Picto(const QString& document, int i, const QString& valeur);

// "Classes dangers" / "NodeChecked" & i (i from 1, "1" ticked, node numbers of an older class
// tree) become one key "NodeChecked" holding the class codes joined by Chr(160).
void Migrer_Noeuds_Coches(const QString& document);

// The class code of a node of the older class tree, "" for a group node.
QString Code_Ancien_Noeud(int noeud);
