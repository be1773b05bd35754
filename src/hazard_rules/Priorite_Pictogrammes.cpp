#include "hazard_rules/Priorite_Pictogrammes.h"

#include "document/Etat.h"
#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/dialogues.h"

#include <QHash>

#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// The rules and the text that opens their question.
enum class Regle { E, T, C, SGH01, SGH02, SGH06_04, SGH06_07, SGH05, SGH08 };

QString Ouverture(Regle r) {
    const QString crlf = QStringLiteral("\r\n");
    switch (r) {
    case Regle::E:
        return QStringLiteral("L'obligation d'apposer le symbole E rend facultatif les symboles F et O.");
    case Regle::T:
        return QStringLiteral("L'obligation d'apposer le symbole T rend facultatifs les symboles X et C.");
    case Regle::C:
        return QStringLiteral("L'obligation d'apposer le symbole C rend facultatif le symbole X.");
    case Regle::SGH01:
        return QStringLiteral("L'obligation d'apposer le pictogramme SGH01 rend facultatifs les pictogrammes SGH02 et SGH03.");
    case Regle::SGH02:
        return QStringLiteral("L'obligation d'apposer le pictogramme SGH02 rend facultatif le pictogramme SGH04.");
    case Regle::SGH06_04:
        return QStringLiteral("L'obligation d'apposer le pictogramme SGH06 rend facultatif le pictogramme SGH04.");
    case Regle::SGH06_07:
        return QString();   // never asked: CLP Article 26(1)(b) forbids GHS07 beside GHS06
    case Regle::SGH05:
        return QStringLiteral("L'obligation d'apposer le pictogramme SGH05 rend facultatif le pictogramme SGH07") + crlf
             + QStringLiteral("pour l'irritation cutanée o l'irritation oculaire.");
    case Regle::SGH08:
        return QStringLiteral("L'obligation d'apposer le pictogramme SGH08 pour la sensibilisation respiratoire") + crlf
             + QStringLiteral("rend facultatif le pictogramme SGH07 pour la sensibilisation cutanée") + crlf
             + QStringLiteral("ou pour l'irritation cutanée et oculaire.");
    }
    return QString();
}

// When a rule applies at all, beyond the pictograms present.
enum class Condition { Toujours, Irritation, SensibilisationRespiratoire, FlammeFacultative };

// One step of the check of a new code: the existing codes looked for, the rule, which of the
// two pictograms is the optional one (and is named and emptied on a No), and whether the
// optional one goes without a question.
struct Etape {
    std::array<std::string_view, 3> existants;
    Regle regle;
    bool nouveauFacultatif;
    Condition condition = Condition::Toujours;
    bool sansQuestion = false;
};

struct Cas {
    std::array<std::string_view, 2> nouveaux;
    std::array<Etape, 3> etapes;
    int nbEtapes;
};

// CLP Article 26(1): (a) GHS01 makes GHS02 and GHS03 optional; (b) with GHS06, GHS07 shall not
// appear; (c) with GHS05, GHS07 shall not appear for skin or eye irritation; (d) with GHS08
// for respiratory sensitisation, GHS07 shall not appear for skin sensitisation or skin and eye
// irritation; last subparagraph: GHS04 is optional beside GHS02 or GHS06.
// Directive 67/548/EEC Annex VI (choice of danger symbols): E makes F and O optional; T makes Xn, Xi and C optional;
// C makes Xn and Xi optional.
// Rules (a), (c) and (d) are checked the same way whichever pictogram came first: a new
// optional pictogram beside its governing one gets the question that names it.
// Rule (a) does not apply where the class itself requires both GHS01 and GHS02 (self-reactive
// substances and organic peroxides of type B, Annex I tables 2.8.1 and 2.15.1).
const Cas kCas[] = {
    {{"e", ""}, {{{{"f+", "f", "o"}, Regle::E, false}}}, 1},
    {{"f", "o"}, {{{{"e", "", ""}, Regle::E, true}}}, 1},
    {{"t", "t+"}, {{{{"xn", "xi", "c"}, Regle::T, false}}}, 1},
    {{"c", ""}, {{{{"xn", "xi", ""}, Regle::C, false}, {{"t", "t+", ""}, Regle::T, true}}}, 2},
    {{"xn", "xi"}, {{{{"t", "t+", ""}, Regle::T, true}, {{"c", "", ""}, Regle::C, true}}}, 2},
    {{"sgh1", ""},
     {{{{"sgh2", "", ""}, Regle::SGH01, false, Condition::FlammeFacultative},
       {{"sgh3", "", ""}, Regle::SGH01, false}}},
     2},
    {{"sgh2", ""},
     {{{{"sgh1", "", ""}, Regle::SGH01, true, Condition::FlammeFacultative},
       {{"sgh4", "", ""}, Regle::SGH02, false}}},
     2},
    {{"sgh3", ""}, {{{{"sgh1", "", ""}, Regle::SGH01, true}}}, 1},
    {{"sgh4", ""}, {{{{"sgh2", "", ""}, Regle::SGH02, true}, {{"sgh6", "", ""}, Regle::SGH06_04, true}}}, 2},
    {{"sgh5", ""}, {{{{"sgh7", "", ""}, Regle::SGH05, false, Condition::Irritation}}}, 1},
    {{"sgh6", ""},
     {{{{"sgh7", "", ""}, Regle::SGH06_07, false, Condition::Toujours, true},
       {{"sgh4", "", ""}, Regle::SGH06_04, false}}},
     2},
    {{"sgh7", ""},
     {{{{"sgh6", "", ""}, Regle::SGH06_07, true, Condition::Toujours, true},
       {{"sgh5", "", ""}, Regle::SGH05, true, Condition::Irritation},
       {{"sgh8", "", ""}, Regle::SGH08, true, Condition::SensibilisationRespiratoire}}},
     3},
    {{"sgh8", ""}, {{{{"sgh7", "", ""}, Regle::SGH08, false, Condition::SensibilisationRespiratoire}}}, 1},
};

bool Egal(const QString& code, std::string_view v) {
    return !v.empty() && code == QLatin1String(v.data(), static_cast<qsizetype>(v.size()));
}

// The code as the question shows it: upper case, "Xn" and "Xi" as the symbols are written.
QString Code_Affiche(const QString& codeMinuscule) {
    if (codeMinuscule == QLatin1String("xn")) return QStringLiteral("Xn");
    if (codeMinuscule == QLatin1String("xi")) return QStringLiteral("Xi");
    return codeMinuscule.toUpper();
}

// Whether a ticked category other than those named calls for GHS07 (acute toxicity 4, STOT
// SE 3, the ozone layer...): rules (c) and (d) let GHS07 go only for the hazards they name.
bool Exclamation_Exigee_Hors(const ContextePriorite& ctx, std::initializer_list<const char*> portee) {
    if (!ctx.classeCochee) return false;
    for (int i = 0; i < Nombre_Classes(); ++i) {
        const QString code = Code_Classe(i);
        if (!Ligne_Classe(i).contains(QStringLiteral("sgh7"))) continue;
        bool dansPortee = false;
        for (const char* p : portee) dansPortee = dansPortee || code == QLatin1String(p);
        if (!dansPortee && ctx.classeCochee(code)) return true;
    }
    return false;
}

bool Condition_Remplie(Condition c, const ContextePriorite& ctx) {
    auto coche = [&](const char* code) { return ctx.classeCochee && ctx.classeCochee(QString::fromLatin1(code)); };
    switch (c) {
    case Condition::Toujours: return true;
    case Condition::Irritation:
        return (coche("Skin Irrit. 2") || coche("Eye Irrit. 2")) && !Exclamation_Exigee_Hors(ctx, {"Skin Irrit. 2", "Eye Irrit. 2"});
    case Condition::SensibilisationRespiratoire:
        return coche("Resp. Sens. 1") && !Exclamation_Exigee_Hors(ctx, {"Skin Sens. 1", "Skin Irrit. 2", "Eye Irrit. 2"});
    case Condition::FlammeFacultative: return !coche("Self-react. B") && !coche("Ox. Perox. B");
    }
    return false;
}

// The answers given while a SessionPriorite is alive, by question text.
int g_sessions = 0;
QHash<QString, bool> g_reponses;

// Asks whether the optional pictogram stays; true for Yes.
bool Garder(Regle r, const QString& codeFacultatif, const ContextePriorite& ctx) {
    const QString texte = Ouverture(r) + QStringLiteral("\r\nVoulez-vous néanmoins apposer le symbole ")
                          + Code_Affiche(codeFacultatif) + QStringLiteral(" ?");
    if (g_sessions > 0) {
        const auto connue = g_reponses.constFind(texte);
        if (connue != g_reponses.constEnd()) return *connue;
    }
    if (ctx.fenetresFlottantes) ctx.fenetresFlottantes(false);
    const int reponse = MsgBox(texte, vbYesNo + vbInformation, QStringLiteral("Kordavin - Priorité des pictogrammes"));
    if (ctx.fenetresFlottantes) ctx.fenetresFlottantes(true);
    if (g_sessions > 0) g_reponses.insert(texte, reponse == vbYes);
    return reponse == vbYes;
}

}  // namespace

namespace {

// The rules for the code in cible, which stands in place (or in no place: -1) of the
// GHS or EU system: may empty cible (the new code refused) and other places.
void Appliquer_Priorite(QString& cible, int place, const ContextePriorite& contexte) {
    if (cible.isEmpty()) return;
    const QString nouveau = cible.toLower();
    if (nouveau == QLatin1String("vrai") || nouveau == QLatin1String("faux")) {
        cible.clear();
        return;
    }

    const Cas* cas = nullptr;
    for (const auto& c : kCas)
        if (Egal(nouveau, c.nouveaux[0]) || Egal(nouveau, c.nouveaux[1])) {
            cas = &c;
            break;
        }
    if (!cas) return;

    const bool sgh = nouveau.startsWith(QLatin1String("sgh"));
    const int premiere = sgh ? 6 : 0;
    for (int e = 0; e < cas->nbEtapes; ++e) {
        const Etape& etape = cas->etapes[static_cast<size_t>(e)];
        if (!Condition_Remplie(etape.condition, contexte)) continue;
        for (int p = premiere; p < premiere + 6; ++p) {
            if (p == place) continue;
            QString& autre = Pictogrammes[static_cast<size_t>(p)];
            const QString existant = autre.toLower();
            bool trouve = false;
            for (auto v : etape.existants) trouve = trouve || Egal(existant, v);
            if (!trouve) continue;

            const QString facultatif = etape.nouveauFacultatif ? nouveau : existant;
            if (etape.sansQuestion || !Garder(etape.regle, facultatif, contexte)) {
                if (etape.nouveauFacultatif) {
                    // The new pictogram is refused: nothing more is asked about it.
                    cible.clear();
                    return;
                }
                autre.clear();
            }
        }
    }
}

}  // namespace

void PrioritePictogrammes(int place, const ContextePriorite& contexte) {
    if (place < 0 || place >= static_cast<int>(Pictogrammes.size())) return;
    Appliquer_Priorite(Pictogrammes[static_cast<size_t>(place)], place, contexte);
}

bool Priorite_Hors_Place(const QString& code, const ContextePriorite& contexte) {
    QString nouveau = code;
    Appliquer_Priorite(nouveau, -1, contexte);
    return !nouveau.isEmpty();
}

SessionPriorite::SessionPriorite() { ++g_sessions; }

SessionPriorite::~SessionPriorite() {
    if (--g_sessions == 0) g_reponses.clear();
}

ContextePriorite Contexte_Priorite(EtiquetteClasses& etiquette) {
    ContextePriorite c;
    c.classeCochee = [&etiquette](const QString& code) {
        const int noeud = Numero_Noeud_Classe(code);
        return noeud > 0 && etiquette.arbre().coche(noeud);
    };
    c.fenetresFlottantes = [&etiquette](bool visible) { etiquette.masquerFenetresFlottantes(!visible); };
    return c;
}
