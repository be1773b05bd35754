// The floating label window and the splash window.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmSplash.h"
#include "platform/unites.h"

#include <QAction>
#include <QLabel>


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

    // A label taller than the work area puts the window at the top.
    Hauteur_Etiquette = 400;
    e->Dimensionner();
    EXPECT_EQ(e->Top, 0);
}

TEST_F(FenetresFlottantesTest, SplashWindowShowsTheLastMessage) {
    AfficherSplash(QStringLiteral("Chargement des données. Veuillez patienter SVP..."));
    frmSplash* s = frmSplash::instance();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->lblProductName->text(), QStringLiteral("Kordavin v.1.0"));
    AfficherSplash(QStringLiteral("Enregistrement de l'étiquette en cours. Veuillez patienter SVP..."));
    EXPECT_EQ(frmSplash::instance(), s);
    EXPECT_EQ(s->lblInfoStart->text(), QStringLiteral("Enregistrement de l'étiquette en cours. Veuillez patienter SVP..."));
    FermerSplash();
    EXPECT_FALSE(frmSplash::estCharge());
    FermerSplash();  // closing it again is harmless
    EXPECT_FALSE(frmSplash::estCharge());
}
