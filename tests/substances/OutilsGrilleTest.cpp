// The grid helpers on the model grid: sort on one column, column fitting, copy, numeric lists.
#include "KordavinTest.h"

#include "document/Outils_Grille.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QListWidget>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

// A grid of 5 columns (name, number, text, key, work) with one title row.
void remplir(GrilleTable& g, const std::vector<std::pair<QString, QString>>& lignes) {
    g.setCols(5);
    g.setFixedRows(1);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Nom"));
    for (const auto& [nom, valeur] : lignes) g.AddItem(nom + QLatin1Char('\t') + valeur + QLatin1Char('\t') + valeur);
}

std::vector<QString> noms(const GrilleTable& g) {
    std::vector<QString> n;
    for (int r = 1; r < g.Rows(); ++r) n.push_back(g.TextMatrix(r, 0));
    return n;
}

std::vector<QString> liste(std::initializer_list<const char*> l) {
    std::vector<QString> v;
    for (const char* s : l) v.push_back(QString::fromUtf8(s));
    return v;
}

}  // namespace

class OutilsGrilleTest : public KordavinTest {};

TEST_F(OutilsGrilleTest, CleHex6) {
    const std::vector<std::pair<qint32, QString>> cas = {
        {0, QStringLiteral("_____0")}, {1, QStringLiteral("_____1")}, {255, QStringLiteral("____FF")},
        {16777216, QStringLiteral("000000")}, {0x123456, QStringLiteral("123456")}, {-1, QStringLiteral("FFFFFF")}};
    for (const auto& [n, cle] : cas) EXPECT_EQ(Cle_Hex6(n), cle) << n;
    // Padded keys order as the numbers they hold.
    EXPECT_LT(Forme_Tri_Texte(Cle_Hex6(9)), Forme_Tri_Texte(Cle_Hex6(10)));
    EXPECT_LT(Forme_Tri_Texte(Cle_Hex6(15)), Forme_Tri_Texte(Cle_Hex6(16)));
}

// The sort form: accents off, case folded, "_" before every other character; plain ASCII
// texts take a quicker road that must give the same form.
TEST_F(OutilsGrilleTest, SortFormOfATextWhateverItsCharacters) {
    const std::vector<std::pair<const char*, const char*>> cas = {
        {"", ""}, {"methanol", "methanol"}, {"Méthanol", "methanol"}, {"ACIDE_Formique", "acide\x01" "formique"},
        {"a_b_", "a\x01" "b\x01"}, {"@AZ[`az{", "@az[`az{"}, {"64-17-5", "64-17-5"}, {"ÉTHER Œ ß", "ether œ ß"},
        {"Ÿ_ÿ", "ÿ\x01" "ÿ"}, {"\x7f" "A", "\x7f" "a"},
    };
    for (const auto& [texte, forme] : cas)
        EXPECT_EQ(Forme_Tri_Texte(QString::fromUtf8(texte)), QString::fromUtf8(forme)) << texte;
}

TEST_F(OutilsGrilleTest, TriDesNumerosPartieParPartie) {
    GrilleTable g;
    remplir(g, {{QStringLiteral("eau"), QStringLiteral("7732-18-5")}, {QStringLiteral("éthanol"), QStringLiteral("64-17-5")},
                {QStringLiteral("formaldéhyde"), QStringLiteral("50-00-0")}, {QStringLiteral("b"), QStringLiteral("64-17-9")},
                {QStringLiteral("a"), QStringLiteral("64-17-1")}, {QStringLiteral("sans"), QStringLiteral("64")}});
    Tri_Simple_1colonne(&g, 1, 0);
    EXPECT_EQ(noms(g), liste({"formaldéhyde", "sans", "a", "b", "éthanol", "eau"}));
    Tri_Simple_1colonne(&g, 1, 1);
    EXPECT_EQ(noms(g), liste({"eau", "éthanol", "b", "a", "sans", "formaldéhyde"}));

    // Index numbers: by 603, then by 2; the parts after the second "-" play no part.
    remplir(g, {{QStringLiteral("x"), QStringLiteral("603-010-00-1")}, {QStringLiteral("y"), QStringLiteral("603-002-00-5")},
                {QStringLiteral("z"), QStringLiteral("017-002-01-X")}});
    Tri_Simple_1colonne(&g, 1, 0);
    EXPECT_EQ(noms(g), liste({"z", "y", "x"}));
}

TEST_F(OutilsGrilleTest, TriTexteStableEtColonneNegative) {
    GrilleTable g;
    // Columns 1 to 3 are the number columns; column 4 holds a formula.
    g.setCols(7);
    g.setFixedRows(1);
    g.setRows(1);
    for (const char* l : {"d\t\t\t\tH2O", "c\t\t\t\tNaCl", "b\t\t\t\tH2O", "a\t\t\t\th2o"}) g.AddItem(QString::fromUtf8(l));
    Tri_Simple_1colonne(&g, 4, 0);
    EXPECT_EQ(noms(g), liste({"d", "b", "a", "c"}));  // equal formulas keep their order
    Tri_Simple_1colonne(&g, 4, 1);
    EXPECT_EQ(noms(g), liste({"c", "a", "b", "d"}));  // and are reversed descending
    Tri_Simple_1colonne(&g, -1, 0);
    EXPECT_EQ(noms(g), liste({"c", "a", "b", "d"}));
}

TEST_F(OutilsGrilleTest, LesDeuxGrillesTrientPareil) {
    Grille g;
    g.setCols(5);
    g.setRows(4);
    g.setFixedRows(1);
    const char* cas[3][2] = {{"eau", "7732-18-5"}, {"éthanol", "64-17-5"}, {"formaldéhyde", "50-00-0"}};
    for (int r = 0; r < 3; ++r) {
        g.setTextMatrix(r + 1, 0, QString::fromUtf8(cas[r][0]));
        g.setTextMatrix(r + 1, 1, QString::fromUtf8(cas[r][1]));
    }
    Tri_Simple_1colonne(&g, 1, 0);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("formaldéhyde"));
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("7732-18-5"));
}

TEST_F(OutilsGrilleTest, CopieDeLaSelectionDansLesDeuxSens) {
    GrilleTable g;
    remplir(g, {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("c"), QStringLiteral("3")}});
    const QString attendu = QStringLiteral("Nom\t\t\t\r" "b\t2\t2\t\r" "c\t3\t3\t\r");
    g.setRow(3);
    g.setRowSel(2);
    EXPECT_EQ(Texte_Copie_Grille(&g, 2), attendu);
    g.setRow(2);
    g.setRowSel(3);
    EXPECT_EQ(Texte_Copie_Grille(&g, 2), attendu);
    Copier_Grille(&g, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), attendu);
}

TEST_F(OutilsGrilleTest, AjusterLesColonnes) {
    EXPECT_EQ(Largeur_Ajustee(90), 1500);
    EXPECT_EQ(Largeur_Ajustee(5000), 8000);
    EXPECT_EQ(Largeur_Ajustee(0), 0);
    GrilleTable g;
    remplir(g, {{QStringLiteral("un nom assez long"), QString()}});
    g.setTextMatrix(0, 1, QString());
    Ajuster_Colonnes(&g, 0, 1);
    EXPECT_EQ(g.ColWidth(0), Largeur_Ajustee(g.fontMetrics().horizontalAdvance(QStringLiteral("un nom assez long"))));
    EXPECT_EQ(g.ColWidth(1), 0);
}

// The fitting measures few cells; the width must still be that of the widest cell (within a
// pixel: the fitted width has a margin of ten), whatever
// the texts hold: many long narrow texts beside one short wide one, kerned pairs, a tab, a
// ligature, Greek, combining accents, characters outside the common scripts and a surrogate pair.
TEST_F(OutilsGrilleTest, ColumnFittingFindsTheWidestCell) {
    const std::vector<std::vector<const char*>> colonnes = {
        {"WWWWWW", "iiiiiiiiiiiiiiiiiiiiiii", "lllllllllllllllllllllllll", "i.i.i.i.i.i.i.i.i.i.i.i"},
        {"AVAVAVAVAVAV", "VAVAVAVAVAVAV", "AVAVAVAVAVA", "Ta Ta Ta To To"},
        {"a\tb", "abcdefgh", "ab"},
        {"ﬁﬁﬁﬁﬁﬁ", "fifififi", "ﬀﬀﬀﬀ"},
        {"α-pinène", "β-naphtol", "ω-3 acide gras", "alpha-pinene"},
        {"e\u0301e\u0301e\u0301e\u0301e\u0301", "éééé", "eeeeee"},
        {"中文名称", "カタカナ", "一二三四五", "abcdefghijk"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "xx", "\xF0\x9D\x90\x80\xF0\x9D\x90\x80\xF0\x9D\x90\x80"},
    };
    GrilleTable g;
    const int lignes = 600;
    g.setCols(int(colonnes.size()));
    g.setRows(lignes);
    for (int c = 0; c < int(colonnes.size()); ++c)
        for (int r = 0; r < lignes; ++r)
            g.setTextMatrix(r, c, QString::fromUtf8(colonnes[size_t(c)][size_t(r) % colonnes[size_t(c)].size()]) +
                                      (r % 7 == 0 ? QString() : QString::number(r % 3)));
    Ajuster_Colonnes(&g, 0, g.Cols() - 1);
    const QFontMetrics fm(g.font());
    for (int c = 0; c < g.Cols(); ++c) {
        int plusLarge = 0;
        for (int r = 0; r < lignes; ++r) plusLarge = std::max(plusLarge, fm.horizontalAdvance(g.TextMatrix(r, c)));
        EXPECT_LE(g.ColWidth(c), Largeur_Ajustee(plusLarge)) << "column " << c << ": " << colonnes[size_t(c)][0];
        EXPECT_GE(g.ColWidth(c), Largeur_Ajustee(plusLarge - 1)) << "column " << c << ": " << colonnes[size_t(c)][0];
    }
}

// A column of a table read from a file holds the same few strings many times over (equal
// values share one string) beside values all different; the fitted widths are those of
// measuring every cell, in the model grid and in the item grid alike, and a change made to
// a shared value after a first fitting is seen by the next one.
TEST_F(OutilsGrilleTest, ColumnFittingOverSharedValuesIsThatOfMeasuringEveryCell) {
    const std::vector<QString> partages = liste({"3", "F1", "274 640D", "P001 IBC02 R001", "WWW", "i", ""});
    const int lignes = 700, colonnes = 5;
    GrilleTable g;
    Grille items;
    g.setCols(colonnes);
    g.setRows(lignes);
    items.setCols(colonnes);
    items.setRows(lignes);
    auto poser = [&](int r, int c, const QString& t) {
        g.setTextMatrix(r, c, t);
        items.setTextMatrix(r, c, t);
    };
    const QStringList titres = {QStringLiteral("N° ONU (1)"), QStringLiteral("Nom et description (2)"), QStringLiteral("Classe (3a)"),
                                QStringLiteral("C"), QStringLiteral("D")};
    for (int c = 0; c < colonnes; ++c) poser(0, c, titres[c]);
    for (int r = 1; r < lignes; ++r) {
        poser(r, 0, QString::number(1000 + r * 7 % 2500));                              // all different
        poser(r, 1, QStringLiteral("MATIERE DE SYNTHESE N") + QString::number(r));     // all different, long
        poser(r, 2, partages[size_t(r) % partages.size()]);                             // a few shared strings
        poser(r, 3, partages[size_t(r * 3) % partages.size()]);                         // shared, wider than the title
        // Texts of one length, each its own string, one of them much wider than the others.
        poser(r, 4, QString(8, r == lignes - 50 ? u'W' : u'i'));
    }
    const auto attendues = [&](const auto& grille) {
        const QFontMetricsF fm(grille.font());
        std::vector<double> l;
        for (int c = 0; c < colonnes; ++c) {
            double plusLarge = 0;
            for (int r = 0; r < lignes; ++r) plusLarge = std::max(plusLarge, fm.horizontalAdvance(grille.TextMatrix(r, c)));
            l.push_back(Largeur_Ajustee(qRound(plusLarge)));
        }
        return l;
    };
    const auto obtenues = [&](const auto& grille) {
        std::vector<double> l;
        for (int c = 0; c < colonnes; ++c) l.push_back(grille.ColWidth(c));
        return l;
    };
    Ajuster_Colonnes(&g, 0, colonnes - 1);
    Ajuster_Colonnes(&items, 0, colonnes - 1);
    EXPECT_EQ(obtenues(g), attendues(g));
    EXPECT_EQ(obtenues(items), attendues(items));
    // One shared value made wider in one row only: the next fitting finds it.
    g.setTextMatrix(5, 2, partages[0] + QStringLiteral(" WWWWWWWWWWWWWWWWWWWWWWWW"));
    Ajuster_Colonnes(&g, 0, colonnes - 1);
    EXPECT_EQ(obtenues(g), attendues(g));
    EXPECT_GT(g.ColWidth(2), g.ColWidth(3));
    // A column of texts of one length only, each its own string, the widest among the last.
    GrilleTable u;
    u.setCols(1);
    u.setRows(3000);
    for (int r = 0; r < u.Rows(); ++r) u.setTextMatrix(r, 0, QString(8, r == u.Rows() - 10 ? u'W' : u'i'));
    Ajuster_Colonnes(&u, 0, 0);
    EXPECT_EQ(u.ColWidth(0), Largeur_Ajustee(qRound(QFontMetricsF(u.font()).horizontalAdvance(QStringLiteral("WWWWWWWW")))));
}

// A long table's cells are estimated in parts side by side, the cells whose characters the
// first rows did not show left to the end: the fitted widths are still those of measuring
// every cell, whether the widest cell stands in the first rows, in a later part, holds
// characters (ASCII or not) first seen there, or is a value many cells share.
TEST_F(OutilsGrilleTest, ALongTableIsFittedAsMeasuringEveryCell) {
    const int lignes = 20000;
    const QString partagee = QStringLiteral("P001 IBC02 R001");
    GrilleTable g;
    g.setCols(5);
    g.setRows(lignes);
    for (int r = 0; r < lignes; ++r) {
        g.setTextMatrix(r, 0, QStringLiteral("MATIERE DE SYNTHESE N") + QString::number(r));
        // Characters first seen past the first rows, the widest near the end.
        g.setTextMatrix(r, 1, r < 5000 ? QStringLiteral("abc") : r == lignes - 3 ? QStringLiteral("WWMMQ@%&") : QStringLiteral("xyz%1").arg(r % 10));
        // Texts beyond ASCII only in a later part, one of them the widest.
        g.setTextMatrix(r, 2, r == 13001 ? QStringLiteral("ÉÆŒΩЖ ÉÆŒΩЖ") : r % 2 ? QStringLiteral("é%1").arg(r % 100) : QStringLiteral("e"));
        // The widest cell among the first rows.
        g.setTextMatrix(r, 3, r == 7 ? QStringLiteral("WWWWWWWWWWWW") : QString::number(r));
        // One value shared by many rows, widest, first met in the middle.
        g.setTextMatrix(r, 4, r >= 10000 && r % 3 == 0 ? partagee : QStringLiteral("i"));
    }
    const QFontMetricsF fm(g.font());
    const auto verifier = [&](const char* apres) {
        Ajuster_Colonnes(&g, 0, g.Cols() - 1);
        for (int c = 0; c < g.Cols(); ++c) {
            double plusLarge = 0;
            for (int r = 0; r < lignes; ++r) plusLarge = std::max(plusLarge, fm.horizontalAdvance(g.TextMatrix(r, c)));
            EXPECT_EQ(g.ColWidth(c), Largeur_Ajustee(qRound(plusLarge))) << "column " << c << ", " << apres;
        }
    };
    verifier("as filled");
    // The rows shuffled (as a sort leaves them: the cells are read in the order they lie in
    // memory, no longer that of the rows), the widest cells moved to the first rows.
    std::vector<int> ordre(static_cast<size_t>(lignes));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::mt19937 hasard(5);
    std::shuffle(ordre.begin(), ordre.end(), hasard);
    std::swap(*std::find(ordre.begin(), ordre.end(), lignes - 3), ordre[0]);
    g.Reordonner(ordre);
    ASSERT_EQ(g.TextMatrix(0, 1), QStringLiteral("WWMMQ@%&"));
    verifier("shuffled");
}

TEST_F(OutilsGrilleTest, ListesEnOrdreNumerique) {
    struct Cas {
        std::vector<QString> avant, apres;
    };
    const std::vector<Cas> cas = {
        {liste({"R1", "R10", "R2"}), liste({"R1", "R2", "R10"})},
        {liste({"R1", "R10", "R11", "R2", "R3"}), liste({"R1", "R2", "R3", "R10", "R11"})},
        {liste({"10", "9"}), liste({"9", "10"})},
        // R2.5 is examined as 2 and compared as 2.5: it is not moved after R2.
        {liste({"sans", "R3", "R2.5", "R2"}), liste({"sans", "R2.5", "R2", "R3"})},
        {liste({"S2", "R5", "R4"}), liste({"S2", "R4", "R5"})},
    };
    for (const Cas& c : cas) {
        QComboBox combo;
        for (size_t i = 0; i < c.avant.size(); ++i) combo.addItem(c.avant[i], int(i));
        Tri_Liste_Numerique(&combo);
        std::vector<QString> obtenu;
        for (int i = 0; i < combo.count(); ++i) {
            obtenu.push_back(combo.itemText(i));
            // Item data follow their entries.
            EXPECT_EQ(c.avant[size_t(combo.itemData(i).toInt())], combo.itemText(i));
        }
        EXPECT_EQ(obtenu, c.apres);
    }
    QListWidget l;
    for (const char* s : {"P10", "P2"}) l.addItem(QString::fromUtf8(s));
    l.item(0)->setCheckState(Qt::Checked);
    Tri_Liste_Numerique(&l);
    EXPECT_EQ(l.item(1)->text(), QStringLiteral("P10"));
    EXPECT_EQ(l.item(1)->checkState(), Qt::Checked);
}

TEST_F(OutilsGrilleTest, TriDeBlocDeLaGrilleTable) {
    GrilleTable g;
    remplir(g, {{QStringLiteral("b"), QStringLiteral("10")}, {QStringLiteral("a"), QStringLiteral("9")}, {QStringLiteral("C"), QStringLiteral("x")}});
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(3);
    g.setSort(5);
    EXPECT_EQ(noms(g), liste({"a", "b", "C"}));
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(3);
    g.setSort(3);  // numeric: "x" reads as 0
    EXPECT_EQ(noms(g), liste({"C", "a", "b"}));
    g.setRow(3);
    g.setCol(0);
    g.setRowSel(1);
    g.setSort(6);
    EXPECT_EQ(noms(g), liste({"C", "b", "a"}));
}
