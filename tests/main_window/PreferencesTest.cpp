// The preferences window: opening leaves the label alone, every setting is written at once,
// the storage folder and the folder commands.
#include "FenetresShell.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/Priorite_Pictogrammes.h"
#include "main_window/frmEtiquette.h"
#include "platform/ListesFichiers.h"
#include "platform/dossiers.h"
#include "shell_services/ToolTips.h"
#include "shell_services/frmPref.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace ConfigUtilisateur;

// Drives the preferences window and checks what it leaves in the settings file, in the program's
// global variables and on the main window. A test starts the main window with demarrer(), then
// either opens the dialog through its menu command while script_ acts inside it, or builds a
// frmPref itself and calls its click handlers. Answers to the message, font, colour and input
// dialogs are queued in Scripts() before the call that asks for them, and the messages shown are
// read back from Scripts().messages. Results are then read with reglage() or from globals such as
// Chemin_Stockage and Police_Nom.
class PreferencesTest : public FenetresShellTest {};

TEST_F(PreferencesTest, OpeningAndClosingLeavesTheUnsavedLabelAndSettingsUntouched) {
    frmKordavin* f = demarrer();
    // These values are written before the snapshots below, so the byte comparison at the end
    // covers them. The count is 7 while the list is switched off: the box must still show 7, but
    // disabled.
    ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QStringLiteral("7")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ShowMROF, QStringLiteral("0")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, ShowToolTip, QStringLiteral("1")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, SystemeSGH, QStringLiteral("1")));
    // The star marks a label with unsaved changes. Starting with it shows that the window neither
    // saves the label nor clears the mark.
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *"));
    const QString legende = f->Caption();
    const QByteArray reglages = octetsReglages();
    const QByteArray document = lireOctets(Chemin_Document_Etiquette());
    // Qt gives an image a new cache key when its content is changed or replaced, so an equal key
    // afterwards means the label was not drawn again, even with the same pixels.
    const qint64 dessin = frmEtiquette::instance()->picEtiq->Picture().cacheKey();

    bool vuOuverte = false;
    // Set before the click, because Mnu_Pref_Click() returns only once the dialog is closed: the
    // checks after it already find the menu unticked and the label window back. Without vuOuverte,
    // a dialog that never opened would skip all these checks and still pass.
    script_ = [&](QDialog& d) {
        vuOuverte = true;
        auto& p = static_cast<frmPref&>(d);
        EXPECT_TRUE(f->Mnu_Pref->isChecked());
        EXPECT_FALSE(frmEtiquette::instance()->isVisible());
        EXPECT_EQ(p.cboMROF->currentText(), QStringLiteral("7"));
        EXPECT_FALSE(p.chkMROF->isChecked());
        EXPECT_FALSE(p.cboMROF->isEnabled());
        EXPECT_TRUE(p.chkToolTip->isChecked());
        EXPECT_TRUE(p.optSGH[1]->isChecked());
        // No other folder has been picked yet; picking one is what enables this button.
        EXPECT_FALSE(p.cmdSaveDIR->isEnabled());
        // Chemin_Stockage ends with a slash and the folder list's path does not, so the two are
        // compared through Chemin_Liste.
        EXPECT_EQ(p.dibKordavin->Path(), Chemin_Liste(Chemin_Stockage));
        captureEcran(&d, QStringLiteral("preferences"));
    };
    f->Mnu_Pref_Click();
    ASSERT_TRUE(vuOuverte);
    EXPECT_EQ(f->Caption(), legende);
    EXPECT_EQ(octetsReglages(), reglages);
    EXPECT_EQ(lireOctets(Chemin_Document_Etiquette()), document);
    EXPECT_EQ(frmEtiquette::instance()->picEtiq->Picture().cacheKey(), dessin);
    EXPECT_FALSE(f->Mnu_Pref->isChecked());
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
    EXPECT_TRUE(Scripts().messages.empty());
}

TEST_F(PreferencesTest, EachSettingIsWrittenAtOnceAndReadBack) {
    frmKordavin* f = demarrer();
    // One setting: how to change it in an open window, the section, key and text expected in the
    // file, and a check made on a second window built afterwards.
    struct Cas {
        const char* nom;
        std::function<void(frmPref&)> changer;
        QString section, cle, valeur;
        std::function<bool(frmPref&)> relu;
    };
    // The order matters. Each switch is turned off and then on again, so every case is a real
    // change of state; ticking a box that is already ticked sends no toggle signal, and nothing
    // would be written.
    const std::vector<Cas> cas = {
        {"count of recent files", [](frmPref& p) { p.cboMROF->setCurrentIndex(9); }, FichiersEtiquettes, MROF, QStringLiteral("10"),
         [](frmPref& p) { return p.cboMROF->currentText() == QLatin1String("10") && Nb_Fichiers_Recents == 10; }},
        {"recent files hidden", [](frmPref& p) { p.chkMROF->setChecked(false); }, Preferences, ShowMROF, QStringLiteral("0"),
         [](frmPref& p) { return !p.chkMROF->isChecked() && !p.cboMROF->isEnabled(); }},
        {"recent files shown", [](frmPref& p) { p.chkMROF->setChecked(true); }, Preferences, ShowMROF, QStringLiteral("1"),
         [](frmPref& p) { return p.chkMROF->isChecked() && p.cboMROF->isEnabled(); }},
        {"tooltips off", [](frmPref& p) { p.chkToolTip->setChecked(false); }, Preferences, ShowToolTip, QStringLiteral("0"),
         [](frmPref& p) { return !p.chkToolTip->isChecked() && GetToolTipOff(); }},
        {"tooltips on", [](frmPref& p) { p.chkToolTip->setChecked(true); }, Preferences, ShowToolTip, QStringLiteral("1"),
         [](frmPref& p) { return p.chkToolTip->isChecked() && !GetToolTipOff(); }},
        {"old European system", [](frmPref& p) { p.optSGH[0]->setChecked(true); }, Preferences, SystemeSGH, QStringLiteral("0"),
         [](frmPref& p) { return p.optSGH[0]->isChecked() && Systeme_SGH == QLatin1String("0"); }},
        {"GHS", [](frmPref& p) { p.optSGH[1]->setChecked(true); }, Preferences, SystemeSGH, QStringLiteral("1"),
         [](frmPref& p) { return p.optSGH[1]->isChecked() && Systeme_SGH == QLatin1String("1"); }},
        {"font of zone 3", [](frmPref& p) {
             QFont police(QStringLiteral("Liberation Serif"));
             // A half size shows that the size is stored unrounded and with a point, whatever
             // decimal sign the user's language has.
             police.setPointSizeF(10.5);
             police.setItalic(true);
             // Queued first, since the click on the zone asks for the font at once.
             Scripts().polices.push_back(police);
             p.imgFontETQ_Click(3);
         }, SectionPolice(3), PoliceTaille, QStringLiteral("10.5"),
         [](frmPref&) { return Police_Nom[3] == QLatin1String("Liberation Serif") && Police_Italique[3] == QLatin1String("1") &&
                                Police_Gras[3] == QLatin1String("0"); }},
        {"colour of zone 5", [](frmPref& p) {
             // The second option makes a click on a zone ask for a colour instead of a font; the
             // first option switches back.
             p.optPref[1]->setChecked(true);
             // Colours are stored as Visual Basic numbers, red in the lowest byte: red 255, green
             // 0, blue 0 gives 255, where pure blue would give 16711680.
             Scripts().couleurs.push_back(QColor(255, 0, 0));
             p.imgFontETQ_Click(5);
             p.optPref[0]->setChecked(true);
         }, SectionPolice(5), PoliceCouleur, QStringLiteral("255"),
         [](frmPref& p) { return p.shpFontColor[5]->FillColor() == 255 && Police_Couleur[5] == QLatin1String("255"); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        {
            frmPref p;
            // A font change can put the star in the title, so each case starts again from the
            // title of a saved label.
            f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
            c.changer(p);
            // Read while the window is still open: a setting written only on closing would fail
            // here.
            EXPECT_EQ(reglage(c.section, c.cle), c.valeur);
        }
        // The first window is gone by now, so this one can only show what was kept outside it.
        frmPref relue;
        EXPECT_TRUE(c.relu(relue));
    }
    // The recent-file entries follow the switch at once.
    {
        frmPref p;
        // The table left this switch ticked, so unticking it is a real change.
        p.chkMROF->setChecked(false);
        EXPECT_FALSE(f->Mnu_Separ_f7->isVisible());
        for (int n = 1; n <= 15; ++n) EXPECT_FALSE(f->Mnu_FileSave[size_t(n)]->isVisible());
    }
    // The mail fields: written only when the window closes, without surrounding blanks.
    {
        frmPref p;
        p.txtEMAIL[0]->setText(QStringLiteral("  labo@exemple.fr "));
        p.txtEMAIL[1]->setText(QStringLiteral(" smtp.exemple.fr  "));
        EXPECT_EQ(reglage(Preferences, EMail), QString());
        // A QDialog also calls reject() on Escape, so the addresses are kept on that way out too.
        // The check just above has to come before it.
        p.reject();
    }
    EXPECT_EQ(reglage(Preferences, EMail), QStringLiteral("labo@exemple.fr"));
    EXPECT_EQ(reglage(Preferences, ServeurSMTP), QStringLiteral("smtp.exemple.fr"));
    frmPref relue;
    EXPECT_EQ(relue.txtEMAIL[0]->text(), QStringLiteral("labo@exemple.fr"));
}

TEST_F(PreferencesTest, ZoneElevenFontMovesTheSignalWordSliderAndTheDefaultsDoNot) {
    frmKordavin* f = demarrer();
    frmPref p;
    // Starts away from the expected 20, so that the slider has to move.
    f->sldSizeWarning->setValue(12);
    QFont police(QStringLiteral("Tahoma"));
    police.setPointSizeF(20.5);
    Scripts().polices.push_back(police);
    p.imgFontETQ_Click(11);
    // 20.5 to the even neighbour.
    EXPECT_EQ(f->sldSizeWarning->value(), 20);
    // The slider holds whole numbers only; the zone itself keeps the exact size that was chosen.
    EXPECT_EQ(Police_Taille[11], QStringLiteral("20.5"));
    EXPECT_TRUE(f->Caption().endsWith(QLatin1Char('*')));

    // Zone 2 gets a colour first, so that the defaults have one to clear; with every zone still
    // black, the loop below would prove nothing about colours.
    p.optPref[1]->setChecked(true);
    Scripts().couleurs.push_back(QColor(0, 0, 255));
    p.imgFontETQ_Click(2);
    p.cmdFontDefaut_Click();
    // The defaults put zone 11 back to size 14, yet the slider stays at 20: only a font chosen for
    // the zone moves it.
    EXPECT_EQ(f->sldSizeWarning->value(), 20);
    for (size_t n = 0; n < 12; ++n) {
        EXPECT_EQ(p.shpFontColor[n]->FillColor(), 0);
        EXPECT_EQ(Police_Nom[n], QStringLiteral("Tahoma"));
        EXPECT_EQ(reglage(SectionPolice(int(n)), PoliceNom), QStringLiteral("Tahoma"));
    }
    EXPECT_EQ(Police_Taille[11], QStringLiteral("14"));
    // A cancelled colour dialog changes nothing.
    Scripts().couleurs.push_back(QColor());
    // The invalid QColor queued above is what Qt's colour dialog returns on Cancel. Zone 4 must
    // keep the 0 that the defaults gave it.
    p.imgFontETQ_Click(4);
    EXPECT_EQ(Police_Couleur[4], QStringLiteral("0"));
}

TEST_F(PreferencesTest, AClickOnAZoneTextOfTheSampleStylesThatZone) {
    demarrer();
    frmPref p;
    p.show();
    p.activateWindow();
    // The clicks below go to real child widgets at positions measured in the sample, so the window
    // has to be up before they start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    // A click in each of a zone's texts (its middle, near its top, near its bottom, its
    // corners) styles that zone, whichever zone's area lies on top there.
    int couleur = 1;
    // Used once per set of fonts. The colour counter lives outside and runs on from one call to
    // the next, so the second round never repeats a colour of the first.
    const auto cliquerChaqueTexte = [&] {
        p.optPref[1]->setChecked(true);
        // Fetched on each call, because the fonts decide where the texts lie. The clicks below
        // change colours only, so the rectangles hold for the whole round.
        const auto textes = p.Textes_Exemple();
        for (int zone = 0; zone < 12; ++zone) {
            SCOPED_TRACE(zone);
            // The sample shows every zone.
            ASSERT_FALSE(textes[size_t(zone)].empty());
            for (const QRect& t : textes[size_t(zone)])
                for (const QPoint point : {t.center(), QPoint(t.center().x(), t.top() + 2), QPoint(t.center().x(), t.bottom() - 2),
                                           QPoint(t.left() + 1, t.top() + 1), QPoint(t.right() - 1, t.bottom() - 1)}) {
                    // A text pushed off the bottom of the sample cannot be clicked.
                    bool partage = !p.picExemple->rect().contains(point);
                    // A point that also lies in another zone's text has no single right answer, so
                    // it is left out.
                    for (int autre = 0; autre < 12; ++autre)
                        for (const QRect& r : textes[size_t(autre)]) partage |= autre != zone && r.contains(point);
                    if (partage) continue;
                    // childAt gives the topmost child at that point, the one a real mouse would
                    // hit, which may belong to a neighbouring zone. That is the case under test.
                    QWidget* sous = p.picExemple->childAt(point);
                    ASSERT_NE(sous, nullptr) << point.x() << "," << point.y();
                    const std::array<QString, 12> avant = Police_Couleur;
                    // A colour of its own for each click, so that one left by an earlier click
                    // cannot pass for this one. The first is red 1, green 0, blue 30, stored as 1
                    // + 30 * 65536 = 1966081; from 256 on the count carries into green.
                    const QColor c(couleur & 0xff, couleur >> 8, 30);
                    ++couleur;
                    Scripts().couleurs.push_back(c);
                    // The point is measured in the sample, but the event needs it in the
                    // coordinates of the child that receives it.
                    QTest::mouseClick(sous, Qt::LeftButton, {}, sous->mapFrom(p.picExemple, point));
                    // Exactly one zone may change: the clicked one takes the new colour and the
                    // other eleven keep theirs.
                    for (int n = 0; n < 12; ++n)
                        EXPECT_EQ(Police_Couleur[size_t(n)], n == zone ? QString::number(CouleurVB(c)) : avant[size_t(n)])
                            << "clicked at " << point.x() << "," << point.y() << ", zone " << n;
                }
        }
    };
    {
        SCOPED_TRACE("default fonts");
        cliquerChaqueTexte();
    }
    // Large fonts spread the zones' texts over their neighbours' places.
    p.optPref[0]->setChecked(true);
    // In font mode again, one queued font for each click. cliquerChaqueTexte goes back to colour
    // mode by itself.
    for (int zone : {3, 4, 10, 11}) {
        QFont grande(QStringLiteral("Tahoma"));
        grande.setPointSizeF(22);
        grande.setBold(true);
        Scripts().polices.push_back(grande);
        p.imgFontETQ_Click(zone);
    }
    {
        SCOPED_TRACE("large fonts");
        cliquerChaqueTexte();
    }
}

TEST_F(PreferencesTest, RecentFileCountOutOfRangeTakesTheDefault) {
    demarrer();
    for (const char* valeur : {"0", "99", "abc", "-3", ""}) {
        SCOPED_TRACE(valeur);
        ASSERT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, MROF, QString::fromLatin1(valeur)));
        // The default is only shown: opening and closing the window must leave the bad value in
        // the file byte for byte.
        const QByteArray avant = octetsReglages();
        frmPref p;
        EXPECT_EQ(p.cboMROF->currentText(), QStringLiteral("5"));
        EXPECT_EQ(Nb_Fichiers_Recents, 5);
        p.reject();
        EXPECT_EQ(octetsReglages(), avant);
    }
    // Unticking and ticking writes a count in range.
    frmPref p;
    // The file still holds the last bad value here, since closing wrote nothing. Changing the
    // switch stores the count along with it, and that is what finally replaces the bad text by 5.
    p.chkMROF->setChecked(false);
    EXPECT_EQ(reglage(FichiersEtiquettes, MROF), QStringLiteral("5"));
}

TEST_F(PreferencesTest, MissingStorageFolderShowsTheDataFolderAndWritesNothing) {
    demarrer();
    // This folder is never created, as when a removable disk is unplugged.
    const QString absent = chemin(QStringLiteral("disque-absent/etiquettes"));
    ASSERT_TRUE(EcrireINI(Fichier_INI, Preferences, DirBmpFds, absent));
    const QByteArray avant = octetsReglages();
    {
        frmPref p;
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Chemin d'accés introuvable"));
        EXPECT_TRUE(Scripts().messages[0].texte.contains(absent));
        EXPECT_EQ(p.dibKordavin->Path(), Chemin_Liste(Chemin_Donnees));
        EXPECT_FALSE(p.cmdSaveDIR->isEnabled());
    }
    // Compared after the window is gone, so that a write made while it goes would show as well.
    // The user's folder stays in the settings for when the disk is back.
    EXPECT_EQ(octetsReglages(), avant);
}

TEST_F(PreferencesTest, SavingAFolderCreatesItsSubFoldersOrKeepsTheOldOne) {
    demarrer();
    const QString ancien = Chemin_Stockage;
    frmPref p;
    // "FDS" is a file there: the sheets folder cannot be created.
    const QString mauvais = chemin(QStringLiteral("mauvais"));
    // The failing folder comes first, while the old storage folder is still in force, so that the
    // checks below can see that it was kept.
    ecrireFichier(QStringLiteral("mauvais/FDS"), "pas un dossier");
    p.dibKordavin->setPath(mauvais);
    EXPECT_TRUE(p.cmdSaveDIR->isEnabled());
    p.cmdSaveDIR_Click();
    ASSERT_EQ(Scripts().messages.size(), 1u);
    EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Erreur sur chemin d'accés"));
    EXPECT_TRUE(Scripts().messages[0].texte.contains(mauvais + QStringLiteral("/FDS/")));
    // A failed save must change neither the path in memory nor the settings file.
    EXPECT_EQ(Chemin_Stockage, ancien);
    EXPECT_EQ(reglage(Preferences, DirBmpFds), QString());

    const QString bon = chemin(QStringLiteral("bon"));
    QDir().mkpath(bon);
    p.dibKordavin->setPath(bon);
    p.cmdSaveDIR_Click();
    // The settings hold the folder as picked, without a final slash; the paths in memory end with
    // one, so that a file name can be added directly.
    EXPECT_EQ(reglage(Preferences, DirBmpFds), bon);
    EXPECT_EQ(Chemin_Stockage, bon + QStringLiteral("/"));
    EXPECT_EQ(Chemin_FDS, bon + QStringLiteral("/FDS/"));
    EXPECT_EQ(Chemin_BMP, bon + QStringLiteral("/BMP/"));
    // The suppliers' path does not follow the storage folder: it stays in the data folder.
    EXPECT_EQ(Chemin_Fournisseur, Chemin_Donnees);
    EXPECT_TRUE(QFileInfo(bon + QStringLiteral("/FDS")).isDir());
    EXPECT_TRUE(QFileInfo(bon + QStringLiteral("/BMP")).isDir());
    EXPECT_FALSE(p.cmdSaveDIR->isEnabled());
}

TEST_F(PreferencesTest, ProtectedFoldersAreNeverDeleted) {
    demarrer();
    frmPref p;
    // Chemin_Liste matters here: with a final slash, absolutePath() would give the data folder
    // itself and not its parent.
    const QString ancetre = QFileInfo(Chemin_Liste(Chemin_Donnees)).absolutePath();
    for (const QString& dossier : {Chemin_Stockage, Chemin_Donnees, ancetre, home_, QStringLiteral("/"), Chemin_Programme()}) {
        SCOPED_TRACE(dossier.toStdString());
        // Emptied for each folder, so that the single message counted below is this folder's
        // refusal. No answer is queued, as a refusal asks nothing.
        Scripts().messages.clear();
        p.dibKordavin->setPath(dossier);
        p.cmdKillDir_Click();
        ASSERT_EQ(Scripts().messages.size(), 1u);
        EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Suppression dossier"));
        EXPECT_TRUE(QFileInfo(dossier).isDir());
        EXPECT_EQ(p.dibKordavin->Path(), Chemin_Liste(dossier));
    }
    // The folders are still there, and nothing reached the trash on the way either.
    EXPECT_TRUE(corbeille().isEmpty());
}

TEST_F(PreferencesTest, AnOrdinaryFolderGoesToTheTrashAfterOneQuestion) {
    demarrer();
    frmPref p;
    const QString plein = chemin(QStringLiteral("essais/ancien"));
    ecrireFichier(QStringLiteral("essais/ancien/a.sgh"), "x");
    ecrireFichier(QStringLiteral("essais/ancien/.cache"), "y");
    p.dibKordavin->setPath(plein);
    EXPECT_EQ(p.flbDir->ListCount(), 2);   // hidden files listed too

    // With "No" the folder stays, and the same click can be made again with "Yes".
    Scripts().reponses.push_back(vbNo);
    p.cmdKillDir_Click();
    EXPECT_TRUE(QFileInfo(plein).isDir());

    Scripts().reponses.push_back(vbYes);
    p.cmdKillDir_Click();
    EXPECT_FALSE(QFileInfo::exists(plein));
    EXPECT_TRUE(dansCorbeille(plein));
    // The list moves to the parent, since the folder it was showing is gone.
    EXPECT_EQ(p.dibKordavin->Path(), chemin(QStringLiteral("essais")));
    EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Suppression dossier"));

    // An empty folder goes without a question.
    const QString vide = chemin(QStringLiteral("essais/vide"));
    QDir().mkpath(vide);
    p.dibKordavin->setPath(vide);
    // Counted before the click, so that any new message, question or not, shows as a difference.
    // The empty folder still goes to the trash and is not erased outright.
    const size_t avant = Scripts().messages.size();
    p.cmdKillDir_Click();
    EXPECT_EQ(Scripts().messages.size(), avant);
    EXPECT_TRUE(dansCorbeille(vide));
}

TEST_F(PreferencesTest, NewFolderRefusesBadNames) {
    demarrer();
    frmPref p;
    const QString base = chemin(QStringLiteral("base"));
    QDir().mkpath(base);
    p.dibKordavin->setPath(base);
    // Each click takes the next entry. The first four must create nothing; the last has blanks
    // around it and must give a folder named without them.
    Scripts().saisies = {QStringLiteral("   "), QString(), QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral(" Etiquettes 2026 ")};
    p.cmdNewDir_Click();   // blanks only
    p.cmdNewDir_Click();   // cancelled
    EXPECT_TRUE(Scripts().textes().size() == 2);
    p.cmdNewDir_Click();
    p.cmdNewDir_Click();
    EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Nouveau dossier"));
    // Without NoDotAndDotDot the listing would count "." and ".." and never be empty.
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
    p.cmdNewDir_Click();
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/Etiquettes 2026")).isDir());
    // The list goes into the folder just created.
    EXPECT_EQ(p.dibKordavin->Path(), base + QStringLiteral("/Etiquettes 2026"));
}

TEST_F(PreferencesTest, TheSampleLabelFollowsThePictogramPrecedenceRules) {
    demarrer();
    const std::vector<QString> codes = frmPref::Pictogrammes_Exemple();
    // Methanol's own pictograms: flammable, toxic, health hazard.
    EXPECT_EQ(codes, (std::vector<QString>{QStringLiteral("sgh2"), QStringLiteral("sgh6"), QStringLiteral("sgh8")}));
    // The program's precedence rules, applied to the sample as to a label, keep every one of
    // them and ask nothing (GHS07 beside GHS06 would be taken away).
    Pictogrammes.fill(QString());
    for (size_t i = 0; i < codes.size(); ++i) {
        // GHS pictograms take the places from 6 on. They are added one at a time, with the rules
        // run on the place just filled, so each newcomer is weighed against those already there.
        Pictogrammes[6 + i] = codes[i];
        PrioritePictogrammes(int(6 + i));
    }
    for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(Pictogrammes[6 + i], codes[i]);
    EXPECT_TRUE(Scripts().messages.empty());
    // The counterpart: beside sgh6, sgh7 must be taken away. It shows that the rules do act, so
    // the check above did not pass merely because they do nothing.
    Pictogrammes.fill(QString());
    Pictogrammes[6] = QStringLiteral("sgh6");
    Pictogrammes[7] = QStringLiteral("sgh7");
    PrioritePictogrammes(7);
    EXPECT_TRUE(Pictogrammes[7].isEmpty());
    // The array is global, so it is left empty for whatever runs next.
    Pictogrammes.fill(QString());
}
