#pragma once
// The order of a list that a reader calls alphabetical: French collation (QCollator, French
// locale), letters first, letter case and accents only where the letters are the same
// ("acide", "Éthanol", "éther", "Zinc"), never the order of the character codes (which puts
// every capital before "a" and "É" after "z"). Equal texts under the collation keep an order of
// their own (case and accents, then the codes), so that a sort is the same at every run.

#include <QString>

// Below 0 when `a` comes first, 0 only for the same text, above 0 when `b` comes first.
int Comparer_Alphabetique(const QString& a, const QString& b);
inline bool Avant_Alphabetique(const QString& a, const QString& b) { return Comparer_Alphabetique(a, b) < 0; }
