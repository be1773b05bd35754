// The help window on a desktop with a window manager (run by scripts/avec-gestionnaire-fenetres.sh:
// a virtual display and openbox). F1 in a window that has a help page opens the page in front
// of that window, active, with the keyboard; the page scrolls under the keys and closes with
// its own close box (the manager's close command) while the window that asked stays open,
// modal or not. Every wait is on a condition with a bound.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmKordavin.h"
#include "platform/Aide.h"
#include "platform/FenetreAide.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

constexpr int kAttenteAide = 20000;

FenetreAide* Aide_Ouverte() {
    auto* a = qobject_cast<FenetreAide*>(Fenetre_Aide());
    return a && a->isVisible() ? a : nullptr;
}

// What F1 gave in one window.
struct IssueAide {
    bool fenetreVue = false;   // the asking window was shown and active
    bool aideVue = false;      // a help window was shown
    bool active = false;       // the help window is the active window, for Qt and for the manager
    bool devant = false;       // it stands above the asking window
    bool clavier = false;      // the keyboard's focus is in it
    bool dansZone = false;     // it lies within the work area, its frame included
    QRect cadre;               // its frame
    bool defile = true;        // a key scrolled the page (when the page is longer than the window)
    bool fermee = false;       // the manager's close command closed it
    bool demandeurOuvert = false;  // the asking window still open after that
};

// F1 typed into the window that has the focus in `fenetre`; then the help looked at, scrolled
// and closed as a user would.
IssueAide F1_Dans(QWidget* fenetre) {
    IssueAide r;
    if (!QTest::qWaitForWindowActive(fenetre, kAttenteAide)) return r;
    r.fenetreVue = true;
    QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre;
    QTest::keyClick(cible, Qt::Key_F1);
    QPointer<FenetreAide> aide;
    if (!QTest::qWaitFor([&] { return (aide = Aide_Ouverte()) != nullptr; }, kAttenteAide)) return r;
    r.aideVue = true;
    r.active = QTest::qWaitFor([&] {
        return aide && QApplication::activeWindow() == aide && Active_Gestionnaire() == aide->winId();
    }, kAttenteAide);
    r.devant = aide && QTest::qWaitFor([&] { return aide && Au_Dessus(aide, fenetre); }, kAttenteAide);
    r.dansZone = aide && QTest::qWaitFor([&] {
        const QRect c = aide ? Cadre_Gestionnaire_X(aide) : QRect();
        return !c.isEmpty() && frmKordavin::Zone_Travail().contains(c);
    }, kAttenteAide);
    if (aide) r.cadre = Cadre_Gestionnaire_X(aide);
    r.clavier = aide && QApplication::focusWidget() && QApplication::focusWidget()->window() == aide;
    if (aide && r.clavier) {
        QScrollBar* barre = aide->navigateur->verticalScrollBar();
        if (barre->maximum() > 0) {
            const int avant = barre->value();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            r.defile = QTest::qWaitFor([&] { return aide && barre->value() > avant; }, kAttenteAide);
        }
    }
    if (aide) Fermer_Par_Le_Gestionnaire(aide);
    r.fermee = QTest::qWaitFor([&] { return !aide || !aide->isVisible(); }, kAttenteAide);
    r.demandeurOuvert = fenetre->isVisible();
    return r;
}

void Verifier(const IssueAide& r) {
    ASSERT_TRUE(r.fenetreVue) << "the window did not open or never became active";
    ASSERT_TRUE(r.aideVue) << "F1 showed no help window";
    EXPECT_TRUE(r.active) << "the help window is not the active window";
    EXPECT_TRUE(r.devant) << "the help window is behind the window that asked for it";
    EXPECT_TRUE(r.dansZone) << "the help window is not within the work area: " << r.cadre.x() << "," << r.cadre.y() << " "
                            << r.cadre.width() << "x" << r.cadre.height();
    EXPECT_TRUE(r.clavier) << "the keyboard is not in the help window";
    EXPECT_TRUE(r.defile) << "the page did not scroll under the keys";
    EXPECT_TRUE(r.fermee) << "the help window's close box did not close it";
    EXPECT_TRUE(r.demandeurOuvert) << "the window that asked for help closed with it";
}

}  // namespace

class AideDevant : public FenetreSurBureauTest {};

TEST_F(AideDevant, F1InEachWindowOpensTheHelpInFrontOfItUsableWhileItStaysOpen) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteAide));

    {
        SCOPED_TRACE("fenêtre principale");
        f->activateWindow();
        Verifier(F1_Dans(f));
    }
    for (const FenetreDeMenu& c : Fenetres_Des_Menus()) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        IssueAide r;
        ASSERT_TRUE(Dans_Modale(f->*c.entree, [&](QDialog* d) { r = F1_Dans(d); }, kAttenteAide)) << "no modal window was shown";
        Verifier(r);
        if (HasFatalFailure()) return;
    }
}
