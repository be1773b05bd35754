#include "printing/Marges_Planche.h"

#include <algorithm>
#include <cmath>

namespace {

// The margin on the other side of the same axis: left <-> right, top <-> bottom.
int opposee(int index) { return index ^ 1; }
bool horizontal(int index) { return index < 2; }

int espacement(const EtatMarges& e, bool h) { return e.valeur[h ? 5 : 4]; }

int opposeeDe(const EtatMarges& e, const GeometrieMarges& g, int index) {
    const bool h = horizontal(index);
    return Marge_Opposee(h ? g.largeurPage : g.hauteurPage, e.valeur[size_t(index)],
                         h ? g.largeurEtiquette : g.hauteurEtiquette, g.taux, h ? g.nx : g.ny, espacement(e, h));
}

// A scroll bar takes a value: held to its range; a real change runs the margin rule, which
// sets the opposite margin (a negative one reads 0). Settles in two steps (the rule gives back
// the first value); the depth bound is a guard only.
void prendre(EtatMarges& e, const GeometrieMarges& g, int index, int valeur, int profondeur) {
    valeur = std::clamp(valeur, 0, std::max(0, e.maximum[size_t(index)]));
    if (valeur == e.valeur[size_t(index)] || profondeur > 8) return;
    e.valeur[size_t(index)] = valeur;
    prendre(e, g, opposee(index), std::max(0, opposeeDe(e, g, index)), profondeur + 1);
}

}  // namespace

int Marge_Opposee(double page, int marge, double etiquette, double taux, int n, int espacement) {
    return int(std::floor(page - marge - etiquette * taux * n)) - (n - 1) * espacement + 1;
}

int Borne_Marges(double page, double etiquette, double taux, int n, int espacement) {
    return std::max(0, int(std::floor(page - etiquette * taux * n - (n - 1) * espacement)) + 1);
}

void Regler_Marge(EtatMarges& e, const GeometrieMarges& g, int index, int valeur) { prendre(e, g, index, valeur, 0); }

void Regler_Espacement(EtatMarges& e, const GeometrieMarges& g, int index, int valeur) {
    valeur = std::clamp(valeur, 0, std::max(0, e.maximum[size_t(index)]));
    if (valeur == e.valeur[size_t(index)]) return;
    e.valeur[size_t(index)] = valeur;
    const bool h = index == 5;
    const int premier = h ? 0 : 2;
    const int borne = Borne_Marges(h ? g.largeurPage : g.hauteurPage, h ? g.largeurEtiquette : g.hauteurEtiquette, g.taux,
                                   h ? g.nx : g.ny, valeur);
    e.maximum[size_t(premier)] = e.maximum[size_t(premier + 1)] = borne;
    for (int i : {premier, premier + 1}) e.valeur[size_t(i)] = std::min(e.valeur[size_t(i)], borne);
    prendre(e, g, premier + 1, std::max(0, opposeeDe(e, g, premier)), 0);
}

void Recentrer_Marges(EtatMarges& e, const GeometrieMarges& g) {
    const double fx = g.largeurPage - g.largeurEtiquette * g.taux * g.nx - (g.nx - 1) * espacement(e, true);
    const double fy = g.hauteurPage - g.hauteurEtiquette * g.taux * g.ny - (g.ny - 1) * espacement(e, false);
    e.maximum[0] = e.maximum[1] = std::max(0, int(std::floor(fx)) + 1);
    e.maximum[2] = e.maximum[3] = std::max(0, int(std::floor(fy)) + 1);
    for (int i = 0; i < 4; ++i) e.valeur[size_t(i)] = std::min(e.valeur[size_t(i)], e.maximum[size_t(i)]);
    prendre(e, g, 0, int(std::floor(fx / 2)) + 1, 0);
    prendre(e, g, 1, e.valeur[0], 0);
    prendre(e, g, 2, int(std::floor(fy / 2)) + 1, 0);
    prendre(e, g, 3, e.valeur[2], 0);
}
