#pragma once
// The thirteen statement lists of the main window, filled from the statement file.

// Sets the text of every item of lstS(0..12) in the display language of cboLangue(1).
void Charger_Listes_Phrases();
// Builds the hazard-class tree tvwClasses.
void Remplir_TreeView_Classes();
