// The spreadsheet import driven as a user: the substance window's import button, the dialog's
// file list and mapping, the grid and "DataSubs.sbs" afterwards, and the files and failures
// that must leave the table byte for byte.
#include "KordavinTest.h"
#include "Communs.h"
#include "DisquePlein.h"

#include "document/Etat.h"
#include "GrilleDefilee.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/ListesFichiers.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/ini.h"
#include "substances/Importer_XLS.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"
#include "substances/frmImportXLS.h"
#include "main_window/frmKordavin.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QProgressBar>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QTimer>
#include <QToolButton>

namespace {
}  // namespace

class ImportTableur : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        table_ = donnees_ + QStringLiteral("DataSubs.sbs");
        QFile::remove(table_);
        EXPECT_TRUE(QFile::copy(fixture(QStringLiteral("substances/DataSubs.sbs")), table_));
        QFile::setPermissions(table_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        IniFile::viderCache();
        frmCAS::instance()->show();
    }
    void TearDown() override {
        frmCAS::unload();
        KordavinTest::TearDown();
    }
    // Copies a workbook into the storage folder, where the dialog opens.
    QString deposer(const QString& nom, const QString& sous = QString()) {
        const QString cible = stockage_ + (sous.isEmpty() ? nom : sous);
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(classeur(nom), cible));
        return cible;
    }
    // Clicks a file of the dialog's list.
    static void cliquerFichier(frmImportXLS& d, const QString& nom) {
        for (int i = 0; i < d.flbXLS->ListCount(); ++i) d.flbXLS->setSelected(i, d.flbXLS->FileName(i) == nom);
        d.flbXLS_Click();
    }
    // Chooses entry `entree` of the list for mapping row `ligne`, then leaves the list.
    static void choisir(frmImportXLS& d, int ligne, int entree) {
        d.flgGrid->setRow(ligne);
        d.flgGrid->setCol(1);
        d.flgGrid_Click();
        ASSERT_FALSE(d.cboGrid->isHidden());
        d.cboGrid->setCurrentIndex(entree);
        d.cboGrid_LostFocus();
        EXPECT_TRUE(d.cboGrid->isHidden());
    }
    std::vector<QString> sections() const {
        std::vector<QString> n;
        for (const auto& e : Lire_Table(table_).contenu.enregistrements) n.push_back(e.nom);
        return n;
    }
    QString valeur(const QString& section, const QString& cle) const {
        IniFile::viderCache();
        return IniFile::lire(table_, section, cle);
    }
    int ligneGrille(const QString& nom) const {
        const GrilleTable* g = frmCAS::instance()->fgdCAS;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == nom) return r;
        return -1;
    }
    QString table_;
};

TEST_F(ImportTableur, BoutonOuvreLeDialogueDansLeDossierDeStockage) {
    deposer(QStringLiteral("import50.xlsx"));
    deposer(QStringLiteral("import50.xls"));
    QFile::copy(classeur(QStringLiteral("texte.xlsx")), stockage_ + QStringLiteral("notes.txt"));
    QString titre, dossier;
    QStringList fichiers;
    bool demarrageActif = true;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmImportXLS*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        titre = d->windowTitle();
        dossier = d->dibPluvex->Path();
        for (int i = 0; i < d->flbXLS->ListCount(); ++i) fichiers << d->flbXLS->FileName(i);
        demarrageActif = d->cmdStart->isEnabled();
        d->cmdCancel->click();
    });
    frmCAS::instance()->cmdXLS->click();
    EXPECT_EQ(titre, QStringLiteral("Importation d'un fichier Excel"));
    EXPECT_EQ(dossier + u'/', stockage_);
    EXPECT_EQ(fichiers, (QStringList{QStringLiteral("import50.xls"), QStringLiteral("import50.xlsx")}));
    EXPECT_FALSE(demarrageActif);
    // "Fermer" imports nothing.
    EXPECT_EQ(sections().size(), 12u);
}

TEST_F(ImportTableur, TitresDeLaGrilleDeCorrespondanceRestentVisiblesQuandElleDefile) {
    deposer(QStringLiteral("import50.xlsx"));
    frmImportXLS d(frmCAS::instance());
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    cliquerFichier(d, QStringLiteral("import50.xlsx"));
    Grille* g = d.flgGrid;
    auto titres = [g] { return Bandeau_Titres(g); };
    const QImage avant = titres();
    // The wheel turned over the grid, as a person scrolls it.
    Tourner_Molette(g, 3);
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(titres(), avant);
    const QPoint surTitre(g->columnViewportPosition(1) + 20, 3);
    EXPECT_EQ(g->indexAt(surTitre).row(), 0);
    // A mapping cell opens the list; a click on the title row, still in place, closes it.
    const int r = g->rowAt(g->viewport()->height() / 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->model()->index(r, 1)).center());
    ASSERT_FALSE(d.cboGrid->isHidden());
    EXPECT_GE(d.cboGrid->mapTo(&d, QPoint(0, 0)).y(), g->mapTo(&d, QPoint(0, g->viewport()->y() + g->rowHeight(0))).y());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, surTitre);
    EXPECT_TRUE(d.cboGrid->isHidden());
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Colonne correspondante dans le fichier Excel"));
}

TEST_F(ImportTableur, CorrespondanceParDefautPuisColonneChoisie) {
    deposer(QStringLiteral("import50.xlsx"));
    {
        frmImportXLS d(frmCAS::instance());
        ASSERT_EQ(d.flgGrid->Rows(), 22);
        EXPECT_EQ(d.flgGrid->TextMatrix(1, 0), QStringLiteral("SUBSTANCE"));
        EXPECT_EQ(d.flgGrid->TextMatrix(21, 0), QStringLiteral("VLE (en ppm)"));
        cliquerFichier(d, QStringLiteral("import50.xlsx"));
        EXPECT_TRUE(d.cmdStart->isEnabled());
        ASSERT_EQ(d.cboGrid->count(), 9);
        EXPECT_EQ(d.cboGrid->currentText(), QStringLiteral("(aucune colonne)"));
        EXPECT_EQ(d.flgGrid->TextMatrix(1, 1), QStringLiteral("Colonne A : Substance"));
        EXPECT_EQ(d.flgGrid->TextMatrix(3, 1), QStringLiteral("Colonne C : N° Index"));
        // Titles merged over E and F: E holds the text, F is empty.
        EXPECT_EQ(d.flgGrid->TextMatrix(5, 1), QStringLiteral("Colonne E : Formule"));
        EXPECT_EQ(d.flgGrid->TextMatrix(6, 1), QStringLiteral("Colonne F : "));
        EXPECT_EQ(d.flgGrid->TextMatrix(9, 1), QString());
        d.cmdStart_Click();
    }
    // One report at the end: the rows read and the substances written, nothing else to say.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Fichier import50.xlsx : 50 lignes de données lues (lignes 2 à 51 de la feuille) ; 50 substances ajoutées."));
    EXPECT_EQ(dialogues().messages[0].icone(), vbInformation);
    dialogues().messages.clear();
    EXPECT_EQ(sections().size(), 62u);
    // Section names as the sheet writes them, accents and letter case kept; brackets become
    // parentheses; key "CE" from the INDEX column; blanks around a number trimmed; numbers
    // with a decimal comma.
    EXPECT_EQ(valeur(QStringLiteral("Acétone 0"), QStringLiteral("CAS")), QStringLiteral("64-17-0"));
    EXPECT_EQ(valeur(QStringLiteral("Acétone 0"), QStringLiteral("CE")), QStringLiteral("603-002-00-0"));
    EXPECT_EQ(valeur(QStringLiteral("Acétone 0"), QStringLiteral("EINECS")), QStringLiteral("50-00-0"));
    EXPECT_EQ(valeur(QStringLiteral("Éthanol 1"), QStringLiteral("RTECS")), QStringLiteral("46,08"));
    EXPECT_EQ(valeur(QStringLiteral("Acide (2-3) benzoïque 3"), QStringLiteral("CAS")), QStringLiteral("64-17-3"));
    EXPECT_EQ(valeur(QStringLiteral("Méthanol 4"), QStringLiteral("ONU")), QStringLiteral("C2H6O"));
    EXPECT_EQ(valeur(QStringLiteral("Œstradiol 2"), QStringLiteral("MasseMol")), QStringLiteral("0.79"));   // a text cell
    EXPECT_EQ(valeur(QStringLiteral("Éthanol 1"), QStringLiteral("MasseMol")), QStringLiteral("0,79"));
    EXPECT_EQ(valeur(QStringLiteral("Acétone 0"), QStringLiteral("ONU")), QString());   // empty cell: " " written
    EXPECT_TRUE(IniFile::existe(table_, QStringLiteral("Acétone 0"), QStringLiteral("ONU")));
    // A hidden row is imported like the others.
    EXPECT_EQ(valeur(QStringLiteral("Acide (2-3) benzoïque 8"), QStringLiteral("CAS")), QStringLiteral("64-17-8"));
    // The grid is the file: one row per section, names as stored, the count label follows.
    GrilleTable* g = frmCAS::instance()->fgdCAS;
    EXPECT_EQ(g->Rows(), 63);
    EXPECT_GT(ligneGrille(QStringLiteral("Acétone 0")), 0);
    EXPECT_EQ(ligneGrille(QStringLiteral("acetone 0")), -1);
    EXPECT_EQ(g->TextMatrix(ligneGrille(QStringLiteral("Acétone 0")), 2), QStringLiteral("603-002-00-0"));
    EXPECT_TRUE(frmCAS::instance()->lblNbrRow->text().contains(QStringLiteral("62")));

    // The same sheet as .xls, "CAS" from column D, the INDEX row set to "(aucune colonne)".
    deposer(QStringLiteral("import50.xls"));
    {
        frmImportXLS d(frmCAS::instance());
        cliquerFichier(d, QStringLiteral("import50.xls"));
        choisir(d, 2, 4);
        EXPECT_EQ(d.flgGrid->TextMatrix(2, 1), QStringLiteral("Colonne D : Autre CAS"));
        choisir(d, 3, 0);
        // Clicking a cell that names column D opens the list on that entry.
        d.flgGrid->setRow(2);
        d.flgGrid->setCol(1);
        d.flgGrid_Click();
        EXPECT_EQ(d.cboGrid->currentIndex(), 4);
        // A cell holding "(aucune colonne)" opens the list on its previous choice.
        d.cboGrid_LostFocus();
        d.flgGrid->setRow(3);
        d.flgGrid->setCol(1);
        d.flgGrid_Click();
        EXPECT_EQ(d.cboGrid->currentIndex(), 4);
        d.cboGrid->setCurrentIndex(0);
        d.cboGrid_KeyDown();   // a key commits the list's text
        EXPECT_EQ(d.flgGrid->TextMatrix(3, 1), QStringLiteral("(aucune colonne)"));
        d.flgGrid->setRow(2);
        d.flgGrid->setCol(1);
        d.flgGrid_Click();
        // Starting while the list is open commits its text first.
        d.cboGrid->setCurrentIndex(4);
        d.cmdStart_Click();
    }
    EXPECT_EQ(sections().size(), 62u);   // the same names: no new section, no double
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Fichier import50.xls : 50 lignes de données lues (lignes 2 à 51 de la "
                                                            "feuille) ; 50 substances déjà inscrites mises à jour."));
    EXPECT_EQ(valeur(QStringLiteral("Acétone 5"), QStringLiteral("CAS")), QStringLiteral("50-00-5"));
    // The index number written by the first import stays: the row was not mapped.
    EXPECT_EQ(valeur(QStringLiteral("Acétone 5"), QStringLiteral("CE")), QStringLiteral("603-002-00-5"));
    EXPECT_EQ(g->Rows(), 63);
}

namespace {

// One turn of the wheel over a widget, as the mouse gives it (120 = one notch).
void tourner(QWidget* cible, int delta) {
    const QPoint p(cible->width() / 2, cible->height() / 2);
    QWheelEvent e(p, cible->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cible, &e);
}

// A click with the mouse on a mapping cell.
void cliquerCellule(frmImportXLS& d, int ligne) {
    const QRect r = d.flgGrid->visualItemRect(d.flgGrid->item(ligne, 1));
    QTest::mouseClick(d.flgGrid->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

// The wheel never changes a mapping: over the list laid on a cell it scrolls the grid and
// hides the list as a click elsewhere does, over the grid it scrolls it, and the hidden list
// takes no turn that a later click would commit.
TEST_F(ImportTableur, LaMoletteNeChangeAucuneCorrespondance) {
    deposer(QStringLiteral("import50.xlsx"));
    frmImportXLS d(frmCAS::instance());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    cliquerFichier(d, QStringLiteral("import50.xlsx"));
    const QStringList parDefaut = d.Correspondances();
    ASSERT_EQ(parDefaut[1], QStringLiteral("Colonne B : N° CAS"));
    QScrollBar* defilement = d.flgGrid->verticalScrollBar();
    ASSERT_GT(defilement->maximum(), 0) << "the grid must be able to scroll";

    // Over the list open on a cell: the grid scrolls, the list hides, the mapping stays.
    cliquerCellule(d, 2);
    ASSERT_TRUE(d.cboGrid->isVisible());
    ASSERT_EQ(d.cboGrid->currentText(), QStringLiteral("Colonne B : N° CAS"));
    tourner(d.cboGrid, -120);
    EXPECT_TRUE(d.cboGrid->isHidden());
    EXPECT_GT(defilement->value(), 0);
    EXPECT_EQ(d.Correspondances(), parDefaut);

    // Over the grid, the list open: the same.
    defilement->setValue(0);
    cliquerCellule(d, 4);
    ASSERT_TRUE(d.cboGrid->isVisible());
    tourner(d.flgGrid->viewport(), -120);
    EXPECT_TRUE(d.cboGrid->isHidden());
    EXPECT_GT(defilement->value(), 0);
    tourner(d.flgGrid->viewport(), 120);
    EXPECT_EQ(d.Correspondances(), parDefaut);

    // An entry chosen in the list is kept when the wheel then turns over it, or over the
    // grid's scroll bar, as a click elsewhere keeps it.
    for (auto [cible, delta] : {std::pair<QWidget*, int>{d.cboGrid, 120}, {defilement, -120}}) {
        SCOPED_TRACE(cible->metaObject()->className());
        defilement->setValue(0);
        cliquerCellule(d, 5);
        ASSERT_TRUE(d.cboGrid->isVisible());
        d.cboGrid->setCurrentIndex(7);   // column G, as picked from the dropped-down list
        tourner(cible, delta);
        EXPECT_TRUE(d.cboGrid->isHidden());
        if (cible == defilement) EXPECT_GT(defilement->value(), 0);
        QStringList choisies = parDefaut;
        choisies[4] = d.cboGrid->itemText(7);
        EXPECT_EQ(d.Correspondances(), choisies);
        defilement->setValue(0);
        choisir(d, 5, 5);   // back to column E
        ASSERT_EQ(d.Correspondances(), parDefaut);
    }

    // The hidden list: a row set to "(aucune colonne)", then turns of the wheel over the list;
    // a click on that row opens the list on its previous choice, which leaving commits.
    defilement->setValue(0);
    choisir(d, 3, 0);
    QStringList attendues = parDefaut;
    attendues[2] = QStringLiteral("(aucune colonne)");
    ASSERT_EQ(d.Correspondances(), attendues);
    for (int i = 0; i < 3; ++i) tourner(d.cboGrid, -120);
    EXPECT_EQ(d.cboGrid->currentIndex(), 0);
    cliquerCellule(d, 3);
    ASSERT_TRUE(d.cboGrid->isVisible());
    d.cmdCancel->setFocus();
    EXPECT_TRUE(d.cboGrid->isHidden());
    EXPECT_EQ(d.Correspondances(), attendues);
}

TEST_F(ImportTableur, NomDejaPresentGardeSesAutresCles) {
    deposer(QStringLiteral("existant.xlsx"));
    const QString classes = valeur(QStringLiteral("chloroforme"), QStringLiteral("ClasseSGH"));
    ASSERT_FALSE(classes.isEmpty());
    frmImportXLS d(frmCAS::instance());
    cliquerFichier(d, QStringLiteral("existant.xlsx"));
    choisir(d, 3, 0);   // only "SUBSTANCE" and "CAS" stay mapped
    d.cmdStart_Click();
    EXPECT_EQ(valeur(QStringLiteral("chloroforme"), QStringLiteral("FormChim")), QStringLiteral("CHCl3"));
    EXPECT_EQ(valeur(QStringLiteral("chloroforme"), QStringLiteral("ClasseSGH")), classes);
    EXPECT_EQ(valeur(QStringLiteral("chloroforme"), QStringLiteral("CE")), QStringLiteral("602-006-00-4"));
    EXPECT_EQ(valeur(QStringLiteral("chloroforme"), QStringLiteral("CAS")), QStringLiteral("67-66-3"));
    // An empty CAS cell does not erase the stored number (the name matched in another case).
    EXPECT_EQ(valeur(QStringLiteral("eau"), QStringLiteral("CAS")), QStringLiteral("7732-18-5"));
    EXPECT_EQ(valeur(QStringLiteral("eau"), QStringLiteral("FormChim")), QStringLiteral("H2O"));
    EXPECT_EQ(sections().size(), 13u);
    EXPECT_TRUE(IniFile::existe(table_, QStringLiteral("Nouvelle"), QStringLiteral("FormChim")));
}

// Names are stored as the sheet writes them: two rows whose names differ only in their accents
// ("Acétate d'éthyle", "Acetate d'ethyle") are two records; two that differ only in letter case
// ("Acide Formique", "acide formique"; "EAU", "Eau" beside the table's "eau") meet in one
// record, which takes from each column the value of the higher row, a blank cell erasing
// nothing, and the report names each group with its rows.
TEST_F(ImportTableur, LesNomsGardentAccentsEtMajusculesEtLesLignesReuniesSontNommees) {
    deposer(QStringLiteral("casse_accents.xlsx"));
    {
        frmImportXLS d(frmCAS::instance());
        cliquerFichier(d, QStringLiteral("casse_accents.xlsx"));
        ASSERT_EQ(d.flgGrid->TextMatrix(3, 1), QStringLiteral("Colonne C : N° Index"));
        d.cmdStart_Click();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages[0];
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_EQ(m.texte,
              QStringLiteral("Fichier casse_accents.xlsx : 6 lignes de données lues (lignes 2 à 7 de la feuille) ; 3 substances ajoutées, "
                             "1 substance déjà inscrite mise à jour.\r\n"
                             "Des lignes de la feuille portent le même nom, aux majuscules près : chaque groupe a été réuni dans une seule "
                             "fiche. Pour chaque colonne, la valeur de la ligne la plus haute dans la feuille est enregistrée ; une cellule "
                             "vide n'efface pas la valeur d'une autre ligne.\r\n"
                             "fiche « Acide Formique » : 2 lignes, « Acide Formique », « acide formique »\r\n"
                             "fiche « eau » : 2 lignes, « EAU », « Eau »"))
        << m.texte.toStdString();
    EXPECT_EQ(sections().size(), 15u);   // 12 and three new ones
    for (const char* nom : {"Acide Formique", "Acétate d'éthyle", "Acetate d'ethyle", "eau"})
        EXPECT_NE(ligneGrille(QString::fromUtf8(nom)), -1) << nom;
    for (const char* nom : {"acide formique", "acetate d'ethyle", "EAU", "Eau"}) EXPECT_EQ(ligneGrille(QString::fromUtf8(nom)), -1) << nom;
    EXPECT_EQ(valeur(QStringLiteral("Acide Formique"), QStringLiteral("CAS")), QStringLiteral("64-18-6"));
    EXPECT_EQ(valeur(QStringLiteral("Acide Formique"), QStringLiteral("CE")), QStringLiteral("607-001-00-0"));
    EXPECT_EQ(valeur(QStringLiteral("Acide Formique"), QStringLiteral("ONU")), QStringLiteral("1779"));
    EXPECT_EQ(valeur(QStringLiteral("Acétate d'éthyle"), QStringLiteral("CAS")), QStringLiteral("141-78-6"));
    EXPECT_EQ(valeur(QStringLiteral("Acétate d'éthyle"), QStringLiteral("CE")), QStringLiteral("607-022-00-5"));
    EXPECT_EQ(valeur(QStringLiteral("Acetate d'ethyle"), QStringLiteral("CAS")), QStringLiteral("141-78-7"));
    EXPECT_EQ(valeur(QStringLiteral("Acetate d'ethyle"), QStringLiteral("CE")), QString());
    EXPECT_EQ(valeur(QStringLiteral("eau"), QStringLiteral("CAS")), QStringLiteral("7732-18-5"));
    EXPECT_EQ(valeur(QStringLiteral("eau"), QStringLiteral("CE")), QStringLiteral("000-000-00-1"));
}

// The sheet "dangers.xlsx" (alpha H226, gamma H300, nouvelle H400) imported into `table`
// through the dialog, its second column mapped to "Mention Danger", the questions answered
// with `reponses`. The table's bytes afterwards.
QByteArray importerDangers(const QString& table, const QByteArray& avant, std::initializer_list<int> reponses);

// A record holding "Dan\x01ger=H2": the import asks once, before writing, naming that key of
// that record and no other. "Oui" writes the sheet's value in place of the damaged line (the
// record then reads sound); "Non" leaves the record byte for byte and imports the rest.
TEST_F(ImportTableur, UneLigneDeCleAbimeeSeRemplaceSurQuestion) {
    deposer(QStringLiteral("dangers.xlsx"));
    const QByteArray alpha = "[alpha]\r\nCAS=50-00-0\r\nDan\x01ger=H2\r\nPicto=SGH7\r\n";
    const QByteArray gamma = "[gamma]\r\nDanger=H1\r\n";
    const struct {
        int reponse;
        QByteArray alphaApres;
    } cas[] = {
        {vbYes, "[alpha]\r\nCAS=50-00-0\r\nDanger=H226\r\nPicto=SGH7\r\n"},
        {vbNo, alpha},
    };
    for (const auto& c : cas) {
        dialogues().messages.clear();
        const QByteArray apres = importerDangers(table_, alpha + gamma, {c.reponse});
        QStringList questions;
        for (const auto& m : dialogues().messages)
            if (m.texte.contains(QStringLiteral("Voulez-vous remplacer ces lignes ?"))) questions << m.texte;
        ASSERT_EQ(questions.size(), 1) << c.reponse;
        EXPECT_TRUE(questions[0].contains(QStringLiteral("(leur ligne est illisible) : « Danger » de la substance « alpha ».")))
            << questions[0].toStdString();
        EXPECT_FALSE(questions[0].contains(QStringLiteral("gamma")));
        EXPECT_TRUE(apres.startsWith(c.alphaApres + "[gamma]\r\nDanger=H300\r\n")) << apres.toStdString();
        EXPECT_TRUE(apres.contains("[nouvelle]\r\n"));
        const ContenuTable lu = Lire_Texte_Table(decodeDataFile(apres));
        ASSERT_FALSE(lu.enregistrements.empty());
        EXPECT_EQ(lu.enregistrements[0].degats.sain(), c.reponse == vbYes);
    }
}

// "[alpha]" whose last line lost its line end, "[beta]" on that line and beta's lines after it:
// the import of alpha's hazard statement writes alpha's own "Danger" line and no line of beta,
// asking nothing (no damaged line); beta's lines keep every byte.
TEST_F(ImportTableur, LImportNePrendPasLaFicheQuiLuiEstJointe) {
    deposer(QStringLiteral("dangers.xlsx"));
    const QByteArray beta = "ICPE=1000[beta]\r\nCAS=64-17-5\r\nDanger=H225\r\nICPE=2000\r\n";
    const QByteArray apres =
        importerDangers(table_, "[alpha]\r\nCAS=50-00-0\r\nDanger=H301\r\n" + beta + "[gamma]\r\nCAS=7732-18-5\r\n", {});
    EXPECT_TRUE(apres.startsWith("[alpha]\r\nCAS=50-00-0\r\nDanger=H226\r\n" + beta + "[gamma]\r\nCAS=7732-18-5\r\nDanger=H300\r\n"))
        << apres.toStdString();
    for (const auto& m : dialogues().messages) EXPECT_FALSE(m.texte.contains(QStringLiteral("Voulez-vous"))) << m.texte.toStdString();
}

// After the question on damaged lines, the import goes on with the hourglass until its end:
// the progress bar's last step (the rows written, before the grid is read again) is shown with
// the busy pointer, whatever the answer.
TEST_F(ImportTableur, LeSablierRevientApresLaQuestion) {
    deposer(QStringLiteral("dangers.xlsx"));
    frmKordavin* k = frmKordavin::instance();
    for (const int reponse : {vbYes, vbNo}) {
        dialogues().messages.clear();
        // At each move of the bar: how many messages were shown, and the pointer then.
        std::vector<std::pair<size_t, bool>> pas;
        const QMetaObject::Connection c = QObject::connect(k->pgbKordavin, &QProgressBar::valueChanged, [&](int) {
            const QCursor* p = QApplication::overrideCursor();
            pas.emplace_back(dialogues().messages.size(), p && p->shape() == Qt::WaitCursor);
        });
        importerDangers(table_, "[alpha]\r\nCAS=50-00-0\r\nDan\x01ger=H2\r\n[gamma]\r\nDanger=H1\r\n", {reponse});
        QObject::disconnect(c);
        ASSERT_GE(dialogues().messages.size(), 1u);
        ASSERT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("Voulez-vous remplacer ces lignes ?")));
        const auto apres = std::find_if(pas.begin(), pas.end(), [](const auto& p) { return p.first >= 1; });
        ASSERT_NE(apres, pas.end()) << reponse;
        EXPECT_TRUE(apres->second) << reponse;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A table whose record "nouvelle" is a header joined to gamma's last line by a lost line end:
// the sheet's row "nouvelle" would add a second record of that name. It is not imported and is
// named; alpha and gamma are written, the joined line and nouvelle's lines keep their bytes.
TEST_F(ImportTableur, UneLigneAuNomDUnEnTeteJointNAjouteRien) {
    deposer(QStringLiteral("dangers.xlsx"));
    const QByteArray joint = "ICPE=1[nouvelle]\r\nCAS=50-00-0\r\nICPE=2\r\n";
    dialogues().messages.clear();
    const QByteArray apres = importerDangers(table_, "[alpha]\r\nDanger=H301\r\n[gamma]\r\nCAS=7732-18-5\r\n" + joint, {});
    EXPECT_EQ(apres, "[alpha]\r\nDanger=H226\r\n[gamma]\r\nCAS=7732-18-5\r\nDanger=H300\r\n" + joint);
    const ContenuTable lu = Lire_Texte_Table(decodeDataFile(apres));
    EXPECT_EQ(std::count_if(lu.enregistrements.begin(), lu.enregistrements.end(),
                            [](const EnregistrementSubstance& e) { return e.nom == QStringLiteral("nouvelle"); }),
              1);
    bool dit = false;
    for (const auto& m : dialogues().messages)
        dit = dit || (m.texte.contains(QStringLiteral("n'ont pas été importées : « nouvelle »")) && m.texte.contains(QStringLiteral("collé")));
    EXPECT_TRUE(dit);
    EXPECT_GE(ligneGrille(QStringLiteral("nouvelle")), 1);
}

// Rows the import writes by name where the table holds that name otherwise than once by a
// sound header: written as the Parts write them (into the first record of a name standing
// twice; as a new record beside a record whose header is damaged or lacks its "]"), and told
// once at the import's end, naming the row, the header lines and what to do.
TEST_F(ImportTableur, UnNomEnDoubleOuUnEnTeteAbimeEstDitALaFinDeLImport) {
    deposer(QStringLiteral("dangers.xlsx"));
    const QByteArray alpha = "[alpha]\r\nDanger=H301\r\n";
    const QByteArray alphaEcrite = "[alpha]\r\nDanger=H226\r\n";
    const struct {
        const char* quoi;
        QByteArray avant;
        QByteArray debutApres;   // the table's first lines afterwards, as the Parts write them
        bool gammaAjoutee;       // a record "[gamma]" added at the end, the damaged one kept
        QStringList dits;        // what the message at the import's end says (empty: no such message)
    } cas[] = {
        {"nom deux fois", alpha + "[gamma]\r\nCAS=1\r\n[ALPHA]\r\nDanger=H1\r\n",
         alphaEcrite + "[gamma]\r\nCAS=1\r\nDanger=H300\r\n[ALPHA]\r\nDanger=H1\r\n", false,
         {QStringLiteral("Ces noms de substance figurent plusieurs fois dans le fichier DataSubs.sbs :\r\nalpha (2 fois)\r\n"),
          QStringLiteral("Les lignes de la feuille qui portent ces noms ont été importées dans la première fiche de chacun ; les "
                         "autres fiches de ce nom n'ont pas été modifiées."),
          QStringLiteral("Donnez un autre nom à l'une d'elles (nom modifié, puis « Enregistrer »)")}},
        {"en-tête sans ]", alpha + "[gamma\r\nCAS=1\r\n", alphaEcrite + "[gamma\r\nCAS=1\r\n", true,
         {QStringLiteral("importées comme de nouvelles fiches"),
          QStringLiteral("« gamma », à côté de la ligne 3 : [gamma (il manque le « ] » à la fin du nom)"),
          QStringLiteral("le nom figurera deux fois")}},
        {"en-tête abîmé", alpha + "[gam\x01ma]\r\nCAS=1\r\n", alphaEcrite + "[gam\x01ma]\r\nCAS=1\r\n", true,
         {QStringLiteral("« gamma », à côté de la ligne 3 : [gamma] (en-tête abîmé : des octets qui ne sont pas du texte)")}},
        // (A case the property shrank to: bytes that are no text before the "[" of a header
        // without its "]".)
        {"en-tête abîmé sans ]", alpha + "\x01[gamma\r\nCAS=1\r\n", alphaEcrite + "\x01[gamma\r\nCAS=1\r\n", true,
         {QStringLiteral("« gamma », à côté de la ligne 3 : [gamma (en-tête abîmé : des octets qui ne sont pas du texte)")}},
        {"table saine", alpha + "[gamma]\r\nCAS=1\r\n", alphaEcrite + "[gamma]\r\nCAS=1\r\nDanger=H300\r\n", false, {}},
    };
    for (const auto& c : cas) {
        dialogues().messages.clear();
        const QByteArray apres = importerDangers(table_, c.avant, {});
        EXPECT_TRUE(apres.startsWith(c.debutApres)) << c.quoi << "\n" << apres.toStdString();
        EXPECT_EQ(apres.contains("\r\n[gamma]\r\n") && !c.debutApres.contains("[gamma]"), c.gammaAjoutee) << c.quoi;
        EXPECT_TRUE(apres.contains("\r\n[nouvelle]\r\n")) << c.quoi;
        QStringList dits;
        for (const auto& m : dialogues().messages)
            if (m.texte.contains(QStringLiteral("plusieurs fois")) || m.texte.contains(QStringLiteral("nouvelles fiches"))) dits << m.texte;
        if (c.dits.isEmpty()) {
            EXPECT_TRUE(dits.isEmpty()) << c.quoi << "\n" << dits.join(u'\n').toStdString();
            continue;
        }
        ASSERT_EQ(dits.size(), 1) << c.quoi;
        for (const QString& mots : c.dits) EXPECT_TRUE(dits[0].contains(mots)) << c.quoi << "\n" << dits[0].toStdString();
        EXPECT_FALSE(dits[0].contains(QStringLiteral("nouvelle »"))) << c.quoi;
    }
}

QByteArray importerDangers(const QString& table, const QByteArray& avant, std::initializer_list<int> reponses) {
    {
        QFile f(table);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(avant);
    }
    IniFile::viderCache();
    {
        frmImportXLS d(frmCAS::instance());
        for (int i = 0; i < d.flbXLS->ListCount(); ++i) d.flbXLS->setSelected(i, d.flbXLS->FileName(i) == QStringLiteral("dangers.xlsx"));
        d.flbXLS_Click();
        // "CAS" mapped to no column, "Mention Danger" (row 16) to column B.
        for (const auto& [ligne, entree] : {std::pair{2, 0}, std::pair{16, 2}}) {
            d.flgGrid->setRow(ligne);
            d.flgGrid->setCol(1);
            d.flgGrid_Click();
            d.cboGrid->setCurrentIndex(entree);
            d.cboGrid_LostFocus();
        }
        EXPECT_EQ(d.flgGrid->TextMatrix(16, 1), QStringLiteral("Colonne B : Mention danger"));
        Scripts().reponses = reponses;
        d.cmdStart_Click();
        Scripts().reponses.clear();
    }
    QFile f(table);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST_F(ImportTableur, MauvaisFichiersNeChangentRien) {
    const QByteArray avant = lireOctets(table_);
    const std::pair<const char*, const char*> cas[] = {
        {"texte.xlsx", "ne peut pas être lu comme un classeur Excel : ce n'est pas un classeur Excel."},
        {"image.xlsx", "ce n'est pas un classeur Excel"},
        {"vide.xlsx", "le fichier est vide"},
        {"tronque.xlsx", "il est endommagé"},
        {"bombe.xlsx", "il est trop grand"},
        {"protege.xlsx", "protégé par un mot de passe"},
        {"sans_donnees.xlsx", "La feuille ne contient aucune ligne de données sous la ligne des titres."},
        {"absent.xlsx", "il n'existe pas"},
    };
    const QStringList tout = {QStringLiteral("Colonne A : x"), QStringLiteral("Colonne B : x")};
    for (const auto& [fichier, message] : cas) {
        dialogues().messages.clear();
        EXPECT_FALSE(Importer_XLS(frmCAS::instance()->fgdCAS, classeur(QString::fromLatin1(fichier)), tout)) << fichier;
        ASSERT_EQ(dialogues().messages.size(), 1u) << fichier;
        const QString texte = dialogues().messages[0].texte;
        EXPECT_TRUE(texte.contains(QString::fromUtf8(message))) << texte.toStdString();
        if (QString::fromLatin1(fichier) != QLatin1String("sans_donnees.xlsx"))
            EXPECT_TRUE(texte.startsWith(QStringLiteral("Le fichier ") + QString::fromLatin1(fichier))) << texte.toStdString();
        EXPECT_EQ(lireOctets(table_), avant) << fichier;
    }
}

// A workbook that cannot be read is told once, when it is clicked: "Importer" stays off, and
// comes back with a good workbook.
TEST_F(ImportTableur, ClasseurIllisibleDitUneFoisEtImporterResteEteint) {
    deposer(QStringLiteral("tronque.xlsx"));
    deposer(QStringLiteral("import50.xlsx"));
    const QByteArray avant = lireOctets(table_);
    frmImportXLS d(frmCAS::instance());
    cliquerFichier(d, QStringLiteral("tronque.xlsx"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("il est endommagé"))) << dialogues().messages[0].texte.toStdString();
    EXPECT_FALSE(d.cmdStart->isEnabled());
    EXPECT_EQ(lireOctets(table_), avant);
    cliquerFichier(d, QStringLiteral("import50.xlsx"));
    EXPECT_TRUE(d.cmdStart->isEnabled());
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(ImportTableur, FichierDisparuEntreLeClicEtLeDepart) {
    const QString chemin = deposer(QStringLiteral("import50.xlsx"));
    const QByteArray avant = lireOctets(table_);
    frmImportXLS d(frmCAS::instance());
    cliquerFichier(d, QStringLiteral("import50.xlsx"));
    QFile::remove(chemin);
    d.cmdStart_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le fichier import50.xlsx ne peut pas être lu")));
    EXPECT_EQ(lireOctets(table_), avant);
}

TEST_F(ImportTableur, DisquePleinLaisseLaTable) {
    deposer(QStringLiteral("import50.xlsx"));
    const QByteArray avant = lireOctets(table_);
    frmImportXLS d(frmCAS::instance());
    cliquerFichier(d, QStringLiteral("import50.xlsx"));
    {
        DisquePlein plein(rlim_t(avant.size() + 512));
        d.cmdStart_Click();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("est inchangée")));
    EXPECT_EQ(lireOctets(table_), avant);
    EXPECT_EQ(frmCAS::instance()->fgdCAS->Rows(), 13);   // the grid shows the file
}

TEST_F(ImportTableur, LignesSansNomEtColonnesEnTrop) {
    frmImportXLS d(frmCAS::instance());
    deposer(QStringLiteral("colonnes703.xlsx"));
    deposer(QStringLiteral("sans_nom.xlsx"));
    d.dibPluvex_Change();
    // No file chosen yet: told, nothing imported.
    d.cmdStart_Click();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("PLUVEX - Sélectionner un fichier"));
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Vous n'avez sélectionné aucun fichier Excel dans la liste.\r\nVeuillez en sélectionner un."));
    dialogues().messages.clear();
    cliquerFichier(d, QStringLiteral("colonnes703.xlsx"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("703 colonnes")));
    EXPECT_EQ(d.cboGrid->count(), 703);   // "(aucune colonne)" and A to ZZ
    EXPECT_EQ(d.cboGrid->itemText(702), QStringLiteral("Colonne ZZ : T702"));

    // 300 columns are all offered.
    dialogues().messages.clear();
    deposer(QStringLiteral("colonnes300.xlsx"));
    d.dibPluvex_Change();
    cliquerFichier(d, QStringLiteral("colonnes300.xlsx"));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(d.cboGrid->count(), 301);
    EXPECT_EQ(d.flgGrid->TextMatrix(21, 1), QStringLiteral("Colonne U : T21"));

    dialogues().messages.clear();
    cliquerFichier(d, QStringLiteral("sans_nom.xlsx"));
    d.cmdStart_Click();
    // In the one report at the end.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.endsWith(
        QStringLiteral("\r\n1 ligne de la feuille n'a pas de nom de substance : elle n'a pas été importée.")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(sections().size(), 12u);   // "eau" and "éthanol" were there: "Éthanol" updates the latter
    EXPECT_EQ(ligneGrille(QStringLiteral("Éthanol")), -1);
    EXPECT_EQ(valeur(QStringLiteral("éthanol"), QStringLiteral("CAS")), QStringLiteral("64-17-5"));
}

TEST_F(ImportTableur, DixMilleLignesEnUneFois) {
    const quint64 ecritures = IniFile::ecrituresDisque();
    const QStringList correspondances = {QStringLiteral("Colonne A : Substance"), QStringLiteral("Colonne B : N° CAS")};
    ASSERT_TRUE(Importer_XLS(frmCAS::instance()->fgdCAS, classeur(QStringLiteral("grand10000.xlsx")), correspondances));
    EXPECT_EQ(IniFile::ecrituresDisque() - ecritures, 1u);
    EXPECT_EQ(sections().size(), 10012u);
    EXPECT_EQ(frmCAS::instance()->fgdCAS->Rows(), 10013);
    EXPECT_EQ(valeur(QStringLiteral("Substance 09999"), QStringLiteral("CAS")), QStringLiteral("10999-99-9"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Fichier grand10000.xlsx : 10000 lignes de données lues (lignes 2 à 10001 de "
                                                            "la feuille) ; 10000 substances ajoutées."));
}

// A report on many rows stays readable: 20 rows named, the others counted.
TEST_F(ImportTableur, LeRapportNommeVingtLignesEtCompteLesAutres) {
    RapportImport rapport;
    rapport.fichier = QStringLiteral("f.xlsx");
    rapport.lues = 25;
    std::array<bool, 23> mappees{};
    mappees[0] = mappees[1] = true;
    ExamenImport examen(rapport, mappees, {});
    for (int i = 0; i < 25; ++i) {
        LigneImportee l;
        l[0] = QStringLiteral("s%1").arg(i);
        l[1] = QStringLiteral("71 -43-%1").arg(i % 10);
        examen.examiner(l, i + 2);
    }
    const QString t = Texte_Rapport_Import(rapport);
    EXPECT_EQ(t.count(QStringLiteral("ligne ")), 20) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ligne 21 « 71 -43-9 » et 5 autres."))) << t.toStdString();
}

// The same for the names that lost characters: 20 named with the name stored, the others
// counted; one alone in the singular.
TEST_F(ImportTableur, LeRapportNommeVingtNomsTronquesEtCompteLesAutres) {
    RapportImport rapport;
    rapport.fichier = QStringLiteral("f.xlsx");
    rapport.lues = 25;
    std::array<bool, 23> mappees{};
    mappees[0] = true;
    ExamenImport examen(rapport, mappees, {});
    for (int i = 0; i < 25; ++i) {
        LigneImportee l;
        l[0] = QStringLiteral("Gaz %1").arg(i);
        examen.examiner(l, i + 2, 1);
    }
    const QString t = Texte_Rapport_Import(rapport);
    EXPECT_TRUE(rapport.avertit());
    EXPECT_EQ(t.count(QStringLiteral("ligne ")), 20) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("ligne 21 « Gaz 19 » et 5 autres. Ces substances sont enregistrées sous ces noms.")))
        << t.toStdString();

    RapportImport seul;
    seul.fichier = QStringLiteral("f.xlsx");
    seul.lues = 1;
    ExamenImport examenSeul(seul, mappees, {});
    LigneImportee l;
    l[0] = QStringLiteral("Gaz rare");
    examenSeul.examiner(l, 2, 2);
    EXPECT_EQ(Texte_Rapport_Import(seul).section(QStringLiteral("\r\n"), 1),
              QStringLiteral("La ligne 2 a un nom dont des caractères de contrôle ont été retirés (ils ne peuvent pas être "
                             "enregistrés) : la substance est enregistrée sous le nom « Gaz rare »."));
}

// A sheet whose names lose characters on the way to the table (a control character, such as
// the U+008C a Windows-1252 "Œ" becomes when read as Latin-1): the import stores them as its
// rule makes them, and its one report names those rows with the name stored. A name that only
// changes its letter case, accents, brackets or blanks is not named, nor one with a real "Œ",
// which stays.
TEST_F(ImportTableur, LeRapportNommeLesLignesDontLeNomAPerduDesCaracteres) {
    deposer(QStringLiteral("noms_tronques.xlsx"));
    {
        frmImportXLS d(frmCAS::instance());
        cliquerFichier(d, QStringLiteral("noms_tronques.xlsx"));
        ASSERT_EQ(d.cboGrid->count(), 3);   // "(aucune colonne)", A and B
        d.cmdStart_Click();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages[0];
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Importation d'un fichier Excel"));
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_EQ(m.texte, QStringLiteral("Fichier noms_tronques.xlsx : 6 lignes de données lues (lignes 2 à 7 de la feuille) ; 5 substances "
                                      "ajoutées, 1 substance déjà inscrite mise à jour.\r\n"
                                      "Ces lignes ont un nom dont des caractères de contrôle ont été retirés (ils ne peuvent pas être "
                                      "enregistrés) : ligne 2 « Toluène uvre », ligne 7 « Gazrare ». Ces substances sont enregistrées "
                                      "sous ces noms."))
        << m.texte.toStdString();
    // Stored as the rule makes them; "ACÉTONE" went into the table's "acétone".
    for (const char* nom : {"Toluène uvre", "Toluène Œuvre", "acétone", "Acide (2-3) benzoïque", "Eau pure", "Gazrare"})
        EXPECT_NE(ligneGrille(QString::fromUtf8(nom)), -1) << nom;
    EXPECT_EQ(valeur(QStringLiteral("Toluène uvre"), QStringLiteral("CAS")), QStringLiteral("108-88-3"));
}

// A workbook stores a control character in its XML escaped, "_x0001_" (U+0001), "_x001b_"
// (an escape), and "_x005F_" for a "_" that would otherwise start such a form: the import
// reads the character, not the letters, and treats it as any control character of a cell: taken
// out, the row named in the report. Shared strings, inline strings and formula texts alike; a
// form that is no escape ("_x00zz_") stays letters.
TEST_F(ImportTableur, LesCaracteresEchappesDuClasseurSontLusPuisRetires) {
    deposer(QStringLiteral("echappements.xlsx"));
    {
        frmImportXLS d(frmCAS::instance());
        cliquerFichier(d, QStringLiteral("echappements.xlsx"));
        ASSERT_EQ(d.cboGrid->count(), 3);
        d.cmdStart_Click();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages[0];
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_EQ(m.texte, QStringLiteral("Fichier echappements.xlsx : 4 lignes de données lues (lignes 2 à 5 de la feuille) ; 4 substances "
                                      "ajoutées.\r\n"
                                      "Ces lignes ont un nom dont des caractères de contrôle ont été retirés (ils ne peuvent pas être "
                                      "enregistrés) : ligne 2 « Gazrare », ligne 3 « Eaupure ». Ces substances sont enregistrées "
                                      "sous ces noms."))
        << m.texte.toStdString();
    for (const char* nom : {"Gazrare", "Eaupure", "Sel_x0041_", "Soufre_x00zz_"}) EXPECT_NE(ligneGrille(QString::fromUtf8(nom)), -1) << nom;
    EXPECT_EQ(valeur(QStringLiteral("Gazrare"), QStringLiteral("CAS")), QStringLiteral("7440-37-1"));
    EXPECT_EQ(valeur(QStringLiteral("Sel_x0041_"), QStringLiteral("CAS")), QStringLiteral("7647-14-5"));
}

TEST_F(ImportTableur, CelluleDUnMegaoctet) {
    const QStringList correspondances = {QStringLiteral("Colonne A : Substance"), QStringLiteral("Colonne B : N° CAS")};
    ASSERT_TRUE(Importer_XLS(frmCAS::instance()->fgdCAS, classeur(QStringLiteral("cellule1mo.xlsx")), correspondances));
    EXPECT_EQ(valeur(QStringLiteral("Géant"), QStringLiteral("CAS")).size(), 1024 * 1024);
}

// A sheet whose data stop at an empty row, with a column after an empty column, "CAS" cells
// that are not CAS numbers and statements and pictograms in forms the look-ups do not read:
// the rows of the block around A2 are imported as they stand, and one report at the end says
// how many rows were read, what was not read and why, the rows whose CAS number has not the
// form of one, and the columns the look-ups will not read with the form they read. Empty
// cells, "--", codes separated by blanks and old EU symbols are not named.
TEST_F(ImportTableur, LeRapportDitCeQuiNAPasEteLu) {
    deposer(QStringLiteral("lacunes.xlsx"));
    {
        frmImportXLS d(frmCAS::instance());
        cliquerFichier(d, QStringLiteral("lacunes.xlsx"));
        ASSERT_EQ(d.cboGrid->count(), 6);   // "(aucune colonne)" and A to E: G stands after an empty column
        // "CAS" from B; "Mention Danger", "Conseils prudence", "Pictogrammes" from C, D, E.
        for (const auto& [ligne, entree] : {std::pair{3, 0}, std::pair{4, 0}, std::pair{5, 0}, std::pair{16, 3}, std::pair{17, 4}, std::pair{18, 5}})
            choisir(d, ligne, entree);
        d.cmdStart_Click();
    }
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages[0];
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Importation d'un fichier Excel"));
    EXPECT_EQ(m.texte,
              QStringLiteral(
                  "Fichier lacunes.xlsx : 10 lignes de données lues (lignes 2 à 11 de la feuille) ; 10 substances ajoutées.\r\n"
                  "Des lignes 13 à 22 de la feuille, 10 ont des cellules remplies : elles n'ont pas été lues. L'importation lit les lignes "
                  "qui suivent la ligne des titres jusqu'à la première ligne vide, ici la ligne 12. Retirez les lignes vides de la feuille, "
                  "puis importez-la de nouveau.\r\n"
                  "La colonne G a des cellules remplies : elle n'a pas été lue. L'importation ne propose que les colonnes qui se suivent "
                  "depuis la colonne A jusqu'à la première colonne vide, ici la colonne F. Retirez les colonnes vides de la feuille, puis "
                  "importez-la de nouveau.\r\n"
                  "Ces lignes ont un n° CAS qui n'en a pas la forme (2 à 7 chiffres, 2 chiffres et 1 chiffre, séparés par des tirets, "
                  "comme 64-17-5) : ligne 3 « 71 -43-2 », ligne 7 « abc ». Ces numéros sont enregistrés tels quels : la recherche par n° "
                  "CAS ne trouvera pas ces substances.\r\n"
                  "Ces colonnes ont des valeurs que la recherche d'une substance ne sait pas mettre sur l'étiquette : « Mention Danger » "
                  "(colonne C, 2 lignes, dont la ligne 2 « H225;H319;H336 ») ; « Pictogrammes » (colonne E, 2 lignes, dont la ligne 2 "
                  "« GHS02;GHS07 »). La recherche lit des codes séparés par des espaces (H225 H319 P210), les pictogrammes SGH1 à SGH9 et les "
                  "symboles E, O, F, F+, T, T+, Xn, Xi, C, N de l'ancien système européen. Ces valeurs sont enregistrées telles quelles."))
        << m.texte.toStdString();
    // Stored as the sheet gives them; the rows after the empty row nowhere.
    EXPECT_EQ(sections().size(), 22u);
    EXPECT_EQ(valeur(QStringLiteral("Produit 02"), QStringLiteral("CAS")), QStringLiteral("71 -43-2"));
    EXPECT_EQ(valeur(QStringLiteral("Produit 01"), QStringLiteral("Danger")), QStringLiteral("H225;H319;H336"));
    EXPECT_EQ(valeur(QStringLiteral("Produit 01"), QStringLiteral("Picto")), QStringLiteral("GHS02;GHS07"));
    EXPECT_EQ(valeur(QStringLiteral("Produit 03"), QStringLiteral("Picto")), QStringLiteral("Xi F"));
    EXPECT_FALSE(IniFile::existe(table_, QStringLiteral("Suite 11"), QStringLiteral("CAS")));

    // Titles, two empty rows, then data: no row is read, and the rows below are said.
    dialogues().messages.clear();
    EXPECT_FALSE(Importer_XLS(frmCAS::instance()->fgdCAS, classeur(QStringLiteral("deux_lignes_vides.xlsx")),
                              {QStringLiteral("Colonne A : Substance"), QStringLiteral("Colonne B : N° CAS")}));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("La feuille ne contient aucune ligne de données sous la ligne des titres.\r\n"
                             "Des lignes 4 à 6 de la feuille, 3 ont des cellules remplies : elles n'ont pas été lues. L'importation lit "
                             "les lignes qui suivent la ligne des titres jusqu'à la première ligne vide, ici la ligne 2. Retirez les lignes "
                             "vides de la feuille, puis importez-la de nouveau."));
    EXPECT_EQ(sections().size(), 22u);
}
