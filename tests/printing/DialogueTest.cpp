// The label print dialog as a user sees it: what it shows on opening, the count picker, the
// scale, the thumbnails, the printer set-up, the preview and the main window's menu entry.

#include "ImpressionFixture.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "printing/Draw_on_Printer.h"
#include "printing/VignettePage.h"
#include "printing/frmApercu.h"
#include "printing/frmAlign.h"
#include "printing/frmPrint.h"
#include "platform/Aide.h"
#include "platform/dialogues.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include "platform/BarreVerticale.h"
#include <QSlider>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTabBar>
#include <QToolButton>
#include <QTimer>
#include <QDir>
#include <QFile>

class DialogueImpression : public ImpressionTest {};

TEST_F(DialogueImpression, OpeningShowsPrinterPaperAndLabel) {
    frmPrint* f = ouvrirDialogue();
    EXPECT_TRUE(k->Mnu_Print->isChecked());
    EXPECT_EQ(f->lblImprimante->text(), Imprimante::instance().DeviceName());
    EXPECT_EQ(f->lblFormat->text(), QStringLiteral("A4 (21 x 29,7 cm)"));
    EXPECT_EQ(f->lblFormat_Etq->text(), QStringLiteral("74 x 105 mm"));
    EXPECT_EQ(f->lblDimPrint[0]->text(), QStringLiteral("210"));
    EXPECT_EQ(f->lblDimPrint[1]->text(), QStringLiteral("297"));
    ASSERT_EQ(f->cboCopies->count(), 20);
    EXPECT_EQ(f->cboCopies->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f->cboCopies->itemText(19), QStringLiteral("20"));
    // The margins of the Part's worked example, the spacings hidden.
    const QStringList marges{"68 mm", "69 mm", "96 mm", "97 mm", "5 mm", "5 mm"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f->txtMarge[size_t(i)]->text(), marges[i]) << i;
    EXPECT_EQ(f->vsbMarge[0]->borneHaute(), 137);
    EXPECT_EQ(f->vsbMarge[2]->borneHaute(), 193);
    EXPECT_TRUE(f->fraEspacement->isHidden());
    f->adjustSize();
    sauver(f->grab().toImage(), QStringLiteral("dialogue_disposition"));
    f->sstPrint->setCurrentIndex(1);
    sauver(f->grab().toImage(), QStringLiteral("dialogue_marges"));
}

TEST_F(DialogueImpression, PickerScaleAndMargins) {
    frmPrint* f = ouvrirDialogue();
    struct Cas {
        int carre, nx, ny;
        const char* libelle;
        bool espacement, vertical, horizontal;
    };
    for (const Cas& c : {Cas{7, 2, 3, "Etiquettes ", true, true, true}, Cas{2, 3, 1, "Etiquettes ", true, false, true},
                         Cas{0, 1, 1, "Etiquette ", false, false, false}}) {
        SCOPED_TRACE(c.carre);
        f->picEtq_MouseMove(c.carre);
        EXPECT_EQ(Nbr_Etq_X, c.nx);
        EXPECT_EQ(Nbr_Etq_Y, c.ny);
        EXPECT_EQ(f->lblNbr_Etq->text(), QString::fromUtf8(c.libelle));
        EXPECT_EQ(f->lblNbrEtq[0]->text(), QString::number(c.nx));
        EXPECT_EQ(!f->fraEspacement->isHidden(), c.espacement);
        if (c.espacement) {
            EXPECT_EQ(!f->txtMarge[4]->isHidden(), c.vertical);
            EXPECT_EQ(!f->txtMarge[5]->isHidden(), c.horizontal);
            EXPECT_EQ(f->txtMarge[4]->text(), c.vertical ? QStringLiteral("5 mm") : QStringLiteral("0 mm"));
        }
        int allumes = 0;
        for (auto* carre : f->picEtq) allumes += carre->palette().color(QPalette::Window) != Qt::white;
        EXPECT_EQ(allumes, c.nx * c.ny);
    }
    f->sldTaux->setValue(-80);
    EXPECT_EQ(f->fraTaux->title(), QStringLiteral("Taux d'agrandissement -80%"));
    EXPECT_EQ(f->lblFormat_Etq->text(), QStringLiteral("15 x 21 mm"));
    f->sldTaux->setValue(100);
    EXPECT_EQ(f->fraTaux->title(), QStringLiteral("Taux d'agrandissement 100%"));
    EXPECT_EQ(f->lblFormat_Etq->text(), QStringLiteral("148 x 210 mm"));
    EXPECT_FLOAT_EQ(Taux_Agrandissement, 2.0f);
    f->sldTaux->setValue(0);
    // The user raises the left margin: the right one follows; one too large leaves 0.
    f->vsbMarge[0]->setValeur(20);
    EXPECT_EQ(f->txtMarge[1]->text(), QStringLiteral("117 mm"));
    f->vsbMarge[0]->setValeur(137);
    EXPECT_EQ(f->txtMarge[1]->text(), QStringLiteral("0 mm"));
    // Landscape: the page and the bounds turn.
    f->optOrientation[1]->setChecked(true);
    EXPECT_EQ(f->lblDimPrint[0]->text(), QStringLiteral("297"));
    EXPECT_EQ(f->vsbMarge[0]->borneHaute(), 224);
}

TEST_F(DialogueImpression, ThumbnailsFollowTheLayout) {
    frmPrint* f = ouvrirDialogue();
    for (VignettePage* v : f->picApercu) {
        EXPECT_EQ(v->taillePage().width(), 100);  // 1500 twips
        EXPECT_NEAR(v->taillePage().height(), 141, 1);
    }
    // 1 x 1: two dotted lines each way and one rectangle.
    const VignettePage* v = f->picApercu[1];
    EXPECT_EQ(v->traits().size(), 4u);
    for (const auto& t : v->traits()) EXPECT_TRUE(t.pointille);
    ASSERT_EQ(v->rectangles().size(), 1u);
    EXPECT_EQ(v->rectangles()[0].rect, QRectF(68, 96, 74, 105));
    EXPECT_EQ(v->rectangles()[0].remplissage, QColor(222, 140, 41));
    f->optColor[1]->setChecked(true);
    EXPECT_EQ(f->picApercu[0]->rectangles()[0].remplissage, QColor(230, 230, 230));
    EXPECT_EQ(f->picApercu[2]->rectangles()[0].rect, QRectF(68, 96, 74, 105));
    f->picEtq_MouseMove(5);
    EXPECT_EQ(f->picApercu[2]->rectangles().size(), 6u);
    EXPECT_EQ(f->picApercu[2]->traits().size(), 10u);
    f->optOrientation[1]->setChecked(true);
    EXPECT_EQ(f->picApercu[0]->taillePage().width(), 141);  // 2121 twips
    EXPECT_NEAR(f->picApercu[0]->taillePage().height(), 100, 1);
    sauver(f->picApercu[0]->image(), QStringLiteral("vignette_paysage"));
}

TEST_F(DialogueImpression, PrinterSetUpSetsOrientationAndCopies) {
    frmPrint* f = ouvrirDialogue();
    dialogues().imprimantes.push_back({.annuler = true});
    f->cmdConfig_Click();
    EXPECT_TRUE(f->optOrientation[0]->isChecked());
    ReponseImprimante r;
    r.orientation = 2;
    r.copies = 3;
    r.papier = QPageSize::A5;
    dialogues().imprimantes.push_back(r);
    f->cmdConfig_Click();
    EXPECT_TRUE(f->optOrientation[1]->isChecked());
    EXPECT_EQ(f->cboCopies->currentText(), QStringLiteral("3"));
    EXPECT_EQ(f->lblFormat->text(), QStringLiteral("A5 (14,8 x 21 cm)"));
    EXPECT_EQ(f->lblDimPrint[0]->text(), QStringLiteral("210"));
    EXPECT_EQ(f->lblDimPrint[1]->text(), QStringLiteral("148"));
    EXPECT_DOUBLE_EQ(Largeur_Page, 210);
    EXPECT_TRUE(dialogues().imprimantes.empty());
    // Another paper in the same orientation centres the labels on it.
    r.orientation = 2;
    r.papier = QPageSize::A6;
    dialogues().imprimantes.push_back(r);
    f->cmdConfig_Click();
    const ReglagesPlanche m = Lire_Reglages(*f);
    EXPECT_EQ(m.gauche + m.droite, std::floor(148 - 74.0) + 1);
    // 105 mm high labels leave no room on 105 mm of A6 landscape: printing will refuse.
    EXPECT_LT(std::min(m.haut, m.bas), 5);

}

TEST_F(DialogueImpression, PreviewHasThePrintedPageAtItsRealSize) {
    frmPrint* f = ouvrirDialogue();
    f->picEtq_MouseMove(4);
    // A paper that is not A4, in landscape.
    Imprimante::instance().setPageSize(QPageSize(QPageSize::A5));
    f->optOrientation[1]->setChecked(true);
    std::unique_ptr<frmApercu> a(frmApercu::Charger([](QPrinter& p) { Apercu_Page_Etiquette(p); }, 2, f));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Aperçu"));
    EXPECT_EQ(a->pageCount(), 1);
    const QSizeF page = a->printer().pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(page.width(), 210, 0.1);
    EXPECT_NEAR(page.height(), 148, 0.1);
    EXPECT_GT(a->width(), a->height());
    // The preview draws the pages with the print routine: as many pages as the print.
    f->cboCopies->setCurrentIndex(1);
    Imprimante::instance().setFichierPdf(chemin(QStringLiteral("apercu.pdf")));
    f->sldTaux->setValue(-50);
    ASSERT_TRUE(Print_Etiquette());
    EXPECT_EQ(pages(chemin(QStringLiteral("apercu.pdf"))), 2);
    a->picApercu->updatePreview();
    EXPECT_EQ(a->pageCount(), 1);  // copies are not previewed
    a->resize(420, 300);
    sauver(a->grab().toImage(), QStringLiteral("apercu"));

    // The dialog's button opens the window modally over it.
    int vues = 0;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmApercu*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        ++vues;
        EXPECT_EQ(w->pageCount(), 1);
        w->close();
    });
    f->cmdView->click();
    EXPECT_EQ(vues, 1);
}

TEST_F(DialogueImpression, MenuEntryOpensTheDialogAndRestoresTheScale) {
    frmEtiquette::Show();
    ASSERT_TRUE(k->Mnu_Etiquette->isChecked());
    bool vu = false;
    QTimer::singleShot(0, [&] {
        frmPrint* f = frmPrint::instance();
        ASSERT_NE(f, nullptr);
        vu = true;
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(k->Mnu_Print->isChecked());
        EXPECT_FALSE(frmEtiquette::instance()->isVisible());
        f->sldTaux->setValue(50);
        EXPECT_FLOAT_EQ(Taux_Agrandissement, 1.5f);
        f->close();
    });
    k->Mnu_Print->trigger();
    EXPECT_TRUE(vu);
    EXPECT_EQ(frmPrint::instance(), nullptr);
    EXPECT_FALSE(k->Mnu_Print->isChecked());
    EXPECT_FLOAT_EQ(Taux_Agrandissement, 1.0f);
    EXPECT_TRUE(frmEtiquette::instance()->isVisible());
}

TEST_F(DialogueImpression, F1ClosesTheLabelWindowThenShowsTheDialogsTopic) {
    std::vector<int> topics;
    const AfficheurAide avant = InstallerAfficheurAide([&](const QString&, int topic) { topics.push_back(topic); });
    frmEtiquette::Show();
    frmPrint* f = ouvrirDialogue();
    QTest::keyClick(f->txtMarge[0], Qt::Key_F1);
    EXPECT_FALSE(k->Mnu_Etiquette->isChecked());
    frmAlign* a = frmAlign::Charger();
    QTest::keyClick(a->txtDecaler[0], Qt::Key_F1);
    EXPECT_EQ(topics, std::vector<int>({3000, 4400}));
    InstallerAfficheurAide(avant);
}

TEST_F(DialogueImpression, PrinterSetUpFromTheMenuChangesNothingWhenCancelled) {
    const QString avant = Imprimante::instance().DeviceName();
    dialogues().imprimantes.push_back({.annuler = true});
    k->Mnu_ConfigPrint->trigger();
    EXPECT_EQ(dialogues().configurationsImprimante, 1);
    EXPECT_EQ(Imprimante::instance().DeviceName(), avant);
    EXPECT_EQ(Imprimante::instance().Orientation(), 1);
    EXPECT_TRUE(dialogues().messages.empty());
    // A PDF file chosen there is where the next print goes, without asking.
    ReponseImprimante r;
    r.pdf = chemin(QStringLiteral("choisi.pdf"));
    dialogues().imprimantes.push_back(r);
    k->Mnu_ConfigPrint->trigger();
    ouvrirDialogue();
    ASSERT_TRUE(Print_Etiquette());
    EXPECT_TRUE(QFile::exists(chemin(QStringLiteral("choisi.pdf"))));
    EXPECT_TRUE(dialogues().demandesFichier.empty());
}

TEST_F(DialogueImpression, CountPickerFollowsThePointerAndClosesOffIt) {
    frmPrint* f = ouvrirDialogue();
    f->show();
    f->chkNbr_Etq->click();
    ASSERT_TRUE(f->fraSel_Etq->isVisible());
    auto bouger = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    bouger(f->picEtq[7]);
    EXPECT_EQ(Nbr_Etq_X, 2);
    EXPECT_EQ(Nbr_Etq_Y, 3);
    EXPECT_TRUE(f->fraSel_Etq->isVisible());
    // Onto the tabs: the picker closes and the thumbnails show the chosen grid.
    bouger(f->sstPrint->tabBar());
    EXPECT_FALSE(f->chkNbr_Etq->isChecked());
    EXPECT_FALSE(f->fraSel_Etq->isVisible());
    EXPECT_EQ(f->picApercu[1]->rectangles().size(), 6u);
}

// Each print to a PDF file asks for its file, proposing the name of the label printed now, in
// the folder of the last file: after a label was printed and another one opened, the other
// one's name is proposed, not the name of the PDF of the label before.
TEST_F(DialogueImpression, PdfFileChooserProposesTheNameOfTheLabelOpenedAfterAnother) {
    const QString acetone = chemin(QStringLiteral("Acétone.sgh"));
    dialogues().fichiers.push_back(acetone);
    k->Mnu_SaveSous_Click();
    ASSERT_TRUE(QFile::exists(acetone));
    k->txtName[0]->setFocus();
    k->txtName[0]->selectAll();
    QTest::keyClicks(k->txtName[0], QStringLiteral("Ethanol"));
    ASSERT_EQ(k->txtName[0]->toPlainText(), QStringLiteral("Ethanol"));

    QDir().mkpath(chemin(QStringLiteral("sorties")));
    frmPrint* f = ouvrirDialogue();
    dialogues().fichiers.push_back(chemin(QStringLiteral("sorties/Ethanol.pdf")));
    f->cmdPrint->click();
    ASSERT_EQ(dialogues().detailsFichier.size(), 1u + 1u);  // the save, then the PDF file
    EXPECT_EQ(dialogues().detailsFichier.back().nomPropose, QStringLiteral("Ethanol.pdf"));
    ASSERT_TRUE(QFile::exists(chemin(QStringLiteral("sorties/Ethanol.pdf"))));
    frmPrint::unload();

    // The label of before, opened (the changes, if asked about, given up), printed again.
    dialogues().reponseParDefaut = vbNo;
    dialogues().fichiers.push_back(acetone);
    k->Mnu_Open_Click();
    ASSERT_EQ(k->txtName[0]->toPlainText(), QStringLiteral("Acétone"));
    f = ouvrirDialogue();
    dialogues().fichiers.push_back(QString());  // cancelled: nothing printed
    f->cmdPrint->click();
    ASSERT_EQ(dialogues().detailsFichier.size(), 4u);
    const DemandeFichier& d = dialogues().detailsFichier.back();
    EXPECT_EQ(d.titre, QStringLiteral("Imprimer dans un fichier PDF"));
    EXPECT_EQ(d.nomPropose, QStringLiteral("Acétone.pdf"));
    EXPECT_EQ(QDir(d.dossier), QDir(chemin(QStringLiteral("sorties"))));
}

// "Configuration" with the real printer set-up dialog, "Print to File (PDF)" chosen there: the
// file name the dialog shows by itself ("print.pdf" in the home folder) is no choice of the
// user's, so the print asks for its file, proposing the label's name (it wrote the home
// folder's "print.pdf" without a word); a name the user typed there is the file written.
TEST_F(DialogueImpression, AFileNameTheSetUpDialogShowedByItselfIsAskedForAtThePrint) {
    k->txtName[0]->setFocus();
    k->txtName[0]->selectAll();
    QTest::keyClicks(k->txtName[0], QStringLiteral("Ethanol"));
    QDir().mkpath(chemin(QStringLiteral("sorties")));
    const QString tape = chemin(QStringLiteral("sorties/tape.pdf"));
    for (const bool taper : {false, true}) {
        SCOPED_TRACE(taper ? "a name typed" : "the name shown by the dialog");
        Imprimante::reinitialiser();
        frmPrint* f = ouvrirDialogue();
        bool vue = false;
        QTimer regard;
        QObject::connect(&regard, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || vue) return;
            vue = true;
            auto* imprimantes = d->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(imprimantes, nullptr);
            for (int i = 0; i < imprimantes->count(); ++i)
                if (imprimantes->itemText(i).contains(QStringLiteral("PDF"))) imprimantes->setCurrentIndex(i);
            auto* nom = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(nom, nullptr);
            if (taper) {
                nom->setFocus();
                nom->selectAll();
                QTest::keyClicks(nom, tape);
            }
            d->accept();
        });
        regard.start(50);
        std::unique_ptr<FournisseurDialogues> scriptes = InstallerDialogues(nullptr);
        f->cmdConfig->click();
        InstallerDialogues(std::move(scriptes));
        regard.stop();
        ASSERT_TRUE(vue);
        ASSERT_EQ(f->lblImprimante->text(), QStringLiteral("Fichier PDF"));
        const size_t avant = dialogues().detailsFichier.size();
        if (!taper) dialogues().fichiers.push_back(chemin(QStringLiteral("sorties/Ethanol.pdf")));
        f->cmdPrint->click();
        if (taper) {
            EXPECT_EQ(dialogues().detailsFichier.size(), avant);
            EXPECT_TRUE(QFile::exists(tape));
        } else {
            ASSERT_EQ(dialogues().detailsFichier.size(), avant + 1);
            EXPECT_EQ(dialogues().detailsFichier.back().nomPropose, QStringLiteral("Ethanol.pdf"));
            EXPECT_TRUE(QFile::exists(chemin(QStringLiteral("sorties/Ethanol.pdf"))));
        }
        EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral("print.pdf"))));
        frmPrint::unload();
    }
}
