// The "Composants" tab as a user works it: components typed in the grid, looked up in the
// substance table, ticked, typed by kind, classified and given stock notes; the records of
// the working document and what comes back after saving and reopening.

#include "Parcours.h"
#include "ToucheSysteme.h"

#include "document/Text_in_FlexGrid.h"
#include "hazard_rules/Classes_SGH.h"
#include "hazard_rules/frmClasseSGH.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/Grille.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/unites.h"
#include "shell_services/ToolTips.h"
#include "sds_editor/frmFDS.h"
#include "sds_editor/stock_phrases/PhrasesFDS.h"
#include "substances/frmTypeComposant.h"
#include "substances/modComposants.h"

#include <QScrollBar>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString kNom = QStringLiteral("Mélange test");
const QString kFichierMelange = QStringLiteral("Mélange test.sgh");

// Two substances share a CAS number; one name differs from the typed one by its case only.
const char* const kTable =
    "\xEF\xBB\xBF"
    "[Acide sulfurique]\r\nCAS=7664-93-9\r\nEINECS=231-639-5\r\nCE=016-020-00-8\r\nClasseSGH=Skin Corr. 1A\r\n"
    "[Ethanol]\r\nCAS=64-17-5\r\nEINECS=200-578-6\r\nCE=603-002-00-5\r\nClasseSGH=Flam. Liq. 2\r\n"
    "[Ethanol dénaturé]\r\nCAS=64-17-5\r\nEINECS=200-578-7\r\nClasseSGH=Flam. Liq. 2; Eye Irrit. 2\r\n"
    "[Lignes en désordre]\r\nONU=1170\r\nXCE=603-002-00-5\r\n";

class ComposantsTest : public Parcours {
protected:
    Grille* g = nullptr;

    void SetUp() override {
        Parcours::SetUp();
        nomFichier_ = kFichierMelange;
        QFile t(donnees_ + QStringLiteral("DataSubs.sbs"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(kTable);
    }
    void TearDown() override {
        InstallerExecuteurModal({});
        Parcours::TearDown();
    }
    void demarrerComposants() {
        lancer();
        dialogues().messages.clear();
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], kNom);
        quitter(f->txtName[0]);
        f->sstKordavin->setCurrentIndex(2);
        g = f->fgdComposants;
    }
    // One component typed, the window then narrower than the grid; the header grid.
    Grille* grilleTropLarge() {
        demarrerComposants();
        saisir(0, 2, QStringLiteral("Eau"));
        f->resize(700, f->height());
        QCoreApplication::processEvents();
        return f->fgdEntete;
    }
    // Twelve stock notes in "lstPhrase.fds", then the list read again.
    void notesDeStock(int n = 12) {
        QStringList p;
        for (int i = 1; i <= n; ++i) p << QStringLiteral("Note numéro %1").arg(i);
        ASSERT_TRUE(PhrasesFDS::Reecrire(PhrasesFDS::kNotesComposants, p, true));
        Charger_Notes_Composants(*f->lstNotesComposants);
    }
    void cellule(int r, int c) {
        // The floating label window may have taken the activation when it came back.
        QApplication::setActiveWindow(f);
        g->setFocus();
        g->setRow(r);
        g->setCol(c);
    }
    // Types into a cell as the user does: the first key on the grid opens the editor, the
    // others go into it, Enter commits.
    void saisir(int r, int c, const QString& texte) {
        cellule(r, c);
        ASSERT_FALSE(texte.isEmpty());
        QTest::keyClicks(g, texte.left(1));
        ASSERT_TRUE(f->txtEdit->isVisible());
        ASSERT_TRUE(f->txtEdit->hasFocus());
        QTest::keyClicks(f->txtEdit, texte.mid(1));
        QTest::keyClick(f->txtEdit, Qt::Key_Return);
        ASSERT_FALSE(f->txtEdit->isVisible());
    }
    // Empties a cell with Backspace then Enter (the editor opens empty and commits).
    void effacer(int r, int c) {
        cellule(r, c);
        QTest::keyClick(g, Qt::Key_Backspace);
        ASSERT_TRUE(f->txtEdit->isVisible());
        QTest::keyClick(f->txtEdit, Qt::Key_Return);
    }
    void cocher(int r, int c) {
        cellule(r, c);
        QCoreApplication::processEvents();
        const QRect rect = g->visualRect(g->model()->index(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void doubleClic(int r, int c) {
        cellule(r, c);
        emit g->DblClick();
    }
    QString doc(int n, const QString& cle) const {
        IniFile::viderCache();
        return IniFile::lire(Chemin_Document_Etiquette(), Section_Composant(n), cle);
    }
    QStringList sectionsComposants(const QString& chemin) const {
        IniFile::viderCache();
        QStringList s;
        for (const QString& n : IniFile::sections(chemin))
            if (n.startsWith(QStringLiteral("Composant"), Qt::CaseInsensitive) && n.size() > 9 && n.at(9).isDigit()) s << n;
        return s;
    }
    QStringList colonne(int c) const {
        QStringList v;
        for (int r = 0; r < g->Rows(); ++r) v << g->TextMatrix(r, c);
        return v;
    }
    void ouvrirFichier(const QString& chemin) {
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open->trigger();
        g = f->fgdComposants;
    }
    void relancerEtOuvrir() {
        rouvrir();
        g = f->fgdComposants;
    }
    // Picks an option of the type dialog and closes it.
    void choisirType(int option) {
        InstallerExecuteurModal([option](QDialog& d) {
            auto* t = qobject_cast<frmTypeComposant*>(&d);
            EXPECT_NE(t, nullptr);
            if (t) t->optType[size_t(option)]->setChecked(true);
            d.reject();
            return d.result();
        });
    }
};

TEST_F(ComposantsTest, ThreeComponentsTypedLookedUpTickedAndNotedComeBackWhole) {
    demarrerComposants();
    notesDeStock();
    ASSERT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 10), QStringLiteral("q"));

    // Row 0: a name typed in another letter case fills the numbers and the class.
    saisir(0, 2, QStringLiteral("acide sulfurique"));
    EXPECT_EQ(colonne(2), QStringList{QStringLiteral("acide sulfurique")});
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("7664-93-9"));
    EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("231-639-5"));
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("016-020-00-8"));
    EXPECT_EQ(g->TextMatrix(0, 9), QStringLiteral("Skin Corr. 1A"));
    EXPECT_EQ(doc(0, QStringLiteral("Denomination")), QStringLiteral("acide sulfurique"));
    EXPECT_EQ(doc(0, QStringLiteral("INDEX")), QStringLiteral("016-020-00-8"));

    // Row 1: a CAS number two substances hold: the first is declined, the second taken.
    f->cmdADD->click();
    ASSERT_EQ(g->Rows(), 2);
    dialogues().reponses = {vbNo, vbYes};
    saisir(1, 3, QStringLiteral("64-17-5"));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Recherche d'une substance"));
    EXPECT_TRUE(dialogues().messages[0].texte.endsWith(QStringLiteral("\r\nEthanol")));
    EXPECT_TRUE(dialogues().messages[1].texte.endsWith(QStringLiteral("\r\nEthanol dénaturé")));
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("Ethanol dénaturé"));
    EXPECT_EQ(g->TextMatrix(1, 4), QStringLiteral("200-578-7"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("Flam. Liq. 2; Eye Irrit. 2"));

    // Row 2: a name the table lacks; an index number whose one substance (a key that merely
    // ends in "CE" is no match) is declined: the name typed is kept, and said so.
    f->cmdADD->click();
    saisir(2, 2, QStringLiteral("Eau"));
    EXPECT_EQ(g->TextMatrix(2, 3), QString());
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    saisir(2, 5, QStringLiteral("603-002-00-5"));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().messages.front().texte.startsWith(QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : ")));
    EXPECT_EQ(dialogues().messages.back().texte,
              QStringLiteral("Aucune des substances ayant le n° 603-002-00-5 n'a été retenue : le composant garde le nom saisi « Eau »."));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("Eau"));

    // Type by double click, class picker, ticks.
    choisirType(2);
    doubleClic(0, 1);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("(I)"));
    EXPECT_EQ(doc(0, QStringLiteral("Type")), QStringLiteral("(I)"));
    InstallerExecuteurModal([](QDialog& d) {
        EXPECT_NE(qobject_cast<frmClasseSGH*>(&d), nullptr);
        Classe_SGH_Courante = QStringLiteral("Aquatic Chronic 3");
        d.accept();
        return int(QDialog::Accepted);
    });
    doubleClic(2, 9);
    EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("Aquatic Chronic 3"));
    EXPECT_EQ(doc(2, QStringLiteral("ClasseSGH")), QStringLiteral("Aquatic Chronic 3"));
    InstallerExecuteurModal({});
    cocher(1, 10);
    cocher(1, 12);
    cocher(2, 12);
    cocher(2, 12);
    EXPECT_EQ(g->TextMatrix(1, 10), QStringLiteral("þ"));
    EXPECT_EQ(g->TextMatrix(2, 12), QStringLiteral("q"));
    EXPECT_EQ(doc(1, QStringLiteral("Danger3")), QStringLiteral("þ"));
    EXPECT_TRUE(modifie());
    // A double click on a tick cell changes nothing.
    doubleClic(1, 11);
    EXPECT_EQ(g->TextMatrix(1, 11), QStringLiteral("q"));

    // Notes 2 and 11 to row 0, note 12 to row 2.
    cellule(0, 0);
    f->lstNotesComposants->setSelected(1, true);
    f->lstNotesComposants->setSelected(10, true);
    f->cmdOK->click();
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("2 11"));
    EXPECT_EQ(doc(0, QStringLiteral("Note")), QStringLiteral("Note numéro 2") + Chr(159) + QStringLiteral("Note numéro 11"));
    for (int k = 0; k < 12; ++k) f->lstNotesComposants->setSelected(k, false);
    cellule(2, 0);
    f->lstNotesComposants->setSelected(11, true);
    f->cmdOK->click();
    // A click on a row ticks its notes by number.
    cellule(0, 2);
    emit g->Click();
    std::vector<int> cochees;
    for (int k = 0; k < f->lstNotesComposants->ListCount(); ++k)
        if (f->lstNotesComposants->Selected(k)) cochees.push_back(k);
    EXPECT_EQ(cochees, (std::vector<int>{1, 10}));

    const std::vector<QStringList> attendu = {colonne(0), colonne(1), colonne(2), colonne(3), colonne(9), colonne(10), colonne(12)};
    f->Mnu_Save->trigger();
    ASSERT_TRUE(QFile::exists(fichier()));
    relancerEtOuvrir();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ((std::vector<QStringList>{colonne(0), colonne(1), colonne(2), colonne(3), colonne(9), colonne(10), colonne(12)}), attendu);

    // Remove the second of three rows, then empty the name between the two left: no gap,
    // no ghost after reopening.
    f->sstKordavin->setCurrentIndex(2);
    cellule(1, 2);
    dialogues().reponses = {vbYes};
    f->cmdRemove->click();
    EXPECT_EQ(colonne(2), (QStringList{QStringLiteral("acide sulfurique"), QStringLiteral("Eau")}));
    EXPECT_EQ(sectionsComposants(Chemin_Document_Etiquette()), (QStringList{QStringLiteral("Composant0"), QStringLiteral("Composant1")}));
    f->cmdADD->click();
    saisir(2, 2, QStringLiteral("Troisieme"));
    effacer(1, 2);
    EXPECT_EQ(sectionsComposants(Chemin_Document_Etiquette()), (QStringList{QStringLiteral("Composant0"), QStringLiteral("Composant1")}));
    EXPECT_EQ(doc(1, QStringLiteral("Denomination")), QStringLiteral("Troisieme"));
    // The row whose name was emptied keeps its other values: the save asks, "Oui" drops it.
    dialogues().reponses = {vbYes};
    f->Mnu_Save->trigger();
    EXPECT_TRUE(dialogues().reponses.empty());
    relancerEtOuvrir();
    EXPECT_EQ(colonne(2), (QStringList{QStringLiteral("acide sulfurique"), QStringLiteral("Troisieme")}));
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("2 11"));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("(I)"));
}

// The components' header grid stands over the body grid's columns: moving across the body
// (the arrow keys to its last column, as a user goes along a row, or its scroll bar) scrolls
// the header by as much, so that each title stays over its column, to the last.
TEST_F(ComposantsTest, TheHeaderFollowsTheBodyScrolledSideways) {
    Grille* e = grilleTropLarge();
    ASSERT_GT(g->horizontalScrollBar()->maximum(), 0) << "the grid is wider than the window";
    const auto alignees = [&] {
        for (int c = 0; c < g->Cols(); ++c)
            if (!g->isColumnHidden(c) && e->columnViewportPosition(c) != g->columnViewportPosition(c)) return false;
        return true;
    };
    cellule(0, 2);
    for (int i = 0; i < g->Cols(); ++i) QTest::keyClick(g, Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_GT(g->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(alignees());
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_TRUE(alignees());
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alignees());
}

// A grid wider than the window keeps its header's two rows of titles whole ("mini" and "maxi",
// "limites d'exposition"): the body's scroll bar moves both, and no bar of the header's own takes
// the room of its second row.
TEST_F(ComposantsTest, AGridWiderThanTheWindowShowsItsTitlesWhole) {
    Grille* e = grilleTropLarge();
    ASSERT_GT(g->horizontalScrollBar()->maximum(), 0) << "the grid is wider than the window";
    const int derniere = e->FixedRows() - 1;
    ASSERT_EQ(derniere, 1) << "two rows of titles";
    EXPECT_GE(e->viewport()->height(), e->rowViewportPosition(derniere) + e->rowHeight(derniere));
}

TEST_F(ComposantsTest, KeysOfTheGridAndTheEditor) {
    demarrerComposants();
    saisir(0, 2, QStringLiteral("Eau"));
    // Space opens the editor on the text, caret at the end; Esc brings the old text back.
    cellule(0, 2);
    QTest::keyClick(g, Qt::Key_Space);
    ASSERT_TRUE(f->txtEdit->isVisible());
    EXPECT_EQ(f->txtEdit->toPlainText(), QStringLiteral("Eau"));
    EXPECT_EQ(f->txtEdit->textCursor().position(), 3);
    QTest::keyClicks(f->txtEdit, QStringLiteral(" salee"));
    QTest::keyClick(f->txtEdit, Qt::Key_Escape);
    EXPECT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Eau"));
    EXPECT_EQ(doc(0, QStringLiteral("Denomination")), QStringLiteral("Eau"));
    // A letter in the type column opens nothing.
    cellule(0, 1);
    QTest::keyClicks(g, QStringLiteral("x"));
    EXPECT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(g->TextMatrix(0, 1), QString());
    // Delete empties the cell without the editor, and the records follow at once.
    cellule(0, 6);
    g->setText(QStringLiteral("01-2119"));
    saisir(0, 7, QStringLiteral("5"));
    EXPECT_EQ(doc(0, QStringLiteral("REACH")), QStringLiteral("01-2119"));
    cellule(0, 6);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(g->TextMatrix(0, 6), QString());
    EXPECT_EQ(doc(0, QStringLiteral("REACH")), QString());
    // Delete on a name removes the component's record; the row stays, unnamed.
    f->cmdADD->click();
    saisir(1, 2, QStringLiteral("Sel"));
    EXPECT_EQ(doc(1, QStringLiteral("Denomination")), QStringLiteral("Sel"));
    cellule(1, 2);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(sectionsComposants(Chemin_Document_Etiquette()), QStringList{QStringLiteral("Composant0")});
    dialogues().reponses = {vbYes};
    f->cmdRemove->click();
    EXPECT_EQ(g->Rows(), 1);
    // Down in the editor commits and moves one row (none below the last).
    f->cmdADD->click();
    cellule(0, 7);
    QTest::keyClick(g, Qt::Key_2);
    QTest::keyClick(f->txtEdit, Qt::Key_Down);
    EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("2"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(doc(0, QStringLiteral("%min")), QStringLiteral("2"));
    // Ctrl+V of a text on two lines: the lines joined by a blank, then looked up.
    QGuiApplication::clipboard()->setText(QStringLiteral("Acide\r\n  sulfurique  "));
    cellule(1, 2);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("Acide sulfurique"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("7664-93-9"));
    EXPECT_EQ(doc(1, QStringLiteral("CAS")), QStringLiteral("7664-93-9"));
    // Leaving the editor by a click on another row commits into the edited row.
    cellule(0, 3);
    QTest::keyClick(g, Qt::Key_7);
    QTest::keyClicks(f->txtEdit, QStringLiteral("732-18-5"));
    dialogues().messages.clear();
    dialogues().reponseParDefaut = vbOK;
    const QRect autre = g->visualRect(g->model()->index(1, 6));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, autre.center());
    EXPECT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("7732-18-5"));
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("7664-93-9"));
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Eau"));
}

// The keys of punctuation type their character like any letter: the apostrophe of a French name,
// a bracket, a point, a percent sign, an ampersand go into the cell being typed. (Their key codes
// must not read as the arrows, Delete or Home that share their numbers, which would commit the
// cell and move on, or empty it.)
TEST_F(ComposantsTest, PunctuationTypedInACellStaysInIt) {
    demarrerComposants();
    f->cmdADD->click();
    struct Cas {
        int colonne;
        const char* texte;
    };
    const Cas cas[] = {
        {2, "chlorure d'hydrogene"},         // ' is the code of Right
        {2, "sulfate de cuivre(II)"},         // ( of Down
        {2, "(R)-limonene"},                  // first key on the grid
        {2, "eau 50 % & ethanol"},            // % of Left, & of Up
        {2, "acide 2.4-dichloro \"pur\" !"},  // . of Delete, " of PageDown, ! of PageUp
        {2, "lot #3 $"},                      // # of End, $ of Home
        {7, "12.5"},
        {7, ".5"},
    };
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        SCOPED_TRACE(c.texte);
        const QString dessous = g->TextMatrix(1, c.colonne), aDroite = g->TextMatrix(0, c.colonne + 1);
        saisir(0, c.colonne, texte);
        EXPECT_EQ(g->TextMatrix(0, c.colonne).toStdString(), texte.toStdString());
        EXPECT_EQ(g->Row(), 0);
        EXPECT_EQ(g->Col(), c.colonne);
        // Nothing went into the cell below or the one to the right.
        EXPECT_EQ(g->TextMatrix(1, c.colonne).toStdString(), dessous.toStdString());
        EXPECT_EQ(g->TextMatrix(0, c.colonne + 1).toStdString(), aDroite.toStdString());
    }
}

// Keys whose text is a control character, pressed on a filled cell with no editor open, as the
// desktop gives them: Delete empties the cell and its record, the editor stays closed and the
// focus on the grid; a Ctrl letter opens the editor with the cell's text; Escape does nothing;
// Ctrl+Backspace opens it empty, as Backspace. No control character reaches the editor, the
// cell, the record or the saved label.
TEST_F(ComposantsTest, ControlKeysOnACellTypeNoControlCharacter) {
    struct Touche {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers mod;
        std::optional<QString> texte;  // the desktop's when unset
        bool ouvert;                   // the editor opens, then Enter closes it
        QString dansEditeur;
        QString cellule;
    };
    const QString x = QStringLiteral("01-2119");
    const std::vector<Touche> touches = {
        {"Delete", Qt::Key_Delete, {}, {}, false, {}, {}},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, {}, true, x, x},
        {"Ctrl+Z typing z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"), true, x, x},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, {}, true, x, x},
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, {}, true, x, x},
        {"Escape", Qt::Key_Escape, {}, {}, false, {}, x},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, {}, true, {}, {}},
    };
    demarrerComposants();
    saisir(0, 2, QStringLiteral("Eau"));
    for (const Touche& t : touches) {
        SCOPED_TRACE(t.nom);
        saisir(0, 6, x);
        cellule(0, 6);
        toucheSysteme(g, t.touche, t.mod, t.texte);
        EXPECT_EQ(f->txtEdit->isVisible(), t.ouvert);
        if (t.ouvert) {
            EXPECT_EQ(f->txtEdit->toPlainText(), t.dansEditeur);
            EXPECT_EQ(QApplication::focusWidget(), f->txtEdit);
            toucheSysteme(f->txtEdit, Qt::Key_Return);
            EXPECT_FALSE(f->txtEdit->isVisible());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), g);
        }
        EXPECT_EQ(g->TextMatrix(0, 6), t.cellule);
        EXPECT_EQ(doc(0, QStringLiteral("REACH")), t.cellule);
        f->Mnu_Save->trigger();
        IniFile::viderCache();
        EXPECT_EQ(IniFile::lire(fichier(), Section_Composant(0), QStringLiteral("REACH")), t.cellule);
        EXPECT_EQ(octetDeControle(fichier()), -1);
    }
}

// Ctrl+V on a cell chosen by a click, no editor open: a control character, which cannot be
// stored, is a blank between the two values it stood between (a cell is one value, as in every
// grid), with a word; the rest is the cell's and the component's record.
TEST_F(ComposantsTest, TheGridsOwnPasteKeepsOutWhatCannotBeStored) {
    demarrerComposants();
    saisir(0, 2, QStringLiteral("Eau"));
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 6)).center());
    ASSERT_EQ(g->Col(), 6);
    ASSERT_FALSE(f->txtEdit->isVisible());
    QGuiApplication::clipboard()->setText(QStringLiteral("01-2119\x0c-4"));
    dialogues().messages.clear();
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(f->txtEdit->isVisible());
    EXPECT_EQ(g->TextMatrix(0, 6), QStringLiteral("01-2119 -4"));
    EXPECT_EQ(dialogues().textes(), std::vector<QString>{Message_Controles_Remplaces(1)});
    EXPECT_EQ(doc(0, QStringLiteral("REACH")), QStringLiteral("01-2119 -4"));
}

TEST_F(ComposantsTest, StockNotesKeepTheirNumbersAndTheCellsTheirTexts) {
    demarrerComposants();
    notesDeStock();
    ListeCoches* l = f->lstNotesComposants;
    ASSERT_EQ(l->ListCount(), 12);
    // Number order, not text order.
    EXPECT_EQ(l->List(1), QStringLiteral("2 : Note numéro 2"));
    EXPECT_EQ(l->List(9), QStringLiteral("10 : Note numéro 10"));
    saisir(0, 2, QStringLiteral("Eau"));
    cellule(0, 0);
    for (int k : {1, 9, 11}) l->setSelected(k, true);
    f->cmdOK->click();
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("2 10 12"));
    auto texteDe = [&](const QString& numero) {
        for (int k = 0; k < l->ListCount(); ++k)
            if (Numero_Entree_Note(l->List(k)) == numero) return Texte_Entree_Note(l->List(k));
        return QString();
    };
    auto textesCellule = [&] {
        QStringList t;
        for (const QString& n : g->TextMatrix(0, 0).split(u' ', Qt::SkipEmptyParts)) t << texteDe(n);
        return t;
    };
    const QStringList avant = {QStringLiteral("Note numéro 2"), QStringLiteral("Note numéro 10"), QStringLiteral("Note numéro 12")};
    EXPECT_EQ(textesCellule(), avant);

    // Add: two lines, one already a note, brackets become parentheses, blank lines vanish.
    for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
    l->setSelected(0, true);
    f->txtADDtoLST->setPlainText(QStringLiteral("\n\nNote numéro 3\n  Voir [annexe]  \n\n"));
    dialogues().messages.clear();
    f->cmdADDNotes->click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("La phrase :\r\nNote numéro 3\r\nest déjà dans la liste.\r\nElle ne sera donc pas rajoutée."));
    ASSERT_EQ(l->ListCount(), 13);
    EXPECT_EQ(l->List(12), QStringLiteral("13 : Voir (annexe)"));
    EXPECT_TRUE(l->Selected(0));
    EXPECT_TRUE(f->txtADDtoLST->toPlainText().isEmpty());

    // Delete notes 1 and 5: the numbers close up; the cell follows its texts.
    for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
    l->setSelected(0, true);
    l->setSelected(4, true);
    dialogues().reponses = {vbYes};
    f->cmdEraseNotes->click();
    ASSERT_EQ(l->ListCount(), 11);
    EXPECT_EQ(l->List(0), QStringLiteral("1 : Note numéro 2"));
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("1 8 10"));
    EXPECT_EQ(textesCellule(), avant);

    // Reword "Note numéro 10" (now 8): out of the list into the box, then back as the last.
    for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
    l->setSelected(7, true);
    f->cmdEDIT->click();
    EXPECT_EQ(f->txtADDtoLST->toPlainText(), QStringLiteral("Note numéro 10"));
    EXPECT_EQ(l->ListCount(), 10);
    // The cell lost the note taken out, and kept the others with their texts.
    EXPECT_EQ(textesCellule(), (QStringList{QStringLiteral("Note numéro 2"), QStringLiteral("Note numéro 12")}));
    f->txtADDtoLST->setPlainText(QStringLiteral("Note numéro dix"));
    f->cmdADDNotes->click();
    EXPECT_EQ(l->List(10), QStringLiteral("11 : Note numéro dix"));
    // The stored record names the same texts as the cell.
    EXPECT_EQ(doc(0, QStringLiteral("Note")), QStringLiteral("Note numéro 2") + Chr(159) + QStringLiteral("Note numéro 12"));
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(PhrasesFDS::Fichier(), PhrasesFDS::kNotesComposants, QStringLiteral("NbrPhrases")), QStringLiteral("11"));

    // The label prints the texts the cell names, and not the others.
    const QString texte = imprimer(chemin(QStringLiteral("etiquette.pdf")));
    EXPECT_TRUE(texte.contains(compacter(QStringLiteral("Note numéro 12")))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(compacter(QStringLiteral("Note numéro 3")))) << texte.toStdString();

    // Rewording with nothing ticked is refused.
    for (int k = 0; k < l->ListCount(); ++k) l->setSelected(k, false);
    dialogues().messages.clear();
    f->cmdEDIT->click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Cochez une phrase pour pouvoir la modifier."));
}

TEST_F(ComposantsTest, DamagedNotesFileAndReadOnlyNotesFile) {
    demarrerComposants();
    const QString fichier = PhrasesFDS::Fichier();
    struct Cas {
        const char* nombre;
        int attendu;
    };
    for (const Cas& c : {Cas{"abc", 0}, Cas{"-5", 0}, Cas{"1000000000", 2}}) {
        QFile::remove(fichier);
        {
            QFile o(fichier);
            ASSERT_TRUE(o.open(QIODevice::WriteOnly));
            o.write(QByteArray("[4-0]\r\nNbrPhrases=1\r\nPhrases_1=Rincer\r\n[Notes Composants]\r\nNbrPhrases=") + c.nombre +
                    "\r\nPhrases_1=Un\r\nPhrases_3=Trois\r\n");
        }
        IniFile::viderCache();
        Charger_Notes_Composants(*f->lstNotesComposants);
        EXPECT_EQ(f->lstNotesComposants->ListCount(), c.attendu) << c.nombre;
    }
    // The gap closes at the next change; the other sections stay byte for byte.
    f->txtADDtoLST->setPlainText(QStringLiteral("Quatre"));
    f->cmdADDNotes->click();
    ASSERT_EQ(f->lstNotesComposants->ListCount(), 3);
    EXPECT_EQ(f->lstNotesComposants->List(1), QStringLiteral("2 : Trois"));
    EXPECT_TRUE(lireOctets(fichier).startsWith("[4-0]\r\nNbrPhrases=1\r\nPhrases_1=Rincer\r\n"));

    // A read-only file: a message, the file and the list as they were, the box kept.
    const QByteArray avant = lireOctets(fichier);
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    f->txtADDtoLST->setPlainText(QStringLiteral("Cinq"));
    dialogues().messages.clear();
    f->cmdADDNotes->click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Notes des composants"));
    EXPECT_EQ(lireOctets(fichier), avant);
    EXPECT_EQ(f->lstNotesComposants->ListCount(), 3);
    EXPECT_EQ(f->txtADDtoLST->toPlainText(), QStringLiteral("Cinq"));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A missing file means no notes; adding creates it.
    QFile::remove(fichier);
    IniFile::viderCache();
    Charger_Notes_Composants(*f->lstNotesComposants);
    EXPECT_EQ(f->lstNotesComposants->ListCount(), 0);
    f->cmdADDNotes->click();
    EXPECT_EQ(f->lstNotesComposants->ListCount(), 1);
    EXPECT_TRUE(QFile::exists(fichier));
}

// Components are kept in the working document: an untitled label keeps them through Save
// As, a renamed label through Save, and the file of the new name is not touched before.
TEST_F(ComposantsTest, ComponentsFollowTheLabelThroughSaveAsAndRename) {
    lancer();
    g = f->fgdComposants;
    f->sstKordavin->setCurrentIndex(2);
    saisir(0, 2, QStringLiteral("Eau"));
    EXPECT_TRUE(sectionsComposants(stockage_ + Fichier_Etiquette).isEmpty());
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], QStringLiteral("Premier"));
    quitter(f->txtName[0]);
    f->sstKordavin->setCurrentIndex(2);
    const QString sous = stockage_ + QStringLiteral("Sans titre.sgh");
    dialogues().fichiers.push_back(sous);
    f->Mnu_SaveSous->trigger();
    ASSERT_TRUE(QFile::exists(sous));
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(sous, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Eau"));

    // An unrelated label of the new name, then the product renamed and a component added.
    const QByteArray autre = "[Substance]\r\nSubstance=Autre\r\n[Composant0]\r\nDenomination=Ancien\r\n";
    const QString cheminAutre = stockage_ + QStringLiteral("Nouveau nom.sgh");
    {
        QFile o(cheminAutre);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(autre);
    }
    f->sstKordavin->setCurrentIndex(1);
    f->txtName[0]->clear();
    taper(f->txtName[0], QStringLiteral("Nouveau nom"));
    quitter(f->txtName[0]);
    f->sstKordavin->setCurrentIndex(2);
    f->cmdADD->click();
    saisir(1, 2, QStringLiteral("Sel"));
    EXPECT_EQ(lireOctets(cheminAutre), autre);
    EXPECT_EQ(doc(1, QStringLiteral("Denomination")), QStringLiteral("Sel"));
    // Save asks before replacing the other label; No leaves it whole.
    dialogues().reponses = {vbNo};
    f->Mnu_Save->trigger();
    EXPECT_EQ(lireOctets(cheminAutre), autre);
    // Saved under a third name, both components are there.
    f->sstKordavin->setCurrentIndex(1);
    f->txtName[0]->clear();
    taper(f->txtName[0], QStringLiteral("Troisieme"));
    quitter(f->txtName[0]);
    // The label saved once already ("Sans titre"): the rename offers to delete it; Non keeps it.
    dialogues().reponses = {vbNo};
    f->Mnu_Save->trigger();
    const QString troisieme = stockage_ + QStringLiteral("Troisieme.sgh");
    ASSERT_TRUE(QFile::exists(troisieme));
    EXPECT_TRUE(QFile::exists(sous));
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(troisieme, QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Eau"));
    EXPECT_EQ(IniFile::lire(troisieme, QStringLiteral("Composant1"), QStringLiteral("Denomination")), QStringLiteral("Sel"));
}

// Damaged component sections: the grid shows what can be read, nothing crashes, and the
// next change writes clean sections.
TEST_F(ComposantsTest, DamagedComponentSectionsAreCleanedAtTheNextChange) {
    struct Cas {
        const char* nom;
        QByteArray sections;
        QStringList noms;
    };
    QByteArray six;
    for (int i = 0; i < 600; ++i) six += "[Composant" + QByteArray::number(i) + "]\r\nDenomination=C" + QByteArray::number(i) + "\r\n";
    QStringList cinqCents;
    for (int i = 0; i < 500; ++i) cinqCents << QStringLiteral("C%1").arg(i);
    const QByteArray grand(1024 * 1024, 'x');
    const std::vector<Cas> cas = {
        {"desordre", "[Composant1]\r\nDenomination=B\r\n[Composant0]\r\nDenomination=A\r\n", {"A", "B"}},
        {"doublon", "[Composant0]\r\nDenomination=A\r\n[Composant0]\r\nDenomination=Fantome\r\n[Composant1]\r\nDenomination=B\r\n", {"A", "B"}},
        // Numbered with gaps: every component is listed, numbered again from 0.
        {"depuis_un", "[Composant1]\r\nDenomination=B\r\n[Composant2]\r\nDenomination=C\r\n", {"B", "C"}},
        {"trou", "[Composant0]\r\nDenomination=A\r\n[Composant2]\r\nDenomination=C\r\n", {"A", "C"}},
        {"note_inconnue", "[Composant0]\r\nDenomination=A\r\nNote=Texte inconnu\r\n", {"A"}},
        {"grande_cellule", "[Composant0]\r\nDenomination=A\r\nREACH=" + grand + "\r\n", {"A"}},
        {"six_cents", six, cinqCents},
    };
    lancer();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dialogues().reponses = {vbNo};  // the previous case is not saved
        const QString fichierCas = ecrireFichier(QStringLiteral("stockage/%1.sgh").arg(QString::fromLatin1(c.nom)),
                                                 "[Substance]\r\nSubstance=" + QByteArray(c.nom) + "\r\n" + c.sections);
        ouvrirFichier(fichierCas);
        EXPECT_EQ(colonne(2), c.noms);
        EXPECT_EQ(g->TextMatrix(0, 0), QString());
        // One change: the sections become those of the grid.
        f->sstKordavin->setCurrentIndex(2);
        cocher(0, 11);
        QStringList attendues;
        for (int i = 0; i < c.noms.size(); ++i)
            if (!c.noms[i].isEmpty()) attendues << Section_Composant(i);
        EXPECT_EQ(sectionsComposants(Chemin_Document_Etiquette()), attendues);
        // A tick cell read empty (no key) is reset to an empty box by the click.
        if (!c.noms[0].isEmpty()) EXPECT_EQ(doc(0, QStringLiteral("Danger2")), QStringLiteral("q"));
    }
}

// A component's note whose text this user's note list does not hold (a label of a colleague,
// a list edited since) shows no number in the grid, and stays with its component as it was
// stored through every rewrite of the records, a row removed before it, and the label's save.
TEST_F(ComposantsTest, ANoteTheNoteListLacksStaysWithItsComponent) {
    lancer();
    notesDeStock(3);
    const QString s = Chr(159);
    const QString fichierCas = ecrireFichier(
        QStringLiteral("stockage/Notes.sgh"),
        encodeCp1252(QStringLiteral("[Substance]\r\nSubstance=Notes\r\n[Composant0]\r\nDenomination=A\r\nNote=Sans note connue\r\n"
                                    "[Composant1]\r\nDenomination=B\r\nNote=Note numéro 2") + s + QStringLiteral("Note d'un collègue\r\n"
         "[Composant2]\r\nDenomination=C\r\nNote=Note numéro 3\r\n")));
    ouvrirFichier(fichierCas);
    ASSERT_EQ(colonne(2), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(colonne(0), (QStringList{"", "2", "3"}));
    // One change rewrites the records.
    f->sstKordavin->setCurrentIndex(2);
    cocher(1, 11);
    EXPECT_EQ(doc(0, QStringLiteral("Note")), QStringLiteral("Sans note connue"));
    EXPECT_EQ(doc(1, QStringLiteral("Note")), QStringLiteral("Note numéro 2") + s + QStringLiteral("Note d'un collègue"));
    EXPECT_EQ(doc(2, QStringLiteral("Note")), QStringLiteral("Note numéro 3"));
    // The first row removed: the others keep their notes.
    cellule(0, 2);
    dialogues().reponses = {vbYes};
    f->cmdRemove->click();
    ASSERT_EQ(colonne(2), (QStringList{"B", "C"}));
    EXPECT_EQ(doc(0, QStringLiteral("Note")), QStringLiteral("Note numéro 2") + s + QStringLiteral("Note d'un collègue"));
    // Saved and opened again.
    f->Mnu_Save_Click();
    ouvrirFichier(fichierCas);
    EXPECT_EQ(colonne(0), (QStringList{"2", "3"}));
    cocher(0, 11);
    EXPECT_EQ(doc(0, QStringLiteral("Note")), QStringLiteral("Note numéro 2") + s + QStringLiteral("Note d'un collègue"));
}

// A component row given values but no name (a percentage typed, a CAS number the table does not
// know) is not kept by the label file, which holds components by their name: the save says so,
// naming the row; "Non" saves nothing and puts the user on the row's name cell; "Oui" saves
// without it; once named, the row is saved with no question.
TEST_F(ComposantsTest, ARowWithoutANameIsToldAtTheSave) {
    demarrerComposants();
    saisir(0, 7, QStringLiteral("10"));
    ASSERT_EQ(g->TextMatrix(0, 2), QString());
    const QString question = QStringLiteral("La ligne 1 du tableau des composants n'a pas de nom : elle n'est pas enregistrée avec "
                                            "l'étiquette et sera perdue à sa prochaine ouverture.\r\nEnregistrer l'étiquette quand même ?");
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->Mnu_Save_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, question);
    EXPECT_EQ(dialogues().messages[0].boutons(), vbYesNo);
    EXPECT_EQ(dialogues().messages[0].style & vbDefaultButton2, vbDefaultButton2);
    EXPECT_FALSE(QFileInfo::exists(fichier()));
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Col(), 2);
    // "Oui": saved without the row.
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    f->Mnu_Save_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    ASSERT_TRUE(QFileInfo::exists(fichier()));
    EXPECT_TRUE(sectionsComposants(fichier()).isEmpty());
    // Named, it is saved with no question.
    saisir(0, 2, QStringLiteral("solvant maison"));
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(sectionsComposants(fichier()), QStringList{Section_Composant(0)});
    EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("10"));
}

// The exposure-limit rows of a component stay with it when the records are rewritten.
TEST_F(ComposantsTest, OtherKeysOfASectionMoveWithItsRow) {
    lancer();
    const QString fichierCas = ecrireFichier(
        QStringLiteral("stockage/Limites.sgh"),
        "[Substance]\r\nSubstance=Limites\r\n[Composant0]\r\nDenomination=A\r\nPays0=France\r\n[Composant1]\r\nDenomination=B\r\nPays0=Belgique\r\n"
        "[Composant2]\r\nDenomination=C\r\nPays0=Suisse\r\nPays1=Italie\r\n");
    ouvrirFichier(fichierCas);
    ASSERT_EQ(g->Rows(), 3);
    f->sstKordavin->setCurrentIndex(2);
    cellule(0, 2);
    dialogues().reponses = {vbYes};
    f->cmdRemove->click();
    EXPECT_EQ(doc(0, QStringLiteral("Denomination")), QStringLiteral("B"));
    EXPECT_EQ(doc(0, QStringLiteral("Pays0")), QStringLiteral("Belgique"));
    EXPECT_EQ(doc(1, QStringLiteral("Pays1")), QStringLiteral("Italie"));
    EXPECT_EQ(sectionsComposants(Chemin_Document_Etiquette()).size(), 2);
    // Removing the only row empties it and leaves no section.
    cellule(0, 2);
    dialogues().reponses = {vbYes, vbYes};
    f->cmdRemove->click();
    f->cmdRemove->click();
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 2), QString());
    EXPECT_EQ(g->TextMatrix(0, 12), QStringLiteral("q"));
    EXPECT_TRUE(sectionsComposants(Chemin_Document_Etiquette()).isEmpty());
}

TEST_F(ComposantsTest, HeaderTitlesAndTypeDialog) {
    lancer();
    g = f->fgdComposants;
    Grille* e = f->fgdEntete;
    EXPECT_EQ(e->TextMatrix(0, 10), QStringLiteral("Composant présentant"));
    EXPECT_EQ(e->TextMatrix(1, 12), QStringLiteral("PTB"));
    // Row 0 renames the three merged cells; row 1 one cell; an empty answer keeps the title.
    dialogues().saisies = {QStringLiteral("Présentant"), QStringLiteral("Toxique"), QString()};
    e->setRow(0);
    e->setCol(11);
    emit e->DblClick();
    EXPECT_EQ(e->TextMatrix(0, 10), QStringLiteral("Présentant"));
    EXPECT_EQ(e->TextMatrix(0, 12), QStringLiteral("Présentant"));
    e->setRow(1);
    e->setCol(12);
    emit e->DblClick();
    emit e->DblClick();
    EXPECT_EQ(e->TextMatrix(1, 12), QStringLiteral("Toxique"));
    EXPECT_EQ(reglage(QStringLiteral("Composants"), QStringLiteral("Entete013")), QStringLiteral("Présentant"));
    EXPECT_EQ(reglage(QStringLiteral("Composants"), QStringLiteral("Entete112")), QStringLiteral("Toxique"));
    // Left of the tick columns nothing is asked.
    e->setCol(9);
    emit e->DblClick();
    EXPECT_TRUE(dialogues().saisies.empty());

    // The type dialog opens on the cell's type and "non disponible" stores an empty one.
    f->sstKordavin->setCurrentIndex(2);
    saisir(0, 2, QStringLiteral("Eau"));
    g->setTextMatrix(0, 1, QStringLiteral("(I)"));
    InstallerExecuteurModal([](QDialog& d) {
        auto* t = qobject_cast<frmTypeComposant*>(&d);
        EXPECT_TRUE(t && t->optType[2]->isChecked());
        // Its frame's caption is shown whole: the frame is as wide as its caption asks.
        d.show();
        QCoreApplication::processEvents();
        if (t) {
            EXPECT_GE(t->Frame1->width(), t->Frame1->minimumSizeHint().width());
            EXPECT_GE(t->Frame1->width(), t->Frame1->fontMetrics().horizontalAdvance(t->Frame1->title()));
            EXPECT_TRUE(d.rect().contains(t->Frame1->geometry()));
        }
        if (t) t->optType[0]->setChecked(true);
        d.reject();
        return d.result();
    });
    doubleClic(0, 1);
    EXPECT_EQ(g->TextMatrix(0, 1), QString());
    EXPECT_EQ(Type_Composant, QString());
}

TEST_F(ComposantsTest, NotesCellToRecordValue) {
    const std::vector<NoteComposant> notes = {{1, QStringLiteral("Un")}, {2, QStringLiteral("Deux")}, {3, QStringLiteral("Trois")},
                                              {6, QStringLiteral("Six")}};
    const QString s = Chr(159);
    struct Cas {
        const char* cellule;
        QString attendu;
    };
    for (const Cas& c : {Cas{"2 3", QStringLiteral("Deux") + s + QStringLiteral("Trois")}, Cas{"  3   2 ", QStringLiteral("Trois") + s + QStringLiteral("Deux")},
                         Cas{"7", QString()}, Cas{"4 6", QStringLiteral("Six")}, Cas{"", QString()}, Cas{"abc 1", QStringLiteral("Un")}})
        EXPECT_EQ(Texte_Notes_Cellule(QString::fromLatin1(c.cellule), notes), c.attendu) << c.cellule;
    EXPECT_EQ(Numero_Entree_Note(QStringLiteral("12 : Voir : annexe")), QStringLiteral("12"));
    EXPECT_EQ(Texte_Entree_Note(QStringLiteral("12 : Voir : annexe")), QStringLiteral("Voir : annexe"));
    EXPECT_EQ(Texte_Entree_Note(QStringLiteral("  sans deux-points ")), QStringLiteral("sans deux-points"));
}

TEST_F(ComposantsTest, TooltipsFollowTheColumnAndTheSwitch) {
    lancer();
    g = f->fgdComposants;
    f->sstKordavin->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto milieu = [&](Grille* grille, int c) { return PixelsEnTwips(grille->columnViewportPosition(c) + grille->columnWidth(c) / 2); };
    const bool eteint = GetToolTipOff();
    SetToolTipOff(false);
    f->fgdComposants_MouseMove(0, 0, milieu(g, 2), 50);
    EXPECT_EQ(g->toolTip(), QStringLiteral("Double-cliquer pour saisir les données"));
    f->fgdComposants_MouseMove(0, 0, milieu(g, 11), 50);
    EXPECT_EQ(g->toolTip(), QStringLiteral("Cliquer pour cocher ou décocher"));
    f->fgdEntete_MouseMove(0, 0, milieu(f->fgdEntete, 12), 50);
    EXPECT_EQ(f->fgdEntete->toolTip(), QStringLiteral("Double-cliquer pour modifier le titre d'entête"));
    SetToolTipOff(true);
    f->fgdComposants_MouseMove(0, 0, milieu(g, 2), 50);
    EXPECT_EQ(g->toolTip(), QStringLiteral("Cliquer pour cocher ou décocher"));
    SetToolTipOff(eteint);
}

// Two bytes before methanol's "[", and a record whose key "FormChim" stands twice (a hand edit:
// the CAS number between them may be another record's line): a look-up by number typed into
// the components grid says, once, why the record is not offered, and nothing more (no "not
// present" after it); the row is not filled. The data-sheet editor's grid, while the editor is
// open, the same.
TEST_F(ComposantsTest, UnNumeroDUneFicheAbimeeEstDitUneSeuleFois) {
    {
        QFile t(donnees_ + QStringLiteral("DataSubs.sbs"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("[eau]\r\nCAS=7732-18-5\r\n\x01\x02[m\xe9thanol]\r\nCAS=67-56-1\r\n"
                "[alpha]\r\nFormChim=C2H6O\r\nICPE=1000\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nICPE=2000\r\n");
    }
    demarrerComposants();
    const struct {
        const char* numero;
        const char* debut;
    } cas[] = {
        {"67-56-1", "La fiche de la substance « méthanol » est abîmée"},
        {"50-00-0", "Le n° 50-00-0 figure dans la fiche « alpha »"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbOK;
        saisir(0, 3, QString::fromUtf8(c.numero));
        const auto textes = dialogues().textes();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_TRUE(textes[0].startsWith(QString::fromUtf8(c.debut))) << textes[0].toStdString();
        EXPECT_EQ(g->TextMatrix(0, 2), QString());
    }
    bool ouvert = false;
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        e.fgdComposants->setRow(0);
        g->setRow(0);
        for (const auto& c : cas) {
            dialogues().messages.clear();
            Recherche_Composant(QString::fromUtf8(c.numero), QStringLiteral("CAS"));
            const auto textes = dialogues().textes();
            ASSERT_EQ(textes.size(), 1u);
            EXPECT_TRUE(textes[0].startsWith(QString::fromUtf8(c.debut))) << textes[0].toStdString();
            EXPECT_EQ(e.fgdComposants->TextMatrix(0, 2), QString());
        }
    };
    dialogues().reponseParDefaut = vbOK;
    f->Mnu_FDS_Click();
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(ouvert);
}

// While the data-sheet editor is open its components grid is filled by the look-ups too.
TEST_F(ComposantsTest, LookUpsFillTheDataSheetEditorGridWhileItIsOpen) {
    demarrerComposants();
    EXPECT_EQ(Grille_Composants_FDS(), nullptr);
    bool ouvert = false;
    frmFDS::Pilote = [&](frmFDS& e) {
        ouvert = true;
        ASSERT_EQ(Grille_Composants_FDS(), e.fgdComposants);
        e.fgdComposants->setRow(0);
        g->setRow(0);
        g->setTextMatrix(0, 2, QStringLiteral("Acide sulfurique"));
        Remplir_Composant_Base();
        EXPECT_EQ(e.fgdComposants->TextMatrix(0, 3), QStringLiteral("7664-93-9"));
        EXPECT_EQ(e.fgdComposants->TextMatrix(0, 9), QStringLiteral("Skin Corr. 1A"));
        dialogues().reponses = {vbNo, vbYes};
        Recherche_Composant(QStringLiteral("64-17-5"), QStringLiteral("CAS"));
        EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Ethanol dénaturé"));
        EXPECT_EQ(e.fgdComposants->TextMatrix(0, 2), QStringLiteral("Ethanol dénaturé"));
        EXPECT_EQ(e.fgdComposants->TextMatrix(0, 4), QStringLiteral("200-578-7"));
    };
    dialogues().reponseParDefaut = vbOK;
    f->Mnu_FDS_Click();
    frmFDS::Pilote = nullptr;
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(Grille_Composants_FDS(), nullptr);
}

}  // namespace

TEST_F(ComposantsTest, ACapitalTypedOverACellReplacesItsText) {
    demarrerComposants();
    saisir(0, 2, QStringLiteral("Eau"));
    cellule(0, 2);
    // Shift goes down first, then the letter: each key goes where the focus is, as it does
    // from a keyboard.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(f->txtEdit->isVisible());
    QTest::keyClick(QApplication::focusWidget(), 'S', Qt::ShiftModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
    ASSERT_TRUE(f->txtEdit->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("el"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Sel"));
}

// In a Windows-1252 table the five bytes the code page gives no character are no text: a
// header holding one is a damaged header. The look-up by number typed into the components
// grid says the record is damaged, once, and fills nothing.
TEST_F(ComposantsTest, UnEnTeteTenantUnOctetSansCaractereEstAbime) {
    demarrerComposants();
    for (const QByteArray& entete : {QByteArray("[m\xe9\x81thanol]"), QByteArray("[m\xe9thanol]\x9d"), QByteArray("\x8f[m\xe9thanol]"),
                                     QByteArray("[m\xe9th\x90\x8d" "anol]")}) {
        SCOPED_TRACE(entete.toStdString());
        {
            QFile t(donnees_ + QStringLiteral("DataSubs.sbs"));
            ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
            t.write("[eau]\r\nCAS=7732-18-5\r\n" + entete + "\r\nCAS=67-56-1\r\nFormChim=CH4O\r\n");
        }
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbOK;
        saisir(0, 3, QStringLiteral("67-56-1"));
        const auto textes = dialogues().textes();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_TRUE(textes[0].startsWith(QStringLiteral("La fiche de la substance « méthanol » est abîmée"))) << textes[0].toStdString();
        EXPECT_EQ(g->TextMatrix(0, 2), QString());
    }
}

// Component names with hyphens typed into the grid: on the printed label no line of the
// composition begins with a hyphen ("n" / "-butanol"); each name stands whole on a line or is
// broken just after one of its hyphens.
TEST_F(ComposantsTest, ANameTypedWithHyphensIsNeverBrokenBeforeOne) {
    demarrerComposants();
    const QStringList noms = {QStringLiteral("n-butanol"), QStringLiteral("2-methylpropan-1-ol"), QStringLiteral("tert-butanol"),
                              QStringLiteral("N,N-dimethylformamide"), QStringLiteral("1-methoxy-2-propanol"),
                              QStringLiteral("2-ethylhexan-1-ol")};
    dialogues().reponseParDefaut = vbNo;  // no record of the table taken for a name
    for (int i = 0; i < int(noms.size()); ++i) {
        if (i > 0) f->cmdADD->click();
        saisir(i, 2, noms[i]);
    }
    ASSERT_EQ(colonne(2), noms);
    const QString pdf = chemin(QStringLiteral("composants.pdf"));
    (void)imprimer(pdf);
    const QStringList lignes = executer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\n');
    QStringList composition;
    for (const QString& l : lignes) {
        const QString ligne = l.trimmed();
        if (composition.isEmpty() && !ligne.startsWith(QStringLiteral("Composants"))) continue;
        composition << ligne;
        if (ligne.endsWith(u'.')) break;
    }
    ASSERT_GT(composition.size(), 1) << lignes.join(u'\n').toStdString();
    for (const QString& ligne : composition) EXPECT_FALSE(ligne.startsWith(u'-')) << composition.join(u'|').toStdString();
    const QString suite = composition.join(u'|');
    for (const QString& nom : noms) {
        bool place = suite.contains(nom);
        for (qsizetype i = 1; !place && i < nom.size(); ++i) place = nom.at(i - 1) == u'-' && suite.contains(nom.left(i) + u'|' + nom.mid(i));
        EXPECT_TRUE(place) << nom.toStdString() << " in " << suite.toStdString();
    }
}
