#include "KordavinTest.h"
#include "Communs.h"

#include "document/Outils_Texte.h"
#include "substances/Donnees_Atomes.h"

#include <cmath>

namespace {
using Etat = ResultatMasseMolaire::Etat;

double masse(const char* formule) { return Masse_Molaire(L(formule)).masse; }
}  // namespace

// Published molar masses (CRC Handbook of Chemistry and Physics; PubChem where given with two
// decimals), compared after the main window's rounding to three decimals. The tolerance is half a
// unit of the published last digit plus 0.0015 g/mol for the editions of the atomic weights.
TEST(MasseMolaire, AgreesWithPublishedValues) {
    struct Cas { const char* formule; double publiee; int decimales; };
    const Cas cas[] = {
        {"H2O", 18.015, 3},           // water
        {"C2H5OH", 46.068, 3},        // ethanol
        {"H2SO4", 98.08, 2},          // sulfuric acid
        {"C6H12O6", 180.156, 3},      // glucose
        {"CuSO4,5H2O", 249.685, 3},   // copper(II) sulfate pentahydrate
        {"CuSO4(H2O)5", 249.685, 3},
        {"Ca3(PO4)2", 310.18, 2},     // calcium phosphate
        {"KMnO4", 158.034, 3},        // potassium permanganate
        {"NaCl", 58.44, 2},
        {"CH3COOH", 60.052, 3},       // acetic acid
        {"NH3", 17.031, 3},
        {"CO2", 44.01, 2},
        {"C6H6", 78.112, 3},          // benzene
        {"NaOH", 39.997, 3},
        {"HCl", 36.461, 3},
        {"HNO3", 63.013, 3},
        {"K2Cr2O7", 294.185, 3},      // potassium dichromate
        {"C12H22O11", 342.297, 3},    // sucrose
        {"C8H10N4O2", 194.19, 2},     // caffeine
        {"AgNO3", 169.873, 3},
        {"CH3OH", 32.042, 3},         // methanol
        {"CH3COCH3", 58.079, 3},      // acetone
        {"Ca(OH)2", 74.093, 3},
        {"H3PO4", 97.995, 3},
        {"NaHCO3", 84.007, 3},
        {"C6H5CH3", 92.138, 3},       // toluene
        {"(NH4)2SO4", 132.14, 2},
        {"Fe2(SO4)3", 399.88, 2},
        {"K4[Fe(CN)6]", 368.34, 2},   // potassium ferrocyanide
    };
    for (const auto& c : cas) {
        const ResultatMasseMolaire r = Masse_Molaire(L(c.formule));
        ASSERT_TRUE(r.valide()) << c.formule;
        EXPECT_TRUE(r.symbolesInconnus.isEmpty()) << c.formule;
        const double tolerance = 0.5 * std::pow(10.0, -c.decimales) + 0.0015;
        EXPECT_NEAR(Arrondi(r.masse, 3), c.publiee, tolerance) << c.formule;
    }
    EXPECT_EQ(Arrondi(masse("H2O"), 3), 18.015);
    EXPECT_EQ(Arrondi(masse("C6H12O6"), 3), 180.156);
}

// The values the Windows version of Kordavin computes from the same table: the sums are formed
// in the order in which the elements first appear, so the results agree to the last bits.
TEST(MasseMolaire, ReadsGroupsHydratesAndCountsAsTyped) {
    struct Cas { const char* formule; double attendue; };
    const Cas cas[] = {
        {"H2O", 18.01528},
        {"2H2O", 18.01528},               // a leading number multiplies nothing
        {"Ca(OH)2", 74.09268},
        {"(NH4)2SO4", 132.13952},
        {"Fe2(SO4)3", 399.8778},
        {"C6H12O6", 180.15588},
        {"CH3COOH", 60.05196},            // repeated symbols add up
        {"Al2(SO4)3,18H2O", 666.425916},  // the number after "," multiplies what follows
        {"NaCl,2KCl,3H2O", 261.59031},    // each hydrate part multiplied once by its own number
        {"K4[Fe(CN)6]", 368.3426},
        {"[Co(NH3)6]Cl3", 267.47442},
        {"Ca3[PO4]2", 310.176722},        // square brackets act as parentheses
        {"H 2O", 18.01528},               // blanks inside a count are skipped
        {"H\t2\nO", 18.01528},
        {"Fe+3", 167.535},                // a sign after a symbol belongs to its count
        {"H0", 1.00794},                  // a count of 0 counts as 1
        {"H2.5", 2.01588},                // fractional counts round halves to even
        {"H3.5", 4.03176},
        {"H2.51", 3.02382},
        {"H1e1", 10.0794},                // an exponent belongs to the number
        {"H1d1", 10.0794},                // also with "d" (the "d" is then a stray letter)
        {"CuSO4.5H2O", 249.685},          // a point between a count and a number and symbol separates a hydrate
        {"Tc2", 196.0},                   // whole-number masses multiply exactly
        {"((H)2)3", 6.04764},
    };
    for (const auto& c : cas) {
        const ResultatMasseMolaire r = Masse_Molaire(L(c.formule));
        EXPECT_TRUE(r.valide()) << c.formule;
        EXPECT_NEAR(r.masse, c.attendue, 1e-9) << c.formule;
    }
    EXPECT_EQ(masse("H2O"), 1.00794 * 2 + 15.9994);
}

// A hydrate written with a point reads as one written with a comma; each hydrate part is
// multiplied by its own number only; a point inside a count stays its decimal point.
TEST(MasseMolaire, HydrateSeparatorsPointsAndCommas) {
    const double eau = 2 * 1.00794 + 15.9994;
    const double sulfate_cuivre = 63.546 + 32.065 + 4 * 15.9994;
    const double chlorure_calcium = 40.078 + 2 * 35.4527;
    struct Cas { const char* formule; double attendue; };
    const Cas cas[] = {
        {"CuSO4,5H2O", sulfate_cuivre + 5 * eau},
        {"CuSO4.5H2O", sulfate_cuivre + 5 * eau},
        {"CuSO4 . 5H2O", sulfate_cuivre + 5 * eau},
        {"CaCl2.2H2O", chlorure_calcium + 2 * eau},
        {"Na2CO3.10H2O", 2 * 22.98977 + 12.0107 + 3 * 15.9994 + 10 * eau},
        {"C6H12O6.H2O", 6 * 12.0107 + 12 * 1.00794 + 6 * 15.9994 + eau},  // a point with no number: one part
        {"CuSO4.5(H2O)", sulfate_cuivre + 5 * eau},
        {"NaCl,2KCl,3H2O", 22.98977 + 35.4527 + 2 * (39.0983 + 35.4527) + 3 * eau},
        {"NaCl.2KCl.3H2O", 22.98977 + 35.4527 + 2 * (39.0983 + 35.4527) + 3 * eau},
        {"CaCl2,2H2O,H2O", chlorure_calcium + 3 * eau},  // a part without number counts once
        {"Al2(SO4)3,18H2O", 2 * 26.981538 + 3 * (32.065 + 4 * 15.9994) + 18 * eau},
        {"H2.5", 2 * 1.00794},                           // decimal counts round halves to even
        {"H3.5", 4 * 1.00794},
        {"Fe0.95O", 55.845 + 15.9994},                   // a count of 0 before the point: a fraction
    };
    for (const auto& c : cas) {
        const ResultatMasseMolaire r = Masse_Molaire(L(c.formule));
        EXPECT_TRUE(r.valide()) << c.formule;
        EXPECT_NEAR(r.masse, c.attendue, 1e-9) << c.formule;
    }
}

// A bracket without its partner: which atoms it groups is not known, so no mass is given,
// and the diagnosis names the brackets.
TEST(MasseMolaire, UnbalancedBracketsGiveNoMass) {
    for (const char* formule : {"OH)2Na", "(H2O", "Ca(OH2", "Fe2(SO4]3)", "CuSO4,5H2O)", "K4[Fe(CN)6"}) {
        const ResultatMasseMolaire r = Masse_Molaire(L(formule));
        EXPECT_FALSE(r.valide()) << formule;
        EXPECT_FALSE(r.crochetsEquilibres) << formule;
        EXPECT_TRUE(Texte_Masse_Molaire(r).isEmpty()) << formule;
        EXPECT_EQ(r.diagnostic(), L("Les parenthèses ou les crochets de la formule ne vont pas par paires.")) << formule;
    }
}

TEST(MasseMolaire, ReportsUnknownSymbolsToTheCaller) {
    struct Cas { const char* formule; Etat etat; double masse; QStringList aSignaler; };
    const Cas cas[] = {
        {"h2O", Etat::Calculee, 15.9994, {L("h")}},  // a stray lower-case letter counts for nothing
        {"hh2O2l", Etat::Calculee, 31.9988, {L("h"), L("l")}},  // each told once
        {"Xx", Etat::SymboleInconnu, 0, {L("Xx")}},
        {"Zx", Etat::SymboleInconnu, 0, {L("Zx")}},
        {"QH", Etat::SymboleInconnu, 0, {L("Q")}},
        {"Z", Etat::SymboleInconnu, 0, {}},       // still typing: no message
        {"NaJ", Etat::SymboleInconnu, 0, {}},
        {"Uuo", Etat::SymboleInconnu, 0, {L("Uuo")}},
        {"Ds", Etat::SymboleInconnu, 0, {L("Ds")}},
        {"cH2Xe2Yy", Etat::SymboleInconnu, 0, {L("c"), L("Yy")}},
    };
    for (const auto& c : cas) {
        const ResultatMasseMolaire r = Masse_Molaire(L(c.formule));
        EXPECT_EQ(r.etat, c.etat) << c.formule;
        EXPECT_NEAR(r.masse, c.masse, 1e-9) << c.formule;
        EXPECT_EQ(r.symbolesInconnus, c.aSignaler) << c.formule;
        EXPECT_FALSE(r.diagnostic().isEmpty()) << c.formule;
    }
    const ResultatMasseMolaire r = Masse_Molaire(L("CH3Xx"));
    EXPECT_EQ(r.symbole, L("Xx"));
    EXPECT_EQ(r.position, 4);
    EXPECT_EQ(r.diagnostic(), L("Le symbole 'Xx' n'est pas le symbole d'un atome connu."));
}

TEST(MasseMolaire, MalformedFormulasGiveADiagnosisAndNoMass) {
    struct Cas { QString formule; Etat etat; bool equilibres; };
    const Cas cas[] = {
        {L(""), Etat::Vide, true},
        {L("   "), Etat::Vide, true},
        {L("(("), Etat::SansSymbole, false},
        {L("123"), Etat::SansSymbole, true},
        {L("+-.,;{}"), Etat::SansSymbole, true},
        {L(")))]]]"), Etat::SansSymbole, false},
        {L("C1e400"), Etat::Depassement, true},
        {L("C99999999999999999999"), Etat::Depassement, true},
        {L("((C)9999999999)9999999999"), Etat::Depassement, true},
        {L("C4611686018427387904C4611686018427387904"), Etat::Depassement, true},
        {L("Xx(("), Etat::SymboleInconnu, false},
    };
    for (const auto& c : cas) {
        const ResultatMasseMolaire r = Masse_Molaire(c.formule);
        EXPECT_EQ(r.etat, c.etat) << c.formule.toStdString();
        EXPECT_EQ(r.masse, 0.0) << c.formule.toStdString();
        EXPECT_FALSE(r.valide()) << c.formule.toStdString();
        EXPECT_EQ(r.crochetsEquilibres, c.equilibres) << c.formule.toStdString();
        EXPECT_EQ(r.diagnostic().isEmpty(), c.etat == Etat::Vide) << c.formule.toStdString();
    }
    EXPECT_EQ(Masse_Molaire(L("C1e400")).diagnostic(), L("Un nombre de la formule est trop grand (position 1)."));

    // Unbalanced brackets give no mass (which atoms a lone bracket groups is not known), and
    // are pointed out.
    const ResultatMasseMolaire r = Masse_Molaire(L("H2O)"));
    EXPECT_FALSE(r.valide());
    EXPECT_TRUE(Texte_Masse_Molaire(r).isEmpty());
    EXPECT_FALSE(r.crochetsEquilibres);
    EXPECT_EQ(r.diagnostic(), L("Les parenthèses ou les crochets de la formule ne vont pas par paires."));
    EXPECT_TRUE(Masse_Molaire(L("Ca3(PO4)2")).diagnostic().isEmpty());
}

// Large counts and many distinct elements are computed; nothing is limited to 16 bits or to
// ten elements.
TEST(MasseMolaire, HasNoLimitOnCountsOrDistinctElements) {
    // Eleven and more distinct elements, and a repeated one after them.
    const ResultatMasseMolaire onze = Masse_Molaire(L("HHeLiBeBCNOFNeNaH"));
    ASSERT_TRUE(onze.valide());
    double attendue = 0;
    for (int i = 0; i < 11; ++i) {
        double m = 0;
        ASSERT_TRUE(Masse_Atomique(i, m));
        attendue += (i == 0 ? 2 : 1) * m;
    }
    EXPECT_NEAR(onze.masse, attendue, 1e-9);

    // Every formula element at once.
    QString toutes;
    attendue = 0;
    for (int i = 0; i < NOMBRE_SYMBOLES_FORMULE; ++i) {
        toutes += Symbole_Element(i);
        double m = 0;
        ASSERT_TRUE(Masse_Atomique(i, m));
        attendue += m;
    }
    EXPECT_NEAR(Masse_Molaire(toutes).masse, attendue, 1e-9);

    struct Cas { const char* formule; double attendue; };
    const Cas cas[] = {
        {"C40000", 40000 * 12.0107},
        {"(C1000)1000", 1e6 * 12.0107},
        {"C99999999999", 99999999999.0 * 12.0107},
        {"Tc400", 39200.0},
        {"C20000C20000", 40000 * 12.0107},
        {"Al2(SO4)3,40000H2O", 2 * 26.981538 + 3 * 32.065 + 12 * 15.9994 + 40000 * (2 * 1.00794 + 15.9994)},
    };
    for (const auto& c : cas) {
        const ResultatMasseMolaire r = Masse_Molaire(L(c.formule));
        EXPECT_TRUE(r.valide()) << c.formule;
        EXPECT_NEAR(r.masse, c.attendue, std::abs(c.attendue) * 1e-12) << c.formule;
    }
}

TEST(MasseMolaire, LongAndDeeplyNestedFormulasStayLinear) {
    // 200,000 nested brackets, unbalanced and balanced: matched in one pass.
    const int n = 200000;
    const QString ouvertes = QString(n, u'(') + L("H");
    EXPECT_NEAR(Masse_Molaire(ouvertes).masse, 1.00794, 1e-9);
    const QString equilibrees = QString(n, u'(') + L("H") + QString(n, u')');
    const ResultatMasseMolaire r = Masse_Molaire(equilibrees);
    EXPECT_TRUE(r.crochetsEquilibres);
    EXPECT_NEAR(r.masse, 1.00794, 1e-9);

    QString longue;
    for (int i = 0; i < 50000; ++i) longue += L("CH2");
    EXPECT_NEAR(Masse_Molaire(longue).masse, 50000 * (12.0107 + 2 * 1.00794), 1e-6);
    EXPECT_EQ(Masse_Molaire(QString(100000, u'h')).symbolesInconnus, QStringList{L("h")});
}

TEST(PointEnVirgule, TurnsPointsIntoCommas) {
    struct Cas { const char* texte; const char* attendu; };
    const Cas cas[] = {
        {"18.02", "18,02"},
        {"1 . 5", "1,5"},
        {"1.2.3", "1,2,3"},
        {"  12  ", "  12  "},  // no point: unchanged, blanks included
        {" 18.02 ", "18,02"},
        {".5", ",5"},
        {"", ""},
    };
    for (const auto& c : cas) EXPECT_EQ(Point_En_Virgule(L(c.texte)), L(c.attendu)) << c.texte;
}

// The text of the molar-mass box: two decimals after rounding to three, a decimal comma, and
// nothing at all for a formula that gives no mass, so that no earlier mass stays in view.
TEST(TexteMasseMolaire, TwoDecimalsWithACommaOrNothing) {
    struct Cas { const char* formule; const char* texte; };
    const Cas cas[] = {
        {"H2O", "18,02"},
        {"C2H5OH", "46,07"},
        {"C6H12O6", "180,16"},
        {"Tc", "98,00"},
        {"C99999999999", "1201069999987,99"},
        {"CuSO4,5H2O", "249,69"},  // 249.685: the half rounds up
        {"", ""},
        {"((", ""},
        {"Xx", ""},
        {"NaJ", ""},
        {"C99999999999999999999", ""},
        {"HHeLiBeBCNOFNeNa", "135,96"},  // eleven distinct elements
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte_Masse_Molaire(Masse_Molaire(L(c.formule))), L(c.texte)) << c.formule;

    // Below 1 g/mol no leading zero; a half in the third decimal rounds up.
    ResultatMasseMolaire r;
    r.etat = Etat::Calculee;
    const std::pair<double, const char*> valeurs[] = {
        {0.4567, ",46"}, {46.0684, "46,07"}, {0.455, ",46"}, {1.005, "1,01"}, {2.0049, "2,01"}, {0.0, ""}};
    for (const auto& [masse, texte] : valeurs) {
        r.masse = masse;
        EXPECT_EQ(Texte_Masse_Molaire(r), L(texte)) << masse;
    }
}

class SymboleInconnuTest : public KordavinTest {};

TEST_F(SymboleInconnuTest, ShowsOneNoticePerListedSymbol) {
    Symbole_Inconnu(L("Cl"));
    EXPECT_TRUE(dialogues().messages.empty());

    Symbole_Inconnu(L("Xx"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages[0];
    EXPECT_EQ(m.titre, L("Symbole d'atome inconnu"));
    EXPECT_EQ(m.texte, L("Le symbole 'Xx' n'est pas le symbole d'un atome connu.\r\nVeuillez vérifier votre saisie."));
    EXPECT_EQ(m.icone(), vbInformation);
    EXPECT_EQ(m.boutons(), vbOKOnly);

    dialogues().messages.clear();
    Signaler_Symboles_Inconnus(Masse_Molaire(L("h2OQ2")));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(L("Le symbole 'h' ")));
    EXPECT_TRUE(dialogues().messages[1].texte.startsWith(L("Le symbole 'Q' ")));

    // The computation itself never shows anything.
    dialogues().messages.clear();
    Masse_Molaire(L("hXx"));
    EXPECT_TRUE(dialogues().messages.empty());
}
