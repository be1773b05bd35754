/*
 * Checks that R phrases and danger symbols of Directive 67/548/EEC convert to the expected CLP
 * classes, at two depths. The table tests run Conversion_Annexe_VII on a recording target that
 * logs the ticks, suffixes and questions it receives and hands back scripted answers; the
 * whole-label tests run it on an EtiquetteMemoire and read the resulting pictograms, signal word
 * and statement codes. Both follow the same order: symbols go into the shared Pictogrammes,
 * phrases are ticked in list 11 or 12, answers are queued, then the conversion runs. Because the
 * symbols outlive a label, the conversion tables reset the state before each case and start with a
 * new label. The last tests look up the symbol of a phrase directly.
 */
#include "ClassesFixture.h"
#include "Communs.h"
#include "KordavinTest.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Conversion_Annexe_VII.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Symbole_Phrase_R.h"
#include "hazard_rules/Variantes_H350.h"

#include <deque>
#include <set>
#include <stdexcept>

namespace {


// These texts serve both as scripted answers and, in QuestionTextAndOptions, as the expected
// options, so they must match the wording of the conversion to the letter. The recording label
// does not compare an answer with the options offered; a misspelt one shows up only through the
// classes ticked.
const QString kGaz = L("Substance à l'état gazeux ou sous forme de poussières/brouillard");
const QString kVapeurs = L("Substance à l'état de vapeurs");

// The label as the conversion sees it: ticks of the statement lists, the categories ticked in
// the class tree (in order), the suffixes and the questions asked with their scripted answers.
class LabelEnregistre : public CibleConversion {
public:
    // Pairs of list number and zero-based item. Being a set, it hides a second tick of the same
    // item, whereas classes below is a list and keeps repeats: R60 with R61 records "Repr. 1A"
    // twice.
    std::set<std::pair<int, int>> items;
    QStringList classes;
    std::map<int, QString> suffixes;
    // The number is how many classes had been ticked when the suffix arrived, so 0 means before
    // the first tick. Unlike the map above, it keeps each call, even when a later suffix
    // overwrites the same index.
    std::vector<std::pair<int, QString>> ordreSuffixes;   // suffix set, before which class tick
    QStringList questions;
    std::vector<QStringList> options;
    std::deque<QString> reponses;
    int debuts = 0;
    // Code whose tick throws, to simulate a failing class; left empty, it lets every real class
    // code through.
    QString classeQuiEchoue;

    void debutConversion() override { ++debuts; }
    bool itemCoche(int liste, int item) const override { return items.count({liste, item}) > 0; }
    void cocherItem(int liste, int item) override { items.insert({liste, item}); }
    // The throw comes before the append, so a class that fails leaves no trace in classes.
    void cocherClasse(const QString& code) override {
        if (code == classeQuiEchoue) throw std::runtime_error("échec");
        classes << code;
    }
    // Answers are handed out strictly in the order they were queued. A question nobody scripted
    // fails the test without stopping it: the conversion gets an empty string and goes on, so the
    // later expectations still report.
    QString question(const QString& texte, const QStringList& opts) override {
        questions << texte;
        options.push_back(opts);
        if (reponses.empty()) {
            ADD_FAILURE() << "unexpected question: " << texte.toStdString();
            return QString();
        }
        QString r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void fixerSuffixe(int index, const QString& suffixe) override {
        suffixes[index] = suffixe;
        ordreSuffixes.push_back({static_cast<int>(classes.size()), suffixe});
    }

    // Tries the simple phrases of list 11 first, then the combined ones of list 12, and ticks the
    // place where the code was found. An unknown code is a fatal failure that leaves this helper
    // only; the calling test continues without that phrase.
    void cocherPhrase(const QString& code) {
        const auto i = Codes_Liste(11).indexOf(code);
        if (i >= 0)
            items.insert({11, int(i)});
        else {
            const auto j = Codes_Liste(12).indexOf(code);
            ASSERT_GE(j, 0) << code.toStdString();
            items.insert({12, int(j)});
        }
    }
    // Places ticked in list 10, whether set by the test or by the conversion; the tests here tick
    // lists 11 and 12 only, so what it returns comes from the conversion.
    std::set<int> euh() const {
        std::set<int> r;
        for (auto& [l, i] : items)
            if (l == 10) r.insert(i);
        return r;
    }
};

class Conversion : public KordavinTest {
protected:
    // Fills the places from 0 upwards and leaves the ones after the last code as they were. A
    // shorter list set after a longer one would therefore keep a leftover symbol unless the state
    // is reset in between.
    void symboles(const QStringList& codes) {
        for (int i = 0; i < codes.size(); ++i) Pictogrammes[static_cast<size_t>(i)] = codes[i];
    }
};

// CLP Annex VII, table 1.1: classification under Directive 67/548/EEC → CLP categories.
TEST_F(Conversion, ClpAnnexVIITable) {
    // One conversion per row: phrases and symbols go in, answers are used up in order, classes
    // come out. The symbol decides whether a phrase converts, and the answer can change one route
    // alone: R23/25 with "t" gives Inhalation 3 and Oral 3 for a gas, but Inhalation 2 and still
    // Oral 3 for vapours. With "xn" instead of "t", the same phrase gives nothing.
    struct Cas {
        QStringList phrases;
        QStringList symboles;
        QStringList reponses;
        QStringList classes;   // in the order they are ticked
    };
    const std::vector<Cas> cas = {
        {{L("R11")}, {L("f")}, {L("Liquide inflammable cat.2")}, {L("Flam. Liq. 2")}},
        {{L("R12")}, {L("f+")}, {L("Gaz inflammable cat.1")}, {L("Flam. Gas 1")}},
        {{L("R8")}, {L("o")}, {L("Gaz comburant cat.1")}, {L("Ox. Gas 1")}},
        {{L("R9")}, {L("o")}, {L("Matière solide comburante cat.1")}, {L("Ox. Sol. 1")}},
        {{L("R7")}, {L("o")}, {L("Peroxyde organique Types E et F")}, {L("Ox. Perox. E")}},
        {{L("R17")}, {L("f")}, {L("Solide pyrophorique cat.1")}, {L("Pyr. Sol. 1")}},
        {{L("R20")}, {L("xn")}, {}, {L("Acute Tox. 4 (Inhalation)")}},
        {{L("R21")}, {L("xn")}, {}, {L("Acute Tox. 4 (Dermal)")}},
        {{L("R22")}, {L("xn")}, {}, {L("Acute Tox. 4 (Oral)")}},
        {{L("R23")}, {L("t")}, {kGaz}, {L("Acute Tox. 3 (Inhalation)")}},
        {{L("R23")}, {L("t")}, {kVapeurs}, {L("Acute Tox. 2 (Inhalation)")}},
        {{L("R24")}, {L("t")}, {}, {L("Acute Tox. 3 (Dermal)")}},
        {{L("R25")}, {L("t")}, {}, {L("Acute Tox. 3 (Oral)")}},
        {{L("R26")}, {L("t+")}, {kGaz}, {L("Acute Tox. 2 (Inhalation)")}},
        {{L("R26")}, {L("t+")}, {kVapeurs}, {L("Acute Tox. 1 (Inhalation)")}},
        {{L("R27")}, {L("t+")}, {}, {L("Acute Tox. 1 (Dermal)")}},
        {{L("R28")}, {L("t+")}, {}, {L("Acute Tox. 2 (Oral)")}},
        {{L("R20/22")}, {L("xn")}, {}, {L("Acute Tox. 4 (Inhalation)"), L("Acute Tox. 4 (Oral)")}},
        {{L("R20/21/22")}, {L("xn")}, {},
         {L("Acute Tox. 4 (Inhalation)"), L("Acute Tox. 4 (Dermal)"), L("Acute Tox. 4 (Oral)")}},
        {{L("R23/25")}, {L("t")}, {kGaz}, {L("Acute Tox. 3 (Inhalation)"), L("Acute Tox. 3 (Oral)")}},
        {{L("R23/25")}, {L("t")}, {kVapeurs}, {L("Acute Tox. 2 (Inhalation)"), L("Acute Tox. 3 (Oral)")}},
        {{L("R23/24/25")}, {L("t")}, {L("La substance n'est dans aucun de ces états")},
         {L("Acute Tox. 3 (Dermal)"), L("Acute Tox. 3 (Oral)")}},
        {{L("R26/27/28")}, {L("t+")}, {kGaz},
         {L("Acute Tox. 2 (Inhalation)"), L("Acute Tox. 1 (Dermal)"), L("Acute Tox. 2 (Oral)")}},
        {{L("R33")}, {}, {}, {L("STOT RE 2")}},
        {{L("R34")}, {L("c")}, {}, {L("Skin Corr. 1B")}},
        {{L("R35")}, {L("c")}, {}, {L("Skin Corr. 1A")}},
        {{L("R36/38")}, {L("xi")}, {}, {L("Eye Irrit. 2"), L("Skin Irrit. 2")}},
        {{L("R36/37/38")}, {L("xi")}, {}, {L("Eye Irrit. 2"), L("STOT SE 3 - Resp. Irrit."), L("Skin Irrit. 2")}},
        {{L("R37")}, {L("xi")}, {}, {L("STOT SE 3 - Resp. Irrit.")}},
        {{L("R39/23/24")}, {L("t")}, {}, {L("STOT SE 1")}},
        {{L("R39/26")}, {L("t+")}, {}, {L("STOT SE 1")}},
        {{L("R40")}, {L("xn")}, {}, {L("Carc. 2")}},
        {{L("R41")}, {L("xi")}, {}, {L("Eye Dam. 1")}},
        {{L("R42/43")}, {}, {}, {L("Resp. Sens. 1"), L("Skin Sens. 1")}},
        {{L("R45")}, {L("t")}, {}, {L("Carc. 1A")}},
        {{L("R46")}, {L("t")}, {}, {L("Muta. 1B")}},
        {{L("R48/20")}, {L("xn")}, {}, {L("STOT RE 2")}},
        {{L("R48/23/24/25")}, {L("t")}, {}, {L("STOT RE 1")}},
        {{L("R50")}, {L("n")}, {}, {L("Aquatic Acute 1")}},
        {{L("R50/53")}, {L("n")}, {}, {L("Aquatic Acute 1"), L("Aquatic Chronic 1")}},
        {{L("R51/53")}, {L("n")}, {}, {L("Aquatic Chronic 2")}},
        {{L("R52/53")}, {}, {}, {L("Aquatic Chronic 3")}},
        {{L("R53")}, {}, {}, {L("Aquatic Chronic 4")}},
        {{L("R59")}, {L("n")}, {}, {L("Ozone")}},
        {{L("R64")}, {}, {}, {L("Lact.")}},
        {{L("R65")}, {L("xn")}, {}, {L("Asp. Tox. 1")}},
        {{L("R67")}, {}, {}, {L("STOT SE 3 - Somnol.")}},
        {{L("R68")}, {L("xn")}, {}, {L("Muta. 2")}},
        {{L("R68/20/21/22")}, {L("xn")}, {}, {L("STOT SE 2")}},
        // The symbol is missing: nothing converts and nothing is asked.
        {{L("R20")}, {L("xi")}, {}, {}},
        {{L("R23/25")}, {L("xn")}, {}, {}},
        // The symbol in another letter case is the same symbol.
        {{L("R20")}, {L("Xn")}, {}, {L("Acute Tox. 4 (Inhalation)")}},
        {{L("R26/28")}, {L("T+")}, {kGaz}, {L("Acute Tox. 2 (Inhalation)"), L("Acute Tox. 2 (Oral)")}},
        // Phrases that convert to no CLP category.
        {{L("R15"), L("R51"), L("R52"), L("R10")}, {}, {L("La substance n'est pas un liquide")}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.phrases.join(L(" ")).toStdString() + " / " + c.reponses.join(L("")).toStdString());
        // Must come before the symbols are set, since it clears the state they are written to.
        Reinitialiser_Etat();
        symboles(c.symboles);
        LabelEnregistre label;
        for (const auto& p : c.phrases) label.cocherPhrase(p);
        for (const auto& r : c.reponses) label.reponses.push_back(r);
        Conversion_Annexe_VII(label);
        EXPECT_EQ(label.classes, c.classes);
        // Comparing with the table would accept a code misspelt in the same way on both sides;
        // this asks the class list itself whether the code exists.
        for (const auto& classe : label.classes) EXPECT_TRUE(Est_Code_Classe(classe)) << classe.toStdString();
        // The reverse of the unexpected-question check: an answer left over means that a question
        // the row counts on was not asked.
        EXPECT_TRUE(label.reponses.empty()) << "answers left: " << label.reponses.size();
        // The start is announced once per conversion, not once per phrase, and also when no phrase
        // converts.
        EXPECT_EQ(label.debuts, 1);
    }
}

// Pins the exact wording, the line break and the order of the options. R23/25 covers two routes
// but asks one question, because only the inhalation route depends on the physical state.
TEST_F(Conversion, QuestionTextAndOptions) {
    symboles({L("t")});
    LabelEnregistre label;
    label.cocherPhrase(L("R23/25"));
    label.reponses = {kGaz};
    Conversion_Annexe_VII(label);
    ASSERT_EQ(label.questions.size(), 1);
    EXPECT_EQ(label.questions[0], L("Risque R23/25 à convertir :\r\nPréciser si la substance est sous forme de vapeurs :"));
    EXPECT_EQ(label.options[0], (QStringList{kVapeurs, kGaz, L("La substance n'est dans aucun de ces états")}));

    // R12 offers its seven answers; the last one ticks nothing.
    Reinitialiser_Etat();
    symboles({L("f+")});
    LabelEnregistre r12;
    r12.cocherPhrase(L("R12"));
    r12.reponses = {L("La substance n'appartient pas à ces catégories")};
    Conversion_Annexe_VII(r12);
    ASSERT_EQ(r12.options.size(), 1u);
    EXPECT_EQ(r12.options[0].size(), 7);
    EXPECT_EQ(r12.questions[0], L("Risque R12 à convertir :\r\nPréciser la catégorie de la substance :"));
    EXPECT_TRUE(r12.classes.isEmpty());
}

// Annex VII: R60-61 → H360FD, R60 + R63 → H360Fd, R61 + R62 → H360Df, R62-63 → H361fd,
// R62 → H361f, R63 → H361d; R49 → H350i. The suffix is known before the category is ticked.
TEST_F(Conversion, ReproductiveAndInhalationCarcinogenVariants) {
    // The suffix index follows the class that carries it: 0 for Carc. 1A, 1 for Repr. 1A, 2 for
    // Repr. 2. When phrases of both reproductive levels meet, the stronger class takes them all:
    // R61 with R62 ticks Repr. 1A twice with "Df" at index 1, and index 2 stays unset.
    struct Cas {
        QStringList phrases;
        QStringList symboles;
        QStringList classes;
        std::map<int, QString> suffixes;
    };
    const std::vector<Cas> cas = {
        {{L("R60"), L("R61")}, {L("t")}, {L("Repr. 1A"), L("Repr. 1A")}, {{1, L("FD")}}},
        {{L("R60")}, {L("t")}, {L("Repr. 1A")}, {{1, L("F")}}},
        {{L("R61")}, {L("t")}, {L("Repr. 1A")}, {{1, L("D")}}},
        {{L("R62")}, {L("xn")}, {L("Repr. 2")}, {{2, L("f")}}},
        {{L("R63")}, {L("xn")}, {L("Repr. 2")}, {{2, L("d")}}},
        {{L("R62"), L("R63")}, {L("xn")}, {L("Repr. 2"), L("Repr. 2")}, {{2, L("fd")}}},
        {{L("R61"), L("R62")}, {L("t"), L("xn")}, {L("Repr. 1A"), L("Repr. 1A")}, {{1, L("Df")}}},
        {{L("R60"), L("R63")}, {L("t"), L("xn")}, {L("Repr. 1A"), L("Repr. 1A")}, {{1, L("Fd")}}},
        {{L("R49")}, {L("t")}, {L("Carc. 1A")}, {{0, L("i")}}},
        {{L("R60"), L("R62")}, {L("xi")}, {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.phrases.join(L(" ")).toStdString());
        Reinitialiser_Etat();
        symboles(c.symboles);
        LabelEnregistre label;
        for (const auto& p : c.phrases) label.cocherPhrase(p);
        Conversion_Annexe_VII(label);
        EXPECT_EQ(label.classes, c.classes);
        // The map holds the last suffix given for an index, so this checks the final value; the
        // order of the calls is checked below.
        EXPECT_EQ(label.suffixes, c.suffixes);
        for (auto& [avant, s] : label.ordreSuffixes) {
            (void)s;
            // At least one class tick must follow each suffix. For R60 alone the suffix arrives at
            // count 0 and the final size is 1, so 0 < 1 passes; set after the tick, it would
            // compare 1 < 1 and fail.
            EXPECT_LT(avant, label.classes.size()) << "a suffix set after the last tick";
        }
    }
}

TEST_F(Conversion, SupplementalStatements) {
    // No symbol is set in this test, so the rows also show that these statements do not depend on
    // one. The numbers are places in list 10, not EUH codes: R14/15 gives 2, the place that R14
    // takes in the first row.
    struct Cas {
        QStringList phrases;
        std::set<int> euh;   // items of list 10
    };
    const std::vector<Cas> cas = {
        {{L("R1"), L("R6"), L("R14"), L("R18"), L("R19")}, {0, 1, 2, 3, 4}},
        {{L("R29"), L("R31"), L("R32"), L("R44"), L("R66")}, {5, 6, 7, 8, 10}},
        // EUH070 replaces R39/41 only; R41 alone is Eye Dam. 1 and R39 alone nothing.
        {{L("R39"), L("R41")}, {11}},
        {{L("R41")}, {}},
        {{L("R39")}, {}},
        // The combinations keep the supplemental statement of their part.
        {{L("R14/15")}, {2}},
        {{L("R15/29")}, {5}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.phrases.join(L(" ")).toStdString());
        Reinitialiser_Etat();
        LabelEnregistre label;
        for (const auto& p : c.phrases) label.cocherPhrase(p);
        Conversion_Annexe_VII(label);
        EXPECT_EQ(label.euh(), c.euh);
    }
}

// "Eye Irrit. 2" throws as the first class of R36/38, so the rest of that phrase is dropped and
// the exception must not leave the conversion. The single "Skin Irrit. 2" expected comes from
// R37/38: twice would mean that the failed phrase went on, and none that the failure ended the
// whole run.
TEST_F(Conversion, FailureEndsOnePhraseOnly) {
    symboles({L("xi"), L("xn")});
    LabelEnregistre label;
    label.classeQuiEchoue = L("Eye Irrit. 2");
    label.cocherPhrase(L("R20"));
    label.cocherPhrase(L("R36/38"));
    label.cocherPhrase(L("R37/38"));
    Conversion_Annexe_VII(label);
    EXPECT_EQ(label.classes, (QStringList{L("Acute Tox. 4 (Inhalation)"), L("STOT SE 3 - Resp. Irrit."),
                                          L("Skin Irrit. 2")}));
}

// Place 3 is searched and place 6 is not, although both hold a symbol. The whole text is compared:
// "f" must not be found in "F+", as the two symbols convert different phrases.
TEST_F(Conversion, SymbolPresentIgnoresCaseAndLooksAtEuPlacesOnly) {
    Pictogrammes[3] = L("F+");
    Pictogrammes[6] = L("xn");
    EXPECT_TRUE(Symbole_Present(L("f+")));
    EXPECT_TRUE(Symbole_Present(L("F+")));
    EXPECT_FALSE(Symbole_Present(L("f")));
    EXPECT_FALSE(Symbole_Present(L("xn")));
}

// The conversion on a whole label: the converted classes bring the label that CLP Annex VI
// table 3 gives for the substance.
class ConversionEtiquette : public ClassesTest {
protected:
    // Fill this before calling convertir, which takes the answers from the front and expects none
    // to remain.
    std::deque<QString> reponses;
    // Sets the symbols and phrases straight in the state, runs the conversion on the memory label
    // and checks what holds for each case: all answers used and the system switched. The phrases
    // must be codes of list 11 or 12, because their position there is used as the index.
    void convertir(const QStringList& symboles, const QStringList& phrases) {
        for (int i = 0; i < symboles.size(); ++i) Pictogrammes[size_t(i)] = symboles[i];
        for (const auto& p : phrases) {
            const auto i = Codes_Liste(11).indexOf(p);
            if (i >= 0) e.listes[11][size_t(i)].coche = true;
            else e.listes[12][size_t(Codes_Liste(12).indexOf(p))].coche = true;
        }
        e.eu = true;
        // Starts from "0" so that the "1" expected after the conversion proves that the conversion
        // itself changed the system.
        Systeme_SGH = L("0");
        e.repondre = [this](const QStringList& options) {
            if (reponses.empty()) {
                ADD_FAILURE() << "unexpected question, first option " << options.value(0).toStdString();
                return QString();
            }
            QString r = reponses.front();
            reponses.pop_front();
            return r;
        };
        Conversion_Annexe_VII(e);
        EXPECT_TRUE(reponses.empty());
        EXPECT_EQ(Systeme_SGH, L("1"));
    }
    // A multiset, so that a pictogram shown twice on the label does not pass for one.
    static std::multiset<QString> Picto(std::initializer_list<const char*> l) {
        std::multiset<QString> r;
        for (auto c : l) r.insert(L(c));
        return r;
    }
};

TEST_F(ConversionEtiquette, Methanol) {
    // F; R11 - T; R23/24/25 - R39/23/24/25 → Flam. Liq. 2, Acute Tox. 3 * (three routes), STOT SE 1.
    reponses = {L("Liquide inflammable cat.2"), kGaz};
    // The answers follow the phrases: R11 takes the liquid, R23/24/25 the gas. R39/23/24/25 names
    // the same routes but asks nothing.
    convertir({L("f"), L("t")}, {L("R11"), L("R23/24/25"), L("R39/23/24/25")});
    EXPECT_EQ(e.pictogrammes(), Picto({"SGH2", "SGH6", "SGH8"}));
    EXPECT_EQ(e.motSignal(), L("Danger"));
    for (const char* h : {"H225", "H301+H311+H331", "H370"}) EXPECT_TRUE(e.codesCoches().count(L(h))) << h;
    // The three routes must merge into one statement, so none of the parts may remain beside it.
    for (const char* h : {"H301", "H311", "H331"}) EXPECT_FALSE(e.codesCoches().count(L(h))) << h;
}

TEST_F(ConversionEtiquette, HarmfulIrritant) {
    // Xn; R22 - Xi; R36/38 → Acute Tox. 4 (Oral), Eye Irrit. 2, Skin Irrit. 2.
    convertir({L("Xn"), L("XI")}, {L("R22"), L("R36/38")});
    // All three classes call for the exclamation mark, yet the label carries it once. The symbols
    // are given in mixed case on purpose, since case must not matter.
    EXPECT_EQ(e.pictogrammes(), Picto({"SGH7"}));
    EXPECT_EQ(e.motSignal(), L("Attention"));
    for (const char* h : {"H302", "H315", "H319"}) EXPECT_TRUE(e.codesCoches().count(L(h))) << h;
}

TEST_F(ConversionEtiquette, CarcinogenByInhalationAndEnvironment) {
    // T; R49 - N; R50/53: the H350 variant is known, nothing is asked about it.
    convertir({L("t"), L("n")}, {L("R49"), L("R50/53")});
    EXPECT_EQ(e.pictogrammes(), Picto({"SGH8", "SGH9"}));
    EXPECT_EQ(e.motSignal(), L("Danger"));
    for (const char* h : {"H350i", "H400", "H410"}) EXPECT_TRUE(e.codesCoches().count(L(h))) << h;
    // R49 and R50/53 both convert without a choice; the suffix "i" has to be in place before Carc.
    // 1A is ticked, or the label would ask for the variant.
    EXPECT_TRUE(e.questions.empty());
}

TEST_F(ConversionEtiquette, InhalationCarcinogenReplacesAPlainH350Answer) {
    // T; R45 - R49: R45 comes first and asks for the variant of H350 ("plain H350" here); R49
    // then gives H350i, and the label does not keep the plain answer beside it.
    reponses = {Options_H350().value(1)};
    convertir({L("t")}, {L("R45"), L("R49")});
    EXPECT_TRUE(e.codesCoches(8).count(L("H350i")));
    // Both phrases tick Carc. 1A, so the flag left by the first answer has to be cleared when the
    // second brings its own variant.
    EXPECT_FALSE(H350_Sans_Variante);
}

TEST_F(ConversionEtiquette, ToxicWithSkinIrritationCarriesNoExclamationMark) {
    // T; R25 - Xi; R38 → Acute Tox. 3 (Oral) and Skin Irrit. 2: GHS07 shall not appear beside
    // GHS06 (CLP Article 26(1)(b)); nothing is asked.
    convertir({L("t"), L("xi")}, {L("R25"), L("R38")});
    EXPECT_EQ(e.pictogrammes(), Picto({"SGH6"}));
    EXPECT_TRUE(dialogues().messages.empty());
    for (const char* h : {"H301", "H315"}) EXPECT_TRUE(e.codesCoches().count(L(h))) << h;
}

TEST_F(ConversionEtiquette, CorrosiveAndIrritantKeepsTheCorrosion) {
    // C; R34 - Xi; R37/38: Skin Corr. 1B and STOT SE 3; Skin Irrit. 2, a lesser category of
    // the class of Skin Corr. 1B, is covered by it (one category of a class). STOT SE 3 calls
    // for the exclamation mark, without a question.
    convertir({L("c"), L("xi")}, {L("R34"), L("R37/38")});
    // The exclamation mark here is due to STOT SE 3 alone; Skin Irrit. 2 adds neither its
    // pictogram nor H315.
    EXPECT_EQ(e.pictogrammes(), Picto({"SGH5", "SGH7"}));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_TRUE(e.codesCoches().count(L("H314")));
    EXPECT_TRUE(e.codesCoches().count(L("H335")));
    EXPECT_FALSE(e.codesCoches().count(L("H315")));
}

// Directive 67/548/EEC Annex VI: the symbol that goes with each phrase.
TEST(SymbolePhraseR, DirectiveSymbols) {
    struct Cas { const char* code; const char* symbole; };
    const Cas cas[] = {
        {"R2", "E"}, {"R3", "E"}, {"R7", "O"}, {"R8", "O"}, {"R9", "O"}, {"R11", "F"}, {"R15", "F"}, {"R17", "F"},
        {"R12", "F+"}, {"R20", "Xn"}, {"R20/22", "Xn"}, {"R20/21", "Xn"}, {"R21/22", "Xn"}, {"R20/21/22", "Xn"},
        {"R23/24", "T"}, {"R24/25", "T"}, {"R23/24/25", "T"}, {"R26/27", "T+"}, {"R27/28", "T+"},
        {"R26/27/28", "T+"}, {"R36/37", "Xi"}, {"R37/38", "Xi"}, {"R36/37/38", "Xi"}, {"R42/43", "Xn"},
        {"R33", "Xn"}, {"R42", "Xn"}, {"R43", "Xi"}, {"R41", "Xi"}, {"R34", "C"}, {"R35", "C"},
        {"R39/23/24/25", "T"}, {"R39/26/27/28", "T+"}, {"R48/20/21/22", "Xn"}, {"R48/23/24/25", "T"},
        {"R68/20/21/22", "Xn"}, {"R65", "Xn"}, {"R14/15", "F"}, {"R15/29", "F"},
        {"R50", "N"}, {"R50/53", "N"}, {"R51/53", "N"}, {"R51", "N"}, {"R54", "N"}, {"R57", "N"}, {"R59", "N"},
        {"R52", ""}, {"R53", ""}, {"R52/53", ""}, {"R10", ""}, {"R64", ""}, {"R67", ""}, {"R1", ""}, {"R66", ""},
        {"R45", "Canc. Cat. 1"}, {"R49", "Canc. Cat. 1"}, {"R40", "Canc. Cat. 3"}, {"R46", "Mutag. Cat. 2"},
        {"R68", "Mutag. Cat. 3"}, {"R60", "Repr. Cat. 1"}, {"R61", "Repr. Cat. 1"}, {"R60/61", "Repr. Cat. 2"},
        {"R62", "Repr. Cat. 3"}, {"R63", "Repr. Cat. 3"},
        // Exact comparison: letter case and blanks count.
        {"r20", ""}, {" R20", ""}, {"R20 ", ""}, {"", ""}, {"R2/3", ""},
    };
    // Qt treats a null and an empty QString as equal, so "" in the table accepts either as "no
    // symbol".
    for (const auto& c : cas) EXPECT_EQ(Symbole_Phrase_R(L(c.code)), L(c.symbole)) << c.code;
}

// Every combined phrase of list 12 has a symbol unless it holds only R52 and R53.
TEST(SymbolePhraseR, EveryCombinedPhraseHasTheSymbolOfAPart) {
    for (const QString& code : Codes_Liste(12)) {
        // Both parts of this phrase have an empty symbol, so the check for a non-empty one cannot
        // apply.
        if (code == L("R52/53")) continue;
        const QString symbole = Symbole_Phrase_R(code);
        EXPECT_FALSE(symbole.isEmpty()) << code.toStdString();
        bool unePartie = false;
        // Drops the leading R, splits at the slashes and puts the R back on each number. R42/43
        // becomes R42 and R43; its symbol "Xn" matches R42, which is enough, although R43 alone
        // gives "Xi".
        for (const auto& partie : code.mid(1).split(L("/")))
            unePartie = unePartie || Symbole_Phrase_R(L("R") + partie) == symbole;
        EXPECT_TRUE(unePartie) << code.toStdString();
    }
}

}  // namespace
