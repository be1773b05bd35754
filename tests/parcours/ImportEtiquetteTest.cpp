// From a spreadsheet to the label. A supplier's workbook (.xlsx written by openpyxl) lists
// three substances with their numbers, statements, pictograms and classes, and one whose name
// is 2,000 characters long; beside it a copy cut short in transit. The user opens the
// substance table (Ctrl+T) and its import: the damaged workbook is told and changes nothing;
// the good one is imported with the columns mapped by hand. The long name is copied onto a
// label and saved; then cyclohexane is looked up by its name from the main window and comes
// onto the label with its classes, pictograms and statements. Saved, opened again, compared.
#include "Parcours.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/ListesFichiers.h"
#include "platform/MaskedEdit.h"
#include "platform/ini.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "substances/Regles_Transfert.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"
#include "substances/frmImportXLS.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The supplier's workbook: the columns of the substance table up to the formula, then the
// hazard statements, pictograms and classes (which the user maps by hand), one substance a row.
const char* const kScriptClasseur = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Substances"
ws.append(["Substance", "N° CAS", "N° Index", "N° CE", "N° ONU", "RTECS", "Formule",
           "Mentions de danger", "Pictogrammes", "Classes CLP"])
ws.append(["Acétonitrile", "75-05-8", "608-001-00-3", "200-835-2", 1648, None, "C2H3N",
           "H225 H332 H312 H302 H319", "SGH2 SGH7",
           "Flam. Liq. 2; Acute Tox. 4 (Inhalation); Acute Tox. 4 (Dermal); Acute Tox. 4 (Oral); Eye Irrit. 2"])
ws.append(["Cyclohexane", "110-82-7", "601-017-00-1", "203-806-2", 1145, "GU6300000", "C6H12",
           "H225 H304 H315 H336 H410", "SGH2 SGH7 SGH8 SGH9",
           "Flam. Liq. 2; Asp. Tox. 1; Skin Irrit. 2; STOT SE 3 - Somnol.; Aquatic Acute 1; Aquatic Chronic 1"])
ws.append(["Hydroxyde de sodium", "1310-73-2", "011-002-00-6", "215-185-5", 1823, None, "NaOH",
           "H314", "SGH5", "Skin Corr. 1A"])
ws.append(["Polymère " + "x" * 1991, "9002-88-4", None, None, None, None, None, None, None, None])
wb.save(sys.argv[1])
print("ok")
)PY";

// The name as the import stores it: as the sheet writes it.
const QString kLong = QStringLiteral("Polymère ") + QString(1991, u'x');

}  // namespace

class ImportEtiquetteTest : public ParcoursUtilisateur {
protected:
    void TearDown() override {
        frmCAS::unload();
        ParcoursUtilisateur::TearDown();
    }
    // A file of the import dialog's list clicked with the mouse.
    static void cliquerFichier(frmImportXLS& d, const QString& nom) {
        for (int i = 0; i < d.flbXLS->ListCount(); ++i)
            if (d.flbXLS->FileName(i) == nom) {
                QListWidgetItem* item = d.flbXLS->item(i);
                QTest::mouseClick(d.flbXLS->viewport(), Qt::LeftButton, {}, d.flbXLS->visualItemRect(item).center());
                return;
            }
        ADD_FAILURE() << nom.toStdString() << " is not in the list";
    }
    // The mapping of row `ligne` set to entry `entree` of the drop-down list: the cell
    // clicked, the entry chosen, Return.
    static void associer(frmImportXLS& d, int ligne, int entree) {
        d.flgGrid->setRow(ligne);
        d.flgGrid->setCol(1);
        emit d.flgGrid->Click();
        ASSERT_FALSE(d.cboGrid->isHidden()) << ligne;
        d.cboGrid->setCurrentIndex(entree);
        QTest::keyClick(d.cboGrid, Qt::Key_Return);
        EXPECT_TRUE(d.cboGrid->isHidden());
    }
    bool coche(int liste, const QString& code) const {
        const int k = int(Codes_Liste(liste).indexOf(code));
        return k >= 0 && f->lstS[size_t(liste)]->Selected(k);
    }
    QStringList classesCochees() const {
        QStringList c;
        for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n)
            if (f->tvwClasses->Checked(n)) {
                const QString code = Code_Noeud_Enregistre(f->tvwClasses->Text(n));
                if (!code.isEmpty()) c << code;
            }
        c.sort();
        return c;
    }
};

TEST_F(ImportEtiquetteTest, WorkbookImportedThenASubstanceLookedUpOntoTheLabelWithItsClasses) {
    const QString classeur = stockage_ + QStringLiteral("Fournisseur 2026.xlsx");
    const QString script = ecrireFichier(QStringLiteral("classeur.py"), kScriptClasseur);
    QDir().mkpath(stockage_);
    ASSERT_EQ(executer(QStringLiteral("/usr/bin/python3"), {script, classeur}), QStringLiteral("ok\n")) << "python3-openpyxl";
    ASSERT_TRUE(QFileInfo::exists(classeur));
    const QByteArray octets = lireOctets(classeur);
    // The copy cut short in transit.
    const QString abime = stockage_ + QStringLiteral("Fournisseur 2026 (copie).xlsx");
    {
        QFile a(abime);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(octets.left(octets.size() / 2));
    }
    lancer();
    const QString table = donnees_ + QStringLiteral("DataSubs.sbs");
    const QByteArray tableVide = lireOctets(table);
    dialogues().messages.clear();

    // ---- The damaged workbook: told, the table as it was.
    pendantFenetre("frmCAS", [&](QDialog& d) {
        auto& c = static_cast<frmCAS&>(d);
        pendantFenetre("frmImportXLS", [&](QDialog& i) {
            auto& x = static_cast<frmImportXLS&>(i);
            EXPECT_EQ(x.dibPluvex->Path() + u'/', stockage_);
            ASSERT_EQ(x.flbXLS->ListCount(), 2);
            cliquerFichier(x, QFileInfo(abime).fileName());
            // Told at once; nothing to import from it.
            EXPECT_EQ(dialogues().messages.size(), 1u);
            EXPECT_FALSE(x.cmdStart->isEnabled());
            cliquer(x.cmdCancel);
        });
        cliquer(c.cmdXLS);
        ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().textes().front().toStdString();
        const QString avis = dialogues().messages.back().texte;
        EXPECT_TRUE(avis.startsWith(QStringLiteral("Le fichier Fournisseur 2026 (copie).xlsx ne peut pas être lu"))) << avis.toStdString();
        EXPECT_TRUE(avis.contains(QStringLiteral("endommagé"))) << avis.toStdString();
        EXPECT_EQ(lireOctets(table), tableVide);

        // ---- The good one, its last three columns mapped by hand.
        dialogues().messages.clear();
        pendantFenetre("frmImportXLS", [&](QDialog& i) {
            auto& x = static_cast<frmImportXLS&>(i);
            cliquerFichier(x, QFileInfo(classeur).fileName());
            EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
            EXPECT_EQ(x.flgGrid->TextMatrix(1, 1), QStringLiteral("Colonne A : Substance"));
            EXPECT_EQ(x.flgGrid->TextMatrix(7, 1), QStringLiteral("Colonne G : Formule"));
            for (int ligne : {8, 9, 10}) associer(x, ligne, 0);
            associer(x, 16, 8);    // Mention Danger <- H
            associer(x, 18, 9);    // Pictogrammes <- I
            associer(x, 19, 10);   // Classes de danger SGH <- J
            EXPECT_EQ(x.flgGrid->TextMatrix(19, 1), QStringLiteral("Colonne J : Classes CLP"));
            cliquer(x.cmdStart);
        });
        cliquer(c.cmdXLS);
        // One report at the end, with nothing left unread.
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Fichier Fournisseur 2026.xlsx : 4 lignes de données lues (lignes 2 à 5 de la "
                                                                "feuille) ; 4 substances ajoutées."));
        EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
        dialogues().messages.clear();
        ASSERT_EQ(c.fgdCAS->Rows(), 5);
        EXPECT_EQ(c.lblNbrRow->text(), QStringLiteral("Nombre de substances enregistrées :  4"));

        // ---- The long name found by its start and copied onto the label.
        taper(c.txtSub, QStringLiteral("polym"));
        ASSERT_EQ(c.fgdCAS->TextMatrix(c.fgdCAS->Row(), 1), QStringLiteral("9002-88-4"));
        EXPECT_EQ(c.fgdCAS->TextMatrix(c.fgdCAS->Row(), 0).size(), 2000);
        cliquerCellule(c.fgdCAS, c.fgdCAS->Row(), 1);
        EXPECT_EQ(c.txtName[0]->text().size(), 2000);
        cliquer(c.cmdCopy);
    });
    raccourci(Qt::Key_T);
    ASSERT_EQ(fenetresAttendues_, 0);

    // The table holds the four substances, their names as the import writes them.
    const LectureTable lue = Lire_Table(table);
    ASSERT_EQ(lue.contenu.enregistrements.size(), 4u);
    EXPECT_TRUE(lue.contenu.avertissements.empty());
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(table, QStringLiteral("cyclohexane"), QStringLiteral("CAS")), QStringLiteral("110-82-7"));
    EXPECT_EQ(IniFile::lire(table, QStringLiteral("cyclohexane"), QStringLiteral("ClasseSGH")),
              QStringLiteral("Flam. Liq. 2; Asp. Tox. 1; Skin Irrit. 2; STOT SE 3 - Somnol.; Aquatic Acute 1; Aquatic Chronic 1"));
    EXPECT_EQ(IniFile::lire(table, QStringLiteral("Acétonitrile"), QStringLiteral("ONU")), QStringLiteral("1648"));

    // ---- The label of the long name: the product box keeps what it can hold; saving works.
    const QString produit = f->txtName[0]->toPlainText();
    EXPECT_TRUE(kLong.startsWith(produit)) << produit.left(40).toStdString();
    EXPECT_FALSE(produit.isEmpty());
    dialogues().messages.clear();
    f->Mnu_Save->trigger();
    EXPECT_FALSE(modifie()) << dialogues().textes().size();
    const QString fichierLong = Chemin_Stockage + Fichier_Etiquette;
    EXPECT_TRUE(QFileInfo::exists(fichierLong)) << Fichier_Etiquette.size();
    EXPECT_LE(QFile::encodeName(Fichier_Etiquette).size(), 255);
    // Opened again, the label shows the name it was saved with.
    rouvrirEtComparer(fichierLong);
    EXPECT_EQ(f->txtName[0]->toPlainText(), produit);

    // ---- Cyclohexane looked up by its name from a new label.
    f->Mnu_New->trigger();
    f->sstKordavin->setCurrentIndex(1);
    taper(f->txtName[0], QStringLiteral("Cyclohexane"));
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    cliquer(f->cmdSearch[0]);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Sélection substance"));
    EXPECT_EQ(classesCochees(), (QStringList{QStringLiteral("Aquatic Acute 1"), QStringLiteral("Aquatic Chronic 1"),
                                             QStringLiteral("Asp. Tox. 1"), QStringLiteral("Flam. Liq. 2"),
                                             QStringLiteral("STOT SE 3"), QStringLiteral("STOT SE 3 - Somnol."),
                                             QStringLiteral("Skin Irrit. 2")}));
    QStringList pictos;
    for (int p = 6; p < 12; ++p)
        if (!Pictogrammes[size_t(p)].isEmpty()) pictos << Pictogrammes[size_t(p)].toUpper();
    pictos.sort();
    EXPECT_EQ(pictos, (QStringList{"SGH2", "SGH7", "SGH8", "SGH9"}));
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
    for (const char* h : {"H225", "H304", "H315", "H336", "H410"}) {
        int L = 0, k = 0;
        ASSERT_TRUE(Item_Du_Code(QString::fromLatin1(h), L, k)) << h;
        EXPECT_TRUE(f->lstS[size_t(L)]->Selected(k)) << h;
    }
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("110-82-7"));
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("C6H12"));
    const QStringList avant = classesCochees();
    f->Mnu_Save->trigger();
    const QString fichier = stockage_ + QStringLiteral("Cyclohexane.sgh");
    ASSERT_TRUE(QFileInfo::exists(fichier));

    rouvrirEtComparer(fichier);
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Cyclohexane"));
    EXPECT_EQ(classesCochees(), avant);
    EXPECT_TRUE(questions_.empty());
}
