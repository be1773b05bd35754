#include "substances/modCAS.h"

// The transfer onto the label is not built yet: nothing is copied and the substance window
// stays open.
void Transfert_Substance() {}
