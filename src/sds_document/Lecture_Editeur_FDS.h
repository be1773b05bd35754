#pragma once
// Fills the controls read by the published data sheet from the open editor and the main window.

class ControlesFDS;
class frmFDS;

// Every control of frmFDS the document reads (texts, captions, ticks, lists, grids, logo
// slider) and, of frmKordavin when it is open, the product name txtName(0), the pictogram
// captions txtLabelPicto(0..11) and the logo picture box's size ("picLogo.Width",
// "picLogo.Height").
ControlesFDS Lire_Controles_FDS(const frmFDS& f);
