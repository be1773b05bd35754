// The road of a label from the substance table to the printer. The data folder holds the
// Annex VI substance table with a damaged record just before ethanol; the user opens the table
// (Ctrl+T), is told which lines were skipped, finds ethanol by its name (the window's search
// box searches names), copies it onto the label; on a new label, types "64-17-5" into the CAS
// box and looks it up with the button beside it: the same substance, the same label. English
// as the second language; saved; quit. The desktop starts the program again with the label file on the
// command line; the user prints 2 x 4 labels into a PDF file, where pdftotext reads the product
// and H225 in both languages eight times; the label picture is in "BMP/". The label saved,
// opened again and compared keeps all of it.
#include "Parcours.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "main_window/frmEtiquette.h"
#include "platform/ControlesVB.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "printing/Draw_on_Printer.h"
#include "printing/frmPrint.h"
#include "substances/frmCAS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <set>

namespace {

const QString kNomEthanol = QStringLiteral("ethanol; ethyl alcohol");

// A record cut short by a crash, with bytes that mean nothing, followed by a nameless section:
// what a table damaged by another program or a full disk may hold.
const QByteArray kRecordEndommage = QByteArray("[propanol endommag\xe9\r\n"
                                               "CAS=71-23-8\r\n"
                                               "Danger=H2") +
                                    QByteArray(4, '\0') + QByteArray("\r\n\x81\x8d\xff\xfe\x01\x02\r\n[]\r\nPicto=SGH2\r\n");

// The text of a statement in a language, without its code.
QString texteMention(int liste, const QString& code, const QString& langue) {
    const int k = int(Codes_Liste(liste).indexOf(code));
    QString t = Texte_Item_Fichier(liste, k, langue);
    t = t.mid(t.indexOf(u' ') + 1);
    if (t.startsWith(QStringLiteral(": "))) t = t.mid(2);
    return t;
}

// The pointer moved over a widget, as the mouse does.
void survoler(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

class SubstanceImprimanteTest : public ParcoursUtilisateur {
protected:
    void TearDown() override {
        frmCAS::unload();
        ParcoursUtilisateur::TearDown();
    }
    QString etiquette() const { return stockage_ + kNomEthanol + QStringLiteral(".sgh"); }
    // Every ticked item of the statement lists.
    std::set<std::pair<int, int>> coches() const {
        std::set<std::pair<int, int>> c;
        for (int L = 0; L < int(f->lstS.size()); ++L)
            for (int k = 0; k < f->lstS[size_t(L)]->ListCount(); ++k)
                if (f->lstS[size_t(L)]->Selected(k)) c.insert({L, k});
        return c;
    }
    bool coche(int liste, const QString& code) const {
        return f->lstS[size_t(liste)]->Selected(int(Codes_Liste(liste).indexOf(code)));
    }
};

TEST_F(SubstanceImprimanteTest, EthanolFromTheDamagedTableIsPrintedEightTimesInTwoLanguages) {
    const QString table = copierTableAnnexeVI(kRecordEndommage, "ethanol; ethyl alcohol");
    const QByteArray octetsTable = lireOctets(table);
    // The damaged lines, counted from 1: the record starts after the lines before it.
    const int premiere = int(octetsTable.left(octetsTable.indexOf("[propanol endommag")).count('\n')) + 1;
    lancer();
    dialogues().messages.clear();

    // ---- The substance table, opened with Ctrl+T: the damaged lines are told, the rest is there.
    pendantFenetre("frmCAS", [&](QDialog& d) {
        auto& c = static_cast<frmCAS&>(d);
        // The skipped lines, then the header without its "]" (it ends the record before it).
        ASSERT_EQ(dialogues().messages.size(), 2u);
        EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("ligne %1 : [propanol endommag").arg(premiere)))
            << dialogues().messages[1].texte.toStdString();
        const QString avis = dialogues().messages[0].texte;
        EXPECT_TRUE(avis.startsWith(QStringLiteral("Des lignes du fichier DataSubs.sbs n'ont pas pu être lues et ont été ignorées :")))
            << avis.toStdString();
        for (int l : {premiere + 3, premiere + 4, premiere + 5})
            EXPECT_TRUE(avis.contains(QStringLiteral("ligne %1 : ").arg(l))) << l << " " << avis.toStdString();
        EXPECT_GT(c.fgdCAS->Rows(), 4000);
        // The user types the name; the grid jumps to ethanol, whose CAS number it shows.
        taper(c.txtSub, QStringLiteral("ethanol; eth"));
        ASSERT_EQ(c.fgdCAS->TextMatrix(c.fgdCAS->Row(), 0), kNomEthanol);
        EXPECT_EQ(c.fgdCAS->TextMatrix(c.fgdCAS->Row(), 1), QStringLiteral("64-17-5"));
        EXPECT_FALSE(c.cmdADD->isEnabled());
        // Its row clicked: the fields below show it.
        cliquerCellule(c.fgdCAS, c.fgdCAS->Row(), 0);
        EXPECT_EQ(c.txtName[0]->text(), kNomEthanol);
        cliquer(c.cmdCopy);
        EXPECT_FALSE(c.isVisible()) << "Copier closes the window";
    });
    raccourci(Qt::Key_T);
    ASSERT_EQ(fenetresAttendues_, 0);
    ASSERT_EQ(dialogues().messages.size(), 2u) << dialogues().textes().back().toStdString();

    EXPECT_EQ(f->txtName[0]->toPlainText(), kNomEthanol);
    EXPECT_EQ(f->mebCAS_EINECS[0]->Text().remove(u'_'), QStringLiteral("64-17-5"));
    EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-578-6"));
    EXPECT_TRUE(coche(7, QStringLiteral("H225")));
    EXPECT_EQ(f->cboWarning->currentText(), QStringLiteral("Danger"));
    QStringList pictos;
    for (int p = 6; p < 12; ++p)
        if (!Pictogrammes[size_t(p)].isEmpty()) pictos << Pictogrammes[size_t(p)].toLower();
    EXPECT_EQ(pictos, QStringList{QStringLiteral("sgh2")});
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"))));
    // Opening and copying read the table; they never write it.
    EXPECT_EQ(lireOctets(table), octetsTable);

    // ---- A new label (Ctrl+N, the copy not kept); the CAS number typed into its box and
    // looked up with the search button beside it: the same substance comes, the same way.
    const std::set<std::pair<int, int>> copie = coches();
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    raccourci(Qt::Key_N);
    ASSERT_TRUE(f->txtName[0]->toPlainText().isEmpty());
    f->sstKordavin->setCurrentIndex(1);
    f->mebCAS_EINECS[0]->setFocus();
    f->mebCAS_EINECS[0]->home(false);
    QTest::keyClicks(f->mebCAS_EINECS[0], QStringLiteral("64-17-5"));
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    cliquer(f->cmdSearch[2]);
    ASSERT_EQ(dialogues().messages.size(), 1u) << f->mebCAS_EINECS[0]->Text().toStdString();
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Voulez-vous retenir le nom suivant pour la substance : \r\n") + kNomEthanol);
    EXPECT_EQ(f->txtName[0]->toPlainText(), kNomEthanol);
    EXPECT_EQ(coches(), copie);
    EXPECT_EQ(f->mebCAS_EINECS[2]->Text(), QStringLiteral("200-578-6"));

    // ---- English as the label's second language, typed in the list; saved with Ctrl+S.
    f->sstKordavin->setCurrentIndex(4);
    f->cboLangue[0]->setFocus();
    QTest::keyClicks(f->cboLangue[0], QStringLiteral("EN"));
    ASSERT_TRUE(f->cboLangue[0]->currentText().startsWith(QStringLiteral("EN"))) << f->cboLangue[0]->currentText().toStdString();
    EXPECT_TRUE(modifie());
    dialogues().messages.clear();
    raccourci(Qt::Key_S);
    ASSERT_TRUE(QFile::exists(etiquette())) << (dialogues().messages.empty() ? std::string() : dialogues().textes().back().toStdString());
    EXPECT_FALSE(modifie());
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    // The label's picture beside it, in "BMP/".
    const QImage image(Chemin_BMP + kNomEthanol + QStringLiteral(".bmp"));
    ASSERT_FALSE(image.isNull()) << Chemin_BMP.toStdString();
    // At the label's size: 74 x 174 mm (grown to hold both languages).
    EXPECT_NEAR(double(image.width()) / image.height(), 74.0 / 174, 0.01);
    EXPECT_EQ(Chemin_BMP, stockage_ + QStringLiteral("BMP/"));
    quitter();

    // ---- The desktop starts the program with the label file on the command line.
    dialogues().messages.clear();
    lancer(etiquette());
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    EXPECT_FALSE(modifie()) << f->Caption().toStdString();
    EXPECT_EQ(f->txtName[0]->toPlainText(), kNomEthanol);
    EXPECT_TRUE(f->cboLangue[0]->currentText().startsWith(QStringLiteral("EN")));
    EXPECT_TRUE(coche(7, QStringLiteral("H225")));
    EXPECT_TRUE(frmEtiquette::estCharge() && frmEtiquette::instance()->isVisible());

    // ---- File > Print: 2 across and 4 down at 30 % (the label grew to 174 mm to hold both
    // languages), into a PDF file.
    const QString pdf = chemin(QStringLiteral("ethanol 2x4.pdf"));
    dialogues().messages.clear();
    dialogues().fichiers.push_back(pdf);
    pendantFenetre("frmPrint", [&](QDialog& d) {
        auto& p = static_cast<frmPrint&>(d);
        EXPECT_EQ(p.lblFormat_Etq->text(), QStringLiteral("74 x 174 mm"));
        p.sldTaux->setFocus();
        for (int i = 0; i < 7; ++i) QTest::keyClick(p.sldTaux, Qt::Key_PageDown);
        EXPECT_EQ(p.sldTaux->value(), -70);
        cliquer(p.chkNbr_Etq);
        survoler(p.picEtq[10]);
        QTest::mouseClick(p.picEtq[10], Qt::LeftButton);
        EXPECT_EQ(Nbr_Etq_X, 2);
        EXPECT_EQ(Nbr_Etq_Y, 4);
        cliquer(p.cmdPrint);
        cliquer(p.cmdEnd);
    });
    f->Mnu_Print->trigger();
    ASSERT_TRUE(QFile::exists(pdf)) << (dialogues().messages.empty() ? std::string() : dialogues().textes().back().toStdString());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("L'impression des étiquettes va être lancée."));
    EXPECT_EQ(pages(pdf), 1);
    const QString texte = compacter(textePdf(pdf));
    EXPECT_EQ(occurrences(texte, kNomEthanol), 8) << texte.toStdString();
    const QString fr = texteMention(7, QStringLiteral("H225"), QStringLiteral("FR"));
    const QString en = texteMention(7, QStringLiteral("H225"), QStringLiteral("EN"));
    ASSERT_FALSE(fr.isEmpty());
    ASSERT_NE(fr, en);
    EXPECT_EQ(occurrences(texte, fr), 8) << fr.toStdString();
    EXPECT_EQ(occurrences(texte, en), 8) << en.toStdString();
    // The code before each language's text.
    EXPECT_EQ(occurrences(texte, QStringLiteral("H225")), 16);
    // Printing leaves the label as it was.
    EXPECT_FALSE(modifie());

    rouvrirEtComparer(etiquette());
    EXPECT_EQ(f->txtName[0]->toPlainText(), kNomEthanol);
    EXPECT_TRUE(f->cboLangue[0]->currentText().startsWith(QStringLiteral("EN")));
    EXPECT_TRUE(coche(7, QStringLiteral("H225")));
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"))));
    EXPECT_EQ(lireOctets(table), octetsTable);
    EXPECT_TRUE(questions_.empty());
}
