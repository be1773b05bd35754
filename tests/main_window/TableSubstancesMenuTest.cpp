// The substance table from the main window: the data folder's starting files, the command
// Ctrl+T that shows the substance window modally, and "Copier" onto the label.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "platform/GrilleTable.h"
#include "substances/frmCAS.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// Drives the substance table through the main window. Each test prepares the data folder, calls
// demarrer() to start the program, then checks either the files left there or the modal window
// opened by Mnu_CAS. The folder must be filled before demarrer(), because the start puts an empty
// DataSubs.sbs where there is none.
class TableSubstancesMenuTest : public FenetrePrincipaleTest {
protected:
    void TearDown() override {
        frmCAS::unload();
        FenetrePrincipaleTest::TearDown();
    }
};

TEST_F(TableSubstancesMenuTest, LeDossierDeDonneesRecoitUneTableVide) {
    demarrer();
    EXPECT_TRUE(QFile::exists(donnees_ + QStringLiteral("DataSubs.sbs")));
    EXPECT_TRUE(lireOctets(donnees_ + QStringLiteral("DataSubs.sbs")).isEmpty());
    EXPECT_FALSE(QFile::exists(donnees_ + QStringLiteral("LISEZMOI.txt")));
}

TEST_F(TableSubstancesMenuTest, UneTableExistanteNEstJamaisRemplacee) {
    QFile f(donnees_ + QStringLiteral("DataSubs.sbs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written without QIODevice::Text, so the CRLFs reach the disk unchanged and the final
    // comparison is byte for byte.
    f.write("[eau]\r\nCAS=7732-18-5\r\n");
    f.close();
    demarrer();
    EXPECT_EQ(lireOctets(donnees_ + QStringLiteral("DataSubs.sbs")), QByteArray("[eau]\r\nCAS=7732-18-5\r\n"));
}

TEST_F(TableSubstancesMenuTest, CtrlTOuvreLaFenetreModale) {
    // QFile::copy does not overwrite an existing file, so the fixture has to be in place before
    // the start creates the empty table.
    QFile::copy(fixture(QStringLiteral("substances/DataSubs.sbs")), donnees_ + QStringLiteral("DataSubs.sbs"));
    frmKordavin* f = demarrer();
    EXPECT_EQ(f->Mnu_CAS->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    f->txtName[0]->setPlainText(QStringLiteral("Acide\r\n acétique "));
    bool vue = false;
    // trigger() blocks while the modal window is open, so the checks are queued first and run from
    // that window's own event loop. They must end with close(), or trigger() would not return.
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        vue = true;
        EXPECT_TRUE(f->Mnu_CAS->isChecked());
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Ajouter/Modifier une substance"));
        // One header row plus 12 substances.
        EXPECT_EQ(c->fgdCAS->Rows(), 13);
        // The main window's bar followed the load: one more than the substances, back to 0.
        EXPECT_EQ(f->pgbKordavin->maximum(), 13);
        EXPECT_EQ(f->pgbKordavin->value(), 0);
        // The label's name on two lines is one search text; the search found it.
        EXPECT_EQ(c->txtSub->text(), QStringLiteral("Acide acétique"));
        EXPECT_EQ(c->fgdCAS->TextMatrix(c->fgdCAS->Row(), 0), QStringLiteral("acide acétique"));
        c->close();
    });
    f->Mnu_CAS->trigger();
    // Proves the queued checks ran; without it, a window that did not open could go unnoticed.
    EXPECT_TRUE(vue);
    EXPECT_FALSE(f->Mnu_CAS->isChecked());
    EXPECT_FALSE(frmCAS::estCharge());
}

TEST_F(TableSubstancesMenuTest, CopierSansNomNeVidePasLEtiquette) {
    frmKordavin* f = demarrer();
    f->txtName[0]->setPlainText(QStringLiteral("Produit maison"));
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmCAS*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        // Emptying the fields first leaves cmdCopy no name to copy, so the window must stay open
        // and the label keep "Produit maison".
        c->cmdRAZ->click();
        c->cmdCopy->click();
        EXPECT_TRUE(c->isVisible());
        c->close();
    });
    f->Mnu_CAS->trigger();
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Produit maison"));
}
