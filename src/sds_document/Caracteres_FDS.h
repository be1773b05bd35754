#pragma once
// The characters the data sheet can write: its fonts cover Windows-1252 only. A chemical name
// is commonly spelled without Greek type ("alpha-pinène", "bêta-naphtol", "oméga-3"), so a
// Greek letter is written as its French name rather than lost to "?"; "≤" and "≥" become "<="
// and ">=". Anything else the fonts lack is left for the writer, which replaces it with "?" and
// counts it (the publication tells that count).

#include <QString>

QString Texte_Ecrivible_FDS(const QString& texte);
