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
#include <QClipboard>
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

// "Ajouter la substance" counts the records of a name as the table's reading gives them: a
// header holding a byte that is no text (in a Windows-1252 table, one of the five bytes the
// code page gives no character too) is a damaged header, no record of that name. Beside a
// sound "[eau]" the save is refused for that damaged line, named, never as a name standing
// twice; and a name that only a damaged header bears is never said "déjà inscrite".
TEST_F(NomEnDoubleEtiquetteTest, UnEnTeteAbimeNeCompteNiNeSeDitInscrit) {
    struct Cas {
        const char* nom;
        QByteArray table;
        QString produit;
        QString debut;   // the first message's beginning
    };
    const Cas cas[] = {
        {"0x9D after ]", "[eau]\x9d\r\nCAS=1-1-1\r\n[eau]\r\nCAS=7732-18-5\r\n", QStringLiteral("eau"),
         QStringLiteral("La substance « eau » n'a pas été enregistrée : la ligne « [eau]")},
        {"0x01 after ]", "[eau]\x01\r\nCAS=1-1-1\r\n[eau]\r\nCAS=7732-18-5\r\n", QStringLiteral("eau"),
         QStringLiteral("La substance « eau » n'a pas été enregistrée : la ligne « [eau]")},
        {"0x81 inside", "[ea\x81u]\r\nCAS=1-1-1\r\n", QStringLiteral("ea\u0081u"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile t(table_);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(t.write(c.table), c.table.size());
        t.close();
        f->txtName[0]->clear();
        if (c.produit.contains(QChar(0x81))) {
            // (A character no key gives: pasted, as a person would bring it.)
            f->sstKordavin->setCurrentIndex(1);
            QApplication::setActiveWindow(f);
            f->txtName[0]->setFocus();
            QApplication::clipboard()->setText(c.produit);
            QTest::keyClick(f->txtName[0], Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(f->txtName[0]->toPlainText(), c.produit);
        } else {
            nomDuProduit(c.produit);
        }
        dialogues().messages.clear();
        dialogues().reponseParDefaut = vbNo;
        f->Mnu_AddData->trigger();
        const auto textes = dialogues().textes();
        if (c.debut.isEmpty()) {
            for (const QString& m : textes) EXPECT_FALSE(m.contains(QStringLiteral("déjà inscrite"))) << m.toStdString();
            continue;
        }
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_TRUE(textes[0].startsWith(c.debut)) << textes[0].toStdString();
        EXPECT_EQ(lireOctets(table_), c.table);
    }
}
