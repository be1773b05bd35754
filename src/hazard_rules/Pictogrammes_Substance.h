#pragma once
// The pictogram list of a substance: GHS pictogram and old EU symbol codes separated by
// blanks ("SGH2 SGH7 Xn"), the "Picto" key of the substance table. The pictogram picker
// (frmPictoCAS) offers 21 places, the nine GHS pictograms then twelve EU symbols.

#include <QString>
#include <array>

constexpr int kPlacesPictoCAS = 21;

// The code a place reads, in lower case ("sgh1".."sgh9", "e", "o", "f+", "f", "t+", "t", "xn",
// "c", "xi", "n", "io", "bi"), and the code it writes ("SGH1", "E", "F+", "Xn", "Io"...); ""
// outside 0..20.
QString Code_Place_PictoCAS(int place);
QString Libelle_Place_PictoCAS(int place);

// The places a list ticks: its pieces cut at blanks, compared without letter case.
std::array<bool, kPlacesPictoCAS> Places_Pictos_CAS(const QString& liste);

// The list of the ticked places, in place order, separated by single blanks, followed by the
// pieces of `avant` that name no place, unchanged and each once, so that a code the picker
// does not know is never lost.
QString Composer_Pictos_CAS(const std::array<bool, kPlacesPictoCAS>& coches, const QString& avant);
