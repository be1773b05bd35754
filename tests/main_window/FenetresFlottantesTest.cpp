// The floating label window and the splash window.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/dialogues.h"
#include "platform/unites.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QDir>
#include <QLabel>
#include <functional>


class FenetresFlottantesTest : public FenetrePrincipaleTest {};

TEST_F(FenetresFlottantesTest, FloatingWindowIsSizedToTheLabelBesideTheRightEdge) {
    demarrer();
    frmEtiquette* e = frmEtiquette::instance();
    EXPECT_DOUBLE_EQ(e->Width, MmEnTwips(74) + 140);
    EXPECT_DOUBLE_EQ(e->Height, MmEnTwips(105) + 510);
    EXPECT_DOUBLE_EQ(e->Left, Largeur_Ecran - e->Width - 120);
    EXPECT_DOUBLE_EQ(e->Top, (Hauteur_Ecran - e->Height) / 2);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Etiquette"));
    EXPECT_TRUE(e->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(e->windowFlags() & Qt::Tool);
    // The picture fills the window, in which the label is drawn.
    EXPECT_EQ(e->picEtiq->geometry(), e->rect());
    EXPECT_TRUE(e->picEtiq->HasPicture());

    // A label taller than the work area puts the window at the top of the room below the main
    // window's tabs, or of the work area while the main window is not shown.
    Hauteur_Etiquette = 400;
    e->Dimensionner();
    const QTabBar* onglets = frmKordavin::instance()->sstKordavin->tabBar();
    const double sousOnglets = frmKordavin::instance()->isVisible()
                                   ? PixelsEnTwips(onglets->mapToGlobal(QPoint(0, onglets->height())).y() - frmKordavin::Zone_Travail().top())
                                   : 0.0;
    EXPECT_EQ(e->Top, sousOnglets);
}

// The floating window stays where the user puts it: a key typed in the main window redraws
// the label and leaves the window in its place, unless the place passes the right or bottom
// edge of the work area; then it moves only as far as the label drawing's rule says (120
// twips from the right edge; to the middle of the height). A new label keeps the user's left
// edge and is centred vertically.
TEST_F(FenetresFlottantesTest, FloatingWindowStaysWhereTheUserMovesIt) {
    frmKordavin* f = demarrer();
    f->show();
    QApplication::setActiveWindow(f);
    frmEtiquette* e = frmEtiquette::instance();
    ASSERT_TRUE(e->isVisible());
    const QRect zone = frmKordavin::Zone_Travail();
    // The window's outer size as the label drawing counts it (title and borders included).
    const int largeur = qRound(TwipsEnPixels(e->Width)), hauteur = qRound(TwipsEnPixels(e->Height));
    const int droite = zone.left() + qRound(TwipsEnPixels(Largeur_Ecran - e->Width - 120));
    const int milieu = zone.top() + qRound(TwipsEnPixels((Hauteur_Ecran - e->Height) / 2));
    auto touche = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    auto nouvelle = [&] {
        // The label typed so far is not saved.
        dialogues().reponses = {vbNo};
        f->Mnu_New->trigger();
        EXPECT_TRUE(dialogues().reponses.empty());
    };
    struct Cas {
        const char* nom;
        QPoint miseParLUtilisateur;
        std::function<void()> faire;
        QPoint apres;
    };
    const Cas cas[] = {
        {"aside, near the top left", zone.topLeft() + QPoint(30, 12), [&] { touche(Qt::Key_A); }, zone.topLeft() + QPoint(30, 12)},
        {"low on the left, still inside", QPoint(zone.left() + 200, zone.bottom() + 1 - hauteur - 5), [&] { touche(Qt::Key_A); },
         QPoint(zone.left() + 200, zone.bottom() + 1 - hauteur - 5)},
        {"past the right edge", QPoint(zone.right() - largeur / 2, zone.top() + 40), [&] { touche(Qt::Key_A); },
         QPoint(droite, zone.top() + 40)},
        {"past the bottom", QPoint(zone.left() + 300, zone.bottom() - hauteur / 2), [&] { touche(Qt::Key_A); },
         QPoint(zone.left() + 300, milieu)},
        {"moved to (30,12), then New", zone.topLeft() + QPoint(30, 12), nouvelle, QPoint(zone.left() + 30, milieu)},
        {"past the right edge, then New", QPoint(zone.right() - largeur / 2, zone.top() + 40), nouvelle, QPoint(droite, milieu)},
    };
    QWidget* boite = f->txtName[0];
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        e->move(c.miseParLUtilisateur);
        ASSERT_EQ(e->pos(), c.miseParLUtilisateur);
        QApplication::setActiveWindow(f);
        boite->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), boite);
        c.faire();
        EXPECT_EQ(e->pos(), c.apres);
        // And it stays there at the next key.
        QApplication::setActiveWindow(f);
        boite->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), boite);
        touche(Qt::Key_B);
        EXPECT_EQ(e->pos(), c.apres);
    }
    EXPECT_TRUE(f->txtName[0]->toPlainText().startsWith(QStringLiteral("b")));
}

TEST_F(FenetresFlottantesTest, SplashWindowShowsTheLastMessage) {
    AfficherSplash(QStringLiteral("Chargement des données. Veuillez patienter SVP..."));
    frmSplash* s = frmSplash::instance();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->lblProductName->text(), QStringLiteral("Kordavin v.1.0"));
    AfficherSplash(QStringLiteral("Enregistrement de l'étiquette en cours. Veuillez patienter SVP..."));
    EXPECT_EQ(frmSplash::instance(), s);
    EXPECT_EQ(s->lblInfoStart->text(), QStringLiteral("Enregistrement de l'étiquette en cours. Veuillez patienter SVP..."));
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/main_window/");
    QDir().mkpath(dossier);
    EXPECT_TRUE(s->grab().save(dossier + QStringLiteral("splash.png")));
    FermerSplash();
    EXPECT_FALSE(frmSplash::estCharge());
    FermerSplash();  // closing it again is harmless
    EXPECT_FALSE(frmSplash::estCharge());
}
