#pragma once
// The supplier book "Kordavin_Fournisseur.fbq" of the data folder, as the main window lists it.

// Refills the main window's list lsbFournisseur with the suppliers' names.
void Liste_Fournisseurs();
