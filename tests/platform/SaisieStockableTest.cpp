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
// and LF; the box's line mark) are kept out with one word, none when nothing was; in a box that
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
    for (char16_t c : *rc::gen::container<std::vector<char16_t>>(*rc::gen::inRange(0, 8),
                                                                rc::gen::element<char16_t>(u'a', u'b', u'z', u' ', u'1', 0x0178, 0x00A0)))
        tape += QChar(c);
    std::vector<QString> sortes = {
        QStringLiteral("a"), QStringLiteral("Xy"), QStringLiteral(" "), QStringLiteral("\u00E9"), QStringLiteral("\u0178"),
        QStringLiteral("\u00A0"), QStringLiteral("\uFFFD"), QStringLiteral("\x01"), QStringLiteral("\x0C"), QStringLiteral("\x1B"),
        QStringLiteral("\x7F"), QStringLiteral("\t"), QStringLiteral("["), QStringLiteral("="), QString(QChar(0xD800)),
        QStringLiteral("\U0001F600")};
    if (uneLigne || !ligne) sortes.insert(sortes.end(), {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")});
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
    const QString modeleTape = proprietes::Garde(tape, marque, nullptr, &marquesTapees).left(longueurMax);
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

    qsizetype retires = 0, marques = 0, lignes = 0;
    QString garde = proprietes::Garde(colle, marque, &retires, &marques);
    if (uneLigne) garde = proprietes::UneLigne(garde, &lignes);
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
    RC_ASSERT(avertissements().size() == size_t(retires > 0 || marques > 0 || lignes > 0 ? 1 : 0));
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
        EXPECT_EQ(c->currentText(), QStringLiteral("abc"));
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
// reach the box); a second character kept out replaces the band (one at a time); its "OK"
// clicked, it goes.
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
    EXPECT_EQ(texte->text(), Message_Marque_Retiree(QChar(0x0178), 1, 0, false));
    auto* ok = b[0]->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bandes(fenetre_.get()).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), l);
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
