// In-place editing of grid cells: the keys of both kinds of grid and of the editor, on a real
// grid with a real editor in a shown window.

#include "KordavinTest.h"
#include "Proprietes.h"
#include "ReponseUnique.h"

#include "document/Text_in_FlexGrid.h"
#include "platform/Grille.h"
#include "platform/SaisieStockable.h"
#include "printing/frmPrintEtqs.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>

namespace {

// Top-left corner of a cell in the window's coordinates.
QPoint coinCellule(Grille& g, QWidget* fenetre, int r, int c) {
    return g.viewport()->mapTo(fenetre, QPoint(g.columnViewportPosition(c), g.rowViewportPosition(r)));
}

enum class Sorte { Multiligne, Simple };

struct Banc {
    std::unique_ptr<QWidget> fenetre;
    Grille* g = nullptr;
    QWidget* e = nullptr;

    explicit Banc(Sorte sorte, int fixes = 0) {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(600, 300);
        g = new Grille(fenetre.get());
        g->setGeometry(10, 20, 560, 260);
        g->setRows(4);
        g->setCols(4);
        g->setFixedRows(fixes);
        g->setFixedCols(fixes);
        for (int c = 0; c < 4; ++c) g->setColWidth(c, 1500);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) g->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        if (sorte == Sorte::Multiligne) e = new QPlainTextEdit(fenetre.get());
        else e = new QLineEdit(fenetre.get());
        e->hide();
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
        g->setFocus();
    }
    void cellule(int r, int c) {
        g->setRow(r);
        g->setCol(c);
    }
    // Key down in the grid, then its character (when it has one), as the forms pass them.
    void touche(Sorte sorte, int code, int shift, int caractere) {
        if (sorte == Sorte::Multiligne) Grid_KeyDown(*g, *e, code, shift);
        else textBox_in_Grid(*g, *e, code, shift);
        if (caractere == 0) return;
        if (sorte == Sorte::Multiligne) Show_TextBox_Multiline(*g, *e, caractere);
        else Show_TextBox(*g, *e, caractere);
    }
};

struct CasTouche {
    const char* nom;
    Sorte sorte;
    int code, shift, caractere;
    const char* presse;      // clipboard before; nullptr: untouched
    const char* avant;       // cell (1, 1) before
    const char* cellule;     // cell (1, 1) after
    bool editeurVisible;
    const char* editeur;     // editor text after (nullptr: not checked)
    const char* presseApres; // clipboard after (nullptr: not checked)
};

class TextInFlexGridTouches : public KordavinTest, public ::testing::WithParamInterface<CasTouche> {};

TEST_P(TextInFlexGridTouches, KeyInGrid) {
    const CasTouche& c = GetParam();
    Banc b(c.sorte);
    b.cellule(1, 1);
    b.g->setText(QString::fromUtf8(c.avant));
    if (c.presse) QGuiApplication::clipboard()->setText(QString::fromUtf8(c.presse));
    b.touche(c.sorte, c.code, c.shift, c.caractere);
    EXPECT_EQ(b.g->TextMatrix(1, 1), QString::fromUtf8(c.cellule));
    EXPECT_EQ(b.e->isVisible(), c.editeurVisible);
    if (c.editeur) EXPECT_EQ(Texte_Editeur(*b.e), QString::fromUtf8(c.editeur));
    if (c.presseApres) EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.presseApres));
    EXPECT_EQ(b.g->Row(), 1);
    EXPECT_EQ(b.g->Col(), 1);
    if (c.editeurVisible) {
        // Laid exactly over the cell.
        EXPECT_EQ(b.e->geometry().topLeft(), coinCellule(*b.g, b.fenetre.get(), 1, 1));
        EXPECT_EQ(b.e->width(), b.g->columnWidth(1));
        EXPECT_EQ(b.e->height(), b.g->rowHeight(1));
        EXPECT_EQ(b.e->palette().color(QPalette::Text), QColor(255, 0, 0));
    }
}

constexpr Sorte M = Sorte::Multiligne;
constexpr Sorte S = Sorte::Simple;

INSTANTIATE_TEST_SUITE_P(
    Cles, TextInFlexGridTouches,
    ::testing::Values(
        // A letter replaces the text in the editor; the cell keeps its text until the commit.
        CasTouche{"M_lettre", M, 65, 0, 'a', nullptr, "Acide", "Acide", true, "a", nullptr},
        CasTouche{"S_lettre", S, 65, 0, 'a', nullptr, "Acide", "Acide", true, "a", nullptr},
        CasTouche{"M_chiffre_pave", M, 97, 0, '1', nullptr, "x", "x", true, "1", nullptr},
        // Space and F2 open the editor on the cell's text; blanks only stay blanks.
        CasTouche{"M_espace", M, 32, 0, 32, nullptr, "  Acide  ", "  Acide  ", true, "Acide", nullptr},
        CasTouche{"M_espace_blancs", M, 32, 0, 32, nullptr, "   ", "   ", true, "   ", nullptr},
        CasTouche{"M_F2", M, 113, 0, 0, nullptr, "Acide", "Acide", true, "Acide", nullptr},
        CasTouche{"S_F2_garde_editeur", S, 113, 0, 0, nullptr, "Acide", "Acide", true, "", nullptr},
        // Backspace starts with an empty editor.
        CasTouche{"M_retour", M, 8, 0, 8, nullptr, "Acide", "Acide", true, "", nullptr},
        CasTouche{"S_retour", S, 8, 0, 8, nullptr, "Acide", "Acide", true, "", nullptr},
        // Delete empties the cell without an editor; on an empty cell nothing happens.
        CasTouche{"M_suppr_plein", M, 46, 0, 0, nullptr, "Acide", "", false, "", nullptr},
        CasTouche{"M_suppr_vide", M, 46, 0, 0, nullptr, "", "", false, "", nullptr},
        CasTouche{"S_suppr_plein", S, 46, 0, 0, nullptr, "Acide", "", false, "", nullptr},
        CasTouche{"S_suppr_vide", S, 46, 0, 0, nullptr, "", "", false, nullptr, nullptr},
        // Ctrl+C copies the trimmed text; Ctrl+Shift+C is a letter.
        CasTouche{"M_copier", M, 67, 2, 0, "avant", "  Acide  ", "  Acide  ", false, nullptr, "Acide"},
        CasTouche{"S_copier", S, 67, 2, 0, "avant", " 12 ", " 12 ", false, nullptr, "12"},
        CasTouche{"M_ctrl_maj_C", M, 67, 3, 'C', "avant", "x", "x", true, "C", "avant"},
        // Ctrl+V: a blank clipboard changes nothing; a word is committed into the cell by a
        // components-kind grid and left in the open editor by the other kind.
        CasTouche{"M_coller_blanc", M, 86, 2, 0, "   ", "Acide", "Acide", false, nullptr, nullptr},
        CasTouche{"S_coller_blanc", S, 86, 2, 0, "", "Acide", "Acide", false, nullptr, nullptr},
        CasTouche{"M_coller", M, 86, 2, 0, "Toluène", "Acide", "Toluène", false, nullptr, nullptr},
        CasTouche{"S_coller", S, 86, 2, 0, "Toluène", "Acide", "Acide", true, "Toluène", nullptr},
        // Keys of no meaning.
        CasTouche{"M_tab", M, 9, 0, 0, nullptr, "Acide", "Acide", false, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<CasTouche>& i) { return std::string(i.param.nom); });

class TextInFlexGridTest : public KordavinTest {};

// Ctrl+V of both kinds of grid keeps out what cannot be stored, an ordinary space taking the
// place of the editor's line mark (a no-break space), with one word, the rest pasted (committed into the cell, or left in the open editor); the
// clipboard is not changed.
TEST_F(TextInFlexGridTest, CtrlVKeepsOutWhatCannotBeStoredWithAWord) {
    const QString colle = QStringLiteral("RD 1") + QChar(0x0C) + QStringLiteral("page") + QChar(0x00A0) + QStringLiteral("2");
    for (Sorte sorte : {Sorte::Multiligne, Sorte::Simple}) {
        Banc b(sorte);
        Marque_De_Ligne(b.e, QChar(0x00A0));
        b.cellule(1, 1);
        QGuiApplication::clipboard()->setText(colle);
        Scripts().messages.clear();
        b.touche(sorte, 86, 2, 0);
        // The form feed between two values is a blank (a cell is one value on one line).
        if (sorte == Sorte::Multiligne) {
            EXPECT_EQ(b.g->TextMatrix(1, 1), QStringLiteral("RD 1 page 2"));
        } else {
            EXPECT_TRUE(b.e->isVisible());
            EXPECT_EQ(Texte_Editeur(*b.e), QStringLiteral("RD 1 page 2"));
        }
        EXPECT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), colle);
    }
}

// A cell is one stored value on one line: Ctrl+V of a text of several lines on either kind of
// grid joins its lines (cut at CR LF, CR or LF, each without the blanks at its ends) by one
// blank, with one word, the rest kept; with a control character too, one word names both. The
// line ends that end the text end no line: left out, without a word.
TEST_F(TextInFlexGridTest, CtrlVJoinsTheLinesOfAPasteWithAWord) {
    struct Cas {
        QString colle, attendu, mot;
    };
    const Cas cas[] = {
        {QStringLiteral("RD 1\npage 2"), QStringLiteral("RD 1 page 2"), Message_Lignes_Remplacees(1)},
        {QStringLiteral("a\r\nb\rc\n\nd"), QStringLiteral("a b c  d"), Message_Lignes_Remplacees(4)},
        // A control character is cut as a line end is: a blank for each.
        {QStringLiteral("a\x0c\r\nb"), QStringLiteral("a  b"), Message_Controles_Remplaces(1) + QStringLiteral("\n") + Message_Lignes_Remplacees(1)},
        {QStringLiteral("x\x1by"), QStringLiteral("x y"), Message_Controles_Remplaces(1)},
        // A line or paragraph separator is a line end: the file would read it as the row's end.
        {QStringLiteral("ACME\u2028Lyon"), QStringLiteral("ACME Lyon"), Message_Lignes_Remplacees(1)},
        {QStringLiteral("a@chimie.fr \u2029 b@chimie.fr\u2029"), QStringLiteral("a@chimie.fr b@chimie.fr"), Message_Lignes_Remplacees(2)},
        {QStringLiteral("Acide\r\n  sulfurique  "), QStringLiteral("Acide sulfurique"), Message_Lignes_Remplacees(1)},
        {QStringLiteral("\r\n\r\nx\r\n"), QStringLiteral("x"), Message_Lignes_Remplacees(3)},
        {QStringLiteral("a\tb"), QStringLiteral("a\tb"), QString()},
        // A cell copied in a spreadsheet comes with a line end after it: it ends no line, and
        // nothing was joined.
        {QStringLiteral("Liquide incolore\n"), QStringLiteral("Liquide incolore"), QString()},
        {QStringLiteral("Liquide incolore\r\n"), QStringLiteral("Liquide incolore"), QString()},
        {QStringLiteral("RD 1\r\npage 2\r\n"), QStringLiteral("RD 1 page 2"), Message_Lignes_Remplacees(1)},
        // Shrunk by the property: a no-break space, which a cell can hold, was a blank in the
        // cell of a components-kind grid (its editor's plain text), without a word.
        {QStringLiteral("a\u00A0b"), QStringLiteral("a\u00A0b"), QString()},
    };
    for (Sorte sorte : {Sorte::Multiligne, Sorte::Simple})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(sorte == Sorte::Multiligne ? "Grid_KeyDown, " : "textBox_in_Grid, ") + c.colle.toStdString());
            Banc b(sorte);
            b.cellule(1, 1);
            QGuiApplication::clipboard()->setText(c.colle);
            Scripts().messages.clear();
            b.touche(sorte, 86, 2, 0);
            if (sorte == Sorte::Multiligne) {
                EXPECT_EQ(b.g->TextMatrix(1, 1), c.attendu);
            } else {
                EXPECT_EQ(Texte_Editeur(*b.e), c.attendu);
            }
            EXPECT_EQ(Scripts().textes(), c.mot.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.mot});
            EXPECT_EQ(QGuiApplication::clipboard()->text(), c.colle);
        }
}

// The grid's Ctrl+V reads the clipboard once: an owner that answers one request and then
// another text, or nothing, leaves its first answer in the cell (or the open editor).
TEST_F(TextInFlexGridTest, CtrlVReadsTheClipboardOnce) {
    for (Sorte sorte : {Sorte::Multiligne, Sorte::Simple})
        for (const QString& ensuite : {QStringLiteral("AUTRE"), QString()}) {
            Banc b(sorte);
            b.cellule(1, 1);
            QGuiApplication::clipboard()->setMimeData(new ReponseUnique(QStringLiteral("RD 1"), ensuite));
            b.touche(sorte, 86, 2, 0);
            if (sorte == Sorte::Multiligne) EXPECT_EQ(b.g->TextMatrix(1, 1), QStringLiteral("RD 1"));
            else EXPECT_EQ(Texte_Editeur(*b.e), QStringLiteral("RD 1"));
        }
}

TEST_F(TextInFlexGridTest, DigitWhileEditorShownDoesNotResetIt) {
    Banc b(M);
    b.cellule(1, 1);
    b.touche(M, 65, 0, 'a');
    const QRect avant = b.e->geometry();
    Fixer_Texte_Editeur(*b.e, QStringLiteral("abc"));
    b.cellule(2, 2);  // the grid moved under the open editor
    Grid_KeyDown(*b.g, *b.e, 50, 0);
    EXPECT_EQ(Texte_Editeur(*b.e), QStringLiteral("abc"));
    EXPECT_EQ(b.e->geometry(), avant);
}

TEST_F(TextInFlexGridTest, HiddenColumnShowsNoEditorButTakesTheText) {
    for (Sorte s : {M, S}) {
        Banc b(s);
        b.g->setColWidth(3, 0);
        b.cellule(1, 3);
        Ligne_Cellule = Colonne_Cellule = -1;
        if (s == M) Show_TextBox_Multiline(*b.g, *b.e, 'x');
        else Show_TextBox(*b.g, *b.e, 'x');
        EXPECT_FALSE(b.e->isVisible());
        EXPECT_EQ(Texte_Editeur(*b.e), QStringLiteral("x"));
        EXPECT_EQ(Colonne_Cellule, -1);  // not recorded by Show_TextBox for a hidden column
        b.touche(s, 32, 0, 0);
        EXPECT_FALSE(b.e->isVisible());
    }
}

// Keys in the editor: the cell reached and the text written, at the grid's edges.
struct CasEditeur {
    const char* nom;
    int fixes;
    int ligne, colonne;
    int code;
    int curseur;        // caret position before the key (-1: end)
    int ligneApres, colonneApres;
    bool ecrit;         // the editor's text went into the edited cell
    bool ouvert;        // the editor is still shown
};

class TextInFlexGridEditeur : public KordavinTest, public ::testing::WithParamInterface<CasEditeur> {};

TEST_P(TextInFlexGridEditeur, KeyInEditor) {
    const CasEditeur& c = GetParam();
    Banc b(M, c.fixes);
    b.cellule(c.ligne, c.colonne);
    const QString avant = b.g->Text();
    Grid_KeyDown(*b.g, *b.e, 113, 0);
    Fixer_Texte_Editeur(*b.e, QStringLiteral("neuf"));
    auto* pt = static_cast<QPlainTextEdit*>(b.e);
    QTextCursor cur = pt->textCursor();
    cur.setPosition(c.curseur < 0 ? 4 : c.curseur);
    pt->setTextCursor(cur);
    TextBox_KeyDown(*b.g, *b.e, c.code, 0);
    EXPECT_EQ(b.g->Row(), c.ligneApres);
    EXPECT_EQ(b.g->Col(), c.colonneApres);
    EXPECT_EQ(b.g->TextMatrix(c.ligne, c.colonne), c.ecrit ? QStringLiteral("neuf") : avant);
    EXPECT_EQ(b.e->isVisible(), c.ouvert);
    if (!c.ouvert) EXPECT_TRUE(b.g->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Cles, TextInFlexGridEditeur,
    ::testing::Values(CasEditeur{"entree", 0, 1, 1, 13, 2, 1, 1, true, false},
                      CasEditeur{"echap", 0, 1, 1, 27, 2, 1, 1, false, false},
                      CasEditeur{"bas", 0, 1, 1, 40, 2, 2, 1, true, false},
                      CasEditeur{"bas_derniere_ligne", 0, 3, 1, 40, 2, 3, 1, true, false},
                      CasEditeur{"haut", 0, 2, 1, 38, 2, 1, 1, true, false},
                      CasEditeur{"haut_premiere_apres_fixes", 1, 1, 1, 38, 2, 1, 1, true, false},
                      CasEditeur{"droite_fin", 0, 1, 1, 39, -1, 1, 2, true, false},
                      CasEditeur{"droite_fin_derniere_colonne", 0, 1, 3, 39, -1, 1, 3, true, false},
                      CasEditeur{"droite_milieu", 0, 1, 1, 39, 2, 1, 1, false, true},
                      CasEditeur{"gauche_debut", 0, 1, 2, 37, 0, 1, 1, true, false},
                      CasEditeur{"gauche_debut_premiere_apres_fixes", 1, 1, 1, 37, 0, 1, 1, true, false},
                      CasEditeur{"gauche_milieu", 0, 1, 2, 37, 2, 1, 2, false, true},
                      CasEditeur{"autre", 0, 1, 1, 65, 2, 1, 1, false, true}),
    [](const ::testing::TestParamInfo<CasEditeur>& i) { return std::string(i.param.nom); });

TEST_F(TextInFlexGridTest, DropDownListIsPlacedOverTheCellWithItsOwnHeight) {
    auto fenetre = std::make_unique<QWidget>();
    fenetre->resize(600, 300);
    auto* g = new Grille(fenetre.get());
    g->setGeometry(5, 5, 500, 250);
    g->setRows(3);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(1);
    for (int c = 0; c < 3; ++c) g->setColWidth(c, 1500);
    g->setRowHeight(2, 900);
    auto* cbo = new QComboBox(fenetre.get());
    cbo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    cbo->hide();
    fenetre->show();
    const int hauteur = cbo->height();
    g->setRow(2);
    g->setCol(2);
    Show_TextBox(*g, *cbo, 32);
    EXPECT_TRUE(cbo->isVisible());
    EXPECT_EQ(cbo->height(), hauteur);
    EXPECT_EQ(cbo->width(), g->columnWidth(2));
    EXPECT_EQ(cbo->pos(), coinCellule(*g, fenetre.get(), 2, 2));
    EXPECT_EQ(Ligne_Cellule, 2);
    EXPECT_EQ(Colonne_Cellule, 2);
    // A text the list does not hold leaves its choice; one it holds is chosen.
    cbo->setCurrentIndex(1);
    Fixer_Texte_Editeur(*cbo, QStringLiteral("Z"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("B"));
    Fixer_Texte_Editeur(*cbo, QStringLiteral("A"));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("A"));
}

TEST_F(TextInFlexGridTest, TypedLetterDoesNotMoveTheCurrentCell) {
    Banc b(M);
    b.g->setTextMatrix(3, 0, QStringLiteral("zinc"));
    b.cellule(1, 0);
    QTest::keyClick(b.g, Qt::Key_Z);
    EXPECT_EQ(b.g->Row(), 1);
}

}  // namespace

// The rule of the grids' own paste (Ctrl+V on a cell, no editor open), over generated texts, both
// kinds of grid and every kind of editor, and the copies cell of the label-sheet dialog. A cell
// is one value on one line (proprietes::Cellule): the editor's line mark and the halves of
// surrogate pairs are kept out, a line end, a line or paragraph separator and a control
// character each become a blank (the pieces trimmed), the rest is kept, in the cell (a
// components-kind grid) or the open editor (the other kind); one word when anything was kept out
// or replaced, told in the strip, none otherwise; a paste that leaves only spaces changes
// nothing. The copies cell takes the paste as it is: one number once the blanks and line ends at
// its ends are set aside opens its editor with that number (or goes after the "5" typed into the
// open editor), anything else refuses the paste whole with the word typing its first other
// character gives (a modal one: the count's own rule), and no other word. The expected text is
// made here from that rule, never asked of the program.
PROPRIETE_F(TextInFlexGridProprietes, TextInFlexGridTest, LeCollageDUneGrilleSuitLaRegle, 60, 2000) {
    enum Grilles { Multiligne, Simple, Nombre };
    // The copies cell, with its two ways in (the closed cell, the open editor), drawn as often as
    // the two other kinds together.
    const int grille = *rc::gen::weightedElement<int>({{1, Multiligne}, {1, Simple}, {2, Nombre}});
    // The copies editor has no line mark: a count is stored as a number, never as lines.
    const QChar marque = grille == Nombre ? QChar() : *rc::gen::element(QChar(), QChar(0x0178), QChar(0x00A0));
    const auto tout = rc::gen::element<QString>(
        QStringLiteral("a"), QStringLiteral("RD 1"), QStringLiteral(" "), QStringLiteral("\u00E9"), QStringLiteral("\u0178"),
        QStringLiteral("\u00A0"), QStringLiteral("\x01"), QStringLiteral("\x0C"), QStringLiteral("\x7F"), QStringLiteral("\t"),
        QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"), QString(QChar(0xDC00)), QStringLiteral("3"),
        QStringLiteral("12"), QString(QChar(0x2028)), QString(QChar(0x2029)), QStringLiteral("\x1B"),
        // A separator between two values, where keeping it out and turning it into a blank differ.
        QStringLiteral("RD 1\x0C" "page 2"), QStringLiteral("ACME\u2028Lyon"));
    // On the copies cell, mostly numbers with blanks and line ends between them (copied cells of
    // a column, two numbers on a line): the texts where a count could be made of two.
    const auto morceau = grille != Nombre ? tout
                                          : rc::gen::weightedOneOf<QString>(
                                                {{5, rc::gen::element<QString>(QStringLiteral("3"), QStringLiteral("12"))},
                                                 {3, rc::gen::element<QString>(QStringLiteral(" "), QStringLiteral("\r\n"), QStringLiteral("\n"),
                                                                               QStringLiteral("\r"), QStringLiteral("\x0C"),
                                                                               QString(QChar(0x2028)))},
                                                 {3, tout}});
    QString colle;
    for (const QString& m : *rc::gen::container<std::vector<QString>>(*rc::gen::inRange(0, 7), morceau)) colle += m;

    std::unique_ptr<Banc> b;
    std::unique_ptr<frmPrintEtqs> f;
    QTemporaryDir dossier;
    Grille* g = nullptr;
    QWidget* e = nullptr;
    if (grille == Nombre) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        RC_ASSERT(image.save(dossier.filePath(QStringLiteral("a.bmp")), "BMP"));
        f = std::make_unique<frmPrintEtqs>();
        f->Lister(dossier.path());
        f->show();
        QApplication::setActiveWindow(f.get());
        RC_ASSERT(QTest::qWaitForWindowActive(f.get()));
        g = f->flgETQS;
        e = f->txtEdit;
    } else {
        b = std::make_unique<Banc>(grille == Multiligne ? Sorte::Multiligne : Sorte::Simple);
        g = b->g;
        e = b->e;
        if (!marque.isNull()) Marque_De_Ligne(e, marque);
    }
    g->setFocus();
    g->setRow(1);
    g->setCol(1);
    const QString avant = g->TextMatrix(1, 1);
    QGuiApplication::clipboard()->setText(colle);
    Scripts().messages.clear();
    // On the copies cell, the paste also comes into its open editor, after a typed "5".
    const bool ouvert = grille == Nombre && *rc::gen::inRange(0, 3) == 0;
    if (ouvert) {
        QTest::keyClick(g, Qt::Key_5);
        RC_ASSERT(e->hasFocus());
        Scripts().messages.clear();
    }
    if (grille == Nombre) QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    else b->touche(grille == Multiligne ? Sorte::Multiligne : Sorte::Simple, 86, 2, 0);

    qsizetype retires = 0, marques = 0, lignes = 0, controles = 0;
    // A cell is one line: a pasted no-break space that is its mark becomes an ordinary space,
    // told as the mark is.
    const bool espaces = marque == QChar(0x00A0);
    const QString attendu = proprietes::Cellule(espaces ? QString(colle).replace(marque, u' ') : colle, espaces ? QChar() : marque,
                                                &lignes, &controles, &retires, &marques);
    if (espaces) marques += colle.count(marque);
    const size_t mots = retires + marques + lignes + controles > 0 ? 1 : 0;
    if (grille == Nombre) {
        QString nombre;
        QChar autre;
        const bool refuse = !proprietes::NombreColle(colle, &nombre, &autre);
        // The words typing these characters gives.
        const std::map<char16_t, QString> noms = {
            {u'a', QStringLiteral("'a' (ascii : 97)")},          {u'R', QStringLiteral("'R' (ascii : 82)")},
            {u'A', QStringLiteral("'A' (ascii : 65)")},
            {u'D', QStringLiteral("'D' (ascii : 68)")},          {u' ', QStringLiteral("' ' (ascii : 32)")},
            {u'\t', QStringLiteral("'U+0009' (ascii : 9)")},     {0x00E9, QStringLiteral("'\u00E9' (ascii : 233)")},
            {0x0178, QStringLiteral("'\u0178' (ascii : 159)")}, {0x00A0, QStringLiteral("'\u00A0' (ascii : 160)")},
            {0x01, QStringLiteral("'U+0001' (ascii : 1)")},      {0x0C, QStringLiteral("'U+000C' (ascii : 12)")},
            {0x1B, QStringLiteral("'U+001B' (ascii : 27)")},     {0x7F, QStringLiteral("'U+007F' (ascii : 127)")},
            {u'\r', QStringLiteral("'U+000D' (ascii : 13)")},    {u'\n', QStringLiteral("'U+000A' (ascii : 10)")},
            {0x2028, QStringLiteral("'U+2028'")},               {0x2029, QStringLiteral("'U+2029'")},
        };
        // The count's refusal alone, in a box; no word of the guard's.
        RC_ASSERT(Scripts().messages.size() == size_t(refuse ? 1 : 0));
        for (const MessageEnregistre& m : Scripts().messages) {
            RC_ASSERT(!m.avis);
            // A lone half of a surrogate pair is named as it stands.
            if (autre.isSurrogate()) continue;
            RC_ASSERT(noms.count(autre.unicode()) == 1u);
            RC_ASSERT(m.texte == QStringLiteral("Le caractère ") + noms.at(autre.unicode()) + QStringLiteral(" n'est pas autorisé dans la saisie."));
        }
        if (ouvert) {
            RC_ASSERT(e->isVisible());
            RC_ASSERT(Texte_Editeur(*e) == (refuse ? QStringLiteral("5") : QStringLiteral("5") + nombre));
        } else if (refuse || nombre.isEmpty()) {
            RC_ASSERT(g->TextMatrix(1, 1) == avant);
            RC_ASSERT(!e->isVisible());
        } else {
            RC_ASSERT(e->isVisible());
            RC_ASSERT(Texte_Editeur(*e) == nombre);
        }
        f->hide();
    } else {
        RC_ASSERT(Scripts().messages.size() == mots);
        for (const MessageEnregistre& m : Scripts().messages) RC_ASSERT(m.avis);
        // Blank: nothing but spaces (a tab is no blank here).
        if (std::all_of(attendu.cbegin(), attendu.cend(), [](QChar c) { return c == u' '; })) {
            RC_ASSERT(g->TextMatrix(1, 1) == avant);
            RC_ASSERT(!e->isVisible());
        } else if (grille == Multiligne) {
            RC_ASSERT(g->TextMatrix(1, 1) == attendu);
        } else {
            RC_ASSERT(e->isVisible());
            RC_ASSERT(Texte_Editeur(*e) == attendu);
        }
    }
    RC_ASSERT(QGuiApplication::clipboard()->text() == colle);
}
