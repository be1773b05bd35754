// The substance table's load when memory runs out for a huge table, wherever the load runs:
// the window's opening, the grid read again after an import and after a deletion. An error
// report, not the end of the program; the window stays usable and the next load reads the
// table.
#include "Allocations.h"
#include "Communs.h"
#include "KordavinTest.h"

#include "platform/GrilleTable.h"
#include "platform/Parallele.h"
#include "platform/dialogues.h"
#include "substances/Importer_XLS.h"
#include "substances/Liste_CAS_EINECS.h"
#include "substances/TableSubstances.h"
#include "substances/frmCAS.h"

#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QString>

#include <functional>

class ChargementSubstances : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        // The table is read in parts on several threads whatever the cores of the machine
        // that runs the test.
        filsAvant_ = InstallerNombreFils(4);
        table_ = donnees_ + QStringLiteral("DataSubs.sbs");
        ecrireTable();
    }
    // Long enough to be read in several parts (a part is at least 256 KiB); "doublon" is there
    // twice, letter case aside.
    void ecrireTable() const {
        QByteArray texte = "[Doublon]\r\nCAS=1-00-0\r\n[doublon]\r\nCAS=2-00-0\r\n";
        for (int i = 0; i < 20000; ++i)
            texte += QStringLiteral("[substance %1]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301 H311 H331\r\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
        QFile fichier(table_);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        ASSERT_EQ(fichier.write(texte), texte.size());
    }
    void TearDown() override {
        g_grandeAllocation = 0;
        frmCAS::unload();
        InstallerNombreFils(filsAvant_);
        KordavinTest::TearDown();
    }
    // The shortage of a huge table: the block that holds the grid's rows cannot be had. The
    // table is read in parts on several threads, which count their rows first; the rows of all
    // the parts then get one block, the one allocation of the load as large as the grid (its
    // rows of texts side by side), taken between the counting and the reading of the rows.
    // Nothing else the load allocates is half that size: the next allocation of at least half
    // the grid's rows fails, whichever thread makes it.
    static void manquerDeMemoireSurUnFil() { g_grandeAllocation = 20000 * size_t(kColonnesGrilleSubstances) * sizeof(QString) / 2; }
    void attendreLeRapport(const QString& lieu) {
        ASSERT_EQ(g_grandeAllocation.load(), 0u) << "the load took no block as large as its rows";
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Erreur n°7 dans module ") + lieu + QStringLiteral("\r\nErreur : Mémoire insuffisante"));
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Erreur"));
        EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);
    }
    size_t sections() const { return Lire_Table(table_).contenu.enregistrements.size(); }

    QString table_;
    int filsAvant_ = 0;
};

TEST_F(ChargementSubstances, UnManqueDeMemoireSurUnFilDeLectureEstDitParLaFenetre) {
    manquerDeMemoireSurUnFil();
    frmCAS* f = nullptr;
    ASSERT_NO_THROW(f = frmCAS::instance());
    EXPECT_FALSE(f->Charge_Reussi);
    attendreLeRapport(QStringLiteral("frmCAS_Load à la ligne 308"));

    frmCAS::unload();
    dialogues().messages.clear();
    f = frmCAS::instance();
    EXPECT_TRUE(f->Charge_Reussi);
    EXPECT_EQ(f->fgdCAS->Rows(), 20003);
    // Only the name the table holds twice is told.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("(2 fois)"))) << dialogues().messages[0].texte.toStdString();
}

// The grid read again from the file once an import or a deletion has written it: the report,
// the write kept, the window open with a grid that is drawn, and the next load reads the file.
TEST_F(ChargementSubstances, UnManqueDeMemoireEnRelisantLaTableEstDit) {
    struct Cas {
        const char* nom;
        std::function<void(GrilleTable*)> faire;
        size_t sectionsApres;
    };
    const Cas cas[] = {
        {"after an import",
         [](GrilleTable* g) {
             const QStringList correspondances = {QStringLiteral("Colonne A : Substance"), QStringLiteral("Colonne B : N° CAS")};
             Importer_XLS(g, classeur(QStringLiteral("import50.xlsx")), correspondances);
         },
         20002 + 50},
        // A name that two rows hold: the grid is read again from the file.
        {"after a deletion",
         [](GrilleTable* g) {
             g->setRow(2);
             g->setRowSel(2);
             ASSERT_EQ(g->TextMatrix(2, 0).toLower(), QStringLiteral("doublon"));
             Supprimer_Substances(nullptr);
         },
         20001},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        frmCAS::unload();
        ecrireTable();
        frmCAS* f = frmCAS::instance();
        ASSERT_TRUE(f->Charge_Reussi);
        f->show();
        dialogues().messages.clear();

        manquerDeMemoireSurUnFil();
        ASSERT_NO_THROW(c.faire(f->fgdCAS));
        // The import ends with its own report of what it read and wrote, after the error's.
        if (c.sectionsApres == 20002 + 50) {
            ASSERT_EQ(dialogues().messages.size(), 2u);
            EXPECT_TRUE(dialogues().messages[1].texte.startsWith(QStringLiteral("Fichier import50.xlsx : 50 lignes de données lues")))
                << dialogues().messages[1].texte.toStdString();
            dialogues().messages.pop_back();
        }
        attendreLeRapport(QStringLiteral("Charger_Table_Substances"));
        EXPECT_EQ(sections(), c.sectionsApres);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->fgdCAS->Redraw());
        EXPECT_EQ(f->lblNbrRow->text(), Texte_Nombre_Substances(f->fgdCAS));

        dialogues().messages.clear();
        EXPECT_TRUE(Charger_Table_Substances());
        EXPECT_EQ(size_t(f->fgdCAS->Rows()), c.sectionsApres + 1);
        EXPECT_TRUE(dialogues().messages.empty());
    }
}
