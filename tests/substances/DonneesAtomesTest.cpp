#include "platform/ErreurVB.h"
#include "Communs.h"
#include "substances/Donnees_Atomes.h"

#include <QRegularExpression>
#include <QSet>
#include <array>
#include <gtest/gtest.h>

namespace {
}  // namespace

TEST(TableElements, FieldsKeepTheirKind) {
    EXPECT_EQ(Donnee_Atome(0, 2), QVariant(L("H")));
    EXPECT_EQ(Donnee_Atome(0, 1), QVariant(L("Hydrogène")));
    EXPECT_EQ(Donnee_Atome(0, 0), QVariant(0));

    const QVariant h = Donnee_Atome(0, 5);
    EXPECT_EQ(h.typeId(), QMetaType::Double);
    EXPECT_EQ(h.toDouble(), 1.00794);

    // Elements without a standard atomic weight hold a whole mass number.
    const QVariant tc = Donnee_Atome(42, 5);
    EXPECT_EQ(tc.typeId(), QMetaType::Int);
    EXPECT_EQ(tc.toInt(), 98);
    EXPECT_EQ(Donnee_Atome(117, 5), QVariant(293));
    EXPECT_EQ(Donnee_Atome(103, 5), QVariant(261));

    // No mass at all for three of the temporary elements.
    for (int i : {112, 114, 116}) EXPECT_EQ(Donnee_Atome(i, 5), QVariant(L("-"))) << i;

    EXPECT_EQ(Donnee_Atome(117, 4), QVariant(118));
    EXPECT_EQ(Donnee_Atome(5, 4), QVariant(6));
    EXPECT_EQ(Donnee_Atome(100, 1), QVariant(L("Medelevium")));
    EXPECT_EQ(Donnee_Atome(49, 1), QVariant(L("Etain")));
    EXPECT_EQ(Donnee_Atome(109, 2), QVariant(L("Uun")));
    EXPECT_EQ(Donnee_Atome(117, 1), QVariant(L("Ununoctium")));
}

// Every field of the rows H, He, C, Rf and element 118, with its kind: a whole number, a real
// or a text ("-" where there is no value).
TEST(TableElements, FourteenFieldsOfTheReferenceRows) {
    const auto E = [](int v) { return QVariant(v); };
    const auto R = [](double v) { return QVariant(v); };
    const auto T = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    const struct {
        int index;
        std::array<QVariant, 14> champs;
    } lignes[] = {
        {0, {E(0), T("Hydrogène"), T("H"), T("1s1"), E(1), R(1.00794), R(2.1), R(0.0000899), R(-259.2), R(-252.87),
             R(0.12), R(0.208), E(2), E(1311)}},
        {1, {E(0), T("Hélium"), T("He"), T("1s2"), E(2), R(4.002602), T("-"), R(0.000178), R(-272.2), R(-268.93),
             R(0.118), T("-"), E(2), E(2372)}},
        {5, {E(0), T("Carbone"), T("C"), T("[He]2s2 2p2"), E(6), R(12.0107), R(2.55), R(2.2), E(3652), E(4827), R(0.091),
             R(0.26), E(3), R(1086.1)}},
        {103, {E(0), T("Rutherfordium"), T("Rf"), T("[Rn]5f14 6d2 7s2"), E(104), E(261), R(0.7), T("-"), T("-"), T("-"),
               T("-"), T("-"), T("-"), T("-")}},
        {117, {E(0), T("Ununoctium"), T("Uuo"), T("Inconnu"), E(118), E(293), R(0.7), T("-"), T("-"), T("-"), T("-"),
               T("-"), T("-"), T("-")}},
    };
    for (const auto& l : lignes)
        for (int c = 0; c < 14; ++c) {
            const QVariant v = Donnee_Atome(l.index, c);
            EXPECT_EQ(v.typeId(), l.champs[size_t(c)].typeId()) << l.index << "," << c;
            EXPECT_EQ(v, l.champs[size_t(c)]) << l.index << "," << c << " " << v.toString().toStdString();
        }
    for (int i = 111; i <= 117; ++i) EXPECT_EQ(Donnee_Atome(i, 3), T("Inconnu")) << i;
}

// Every field of every row is a value: a text for the configuration, a number or "-" for the
// physical data (never an empty variant), and the data agree with published values.
TEST(TableElements, PhysicalDataOfEveryRow) {
    const QRegularExpression configuration(QStringLiteral("^(\\[(He|Ne|Ar|Kr|Xe|Rn)\\])?\\d[spdf]\\d+( \\d[spdf]\\d+)*$"));
    for (int i = 0; i < NOMBRE_ELEMENTS; ++i) {
        const QString c = Donnee_Atome(i, 3).toString();
        EXPECT_TRUE(c == QStringLiteral("Inconnu") || c == QStringLiteral("-") || configuration.match(c).hasMatch())
            << i << " " << c.toStdString();
        for (int champ = 6; champ <= 13; ++champ) {
            const QVariant v = Donnee_Atome(i, champ);
            const bool nombre = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double;
            EXPECT_TRUE(nombre || v == QVariant(QStringLiteral("-"))) << i << "," << champ;
        }
        const QVariant isotopes = Donnee_Atome(i, 12);
        EXPECT_TRUE(isotopes.typeId() != QMetaType::Double) << i;
    }
    // Published values: CRC Handbook and NIST (melting and boiling points in degrees C,
    // first ionisation energies in kJ/mol), Pauling electronegativities.
    const struct {
        int index, champ;
        double valeur, tolerance;
    } publies[] = {
        {25, 8, 1538, 5},     // Fe melts
        {10, 9, 883, 2},      // Na boils
        {79, 8, -38.83, 0.1}, // Hg melts
        {7, 6, 3.44, 0.01},   // O
        {8, 6, 3.98, 0.01},   // F
        {10, 13, 495.8, 0.5}, // Na
        {25, 13, 762.5, 0.5}, // Fe
        {25, 10, 0.125, 0.01},// Fe covalent radius
        {8, 12, 1, 0},        // F has one natural isotope
        {49, 12, 10, 0},      // Sn has ten
    };
    for (const auto& p : publies) {
        const QVariant v = Donnee_Atome(p.index, p.champ);
        ASSERT_TRUE(v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double) << p.index << "," << p.champ;
        EXPECT_NEAR(v.toDouble(), p.valeur, p.tolerance) << p.index << "," << p.champ;
    }
    EXPECT_EQ(Donnee_Atome(25, 3), QVariant(QStringLiteral("[Ar]3d6 4s2")));
}

TEST(TableElements, OutOfRangeIsASubscriptError) {
    for (auto [i, c] : {std::pair{0, 14}, {0, -1}, {118, 2}, {-1, 2}}) {
        try {
            Donnee_Atome(i, c);
            ADD_FAILURE() << i << "," << c;
        } catch (const ErreurVB& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
    double m = 0;
    EXPECT_THROW(Masse_Atomique(118, m), ErreurVB);
}

TEST(TableElements, SymbolsAndMassesAreConsistent) {
    QSet<QString> symboles;
    double precedente = 0;
    for (int i = 0; i < NOMBRE_ELEMENTS; ++i) {
        const QString s = Symbole_Element(i);
        ASSERT_FALSE(s.isEmpty());
        EXPECT_TRUE(s[0].isUpper()) << i;
        for (qsizetype k = 1; k < s.size(); ++k) EXPECT_TRUE(s[k].isLower()) << i;
        EXPECT_FALSE(symboles.contains(s)) << "duplicate " << s.toStdString();
        symboles.insert(s);
        EXPECT_EQ(Symbole_Connu(s), i < NOMBRE_SYMBOLES_FORMULE) << s.toStdString();
        EXPECT_EQ(Donnee_Atome(i, 2).toString(), s);
        EXPECT_EQ(Donnee_Atome(i, 1).toString(), Nom_Element(i));

        double m = 0;
        if (!Masse_Atomique(i, m)) {
            EXPECT_TRUE(i == 112 || i == 114 || i == 116) << i;
            continue;
        }
        EXPECT_EQ(Donnee_Atome(i, 5).toDouble(), m);
        // Masses grow with the atomic number, apart from the known inversions of the
        // periodic table (Ar/K, Co/Ni, Te/I, Th/Pa, U/Np...) and of the isotope numbers.
        EXPECT_GT(m, precedente - 10.0) << i;
        EXPECT_GT(m, 0.9 * (i + 1)) << i;
        EXPECT_LT(m, 2.7 * (i + 1)) << i;
        precedente = m;
    }
    EXPECT_EQ(symboles.size(), NOMBRE_ELEMENTS);
}

TEST(TableElements, KnownSymbolsAreCaseSensitive) {
    EXPECT_TRUE(Symbole_Connu(L("Cl")));
    EXPECT_TRUE(Symbole_Connu(L("Mt")));
    EXPECT_TRUE(Symbole_Connu(L("H")));
    for (const char* s : {"", "CL", "cl", "Uun", "Uuo", "Ds", "Cl ", " H", "Q", "Hee", "é"})
        EXPECT_FALSE(Symbole_Connu(L(s))) << s;
}
