#include "hazard_rules/Conseils_Prudence.h"

#include "document/Etat.h"
#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Priorite_Pictogrammes.h"
#include "hazard_rules/SGH_Interface.h"

#include <array>
#include <vector>

namespace {

// Signal word entries of cboWarning.
constexpr int kPasDeMention = 0;
constexpr int kDanger = 1;
constexpr int kAttention = 2;

// Acute toxicity, CLP Annex III table 1.2: the statement X of one route, the statements A and
// B of the two other routes of the same level, and their combinations, as items of list 8.
// The route of X counts as ticked while the tree node of one of its categories is ticked.
struct Voie {
    const char* x;
    std::vector<int> noeuds;
    int iX, iA, iB, iXA, iXB, iAB, iXAB;
};

const std::array<Voie, 9> kVoies = {{
    {"H300", {71, 72}, 0, 4, 12, 29, 30, 31, 32},
    {"H310", {76, 77}, 4, 0, 12, 29, 31, 30, 32},
    {"H330", {81, 82}, 12, 0, 4, 30, 31, 29, 32},
    {"H301", {73}, 1, 5, 13, 33, 34, 35, 36},
    {"H311", {78}, 5, 1, 13, 33, 35, 34, 36},
    {"H331", {83}, 13, 1, 5, 34, 35, 33, 36},
    {"H302", {74}, 2, 6, 14, 37, 38, 39, 40},
    {"H312", {79}, 6, 2, 14, 37, 39, 38, 40},
    {"H332", {84}, 14, 2, 6, 38, 39, 37, 40},
}};

constexpr int kListeSante = 8;

void Appliquer_Voie(EtiquetteClasses& e, const Voie& v, int coche) {
    const ArbreClasses& arbre = e.arbre();
    bool voieCochee = false;
    for (int n : v.noeuds)
        if (arbre.coche(n)) voieCochee = true;
    auto est = [&](int i) { return e.itemCoche(kListeSante, i); };
    auto fixe = [&](int i, bool b) { e.cocherItem(kListeSante, i, b); };
    if (voieCochee) {
        if (est(v.iA)) {
            fixe(v.iA, false);
            fixe(v.iXA, true);
        } else if (est(v.iB)) {
            fixe(v.iB, false);
            fixe(v.iXB, true);
        } else if (est(v.iAB)) {
            fixe(v.iAB, false);
            fixe(v.iXAB, true);
        } else if (!est(v.iXA) && !est(v.iXB) && !est(v.iXAB)) {
            fixe(v.iX, true);
        }
    } else {
        if (est(v.iXA)) {
            fixe(v.iXA, false);
            fixe(v.iA, true);
        } else if (est(v.iXB)) {
            fixe(v.iXB, false);
            fixe(v.iB, true);
        } else if (est(v.iXAB)) {
            fixe(v.iXAB, false);
            fixe(v.iAB, true);
        } else {
            fixe(v.iX, coche != 0);
        }
    }
}

void Appliquer_Pictogramme(EtiquetteClasses& e, const QString& code, int coche, int noeud) {
    auto viderPlaces = [&] {
        for (int place = 6; place <= 11; ++place)
            if (Pictogrammes[size_t(place)].toUpper() == code) Vider_Place_Pictogramme(e, place);
    };
    auto surEtiquette = [&](const QString& c) {
        for (int place = 6; place <= 11; ++place)
            if (Pictogrammes[size_t(place)].toUpper() == c) return true;
        return false;
    };
    // The pictogram goes into the last free row. With the six rows full it replaces none of
    // them. For a class newly applied (nouvelle) the precedence rules may still make room
    // for it (GHS06 takes the place of GHS07) or refuse it; otherwise it stays off the label
    // and the user is told. A class applied again whose pictogram is still off (told when it
    // was ticked) waits for a free row, with no question asked again.
    auto placer = [&](const QString& c, bool nouvelle) {
        SessionPriorite reponses;  // a question asked before placing is not asked again
        int libre = -1;
        for (int r = 5; r >= 0 && libre < 0; --r)
            if (!e.rangeeAfficheImage(r)) libre = r;
        if (libre < 0) {
            if (!nouvelle) return;
            if (!Priorite_Hors_Place(c, Contexte_Priorite(e))) return;
            for (int r = 5; r >= 0 && libre < 0; --r)
                if (Pictogrammes[size_t(6 + r)].isEmpty()) libre = r;
            if (libre < 0) {
                Noter_Pictogramme_Omis(e.arbre(), c, noeud);
                return;
            }
        }
        e.choisirRangee(libre);
        Placer_Pictogramme_Palette(e, c.at(3).digitValue() - 1, true);
    };
    if (coche == 0) {
        viderPlaces();
        // A pictogram that the removed one had made optional or kept off the label (GHS07
        // beside GHS06...) comes back when a class still ticked carries it.
        for (int k = 1; k <= 9; ++k) {
            const QString autre = QStringLiteral("SGH") + QString::number(k);
            if (!surEtiquette(autre) && Element_Dans_Classes_Cochees(e.arbre(), autre.toLower())) placer(autre, false);
        }
        return;
    }
    // Another ticked class put this pictogram on the label already: it stays in its place. When
    // no place holds it any more (the GHS part emptied before a conversion, a place cleared by
    // hand), the class being ticked puts it back.
    if (Pictogramme_Dans_Autre_Classe(e.arbre(), code, noeud) && surEtiquette(code)) return;
    viderPlaces();
    placer(code, Application_Nouvelle(noeud));
}

}  // namespace

int Mention_Classes_Cochees(const EtiquetteClasses& e) {
    if (Mention_Dans_Classes_Cochees(e.arbre(), QStringLiteral("D"))) return kDanger;
    if (Mention_Dans_Classes_Cochees(e.arbre(), QStringLiteral("A"))) return kAttention;
    return kPasDeMention;
}

void Appliquer_Element_Classe(EtiquetteClasses& e, const QString& element, int coche, int noeud) {
    const QString code = element.toUpper();
    if (code.isEmpty() || code == QStringLiteral("-1")) return;

    if (code.size() == 4 && code.startsWith(QStringLiteral("SGH")) && code.at(3) >= u'1' && code.at(3) <= u'9') {
        Appliquer_Pictogramme(e, code, coche, noeud);
        return;
    }

    if (code == QStringLiteral("D") || code == QStringLiteral("A") || code == QStringLiteral("W") ||
        code == QStringLiteral("N")) {
        // CLP Article 20: "Danger" for the more severe categories, else "Attention"
        // (Warning). A class being ticked counts with its own code; "W" of older tables ranks
        // as "Attention", the only other signal word CLP has.
        int mention = Mention_Classes_Cochees(e);
        if (coche != 0) {
            if (code == QStringLiteral("D")) mention = kDanger;
            else if ((code == QStringLiteral("A") || code == QStringLiteral("W")) && mention != kDanger) mention = kAttention;
        }
        e.fixerMention(mention);
        return;
    }

    for (const Voie& v : kVoies) {
        if (code == QLatin1String(v.x)) {
            Appliquer_Voie(e, v, coche);
            return;
        }
    }

    int liste = 0, item = 0;
    if (Item_Du_Code(code, liste, item)) e.cocherItem(liste, item, coche != 0);
}
