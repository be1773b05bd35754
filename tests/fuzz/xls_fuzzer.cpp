// Workbooks on any bytes, from .xls seeds: the OLE2 container and the BIFF records read
// through FreeXL (and the password check of encrypted .xlsx files, which are OLE2 too) as
// the spreadsheet import reads them. The checks are in support/ClasseurFuzz.h.
#include "ClasseurFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Environnement_Fuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Lire_Classeur_Fuzz(data, size, QStringLiteral("classeur.xls"));
    return 0;
}
