// The model grid: rows and the title row, the current cell and a selection made either way by
// the mouse, the Windows sort codes, colours and alignment as the view reads them.
#include "KordavinTest.h"
#include "Proprietes.h"

#include "platform/GrilleTable.h"
#include "platform/ReserveTextes.h"
#include "platform/RuntimeVB.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <string_view>

namespace {

// A shown grid of 3 columns, a title row and the given data rows (cells separated by Tab).
void remplir(GrilleTable& g, std::initializer_list<const char*> lignes) {
    g.setCols(3);
    g.setFixedRows(1);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Nom"));
    for (const char* l : lignes) g.AddItem(QString::fromUtf8(l));
    g.resize(400, 300);
    g.show();
}

QPoint centre(const GrilleTable& g, int r, int c) {
    return g.visualRect(g.model()->index(r - g.FixedRows(), c)).center();
}

std::vector<QString> colonne(const GrilleTable& g, int c) {
    std::vector<QString> v;
    for (int r = 1; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, c));
    return v;
}

// The rule of a cell's sort, on the sort form `forme` gives: for the generic codes (1, 2), two
// texts that read wholly as numbers (blanks around allowed) as numbers; else the forms, then
// the texts as they are. -1, 0 or 1.
template <typename Forme>
auto regleDeTri(Forme forme) {
    return [forme](const QString& a, const QString& b, int code) {
        bool okA = false, okB = false;
        const double x = a.trimmed().toDouble(&okA), y = b.trimmed().toDouble(&okB);
        if ((code == 1 || code == 2) && okA && okB) return x < y ? -1 : x > y ? 1 : 0;
        const int k = forme(a).compare(forme(b));
        return k != 0 ? k : a.compare(b);
    };
}

// Rows of three cells put into a grid under a title row, sorted with `code` on their first
// `colonnes` cells: their third cells in the grid's order.
std::vector<QString> trieesParLaGrille(const std::vector<std::array<QString, 3>>& lignes, int colonnes, int code) {
    GrilleTable g;
    g.setCols(3);
    g.setFixedRows(1);
    g.setRows(1);
    std::vector<QString> donnees;
    for (const auto& l : lignes) donnees.insert(donnees.end(), l.begin(), l.end());
    g.Remplir(std::move(donnees), 3);
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(g.Rows() - 1);
    g.setColSel(colonnes - 1);
    g.setSort(code);
    return colonne(g, 2);
}

// The same rows sorted by std::stable_sort on `comparer(a, b, code)` (-1, 0, 1) over their
// first `colonnes` cells, descending for the even codes: their third cells.
template <typename Comparer>
std::vector<QString> trieesParLaRegle(std::vector<std::array<QString, 3>> lignes, int colonnes, int code, Comparer comparer) {
    std::stable_sort(lignes.begin(), lignes.end(), [&](const auto& a, const auto& b) {
        for (int c = 0; c < colonnes; ++c)
            if (const int k = comparer(a[size_t(c)], b[size_t(c)], code); k != 0) return code % 2 == 0 ? k > 0 : k < 0;
        return false;
    });
    std::vector<QString> v;
    for (const auto& l : lignes) v.push_back(l[2]);
    return v;
}

}  // namespace

class GrilleTableTest : public KordavinTest {};

TEST_F(GrilleTableTest, LignesEtTitres) {
    GrilleTable g;
    remplir(g, {"a\t1", "b\t2"});
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nom"));
    g.AddItem(QStringLiteral("z\t9"), 1);
    EXPECT_EQ(colonne(g, 0), (std::vector<QString>{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("b")}));
    g.RemoveItem(0);  // a fixed row is never removed
    g.RemoveItem(2);
    EXPECT_EQ(colonne(g, 0), (std::vector<QString>{QStringLiteral("z"), QStringLiteral("b")}));
    EXPECT_EQ(g.TextMatrix(7, 7), QString());
    g.setTextMatrix(7, 7, QStringLiteral("rien"));
    g.Remplir(std::vector<QString>{QStringLiteral("x"), QString(), QString(), QString(), QStringLiteral("y"), QStringLiteral("2"), QStringLiteral("3"),
               QStringLiteral("de trop")},
              4);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Ligne(2).size(), 3u);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
    g.setColWidth(1, 0);
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.ColWidth(1), 0);
    g.setColWidth(1, 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
}

TEST_F(GrilleTableTest, SelectionALaSourisDansLesDeuxSens) {
    GrilleTable g;
    remplir(g, {"a", "b", "c", "d"});
    QSignalSpy clics(&g, &GrilleTable::Click);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre(g, 4, 0));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(clics.count(), 1);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(g, 2, 1));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(g.ColSel(), 0);
    // The right button leaves the selection and tells where it was pressed.
    QSignalSpy appuis(&g, &GrilleTable::MouseDown);
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, centre(g, 1, 0));
    ASSERT_EQ(appuis.count(), 1);
    EXPECT_EQ(appuis.at(0).at(0).toInt(), 2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(clics.count(), 2);
    // A double click on a title.
    QSignalSpy doubles(&g, &GrilleTable::DblClick);
    QHeaderView* h = g.horizontalHeader();
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(g.MouseRow(), 0);
    EXPECT_EQ(g.MouseCol(), 2);
    // Row set by code collapses the selection.
    g.setRow(3);
    EXPECT_EQ(g.RowSel(), 3);
}

TEST_F(GrilleTableTest, CodesDeTriStables) {
    struct Cas {
        int code;
        std::vector<const char*> attendu;
    };
    // Accents and case aside first ("é" sorts as "e"), then the texts as they are.
    const Cas cas[] = {
        {1, {"2", "10", "a", "B", "b", "é"}}, {2, {"é", "b", "B", "a", "10", "2"}}, {3, {"a", "B", "é", "b", "2", "10"}},
        {5, {"10", "2", "a", "B", "b", "é"}}, {6, {"é", "b", "B", "a", "2", "10"}}, {7, {"10", "2", "B", "a", "b", "é"}},
    };
    for (const Cas& c : cas) {
        GrilleTable g;
        remplir(g, {"a", "B", "10", "é", "2", "b"});
        g.setRow(1);
        g.setCol(0);
        g.setRowSel(g.Rows() - 1);
        g.setSort(c.code);
        std::vector<QString> attendu;
        for (const char* t : c.attendu) attendu.push_back(QString::fromUtf8(t));
        EXPECT_EQ(colonne(g, 0), attendu) << c.code;
    }
}

// Long columns of texts that share prefixes, differ by case, accents, "_", a '\0' or by their
// length alone, and hold characters beyond the common scripts (surrogate pairs, U+E000 and
// up), sorted on one and on two columns with each text sort code: the rows come in the order
// of the rule (the sort forms, then the texts; numbers first as numbers for the generic
// codes), rows of equal keys in their first order, whatever prefix all the texts share, and
// however many rows (a long block is sorted in parts side by side).
TEST_F(GrilleTableTest, TriDeLonguesColonnesDeTextesProches) {
    const std::vector<QString> morceaux = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("é"), QStringLiteral("e"),
                                           QStringLiteral("_"), QString(QChar(0)), QStringLiteral("\U0001D400"),
                                           QStringLiteral("\uE000"), QStringLiteral("\uFFFD"), QStringLiteral("1"), QStringLiteral("10"),
                                           QStringLiteral("2"), QStringLiteral(" "), QStringLiteral("z")};
    quint32 graine = 12345;
    const auto suivant = [&] { return (graine = graine * 1103515245u + 12345u) >> 16; };
    // Each text: one of the beginnings given, then up to six pieces.
    const auto texte = [&](const QStringList& debuts) {
        QString t = debuts[qsizetype(suivant() % quint32(debuts.size()))];
        for (quint32 n = suivant() % 7; n > 0; --n) t += morceaux[suivant() % morceaux.size()];
        return t;
    };
    // The rule, cell by cell, as the grid's documentation gives it.
    const auto comparer = regleDeTri([](const QString& t) { return Forme_Tri_Texte(t); });
    // One beginning for all (shared or none), or several that share their first characters
    // between some texts only (longer than what a sort looks at first).
    const QStringList debuts[] = {{QString()}, {QStringLiteral("Composé n°")}, {QStringLiteral("\U0001D400x")},
                                  {QStringLiteral("Reaction mass of "), QStringLiteral("reaction products "), QStringLiteral("Réaction"),
                                   QStringLiteral("Sodium "), QString()}};
    for (const QStringList& debut : debuts)
        for (const int colonnes : {1, 2})
            for (const int code : {1, 2, 5, 6}) {
                std::vector<std::array<QString, 3>> lignes;
                // (Blocks of thousands of rows are sorted in parts side by side.)
                const int n = debut.size() > 1 ? 9000 : 700;
                for (int i = 0; i < n; ++i) lignes.push_back({texte(debut), texte(debut), QString::number(i)});
                ASSERT_EQ(trieesParLaGrille(lignes, colonnes, code), trieesParLaRegle(lignes, colonnes, code, comparer))
                    << debut.join(u'|').toStdString() << " " << colonnes << " " << code;
            }
}

// A long table filled again, then cut short: its old rows go (freed apart from the window's
// work), while the texts of those rows still held elsewhere read as they did, and the new rows
// are whole (the sanitizer build sees any text freed too early or never).
TEST_F(GrilleTableTest, UneLongueTableRempliePuisCoupeeGardeLesTextesTenusAilleurs) {
    GrilleTable g;
    g.setCols(2);
    g.setFixedRows(1);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Nom"));
    const auto remplir = [&](const QString& prefixe, int n) {
        const QString source = QStringLiteral("0123456789").repeated(n / 10 + 1);
        ReserveTextes reserve(qsizetype(n) * 16);
        std::vector<QString> cellules;
        for (int i = 0; i < n; ++i) {
            cellules.push_back(reserve.garder(QString(prefixe + QString::number(i))));
            cellules.push_back(reserve.garder(QStringView(source).mid(i % 10, 3)));
        }
        g.Remplir(std::move(cellules), 2);
    };
    remplir(QStringLiteral("a"), 5000);
    std::vector<QString> tenus;
    for (int r = 1; r < g.Rows(); r += 499) tenus.push_back(g.TextMatrix(r, 0));
    remplir(QStringLiteral("b"), 6000);
    g.setRows(1 + 2500);
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_EQ(g.Rows(), 2501);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
    EXPECT_EQ(g.TextMatrix(2500, 0), QStringLiteral("b2499"));
    EXPECT_EQ(g.TextMatrix(7, 1), QStringLiteral("678"));
    for (size_t i = 0; i < tenus.size(); ++i) EXPECT_EQ(tenus[i], QStringLiteral("a") + QString::number(i * 499)) << i;
}

// A block of rows inside the grid sorted on two columns, selected from its last cell to its
// first: the rows of the block take the order of their two texts (the left one first), equal
// pairs keep their order, and the rows outside the block stay where they are.
TEST_F(GrilleTableTest, TriDUnBlocSurDeuxColonnes) {
    const std::vector<const char*> lignes = {"z\tz\tavant", "b\t2\t1", "a\t9\t2", "b\t1\t3", "a\t9\t4",
                                             "B\t1\t5", "a\t0\t6", "a\ta\tapres"};
    GrilleTable g;
    g.setCols(3);
    g.setFixedRows(1);
    g.setRows(1);
    for (const char* l : lignes) g.AddItem(QString::fromUtf8(l));
    g.setRow(7);
    g.setCol(1);
    g.setRowSel(2);
    g.setColSel(0);
    g.setSort(7);  // text ascending, letter case counts
    const std::vector<QString> attendu = {QStringLiteral("avant"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("2"),
                                          QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("apres")};
    EXPECT_EQ(colonne(g, 2), attendu);
}

// The sort form of a text is its accents taken off, its case folded and its "_" made the
// smallest character, whatever the characters: each one alone, and texts mixing the common
// scripts, typographic signs, characters beyond them and surrogate pairs.
TEST_F(GrilleTableTest, FormeDeTriDeTousLesCaracteres) {
    const auto attendue = [](const QString& t) {
        QString f = t;
        Supprimer_Accents(f);
        f = f.toCaseFolded();
        f.replace(u'_', QChar(1));
        return f;
    };
    for (char32_t u = 0; u < 0x3000; ++u) {
        if (u >= 0xD800 && u < 0xE000) continue;
        const QString t{QChar(char16_t(u))};
        ASSERT_EQ(Forme_Tri_Texte(t), attendue(t)) << std::hex << unsigned(u);
    }
    for (const char* t : {"Acétone", "N,N\u2032-DIMÉTHYL", "l\u2019acide \u2013 \u00b5g \u00b1 5 \u00b0C", "Straße",
                          "ΑΒΓ σς", "Ünïcodé_Nom", "\u0130stanbul", "x\U0001D400y", "中文_É", "déjà_vu", "abc", "ABC_"}) {
        const QString texte = QString::fromUtf8(t);
        EXPECT_EQ(Forme_Tri_Texte(texte), attendue(texte)) << t;
    }
}

TEST_F(GrilleTableTest, CouleursEtAlignement) {
    GrilleTable g;
    remplir(g, {"a\tb\tc", "d\te\tf"});
    g.setColForeColor(2, Qt::white);
    g.setColAlignment(1, 4);
    g.setRow(2);
    g.setCol(2);
    g.setCellForeColor(Qt::red);
    g.setCellAlignment(7);
    const QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->data(m->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(m->data(m->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(m->data(m->index(1, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The cell's colour moves with its row.
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(2);
    g.setSort(6);
    EXPECT_EQ(m->data(m->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    g.setBackColorFixed(QColor(0, 255, 255));
    g.setFixedForeColor(1, QColor(0, 255, 255));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
}

// Rows removed, added, cut off and filled again in every way: a row added takes nothing of a
// row removed before (neither its texts nor the colour and alignment of its cells), a change
// of the number of columns keeps the texts as far as they go, and a filling keeps the title
// row whatever the width of the rows given. After each change, the rows in memory order
// (LignesEnPlace) are every row once, their texts in growing addresses.
TEST_F(GrilleTableTest, LignesRetireesAjouteesEtRempliesSansRienMelanger) {
    GrilleTable g;
    const auto enPlace = [&](const char* apres) {
        const std::vector<int> ordre = g.LignesEnPlace();
        std::vector<int> tri = ordre;
        std::sort(tri.begin(), tri.end());
        std::vector<int> toutes(static_cast<size_t>(g.Rows()));
        std::iota(toutes.begin(), toutes.end(), 0);
        EXPECT_EQ(tri, toutes) << apres;
        for (size_t i = 1; i < ordre.size() && g.Cols() > 0; ++i)
            EXPECT_LT(g.Ligne(ordre[i - 1]).data(), g.Ligne(ordre[i]).data()) << apres << " " << i;
    };
    remplir(g, {"a\t1\tx", "b\t2\ty", "c\t3\tz", "d\t4\tw"});
    enPlace("filling");
    const QAbstractItemModel* m = g.model();
    g.setRow(2);
    g.setCol(1);
    g.setCellForeColor(Qt::red);
    g.setCellAlignment(7);
    g.RemoveItem(2);
    g.AddItem(QStringLiteral("n\t9"), 1);
    g.setRows(g.Rows() + 1);
    enPlace("a removal and two additions");
    EXPECT_EQ(colonne(g, 0), (std::vector<QString>{QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d"), QString()}));
    EXPECT_EQ(colonne(g, 2), (std::vector<QString>{QString(), QStringLiteral("x"), QStringLiteral("z"), QStringLiteral("w"), QString()}));
    for (int r = 0; r < m->rowCount(); ++r) {
        EXPECT_FALSE(m->data(m->index(r, 1), Qt::ForegroundRole).isValid()) << r;
        EXPECT_EQ(m->data(m->index(r, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter)) << r;
    }
    // Cut by a few rows, then grown again: the new rows are empty.
    g.setRows(3);
    g.setRows(6);
    enPlace("a cut and a growth");
    EXPECT_EQ(colonne(g, 0), (std::vector<QString>{QStringLiteral("n"), QStringLiteral("a"), QString(), QString(), QString()}));
    // Fewer columns, then more: the texts kept as far as they go.
    g.setCols(2);
    g.setCols(4);
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
    // Filled from rows side by side, as wide as the grid or not: the title row stays.
    const auto textes = [](std::initializer_list<const char*> t) {
        std::vector<QString> v;
        for (const char* x : t) v.push_back(QString::fromUtf8(x));
        return v;
    };
    g.Remplir(textes({"p", "1", "2", "3", "q", "4", "5", "6"}), 4);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
    EXPECT_EQ(g.Ligne(2).size(), 4u);
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("6"));
    g.Remplir(textes({"r", "7", "s", "8", "t"}), 2);   // the last row short of a text
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
    EXPECT_EQ(colonne(g, 1), (std::vector<QString>{QStringLiteral("7"), QStringLiteral("8"), QString()}));
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
    g.Remplir(textes({"u", "1", "2", "3", "v", "4", "5"}), 4);   // the same, as wide as the grid
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("v"));
    EXPECT_EQ(g.TextMatrix(2, 3), QString());
    g.AddItem(QStringLiteral("w\t0"));
    g.setRow(1);
    g.setCol(0);
    g.setRowSel(g.Rows() - 1);
    g.setSort(6);
    enPlace("a sort");
    EXPECT_EQ(colonne(g, 0), (std::vector<QString>{QStringLiteral("w"), QStringLiteral("v"), QStringLiteral("u")}));
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
}

// Names that share their beginning past the characters a sort looks at first, and differ
// after it by a character whose form differs (an accented capital against a digit, a case
// against an accent) or only by their length or their letter case: sorted ascending and
// descending with the letter case aside (codes 5, 6) and generic (1, 2), the rows come in the
// order of their forms, then of their texts, equal names in their first order.
TEST_F(GrilleTableTest, TriDeNomsAuLongDebutCommun) {
    struct Cas {
        std::vector<const char*> noms;   // the rows, in the grid's order
        std::vector<int> croissant;      // the rows (from 0) in ascending order
    };
    const Cas cas[] = {
        // (The case a generated sort found: "Æ" sorts as "a", after "1".)
        {{"Σίγμα_ΣΑΣ 10Σ", "Σίγμα_ΣΑΣ Æ\u21FF", "Reaction mass of ", "Σίγμα_ΣΑΣ Æ\u21FF", "Σίγμα_ΣΑΣ 10Σ"}, {2, 0, 4, 1, 3}},
        {{"reaction mass of ethanol and Water", "reaction mass of ethanol and water", "Reaction mass of ethanol and wa",
          "reaction mass of éthanol and water x"},
         {2, 0, 1, 3}},
        {{"distillates (petroleum), hydrotreated heavy naphthenic", "distillates (petroleum), hydrotreated heavy",
          "Distillates (petroleum), hydrotreated heavy paraffinic", "distillates (petroleum), hydrotreated heavy_"},
         {1, 3, 0, 2}},
    };
    for (const Cas& c : cas)
        for (const int code : {1, 2, 5, 6}) {
            GrilleTable g;
            g.setCols(2);
            g.setFixedRows(1);
            g.setRows(1);
            for (size_t i = 0; i < c.noms.size(); ++i) g.AddItem(QString::fromUtf8(c.noms[i]) + u'\t' + QString::number(i));
            g.setRow(1);
            g.setCol(0);
            g.setRowSel(g.Rows() - 1);
            g.setSort(code);
            std::vector<QString> attendu;
            for (const int r : c.croissant) attendu.push_back(QString::number(r));
            if (code % 2 == 0) {
                // Descending: the order reversed, equal names still in their first order.
                std::vector<QString> inverse;
                for (size_t i = c.croissant.size(); i-- > 0;) {
                    size_t debut = i;
                    while (debut > 0 && c.noms[size_t(c.croissant[debut - 1])] == std::string_view(c.noms[size_t(c.croissant[i])])) --debut;
                    for (size_t j = debut; j <= i; ++j) inverse.push_back(attendu[j]);
                    i = debut;
                }
                attendu = inverse;
            }
            EXPECT_EQ(colonne(g, 1), attendu) << c.noms[0] << " " << code;
        }
}

namespace {

// The form of a text, the plain way: the accented letters of the Windows code page taken to
// their letter (this table, for the letters the sort properties draw: "ñ" and "×" have none),
// then the case folded, "_" made the smallest character but the null one.
QString formeSimple(const QString& t) {
    static const std::pair<char16_t, char16_t> sansAccent[] = {{u'À', u'A'}, {u'Æ', u'A'}, {u'É', u'E'}, {u'È', u'E'},
                                                              {u'Ç', u'C'}, {u'é', u'e'}, {u'ç', u'c'}, {u'ö', u'o'},
                                                              {u'Ü', u'U'}, {u'ü', u'u'}};
    QString f = t;
    for (QChar& c : f)
        for (const auto& [de, a] : sansAccent)
            if (c.unicode() == de) c = QChar(a);
    f = f.toCaseFolded();
    f.replace(u'_', QChar(1));
    return f;
}

// `n` rows whose first two cells are drawn among `textes` from `graine` (evenly, or with
// `penche` the first text for most rows and the others here and there only: a column whose
// texts nearly all share a beginning), the third their number, sorted by the grid with `code`
// on `colonnes` cells and by the plain rule: the first row where they differ, told; empty
// when none does.
std::string ecartDeTri(const std::vector<QString>& textes, int code, int colonnes, int n, bool penche, quint32 graine) {
    const auto tirer = [&] {
        const quint32 r = (graine = graine * 1103515245u + 12345u) >> 8;
        return penche && r % 8 != 0 ? textes[0] : textes[(r >> 3) % textes.size()];
    };
    std::vector<std::array<QString, 3>> lignes;
    for (int i = 0; i < n; ++i) lignes.push_back({tirer(), tirer(), QString::number(i)});
    const std::vector<QString> obtenu = trieesParLaGrille(lignes, colonnes, code);
    const std::vector<QString> attendu = trieesParLaRegle(lignes, colonnes, code, regleDeTri(formeSimple));
    if (obtenu.size() != attendu.size()) return "rows lost";
    for (size_t i = 0; i < attendu.size(); ++i)
        if (obtenu[i] != attendu[i])
            return "row " + std::to_string(i + 1) + ": row " + obtenu[i].toStdString() + " where row " + attendu[i].toStdString() +
                   " was expected";
    return {};
}

}  // namespace

// A long column whose names nearly all share a long beginning, a few rows here and there
// beginning otherwise, sorted descending letter case aside (a case the sort property shrank
// to).
TEST_F(GrilleTableTest, TriDUneColonnePresqueToutePrefixee) {
    EXPECT_EQ(ecartDeTri({QStringLiteral("distillates (petroleum), "), QStringLiteral("reaction mass of ")}, 6, 1, 2104, true, 20), "");
}

// The grid's text sorts (generic codes 1 and 2, letter case aside 5 and 6) on one or two
// columns of names that share long beginnings (longer than what a sort looks at first), hold
// accented letters, letters whose folded case is another, "_", and characters beyond the common
// scripts: the rows come in the order of a plain sort written here, rows of equal keys in their
// first order, on short blocks and on blocks long enough to be sorted in parts side by side.
PROPRIETE(GrilleTablePropriete, TriDesTextesSuitLaFormeSimple, 60, 2000, ()) {
    const std::vector<QString> debuts = {QString(), QStringLiteral("reaction mass of "), QStringLiteral("Reaction mass of "),
                                         QStringLiteral("réaction mass of "), QStringLiteral("distillates (petroleum), "),
                                         QStringLiteral("distillates (petroleum), hydrotreated "), QStringLiteral("Σίγμα_ΣΑΣ ")};
    const std::vector<QString> morceaux = {
        QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("e"), QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("È"),
        QStringLiteral("À"), QStringLiteral("Æ"), QStringLiteral("ç"), QStringLiteral("Ç"), QStringLiteral("ö"), QStringLiteral("Ü"),
        QStringLiteral("ñ"), QStringLiteral("×"), QStringLiteral("_"), QStringLiteral("ß"), QStringLiteral("\u0130"), QStringLiteral("σ"),
        QStringLiteral("ς"), QStringLiteral("Σ"), QStringLiteral("\uFB03"), QStringLiteral("\u21FF"), QStringLiteral("\u2200"),
        QStringLiteral("\uE000"), QStringLiteral("\U0001D400"), QString(QChar(0)), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("z"), QStringLiteral("ethyl")};
    const auto texte = rc::gen::apply(
        [](const QString& debut, const std::vector<QString>& suite) {
            QString t = debut;
            for (const QString& m : suite) t += m;
            return t;
        },
        rc::gen::elementOf(debuts), rc::gen::container<std::vector<QString>>(rc::gen::elementOf(morceaux)));
    // A few texts, each row's cells drawn among them (rows of equal keys come often).
    const auto textes = *rc::gen::nonEmpty(rc::gen::container<std::vector<QString>>(texte));
    const int code = *rc::gen::element(1, 2, 5, 6);
    const int colonnes = *rc::gen::inRange(1, 3);
    // (A block of more than 2,048 rows is sorted in parts side by side.)
    const bool longue = *rc::gen::arbitrary<bool>();
    const int n = *rc::gen::inRange(2, 60) + (longue ? 2100 : 0);
    const bool penche = *rc::gen::arbitrary<bool>();
    const quint32 graine = *rc::gen::arbitrary<quint32>();
    const std::string ecart = ecartDeTri(textes, code, colonnes, n, penche, graine);
    if (!ecart.empty()) RC_FAIL(ecart);
}
