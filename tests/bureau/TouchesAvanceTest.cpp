// A fast typist in a components grid, on a desktop with a window manager (run by
// scripts/avec-gestionnaire-fenetres.sh): an EC number of the table typed into its cell, then
// Tab and the next cell's text sent through the X server before the program reads any of them.
// Leaving the cell asks whether to take the table's substance; the keys sent before the
// question shows (all of them before the program reads any, or at a typist's pace as the
// question comes) do not answer it and do not land in the number cell: they are told as not
// taken, and the question waits for the user's own answer. In the main window's grid and in the
// data-sheet editor's section 3, with the program's own message boxes.
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "platform/dialogues.h"
#include "sds_editor/ZoneTexte.h"
#include "sds_editor/frmFDS.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace touches_avance {

constexpr int kAttenteTouches = 20000;

// A message box of the program as the user saw it: its text, and whether it still stood once
// the keys sent before it had all come (none of them answered it).
struct BoiteRepondue {
    QString texte;
    bool resteeOuverte = false;
};

// Answers the program's message boxes while `action` runs, as a user does: each box, once on the
// screen and active, is left there a while (every key sent before it has come by then), read,
// and answered by a click on "Non" (its only button for a plain message).
std::vector<BoiteRepondue> Repondre_Aux_Boites(const std::function<void()>& action) {
    std::vector<BoiteRepondue> vues;
    Boites_Pendant(
        [&] {
            action();
            // The boxes the action leaves behind it (none waits after the cell is left).
            QTest::qWait(300);
        },
        [&](QMessageBox* b) {
            QPointer<QMessageBox> boite(b);
            // Active (or gone), the bound aside: what it stood as is read after.
            static_cast<void>(QTest::qWaitFor([&] { return !boite || boite->isActiveWindow(); }, kAttenteTouches));
            QTest::qWait(1500);
            BoiteRepondue v;
            if (boite) {
                v.texte = boite->text();
                v.resteeOuverte = boite->isVisible();
                QAbstractButton* reponse = boite->buttons().value(0);
                for (QAbstractButton* x : boite->buttons())
                    if (x->text() == QStringLiteral("&Non")) reponse = x;
                if (v.resteeOuverte && reponse) reponse->click();
            }
            vues.push_back(v);
        });
    return vues;
}

// The band the window shows (a word that does not stop the user), null for none.
QFrame* Bande_Avis(const QWidget* fenetre) {
    for (QFrame* bande : fenetre->findChildren<QFrame*>(QStringLiteral("avisSaisie")))
        if (bande->isVisible()) return bande;
    return nullptr;
}

// Its words, "" for none.
QString Mot_De_La_Bande_Avis(const QWidget* fenetre) {
    if (const QFrame* bande = Bande_Avis(fenetre))
        if (const auto* t = bande->findChild<QLabel*>(QStringLiteral("texte"))) return t->text();
    return QString();
}

bool Boite_Ouverte() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return true;
    return false;
}

// The key presses the X server gave the program, counted as they come off the connection,
// before the program sees them: a key the server or the window manager lost on the way (one
// pressed while the manager moves the keyboard to the box) is not the program's to tell.
class PressionsRecues : public QAbstractNativeEventFilter {
public:
    PressionsRecues() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~PressionsRecues() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" && (static_cast<xcb_generic_event_t*>(message)->response_type & ~0x80) == XCB_KEY_PRESS)
            ++pressions;
        return false;
    }
    int pressions = 0;
};

// Whether `partie` is `tout` with some of its characters left out, in order.
bool Extrait_De(const QString& partie, const QString& tout) {
    qsizetype k = 0;
    for (const QChar c : tout)
        if (k < partie.size() && partie[k] == c) ++k;
    return k == partie.size();
}

// How the keys after the number come: all sent while the program reads none of them, or at a
// typist's pace (xdotool's, 12 ms a key) while it goes on, the question showing meanwhile.
struct Frappe {
    const char* nom;
    bool retenue;
};
const Frappe kFrappes[] = {{"all sent before the program reads them", true}, {"typed on as the question comes", false}};

}  // namespace touches_avance

using namespace touches_avance;

class TouchesAvance : public FenetreSurBureauTest {
protected:
    void SetUp() override {
        FenetreSurBureauTest::SetUp();
        // The table holds one substance of EC number 231-595-7 (hydrogen chloride).
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("substances/DataSubs.sbs")), donnees_ + QStringLiteral("DataSubs.sbs")));
    }

    // In the grid of `fenetre`, the active window, for each way of typing on a row of its own:
    // the EC number typed into the row's cell, then Tab and a name sent ahead, the program's own
    // boxes answered "Non" by the user once they stand. The question stood until the user
    // answered it; the number cell holds the number; the keys sent ahead are told in the window.
    void taperEnAvance(QWidget* fenetre, Grille* g, QPlainTextEdit* editeur, QAbstractButton* ajouter) {
        int ligne = 0;
        for (const Frappe& frappe : kFrappes) {
            SCOPED_TRACE(frappe.nom);
            while (g->Rows() <= ligne) ajouter->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre->isActiveWindow(); }, kAttenteTouches));
            ASSERT_TRUE(Attendre_Gestionnaire(kAttenteTouches));
            g->setFocus();
            g->setRow(ligne);
            g->setCol(4);
            QTest::keyClicks(g, QStringLiteral("2"));
            ASSERT_TRUE(editeur->isVisible());
            QTest::keyClicks(editeur, QStringLiteral("31-595-7"));
            ASSERT_EQ(editeur->toPlainText(), QStringLiteral("231-595-7"));
            std::unique_ptr<FournisseurDialogues> scriptes = InstallerDialogues(nullptr);
            const PressionsRecues recues;
            bool envoyees = false;
            const QStringList touches = {QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("type"), QStringLiteral("chlorure d'hydrogene")};
            const std::vector<BoiteRepondue> vues = Repondre_Aux_Boites([&] {
                envoyees = frappe.retenue ? Touches_X_D_Avance(touches) : Gestes_X(touches, kAttenteTouches);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !editeur->isVisible() && !Boite_Ouverte(); }, kAttenteTouches));
                QTest::qWait(500);
            });
            InstallerDialogues(std::move(scriptes));
            ASSERT_TRUE(envoyees) << "xdotool could not type";
            std::string vus;
            for (const BoiteRepondue& v : vues)
                vus += v.texte.toStdString() + (v.resteeOuverte ? "" : " (answered by the keys sent ahead)") + "|";
            ASSERT_EQ(vues.size(), 2u) << vus;
            EXPECT_TRUE(vues[0].texte.startsWith(QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : "))) << vus;
            EXPECT_TRUE(vues[0].resteeOuverte) << vus;
            EXPECT_EQ(vues[1].texte, QStringLiteral("Aucune des substances ayant le n° 231-595-7 n'a été retenue : le composant reste sans nom."))
                << vus;
            EXPECT_TRUE(vues[1].resteeOuverte) << vus;
            frmKordavin* f = frmKordavin::instance();
            for (Grille* grille : {g, f->fgdComposants}) {
                EXPECT_EQ(grille->TextMatrix(ligne, 4), QStringLiteral("231-595-7"));
                EXPECT_EQ(grille->TextMatrix(ligne, 2), QString());
            }
            EXPECT_FALSE(editeur->isVisible());
            // Every key the program was given after the Tab is told as not taken, in order.
            const QString debut = QStringLiteral("Les touches tapées avant l'affichage du message n'ont pas été prises en compte : « ");
            const QString fin = QStringLiteral(" ». Retapez-les si besoin.");
            const QString mot = Mot_De_La_Bande_Avis(fenetre);
            EXPECT_TRUE(mot.startsWith(debut) && mot.endsWith(fin)) << "the band: \"" << mot.toStdString() << "\"";
            if (mot.startsWith(debut) && mot.endsWith(fin)) {
                const QString prises = mot.mid(debut.size(), mot.size() - debut.size() - fin.size());
                const QString tapees = QStringLiteral("chlorure d'hydrogene");
                if (frappe.retenue) EXPECT_EQ(prises.toStdString(), tapees.toStdString());
                EXPECT_TRUE(Extrait_De(prises, tapees)) << prises.toStdString();
                EXPECT_EQ(prises.size(), recues.pressions - 1) << prises.toStdString() << ": keys the program was given after the Tab";
            }
            // The band closed by its "OK" before the next way of typing.
            if (QFrame* bande = Bande_Avis(fenetre))
                for (QAbstractButton* ok : bande->findChildren<QAbstractButton*>()) ok->click();
            ++ligne;
        }
    }
};

TEST_F(TouchesAvance, KeysSentBeforeTheQuestionOfTheMainWindowsGridDoNotAnswerIt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteTouches));
    f->sstKordavin->setCurrentIndex(2);
    f->activateWindow();
    taperEnAvance(f, f->fgdComposants, f->txtEdit, f->cmdADD);
}

TEST_F(TouchesAvance, KeysSentBeforeTheQuestionOfTheEditorsSection3DoNotAnswerIt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
    frmKordavin* f = demarrer();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, kAttenteTouches));
    f->txtName[0]->setPlainText(QStringLiteral("Acide acétique"));
    // The questions of the editor's closing answered "Non".
    dialogues().reponseParDefaut = vbNo;
    const bool ouvert = Dans_Modale(f->Mnu_FDS, [&](QDialog* d) {
        auto* e = qobject_cast<frmFDS*>(d);
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < e->sstFDS->count(); ++i)
            if (e->sstFDS->widget(i)->isAncestorOf(e->fgdComposants)) e->sstFDS->setCurrentIndex(i);
        e->activateWindow();
        taperEnAvance(e, e->fgdComposants, e->txtEdit, e->cmdADD);
    }, kAttenteTouches);
    EXPECT_TRUE(ouvert) << "the editor did not open";
}
