#include "KordavinTest.h"

#include "label_render/Formules.h"
#include "platform/SurfaceMm.h"

namespace {

class Formule : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        s.setFontName(QStringLiteral("Tahoma"));
        s.setFontSize(10);
        s.setEnregistrement(true);
    }
    // The recorded characters, as "c:size:offset" with offset -1 raised, 0 on the line, 1 lowered.
    QStringList dessin(double y) const {
        QStringList r;
        for (const TraceSurface& t : s.traces()) {
            const double d = t.rect.top() - y;
            r << t.texte + u':' + QString::number(t.taille) + u':' + QString::number(d < -1e-9 ? -1 : d > 1e-9 ? 1 : 0);
        }
        return r;
    }
    SurfaceMm s;
};

TEST_F(Formule, NameLinesSetIndicesAndExponents) {
    struct Cas {
        const char* texte;
        QStringList attendu;
    };
    const Cas cas[] = {
        {"SO4{2-}", {"S:10:0", "O:10:0", "4:6:1", "2:6:-1", "-:6:-1"}},
        {"CuSO4.5H2O", {"C:10:0", "u:10:0", "S:10:0", "O:10:0", "4:6:1", ".:10:0", "5:10:0", "H:10:0", "2:6:1", "O:10:0"}},
        {"2H2O", {"2:10:0", "H:10:0", "2:6:1", "O:10:0"}},
        {"Na+", {"N:10:0", "a:10:0", "+:10:0"}},
        {"(NH4)2", {"(:10:0", "N:10:0", "H:10:0", "4:6:1", "):10:0", "2:6:1"}},
        {"Fe{3+}", {"F:10:0", "e:10:0", "3:6:-1", "+:6:-1"}},
    };
    for (const Cas& c : cas) {
        s.viderTraces();
        double x = 5;
        Imprimer_Formule_Indices(s, QString::fromUtf8(c.texte), 20, x);
        EXPECT_EQ(dessin(20), c.attendu) << c.texte;
        EXPECT_GT(x, 5);
        EXPECT_EQ(s.FontSize(), 10) << c.texte;  // the size is given back
    }
}

TEST_F(Formule, ALineLongerThanTheLabelStopsAtItsRightEdge) {
    // A name line of a damaged file, a megabyte long, on a label 74 mm wide: the characters
    // past the edge would not show, and drawing them one by one took many seconds.
    s.ScaleWidth = 74;
    double x = 5;
    Imprimer_Formule_Indices(s, QStringLiteral("H2O ").repeated(250000), 20, x);
    ASSERT_FALSE(s.traces().empty());
    EXPECT_LT(s.traces().size(), 200u);
    for (const TraceSurface& t : s.traces()) EXPECT_LE(t.rect.left(), 74);
    EXPECT_GT(s.traces().back().rect.right(), 74);  // up to the edge
}

TEST_F(Formule, FormulaFieldReportsUnknownSymbolsWithoutDialog) {
    struct Cas {
        const char* texte;
        QStringList inconnus;
    };
    const Cas cas[] = {
        {"NaCl", {}}, {"HCl", {}}, {"Ac2O3", {}}, {"CO", {}}, {"Mgo", {}}, {"Xy2", {"Xy"}},
        {"JO", {"J"}}, {"OJ", {}}, {"cO2", {"c"}}, {"Rf", {"Rf"}}, {"XO", {"X"}}, {"ab", {"a"}},
    };
    for (const Cas& c : cas) {
        QStringList inconnus;
        double x = 0;
        VerifierFormule(s, QString::fromUtf8(c.texte), 0, x, true, inconnus);
        EXPECT_EQ(inconnus, c.inconnus) << c.texte;
    }
    // Hidden window: nothing drawn, x unmoved, the check still made.
    s.viderTraces();
    QStringList inconnus;
    double x = 3;
    VerifierFormule(s, QStringLiteral("Xy2"), 0, x, false, inconnus);
    EXPECT_TRUE(s.traces().empty());
    EXPECT_EQ(x, 3);
    EXPECT_EQ(inconnus, QStringList{QStringLiteral("Xy")});
}

TEST_F(Formule, FormulaFieldIndicesAndLeftOutCharacters) {
    double x = 0;
    QStringList inconnus;
    VerifierFormule(s, QStringLiteral("CuSO4.5H2O\r\n"), 10, x, true, inconnus);
    // The point separates the hydrate: drawn on the line like a comma, the 5 after it full size
    // on the line; the line break is not drawn.
    EXPECT_EQ(dessin(10), (QStringList{"C:10:0", "u:10:0", "S:10:0", "O:10:0", "4:9.5:1", ".:10:0", "5:10:0", "H:10:0", "2:9.5:1", "O:10:0"}));
    // A count's decimal point is left out, as before.
    s.viderTraces();
    x = 0;
    VerifierFormule(s, QStringLiteral("H2.5"), 10, x, true, inconnus);
    EXPECT_EQ(dessin(10), (QStringList{"H:10:0", "2:9.5:1", "5:10:1"}));
    // C12: the 2 advances by its full-size width.
    s.viderTraces();
    x = 0;
    VerifierFormule(s, QStringLiteral("C12"), 0, x, true, inconnus);
    const double un = s.traces()[1].rect.width();
    EXPECT_NEAR(x, s.TextWidth(QStringLiteral("C")) + un + s.TextWidth(QStringLiteral("2")), 1e-9);
}

TEST(SupprimerAccolades, RemovesBracesOnly) {
    EXPECT_EQ(SupprimerAccolades(QStringLiteral("Fe{3+}")), QStringLiteral("Fe3+"));
    EXPECT_EQ(SupprimerAccolades(QStringLiteral("}{a{")), QStringLiteral("a"));
}

}  // namespace
