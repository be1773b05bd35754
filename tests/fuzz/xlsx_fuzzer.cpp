// Workbooks on any bytes, from .xlsx seeds: the zip container (QuaZip) and the XML parts
// (workbook, relationships, shared strings, styles, the active sheet) as the spreadsheet
// import reads them. The checks are in support/ClasseurFuzz.h.
#include "ClasseurFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Lire_Classeur_Fuzz(data, size, QStringLiteral("classeur.xlsx"));
    return 0;
}
