// Alt with a letter in a text box: the letters of the menus "Edition", "Affichage", "Outils" and
// "Aide", which have no access key, type nothing into any kind of box (a box of the main window,
// a grid cell being typed, a text of the data-sheet editor) and open no cell's editor; AltGr's
// characters still type, and the access keys of the "Fichier" menu and of a button still work.
#include "ParcoursFDS.h"

#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "printing/frmPrintPicto.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// The text of a box of any kind.
QString Texte(QWidget* boite) {
    if (auto* l = qobject_cast<QLineEdit*>(boite)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(boite)) return p->toPlainText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(boite)) return s->text();
    ADD_FAILURE() << "not a box: " << boite->metaObject()->className();
    return {};
}

// Alt with the letter of each menu that has no access key, as X11 gives it: the key with its
// letter for text.
void Lettres_Des_Menus_Sans_Touche(QWidget* boite) {
    for (const Qt::Key k : {Qt::Key_E, Qt::Key_A, Qt::Key_O, Qt::Key_I}) QTest::keyClick(boite, k, Qt::AltModifier);
}

// The tab of `onglets` that holds `w` shown.
void Montrer_Onglet(QTabWidget* onglets, const QWidget* w) {
    for (int i = 0; i < onglets->count(); ++i)
        if (onglets->widget(i)->isAncestorOf(w)) onglets->setCurrentIndex(i);
}

}  // namespace

class ToucheAlt : public ParcoursFDSTest {
protected:
    // The text typed into the box (a masked box shows its prompts after it), then Alt with each
    // menu's letter: the text stays as typed.
    void taperPuisAlt(QWidget* boite, const QString& texte) {
        QApplication::setActiveWindow(boite->window());
        taper(boite, texte);
        const QString tape = Texte(boite);
        ASSERT_TRUE(tape.startsWith(texte)) << tape.toStdString() << " " << boite->objectName().toStdString();
        Lettres_Des_Menus_Sans_Touche(boite);
        EXPECT_EQ(Texte(boite), tape) << boite->objectName().toStdString();
    }
};

TEST_F(ToucheAlt, AltWithTheLetterOfAMenuWithoutAccessKeyTypesNothingIntoAnyBox) {
    lancer();
    struct Cas {
        const char* quoi;
        std::function<QWidget*()> boite;
        QString texte;
    };
    const Cas cas[] = {
        {"product name", [&] { return f->txtName[0]; }, QStringLiteral("dimethyl cetone")},
        {"line box", [&] { return f->txtData[0]; }, QStringLiteral("Brelvane")},
        {"masked box", [&] { return f->mebCAS_EINECS[0]; }, QStringLiteral("67")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QWidget* b = c.boite();
        Montrer_Onglet(f->sstKordavin, b);
        ASSERT_NO_FATAL_FAILURE(taperPuisAlt(b, c.texte));
    }
    // A component's name cell being typed: its editor keeps what was typed.
    commencerComposant(f, QStringLiteral("Z"));
    ASSERT_TRUE(f->txtEdit->isVisible());
    Lettres_Des_Menus_Sans_Touche(f->txtEdit);
    EXPECT_EQ(f->txtEdit->toPlainText(), QStringLiteral("Z"));
    QTest::keyClick(f->txtEdit, Qt::Key_Return);
    ASSERT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("Z"));
    // On the grid itself, Alt with a letter types nothing into the cell (its key, as every
    // letter's, may open the cell's editor on the cell's text).
    f->fgdComposants->setFocus();
    f->fgdComposants->setRow(0);
    f->fgdComposants->setCol(2);
    Lettres_Des_Menus_Sans_Touche(f->fgdComposants);
    if (f->txtEdit->isVisible()) EXPECT_EQ(f->txtEdit->toPlainText(), QStringLiteral("Z"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("Z"));

    // The data-sheet editor's texts, a one-line one and a cell of its grid being typed.
    editer([&](frmFDS& e) {
        // A text of one line and one of several lines, each the first the user can type in.
        for (const bool multiLigne : {false, true}) {
            ZoneTexte* z = nullptr;
            for (ZoneTexte* c : e.findChildren<ZoneTexte*>())
                if (!z && !c->isReadOnly() && c->MultiLine() == multiLigne && c != e.txtVLE && c != e.txtEdit && c != e.txtEditEmail) z = c;
            ASSERT_NE(z, nullptr) << multiLigne;
            Montrer_Onglet(e.sstFDS, z);
            taperPuisAlt(z, QStringLiteral("dimethyl cetone"));
        }
        montrerVLE(e);
        QApplication::setActiveWindow(&e);
        e.fgdVLE->setFocus();
        e.fgdVLE->setRow(0);
        e.fgdVLE->setCol(0);
        taper(e.fgdVLE, QStringLiteral("B"));
        ASSERT_TRUE(e.txtVLE->isVisible()) << "no editor over the cell";
        Lettres_Des_Menus_Sans_Touche(e.txtVLE);
        EXPECT_EQ(e.txtVLE->toPlainText(), QStringLiteral("B"));
        QTest::keyClick(e.txtVLE, Qt::Key_Escape);
    });
}

// AltGr types its character: Windows gives it as Ctrl+Alt, X11 without Alt (or as a group
// switch).
TEST_F(ToucheAlt, AltGrStillTypesItsCharacter) {
    lancer();
    QPlainTextEdit* nom = f->txtName[0];
    taper(nom, QStringLiteral("x"));
    const Qt::KeyboardModifiers altGr[] = {Qt::ControlModifier | Qt::AltModifier, Qt::NoModifier, Qt::GroupSwitchModifier,
                                           Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier};
    QString attendu = QStringLiteral("x");
    for (const Qt::KeyboardModifiers m : altGr) {
        QTest::sendKeyEvent(QTest::Click, nom, Qt::Key_E, QStringLiteral("€"), m);
        attendu += QStringLiteral("€");
        EXPECT_EQ(nom->toPlainText(), attendu) << int(m);
    }
}

// The access keys there are still work from a box: Alt+F opens the "Fichier" menu; Alt+I presses
// the pictogram sheet's "Imprimer" from its margin box.
TEST_F(ToucheAlt, TheAccessKeysOfTheFileMenuAndOfAButtonStillWorkFromABox) {
    lancer();
    QPlainTextEdit* nom = f->txtName[0];
    taper(nom, QStringLiteral("eau"));
    QTest::keyClick(nom, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == f->Mnu_File; }, 2000));
    if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(f->menuBar(), Qt::Key_Escape);
    EXPECT_EQ(nom->toPlainText(), QStringLiteral("eau"));

    frmPrintPicto planche;
    planche.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&planche));
    QApplication::setActiveWindow(&planche);
    QSpinBox* marge = planche.vsbMarge[0];
    Montrer_Onglet(planche.sstPrint, marge);
    marge->setFocus();
    const QString avant = marge->text();
    // The press alone is looked at: the print it would start is kept from running.
    const QSignalBlocker sansImpression(planche.cmdPrint);
    QTest::keyClick(marge, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(planche.cmdPrint->isDown());
    EXPECT_EQ(marge->text(), avant);
    QTest::qWait(300);
}
