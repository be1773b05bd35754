// The supplier tab of the main window: the supplier book file, its list, the logo and the
// brackets of the supplier's name.
#include "FenetrePrincipale.h"
#include "LecturesRatees.h"

#include "document/Etat.h"
#include "document/modFournisseur.h"
#include "document/modINI.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// The no-break space stands for a line break in the book and in the list, since a section header
// and a value each have to fit on one line. A name typed as "ACME" and "Lyon" on two lines is
// stored as a single text with this character between them.
const QString kA0 = QString(QChar(0x00A0));

// The rows of the list, in the list's order.
QStringList Entrees(const frmKordavin* f) {
    QStringList l;
    for (int i = 0; i < f->lsbFournisseur->count(); ++i) l << f->lsbFournisseur->item(i)->text();
    return l;
}

// Clicks the entry of that name in the list.
void Choisir(frmKordavin* f, const QString& nom) {
    // The name has to match exactly one row, so a duplicate entry fails here as well as a missing
    // one. A failed ASSERT leaves this helper but not the test that called it, which goes on with
    // whatever entry was current before.
    const auto items = f->lsbFournisseur->findItems(nom, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << nom.toStdString();
    const QRect r = f->lsbFournisseur->visualItemRect(items[0]);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list widget. A real click also runs the list's own mouse handling, which setting the
    // current row from code would bypass.
    QTest::mouseClick(f->lsbFournisseur->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(f->lsbFournisseur->currentItem(), items[0]);
}

}  // namespace

class FournisseurTest : public FenetrePrincipaleTest {
protected:
    // The path is joined without a separator, so donnees_ has to end with one. Tests that write
    // the book beforehand reach the same file through its path under "home/", and both spellings
    // must keep naming the same place.
    QString livre() const { return donnees_ + QStringLiteral("Kordavin_Fournisseur.fbq"); }

    // A picture file of the given size in the temporary folder.
    QString image(const QString& nom, int largeur, int hauteur) const {
        QImage img(largeur, hauteur, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels until it is filled. The extension in the name
        // picks the format that save writes.
        img.fill(Qt::darkGreen);
        const QString p = chemin(nom);
        EXPECT_TRUE(img.save(p));
        return p;
    }

    // Chooses a logo file through the preview's click and the scripted open dialog.
    void choisirLogo(frmKordavin* f, const QString& fichier) {
        // The answer is queued before the click because the dialog asks for it while the click is
        // being handled. An empty string plays the user's Cancel.
        dialogues().fichiers.push_back(fichier);
        QTest::mouseClick(f->picLogo, Qt::LeftButton);
    }

    // Focus changes and typed keys reach a box as they would for a user when its window is shown
    // and active and its tab is in front. Tests that type or that leave a box start here; those
    // that set texts directly can use demarrer.
    frmKordavin* demarrerVisible() {
        frmKordavin* f = demarrer();
        f->show();
        QApplication::setActiveWindow(f);
        f->sstKordavin->setCurrentIndex(0);
        return f;
    }
};

TEST_F(FournisseurTest, FirstStartLeavesAnEmptyBookAndAnEmptyList) {
    // The book is created during the start itself: nothing is saved here, yet the file exists
    // afterwards with zero bytes and no message is shown.
    frmKordavin* f = demarrer();
    EXPECT_EQ(f->lsbFournisseur->count(), 0);
    ASSERT_TRUE(QFile::exists(livre()));
    EXPECT_TRUE(lireOctets(livre()).isEmpty());
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(FournisseurTest, ABookThatCannotBeReadIsReportedAndTheListKept) {
    // A folder where the book should be.
    QDir().mkpath(livre());
    // The folder has to be in place before the start, because the start is what reads the book and
    // shows the message.
    frmKordavin* f = demarrer();
    // The count is asserted, not merely expected, so that the test stops before it indexes an
    // empty message list.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Erreur lors de la lecture. Code : 75. Description : Erreur d'accès au chemin/fichier"));
    EXPECT_EQ(dialogues().messages[0].style, vbOKOnly);
    EXPECT_EQ(f->lsbFournisseur->count(), 0);
}

TEST_F(FournisseurTest, SupplierGoesThroughTheBookFileAndComesBackInAFreshWindow) {
    const QString logo = image(QStringLiteral("logo acme.png"), 120, 60);
    frmKordavin* f = demarrerVisible();
    f->txtFabricant->setFocus();
    // The blanks around the name, and those around the address lines below, are there to be
    // trimmed by the save. The name comes out as "ACME" and "Lyon" joined by the no-break space.
    // In the address the blank before the line break goes too, and the final line break leaves no
    // separator at the end.
    QTest::keyClicks(f->txtFabricant, QStringLiteral("  ACME"));
    QTest::keyClick(f->txtFabricant, Qt::Key_Return);
    QTest::keyClicks(f->txtFabricant, QStringLiteral("Lyon  "));
    f->txtAdresse->setPlainText(QStringLiteral(" 12 rue des Fleurs \n69000 Lyon\n"));
    f->sldLogo->setValue(-30);
    choisirLogo(f, logo);
    EXPECT_EQ(Chemin_Logo, logo);
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    EXPECT_TRUE(dialogues().messages.empty());

    // The file as the Windows version writes it: Windows-1252, CR LF, Chr(160) for the line breaks.
    const QByteArray attendu = encodeCp1252(QStringLiteral("[ACME") + kA0 + QStringLiteral("Lyon]\r\nRépertoire logo=") + logo +
                                            QStringLiteral("\r\nTaille logo=-30\r\nAdresse fournisseur=12 rue des Fleurs") + kA0 +
                                            QStringLiteral("69000 Lyon\r\n"));
    // The comparison is byte for byte, so it fixes the order of the keys (logo path, size,
    // address), the line ends and the encoding as well as the values.
    EXPECT_EQ(lireOctets(livre()), attendu);
    EXPECT_EQ(Entrees(f), QStringList{QStringLiteral("ACME") + kA0 + QStringLiteral("Lyon")});

    // "Effacer" empties the fields and keeps the book.
    QTest::mouseClick(f->cmdFab_Clear, Qt::LeftButton);
    EXPECT_TRUE(f->txtFabricant->toPlainText().isEmpty());
    EXPECT_TRUE(f->txtAdresse->toPlainText().isEmpty());
    EXPECT_FALSE(f->picLogoHidden->HasPicture());
    EXPECT_TRUE(Chemin_Logo.isEmpty());
    EXPECT_EQ(lireOctets(livre()), attendu);

    frmKordavin::unload();
    // Without this, the second window could be served from what the first one left in memory, and
    // the checks below would say nothing about the file on disk.
    IniFile::viderCache();
    f = demarrerVisible();
    ASSERT_EQ(f->lsbFournisseur->count(), 1);
    Choisir(f, QStringLiteral("ACME") + kA0 + QStringLiteral("Lyon"));
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("ACME\nLyon"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("12 rue des Fleurs\n69000 Lyon"));
    EXPECT_EQ(f->sldLogo->value(), -30);
    EXPECT_EQ(Chemin_Logo, logo);
    ASSERT_TRUE(f->picLogoHidden->HasPicture());
    // The hidden picture keeps the file's full 120 x 60 pixels, while the visible preview is
    // scaled to its box.
    EXPECT_EQ(f->picLogoHidden->Picture().size(), QSize(120, 60));
    EXPECT_TRUE(dialogues().messages.empty());

    // Saving under the same name replaces logo, size and address; still one entry.
    QTest::mouseClick(f->cmdKillLogo, Qt::LeftButton);
    f->sldLogo->setValue(40);
    f->txtAdresse->setPlainText(QStringLiteral("Paris"));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    // Removing the logo leaves its key in the section with an empty value, so the old path does
    // not survive the second save.
    EXPECT_EQ(lireOctets(livre()), encodeCp1252(QStringLiteral("[ACME") + kA0 +
                                                QStringLiteral("Lyon]\r\nRépertoire logo=\r\nTaille logo=40\r\nAdresse fournisseur=Paris\r\n")));
    EXPECT_EQ(f->lsbFournisseur->count(), 1);
}

TEST_F(FournisseurTest, BracketsOfANameCannotBreakTheBook) {
    frmKordavin* f = demarrer();
    // Each text goes into both the name and the address. `section` is what the name must become in
    // the book; the address is expected back exactly as in `saisi`, brackets included, because a
    // bracket after the equals sign cannot be taken for a header.
    struct Cas {
        const char* saisi;
        const char* section;
    };
    // The third name needs care when edited: \xC2\xA0 is the no-break space in UTF-8, and a hex
    // escape swallows every hex digit that follows it. It ends properly here because the "S" of
    // "Site" is not one; a letter from A to F would become part of the escape.
    const Cas cas[] = {
        {"[x]", "(x)"},
        {"AC]ME", "AC)ME"},
        {"Lab [Nord]\nSite [2]", "Lab (Nord)\xC2\xA0Site (2)"},
    };
    for (const Cas& c : cas) {
        f->txtFabricant->setPlainText(QString::fromUtf8(c.saisi));
        f->txtAdresse->setPlainText(QString::fromUtf8(c.saisi));
        QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    }
    EXPECT_TRUE(dialogues().messages.empty());
    IniFile::viderCache();
    QStringList attendus;
    for (const Cas& c : cas) attendus << QString::fromUtf8(c.section);
    // The sections come in the order of the file, which is the order of the saves above, whereas
    // the list further down is sorted.
    EXPECT_EQ(IniFile::sections(livre()), attendus);
    // Brackets and other signs before the letters, as a reader's list puts them.
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("(x)"), QStringLiteral("AC)ME"), QString::fromUtf8(cas[2].section)}));

    // Each entry loads back with its own address and can be deleted alone.
    for (const Cas& c : cas) {
        const QString section = QString::fromUtf8(c.section);
        Choisir(f, section);
        EXPECT_EQ(f->txtAdresse->toPlainText(), QString::fromUtf8(c.saisi));
        // The deletion asks for confirmation during the click, so the answer has to be waiting
        // before it.
        dialogues().reponses.push_back(vbYes);
        QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
        EXPECT_TRUE(f->lsbFournisseur->findItems(section, Qt::MatchExactly).isEmpty());
        IniFile::viderCache();
        EXPECT_FALSE(IniFile::sections(livre()).contains(section));
    }
    EXPECT_EQ(f->lsbFournisseur->count(), 0);
}

TEST_F(FournisseurTest, BracketsTurnIntoParenthesesWhenTheNameOrAddressIsLeft) {
    frmKordavin* f = demarrerVisible();
    for (QPlainTextEdit* boite : {f->txtFabricant, f->txtAdresse}) {
        boite->setFocus();
        QTest::keyClicks(boite, QStringLiteral("[Nord] ]x["));
        // Moving the focus to another control is what triggers the replacement. The button is not
        // clicked, so the texts are not cleared.
        f->cmdFab_Clear->setFocus();
        QApplication::processEvents();
        // Each bracket is replaced on its own, without looking for its partner: the unpaired "]x["
        // becomes ")x(".
        EXPECT_EQ(boite->toPlainText(), QStringLiteral("(Nord) )x(")) << boite->objectName().toStdString();
        // After the ten typed characters the cursor stood at the end. Position 0 shows that the
        // whole text was set again, which puts the cursor back at the start.
        EXPECT_EQ(boite->textCursor().position(), 0);
    }
    // Typing marks the label changed; leaving a box without brackets changes nothing.
    for (QPlainTextEdit* boite : {f->txtFabricant, f->txtAdresse}) {
        boite->setFocus();
        // The caption is put back without its asterisk, so that an asterisk found afterwards can
        // come only from the step in between. It is done once the box has the focus, and the box
        // now holds parentheses, so leaving it has nothing to replace.
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        f->cmdFab_Clear->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(f->Caption().endsWith(QStringLiteral("*")));
        boite->setFocus();
        QTest::keyClicks(boite, QStringLiteral("x"));
        EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *"))) << boite->objectName().toStdString();
    }
}

TEST_F(FournisseurTest, SuppliersAreListedInFrenchOrder) {
    // Letters first, case and accents aside: not "Zinc", "acide", "Éts Martin" (character codes).
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Kordavin_Fournisseur.fbq"),
                  "[Zinc]\r\nAdresse fournisseur=Lille\r\n[\xC9ts Martin]\r\nAdresse fournisseur=Paris\r\n"
                  "[acide]\r\nAdresse fournisseur=Lyon\r\n");
    // The file is written before the start because the start fills the list from it. Its bytes are
    // Windows-1252, where \xC9 is "É".
    frmKordavin* f = demarrer();
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("acide"), QStringLiteral("Éts Martin"), QStringLiteral("Zinc")}));
    // A supplier saved afterwards takes its place in that order.
    f->txtFabricant->setPlainText(QStringLiteral("éther Lab"));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    // With accents and case aside, "éther" comes before "Éts" because "h" precedes "s". By
    // character codes the small "é" would come after the capital "É", and both after "Zinc".
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("acide"), QStringLiteral("éther Lab"), QStringLiteral("Éts Martin"),
                                       QStringLiteral("Zinc")}));
    Choisir(f, QStringLiteral("Éts Martin"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("Paris"));
}

TEST_F(FournisseurTest, BookOfAnOlderVersionWithABrokenHeaderStillLoadsAndDeletes) {
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Kordavin_Fournisseur.fbq"),
                  "[AC]ME]\r\nR\xE9pertoire logo=\r\nTaille logo=5\r\nAdresse fournisseur=Lyon\r\n"
                  "[Brelvane]\r\nTaille logo=0\r\nAdresse fournisseur=Paris\r\n");
    frmKordavin* f = demarrer();
    // The header "[AC]ME]" is read up to its first closing bracket, which gives the name "AC".
    // Deletion has to find the section by that same shortened name, or the entry could be listed
    // but not removed.
    EXPECT_EQ(Entrees(f), (QStringList{QStringLiteral("AC"), QStringLiteral("Brelvane")}));
    Choisir(f, QStringLiteral("AC"));
    EXPECT_EQ(f->txtAdresse->toPlainText(), QStringLiteral("Lyon"));
    EXPECT_EQ(f->sldLogo->value(), 5);
    dialogues().reponses.push_back(vbYes);
    QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
    EXPECT_EQ(Entrees(f), QStringList{QStringLiteral("Brelvane")});
    // The three keys under the broken header go with it, and the section that follows stays
    // unchanged to the byte.
    EXPECT_EQ(lireOctets(livre()), QByteArray("[Brelvane]\r\nTaille logo=0\r\nAdresse fournisseur=Paris\r\n"));
    // The chosen supplier is gone from the fields, and so is its logo path.
    EXPECT_TRUE(f->txtFabricant->toPlainText().isEmpty());
    EXPECT_TRUE(Chemin_Logo.isEmpty());
}

TEST_F(FournisseurTest, DeleteAsksFirstAndRefusesWithoutAChosenEntry) {
    frmKordavin* f = demarrer();
    const QString titre = QStringLiteral("Kordavin - Supprimer un fournisseur");
    // The list is still empty, and that is reported ahead of the missing choice. The three clicks
    // on this button walk through the refusals in turn: no supplier at all, none chosen, and the
    // user's No.
    QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Il n'y a actuellement aucun fournisseur dans votre liste."));
    EXPECT_EQ(dialogues().messages[0].titre, titre);

    f->txtFabricant->setPlainText(QStringLiteral("ACME"));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    const QByteArray avant = lireOctets(livre());
    // Saving adds the entry without selecting it, so a deletion straight after a save is refused.
    QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].texte, QStringLiteral("Aucun fournisseur n'a été sélectionné dans la liste."));

    Choisir(f, QStringLiteral("ACME"));
    dialogues().reponses.push_back(vbNo);
    QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 3u);
    EXPECT_EQ(dialogues().messages[2].texte, QStringLiteral("Etes-vous sûr de vouloir supprimer ce fournisseur de la liste."));
    EXPECT_EQ(dialogues().messages[2].style, vbYesNo + vbInformation);
    EXPECT_EQ(lireOctets(livre()), avant);
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("ACME"));
}

TEST_F(FournisseurTest, SavingWithoutANameStoresNothing) {
    frmKordavin* f = demarrer();
    // A name of blanks and a line break counts as no name once trimmed. The address is filled in
    // to show that it is not enough for a save.
    f->txtFabricant->setPlainText(QStringLiteral(" \n "));
    f->txtAdresse->setPlainText(QStringLiteral("Lyon"));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrement fournisseur"));
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Aucun nom de fournisseur saisi.\r\nVeuillez compléter le(s) champ(s) manquant(s)."));
    EXPECT_TRUE(lireOctets(livre()).isEmpty());
}

TEST_F(FournisseurTest, AReadOnlyBookIsReportedAndLeftAsItWas) {
    frmKordavin* f = demarrer();
    f->txtFabricant->setPlainText(QStringLiteral("ACME"));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    const QByteArray avant = lireOctets(livre());
    // The permissions are taken away after the first save, which needs a writable book and
    // provides the entry to delete later.
    QFile::setPermissions(livre(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    f->txtFabricant->setPlainText(QStringLiteral("Brelvane"));
    QTest::mouseClick(f->cmdFab_Save, Qt::LeftButton);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Enregistrement fournisseur"));
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le fournisseur n'a pas pu être enregistré")));
    // The list must not show a supplier that the book did not take.
    EXPECT_EQ(Entrees(f), QStringList{QStringLiteral("ACME")});

    Choisir(f, QStringLiteral("ACME"));
    dialogues().reponses.push_back(vbYes);
    QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
    // The messages are, in order, the refused save, the deletion's question and the deletion's
    // failure.
    ASSERT_EQ(dialogues().messages.size(), 3u);
    EXPECT_EQ(dialogues().messages[2].titre, QStringLiteral("Kordavin - Supprimer un fournisseur"));
    EXPECT_TRUE(dialogues().messages[2].texte.startsWith(QStringLiteral("Le fournisseur n'a pas pu être supprimé")));
    // Nothing deleted, nothing emptied.
    EXPECT_EQ(lireOctets(livre()), avant);
    EXPECT_EQ(Entrees(f), QStringList{QStringLiteral("ACME")});
    // The box held "Brelvane" after the refused save, so "ACME" here was loaded by the click on
    // the entry and then left alone by the failed deletion.
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("ACME"));
}

// Deleting a supplier rewrites the whole book from what was read: a book whose reading fails
// or stops short (a failing disk, a file cut by another program) is left as it is and the
// deletion is told with the read's error, never a book cut to what was read.
TEST_F(FournisseurTest, ABookReadShortOrWithAnErrorIsNotRewrittenByADeletion) {
    frmKordavin* f = demarrer();
    for (const LectureRatee& c : kLecturesRatees) {
        SCOPED_TRACE(c.quoi);
        ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Kordavin_Fournisseur.fbq"),
                      "[ACME]\r\nTaille logo=5\r\nAdresse fournisseur=Lyon\r\n"
                      "[Brelvane]\r\nTaille logo=0\r\nAdresse fournisseur=Paris\r\n");
        // The window is shared by all the cases, so the list is filled again from the sound book
        // before each one.
        Liste_Fournisseurs();
        ASSERT_EQ(Entrees(f), (QStringList{QStringLiteral("ACME"), QStringLiteral("Brelvane")}));
        // The supplier is chosen while the book can still be read, so that the deletion alone
        // meets the failing read.
        Choisir(f, QStringLiteral("ACME"));
        c.lier(livre());
        // The book is now a symbolic link, and its target is noted before the deletion. A rewrite
        // that put a new file in the book's place would turn the link into a plain file, which the
        // two link checks below would show.
        const QString cible = QFileInfo(livre()).symLinkTarget();
        // Messages of the earlier cases are dropped, so the two counted below are this deletion's
        // question and its error.
        dialogues().messages.clear();
        dialogues().reponses.push_back(vbYes);
        QTest::mouseClick(f->cmdFab_Kill, Qt::LeftButton);
        ASSERT_EQ(dialogues().messages.size(), 2u);
        const auto& m = dialogues().messages[1];
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Supprimer un fournisseur"));
        EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Le fournisseur n'a pas pu être supprimé"))) << m.texte.toStdString();
        EXPECT_TRUE(m.texte.contains(QStringLiteral("Erreur lors de la lecture. Code : "))) << m.texte.toStdString();
        EXPECT_TRUE(QFileInfo(livre()).isSymLink());
        EXPECT_EQ(QFileInfo(livre()).symLinkTarget(), cible);
        // Nothing emptied: the supplier is still there to try again.
        EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("ACME"));
        // This removes the link and not what it points to. The next case then writes a real file
        // instead of writing through the link.
        QFile::remove(livre());
    }
}

TEST_F(FournisseurTest, AFileThatIsNoPictureLeavesTheLogoAsItWas) {
    const QString bon = image(QStringLiteral("bon.png"), 40, 20);
    // The extension and the first two letters are those of a bitmap, but the rest cannot be
    // decoded, so the file is refused for its content and not for its name.
    const QString mauvais = ecrireFichier(QStringLiteral("faux.bmp"), QByteArray("BM not a picture at all"));
    frmKordavin* f = demarrer();
    choisirLogo(f, bon);
    ASSERT_EQ(Chemin_Logo, bon);
    const QPixmap avant = f->picLogo->Picture();
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));

    choisirLogo(f, mauvais);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur chargement"));
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier ") + mauvais +
                                                 QStringLiteral("\r\nne contient pas une image lisible.\r\nLe logo n'a pas été changé."));
    EXPECT_EQ(Chemin_Logo, bon);
    EXPECT_EQ(f->picLogoHidden->Picture().size(), QSize(40, 20));
    // An equal cache key means the preview still holds the very same pixmap. A repaint with an
    // identical result would pass a size check but not this one.
    EXPECT_EQ(f->picLogo->Picture().cacheKey(), avant.cacheKey());
    EXPECT_FALSE(f->Caption().endsWith(QStringLiteral("*")));

    // Cancel changes nothing and shows nothing.
    choisirLogo(f, QString());
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(Chemin_Logo, bon);
}

TEST_F(FournisseurTest, ASupplierWhoseLogoIsMissingOrUnreadableLoadsWithoutIt) {
    const QString mauvais = ecrireFichier(QStringLiteral("faux.jpg"), QByteArray(64, 'x'));
    const QString absent = chemin(QStringLiteral("parti.bmp"));
    // Both suppliers are written with a logo path alone, without size or address, so they also
    // have to load with those keys absent.
    ASSERT_TRUE(EcrireINI(livre(), QStringLiteral("Absent"), QStringLiteral("Répertoire logo"), absent));
    ASSERT_TRUE(EcrireINI(livre(), QStringLiteral("Illisible"), QStringLiteral("Répertoire logo"), mauvais));
    frmKordavin* f = demarrer();
    // A good logo is loaded first, so that the empty hidden picture checked below shows that
    // choosing a supplier removes the previous one.
    choisirLogo(f, image(QStringLiteral("bon.png"), 40, 20));

    // A moved file keeps its path: the message of the older versions.
    Choisir(f, QStringLiteral("Absent"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Le fichier ") + absent +
                  QStringLiteral("\r\ncontenant le logo de la société n'est plus dans le dossier d'installation.\r\n"
                                 "L'image ne sera donc pas chargée."));
    EXPECT_EQ(dialogues().messages[0].style, vbInformation);
    EXPECT_EQ(Chemin_Logo, absent);
    EXPECT_FALSE(f->picLogoHidden->HasPicture());

    // A file that is there but is no picture is reported and not kept.
    Choisir(f, QStringLiteral("Illisible"));
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[1].titre, QStringLiteral("Kordavin - Erreur sur chargement"));
    EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("ne contient pas une image lisible.")));
    EXPECT_TRUE(Chemin_Logo.isEmpty());
    EXPECT_FALSE(f->picLogoHidden->HasPicture());
    EXPECT_EQ(f->txtFabricant->toPlainText(), QStringLiteral("Illisible"));
}

TEST_F(FournisseurTest, PreviewKeepsTheLogoProportionsWithinItsDesignWidth) {
    frmKordavin* f = demarrer();
    // At 15 twips to the pixel, 1995 / 15 = 133 and 1035 / 15 = 69.
    const QSize depart(133, 69);  // 1995 x 1035 twips
    EXPECT_EQ(f->picLogo->size(), depart);

    // Twice as wide as high: full width, half as high.
    choisirLogo(f, image(QStringLiteral("large.png"), 400, 200));
    // The width is the limit: 200 x 133 / 400 = 66.5, rounded up to 67.
    EXPECT_EQ(f->picLogo->size(), QSize(133, 67));
    // A tall logo next keeps the lowered height.
    choisirLogo(f, image(QStringLiteral("haut.png"), 50, 100));
    // The height is the limit now, and it is the 67 left by the previous logo, not the 69 of the
    // start: 50 x 67 / 100 = 33.5, rounded up to 34. The result therefore depends on the order in
    // which the logos are chosen.
    EXPECT_EQ(f->picLogo->size(), QSize(34, 67));
    EXPECT_EQ(f->picLogo->Picture().size(), QSize(34, 67));

    // Moving the slider repaints the preview and marks the label changed.
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
    f->sldLogo->setValue(20);
    // The slider changes the logo's size value and not the dimensions of the preview.
    EXPECT_EQ(f->picLogo->size(), QSize(34, 67));
    EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(" - *")));

    QTest::mouseClick(f->cmdKillLogo, Qt::LeftButton);
    // Removing the logo is what brings the full starting size back, undoing the height lowered by
    // the wide picture.
    EXPECT_EQ(f->picLogo->size(), depart);
    EXPECT_FALSE(f->picLogo->HasPicture());
    EXPECT_FALSE(f->picLogoHidden->HasPicture());
    EXPECT_TRUE(Chemin_Logo.isEmpty());
    EXPECT_EQ(f->sldLogo->minimum(), -95);
    EXPECT_EQ(f->sldLogo->maximum(), 95);
}
