/*
 * Falls back to 3600 seconds when the variable is unset, unparsable, zero or negative.
 */
#include "DureeSuite.h"

#include <QtGlobal>

int Duree_Suite_Secondes() {
    bool lu = false;
    const int suite = qEnvironmentVariableIntValue("KORDAVIN_DUREE_SUITE", &lu);
    return lu && suite > 0 ? suite : 3600;
}
