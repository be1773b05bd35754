#pragma once
// The old EU classification that a safety data sheet still states in front of a risk phrase:
// the danger symbol letters ("Xn" in "Xn; R20") or the carcinogenic, mutagenic or reprotoxic
// category ("Canc. Cat. 1" in "Canc. Cat. 1; R45").

#include <QString>

// code: one risk-phrase code as the lists write it ("R20", "R36/38"), compared exactly (letter
// case and blanks count). Returns "" for a phrase that takes no symbol and for any other text.
QString Symbole_Phrase_R(const QString& code);
