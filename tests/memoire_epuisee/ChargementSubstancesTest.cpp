// The substance window's load when memory runs out on one of the threads that read the table
// in parts (a huge table): the window's error report, not the end of the program; the next
// opening reads the table.
#include "Allocations.h"
#include "KordavinTest.h"

#include "platform/GrilleTable.h"
#include "platform/dialogues.h"
#include "substances/frmCAS.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class ChargementSubstances : public KordavinTest {
protected:
    void TearDown() override {
        g_grandeAllocationAilleurs = 0;
        frmCAS::unload();
        KordavinTest::TearDown();
    }
};

TEST_F(ChargementSubstances, UnManqueDeMemoireSurUnFilDeLectureEstDitParLaFenetre) {
    // Long enough to be read in several parts (a part is at least 256 KiB).
    QByteArray table;
    for (int i = 0; i < 20000; ++i)
        table += QStringLiteral("[substance %1]\r\nCAS=50-00-0\r\nFormChim=CH2O\r\nDanger=H301 H311 H331\r\n").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    QFile fichier(donnees_ + QStringLiteral("DataSubs.sbs"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    ASSERT_EQ(fichier.write(table), table.size());
    fichier.close();

    // A part's first large allocation fails on its own thread.
    g_grandeAllocationAilleurs = 256 * 1024;
    frmCAS* f = nullptr;
    ASSERT_NO_THROW(f = frmCAS::instance());
    ASSERT_EQ(g_grandeAllocationAilleurs.load(), 0u) << "no part of the table was read on a thread of its own";
    EXPECT_FALSE(f->Charge_Reussi);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Erreur n°7 dans module frmCAS_Load à la ligne 308\r\nErreur : Mémoire insuffisante"));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Erreur"));
    EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);

    frmCAS::unload();
    dialogues().messages.clear();
    f = frmCAS::instance();
    EXPECT_TRUE(f->Charge_Reussi);
    EXPECT_EQ(f->fgdCAS->Rows(), 20001);
    EXPECT_TRUE(dialogues().messages.empty());
}
