#pragma once
// Substance identification numbers: the check digits of CAS, EC (stored under "EINECS") and
// Annex VI index numbers (stored under "CE").
//
// A number is given as its masked box shows it: digits, the mask's "-" and "_" for each place
// not yet filled ("__7732-18-5", "___-___-__-_"). "-" and "_" are not counted; any other
// character before the last counts with its value (a digit its value, anything else 0). The
// last character is the check digit.
//   CAS     weights 1, 2, 3 ... from the right; check = sum mod 10.
//   EC      weights 1, 2, 3 ... from the left; check = sum mod 11, a remainder of 10 giving 1:
//           EC numbers never end in "X" (ELINCS numbers such as 418-070-1 were issued so).
//   index   weights 10, 9, 8 ... from the left; r = sum mod 11; check = 0 when r is 0, else
//           11 - r, a value of 10 written "X" (603-001-00-X).
// An empty box passes. A number with a part missing before its check digit ("67630_-__-_",
// "200-5__-_", a blank or letter in place of a digit) is incomplete: it is told so and left as
// typed, never "corrected". A complete number whose last place is still "_" is given its
// check digit.

#include <QString>

struct VerificationCle {
    int attendue = 0;       // the check value the digits call for, 0 to 10 (10 is "X")
    int donnee = 0;         // the value of the last character ("X" or "x" is 10 for EC and index)
    QString texteCorrige;   // the number with its last character replaced by the expected value
    QString message;        // the lines shown on a mismatch or an incomplete number, CR LF between them; "" when correct
    bool complet = true;    // false when a part before the check digit is missing

    bool correcte() const { return complet && attendue == donnee; }
};

VerificationCle Verifier_CAS(const QString& numero);
VerificationCle Verifier_EINECS(const QString& numero);
VerificationCle Verifier_INDEX(const QString& numero);

// Called when a CAS, EC or index box loses the focus, with the box's text. On a wrong check
// digit, tells the user what it must be (information icon, title "Kordavin - Erreur sur
// saisie") and returns the corrected text, which the caller puts into that same box (the main
// window's or the substance window's). An incomplete number is told as such and returned as
// it is; a correct one is returned unchanged (its empty check place filled).
QString Controle_CAS(const QString& numero);
QString Controle_EINECS(const QString& numero);
QString Controle_INDEX(const QString& numero);

// Look-ups of the main window's search buttons in the substance table: by the product name
// (lines joined, trimmed) and by a number with its key "CAS", "CE" (index number) or "EINECS"
// (EC number). On the user's Yes they copy the substance found onto the label.
void Recherche_Par_Nom(const QString& nom);
void Recherche_Par_Numero(const QString& numero, const QString& cle);
