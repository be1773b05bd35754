// A name that stands twice in the substance table (a hand edit, a table from another machine),
// met from the main window: the look-up by name, "Ajouter la substance" and the components'
// look-up never take one record for the other without a word, and never write into it.
#include "FenetreKordavin.h"

#include "main_window/frmKordavin.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/dialogues.h"
#include "substances/frmCAS.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QByteArray kTableDoubles = "[alpha test]\r\nCAS=64-17-5\r\nEINECS=200-578-6\r\n"
                          "[eau]\r\nCAS=7732-18-5\r\n"
                          "[Alpha Test]\r\nCAS=75-05-8\r\nEINECS=200-835-2\r\n"
                          "[sel]\r\nCAS=7647-14-5\r\n"
                          "[SEL]\r\nCAS=7647-14-5\r\n";

}  // namespace

class NomEnDoubleEtiquetteTest : public FenetreKordavinTest {
protected:
    void SetUp() override {
        FenetreKordavinTest::SetUp();
        table_ = donnees_ + QStringLiteral("DataSubs.sbs");
        QFile t(table_);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(t.write(kTableDoubles), kTableDoubles.size());
        t.close();
        f = demarrer();
        dialogues().messages.clear();
    }
    void TearDown() override {
        frmCAS::unload();
        FenetreKordavinTest::TearDown();
    }
    // The product name typed into its box, on the "Substance" tab.
    void nomDuProduit(const QString& nom) {
        f->sstKordavin->setCurrentIndex(1);
        QApplication::setActiveWindow(f);
        f->txtName[0]->setFocus();
        QTest::keyClicks(f->txtName[0], nom);
        ASSERT_EQ(f->txtName[0]->toPlainText(), nom);
    }
    frmKordavin* f = nullptr;
    QString table_;
};

TEST_F(NomEnDoubleEtiquetteTest, LaRechercheParNomOffreChaqueFicheAvecSonNumeroCAS) {
    nomDuProduit(QStringLiteral("alpha test"));
    dialogues().reponses = {vbNo, vbYes};
    QTest::mouseClick(f->cmdSearch[0], Qt::LeftButton);
    ASSERT_GE(dialogues().messages.size(), 2u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("figure 2 fois dans la base de données ; fiche 1 sur 2 : n° CAS 64-17-5.")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("fiche 2 sur 2 : n° CAS 75-05-8.")))
        << dialogues().messages[1].texte.toStdString();
    // The record taken is the one the user took.
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("75-05-8"));
    EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-835-2"));
    EXPECT_EQ(lireOctets(table_), kTableDoubles);
}

TEST_F(NomEnDoubleEtiquetteTest, AjouterLaSubstanceRefuseUnNomQuiFigureDeuxFois) {
    nomDuProduit(QStringLiteral("ALPHA TEST"));
    f->Mnu_AddData->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const QString m = dialogues().messages[0].texte;
    EXPECT_TRUE(m.startsWith(QStringLiteral("La substance « ALPHA TEST » figure 2 fois dans le fichier DataSubs.sbs : rien n'a été enregistré")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("autre nom"))) << m.toStdString();
    EXPECT_EQ(lireOctets(table_), kTableDoubles);
}

TEST_F(NomEnDoubleEtiquetteTest, LeComposantDUnNomEnDoubleNePrendPasLesNumerosDeLAutre) {
    nomDuProduit(QStringLiteral("Melange"));
    f->sstKordavin->setCurrentIndex(2);
    Grille* g = f->fgdComposants;
    auto saisir = [&](int r, const QString& texte) {
        QApplication::setActiveWindow(f);
        g->setFocus();
        g->setRow(r);
        g->setCol(2);
        QTest::keyClicks(g, texte.left(1));
        ASSERT_TRUE(f->txtEdit->isVisible());
        QTest::keyClicks(f->txtEdit, texte.mid(1));
        QTest::keyClick(f->txtEdit, Qt::Key_Return);
    };
    // Records of the name that differ: nothing copied, and said.
    saisir(0, QStringLiteral("alpha test"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("« alpha test » figure 2 fois")))
        << dialogues().messages[0].texte.toStdString();
    EXPECT_EQ(g->TextMatrix(0, 3), QString());
    EXPECT_EQ(g->TextMatrix(0, 4), QString());
    // Records of the name that agree: their numbers, without a word.
    dialogues().messages.clear();
    f->cmdADD->click();
    ASSERT_EQ(g->Rows(), 2);
    saisir(1, QStringLiteral("Sel"));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("7647-14-5"));
    EXPECT_EQ(lireOctets(table_), kTableDoubles);
}
