// The running main window: menu pictures, check items, font, selection colour and menu help
// in the status bar; the tooltip texts of its controls and the tooltip popup.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/Aide.h"
#include "platform/FenetreAide.h"
#include "platform/MaskedEdit.h"
#include "shell_services/Liste_ToolTips.h"
#include "shell_services/ModCoolMenu.h"
#include "shell_services/ToolTips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <map>

namespace {

using namespace ConfigUtilisateur;

// Each test starts the window with demarrer(), then drives it by emitting menu signals, triggering
// actions or sending events by hand. Captions, tooltip texts and popup state are read back
// straight afterwards, so nothing depends on mouse timing or on a menu really being open on
// screen.
class MenusInfobulles : public FenetrePrincipaleTest {};

// The picture shown by an entry is the image list's picture of that Tag.
bool memeImage(const QIcon& icone, const QPixmap& image) {
    // A missing picture matches only another missing picture. This lets a table row without a
    // picture prove that its entry has no icon, and it keeps a null pixmap's empty size out of the
    // request below.
    if (icone.isNull() || image.isNull()) return icone.isNull() && image.isNull();
    // The icon is asked for its pixmap at the image's own size, and both sides are brought to
    // ARGB32, so the comparison is about pixels and not about scaling or storage format.
    return icone.pixmap(image.size()).toImage().convertToFormat(QImage::Format_ARGB32) ==
           image.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(MenusInfobulles, EntriesShowTheirPictureByTagAndTheirShortcut) {
    frmKordavin* f = demarrer();
    // The image column holds the Tag counted from 0, with -1 for an entry that must have no
    // picture; an empty QKeySequence likewise demands that the entry has no shortcut.
    struct Entree { QAction* a; int image; const char* texte; QKeySequence raccourci; };
    const Entree entrees[] = {
        {f->Mnu_New, 0, "&Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {f->Mnu_Open, 1, "&Ouvrir ...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {f->Mnu_Copy, 2, "&Copier l'étiquette", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {f->Mnu_Save, 3, "&Enregistrer l'étiquette", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {f->Mnu_SaveSous, 4, "Enre&gistrer l'étiquette sous ...", QKeySequence()},
        {f->Mnu_Help_Contents, 5, "Sommaire de l'aide de Kordavin", QKeySequence()},
        {f->Mnu_End, 6, "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {f->Mnu_About, 7, "A propos de Kordavin", QKeySequence()},
        {f->Mnu_FDS, 8, "Créer une fiche de données de sécurité", QKeySequence()},
        {f->Mnu_PrintEtqs, 9, "Imprimer sélection étiquettes ...", QKeySequence()},
        {f->Mnu_Align, 10, "Définir alignement", QKeySequence()},
        {f->Mnu_Etiquette, 11, "Etiquette", QKeySequence()},
        {f->Mnu_Web, 12, "Visiter le site de l'auteur", QKeySequence()},
        {f->Mnu_Kill, 13, "&Supprimer des étiquettes ...", QKeySequence()},
        {f->Mnu_ConversionSGH, 15, "Convertir la classification EU vers SGH", QKeySequence()},
        {f->Mnu_CAS, 17, "Tableau des substances", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {f->Mnu_AddData, 18, "Ajouter la substance", QKeySequence()},
        {f->Mnu_ADR, 19, "Réglement ADR", QKeySequence()},
        {f->Mnu_IMDG, 20, "Réglement IMDG", QKeySequence()},
        {f->Mnu_IATA, 21, "Réglement IATA", QKeySequence()},
        {f->Mnu_ICSC, 22, "Lien externe ESIS", QKeySequence()},
        {f->Mnu_SaveImage, -1, "Enregistrer l'étiquette aux formats BMP et JPEG", QKeySequence()},
        {f->Mnu_Print, -1, "&Imprimer étiquette en cours ...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {f->Mnu_Pref, -1, "Préférences", QKeySequence()},
        {f->Mnu_Test, -1, "Test pictogrammes", QKeySequence()},
        {f->Mnu_ECHA, -1, "Lien externe ECHA", QKeySequence()},
    };
    // Tags run from 0 to 22, hence 23 pictures. A different count ends the test here, before the
    // loop looks pictures up by position.
    ASSERT_EQ(f->imlCoolMenu.Count(), 23);
    for (const Entree& e : entrees) {
        SCOPED_TRACE(e.texte);
        EXPECT_EQ(e.a->text(), QString::fromUtf8(e.texte));
        EXPECT_EQ(e.a->shortcut(), e.raccourci);
        // Image() counts from 1 while Tags count from 0: Tag 0 (Mnu_New) is Image(1) and Tag 22
        // (Mnu_ICSC) is Image(23). For -1 an empty pixmap is passed, which only a null icon
        // matches.
        EXPECT_TRUE(memeImage(e.a->icon(), e.image < 0 ? QPixmap() : f->imlCoolMenu.Image(e.image + 1)));
    }
    // Check items keep their tick; menu-bar entries have no picture.
    for (QAction* a : {f->Mnu_Etiquette, f->Mnu_CAS, f->Mnu_Pref}) EXPECT_TRUE(a->isCheckable()) << a->text().toStdString();
    for (QAction* a : f->menuBar()->actions()) EXPECT_TRUE(a->icon().isNull());
    // A caption the window changes later is read again when its menu opens.
    f->Mnu_PrintLot->setText(QStringLiteral("*Imprimer étiquette à incrément"));
    // Emitting aboutToShow runs the caption conversion without opening the menu. The leading "*"
    // is taken off the text and turns the entry into a mark item.
    emit f->Mnu_File->aboutToShow();
    EXPECT_EQ(f->Mnu_PrintLot->text(), QStringLiteral("Imprimer étiquette à incrément"));
    EXPECT_NE(f->Mnu_PrintLot->actionGroup(), nullptr);  // a mark item: a round mark
    // Recent files keep their names, whatever they hold; the entries after them still convert.
    f->Mnu_FileSave[2]->setText(QStringLiteral("2 a|b|c.sgh"));
    // This name holds a single bar, which in an ordinary caption stops the conversion of the whole
    // menu. Mnu_End, converted below, shows that a file name does not have that effect.
    f->Mnu_FileSave[3]->setText(QStringLiteral("3 un|deux.sgh"));
    // The text between the two bars is the help part and what follows is the caption, so only
    // "&Quitter" may remain after the conversion.
    f->Mnu_End->setText(QStringLiteral("|Quitter le programme|&Quitter"));
    emit f->Mnu_File->aboutToShow();
    EXPECT_EQ(f->Mnu_FileSave[2]->text(), QStringLiteral("2 a|b|c.sgh"));
    EXPECT_EQ(f->Mnu_FileSave[3]->text(), QStringLiteral("3 un|deux.sgh"));
    EXPECT_EQ(f->Mnu_End->text(), QStringLiteral("&Quitter"));
}

TEST_F(MenusInfobulles, MenusUseTahomaEightAndARedSelection) {
    frmKordavin* f = demarrer();
    EXPECT_EQ(MenuFontName(f), QStringLiteral("Tahoma"));
    EXPECT_EQ(MenuFontSize(f), 8);
    // The colour is packed with red in the low byte, then green, then blue: 220 + 43 * 256 + 25 *
    // 65536 = 1649628, the same colour as the QColor(220, 43, 25) checked in the palettes.
    EXPECT_EQ(MenuSelectColor(f), 220 | (43 << 8) | (25 << 16));
    for (QMenu* m : {f->Mnu_File, f->Mnu_Edition, f->Mnu_Affichage, f->Mnu_Outils, f->Mnu_Aide}) {
        EXPECT_EQ(m->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(m->font().pointSize(), 8);
        EXPECT_EQ(m->palette().color(QPalette::Highlight), QColor(220, 43, 25));
    }
    EXPECT_EQ(f->menuBar()->font().family(), QStringLiteral("Tahoma"));
    // A window without the engine: the setters give back what they were given.
    QWidget autre;
    EXPECT_EQ(MenuFontSize(&autre, QStringLiteral("9")), 9);
    // The 9 handed back just above was not stored: read again without a value, the size is 0 for a
    // window that has no engine.
    EXPECT_EQ(MenuFontSize(&autre), 0);
    EXPECT_EQ(MenuFontName(&autre), QString());
    EXPECT_FALSE(UninstallCoolMenu(&autre));
    EXPECT_FALSE(UninstallCoolMenu(nullptr));
}

// The status bar's first panel shows the help of the highlighted menu entry that has one, and
// otherwise, the menu closed too, its own "Touche F1" text: opening a menu does not take it
// away for good.
TEST_F(MenusInfobulles, StatusBarPanelShowsAMenuEntrysHelpThenItsF1TextAgain) {
    frmKordavin* f = demarrer();
    const QString f1 = QStringLiteral("Touche F1 : aide contextuelle");
    EXPECT_EQ(f->Panel(1)->text(), f1);
    emit f->Mnu_File->aboutToShow();
    // Mnu_New has no help part in its caption, so highlighting it must leave the F1 text in place.
    emit f->Mnu_File->hovered(f->Mnu_New);
    EXPECT_EQ(f->Panel(1)->text(), f1);
    // An entry carrying a help part shows it; disabled, nothing.
    f->Mnu_Test->setText(QStringLiteral("|Exercice de reconnaissance des pictogrammes|Test pictogrammes"));
    // The help part is split off the caption when the menu opens, so this signal has to come
    // before the entry is hovered.
    emit f->Mnu_Outils->aboutToShow();
    EXPECT_EQ(f->Mnu_Test->text(), QStringLiteral("Test pictogrammes"));
    emit f->Mnu_Outils->hovered(f->Mnu_Test);
    EXPECT_EQ(f->Panel(1)->text(), QStringLiteral("Exercice de reconnaissance des pictogrammes"));
    f->Mnu_Test->setEnabled(false);
    // The panel is checked after a new hovered signal each time the enabled state changes, since
    // it is the highlighting that chooses the text.
    emit f->Mnu_Outils->hovered(f->Mnu_Test);
    EXPECT_EQ(f->Panel(1)->text(), f1);
    f->Mnu_Test->setEnabled(true);
    emit f->Mnu_Outils->hovered(f->Mnu_Test);
    EXPECT_EQ(f->Panel(1)->text(), QStringLiteral("Exercice de reconnaissance des pictogrammes"));
    emit f->Mnu_Outils->aboutToHide();
    EXPECT_EQ(f->Panel(1)->text(), f1);
    // The File menu was opened first and is closed last; its late closing must not disturb the
    // text already restored.
    emit f->Mnu_File->aboutToHide();
    EXPECT_EQ(f->Panel(1)->text(), f1);
}

TEST_F(MenusInfobulles, HelpMenuOpensTheContentsAndTheIndex) {
    frmKordavin* f = demarrer();
    f->Mnu_Help_Contents->trigger();
    EXPECT_EQ(topics_, std::vector<int>{0});
    f->Mnu_Help_Index->trigger();
    // The cast gives null both when no help window exists and when it is of another type, so the
    // assertion below covers the two cases before the tabs are read.
    auto* aide = qobject_cast<FenetreAide*>(Fenetre_Aide());
    ASSERT_NE(aide, nullptr);
    EXPECT_EQ(aide->onglets->currentIndex(), 1);
    EXPECT_GT(aide->index->count(), 0);
    EXPECT_TRUE(dialogues().messages.empty());
    // The help window is deleted here so that it does not outlive the test.
    delete aide;
}

TEST_F(MenusInfobulles, EveryControlCarriesItsTooltipText) {
    frmKordavin* f = demarrer();
    // The return value counts the table entries whose control was not found, so 0 means that every
    // name in the table matched.
    EXPECT_EQ(Appliquer_Infobulles(f, "frmKordavin"), 0);
    // The last text given to a control stays.
    std::map<QString, QString> attendu;
    for (const InfobulleControle& e : Table_Infobulles()) {
        if (QLatin1String(e.fenetre) != QLatin1String("frmKordavin")) continue;
        // A negative premier marks a single control, stored under its plain name. Otherwise the
        // range is inclusive and each index gets its own key: 0 to 2 would give name(0), name(1)
        // and name(2). Assigning through [] lets a later entry replace an earlier one.
        if (e.premier < 0) attendu[QLatin1String(e.controle)] = QString::fromUtf8(e.texte);
        else
            for (int i = e.premier; i <= e.dernier; ++i)
                attendu[QStringLiteral("%1(%2)").arg(QLatin1String(e.controle)).arg(i)] = QString::fromUtf8(e.texte);
    }
    // Without this floor, an empty table or a wrong window name would let the loop below pass with
    // nothing compared.
    EXPECT_GT(attendu.size(), 150u);
    for (const auto& [nom, texte] : attendu) {
        auto* w = f->findChild<QWidget*>(nom);
        ASSERT_NE(w, nullptr) << nom.toStdString();
        EXPECT_EQ(w->toolTip(), texte) << nom.toStdString();
    }
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("picLogo"))->toolTip(),
              QStringLiteral("Cliquer ici pour charger le fichier-logo du fournisseur"));
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("lstS(11)"))->toolTip().count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(f->findChild<QWidget*>(QStringLiteral("lstS(9)"))->toolTip(), QStringLiteral("Cocher ou décocher la mention de danger"));
}

TEST_F(MenusInfobulles, ECNumberTooltipFollowsTheNumberKind) {
    // The preference must be written before demarrer(), because the tooltip is expected to reflect
    // it as soon as the window is up. The value "1" corresponds to "EINECS", index 1 of the words
    // below.
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, NomNumeroCE, QStringLiteral("1")));
    frmKordavin* f = demarrer();
    EXPECT_EQ(f->mebCAS_EINECS[2]->toolTip(), QStringLiteral("Saisir le numéro EINECS de la substance"));
    const char* const mots[] = {"CE", "EINECS", "ELINCS"};
    // The box starts at 1, so the order 2, 0, 1 makes every step a real change and ends by coming
    // back to EINECS.
    for (int i : {2, 0, 1}) {
        f->cboNumCE->setCurrentIndex(i);
        f->cboNumCE_Click();
        EXPECT_EQ(f->mebCAS_EINECS[2]->toolTip(), QStringLiteral("Saisir le numéro %1 de la substance").arg(QLatin1String(mots[i])));
    }
    // A number outside the three kinds yields an empty word, which leaves two spaces in the
    // sentence.
    EXPECT_EQ(Texte_Infobulle_CE(7), QStringLiteral("Saisir le numéro  de la substance"));
}

TEST_F(MenusInfobulles, TooltipPopupWrapsAtTheProgramsWidthOnTheScreen) {
    frmKordavin* f = demarrer();
    EXPECT_EQ(GetToolTipMaxWidth(), 250);
    QWidget* liste = f->findChild<QWidget*>(QStringLiteral("lstS(11)"));
    const QPoint global = liste->mapToGlobal(QPoint(5, 5));
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), global);
    // Sending the help event directly shows the popup at once, without waiting for the hover
    // delay.
    QCoreApplication::sendEvent(liste, &e);
    QWidget* bulle = Infobulle_Affichee();
    ASSERT_NE(bulle, nullptr);
    // The limit is the 250 wrapping width plus 6 pixels of allowance for the popup's surround.
    EXPECT_LE(bulle->width(), 256);
    EXPECT_GE(bulle->geometry().x(), 0);
    // The text of lstS(11) has only one line break of its own, so a height above four lines proves
    // that it was wrapped.
    EXPECT_GT(bulle->height(), 4 * bulle->fontMetrics().lineSpacing());
    EXPECT_EQ(bulle->font(), QToolTip::font());
    // A key press hides it; switched off, nothing shows.
    QTest::keyClick(liste, Qt::Key_Shift);
    EXPECT_EQ(Infobulle_Affichee(), nullptr);
    SetToolTipOff(true);
    QCoreApplication::sendEvent(liste, &e);
    EXPECT_EQ(Infobulle_Affichee(), nullptr);
    // The switch is a program-wide call that names no window, so it is turned back on for the
    // checks that follow.
    SetToolTipOff(false);
    QCoreApplication::sendEvent(liste, &e);
    EXPECT_NE(Infobulle_Affichee(), nullptr);
    Infobulle_Affichee()->hide();
    // A single word wider than the screen: the popup keeps to the screen.
    liste->setToolTip(QString(3000, u'W'));
    QCoreApplication::sendEvent(liste, &e);
    bulle = Infobulle_Affichee();
    ASSERT_NE(bulle, nullptr);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GE(bulle->geometry().x(), ecran.left());
    EXPECT_LE(bulle->width(), ecran.width());
    bulle->hide();
    // An empty text shows nothing; a second install changes nothing.
    liste->setToolTip(QString());
    QCoreApplication::sendEvent(liste, &e);
    EXPECT_EQ(Infobulle_Affichee(), nullptr);
    // False reports that the tooltips were already installed, and the width read next shows that
    // the repeated call did not reset it.
    EXPECT_FALSE(InstallToolTip());
    EXPECT_EQ(GetToolTipMaxWidth(), 250);
}

TEST_F(MenusInfobulles, CaptionWithOneBarStopsTheConversionOfItsMenu) {
    frmKordavin* f = demarrer();
    // The single bar opens a help part that is never closed. Both entries must keep their raw
    // text, including the "#" that a successful conversion removes.
    f->Mnu_ConversionSGH->setText(QStringLiteral("#|aide sans fin"));
    f->Mnu_Test->setText(QStringLiteral("#Test pictogrammes"));
    emit f->Mnu_Outils->aboutToShow();
    EXPECT_EQ(f->Mnu_ConversionSGH->text(), QStringLiteral("#|aide sans fin"));
    EXPECT_EQ(f->Mnu_Test->text(), QStringLiteral("#Test pictogrammes"));
    // Mended, the menu converts again when it opens.
    f->Mnu_ConversionSGH->setText(QStringLiteral("Convertir la classification EU vers SGH"));
    emit f->Mnu_Outils->aboutToShow();
    EXPECT_EQ(f->Mnu_Test->text(), QStringLiteral("Test pictogrammes"));
    // Image(16) is the picture of Tag 15, counted from 1; the entry has it again after the failed
    // conversion.
    EXPECT_TRUE(memeImage(f->Mnu_ConversionSGH->icon(), f->imlCoolMenu.Image(16)));
}

}  // namespace
