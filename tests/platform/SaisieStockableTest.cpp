// What the user pastes into a text box holds only what can be stored: the control characters
// (a form feed copied with a PDF's text) are kept out where they enter, with one word, the rest
// of the paste kept, through each box's own paste; a text the program puts into a box is left
// as it is, without a word.
#include "KordavinTest.h"

#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"
#include "platform/lignes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

const QString kColle = QStringLiteral("Au chaud") + QChar(0x0C) + QStringLiteral("page 2");
const QString kGarde = QStringLiteral("Au chaudpage 2");

class SaisieStockableTest : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        Garder_Saisie_Stockable();
        fenetre_ = std::make_unique<QWidget>();
        fenetre_->resize(400, 300);
    }
    void TearDown() override {
        fenetre_.reset();
        QGuiApplication::clipboard()->clear();
        KordavinTest::TearDown();
    }
    // The box shown and active, the focus in it, as the user finds it.
    void montrer(QWidget* boite) {
        boite->setParent(fenetre_.get());
        boite->setGeometry(10, 10, 300, 120);
        fenetre_->show();
        QApplication::setActiveWindow(fenetre_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre_.get()));
        boite->setFocus();
    }
    std::vector<QString> avertissements() const {
        std::vector<QString> r;
        for (const MessageEnregistre& m : Scripts().messages)
            if (m.titre == QStringLiteral("Kordavin")) r.push_back(m.texte);
        return r;
    }
    std::unique_ptr<QWidget> fenetre_;
};

struct Boite {
    const char* nom;
    std::function<QWidget*()> faire;
    std::function<QString(QWidget*)> texte;
    std::function<void(QWidget*, const QString&)> fixer;
};

QString texteLigne(QWidget* w) { return qobject_cast<QLineEdit*>(w)->text(); }

const Boite kBoites[] = {
    {"QLineEdit", [] { return new QLineEdit; }, texteLigne, [](QWidget* w, const QString& t) { qobject_cast<QLineEdit*>(w)->setText(t); }},
    {"MaskedEdit sans masque", [] { return new MaskedEdit; }, texteLigne,
     [](QWidget* w, const QString& t) { qobject_cast<QLineEdit*>(w)->setText(t); }},
    {"QPlainTextEdit", [] { return new QPlainTextEdit; }, [](QWidget* w) { return qobject_cast<QPlainTextEdit*>(w)->toPlainText(); },
     [](QWidget* w, const QString& t) { qobject_cast<QPlainTextEdit*>(w)->setPlainText(t); }},
    {"TexteMultiligne", [] { return new TexteMultiligne; }, [](QWidget* w) { return qobject_cast<QPlainTextEdit*>(w)->toPlainText(); },
     [](QWidget* w, const QString& t) { qobject_cast<QPlainTextEdit*>(w)->setPlainText(t); }},
    {"QTextEdit", [] { return new QTextEdit; }, [](QWidget* w) { return qobject_cast<QTextEdit*>(w)->toPlainText(); },
     [](QWidget* w, const QString& t) { qobject_cast<QTextEdit*>(w)->setPlainText(t); }},
    {"QComboBox modifiable",
     [] {
         auto* c = new QComboBox;
         c->setEditable(true);
         return c;
     },
     [](QWidget* w) { return qobject_cast<QComboBox*>(w)->currentText(); },
     [](QWidget* w, const QString& t) { qobject_cast<QComboBox*>(w)->setEditText(t); }},
};

// The widget that takes the keys of a box (an editable combo box's line).
QWidget* saisie(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
    return w;
}

}  // namespace

// Ctrl+V of "Au chaud", a form feed, "page 2" into every kind of text box: the box holds
// "Au chaudpage 2", the caret after it, one word; the clipboard holds what the user copied.
// Keys typed after the paste go where the caret stands.
TEST_F(SaisieStockableTest, APasteKeepsOutWhatCannotBeStoredWithOneWordAndKeepsTheRest) {
    for (const Boite& b : kBoites) {
        SCOPED_TRACE(b.nom);
        Scripts().messages.clear();
        QWidget* w = b.faire();
        montrer(w);
        QGuiApplication::clipboard()->setText(kColle);
        QTest::keyClicks(saisie(w), QStringLiteral("1 "));
        QTest::keyClick(saisie(w), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(saisie(w), QStringLiteral(" fin"));
        EXPECT_EQ(b.texte(w), QStringLiteral("1 ") + kGarde + QStringLiteral(" fin"));
        EXPECT_EQ(avertissements(), std::vector<QString>{Message_Caracteres_Retires(1)});
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kColle);
        // A paste with nothing to keep out: no word.
        Scripts().messages.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("\u0178\uFFFD[=];"));
        QTest::keyClick(saisie(w), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(b.texte(w).endsWith(QStringLiteral(" fin\u0178\uFFFD[=];")));
        EXPECT_TRUE(Scripts().messages.empty());
        // The program's own text is no entry.
        b.fixer(w, kColle);
        EXPECT_EQ(b.texte(w), kColle);
        EXPECT_TRUE(Scripts().messages.empty());
        delete w;
    }
}

// Only control characters: nothing enters, the word is said; a text of several controls is
// counted. A box with a greatest length keeps its own rule on what is left.
TEST_F(SaisieStockableTest, APasteOfControlsOnlyEntersNothingAndTheBoxKeepsItsOwnRules) {
    auto* ligne = new QLineEdit;
    ligne->setMaxLength(6);
    montrer(ligne);
    QGuiApplication::clipboard()->setText(QStringLiteral("\x01\x02\x7F"));
    QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ligne->text(), QString());
    EXPECT_EQ(avertissements(), std::vector<QString>{Message_Caracteres_Retires(3)});
    EXPECT_TRUE(Message_Caracteres_Retires(3).startsWith(QStringLiteral("3 caractères de contrôle ont été retirés du texte collé")));
    Scripts().messages.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc\x0C" "defgh"));
    QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ligne->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(avertissements().size(), 1u);

    // Tab, CR and LF can be stored: a multi-line box takes its lines whole, without a word.
    auto* lignes = new QPlainTextEdit;
    montrer(lignes);
    Scripts().messages.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\nd"));
    QTest::keyClick(lignes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lignes->toPlainText(), QStringLiteral("a\tb\nc\nd"));
    EXPECT_TRUE(Scripts().messages.empty());
}

// The box's menu "Coller" pastes the storable text too, with one word; the menu opened and
// closed without a choice changes nothing and says nothing.
TEST_F(SaisieStockableTest, TheMenuPasteKeepsOutWhatCannotBeStored) {
    for (const Boite& b : kBoites) {
        SCOPED_TRACE(b.nom);
        QWidget* w = b.faire();
        if (qobject_cast<QComboBox*>(w)) {   // its line edit's menu is the line edit's, tried above
            delete w;
            continue;
        }
        Scripts().messages.clear();
        montrer(w);
        QGuiApplication::clipboard()->setText(kColle);
        auto menuOuvert = [&]() -> QMenu* {
            QWidget* cible = w;
            if (auto* zone = qobject_cast<QAbstractScrollArea*>(w)) cible = zone->viewport();
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), cible->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(cible, &e);
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(t); m && m->isVisible()) return m;
            return nullptr;
        };
        QMenu* menu = menuOuvert();
        ASSERT_NE(menu, nullptr);
        QAction* coller = nullptr;
        for (QAction* a : menu->actions())
            if (Est_Action_Coller(a)) coller = a;
        ASSERT_NE(coller, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(coller).center());
        EXPECT_EQ(b.texte(w), kGarde);
        EXPECT_EQ(avertissements(), std::vector<QString>{Message_Caracteres_Retires(1)});
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kColle);
        delete w;
    }
}

// A text dropped into a box: the storable text enters where it is dropped, with one word.
TEST_F(SaisieStockableTest, ADropKeepsOutWhatCannotBeStored) {
    auto* ligne = new QLineEdit;
    montrer(ligne);
    QMimeData donnees;
    donnees.setText(kColle);
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ligne, &entree);
    QDragMoveEvent deplacement(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ligne, &deplacement);
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ligne, &depot);
    EXPECT_EQ(ligne->text(), kGarde);
    EXPECT_TRUE(depot.isAccepted());
    EXPECT_EQ(avertissements(), std::vector<QString>{Message_Caracteres_Retires(1)});
}

// Text committed by an input method goes in without what cannot be stored, with one word.
TEST_F(SaisieStockableTest, AnInputMethodCommitKeepsOutWhatCannotBeStored) {
    auto* ligne = new QLineEdit;
    montrer(ligne);
    QInputMethodEvent e;
    e.setCommitString(kColle);
    QApplication::sendEvent(ligne, &e);
    EXPECT_EQ(ligne->text(), kGarde);
    EXPECT_EQ(avertissements(), std::vector<QString>{Message_Caracteres_Retires(1)});
}

// A box whose field is stored with a line mark (here Chr(159)) cannot hold that character as
// itself: it is kept out of every entry, a key included, with one word each, the rest kept; a
// mark that depends on the moment (a field whose way of storing changes) is asked at each
// entry; a box without a mark keeps the character.
TEST_F(SaisieStockableTest, TheBoxsLineMarkIsKeptOutOfEveryEntry) {
    const QChar y(0x0178);
    const QString texte = QStringLiteral("debut ") + y + QStringLiteral(" fin");
    const QString garde = QStringLiteral("debut  fin");
    auto* boite = new QPlainTextEdit;
    bool marquee = true;
    Marque_De_Ligne(boite, [&marquee, y] { return marquee ? y : QChar(); });
    montrer(boite);
    // Typed.
    QTest::keyClicks(boite, QStringLiteral("debut "));
    QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, QString(y), Qt::NoModifier);
    QTest::keyClicks(boite, QStringLiteral(" fin"));
    EXPECT_EQ(boite->toPlainText(), garde);
    EXPECT_EQ(avertissements().size(), 1u);
    // Pasted, dropped, committed by an input method.
    auto vider = [&] {
        boite->clear();
        Scripts().messages.clear();
    };
    vider();
    QGuiApplication::clipboard()->setText(texte + QChar(0x0C));
    QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boite->toPlainText(), garde);
    EXPECT_EQ(avertissements().size(), 1u);
    vider();
    QMimeData donnees;
    donnees.setText(texte);
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boite->viewport(), &entree);
    QDragMoveEvent deplacement(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boite->viewport(), &deplacement);
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boite->viewport(), &depot);
    EXPECT_EQ(boite->toPlainText(), garde);
    EXPECT_EQ(avertissements().size(), 1u);
    vider();
    QInputMethodEvent e;
    e.setCommitString(texte);
    QApplication::sendEvent(boite, &e);
    EXPECT_EQ(boite->toPlainText(), garde);
    EXPECT_EQ(avertissements().size(), 1u);
    // The grids' paste and the buttons that paste: the same rule.
    vider();
    EXPECT_EQ(Texte_Colle_Stockable(boite, texte + QChar(0x01)), garde);
    EXPECT_EQ(avertissements().size(), 1u);
    // No mark at this moment: the character stays, without a word.
    vider();
    marquee = false;
    QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, QString(y), Qt::NoModifier);
    EXPECT_EQ(boite->toPlainText(), QString(y));
    EXPECT_TRUE(avertissements().empty());
}
