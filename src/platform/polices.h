#pragma once
// The fonts the label and the windows name, on a Linux system: Tahoma, MS Sans Serif and
// Wingdings come from the Wine look-alikes (package fonts-wine); Arial, Times New Roman and
// Courier New are mapped to the metric-compatible Liberation fonts. A missing font file is
// skipped: Qt then falls back to its default font.

// Loads the look-alike fonts into the application and sets the substitutions. Returns how
// many font files were loaded. Safe to call more than once.
int Charger_Polices_Application();
