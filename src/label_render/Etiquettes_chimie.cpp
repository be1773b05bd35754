#include "label_render/Etiquettes_chimie.h"

#include "document/Outils_Texte.h"
#include "platform/SurfaceMm.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr QChar kInsecable(0x00A0);  // Chr(160): paragraph end inside a statement text
constexpr double kMarge = 1;         // mm between the text and the label's edges
constexpr int kTourMax = 10000;      // bound of every widening loop (a font with blanks of no width)

bool coupureTexte(QChar c) {
    return c == u' ' || c == u'-' || c == u'/' || c == u':' || c == u'.' || c == kInsecable;
}

bool coupureIndent(QChar c) { return c == u'.' || c == u' ' || c == u'/' || c == u'-'; }

QString nettoyer(const QString& s) {
    QString t = Trim(s);
    t.remove(kInsecable);
    return Trim(t);
}

}  // namespace

namespace {

// Justify_Ligne the plain way: one blank added at a time, the line measured after each.
QString justifierBlancParBlanc(SurfaceMm& surface, const QString& ligne, double largeur) {
    QString l = ligne;
    double m = surface.TextWidth(l);
    qsizetype p = l.indexOf(u' ') + 1;  // 1-based, 0 when none
    int tours = 0;
    while (m < largeur && largeur - m < 0.15 * largeur && tours++ < kTourMax) {
        l.insert(p, u' ');
        const qsizetype suivant = p + 2 <= l.size() ? l.indexOf(u' ', p + 1) : -1;
        p = suivant >= 0 ? suivant + 1 : l.indexOf(u' ') + 1;
        const double avant = m;
        m = surface.TextWidth(l);
        if (m <= avant) break;  // a blank of no width: widening cannot end
    }
    return l;
}

// The first j in [bas, haut) for which trop(j) holds (haut when none), trop being false then
// true along the range. The first probe is at `essai`; from there the search goes by doubling
// steps towards the answer, then by halving: a good guess costs two probes.
template <class F>
size_t premierTrop(size_t bas, size_t haut, size_t essai, const F& trop) {
    if (bas >= haut) return haut;
    essai = std::clamp(essai, bas, haut - 1);
    if (trop(essai)) {
        haut = essai;
        for (size_t pas = 1; bas < haut; pas *= 2) {
            const size_t j = haut - std::min(pas, haut - bas);
            if (!trop(j)) {
                bas = j + 1;
                break;
            }
            haut = j;
        }
    } else {
        bas = essai + 1;
        for (size_t pas = 1; bas < haut; pas *= 2) {
            const size_t j = std::min(bas + pas - 1, haut - 1);
            if (trop(j)) {
                haut = j;
                break;
            }
            bas = j + 1;
        }
    }
    while (bas < haut) {
        const size_t j = bas + (haut - bas) / 2;
        if (trop(j)) haut = j;
        else bas = j + 1;
    }
    return haut;
}

}  // namespace

QString Justify_Ligne(SurfaceMm& surface, const QString& ligne, double largeur) {
    const double m0 = surface.TextWidth(ligne);
    if (!(m0 < largeur && largeur - m0 < 0.15 * largeur)) return ligne;
    // Each added blank widens the line, so the answer is the first count of added blanks that
    // makes the line at least `largeur` wide. The count is guessed from the width of a blank
    // and checked with the lines one blank short and at the guess, rather than measuring the
    // line after every blank. A blank of (nearly) no width, or a line measured narrower with
    // more blanks, goes the plain way, which stops there.
    const double blanc = surface.TextWidth(QStringLiteral(" "));
    constexpr size_t kBlancsMax = 256;
    if (!(blanc > 0) || (largeur - m0) / blanc > kBlancsMax / 2) return justifierBlancParBlanc(surface, ligne, largeur);
    std::vector<QString> lignes{ligne};  // the line with 0, 1, 2... blanks added
    qsizetype p = ligne.indexOf(u' ') + 1;  // 1-based, 0 when none
    std::vector<double> mesures{m0};     // widths measured so far, by count (-1: not measured)
    bool croissante = true;
    const auto largeurAvec = [&](size_t k) {
        while (lignes.size() <= k) {
            QString l = lignes.back();
            l.insert(p, u' ');
            const qsizetype suivant = p + 2 <= l.size() ? l.indexOf(u' ', p + 1) : -1;
            p = suivant >= 0 ? suivant + 1 : l.indexOf(u' ') + 1;
            lignes.push_back(std::move(l));
            mesures.push_back(-1);
        }
        if (mesures[k] < 0) {
            mesures[k] = surface.TextWidth(lignes[k]);
            // Every width measured must grow with the count of blanks.
            for (size_t a = 0; a < mesures.size(); ++a)
                if (mesures[a] >= 0 && a != k && (a < k ? mesures[a] >= mesures[k] : mesures[a] <= mesures[k])) croissante = false;
        }
        return mesures[k];
    };
    const size_t essai = size_t(std::ceil((largeur - m0) / blanc));
    const size_t k = premierTrop(1, kBlancsMax + 1, essai, [&](size_t n) { return !croissante || largeurAvec(n) >= largeur; });
    if (!croissante || k > kBlancsMax) return justifierBlancParBlanc(surface, ligne, largeur);
    return lignes[k];
}

QStringList Wrap_Texte(SurfaceMm& surface, const QString& texte, double x, double y, double finColonne,
                       int largeurEtiquette) {
    QStringList lignes;
    if (texte.isEmpty()) return lignes;
    const double fin = Arrondi(finColonne, 0);
    if (fin <= Arrondi(y, 0)) x = kMarge;
    double w = largeurEtiquette - x - kMarge;

    QString t = texte;
    t.replace(u'\r', kInsecable);
    t.remove(u'\n');

    // Positions are 0-based here: debut and dernier index the character that begins the
    // piece and the last break character seen.
    qsizetype debut = 0, dernier = 0;
    auto emettre = [&](const QString& morceau) {
        const QString ligne = Justify_Ligne(surface, nettoyer(morceau), w);
        lignes << ligne;
        y += surface.TextHeight(ligne);
        if (fin <= Arrondi(y, 0)) {
            x = kMarge;
            w = largeurEtiquette - x - kMarge;
        }
    };
    // The break characters, in order. At each one the piece from debut to it is measured: when
    // wider than the column, the line ends at the break before; a paragraph end ends it there.
    // A piece grows with the break it reaches, and its width with it, so the first break whose
    // piece is too wide is found by a search from a guess, rather than one by one: the same
    // lines with a few measures per line instead of one per word.
    std::vector<qsizetype> coupures;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (coupureTexte(t.at(i))) coupures.push_back(i);
    const size_t n = coupures.size();
    double parCaractere = 0;  // width per character of the piece measured last
    const auto trop = [&](size_t j) {
        const qsizetype longueur = coupures[j] - debut;
        const double l = surface.TextWidth(t.mid(debut, longueur));
        if (longueur > 0 && l > 0) parCaractere = l / double(longueur);
        return l > w;
    };
    size_t k = 0;
    while (k < n) {
        // Up to the next paragraph end, included: the pieces there all start at debut.
        size_t dernierIndice = k;
        while (dernierIndice + 1 < n && t.at(coupures[dernierIndice]) != kInsecable) ++dernierIndice;
        // The first j in [k, dernierIndice] whose piece is too wide, or dernierIndice + 1. The
        // search starts at the first break that the width per character of the piece measured
        // last says is too far.
        size_t essai = k;
        if (parCaractere > 0) {
            const qsizetype loin = debut + qsizetype(w / parCaractere);
            essai = size_t(std::upper_bound(coupures.begin() + qsizetype(k), coupures.begin() + qsizetype(dernierIndice) + 1, loin) -
                           coupures.begin());
        }
        const size_t j = premierTrop(k, dernierIndice + 1, essai, trop);
        if (j > dernierIndice) {
            // Every piece fits: the break reached is the paragraph end, or the text's last.
            dernier = coupures[dernierIndice];
            if (t.at(dernier) == kInsecable) {
                emettre(t.mid(debut, dernier - debut));
                debut = dernier;
            }
            k = dernierIndice + 1;
            continue;
        }
        if (j > k) dernier = coupures[j - 1];
        emettre(t.mid(debut, dernier - debut));
        debut = dernier;
        if (t.at(coupures[j]) == kInsecable) {
            emettre(t.mid(debut, coupures[j] - debut));
            debut = coupures[j];
        }
        dernier = coupures[j];
        k = j + 1;
    }
    if (surface.TextWidth(nettoyer(t.mid(debut))) > w) {
        emettre(t.mid(debut, dernier - debut));
        debut = dernier;
    }
    lignes << Justify_Ligne(surface, nettoyer(t.mid(debut)), w);
    return lignes;
}

double Place_Wrap_Indent(double x, double bordGauche, int largeurEtiquette) { return (largeurEtiquette - 2) - (x - bordGauche); }

void Wrap_Indent(SurfaceMm& surface, double x, double bordGauche, const QString& texte, int largeurEtiquette,
                 QString& resultat, double& hauteur, Coupures coupures) {
    const double a = Place_Wrap_Indent(x, bordGauche, largeurEtiquette);
    // Where a line may end for a break character at j (the next line starts there too), or -1.
    const auto coupure = [&](qsizetype j) -> qsizetype {
        const QChar c = texte.at(j);
        if (coupures == Coupures::Blancs) return c == u' ' ? j : -1;
        if (coupures == Coupures::ApresTraitUnion && c == u'-') return j + 1 < texte.size() ? j + 1 : -1;
        return coupureIndent(c) ? j : -1;
    };
    // Whether the piece of the text from debut to fin (its blanks at both ends taken off with
    // `rogner`) fits the room. Growing beginnings of it are measured first: one already wider
    // cannot fit. So a very long text (a damaged file's) is neither measured whole for each
    // line nor given a width too large for the font engine's fixed-point numbers, which wraps
    // round to a small one.
    const auto tient = [&](qsizetype debut, qsizetype fin, bool rogner) {
        if (rogner) {
            while (debut < fin && texte.at(debut) == u' ') ++debut;
            while (fin > debut && texte.at(fin - 1) == u' ') --fin;
        }
        for (qsizetype n = 256; debut + n < fin; n *= 4)
            if (surface.TextWidth(texte.mid(debut, n)) > a) return false;
        return surface.TextWidth(texte.mid(debut, fin - debut)) <= a;
    };
    if (tient(0, texte.size(), false)) {
        resultat = texte;
    } else {
        // Indent: one blank per millimetre to start with, then more until it reaches x.
        double n = x;
        QString retrait(std::max<long long>(0, CLng(n)), u' ');
        int tours = 0;
        while (surface.TextWidth(retrait) < x && tours++ < kTourMax) {
            n += kMarge;
            retrait = QString(std::max<long long>(0, CLng(n)), u' ');
        }

        QStringList lignes;
        qsizetype pos = 0;
        bool premiere = true;
        while (true) {
            if (tient(pos, texte.size(), !premiere)) {
                const QString reste = texte.mid(pos);
                lignes << (premiere ? reste : Trim(reste));
                break;
            }
            // The longest run from pos that ends just before a break character and fits.
            qsizetype meilleur = -1, premiereCoupure = -1;
            for (qsizetype j = premiere ? pos : pos + 1; j < texte.size(); ++j) {
                const qsizetype fin = coupure(j);
                if (fin < 0) continue;
                if (premiereCoupure < 0) premiereCoupure = fin;
                if (tient(pos, fin, !premiere)) meilleur = fin;
                else break;
            }
            if (premiere) {
                premiere = false;
                if (meilleur <= pos) {
                    // The first word is wider than the room: the first line stays empty.
                    lignes << QString();
                    continue;
                }
                lignes << texte.mid(pos, meilleur - pos);
                pos = meilleur;
                continue;
            }
            if (meilleur < 0) {
                // A word wider than the room stands whole on its own line.
                if (premiereCoupure < 0) {
                    lignes << Trim(texte.mid(pos));
                    break;
                }
                meilleur = premiereCoupure;
            }
            lignes << Trim(texte.mid(pos, meilleur - pos));
            pos = meilleur;
        }
        resultat = lignes.first();
        for (qsizetype k = 1; k < lignes.size(); ++k) resultat += QStringLiteral("\r\n") + retrait + lignes.at(k);
    }
    if (resultat.isEmpty()) resultat = texte;
    hauteur = surface.TextHeight(Trim(resultat));
}

void Reduire_Police(SurfaceMm& surface, const QString& texte, double largeur, double plancher, double pas) {
    constexpr double kTailleMin = 0.5;  // the smallest size SurfaceMm takes
    const double borne = std::max(plancher, kTailleMin);
    double taille = surface.FontSize();
    while (surface.TextWidth(texte) > largeur && taille > plancher) {
        const double suivante = std::max(taille - pas, borne);
        if (!(suivante < taille)) break;  // at the bound, or a step of no size
        taille = suivante;
        surface.setFontSize(taille);
    }
}

namespace {
// A caption line wider than its pictogram, cut into lines that fit it: each line the longest
// run that ends just before a break character (".", blank, "/", "-") and fits, the break
// character beginning the next line (a blank there is dropped). A word wider than the room
// stands whole on its own line.
QStringList Couper_Legende(SurfaceMm& surface, const QString& ligne, double place) {
    if (surface.TextWidth(ligne) <= place) return {ligne};
    QStringList lignes;
    qsizetype pos = 0;
    while (pos < ligne.size()) {
        const QString reste = Trim(ligne.mid(pos));
        if (surface.TextWidth(reste) <= place) {
            lignes << reste;
            break;
        }
        qsizetype meilleur = -1, premiere = -1;
        for (qsizetype j = pos + 1; j < ligne.size(); ++j) {
            if (!coupureIndent(ligne.at(j))) continue;
            const QString morceau = Trim(ligne.mid(pos, j - pos));
            if (morceau.isEmpty()) continue;
            if (premiere < 0) premiere = j;
            if (surface.TextWidth(morceau) <= place) meilleur = j;
            else break;
        }
        if (meilleur < 0) meilleur = premiere;
        if (meilleur < 0) {
            lignes << reste;
            break;
        }
        lignes << Trim(ligne.mid(pos, meilleur - pos));
        pos = meilleur;
    }
    return lignes;
}
}  // namespace

bool Fit_Texte_Largeur(SurfaceMm& surface, const QString& texte, double x, double& y, double cote,
                       double largeurMax, const ReglesLegende& regles) {
    QStringList lignes;
    if (!texte.contains(QLatin1String("\r\n"))) {
        if (texte.isEmpty()) return true;
        lignes << texte;
    } else {
        for (const QString& l : texte.split(QStringLiteral("\r\n"))) lignes << Trim(l);
        if (lignes.last().isEmpty()) lignes.removeLast();
    }
    bool dedans = true;
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        const bool derniere = k == lignes.size() - 1;
        const QStringList morceaux = Couper_Legende(surface, lignes.at(k), cote);
        for (qsizetype m = 0; m < morceaux.size(); ++m) {
            const QString& ligne = morceaux.at(m);
            const double plancher = derniere && m == morceaux.size() - 1 ? regles.plancherDerniere : regles.plancher;
            Reduire_Police(surface, ligne, largeurMax, plancher, regles.pas);
            // Centred on the pictogram, but never past an edge of the label: a line wider
            // than the label even at the smallest size starts at its left edge, and the
            // label is said to overflow.
            const double largeur = surface.TextWidth(ligne);
            if (largeur > largeurMax) dedans = false;
            surface.CurrentX = std::max(0.0, std::min(x + cote / 2 - largeur / 2, largeurMax - largeur));
            surface.CurrentY = y;
            surface.Print(ligne);
            y += surface.TextHeight(ligne);
        }
    }
    return dedans;
}

double Cote_Minimale_SGH(int indexCapacite) {
    // CLP Annex I, table 1.3: minimum pictogram dimensions by capacity of the package.
    static constexpr double kMinimum[5] = {10, 23, 32, 46, 10};
    return kMinimum[std::clamp(indexCapacite, 0, 4)];
}

double Calculer_Cote_Pictogramme(int largeur, int hauteur, bool ancienSysteme, int indexCapacite, int tauxPicto) {
    const double f = ancienSysteme ? 1.0 / 10 : 1.0 / 15;
    const double surface = double(std::max(largeur, 0)) * double(std::max(hauteur, 0));
    double a = surface * f;
    if (a < 100) a = 100;
    double c = std::sqrt(a);
    while (c * c < surface * f || c * c < 100) c += 0.2;
    if (indexCapacite == 1 && c < 16) c = 16;
    c *= 1 + std::clamp(tauxPicto, -50, 50) / 100.0;
    if (!ancienSysteme) {
        // A GHS pictogram may be enlarged but never made smaller than the law allows.
        double plancher = std::max(Cote_Minimale_SGH(indexCapacite), std::sqrt(std::max(surface / 15, 100.0)));
        while (plancher * plancher < surface / 15) plancher = std::nextafter(plancher, HUGE_VAL);
        c = std::max(c, plancher);
    }
    return c;
}
