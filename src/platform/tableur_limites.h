#pragma once
// Bounds of a spreadsheet sheet against hostile files (see tableur.h), without Qt: the .xls
// helper program checks them too.

inline constexpr int kTableurLignesMax = 1048576;
inline constexpr int kTableurColonnesMax = 16384;
inline constexpr long long kTableurOctetsXmlMax = 256LL * 1024 * 1024;
