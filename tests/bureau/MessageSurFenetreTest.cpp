// Where a message box of a window stands on a desktop with a window manager (run by
// scripts/avec-gestionnaire-fenetres.sh: a virtual display and openbox): the program's own
// message boxes (the real ones, not the tests' scripted seam) open over the window that shows
// them, as the manager shows them. Every wait is on a condition with a bound.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmKordavin.h"
#include "platform/GrilleTable.h"
#include "platform/dialogues.h"
#include "transport/frmTransport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kAttenteMessage = 20000;

std::string Rectangle(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// A message box shown during an action: its text and its frame as the manager shows it once it
// has framed and placed it.
struct MessageVu {
    QString texte;
    QRect cadre;
    bool encadre = false;
    const QWindow* fenetre = nullptr;   // the window it is for (its transient parent), for the manager
};

// Runs `action` and looks at every message box it shows: each is read once the manager has
// framed it (or after the bound), then answered, "Oui" where it asks, its only button
// otherwise, as the user clicks.
std::vector<MessageVu> Messages_Pendant(const std::function<void()>& action) {
    std::vector<MessageVu> vus;
    QTimer regard;
    bool occupe = false;
    QObject::connect(&regard, &QTimer::timeout, [&] {
        if (occupe) return;
        QPointer<QMessageBox> boite;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) boite = b;
        if (!boite) return;
        occupe = true;
        MessageVu m;
        m.encadre = QTest::qWaitFor([&] { return !boite || !Cadre_Gestionnaire_X(boite).isEmpty(); }, kAttenteMessage);
        // Once framed, the manager has placed it: its place a moment later is where it stays.
        QTest::qWait(300);
        if (boite) {
            m.texte = boite->text();
            m.cadre = Cadre_Gestionnaire_X(boite);
            m.fenetre = boite->windowHandle() ? boite->windowHandle()->transientParent() : nullptr;
            QAbstractButton* reponse = boite->buttons().value(0);
            for (QAbstractButton* b : boite->buttons())
                if (b->text() == QStringLiteral("&Oui")) reponse = b;
            vus.push_back(m);
            if (reponse) reponse->click();
            else boite->done(0);
        }
        occupe = false;
    });
    regard.start(50);
    action();
    regard.stop();
    return vus;
}

// Whatever stands at the table's place taken away (a folder with it).
void Retirer_Table(const QString& chemin) {
    QDir(chemin).removeRecursively();
    QFile::remove(chemin);
}

}  // namespace

using MessageSurFenetre = FenetreSurBureauTest;

// The road table made a folder once its window has read it, a value typed into an entry and
// saved: the box that says why the save was refused opens over the road window, not at the
// screen's top-left corner, also where a question of the save came first (the packing group
// changed: replace the entry?; the next row asked for: save the changes?), which took the
// activation from the window and gave it back as it closed.
TEST_F(MessageSurFenetre, ARefusedSaveOfARoadEntryIsToldOverTheRoadWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    const QString table = donnees_ + QStringLiteral("ADR.clp");
    frmKordavin* f = demarrer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteMessage));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Encadree(f); }, kAttenteMessage));
    struct Route {
        const char* quoi;
        int champ;            // the field typed into
        const char* frappe;   // what is typed at its end
        size_t questions;     // the questions before the refusal
        bool ligneSuivante;   // the save asked by the row button, not "Enregistrer"
    };
    const Route routes[] = {{"Enregistrer", 6, "9", 0, false},
                            {"the packing group changed, replace the entry?", 4, "I", 1, false},
                            {"the next row asked for, save the changes?", 6, "9", 1, true}};
    for (const Route& r : routes) {
        SCOPED_TRACE(r.quoi);
        Retirer_Table(table);
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("transport/ADR.clp")), table));
        QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::vector<MessageVu> vus;
        QRect fenetre;
        const QWindow* sienne = nullptr;
        bool ouverte = false;
        // The road window, once its modal loop runs (its table is read before, events processed
        // meanwhile): looked for until it shows, then used and closed.
        QTimer regard;
        QObject::connect(&regard, &QTimer::timeout, [&] {
            frmTransport* t = frmTransport::ouverte(ModeTransport::Route);
            if (!t || !t->isVisible() || QApplication::activeModalWidget() != t) return;
            regard.stop();
            ouverte = true;
            const auto agir = [&] {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !Cadre_Gestionnaire_X(t).isEmpty() && QApplication::activeWindow() == t; },
                                            kAttenteMessage));
                // The first entry, as a click in the grid loads it; a value typed after its own.
                ASSERT_GE(t->fgd->Rows(), 3);
                t->fgd->setRow(1);
                t->fgd->setCol(0);
                t->fgd_Click();
                QWidget* champ = t->txt[size_t(r.champ)];
                champ->setFocus();
                QTest::keyClick(champ, Qt::Key_End);
                QTest::keyClicks(champ, r.frappe);
                ASSERT_TRUE(QFile::remove(table));
                ASSERT_TRUE(QDir().mkpath(table));
                // The window moved near the work area's top-left corner, as the user may drag
                // it: its middle is then not the screen's, where a box without a window opens.
                const QPoint coin = frmKordavin::Zone_Travail().topLeft() + QPoint(40, 40);
                t->move(coin);
                ASSERT_TRUE(QTest::qWaitFor([&] { return (Cadre_Gestionnaire_X(t).topLeft() - coin).manhattanLength() <= 30; },
                                            kAttenteMessage))
                    << Rectangle(Cadre_Gestionnaire_X(t));
                fenetre = Cadre_Gestionnaire_X(t);
                sienne = t->windowHandle();
                const QRect ecran = t->screen()->geometry();
                ASSERT_GT(std::abs(fenetre.center().x() - ecran.center().x()), 90) << Rectangle(fenetre);
                // The program's own message boxes for this one.
                std::unique_ptr<FournisseurDialogues> scriptes = InstallerDialogues(nullptr);
                vus = Messages_Pendant([&] { QTest::mouseClick(r.ligneSuivante ? static_cast<QWidget*>(t->cmdRowDown) : t->cmdOK, Qt::LeftButton); });
                InstallerDialogues(std::move(scriptes));
            };
            agir();
            t->reject();
        });
        regard.start(100);
        f->Mnu_ADR->trigger();
        regard.stop();
        ASSERT_TRUE(ouverte) << "no modal window was shown";
        ASSERT_EQ(vus.size(), r.questions + 1) << "message boxes shown";
        EXPECT_TRUE(vus.back().texte.startsWith(QStringLiteral("Le fichier ADR.clp n'a pas pu être lu : "))) << vus.back().texte.toStdString();
        // Each over its window: the window's own (its transient window for the manager), framed,
        // centred on it across (the screen's middle, where a box without a window opens, lies
        // 90 pixels aside), within the work area.
        for (const MessageVu& m : vus) {
            const std::string quoi = "box " + Rectangle(m.cadre) + ", window " + Rectangle(fenetre) + ": " + m.texte.toStdString();
            EXPECT_TRUE(m.encadre) << quoi;
            EXPECT_EQ(m.fenetre, sienne) << quoi;
            EXPECT_LE(std::abs(m.cadre.center().x() - fenetre.center().x()), 40) << quoi;
            EXPECT_TRUE(fenetre.contains(m.cadre)) << quoi;
            EXPECT_TRUE(frmKordavin::Zone_Travail().contains(m.cadre)) << quoi;
        }
    }
    Retirer_Table(table);
}
