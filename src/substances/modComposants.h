#pragma once
// The components grids of the main window.

// Lays out the header grid fgdEntete and the components grid fgdComposants.
void Init_Grille_Composants();
