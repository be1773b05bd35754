// The Qt stand-ins of the Windows controls: what the forms rely on.
#include "KordavinTest.h"

#include "platform/ControlesVB.h"
#include "platform/DialogueCommun.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/polices.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

class ControlesVB : public KordavinTest {};

TEST_F(ControlesVB, CheckListRaisesItemCheckForTicksOnlyNotForTextChanges) {
    ListeCoches l;
    l.AddItem(QStringLiteral("H300 Mortel en cas d'ingestion."));
    l.AddItem(QStringLiteral("H301 Toxique en cas d'ingestion."));
    QSignalSpy ticks(&l, &ListeCoches::ItemCheck);
    QSignalSpy clics(&l, &ListeCoches::Click);

    l.setSelected(1, true);  // by code: raised, as the Windows list does
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks[0][0].toInt(), 1);
    l.setSelected(1, true);  // no change, no event
    EXPECT_EQ(ticks.size(), 1);

    l.setList(1, QStringLiteral("H301 Toxic if swallowed."));  // a text change keeps the tick
    EXPECT_EQ(ticks.size(), 1);
    EXPECT_TRUE(l.Selected(1));
    EXPECT_EQ(l.List(1), QStringLiteral("H301 Toxic if swallowed."));

    // The user's click on the box ticks the item.
    l.show();
    const QRect r = l.visualItemRect(l.item(0));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    QTest::keyClick(l.viewport(), Qt::Key_Space);
    EXPECT_GE(ticks.size(), 2);
    EXPECT_EQ(ticks.back()[0].toInt(), 0);

    l.setListIndex(-1);
    EXPECT_EQ(l.ListIndex(), -1);
    l.setListIndex(1);
    EXPECT_EQ(l.ListIndex(), 1);
    EXPECT_FALSE(clics.isEmpty());
    EXPECT_EQ(l.List(5), QString());
    EXPECT_FALSE(l.Selected(5));
}

TEST_F(ControlesVB, TicksSetWhileTheListIsSilencedAreTheBaseOfTheNextChanges) {
    // A label file's ticks are restored without the tick handler; afterwards the user's
    // untick is a tick change and a new text is not.
    ListeCoches l;
    for (const char* t : {"H225", "H301", "H370"}) l.AddItem(QString::fromLatin1(t));
    {
        const QSignalBlocker bloque(&l);
        l.setSelected(0, true);
        l.setSelected(2, true);
    }
    QSignalSpy ticks(&l, &ListeCoches::ItemCheck);
    l.setList(0, QStringLiteral("H225 Highly flammable liquid and vapour."));
    l.setList(2, QStringLiteral("H370 Causes damage to organs."));
    EXPECT_EQ(ticks.size(), 0);
    l.setSelected(2, false);
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks[0][0].toInt(), 2);
    EXPECT_TRUE(l.Selected(0));
}

// Ticks restored with the list's signals blocked raise nothing; the user's next change of
// such a tick, either way, is a tick change all the same.
TEST_F(ControlesVB, TicksSetWithSignalsBlockedAreChangedLikeAnyOther) {
    ListeCoches l;
    for (int k = 0; k < 3; ++k) l.AddItem(QStringLiteral("H30%1").arg(k));
    QSignalSpy ticks(&l, &ListeCoches::ItemCheck);
    {
        const QSignalBlocker bloque(&l);
        l.setSelected(0, true);
        l.setSelected(1, true);
        l.setSelected(1, false);
    }
    EXPECT_TRUE(ticks.isEmpty());
    l.setSelected(0, false);
    ASSERT_EQ(ticks.size(), 1);
    EXPECT_EQ(ticks[0][0].toInt(), 0);
    l.setSelected(1, true);
    ASSERT_EQ(ticks.size(), 2);
    EXPECT_EQ(ticks[1][0].toInt(), 1);
    // The user's click on the box of a tick restored that way unticks it, and says so.
    {
        const QSignalBlocker bloque(&l);
        l.setSelected(2, true);
    }
    l.show();
    const QRect r = l.visualItemRect(l.item(2));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    EXPECT_FALSE(l.Selected(2));
    ASSERT_EQ(ticks.size(), 3);
    EXPECT_EQ(ticks[2][0].toInt(), 2);
}

TEST_F(ControlesVB, TreeNodesAreNumberedFromOneAndCodeTicksRaiseNothing) {
    ArbreCoches t;
    EXPECT_EQ(t.Add(QString(), tvwLast, QStringLiteral("PHYS"), QStringLiteral("Dangers physiques")), 1);
    EXPECT_EQ(t.Add(QStringLiteral("PHYS"), tvwChild, QStringLiteral("EXPL"), QStringLiteral("Explosibles")), 2);
    EXPECT_EQ(t.Add(QStringLiteral("EXPL"), tvwNext, QStringLiteral("GAZ"), QStringLiteral("Gaz inflammables")), 3);
    EXPECT_EQ(t.Add(QString(), tvwLast, QStringLiteral("SANTE"), QStringLiteral("Dangers pour la santé")), 4);
    EXPECT_EQ(t.NodeCount(), 4);
    EXPECT_EQ(t.Node(3)->parent(), t.Node(1));
    EXPECT_EQ(t.Node(4)->parent(), nullptr);
    EXPECT_EQ(t.Text(2), QStringLiteral("Explosibles"));
    EXPECT_EQ(t.Node(0), nullptr);
    EXPECT_EQ(t.Node(5), nullptr);

    QSignalSpy coches(&t, &ArbreCoches::NodeCheck);
    t.setChecked(2, true);
    EXPECT_TRUE(t.Checked(2));
    EXPECT_TRUE(coches.isEmpty());
    // A tick of the user (through the item, as the view sets it) raises NodeCheck.
    t.Node(3)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(coches.size(), 1);
    EXPECT_EQ(coches[0][0].toInt(), 3);
    t.Node(3)->setText(0, QStringLiteral("Gaz inflammables, catégorie 1"));  // text only
    EXPECT_EQ(coches.size(), 1);
    // No automatic third state: ticking a child leaves its parent as it was.
    EXPECT_EQ(t.Node(1)->checkState(0), Qt::Unchecked);
}

TEST_F(ControlesVB, ToolbarButtonsAreAddressedByIndexAndKey) {
    BarreOutils b;
    QAction* sgh = b.AjouterBouton(QStringLiteral("SGH"), QStringLiteral("Système"), tbrCheck, QPixmap());
    b.AjouterBouton(QString(), QString(), tbrSeparator, QPixmap());
    QAction* nouveau = b.AjouterBouton(QStringLiteral("New"), QStringLiteral("Nouvelle étiquette"), tbrDefault, QPixmap());
    EXPECT_EQ(b.Button(1), sgh);
    EXPECT_EQ(b.Button(QStringLiteral("New")), nouveau);
    EXPECT_EQ(b.Button(4), nullptr);
    QSignalSpy clics(&b, &BarreOutils::ButtonClick);
    b.show();
    QTest::mouseClick(b.widgetForAction(sgh), Qt::LeftButton);
    ASSERT_EQ(clics.size(), 1);
    // The two-state button has changed its state before the handler runs.
    EXPECT_TRUE(BarreOutils::Pressed(sgh));
    BarreOutils::setPressed(sgh, false);  // by code: no click
    EXPECT_EQ(clics.size(), 1);
    EXPECT_FALSE(BarreOutils::Pressed(sgh));
    EXPECT_FALSE(BarreOutils::Pressed(nouveau));
}

TEST_F(ControlesVB, ImageListKeepsNumberingWhenAPictureIsMissing) {
    ListeImages l;
    EXPECT_EQ(l.Add(QStringLiteral("a"), chemin(QStringLiteral("absent.png"))), 1);
    QPixmap rouge(4, 4);
    rouge.fill(Qt::red);
    EXPECT_EQ(l.Add(QStringLiteral("b"), rouge), 2);
    EXPECT_TRUE(l.Image(1).isNull());
    EXPECT_EQ(l.Image(QStringLiteral("b")).size(), QSize(4, 4));
    EXPECT_TRUE(l.Image(3).isNull());
    EXPECT_TRUE(l.Image(QStringLiteral("z")).isNull());
}

TEST_F(ControlesVB, GridAddressesHeaderRowsAndSortsBelowThem) {
    Grille g;
    g.setRows(5);
    g.setCols(3);
    g.setFixedRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Nom"));
    const char* noms[] = {"eau", "Acide", "benzène", "Zinc"};
    for (int r = 1; r <= 4; ++r) g.setTextMatrix(r, 0, QString::fromUtf8(noms[r - 1]));
    g.setCol(0);
    g.setSort(1);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Nom"));
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("Acide"));
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("Zinc"));
    g.setSort(2);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("Zinc"));
    EXPECT_EQ(g.TextMatrix(9, 9), QString());  // outside the grid: nothing, no crash
    g.setTextMatrix(9, 9, QStringLiteral("x"));
    g.setColWidth(1, 1500);
    EXPECT_DOUBLE_EQ(g.ColWidth(1), 1500);
    g.setRow(2);
    g.setCol(1);
    g.setCellAlignment(4);
    EXPECT_EQ(g.CellAlignment(), 4);
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), QString());
    EXPECT_EQ(g.Rows(), 5);
}

TEST_F(ControlesVB, CommonDialogFilterAndDefaultExtension) {
    EXPECT_EQ(DialogueCommun::FiltreQt(QStringLiteral("Fichiers étiquette (*.sgh)|*.sgh")), QStringLiteral("Fichiers étiquette (*.sgh)"));
    EXPECT_EQ(DialogueCommun::FiltreQt(QStringLiteral("Images|*.bmp;*.jpg|Tous|*.*")), QStringLiteral("Images (*.bmp *.jpg);;Tous (*.*)"));
    DialogueCommun d;
    d.Filter = QStringLiteral("Fichiers étiquette (*.sgh)|*.sgh");
    d.DefaultExt = QStringLiteral(".sgh");
    d.FileName = chemin(QStringLiteral("Inconnu.sgh"));
    dialogues().fichiers.push_back(chemin(QStringLiteral("acide")));
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, chemin(QStringLiteral("acide.sgh")));
    EXPECT_EQ(d.FileTitle(), QStringLiteral("acide.sgh"));
    dialogues().fichiers.push_back(QString());  // cancelled: FileName kept, nothing raised
    EXPECT_FALSE(d.ShowOpen());
    EXPECT_EQ(d.FileName, chemin(QStringLiteral("acide.sgh")));
}

TEST_F(ControlesVB, LookAlikeFontsStandInForTheWindowsFonts) {
    EXPECT_GT(Charger_Polices_Application(), 0);
    const QStringList familles = QFontDatabase::families();
    for (const char* nom : {"Tahoma", "MS Sans Serif", "Wingdings"}) EXPECT_TRUE(familles.contains(QLatin1String(nom))) << nom;
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"))).family(), QStringLiteral("Liberation Mono"));
}

TEST_F(ControlesVB, TabRowsChooseTheTabFollowItAndShowWithTheTabControl) {
    QWidget fenetre;
    auto* onglets = new QTabWidget(&fenetre);
    const QStringList titres = {QStringLiteral("Dangers physiques"), QStringLiteral("Dangers pour la santé"),
                                QStringLiteral("Dangers pour l'environnement"), QStringLiteral("Informations additionnelles"),
                                QStringLiteral("Conseils généraux")};
    for (const QString& t : titres) onglets->addTab(new QWidget, t);
    auto* lignes = new LignesOnglets(onglets, 2, &fenetre);
    fenetre.show();
    // Every caption is on a button of its own, two per row; the tab bar is not shown.
    EXPECT_TRUE(onglets->tabBar()->isHidden());
    for (int i = 0; i < titres.size(); ++i) {
        ASSERT_NE(lignes->Bouton(i), nullptr);
        EXPECT_EQ(lignes->Bouton(i)->text(), titres[i]);
        EXPECT_EQ(lignes->Bouton(i)->y() > lignes->Bouton(0)->y(), i >= 2) << i;
    }
    EXPECT_TRUE(lignes->Bouton(0)->isChecked());
    // A click chooses the tab; a tab chosen by code checks its button.
    QTest::mouseClick(lignes->Bouton(3), Qt::LeftButton);
    EXPECT_EQ(onglets->currentIndex(), 3);
    onglets->setCurrentIndex(1);
    EXPECT_TRUE(lignes->Bouton(1)->isChecked());
    EXPECT_FALSE(lignes->Bouton(3)->isChecked());
    // Hidden and shown with the tab control.
    onglets->hide();
    EXPECT_TRUE(lignes->isHidden());
    onglets->show();
    EXPECT_FALSE(lignes->isHidden());
}

TEST(CodeToucheVB, ModifierAndMovementKeysHaveTheirOwnCodes) {
    // A key pressed alone before a capital (Shift) must not read as Space, which starts the
    // editing of a grid cell on its old text; Home must not read as Shift.
    const std::pair<Qt::Key, int> cas[] = {
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},   {Qt::Key_CapsLock, 20}, {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},  {Qt::Key_Insert, 45},   {Qt::Key_Space, 32},
        {Qt::Key_Return, 13},   {Qt::Key_Delete, 46},  {Qt::Key_F2, 113},   {Qt::Key_A, 65},        {Qt::Key_5, 53},
        {Qt::Key_Print, 0},     {Qt::Key_Menu, 0},     {Qt::Key_Meta, 91},
    };
    for (const auto& [touche, code] : cas) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
        EXPECT_EQ(Code_Touche_VB(&e), code) << QKeySequence(touche).toString().toStdString();
    }
}
