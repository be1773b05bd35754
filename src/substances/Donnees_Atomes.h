#pragma once
// Atomic data of the 118 elements and the molar mass of a chemical formula.
//
// The element table is built into the program (Donnees_Atomes_table.cpp). A formula is read
// as the user types it: element symbols with their counts, groups in ( ) or [ ] with a count
// after the closing bracket, and hydrates after "," or "." ("CuSO4,5H2O", "CuSO4.5H2O").
// Masses are in g/mol.
// Nothing here shows a window: Masse_Molaire gives its diagnosis back to the caller, which
// decides how to show it (Symbole_Inconnu is the message box of the editors).

#include <QString>
#include <QStringList>
#include <QVariant>

inline constexpr int NOMBRE_ELEMENTS = 118;
// Formulas may name the elements of rows 0 to 108 ("H" to "Mt"); the temporary three-letter
// symbols of elements 110 to 118 are not formula symbols.
inline constexpr int NOMBRE_SYMBOLES_FORMULE = 109;

// One field of one element, as the element table holds it:
//   0 the whole number 0; 1 the French name (text); 2 the symbol (text); 3 the electron
//   configuration (text, "[He]2s2 2p2"; "Inconnu" for indexes 111 to 117); 4 the atomic number
//   (whole number, index + 1); 5 the atomic mass in g/mol: a real, or a whole number (the mass
//   number of a long-lived isotope) for elements without a standard atomic weight, or the
//   text "-" when none is known (indexes 112, 114, 116); 6 the electronegativity (Pauling);
//   7 the density (g/cm3); 8 the melting and 9 the boiling point (degrees C); 10 the atomic
//   and 11 the ionic radius (nm); 12 the number of natural isotopes; 13 the first ionisation
//   energy (kJ/mol). Fields 6 to 13 are a whole number or a real, or the text "-" where the
//   source of the table gives no value (Donnees_Atomes_physique.cpp says which).
// A field outside 0 to 13 or an index outside 0 to 117 throws ErreurVB 9.
QVariant Donnee_Atome(int index, int champ);

// Typed access to the same table, for code that computes with it.
QString Nom_Element(int index);
QString Symbole_Element(int index);
// Atomic mass in g/mol; false when the table holds no mass for the element.
bool Masse_Atomique(int index, double& masse);

// True when the text is exactly one of the 109 formula symbols ("Cl", "Mt"; not "CL", "cl",
// "Uun", nor the empty text).
bool Symbole_Connu(const QString& texte);

// What Masse_Molaire found in a formula.
struct ResultatMasseMolaire {
    enum class Etat {
        Calculee,         // the mass is computed (it may be 0 when the counts cancel out)
        Vide,             // the formula is empty or blank: mass 0, nothing to report
        SansSymbole,      // no element symbol at all ("((", "123"): mass 0
        SymboleInconnu,   // a capital letter starts a symbol that is not an element: mass 0
        Depassement,      // a number, count or product beyond 64 bits: mass 0
    };

    double masse = 0.0;                 // g/mol; 0 unless Etat::Calculee
    Etat etat = Etat::SansSymbole;
    // Symbols to report to the user (Symbole_Inconnu), in the order met, each once: stray
    // lower-case letters ("h" in "h2O") and the unknown symbol that stopped the computation.
    // A single capital letter at the very end ("Z", "NaJ") is not listed: the user is most
    // likely still typing a two-letter symbol.
    QStringList symbolesInconnus;
    QString symbole;                    // the unknown symbol that stopped the computation
    qsizetype position = 0;             // 1-based position of that symbol, or of the number too large
    bool crochetsEquilibres = true;     // every "(" or "[" has its ")" or "]" and conversely

    // A caller shows an empty molar mass whenever this is false (or the mass is 0), so that a
    // formula that gives no mass never leaves the mass of an earlier formula in view. A
    // formula whose brackets do not pair gives no mass: which atoms a lone bracket groups is
    // not known ("OH)2Na").
    bool valide() const { return etat == Etat::Calculee && crochetsEquilibres; }
    // One line in French saying what is wrong with the formula; "" when nothing is.
    QString diagnostic() const;
};

// The molar mass of a formula in g/mol, with the atomic masses of the element table.
// A count follows a symbol, a closing bracket or a hydrate separator; blanks inside a count are
// skipped and a sign belongs to it ("Fe+3"); a fractional count is rounded to the nearest whole
// number, halves to even, and a count of 0 counts as 1. A leading number ("2H2O") multiplies
// nothing. A "," or a "." that is no decimal point (Point_Hydrate) starts a hydrate part: the
// number after it multiplies that part only, up to the next separator ("NaCl,2KCl,3H2O" holds
// three waters). A stray lower-case letter counts for nothing. Counts are 64-bit and any number
// of distinct elements may be named. The mass is computed with unbalanced brackets, but the
// result is not valide().
ResultatMasseMolaire Masse_Molaire(const QString& formule);

// Shows "Le symbole '<texte>' n'est pas le symbole d'un atome connu." through the dialog seam
// (information icon, title "Symbole d'atome inconnu") when texte is not a known symbol.
void Symbole_Inconnu(const QString& texte);
// Symbole_Inconnu for every symbol the computation listed.
void Signaler_Symboles_Inconnus(const ResultatMasseMolaire& resultat);

// True when the "." at `position` of the formula separates a hydrate part, as a "," does:
// every point but the decimal point of a count, which is one where the digits after it are
// followed by no symbol or group ("H2.5") or the count before it is 0 ("Fe0.95O").
bool Point_Hydrate(const QString& formule, qsizetype position);

// Tells, through the dialog seam, that the brackets of the formula do not pair and that no
// molar mass is given for it; nothing when they pair.
void Signaler_Crochets(const ResultatMasseMolaire& resultat);

// Every "." becomes ",", the blanks on both sides of it removed ("1 . 5" gives "1,5"); a text
// without "." comes back unchanged.
QString Point_En_Virgule(const QString& texte);

// The text of a molar-mass box for a computed formula: the mass rounded half up to three
// decimals, then written with two decimals, no leading zero below 1 and a decimal comma
// ("18,02", ",46"); "" when the computation gave no mass (unknown symbol, no symbol, a
// number too large) or the rounded mass is 0, so that a box never keeps an earlier mass.
QString Texte_Masse_Molaire(const ResultatMasseMolaire& resultat);
