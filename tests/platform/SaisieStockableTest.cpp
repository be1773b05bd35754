// What the user pastes into a text box holds only what can be stored: the control characters
// (a form feed copied with a PDF's text) are kept out where they enter, with one word, the rest
// of the paste kept, through each box's own paste; a text the program puts into a box is left
// as it is, without a word.
#include "KordavinTest.h"
#include "Proprietes.h"
#include "ReponseUnique.h"

#include "platform/ControlesVB.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"
#include "platform/lignes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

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
        // The notices beside the boxes in the window are written in DejaVu Sans alone, no other
        // font merged into it: what it lacks, they cannot draw (see dessineeParLaNotice).
        QFont police(QStringLiteral("DejaVu Sans"));
        police.setStyleStrategy(QFont::NoFontMerging);
        fenetre_->setFont(police);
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
        boite->show();   // a box put into a window already shown stays hidden until shown
        fenetre_->show();
        QApplication::setActiveWindow(fenetre_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre_.get()));
        boite->setFocus();
        ASSERT_TRUE(boite->isVisible());
        ASSERT_TRUE(boite->hasFocus() || boite->isAncestorOf(QApplication::focusWidget()));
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

// The text box itself (an editable combo box's line).
QWidget* saisie(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
    return w;
}

// The widget that has the focus, which the user's keys reach: the box, or the editable combo
// box itself, whose line takes the keys from it.
QWidget* touches(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f)) ? f : saisie(w);
}


// The roads by which a user pastes into a box.
enum class Route { CtrlV, MajInser, MenuSouris, MenuLettre, Depot };
const char* nomRoute(Route r) {
    switch (r) {
    case Route::CtrlV: return "Ctrl+V";
    case Route::MajInser: return "Maj+Inser";
    case Route::MenuSouris: return "menu, Coller cliqué";
    case Route::MenuLettre: return "menu, lettre de Coller";
    case Route::Depot: return "dépôt";
    }
    return "";
}
void showValue(Route r, std::ostream& os) { os << nomRoute(r); }
constexpr Route kRoutes[] = {Route::CtrlV, Route::MajInser, Route::MenuSouris, Route::MenuLettre, Route::Depot};

// What the user pastes is `donnees`, by the road `r`, into the box `w` (shown, the focus in
// it): on the clipboard for the keys and the menu, dragged for a drop (let go at the box's
// top left corner, before its first character).
void collerPar(Route r, QWidget* w, ReponseUnique* donnees) {
    QWidget* cle = touches(w);
    QWidget* surface = saisie(w);
    if (auto* zone = qobject_cast<QAbstractScrollArea*>(surface)) surface = zone->viewport();
    switch (r) {
    case Route::CtrlV:
        QGuiApplication::clipboard()->setMimeData(donnees);
        QTest::keyClick(cle, Qt::Key_V, Qt::ControlModifier);
        return;
    case Route::MajInser:
        QGuiApplication::clipboard()->setMimeData(donnees);
        QTest::keyClick(cle, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case Route::MenuSouris:
    case Route::MenuLettre: {
        // A line box's menu asks the clipboard for its text when it opens, to grey "Coller"
        // when there is none (the toolkit's own question): the one-answer data comes once
        // the menu is open, so that what is checked is the paste's own reading.
        QGuiApplication::clipboard()->setText(QStringLiteral("?"));
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), surface->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(surface, &e);
        QMenu* menu = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(t); m && m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr);
        QAction* coller = nullptr;
        for (QAction* a : menu->actions())
            if (Est_Action_Coller(a)) coller = a;
        ASSERT_NE(coller, nullptr);
        QGuiApplication::clipboard()->setMimeData(donnees);
        if (r == Route::MenuSouris) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(coller).center());
        } else {
            const QString t = coller->text();
            const qsizetype et = t.indexOf(u'&');
            ASSERT_GE(et, 0);
            QTest::keyClicks(menu, t.mid(et + 1, 1).toLower());
        }
        if (menu) menu->close();
        return;
    }
    case Route::Depot: {
        std::unique_ptr<ReponseUnique> garde(donnees);
        QDragEnterEvent entree(QPoint(1, 1), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &entree);
        QDragMoveEvent deplacement(QPoint(1, 1), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &deplacement);
        QDropEvent depot(QPointF(1, 1), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &depot);
        return;
    }
    }
}

// A box's whole text as the user sees it, its lines apart by LF (a multi-line box's raw text:
// its plain text would show a no-break space as a blank).
QString contenu(QWidget* w) {
    QTextDocument* d = nullptr;
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) d = p->document();
    if (auto* t = qobject_cast<QTextEdit*>(w)) d = t->document();
    if (!d) return qobject_cast<QLineEdit*>(saisie(w))->text();
    QString r = d->toRawText();
    r.replace(QChar::ParagraphSeparator, u'\n');
    r.replace(QChar::LineSeparator, u'\n');
    return r;
}

}  // namespace

namespace {

// Keys typed as the keyboard gives them: a character QTest cannot name as a key (Ÿ, the
// no-break space, from a layout or a compose key) comes as a key event carrying its text.
void taper(QWidget* w, const QString& texte) {
    for (const QChar c : texte) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) QTest::keyClick(w, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The bands of words shown in a window.
QList<QWidget*> bandes(QWidget* fenetre) {
    QList<QWidget*> r;
    for (QWidget* w : fenetre->findChildren<QWidget*>(QStringLiteral("avisSaisie")))
        if (w->isVisible()) r << w;
    return r;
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

// Every paste reads what is pasted once and enters what that one read gave: a clipboard whose
// owner answers one request and then gives another text, or nothing (a program that quits
// after one paste), leaves the first answer in the box, by every road and into every kind of
// box, whether the text holds something to keep out or not.
TEST_F(SaisieStockableTest, APasteReadsTheClipboardOnceByEveryRoad) {
    struct Cas {
        QString premiere, ensuite, attendu;
        size_t mots;
    };
    const Cas cas[] = {
        {QStringLiteral("abc"), QStringLiteral("AUTRE"), QStringLiteral("abc"), 0},
        {QStringLiteral("abc"), QString(), QStringLiteral("abc"), 0},
        {kColle, QStringLiteral("AUTRE"), kGarde, 1},
        {kColle, QString(), kGarde, 1},
    };
    for (const Boite& b : kBoites)
        for (Route r : kRoutes)
            for (const Cas& c : cas) {
                SCOPED_TRACE(std::string(b.nom) + ", " + nomRoute(r) + ", " + c.premiere.toStdString() + " puis " +
                             c.ensuite.toStdString());
                Scripts().messages.clear();
                QWidget* w = b.faire();
                montrer(w);
                collerPar(r, w, new ReponseUnique(c.premiere, c.ensuite));
                EXPECT_EQ(contenu(w), c.attendu);
                EXPECT_EQ(avertissements().size(), c.mots);
                delete w;
            }
}

// A masked box takes the one answer through its mask.
TEST_F(SaisieStockableTest, AMaskedBoxPastesTheClipboardsOneAnswer) {
    for (Route r : {Route::CtrlV, Route::MajInser, Route::MenuSouris}) {
        SCOPED_TRACE(nomRoute(r));
        auto* m = new MaskedEdit;
        m->setMask(QStringLiteral("####-##"));
        montrer(m);
        collerPar(r, m, new ReponseUnique(QStringLiteral("123456"), QStringLiteral("999999")));
        EXPECT_EQ(m->text(), QStringLiteral("1234-56"));
        delete m;
    }
}

// The rule of every paste and of what is typed, over generated texts, boxes and roads: what the
// user pastes is read once; the characters the field cannot store (the controls but tab, CR
// and LF; the box's line mark) are kept out with one word, none when nothing was (a no-break
// space that is the mark of a box of one line becomes an ordinary space, with that word); in a box that
// holds one line (a grid cell's editor), its lines are joined by one blank, with that word; the
// rest enters at the caret over the selection (a drop: where it is let go, here before the
// first character), as much as the box's greatest length leaves room for; the box's undo takes
// the paste back as one step. Typed before the paste, the line mark is kept out with a word at
// each key, and the keys typed after it reach the box. Every word leaves the user typing.
// The expected text is written here from that rule (Garde is the test's own list), never
// asked of the program's filter.
PROPRIETE_F(SaisieStockablePropriete, SaisieStockableTest, ChaqueCollageSuitLaRegle, 150, 3000) {
    const int sorte = *rc::gen::inRange(0, int(std::size(kBoites)));
    const Boite& b = kBoites[sorte];
    const Route route = *rc::gen::element(Route::CtrlV, Route::MajInser, Route::MenuSouris, Route::MenuLettre, Route::Depot);
    const QChar marque = *rc::gen::element(QChar(), QChar(0x0178), QChar(0x00A0));
    const bool ligne = qobject_cast<QLineEdit*>(saisie(std::unique_ptr<QWidget>(b.faire()).get())) != nullptr;
    const bool combo = std::string(b.nom) == "QComboBox modifiable";
    const int longueurMax = (ligne && !combo && *rc::gen::element(false, true)) ? *rc::gen::inRange(1, 12) : 32767;
    // A box of one line: any kind (a grid cell's editor is a line box or a multi-line one). A
    // line box not so marked gets no line end: what it does with one is the toolkit's own.
    const bool uneLigne = *rc::gen::element(false, true);
    QString tape;
    // A key of a grid cell's editor may type a line separator (a layout, a compose key): a blank.
    const auto frappe = uneLigne ? rc::gen::element<char16_t>(u'a', u'b', u'z', u' ', u'1', 0x0178, 0x00A0, 0x2028)
                                 : rc::gen::element<char16_t>(u'a', u'b', u'z', u' ', u'1', 0x0178, 0x00A0);
    for (char16_t c : *rc::gen::container<std::vector<char16_t>>(*rc::gen::inRange(0, 8), frappe)) tape += QChar(c);
    std::vector<QString> sortes = {
        QStringLiteral("a"), QStringLiteral("Xy"), QStringLiteral(" "), QStringLiteral("\u00E9"), QStringLiteral("\u0178"),
        QStringLiteral("\u00A0"), QStringLiteral("\uFFFD"), QStringLiteral("\x01"), QStringLiteral("\x0C"), QStringLiteral("\x1B"),
        QStringLiteral("\x7F"), QStringLiteral("\t"), QStringLiteral("["), QStringLiteral("="), QString(QChar(0xD800)),
        QStringLiteral("\U0001F600")};
    if (uneLigne || !ligne) sortes.insert(sortes.end(), {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")});
    // A grid cell's editor is one value: a line or paragraph separator there is a line end
    // (what a multi-line box does with one is its own document's).
    if (uneLigne) sortes.insert(sortes.end(), {QString(QChar(0x2028)), QString(QChar(0x2029))});
    auto morceau = rc::gen::elementOf(sortes);
    const std::vector<QString> morceaux = *rc::gen::container<std::vector<QString>>(*rc::gen::inRange(0, 7), morceau);
    QString colle;
    for (const QString& m : morceaux) colle += m;
    const QString ensuite = *rc::gen::element(QString(), QStringLiteral("AUTRE"));

    QWidget* w = b.faire();
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setMaxLength(longueurMax);
    if (!marque.isNull()) Marque_De_Ligne(saisie(w), marque);
    if (uneLigne) Une_Seule_Ligne(saisie(w));
    montrer(w);
    QWidget* cle = touches(w);
    Scripts().messages.clear();
    for (const QChar c : tape) taper(QApplication::focusWidget(), QString(c));
    const QString avant = contenu(w);
    qsizetype marquesTapees = 0;
    const QString modeleTape = proprietes::Garde(tape, marque, nullptr, &marquesTapees).replace(QChar(0x2028), u' ').left(longueurMax);
    RC_ASSERT(avant == modeleTape);
    RC_ASSERT(Scripts().messages.size() == size_t(marquesTapees));
    for (const MessageEnregistre& m : Scripts().messages) RC_ASSERT(m.avis);
    const int debut = *rc::gen::inRange(0, int(avant.size()) + 1);
    const int choisis = *rc::gen::inRange(0, int(avant.size()) - debut + 1);
    if (debut < avant.size() || choisis > 0) {   // else the caret stays where the typing left it
        QTest::keyClick(cle, Qt::Key_Home);
        for (int i = 0; i < debut; ++i) QTest::keyClick(cle, Qt::Key_Right);
        for (int i = 0; i < choisis; ++i) QTest::keyClick(cle, Qt::Key_Right, Qt::ShiftModifier);
    }
    Scripts().messages.clear();

    collerPar(route, w, new ReponseUnique(colle, ensuite));

    qsizetype retires = 0, marques = 0, lignes = 0, controles = 0;
    // In a box of one line a pasted no-break space that is the box's mark stood between two
    // words: an ordinary space takes its place, told as the mark is.
    const bool espaces = (ligne || uneLigne) && marque == QChar(0x00A0);
    const qsizetype remplaces = espaces ? colle.count(marque) : 0;
    const QString source = espaces ? QString(colle).replace(marque, u' ') : colle;
    const QChar marqueRetiree = espaces ? QChar() : marque;
    QString garde = uneLigne ? proprietes::Cellule(source, marqueRetiree, &lignes, &controles, &retires, &marques)
                             : proprietes::Garde(source, marqueRetiree, &retires, &marques);
    marques += remplaces;
    if (!ligne) {   // a multi-line box makes CR LF and a lone CR one line end
        garde.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        garde.replace(u'\r', u'\n');
    }
    QString attendu;
    if (!ligne && garde.isEmpty()) {
        // A multi-line box's own paste of an empty text changes nothing, its selection kept;
        // a line box's takes the selection away.
        attendu = avant;
    } else if (route == Route::Depot) {
        attendu = garde.left(longueurMax - avant.size()) + avant;
    } else {
        const QString reste = avant.left(debut) + avant.mid(debut + choisis);
        attendu = avant.left(debut) + garde.left(longueurMax - reste.size()) + avant.mid(debut + choisis);
    }
    RC_ASSERT(contenu(w) == attendu);
    RC_ASSERT(avertissements().size() == size_t(retires > 0 || marques > 0 || lignes > 0 || controles > 0 ? 1 : 0));
    for (const MessageEnregistre& m : Scripts().messages) RC_ASSERT(m.avis);
    // Undo: the paste goes back as one step; in a line box a letter typed after the paste is a
    // step of its own (a multi-line box's own undo may join a short paste and the typing that
    // follows it into one step).
    if (route != Route::Depot && attendu != avant) {
        // (A line box the paste left empty cannot close the paste's undo step: see
        // AnEmptyPasteOverALineBoxsSelectionTakesItAway.)
        if (ligne && !attendu.isEmpty() && attendu.size() < longueurMax) {
            QTest::keyClick(cle, Qt::Key_K);
            RC_ASSERT(contenu(w).size() == attendu.size() + 1);
            QTest::keyClick(cle, Qt::Key_Z, Qt::ControlModifier);
            RC_ASSERT(contenu(w) == attendu);
        }
        QTest::keyClick(cle, Qt::Key_Z, Qt::ControlModifier);
        RC_ASSERT(contenu(w) == avant);
    }
    delete w;
}

// A paste into a line box is one undo step, apart from the typing before and after it, as the
// box's own paste is; over a selection, undo brings the selected text back.
TEST_F(SaisieStockableTest, APasteIntoALineBoxIsOneUndoStep) {
    for (const Boite& b : kBoites) {
        QWidget* w = b.faire();
        if (!qobject_cast<QLineEdit*>(saisie(w))) {
            delete w;
            continue;
        }
        SCOPED_TRACE(b.nom);
        montrer(w);
        QWidget* cle = touches(w);
        QTest::keyClicks(cle, QStringLiteral("ab"));
        collerPar(Route::CtrlV, w, new ReponseUnique(QStringLiteral("c\x01" "d"), QStringLiteral("AUTRE")));
        QTest::keyClicks(cle, QStringLiteral("k"));
        EXPECT_EQ(contenu(w), QStringLiteral("abcdk"));
        QTest::keyClick(cle, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(contenu(w), QStringLiteral("abcd"));
        QTest::keyClick(cle, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(contenu(w), QStringLiteral("ab"));
        QTest::keyClick(cle, Qt::Key_Left, Qt::ShiftModifier);
        collerPar(Route::CtrlV, w, new ReponseUnique(QStringLiteral("XY"), QString()));
        EXPECT_EQ(contenu(w), QStringLiteral("aXY"));
        QTest::keyClick(cle, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(contenu(w), QStringLiteral("ab"));
        delete w;
    }
}


// An editable combo box keeps the focus and hands the keys to its line: a paste by the keys
// pressed on it follows the same rule.
TEST_F(SaisieStockableTest, AnEditableComboBoxFocusedPastesByTheRule) {
    for (Route r : {Route::CtrlV, Route::MajInser}) {
        SCOPED_TRACE(nomRoute(r));
        Scripts().messages.clear();
        auto* c = new QComboBox;
        c->setEditable(true);
        Marque_De_Ligne(c->lineEdit(), QChar(0x00A0));
        montrer(c);
        QTest::mouseClick(c->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), c);
        QGuiApplication::clipboard()->setMimeData(new ReponseUnique(QStringLiteral("a\x1B" "b\u00A0c"), QStringLiteral("AUTRE")));
        QTest::keyClick(c, r == Route::CtrlV ? Qt::Key_V : Qt::Key_Insert, r == Route::CtrlV ? Qt::ControlModifier : Qt::ShiftModifier);
        // The control character kept out; the no-break space, the line's mark, an ordinary space.
        EXPECT_EQ(c->currentText(), QStringLiteral("ab c"));
        EXPECT_EQ(avertissements().size(), 1u);
        delete c;
    }
}

// A paste of an empty text over the whole text of a line box (found by the property): the
// selection goes, as the box's own paste takes it away, and undo brings it back. (A key typed
// into the box so emptied joins the paste's undo step: a line box closes a step when its caret
// moves, and an empty box has nowhere to move it.)
TEST_F(SaisieStockableTest, AnEmptyPasteOverALineBoxsSelectionTakesItAway) {
    for (Route r : {Route::CtrlV, Route::MajInser}) {
        SCOPED_TRACE(nomRoute(r));
        auto* l = new QLineEdit;
        l->setMaxLength(1);
        montrer(l);
        QTest::keyClicks(l, QStringLiteral(" "));
        QTest::keyClick(l, Qt::Key_Home);
        QTest::keyClick(l, Qt::Key_Right, Qt::ShiftModifier);
        collerPar(r, l, new ReponseUnique(QString(), QString()));
        EXPECT_EQ(l->text(), QString());
        QTest::keyClick(l, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(l->text(), QStringLiteral(" "));
        delete l;
    }
}


// A character kept out where it is typed (the box's line mark, typed or committed by an input
// method, a control character an input method commits) is told by a word that leaves the user
// typing: the keys typed after it reach the box as if no word had come (a box that took the
// focus would take them, and they would be lost), and the word is told once.
TEST_F(SaisieStockableTest, KeysTypedAfterAKeptOutCharacterReachTheBox) {
    struct Cas {
        const char* nom;
        QChar marque;
        QString avant;     // typed before, by keys
        QString garde;     // committed by an input method (or typed when `methode` is false)
        bool methode;
        QString apres;     // typed after, by keys
        QString attendu;
    };
    const Cas cas[] = {
        {"Ÿ, marque des lignes", QChar(0x0178), QStringLiteral("ab"), QStringLiteral("\u0178"), false, QStringLiteral("cd"), QStringLiteral("abcd")},
        {"espace insécable, marque des valeurs", QChar(0x00A0), QStringLiteral("ab"), QStringLiteral("\u00A0"), false, QStringLiteral("cd"),
         QStringLiteral("abcd")},
        {"Ÿ par une méthode de saisie", QChar(0x0178), QStringLiteral("ab"), QStringLiteral("x\u0178y"), true, QStringLiteral("cd"),
         QStringLiteral("abxycd")},
        {"caractère de contrôle par une méthode de saisie", QChar(), QStringLiteral("ab"), QStringLiteral("x\x01y"), true,
         QStringLiteral(" cd"), QStringLiteral("abxy cd")},
    };
    for (const Boite& b : kBoites)
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(b.nom) + ", " + c.nom);
            QWidget* w = b.faire();
            if (!c.marque.isNull()) Marque_De_Ligne(saisie(w), c.marque);
            montrer(w);
            QWidget* cle = touches(w);
            Scripts().messages.clear();
            taper(cle, c.avant);
            if (c.methode) {
                QInputMethodEvent e;
                e.setCommitString(c.garde);
                QApplication::sendEvent(cle, &e);
            } else {
                taper(cle, c.garde);
            }
            // The user goes on typing into what has the focus.
            taper(QApplication::focusWidget(), c.apres);
            EXPECT_EQ(contenu(w), c.attendu);
            ASSERT_EQ(Scripts().messages.size(), 1u);
            EXPECT_TRUE(Scripts().messages[0].avis) << "a word that stops the user takes the keys typed after it";
            delete w;
        }
}

// The program's own word, as it shows: a band in the box's window, which takes neither the
// focus nor the keys (the window stays active, the box keeps the focus, the keys typed after
// reach the box); a second character kept out replaces the band (one at a time), counted when
// its words are those the band showed (else the band would not change and the second key
// would seem untold); its "OK" clicked, it goes, and the next word is shown as it is.
TEST_F(SaisieStockableTest, TheWordOfAKeptOutCharacterTakesNeitherTheFocusNorTheKeys) {
    Scripts().montrerAvis = true;
    auto* l = new QLineEdit;
    Marque_De_Ligne(l, QChar(0x0178));
    montrer(l);
    taper(l, QStringLiteral("ab\u0178"));
    taper(QApplication::focusWidget(), QStringLiteral("cd\u0178e"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(l->text(), QStringLiteral("abcde"));
    EXPECT_EQ(QApplication::focusWidget(), l);
    EXPECT_EQ(QApplication::activeWindow(), fenetre_.get());
    const QList<QWidget*> b = bandes(fenetre_.get());
    ASSERT_EQ(b.size(), 1) << Scripts().messages.size() << " " << fenetre_->findChildren<QWidget*>(QStringLiteral("avisSaisie")).size();
    auto* texte = b[0]->findChild<QLabel*>(QStringLiteral("texte"));
    ASSERT_NE(texte, nullptr);
    const QString mot = QStringLiteral("Le caractère « \u0178 » ne peut pas être enregistré dans ce champ : le fichier s'en sert pour "
                                       "séparer les lignes ou les valeurs de ce champ. Il n'a pas été saisi.");
    EXPECT_EQ(texte->text(), mot + QStringLiteral(" (2e fois)"));
    taper(QApplication::focusWidget(), QStringLiteral("\u0178"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(bandes(fenetre_.get()).size(), 1);
    EXPECT_EQ(bandes(fenetre_.get())[0]->findChild<QLabel*>(QStringLiteral("texte"))->text(), mot + QStringLiteral(" (3e fois)"));
    auto* ok = bandes(fenetre_.get())[0]->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bandes(fenetre_.get()).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), l);
    taper(l, QStringLiteral("\u0178"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(bandes(fenetre_.get()).size(), 1);
    EXPECT_EQ(bandes(fenetre_.get())[0]->findChild<QLabel*>(QStringLiteral("texte"))->text(), mot);
    EXPECT_EQ(l->text(), QStringLiteral("abcde"));
    delete l;
}

// A paste into a masked box (the CAS number's) is one undo step, as in the other line boxes:
// Ctrl+Z after it gives back what the box held before it, and a digit typed after it is a step
// of its own.
TEST_F(SaisieStockableTest, APasteIntoAMaskedBoxIsOneUndoStep) {
    struct Cas {
        const char* masque;
        QString tape, colle, apresCollage, apresFrappe;
    };
    const Cas cas[] = {
        {"#######-##-#", QString(), QStringLiteral("64-17-5"), QStringLiteral("64_____-17-5"), QString()},
        {"###-###-A", QStringLiteral("20"), QStringLiteral("0-578-6"), QStringLiteral("200-578-6"), QString()},
        {"#####", QStringLiteral("1"), QStringLiteral("23"), QStringLiteral("123__"), QStringLiteral("1234_")},
    };
    for (const Cas& c : cas)
        for (Route r : {Route::CtrlV, Route::MajInser, Route::MenuSouris}) {
            SCOPED_TRACE(std::string(c.masque) + ", " + nomRoute(r));
            auto* m = new MaskedEdit;
            m->setMask(QString::fromLatin1(c.masque));
            montrer(m);
            QTest::keyClick(m, Qt::Key_Home);
            QTest::keyClicks(m, c.tape);
            const QString avant = m->Text();
            collerPar(r, m, new ReponseUnique(c.colle, QString()));
            EXPECT_EQ(m->Text(), c.apresCollage);
            if (!c.apresFrappe.isEmpty()) {
                QTest::keyClicks(m, QStringLiteral("4"));
                EXPECT_EQ(m->Text(), c.apresFrappe);
                QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(m->Text(), c.apresCollage);
            }
            QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(m->Text(), avant);
            delete m;
        }
}

// Typing goes on after a paste into a masked box, and Ctrl+Z leaves nothing selected (found by
// the property): the first group of a CAS number pasted, the next digits typed go after it (the
// caret stood before the 7, which the 8 replaced); a paste undone, the next key does not wipe
// the number (the whole text stood selected). A letter or a number outside ASCII is no digit
// or letter of a number: typed, it does not enter (the superscript two is the first key of a
// French keyboard).
TEST_F(SaisieStockableTest, AfterAPasteIntoAMaskedBoxTheKeysTypedGoOnAfterIt) {
    struct Cas {
        const char* masque;
        QString depart, colle, tape, attendu;
        bool annuler;   // Ctrl+Z between the paste and the keys
    };
    const Cas cas[] = {
        {"#######-##-#", QString(), QStringLiteral("1234567"), QStringLiteral("89"), QStringLiteral("1234567-89-_"), false},
        {"###-###-##-A", QString(), QStringLiteral("425"), QStringLiteral("6"), QStringLiteral("425-6__-__-_"), false},
        {"###-###-A", QString(), QStringLiteral("123\u00E9-4"), QStringLiteral("5"), QStringLiteral("123-45_-_"), false},
        {"#######-##-#", QStringLiteral("_____64-17-5"), QStringLiteral("9"), QStringLiteral("x"), QStringLiteral("_____64-17-5"), true},
        {"#####", QStringLiteral("12345"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("82345"), true},
        {"####", QString(), QString(), QStringLiteral("\u00B21"), QStringLiteral("1___"), false},
        {"??#######", QString(), QString(), QStringLiteral("\u00E9Ab"), QStringLiteral("Ab_______"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.masque) + ", " + c.colle.toStdString() + ", " + c.tape.toStdString());
        auto* m = new MaskedEdit;
        m->setMask(QString::fromLatin1(c.masque));
        if (!c.depart.isEmpty()) m->setTextVB(c.depart);
        montrer(m);
        QTest::keyClick(m, Qt::Key_Home);
        if (!c.colle.isEmpty()) collerPar(Route::CtrlV, m, new ReponseUnique(c.colle, QString()));
        if (c.annuler) QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
        taper(m, c.tape);
        EXPECT_EQ(m->Text(), c.attendu);
        delete m;
    }
}

namespace {

// The masks of the program's masked boxes: the identification numbers (CAS, index, EC, colour
// index, REACH, UN, RTECS) and the values of the two bar codes.
const char* const kMasques[] = {"#######-##-#", "###-###-##-A", "###-###-A", "#####", "##-##########-##-####",
                                "####", "??#######", "############", "#######"};

// A mask's places, as the boxes' masks are written: "#" a digit, "A" a letter or a digit, "?" a
// letter (numbers are written in ASCII: a superscript two or an accented letter is neither),
// every other character a literal that keeps its place; an empty place shows the prompt "_".
bool litteral(QChar m) { return m != u'#' && m != u'A' && m != u'?'; }
bool prend(QChar m, QChar c) {
    const bool chiffre = c >= u'0' && c <= u'9';
    const bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return m == u'#' ? chiffre : m == u'A' ? chiffre || lettre : m == u'?' ? lettre : false;
}
// The characters outside the Windows code page that the generators draw and that the notice's
// font of the test window (DejaVu Sans alone) holds: "ā" and U+FFFD; it holds no full-width
// digit, nor the mathematical italic x (U+1D465, which DejaVu Serif holds).
bool dessineeParLaNotice(char32_t u) { return u == 0x0101 || u == 0xFFFD; }

// How the words name a character a box left out: "espace" for the blank; a character that
// prints nothing by its code ("U+000C"); a character outside the Windows code page as itself
// with its code beside it ("ā (U+0101)": a full-width digit looks like a digit), or by its code
// alone where the notice's font lacks it ("U+FF16", not an empty box); any other as itself.
// Each character named once, in the order met.
QString nomsDesLaisses(const QString& laisses) {
    static const QString cp1252 = QStringLiteral("\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
                                                 "\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178");
    const auto code = [](char32_t u) { return QStringLiteral("U+%1").arg(uint(u), 4, 16, QChar(u'0')).toUpper(); };
    QStringList noms;
    for (qsizetype i = 0; i < laisses.size(); ++i) {
        QString nom;
        const char16_t u = laisses[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < laisses.size() && laisses[i + 1].isLowSurrogate()) {
            const char32_t v = QChar::surrogateToUcs4(u, laisses[i + 1].unicode());
            nom = dessineeParLaNotice(v) ? laisses.mid(i, 2) + QStringLiteral(" (") + code(v) + u')' : code(v);
            ++i;
        } else if (u == u' ') {
            nom = QStringLiteral("espace");
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || QChar::isSurrogate(u)) {
            nom = code(u);
        } else if (u < 0x100 || cp1252.contains(QChar(u))) {
            nom = QString(QChar(u));
        } else {
            nom = dessineeParLaNotice(u) ? QString(QChar(u)) + QStringLiteral(" (") + code(u) + u')' : code(u);
        }
        nom = QStringLiteral("« ") + nom + QStringLiteral(" »");
        if (!noms.contains(nom)) noms << nom;
    }
    return noms.join(QStringLiteral(", "));
}
QString videSurMasque(const QString& m) {
    QString t;
    for (QChar c : m) t += litteral(c) ? c : QChar(u'_');
    return t;
}
// The first place at or after `i` that is not a literal (the mask's length when none is).
int placeSuivante(const QString& m, int i) {
    while (i < m.size() && litteral(m[i])) ++i;
    return i;
}
// What a box of mask `m` may show: the mask's length, its literals in place, and in every other
// place the prompt or a character that place takes.
bool tenable(const QString& m, const QString& t) {
    if (t.size() != m.size()) return false;
    for (qsizetype k = 0; k < m.size(); ++k)
        if (litteral(m[k]) ? t[k] != m[k] : (t[k] != u'_' && !prend(m[k], t[k]))) return false;
    return true;
}

// A paste into a masked box, by the box's rule: the selected places are emptied (their prompts
// back, the literals kept); the pasted characters are then taken in order from the first place
// of the selection (or the caret): a character equal to the next literal of the mask goes past
// that literal, the places it skips keeping their text; a prompt empties its place; a character
// the place takes fills it; any other character is dropped and leaves the paste where it stood
// (a character kept out changes nothing of where the rest goes); what is left when the places
// run out is dropped. The caret then stands at the first place after the last one the paste
// filled or went past, where typing goes on. The characters dropped go to `laisses` (when
// given), but the blanks, tabs and line ends at the paste's two ends: a copied number's margins
// are not the characters the user must be told of.
QString collerSurMasque(const QString& m, QString t, int debut, int longueur, const QString& colle, int* caret,
                        QString* laisses = nullptr) {
    const int n = int(m.size());
    for (int k = debut; k < debut + longueur; ++k)
        if (!litteral(m[k])) t[k] = u'_';
    const auto marge = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype a = 0, b = colle.size();
    while (a < b && marge(colle[a])) ++a;
    while (b > a && marge(colle[b - 1])) --b;
    const auto laisser = [&](qsizetype x) {
        if (laisses && x >= a && x < b) *laisses += colle[x];
    };
    int i = debut;
    for (qsizetype x = 0; x < colle.size(); ++x) {
        const QChar c = colle[x];
        int j = i;
        while (j < n && !litteral(m[j])) ++j;
        if (j < n && c == m[j]) {
            i = j + 1;
            continue;
        }
        const int k = placeSuivante(m, i);
        if (k >= n) {
            for (; x < colle.size(); ++x) laisser(x);
            break;
        }
        if (c == u'_' || prend(m[k], c)) {
            t[k] = c;
            i = k + 1;
        } else {
            laisser(x);
        }
    }
    *caret = placeSuivante(m, i);
    return t;
}

// A key typed into a masked box at `caret` (no selection), as the toolkit's masked box takes
// it: a character some place takes goes into the first place at or after the caret that takes
// it, the places before keeping their text; the prompt empties the first place at or after
// the caret; a literal of the mask (the caret goes past it) and a character no place takes
// change nothing.
QString taperSurMasque(const QString& m, QString t, int caret, QChar c) {
    if (c == u'_') {
        const int q = placeSuivante(m, caret);
        if (q < m.size()) t[q] = c;
        return t;
    }
    for (int q = caret; q < m.size(); ++q)
        if (!litteral(m[q]) && prend(m[q], c)) {
            t[q] = c;
            break;
        }
    return t;
}

// One action of the user on a masked box.
struct ActionMasquee {
    enum Sorte { Coller, Taper, Annuler } sorte = Annuler;
    bool placer = false;   // the caret put first by keys (End, Home, Right, Shift+Right)
    int droite = 0, choisis = 0;
    Route route = Route::CtrlV;
    QString texte;         // pasted, or the one key typed
};
void showValue(const ActionMasquee& a, std::ostream& os) {
    if (a.sorte == ActionMasquee::Annuler) {
        os << "Ctrl+Z";
        return;
    }
    if (a.placer) os << "[Fin, Début, Droite x" << a.droite << ", Maj+Droite x" << a.choisis << "] ";
    if (a.sorte == ActionMasquee::Taper) os << "touche ";
    else os << nomRoute(a.route) << ' ';
    ::showValue(a.texte, os);
}

}  // namespace

// The same rule on the masked boxes of the identification numbers and the bar codes, over
// generated sequences of keys typed, pastes by every road and Ctrl+Z: after each paste the box
// shows what the mask's rule makes of the paste, the caret where typing goes on, one word when
// a character that cannot be stored was kept out, none otherwise; every text the box shows
// holds only what its places take; Ctrl+Z right after a paste gives back exactly what the box
// showed before it, after typed keys too, and a key typed after a paste is undone apart from
// it. How the toolkit groups keys typed in a row into undo steps is its own (a key typed after
// the caret went past a literal starts a step of its own): a Ctrl+Z after them gives back one
// of the texts the box showed before one of those keys, never a mix that was never shown,
// never less than a key and never past the first of them; the next Ctrl+Z goes on back from
// there. The expected texts come from the mask's rule written above, never from the program's
// own placing.
PROPRIETE_F(SaisieStockablePropriete, SaisieStockableTest, ChaqueCollageDansUneBoiteMasqueeSuitLaRegle, 150, 2000) {
    const QString m = QString::fromLatin1(*rc::gen::elementOf(std::vector<const char*>(std::begin(kMasques), std::end(kMasques))));
    const int n = int(m.size());
    // The box as the user finds it: empty, or holding a number the program put in (a look-up,
    // a label opened), which leaves no undo step.
    QString depart = videSurMasque(m);
    if (*rc::gen::element(false, true))
        for (int k = 0; k < n; ++k)
            if (!litteral(m[k]))
                depart[k] = m[k] == u'?' ? *rc::gen::element(QChar(u'R'), QChar(u'_'), QChar(u'b'))
                                         : *rc::gen::element(QChar(u'3'), QChar(u'_'), QChar(u'8'));
    // What a paste or a key is made of: digits most, letters, the literal, the prompt, a blank,
    // characters of other kinds (an accented letter, a superscript two, U+FFFD, a half of a
    // surrogate pair, each also right before the literal) and those that cannot be stored
    // (controls, tab and line ends).
    const auto morceau = rc::gen::weightedOneOf<QString>({
        {6, rc::gen::element(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("42"))},
        {2, rc::gen::element(QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("CE "))},
        {2, rc::gen::element(QStringLiteral("-"), QStringLiteral("_"), QStringLiteral(" "))},
        {1, rc::gen::element(QStringLiteral("\u00E9"), QStringLiteral("\u00B2"), QStringLiteral("\uFFFD"), QString(QChar(0xD800)),
                             QStringLiteral("\u0101"), QStringLiteral("\U0001D465"))},
        // Full-width digits, as a Japanese or Chinese page writes a number: no place takes them.
        {1, rc::gen::element(QStringLiteral("\uFF16\uFF14"), QStringLiteral("\uFF11"))},
        // A character a place refuses right before the literal, after digits that may fill a
        // group: it must not move the rest.
        {3, rc::gen::map(rc::gen::pair(rc::gen::inRange(0, 8), rc::gen::element(QStringLiteral("\u00E9-"), QStringLiteral("a-"),
                                                                                   QStringLiteral("\u00B2-"))),
                         [](const std::pair<int, QString>& p) { return QString(p.first, u'4') + p.second; })},
        {2, rc::gen::element(QStringLiteral("\x01"), QStringLiteral("\x0C"), QStringLiteral("\x7F"), QStringLiteral("\t"),
                             QStringLiteral("\r\n"), QStringLiteral("\n"))},
    });
    const auto touche = rc::gen::element(QChar(u'1'), QChar(u'5'), QChar(u'9'), QChar(u'a'), QChar(u'Z'), QChar(u'-'), QChar(u'_'),
                                         QChar(u' '), QChar(0x00E9), QChar(0x00B2), QChar(0xFF11), QChar(0x0101));
    const int nombre = *rc::gen::inRange(1, 9);
    std::vector<ActionMasquee> actions;
    for (int k = 0; k < nombre; ++k) {
        ActionMasquee a;
        a.sorte = *rc::gen::weightedElement<ActionMasquee::Sorte>(
            {{3, ActionMasquee::Coller}, {3, ActionMasquee::Taper}, {2, ActionMasquee::Annuler}});
        if (a.sorte != ActionMasquee::Annuler) {
            a.placer = *rc::gen::element(false, true);
            a.droite = *rc::gen::inRange(0, n + 1);
            if (a.sorte == ActionMasquee::Coller) {
                a.choisis = *rc::gen::inRange(0, 4);
                a.route = *rc::gen::elementOf(std::vector<Route>(std::begin(kRoutes), std::end(kRoutes)));
                for (const QString& p : *rc::gen::container<std::vector<QString>>(*rc::gen::inRange(1, 6), morceau)) a.texte += p;
            } else {
                a.texte = QString(*touche);
            }
        }
        actions.push_back(a);
    }
    RC_TAG(m.toStdString());

    auto* boite = new MaskedEdit;
    std::unique_ptr<QWidget> garde(boite);
    boite->setMask(m);
    if (depart != videSurMasque(m)) boite->setTextVB(depart);
    montrer(boite);
    garde.release();   // the window owns it now
    RC_ASSERT(boite->Text() == depart);

    // What Ctrl+Z may give back, latest last: a paste's step holds the text before it; a row of
    // keys typed one after the other holds the text before each key, the first key's first
    // (Ctrl+Z gives back one of them, and takes the row back to it; a row of keys that changed
    // nothing may be no step at all, and Ctrl+Z then undoes what lies under it). `fond`:
    // nothing to undo under them; `frappe`: the last action typed a key and the caret has not
    // been moved since (a key typed next joins that row).
    QString texte = depart;
    std::vector<std::vector<QString>> pile;
    bool fond = true, frappe = false;
    QString refusDits;   // the keys told as refused, each once, while the box's text has not changed since
    for (const ActionMasquee& a : actions) {
        const QString avant = texte;
        Scripts().messages.clear();
        if (a.placer) {
            QTest::keyClick(boite, Qt::Key_End);
            QTest::keyClick(boite, Qt::Key_Home);
            for (int k = 0; k < a.droite; ++k) QTest::keyClick(boite, Qt::Key_Right);
            for (int k = 0; k < a.choisis; ++k) QTest::keyClick(boite, Qt::Key_Right, Qt::ShiftModifier);
            frappe = false;
        }
        switch (a.sorte) {
        case ActionMasquee::Coller: {
            int debut = boite->hasSelectedText() ? boite->selectionStart() : boite->cursorPosition();
            int longueur = boite->hasSelectedText() ? int(boite->selectedText().size()) : 0;
            if (a.route == Route::Depot) {   // let go before the first place: the selection goes
                debut = 0;
                longueur = 0;
            }
            collerPar(a.route, boite, new ReponseUnique(a.texte, QStringLiteral("AUTRE")));
            int caret = 0;
            texte = collerSurMasque(m, avant, debut, longueur, a.texte, &caret);
            RC_ASSERT(boite->Text() == texte);
            RC_ASSERT(boite->cursorPosition() == caret);
            // One word when the paste left out a character: one that cannot be stored (kept out
            // before the box sees the paste), or one the mask had no place for (counted on what
            // the box was given).
            qsizetype retires = 0;
            const QString donne = proprietes::Garde(a.texte, QChar(), &retires);
            QString laisses;
            int caretDonne = 0;
            RC_ASSERT(collerSurMasque(m, avant, debut, longueur, donne, &caretDonne, &laisses) == texte);
            RC_ASSERT(avertissements().size() == size_t(retires > 0 || !laisses.isEmpty() ? 1 : 0));
            if (retires == 0 && !laisses.isEmpty())
                RC_ASSERT(avertissements().front() ==
                          QStringLiteral("Des caractères du texte collé n'ont pas de place dans ce numéro et ont été laissés de côté : ") +
                              nomsDesLaisses(laisses) + QStringLiteral(". Le reste du texte est gardé."));
            for (const MessageEnregistre& mot : Scripts().messages) RC_ASSERT(mot.avis);
            if (texte != avant) {
                pile.push_back({avant});
            } else if (frappe) {   // whether the next key joins the typing before is the toolkit's
                pile.clear();
                fond = false;
            }
            frappe = false;
            break;
        }
        case ActionMasquee::Taper: {
            // No action leaves a selection before a key: a paste ends with the caret after it,
            // and Ctrl+Z gives back the text, not a selection the user did not make.
            RC_ASSERT(!boite->hasSelectedText());
            const int caret = boite->cursorPosition();
            taper(boite, a.texte);
            texte = taperSurMasque(m, avant, caret, a.texte[0]);
            RC_ASSERT(boite->Text() == texte);
            // A character that no place at or after the caret takes (not a literal of the mask,
            // which the caret goes past, nor the prompt) is told at the key by a word that leaves
            // the keys to the box, naming every character refused since the box last changed,
            // each once, and saying whether any of the number is kept; the same refusal again
            // with the box unchanged since (a key held down) is not told again.
            const QChar c = a.texte[0];
            bool pris = c == u'_';
            for (int q = 0; q < m.size() && !pris; ++q) pris = litteral(m[q]) && m[q] == c;
            for (int q = caret; q < m.size() && !pris; ++q) pris = !litteral(m[q]) && prend(m[q], c);
            const bool dit = !pris && !refusDits.contains(c);
            if (dit) refusDits += c;
            RC_ASSERT(avertissements().size() == size_t(dit ? 1 : 0));
            bool garde = false;
            for (int q = 0; q < m.size() && q < texte.size(); ++q) garde = garde || (!litteral(m[q]) && texte[q] != u'_');
            if (dit)
                RC_ASSERT(avertissements().front() ==
                          (refusDits.size() == 1 ? QStringLiteral("Ce numéro n'a pas de place pour le caractère tapé ") +
                                                       nomsDesLaisses(refusDits) + QStringLiteral(" : il n'a pas été saisi.")
                                                 : QStringLiteral("Ce numéro n'a pas de place pour les caractères tapés ") +
                                                       nomsDesLaisses(refusDits) + QStringLiteral(" : ils n'ont pas été saisis.")) +
                              (garde ? QStringLiteral(" Le reste du numéro est gardé.") : QStringLiteral(" Le numéro reste vide.")));
            for (const MessageEnregistre& mot : Scripts().messages) RC_ASSERT(mot.avis);
            if (frappe) pile.back().push_back(avant);
            else pile.push_back({avant});
            frappe = true;
            break;
        }
        case ActionMasquee::Annuler:
            QTest::keyClick(boite, Qt::Key_Z, Qt::ControlModifier);
            while (!pile.empty()) {
                std::vector<QString>& pas = pile.back();
                const auto rendu = std::find(pas.rbegin(), pas.rend(), boite->Text());
                if (rendu != pas.rend()) {
                    texte = *rendu;
                    pas.erase(std::prev(rendu.base()), pas.end());
                    if (pas.empty()) pile.pop_back();
                    break;
                }
                if (std::any_of(pas.begin(), pas.end(), [&avant](const QString& t) { return t != avant; })) {
                    texte = pas.back();   // none of them: the check below names the latest
                    break;
                }
                pile.pop_back();   // keys that changed nothing, and no step of the box's
            }
            if (pile.empty() && texte == avant && !fond) texte = boite->Text();
            RC_ASSERT(boite->Text() == texte);
            frappe = false;
            break;
        }
        RC_ASSERT(tenable(m, boite->Text()));
        if (texte != avant) refusDits.clear();
    }
}

// Keys typed into a masked box, then Ctrl+Z again and again: each Ctrl+Z goes back to a text
// the box showed before one of the keys, never a mix that was never shown, further back each
// time, until the text the program put in, which stays. Keys typed across a literal ("5" before
// the "-", "9" after it, found by the property) may be two steps or one, and so may a literal
// typed between two digits (the caret goes past it, the text stays); keys typed within a group,
// a prompt typed, a blank that changes nothing.
TEST_F(SaisieStockableTest, CtrlZAfterKeysTypedIntoAMaskedBoxGivesBackTextsTheBoxShowed) {
    struct Cas {
        const char* masque;
        QString depart;
        bool blanc;      // a blank typed first at the start, which no place takes
        int droite;      // Right pressed from the start before the keys
        QString tape;
        std::vector<QString> montres;   // the box after each key
    };
    const Cas cas[] = {
        {"###-###-##-A", QStringLiteral("_33-__3-8_-3"), true, 5, QStringLiteral("59"),
         {QStringLiteral("_33-__5-8_-3"), QStringLiteral("_33-__5-9_-3")}},
        {"###-###-##-A", QStringLiteral("_33-__3-8_-3"), false, 4, QStringLiteral("5912"),
         {QStringLiteral("_33-_53-8_-3"), QStringLiteral("_33-_59-8_-3"), QStringLiteral("_33-_59-1_-3"), QStringLiteral("_33-_59-12-3")}},
        {"#######-##-#", QString(), false, 0, QStringLiteral("591"),
         {QStringLiteral("5______-__-_"), QStringLiteral("59_____-__-_"), QStringLiteral("591____-__-_")}},
        {"#######-##-#", QStringLiteral("3833388-83-8"), false, 0, QStringLiteral("1-9"),
         {QStringLiteral("1833388-83-8"), QStringLiteral("1833388-83-8"), QStringLiteral("1833388-93-8")}},
        {"###-###-##-A", QStringLiteral("_33-__3-8_-3"), false, 0, QStringLiteral("5_1"),
         {QStringLiteral("533-__3-8_-3"), QStringLiteral("5_3-__3-8_-3"), QStringLiteral("5_1-__3-8_-3")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.masque) + ", " + c.depart.toStdString() + ", " + c.tape.toStdString());
        auto* m = new MaskedEdit;
        m->setMask(QString::fromLatin1(c.masque));
        if (!c.depart.isEmpty()) m->setTextVB(c.depart);
        montrer(m);
        std::vector<QString> montres{m->Text()};
        QTest::keyClick(m, Qt::Key_Home);
        if (c.blanc) {
            taper(m, QStringLiteral(" "));
            EXPECT_EQ(m->Text(), montres[0]);
            QTest::keyClick(m, Qt::Key_Home);
        }
        for (int k = 0; k < c.droite; ++k) QTest::keyClick(m, Qt::Key_Right);
        for (qsizetype k = 0; k < c.tape.size(); ++k) {
            taper(m, c.tape.mid(k, 1));
            ASSERT_EQ(m->Text(), c.montres[size_t(k)]);
            montres.push_back(m->Text());
        }
        size_t ou = montres.size() - 1;
        for (qsizetype k = 0; k <= c.tape.size(); ++k) {
            QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
            if (ou == 0) {
                EXPECT_EQ(m->Text(), montres[0]) << "Ctrl+Z took back the program's own text";
                continue;
            }
            // The latest text shown before the key last undone that the box shows again.
            size_t rendu = ou;
            while (rendu > 0 && montres[rendu - 1] != m->Text()) --rendu;
            ASSERT_GT(rendu, 0u) << "Ctrl+Z " << k + 1 << " gave " << m->Text().toStdString();
            ou = rendu - 1;
        }
        EXPECT_EQ(ou, 0u);
        EXPECT_FALSE(m->hasSelectedText());
        delete m;
    }
}

// The editor of a grid's cell holds one value: a line separator, a paragraph separator or a
// control character between two values of a pasted text becomes a blank (the grids' files would
// read it as the end of a row, or join two addresses into one), with one word; at the ends it
// is taken away with the blanks beside it. A key that types a line separator types a blank.
TEST_F(SaisieStockableTest, AGridCellsEditorTurnsLineSeparatorsAndControlsBetweenValuesIntoBlanks) {
    struct Cas {
        QString colle, attendu, mot;
    };
    const Cas cas[] = {
        {QStringLiteral("ACME\u2028Lyon"), QStringLiteral("ACME Lyon"), Message_Lignes_Remplacees(1)},
        {QStringLiteral("ACME\u2029Lyon"), QStringLiteral("ACME Lyon"), Message_Lignes_Remplacees(1)},
        {QStringLiteral("a@chimie.fr\x0C" "b@chimie.fr"), QStringLiteral("a@chimie.fr b@chimie.fr"), Message_Controles_Remplaces(1)},
        {QStringLiteral("\x0C" "12\x1B"), QStringLiteral("12"), Message_Controles_Remplaces(2)},
        {QStringLiteral("a \u2028 b\x01"), QStringLiteral("a b"), Message_Controles_Remplaces(1) + u'\n' + Message_Lignes_Remplacees(1)},
        {QStringLiteral("Code du travail"), QStringLiteral("Code du travail"), QString()},
        // Shrunk by the long run: tabs on either side of the control stay (a cell keeps its tabs).
        {QStringLiteral("\t\x1B\t"), QStringLiteral("\t \t"), Message_Controles_Remplaces(1)},
    };
    for (const bool multi : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE((multi ? "QPlainTextEdit, " : "QLineEdit, ") + c.colle.toStdString());
            QWidget* w = multi ? static_cast<QWidget*>(new QPlainTextEdit) : new QLineEdit;
            Une_Seule_Ligne(w);
            Marque_De_Ligne(w, QChar(0x00A0));   // the recipients' cells are stored joined by it
            montrer(w);
            Scripts().messages.clear();
            collerPar(Route::CtrlV, w, new ReponseUnique(c.colle, QStringLiteral("AUTRE")));
            EXPECT_EQ(contenu(w), c.attendu);
            EXPECT_EQ(avertissements(), c.mot.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.mot});
            delete w;
        }
    auto* l = new QLineEdit;
    Une_Seule_Ligne(l);
    montrer(l);
    Scripts().messages.clear();
    taper(l, QStringLiteral("ACME\u2028Lyon"));
    EXPECT_EQ(l->text(), QStringLiteral("ACME Lyon"));
    EXPECT_TRUE(Scripts().messages.empty());
}

// A box that takes only a number (a count): a paste, by every road, goes in when it is one
// number once the blanks and line ends at its ends are set aside; anything else, a control
// character between two digits included, is refused whole, the box naming the character, and
// the box keeps its text.
TEST_F(SaisieStockableTest, ANumberBoxTakesAPasteAsOneNumberOrRefusesItWhole) {
    struct Cas {
        QString colle, attendu, refuse;
    };
    const Cas cas[] = {
        {QStringLiteral(" 3\x0C" "4 "), QStringLiteral("5"), QStringLiteral("\x0C")},
        {QStringLiteral("1 page 2"), QStringLiteral("5"), QStringLiteral(" ")},
        {QStringLiteral("3\r\n4"), QStringLiteral("5"), QStringLiteral("\r")},
        {QStringLiteral("\uFF11"), QStringLiteral("5"), QStringLiteral("\uFF11")},
        {QStringLiteral(" 12\r\n"), QStringLiteral("512"), QString()},
        {QStringLiteral("\t7\u2028"), QStringLiteral("57"), QString()},
        {QStringLiteral("\u00A0\r\n"), QStringLiteral("5"), QString()},
    };
    for (const Route route : {Route::CtrlV, Route::MenuSouris, Route::Depot})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(nomRoute(route)) + ", " + c.colle.toStdString());
            auto* l = new QLineEdit;
            std::vector<QString> refus;
            Entree_Nombre(l, [&refus](const QString& r) { refus.push_back(r); });
            montrer(l);
            l->setText(QStringLiteral("5"));
            l->end(false);
            Scripts().messages.clear();
            collerPar(route, l, new ReponseUnique(c.colle, QStringLiteral("AUTRE")));
            // A drop is let go before the first character.
            QString attendu = c.attendu;
            if (route == Route::Depot && attendu != QStringLiteral("5")) attendu = attendu.mid(1) + QStringLiteral("5");
            EXPECT_EQ(l->text(), attendu);
            EXPECT_EQ(refus, c.refuse.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.refuse});
            EXPECT_TRUE(Scripts().messages.empty());
            delete l;
        }
}

// A paste into a masked box that leaves characters out says so at the paste, naming them, by
// every road: full-width digits ("６４-17-5" copied from a Japanese page) are no digits of the
// mask. The blanks and line ends around a copied number are no loss; a control character is
// told as everywhere, in the same word.
TEST_F(SaisieStockableTest, APasteIntoAMaskedBoxTellsTheCharactersItLeftOut) {
    struct Cas {
        QString colle, attendu, mot;
    };
    // The words named as the notice beside the window draws them (DejaVu Sans alone: no
    // full-width digit).
    const auto laisses = [](const QString& noms) {
        return QStringLiteral("Des caractères du texte collé n'ont pas de place dans ce numéro et ont été laissés de côté : ") + noms +
               QStringLiteral(". Le reste du texte est gardé.");
    };
    const Cas cas[] = {
        {QStringLiteral("\uFF16\uFF14-17-5"), QStringLiteral("_______-17-5"), laisses(QStringLiteral("« U+FF16 », « U+FF14 »"))},
        {QStringLiteral("CAS 64-17-5"), QStringLiteral("64_____-17-5"), laisses(QStringLiteral("« C », « A », « S », « espace »"))},
        {QStringLiteral("64-17-5-9"), QStringLiteral("64_____-17-5"), laisses(QStringLiteral("« - », « 9 »"))},
        {QStringLiteral(" 64-17-5\r\n"), QStringLiteral("64_____-17-5"), QString()},
        {QStringLiteral("64-17-5\x01"), QStringLiteral("64_____-17-5"), Message_Caracteres_Retires(1)},
        {QStringLiteral("\uFF16\x01" "64"), QStringLiteral("64_____-__-_"),
         Message_Caracteres_Retires(1) + u'\n' + laisses(QStringLiteral("« U+FF16 »"))},
    };
    for (const Route route : kRoutes)
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(nomRoute(route)) + ", " + c.colle.toStdString());
            auto* m = new MaskedEdit;
            m->setMask(QStringLiteral("#######-##-#"));
            montrer(m);
            QTest::keyClick(m, Qt::Key_Home);
            Scripts().messages.clear();
            collerPar(route, m, new ReponseUnique(c.colle, QStringLiteral("AUTRE")));
            EXPECT_EQ(m->Text(), c.attendu);
            EXPECT_EQ(avertissements(), c.mot.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.mot});
            delete m;
        }
}

// The notice names a character outside the Windows code page with its code beside it where its
// font draws the character, and by its code alone where the font lacks it (full-width digits
// showed as empty boxes beside their codes): the notice's font is the window's, here one font
// alone, no other merged into it. A paste and a key alike.
TEST_F(SaisieStockableTest, TheNoticeNamesByItsCodeAloneACharacterItsFontLacks) {
    struct Cas {
        const char* police;
        bool tape;
        QString entree, noms;
    };
    const Cas cas[] = {
        {"DejaVu Sans", false, QStringLiteral("\uFF16\uFF14-17-5"), QStringLiteral("« U+FF16 », « U+FF14 »")},
        {"DejaVu Sans", false, QStringLiteral("\u0101\U0001D465 64"), QStringLiteral("« \u0101 (U+0101) », « U+1D465 », « espace »")},
        // The case the masked boxes' property shrank to, with the notice's font taken from the
        // application rather than the window.
        {"DejaVu Sans", false, QStringLiteral("0\U0001D465"), QStringLiteral("« U+1D465 »")},
        {"DejaVu Serif", false, QStringLiteral("\U0001D465\uFF11"), QStringLiteral("« \U0001D465 (U+1D465) », « U+FF11 »")},
        {"DejaVu Sans", true, QStringLiteral("\uFF11"), QStringLiteral("« U+FF11 »")},
        {"DejaVu Sans", true, QStringLiteral("\u0101"), QStringLiteral("« \u0101 (U+0101) »")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.police) + ", " + c.entree.toStdString());
        QFont police(QString::fromLatin1(c.police));
        police.setStyleStrategy(QFont::NoFontMerging);
        fenetre_->setFont(police);
        auto* m = new MaskedEdit;
        m->setMask(QStringLiteral("#######-##-#"));
        montrer(m);
        QTest::keyClick(m, Qt::Key_Home);
        Scripts().messages.clear();
        if (c.tape) taper(m, c.entree);
        else collerPar(Route::CtrlV, m, new ReponseUnique(c.entree, QStringLiteral("AUTRE")));
        // A key typed into the empty box: nothing of the number is kept.
        const QString mot = c.tape ? QStringLiteral("Ce numéro n'a pas de place pour le caractère tapé ") + c.noms +
                                         QStringLiteral(" : il n'a pas été saisi. Le numéro reste vide.")
                                   : QStringLiteral("Des caractères du texte collé n'ont pas de place dans ce numéro et ont été "
                                                    "laissés de côté : ") + c.noms + QStringLiteral(". Le reste du texte est gardé.");
        EXPECT_EQ(avertissements(), std::vector<QString>{mot});
        EXPECT_EQ(QApplication::focusWidget(), m);
        delete m;
    }
}
