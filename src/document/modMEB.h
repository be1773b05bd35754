#pragma once
// Numbers laid out on the masks of the masked number boxes. A number read from a file or
// from the substance table has as many digits as it has; before it goes into its box it is
// laid out part by part (parts separated by "-") on the box's mask, "_" filling the empty
// places at the left of each part.

#include <QString>

// The text to put into mebCAS_EINECS(index) (0 CAS ... 6 RTECS) for a number. An RTECS
// number (index 6) shorter than its mask is kept as it is (the box shows its empty places):
// nothing is added to it, which would make another number. A number that does not fit the
// mask (an RTECS number of one character among them) is reported (critical message
// "Kordavin - Erreur d'exécution") and the text of the parts before the failing one is
// returned.
QString WriteInMEBCAS(const QString& numero, int index);
// The same on the mask of another window's box of that index (the substance window's).
QString WriteInMEBCAS(const QString& numero, int index, const QString& masque);
// The text to put into mebCodBar(index) (0 EAN-13, 1 EAN-8). Throws ErreurVB for an empty
// value, a value longer than the mask or a value holding "-".
QString WriteInMEBCodBar(const QString& numero, int index);

// The layout itself, on a given mask. rtecs: lay out as an RTECS number; completer: add empty
// parts up to the mask's count. Throws ErreurVB when the number does not fit; `partiel`
// then holds the text built before the failing part.
QString Disposer_Sur_Masque(const QString& numero, const QString& masque, bool rtecs, bool completer, QString* partiel = nullptr);
