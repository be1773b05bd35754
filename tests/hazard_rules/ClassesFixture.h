#pragma once
// A label in memory with the class tree built and the thirteen statement lists filled from the
// shipped statement file, as at the program's start.

#include "EtiquetteMemoire.h"
#include "KordavinTest.h"

class ClassesTest : public KordavinTest {
protected:
    void SetUp() override;
    // Starts again from an empty label (pictogram places, variants, lists, tree, document).
    void NouvelleEtiquette();
    EtiquetteMemoire e;
};
