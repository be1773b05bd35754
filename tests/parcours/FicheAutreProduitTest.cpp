// The data sheet of the product on the label, never another's: a product looked up from the
// substance table, its sheet opened and closed, then the product emptied ("Tout effacer", or
// a new label) and another product looked up by its name: the editor builds the second
// product's sheet as it does for a new label (its name in 1.1, its own section 15 choices from
// the table, nothing typed for the first), and the label saved holds no trace of the first.
#include "DisquePlein.h"
#include "ParcoursFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kGamma = QStringLiteral("produit gamma");
const QString kDelta = QStringLiteral("produit delta");

QStringList rubriquesCochees(const frmFDS& e) {
    QStringList c;
    for (const ListeCoches* l : e.lstICPE) c << ParcoursFDSTest::codesCoches(l);
    return c;
}

}  // namespace

class FicheAutreProduitTest : public ParcoursFDSTest {
protected:
    // Two products of the substance table, each with its occupational-disease tables and
    // classified-installation rubrics.
    static constexpr const char* kTable = "[produit gamma]\r\nCAS=64-17-5\r\nTMP=4\r\nICPE=4331\r\n"
                                          "[produit delta]\r\nCAS=67-64-1\r\nTMP=84\r\nICPE=4330\r\n";
    QString ecrireTable() {
        const QString t = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"), kTable);
        IniFile::viderCache();
        return t;
    }
    // The product's name typed on the "Substance" tab and looked up with the search button
    // beside it, its record copied onto the label.
    void chercher(const QString& nom) {
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], nom);
        dialogues().messages.clear();
        dialogues().reponses = {vbYes};
        cliquer(f->cmdSearch[0]);
        ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().textes().back().toStdString();
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Sélection substance"));
        ASSERT_EQ(f->txtName[0]->toPlainText(), nom);
    }
};

// The tester's road, on both ways of emptying the product: the first product's sheet opened,
// something typed into it and closed (its choices kept by the label); the product emptied;
// the second looked up. Its sheet names it, ticks its own choices and holds nothing typed for
// the first; the label saved under its name keeps what its sheet shows.
TEST_F(FicheAutreProduitTest, AfterTheProductIsEmptiedTheSheetIsTheNextProducts) {
    struct Cas {
        const char* nom;
        std::function<void()> vider;
        bool ancienne = false;  // the label keeps gamma as its previous name: its deletion offered
    };
    const std::vector<Cas> cas = {
        {"Tout effacer", [this] { cliquer(f->cmdRAZProd); }, true},
        {"Nouveau",
         [this] {
             // The sheet's closing saved it into the label, not the label file: the question
             // of saving is answered No.
             dialogues().reponses = {vbNo};
             f->Mnu_New->trigger();
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString table = ecrireTable();
        lancer();
        chercher(kGamma);
        editer([&](frmFDS& e) {
            EXPECT_EQ(e.txtSec1[0]->Text(), kGamma);
            EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("4")});
            EXPECT_EQ(rubriquesCochees(e), QStringList{QStringLiteral("4331")});
            taper(e.txtSec1[5], QStringLiteral("01 45 42 59 59"));
            // An exposure limit of the product itself, stored as it is typed.
            montrerVLE(e);
            saisirCellule(e.fgdVLE, e.txtVLE, 0, 0, QStringLiteral("Belgique"));
            ASSERT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("Belgique"));
        });
        dialogues().messages.clear();
        c.vider();
        ASSERT_TRUE(f->txtName[0]->toPlainText().isEmpty());
        chercher(kDelta);
        EXPECT_EQ(Fichier_Etiquette, kDelta + QStringLiteral(".sgh"));
        editer([&](frmFDS& e) {
            EXPECT_EQ(e.txtSec1[0]->Text(), kDelta);
            EXPECT_EQ(e.txtSec1[5]->Text(), QString());
            EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("84")});
            EXPECT_EQ(rubriquesCochees(e), QStringList{QStringLiteral("4330")});
            montrerVLE(e);
            EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QString());
        });
        // Neither product's record of the substance table took the other's choices.
        EXPECT_EQ(lireOctets(table), QByteArray(kTable));
        dialogues().messages.clear();
        if (c.ancienne) dialogues().reponses = {vbNo};
        raccourci(Qt::Key_S);
        const QString fichier = stockage_ + kDelta + QStringLiteral(".sgh");
        ASSERT_TRUE(QFile::exists(fichier));
        EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec1_0")), kDelta);
        EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("TMP")), QStringLiteral("84"));
        EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), QString());
        EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Pays0")), QString());
        quitter();
        QFile::remove(fichier);
        QFile::remove(stockage_ + kGamma + QStringLiteral(".sgh"));
    }
}

// The sheet set aside by "Tout effacer" is the product's as long as the label names it: the
// saved label emptied and its product typed again keeps its sheet (letter case aside); emptied
// and saved at once under another product's name, that label holds no sheet, and the first
// label's file keeps its own.
TEST_F(FicheAutreProduitTest, AnEmptiedProductTypedAgainKeepsItsSheet) {
    const QString table = ecrireTable();
    const QString telephone = QStringLiteral("01 45 42 59 59");
    const QString gamma = stockage_ + kGamma + QStringLiteral(".sgh");
    lancer();
    chercher(kGamma);
    editer([&](frmFDS& e) { taper(e.txtSec1[5], telephone); });
    raccourci(Qt::Key_S);
    ASSERT_EQ(valeur(gamma, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), telephone);

    // Emptied, then the same product typed again (another case): its sheet, its choices.
    cliquer(f->cmdRAZProd);
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], QStringLiteral("Produit Gamma"));
    editer([&](frmFDS& e) {
        // Section 1.1 shows the name as typed now, the one the sheet publishes.
        EXPECT_EQ(e.txtSec1[0]->Text(), QStringLiteral("Produit Gamma"));
        EXPECT_EQ(e.txtSec1[5]->Text(), telephone);
        EXPECT_EQ(codesCoches(e.lstTMP), QStringList{QStringLiteral("4")});
    });
    EXPECT_EQ(lireOctets(table), QByteArray(kTable));

    // The label of that name saved (its own file, spelled otherwise: the same file), emptied,
    // another product's name typed and saved at once with Ctrl+S: the new label has no sheet;
    // the first keeps its own.
    raccourci(Qt::Key_S);
    EXPECT_FALSE(QFile::exists(stockage_ + QStringLiteral("Produit Gamma.sgh")));
    const QString premier = gamma;
    ASSERT_EQ(valeur(premier, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), telephone);
    cliquer(f->cmdRAZProd);
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kDelta);
    dialogues().messages.clear();
    // A new name: the old label offered for deletion, "Non".
    dialogues().reponses = {vbNo};
    raccourci(Qt::Key_S);
    const QString delta = stockage_ + kDelta + QStringLiteral(".sgh");
    ASSERT_TRUE(QFile::exists(delta)) << (dialogues().messages.empty() ? "" : textesMessages().back().toStdString());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette")));
    EXPECT_FALSE(lireEtiquette(delta).count(QStringLiteral("FDS")));
    EXPECT_EQ(valeur(premier, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), telephone);
    EXPECT_EQ(valeur(gamma, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), telephone);

    // Emptied again and the first label's name typed (not opened): the editor's opening saves
    // over that label's file after "Oui" to replacing it, and the file keeps its own sheet,
    // shown in the editor.
    cliquer(f->cmdRAZProd);
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], QStringLiteral("Produit Gamma"));
    dialogues().reponses = {vbYes};
    editer([&](frmFDS& e) { EXPECT_EQ(e.txtSec1[5]->Text(), telephone); });
    EXPECT_EQ(valeur(premier, QStringLiteral("FDS"), QStringLiteral("Sec1_5")), telephone);
    EXPECT_FALSE(lireEtiquette(delta).count(QStringLiteral("FDS")));
    quitter();
}

// The sheet set aside cannot be taken out of the working document (the temporary folder's disk
// full): the save is refused and told, and the sheet stays set aside, so that the next save,
// once the disk has room, still leaves it out of the other product's label.
TEST_F(FicheAutreProduitTest, ASheetThatCannotBeDroppedIsNeverSavedUnderAnotherProduct) {
    ecrireTable();
    lancer();
    chercher(kGamma);
    editer([&](frmFDS& e) { taper(e.txtSec1[5], QStringLiteral("01 45 42 59 59")); });
    cliquer(f->cmdRAZProd);
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], kDelta);
    const QString delta = stockage_ + kDelta + QStringLiteral(".sgh");
    dialogues().messages.clear();
    // The editor saved the label as gamma: the new name offers the old label's deletion ("Non").
    const QString suppression = QStringLiteral("Souhaitez-vous supprimer l'ancienne étiquette");
    dialogues().reponses = {vbNo};
    {
        DisquePlein plein(64);
        raccourci(Qt::Key_S);
    }
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(suppression)) << dialogues().messages[0].texte.toStdString();
    EXPECT_TRUE(dialogues().messages[1].texte.startsWith(QStringLiteral("L'étiquette n'a pas pu être enregistrée")))
        << dialogues().messages[1].texte.toStdString();
    EXPECT_FALSE(QFile::exists(delta));
    EXPECT_TRUE(modifie());
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    raccourci(Qt::Key_S);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(suppression)) << dialogues().messages[0].texte.toStdString();
    ASSERT_TRUE(QFile::exists(delta));
    EXPECT_FALSE(lireEtiquette(delta).count(QStringLiteral("FDS")));
    quitter();
}
