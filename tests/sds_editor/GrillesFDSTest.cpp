// The editor's components and exposure-limit grids as a user works them with the keyboard and
// the mouse: cells typed, pasted, cleared, types, classes and ticks, kept in step with the
// main window's components grid and its records; limits typed per entry, two components of
// one name; the header titles; the GESTIS button.
#include "DisquePlein.h"
#include "EditeurFDS.h"
#include "Proprietes.h"
#include "ToucheSysteme.h"

#include "DialoguesScriptes.h"
#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_SGH.h"
#include "hazard_rules/frmClasseSGH.h"
#include "main_window/Fenetres_Modales.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/dossiers.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "sds_editor/ZoneTexte.h"
#include "substances/frmTypeComposant.h"
#include "substances/modComposants.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <map>
#include <optional>
#include <sstream>

namespace {
const char* const kTable =
    "\xEF\xBB\xBF"
    "[Acide sulfurique]\r\nCAS=7664-93-9\r\nEINECS=231-639-5\r\nCE=016-020-00-8\r\nClasseSGH=Skin Corr. 1A\r\n"
    "[Acide acétique]\r\nCAS=64-19-7\r\nVME=10\r\nVLE=20\r\n";
}  // namespace

class GrillesFDSTest : public EditeurFDSTest {
protected:
    void SetUp() override {
        EditeurFDSTest::SetUp();
        QFile t(donnees_ + QStringLiteral("DataSubs.sbs"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(kTable);
    }
    void TearDown() override {
        InstallerExecuteurModal({});
        InstallerTestConnexion({});
        InstallerOuvreurBureau({});
        EditeurFDSTest::TearDown();
    }
    // The grid's page in front, the window active, the cell current.
    static void cellule(frmFDS& e, Grille* g, int r, int c) {
        for (int i = 0; i < e.sstFDS->count(); ++i)
            if (e.sstFDS->widget(i)->isAncestorOf(g)) e.sstFDS->setCurrentIndex(i);
        // The activation is done before the focus is set: delivered later, it would move the
        // focus away from the cell being edited.
        QApplication::setActiveWindow(&e);
        QCoreApplication::processEvents();
        g->setFocus();
        g->setRow(r);
        g->setCol(c);
    }
    // Types into a cell as a user does: the first key on the grid opens the editor, the others
    // go into it, Enter commits.
    static void saisir(frmFDS& e, Grille* g, ZoneTexte* editeur, int r, int c, const QString& texte) {
        cellule(e, g, r, c);
        QTest::keyClicks(g, texte.left(1));
        ASSERT_TRUE(editeur->isVisible());
        QTest::keyClicks(editeur, texte.mid(1));
        QTest::keyClick(editeur, Qt::Key_Return);
        ASSERT_FALSE(editeur->isVisible());
        EXPECT_EQ(g->TextMatrix(r, c), texte.trimmed());
    }
    // Two stored limit rows of the product: one with a long legal basis ("Arrêté " n times),
    // one short.
    static void limitesStockees(int n) {
        ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays0"),
                              QStringLiteral("France") + QString(4, QChar(160)) + QStringLiteral("5") + QChar(160) +
                                  QStringLiteral("Arrêté ").repeated(n)));
        ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays1"),
                              QStringLiteral("Suisse") + QString(5, QChar(160))));
    }
    static void coller(frmFDS& e, Grille* g, int r, int c, const QString& texte) {
        QGuiApplication::clipboard()->setText(texte);
        cellule(e, g, r, c);
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    }
    static void cocher(frmFDS& e, Grille* g, int r, int c) {
        cellule(e, g, r, c);
        QCoreApplication::processEvents();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(r, c)).center());
    }
    static void doubleClic(frmFDS& e, Grille* g, int r, int c) {
        cellule(e, g, r, c);
        emit g->DblClick();
    }
    static QString doc(const QString& section, const QString& cle) {
        IniFile::viderCache();
        return LireINI(Chemin_Document_Etiquette(), section, cle);
    }
    static QString pays(const QString& section, int k) {
        return doc(section, QStringLiteral("Pays") + QString::number(k)).section(QChar(160), 0, 0);
    }
    // Components typed into the main window's grid and recorded, as its own editing does.
    void composantsPrincipaux(const QStringList& noms) {
        Grille* p = f->fgdComposants;
        for (int r = 0; r < noms.size(); ++r) {
            if (r >= p->Rows()) Ajouter_Ligne_Composant(*p);
            p->setTextMatrix(r, 2, noms[r]);
        }
        ASSERT_TRUE(Enregistrer_Composants());
    }
};

TEST_F(GrillesFDSTest, ComponentsEditedInTheEditorReachTheMainWindowAndSurviveReopening) {
    composantsPrincipaux({QStringLiteral("Eau")});
    editer([&](frmFDS& e) {
        Grille* g = e.fgdComposants;
        Grille* p = f->fgdComposants;
        // Titles and the main window's row.
        EXPECT_EQ(e.fgdEntete->TextMatrix(0, 2), QStringLiteral("Dénomination"));
        EXPECT_EQ(e.fgdEntete->TextMatrix(0, 4), QStringLiteral("N° CE"));
        EXPECT_EQ(e.fgdEntete->TextMatrix(1, 7), QStringLiteral("mini"));
        EXPECT_EQ(e.fgdEntete->TextMatrix(0, 11), QStringLiteral("Composant présentant"));
        EXPECT_EQ(e.fgdEntete->TextMatrix(1, 12), QStringLiteral("PTB"));
        ASSERT_EQ(g->Rows(), 1);
        EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Eau"));
        EXPECT_EQ(g->TextMatrix(0, 10), QStringLiteral("q"));

        // A new row in both grids; the name typed fills the numbers and class from the table.
        e.cmdADD->click();
        ASSERT_EQ(g->Rows(), 2);
        ASSERT_EQ(p->Rows(), 2);
        EXPECT_EQ(p->TextMatrix(1, 12), QStringLiteral("q"));
        saisir(e, g, e.txtEdit, 1, 2, QStringLiteral("Acide sulfurique"));
        for (Grille* x : {g, p}) {
            EXPECT_EQ(x->TextMatrix(1, 2), QStringLiteral("Acide sulfurique"));
            EXPECT_EQ(x->TextMatrix(1, 3), QStringLiteral("7664-93-9"));
            EXPECT_EQ(x->TextMatrix(1, 9), QStringLiteral("Skin Corr. 1A"));
        }
        EXPECT_EQ(doc(QStringLiteral("Composant1"), QStringLiteral("CE")), QStringLiteral("231-639-5"));
        ASSERT_EQ(e.lstComposantsVLE->ListCount(), 3);
        EXPECT_EQ(e.lstComposantsVLE->List(2), QStringLiteral("Acide sulfurique"));

        // Type dialog and class picker.
        InstallerExecuteurModal([](QDialog& d) {
            if (auto* t = qobject_cast<frmTypeComposant*>(&d)) t->optType[2]->setChecked(true);
            if (qobject_cast<frmClasseSGH*>(&d)) Classe_SGH_Courante = QStringLiteral("Aquatic Chronic 3");
            d.reject();
            return d.result();
        });
        doubleClic(e, g, 1, 1);
        doubleClic(e, g, 0, 9);
        InstallerExecuteurModal({});
        EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("(I)"));
        EXPECT_EQ(p->TextMatrix(1, 1), QStringLiteral("(I)"));
        EXPECT_EQ(doc(QStringLiteral("Composant1"), QStringLiteral("Type")), QStringLiteral("(I)"));
        EXPECT_EQ(p->TextMatrix(0, 9), QStringLiteral("Aquatic Chronic 3"));
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("ClasseSGH")), QStringLiteral("Aquatic Chronic 3"));

        // Ticks, typed and pasted contents, a cleared cell.
        cocher(e, g, 0, 11);
        EXPECT_EQ(g->TextMatrix(0, 11), QStringLiteral("þ"));
        EXPECT_EQ(p->TextMatrix(0, 11), QStringLiteral("þ"));
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("Danger2")), QStringLiteral("þ"));
        saisir(e, g, e.txtEdit, 0, 8, QStringLiteral("30"));
        coller(e, g, 0, 7, QStringLiteral("  12,5 \r\n"));
        EXPECT_FALSE(e.txtEdit->isVisible());
        EXPECT_EQ(p->TextMatrix(0, 7), QStringLiteral("12,5"));
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("%min")), QStringLiteral("12,5"));
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("%max")), QStringLiteral("30"));
        cellule(e, g, 0, 8);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->TextMatrix(0, 8), QString());
        EXPECT_EQ(p->TextMatrix(0, 8), QString());
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("%max")), QString());
        // Escape puts the former text back.
        cellule(e, g, 1, 6);
        QTest::keyClicks(g, QStringLiteral("0"));
        QTest::keyClicks(e.txtEdit, QStringLiteral("1-2119"));
        QTest::keyClick(e.txtEdit, Qt::Key_Escape);
        EXPECT_FALSE(e.txtEdit->isVisible());
        EXPECT_EQ(g->TextMatrix(1, 6), QString());
        EXPECT_EQ(p->TextMatrix(1, 6), QString());
    });
    // The label file holds the records; the label opened again shows them in both grids.
    EXPECT_EQ(etiquette(QStringLiteral("Composant1"), QStringLiteral("Denomination")), QStringLiteral("Acide sulfurique"));
    EXPECT_EQ(etiquette(QStringLiteral("Composant0"), QStringLiteral("%min")), QStringLiteral("12,5"));
    New_Etiquette();
    Fichier_Etiquette = QStringLiteral("Fiche.sgh");
    ASSERT_TRUE(Open_Etiquette());
    ASSERT_EQ(f->fgdComposants->Rows(), 2);
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 11), QStringLiteral("þ"));
    editer([](frmFDS& e) {
        Grille* g = e.fgdComposants;
        ASSERT_EQ(g->Rows(), 2);
        EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("Eau"));
        EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("12,5"));
        EXPECT_EQ(g->TextMatrix(0, 8), QString());
        EXPECT_EQ(g->TextMatrix(0, 9), QStringLiteral("Aquatic Chronic 3"));
        EXPECT_EQ(g->TextMatrix(0, 11), QStringLiteral("þ"));
        EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("7664-93-9"));
        EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("(I)"));
    });
}

TEST_F(GrillesFDSTest, DeletingANameAndRemovingARowCarryIntoTheMainWindowAndTheRecords) {
    composantsPrincipaux({QStringLiteral("Eau"), QStringLiteral("Ethanol"), QStringLiteral("Glycérol")});
    // An exposure-limit row of the third component moves with it.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("Composant2"), QStringLiteral("Pays0"),
                          QStringLiteral("Suisse") + QString(5, QChar(160))));
    editer([&](frmFDS& e) {
        Grille* g = e.fgdComposants;
        Grille* p = f->fgdComposants;
        ASSERT_EQ(g->Rows(), 3);
        // Delete empties the name in both grids: the row is no record any more.
        cellule(e, g, 0, 2);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(p->TextMatrix(0, 2), QString());
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Ethanol"));
        EXPECT_EQ(pays(QStringLiteral("Composant1"), 0), QStringLiteral("Suisse"));
        EXPECT_EQ(e.lstComposantsVLE->List(1), QString());
        // "Non" keeps the row; "Oui" removes it from both grids.
        Scripts().reponses = {vbNo, vbYes};
        cellule(e, g, 1, 2);
        e.cmdRemove->click();
        EXPECT_EQ(g->Rows(), 3);
        e.cmdRemove->click();
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Suppression composants"));
        ASSERT_EQ(g->Rows(), 2);
        ASSERT_EQ(p->Rows(), 2);
        EXPECT_EQ(p->TextMatrix(1, 2), QStringLiteral("Glycérol"));
        EXPECT_EQ(doc(QStringLiteral("Composant0"), QStringLiteral("Denomination")), QStringLiteral("Glycérol"));
        EXPECT_EQ(pays(QStringLiteral("Composant0"), 0), QStringLiteral("Suisse"));
        EXPECT_TRUE(doc(QStringLiteral("Composant1"), QStringLiteral("Denomination")).isEmpty());
        ASSERT_EQ(e.lstComposantsVLE->ListCount(), 3);
        EXPECT_EQ(e.lstComposantsVLE->List(2), QStringLiteral("Glycérol"));
        // The limits of the entry of a row after an unnamed one are its own.
        e.lstComposantsVLE->setListIndex(2);
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("Suisse"));
    });
    // The next opening shows what was left.
    editer([](frmFDS& e) {
        ASSERT_EQ(e.fgdComposants->Rows(), 2);
        EXPECT_EQ(e.fgdComposants->TextMatrix(1, 2), QStringLiteral("Glycérol"));
    });
}

TEST_F(GrillesFDSTest, HeaderTitleRenamedInBothHeaderGridsAndTheSettings) {
    editer([&](frmFDS& e) {
        Scripts().saisies = {QStringLiteral("CMR")};
        e.fgdEntete->setRow(1);
        e.fgdEntete->setCol(12);
        emit e.fgdEntete->DblClick();
        EXPECT_EQ(e.fgdEntete->TextMatrix(1, 12), QStringLiteral("CMR"));
        EXPECT_EQ(f->fgdEntete->TextMatrix(1, 12), QStringLiteral("CMR"));
        // A title column outside the last three is not renamed.
        e.fgdEntete->setCol(3);
        emit e.fgdEntete->DblClick();
        EXPECT_EQ(e.fgdEntete->TextMatrix(1, 3), QStringLiteral("N° CAS"));
    });
    IniFile::viderCache();
    EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("Composants"), QStringLiteral("Entete112")), QStringLiteral("CMR"));
    editer([](frmFDS& e) { EXPECT_EQ(e.fgdEntete->TextMatrix(1, 12), QStringLiteral("CMR")); });
}

TEST_F(GrillesFDSTest, ExposureLimitsTypedPerEntryAndForTwoComponentsOfOneName) {
    composantsPrincipaux({QStringLiteral("Ethanol"), QStringLiteral("Ethanol")});
    editer([](frmFDS& e) {
        Grille* g = e.fgdVLE;
        ASSERT_EQ(e.lstComposantsVLE->ListCount(), 3);
        // No entry chosen: the double click says so and opens nothing.
        e.lstComposantsVLE->setListIndex(-1);
        Scripts().reponseParDefaut = vbOK;
        doubleClic(e, g, 0, 0);
        EXPECT_FALSE(e.txtVLE->isVisible());
        ASSERT_FALSE(Scripts().messages.empty());
        EXPECT_EQ(Scripts().messages.back().texte, QStringLiteral("Vous devez au préalable sélectionner un composant dans la liste de gauche."));
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Saisie de données"));

        // The product: "FRANCE" takes the 8-hour and 15-minute values of the substance table.
        e.lstComposantsVLE->setListIndex(0);
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("FRANCE"));
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("10"));
        EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("20"));
        EXPECT_EQ(g->TextMatrix(0, 2), QString());
        EXPECT_EQ(doc(QStringLiteral("Substance"), QStringLiteral("Pays0")).split(QChar(160)).value(3), QStringLiteral("20"));
        // Two lines pasted into the legal basis make one line; Delete empties a cell and saves.
        coller(e, g, 0, 5, QStringLiteral("Arrêté du\n30 juin 2004"));
        EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Arrêté du 30 juin 2004"));
        cellule(e, g, 0, 1);
        QTest::keyClick(g, Qt::Key_Delete);
        const QStringList ligne = doc(QStringLiteral("Substance"), QStringLiteral("Pays0")).split(QChar(160));
        ASSERT_EQ(ligne.size(), 6);
        EXPECT_EQ(ligne[1], QString());
        EXPECT_EQ(ligne[5], QStringLiteral("Arrêté du 30 juin 2004"));
        // Escape puts the cell's text back.
        cellule(e, g, 0, 0);
        QTest::keyClicks(g, QStringLiteral("B"));
        QTest::keyClick(e.txtVLE, Qt::Key_Escape);
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("FRANCE"));

        // Each of the two components of one name keeps its own rows.
        e.lstComposantsVLE->setListIndex(1);
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("Belgique"));
        e.lstComposantsVLE->setListIndex(2);
        EXPECT_EQ(g->TextMatrix(0, 0), QString());
        e.cmdAddVLE->click();
        saisir(e, g, e.txtVLE, 1, 0, QStringLiteral("Suisse"));
        EXPECT_EQ(pays(QStringLiteral("Composant0"), 0), QStringLiteral("Belgique"));
        EXPECT_EQ(pays(QStringLiteral("Composant1"), 1), QStringLiteral("Suisse"));
        EXPECT_TRUE(doc(QStringLiteral("Composant0"), QStringLiteral("Pays1")).isEmpty());
        e.lstComposantsVLE->setListIndex(1);
        ASSERT_EQ(g->Rows(), 1);
        EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Belgique"));

        // A component row without name: its entry takes no typing.
        e.cmdADD->click();
        saisir(e, e.fgdComposants, e.txtEdit, 2, 7, QStringLiteral("5"));
        ASSERT_EQ(e.lstComposantsVLE->ListCount(), 4);
        e.lstComposantsVLE->setListIndex(3);
        const size_t avant = Scripts().messages.size();
        cellule(e, g, 0, 0);
        QTest::keyClicks(g, QStringLiteral("I"));
        EXPECT_FALSE(e.txtVLE->isVisible());
        ASSERT_GT(Scripts().messages.size(), avant);
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Saisie de données"));
    });
    // The rows are in the label file and come back at the next opening.
    EXPECT_EQ(etiquette(QStringLiteral("Composant1"), QStringLiteral("Pays1")).section(QChar(160), 0, 0), QStringLiteral("Suisse"));
    editer([](frmFDS& e) {
        e.lstComposantsVLE->setListIndex(2);
        ASSERT_EQ(e.fgdVLE->Rows(), 2);
        EXPECT_EQ(e.fgdVLE->TextMatrix(1, 0), QStringLiteral("Suisse"));
    });
}

// A component whose record stands last in a table cut inside its "VLE=" line: "France" typed
// into a row of its limits takes the 8-hour value, not the 15-minute one, which may have been
// cut; the editor says so once per opening. At the next opening the stored row is shown as
// stored: the table is not read for it, and nothing is told.
TEST_F(GrillesFDSTest, AFranceRowTakesNoCutValueOfTheSubstanceTableAndSaysWhy) {
    ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/DataSubs.sbs"),
                  "[Acide ac\xE9tique]\r\nCAS=64-19-7\r\nVME=10\r\nVLE=20\r\n[Acide sulfurique]\r\nCAS=7664-93-9\r\nVME=0,05\r\nVLE=3");
    IniFile::viderCache();
    composantsPrincipaux({QStringLiteral("Acide sulfurique")});
    Scripts().messages.clear();
    auto ditUneFois = [] {
        ASSERT_EQ(Scripts().messages.size(), 1u);
        const QString t = Scripts().messages[0].texte;
        EXPECT_TRUE(t.contains(QStringLiteral("« Acide sulfurique »"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("« VLE » (peut-être coupée"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("« VME »"))) << t.toStdString();
    };
    editer([&](frmFDS& e) {
        Grille* g = e.fgdVLE;
        ASSERT_EQ(e.lstComposantsVLE->ListCount(), 2);
        e.lstComposantsVLE->setListIndex(1);
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("France"));
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("0,05"));
        EXPECT_EQ(g->TextMatrix(0, 3), QString());
        ditUneFois();
        // Typed again: not told twice.
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("FRANCE"));
        EXPECT_EQ(g->TextMatrix(0, 3), QString());
        ditUneFois();
        // The product's own record is sound.
        e.lstComposantsVLE->setListIndex(0);
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("France"));
        EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("20"));
        ditUneFois();
    });
    EXPECT_EQ(etiquette(QStringLiteral("Composant0"), QStringLiteral("Pays0")).split(QChar(160)).value(3), QString());
    Scripts().messages.clear();
    editer([&](frmFDS& e) {
        e.lstComposantsVLE->setListIndex(1);
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("FRANCE"));
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 1), QStringLiteral("0,05"));
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 3), QString());
        EXPECT_TRUE(Scripts().messages.empty());
    });
}

// A stored "France" row whose 8-hour or 15-minute cell the user emptied: the next opening shows
// it empty, as the sheet prints it, however the substance table fills those values.
TEST_F(GrillesFDSTest, AFranceRowsEmptiedCellsStayEmptyAtTheNextOpening) {
    editer([&](frmFDS& e) {
        Grille* g = e.fgdVLE;
        e.lstComposantsVLE->setListIndex(0);
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("France"));
        ASSERT_EQ(g->TextMatrix(0, 1), QStringLiteral("10"));
        ASSERT_EQ(g->TextMatrix(0, 3), QStringLiteral("20"));
        // The 15-minute value taken out: Delete on the cell.
        cellule(e, g, 0, 3);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->TextMatrix(0, 3), QString());
    });
    ASSERT_EQ(doc(QStringLiteral("Substance"), QStringLiteral("Pays0")).split(QChar(160)).value(3), QString());
    for (int ouverture = 0; ouverture < 2; ++ouverture)
        editer([&](frmFDS& e) {
            e.lstComposantsVLE->setListIndex(0);
            EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("France"));
            EXPECT_EQ(e.fgdVLE->TextMatrix(0, 1), QStringLiteral("10"));
            EXPECT_EQ(e.fgdVLE->TextMatrix(0, 3), QString()) << ouverture;
        });
    EXPECT_EQ(doc(QStringLiteral("Substance"), QStringLiteral("Pays0")).split(QChar(160)).value(3), QString());
}

TEST_F(GrillesFDSTest, TheGestisButtonOpensThePageOnlyOnLine) {
    std::vector<QString> ouvertes;
    InstallerOuvreurBureau([&](const QUrl& u) {
        ouvertes.push_back(u.toString());
        return true;
    });
    bool enLigne = true;
    InstallerTestConnexion([&] { return enLigne; });
    editer([&](frmFDS& e) {
        e.cmdIFA->click();
        ASSERT_EQ(ouvertes.size(), 1u);
        EXPECT_EQ(ouvertes[0], QStringLiteral("https://limitvalue.ifa.dguv.de/"));
        enLigne = false;
        e.cmdIFA->click();
        EXPECT_EQ(ouvertes.size(), 1u);
        ASSERT_FALSE(Scripts().messages.empty());
        EXPECT_EQ(Scripts().messages.back().texte, QStringLiteral("Vous n'êtes pas actuellement connecté à Internet."));
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Accés Internet"));
    });
}

// The keys of punctuation type their character in every grid of the editor, as a letter does: an
// apostrophe, a bracket, a point, a percent sign, a dollar go into the cell being typed, which
// keeps the focus, instead of committing it and moving to the next cell or row (their key codes
// are not the arrows' or Home's).
TEST_F(GrillesFDSTest, PunctuationTypedInTheCellsStaysInThem) {
    composantsPrincipaux({QStringLiteral("Eau")});
    editer([](frmFDS& e) {
        e.lstComposantsVLE->setListIndex(0);
        struct Cas {
            Grille* grille;
            ZoneTexte* editeur;
            int colonne;
            const char* texte;
        };
        const Cas cas[] = {
            {e.fgdComposants, e.txtEdit, 2, "chlorure d'hydrogene (gaz)"},
            {e.fgdVLE, e.txtVLE, 0, "Suisse"},
            {e.fgdVLE, e.txtVLE, 5, "Arrete du 30.06.2004 (art. 2) & 50 %"},
            {e.fgdEmail, e.txtEditEmail, 0, "L'Atelier $ #1"},
            {e.fgdEmail, e.txtEditEmail, 1, "o'brien@chimie.fr"},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.texte);
            saisir(e, c.grille, c.editeur, 0, c.colonne, QString::fromUtf8(c.texte));
            EXPECT_EQ(c.grille->Row(), 0);
            EXPECT_EQ(c.grille->Col(), c.colonne);
        }
    });
}

TEST_F(GrillesFDSTest, RecipientsAreTypedInPlaceAndStoredWithTheSheet) {
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        saisir(e, g, e.txtEditEmail, 0, 0, QStringLiteral("Chimie SA"));
        saisir(e, g, e.txtEditEmail, 0, 1, QStringLiteral("a@chimie.fr"));
        // The version sent is not typed.
        cellule(e, g, 0, 2);
        QTest::keyClicks(g, QStringLiteral("7"));
        EXPECT_FALSE(e.txtEditEmail->isVisible());
        EXPECT_EQ(g->TextMatrix(0, 2), QString());
    });
    EXPECT_EQ(stocke(QStringLiteral("EMail0")).split(QChar(160)).mid(0, 2), (QStringList{QStringLiteral("Chimie SA"), QStringLiteral("a@chimie.fr")}));
}

// Rows typed (the first row and one added with the button) and the same rows read back at the
// next opening stand alike: every cell centred, as a cell ends its edit.
TEST_F(GrillesFDSTest, RecipientRowsTypedAndReadBackAreAlignedAlike) {
    using Alignements = std::vector<std::vector<int>>;
    const auto alignements = [](const Grille* g) {
        Alignements a(size_t(g->Rows()), std::vector<int>(size_t(g->Cols())));
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) {
                const QTableWidgetItem* i = g->item(r, c);
                a[size_t(r)][size_t(c)] = i ? int(i->textAlignment()) : -1;
            }
        return a;
    };
    const Alignements centrees(2, std::vector<int>(4, int(Qt::AlignCenter)));
    Alignements tapees;
    editer([&](frmFDS& e) {
        Grille* g = e.fgdEmail;
        saisir(e, g, e.txtEditEmail, 0, 0, QStringLiteral("Chimie SA"));
        saisir(e, g, e.txtEditEmail, 0, 1, QStringLiteral("a@chimie.fr"));
        e.cmdAddEMAIL->click();
        saisir(e, g, e.txtEditEmail, 1, 0, QStringLiteral("Labo"));
        saisir(e, g, e.txtEditEmail, 1, 1, QStringLiteral("b@labo.fr c@labo.fr"));
        tapees = alignements(g);
    });
    EXPECT_EQ(tapees, centrees);
    editer([&](frmFDS& e) {
        ASSERT_EQ(e.fgdEmail->TextMatrix(1, 1), QStringLiteral("b@labo.fr c@labo.fr"));
        EXPECT_EQ(alignements(e.fgdEmail), tapees);
    });
}

TEST_F(GrillesFDSTest, ALimitsSaveThatFailsIsToldOnceAndNothingTypedIsLost) {
    composantsPrincipaux({QStringLiteral("Ethanol")});
    const QString longue(3000, u'b');
    editer([&](frmFDS& e) {
        Grille* g = e.fgdVLE;
        e.lstComposantsVLE->setListIndex(0);
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("Belgique"));
        const QString document = Chemin_Document_Etiquette();
        const QByteArray avant = lireOctets(document);
        Scripts().messages.clear();
        {
            DisquePlein plein(avant.size() + 100);
            coller(e, g, 0, 5, longue);
            // A second change while the disk is still full is not told again.
            coller(e, g, 0, 4, QStringLiteral("12"));
            ASSERT_EQ(Scripts().messages.size(), 1u);
            EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin - Enregistrement"));
            EXPECT_TRUE(Scripts().messages[0].texte.startsWith(
                QStringLiteral("Les valeurs limites d'exposition n'ont pas pu être enregistrées dans le fichier :\r\n") + document));
            // Nothing half-written, the grid as typed.
            EXPECT_EQ(lireOctets(document), avant);
            EXPECT_EQ(g->TextMatrix(0, 5), longue);
            EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("12"));
            // Another entry is not loaded over rows that are not stored: told, the grid kept.
            e.lstComposantsVLE->setListIndex(1);
            ASSERT_EQ(Scripts().messages.size(), 2u);
            EXPECT_EQ(e.lstComposantsVLE->ListIndex(), 0);
            EXPECT_EQ(g->TextMatrix(0, 5), longue);
        }
        // With room again the rows are stored before the other entry is shown.
        e.lstComposantsVLE->setListIndex(1);
        EXPECT_EQ(g->TextMatrix(0, 0), QString());
        EXPECT_EQ(doc(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(QChar(160), 5, 5), longue);
        // A failure left at the closing: the closing's save of the sheet stores the rows.
        saisir(e, g, e.txtVLE, 0, 0, QStringLiteral("Suisse"));
        {
            DisquePlein plein(lireOctets(document).size() + 10);
            coller(e, g, 0, 5, longue);
        }
        EXPECT_EQ(Scripts().messages.size(), 3u);
    });
    EXPECT_EQ(etiquette(QStringLiteral("Composant0"), QStringLiteral("Pays0")).section(QChar(160), 5, 5), longue);
}

TEST_F(GrillesFDSTest, TitleCellsAreMergedAndLoadedLimitRowsFitTheirText) {
    limitesStockees(60);
    editer([](frmFDS& e) {
        // Exposure limits: "Pays" and "Base légale" over both title rows, each "VL" title over
        // its two columns.
        const Grille* t = e.fgdEnteteVLE;
        struct Cellule {
            int r, c, lignes, colonnes;
        };
        for (const Cellule& x : {Cellule{0, 0, 2, 1}, Cellule{0, 1, 1, 2}, Cellule{0, 3, 1, 2}, Cellule{0, 5, 2, 1},
                                 Cellule{1, 1, 1, 1}, Cellule{1, 4, 1, 1}}) {
            EXPECT_EQ(t->rowSpan(x.r, x.c), x.lignes) << x.r << "," << x.c;
            EXPECT_EQ(t->columnSpan(x.r, x.c), x.colonnes) << x.r << "," << x.c;
        }
        // The texts the published sheet reads stay in their cells.
        EXPECT_EQ(t->TextMatrix(1, 2), QStringLiteral("mg/m3"));
        EXPECT_EQ(t->TextMatrix(0, 3), QStringLiteral("VL - 15 min"));
        // Recipients: each of the four titles once over the two title rows.
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(e.fgdEnteteEmail->rowSpan(0, c), 2) << c;
            EXPECT_EQ(e.fgdEnteteEmail->columnSpan(0, c), 1) << c;
        }
        // The loaded rows: the long legal basis on several lines, the short row one line.
        const Grille* g = e.fgdVLE;
        ASSERT_EQ(g->Rows(), 2);
        EXPECT_GT(g->RowHeight(0), 2 * 240.0);
        EXPECT_GE(g->RowHeight(1), 240.0);
        EXPECT_LT(g->RowHeight(1), 2 * 240.0);
    });
}

TEST_F(GrillesFDSTest, OnlyTheLeftButtonTicksARecipientAndTheTickIsKept) {
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        saisir(e, g, e.txtEditEmail, 0, 1, QStringLiteral("a@chimie.fr"));
        cellule(e, g, 0, 3);
        const QPoint centre = g->visualRect(g->model()->index(0, 3)).center();
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(g->viewport(), b, {}, centre);
            EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("q")) << int(b);
        }
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("þ"));
    });
    EXPECT_TRUE(stocke(QStringLiteral("EMail0")).endsWith(QChar(160) + QStringLiteral("þ")));
    // Opened again: the recipient is still ticked, and a right click leaves it so.
    editer([](frmFDS& e) {
        Grille* g = e.fgdEmail;
        EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("þ"));
        cellule(e, g, 0, 3);
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(0, 3)).center());
        EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("þ"));
    });
}

TEST_F(GrillesFDSTest, ComponentRowsAreFittedAgainWhenTheWindowIsResized) {
    composantsPrincipaux({QStringLiteral("Mélange de substances ").repeated(12), QStringLiteral("Eau"), QStringLiteral("Sel")});
    // A row whose only long text is its number keeps one line, as a row of short texts.
    f->fgdComposants->setTextMatrix(1, 0, QStringLiteral("9 ").repeated(100));
    editer([](frmFDS& e) {
        Grille* g = e.fgdComposants;
        e.sstFDS->setCurrentIndex(4);
        e.showNormal();
        auto taille = [&](int largeur) {
            e.resize(largeur, 700);
            QCoreApplication::processEvents();
            EXPECT_EQ(g->RowHeight(1), g->RowHeight(2)) << largeur;
            EXPECT_LT(g->RowHeight(1), 2 * 240.0) << largeur;
            return g->RowHeight(0);
        };
        const double large = taille(1366);
        EXPECT_GT(large, 240.0);
        // Narrower columns: more lines, nothing clipped; wider again: no blank lines left.
        const double etroite = taille(900);
        EXPECT_GT(etroite, large + 100);
        EXPECT_NEAR(taille(1366), large, 15.0);
    });
}

TEST_F(GrillesFDSTest, LimitRowsAreFittedAgainWhenTheWindowIsResized) {
    limitesStockees(40);
    editer([](frmFDS& e) {
        Grille* g = e.fgdVLE;
        ASSERT_EQ(g->Rows(), 2);
        e.sstFDS->setCurrentIndex(9);
        e.showNormal();
        // The rows fitted to the columns of the new width, as a fresh fit gives them.
        auto taille = [&](int largeur) {
            e.resize(largeur, 700);
            QCoreApplication::processEvents();
            const double h0 = g->RowHeight(0), h1 = g->RowHeight(1);
            e.Ajuster_Lignes(*g, 0);
            EXPECT_EQ(g->RowHeight(0), h0) << largeur;
            EXPECT_EQ(g->RowHeight(1), h1) << largeur;
            EXPECT_LT(h1, 2 * 240.0) << largeur;
            return h0;
        };
        const double large = taille(1366);
        EXPECT_GT(large, 240.0);
        const double etroite = taille(900);
        EXPECT_GT(etroite, large + 100);
        EXPECT_NEAR(taille(1366), large, 15.0);
    });
}

// While a cell is being edited, the keys its editor does not use (F2, Tab, F3, Insert, Ctrl+S...)
// act on the edit only: the grid neither opens the cell again over the typed text nor moves its
// current cell under the editor, so the typed text stays and lands in the cell it was typed
// for, in each grid of the editor; the rows stored are those typed.
TEST_F(GrillesFDSTest, KeysTheCellEditorDoesNotUseActOnTheEditOnly) {
    struct Touche {
        Qt::Key touche;
        Qt::KeyboardModifiers mod;
        const char* nom;
    };
    const std::vector<Touche> touches = {
        {Qt::Key_F2, {}, "F2"},          {Qt::Key_Tab, {}, "Tab"},         {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_F3, {}, "F3"},          {Qt::Key_Insert, {}, "Insert"},  {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        {Qt::Key_F12, {}, "F12"},        {Qt::Key_Menu, {}, "Menu"},      {Qt::Key_Space, Qt::ControlModifier, "Ctrl+Space"},
    };
    struct Cas {
        const char* grille;
        Grille* frmFDS::*g;
        ZoneTexte* frmFDS::*editeur;
        int colonne;  // the cell edited in the first row; the second row holds "x" in it
    };
    const std::vector<Cas> grilles = {
        {"limits", &frmFDS::fgdVLE, &frmFDS::txtVLE, 5},
        {"recipients", &frmFDS::fgdEmail, &frmFDS::txtEditEmail, 1},
    };
    std::map<std::string, QStringList> derniers;
    editer([&](frmFDS& e) {
        e.cmdAddVLE->click();
        e.lstComposantsVLE->setListIndex(0);
        for (const Cas& cas : grilles) {
            Grille* g = e.*cas.g;
            ZoneTexte* editeur = e.*cas.editeur;
            if (g->Rows() < 2) g->setRows(2);
            saisir(e, g, editeur, 1, cas.colonne, QStringLiteral("x"));
            int n = 0;
            for (const Touche& t : touches) {
                SCOPED_TRACE(std::string(cas.grille) + " " + t.nom);
                const QString tape = QStringLiteral("Tape%1").arg(++n);
                std::vector<QStringList> avant;
                for (int r = 0; r < g->Rows(); ++r) {
                    QStringList l;
                    for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(r, c);
                    avant.push_back(l);
                }
                cellule(e, g, 0, cas.colonne);
                QTest::keyClicks(g, tape.left(1));
                ASSERT_TRUE(editeur->isVisible());
                ASSERT_EQ(QApplication::focusWidget(), editeur);
                QTest::keyClicks(editeur, tape.mid(1));
                QTest::keyClick(editeur, t.touche, t.mod);
                if (editeur->isVisible()) {
                    EXPECT_EQ(editeur->Text(), tape);
                    QTest::keyClick(editeur, Qt::Key_Return);
                }
                EXPECT_FALSE(editeur->isVisible());
                avant[0][cas.colonne] = tape;
                for (int r = 0; r < g->Rows(); ++r)
                    for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->TextMatrix(r, c), avant[size_t(r)][c]) << r << "," << c;
            }
            derniers[cas.grille] = {g->TextMatrix(0, cas.colonne), g->TextMatrix(1, cas.colonne)};
        }
        e.cmdSave->click();
    });
    const QStringList vle = {etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(QChar(160), 5, 5),
                             etiquette(QStringLiteral("Substance"), QStringLiteral("Pays1")).section(QChar(160), 5, 5)};
    EXPECT_EQ(vle, derniers["limits"]);
    EXPECT_EQ((QStringList{stocke(QStringLiteral("EMail0")).section(QChar(160), 1, 1), stocke(QStringLiteral("EMail1")).section(QChar(160), 1, 1)}),
              derniers["recipients"]);
}

// A no-break space pasted into a cell of the grids whose rows are stored with Chr(160) between
// their cells stood between two words: an ordinary space takes its place ("Info produit", not
// "Infoproduit"), with one word saying so; the row stored keeps its cells in their columns.
TEST_F(GrillesFDSTest, APastedNoBreakSpaceInACellBecomesAnOrdinarySpace) {
    struct Cas {
        const char* grille;
        Grille* frmFDS::*g;
        ZoneTexte* frmFDS::*editeur;
        int colonne;
    };
    const std::vector<Cas> grilles = {
        {"limits", &frmFDS::fgdVLE, &frmFDS::txtVLE, 5},
        {"recipients", &frmFDS::fgdEmail, &frmFDS::txtEditEmail, 0},
    };
    editer([&](frmFDS& e) {
        e.lstComposantsVLE->setListIndex(0);
        for (const Cas& cas : grilles) {
            SCOPED_TRACE(cas.grille);
            Grille* g = e.*cas.g;
            ZoneTexte* editeur = e.*cas.editeur;
            cellule(e, g, 0, cas.colonne);
            QTest::keyClicks(g, QStringLiteral("S"));
            ASSERT_TRUE(editeur->isVisible());
            Scripts().messages.clear();
            QGuiApplication::clipboard()->setText(QStringLiteral("ervice Info") + QChar(0x00A0) + QStringLiteral("produit"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(Scripts().messages.size(), 1u);
            EXPECT_TRUE(Scripts().messages[0].avis);
            EXPECT_EQ(Scripts().messages[0].texte,
                      QStringLiteral("L'espace insécable ne peut pas être enregistré dans ce champ : le fichier s'en sert pour séparer "
                                     "les lignes ou les valeurs de ce champ. Une espace ordinaire a pris sa place dans le texte collé. "
                                     "Le reste du texte est gardé."));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(g->TextMatrix(0, cas.colonne), QStringLiteral("Service Info produit"));
        }
        e.cmdSave->click();
    });
    EXPECT_EQ(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).split(QChar(160)).value(5), QStringLiteral("Service Info produit"));
    const QStringList destinataire = stocke(QStringLiteral("EMail0")).split(QChar(160));
    EXPECT_EQ(destinataire.value(0), QStringLiteral("Service Info produit"));
}

// In the exposure-limit grid Tab goes from cell to cell as in a spreadsheet: typed into a
// cell, Tab puts the text into it and moves to the next cell, where the next keys start its
// edit; row by row; after the last cell of the last row Tab leaves the grid, and Shift+Tab goes
// back. A row typed out with Tab is stored as typed, nothing going into another box.
TEST_F(GrillesFDSTest, TabGoesFromCellToCellOfTheLimitsGridAndLeavesItAfterTheLast) {
    editer([&](frmFDS& e) {
        e.lstComposantsVLE->setListIndex(0);
        Grille* g = e.fgdVLE;
        ASSERT_EQ(g->Rows(), 1);
        const QString suiviAvant = e.Champ(8, 0)->Text();
        cellule(e, g, 0, 0);
        const QStringList valeurs = {QStringLiteral("France"), QStringLiteral("1"), QStringLiteral("1,9"), QStringLiteral("5"),
                                     QStringLiteral("9,6"), QStringLiteral("VLEP contraignante")};
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(c);
            ASSERT_EQ(g->Row(), 0);
            ASSERT_EQ(g->Col(), c);
            // The first key on the grid opens the cell's editor, the others go into it.
            QTest::keyClicks(QApplication::focusWidget(), valeurs[c].left(1));
            ASSERT_TRUE(e.txtVLE->isVisible());
            QTest::keyClicks(QApplication::focusWidget(), valeurs[c].mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_FALSE(e.txtVLE->isVisible());
            EXPECT_EQ(g->TextMatrix(0, c), valeurs[c]);
            if (c < 5) EXPECT_EQ(QApplication::focusWidget(), g);
        }
        // Past the last cell: out of the grid.
        EXPECT_NE(QApplication::focusWidget(), g);
        EXPECT_FALSE(g->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(e.Champ(8, 0)->Text(), suiviAvant);
        // Shift+Tab goes back a cell, and from the first cell out of the grid backwards.
        cellule(e, g, 0, 2);
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->Col(), 1);
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(g->Col(), 0);
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), g);
        // With two rows Tab at a row's end goes to the next row's first cell.
        e.cmdAddVLE->click();
        cellule(e, g, 0, 5);
        QTest::keyClick(g, Qt::Key_Tab);
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 0);
        e.cmdSave->click();
    });
    EXPECT_EQ(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")),
              (QStringList{QStringLiteral("France"), QStringLiteral("1"), QStringLiteral("1,9"), QStringLiteral("5"), QStringLiteral("9,6"),
                           QStringLiteral("VLEP contraignante")}
                   .join(QChar(160))));
}

// Keys whose text is a control character, pressed on a filled cell with no editor open, as the
// desktop gives them (the one-key roads the property below shrank to are rows of this table:
// Delete, Ctrl+Z typing "z", Ctrl+Backspace): Delete empties the cell and leaves the editor
// closed and the focus on the grid; a Ctrl letter opens the editor with the cell's text (a letter key starts the edit, the
// chord types nothing); Escape does nothing; Ctrl+Backspace opens it empty, as Backspace. No
// control character ever reaches the editor, the cell or the stored sheet.
TEST_F(GrillesFDSTest, ControlKeysOnACellTypeNoControlCharacter) {
    struct Touche {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers mod;
        std::optional<QString> texte;  // the desktop's when unset
        bool ouvert;                   // the editor opens
        QString dansEditeur;           // its text then
        Qt::Key fin;                   // the key that closes it
        QString cellule;               // the cell after all
    };
    const QString x = QStringLiteral("Plein");
    const std::vector<Touche> touches = {
        {"Delete", Qt::Key_Delete, {}, {}, false, {}, Qt::Key_unknown, {}},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, {}, true, x, Qt::Key_Escape, x},
        {"Ctrl+Z typing z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"), true, x, Qt::Key_Escape, x},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, {}, true, x, Qt::Key_Return, x},
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, {}, true, x, Qt::Key_Escape, x},
        {"Escape", Qt::Key_Escape, {}, {}, false, {}, Qt::Key_unknown, x},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, {}, true, {}, Qt::Key_Return, {}},
        {"Delete typing nothing", Qt::Key_Delete, {}, QString(), false, {}, Qt::Key_unknown, {}},
    };
    struct Cas {
        const char* grille;
        Grille* frmFDS::*g;
        ZoneTexte* frmFDS::*editeur;
        int colonne;
        std::function<QString()> stockee;  // the cell as the label file holds it
    };
    const std::vector<Cas> grilles = {
        {"limits", &frmFDS::fgdVLE, &frmFDS::txtVLE, 0,
         [this] { return etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(QChar(160), 0, 0); }},
        {"recipients", &frmFDS::fgdEmail, &frmFDS::txtEditEmail, 1,
         [this] { return etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")).section(QChar(160), 1, 1); }},
        {"components", &frmFDS::fgdComposants, &frmFDS::txtEdit, 6,
         [this] { return etiquette(QStringLiteral("Composant0"), QStringLiteral("REACH")); }},
    };
    composantsPrincipaux({QStringLiteral("Eau")});
    for (const Cas& cas : grilles)
        for (const Touche& t : touches) {
            SCOPED_TRACE(std::string(cas.grille) + " " + t.nom);
            editer([&](frmFDS& e) {
                e.lstComposantsVLE->setListIndex(0);
                Grille* g = e.*cas.g;
                ZoneTexte* editeur = e.*cas.editeur;
                saisir(e, g, editeur, 0, cas.colonne, x);
                cellule(e, g, 0, cas.colonne);
                toucheSysteme(g, t.touche, t.mod, t.texte);
                EXPECT_EQ(editeur->isVisible(), t.ouvert);
                if (t.ouvert) {
                    EXPECT_EQ(editeur->Text(), t.dansEditeur);
                    EXPECT_EQ(QApplication::focusWidget(), editeur);
                    toucheSysteme(editeur, t.fin);
                    EXPECT_FALSE(editeur->isVisible());
                } else {
                    EXPECT_EQ(QApplication::focusWidget(), g);
                }
                EXPECT_EQ(g->TextMatrix(0, cas.colonne), t.cellule);
                QTest::mouseClick(e.cmdSave, Qt::LeftButton);
            });
            EXPECT_EQ(cas.stockee(), t.cellule);
            EXPECT_EQ(octetDeControle(cheminEtiquette()), -1);
        }
}

// The window closed by its close button while a cell is still being typed: the save that the
// closing makes holds the cell (it reached only the working document, after the label file had
// been written). The road the property shrank to: a letter typed on a limits cell, then the
// window closed; the same on a recipient's cell.
TEST_F(GrillesFDSTest, ACellStillBeingTypedWhenTheWindowClosesIsSavedWithTheSheet) {
    editer([](frmFDS& e) {
        cellule(e, e.fgdVLE, 0, 0);
        QTest::keyClicks(e.fgdVLE, QStringLiteral("z"));
        ASSERT_TRUE(e.txtVLE->isVisible());
    });
    EXPECT_EQ(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(QChar(160), 0, 0), QStringLiteral("z"));
    editer([](frmFDS& e) {
        cellule(e, e.fgdEmail, 0, 0);
        QTest::keyClicks(e.fgdEmail, QStringLiteral("C"));
        ASSERT_TRUE(e.txtEditEmail->isVisible());
        QTest::keyClicks(e.txtEditEmail, QStringLiteral("himie SA"));
    });
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("EMail0")).section(QChar(160), 0, 0), QStringLiteral("Chimie SA"));
    editer([](frmFDS& e) {
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 0), QStringLiteral("z"));
        EXPECT_EQ(e.fgdEmail->TextMatrix(0, 0), QStringLiteral("Chimie SA"));
    });
}

// ---------------------------------------------------------------- typing in place, as a property
//
// The rule: while a cell is being edited, every key acts on the edit only; every command that
// ends the edit or stores the rows (another cell chosen, Delete on a cell, "Enregistrer", another
// entry of the list, the window closed) takes the editor's text first. So the cell holds what
// was typed when the command came. The model below follows the rule and the keys of a one-line
// box: typing inserts at the caret, Ctrl+A selects all, Home/End, Left/Right, Delete, Backspace,
// Ctrl+C and Ctrl+V act on the text; Enter, Tab, Shift+Tab, Up, Down, and Left or Right at the
// text's edge end the edit with the text, Escape without it; the other keys do nothing.
namespace saisie_en_place {

enum class Sorte { Ouvrir, Taper, Touche, Effacer, Enregistrer, Entree, Fermer };
enum class Cle { F2, F3, F12, Insert, CtrlS, CtrlEspace, Tab, Retour, Debut, Fin, Gauche, Droite, Haut, Bas, Suppr,
                 Arriere, CtrlA, CtrlC, CtrlV, Echap, Entrer };

struct Geste {
    Sorte sorte = Sorte::Taper;
    int r = 0, c = 0;
    bool doubleClic = false;
    std::string texte;
    Cle cle = Cle::F2;
};

void showValue(const Geste& g, std::ostream& os) {
    static const char* const kSortes[] = {"Ouvrir", "Taper", "Touche", "Effacer", "Enregistrer", "Entree", "Fermer"};
    static const char* const kCles[] = {"F2",     "F3",   "F12",    "Insert", "Ctrl+S", "Ctrl+Espace", "Tab",
                                        "Maj+Tab", "Home", "End",    "Left",   "Right",  "Up",          "Down",
                                        "Delete",  "Backspace", "Ctrl+A", "Ctrl+C", "Ctrl+V", "Escape", "Enter"};
    os << kSortes[int(g.sorte)];
    if (g.sorte == Sorte::Ouvrir || g.sorte == Sorte::Effacer) os << "(" << g.r << "," << g.c << (g.doubleClic ? ",double clic" : "") << ")";
    if (g.sorte == Sorte::Ouvrir && !g.doubleClic) os << " lettre " << g.texte;
    if (g.sorte == Sorte::Taper) os << " \"" << g.texte << "\"";
    if (g.sorte == Sorte::Touche) os << " " << kCles[int(g.cle)];
    if (g.sorte == Sorte::Entree) os << " " << g.r;
}

rc::Gen<std::string> texteTape() {
    return rc::gen::resize(3, rc::gen::nonEmpty(rc::gen::container<std::string>(rc::gen::element('a', 'b', 'x', '1', '2'))));
}

rc::Gen<Geste> geste() {
    using rc::gen::inRange;
    return rc::gen::weightedOneOf<Geste>(
        {{4, rc::gen::map(rc::gen::tuple(inRange(0, 2), inRange(0, 6), rc::gen::arbitrary<bool>(), rc::gen::element<std::string>("O", "z", "7")),
                          [](const auto& t) {
                              Geste g{Sorte::Ouvrir};
                              std::tie(g.r, g.c, g.doubleClic, g.texte) = t;
                              return g;
                          })},
         {5, rc::gen::map(texteTape(), [](std::string s) { return Geste{Sorte::Taper, 0, 0, false, std::move(s)}; })},
         {8, rc::gen::map(inRange(0, int(Cle::Entrer) + 1), [](int k) { return Geste{Sorte::Touche, 0, 0, false, {}, Cle(k)}; })},
         {1, rc::gen::map(rc::gen::tuple(inRange(0, 2), inRange(0, 6)), [](const auto& t) {
              return Geste{Sorte::Effacer, std::get<0>(t), std::get<1>(t)};
          })},
         {1, rc::gen::just(Geste{Sorte::Enregistrer})},
         {1, rc::gen::map(inRange(0, 2), [](int k) { return Geste{Sorte::Entree, k}; })},
         {1, rc::gen::just(Geste{Sorte::Fermer})}});
}

using Rangees = std::vector<QStringList>;

// The rows each entry starts with (stored before the first opening).
const Rangees kDepart[2] = {
    {{"Suisse", "500", "", "", "", "SUVA"}, {"Autriche", "", "", "", "", "GKV"}},
    {{"Belgique", "", "", "", "", ""}, {"Italie", "", "1", "", "", ""}},
};
const char* const kSections[2] = {"Substance", "Composant0"};

struct ModeleSaisie {
    Rangees lignes[2] = {kDepart[0], kDepart[1]};
    int entree = 0;
    bool edition = false;
    int er = 0, ec = 0;
    QString texte;
    int caret = 0;
    bool tout = false;
    QString pressePapiers = QStringLiteral("PC");

    // The edit ends with its text in its cell.
    void valider() {
        if (edition) lignes[entree][size_t(er)][ec] = texte;
        edition = false;
    }
    void inserer(const QString& s) {
        if (tout) {
            texte = s;
            caret = int(s.size());
            tout = false;
            return;
        }
        texte.insert(caret, s);
        caret += int(s.size());
    }
};

}  // namespace saisie_en_place

using namespace saisie_en_place;

PROPRIETE_F(ProprieteSaisieEnPlace, GrillesFDSTest, TheCellHoldsWhatWasTypedWhenTheCommandCame, 6, 300) {
    const auto gestes = *rc::gen::resize(30, rc::gen::nonEmpty(rc::gen::container<std::vector<Geste>>(geste())));
    composantsPrincipaux({QStringLiteral("Ethanol")});
    for (int k = 0; k < 2; ++k)
        for (size_t r = 0; r < 2; ++r)
            RC_ASSERT(EcrireINI(Chemin_Document_Etiquette(), QString::fromLatin1(kSections[k]), QStringLiteral("Pays%1").arg(r),
                                kDepart[k][r].join(QChar(160))));
    QGuiApplication::clipboard()->setText(QStringLiteral("PC"));
    Scripts().reponseParDefaut = vbOK;
    ModeleSaisie m;
    auto grille = [](frmFDS& e) {
        Rangees l;
        for (int r = 0; r < e.fgdVLE->Rows(); ++r) {
            QStringList cellules;
            for (int c = 0; c < 6; ++c) cellules << e.fgdVLE->TextMatrix(r, c);
            l.push_back(cellules);
        }
        return l;
    };
    auto stockees = [](const QString& chemin, int k) {
        Rangees l;
        IniFile::viderCache();
        for (int r = 0; r < 2; ++r) l.push_back(LireINI(chemin, QString::fromLatin1(kSections[k]), QStringLiteral("Pays%1").arg(r)).split(QChar(160)));
        return l;
    };
    auto verifierStockees = [&](const QString& chemin) {
        for (int k = 0; k < 2; ++k) {
            const Rangees lues = stockees(chemin, k);
            if (lues != m.lignes[k]) {
                RC_LOG() << chemin.toStdString() << " " << kSections[k] << ":";
                for (size_t r = 0; r < lues.size(); ++r) RC_LOG() << " [" << lues[r].join(u'|').toStdString() << "]";
                RC_LOG() << " model:";
                for (const QStringList& l : m.lignes[k]) RC_LOG() << " [" << l.join(u'|').toStdString() << "]";
                RC_LOG() << "\n";
            }
            RC_ASSERT(lues == m.lignes[k]);
        }
    };
    size_t i = 0;
    while (i < gestes.size()) {
        editer([&](frmFDS& e) {
            Grille* g = e.fgdVLE;
            ZoneTexte* ed = e.txtVLE;
            e.lstComposantsVLE->setListIndex(0);
            m.entree = 0;
            for (; i < gestes.size(); ++i) {
                const Geste& x = gestes[i];
                if (x.sorte == Sorte::Fermer) {
                    ++i;
                    break;
                }
                switch (x.sorte) {
                case Sorte::Ouvrir:
                    m.valider();
                    cellule(e, g, x.r, x.c);
                    if (x.doubleClic) {
                        emit g->DblClick();
                        m.texte = m.lignes[m.entree][size_t(x.r)][x.c];
                    } else {
                        QTest::keyClicks(g, QString::fromStdString(x.texte));
                        m.texte = QString::fromStdString(x.texte);
                    }
                    m.edition = true;
                    m.er = x.r;
                    m.ec = x.c;
                    m.caret = int(m.texte.size());
                    m.tout = false;
                    break;
                case Sorte::Taper:
                    if (!m.edition) continue;
                    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(x.texte));
                    m.inserer(QString::fromStdString(x.texte));
                    break;
                case Sorte::Touche: {
                    if (!m.edition) continue;
                    const bool bord = m.tout ? m.texte.isEmpty() : false;
                    // Left and Right over a selection: where the caret goes is the box's own
                    // business, not the rule's.
                    if (m.tout && !bord && (x.cle == Cle::Gauche || x.cle == Cle::Droite)) continue;
                    QWidget* focus = QApplication::focusWidget();
                    RC_ASSERT(focus == ed);
                    static const std::pair<Qt::Key, Qt::KeyboardModifiers> kTouches[] = {
                        {Qt::Key_F2, {}},   {Qt::Key_F3, {}},    {Qt::Key_F12, {}},   {Qt::Key_Insert, {}},    {Qt::Key_S, Qt::ControlModifier},
                        {Qt::Key_Space, Qt::ControlModifier},    {Qt::Key_Tab, {}},   {Qt::Key_Backtab, Qt::ShiftModifier},
                        {Qt::Key_Home, {}}, {Qt::Key_End, {}},   {Qt::Key_Left, {}},  {Qt::Key_Right, {}},     {Qt::Key_Up, {}},
                        {Qt::Key_Down, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_A, Qt::ControlModifier},
                        {Qt::Key_C, Qt::ControlModifier},        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Escape, {}}, {Qt::Key_Return, {}}};
                    const auto [touche, mod] = kTouches[int(x.cle)];
                    toucheSysteme(focus, touche, mod);
                    switch (x.cle) {
                    case Cle::Tab:
                    case Cle::Retour:
                    case Cle::Haut:
                    case Cle::Bas:
                    case Cle::Entrer:
                        m.valider();
                        break;
                    case Cle::Echap:
                        m.edition = false;
                        break;
                    case Cle::Debut:
                        m.tout = false;
                        m.caret = 0;
                        break;
                    case Cle::Fin:
                        m.tout = false;
                        m.caret = int(m.texte.size());
                        break;
                    case Cle::Gauche:
                        if (m.caret == 0 || bord) m.valider();
                        else --m.caret;
                        break;
                    case Cle::Droite:
                        if (m.caret == int(m.texte.size()) || bord) m.valider();
                        else ++m.caret;
                        break;
                    case Cle::Suppr:
                        if (m.tout) m.inserer({});
                        else if (m.caret < m.texte.size()) m.texte.remove(m.caret, 1);
                        break;
                    case Cle::Arriere:
                        if (m.tout) {
                            m.inserer({});
                        } else if (m.caret > 0) {
                            m.texte.remove(--m.caret, 1);
                        }
                        break;
                    case Cle::CtrlA:
                        m.tout = true;
                        m.caret = int(m.texte.size());
                        break;
                    case Cle::CtrlC:
                        if (m.tout && !m.texte.isEmpty()) m.pressePapiers = m.texte;
                        break;
                    case Cle::CtrlV:
                        m.inserer(m.pressePapiers);
                        break;
                    default:  // F2, F3, F12, Insert, Ctrl+S, Ctrl+Space: nothing
                        break;
                    }
                    break;
                }
                case Sorte::Effacer:
                    m.valider();
                    cellule(e, g, x.r, x.c);
                    toucheSysteme(g, Qt::Key_Delete);
                    m.lignes[m.entree][size_t(x.r)][x.c].clear();
                    break;
                case Sorte::Enregistrer:
                    m.valider();
                    QTest::mouseClick(e.cmdSave, Qt::LeftButton);
                    break;
                case Sorte::Entree: {
                    m.valider();
                    for (int p = 0; p < e.sstFDS->count(); ++p)
                        if (e.sstFDS->widget(p)->isAncestorOf(g)) e.sstFDS->setCurrentIndex(p);
                    ListeCoches* l = e.lstComposantsVLE;
                    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(x.r)).center());
                    m.entree = x.r;
                    break;
                }
                case Sorte::Fermer:
                    break;
                }
                RC_ASSERT(ed->isVisible() == m.edition);
                if (m.edition) RC_ASSERT(ed->Text() == m.texte);
                if (!m.edition) {
                    RC_ASSERT(grille(e) == m.lignes[m.entree]);
                    verifierStockees(Chemin_Document_Etiquette());
                }
            }
            // The window closed (below, as its close button does) takes the edit too.
            m.valider();
        });
        // What the working document and the label file hold after each closing.
        verifierStockees(Chemin_Document_Etiquette());
        verifierStockees(cheminEtiquette());
    }
}

// ------------------------------------------------- keys with a control character, as a property
//
// The rule: a key whose text is a control character never puts that character into the editor,
// a cell or the stored sheet. On the grid, no editor open: a printable character opens the
// editor holding that character; Delete empties the cell, the editor stays closed; a Ctrl letter
// opens the editor with the cell's text (a letter key starts the edit, the chord types nothing);
// Ctrl+Backspace opens it empty, as Backspace; Escape does nothing. In the open editor (caret at
// the end): a printable character is added, Delete and Ctrl+B change nothing, Enter writes the
// text into the cell, Escape closes it and the cell keeps its text. The cell edited is the first
// limits cell of the product.
namespace touches_de_controle {

enum class Cle { Lettre, Chiffre, Suppr, CtrlZ, CtrlZLettre, CtrlA, CtrlB, Echap, CtrlArriere, Entrer };

void showValue(Cle c, std::ostream& os) {
    static const char* const kNoms[] = {"a", "7", "Delete", "Ctrl+Z", "Ctrl+Z typing z", "Ctrl+A", "Ctrl+B", "Escape", "Ctrl+Backspace", "Enter"};
    os << kNoms[int(c)];
}

}  // namespace touches_de_controle

PROPRIETE_F(ProprieteTouchesDeControle, GrillesFDSTest, NoControlCharacterReachesTheCellOrTheSheet, 6, 200) {
    using touches_de_controle::Cle;
    // Every key as likely as any other, whatever the size (a range of numbers grows with it).
    const auto cle = rc::gen::element(Cle::Lettre, Cle::Chiffre, Cle::Suppr, Cle::CtrlZ, Cle::CtrlZLettre, Cle::CtrlA, Cle::CtrlB,
                                      Cle::Echap, Cle::CtrlArriere, Cle::Entrer);
    const auto cles = *rc::gen::resize(12, rc::gen::nonEmpty(rc::gen::container<std::vector<Cle>>(cle)));
    const QString depart = QStringLiteral("Suisse");
    RC_ASSERT(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays0"), depart + QString(5, QChar(160))));
    QString cellule = depart, texte;
    bool ouvert = false;
    // The window's own error handling would take an assertion thrown inside it: the first
    // difference is kept and told once the window is closed.
    std::optional<std::string> ecart;
    editer([&](frmFDS& e) {
        e.lstComposantsVLE->setListIndex(0);
        Grille* g = e.fgdVLE;
        ZoneTexte* ed = e.txtVLE;
        GrillesFDSTest::cellule(e, g, 0, 0);
        for (Cle c : cles) {
            QWidget* cible = ouvert ? static_cast<QWidget*>(ed) : g;
            if (QApplication::focusWidget() != cible) {
                ecart = "the focus is not where the keys go";
                return;
            }
            // Ctrl+Z and Ctrl+A in the open editor are the box's own (undo, select all).
            if (ouvert && (c == Cle::CtrlZ || c == Cle::CtrlZLettre || c == Cle::CtrlA || c == Cle::CtrlArriere)) continue;
            switch (c) {
            case Cle::Lettre: toucheSysteme(cible, Qt::Key_A); break;
            case Cle::Chiffre: toucheSysteme(cible, Qt::Key_7); break;
            case Cle::Suppr: toucheSysteme(cible, Qt::Key_Delete); break;
            case Cle::CtrlZ: toucheSysteme(cible, Qt::Key_Z, Qt::ControlModifier); break;
            case Cle::CtrlZLettre: toucheSysteme(cible, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z")); break;
            case Cle::CtrlA: toucheSysteme(cible, Qt::Key_A, Qt::ControlModifier); break;
            case Cle::CtrlB: toucheSysteme(cible, Qt::Key_B, Qt::ControlModifier); break;
            case Cle::Echap: toucheSysteme(cible, Qt::Key_Escape); break;
            case Cle::CtrlArriere: toucheSysteme(cible, Qt::Key_Backspace, Qt::ControlModifier); break;
            case Cle::Entrer: toucheSysteme(cible, Qt::Key_Return); break;
            }
            const QString tape = c == Cle::Lettre ? QStringLiteral("a") : c == Cle::Chiffre ? QStringLiteral("7") : QString();
            if (ouvert) {
                if (!tape.isEmpty()) texte += tape;
                if (c == Cle::Entrer) cellule = texte;
                if (c == Cle::Entrer || c == Cle::Echap) ouvert = false;
            } else if (!tape.isEmpty()) {
                ouvert = true;
                texte = tape;
            } else if (c == Cle::Suppr) {
                cellule.clear();
            } else if (c == Cle::CtrlZ || c == Cle::CtrlZLettre || c == Cle::CtrlA || c == Cle::CtrlB) {
                ouvert = true;
                texte = cellule;
            } else if (c == Cle::CtrlArriere) {
                ouvert = true;
                texte.clear();
            }
            if (ed->isVisible() != ouvert || (ouvert && ed->Text() != texte) || g->TextMatrix(0, 0) != cellule ||
                tientCaractereDeControle(ed->Text())) {
                // Control characters shown by their codes.
                const auto lisible = [](const QString& t) {
                    QString r;
                    for (QChar ch : t) r += ch.category() == QChar::Other_Control ? QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QChar(u'0')) : QString(ch);
                    return r.toStdString();
                };
                std::ostringstream os;
                touches_de_controle::showValue(c, os);
                ecart = os.str() + ": editor " + (ed->isVisible() ? "open" : "closed") + " \"" + lisible(ed->Text()) + "\", cell \"" +
                        lisible(g->TextMatrix(0, 0)) + "\"; model: editor " + (ouvert ? "open" : "closed") + " \"" + lisible(texte) +
                        "\", cell \"" + lisible(cellule) + "\"";
                return;
            }
        }
        // The window closed (below, as its close button does) takes the edit.
        if (ouvert) cellule = texte;
    });
    if (ecart) RC_LOG() << *ecart << "\n";
    RC_ASSERT(!ecart);
    RC_ASSERT(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0")).section(QChar(160), 0, 0) == cellule);
    RC_ASSERT(!tientCaractereDeControle(etiquette(QStringLiteral("Substance"), QStringLiteral("Pays0"))));
}
