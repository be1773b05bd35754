#pragma once
// The margins of a sheet of labels tied to the page: each margin is bound to the opposite one
// so that the grid of labels stays inside the page, and recentring puts the grid in the
// middle. Pure arithmetic on whole millimetres, the values of the dialog's six margin scroll
// bars (0 left, 1 right, 2 top, 3 bottom, 4 vertical spacing, 5 horizontal spacing).
//
// A change of one margin sets the opposite one, which in turn sets the first: the values are
// followed to where they settle and returned at once, so that the dialog sets its scroll bars
// once (signals blocked) and redraws once.

#include <array>

struct GeometrieMarges {
    double largeurPage = 210, hauteurPage = 297;        // mm, in the chosen orientation
    double largeurEtiquette = 0, hauteurEtiquette = 0;  // mm at scale 1
    double taux = 1;                                    // scale of the labels
    int nx = 1, ny = 1;                                 // labels across and down
};

struct EtatMarges {
    std::array<int, 6> valeur{0, 0, 0, 0, 5, 5};
    std::array<int, 6> maximum{0, 0, 0, 0, 10, 10};  // every scroll bar starts at 0
};

// floor(page - marge - label x scale x count) - (count - 1) x spacing + 1: the margin opposite
// `marge` on one axis (negative when the labels do not fit).
int Marge_Opposee(double page, int marge, double etiquette, double taux, int n, int espacement);
// floor(page - label x scale x count - (count - 1) x spacing) + 1, at least 0: the upper end of
// the margins of one axis.
int Borne_Marges(double page, double etiquette, double taux, int n, int espacement);

// The user or the dialog sets margin `index` (0..3) to `valeur`: the margin takes it (held to
// its scroll bar's range), the opposite margin follows, and so on until the values settle.
void Regler_Marge(EtatMarges& e, const GeometrieMarges& g, int index, int valeur);
// A spacing (4 vertical, 5 horizontal) changes: the bounds of the margins across it, and the
// far margin (bottom or right), follow.
void Regler_Espacement(EtatMarges& e, const GeometrieMarges& g, int index, int valeur);
// Bounds of the four margins from the free width and height, left and top margins half the
// free space plus 1, then right and bottom set to the left and top values, each settled.
void Recentrer_Marges(EtatMarges& e, const GeometrieMarges& g);
