#pragma once
// What the helper program kordavin-lecteur-xls writes on its standard output for Lire_Tableur:
// the cells of the first sheet as FreeXL gives them, typed, unformatted (the program turns
// them into the texts a French spreadsheet shows, with the same functions as an .xlsx).
// Plain C++ without Qt, so that the helper links FreeXL and the C++ library only and starts
// quickly.
//
// A stream of records, each a one-byte kind then its fields, integers in the machine's own
// byte order (both ends run on the same machine):
//   'K' 'L' 'X' '1'                     the start, once
//   kEchec   u8 cause, u32 a, u32 b     the sheet cannot be read (cause below), then kFin
//   kNom     u32 n, n bytes (UTF-8)     the sheet's name
//   kEntier  u32 row, u16 col, i32      a cell holding a whole number
//   kReel    u32 row, u16 col, f64      a cell holding a number
//   kTexte   u32 row, u16 col, u32 n, n bytes (UTF-8)          a text
//   kDate    u32 row, u16 col, u32 n, n bytes "yyyy-mm-dd[ hh:mm:ss]"
//   kHeure   u32 row, u16 col, u32 n, n bytes "hh:mm:ss"
//   kFin                                the end: an answer cut short is seen
// Rows and columns from 0, cells row by row, column by column, empty cells left out.

#include <cstdint>

namespace reponse_xls {

inline constexpr char kDebut[4] = {'K', 'L', 'X', '1'};

enum Genre : std::uint8_t {
    kEchec = 'E',
    kNom = 'N',
    kEntier = 'I',
    kReel = 'R',
    kTexte = 'T',
    kDate = 'D',
    kHeure = 'H',
    kFin = 'F',
};

// Why the sheet cannot be read (kEchec), with its two numbers (0 when unused).
enum Cause : std::uint8_t {
    kOuvertureRefusee = 1,  // freexl_open failed (a: its code, as an int)
    kMotDePasse = 2,        // protected by a password
    kAucuneFeuille = 3,
    kPremiereFeuilleIlisible = 4,
    kDimensionsIllisibles = 5,
    kTropGrande = 6,        // more rows or columns than a sheet holds (a: rows, b: columns)
};

}  // namespace reponse_xls
