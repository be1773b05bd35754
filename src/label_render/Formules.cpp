#include "label_render/Formules.h"

#include "platform/SurfaceMm.h"
#include "substances/Donnees_Atomes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Symbols of the elements of atomic numbers 1 to 103 (IUPAC), in the order of their
// French names.
constexpr std::array<std::string_view, 103> kSymboles = {
    "Ac", "Al", "Am", "Sb", "Ag", "Ar", "As", "At", "N",  "Ba", "Bk", "Be", "Bi", "B",  "Br", "Cd", "Cs", "Ca",
    "Cf", "C",  "Ce", "Cl", "Cr", "Co", "Cu", "Cm", "Dy", "Es", "Er", "Sn", "Eu", "Fe", "Fm", "F",  "Fr", "Gd",
    "Ga", "Ge", "Hf", "He", "Ho", "H",  "In", "I",  "Ir", "Kr", "La", "Lr", "Li", "Lu", "Mg", "Mn", "Md", "Hg",
    "Mo", "Nd", "Ne", "Np", "Ni", "Nb", "No", "Au", "Os", "O",  "Pd", "P",  "Pt", "Pb", "Pu", "Po", "K",  "Pr",
    "Pm", "Pa", "Ra", "Rn", "Re", "Rh", "Rb", "Ru", "Sm", "Sc", "Se", "Si", "Na", "S",  "Sr", "Ta", "Tc", "Te",
    "Tb", "Tl", "Th", "Tm", "Ti", "W",  "U",  "V",  "Xe", "Yb", "Y",  "Zn", "Zr"};

bool lettre(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool majuscule(QChar c) { return c >= u'A' && c <= u'Z'; }
bool minuscule(QChar c) { return c >= u'a' && c <= u'z'; }
bool chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

// Draws one character at (x, y + decalage) in `taille`, advances x by its width in that size
// and sets the size back to `base`.
void poser(SurfaceMm& s, QChar c, double& x, double y, double decalage, double taille, double base) {
    const QString t(c);
    s.setFontSize(taille);
    s.CurrentX = x;
    s.CurrentY = y + decalage;
    s.Print(t);
    x += s.TextWidth(t);
    s.setFontSize(base);
}

}  // namespace

bool Symbole_Element(const QString& symbole) {
    const QByteArray b = symbole.toLatin1();
    const std::string_view v(b.constData(), size_t(b.size()));
    return std::find(kSymboles.begin(), kSymboles.end(), v) != kSymboles.end();
}

QString SupprimerAccolades(const QString& texte) {
    QString t = texte;
    t.remove(u'{');
    t.remove(u'}');
    return t;
}

void Imprimer_Formule_Indices(SurfaceMm& s, const QString& texte, double y, double& x) {
    const double base = s.FontSize();
    const double petit = 0.6 * base;
    int m = 0;
    // Height of a character in the small size.
    auto hPetit = [&](QChar c) {
        s.setFontSize(petit);
        const double h = s.TextHeight(QString(c));
        s.setFontSize(base);
        return h;
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // Nothing right of the drawing area shows: a line far longer than the label (a
        // damaged file's) is not drawn character by character to its end.
        if (s.ScaleWidth > 0 && x > s.ScaleWidth) break;
        const QChar c = texte.at(i);
        const QChar p = i > 0 ? texte.at(i - 1) : QChar();
        if (lettre(c) || c == u' ' || c == u'(' || c == u')' || c == u',') {
            poser(s, c, x, y, 0, base, base);
            m = 0;
        } else if (c == u'{') {
            m = -1;
        } else if (c == u'}') {
            m = 0;
        } else if (c == u'+' || c == u'-') {
            if (m == 0) poser(s, c, x, y, 0, base, base);
            else poser(s, c, x, y, 0.33 * m * hPetit(c), petit, base);
        } else if (chiffre(c)) {
            if (i == 0) {
                poser(s, c, x, y, 0, base, base);
            } else if (p == u' ' || p == u'(' || p == u',') {
                poser(s, c, x, y, 0, base, base);
                m = 0;
            } else if (lettre(p) || p == u')') {
                m = 1;
                poser(s, c, x, y, 0.75 * hPetit(c), petit, base);
            } else if (p == u'+' || p == u'-' || chiffre(p)) {
                if (m == -1) poser(s, c, x, y, -0.25 * hPetit(c), petit, base);
                else if (m == 1) poser(s, c, x, y, 0.75 * hPetit(c), petit, base);
                else poser(s, c, x, y, 0, base, base);
            } else {
                if (m == -1) poser(s, c, x, y, -0.25 * hPetit(c), petit, base);
                else if (m == 1) poser(s, c, x, y, 0.33 * hPetit(c), petit, base);
                else poser(s, c, x, y, 0, base, base);
            }
        } else {
            poser(s, c, x, y, 0, base, base);
            m = 0;
        }
    }
}

void VerifierFormule(SurfaceMm& s, const QString& texte, double y, double& x, bool dessiner, QStringList& inconnus) {
    const double base = s.FontSize();
    const double reduit = 0.95 * base;
    int m = 0;
    auto h = [&](QChar c) { return s.TextHeight(QString(c)); };
    auto verifier = [&](const QString& symbole) {
        if (!Symbole_Element(symbole)) inconnus << symbole;
    };
    // A point that separates a hydrate is drawn as a comma is, and the number after it is
    // full size ("CuSO4.5H2O"); a count's decimal point is left out.
    auto separateur = [&](qsizetype k) { return texte.at(k) == u',' || Point_Hydrate(texte, k); };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        QChar p = i > 0 ? texte.at(i - 1) : QChar();
        if (p == u'.' && separateur(i - 1)) p = u',';
        if (c == u' ' || c == u'(' || c == u')' || separateur(i)) {
            m = 0;
            if (dessiner) poser(s, c, x, y, 0, base, base);
        } else if (chiffre(c)) {
            if (!dessiner) {
                if (i > 0 && (p == u' ' || p == u'(' || p == u',')) m = 0;
                else if (i > 0 && (p == u')' || lettre(p))) m = 1;
                continue;
            }
            if (i == 0) {
                poser(s, c, x, y, 0, base, base);
            } else if (p == u' ' || p == u'(' || p == u',') {
                m = 0;
                poser(s, c, x, y, 0, base, base);
            } else if (p == u')' || lettre(p)) {
                m = 1;
                poser(s, c, x, y, h(c) / 3, reduit, base);
            } else if (p == u'+' || p == u'-' || chiffre(p)) {
                // Printed small in a run of indices, but advancing by its full-size width.
                const double largeur = s.TextWidth(QString(c));
                double xx = x;
                poser(s, c, xx, y, m * h(c) / 3, m == 1 ? reduit : base, base);
                x += largeur;
            } else {
                poser(s, c, x, y, m * h(c) / 3, base, base);
            }
        } else if (c == u'+' || c == u'-') {
            if (dessiner) poser(s, c, x, y, m * h(c) / 3, base, base);
        } else if (majuscule(c)) {
            m = 0;
            if (dessiner) poser(s, c, x, y, 0, base, base);
            if (i > 0 && majuscule(p)) verifier(QString(p));
        } else if (minuscule(c)) {
            m = 0;
            if (dessiner) poser(s, c, x, y, 0, base, base);
            if (i == 0) verifier(QString(c));
            else if (majuscule(p)) verifier(texte.mid(i - 1, 2));
            else if (minuscule(p) && i >= 2) verifier(texte.mid(i - 2, 2));
            // A second lowercase letter at the very start has no pair before it: the first
            // letter has been reported already, nothing more is checked.
        } else if (c == u'{') {
            m = -1;
        } else if (c == u'}') {
            m = 0;
        }
        // Any other character is left out.
    }
}
