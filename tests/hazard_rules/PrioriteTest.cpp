#include "ClassesFixture.h"
#include "Communs.h"
#include "KordavinTest.h"

#include "document/Etat.h"
#include "hazard_rules/Priorite_Pictogrammes.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {


class Precedence : public KordavinTest {
protected:
    QSet<QString> cochees;   // class codes ticked in the class tree
    int masquages = 0;
    int affichages = 0;

    ContextePriorite contexte() {
        ContextePriorite c;
        c.classeCochee = [this](const QString& code) { return cochees.contains(code); };
        c.fenetresFlottantes = [this](bool visible) { (visible ? affichages : masquages)++; };
        return c;
    }

    // Fills the places (index, code), puts nouveau into place and runs the rules.
    void placer(std::vector<std::pair<int, QString>> existants, int place, const QString& nouveau) {
        for (auto& [i, code] : existants) Pictogrammes[static_cast<size_t>(i)] = code;
        Pictogrammes[static_cast<size_t>(place)] = nouveau;
        PrioritePictogrammes(place, contexte());
    }

    // The optional pictogram named by each question, read from the end of its text.
    std::vector<QString> nommes() const {
        std::vector<QString> r;
        for (const auto& m : Scripts().messages) {
            const QString fin = m.texte.section(L("apposer le symbole "), -1);
            r.push_back(fin.left(fin.size() - 2));
        }
        return r;
    }
};

// CLP Article 26(1), with both answers of each question that the Article leaves open.
TEST_F(Precedence, ClpArticle26WithBothAnswers) {
    struct Cas {
        const char* regle;
        std::vector<std::pair<int, QString>> existants;
        int place;
        const char* nouveau;
        QStringList classes;
        QString nomme;            // pictogram named by the question ("" no question)
        int placeVideeSurNon;     // place emptied by a No
    };
    const std::vector<Cas> cas = {
        {"(a) new GHS01 beside GHS02", {{6, L("SGH2")}}, 7, "SGH1", {}, L("SGH2"), 6},
        {"(a) new GHS01 beside GHS03", {{9, L("SGH3")}}, 7, "SGH1", {}, L("SGH3"), 9},
        {"(a) new GHS02 beside GHS01", {{6, L("SGH1")}}, 7, "SGH2", {}, L("SGH2"), 7},
        {"(a) new GHS03 beside GHS01", {{11, L("SGH1")}}, 7, "SGH3", {}, L("SGH3"), 7},
        {"GHS04 beside a new GHS02", {{6, L("SGH4")}}, 8, "SGH2", {}, L("SGH4"), 6},
        {"new GHS04 beside GHS02", {{6, L("SGH2")}}, 8, "SGH4", {}, L("SGH4"), 8},
        {"new GHS04 beside GHS06", {{11, L("SGH6")}}, 8, "SGH4", {}, L("SGH4"), 8},
        {"GHS04 beside a new GHS06", {{10, L("SGH4")}}, 8, "SGH6", {}, L("SGH4"), 10},
        {"(c) new GHS05, GHS07 for skin irritation", {{6, L("SGH7")}}, 7, "SGH5", {L("Skin Irrit. 2")}, L("SGH7"), 6},
        {"(c) new GHS05, GHS07 for eye irritation", {{6, L("SGH7")}}, 7, "SGH5", {L("Eye Irrit. 2")}, L("SGH7"), 6},
        {"(c) new GHS07 for irritation beside GHS05", {{6, L("SGH5")}}, 7, "SGH7", {L("Skin Irrit. 2")}, L("SGH7"), 7},
        {"(d) new GHS08 for Resp. Sens. 1", {{6, L("SGH7")}}, 7, "SGH8", {L("Resp. Sens. 1")}, L("SGH7"), 6},
        {"(d) new GHS07 beside GHS08 for Resp. Sens. 1", {{6, L("SGH8")}}, 9, "SGH7", {L("Resp. Sens. 1")}, L("SGH7"), 9},
    };
    for (const int reponse : {vbYes, vbNo}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.regle) + (reponse == vbYes ? " / Yes" : " / No"));
            Reinitialiser_Etat();
            Scripts().messages.clear();
            cochees = QSet<QString>(c.classes.begin(), c.classes.end());
            Scripts().reponses.push_back(reponse);
            const auto avant = c.existants;
            placer(c.existants, c.place, L(c.nouveau));

            ASSERT_EQ(Scripts().messages.size(), 1u);
            EXPECT_EQ(nommes().front(), c.nomme);
            for (int p = 0; p < 12; ++p) {
                QString attendu;
                for (auto& [i, code] : avant)
                    if (i == p) attendu = code;
                if (p == c.place) attendu = L(c.nouveau);
                if (reponse == vbNo && p == c.placeVideeSurNon) attendu.clear();
                EXPECT_EQ(Pictogrammes[static_cast<size_t>(p)], attendu) << "place " << p;
            }
        }
    }
}

TEST_F(Precedence, QuestionTextTitleAndIconAndFloatingWindowHidden) {
    dialogues().reponses.push_back(vbYes);
    placer({{6, L("SGH2")}}, 7, L("SGH1"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const auto& m = dialogues().messages.front();
    EXPECT_EQ(m.titre, L("Kordavin - Priorité des pictogrammes"));
    EXPECT_EQ(m.texte, L("L'obligation d'apposer le pictogramme SGH01 rend facultatifs les pictogrammes SGH02 et SGH03."
                         "\r\nVoulez-vous néanmoins apposer le symbole SGH2 ?"));
    EXPECT_EQ(m.boutons(), vbYesNo);
    EXPECT_EQ(m.icone(), vbInformation);
    EXPECT_EQ(masquages, 1);
    EXPECT_EQ(affichages, 1);
}

// Article 26(1)(b): where GHS06 applies, GHS07 shall not appear, whatever class brought it.
TEST_F(Precedence, SkullRemovesExclamationMarkWithoutQuestion) {
    cochees = {L("Acute Tox. 4 (Oral)"), L("Skin Irrit. 2")};
    placer({{6, L("SGH7")}, {8, L("SGH2")}}, 9, L("SGH6"));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(Pictogrammes[6], L(""));
    EXPECT_EQ(Pictogrammes[8], L("SGH2"));
    EXPECT_EQ(Pictogrammes[9], L("SGH6"));

    // The exclamation mark that comes after the skull is refused, and nothing more is asked
    // about it (the GHS05 question would otherwise follow).
    Reinitialiser_Etat();
    placer({{6, L("SGH6")}, {7, L("SGH5")}}, 10, L("sgh7"));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(Pictogrammes[10], L(""));
    EXPECT_EQ(Pictogrammes[6], L("SGH6"));
    EXPECT_EQ(Pictogrammes[7], L("SGH5"));
}

// Where CLP keeps GHS07 mandatory, no question offers to drop it.
TEST_F(Precedence, NoQuestionWhereTheClassesKeepTheExclamationMark) {
    // GHS08 for carcinogenicity, not for respiratory sensitisation, in either order.
    cochees = {L("Carc. 2"), L("Acute Tox. 4 (Oral)")};
    placer({{6, L("SGH7")}}, 7, L("SGH8"));
    Reinitialiser_Etat();
    placer({{6, L("SGH8")}}, 7, L("SGH7"));
    EXPECT_EQ(Pictogrammes[6], L("SGH8"));
    EXPECT_EQ(Pictogrammes[7], L("SGH7"));
    // GHS05 with no irritation category ticked.
    cochees = {L("Skin Corr. 1B"), L("Acute Tox. 4 (Oral)")};
    Reinitialiser_Etat();
    placer({{6, L("SGH7")}}, 7, L("SGH5"));
    Reinitialiser_Etat();
    placer({{6, L("SGH5")}}, 7, L("SGH7"));
    EXPECT_EQ(Pictogrammes[7], L("SGH7"));
    // A new GHS02 beside GHS01 where the class requires both (self-reactive type B), and any
    // GHS code against EU places.
    cochees = {L("Self-react. B")};
    Reinitialiser_Etat();
    placer({{6, L("SGH1")}}, 7, L("SGH2"));
    EXPECT_EQ(Pictogrammes[7], L("SGH2"));
    Reinitialiser_Etat();
    placer({{0, L("sgh1")}}, 7, L("SGH3"));
    Reinitialiser_Etat();
    placer({{1, L("sgh6")}}, 8, L("SGH7"));
    EXPECT_EQ(Pictogrammes[8], L("SGH7"));
    Reinitialiser_Etat();
    placer({{7, L("t")}}, 2, L("xn"));
    EXPECT_EQ(Pictogrammes[2], L("xn"));
    EXPECT_TRUE(dialogues().messages.empty());
}

// The order of ticking does not change the label: Skin Irrit. 2 after Skin Corr. 1B and the
// reverse both end without the exclamation mark after a No.
TEST_F(Precedence, ResultDoesNotDependOnOrder) {
    cochees = {L("Skin Corr. 1B"), L("Skin Irrit. 2")};
    dialogues().reponses = {vbNo, vbNo};
    placer({{11, L("SGH5")}}, 10, L("SGH7"));
    const auto corrosionDAbord = Pictogrammes;
    Reinitialiser_Etat();
    placer({{11, L("SGH7")}}, 10, L("SGH5"));
    QSet<QString> a, b;
    for (auto& p : corrosionDAbord) if (!p.isEmpty()) a.insert(p);
    for (auto& p : Pictogrammes) if (!p.isEmpty()) b.insert(p);
    EXPECT_EQ(a, QSet<QString>{L("SGH5")});
    EXPECT_EQ(a, b);
}

// Directive 67/548/EEC Annex VI for the old symbols.
TEST_F(Precedence, OldEuSymbols) {
    // T and C on the label, new Xn: rule T names Xn; a No refuses Xn and rule C is not asked.
    dialogues().reponses = {vbNo};
    placer({{0, L("t")}, {1, L("c")}}, 2, L("xn"));
    EXPECT_EQ(nommes(), (std::vector<QString>{L("Xn")}));
    EXPECT_EQ(Pictogrammes[2], L(""));
    // ... after a Yes rule C asks about Xn again.
    Reinitialiser_Etat();
    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbYes};
    placer({{0, L("t")}, {1, L("c")}}, 2, L("xn"));
    EXPECT_EQ(nommes(), (std::vector<QString>{L("Xn"), L("Xn")}));
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(L("L'obligation d'apposer le symbole T ")));
    EXPECT_TRUE(dialogues().messages[1].texte.startsWith(L("L'obligation d'apposer le symbole C ")));
    EXPECT_EQ(Pictogrammes[2], L("xn"));

    // New C beside Xn and T+: rule C names Xn (No empties it), then rule T names C.
    Reinitialiser_Etat();
    dialogues().messages.clear();
    dialogues().reponses = {vbNo, vbNo};
    placer({{0, L("xn")}, {1, L("t+")}}, 2, L("c"));
    EXPECT_EQ(nommes(), (std::vector<QString>{L("Xn"), L("C")}));
    EXPECT_EQ(Pictogrammes[0], L(""));
    EXPECT_EQ(Pictogrammes[1], L("t+"));
    EXPECT_EQ(Pictogrammes[2], L(""));

    // E added beside F and O: two questions, F first.
    Reinitialiser_Etat();
    dialogues().messages.clear();
    dialogues().reponses = {vbNo, vbYes};
    placer({{0, L("f")}, {1, L("o")}}, 2, L("e"));
    EXPECT_EQ(nommes(), (std::vector<QString>{L("F"), L("O")}));
    EXPECT_EQ(Pictogrammes[0], L(""));
    EXPECT_EQ(Pictogrammes[1], L("o"));

    // New F+ beside E asks nothing.
    Reinitialiser_Etat();
    dialogues().messages.clear();
    placer({{0, L("e")}}, 1, L("f+"));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(Precedence, TrueOrFalseIsNoPictogram) {
    placer({{6, L("SGH7")}}, 8, L("Vrai"));
    EXPECT_EQ(Pictogrammes[8], L(""));
    placer({}, 0, L("FAUX"));
    EXPECT_EQ(Pictogrammes[0], L(""));
    PrioritePictogrammes(1, contexte());     // an empty place: nothing
    PrioritePictogrammes(12, contexte());    // outside the places: nothing
    EXPECT_TRUE(dialogues().messages.empty());
}

// The rules on a label whose classes are ticked in the class tree: the pictograms end the same
// whatever the order of ticking, and what a removed pictogram kept off the label comes back.
class PrecedenceEtiquette : public ClassesTest {
protected:
    std::multiset<QString> cocher(std::vector<const char*> classes) {
        for (auto c : classes) e.cliquerClasse(L(c), true);
        return e.pictogrammes();
    }
    static std::multiset<QString> P(std::initializer_list<const char*> l) {
        std::multiset<QString> r;
        for (auto c : l) r.insert(L(c));
        return r;
    }
};

TEST_F(PrecedenceEtiquette, SkullAndExclamationMarkInEitherOrder) {
    EXPECT_EQ(cocher({"Acute Tox. 4 (Oral)", "Acute Tox. 3 (Inhalation)"}), P({"SGH6"}));
    // Acute Tox. 4 still calls for GHS07 once the skull has gone.
    e.cliquerClasse(L("Acute Tox. 3 (Inhalation)"), false);
    EXPECT_EQ(e.pictogrammes(), P({"SGH7"}));
    NouvelleEtiquette();
    EXPECT_EQ(cocher({"Acute Tox. 3 (Inhalation)", "Skin Irrit. 2", "Acute Tox. 4 (Dermal)"}), P({"SGH6"}));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(PrecedenceEtiquette, CorrosionAndIrritationInEitherOrder) {
    dialogues().reponseParDefaut = vbNo;
    EXPECT_EQ(cocher({"Skin Corr. 1B", "Eye Irrit. 2"}), P({"SGH5"}));
    NouvelleEtiquette();
    EXPECT_EQ(cocher({"Eye Irrit. 2", "Skin Corr. 1B"}), P({"SGH5"}));
    e.cliquerClasse(L("Skin Corr. 1B"), false);
    EXPECT_EQ(e.pictogrammes(), P({"SGH7"}));
    for (const auto& m : dialogues().messages) EXPECT_TRUE(m.texte.contains(L("SGH05"))) << m.texte.toStdString();
}

// Self-reactive substances and organic peroxides of type B need both the exploding bomb and the
// flame (CLP Annex I): rule (a) offers no choice there; beside an explosive it does.
TEST_F(PrecedenceEtiquette, TypeBNeedsBothBombAndFlame) {
    for (const char* classe : {"Self-react. B", "Ox. Perox. B"}) {
        NouvelleEtiquette();
        EXPECT_EQ(cocher({"Flam. Liq. 2", classe, "Acute Tox. 4 (Oral)"}), P({"SGH1", "SGH2", "SGH7"})) << classe;
        EXPECT_TRUE(dialogues().messages.empty()) << classe;
    }
    NouvelleEtiquette();
    dialogues().reponses = {vbYes};
    EXPECT_EQ(cocher({"Flam. Liq. 2", "Expl. 1.1"}), P({"SGH1", "SGH2"}));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.endsWith(L("le symbole SGH2 ?")));
}

// Rule (a) on the class tree: a No takes the flame away in either order of ticking, although
// every tick places the pictograms of all ticked classes again. Within one tick a question is
// asked once; the next tick asks it again, once.
TEST_F(PrecedenceEtiquette, ANoToTheFlameBesideTheBombHoldsInEitherOrder) {
    for (const bool flammeDAbord : {true, false}) {
        SCOPED_TRACE(flammeDAbord ? "flame first" : "bomb first");
        NouvelleEtiquette();
        dialogues().messages.clear();
        dialogues().reponses = {vbNo};
        EXPECT_EQ(cocher(flammeDAbord ? std::vector<const char*>{"Flam. Liq. 2", "Expl. 1.1"}
                                      : std::vector<const char*>{"Expl. 1.1", "Flam. Liq. 2"}),
                  P({"SGH1"}));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.endsWith(L("le symbole SGH2 ?")));
        dialogues().reponses = {vbNo};
        EXPECT_EQ(cocher({"Aquatic Chronic 1"}), P({"SGH1", "SGH9"}));
        EXPECT_EQ(dialogues().messages.size(), 2u);
        EXPECT_TRUE(dialogues().reponses.empty());
    }
}

TEST_F(PrecedenceEtiquette, EachQuestionOncePerTick) {
    dialogues().reponses = {vbYes};
    EXPECT_EQ(cocher({"Skin Corr. 1B", "Eye Irrit. 2"}), P({"SGH5", "SGH7"}));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    // The next tick places both again: one question, not one per pictogram.
    dialogues().reponses = {vbYes};
    EXPECT_EQ(cocher({"Flam. Liq. 2"}), P({"SGH2", "SGH5", "SGH7"}));
    EXPECT_EQ(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().reponses.empty());
}

// Rules (c) and (d) let GHS07 go only for the hazards they name: where another ticked class
// calls for it too (STOT SE 3, acute toxicity 4, the ozone layer), nothing offers to drop it;
// ticked last, that class brings it back after a No given before it was ticked.
TEST_F(PrecedenceEtiquette, TheExclamationMarkAnotherClassCallsForStays) {
    // The class that calls for GHS07, the one the rule names, the governing one.
    const std::vector<std::vector<const char*>> cas = {
        {"STOT SE 3 - Somnol.", "Eye Irrit. 2", "Skin Corr. 1B"},
        {"STOT SE 3 - Resp. Irrit.", "Skin Irrit. 2", "Eye Dam. 1"},
        {"Acute Tox. 4 (Oral)", "Eye Irrit. 2", "Skin Corr. 1A"},
        {"Acute Tox. 4 (Inhalation)", "Skin Sens. 1", "Resp. Sens. 1"},
        {"Ozone", "Skin Sens. 1", "Resp. Sens. 1"},
    };
    for (const auto& classes : cas) {
        for (const bool dAbord : {true, false}) {
            SCOPED_TRACE(std::string(classes[0]) + (dAbord ? " first" : " last"));
            NouvelleEtiquette();
            dialogues().messages.clear();
            dialogues().reponseParDefaut = vbNo;
            std::vector<const char*> ordre = classes;
            if (!dAbord) std::rotate(ordre.begin(), ordre.begin() + 1, ordre.end());
            EXPECT_EQ(cocher(ordre).count(L("SGH7")), 1u);
            if (dAbord) EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
        }
    }
}

TEST_F(PrecedenceEtiquette, RespiratorySensitiserAndExclamationMark) {
    // GHS08 for carcinogenicity: GHS07 stays and nothing is asked.
    EXPECT_EQ(cocher({"Carc. 2", "Skin Sens. 1"}), P({"SGH7", "SGH8"}));
    EXPECT_TRUE(dialogues().messages.empty());
    // GHS08 for respiratory sensitisation: the user may drop GHS07 for skin sensitisation.
    NouvelleEtiquette();
    dialogues().reponseParDefaut = vbNo;
    EXPECT_EQ(cocher({"Skin Sens. 1", "Resp. Sens. 1"}), P({"SGH8"}));
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(
        L("L'obligation d'apposer le pictogramme SGH08 pour la sensibilisation respiratoire")));
}

}  // namespace
