#pragma once
// Chemical formula notation in label texts: a figure that follows a letter or ")" is an
// index (set lower and smaller), a part between braces is an exponent (set higher); the
// braces are never drawn. Characters are placed one by one from x on the line whose top is
// y, in the surface's current font; x ends at the right edge of the last character.

#include <QString>
#include <QStringList>

class SurfaceMm;

// A name line in formula notation (other designations of the product): indices and
// exponents at 0.6 of the font size.
void Imprimer_Formule_Indices(SurfaceMm& surface, const QString& texte, double y, double& x);

// The chemical formula field: indices at 0.95 of the font size, characters of no formula
// class left out, and element symbols checked. A point that separates a hydrate
// (Point_Hydrate) is drawn like a comma, the number after it full size. Draws only when `dessiner` is true (x then
// advances); the check runs either way. Each symbol that is not one of the 103 elements H
// to Lr is appended to `inconnus` (the caller tells the user, outside any drawing).
void VerifierFormule(SurfaceMm& surface, const QString& texte, double y, double& x, bool dessiner,
                     QStringList& inconnus);

// True when `symbole` is the symbol of one of the elements 1 (H) to 103 (Lr), capitals counting.
bool Symbole_Element(const QString& symbole);

// The text without any "{" or "}".
QString SupprimerAccolades(const QString& texte);
