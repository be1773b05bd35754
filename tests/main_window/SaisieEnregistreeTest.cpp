// What a save leaves of the box typed in. One Ctrl+Z takes back only what was typed since the
// box last held saved or opened text, in every box of the main window; the box that has the
// focus keeps its caret and its selection through the save, whichever road the save takes
// (Ctrl+S, the "Fichier" menu, the toolbar, Save As, the save question of another command),
// though each box's leave handler still puts the caret at the start when the focus goes.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The text of a box of any kind.
std::string texte(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text().toStdString();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText().toStdString();
    return static_cast<const QTextEdit*>(w)->toPlainText().toStdString();
}

// The box's caret and the other end of its selection (equal without a selection).
std::pair<int, int> curseur(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w)) {
        if (!l->hasSelectedText()) return {l->cursorPosition(), l->cursorPosition()};
        const int debut = l->selectionStart(), fin = debut + int(l->selectedText().size());
        return {l->cursorPosition(), l->cursorPosition() == debut ? fin : debut};
    }
    const QTextCursor c = static_cast<const QPlainTextEdit*>(w)->textCursor();
    return {c.position(), c.anchor()};
}

class SaisieEnregistreeTest : public FenetrePrincipaleTest {
protected:
    frmKordavin* f = nullptr;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        f = demarrer();
        activer();
    }
    // The main window active, as when the user clicks into it: the floating label window takes
    // the activation when it shows, and the window manager gives it back.
    void activer() {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
    }
    // A box of the window, its tab shown, the focus in it, the caret at its end (at the start of
    // a masked box, whose places are filled from there).
    void entrer(QWidget* boite) {
        activer();
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(boite)) f->sstKordavin->setCurrentIndex(i);
        boite->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), boite);
        if (qobject_cast<MaskedEdit*>(boite)) QTest::keyClick(boite, Qt::Key_Home);
        else QTest::keyClick(boite, Qt::Key_End, Qt::ControlModifier);
    }
    // Keys as the keyboard gives them, into the widget that has the focus ("\b" Backspace,
    // "\x01" Ctrl+A).
    static void taper(const QString& t) {
        for (QChar c : t) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            if (c == u'\n') QTest::keyClick(w, Qt::Key_Return);
            else if (c == u'\b') QTest::keyClick(w, Qt::Key_Backspace);
            else if (c == u'\x01') QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            else if (c == u' ') QTest::keyClick(w, Qt::Key_Space, Qt::NoModifier);
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, int fois = 1) {
        for (int i = 0; i < fois; ++i) QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // A new, empty label, no question asked.
    void nouvelle() {
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        f->Mnu_New->trigger();
        activer();
    }
    // "Fichier" > "Ouvrir ...", the file chosen in the dialog.
    void ouvrir(const QString& chemin) {
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open->trigger();
        activer();
    }
    // An entry of the "Fichier" menu, as the keyboard reaches it: Alt+F, then its letter.
    void menuFichier(Qt::Key lettre) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_EQ(menu, f->Mnu_File);
        QTest::keyClick(menu, lettre);
        QApplication::processEvents();
    }
    void ctrlS() {
        touche(Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

}  // namespace

// The road: "Ancien produit R10 R33" typed as the product name and saved; " XYZ" typed
// after it; one Ctrl+Z gives back the saved name (the box is not emptied, the label keeps its
// name and file name); Ctrl+Shift+Z types " XYZ" again.
TEST_F(SaisieEnregistreeTest, OneUndoAfterASaveGivesBackTheSavedProductName) {
    nouvelle();
    entrer(f->txtName[0]);
    taper(QStringLiteral("Ancien produit R10 R33"));
    ctrlS();
    ASSERT_TRUE(QFileInfo::exists(stockage_ + QStringLiteral("Ancien produit R10 R33.sgh")));
    ASSERT_EQ(QApplication::focusWidget(), f->txtName[0]);
    taper(QStringLiteral(" XYZ"));
    ASSERT_EQ(texte(f->txtName[0]), "Ancien produit R10 R33 XYZ");
    touche(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texte(f->txtName[0]), "Ancien produit R10 R33");
    EXPECT_EQ(Fichier_Etiquette.toStdString(), "Ancien produit R10 R33.sgh");
    EXPECT_TRUE(f->Caption().contains(QStringLiteral("Ancien produit R10 R33.sgh"))) << f->Caption().toStdString();
    touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(texte(f->txtName[0]), "Ancien produit R10 R33 XYZ");
}

namespace {

// What the test types into each box of the main window that the user can type in: a first
// text, then a second one after it. Written here, box by box, from what each box takes; a box
// that the table does not name fails the test below, so that a new box is added with its own.
struct Frappe {
    QString premier, second;
    // Typed after the opening, "Tout effacer" or a new label, when not the second text.
    QString apresCommande;
};
std::map<QString, Frappe> frappes() {
    const Frappe texte{QStringLiteral("Ancien produit R10 R33"), QStringLiteral(" XYZ")};
    std::map<QString, Frappe> t;
    for (int i = 0; i < 4; ++i) t[QStringLiteral("txtName(%1)").arg(i)] = texte;
    t[QStringLiteral("txtFabricant")] = texte;
    t[QStringLiteral("txtAdresse")] = {QStringLiteral("12 rue des Lilas"), QStringLiteral(" Lyon")};
    // The captions of the pictograms (those of the system in use are shown).
    for (int i = 0; i < 12; ++i) t[QStringLiteral("txtLabelPicto(%1)").arg(i)] = {QStringLiteral("Inflammable"), QStringLiteral(" R10")};
    // The formula takes what a formula holds.
    t[QStringLiteral("txtData(0)")] = {QStringLiteral("C2H6O"), QStringLiteral("Na")};
    for (int i = 2; i < 12; ++i) t[QStringLiteral("txtData(%1)").arg(i)] = {QStringLiteral("0,78"), QStringLiteral("9 g")};
    for (int i = 0; i < 4; ++i) t[QStringLiteral("txtRef(%1)").arg(i)] = {QStringLiteral("Lot A12"), QStringLiteral("-B")};
    // The masked numbers: digits, the last number's two letters first.
    t[QStringLiteral("mebCAS_EINECS(0)")] = {QStringLiteral("6417"), QStringLiteral("5")};
    for (int i = 1; i < 6; ++i) t[QStringLiteral("mebCAS_EINECS(%1)").arg(i)] = {QStringLiteral("60"), QStringLiteral("3")};
    t[QStringLiteral("mebCAS_EINECS(6)")] = {QStringLiteral("AB12"), QStringLiteral("3")};
    for (int i = 0; i < 2; ++i) t[QStringLiteral("mebCodBar(%1)").arg(i)] = {QStringLiteral("3012"), QStringLiteral("4")};
    // The barcode texts, digits for the codes that take only digits.
    for (int i = 0; i < 3; ++i) t[QStringLiteral("txtCodBar(%1)").arg(i)] = {QStringLiteral("1234"), QStringLiteral("56")};
    t[QStringLiteral("txtCodBarPDF")] = {QStringLiteral("Lot 12"), QStringLiteral(" B")};
    // The PDF-417 level (-1 to 8: one figure, a key after it passes the bound, which the box
    // puts in its place) and columns (0 to 30).
    t[QStringLiteral("txtSecu")] = {QStringLiteral("\x01" "5"), QStringLiteral("\b")};
    t[QStringLiteral("txtNbCol")] = {QStringLiteral("\x01" "1"), QStringLiteral("2"), QStringLiteral("\x01" "7")};
    // The label size of each format, in millimetres, up to 210: a digit after the size a new
    // label gives would pass it (the box puts 210 in its place).
    for (int i = 0; i < 5; ++i) {
        t[QStringLiteral("txtLargeur(%1)").arg(i)] = {QStringLiteral("\b\b\b1"), QStringLiteral("0"), QStringLiteral("\b")};
        t[QStringLiteral("txtHauteur(%1)").arg(i)] = {QStringLiteral("\b\b\b1"), QStringLiteral("5"), QStringLiteral("\b")};
    }
    // The statement's own text, the components' notes to add, the combo boxes' lines.
    t[QStringLiteral("txtModifPhrasesHP")] = texte;
    t[QStringLiteral("txtADDtoLST")] = texte;
    t[QStringLiteral("cboWarning")] = {QStringLiteral(" R10"), QStringLiteral(" XYZ")};
    t[QStringLiteral("cboPosQuantite")] = {QStringLiteral(" R10"), QStringLiteral(" XYZ")};
    return t;
}

}  // namespace

// Every box of the main window the user can type in, one after the other: the first text typed
// and saved with Ctrl+S, the second typed after it: one Ctrl+Z gives back what the box held at
// the save. Then the same after the saved label is opened again, and after "Tout effacer" and a
// new label in the boxes they set: one Ctrl+Z takes back only what was typed since, and no
// Ctrl+Z brings the previous label's text into a new label.
TEST_F(SaisieEnregistreeTest, OneUndoTakesBackOnlyWhatWasTypedSinceTheBoxWasSavedOrOpened) {
    const std::map<QString, Frappe> table = frappes();
    size_t vues = 0;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        const bool modifiable = (qobject_cast<QLineEdit*>(w) && !static_cast<QLineEdit*>(w)->isReadOnly()) ||
                                (qobject_cast<QPlainTextEdit*>(w) && !static_cast<QPlainTextEdit*>(w)->isReadOnly()) ||
                                (qobject_cast<QTextEdit*>(w) && !static_cast<QTextEdit*>(w)->isReadOnly());
        if (!modifiable) continue;
        // The line of an editable combo box is named by its owner.
        QWidget* nomme = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget() : w;
        const QString nom = nomme->objectName();
        const std::string quoi = nom.toStdString();
        // The components grid's cell editor is the cell's: it shows only while a cell is edited.
        if (nom == QStringLiteral("txtEdit")) continue;
        const auto it = table.find(nom);
        if (it == table.end()) {
            ADD_FAILURE() << "a box the table does not name: " << quoi;
            continue;
        }
        // A barcode's boxes show once its type is chosen; a box of a label format or a system
        // not shown cannot be typed in.
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(w)) f->sstKordavin->setCurrentIndex(i);
        for (size_t k = 0; k < f->optCodBar.size(); ++k)
            if (f->fraCodBar[k]->isAncestorOf(w) && !f->optCodBar[k]->isChecked()) QTest::mouseClick(f->optCodBar[k], Qt::LeftButton);
        if (!w->isVisibleTo(f)) continue;
        ++vues;
        const Frappe& frappe = it->second;
        // An editable combo box has the focus and gives the keys to its line.
        QWidget* boite = qobject_cast<QComboBox*>(nomme) ? nomme : w;
        nouvelle();
        if (boite != f->txtName[0]) {
            entrer(f->txtName[0]);
            taper(QStringLiteral("Produit ") + nom.left(nom.indexOf(u'(')));
        }
        entrer(boite);
        taper(frappe.premier);
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbYes;
        ctrlS();
        const QString fichier = stockage_ + Fichier_Etiquette;
        ASSERT_TRUE(QFileInfo::exists(fichier)) << quoi;
        ASSERT_EQ(QApplication::focusWidget(), boite) << quoi;
        const std::string enregistre = texte(w);
        taper(frappe.second);
        ASSERT_NE(texte(w), enregistre) << quoi << ": the second text typed must change the box";
        touche(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(texte(w), enregistre) << quoi << ": after the save";

        // Opened again: what the box holds then is the start of its undo.
        nouvelle();
        ouvrir(fichier);
        entrer(boite);
        const std::string ouvert = texte(w);
        taper(frappe.apresCommande.isEmpty() ? frappe.second : frappe.apresCommande);
        ASSERT_NE(texte(w), ouvert) << quoi;
        touche(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(texte(w), ouvert) << quoi << ": after the opening";

        // "Tout effacer" empties the product's own boxes; a new label empties them all.
        for (const bool toutEffacer : {true, false}) {
            const std::string road = toutEffacer ? ": after \"Tout effacer\"" : ": after a new label";
            entrer(boite);
            taper(frappe.premier);
            const std::string avant = texte(w);
            if (toutEffacer) {
                f->sstKordavin->setCurrentIndex(0);
                QTest::mouseClick(f->cmdRAZProd, Qt::LeftButton);
            } else {
                dialogues().reponses.push_back(vbNo);
                f->Mnu_New->trigger();
            }
            entrer(boite);
            const std::string apres = texte(w);
            // A box the command leaves as it was holds what was typed since it was opened.
            if (apres == avant) continue;
            taper(frappe.apresCommande.isEmpty() ? frappe.second : frappe.apresCommande);
            ASSERT_NE(texte(w), apres) << quoi << road;
            touche(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(texte(w), apres) << quoi << road;
            // Nothing of the previous label comes back into a new one, even at a second Ctrl+Z.
            if (!toutEffacer) {
                touche(Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(texte(w), apres) << quoi << road << ", a second Ctrl+Z";
            }
        }
    }
    EXPECT_GE(vues, 40u);
}

// A box typed in and saved, then emptied (Ctrl+A, Backspace) and saved again with Ctrl+S: the
// save ends the box's undo step without forgetting the steps before it. Typed after that save,
// one Ctrl+Z gives back the empty box that was saved, the next the text erased before; with
// nothing typed after it, one Ctrl+Z gives back the erased text. One-line and multi-line boxes.
TEST_F(SaisieEnregistreeTest, AnEmptiedBoxSavedGetsItsTextBackWithCtrlZ) {
    const std::vector<std::pair<QWidget*, QString>> boites = {
        {f->txtData[2], QStringLiteral("0,78")}, {f->txtRef[0], QStringLiteral("Lot A12")},
        {f->txtName[1], QStringLiteral("Ancien produit")}, {f->txtAdresse, QStringLiteral("12 rue des Lilas")}};
    dialogues().reponseParDefaut = vbYes;
    for (const auto& [boite, premier] : boites) {
        for (const bool tapeApres : {true, false}) {
            const std::string quoi = boite->objectName().toStdString() + (tapeApres ? ", typed after the save" : ", nothing typed after");
            nouvelle();
            entrer(f->txtName[0]);
            taper(QStringLiteral("Produit vide"));
            entrer(boite);
            taper(premier);
            ctrlS();
            ASSERT_EQ(QApplication::focusWidget(), boite) << quoi;
            ASSERT_EQ(texte(boite), premier.toStdString()) << quoi;
            taper(QStringLiteral("\x01\b"));
            ASSERT_EQ(texte(boite), "") << quoi;
            ctrlS();
            ASSERT_EQ(QApplication::focusWidget(), boite) << quoi;
            if (tapeApres) {
                taper(QStringLiteral("9"));
                ASSERT_EQ(texte(boite), "9") << quoi;
                touche(Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(texte(boite), "") << quoi << ": one Ctrl+Z, the saved empty box";
            }
            touche(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(texte(boite), premier.toStdString()) << quoi << ": the text erased before the save";
        }
    }
}

namespace {

// The roads a save takes.
enum class Route { CtrlS, Menu, Barre, EnregistrerSous, SousRemplacer, QuestionOuvrir };
const char* nomRoute(Route r) {
    switch (r) {
    case Route::CtrlS: return "Ctrl+S";
    case Route::Menu: return "Fichier > Enregistrer";
    case Route::Barre: return "toolbar Save";
    case Route::EnregistrerSous: return "Fichier > Enregistrer sous";
    case Route::SousRemplacer: return "Save As over a file, asked";
    case Route::QuestionOuvrir: return "Ctrl+O, its save question";
    }
    return "";
}

// The boxes whose leave handler moves the caret (to the start) or whose enter handler does (to
// the end): the names, the supplier and its address, the data, the references.
std::vector<QString> boitesACurseur() {
    std::vector<QString> b = {QStringLiteral("txtAdresse"), QStringLiteral("txtFabricant")};
    for (int i = 0; i < 4; ++i) b.push_back(QStringLiteral("txtName(%1)").arg(i));
    for (int i = 0; i < 12; ++i)
        if (i != 1) b.push_back(QStringLiteral("txtData(%1)").arg(i));
    for (int i = 0; i < 4; ++i) b.push_back(QStringLiteral("txtRef(%1)").arg(i));
    return b;
}

}  // namespace

// "12 rue" typed into a box, "rue" selected with Shift+Left, a save: "av" typed then replaces
// the selection ("12 av"); the caret put after "12 " with Left, a save: "b" goes there ("12 bav");
// Ctrl+End, a save, then Enter (a blank in a one-line box) and "Lyon": "Lyon" ends the text.
// Each road of the save, a message it shows taking the focus as a real one does; the two boxes
// the issue names on every road, every box whose handlers move the caret on Ctrl+S and on the
// menu.
TEST_F(SaisieEnregistreeTest, TheBoxTypedInKeepsItsCaretAndSelectionThroughEverySave) {
    // A message of the save takes the activation from the window while it stands, as a real
    // message box does, and gives it back when it closes.
    QWidget message;
    message.resize(200, 100);
    dialogues().pendantMessage = [&] {
        message.show();
        QApplication::setActiveWindow(&message);
        QApplication::processEvents();
        message.hide();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
    };
    dialogues().reponseParDefaut = vbYes;
    const QString existant = stockage_ + QStringLiteral("Existant.sgh");

    struct Cas {
        QString boite;
        Route route;
    };
    std::vector<Cas> cas;
    for (Route r : {Route::CtrlS, Route::Menu, Route::Barre, Route::EnregistrerSous, Route::SousRemplacer, Route::QuestionOuvrir})
        for (const char* b : {"txtAdresse", "txtFabricant", "txtName(0)", "txtName(1)", "txtRef(0)"}) cas.push_back({QString::fromLatin1(b), r});
    for (const QString& b : boitesACurseur())
        for (Route r : {Route::CtrlS, Route::Menu}) cas.push_back({b, r});

    int n = 0;
    for (const Cas& c : cas) {
        const std::string quoi = c.boite.toStdString() + ", " + nomRoute(c.route);
        auto* boite = f->findChild<QWidget*>(c.boite);
        ASSERT_NE(boite, nullptr) << quoi;
        const bool multiligne = qobject_cast<QPlainTextEdit*>(boite) != nullptr;
        nouvelle();
        if (boite != f->txtName[0]) {
            entrer(f->txtName[0]);
            taper(QStringLiteral("Produit %1").arg(++n));
        }
        const auto enregistrer = [&] {
            switch (c.route) {
            case Route::CtrlS: ctrlS(); break;
            case Route::Menu: menuFichier(Qt::Key_E); break;
            case Route::Barre:
                QTest::mouseClick(f->tlbMenu->widgetForAction(f->tlbMenu->Button(QStringLiteral("Save"))), Qt::LeftButton);
                QApplication::processEvents();
                break;
            case Route::EnregistrerSous:
                dialogues().fichiers.push_back(stockage_ + QStringLiteral("Sous %1.sgh").arg(++n));
                menuFichier(Qt::Key_G);
                break;
            case Route::SousRemplacer: {
                QFile::remove(existant);
                QFile vide(existant);
                ASSERT_TRUE(vide.open(QIODevice::WriteOnly));
                vide.close();
                dialogues().fichiers.push_back(existant);
                menuFichier(Qt::Key_G);
                break;
            }
            case Route::QuestionOuvrir:
                // "Les données saisies n'ont pas été sauvegardées": Yes, the label saved under a
                // name chosen in the save dialog; then the open dialog is cancelled.
                ASSERT_TRUE(f->Caption().endsWith(u'*')) << quoi;
                dialogues().fichiers.push_back(stockage_ + QStringLiteral("Question %1.sgh").arg(++n));
                dialogues().fichiers.push_back(QString());
                touche(Qt::Key_O, Qt::ControlModifier);
                QApplication::processEvents();
                break;
            }
            // The floating label window, shown again, may have taken the activation: the window
            // manager gives it back to the main window, as the save asks.
            activer();
        };
        entrer(boite);
        taper(QStringLiteral("12 rue"));
        touche(Qt::Key_Left, Qt::ShiftModifier, 3);
        const size_t messagesAvant = dialogues().messages.size();
        enregistrer();
        if (c.route == Route::SousRemplacer || c.route == Route::QuestionOuvrir)
            ASSERT_GT(dialogues().messages.size(), messagesAvant) << quoi << ": the road asks its question";
        ASSERT_EQ(QApplication::focusWidget(), boite) << quoi;
        taper(QStringLiteral("av"));
        EXPECT_EQ(texte(boite), "12 av") << quoi << ": the selection after the save";
        touche(Qt::Key_Left, Qt::NoModifier, 2);
        enregistrer();
        ASSERT_EQ(QApplication::focusWidget(), boite) << quoi;
        taper(QStringLiteral("b"));
        EXPECT_EQ(texte(boite), "12 bav") << quoi << ": the caret after the save";
        touche(Qt::Key_End, multiligne ? Qt::ControlModifier : Qt::NoModifier);
        enregistrer();
        ASSERT_EQ(QApplication::focusWidget(), boite) << quoi;
        taper(multiligne ? QStringLiteral("\nLyon") : QStringLiteral(" Lyon"));
        EXPECT_EQ(texte(boite), multiligne ? "12 bav\nLyon" : "12 bav Lyon") << quoi << ": the caret at the end after the save";
    }
}

// The road: " 12 rue" typed into the address box, then into the supplier box, Ctrl+S,
// Enter and "Lyon": the box holds " 12 rue" and "Lyon" on the next line.
TEST_F(SaisieEnregistreeTest, EnterAndLyonTypedAfterCtrlSGoOnTheNextLine) {
    nouvelle();
    entrer(f->txtName[0]);
    taper(QStringLiteral("Produit"));
    for (QPlainTextEdit* boite : {f->txtAdresse, f->txtFabricant}) {
        entrer(boite);
        taper(QStringLiteral(" 12 rue"));
        ctrlS();
        ASSERT_EQ(QApplication::focusWidget(), boite);
        taper(QStringLiteral("\nLyon"));
        EXPECT_EQ(texte(boite), " 12 rue\nLyon") << boite->objectName().toStdString();
    }
}
