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
    Boites_Pendant(action, [&](QMessageBox* b) {
        QPointer<QMessageBox> boite(b);
        MessageVu m;
        m.encadre = QTest::qWaitFor([&] { return !boite || !Cadre_Gestionnaire_X(boite).isEmpty(); }, kAttenteMessage);
        // Once framed, the manager has placed it: its place a moment later is where it stays.
        QTest::qWait(300);
        if (!boite) return;
        m.texte = boite->text();
        m.cadre = Cadre_Gestionnaire_X(boite);
        m.fenetre = boite->windowHandle() ? boite->windowHandle()->transientParent() : nullptr;
        QAbstractButton* reponse = boite->buttons().value(0);
        for (QAbstractButton* x : boite->buttons())
            if (x->text() == QStringLiteral("&Oui")) reponse = x;
        vus.push_back(m);
        if (reponse) reponse->click();
        else boite->done(0);
    });
    return vus;
}

// Whatever stands at the table's place taken away (a folder with it).
void Retirer_Table(const QString& chemin) {
    QDir(chemin).removeRecursively();
    QFile::remove(chemin);
}

}  // namespace

// The road window of the program started on the display, its table from the fixtures: an
// entry loaded as a click in the grid loads it, a value typed into one of its fields, the table
// made a folder (the save will be refused), the window moved near the work area's top-left
// corner as the user may drag it (its middle is then not the screen's, where a box without a
// window opens); then a save asked for with the program's own message boxes (not the tests'
// scripted seam), each read as the manager shows it.
class MessageSurFenetre : public FenetreSurBureauTest {
protected:
    struct Route {
        const char* quoi;
        int champ;            // the field typed into
        const char* frappe;   // what is typed at its end
        size_t questions;     // the questions before the refusal
        bool ligneSuivante;   // the save asked by the row button, not "Enregistrer"
    };
    struct Issue {
        std::vector<MessageVu> vus;
        QRect fenetre;                 // the road window's frame
        const QWindow* sienne = nullptr;
    };

    void SetUp() override {
        FenetreSurBureauTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
        table_ = donnees_ + QStringLiteral("ADR.clp");
        f_ = demarrer();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f_, kAttenteMessage));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Encadree(f_); }, kAttenteMessage));
    }
    void TearDown() override {
        Retirer_Table(table_);
        FenetreSurBureauTest::TearDown();
    }

    // The save of that road.
    Issue Enregistrer(const Route& r) {
        Issue issue;
        Retirer_Table(table_);
        EXPECT_TRUE(QFile::copy(fixture(QStringLiteral("transport/ADR.clp")), table_));
        QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
                ASSERT_GE(t->fgd->Rows(), 3);
                t->fgd->setRow(1);
                t->fgd->setCol(0);
                t->fgd_Click();
                QWidget* champ = t->txt[size_t(r.champ)];
                champ->setFocus();
                QTest::keyClick(champ, Qt::Key_End);
                QTest::keyClicks(champ, r.frappe);
                ASSERT_TRUE(QFile::remove(table_));
                ASSERT_TRUE(QDir().mkpath(table_));
                const QPoint coin = frmKordavin::Zone_Travail().topLeft() + QPoint(40, 40);
                t->move(coin);
                ASSERT_TRUE(QTest::qWaitFor([&] { return (Cadre_Gestionnaire_X(t).topLeft() - coin).manhattanLength() <= 30; },
                                            kAttenteMessage))
                    << Rectangle(Cadre_Gestionnaire_X(t));
                issue.fenetre = Cadre_Gestionnaire_X(t);
                issue.sienne = t->windowHandle();
                ASSERT_GT(std::abs(issue.fenetre.center().x() - t->screen()->geometry().center().x()), 90) << Rectangle(issue.fenetre);
                std::unique_ptr<FournisseurDialogues> scriptes = InstallerDialogues(nullptr);
                issue.vus = Messages_Pendant(
                    [&] { QTest::mouseClick(r.ligneSuivante ? static_cast<QWidget*>(t->cmdRowDown) : t->cmdOK, Qt::LeftButton); });
                InstallerDialogues(std::move(scriptes));
            };
            agir();
            t->reject();
        });
        regard.start(100);
        f_->Mnu_ADR->trigger();
        regard.stop();
        EXPECT_TRUE(ouverte) << "no modal window was shown";
        return issue;
    }

    // Each box over its window: the window's own (its transient window for the manager),
    // framed, centred on it across (the screen's middle, where a box without a window opens,
    // lies 90 pixels aside), within the window and the work area; the last one the refusal.
    static void Verifier(const Issue& issue, size_t questions) {
        ASSERT_EQ(issue.vus.size(), questions + 1) << "message boxes shown";
        EXPECT_TRUE(issue.vus.back().texte.startsWith(QStringLiteral("Le fichier ADR.clp n'a pas pu être lu : ")))
            << issue.vus.back().texte.toStdString();
        for (const MessageVu& m : issue.vus) {
            const std::string quoi = "box " + Rectangle(m.cadre) + ", window " + Rectangle(issue.fenetre) + ": " + m.texte.toStdString();
            EXPECT_TRUE(m.encadre) << quoi;
            EXPECT_EQ(m.fenetre, issue.sienne) << quoi;
            EXPECT_LE(std::abs(m.cadre.center().x() - issue.fenetre.center().x()), 40) << quoi;
            EXPECT_TRUE(issue.fenetre.contains(m.cadre)) << quoi;
            EXPECT_TRUE(frmKordavin::Zone_Travail().contains(m.cadre)) << quoi;
        }
    }

    QString table_;
    frmKordavin* f_ = nullptr;
};

// The road table made a folder once its window has read it, a value typed into an entry and
// saved: the box that says why the save was refused opens over the road window, not at the
// screen's top-left corner, also where a question of the save came first (the packing group
// changed: replace the entry?; the next row asked for: save the changes?), which took the
// activation from the window and gave it back as it closed. (On a busy machine the boxes also
// stood in the screen's corner: while the manager framed them, the window system told them
// there, and the work-area guard kept them there; run it beside a build.)
TEST_F(MessageSurFenetre, ARefusedSaveOfARoadEntryIsToldOverTheRoadWindow) {
    const Route routes[] = {{"Enregistrer", 6, "9", 0, false},
                            {"the packing group changed, replace the entry?", 4, "I", 1, false},
                            {"the next row asked for, save the changes?", 6, "9", 1, true}};
    for (const Route& r : routes) {
        SCOPED_TRACE(r.quoi);
        Verifier(Enregistrer(r), r.questions);
    }
}
