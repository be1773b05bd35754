// The main window's controls that the other parts of the program rely on, F1, the toolbar
// and the switch between the GHS and the old EU system.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "substances/frmCAS.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>


class FenetreTest : public FenetrePrincipaleTest {};

using namespace ConfigUtilisateur;

TEST_F(FenetreTest, TabsAndStatementListsHaveTheirCaptions) {
    frmKordavin* f = frmKordavin::instance();
    const QStringList onglets = {QStringLiteral("Etiquette / Fournisseur"), QStringLiteral("Substance"), QStringLiteral("Composants"),
                                 QStringLiteral("Pictogrammes"), QStringLiteral("Dangers / Prudences"), QStringLiteral("Classe de dangers")};
    ASSERT_EQ(f->sstKordavin->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f->sstKordavin->tabText(i), onglets[i]);

    // Each sub-tab holds its statement list with its buttons and counter.
    struct SousOnglet { QTabWidget* t; int onglet; const char* titre; int liste; };
    const SousOnglet sous[] = {
        {f->sstSGH, 0, "Dangers physiques", 7}, {f->sstSGH, 1, "Dangers pour la santé", 8},
        {f->sstSGH, 2, "Dangers pour l'environnement", 9}, {f->sstSGH, 3, "Informations additionnelles", 10},
        {f->sstSGH, 4, "Conseils généraux", 2}, {f->sstSGH, 5, "Conseils prévention", 3},
        {f->sstSGH, 6, "Conseils intervention", 4}, {f->sstSGH, 7, "Conseil stockage", 5},
        {f->sstSGH, 8, "Conseils élimination", 6}, {f->sstCE, 0, "Nature des risques : phrases R", 11},
        {f->sstCE, 1, "Nature des risques : combinaison phrases R", 12}, {f->sstCE, 2, "Conseils de prudence : phrases S", 0},
        {f->sstCE, 3, "Conseils de prudence : combinaison phrases S", 1}};
    EXPECT_EQ(f->sstSGH->count(), 9);
    EXPECT_EQ(f->sstCE->count(), 4);
    ASSERT_EQ(f->lstS.size(), 13u);
    for (const SousOnglet& s : sous) {
        EXPECT_EQ(s.t->tabText(s.onglet), QString::fromUtf8(s.titre));
        QWidget* page = s.t->widget(s.onglet);
        EXPECT_EQ(f->lstS[s.liste]->parentWidget(), page) << s.liste;
        EXPECT_EQ(f->cmdSel[s.liste]->parentWidget(), page) << s.liste;
        EXPECT_EQ(f->cmdReset[s.liste]->text(), QStringLiteral("Réinitialiser"));
        EXPECT_EQ(f->llNbrSelLst[s.liste]->parentWidget(), page) << s.liste;
    }
    // The buttons 14 to 21 of the EU tab control exist and are never shown; 13 does not exist.
    EXPECT_EQ(f->cmdSel[13], nullptr);
    for (int i = 14; i <= 21; ++i) EXPECT_TRUE(f->cmdSel[i]->isHidden()) << i;
    // The class tree, with check boxes, starts empty.
    ASSERT_NE(f->tvwClasses, nullptr);
    EXPECT_EQ(f->tvwClasses->NodeCount(), 0);
}

TEST_F(FenetreTest, NumberBoxesCarryTheirMasksAndPrompts) {
    frmKordavin* f = frmKordavin::instance();
    struct Boite { MaskedEdit* boite; const char* masque; const char* vide; const char* legende; };
    const Boite boites[] = {
        {f->mebCAS_EINECS[0], "#######-##-#", "_______-__-_", "N° CAS :"},
        {f->mebCAS_EINECS[1], "###-###-##-A", "___-___-__-_", "N° Index :"},
        {f->mebCAS_EINECS[2], "###-###-A", "___-___-_", "N° CE :"},
        {f->mebCAS_EINECS[3], "#####", "_____", "Colour Index :"},
        {f->mebCAS_EINECS[4], "##-##########-##-####", "__-__________-__-____", "N° REACH :"},
        {f->mebCAS_EINECS[5], "####", "____", "N° ONU :"},
        {f->mebCAS_EINECS[6], "??#######", "_________", "N° RTECS :"},
        {f->mebCodBar[0], "############", "____________", nullptr},
        {f->mebCodBar[1], "#######", "_______", nullptr},
    };
    for (size_t i = 0; i < std::size(boites); ++i) {
        const Boite& b = boites[i];
        EXPECT_EQ(b.boite->Mask(), QString::fromLatin1(b.masque));
        EXPECT_EQ(b.boite->Text(), QString::fromLatin1(b.vide)) << b.masque;
        if (b.legende && i < 7) EXPECT_EQ(f->lblNumero[i]->text(), QString::fromUtf8(b.legende));
    }
    // Typing fills the places from the left; the literals are skipped.
    QTest::keyClicks(f->mebCAS_EINECS[0], QStringLiteral("1234567"));
    QTest::keyClicks(f->mebCAS_EINECS[0], QStringLiteral("89"));
    QTest::keyClicks(f->mebCAS_EINECS[0], QStringLiteral("5"));
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text(), QStringLiteral("1234567-89-5"));
    // Letters are refused in digit places, accepted in the RTECS letter places.
    QTest::keyClicks(f->mebCAS_EINECS[5], QStringLiteral("a1b2"));
    EXPECT_EQ(f->mebCAS_EINECS[5]->Text(), QStringLiteral("12__"));
    QTest::keyClicks(f->mebCAS_EINECS[6], QStringLiteral("kq1234567"));
    EXPECT_EQ(f->mebCAS_EINECS[6]->Text(), QStringLiteral("kq1234567"));
}

TEST_F(FenetreTest, SizeBoxesHoldTheDesignSizesOfEachCapacityClass) {
    frmKordavin* f = frmKordavin::instance();
    const char* largeurs[] = {"52", "74", "105", "148", "34"};
    const char* hauteurs[] = {"74", "105", "148", "210", "64"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f->txtLargeur[i]->text(), QLatin1String(largeurs[i]));
        EXPECT_EQ(f->txtHauteur[i]->text(), QLatin1String(hauteurs[i]));
    }
    // One pair shown at a time: the pair of the chosen class.
    f->show();
    f->optCapacite[3]->click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->txtLargeur[i]->isVisible(), i == 3) << i;
    EXPECT_EQ(Index_Capacite, 3);
    EXPECT_EQ(Largeur_Etiquette, 148);
    EXPECT_EQ(Hauteur_Etiquette, 210);
}

TEST_F(FenetreTest, MenusHoldTheirEntriesAndShortcuts) {
    frmKordavin* f = frmKordavin::instance();
    struct Entree { QAction* a; const char* texte; QKeySequence raccourci; };
    const Entree entrees[] = {
        {f->Mnu_New, "&Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {f->Mnu_Open, "&Ouvrir ...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {f->Mnu_Save, "&Enregistrer l'étiquette", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {f->Mnu_Print, "&Imprimer étiquette en cours ...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {f->Mnu_End, "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {f->Mnu_Copy, "&Copier l'étiquette", QKeySequence(Qt::CTRL | Qt::Key_C)},
        // Captions as the form writes them: the menu engine, installed by the load step, reads
        // and drops the "#" marker of a check item.
        {f->Mnu_CAS, "#Tableau des substances", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {f->Mnu_Etiquette, "#Etiquette", QKeySequence()},
        {f->Mnu_ConversionSGH, "Convertir la classification EU vers SGH", QKeySequence()},
        {f->Mnu_About, "A propos de Kordavin", QKeySequence()},
    };
    for (const Entree& e : entrees) {
        EXPECT_EQ(e.a->text(), QString::fromUtf8(e.texte));
        EXPECT_EQ(e.a->shortcut(), e.raccourci) << e.texte;
    }
    // The order of the File menu: recent files between the last two separators, then Quit.
    const QList<QAction*> fichier = f->Mnu_File->actions();
    EXPECT_EQ(fichier.first(), f->Mnu_New);
    EXPECT_EQ(fichier.last(), f->Mnu_End);
    EXPECT_EQ(fichier.indexOf(f->Mnu_FileSave[1]), fichier.indexOf(f->Mnu_Separ_f6) + 1);
    EXPECT_EQ(fichier.indexOf(f->Mnu_Separ_f7), fichier.indexOf(f->Mnu_FileSave[15]) + 1);
    // The toolbar: twelve buttons with their keys.
    const QStringList cles = {QStringLiteral("SGH"), QString(), QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save"), QString(),
                              QStringLiteral("Print"), QString(), QStringLiteral("CAS"), QStringLiteral("Add CAS"), QString(), QStringLiteral("FDS")};
    ASSERT_EQ(f->tlbMenu->ButtonCount(), 12);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(BarreOutils::Key(f->tlbMenu->Button(i)), cles[i - 1]) << i;
    EXPECT_TRUE(f->tlbMenu->Button(1)->isCheckable());
    EXPECT_EQ(f->tlbMenu->Button(1)->toolTip(), QStringLiteral("Pour basculer d'un système à un autre"));
}

TEST_F(FenetreTest, F1AsksForTheTopicOfTheCurrentTab) {
    frmKordavin* f = demarrer();
    for (int onglet = 0; onglet < 6; ++onglet) {
        f->sstKordavin->setCurrentIndex(onglet);
        QTest::keyClick(f->sstKordavin->currentWidget(), Qt::Key_F1);
    }
    EXPECT_EQ(topics_, (std::vector<int>{2000, 2100, 2200, 2300, 2400, 2500}));
    // The first F1 closed the floating label window and untick its menu entry; it stays closed.
    EXPECT_FALSE(frmEtiquette::estCharge());
    EXPECT_FALSE(f->Mnu_Etiquette->isChecked());
    // Any other key does nothing at window level.
    QTest::keyClick(f->sstKordavin, Qt::Key_F2);
    EXPECT_EQ(topics_.size(), 6u);
}

TEST_F(FenetreTest, F1OnTheFloatingWindowClosesItAndAsksForTopic4000) {
    frmKordavin* f = demarrer();
    ASSERT_TRUE(frmEtiquette::estCharge());
    QTest::keyClick(frmEtiquette::instance(), Qt::Key_F1);
    EXPECT_EQ(topics_, std::vector<int>{4000});
    EXPECT_FALSE(f->Mnu_Etiquette->isChecked());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmEtiquette::estCharge());
    // The menu entry opens it again.
    f->Mnu_Etiquette->trigger();
    EXPECT_TRUE(f->Mnu_Etiquette->isChecked());
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
}

TEST_F(FenetreTest, SystemButtonSwitchesBetweenGhsAndTheOldEuSystem) {
    frmKordavin* f = demarrer();
    QToolButton* bouton = qobject_cast<QToolButton*>(f->tlbMenu->widgetForAction(f->tlbMenu->Button(1)));
    ASSERT_NE(bouton, nullptr);

    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(reglage(Preferences, SystemeSGH), QStringLiteral("0"));
    EXPECT_EQ(Systeme_SGH, QStringLiteral("0"));
    EXPECT_TRUE(f->tlbMenu->Button(1)->isChecked());
    EXPECT_FALSE(f->sstCE->isHidden());
    EXPECT_TRUE(f->sstSGH->isHidden());
    EXPECT_FALSE(f->fraRisques->isHidden());
    EXPECT_FALSE(f->fraConseil->isHidden());
    EXPECT_TRUE(f->fraMentions->isHidden());
    for (int place = 0; place < 12; ++place) EXPECT_EQ(!f->cmdRAZ[place]->isHidden(), place < 6) << place;
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));
    EXPECT_TRUE(Etiquette_Prete);
    // The status bar's fixed text holds for either system.
    EXPECT_EQ(f->Panel(4)->text(), QStringLiteral("Etiquetage des produits chimiques"));
    // The sub-tab captions of the system shown are on rows of tab buttons, all in sight.
    const auto lignes = f->sstKordavin->widget(4)->findChildren<LignesOnglets*>();
    ASSERT_EQ(lignes.size(), 2);
    auto lignesDe = [&](QTabWidget* t) {
        for (LignesOnglets* l : lignes)
            if (l->Bouton(0) && l->Bouton(0)->text() == t->tabText(0)) return l;
        return static_cast<LignesOnglets*>(nullptr);
    };
    ASSERT_NE(lignesDe(f->sstCE), nullptr);
    ASSERT_NE(lignesDe(f->sstSGH), nullptr);
    EXPECT_FALSE(lignesDe(f->sstCE)->isHidden());
    EXPECT_TRUE(lignesDe(f->sstSGH)->isHidden());
    for (int i = 0; i < f->sstCE->count(); ++i) EXPECT_EQ(lignesDe(f->sstCE)->Bouton(i)->text(), f->sstCE->tabText(i));

    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(reglage(Preferences, SystemeSGH), QStringLiteral("1"));
    EXPECT_FALSE(f->tlbMenu->Button(1)->isChecked());
    EXPECT_EQ(f->Panel(4)->text(), QStringLiteral("Etiquetage des produits chimiques"));
    EXPECT_FALSE(f->sstSGH->isHidden());
    EXPECT_FALSE(f->fraMentions->isHidden());
    EXPECT_TRUE(f->fraRisques->isHidden());
    EXPECT_FALSE(lignesDe(f->sstSGH)->isHidden());
    EXPECT_TRUE(lignesDe(f->sstCE)->isHidden());
    for (int place = 0; place < 12; ++place) EXPECT_EQ(!f->cmdRAZ[place]->isHidden(), place >= 6) << place;

    // From code, as the conversion of an old EU classification does: released means GHS.
    QTest::mouseClick(bouton, Qt::LeftButton);
    BarreOutils::setPressed(f->tlbMenu->Button(1), false);
    f->tlbMenu_ButtonClick(f->tlbMenu->Button(1));
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_EQ(reglage(Preferences, SystemeSGH), QStringLiteral("1"));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(FenetreTest, SafetyDataSheetButtonDoesNothingWhileItsWindowIsOpen) {
    frmKordavin* f = demarrer();
    frmEtiquette::instance()->hide();
    f->Mnu_FDS->setChecked(true);
    f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("FDS")));
    EXPECT_FALSE(frmEtiquette::instance()->isVisible());
    // "CAS" with the floating window closed leaves it closed.
    frmEtiquette::unload();
    // The substance window opens modally: it is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        if (frmCAS::estCharge()) frmCAS::instance()->close();
    });
    f->tlbMenu_ButtonClick(f->tlbMenu->Button(QStringLiteral("CAS")));
    EXPECT_FALSE(frmEtiquette::estCharge());
    EXPECT_FALSE(frmCAS::estCharge());
}
