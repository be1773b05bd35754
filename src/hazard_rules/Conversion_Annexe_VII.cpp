#include "hazard_rules/Conversion_Annexe_VII.h"

#include "document/Etat.h"
#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Priorite_Pictogrammes.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/Listes_Codes.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "platform/dialogues.h"

#include <array>
#include <exception>
#include <string_view>

namespace {

constexpr int kListeEUH = 10;
constexpr int kListePhrasesR = 11;
constexpr int kListeCombinaisons = 12;

// The questions of the conversion; the last option of each leads to nothing.
struct Question {
    std::string_view texte;
    std::array<std::string_view, 7> options;
};

enum : int { SansQuestion = -1, Q_R7, Q_R8, Q_R9, Q_R10, Q_R11, Q_R12, Q_R17, Q_Vapeurs };

constexpr std::array<Question, 8> kQuestions = {{
    {"Préciser si la substance est un peroxyde organique du type C et D (qui ne détone ou ne déflagre que "
     "partiellement) ou du type E et F (ne détone pas, ne déflagre pas) :",
     {"Peroxyde organique Types C et D", "Peroxyde organique Types E et F",
      "La substance n'appartient pas à ces catégories"}},
    {"Indiquer si la substance est un gaz comburant de la catégorie 1 :",
     {"Gaz comburant cat.1", "La substance n'est pas un gaz"}},
    {"Préciser si la substance est un liquide comburant de la catégorie 1 ou une matière solide comburante "
     "de la catégorie 1 :",
     {"Liquide comburant cat.1", "Matière solide comburante cat.1", "La substance n'est ni un liquide ni un solide"}},
    {"Préciser la catégorie de la substance :",
     {"Liquide inflammable cat.1", "Liquide inflammable cat.2", "Liquide inflammable cat.3",
      "La substance n'est pas un liquide"}},
    {"Préciser la catégorie de la substance :",
     {"Liquide inflammable cat.1", "Liquide inflammable cat.2", "La substance n'est pas un liquide"}},
    {"Préciser la catégorie de la substance :",
     {"Gaz inflammable cat.1", "Gaz inflammable cat.2", "Liquide inflammable cat.1",
      "Substance autoréactive Types C et D", "Substance autoréactive Types E et F", "Substance autoréactive Type G",
      "La substance n'appartient pas à ces catégories"}},
    {"Préciser si la substance est un liquide ou un solide pyrophoriques :",
     {"Liquide pyrophorique cat.1", "Solide pyrophorique cat.1", "La substance n'entre pas dans ces catégories"}},
    {"Préciser si la substance est sous forme de vapeurs :",
     {"Substance à l'état de vapeurs", "Substance à l'état gazeux ou sous forme de poussières/brouillard",
      "La substance n'est dans aucun de ces états"}},
}};

// One row of the conversion: the phrases it applies to, the danger symbol they need ("" none),
// the question (the category of the chosen option is ticked first), the categories ticked in
// any case, in order, the EUH statement ticked (item of list 10, -1 none) and a suffix of
// H350 set with the categories.
struct Conversion {
    std::string_view phrases;
    std::string_view symbole;
    int question;
    std::array<std::string_view, 6> parReponse;
    std::array<std::string_view, 3> categories;
    int euh = -1;
    std::string_view suffixeH350 = "";
};

// CLP Annex VII, table 1.1 (conversion of a classification under Directive 67/548/EEC).
// Categories the old classification does not fix are asked: physical state and flash point
// (R7 to R17), vapour or gas/dust for inhalation toxicity (R23, R26, alone or combined).
// Carcinogens with T (R45, R49): the risk-phrase table names them category 1, which Annex VII
// converts to Carc. 1A; the label is the same for 1B (GHS08, Danger, H350 or H350i).
constexpr Conversion kPhrasesR[] = {
    {"R7", "o", Q_R7, {"Ox. Perox. C", "Ox. Perox. E"}, {}},
    {"R8", "o", Q_R8, {"Ox. Gas 1"}, {}},
    {"R9", "o", Q_R9, {"Ox. Liq. 1", "Ox. Sol. 1"}, {}},
    {"R10", "", Q_R10, {"Flam. Liq. 1", "Flam. Liq. 2", "Flam. Liq. 3"}, {}},
    {"R11", "f", Q_R11, {"Flam. Liq. 1", "Flam. Liq. 2"}, {}},
    {"R12", "f+", Q_R12,
     {"Flam. Gas 1", "Flam. Gas 2", "Flam. Liq. 1", "Self-react. C", "Self-react. E", "Self-react. G"}, {}},
    {"R17", "f", Q_R17, {"Pyr. Liq. 1", "Pyr. Sol. 1"}, {}},
    {"R20", "xn", SansQuestion, {}, {"Acute Tox. 4 (Inhalation)"}},
    {"R21", "xn", SansQuestion, {}, {"Acute Tox. 4 (Dermal)"}},
    {"R22", "xn", SansQuestion, {}, {"Acute Tox. 4 (Oral)"}},
    {"R23", "t", Q_Vapeurs, {"Acute Tox. 2 (Inhalation)", "Acute Tox. 3 (Inhalation)"}, {}},
    {"R24", "t", SansQuestion, {}, {"Acute Tox. 3 (Dermal)"}},
    {"R25", "t", SansQuestion, {}, {"Acute Tox. 3 (Oral)"}},
    {"R26", "t+", Q_Vapeurs, {"Acute Tox. 1 (Inhalation)", "Acute Tox. 2 (Inhalation)"}, {}},
    {"R27", "t+", SansQuestion, {}, {"Acute Tox. 1 (Dermal)"}},
    {"R28", "t+", SansQuestion, {}, {"Acute Tox. 2 (Oral)"}},
    {"R33", "", SansQuestion, {}, {"STOT RE 2"}},
    {"R34", "c", SansQuestion, {}, {"Skin Corr. 1B"}},
    {"R35", "c", SansQuestion, {}, {"Skin Corr. 1A"}},
    {"R36", "xi", SansQuestion, {}, {"Eye Irrit. 2"}},
    {"R37", "xi", SansQuestion, {}, {"STOT SE 3 - Resp. Irrit."}},
    {"R38", "xi", SansQuestion, {}, {"Skin Irrit. 2"}},
    {"R40", "xn", SansQuestion, {}, {"Carc. 2"}},
    {"R41", "xi", SansQuestion, {}, {"Eye Dam. 1"}},
    {"R42", "", SansQuestion, {}, {"Resp. Sens. 1"}},
    {"R43", "", SansQuestion, {}, {"Skin Sens. 1"}},
    {"R45", "t", SansQuestion, {}, {"Carc. 1A"}},
    {"R46", "t", SansQuestion, {}, {"Muta. 1B"}},
    {"R49", "t", SansQuestion, {}, {"Carc. 1A"}, -1, "i"},
    {"R50", "n", SansQuestion, {}, {"Aquatic Acute 1"}},
    {"R53", "", SansQuestion, {}, {"Aquatic Chronic 4"}},
    {"R59", "n", SansQuestion, {}, {"Ozone"}},
    {"R64", "", SansQuestion, {}, {"Lact."}},
    {"R65", "xn", SansQuestion, {}, {"Asp. Tox. 1"}},
    {"R67", "", SansQuestion, {}, {"STOT SE 3 - Somnol."}},
    {"R68", "xn", SansQuestion, {}, {"Muta. 2"}},
};

// Each combined phrase converts to the categories of its single phrases (Annex VII gives the
// combinations route by route); R39/.. and R48/.. and R68/.. to the organ toxicity they name.
constexpr Conversion kCombinaisonsR[] = {
    {"R14/15", "", SansQuestion, {}, {}, 2},
    {"R15/29", "", SansQuestion, {}, {}, 5},
    {"R20/21", "xn", SansQuestion, {}, {"Acute Tox. 4 (Inhalation)", "Acute Tox. 4 (Dermal)"}},
    {"R20/22", "xn", SansQuestion, {}, {"Acute Tox. 4 (Inhalation)", "Acute Tox. 4 (Oral)"}},
    {"R20/21/22", "xn", SansQuestion, {},
     {"Acute Tox. 4 (Inhalation)", "Acute Tox. 4 (Dermal)", "Acute Tox. 4 (Oral)"}},
    {"R21/22", "xn", SansQuestion, {}, {"Acute Tox. 4 (Dermal)", "Acute Tox. 4 (Oral)"}},
    {"R23/24", "t", Q_Vapeurs, {"Acute Tox. 2 (Inhalation)", "Acute Tox. 3 (Inhalation)"}, {"Acute Tox. 3 (Dermal)"}},
    {"R23/25", "t", Q_Vapeurs, {"Acute Tox. 2 (Inhalation)", "Acute Tox. 3 (Inhalation)"}, {"Acute Tox. 3 (Oral)"}},
    {"R23/24/25", "t", Q_Vapeurs, {"Acute Tox. 2 (Inhalation)", "Acute Tox. 3 (Inhalation)"},
     {"Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Oral)"}},
    {"R24/25", "t", SansQuestion, {}, {"Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Oral)"}},
    {"R26/27", "t+", Q_Vapeurs, {"Acute Tox. 1 (Inhalation)", "Acute Tox. 2 (Inhalation)"}, {"Acute Tox. 1 (Dermal)"}},
    {"R26/28", "t+", Q_Vapeurs, {"Acute Tox. 1 (Inhalation)", "Acute Tox. 2 (Inhalation)"}, {"Acute Tox. 2 (Oral)"}},
    {"R26/27/28", "t+", Q_Vapeurs, {"Acute Tox. 1 (Inhalation)", "Acute Tox. 2 (Inhalation)"},
     {"Acute Tox. 1 (Dermal)", "Acute Tox. 2 (Oral)"}},
    {"R27/28", "t+", SansQuestion, {}, {"Acute Tox. 1 (Dermal)", "Acute Tox. 2 (Oral)"}},
    {"R36/37", "xi", SansQuestion, {}, {"Eye Irrit. 2", "STOT SE 3 - Resp. Irrit."}},
    {"R36/38", "xi", SansQuestion, {}, {"Eye Irrit. 2", "Skin Irrit. 2"}},
    {"R36/37/38", "xi", SansQuestion, {}, {"Eye Irrit. 2", "STOT SE 3 - Resp. Irrit.", "Skin Irrit. 2"}},
    {"R37/38", "xi", SansQuestion, {}, {"STOT SE 3 - Resp. Irrit.", "Skin Irrit. 2"}},
    {"R39/23 R39/24 R39/25 R39/23/24 R39/23/25 R39/24/25 R39/23/24/25", "t", SansQuestion, {}, {"STOT SE 1"}},
    {"R39/26 R39/27 R39/28 R39/26/27 R39/26/28 R39/27/28 R39/26/27/28", "t+", SansQuestion, {}, {"STOT SE 1"}},
    {"R42/43", "", SansQuestion, {}, {"Resp. Sens. 1", "Skin Sens. 1"}},
    {"R48/20 R48/21 R48/22 R48/20/21 R48/20/22 R48/21/22 R48/20/21/22", "xn", SansQuestion, {}, {"STOT RE 2"}},
    {"R48/23 R48/24 R48/25 R48/23/24 R48/23/25 R48/24/25 R48/23/24/25", "t", SansQuestion, {}, {"STOT RE 1"}},
    {"R50/53", "n", SansQuestion, {}, {"Aquatic Acute 1", "Aquatic Chronic 1"}},
    {"R51/53", "n", SansQuestion, {}, {"Aquatic Chronic 2"}},
    {"R52/53", "", SansQuestion, {}, {"Aquatic Chronic 3"}},
    {"R68/20 R68/21 R68/22 R68/20/21 R68/20/22 R68/21/22 R68/20/21/22", "xn", SansQuestion, {}, {"STOT SE 2"}},
};

// Supplemental EUH statements that replace a single risk phrase: phrase, item of list 10.
struct PhraseEUH {
    std::string_view phrase;
    int item;
};
constexpr std::array<PhraseEUH, 10> kEUHConvertis = {{
    {"R1", 0}, {"R6", 1}, {"R14", 2}, {"R18", 3}, {"R19", 4},
    {"R29", 5}, {"R31", 6}, {"R32", 7}, {"R44", 8}, {"R66", 10},
}};
constexpr int kItemEUH070 = 11;

bool Phrase_Cochee(const CibleConversion& cible, const char* code) {
    const int item = static_cast<int>(Codes_Liste(kListePhrasesR).indexOf(QLatin1String(code)));
    return item >= 0 && cible.itemCoche(kListePhrasesR, item);
}

void Appliquer(CibleConversion& cible, const Conversion& ligne, const QString& phrase) {
    if (!ligne.symbole.empty() && !Symbole_Present(Texte_Table(ligne.symbole))) return;
    if (ligne.question != SansQuestion) {
        const Question& q = kQuestions[static_cast<size_t>(ligne.question)];
        QStringList options;
        for (auto o : q.options)
            if (!o.empty()) options << Texte_Table(o);
        const QString reponse = cible.question(
            QStringLiteral("Risque ") + phrase + QStringLiteral(" à convertir :\r\n") + Texte_Table(q.texte), options);
        // The last option, or any other answer, ticks nothing.
        const int choix = options.indexOf(reponse);
        if (choix >= 0 && choix < options.size() - 1) {
            const auto categorie = ligne.parReponse[static_cast<size_t>(choix)];
            if (!categorie.empty()) cible.cocherClasse(Texte_Table(categorie));
        }
    }
    // The suffix goes first, so that the tick of H350 does not ask for a variant already known.
    if (!ligne.suffixeH350.empty()) cible.fixerSuffixe(0, Texte_Table(ligne.suffixeH350));
    for (auto c : ligne.categories)
        if (!c.empty()) cible.cocherClasse(Texte_Table(c));
    if (ligne.euh >= 0) cible.cocherItem(kListeEUH, ligne.euh);
}

// R60 to R63: the category and the variant of H360 or H361 depend on the other reproductive
// phrases ticked (Annex VII: R60-61 → H360FD, R60 with R63 → H360Fd, R61 with R62 → H360Df,
// R62-63 → H361fd). Each suffix is set before its category is ticked, so the tick of H360 or
// H361 asks no variant question that the conversion already answers.
void Convertir_Reprotoxique(CibleConversion& cible, const QString& phrase) {
    const bool t = Symbole_Present(QStringLiteral("t"));
    const bool xn = Symbole_Present(QStringLiteral("xn"));
    const QString repr1A = QStringLiteral("Repr. 1A");
    const QString repr2 = QStringLiteral("Repr. 2");
    auto coche = [&](const char* r) { return Phrase_Cochee(cible, r); };

    if (phrase == QLatin1String("R60")) {
        if (!t) return;
        if (coche("R61")) {
            cible.fixerSuffixe(1, QStringLiteral("FD"));
            cible.cocherClasse(repr1A);
        } else if (coche("R63")) {
            // The category that R63 with R60 gives too: one category for the pair.
            if (xn) {
                cible.fixerSuffixe(1, QStringLiteral("Fd"));
                cible.cocherClasse(repr1A);
            }
        } else {
            cible.fixerSuffixe(1, QStringLiteral("F"));
            cible.cocherClasse(repr1A);
        }
    } else if (phrase == QLatin1String("R61")) {
        if (!t) return;
        if (coche("R60"))
            cible.fixerSuffixe(1, QStringLiteral("FD"));
        else if (coche("R62")) {
            if (xn) cible.fixerSuffixe(1, QStringLiteral("Df"));
        } else
            cible.fixerSuffixe(1, QStringLiteral("D"));
        cible.cocherClasse(repr1A);
    } else if (phrase == QLatin1String("R62") || phrase == QLatin1String("R63")) {
        if (!xn) return;
        const bool r62 = phrase == QLatin1String("R62");
        if (coche(r62 ? "R63" : "R62")) {
            cible.fixerSuffixe(2, QStringLiteral("fd"));
            cible.cocherClasse(repr2);
        } else if (coche(r62 ? "R61" : "R60")) {
            if (t) {
                cible.fixerSuffixe(1, QString::fromLatin1(r62 ? "Df" : "Fd"));
                cible.cocherClasse(repr1A);
            }
        } else {
            cible.fixerSuffixe(2, QString::fromLatin1(r62 ? "f" : "d"));
            cible.cocherClasse(repr2);
        }
    }
}

}  // namespace

bool Symbole_Present(const QString& code) {
    for (int i = 0; i <= 5; ++i)
        if (Pictogrammes[static_cast<size_t>(i)].compare(code, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Convertir_Phrase_R(CibleConversion& cible, int item) {
    const QString phrase = Codes_Liste(kListePhrasesR).value(item);
    if (phrase.isEmpty()) return;
    if (phrase == QLatin1String("R60") || phrase == QLatin1String("R61") || phrase == QLatin1String("R62")
        || phrase == QLatin1String("R63")) {
        Convertir_Reprotoxique(cible, phrase);
        return;
    }
    for (const auto& ligne : kPhrasesR)
        if (Code_Dans_Liste(ligne.phrases, phrase)) {
            Appliquer(cible, ligne, phrase);
            return;
        }
}

void Convertir_Phrases_R_Combinees(CibleConversion& cible, int item) {
    const QString phrase = Codes_Liste(kListeCombinaisons).value(item);
    if (phrase.isEmpty()) return;
    for (const auto& ligne : kCombinaisonsR)
        if (Code_Dans_Liste(ligne.phrases, phrase)) {
            Appliquer(cible, ligne, phrase);
            return;
        }
}

namespace {

// Counts what the conversion of one phrase did to the label: a phrase that ticks nothing and
// asks nothing was not taken.
class CibleComptee : public CibleConversion {
public:
    explicit CibleComptee(CibleConversion& c) : c_(c) {}
    void debutConversion() override { c_.debutConversion(); }
    bool itemCoche(int liste, int item) const override { return c_.itemCoche(liste, item); }
    void cocherItem(int liste, int item) override {
        ++actions;
        c_.cocherItem(liste, item);
    }
    void cocherClasse(const QString& code) override {
        ++actions;
        c_.cocherClasse(code);
    }
    QString question(const QString& texte, const QStringList& options) override {
        ++actions;
        return c_.question(texte, options);
    }
    void fixerSuffixe(int index, const QString& suffixe) override { c_.fixerSuffixe(index, suffixe); }
    void signalerNonConverties(const QStringList& phrases) override { c_.signalerNonConverties(phrases); }
    int actions = 0;

private:
    CibleConversion& c_;
};

// The danger symbol a phrase needs to convert, "" when none or when it has no row.
QString symboleRequis(const QString& phrase, bool combinee, bool& connue) {
    connue = false;
    if (!combinee) {
        if (phrase == QLatin1String("R60") || phrase == QLatin1String("R61")) {
            connue = true;
            return QStringLiteral("t");
        }
        if (phrase == QLatin1String("R62") || phrase == QLatin1String("R63")) {
            connue = true;
            return QStringLiteral("xn");
        }
    }
    const auto chercher = [&](const auto& table) -> QString {
        for (const auto& ligne : table)
            if (Code_Dans_Liste(ligne.phrases, phrase)) {
                connue = true;
                return Texte_Table(ligne.symbole);
            }
        return QString();
    };
    return combinee ? chercher(kCombinaisonsR) : chercher(kPhrasesR);
}

// How a symbol code is written for the user ("xn" -> "Xn", "f+" -> "F+").
QString symboleAffiche(const QString& code) {
    if (code.size() == 2 && code[0] == u'x') return QStringLiteral("X") + code.mid(1);
    return code.toUpper();
}

QString raisonNonConvertie(const QString& phrase, bool combinee) {
    bool connue = false;
    const QString symbole = symboleRequis(phrase, combinee, connue);
    if (connue && !symbole.isEmpty() && !Symbole_Present(symbole))
        return phrase + QStringLiteral(" : le symbole ") + symboleAffiche(symbole) + QStringLiteral(" n'est pas sur l'étiquette");
    if (!connue) return phrase + QStringLiteral(" : pas de classe CLP correspondante");
    return phrase + QStringLiteral(" : les autres phrases ou symboles nécessaires manquent");
}

}  // namespace

void Conversion_Annexe_VII(CibleConversion& cibleLabel) {
    // The classes ticked one after the other meet the same pictograms: each precedence
    // question is asked once for the whole conversion.
    SessionPriorite reponses;
    CibleComptee cible(cibleLabel);
    QStringList nonConverties;
    cible.debutConversion();
    // A failure inside one phrase ends that phrase only; the next phrase is converted.
    auto essayer = [](auto&& etape) {
        try {
            etape();
        } catch (const std::exception&) {
        }
    };
    const QStringList phrases = Codes_Liste(kListePhrasesR);
    for (int item = 0; item < phrases.size(); ++item) {
        if (!cible.itemCoche(kListePhrasesR, item)) continue;
        cible.actions = 0;
        essayer([&] {
            const QString& phrase = phrases[item];
            for (const auto& e : kEUHConvertis)
                if (phrase == Texte_Table(e.phrase)) cible.cocherItem(kListeEUH, e.item);
            // EUH070 replaces the combination R39/41 only (R39 comes first in the list); R41
            // alone is Eye Dam. 1.
            if (phrase == QLatin1String("R41") && Phrase_Cochee(cible, "R39"))
                cible.cocherItem(kListeEUH, kItemEUH070);
            Convertir_Phrase_R(cible, item);
        });
        if (cible.actions == 0) nonConverties << raisonNonConvertie(phrases[item], false);
    }
    const QStringList combinees = Codes_Liste(kListeCombinaisons);
    for (int item = 0; item < combinees.size(); ++item) {
        if (!cible.itemCoche(kListeCombinaisons, item)) continue;
        cible.actions = 0;
        essayer([&] { Convertir_Phrases_R_Combinees(cible, item); });
        if (cible.actions == 0) nonConverties << raisonNonConvertie(combinees[item], true);
    }
    if (!nonConverties.isEmpty()) cible.signalerNonConverties(nonConverties);
}

namespace {

class CibleEtiquette : public CibleConversion {
public:
    explicit CibleEtiquette(EtiquetteClasses& e) : e_(e) {}
    void debutConversion() override {
        e_.basculerVersSGH();
        Reponse_Etat_Physique.clear();
    }
    bool itemCoche(int liste, int item) const override {
        return item >= 0 && item < e_.nombreItems(liste) && e_.itemCoche(liste, item);
    }
    void cocherItem(int liste, int item) override {
        if (item >= 0 && item < e_.nombreItems(liste)) e_.cocherItem(liste, item, true);
    }
    void cocherClasse(const QString& code) override { Cocher_Classe(e_, Numero_Noeud_Classe(code)); }
    QString question(const QString& texte, const QStringList& options) override {
        return e_.questionEtatPhysique(texte, options);
    }
    void fixerSuffixe(int index, const QString& suffixe) override {
        Suffixes_H350_H360_H361[static_cast<size_t>(index)] = suffixe;
        // H350i chosen by the conversion replaces an earlier answer "plain H350".
        if (index == 0 && !suffixe.isEmpty()) H350_Sans_Variante = false;
    }
    void signalerNonConverties(const QStringList& phrases) override {
        e_.masquerFenetresFlottantes(true);
        MsgBox(QStringLiteral("Ces phrases de risque n'ont pas été converties :\r\n- ") + phrases.join(QStringLiteral("\r\n- ")),
               vbExclamation, QStringLiteral("Kordavin - Conversion"));
        e_.masquerFenetresFlottantes(false);
    }

private:
    EtiquetteClasses& e_;
};

}  // namespace

void Conversion_Annexe_VII(EtiquetteClasses& etiquette) {
    // The pictograms the classes could not place are told once, after the conversion.
    GroupeClasses groupe(etiquette);
    CibleEtiquette cible(etiquette);
    Conversion_Annexe_VII(cible);
}
