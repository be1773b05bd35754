#include "platform/ErreurVB.h"
#include "substances/Donnees_Atomes.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
QString L(const char* s) { return QString::fromUtf8(s); }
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
    // Physical data is not kept.
    EXPECT_FALSE(Donnee_Atome(0, 3).isValid());
    EXPECT_FALSE(Donnee_Atome(5, 13).isValid());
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
