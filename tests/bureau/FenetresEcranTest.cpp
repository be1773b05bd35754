// Every window of the program on a 1366 x 768 desktop with a window manager (run by
// scripts/avec-gestionnaire-fenetres.sh): opened as a user opens it, it lies within the work
// area, frame and close box included, and its buttons lie within the window, where the user
// can reach them (a content larger than the work area scrolls inside the window).
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/Aide.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int kAttenteEcran = 20000;

// The buttons of the window that the user cannot reach: outside the window's own area, or
// cut by the edge of a part that does not scroll.
QStringList Boutons_Hors_De_Portee(const QWidget* fenetre) {
    QStringList hors;
    for (const QAbstractButton* b : fenetre->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(fenetre) || b->window() != fenetre) continue;
        // Inside a scrolling part, it is reached by scrolling.
        bool defile = false;
        for (const QWidget* p = b->parentWidget(); p && p != fenetre; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p)) defile = true;
        if (defile) continue;
        const QRect r(b->mapTo(fenetre, QPoint(0, 0)), b->size());
        if (!fenetre->rect().contains(r))
            hors << (b->objectName().isEmpty() ? b->text() : b->objectName()) +
                        QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return hors;
}

std::string Texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

void Verifier_Fenetre(QWidget* w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, kAttenteEcran));
    const QRect zone = frmKordavin::Zone_Travail();
    // Framed by the manager and within the work area, once the window has settled.
    const bool dedans = QTest::qWaitFor([&] {
        const QRect c = Cadre_Gestionnaire_X(w);
        return !c.isEmpty() && zone.contains(c);
    }, kAttenteEcran);
    EXPECT_FALSE(Cadre_Gestionnaire_X(w).isEmpty()) << "the manager did not frame the window";
    EXPECT_TRUE(dedans) << "frame " << Texte(Cadre_Gestionnaire_X(w)) << " outside the work area " << Texte(zone)
                        << " (where the X server has it: " << Texte(Cadre_Serveur_X(w)) << ")";
    const QStringList hors = Boutons_Hors_De_Portee(w);
    EXPECT_TRUE(hors.isEmpty()) << "out of reach: " << hors.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

class FenetresEcran : public FenetreSurBureauTest {};

TEST_F(FenetresEcran, EveryWindowOpensWithinTheWorkAreaWithItsButtonsReachable) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    frmKordavin* f = demarrer();
    {
        SCOPED_TRACE("fenêtre principale");
        Verifier_Fenetre(f);
    }
    {
        SCOPED_TRACE("fenêtre étiquette");
        Verifier_Fenetre(frmEtiquette::instance());
    }
    {
        SCOPED_TRACE("aide");
        Afficher_Rubrique_Aide(kAideSommaire);
        ASSERT_NE(Fenetre_Aide(), nullptr);
        Verifier_Fenetre(Fenetre_Aide());
        Fermer_Aide();
    }
    for (const FenetreDeMenu& c : Fenetres_Des_Menus()) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        int largeur = 0;
        ASSERT_TRUE(Dans_Modale(f->*c.entree, [&](QDialog* d) {
            Verifier_Fenetre(d);
            largeur = d->width();
        }, kAttenteEcran)) << "no modal window was shown";
        // The air transport window keeps the width it is designed at (15870 twips), its
        // fields laid out in lines and frames within it.
        if (QLatin1String(c.quoi) == QLatin1String("IATA")) EXPECT_EQ(largeur, 1058);
    }
}

// A window whose content needs more than the work area (as a form designed for a larger
// screen): it opens within the work area and its content scrolls inside it, to the last button.
TEST_F(FenetresEcran, AWindowLargerThanTheWorkAreaScrollsItsContentInside) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteEcran));
    QDialog grande(f);
    auto* l = new QVBoxLayout(&grande);
    auto* contenu = new QWidget;
    contenu->setMinimumSize(1800, 1100);
    l->addWidget(contenu);
    auto* dernier = new QPushButton(QStringLiteral("Enregistrer"));
    l->addWidget(dernier, 0, Qt::AlignRight);
    grande.move(200, 100);
    grande.show();
    Verifier_Fenetre(&grande);
    // The content scrolls, and scrolled to the button, the button is in view.
    auto* defilement = grande.findChild<QScrollArea*>();
    ASSERT_NE(defilement, nullptr) << "the content does not scroll";
    EXPECT_TRUE(QTest::qWaitFor([&] {
        defilement->ensureWidgetVisible(dernier);
        return defilement->viewport()->rect().contains(QRect(dernier->mapTo(defilement->viewport(), QPoint(0, 0)), dernier->size()));
    }, kAttenteEcran));
}

// The help opened over a window of fixed size that stands at the bottom of the work area: the
// help window opens over it, pushed up by the bottom of the work area. The help window is
// resizable, so the manager draws its frame taller than the fixed window's (a grip at its
// bottom); until the manager has framed it, the program knows only the other window's frame.
// Once framed, the help window lies within the work area with its own frame.
namespace {

// A window of fixed size shown low in the work area, framed and active: the help, centred over
// it, would pass the bottom.
void Montrer_Fixe_En_Bas(QDialog& fixe) {
    const QRect zone = frmKordavin::Zone_Travail();
    fixe.setFixedSize(400, 300);
    fixe.move(zone.left() + 40, zone.bottom() + 1 - fixe.height() - 40);
    fixe.show();
    Verifier_Fenetre(&fixe);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixe, kAttenteEcran));
    ASSERT_GT(Cadre_Gestionnaire_X(&fixe).center().y(), zone.center().y()) << Texte(Cadre_Gestionnaire_X(&fixe));
}

}  // namespace

TEST_F(FenetresEcran, TheHelpOverAFixedWindowAtTheBottomLiesWithinTheWorkAreaWithItsOwnFrame) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteEcran));
    QDialog fixe(f);
    Montrer_Fixe_En_Bas(fixe);
    if (HasFatalFailure()) return;
    Afficher_Rubrique_Aide(kAideSommaire);
    ASSERT_NE(Fenetre_Aide(), nullptr);
    Verifier_Fenetre(Fenetre_Aide());
    // Its frame is not the fixed window's.
    EXPECT_NE(Cadre_Gestionnaire_X(Fenetre_Aide()).height() - Fenetre_Aide()->height(),
              Cadre_Gestionnaire_X(&fixe).height() - fixe.height());
    Fermer_Aide();
}

// The same on a busy machine, where Qt reads the help window's frame while the manager is still
// building it: the window inside a frame window of 1 x 1 pixel, the frame's extents not told
// yet, gives a frame of negative size, and Qt keeps that reading as long as the window is
// neither moved nor sized, which the manager's framing need not do. Once framed, the help
// window lies within the work area with its own frame all the same.
TEST_F(FenetresEcran, TheHelpWhoseFrameWasReadWhileTheManagerBuiltItLiesWithinTheWorkArea) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteEcran));
    QDialog fixe(f);
    Montrer_Fixe_En_Bas(fixe);
    if (HasFatalFailure()) return;
    QPointer<QWidget> aide;
    {
        const GestionnaireRetenu retenu;
        ASSERT_TRUE(retenu.retenu()) << "the window manager could not be held";
        Afficher_Rubrique_Aide(kAideSommaire);
        aide = Fenetre_Aide();
        ASSERT_NE(aide, nullptr);
        bool lu = false;
        ASSERT_TRUE(Dans_Un_Cadre_En_Construction(aide, [&] {
            // The frame read there, as any look at the window's frame does, and kept.
            lu = QTest::qWaitFor([&] { return aide && aide->frameGeometry() != aide->geometry(); }, kAttenteEcran);
        }));
        ASSERT_TRUE(lu) << "Qt did not read the frame being built";
        ASSERT_LT(aide->frameGeometry().height(), aide->height()) << Texte(aide->frameGeometry());
    }
    Verifier_Fenetre(aide);
    EXPECT_NE(Cadre_Gestionnaire_X(aide).height() - aide->height(), Cadre_Gestionnaire_X(&fixe).height() - fixe.height());
    Fermer_Aide();
}

// The preferences, the about box, the recycle bin and the quiz have neither a minimise nor a
// maximise button: their hints ask for none, and the manager offers neither maximising nor
// resizing (openbox keeps a minimise button on every window, whatever its hints).
TEST_F(FenetresEcran, TheSmallDialogsOfferNeitherMinimiseNorMaximise) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteEcran));
    for (QAction* frmKordavin::*entree : {&frmKordavin::Mnu_Pref, &frmKordavin::Mnu_About, &frmKordavin::Mnu_Kill, &frmKordavin::Mnu_Test}) {
        QStringList actions;
        Qt::WindowFlags drapeaux;
        ASSERT_TRUE(Dans_Modale(f->*entree, [&](QDialog* d) {
            // Managed: the manager lists what it offers on the window (Qt's copy of the frame
            // may lag behind it).
            EXPECT_TRUE(QTest::qWaitFor([&] { return !Actions_Permises(d).isEmpty(); }, kAttenteEcran))
                << "the manager offers no action on the window";
            actions = Actions_Permises(d);
            drapeaux = d->windowFlags();
        }, kAttenteEcran)) << (f->*entree)->text().toStdString();
        SCOPED_TRACE((f->*entree)->text().toStdString() + ": " + actions.join(u' ').toStdString());
        EXPECT_FALSE(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(actions.contains(QStringLiteral("CLOSE")));
        EXPECT_FALSE(actions.contains(QStringLiteral("RESIZE")));
        EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE_HORZ")));
        EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE_VERT")));
    }
}

