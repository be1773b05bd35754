// The band of a word (a word that does not stop the user) in the main window maximised on a
// desktop with a window manager and a 30-pixel panel at the screen's bottom (run by
// scripts/avec-gestionnaire-fenetres.sh: 1366 x 768, and 1024 x 768 with KORDAVIN_ECRAN): the
// band appears and goes without moving a control or changing the window (it stays maximised,
// at the same place and size, as the manager says), and a click aimed at the lowest box of a
// tab, and of each page of the data sheet editor, as the band appears lands in that box, the
// keys typed next going into it.
#include "ControlesSousBande.h"
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmKordavin.h"
#include "sds_editor/frmFDS.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int kAttenteBande = 20000;
constexpr int kPanneau = 30;

std::string Geometrie_Texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

}  // namespace

// A window's place as the manager shows it.
struct Pose {
    QRect cadre;       // the frame on the screen, read from the X server
    QRect geometrie;   // the window's own area, as Qt has it
};

class BandeAvisSurBureau : public FenetreSurBureauTest {
protected:
    // The panel in place (the manager's work area ends above it, and Qt knows it), then the
    // program started, its main window maximised by the manager and still.
    void demarrerMaximisee() {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
        const QSize ecran = QGuiApplication::primaryScreen()->size();
        panneau_ = std::make_unique<PanneauBas>(kPanneau);
        const QRect attendue(0, 0, ecran.width(), ecran.height() - kPanneau);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Zone_Gestionnaire() == attendue; }, kAttenteBande))
            << "the manager's work area: " << Geometrie_Texte(Zone_Gestionnaire());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::primaryScreen()->availableGeometry() == attendue; }, kAttenteBande));
        dialogues().montrerAvis = true;
        f = demarrer();
        ASSERT_NO_FATAL_FAILURE(maximisee(f, pose_));
        QApplication::setActiveWindow(f);
        f->activateWindow();
    }
    // Waits until the manager has maximised the window and it holds still; its place then.
    static void maximisee(QWidget* w, Pose& pose) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, kAttenteBande));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Maximisee_Gestionnaire(w) && !Cadre_Serveur_X(w).isEmpty(); }, kAttenteBande))
            << "the window was not maximised";
        // Still: the same places over two looks, the manager having answered in between.
        Pose avant;
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(Attendre_Gestionnaire(kAttenteBande));
            pose = {Cadre_Serveur_X(w), w->geometry()};
            if (pose.cadre == avant.cadre && pose.geometrie == avant.geometrie) break;
            avant = pose;
            QTest::qWait(50);
        }
        const QRect zone = Zone_Gestionnaire();
        ASSERT_TRUE(zone.contains(pose.cadre)) << Geometrie_Texte(pose.cadre) << " outside " << Geometrie_Texte(zone);
    }
    // The window as it was when maximised: the manager's state, its frame on the screen, its
    // own geometry, Qt's state.
    static void verifierMaximisee(QWidget* w, const Pose& pose, const char* quand) {
        SCOPED_TRACE(quand);
        ASSERT_TRUE(Attendre_Gestionnaire(kAttenteBande)) << "the manager did not answer";
        EXPECT_TRUE(Maximisee_Gestionnaire(w)) << "no longer maximised: " << Geometrie_Texte(Cadre_Serveur_X(w));
        EXPECT_TRUE(w->isMaximized());
        EXPECT_EQ(Geometrie_Texte(Cadre_Serveur_X(w)), Geometrie_Texte(pose.cadre));
        EXPECT_EQ(Geometrie_Texte(w->geometry()), Geometrie_Texte(pose.geometrie));
    }
    // The window's picture, for a person to look at (build/captures/bureau/).
    static void photographier(QWidget* w, const QString& nom) {
        const QSize ecran = QGuiApplication::primaryScreen()->size();
        const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/bureau/");
        QDir().mkpath(dossier);
        EXPECT_TRUE(w->grab().save(dossier + QStringLiteral("%1-%2x%3.png").arg(nom).arg(ecran.width()).arg(ecran.height())));
    }
    void TearDown() override {
        FenetreSurBureauTest::TearDown();
        panneau_.reset();
    }

    frmKordavin* f = nullptr;
    std::unique_ptr<PanneauBas> panneau_;
    Pose pose_;
};

// "Eau" and a no-break space typed into the product name: the band shows its word, the
// window stays maximised where it was, the keys stay in the name; after its "OK" too.
TEST_F(BandeAvisSurBureau, TheBandOfAWordLeavesTheMaximisedMainWindowAsItWas) {
    ASSERT_NO_FATAL_FAILURE(demarrerMaximisee());
    for (int i = 0; i < f->sstKordavin->count(); ++i)
        if (f->sstKordavin->widget(i)->isAncestorOf(f->txtName[0])) f->sstKordavin->setCurrentIndex(i);
    f->txtName[0]->setFocus();
    QCoreApplication::processEvents();
    const QRect nom(f->txtName[0]->mapTo(f, QPoint(0, 0)), f->txtName[0]->size());
    photographier(f, QStringLiteral("sans-bande-principale"));
    QTest::keyClicks(f->txtName[0], QStringLiteral("Eau"));
    QTest::sendKeyEvent(QTest::Click, f->txtName[0], Qt::Key_unknown, QString(QChar(0x00A0)), Qt::NoModifier);
    QWidget* bande = Bande_Montree(f);
    ASSERT_NE(bande, nullptr);
    // Layouts and the manager's answers.
    QTest::qWait(100);
    verifierMaximisee(f, pose_, "while the band stands");
    EXPECT_EQ(Geometrie_Texte(QRect(f->txtName[0]->mapTo(f, QPoint(0, 0)), f->txtName[0]->size())), Geometrie_Texte(nom)) << "the product name moved";
    EXPECT_EQ(QApplication::focusWidget(), f->txtName[0]);
    const QStringList sous = Controles_Sous_Bande(f, bande);
    EXPECT_TRUE(sous.isEmpty()) << sous.join(QStringLiteral(", ")).toStdString();
    QTest::keyClicks(f->txtName[0], QStringLiteral("x"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Eaux"));
    photographier(f, QStringLiteral("bande-principale"));
    QTest::mouseClick(bande->findChild<QAbstractButton*>(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
    EXPECT_EQ(Bande_Montree(f), nullptr);
    verifierMaximisee(f, pose_, "after the band's OK");
    EXPECT_EQ(Geometrie_Texte(QRect(f->txtName[0]->mapTo(f, QPoint(0, 0)), f->txtName[0]->size())), Geometrie_Texte(nom)) << "the product name moved";
}

// On each tab, a paste into its highest box brings the band; a click aimed, before, at the
// lowest box lands in it 50 ms later, and "77" typed goes into it.
TEST_F(BandeAvisSurBureau, AClickAimedAtTheLowestBoxOfEachTabAsTheBandAppearsLandsThere) {
    ASSERT_NO_FATAL_FAILURE(demarrerMaximisee());
    int visees = 0;
    for (int onglet = 0; onglet < f->sstKordavin->count(); ++onglet) {
        SCOPED_TRACE(f->sstKordavin->tabText(onglet).toStdString());
        f->sstKordavin->setCurrentIndex(onglet);
        QCoreApplication::processEvents();
        const std::vector<QWidget*> boites = Boites_De_Saisie(f->sstKordavin->widget(onglet), f);
        if (boites.empty()) continue;
        const QString faute = Viser_Pendant_La_Bande(f, boites.front(), boites.back());
        EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
        ++visees;
    }
    EXPECT_GE(visees, 4) << "tabs with boxes";
    verifierMaximisee(f, pose_, "after the bands");
}

// The data sheet editor, opened maximised from its menu entry: on each page, a paste into the
// page's highest box brings the band; a click aimed, before, at the page's lowest box lands in
// it 50 ms later, and "77" typed goes into it. The editor stays maximised where it was.
TEST_F(BandeAvisSurBureau, AClickAimedAtTheLowestBoxOfEachPageOfTheEditorAsTheBandAppearsLandsThere) {
    ASSERT_NO_FATAL_FAILURE(demarrerMaximisee());
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétique"));
    // The questions of its closing (the sheet changed) answered "Non".
    dialogues().reponseParDefaut = vbNo;
    int visees = 0;
    const bool ouvert = Dans_Modale(f->Mnu_FDS, [&](QDialog* d) {
        auto* e = qobject_cast<frmFDS*>(d);
        ASSERT_NE(e, nullptr);
        Pose pose;
        ASSERT_NO_FATAL_FAILURE(maximisee(e, pose));
        QApplication::setActiveWindow(e);
        e->activateWindow();
        for (int page = 0; page < e->sstFDS->count(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page) + " " + e->sstFDS->tabText(page).toStdString());
            e->sstFDS->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const std::vector<QWidget*> boites = Boites_De_Saisie(e->sstFDS->widget(page), e);
            if (boites.empty()) continue;
            if (page == 0) {
                // The picture of the editor with its band.
                Coller_Caractere_Refuse(boites.front());
                QTest::qWait(100);
                EXPECT_NE(Bande_Montree(e), nullptr);
                photographier(e, QStringLiteral("bande-editeur"));
                if (QWidget* b = Bande_Montree(e)) QTest::mouseClick(b->findChild<QAbstractButton*>(), Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            const QString faute = Viser_Pendant_La_Bande(e, boites.front(), boites.back());
            EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
            ++visees;
        }
        verifierMaximisee(e, pose, "after the bands");
    }, kAttenteBande);
    EXPECT_TRUE(ouvert) << "the editor did not open";
    EXPECT_GE(visees, 10) << "pages with boxes";
}
