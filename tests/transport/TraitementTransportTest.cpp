// The rules on rows of texts: sort order, codes of a cell, filters and the global replace
// written to a table file.
#include "KordavinTest.h"
#include "DisquePlein.h"

#include "platform/ini.h"
#include "transport/Traitement_Transport.h"

#include <QFile>

namespace {

// A row with every cell empty but the ones listed, so a test names just the columns it is about.
// The column index goes straight to operator[], with no bounds check, and must stay below
// kColonnesTransport.
LigneTransport ligne(std::initializer_list<std::pair<int, const char*>> cellules) {
    LigneTransport l(kColonnesTransport);
    for (auto [c, t] : cellules) l[size_t(c)] = QString::fromUtf8(t);
    return l;
}

// Sorts the rows and gives each back as text, "UN number/cell", so an expected order reads at a
// glance. The sort returns row indices, not rows. A colonne of 0 stands for "show the packing
// group" (column 4), so column 0 cannot itself be asked for after the slash.
std::vector<QString> ordonner(ModeTransport mode, int k, const std::vector<LigneTransport>& lignes, int colonne = 0) {
    // The return type is spelled out because a lambda would otherwise return a copy of the row on
    // each access.
    const auto ordre = Ordre_Tri_Transport(mode, k, int(lignes.size()), [&](int i) -> const LigneTransport& { return lignes[size_t(i)]; });
    std::vector<QString> res;
    for (int i : ordre) res.push_back(lignes[size_t(i)][0] + u'/' + lignes[size_t(i)][size_t(colonne == 0 ? 4 : colonne)]);
    return res;
}

}  // namespace

class TraitementTransportTest : public KordavinTest {};

TEST_F(TraitementTransportTest, SortOrders) {
    // UN number, then packing group none, I, II, III.
    const std::vector<LigneTransport> l = {ligne({{0, "1090"}, {4, "II"}}), ligne({{0, "1090"}}), ligne({{0, "1005"}, {4, "III"}}),
                                           ligne({{0, "1090"}, {4, "I"}})};
    // The UN number decides before the group: 1005/III comes first although III is the highest
    // group here. Among the three 1090 rows the one with no group leads.
    EXPECT_EQ(ordonner(ModeTransport::Route, 0, l),
              (std::vector<QString>{"1005/III", "1090/", "1090/I", "1090/II"}));
    // A text column: case aside, then the UN number as a number (8000 after 1090).
    const std::vector<LigneTransport> t = {ligne({{0, "8000"}, {6, "ab"}}), ligne({{0, "3000"}, {6, "x"}}),
                                           ligne({{0, "1090"}, {6, "AB"}}), ligne({{0, "0004"}, {6, "x"}})};
    // "AB" and "ab" tie, so 1090 goes before 8000 although it was given later; the two "x" rows
    // then follow by number. The texts show the cells as they stand, so 0004 keeps its zeros
    // whatever the sort makes of them.
    EXPECT_EQ(ordonner(ModeTransport::Mer, 6, t, 6), (std::vector<QString>{"1090/AB", "8000/ab", "0004/x", "3000/x"}));
    // Air, by class: UN number, then packing group.
    const std::vector<LigneTransport> a = {ligne({{0, "1230"}, {2, "3"}, {4, "II"}}), ligne({{0, "1090"}, {2, "3"}, {4, "III"}}),
                                           ligne({{0, "1090"}, {2, "3"}, {4, "II"}}), ligne({{0, "1789"}, {2, "8"}, {4, "II"}})};
    // The class is sorted on but not shown: the first three rows are of class 3, the last of class
    // 8. The two 1090 rows arrive as III then II and must be swapped by their group.
    EXPECT_EQ(ordonner(ModeTransport::Air, 2, a), (std::vector<QString>{"1090/II", "1090/III", "1230/II", "1789/II"}));
    // With no row the count is 0, and the accessor has no valid index to be called with.
    EXPECT_TRUE(ordonner(ModeTransport::Air, 2, {}).empty());
    // The hidden keys.
    EXPECT_EQ(Cle_Tri_Transport(ModeTransport::Route, 0, l[0]), QStringLiteral("1090,2"));
    // Sorted on a text column, the key starts with the cell in capitals. The number after it is
    // hexadecimal: 4 x 256 + 4 x 16 + 2 = 1090. Underscores before it bring it to six places here.
    EXPECT_EQ(Cle_Tri_Transport(ModeTransport::Route, 6, t[2]), QStringLiteral("AB___442"));
    // The air key by class is a plain chain: class "3", UN number "1230", group "II" as written,
    // not as a digit.
    EXPECT_EQ(Cle_Tri_Transport(ModeTransport::Air, 2, a[0]), QStringLiteral("31230II"));
    EXPECT_EQ(Cle_Tri_Transport(ModeTransport::Route, 0, l[1]), QStringLiteral("1090,0"));
    // A group that is none of I, II, III gets 4 and so sorts after III, while a missing one gets 0
    // and sorts before I.
    EXPECT_EQ(Cle_Tri_Transport(ModeTransport::Route, 0, ligne({{0, "1090"}, {4, "IV"}})), QStringLiteral("1090,4"));
    // By another column in air mode: the cell "A1", then "1090", then the class "3". This row has
    // no packing group, and nothing stands in its place in the key.
    EXPECT_EQ(Cle_Tri_Transport(ModeTransport::Air, 6, ligne({{0, "1090"}, {2, "3"}, {6, "A1"}})), QStringLiteral("A110903"));
    // The packing group's digit: none 0, I to III 1 to 3, anything else 4.
    const std::pair<const char*, int> groupes[] = {{"", 0}, {"I", 1}, {"II", 2}, {"III", 3}, {"IIII", 4}, {"i", 4},
                                                   {"IV", 4}, {" I", 4}, {"II ", 4}, {"x", 4}};
    // The match is exact: a small letter or a space on either side makes the group unknown, hence
    // 4 for "i", " I" and "II ".
    for (const auto& [g, chiffre] : groupes) EXPECT_EQ(Chiffre_Groupe(QString::fromLatin1(g)), chiffre) << g;
}

TEST_F(TraitementTransportTest, RowsAlreadyInOrderStayAndOneRowOutOfPlaceMoves) {
    struct Cas {
        const char* nom;
        ModeTransport mode;
        int k;
        std::vector<LigneTransport> lignes;
        // The row index expected at each place, not the place of each row: {1, 2, 0} puts row 1
        // first and row 0 last.
        std::vector<int> ordre;
    };
    // Tables already in order, or with one row to move, where a shortcut for sorted input could go
    // wrong. Each pair that must swap agrees on the earlier criteria and differs in a later one:
    // the group, the UN number after an equal text, or the class after an equal text and number.
    const Cas cas[] = {
        {"in order, equal rows keep theirs", ModeTransport::Route, 0,
         {ligne({{0, "1005"}, {4, "III"}}), ligne({{0, "1090"}, {1, "a"}}), ligne({{0, "1090"}, {1, "b"}}),
          ligne({{0, "1090"}, {4, "I"}}), ligne({{0, "1090"}, {4, "II"}})},
         {0, 1, 2, 3, 4}},
        {"the last two differ by packing group only", ModeTransport::Route, 0,
         {ligne({{0, "1005"}}), ligne({{0, "1090"}, {4, "II"}}), ligne({{0, "1090"}, {4, "I"}})},
         {0, 2, 1}},
        {"the first row belongs last", ModeTransport::Route, 0,
         {ligne({{0, "8000"}}), ligne({{0, "1005"}}), ligne({{0, "1090"}})},
         {1, 2, 0}},
        {"a text in order, letter case aside", ModeTransport::Mer, 6,
         {ligne({{0, "1090"}, {6, "AB"}}), ligne({{0, "8000"}, {6, "ab"}})},
         {0, 1}},
        {"a text equal, the UN number out of order", ModeTransport::Mer, 6,
         {ligne({{0, "8000"}, {6, "ab"}}), ligne({{0, "1090"}, {6, "AB"}})},
         {1, 0}},
        {"air: all equal but the class", ModeTransport::Air, 6,
         {ligne({{0, "1090"}, {2, "8"}, {6, "x"}}), ligne({{0, "1090"}, {2, "3"}, {6, "x"}})},
         {1, 0}},
        {"one row", ModeTransport::Air, 6, {ligne({{0, "1090"}})}, {0}},
        {"no row", ModeTransport::Route, 0, {}, {}},
    };
    for (const Cas& c : cas) {
        const auto ordre = Ordre_Tri_Transport(c.mode, c.k, int(c.lignes.size()),
                                               [&](int i) -> const LigneTransport& { return c.lignes[size_t(i)]; });
        EXPECT_EQ(ordre, c.ordre) << c.nom;
    }
}

// A long table's sort keys are made in parts side by side. The order must be the one two rows
// alone are put in: for each neighbour pair of the result, the first is not after the second,
// and rows the sort holds equal keep the order they had (checked on every mode, on the UN
// number and on text columns, with many ties).
TEST_F(TraitementTransportTest, ALongTableSortsAsEachPairOfItsRowsAlone) {
    const char* const groupes[] = {"", "I", "II", "III", "x"};
    // Chosen for the text comparison: "A" and "a" tie once case is put aside, "é" lies outside
    // ASCII, "" is an empty cell, and "b1 " differs from "B1" by a trailing space.
    const char* const textes[] = {"b", "A", "a", "é", "", "B1", "b1 ", "Z"};
    std::vector<LigneTransport> lignes;
    for (int i = 0; i < 20000; ++i) {
        LigneTransport l(kColonnesTransport);
        // 7919 is one more than a multiple of 37, so the numbers run 1000, 1001 ... 1036 and start
        // again at row 37. Each is borne by about 540 rows, which gives the ties. The largest
        // product, 19999 x 7919, still fits in an int.
        l[0] = QString::number(1000 + (i * 7919) % 37);
        for (int c = 1; c < kChampsTransport; ++c) l[size_t(c)] = QString::fromUtf8(textes[(i * (c + 5) / 3) % 8]);
        // Set after the loop above, which also fills column 4. The group changes every 7 rows and
        // repeats after 35; as 35 and 37 share no factor, every UN number meets every group.
        l[4] = QString::fromLatin1(groupes[(i / 7) % 5]);
        lignes.push_back(std::move(l));
    }
    // Takes pointers, so that the long table and the pairs drawn from it are sorted through the
    // same call without copying rows.
    const auto ordre = [](ModeTransport m, int k, const std::vector<const LigneTransport*>& v) {
        return Ordre_Tri_Transport(m, k, int(v.size()), [&](int i) -> const LigneTransport& { return *v[size_t(i)]; });
    };
    for (const ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air})
        for (const int k : {0, 1, 2, 6}) {
            std::vector<const LigneTransport*> toutes;
            // The addresses are taken once the table is complete: a push_back on lignes could move
            // its rows and leave them dangling.
            for (const LigneTransport& l : lignes) toutes.push_back(&l);
            const std::vector<int> o = ordre(m, k, toutes);
            ASSERT_EQ(o.size(), lignes.size());
            // The result must hold each index from 0 to 19999 exactly once. The asserts stop the
            // test on a lost, doubled or out-of-range index before the loop below uses the indices
            // to reach rows.
            std::vector<int> vus(o);
            std::sort(vus.begin(), vus.end());
            for (size_t i = 0; i < vus.size(); ++i) ASSERT_EQ(vus[i], int(i));
            // At most five bad pairs are reported for each mode and column.
            int fautes = 0;
            for (size_t i = 1; i < o.size() && fautes < 5; ++i) {
                const LigneTransport* x = &lignes[size_t(o[i - 1])];
                const LigneTransport* y = &lignes[size_t(o[i])];
                // A result of {0, 1} says that x may stand before y: it is smaller, or the two are
                // equal.
                const bool xPuisY = ordre(m, k, {x, y}) == std::vector<int>{0, 1};
                // Equal rows stay put whichever way round they are given, so both calls return {0,
                // 1}. Different rows give {1, 0} in one of the two.
                const bool egaux = xPuisY && ordre(m, k, {y, x}) == std::vector<int>{0, 1};
                // Two faults are possible: the pair is in the wrong order, or it ties and the row
                // that came later in the table now stands first.
                if (!xPuisY || (egaux && o[i - 1] > o[i])) {
                    ++fautes;
                    ADD_FAILURE() << "mode " << int(m) << ", column " << k << ", rows " << o[i - 1] << " then " << o[i];
                }
            }
        }
}

TEST_F(TraitementTransportTest, ACellTheSortDoesNotReadChangesNeitherKeyNorOrder) {
    // Rows that differ in every column, and the same rows with one column changed everywhere.
    std::vector<LigneTransport> lignes;
    const char* const groupes[] = {"", "I", "II", "III", "x"};
    for (int i = 0; i < 10; ++i) {
        LigneTransport l(kColonnesTransport);
        // (i * 7) % 5 gives 0, 2, 4, 1, 3 and repeats, and the group below repeats every five rows
        // too. Rows i and i + 5 thus share number and group, and a column read by mistake could
        // decide between them.
        l[0] = QString::number(1000 + (i * 7) % 5);
        for (int c = 1; c < kChampsTransport; ++c) l[size_t(c)] = QString::number((i * (c + 3)) % 4) + u'c';
        l[4] = QString::fromLatin1(groupes[i % 5]);
        lignes.push_back(l);
    }
    const auto ordre = [](ModeTransport m, int k, const std::vector<LigneTransport>& v) {
        return Ordre_Tri_Transport(m, k, int(v.size()), [&](int i) -> const LigneTransport& { return v[size_t(i)]; });
    };
    for (ModeTransport m : {ModeTransport::Route, ModeTransport::Mer, ModeTransport::Air})
        for (int k = 0; k < kChampsTransport; ++k)
            for (int c = 1; c < kChampsTransport; ++c) {
                // A column the sort says it reads may change the order, so it is left out. Column
                // 0 is never tried: the loop starts at 1.
                if (Tri_Lit_Colonne(m, k, c)) continue;
                std::vector<LigneTransport> changees = lignes;
                // The new texts fall from "9z" to "0z" as the rows go down. If the sort did read
                // the column, a tied pair such as rows 0 and 5 ("9z" and "4z") would change
                // places.
                for (size_t i = 0; i < changees.size(); ++i) changees[i][size_t(c)] = QString::number(9 - int(i)) + u'z';
                EXPECT_EQ(ordre(m, k, changees), ordre(m, k, lignes)) << int(m) << " " << k << " " << c;
                for (size_t i = 0; i < lignes.size(); ++i)
                    EXPECT_EQ(Cle_Tri_Transport(m, k, changees[i]), Cle_Tri_Transport(m, k, lignes[i])) << int(m) << " " << k << " " << c;
            }
    // What the sort reads: the UN number and packing group always, the column sorted on.
    EXPECT_TRUE(Tri_Lit_Colonne(ModeTransport::Route, 0, 4));
    EXPECT_TRUE(Tri_Lit_Colonne(ModeTransport::Route, 6, 6));
    // In air mode the class is read even when sorting on another column: it ends the key "A110903"
    // above. By road it is not.
    EXPECT_TRUE(Tri_Lit_Colonne(ModeTransport::Air, 6, 2));
    EXPECT_FALSE(Tri_Lit_Colonne(ModeTransport::Route, 6, 2));
}

TEST_F(TraitementTransportTest, CodesAreWholeCodes) {
    struct Cas {
        const char* action;
        const char* cellule;
        // The code to look for. When empty, Remplacer takes the whole cell: "anything here"
        // becomes "N".
        const char* ancien;
        const char* nouveau;
        const char* resultat;
    };
    // Ajouter puts the cell in order, numbers by value (TP2 before TP10), even when the code is
    // already there, and finds it there whatever its case. Remplacer and Supprimer mind the case
    // and leave the order alone. Remplacer changes the first match and no other: "P001 P001" gives
    // "P002 P001". Runs of spaces come out as one.
    const Cas cas[] = {
        {"Ajouter", "TP10 TP1", "", "TP2", "TP1 TP2 TP10"},
        {"Ajouter", "TP10 TP1", "", "tp1", "TP1 TP10"},
        {"Ajouter", "", "", "V1", "V1"},
        {"Remplacer", "LP01 P001 IBC02", "P001", "P002", "LP01 P002 IBC02"},
        {"Remplacer", "P001 P001", "P001", "P002", "P002 P001"},
        {"Remplacer", "V12 V1", "V1", "X", "V12 X"},
        {"Remplacer", "anything here", "", "N", "N"},
        {"Remplacer", "a b", "c", "d", "a b"},
        {"Remplacer", "a  b c", "b", "", "a c"},
        {"Supprimer", "P001 IBC02 LP01", "IBC02", "", "P001 LP01"},
        {"Supprimer", "V12 V1", "V1", "", "V12"},
        {"Supprimer", "V1", "V1", "", ""},
        {"Supprimer", "tp1", "TP1", "", "tp1"},
        // A code of several words (a quantity) matches the same words standing together.
        {"Ajouter", "1 L", "", "1 L", "1 L"},
        {"Ajouter", "1 L", "", "1 l", "1 L"},
        {"Ajouter", "", "", " 1   L ", "1 L"},
        {"Remplacer", "5 L", "5 L", "1 L", "1 L"},
        {"Remplacer", "LQ7 5  L 5 L", "5 L", "1 L", "LQ7 1 L 5 L"},
        {"Remplacer", "5 L", " 5   L ", "1  L", "1 L"},
        {"Remplacer", "15 L", "5 L", "1 L", "15 L"},
        {"Remplacer", "5 LX", "5 L", "1 L", "5 LX"},
        {"Remplacer", "5 l", "5 L", "1 L", "5 l"},
        {"Remplacer", "L 5", "5 L", "1 L", "L 5"},
        {"Remplacer", "5 E1 L", "5 L", "1 L", "5 E1 L"},
        {"Remplacer", "E1 5 L", "E1 5", "", "L"},
        {"Supprimer", "LQ7 5 L E1", "5 L", "", "LQ7 E1"},
        {"Supprimer", "5 L", "5 L", "", ""},
        {"Supprimer", "5", "5 L", "", "5"},
    };
    for (const Cas& c : cas) {
        ParametresRemplacement p;
        // Any word other than the first two, a misspelt one included, runs as Supprimer.
        p.action = QString::fromLatin1(c.action) == QLatin1String("Ajouter")     ? ActionRemplacement::Ajouter
                   : QString::fromLatin1(c.action) == QLatin1String("Remplacer") ? ActionRemplacement::Remplacer
                                                                                 : ActionRemplacement::Supprimer;
        p.ancienCode = QString::fromLatin1(c.ancien);
        p.nouveauCode = QString::fromLatin1(c.nouveau);
        EXPECT_EQ(Cellule_Remplacee(p, QString::fromLatin1(c.cellule)), QString::fromLatin1(c.resultat))
            << c.action << " " << c.cellule << " " << c.ancien;
    }
    ParametresRemplacement aucune;
    aucune.action = ActionRemplacement::Aucune;
    // Even with no action the cell comes back without its outer spaces.
    EXPECT_EQ(Cellule_Remplacee(aucune, QStringLiteral(" a ")), QStringLiteral("a"));
}

TEST_F(TraitementTransportTest, Filters) {
    const LigneTransport l = ligne({{0, "1090"}, {2, "3"}, {4, "II"}, {13, "TU15 TE19"}});
    // Each check starts from fresh parameters and sets just the filter it is about; as the first
    // check shows, the defaults let the row pass.
    auto passe = [&](auto regler, const LigneTransport& x) {
        ParametresRemplacement p;
        regler(p);
        return Passe_Filtres(p, x);
    };
    EXPECT_TRUE(passe([](auto&) {}, l));
    EXPECT_TRUE(passe([](auto& p) { p.inclus = QStringLiteral("1005 1090"); }, l));
    // The list holds whole numbers: "109" does not stand for 1090.
    EXPECT_FALSE(passe([](auto& p) { p.inclus = QStringLiteral("109"); }, l));
    // A number both included and excluded is refused: exclusion wins.
    EXPECT_FALSE(passe([](auto& p) { p.inclus = p.exclus = QStringLiteral("1090"); }, l));
    // A list of spaces counts as no list. The condition at the end of this test follows the same
    // rule.
    EXPECT_TRUE(passe([](auto& p) { p.exclus = QStringLiteral("   "); }, l));
    EXPECT_TRUE(passe([](auto& p) { p.filtreClasse = true; p.classe = QStringLiteral("3"); }, l));
    // The class is compared with the whole cell, so "3 (6.1)" is not class 3.
    EXPECT_FALSE(passe([](auto& p) { p.filtreClasse = true; p.classe = QStringLiteral("3"); }, ligne({{0, "1"}, {2, "3 (6.1)"}})));
    // The three flags stand for I, II and III in that order; here II alone is ticked.
    auto groupeII = [](auto& p) { p.filtreGroupe = true; p.groupes = {false, true, false}; };
    EXPECT_TRUE(passe(groupeII, l));
    EXPECT_FALSE(passe(groupeII, ligne({{0, "1"}, {4, "III"}})));
    EXPECT_FALSE(passe(groupeII, ligne({{0, "1"}, {4, "I"}})));
    // The group filter turns away just the groups it knows and that are not ticked. A cell such as
    // "-", or an empty one, passes.
    EXPECT_TRUE(passe(groupeII, ligne({{0, "1"}, {4, "-"}})));
    EXPECT_TRUE(passe(groupeII, ligne({{0, "1"}})));
    // One of the listed codes in the cell is enough, but it must be a whole code: TE19 passes, TE1
    // does not, and neither does an empty cell.
    auto condition = [](auto& p) { p.condition = QStringLiteral("TU15 TE19"); p.colonneCondition = 13; };
    EXPECT_TRUE(passe(condition, ligne({{0, "1"}, {13, "TE19"}})));
    EXPECT_FALSE(passe(condition, ligne({{0, "1"}, {13, "TE1"}})));
    EXPECT_FALSE(passe(condition, ligne({{0, "1"}})));
    EXPECT_TRUE(passe([](auto& p) { p.condition = QStringLiteral("  "); }, ligne({{0, "1"}})));
}

TEST_F(TraitementTransportTest, GlobalReplaceWritesOnceRenamesAndSkipsTakenNames) {
    // Three road entries of UN 1090: II and III with TP1, and II with TP2.
    const QString f = ecrireFichier(QStringLiteral("ADR.clp"),
                                    "[1090-II-TP1]\r\nCol1=a\r\nCol2=3\r\nCol4=II\r\nCol13=TP1\r\nAutre=garde\r\n"
                                    "[1090-III-TP1]\r\nCol1=b\r\nCol2=3\r\nCol4=III\r\nCol13=TP1\r\n"
                                    "[1090-II-TP2]\r\nCol1=c\r\nCol2=3\r\nCol4=II\r\nCol13=TP2\r\n");
    // The same values as in the file, in the same order. An entry's name is made of columns 0, 4
    // and 13, so changing column 4 means a new name.
    std::vector<LigneTransport> lignes = {ligne({{0, "1090"}, {1, "a"}, {2, "3"}, {4, "II"}, {13, "TP1"}}),
                                          ligne({{0, "1090"}, {1, "b"}, {2, "3"}, {4, "III"}, {13, "TP1"}}),
                                          ligne({{0, "1090"}, {1, "c"}, {2, "3"}, {4, "II"}, {13, "TP2"}})};
    // Reads lignes by reference, so the cells updated further down are what the last replace sees.
    auto acces = [&](int i) -> const LigneTransport& { return lignes[size_t(i)]; };
    ParametresRemplacement p;
    p.action = ActionRemplacement::Remplacer;
    p.colonne = 4;
    p.ancienCode = QStringLiteral("II");
    p.nouveauCode = QStringLiteral("III");
    // The counter runs on through the whole program, so the test compares it before and after. The
    // rename and its new values must reach the disk in one write.
    const quint64 avant = IniFile::ecrituresDisque();
    const ResultatRemplacement r = Remplacer_Transport(ModeTransport::Route, f, 3, acces, p);
    EXPECT_EQ(IniFile::ecrituresDisque() - avant, 1u);
    ASSERT_TRUE(r.ecrit);
    // 1090-II-TP1 would become 1090-III-TP1, which the second entry bears: left alone.
    ASSERT_EQ(r.ignorees.size(), 1);
    EXPECT_EQ(r.ignorees[0], QStringLiteral("1090-II-TP1 → 1090-III-TP1"));
    ASSERT_EQ(r.lignes.size(), 1u);
    // A changed row is given as its index and the new text of its cell. Row 1 is absent: it holds
    // III, not II.
    EXPECT_EQ(r.lignes[0].first, 2);
    // The renamed entry keeps its place in the file, and the next line shows that its other keys
    // went with it.
    EXPECT_EQ(IniFile::sections(f), (QStringList{"1090-II-TP1", "1090-III-TP1", "1090-III-TP2"}));
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("1090-III-TP2"), QStringLiteral("Col1")), QStringLiteral("c"));
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("1090-II-TP1"), QStringLiteral("Autre")), QStringLiteral("garde"));

    // A column outside the name: only its key is written, the name stays.
    p.action = ActionRemplacement::Ajouter;
    p.colonne = 2;
    p.nouveauCode = QStringLiteral("6.1");
    // Two rows and not three: lignes[2] still holds II, while its entry is now called
    // 1090-III-TP2.
    const ResultatRemplacement r2 = Remplacer_Transport(ModeTransport::Route, f, 2, acces, p);
    ASSERT_TRUE(r2.ecrit);
    EXPECT_EQ(r2.lignes.size(), 2u);
    EXPECT_EQ(IniFile::lire(f, QStringLiteral("1090-III-TP1"), QStringLiteral("Col2")), QStringLiteral("3 6.1"));

    // (The rows as the window holds them after both replaces: each write is checked against
    // the row's values.)
    for (const auto& [i, cellule] : r.lignes) lignes[size_t(i)][4] = cellule;
    // Row indices again, this time for column 2. Without these updates the refusal below could
    // come from stale values and not from the full disk.
    for (const auto& [i, cellule] : r2.lignes) lignes[size_t(i)][2] = cellule;
    // A full disk: nothing written, no row to change.
    const QByteArray octets = lireOctets(f);
    p.nouveauCode = QStringLiteral("9");
    {
        // The inner block ends the full disk before the file is read again.
        DisquePlein plein(32);
        const ResultatRemplacement r3 = Remplacer_Transport(ModeTransport::Route, f, 3, acces, p);
        EXPECT_FALSE(r3.ecrit);
        EXPECT_TRUE(r3.lignes.empty());
    }
    EXPECT_EQ(lireOctets(f), octets);
    // Also shows that the bytes compared above are not two empty reads.
    EXPECT_TRUE(octets.endsWith("\r\n"));
}

// The rows the window shows may not be the file's entries under the names their values make:
// a header written otherwise than its values ("TP2TP8" for "TP2 TP8"), a last value cut by a
// copy that stopped (part of the name), an entry another user removed since the table was read.
// The global replace writes none of them, adds no entry, and names each; a damaged value of an
// entry that the replace leaves as it is is not named.
TEST_F(TraitementTransportTest, AGlobalReplaceAddsNoEntryAndWritesNoneNotFoundUnderItsName) {
    // A road entry with its thirteen keys.
    auto entree = [](const QByteArray& entete, const QByteArray& groupe, const QByteArray& col9, const QByteArray& col13) {
        // The entry has no line break after its last value. The callers add it, except for the cut
        // entry, which needs to end in mid-line.
        return "[" + entete + "]\r\nCol1=x\r\nCol2=3\r\nCol3=F1\r\nCol4=" + groupe +
               "\r\nCol5=3\r\nCol6=274\r\nCol7=1 L\r\nCol8=E2\r\nCol9=" + col9 +
               "\r\nCol10=\r\nCol11=MP19\r\nCol12=T4\r\nCol13=" + col13;
    };
    // The control character in Col9 is the damage. It matters when the entry is written anew, not
    // when another key of it changes.
    const QByteArray sain = entree("1090-II-TP1", "II", "P001\x01", "TP1") + "\r\n";
    // The header runs the two codes together, while the values make the name "1170-II-TP2 TP8",
    // which the file does not have.
    const QByteArray autreNom = entree("1170-II-TP2TP8", "II", "P001", "TP2 TP8") + "\r\n";
    const QByteArray retiree = entree("1789-III-TP4", "III", "P001", "TP4") + "\r\n";
    // The header says TP3 but the value stops at TP, so its values make "1230-II-TP". It must come
    // last in the file: text put after it would run on from the cut value.
    const QByteArray coupee = entree("1230-II-TP3", "II", "P001", "TP");
    struct Cas {
        const char* nom;
        ActionRemplacement action;
        int colonne;
        const char* ancien;
        const char* nouveau;
        // Both lists give names as the values make them, not as the headers stand: "1230-II-TP"
        // and "1170-II-TP2 TP8".
        QStringList gardees, introuvables;
        QByteArray attendu;   // the file after the replace
    };
    // Done on a copy, because replace() changes the array it is called on and sain is needed
    // unchanged in the other cases. Col9 keeps its damage here: one key is written, not the entry.
    const QByteArray sainPlus = QByteArray(sain).replace("Col7=1 L", "Col7=1 L XQ1");
    const std::vector<Cas> cas = {
        {"a key outside the name", ActionRemplacement::Ajouter, 7, "", "XQ1", {"1230-II-TP"}, {"1170-II-TP2 TP8", "1789-III-TP4"},
         sainPlus + autreNom + coupee},
        // 1090-II-TP1 would be filed anew, every value written: its damaged Col9 keeps it whole.
        {"a key of the name", ActionRemplacement::Remplacer, 4, "II", "I", {"1090-II-TP1", "1230-II-TP"}, {"1170-II-TP2 TP8"},
         sain + autreNom + coupee},
        {"an entry the replace leaves as it is", ActionRemplacement::Remplacer, 4, "III", "I", {}, {"1789-III-TP4"},
         sain + autreNom + coupee},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Read with the entry that is removed afterwards, as by another user.
        const QString f = ecrireFichier(QStringLiteral("ADR.clp"), sain + autreNom + retiree + coupee);
        const LectureTransport l = Lire_Table_Transport(ModeTransport::Route, f);
        // All four entries are read, the odd ones included. Row 2 is the one about to vanish from
        // the file.
        ASSERT_EQ(l.nombre(), 4u);
        // The same path, rewritten without 1789-III-TP4. The rows in l date from before, as in a
        // window left open.
        ecrireFichier(QStringLiteral("ADR.clp"), sain + autreNom + coupee);
        ParametresRemplacement p;
        p.action = c.action;
        p.colonne = c.colonne;
        p.ancienCode = QString::fromLatin1(c.ancien);
        p.nouveauCode = QString::fromLatin1(c.nouveau);
        // Four rows are offered though the file now has three entries. The last function tells the
        // replace which cells were damaged when read, by row and column.
        const ResultatRemplacement r = Remplacer_Transport(
            ModeTransport::Route, f, 4, [&](int i) { return l.ligne(size_t(i)); }, p, {},
            [&](int i, int colonne) { return l.celluleAbimee(size_t(i), colonne); });
        // Expected in the last case too, where the file keeps every byte: finding nothing to
        // change is not a failed write.
        ASSERT_TRUE(r.ecrit);
        EXPECT_EQ(r.gardees.join(u'|').toStdString(), c.gardees.join(u'|').toStdString());
        EXPECT_EQ(r.introuvables.join(u'|').toStdString(), c.introuvables.join(u'|').toStdString());
        // The whole file is compared, so an added entry, a moved one or a mended cut value would
        // show.
        EXPECT_EQ(lireOctets(f), c.attendu);
    }
}
