#pragma once
// Precedence rules between the pictograms of the label.

#include <QString>

// Called with the place that has just received a pictogram or symbol code: may empty that
// place (the new pictogram is refused) or other places of the same system.
void PrioritePictogrammes(QString& code);
