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
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kAttenteBande = 20000;
constexpr int kPanneau = 30;

std::string Geometrie_Texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What the program receives of the user's acts, in order: the keys and the presses of the
// mouse button given to its windows by the window system, named after the control that has
// the focus as each arrives.
class ActesRecus : public QObject {
public:
    ActesRecus() { qApp->installEventFilter(this); }
    ~ActesRecus() override { qApp->removeEventFilter(this); }
    int septs = 0, clics = 0;
    QStringList ordre;
    std::vector<QWidget*> focusDesSepts;  // the control with the focus as each "7" arrived

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!e->spontaneous() || !o->isWindowType()) return false;
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            if (t == QStringLiteral("7")) {
                ++septs;
                focusDesSepts.push_back(QApplication::focusWidget());
            }
            ordre << QStringLiteral("key \"%1\" with the focus in %2").arg(t, Nom_De_Controle(QApplication::focusWidget()));
        } else if (e->type() == QEvent::MouseButtonPress) {
            ++clics;
            ordre << QStringLiteral("press");
        }
        return false;
    }
};

// Through the X server, as a person acts: a click into `source`, `avant` typed into it, then,
// in one run of xdotool, the key `touche` that brings the band of a word into the window
// (the clipboard holds "a", U+0001, "b" for a paste), 50 ms later a click at the middle of
// `cible` (aimed as the band appears) and "77" typed at once. Empty when the band showed, the
// click landed in `cible` and the keys went to it (it had the focus as each arrived; a box that
// holds a number may refuse them by its own rule), `source` getting none; else what went
// wrong. The band is closed by its "OK" afterwards.
QString Viser_Par_Le_Serveur(QWidget* fenetre, QWidget* source, QWidget* cible, const QString& touche, const QString& avant = {}) {
    auto tient = [](QWidget* w, QWidget* boite) {
        return w && (w == boite || boite->isAncestorOf(w) || (qobject_cast<QComboBox*>(w) && w->isAncestorOf(boite)));
    };
    auto dansBoite = [&](QWidget* boite) { return tient(QApplication::focusWidget(), boite); };
    if (!Clic_X(source->mapToGlobal(source->rect().center())) || !QTest::qWaitFor([&] { return dansBoite(source); }, 10000))
        return QStringLiteral("the click into %1 gave the focus to %2").arg(Nom_De_Controle(source), Nom_De_Controle(QApplication::focusWidget()));
    if (!avant.isEmpty() && (!Gestes_X({QStringLiteral("type"), avant}) ||
                             !QTest::qWaitFor([&] { return Texte_De_Boite(source).contains(avant); }, 10000)))
        return QStringLiteral("\"%1\" typed did not go into %2").arg(avant, Nom_De_Controle(source));
    QGuiApplication::clipboard()->setText(QStringLiteral("a") + QChar(0x0001) + QStringLiteral("b"));
    const qsizetype septsSource = Texte_De_Boite(source).count(u'7');
    const QPoint vise = cible->mapToGlobal(cible->rect().center());
    ActesRecus recus;
    if (!Gestes_X({QStringLiteral("key"), touche, QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mousemove"),
                   QString::number(vise.x()), QString::number(vise.y()), QStringLiteral("click"), QStringLiteral("1"),
                   QStringLiteral("type"), QStringLiteral("77")}))
        return QStringLiteral("xdotool failed");
    QTest::qWaitFor([&] { return recus.septs >= 2 && recus.clics >= 1; }, 10000);
    QCoreApplication::processEvents();
    QString faute;
    if (!Bande_Montree(fenetre)) faute = QStringLiteral("no band after the key %1 in %2").arg(touche, Nom_De_Controle(source));
    else if (!dansBoite(cible))
        faute = QStringLiteral("the click aimed at %1 gave the focus to %2").arg(Nom_De_Controle(cible), Nom_De_Controle(QApplication::focusWidget()));
    else if (recus.focusDesSepts.size() != 2 || !std::all_of(recus.focusDesSepts.begin(), recus.focusDesSepts.end(), [&](QWidget* w) { return tient(w, cible); }) ||
             Texte_De_Boite(source).count(u'7') != septsSource)
        faute = QStringLiteral("\"77\" went into %1 (\"%2\"), not into %3 (\"%4\")")
                    .arg(Nom_De_Controle(source), Texte_De_Boite(source), Nom_De_Controle(cible), Texte_De_Boite(cible));
    if (!faute.isEmpty()) faute += QStringLiteral("; the program received: ") + recus.ordre.join(QStringLiteral(", "));
    if (QWidget* b = Bande_Montree(fenetre)) {
        if (auto* ok = b->findChild<QAbstractButton*>()) QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return faute;
}

// The boxes of the page whose middle the user sees: another window (the floating label
// window on a small screen) may stand over some.
std::vector<QWidget*> Boites_Visibles(QWidget* page, QWidget* fenetre) {
    std::vector<QWidget*> boites = Boites_De_Saisie(page, fenetre);
    std::erase_if(boites, [](QWidget* b) {
        QWidget* vu = QApplication::widgetAt(b->mapToGlobal(b->rect().center()));
        return !vu || (vu != b && !b->isAncestorOf(vu));
    });
    return boites;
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
        ASSERT_NO_FATAL_FAILURE(Poser_Panneau_Bas(panneau_, kPanneau, kAttenteBande));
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
    // The data sheet editor opened from its menu entry (the questions of its closing answered
    // "Non"), maximised by the manager: `faire` runs on each of its pages, shown; the editor
    // stays maximised where it was.
    void parPageDeLEditeur(const std::function<void(frmFDS*, int)>& faire) {
        f->txtName[0]->setPlainText(QStringLiteral("Acide acétique"));
        dialogues().reponseParDefaut = vbNo;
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
                faire(e, page);
            }
            verifierMaximisee(e, pose, "after the bands");
        }, kAttenteBande);
        EXPECT_TRUE(ouvert) << "the editor did not open";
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
    int visees = 0;
    parPageDeLEditeur([&](frmFDS* e, int page) {
        const std::vector<QWidget*> boites = Boites_De_Saisie(e->sstFDS->widget(page), e);
        if (boites.empty()) return;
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
    });
    EXPECT_GE(visees, 10) << "pages with boxes";
}

// The same through the X server, as the user acts on a desktop: the band brought by a key (a
// no-break space typed into the product name after "Eau", on a keyboard that has it; a paste
// of a character that cannot be stored into the highest box of each tab), a click aimed at
// the tab's lowest box 50 ms after the key, "77" typed at once: the click lands there and
// "77" goes into it; the name keeps "Eau".
TEST_F(BandeAvisSurBureau, AClickThroughTheServerAimedAtTheLowestBoxOfEachTabAsTheBandAppearsLandsThere) {
    ASSERT_NO_FATAL_FAILURE(demarrerMaximisee());
    ToucheAjoutee insecable(0x00A0);
    ASSERT_TRUE(insecable.ajoutee());
    ASSERT_TRUE(Attendre_Gestionnaire(kAttenteBande));
    QTest::qWait(200);
    struct Cas {
        int onglet;
        QWidget* source;  // null: the tab's highest box
        const char* touche;
        const char* avant;
    };
    std::vector<Cas> cas;
    for (int i = 0; i < f->sstKordavin->count(); ++i)
        if (f->sstKordavin->widget(i)->isAncestorOf(f->txtName[0])) cas.push_back({i, f->txtName[0], "nobreakspace", "Eau"});
    for (int i = 0; i < f->sstKordavin->count(); ++i) cas.push_back({i, nullptr, "ctrl+v", ""});
    int visees = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(f->sstKordavin->tabText(c.onglet).toStdString() + ", key " + c.touche);
        f->sstKordavin->setCurrentIndex(c.onglet);
        QCoreApplication::processEvents();
        const std::vector<QWidget*> boites = Boites_Visibles(f->sstKordavin->widget(c.onglet), f);
        if (boites.empty()) continue;
        QWidget* source = c.source ? c.source : boites.front();
        // A tab with one box: nowhere else to click.
        if (source == boites.back()) continue;
        if (c.source) f->txtName[0]->clear();
        const QString faute = Viser_Par_Le_Serveur(f, source, boites.back(), QString::fromLatin1(c.touche), QString::fromLatin1(c.avant));
        EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
        if (c.source) EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Eau"));
        ++visees;
    }
    EXPECT_GE(visees, 4) << "cases with two boxes";
    verifierMaximisee(f, pose_, "after the bands");
}

// The data sheet editor, opened maximised: on each page, a paste into the page's highest box
// through the X server brings the band; a click aimed at the page's lowest box 50 ms after the
// key lands there, and "77" typed at once goes into it.
TEST_F(BandeAvisSurBureau, AClickThroughTheServerAimedAtTheLowestBoxOfEachPageOfTheEditorAsTheBandAppearsLandsThere) {
    ASSERT_NO_FATAL_FAILURE(demarrerMaximisee());
    int visees = 0;
    parPageDeLEditeur([&](frmFDS* e, int page) {
        const std::vector<QWidget*> boites = Boites_Visibles(e->sstFDS->widget(page), e);
        if (boites.size() < 2) return;
        const QString faute = Viser_Par_Le_Serveur(e, boites.front(), boites.back(), QStringLiteral("ctrl+v"));
        EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
        ++visees;
    });
    EXPECT_GE(visees, 10) << "pages with two boxes";
}
