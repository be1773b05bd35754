#pragma once
// The supplier book "Kordavin_Fournisseur.fbq" of the data folder (Chemin_Fournisseur): one
// section per supplier, named by the supplier's name with its line breaks as Chr(160), with
// the keys "Répertoire logo", "Taille logo" and "Adresse fournisseur". The procedures read
// and fill the supplier controls of the main window. Every failure is reported to the user
// through the dialog seam; a failed write leaves the book as it was.

#include <QString>

// Path of the supplier book.
QString Fichier_Fournisseurs();

// The section name of a supplier name as typed: trimmed, its lines joined by Chr(160), and
// "[" and "]" turned into "(" and ")" so that the section header cannot be broken.
QString Nom_Section_Fournisseur(const QString& saisie);

// Refills the main window's list lsbFournisseur with the suppliers' names (a missing book is
// created empty). A read error is reported and leaves the list as it was.
void Liste_Fournisseurs();
// Loads the supplier chosen in lsbFournisseur into the supplier controls; nothing when no
// entry is chosen.
void Search_Data_Fournisseur();
// Stores the supplier being edited; an empty name stores nothing. False when the book could
// not be written (reported).
bool Enregistrer_Fournisseur();
// Deletes the supplier chosen in lsbFournisseur and empties the supplier controls. False when
// the book could not be written (reported; the controls are then left as they were).
bool Supprimer_Fournisseur();

// Loads a logo picture into the main window's hidden logo box. False (and the box left as it
// was) when the file cannot be read as a picture.
bool Charger_Logo(const QString& chemin);
