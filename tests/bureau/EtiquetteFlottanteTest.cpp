// The floating label window on a desktop with a window manager (run by
// scripts/avec-gestionnaire-fenetres.sh: a virtual display and openbox): moved aside through
// the manager, it stays there while the user types in the main window, whose every key redraws
// the label; a label taller than the screen scrolls in a window that keeps within the work area,
// and the label's picture changes size once per change of the label. It stays hidden while the data-sheet
// editor is open, a message shown inside the editor included, and comes back once it closes.
// Shown again by the program (back from minimised, after a message, anew), it never takes the
// keys the user types, given through the X server; the user's click or the view menu's command
// makes it the active window.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"
#include "platform/unites.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QFile>
#include <QResizeEvent>
#include <QTreeWidgetItem>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Waits until the frame `lire` gives holds still (the manager has placed the window), at most
// 10 s.
QRect Cadre_Immobile(const std::function<QRect()>& lire) {
    QRect avant, cadre = lire();
    for (int i = 0; i < 200 && (cadre.isEmpty() || avant != cadre); ++i) {
        avant = cadre;
        QTest::qWait(50);
        cadre = lire();
    }
    return cadre;
}

// The window's frame as Qt has it, once still.
QRect Cadre_Pose(QWidget* w) {
    return Cadre_Immobile([w] { return w->frameGeometry(); });
}

// The same, the frame read from the X server: where the user sees it.
QRect Cadre_Pose_X(QWidget* w) {
    return Cadre_Immobile([w] { return Cadre_Serveur_X(w); });
}

// Counts the sizes a window takes, as the window system reports them.
class CompteurTailles : public QObject {
public:
    explicit CompteurTailles(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~CompteurTailles() override { w_->removeEventFilter(this); }
    std::vector<QSize> tailles;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) tailles.push_back(static_cast<QResizeEvent*>(e)->size());
        return false;
    }

private:
    QWidget* w_;
};

void Cocher_Classe(frmKordavin* f, const char* code, bool coche) {
    const int n = Numero_Noeud_Classe(QString::fromLatin1(code));
    ASSERT_NE(n, 0) << code;
    f->tvwClasses->Node(n)->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

class EtiquetteFlottante : public FenetreKordavinTest {
protected:
    EtiquetteFlottante() {
        // The work area of the display the manager gives.
        zoneTravail_ = QRect();
    }
    // The program started and its label window framed by the manager.
    void demarrerAvecEtiquette() {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
        f = demarrer();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
        e = frmEtiquette::instance();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e, 5000));
        Cadre_Pose(e);
    }
    // Four classes with their pictograms down the side and 45 response statements: the
    // automatic height takes the label far below the bottom of the screen, the window's title
    // bar on it, the label scrolling in the window.
    void etiquettePlusHauteQueLEcran() {
        ASSERT_TRUE(f->chkRedim->isChecked());
        for (const char* c : kClassesHautes) Cocher_Classe(f, c, true);
        for (int k = 0; k <= 44; ++k)
            if (!f->lstS[4]->Selected(k)) f->lstS[4]->setSelected(k, true);
        ASSERT_GT(TwipsEnPixels(MmEnTwips(Hauteur_Etiquette)), zone().height());
        ASSERT_GE(Cadre_Pose_X(e).top(), zone().top()) << "label " << Hauteur_Etiquette << " mm";
    }
    static QRect zone() { return frmKordavin::Zone_Travail(); }
    static constexpr const char* kClassesHautes[] = {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "STOT SE 1", "Aquatic Chronic 2"};
    frmKordavin* f = nullptr;
    frmEtiquette* e = nullptr;
};

TEST_F(EtiquetteFlottante, StaysWhereTheUserMovesItWhileKeysAreTyped) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    const QRect depart = Cadre_Pose(e);
    // A manager is there: it framed the window.
    ASSERT_NE(e->frameGeometry(), e->geometry());

    // Moved aside, well inside the work area, as the user drags it.
    const QPoint cible = zone().topLeft() + QPoint(40, 30);
    ASSERT_NE(depart.topLeft(), cible);
    e->move(cible);
    const QRect pose = Cadre_Pose(e);
    ASSERT_LE((pose.topLeft() - cible).manhattanLength(), 2) << pose.x() << "," << pose.y();

    // Keys typed into the product name: each redraws the label.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f, 5000));
    f->txtName[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->txtName[0]);
    for (const char* touches : {"E", "th", "anol"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(touches));
        EXPECT_EQ(Cadre_Pose(e).topLeft(), pose.topLeft()) << touches;
    }
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ethanol"));

    // Hidden behind the questions of a tick and shown again, it comes back where the user put
    // it, frame and all.
    dialogues().pendantMessage = [] { QTest::qWait(200); };
    dialogues().reponseParDefaut = vbYes;
    Cocher_Classe(f, "Flam. Liq. 2", true);
    Cocher_Classe(f, "Expl. 1.1", true);
    EXPECT_FALSE(dialogues().messages.empty());
    Cadre_Pose(e);
    EXPECT_EQ(Cadre_Pose_X(e).topLeft(), pose.topLeft());
}

TEST_F(EtiquetteFlottante, ALabelTallerThanTheScreenKeepsTheTitleBarOnTheScreenAndEachChangeResizesTheWindowOnce) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    ASSERT_NO_FATAL_FAILURE(etiquettePlusHauteQueLEcran());
    // The picture holds the whole label.
    auto tientEtiquette = [&] {
        EXPECT_GE(e->picEtiq->width(), int(TwipsEnPixels(MmEnTwips(Largeur_Etiquette))));
        EXPECT_GE(e->picEtiq->height(), int(TwipsEnPixels(MmEnTwips(Hauteur_Etiquette))));
    };
    tientEtiquette();

    // Each change, one size: statements unticked one by one, a class unticked (its statements
    // go with it, the height climbing again from the standard height), a statement ticked
    // again, the class ticked again.
    struct Changement {
        const char* nom;
        std::function<void()> faire;
    };
    const Changement changements[] = {
        {"one statement unticked", [&] { f->lstS[4]->setSelected(44, false); }},
        {"a second statement unticked", [&] { f->lstS[4]->setSelected(43, false); }},
        {"a class unticked", [&] { Cocher_Classe(f, kClassesHautes[3], false); }},
        {"a statement ticked", [&] { f->lstS[4]->setSelected(43, true); }},
        {"the class ticked again", [&] { Cocher_Classe(f, kClassesHautes[3], true); }},
    };
    for (const Changement& c : changements) {
        SCOPED_TRACE(c.nom);
        const int avant = Hauteur_Etiquette;
        // The window keeps within the work area, the label scrolling in it: the picture of the
        // label is what takes each new size.
        CompteurTailles compteur(e->picEtiq);
        c.faire();
        Cadre_Pose(e);
        const QRect cadre = Cadre_Pose_X(e);
        tientEtiquette();
        const QSize attendue = e->picEtiq->size();
        // The picture went straight to the label's new size.
        ASSERT_LE(compteur.tailles.size(), 1u) << avant << " -> " << Hauteur_Etiquette << " mm";
        if (!compteur.tailles.empty()) EXPECT_EQ(compteur.tailles.front(), attendue);
        EXPECT_EQ(compteur.tailles.empty(), avant == Hauteur_Etiquette) << avant << " -> " << Hauteur_Etiquette << " mm";
        EXPECT_GE(cadre.top(), zone().top()) << "label " << Hauteur_Etiquette << " mm";
        EXPECT_LE(cadre.bottom(), zone().bottom()) << "label " << Hauteur_Etiquette << " mm";
    }
}

// The label window, which stays above the main window, leaves the main window's title bar
// with its minimise, maximise and close buttons clear, however tall the label (it then scrolls
// in a window that much shorter), at its place and at each place a tab shown moves it to.
TEST_F(EtiquetteFlottante, ALabelTallerThanTheScreenLeavesTheMainWindowsTitleBarClear) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    ASSERT_NO_FATAL_FAILURE(etiquettePlusHauteQueLEcran());
    const QRect principal = Cadre_Pose_X(f);
    ASSERT_LE(principal.top(), zone().top()) << "the main window starts at the top of the work area";
    const QRect titre(principal.left(), principal.top(), principal.width(), f->geometry().top() - principal.top());
    ASSERT_GT(titre.height(), 0);
    for (int onglet = 0; onglet < f->sstKordavin->count(); ++onglet) {
        SCOPED_TRACE(f->sstKordavin->tabText(onglet).toStdString());
        f->sstKordavin->setCurrentIndex(onglet);
        ASSERT_TRUE(Attendre_Gestionnaire(10000));
        QCoreApplication::processEvents();
        const QRect cadre = Cadre_Pose_X(e);
        EXPECT_FALSE(cadre.intersects(titre)) << "label window " << Texte_Cadre(cadre) << ", title bar " << Texte_Cadre(titre);
        EXPECT_LE(cadre.bottom(), zone().bottom());
    }
}

// A tick whose pictogram asks the user which pictograms to keep hides the label window behind
// each question and shows it again; the label may change while the window is hidden (what the
// tick wrote is drawn before the window comes back). However tall the label, the window comes
// back framed with its title bar on the screen.
TEST_F(EtiquetteFlottante, ALabelTallerThanTheScreenComesBackOnTheScreenAfterAPictogramQuestion) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    ASSERT_NO_FATAL_FAILURE(etiquettePlusHauteQueLEcran());
    // Each question stands a moment, as it does before a user: the manager unframes the
    // hidden window meanwhile. Every pictogram offered is kept.
    dialogues().pendantMessage = [] { QTest::qWait(200); };
    dialogues().reponseParDefaut = vbYes;

    // Physical hazards one after the other, each asking about the pictograms beside the
    // others (the label grows, then shrinks as optional statements and pictograms go).
    for (const char* c : {"Expl. 1.1", "Flam. Gas 1", "Ox. Gas 1", "Press. Gas 3", "Expl. 1.6", "Self-react. B", "Skin Irrit. 2"}) {
        SCOPED_TRACE(c);
        dialogues().messages.clear();
        const int avant = Hauteur_Etiquette;
        Cocher_Classe(f, c, true);
        EXPECT_FALSE(dialogues().messages.empty());
        // Once the six places are full, a pictogram that finds no place is told instead.
        for (const auto& m : dialogues().messages)
            EXPECT_TRUE(m.titre == QStringLiteral("Kordavin - Priorité des pictogrammes") || m.titre == QStringLiteral("Kordavin - Pictogrammes"))
                << m.titre.toStdString();
        ASSERT_TRUE(e->isVisible());
        Cadre_Pose(e);
        const QRect cadre = Cadre_Pose_X(e);
        ASSERT_FALSE(cadre.isEmpty()) << "the manager did not frame the window again";
        EXPECT_GE(cadre.top(), zone().top()) << "label " << avant << " -> " << Hauteur_Etiquette << " mm, window "
                                           << e->width() << "x" << e->height();
    }
}

// Closed from the view menu and opened again (a new window, which the manager has not framed
// yet when the label is drawn into it), with the label unchanged or changed meanwhile: the
// window opens with its title bar on the screen.
TEST_F(EtiquetteFlottante, ALabelTallerThanTheScreenReopenedFromTheViewMenuKeepsItsTitleBarOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    ASSERT_NO_FATAL_FAILURE(etiquettePlusHauteQueLEcran());
    struct Cas {
        const char* nom;
        std::function<void()> pendant;  // while the window is closed
    };
    const Cas cas[] = {
        {"nothing changed", [] {}},
        {"a statement unticked", [&] { f->lstS[4]->setSelected(44, false); }},
        {"a statement ticked", [&] { f->lstS[4]->setSelected(44, true); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->Mnu_Etiquette->trigger();
        ASSERT_FALSE(frmEtiquette::estCharge());
        c.pendant();
        f->Mnu_Etiquette->trigger();
        ASSERT_TRUE(frmEtiquette::estCharge());
        e = frmEtiquette::instance();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e, 5000));
        Cadre_Pose(e);
        const QRect cadre = Cadre_Pose_X(e);
        ASSERT_FALSE(cadre.isEmpty());
        EXPECT_GE(cadre.top(), zone().top()) << "label " << Hauteur_Etiquette << " mm";
    }
}

// The data-sheet editor open, its "Enregistrer" refused after the working document was emptied
// behind the program's back: the message tells it, and the label window, hidden by the editor's
// load, stays hidden behind that message and after it, leaving the editor's right column
// ("Enregistrer" among its buttons) to the user's click; the next "Enregistrer" saves. Once the
// editor has closed, the label window comes back above the main window.
TEST_F(EtiquetteFlottante, StaysHiddenWhileTheEditorIsOpenAfterAMessageInsideItAndComesBackOnceItCloses) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    const QString fichier = ecrireFichier(QDir(chemin(QString())).relativeFilePath(stockage_ + QStringLiteral("Acide.sgh")),
                                          etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n[FDS]\r\nSec7_1=Au chaud\r\n"));
    dialogues().fichiers.push_back(fichier);
    f->Mnu_Open->trigger();
    ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e, 5000));
    // Each message stands a moment, as before a user: the manager acts on the windows meanwhile.
    dialogues().pendantMessage = [] { QTest::qWait(300); };
    dialogues().messages.clear();

    bool vue = false;
    const bool ouvert = Dans_Modale(f->Mnu_FDS, [&](QDialog* d) {
        auto* editeur = qobject_cast<frmFDS*>(d);
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editeur, 5000));
        // No window of the program stands over the editor's "Enregistrer" as the manager
        // stacks them, the label window hidden.
        auto rienDessus = [&] {
            QTest::qWait(500);
            EXPECT_FALSE(e->isVisible());
            EXPECT_FALSE(Pile_Gestionnaire().contains(e->winId()));
            const QPoint centre = editeur->cmdSave->mapToGlobal(editeur->cmdSave->rect().center());
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != editeur && w->isVisible() && Au_Dessus(w, editeur))
                    EXPECT_FALSE(Cadre_Serveur_X(w).contains(centre)) << w->objectName().toStdString();
        };
        rienDessus();
        QTest::mouseClick(editeur->cmdSave, Qt::LeftButton);
        ASSERT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();

        // Emptied behind the program's back, 7.1 typed at its end, "Enregistrer": refused, told.
        {
            QFile doc(Chemin_Document_Etiquette());
            ASSERT_TRUE(doc.resize(0));
        }
        editeur->sstFDS->setCurrentIndex(8);
        editeur->activateWindow();
        editeur->txtSec7[1]->setFocus(Qt::MouseFocusReason);
        editeur->txtSec7[1]->moveCursor(QTextCursor::End);
        QTest::keyClicks(editeur->txtSec7[1], QStringLiteral(" et au sec"));
        QTest::mouseClick(editeur->cmdSave, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrer le fichier"));
        rienDessus();

        // "Enregistrer" again: saved.
        dialogues().messages.clear();
        QTest::mouseClick(editeur->cmdSave, Qt::LeftButton);
        EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
        IniFile::viderCache();
        EXPECT_EQ(LireINI(fichier, QStringLiteral("FDS"), QStringLiteral("Sec7_1")), QStringLiteral("Au chaud et au sec"));
        rienDessus();
        vue = true;
    }, 20000);
    ASSERT_TRUE(ouvert);
    ASSERT_TRUE(vue);
    // Closed: the label window comes back over the main window.
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    ASSERT_TRUE(e->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pile_Gestionnaire().contains(e->winId()); }, 10000));
    EXPECT_TRUE(Au_Dessus(e, f));
}

namespace {

// Counts the keys the program receives from the window system, whichever window they go to.
class CompteurTouches : public QObject {
public:
    CompteurTouches() { qApp->installEventFilter(this); }
    ~CompteurTouches() override { qApp->removeEventFilter(this); }
    int recues = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Given first to the window that has the keyboard, then to its widget.
        if (e->type() == QEvent::KeyPress && e->spontaneous() && o->isWindowType()) ++recues;
        return false;
    }
};

// What brought the label window back by the program's own road, the main window active.
struct RetourFenetre {
    const char* nom;
    // Before the user clicks into the product name box.
    std::function<void(frmKordavin*)> avantClic;
    // The user's click made, the product name box holding the keyboard.
    std::function<void(frmKordavin*)> apresClic;
};

void PrintTo(const RetourFenetre& r, std::ostream* os) { *os << r.nom; }

}  // namespace

class EtiquetteFlottanteSansClavier : public EtiquetteFlottante, public ::testing::WithParamInterface<RetourFenetre> {
protected:
    // A key through the X server, once the program has received it; the manager given time to
    // act on what the key did (the label window shown again) before the next key.
    void touche(const QString& t) {
        CompteurTouches compteur;
        ASSERT_TRUE(Touche_X(t)) << "xdotool key " << t.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return compteur.recues > 0; }, 10000)) << t.toStdString();
        laisserAgir();
    }
    // The label window back on the screen (it comes back at the next change of the label),
    // then a moment for the manager's focus to reach the program.
    void laisserAgir() {
        QTest::qWaitFor([&] { return frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible() &&
                                     !frmEtiquette::instance()->isMinimized() &&
                                     !Cadre_Serveur_X(frmEtiquette::instance()).isEmpty(); },
                        3000);
        QTest::qWait(300);
    }
    // The user's click into the product name box: the main window active, the box holding the
    // keyboard.
    void cliquerDansLeNom() {
        // Its tab first.
        QTabBar* onglets = f->sstKordavin->tabBar();
        for (int i = 0; i < f->sstKordavin->count(); ++i)
            if (f->sstKordavin->widget(i)->isAncestorOf(f->txtName[0]) && f->sstKordavin->currentIndex() != i)
                ASSERT_TRUE(Clic_X(onglets->mapToGlobal(onglets->tabRect(i).center())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->txtName[0]->isVisible(); }, 10000));
        ASSERT_TRUE(Clic_X(f->txtName[0]->mapToGlobal(f->txtName[0]->rect().center())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->txtName[0] && Active_Gestionnaire() == f->winId(); },
                                    10000));
    }
};

// The label window shown again by the program itself never takes the keyboard: minimised by
// the manager (it comes back at the next change of the label, which the manager would give
// the keyboard with it), hidden behind a message and shown again, or shown for the first time
// by a command that needs its picture (openbox gives no keyboard to a tool window it maps;
// the window asks every manager not to). "toluene" typed key by key into the product name,
// through the X server as the user types, all goes there; the label document is named after
// it. The user's own click on the label window then makes it the active window.
TEST_P(EtiquetteFlottanteSansClavier, ShownAgainByTheProgramItLeavesEveryKeyToTheProductName) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    dialogues().pendantMessage = [] { QTest::qWait(200); };
    dialogues().reponseParDefaut = vbOK;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f, 5000));
    const RetourFenetre& r = GetParam();
    if (r.avantClic) ASSERT_NO_FATAL_FAILURE(r.avantClic(f));
    ASSERT_NO_FATAL_FAILURE(cliquerDansLeNom());
    if (r.apresClic) ASSERT_NO_FATAL_FAILURE(r.apresClic(f));
    laisserAgir();

    for (QChar c : QStringLiteral("toluene")) {
        ASSERT_NO_FATAL_FAILURE(touche(QString(c)));
        EXPECT_EQ(QApplication::focusWidget(), f->txtName[0]) << "after " << QString(c).toStdString();
    }
    QTest::qWait(500);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("toluene"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("toluene.sgh"));
    EXPECT_EQ(QApplication::focusWidget(), f->txtName[0]);
    EXPECT_EQ(QApplication::activeWindow(), f);
    EXPECT_EQ(Active_Gestionnaire(), f->winId());
    // The label window is back, showing the label, and it told the manager, as it was shown,
    // not to give it the keyboard (a manager that gives the keyboard to the windows it maps
    // keeps it where it is).
    ASSERT_TRUE(frmEtiquette::estCharge());
    e = frmEtiquette::instance();
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->isMinimized());
    EXPECT_EQ(Temps_Utilisateur_X(e), 0);

    // The user's click on it makes it the active window.
    ASSERT_TRUE(Clic_X(e->picEtiq->mapToGlobal(e->picEtiq->rect().center())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Active_Gestionnaire() == e->winId() && QApplication::activeWindow() == e; }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, EtiquetteFlottanteSansClavier,
    ::testing::Values(
        RetourFenetre{"minimised by the manager",
                      [](frmKordavin* f) {
                          // A label whose height follows its text: the name's first letter
                          // makes it taller, and the window with it.
                          for (const char* c : {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "STOT SE 1", "Aquatic Chronic 2"}) Cocher_Classe(f, c, true);
                          frmEtiquette* e = frmEtiquette::instance();
                          Reduire_Par_Le_Gestionnaire(e);
                          ASSERT_TRUE(QTest::qWaitFor([&] { return e->isMinimized(); }, 10000));
                      },
                      {}},
        RetourFenetre{"hidden behind a message and shown again",
                      {},
                      [](frmKordavin* f) {
                          // A paste longer than the box takes: cut, and told.
                          QGuiApplication::clipboard()->setText(QString(1200, u'x'));
                          Scripts().messages.clear();
                          CompteurTouches compteur;
                          ASSERT_TRUE(Touche_X(QStringLiteral("ctrl+v")));
                          ASSERT_TRUE(QTest::qWaitFor([&] { return !Scripts().messages.empty(); }, 10000));
                          EXPECT_TRUE(Scripts().messages[0].texte.contains(QStringLiteral("collé a été coupé")))
                              << Scripts().messages[0].texte.toStdString();
                          ASSERT_TRUE(QTest::qWaitFor([&] { return frmEtiquette::instance()->isVisible(); }, 5000));
                          QTest::qWait(500);
                          // All of it selected, to type over it.
                          ASSERT_TRUE(Touche_X(QStringLiteral("ctrl+a")));
                          ASSERT_TRUE(QTest::qWaitFor([&] { return compteur.recues >= 2; }, 10000));
                          QTest::qWait(300);
                          ASSERT_EQ(f->txtName[0]->textCursor().selectedText().size(), f->txtName[0]->toPlainText().size());
                      }},
        RetourFenetre{"closed, then shown anew by the copy of the label",
                      [](frmKordavin* f) {
                          f->Mnu_Etiquette->trigger();
                          ASSERT_FALSE(frmEtiquette::estCharge());
                      },
                      [](frmKordavin* f) {
                          f->Mnu_Copy->trigger();
                          ASSERT_TRUE(frmEtiquette::estCharge());
                          ASSERT_TRUE(QTest::qWaitForWindowExposed(frmEtiquette::instance(), 5000));
                      }}));

// The view menu's "Etiquette" opens the label window as the active window, the user having
// asked for it.
TEST_F(EtiquetteFlottante, OpenedFromTheViewMenuItIsTheActiveWindow) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecEtiquette());
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f, 5000));
    f->Mnu_Etiquette->trigger();
    ASSERT_FALSE(frmEtiquette::estCharge());
    QTest::qWait(300);
    f->Mnu_Etiquette->trigger();
    ASSERT_TRUE(frmEtiquette::estCharge());
    e = frmEtiquette::instance();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Active_Gestionnaire() == e->winId() && QApplication::activeWindow() == e; }, 10000));
}
