#pragma once
// The captions of the data sheet editor that the published document reads as headings and
// labels: the field titles (captions of the stock-phrase buttons cmdSec<n>(i), of the frames
// fraSec9(i)), the sub-section headings lblSec<n>(i) and the page titles of the section tree.

#include <QString>
#include <QStringList>

// Title of field i of section n ("" for an index without button).
QString Titre_Champ_FDS(int section, int index);
// Number of buttons of the array cmdSec<n> (its highest index + 1); 0 for section 14.
int Nombre_Boutons_FDS(int section);
// True for the fields filled from the main window (product name, classification, signal word, …): their buttons are red.
bool Champ_Protege_FDS(int section, int index);
// Sub-section headings lblSec<n>(i) of section n.
QStringList Titres_Sous_Sections_FDS(int section);
// Page titles of the 25 pages of sstFDS (the texts of their tree nodes) and tab captions.
QString Titre_Page_FDS(int page);
QString Onglet_Page_FDS(int page);
