// The recipients of the data sheet typed in place with the keyboard: a key or a double click
// opens the editor over the cell, Enter writes the text into the cell (and does not press the
// window's default button), Esc drops it, an edit left for another control is kept.
#include "EditeurFDS.h"

#include "platform/Grille.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

class DestinatairesSaisieTest : public EditeurFDSTest {
protected:
    static void cellule(frmFDS& e, int r, int c) {
        QApplication::setActiveWindow(&e);
        e.sstFDS->setCurrentIndex(24);
        e.fgdEmail->setFocus();
        e.fgdEmail->setRow(r);
        e.fgdEmail->setCol(c);
    }
};

TEST_F(DestinatairesSaisieTest, TypedTextReachesTheCellAndEnterPressesNoButton) {
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        // A letter on the company cell opens the editor with that letter; Enter writes it.
        // (A file dialog shown here, "Ouvrir une FDS existante" of the default button, fails the
        // test.)
        cellule(e, 0, 0);
        QTest::keyClick(g, 'C');
        ASSERT_TRUE(e.txtEditEmail->isVisible());
        EXPECT_EQ(e.txtEditEmail->Text(), QStringLiteral("C"));
        QTest::keyClicks(e.txtEditEmail, QStringLiteral("himie SA"));
        QTest::keyClick(e.txtEditEmail, Qt::Key_Return);
        EXPECT_FALSE(e.txtEditEmail->isVisible());
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Chimie SA"));
        EXPECT_TRUE(e.isVisible());

        // Right with the caret at the end writes and moves to the addresses.
        cellule(e, 0, 1);
        QTest::keyClick(g, 'a');
        ASSERT_TRUE(e.txtEditEmail->hasFocus());
        QTest::keyClicks(e.txtEditEmail, QStringLiteral("@chimie.fr"));
        QTest::keyClick(e.txtEditEmail, Qt::Key_Right);
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("a@chimie.fr"));

        // Space opens the editor on the text; Esc puts nothing back into the cell.
        cellule(e, 0, 1);
        QTest::keyClick(g, Qt::Key_Space);
        ASSERT_TRUE(e.txtEditEmail->isVisible());
        EXPECT_EQ(e.txtEditEmail->Text(), QStringLiteral("a@chimie.fr"));
        QTest::keyClicks(e.txtEditEmail, QStringLiteral(" b@chimie.fr"));
        QTest::keyClick(e.txtEditEmail, Qt::Key_Escape);
        EXPECT_FALSE(e.txtEditEmail->isVisible());
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("a@chimie.fr"));
        EXPECT_TRUE(e.isVisible());

        // An edit left for another control is kept in the cell it was opened on.
        cellule(e, 0, 1);
        QTest::keyClick(g, Qt::Key_F2);
        QTest::keyClicks(e.txtEditEmail, QStringLiteral(" b@chimie.fr"));
        e.txtExpediteurFDS->setFocus();
        EXPECT_FALSE(e.txtEditEmail->isVisible());
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("a@chimie.fr b@chimie.fr"));

        // The version and the tick are not typed.
        cellule(e, 0, 2);
        QTest::keyClicks(g, QStringLiteral("9"));
        cellule(e, 0, 3);
        QTest::keyClicks(g, QStringLiteral("x"));
        EXPECT_FALSE(e.txtEditEmail->isVisible());
        EXPECT_EQ(g->TextMatrix(0, 2), QString());
        EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("q"));
    });
    // What was typed is stored with the sheet.
    EXPECT_TRUE(stocke(QStringLiteral("EMail0")).startsWith(QStringLiteral("Chimie SA") + QChar(160) + QStringLiteral("a@chimie.fr b@chimie.fr")))
        << stocke(QStringLiteral("EMail0")).toStdString();
}

// A recipient typed across its row as in the exposure-limit grid: the company typed, Tab, the
// addresses typed: each text lands in its own cell and the label file holds both. Tab goes on
// through the version and the tick to the next row, and leaves the grid after its last cell.
TEST_F(DestinatairesSaisieTest, TabGoesFromCellToCellAndTheAddressTypedAfterTheCompanyLandsInItsCell) {
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        e.cmdAddEMAIL->click();
        ASSERT_EQ(g->Rows(), 2);
        const QString textes[2][2] = {{QStringLiteral("Chimie SA"), QStringLiteral("a@chimie.fr b@chimie.fr")},
                                      {QStringLiteral("Labo B"), QStringLiteral("c@labo.fr")}};
        cellule(e, 0, 0);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                SCOPED_TRACE(QStringLiteral("%1,%2").arg(r).arg(c).toStdString());
                ASSERT_EQ(QApplication::focusWidget(), g);
                ASSERT_EQ(g->Row(), r);
                ASSERT_EQ(g->Col(), c);
                if (c < 2) {
                    // Each key to the widget that has the focus when it comes, as typed.
                    for (const QChar ch : textes[r][c]) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
                    ASSERT_TRUE(e.txtEditEmail->isVisible());
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_FALSE(e.txtEditEmail->isVisible());
                if (c < 2) EXPECT_EQ(g->TextMatrix(r, c), textes[r][c]);
            }
        // Past the last cell: out of the grid, nothing typed into its cells.
        EXPECT_FALSE(g->isAncestorOf(QApplication::focusWidget()));
        EXPECT_NE(QApplication::focusWidget(), g);
        EXPECT_EQ(g->TextMatrix(0, 2), QString());
        EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("q"));
        // Shift+Tab goes back a cell.
        cellule(e, 1, 0);
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->Row(), 0);
        EXPECT_EQ(g->Col(), 3);
    });
    const QString sep(QChar(160));
    EXPECT_TRUE(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0"))
                    .startsWith(QStringLiteral("Chimie SA") + sep + QStringLiteral("a@chimie.fr b@chimie.fr") + sep))
        << etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")).toStdString();
    EXPECT_TRUE(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail1")).startsWith(QStringLiteral("Labo B") + sep + QStringLiteral("c@labo.fr") + sep))
        << etiquette(QStringLiteral("FDS"), QStringLiteral("EMail1")).toStdString();
}

TEST_F(DestinatairesSaisieTest, EnterInAOneLineBoxPressesNoButton) {
    // The sender's box is one line: Enter stays there. (A file dialog, "Ouvrir une FDS
    // existante", or a publication started here fails the test.)
    editer([](frmFDS& e) {
        e.sstFDS->setCurrentIndex(24);
        QApplication::setActiveWindow(&e);
        e.txtExpediteurFDS->setFocus();
        QTest::keyClicks(e.txtExpediteurFDS, QStringLiteral("fds@labo.fr"));
        QTest::keyClick(e.txtExpediteurFDS, Qt::Key_Return);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.txtExpediteurFDS->Text(), QStringLiteral("fds@labo.fr"));
        for (QPushButton* b : e.findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
    });
    EXPECT_TRUE(Scripts().demandesFichier.empty());
    EXPECT_FALSE(QFile::exists(Chemin_FDS + QStringLiteral("Fiche.pdf")));
}

TEST_F(DestinatairesSaisieTest, EachEventRunsTheHandlersOfItsControlOnce) {
    editer([](frmFDS& e) {
        // A control wired as the grids' editors are: each handler counted.
        struct Appels {
            int gagne = 0, perdu = 0, touche = 0, frappe = 0;
        };
        const auto n = std::make_shared<Appels>();
        e.Brancher(e.txtTitreMsgEmail, QStringLiteral("txtTitreMsgEmail"),
                   {[n] { ++n->gagne; }, [n] { ++n->perdu; }, [n](int, int) { ++n->touche; }, [n](int) { ++n->frappe; }});
        e.sstFDS->setCurrentIndex(24);
        QApplication::setActiveWindow(&e);
        QCoreApplication::processEvents();
        e.txtTitreMsgEmail->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), e.txtTitreMsgEmail);
        EXPECT_EQ(n->gagne, 1);
        QTest::keyClick(QApplication::focusWidget(), 'x');
        EXPECT_EQ(n->touche, 1);
        EXPECT_EQ(n->frappe, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(n->touche, 2);
        EXPECT_EQ(n->frappe, 1);
        e.txtCorpsMsgEmail->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(n->perdu, 1);
        EXPECT_EQ(n->gagne, 1);

        // The recipients' cell editor: Down writes the cell and moves one row down, Up one
        // row up (run twice, it would move two).
        Grille* g = e.fgdEmail;
        e.cmdAddEMAIL->click();
        e.cmdAddEMAIL->click();
        ASSERT_EQ(g->Rows(), 3);
        cellule(e, 0, 0);
        QTest::keyClick(QApplication::focusWidget(), 'A');
        ASSERT_EQ(QApplication::focusWidget(), e.txtEditEmail);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("A"));
        EXPECT_EQ(g->Row(), 1);
        QTest::keyClick(QApplication::focusWidget(), 'B');
        ASSERT_EQ(QApplication::focusWidget(), e.txtEditEmail);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("B"));
        EXPECT_EQ(g->Row(), 0);
    });
}

// A recipient's row is stored as its four cells joined by a separator, and the file reads a line
// separator as one: "ACME", a line separator, "Lyon" pasted into the company cell with its editor
// open would move the address into the version column at the next opening, and the sheet would no
// longer be mailed to it. Two addresses with a form feed between them pasted, then a paragraph
// separator typed and a third address: the addresses stay apart, separated by blanks. Each cell
// keeps one value with a blank where the separator stood, and the row is stored with its four
// values in their places.
TEST_F(DestinatairesSaisieTest, ALineSeparatorOrAControlInACellIsABlankAndTheRowKeepsItsColumns) {
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        cellule(e, 0, 0);
        QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(e.txtEditEmail->hasFocus());
        QGuiApplication::clipboard()->setText(QStringLiteral("ACME\u2028Lyon"));
        QTest::keyClick(e.txtEditEmail, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e.txtEditEmail, Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("ACME Lyon"));

        cellule(e, 0, 1);
        QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(e.txtEditEmail->hasFocus());
        QGuiApplication::clipboard()->setText(QStringLiteral("a@chimie.fr\x0C" "b@chimie.fr"));
        QTest::keyClick(e.txtEditEmail, Qt::Key_V, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, e.txtEditEmail, Qt::Key_unknown, QString(QChar(0x2029)), Qt::NoModifier);
        QTest::keyClicks(e.txtEditEmail, QStringLiteral("c@chimie.fr"));
        QTest::keyClick(e.txtEditEmail, Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("a@chimie.fr b@chimie.fr c@chimie.fr"));
    });
    const QStringList valeurs = stocke(QStringLiteral("EMail0")).split(QChar(160));
    ASSERT_EQ(valeurs.size(), 4) << stocke(QStringLiteral("EMail0")).toStdString();
    EXPECT_EQ(valeurs.mid(0, 3), (QStringList{QStringLiteral("ACME Lyon"), QStringLiteral("a@chimie.fr b@chimie.fr c@chimie.fr"), QString()}));
}

// A recipient's company read from the label file with a line separator in it (a file written by
// another program), opened with F2 and left with Enter: the cell takes it back as one value, a
// blank for the separator, and the row is stored with its four values in their places.
TEST_F(DestinatairesSaisieTest, ACellOpenedOnALineSeparatorReadFromTheFileGoesBackAsOneValue) {
    const QChar nbsp(160);
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("EMail0"),
                          QStringLiteral("Chimie\u2028SA") + nbsp + QStringLiteral("a@chimie.fr") + nbsp + nbsp + QStringLiteral("q")));
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        ASSERT_EQ(g->TextMatrix(0, 1), QStringLiteral("a@chimie.fr"));
        cellule(e, 0, 0);
        QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(e.txtEditEmail->hasFocus());
        QTest::keyClick(e.txtEditEmail, Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Chimie SA"));
    });
    const QStringList valeurs = stocke(QStringLiteral("EMail0")).split(nbsp);
    ASSERT_EQ(valeurs.size(), 4) << stocke(QStringLiteral("EMail0")).toStdString();
    EXPECT_EQ(valeurs.mid(0, 2), (QStringList{QStringLiteral("Chimie SA"), QStringLiteral("a@chimie.fr")}));
}
