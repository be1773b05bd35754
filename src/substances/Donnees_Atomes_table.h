#pragma once
// The element table's record type, shared by the table and the procedures that read it.

#include "substances/Donnees_Atomes.h"

#include <array>
#include <string_view>

namespace donnees_atomes {

// An atomic mass as the table writes it: a real, a whole number, or no value ("-").
struct Masse {
    enum class Sorte : unsigned char { Reelle, Entiere, Absente };
    double valeur;
    Sorte sorte;
};
constexpr Masse Reelle(double v) { return {v, Masse::Sorte::Reelle}; }
constexpr Masse Entiere(int v) { return {double(v), Masse::Sorte::Entiere}; }
constexpr Masse Absente() { return {0.0, Masse::Sorte::Absente}; }

struct Element {
    std::u16string_view nom;      // French name
    std::u16string_view symbole;  // one capital, then lower-case letters
    Masse masse;                  // g/mol
};

// Row i is the element of atomic number i + 1.
const std::array<Element, NOMBRE_ELEMENTS>& Table_Elements();

// Electron configuration and physical data of one element; a number the source does not give
// is Absente ("-"), a number is whole or real as the table writes it.
struct Physique {
    std::u16string_view configuration;  // "[He]2s2 2p2"; "Inconnu" for elements 112 to 118; "-" unknown
    Masse electronegativite;            // Pauling scale
    Masse densite;                      // g/cm3
    Masse fusion, ebullition;           // degrees C
    Masse rayonAtomique, rayonIonique;  // nm
    Masse isotopesNaturels;             // count
    Masse ionisation;                   // first ionisation energy, kJ/mol
};

// Row i is the element of atomic number i + 1 (Donnees_Atomes_physique.cpp, generated).
const std::array<Physique, NOMBRE_ELEMENTS>& Table_Physique();

}  // namespace donnees_atomes
