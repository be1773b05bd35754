#include "substances/Donnees_Atomes.h"

#include "document/Outils_Texte.h"
#include "platform/ErreurVB.h"
#include "substances/Donnees_Atomes_table.h"

#include <QVarLengthArray>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using donnees_atomes::Masse;
using donnees_atomes::Table_Elements;
using donnees_atomes::Physique;
using donnees_atomes::Table_Physique;

namespace {

const Masse& masse_de(int index) { return Table_Elements()[std::size_t(index)].masse; }

void verifier_indice(int index) {
    if (index < 0 || index >= NOMBRE_ELEMENTS)
        throw ErreurVB(9, QStringLiteral("L'indice n'appartient pas à la sélection."));
}

// Formula symbols by their letters: one capital, then nothing or one lower-case letter (every
// symbol of rows 0 to 108 has one or two letters). -1 where no element has that symbol.
class IndexSymboles {
public:
    IndexSymboles() {
        rangs_.fill(-1);
        for (int i = 0; i < NOMBRE_SYMBOLES_FORMULE; ++i) {
            const std::u16string_view s = Table_Elements()[std::size_t(i)].symbole;
            rangs_[cle(s[0], s.size() > 1 ? s[1] : 0)] = static_cast<signed char>(i);
        }
    }
    // The row of the symbol text[debut, fin), or -1.
    int rang(const QChar* texte, qsizetype debut, qsizetype fin) const {
        const qsizetype n = fin - debut;
        if (n < 1 || n > 2) return -1;
        const char16_t c1 = texte[debut].unicode();
        const char16_t c2 = n == 2 ? texte[debut + 1].unicode() : 0;
        if (c1 < u'A' || c1 > u'Z' || (n == 2 && (c2 < u'a' || c2 > u'z'))) return -1;
        return rangs_[cle(c1, c2)];
    }

private:
    static std::size_t cle(char16_t c1, char16_t c2) {
        return std::size_t(c1 - u'A') * 27 + (c2 ? std::size_t(c2 - u'a') + 1 : 0);
    }
    std::array<signed char, 26 * 27> rangs_;
};

const IndexSymboles& index_symboles() {
    static const IndexSymboles index;
    return index;
}

bool majuscule(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool minuscule(char16_t c) { return c >= u'a' && c <= u'z'; }
bool chiffre(char16_t c) { return c >= u'0' && c <= u'9'; }
// Characters skipped wherever they stand inside a number.
bool blanc(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Reads the number that begins the text at position p (0-based; p may lie beyond the end):
// blanks, tabs and line feeds are skipped wherever they stand; then an optional sign, digits
// with at most one decimal point, and an optional exponent (E, e, D or d, an optional sign,
// digits). The value is rounded to a whole number, halves to even; nothing read, or 0, gives 1.
// Returns false when the value does not fit in 64 bits.
// A point after the digits of a count is its decimal point only where no symbol or group
// follows the digits after it ("H2.5"), or the count before it is 0 ("Fe0.95O"); elsewhere
// it separates a hydrate ("CuSO4.5H2O", "C6H12O6.H2O").
bool Point_Decimal(const QChar* d, qsizetype n, qsizetype p) {
    qsizetype i = p - 1;
    while (i >= 0 && blanc(d[i].unicode())) --i;
    bool chiffres_avant = false, tous_nuls = true;
    while (i >= 0 && (chiffre(d[i].unicode()) || blanc(d[i].unicode()))) {
        if (chiffre(d[i].unicode())) {
            chiffres_avant = true;
            if (d[i] != u'0') tous_nuls = false;
        }
        --i;
    }
    if (!chiffres_avant) return false;
    qsizetype j = p + 1;
    while (j < n && blanc(d[j].unicode())) ++j;
    if (j >= n || !chiffre(d[j].unicode())) return false;
    if (tous_nuls) return true;
    while (j < n && (chiffre(d[j].unicode()) || blanc(d[j].unicode()))) ++j;
    return !(j < n && (majuscule(d[j].unicode()) || d[j] == u'(' || d[j] == u'['));
}

bool lire_nombre(const QChar* d, qsizetype n, qsizetype p, qint64& valeur) {
    qsizetype i = p;
    auto sauter = [&] {
        while (i < n && blanc(d[i].unicode())) ++i;
    };
    sauter();
    bool negatif = false;
    const qsizetype debut = i;
    if (i < n && (d[i] == u'+' || d[i] == u'-')) {
        negatif = d[i] == u'-';
        ++i;
    }
    // Whole numbers, the usual case, are read exactly.
    std::uint64_t entier = 0;
    bool trop_grand = false, des_chiffres = false, point = false;
    for (;;) {
        sauter();
        if (i >= n) break;
        const char16_t c = d[i].unicode();
        if (chiffre(c)) {
            des_chiffres = true;
            if (!point && (__builtin_mul_overflow(entier, 10u, &entier) ||
                           __builtin_add_overflow(entier, unsigned(c - u'0'), &entier)))
                trop_grand = true;
            ++i;
        } else if (c == u'.' && !point && Point_Decimal(d, n, i)) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    // An exponent letter counts only when digits follow it.
    qsizetype fin_exposant = -1;
    if (i < n && des_chiffres) {
        const char16_t c = d[i].unicode();
        if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
            qsizetype j = i + 1;
            while (j < n && blanc(d[j].unicode())) ++j;
            if (j < n && (d[j] == u'+' || d[j] == u'-')) ++j;
            while (j < n && blanc(d[j].unicode())) ++j;
            if (j < n && chiffre(d[j].unicode())) {
                while (j < n && (chiffre(d[j].unicode()) || blanc(d[j].unicode()))) ++j;
                fin_exposant = j;
            }
        }
    }
    if (!des_chiffres) {
        valeur = 1;
        return true;
    }
    if (!point && fin_exposant < 0) {
        if (trop_grand || entier > std::uint64_t(std::numeric_limits<qint64>::max())) return false;
        valeur = negatif ? -qint64(entier) : qint64(entier);
        if (valeur == 0) valeur = 1;
        return true;
    }
    // A decimal point or an exponent: read as a double, then rounded.
    std::string texte;
    bool exposant_negatif = false;
    const qsizetype fin = fin_exposant >= 0 ? fin_exposant : i;
    for (qsizetype k = debut; k < fin; ++k) {
        const char16_t c = d[k].unicode();
        if (blanc(c)) continue;
        if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
            texte += 'e';
        } else {
            if (c == u'-' && !texte.empty() && texte.back() == 'e') exposant_negatif = true;
            texte += char(c);
        }
    }
    const char* premier = texte.data();
    if (*premier == '+') ++premier;  // from_chars takes no plus sign
    double v = 0.0;
    const auto r = std::from_chars(premier, texte.data() + texte.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        if (!exposant_negatif) return false;
        v = 0.0;  // too small: rounds to 0
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    v = std::nearbyint(v);  // the default rounding mode sends halves to the even neighbour
    if (!(v >= -9.2233720368547758e18 && v < 9.2233720368547758e18)) return false;
    valeur = qint64(v);
    if (valeur == 0) valeur = 1;
    return true;
}

// a / b rounded to the nearest whole number, halves to even; false on overflow.
bool diviser_arrondi(qint64 a, qint64 b, qint64& resultat) {
    if (b == -1) {
        if (a == std::numeric_limits<qint64>::min()) return false;
        resultat = -a;
        return true;
    }
    qint64 q = a / b;
    const qint64 reste = a % b;
    if (reste != 0) {
        const std::uint64_t r = reste < 0 ? 0 - std::uint64_t(reste) : std::uint64_t(reste);
        const std::uint64_t m = b < 0 ? 0 - std::uint64_t(b) : std::uint64_t(b);
        const bool negatif = (a < 0) != (b < 0);
        if (r > m - r || (r == m - r && q % 2 != 0)) q += negatif ? -1 : 1;
    }
    resultat = q;
    return true;
}

// For each opening bracket ("(" or "["), the position of its partner, the first closing bracket
// (")" or "]") after it at the same depth; -1 when the text ends first. One pass, so that
// deeply nested or unbalanced formulas cost no more than balanced ones.
struct Partenaires {
    QVarLengthArray<qsizetype, 64> position;
    bool equilibres = true;

    Partenaires(const QChar* d, qsizetype n) : position(n) {
        QVarLengthArray<qsizetype, 16> ouverts;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = d[i].unicode();
            if (c == u'(' || c == u'[') {
                position[i] = -1;
                ouverts.append(i);
            } else if (c == u')' || c == u']') {
                if (ouverts.isEmpty()) {
                    equilibres = false;
                } else {
                    position[ouverts.back()] = i;
                    ouverts.removeLast();
                }
            }
        }
        if (!ouverts.isEmpty()) equilibres = false;
    }
};

void ajouter_une_fois(QStringList& liste, const QString& symbole) {
    if (!liste.contains(symbole)) liste.append(symbole);
}

}  // namespace

namespace {

// A number of the table as its kind: a real, a whole number, or the text "-".
QVariant variante(const Masse& m) {
    switch (m.sorte) {
    case Masse::Sorte::Reelle:
        return m.valeur;
    case Masse::Sorte::Entiere:
        return int(m.valeur);
    case Masse::Sorte::Absente:
        break;
    }
    return QStringLiteral("-");
}

QString texte_de(std::u16string_view t) { return QString::fromUtf16(t.data(), qsizetype(t.size())); }

}  // namespace

QVariant Donnee_Atome(int index, int champ) {
    if (champ < 0 || champ > 13) throw ErreurVB(9, QStringLiteral("L'indice n'appartient pas à la sélection."));
    verifier_indice(index);
    const auto& e = Table_Elements()[std::size_t(index)];
    const auto& p = Table_Physique()[std::size_t(index)];
    switch (champ) {
    case 0:
        return 0;
    case 1:
        return texte_de(e.nom);
    case 2:
        return texte_de(e.symbole);
    case 3:
        return texte_de(p.configuration);
    case 4:
        return index + 1;
    case 5:
        return variante(e.masse);
    default:
        break;
    }
    // Fields 6 to 13, in the order of the field numbers.
    static constexpr Masse Physique::*kDonnees[] = {&Physique::electronegativite, &Physique::densite, &Physique::fusion,
                                                   &Physique::ebullition, &Physique::rayonAtomique, &Physique::rayonIonique,
                                                   &Physique::isotopesNaturels, &Physique::ionisation};
    return variante(p.*kDonnees[champ - 6]);
}

QString Nom_Element(int index) {
    verifier_indice(index);
    return texte_de(Table_Elements()[std::size_t(index)].nom);
}

QString Symbole_Element(int index) {
    verifier_indice(index);
    return texte_de(Table_Elements()[std::size_t(index)].symbole);
}

bool Masse_Atomique(int index, double& masse) {
    verifier_indice(index);
    const Masse& m = masse_de(index);
    if (m.sorte == Masse::Sorte::Absente) return false;
    masse = m.valeur;
    return true;
}

bool Symbole_Connu(const QString& texte) {
    return index_symboles().rang(texte.constData(), 0, texte.size()) >= 0;
}

ResultatMasseMolaire Masse_Molaire(const QString& formule) {
    using Etat = ResultatMasseMolaire::Etat;
    ResultatMasseMolaire r;
    const QChar* d = formule.constData();
    const qsizetype n = formule.size();
    if (formule.trimmed().isEmpty()) {
        r.etat = Etat::Vide;
        return r;
    }

    // Count of each element named, and the order in which they first appear (the mass is
    // summed in that order).
    std::array<qint64, NOMBRE_SYMBOLES_FORMULE> compte{};
    std::array<bool, NOMBRE_SYMBOLES_FORMULE> present{};
    std::array<unsigned char, NOMBRE_SYMBOLES_FORMULE> ordre;
    int nombre_elements = 0;
    qint64 multiplicateur = 1;
    qint64 hydrate = 1;  // the number of the current hydrate part, a factor of multiplicateur

    // Brackets are matched once, on the first one met.
    std::optional<Partenaires> partenaires;
    auto partenaires_de = [&]() -> Partenaires& {
        if (!partenaires) partenaires.emplace(d, n);
        return *partenaires;
    };
    auto equilibres = [&] {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = d[i].unicode();
            if (c == u'(' || c == u'[' || c == u')' || c == u']') return partenaires_de().equilibres;
        }
        return true;
    };
    auto depassement = [&](qsizetype p) {
        ResultatMasseMolaire echec;
        echec.etat = Etat::Depassement;
        echec.position = p + 1;
        echec.symbolesInconnus = r.symbolesInconnus;
        echec.crochetsEquilibres = equilibres();
        return echec;
    };

    const IndexSymboles& index = index_symboles();
    qsizetype p = 0;
    while (p < n) {
        const char16_t c = d[p].unicode();
        if (majuscule(c)) {
            qsizetype fin = p + 1;
            while (fin < n && minuscule(d[fin].unicode())) ++fin;
            const int rang = index.rang(d, p, fin);
            if (rang < 0) {
                r.symbole = formule.mid(p, fin - p);
                // A single capital at the very end is most likely the start of a two-letter
                // symbol still being typed: no message for it.
                if (!(fin - p == 1 && fin == n)) ajouter_une_fois(r.symbolesInconnus, r.symbole);
                r.etat = Etat::SymboleInconnu;
                r.position = p + 1;
                r.masse = 0.0;
                r.crochetsEquilibres = equilibres();
                return r;
            }
            qint64 nombre = 1, ajout = 0;
            if (!lire_nombre(d, n, fin, nombre) || __builtin_mul_overflow(multiplicateur, nombre, &ajout) ||
                __builtin_add_overflow(compte[std::size_t(rang)], ajout, &compte[std::size_t(rang)]))
                return depassement(p);
            if (!present[std::size_t(rang)]) {
                present[std::size_t(rang)] = true;
                ordre[std::size_t(nombre_elements++)] = static_cast<unsigned char>(rang);
            }
            p = fin;  // the digits of the count are passed over as other characters
            continue;
        }
        if (c == u'(' || c == u'[') {
            const qsizetype partenaire = partenaires_de().position[p];
            qint64 nombre = 1;
            if (partenaire >= 0 && !lire_nombre(d, n, partenaire + 1, nombre)) return depassement(partenaire);
            if (__builtin_mul_overflow(multiplicateur, nombre, &multiplicateur)) return depassement(p);
        } else if (c == u')' || c == u']') {
            partenaires_de();  // for crochetsEquilibres
            qint64 nombre = 1;
            if (!lire_nombre(d, n, p + 1, nombre) || !diviser_arrondi(multiplicateur, nombre, multiplicateur))
                return depassement(p);
        } else if (c == u',' || (c == u'.' && !Point_Decimal(d, n, p))) {
            // A hydrate part: the number after the separator multiplies what follows, up to
            // the next separator; it takes the place of the number of the part before.
            qint64 nombre = 1;
            qint64 base = 1;
            if (!lire_nombre(d, n, p + 1, nombre) || !diviser_arrondi(multiplicateur, hydrate, base) ||
                __builtin_mul_overflow(base, nombre, &multiplicateur))
                return depassement(p);
            hydrate = nombre;
        } else if (minuscule(c)) {
            // A lower-case letter that starts no symbol counts for nothing; the user is told.
            ajouter_une_fois(r.symbolesInconnus, QString(QChar(c)));
        }
        ++p;
    }

    if (partenaires) r.crochetsEquilibres = partenaires->equilibres;  // else no bracket was met
    if (nombre_elements == 0) {
        r.etat = Etat::SansSymbole;
        return r;
    }
    double masse = 0.0;
    for (int k = 0; k < nombre_elements; ++k) {
        const int rang = ordre[std::size_t(k)];
        masse += masse_de(rang).valeur * double(compte[std::size_t(rang)]);
    }
    r.masse = masse;
    r.etat = Etat::Calculee;
    return r;
}

QString ResultatMasseMolaire::diagnostic() const {
    QStringList phrases;
    auto inconnu = [](const QString& s) {
        return QStringLiteral("Le symbole '%1' n'est pas le symbole d'un atome connu.").arg(s);
    };
    switch (etat) {
    case Etat::Vide:
    case Etat::Calculee:
        break;
    case Etat::SansSymbole:
        phrases << QStringLiteral("La formule ne contient aucun symbole d'atome.");
        break;
    case Etat::SymboleInconnu:
        if (!symbolesInconnus.contains(symbole)) phrases << inconnu(symbole);
        break;
    case Etat::Depassement:
        phrases << QStringLiteral("Un nombre de la formule est trop grand (position %1).").arg(position);
        break;
    }
    for (const QString& s : symbolesInconnus) phrases << inconnu(s);
    if (!crochetsEquilibres)
        phrases << QStringLiteral("Les parenthèses ou les crochets de la formule ne vont pas par paires.");
    return phrases.join(u' ');
}

bool Point_Hydrate(const QString& formule, qsizetype position) {
    return position >= 0 && position < formule.size() && formule.at(position) == u'.' &&
           !Point_Decimal(formule.constData(), formule.size(), position);
}

QString Point_En_Virgule(const QString& texte) {
    if (!texte.contains(u'.')) return texte;
    QString resultat;
    resultat.reserve(texte.size());
    const auto morceaux = QStringView(texte).split(u'.');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        if (i > 0) resultat += u',';
        resultat += Trim(morceaux[i]);
    }
    return resultat;
}

QString Texte_Masse_Molaire(const ResultatMasseMolaire& resultat) {
    if (!resultat.valide()) return QString();
    const double m = Arrondi(resultat.masse, 3);
    if (m == 0.0 || !std::isfinite(m)) return QString();
    QString texte;
    if (std::abs(m) < 1e15) {
        // Three decimals at most: in whole thousandths the second decimal rounds exactly,
        // halves away from zero, as the two-decimal pattern writes it.
        const qint64 milliemes = std::llround(m * 1000);
        const qint64 centiemes = (milliemes + (milliemes < 0 ? -5 : 5)) / 10;
        const qint64 absolu = centiemes < 0 ? -centiemes : centiemes;
        if (centiemes < 0) texte += u'-';
        if (absolu >= 100) texte += QString::number(absolu / 100);
        texte += u'.' + QStringLiteral("%1").arg(absolu % 100, 2, 10, QLatin1Char('0'));
    } else {
        texte = QString::number(m, 'f', 2);
    }
    return Point_En_Virgule(texte);
}
