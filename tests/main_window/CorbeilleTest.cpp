// The label recycle bin: labels and their pictures go to the desktop's trash, the recent
// files follow, the label being edited stays, failures keep what belongs to the label.
#include "FenetresShell.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Origine_Fichier.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "platform/ListesFichiers.h"
#include "shell_services/frmCorbeille.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace ConfigUtilisateur;

// Drives the recycle bin window against real files and checks the disk, the trash, the recent file
// settings and the menu after the click. A test starts the program, creates labels with their
// pictures, builds the window, selects names in its list, queues the answer to the coming question
// and then calls cmdKill_Click. The answers and the recorded messages live in Scripts(), so an
// answer must be queued before the click that asks for it. Labels must exist before the window is
// built, since the tests use its list without refreshing it.
class CorbeilleTest : public FenetresShellTest {
protected:
    // A label file in the storage folder with its picture, entered in the recent files.
    QString etiquette(const QString& nom) {
        const QString chemin = Chemin_Stockage + nom;
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Substance]\r\nNom=essai\r\n");
        f.close();
        QDir().mkpath(Chemin_BMP);
        QFile image(Chemin_Image_Etiquette(nom));
        EXPECT_TRUE(image.open(QIODevice::WriteOnly));
        image.write("BM");
        image.close();
        // Update_MROF takes no argument and enters the label named by the global
        // Fichier_Etiquette, so the name is swapped in for the call and put back. Without the
        // restore, the new label would count as the one being edited and the bin would refuse it.
        const QString avant = Fichier_Etiquette;
        Fichier_Etiquette = nom;
        Update_MROF();
        Fichier_Etiquette = avant;
        return chemin;
    }
    // Sets the state of each row, not just the wanted ones, so a selection left by an earlier call
    // is cleared. A name absent from the list is ignored silently.
    static void choisir(frmCorbeille& c, const QStringList& noms) {
        for (int i = 0; i < c.flbETQ->ListCount(); ++i) c.flbETQ->setSelected(i, noms.contains(c.flbETQ->FileName(i)));
    }
    QStringList recents() const {
        QStringList r;
        // Reads the 15 possible entries, then drops only the empty ones at the end. A gap between
        // two entries stays as an empty string, so a removal that fails to close up the list makes
        // the comparison fail.
        for (int n = 1; n <= 15; ++n) r << reglage(FichiersEtiquettes, CleFichierRecent(n));
        while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        return r;
    }
};

TEST_F(CorbeilleTest, LabelsAndPicturesGoToTheTrashAndLeaveTheRecentFiles) {
    frmKordavin* f = demarrer();
    const QString a = etiquette(QStringLiteral("Acétone.sgh"));
    const QString b = etiquette(QStringLiteral("Benzène.sgh"));
    ecrireFichier(QStringLiteral("autre.txt"), "x");
    QFile::copy(a, Chemin_Stockage + QStringLiteral("notes.txt"));
    // A picture of another kind keeps its place.
    ecrireFichier(QStringLiteral("garde.png"), "x");
    QFile::copy(chemin(QStringLiteral("garde.png")), Chemin_BMP + QStringLiteral("Acétone.png"));
    // The latest label entered comes first: Acétone then Benzène gives {b, a}.
    ASSERT_EQ(recents(), (QStringList{b, a}));

    frmCorbeille c;
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Supprimer un fichier"));
    EXPECT_EQ(c.dlbETQ->Path(), Chemin_Liste(Chemin_Stockage));
    ASSERT_EQ(c.flbETQ->ListCount(), 2);   // only "*.sgh"
    captureEcran(&c, QStringLiteral("corbeille"));

    Scripts().messages.clear();
    // Nothing is selected yet, so the click must end with a single message and no question; no
    // answer is queued here.
    c.cmdKill_Click();
    ASSERT_EQ(Scripts().messages.size(), 1u);
    EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Aucun fichier n'est sélectionné"));

    choisir(c, {QStringLiteral("Acétone.sgh"), QStringLiteral("Benzène.sgh")});
    Scripts().reponses.push_back(vbYes);
    c.cmdKill_Click();
    EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Suppression fichier"));
    for (const QString& p : {a, b, Chemin_Image_Etiquette(QStringLiteral("Acétone.sgh")), Chemin_Image_Etiquette(QStringLiteral("Benzène.sgh"))}) {
        SCOPED_TRACE(p.toStdString());
        // Both checks are needed: a file deleted outright would pass the first and fail the
        // second.
        EXPECT_FALSE(QFileInfo::exists(p));
        EXPECT_TRUE(dansCorbeille(p));
    }
    EXPECT_TRUE(QFileInfo::exists(Chemin_BMP + QStringLiteral("Acétone.png")));
    EXPECT_EQ(c.flbETQ->ListCount(), 0);
    EXPECT_TRUE(recents().isEmpty());
    // With no recent file left, entry 1 stays visible as a disabled title.
    EXPECT_EQ(f->Mnu_FileSave[1]->text(), QStringLiteral("Liste des fichiers récents"));
    EXPECT_FALSE(f->Mnu_FileSave[1]->isEnabled());
    EXPECT_TRUE(f->Mnu_FileSave[1]->isVisible());

    Scripts().messages.clear();
    c.cmdKill_Click();
    EXPECT_EQ(Scripts().messages.back().texte, QStringLiteral("Il n'y a aucun fichier à supprimer dans ce répertoire."));
}

TEST_F(CorbeilleTest, TheLabelBeingEditedIsRefusedAndTheOthersGo) {
    demarrer();
    const QString enCours = etiquette(QStringLiteral("Eau.sgh"));
    const QString autre = etiquette(QStringLiteral("Sel.sgh"));
    // Set after the labels are created, because etiquette() puts the former name back.
    Fichier_Etiquette = QStringLiteral("Eau.sgh");
    frmCorbeille c;
    choisir(c, {QStringLiteral("Eau.sgh"), QStringLiteral("Sel.sgh")});
    Scripts().reponses.push_back(vbYes);
    c.cmdKill_Click();
    // The refusal is the first message, ahead of the question about Sel.sgh that the queued vbYes
    // answers.
    EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Impossible de supprimer le fichier Eau.sgh.\r\nCe fichier est en cours de consultation."));
    EXPECT_TRUE(QFileInfo::exists(enCours));
    EXPECT_TRUE(QFileInfo::exists(Chemin_Image_Etiquette(QStringLiteral("Eau.sgh"))));
    EXPECT_TRUE(dansCorbeille(autre));
    // The list was Sel, Eau; only Sel leaves it.
    EXPECT_EQ(recents(), QStringList{enCours});

    // A file of the same name in another folder is refused too; alone, no question follows.
    const QString ailleurs = ecrireFichier(QStringLiteral("ailleurs/Eau.sgh"), "x");
    c.dlbETQ->setPath(chemin(QStringLiteral("ailleurs")));
    ASSERT_EQ(c.flbETQ->ListCount(), 1);
    choisir(c, {QStringLiteral("Eau.sgh")});
    c.cmdKill_Click();
    EXPECT_TRUE(QFileInfo::exists(ailleurs));
}

TEST_F(CorbeilleTest, RefusedQuestionOrFailedTrashKeepsPictureAndRecentEntry) {
    demarrer();
    const QString a = etiquette(QStringLiteral("Argon.sgh"));
    const QString b = etiquette(QStringLiteral("Bore.sgh"));
    const QString image = Chemin_Image_Etiquette(QStringLiteral("Argon.sgh"));
    frmCorbeille c;
    choisir(c, {QStringLiteral("Argon.sgh"), QStringLiteral("Bore.sgh")});
    Scripts().reponses.push_back(vbNo);
    c.cmdKill_Click();
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b) && QFileInfo::exists(image));
    EXPECT_EQ(recents().size(), 2);
    EXPECT_TRUE(corbeille().isEmpty());

    // Argon vanished since the list was read: its picture and recent entry stay.
    ASSERT_TRUE(QFile::remove(a));
    Scripts().reponses.push_back(vbYes);
    // The selection made before the refused question is still in force, and the list still shows
    // Argon although its file is gone. One click therefore covers a failure and a success: the
    // message names Argon alone, and the recent files go from Bore, Argon to Argon.
    c.cmdKill_Click();
    const auto& dernier = Scripts().messages.back();
    EXPECT_EQ(dernier.icone(), vbExclamation);
    EXPECT_TRUE(dernier.texte.contains(a));
    EXPECT_FALSE(dernier.texte.contains(b));
    EXPECT_TRUE(QFileInfo::exists(image));
    EXPECT_EQ(recents(), QStringList{a});
    EXPECT_TRUE(dansCorbeille(b));
}

TEST_F(CorbeilleTest, MenuCommandOpensTheBinBesideHiddenFloatingWindow) {
    frmKordavin* f = demarrer();
    bool vu = false;
    // Set before the command, as it runs while the dialog is open. The flag proves that it ran;
    // otherwise the visibility check inside could be skipped unnoticed.
    script_ = [&](QDialog& d) {
        vu = d.objectName() == QLatin1String("frmCorbeille");
        EXPECT_FALSE(frmEtiquette::instance()->isVisible());
    };
    f->Mnu_Kill_Click();
    EXPECT_TRUE(vu);
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
}

// The picture "BMP/eau.bmp" last written for a label "eau" of another folder stays when the
// label "eau" of the storage folder goes to the trash; one written for the label itself goes.
TEST_F(CorbeilleTest, ThePictureOfAnotherLabelOfTheSameNameStays) {
    demarrer();
    const QString autre = Chemin_Stockage + QStringLiteral("autre/eau.sgh");
    for (const bool aLAutre : {true, false}) {
        SCOPED_TRACE(aLAutre ? "written for the other label" : "written for this label");
        const QString ici = etiquette(QStringLiteral("eau.sgh"));
        const QString image = Chemin_Image_Etiquette(QStringLiteral("eau.sgh"));
        QDir().mkpath(Chemin_Stockage + QStringLiteral("autre"));
        // On the second pass the copy from the first is still there and QFile::copy does not
        // overwrite, so the call fails and the earlier file serves again.
        QFile::copy(ici, autre);
        ASSERT_TRUE(Noter_Etiquette_Du_Fichier(image, aLAutre ? autre : ici));
        frmCorbeille c;
        choisir(c, {QStringLiteral("eau.sgh")});
        Scripts().reponses.push_back(vbYes);
        c.cmdKill_Click();
        EXPECT_FALSE(QFileInfo::exists(ici));
        // The picture must survive exactly when it was noted for the other label: true on the
        // first pass, false on the second.
        EXPECT_EQ(QFileInfo::exists(image), aLAutre);
        // Removes the picture kept by the first pass, so that the second starts without it.
        QFile::remove(image);
    }
}
