// The three sheet dialogs printed to PDF files through the program's printer, driven as a
// user drives them; the picture conversion checked by independent readers.

#include "ImpressionFixture.h"
#include "ToucheSysteme.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/Fenetres_Modales.h"
#include "main_window/frmKordavin.h"
#include "GrilleDefilee.h"
#include "platform/Grille.h"
#include "platform/Imprimante.h"
#include "platform/dossiers.h"
#include "platform/cp1252.h"
#include "printing/Draw_on_Printer.h"
#include "printing/Modeles.h"
#include "printing/Planches.h"
#include "printing/Planches_Calcul.h"
#include "printing/frmPrintEtqs.h"
#include "printing/frmPrintLot.h"
#include "printing/frmPrintPicto.h"
#include "printing/VignettePage.h"
#include "platform/images.h"
#include "platform/SaisieStockable.h"
#include "DisquePlein.h"
#include "platform/Aide.h"
#include "platform/BarreVerticale.h"
#include "printing/EchelleCurseur.h"
#include "printing/Icones_Orientation.h"
#include "printing/frmAlign.h"
#include "printing/frmApercu.h"
#include "printing/frmPrint.h"
#include "shell_services/Rubriques_Aide.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <QDialog>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>

class Planches : public ImpressionTest {
protected:
    QString pdf(const QString& nom) {
        const QString p = chemin(nom);
        Imprimante::instance().setFichierPdf(p);
        return p;
    }
    // Images drawn on each page, as pdfimages -list reads them.
    std::vector<int> imagesParPage(const QString& fichier) {
        const QStringList lignes = lancer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier}).split(QLatin1Char('\n'));
        std::vector<int> n;
        for (int i = 2; i < lignes.size(); ++i) {
            const QStringList c = lignes[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (c.size() < 3 || c[2] != QStringLiteral("image")) continue;
            const int page = c[0].toInt();
            if (int(n.size()) < page) n.resize(size_t(page), 0);
            ++n[size_t(page - 1)];
        }
        return n;
    }
    static QString texte(const QString& fichier) {
        return lancer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fichier, QStringLiteral("-")});
    }
    // A BMP of w x h pixels filled with a colour.
    QString bmp(const QString& dossier, const QString& nom, int w, int h, QColor c = Qt::blue) {
        QDir().mkpath(dossier);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const QString p = dossier + QLatin1Char('/') + nom;
        EXPECT_TRUE(img.save(p, "BMP"));
        return p;
    }
    // The leftmost and topmost pixels of a pure colour (each channel within 75 of it) on a
    // page of a PDF, in mm; (1e9, 1e9) when the colour is not on the page.
    QPointF coin(const QString& fichier, QColor couleur, int numero = 1) {
        const QImage img = page(fichier, 50, numero);
        double x = 1e9, y = 1e9;
        for (int j = 0; j < img.height(); ++j)
            for (int i = 0; i < img.width(); ++i) {
                const QColor c = img.pixelColor(i, j);
                if (std::abs(c.red() - couleur.red()) < 75 && std::abs(c.green() - couleur.green()) < 75 &&
                    std::abs(c.blue() - couleur.blue()) < 75) {
                    x = std::min(x, i * 25.4 / 50);
                    y = std::min(y, j * 25.4 / 50);
                }
            }
        return QPointF(x, y);
    }
    // The leftmost and topmost blue pixels of page 1 of a PDF, in mm.
    QPointF coinBleu(const QString& fichier) { return coin(fichier, Qt::blue); }
    // A program folder of the test's own, with the program's pictograms (the fixture puts the
    // program folder back); returns it.
    QString programmePropre() {
        const QString programme = chemin(QStringLiteral("programme")) + QLatin1Char('/');
        QDir().mkpath(programme + QStringLiteral("Pictogrammes_SGH"));
        for (const QString& n : QDir(programme_ + QStringLiteral("Pictogrammes_SGH")).entryList(QDir::Files))
            QFile::copy(programme_ + QStringLiteral("Pictogrammes_SGH/") + n, programme + QStringLiteral("Pictogrammes_SGH/") + n);
        Definir_Chemin_Programme(programme);
        return programme;
    }
    int notices() {
        int n = 0;
        for (const auto& m : dialogues().messages)
            if (m.texte.contains(QStringLiteral("va être lancée"))) ++n;
        return n;
    }
};

TEST_F(Planches, PictogramSheetDefaultAndNinetyAtFortyMm) {
    frmPrintPicto f;
    EXPECT_TRUE(k->Mnu_PrintPicto->isChecked());
    EXPECT_EQ(f.lblCopie->text(), QStringLiteral("1 page x 1 exemplaire"));
    const QString p1 = pdf(QStringLiteral("picto.pdf"));
    f.cmdPrint_Click();
    EXPECT_EQ(imagesParPage(p1), std::vector<int>{35});
    EXPECT_EQ(notices(), 1);

    for (int i = 0; i < 9; ++i) {
        f.chkPicto[size_t(i)]->setChecked(true);
        f.cboPicto[size_t(i)]->setCurrentIndex(9);
    }
    f.sldTaux->setValue(100);
    EXPECT_EQ(f.lblCopie->text(), QStringLiteral("4 pages x 1 exemplaire"));
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("40 x 40 mm"));
    f.cboCopies->setCurrentIndex(1);
    const QString p2 = pdf(QStringLiteral("picto90.pdf"));
    f.cmdPrint_Click();
    // Two copies, uncollated: each page twice before the next.
    EXPECT_EQ(imagesParPage(p2), (std::vector<int>{24, 24, 24, 24, 24, 24, 18, 18}));
}

TEST_F(Planches, PictogramFrameIsDrawn) {
    frmPrintPicto f;
    for (int i = 1; i < 9; ++i) f.chkPicto[size_t(i)]->setChecked(false);
    f.cboPicto[0]->setCurrentIndex(0);
    f.sldTaux->setValue(100);
    f.chkOption[0]->setChecked(true);
    const QString p = pdf(QStringLiteral("cadre.pdf"));
    f.cmdPrint_Click();
    const QImage img = page(p, 100);
    ASSERT_FALSE(img.isNull());
    sauver(img, QStringLiteral("planche_cadre"));
    // The frame: dark pixels along the top edge just inside the pictogram, from x = 15 mm.
    const double pxmm = 100 / 25.4;
    int sombres = 0;
    const int y = int((15 + 0.2) * pxmm + 0.5);
    for (int x = int(20 * pxmm); x < int(50 * pxmm); ++x)
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(img.pixel(x, y + dy)) < 80) {
                ++sombres;
                break;
            }
    EXPECT_GT(sombres, int(25 * pxmm));
}

TEST_F(Planches, UnreadablePictogramAbandonsTheJob) {
    // A program folder of the test's own, whose first pictogram is damaged.
    const QString programme = programmePropre();
    frmPrintPicto f;
    const QString fichier = Fichier_Place(f.Reglages(), 0);
    ASSERT_TRUE(fichier.startsWith(programme));
    QFile::remove(fichier);
    QFile d(fichier);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("pas une image");
    d.close();
    const QString p = pdf(QStringLiteral("echec.pdf"));
    dialogues().messages.clear();
    f.cmdPrint_Click();
    EXPECT_FALSE(QFile::exists(p));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QFileInfo(fichier).fileName()));
    EXPECT_EQ(notices(), 0);
}

TEST_F(Planches, NothingToPrintIsRefused) {
    frmPrintPicto f;
    for (auto* c : f.chkPicto) c->setChecked(false);
    const QString p = pdf(QStringLiteral("vide.pdf"));
    f.cmdPrint_Click();
    EXPECT_FALSE(QFile::exists(p));
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("Aucune étiquette n'est sélectionnée."));
    frmPrintLot l;
    // The side margins are tied: raising the left one to 150 leaves 145 and 25.
    l.vsbMarge[0]->setValue(150);
    EXPECT_EQ(l.vsbMarge[0]->value(), 145);
    EXPECT_EQ(l.vsbMarge[1]->value(), 25);
    // A label wider than any page fits nowhere.
    l.txtDim[1]->setText(QStringLiteral("9999"));
    l.txtDim_LostFocus(1);
    EXPECT_EQ(l.lblCopie->text(), QStringLiteral("0 étiquette"));
    l.cmdPrint_Click();
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_EQ(dialogues().messages.back().texte, QStringLiteral("Aucune étiquette ne tient sur la page avec ces marges."));
}

TEST_F(Planches, NumberedBatchDefaults) {
    frmPrintLot f;
    EXPECT_TRUE(k->Mnu_PrintLot->isChecked());
    EXPECT_EQ(f.lblCopie->text(), QStringLiteral("27 étiquettes"));
    const QString p = pdf(QStringLiteral("lot.pdf"));
    f.cmdPrint_Click();
    ASSERT_EQ(pages(p), 1);
    // Reading order: 3 per row, first at the left margin.
    std::vector<QRectF> boites;
    for (int n = 1; n <= 27; ++n) {
        const auto m = mots(p, QStringLiteral("n°") + QString::number(n));
        ASSERT_EQ(m.size(), 1u) << n;
        boites.push_back(m.front());
    }
    for (int n = 1; n < 27; ++n) {
        if (n % 3 == 0) EXPECT_GT(boites[size_t(n)].top(), boites[size_t(n - 1)].bottom());
        else EXPECT_GT(boites[size_t(n)].left(), boites[size_t(n - 1)].right());
    }
    // Centred in the first label (30..70 mm across, 30..50 down).
    EXPECT_GT(boites[0].left(), 30);
    EXPECT_LT(boites[0].right(), 70);
    EXPECT_GT(boites[0].top(), 30);
    EXPECT_LT(boites[0].bottom(), 50);
}

// A run of letters that comes round past Z (or z) gives labels of the page the same number:
// asked before the job, which No (the default) stops before any file is asked for and Yes
// prints as asked; a run whose numbers all differ, or a step of 0 (the same number on
// purpose), prints without a word.
TEST_F(Planches, NumberedBatchOfLettersComingRoundIsAskedBeforePrinting) {
    const QString repetes = QStringLiteral("Des numéros de lot se répètent sur cette page : après « %1 », la suite reprend à la lettre "
                                           "de départ, et plusieurs étiquettes portent le même numéro.\r\nPour des numéros tous "
                                           "différents, choisissez une autre lettre de départ, un pas plus petit ou des chiffres.\r\n"
                                           "Imprimer quand même ?");
    struct Cas { const char* debut; const char* pas; QString message; };
    const Cas cas[] = {
        {"Z", "1", repetes.arg(QStringLiteral("Z"))},
        {"Y", "5", repetes.arg(QStringLiteral("Z"))},
        {"a", "30", repetes.arg(QStringLiteral("z"))},
        {"A", "1", repetes.arg(QStringLiteral("Z"))},  // 27 labels: A to Z, then A again
        {"Z", "0", QString()},
        {"7", "1", QString()},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.debut);
        frmPrintLot f;
        f.txtTexte->setPlainText(QStringLiteral("Lot #"));
        f.mebDeb->setText(QString::fromUtf8(c.debut));
        f.mebPas->setText(QString::fromUtf8(c.pas));
        const auto dit = [this] {
            int fois = 0;
            for (const auto& m : dialogues().messages) fois += m.texte.startsWith(QStringLiteral("Des numéros de lot"));
            return fois;
        };
        if (!c.message.isEmpty()) {
            // No: the job stops, nothing is written.
            dialogues().messages.clear();
            const QString non = pdf(QStringLiteral("lot%1-non.pdf").arg(n + 1));
            dialogues().reponses = {vbNo};
            f.cmdPrint->click();
            ASSERT_EQ(dialogues().messages.size(), 1u);
            EXPECT_EQ(dialogues().messages.front().texte, c.message);
            EXPECT_EQ(dialogues().messages.front().boutons(), vbYesNo);
            EXPECT_EQ(dialogues().messages.front().icone(), vbExclamation);
            EXPECT_EQ(dialogues().messages.front().style & vbDefaultButton2, vbDefaultButton2) << "No by default";
            EXPECT_FALSE(QFile::exists(non));
            dialogues().reponses = {vbYes};
        }
        dialogues().messages.clear();
        const QString p = pdf(QStringLiteral("lot%1.pdf").arg(++n));
        f.cmdPrint->click();
        EXPECT_EQ(pages(p), 1);
        EXPECT_EQ(dit(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) EXPECT_EQ(dialogues().messages.front().texte, c.message);
    }
}

TEST_F(Planches, NumberedBatchLettersCopiesAndBlack) {
    frmPrintLot f;
    f.txtTexte->setPlainText(QStringLiteral("Lot #"));
    f.mebDeb->setText(QStringLiteral("Y"));
    f.mebPas->setText(QStringLiteral("5"));
    f.cboCopies->setCurrentIndex(2);
    f.optColor[1]->setChecked(true);
    const QString p = pdf(QStringLiteral("lettres.pdf"));
    dialogues().reponses = {vbYes};  // the run comes round past Z: printed all the same
    f.cmdPrint_Click();
    EXPECT_EQ(pages(p), 3);
    const QString t = texte(p);
    EXPECT_EQ(t.count(QStringLiteral("Lot Y")), 3 * 14);
    EXPECT_EQ(t.count(QStringLiteral("Lot Z")), 3 * 13);
    EXPECT_FALSE(couleur(page(p, 50)));

    // Resets: an empty start, a step of 00, a size under 5 mm.
    f.mebDeb->setText(QString());
    f.mebDeb_LostFocus();
    EXPECT_EQ(f.mebDeb->text(), QStringLiteral("0"));
    f.mebPas->setText(QStringLiteral("00"));
    f.mebPas_LostFocus();
    EXPECT_EQ(f.mebPas->text(), QStringLiteral("1"));
    f.txtDim[1]->setText(QStringLiteral("3"));
    f.txtDim_LostFocus(1);
    EXPECT_EQ(f.txtDim[1]->text(), QStringLiteral("5"));
    // A 12-point font: the caption shows the name, " - ", a space and 12.
    QFont police(QStringLiteral("Liberation Serif"));
    police.setPointSizeF(11.6);
    dialogues().polices.push_back(police);
    f.cmdFont_Click();
    EXPECT_EQ(f.lblChoixFont->text(), QStringLiteral("Liberation Serif -  12"));
}

TEST_F(Planches, LabelPictureSheet) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("Etiquette 1.bmp"), 280, 397);  // 74 x 105 mm at 96 dpi
    bmp(dossier, QStringLiteral("Petite.bmp"), 197, 280, Qt::red);  // 52 x 74 mm
    frmPrintEtqs f;
    EXPECT_TRUE(k->Mnu_PrintEtqs->isChecked());
    f.Lister(dossier);
    ASSERT_EQ(f.flgETQS->Rows(), 3);
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 0), QStringLiteral("Etiquette 1"));
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 2), QStringLiteral("þ"));
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("74 x 105 mm"));

    // 7 cells (4 + 3) at 2 x 2 per page with spacings 0: 2 pages.
    f.vsbMarge[4]->setValue(0);
    f.vsbMarge[5]->setValue(0);
    f.flgETQS->setTextMatrix(1, 1, QStringLiteral("4"));
    f.flgETQS->setTextMatrix(2, 1, QStringLiteral("3"));
    f.Apercu();
    EXPECT_EQ(Nbr_Etqs_X, 2);
    EXPECT_EQ(Nbr_Etqs_Y, 2);
    EXPECT_EQ(f.lblCopie->text(), QStringLiteral("2 pages x 1 exemplaire"));
    const QString p = pdf(QStringLiteral("etqs.pdf"));
    f.cmdPrint_Click();
    EXPECT_EQ(imagesParPage(p), (std::vector<int>{4, 3}));

    // A missing file leaves its cell blank; the others still print.
    QFile::remove(dossier + QStringLiteral("/Petite.bmp"));
    const QString p2 = pdf(QStringLiteral("etqs2.pdf"));
    f.cmdPrint_Click();
    EXPECT_EQ(imagesParPage(p2), (std::vector<int>{4}));
}

TEST_F(Planches, LabelPictureGeometryAndSameWidth) {
    const QString dossier = chemin(QStringLiteral("images"));
    const QString a = bmp(dossier, QStringLiteral("a.bmp"), 280, 397), b = bmp(dossier, QStringLiteral("b.bmp"), 197, 280);
    const std::vector<EtiquetteChoisie> choix{{a, 1}, {b, 1}};
    const ImagesEtqs images = Charger_Etqs(choix);
    const QSizeF cellule = Cellule_Etqs(images);
    // The largest picture as it is (74.08 x 105.04 mm).
    ASSERT_EQ(cellule, images.tailles[0]);
    // "Même largeur": a picture wider than tall as wide as the cell, its height in proportion;
    // the small one (taller in proportion than the cell) as high as the cell.
    const QSizeF t = Taille_Dans_Cellule(QSizeF(40, 20), cellule, true);
    EXPECT_DOUBLE_EQ(t.width(), cellule.width());
    EXPECT_NEAR(t.height(), cellule.width() / 2, 1e-9);
    const QSizeF petite = Taille_Dans_Cellule(images.tailles[1], cellule, true);
    EXPECT_DOUBLE_EQ(petite.height(), cellule.height());
    EXPECT_NEAR(petite.width(), images.tailles[1].width() * cellule.height() / images.tailles[1].height(), 1e-9);
    EXPECT_EQ(Taille_Dans_Cellule(QSizeF(50, 70), cellule, false), QSizeF(50, 70));

    // Cells in rows from the margins, the spacing between them.
    ReglagesEtqs r;
    r.espaceH = 5;
    const auto sans = Placer_Etqs(r, cellule, 2, 210, 297);
    ASSERT_EQ(sans.size(), 2u);
    EXPECT_DOUBLE_EQ(sans[0].rect.left(), 10);
    EXPECT_DOUBLE_EQ(sans[1].rect.left(), 10 + cellule.width() + 5);
}

// The label-picture dialog opens with its selection grid tall enough to show its titles and
// several pictures, not one row high under the other controls.
TEST_F(Planches, TheSelectionGridOpensShowingSeveralRows) {
    const QString dossier = chemin(QStringLiteral("images"));
    for (int i = 0; i < 8; ++i) bmp(dossier, QStringLiteral("e%1.bmp").arg(i), 280, 397);
    frmPrintEtqs f;
    f.Lister(dossier);
    f.show();
    QCoreApplication::processEvents();
    Grille* g = f.flgETQS;
    ASSERT_EQ(g->Rows(), 9);
    // The titles and at least five pictures' rows, whole.
    int hauteur = 0;
    for (int r = 0; r < 6; ++r) hauteur += g->rowHeight(r);
    EXPECT_GE(g->viewport()->height(), hauteur) << g->viewport()->height() << " of " << hauteur;
}

TEST_F(Planches, SelectionGridAsAUser) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 280, 397);
    bmp(dossier, QStringLiteral("b.bmp"), 197, 280);
    frmPrintEtqs f;
    f.Lister(dossier);
    Grille* g = f.flgETQS;
    // A left click on a mark toggles it; a right click or another column does nothing.
    g->setRow(1);
    g->setCol(2);
    f.flgETQS_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("q"));
    f.flgETQS_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("q"));
    g->setCol(0);
    f.flgETQS_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("q"));
    f.cmdSelection_Click(1);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("Aucune étiquette sélectionnée"));
    f.cmdSelection_Click(0);
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("þ"));
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("74 x 105 mm"));

    // "3" typed on a copies cell opens the editor with it; Enter writes it.
    g->setRow(1);
    g->setCol(1);
    f.flgETQS_KeyPress('3');
    EXPECT_FALSE(f.txtEdit->isHidden());
    EXPECT_EQ(f.txtEdit->text(), QStringLiteral("3"));
    f.txtEdit_KeyDown(13, 0);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("3"));
    // "a" on the grid is refused.
    dialogues().messages.clear();
    f.flgETQS_KeyPress('a');
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Veuillez saisir un chiffre"));
    f.txtEdit_KeyPress(QStringLiteral("a"));
    EXPECT_EQ(dialogues().messages[1].texte, QStringLiteral("Le caractère 'a' (ascii : 97) n'est pas autorisé dans la saisie."));
    // Double click opens the editor with the cell's own value; Esc keeps the cell.
    g->setRow(2);
    f.flgETQS_DblClick();
    EXPECT_EQ(f.txtEdit->text(), QStringLiteral("1"));
    f.txtEdit->setText(QStringLiteral("7"));
    f.txtEdit_KeyDown(27, 0);
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("1"));
    // Delete empties the cell; the picture stays selected.
    f.flgETQS_KeyDown(46, 0);
    EXPECT_EQ(g->TextMatrix(2, 1), QString());
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("þ"));
    // Copies as read: held to 0..999.
    EXPECT_EQ(frmPrintEtqs::Copies_Cellule(QStringLiteral("abc")), 0);
    EXPECT_EQ(frmPrintEtqs::Copies_Cellule(QString()), 0);
    EXPECT_EQ(frmPrintEtqs::Copies_Cellule(QStringLiteral("0")), 0);
    EXPECT_EQ(frmPrintEtqs::Copies_Cellule(QStringLiteral("99999999999")), 999);
}

TEST_F(Planches, UnreadablePictureNamedOnceAndModels) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("bonne.bmp"), 100, 100);
    QFile mauvaise(dossier + QStringLiteral("/mauvaise.bmp"));
    ASSERT_TRUE(mauvaise.open(QIODevice::WriteOnly));
    mauvaise.write("BM pas une image");
    mauvaise.close();
    // A BMP header announcing 20,000 x 20,000 pixels (1.6 GB once loaded).
    QByteArray entete(54, '\0');
    auto mot32 = [&](int o, quint32 v) {
        for (int i = 0; i < 4; ++i) entete[o + i] = char((v >> (8 * i)) & 0xFF);
    };
    entete[0] = 'B';
    entete[1] = 'M';
    mot32(2, 54 + 16);
    mot32(10, 54);
    mot32(14, 40);
    mot32(18, 20000);
    mot32(22, 20000);
    entete[26] = 1;
    entete[28] = 32;
    QFile enorme(dossier + QStringLiteral("/enorme.bmp"));
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    enorme.write(entete + QByteArray(16, '\0'));
    enorme.close();
    frmPrintEtqs f;
    dialogues().messages.clear();
    f.Lister(dossier);
    f.cmdSelection_Click(0);
    int fois = 0, foisEnorme = 0;
    for (const auto& m : dialogues().messages) {
        fois += m.texte.count(QStringLiteral("mauvaise.bmp"));
        foisEnorme += m.texte.count(QStringLiteral("enorme.bmp"));
    }
    EXPECT_EQ(fois, 1);
    EXPECT_EQ(foisEnorme, 1);
    // The cell is the readable picture's alone (100 px: 26.5 mm).
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("26 x 26 mm"));

    // A model written and read back; a damaged model gives one message and the defaults.
    f.vsbMarge[0]->setValue(23);
    f.optTaille[1]->setChecked(true);
    const QString mts = chemin(QStringLiteral("essai.mts"));
    ASSERT_TRUE(f.Save_Modele_Etqs(mts));
    f.vsbMarge[0]->setValue(10);
    f.optTaille[0]->setChecked(true);
    EXPECT_TRUE(f.Load_Modele_Etqs(mts));
    EXPECT_EQ(f.vsbMarge[0]->value(), 23);
    EXPECT_TRUE(f.optTaille[1]->isChecked());
    QFile abime(mts);
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("[Marges]\nMarge0=abc\n[Etiquettes]\nRépertoire étiquettes=/nulle/part\n");
    abime.close();
    dialogues().messages.clear();
    EXPECT_FALSE(f.Load_Modele_Etqs(mts));
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(f.vsbMarge[0]->value(), 10);
    // The shared default model is written once, and read afterwards.
    const QString defaut = Chemin_Donnees + QStringLiteral("Defaut.mts");
    EXPECT_TRUE(QFile::exists(defaut));
}

TEST_F(Planches, PictureConversionFormats) {
    const QString dossier = chemin(QStringLiteral("conv"));
    const QString source = bmp(dossier, QStringLiteral("source.bmp"), 120, 80, QColor(200, 30, 30));
    struct Cas { int format; const char* ext; const char* type; int qualite; };
    const Cas cas[] = {{0, "bmp", "BMP", -1}, {1, "png", "PNG", -1}, {2, "gif", "GIF", -1},
                       {3, "jpg", "JPEG", 3}, {90, "jpg", "JPEG", 90}, {-101, "jpg", "JPEG", 100},
                       // Quality 0, which the JPEG encoder writes as its lowest, 1.
                       {-1, "jpg", "JPEG", 1}};
    for (const Cas& c : cas) {
        const QString dest = dossier + QStringLiteral("/sortie%1.%2").arg(c.format).arg(QLatin1String(c.ext));
        ASSERT_EQ(SaveImageBMPetJPEG(source, dest, c.format), ImageOk) << c.format;
        const QString id = lancer(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %Q"), dest}).trimmed();
        const QStringList champs = id.split(QLatin1Char(' '));
        ASSERT_EQ(champs.size(), 4) << id.toStdString();
        EXPECT_TRUE(champs[0].startsWith(QLatin1String(c.type))) << champs[0].toStdString();  // BMP3 for BMP
        EXPECT_EQ(champs[1], QStringLiteral("120"));
        EXPECT_EQ(champs[2], QStringLiteral("80"));
        if (c.qualite >= 0) EXPECT_EQ(champs[3].toInt(), c.qualite) << c.format;
        if (c.format == 2) EXPECT_TRUE(lancer(QStringLiteral("giftext"), {dest}).contains(QStringLiteral("Width = 120")));
    }
    // A quality above 100 is taken as 100.
    ASSERT_EQ(SaveImageBMPetJPEG(source, dossier + QStringLiteral("/trop.jpg"), 101), ImageOk);
    EXPECT_EQ(lancer(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), dossier + QStringLiteral("/trop.jpg")}).trimmed(),
              QStringLiteral("100"));
    // A missing source: nothing written.
    EXPECT_EQ(SaveImageBMPetJPEG(dossier + QStringLiteral("/absente.bmp"), dossier + QStringLiteral("/x.jpg"), 90), ImageIntrouvable);
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("/x.jpg")));
    // A failed save leaves the old file byte for byte: a full disk (which holds for root too).
    const QString ancien = ecrireFichier(QStringLiteral("conv/ancien.jpg"), "ancien contenu");
    for (long format : {0L, 1L, 2L, 90L}) {
        {
            DisquePlein plein(64);
            EXPECT_EQ(SaveImageBMPetJPEG(source, ancien, format), ImageEchecEcriture) << format;
        }
        EXPECT_EQ(lireOctets(ancien), QByteArray("ancien contenu")) << format;
    }
    // A folder that does not exist, and a "folder" that is a file: told, nothing written.
    const QString fichier = ecrireFichier(QStringLiteral("conv/pas-un-dossier"), "x");
    for (const QString& dest : {dossier + QStringLiteral("/absent/x.jpg"), fichier + QStringLiteral("/x.jpg")}) {
        EXPECT_EQ(SaveImageBMPetJPEG(source, dest, 90), ImageEchecEcriture) << dest.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dest));
    }
    EXPECT_EQ(lireOctets(fichier), QByteArray("x"));
    // No temporary file left beside the old one.
    EXPECT_EQ(QDir(dossier).entryList({QStringLiteral("*ancien*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ancien.jpg")});
}

TEST_F(Planches, MenuCommandsOpenTheDialogs) {
    // The three File commands open their dialog modally, ticked while open.
    std::vector<QString> titres;
    std::vector<bool> coches;
    const ExecuteurModal avant = InstallerExecuteurModal([&](QDialog& d) {
        titres.push_back(d.windowTitle());
        coches.push_back(k->Mnu_PrintPicto->isChecked() || k->Mnu_PrintLot->isChecked() || k->Mnu_PrintEtqs->isChecked());
        d.resize(d.sizeHint());
        sauver(d.grab().toImage(), QStringLiteral("planche_%1").arg(titres.size()));
        return int(QDialog::Rejected);
    });
    k->Mnu_PrintPicto_Click();
    k->Mnu_PrintLot_Click();
    k->Mnu_PrintEtqs_Click();
    InstallerExecuteurModal(avant);
    EXPECT_EQ(titres, (std::vector<QString>{QStringLiteral("Impression planche contact de pictogrammes"),
                                            QStringLiteral("Impression étiquettes à incrément"),
                                            QStringLiteral("Impression sélection d'étiquettes")}));
    EXPECT_EQ(coches, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(k->Mnu_PrintPicto->isChecked() || k->Mnu_PrintLot->isChecked() || k->Mnu_PrintEtqs->isChecked());
}

TEST_F(Planches, AlignmentOffsetsMoveEveryPicture) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 189, 189);  // 50 x 50 mm
    frmPrintEtqs f;
    f.Lister(dossier);
    auto coin = [&](const QString& nom) {
        const QString p = pdf(nom);
        f.cmdPrint_Click();
        return coinBleu(p);
    };
    const QPointF sans = coin(QStringLiteral("sans.pdf"));
    const QString imprimante = Imprimante::instance().DeviceName();
    ASSERT_TRUE(EcrireINI(Fichier_INI, imprimante, QStringLiteral("Horizontal Portrait"), QStringLiteral("20")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, imprimante, QStringLiteral("Vertical Portrait"), QStringLiteral("-5")));
    const QPointF avec = coin(QStringLiteral("avec.pdf"));
    EXPECT_NEAR(avec.x() - sans.x(), 20, 1);
    EXPECT_NEAR(avec.y() - sans.y(), -5, 1);
}

// The controls of the three sheet dialogs as a user drives them, and what reaches the paper.
class PlanchesDialogues : public Planches {
protected:
    // The size (mm) at which each picture is placed on the pages of a PDF, from its pixels and
    // resolution as pdfimages -list reads them.
    std::vector<QSizeF> taillesImages(const QString& fichier) {
        const QStringList lignes = lancer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier}).split(QLatin1Char('\n'));
        std::vector<QSizeF> t;
        for (int i = 2; i < lignes.size(); ++i) {
            const QStringList c = lignes[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (c.size() < 14 || c[2] != QStringLiteral("image")) continue;
            t.emplace_back(c[3].toDouble() / c[12].toDouble() * 25.4, c[4].toDouble() / c[13].toDouble() * 25.4);
        }
        return t;
    }
    int messagesContenant(const QString& texte) {
        int n = 0;
        for (const auto& m : dialogues().messages) n += m.texte.contains(texte) ? 1 : 0;
        return n;
    }
    // The label-picture dialog on a folder of one picture, shown and active.
    void montrerEtiquettes(frmPrintEtqs& f) {
        const QString dossier = chemin(QStringLiteral("images"));
        bmp(dossier, QStringLiteral("a.bmp"), 100, 100);
        f.Lister(dossier);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // The words of a paste: the guard's `avis` in the strip and the count's `refus` in a box
    // (either empty when not given), in no order the rule fixes (they come from two checks).
    void verifierMots(const QString& avis, const QString& refus) {
        std::vector<std::pair<std::string, bool>> attendus, vus;  // each word, and whether it is a strip's
        if (!avis.isEmpty()) attendus.emplace_back(avis.toStdString(), true);
        if (!refus.isEmpty()) attendus.emplace_back(refus.toStdString(), false);
        for (const auto& m : dialogues().messages) vus.emplace_back(m.texte.toStdString(), m.avis);
        std::sort(vus.begin(), vus.end());
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(vus, attendus);
    }
    // The preview window that `ouvrir` opens modally, printed into `pdf` then closed; false
    // when no preview window opened.
    bool imprimerApercu(const std::function<void()>& ouvrir, const QString& fichier) {
        bool vu = false;
        QTimer t;  // stopped with the function, when no window opened
        t.setSingleShot(true);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* w = qobject_cast<frmApercu*>(QApplication::activeModalWidget());
            if (!w) return;
            vu = true;
            w->printer().setOutputFileName(fichier);
            w->picApercu->print();
            w->close();
        });
        t.start(0);
        ouvrir();
        return vu;
    }
};

TEST_F(PlanchesDialogues, SavedLabelPrintsAtItsTrueSize) {
    // The label saved by the program writes its picture (74 x 105 mm at 300 dpi).
    dialogues().reponseParDefaut = vbNo;
    k->Mnu_Save_Click();
    const QStringList images = QDir(Chemin_BMP).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    ASSERT_EQ(images.size(), 1) << images.join(u',').toStdString();
    const QSizeF resolution = Resolution_Image(Chemin_BMP + images[0]);
    EXPECT_NEAR(resolution.width() * 0.0254, 300, 1);
    EXPECT_NEAR(resolution.height() * 0.0254, 300, 1);

    frmPrintEtqs f;
    ASSERT_EQ(f.flgETQS->Rows(), 2);
    // The cell is the label's size, and follows the scale.
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("74 x 105 mm"));
    f.sldTaux->setValue(-50);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("37 x 52 mm"));
    f.sldTaux->setValue(0);
    dialogues().messages.clear();
    const QString p = pdf(QStringLiteral("vraie-taille.pdf"));
    f.cmdPrint_Click();
    EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
    const std::vector<QSizeF> t = taillesImages(p);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].width(), 74, 0.5);
    EXPECT_NEAR(t[0].height(), 105, 0.5);
}

TEST_F(PlanchesDialogues, PictureSizeComesFromTheResolutionItsFileStores) {
    const QString dossier = chemin(QStringLiteral("resolutions"));
    QDir().mkpath(dossier);
    QImage img(600, 300, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.setDotsPerMeterX(qRound(300 / 0.0254));
    img.setDotsPerMeterY(qRound(150 / 0.0254));
    const QString bmp300 = dossier + QStringLiteral("/a.bmp");
    ASSERT_TRUE(img.save(bmp300, "BMP"));
    // The same BMP with no resolution stored, and JPEG files converted from it.
    QFile f(bmp300);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray octets = f.readAll();
    f.close();
    octets.replace(38, 8, QByteArray(8, '\0'));
    const QString bmpSans = ecrireFichier(QStringLiteral("resolutions/sans.bmp"), octets);
    const QString jpg = dossier + QStringLiteral("/a.jpg");
    ASSERT_EQ(SaveImageBMPetJPEG(bmp300, jpg, 90), ImageOk);
    QFile j(jpg);
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    QByteArray jfif = j.readAll();
    j.close();
    ASSERT_EQ(jfif.mid(6, 5), QByteArray("JFIF\0", 5));
    jfif[13] = 0;  // density unit 0: an aspect ratio only
    const QString jpgSans = ecrireFichier(QStringLiteral("resolutions/sans.jpg"), jfif);
    struct Cas { QString fichier; double largeur, hauteur; };
    const Cas cas[] = {{bmp300, 50.8, 50.8}, {bmpSans, 600 * 25.4 / 96, 300 * 25.4 / 96}, {jpg, 50.8, 50.8},
                       {jpgSans, 600 * 25.4 / 96, 300 * 25.4 / 96}};
    for (const Cas& c : cas) {
        const ImagesEtqs images = Charger_Etqs({{c.fichier, 1}});
        ASSERT_EQ(images.tailles.size(), 1u);
        EXPECT_NEAR(images.tailles[0].width(), c.largeur, 0.1) << c.fichier.toStdString();
        EXPECT_NEAR(images.tailles[0].height(), c.hauteur, 0.1) << c.fichier.toStdString();
    }
}

TEST_F(PlanchesDialogues, DialogsOpenInPortraitWhateverTheLastJob) {
    // A landscape label print leaves the shared printer in landscape.
    frmPrint* e = ouvrirDialogue();
    e->optOrientation[1]->setChecked(true);
    pdf(QStringLiteral("paysage.pdf"));
    ASSERT_TRUE(Print_Etiquette());
    frmPrint::unload();
    ASSERT_EQ(Imprimante::instance().Orientation(), 2);
    auto verifier = [&](DialoguePlanche& d) {
        SCOPED_TRACE(d.windowTitle().toStdString());
        EXPECT_TRUE(d.optOrientation[0]->isChecked());
        EXPECT_EQ(d.lblDimPrint[0]->text(), QStringLiteral("210"));
        EXPECT_EQ(d.lblDimPrint[1]->text(), QStringLiteral("297"));
        EXPECT_EQ(d.imgPortrait->pixmap().toImage(), Icone_Orientation(true).toImage());
        // Turning the page turns the printable area and its picture.
        d.optOrientation[1]->setChecked(true);
        EXPECT_EQ(d.lblDimPrint[0]->text(), QStringLiteral("297"));
        EXPECT_EQ(d.lblDimPrint[1]->text(), QStringLiteral("210"));
        EXPECT_EQ(d.imgPortrait->pixmap().toImage(), Icone_Orientation(false).toImage());
    };
    {
        frmPrintPicto d;
        verifier(d);
    }
    {
        frmPrintLot d;
        verifier(d);
    }
    {
        frmPrintEtqs d;
        verifier(d);
        // A model that says landscape turns the dialog when it opens.
        d.optOrientation[1]->setChecked(true);
        ASSERT_TRUE(d.Save_Modele_Etqs(Chemin_Donnees + QStringLiteral("Defaut.mts")));
    }
    Imprimante::instance().setOrientation(1);
    frmPrintEtqs d;
    EXPECT_TRUE(d.optOrientation[1]->isChecked());
}

TEST_F(PlanchesDialogues, RefusedSettingsWritesAreToldOnce) {
    // A settings file under a "folder" that is a file: no write can succeed, even as root.
    const QString avant = Fichier_INI;
    Fichier_INI = ecrireFichier(QStringLiteral("pas-un-dossier"), "x") + QStringLiteral("/kordavin.ini");
    frmAlign* a = frmAlign::Charger();
    a->vscDecaler[0]->setValeur(4);
    a->vscDecaler[0]->setValeur(6);
    EXPECT_EQ(messagesContenant(QStringLiteral("Le décalage ne peut pas être enregistré")), 1);
    EXPECT_EQ(a->vscDecaler[0]->valeur(), 0);  // what is stored
    EXPECT_EQ(a->txtDecaler[0]->text(), QStringLiteral("0 mm"));
    frmAlign::unload();

    // The default model of the label-picture sheet cannot be recorded: told at the opening;
    // a model saved afterwards: told again, once.
    dialogues().messages.clear();
    frmPrintEtqs f;
    EXPECT_EQ(messagesContenant(QStringLiteral("ne pourra pas être rouvert")), 1);
    dialogues().fichiers.push_back(chemin(QStringLiteral("mien.mts")));
    f.cmdSave_Click();
    EXPECT_TRUE(QFile::exists(chemin(QStringLiteral("mien.mts"))));
    EXPECT_EQ(messagesContenant(QStringLiteral("ne pourra pas être rouvert")), 2);
    // The label sheet's models likewise.
    dialogues().messages.clear();
    frmPrint* e = ouvrirDialogue();
    dialogues().fichiers.push_back(chemin(QStringLiteral("mien.mtq")));
    e->cmdSave_Click();
    EXPECT_EQ(messagesContenant(QStringLiteral("ne pourra pas être rouvert")), 1);
    dialogues().fichiers.push_back(chemin(QStringLiteral("mien.mtq")));
    e->cmdOpen_Click();
    EXPECT_EQ(messagesContenant(QStringLiteral("ne pourra pas être rouvert")), 2);
    Fichier_INI = avant;
}

// The default model is written back at each opening of a print dialog when the settings file
// does not name it (a settings file that cannot be read or written never does): the refusal was
// told at every opening. Told once while the program runs, for each dialog's model.
TEST_F(PlanchesDialogues, ADefaultModelThatCannotBeRecordedIsToldOnceWhateverTheOpenings) {
    const QString avant = Fichier_INI;
    Fichier_INI = ecrireFichier(QStringLiteral("pas-un-dossier"), "x") + QStringLiteral("/kordavin.ini");
    dialogues().messages.clear();
    for (int k = 0; k < 3; ++k) frmPrintEtqs f;
    EXPECT_EQ(messagesContenant(QStringLiteral("Defaut.mts ne pourra pas être rouvert")), 1);
    for (int k = 0; k < 3; ++k) {
        frmPrint::Charger();
        frmPrint::unload();
    }
    EXPECT_EQ(messagesContenant(QStringLiteral("Defaut.mtq ne pourra pas être rouvert")), 1);
    EXPECT_EQ(dialogues().messages.size(), 2u);
    Fichier_INI = avant;
}

TEST_F(PlanchesDialogues, PreviewRefusesAnEmptyPageAndNamesAnUnreadablePictogram) {
    // Nothing fits: the message of printing, and no preview window.
    frmPrintLot l;
    l.txtDim[1]->setText(QStringLiteral("9999"));
    l.txtDim_LostFocus(1);
    dialogues().messages.clear();
    EXPECT_FALSE(imprimerApercu([&] { l.cmdView_Click(); }, chemin(QStringLiteral("rien.pdf"))));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Aucune étiquette ne tient sur la page avec ces marges."));

    // A pictogram picture that cannot be read: named once, as printing names it.
    programmePropre();
    frmPrintPicto f;
    const QString fichier = Fichier_Place(f.Reglages(), 1);
    QFile::remove(fichier);
    ecrireFichier(QStringLiteral("programme/Pictogrammes_SGH/") + QFileInfo(fichier).fileName(), "pas une image");
    dialogues().messages.clear();
    EXPECT_TRUE(imprimerApercu([&] { f.cmdView_Click(); }, chemin(QStringLiteral("apercu.pdf"))));
    EXPECT_EQ(messagesContenant(QFileInfo(fichier).fileName()), 1);
    EXPECT_EQ(dialogues().messages.size(), 1u);
}

TEST_F(PlanchesDialogues, LabelPicturePreviewAppliesTheOffsets) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 189, 189);  // 50 x 50 mm
    frmPrintEtqs f;
    f.Lister(dossier);
    auto coin = [&](const QString& nom) {
        const QString p = chemin(nom);
        EXPECT_TRUE(imprimerApercu([&] { f.cmdView_Click(); }, p));
        return coinBleu(p);
    };
    const QPointF sans = coin(QStringLiteral("sans.pdf"));
    EXPECT_NEAR(sans.x(), 10, 1);
    const QString imprimante = Imprimante::instance().DeviceName();
    ASSERT_TRUE(EcrireINI(Fichier_INI, imprimante, QStringLiteral("Horizontal Portrait"), QStringLiteral("3")));
    ASSERT_TRUE(EcrireINI(Fichier_INI, imprimante, QStringLiteral("Vertical Portrait"), QStringLiteral("-2")));
    const QPointF avec = coin(QStringLiteral("avec.pdf"));
    EXPECT_NEAR(avec.x() - sans.x(), 3, 0.6);
    EXPECT_NEAR(avec.y() - sans.y(), -2, 0.6);
}

TEST_F(PlanchesDialogues, LabelPictureGridLetsHelpAndTabGo) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 100, 100);
    frmPrintEtqs f;
    f.Lister(dossier);
    f.show();
    QApplication::setActiveWindow(&f);
    f.flgETQS->setFocus();
    f.flgETQS->setRow(1);
    f.flgETQS->setCol(1);
    ASSERT_TRUE(f.flgETQS->hasFocus());
    int aides = 0;
    const AfficheurAide avant = InstallerAfficheurAide([&](const QString&, int topic) {
        ++aides;
        EXPECT_EQ(topic, kAidePlancheImages);
    });
    QTest::keyClick(f.flgETQS, Qt::Key_F1);
    InstallerAfficheurAide(avant);
    EXPECT_EQ(aides, 1);
    // A digit still opens the copies editor.
    QTest::keyClick(f.flgETQS, Qt::Key_4);
    EXPECT_FALSE(f.txtEdit->isHidden());
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), QStringLiteral("4"));
    f.flgETQS->setFocus();
    QTest::keyClick(f.flgETQS, Qt::Key_Tab);
    EXPECT_FALSE(f.flgETQS->hasFocus());
    EXPECT_NE(QApplication::focusWidget(), nullptr);
    f.hide();
}

// Keys whose text is a control character on the copies cell, as the desktop gives them, no
// editor open: Delete empties a filled cell and does nothing on an empty one, without a word;
// Escape and Ctrl+B do nothing; Ctrl+Backspace opens the editor empty, as Backspace. None asks
// for a digit, none puts a control character into the editor or the cell.
TEST_F(PlanchesDialogues, ControlKeysOnTheCopiesCellTypeNoControlCharacter) {
    struct Touche {
        const char* nom;
        QString avant;  // the cell's count
        Qt::Key touche;
        Qt::KeyboardModifiers mod;
        bool ouvert;    // the editor opens (empty)
        QString apres;
    };
    const std::vector<Touche> touches = {
        {"Delete on a count", QStringLiteral("3"), Qt::Key_Delete, {}, false, {}},
        {"Delete on an empty cell", {}, Qt::Key_Delete, {}, false, {}},
        {"Escape", QStringLiteral("3"), Qt::Key_Escape, {}, false, QStringLiteral("3")},
        {"Ctrl+Backspace", QStringLiteral("3"), Qt::Key_Backspace, Qt::ControlModifier, true, QStringLiteral("3")},
    };
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 100, 100);
    frmPrintEtqs f;
    f.Lister(dossier);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const Touche& t : touches) {
        SCOPED_TRACE(t.nom);
        dialogues().messages.clear();
        f.flgETQS->setTextMatrix(1, 1, t.avant);
        f.flgETQS->setFocus();
        f.flgETQS->setRow(1);
        f.flgETQS->setCol(1);
        toucheSysteme(f.flgETQS, t.touche, t.mod);
        EXPECT_EQ(f.txtEdit->isVisible(), t.ouvert);
        EXPECT_FALSE(tientCaractereDeControle(f.txtEdit->text()));
        if (t.ouvert) {
            EXPECT_EQ(f.txtEdit->text(), QString());
            toucheSysteme(f.txtEdit, Qt::Key_Escape);
            EXPECT_FALSE(f.txtEdit->isVisible());
        }
        EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), t.apres);
        EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    }
    // In the open editor, Delete deletes the digit after the caret, without a word.
    dialogues().messages.clear();
    f.flgETQS->setFocus();
    toucheSysteme(f.flgETQS, Qt::Key_4);
    ASSERT_TRUE(f.txtEdit->isVisible());
    toucheSysteme(f.txtEdit, Qt::Key_5);
    toucheSysteme(f.txtEdit, Qt::Key_Home);
    toucheSysteme(f.txtEdit, Qt::Key_Delete);
    EXPECT_EQ(f.txtEdit->text(), QStringLiteral("5"));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().messages.front().texte.toStdString();
    toucheSysteme(f.txtEdit, Qt::Key_Return);
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), QStringLiteral("5"));
    f.hide();
}

// A count pasted is the count pasted, or refused. Ctrl+V on the copies cell takes the clipboard
// as it is: one number once the blanks and line ends at its ends are set aside opens the editor
// with that number; anything else, a blank, a line end or a control character between two digits
// included, refuses the paste whole with the word typing that character gives, the cell keeping
// its count (" 3", a form feed, "4 " must not become 34 copies, nor "1 page 2" 12). Nothing but
// blanks and line ends: nothing changes, without a word.
TEST_F(PlanchesDialogues, APastedCountTakesDigitsOnly) {
    frmPrintEtqs f;
    ASSERT_NO_FATAL_FAILURE(montrerEtiquettes(f));
    const QString blanc = QStringLiteral("Le caractère ' ' (ascii : 32) n'est pas autorisé dans la saisie.");
    const auto mot = [](const char* nom, int code) {
        return QStringLiteral("Le caractère '%1' (ascii : %2) n'est pas autorisé dans la saisie.").arg(QLatin1String(nom)).arg(code);
    };
    struct Cas {
        QString presse;
        QString cellule;  // the count after the paste and Enter
        QString avis;     // the guard's word, in the strip
        QString refus;    // the count's own word, when refused
    };
    const std::vector<Cas> cas = {
        {QStringLiteral("7"), QStringLiteral("7"), {}, {}},
        {QStringLiteral(" 12 "), QStringLiteral("12"), {}, {}},
        {QStringLiteral("abc"), QStringLiteral("12"), {}, QStringLiteral("Le caractère 'a' (ascii : 97) n'est pas autorisé dans la saisie.")},
        {QStringLiteral("RD 1\fpage 2"), QStringLiteral("12"), {}, QStringLiteral("Le caractère 'R' (ascii : 82) n'est pas autorisé dans la saisie.")},
        {QStringLiteral("1 2"), QStringLiteral("12"), {}, blanc},
        // The form feed between the digits, told as it stands.
        {QStringLiteral(" 3\f4 "), QStringLiteral("12"), {}, mot("U+000C", 12)},
        {QStringLiteral("3\x01"), QStringLiteral("12"), {}, mot("U+0001", 1)},
        {QStringLiteral("4\r\n"), QStringLiteral("4"), {}, {}},
        {QStringLiteral("3\r\n4"), QStringLiteral("4"), {}, mot("U+000D", 13)},
        {QStringLiteral("5\n6"), QStringLiteral("4"), {}, mot("U+000A", 10)},
        {QStringLiteral("\r\n 8 \r\n"), QStringLiteral("8"), {}, {}},
        {QStringLiteral("9\x01\r\n"), QStringLiteral("8"), {}, mot("U+0001", 1)},
        {QStringLiteral("\t6\u2028"), QStringLiteral("6"), {}, {}},
        {QStringLiteral("3\u20284"), QStringLiteral("6"), {}, QStringLiteral("Le caractère 'U+2028' n'est pas autorisé dans la saisie.")},
        {QStringLiteral("\uFF19"), QStringLiteral("6"), {}, QStringLiteral("Le caractère '\uFF19' n'est pas autorisé dans la saisie.")},
        // Shrunk by the property: two numbers on two lines and one were made one count; a
        // control character alone was dropped without a word.
        {QStringLiteral("\f"), QStringLiteral("6"), {}, mot("U+000C", 12)},
        {QStringLiteral("\r\n"), QStringLiteral("6"), {}, {}},
        {QStringLiteral("\r123\r\n3"), QStringLiteral("6"), {}, mot("U+000D", 13)},
        {QStringLiteral("\r"), QStringLiteral("6"), {}, {}},
        {QStringLiteral("\r312\r12"), QStringLiteral("6"), {}, mot("U+000D", 13)},
        {QStringLiteral("\u0178\x01"), QStringLiteral("6"), {}, QStringLiteral("Le caractère '\u0178' (ascii : 159) n'est pas autorisé dans la saisie.")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.presse.toStdString());
        dialogues().messages.clear();
        QGuiApplication::clipboard()->setText(c.presse);
        f.flgETQS->setFocus();
        f.flgETQS->setRow(1);
        f.flgETQS->setCol(1);
        ASSERT_TRUE(f.flgETQS->hasFocus());
        QTest::keyClick(f.flgETQS, Qt::Key_V, Qt::ControlModifier);
        if (!f.txtEdit->isHidden()) QTest::keyClick(f.txtEdit, Qt::Key_Return);
        EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), c.cellule);
        verifierMots(c.avis, c.refus);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.presse);
    }
    // Typed, a blank between two digits draws the same word as the pasted one.
    dialogues().messages.clear();
    f.flgETQS->setFocus();
    for (Qt::Key k : {Qt::Key_3, Qt::Key_Space, Qt::Key_4}) QTest::keyClick(QApplication::focusWidget(), k);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, blanc);
    EXPECT_FALSE(dialogues().messages[0].avis);
    QTest::keyClick(f.txtEdit, Qt::Key_Return);
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), QStringLiteral("34"));
    f.hide();
}

// Ctrl+V in the open copies editor: the same rule as the cell's paste, the number going after
// what was typed, a text that is no number refused whole with the typing's word, the editor
// keeping what was typed ("5" then "1 page 2" must not become 51 copies, nor "5" then " 3", a
// form feed, "4" 534).
TEST_F(PlanchesDialogues, APasteInTheOpenCopiesEditorTakesDigitsOnly) {
    frmPrintEtqs f;
    ASSERT_NO_FATAL_FAILURE(montrerEtiquettes(f));
    struct Cas {
        QString presse;
        QString cellule;  // after "5", the paste and Enter
        QString avis, refus;
    };
    const std::vector<Cas> cas = {
        {QStringLiteral("12"), QStringLiteral("512"), {}, {}},
        {QStringLiteral("1 page\r\n2"), QStringLiteral("5"), {}, QStringLiteral("Le caractère ' ' (ascii : 32) n'est pas autorisé dans la saisie.")},
        {QStringLiteral(" 3\f4"), QStringLiteral("5"), {}, QStringLiteral("Le caractère 'U+000C' (ascii : 12) n'est pas autorisé dans la saisie.")},
        {QStringLiteral("3\x01"), QStringLiteral("5"), {}, QStringLiteral("Le caractère 'U+0001' (ascii : 1) n'est pas autorisé dans la saisie.")},
        {QStringLiteral(" 7\r\n"), QStringLiteral("57"), {}, {}},
        {QStringLiteral("x"), QStringLiteral("5"), {}, QStringLiteral("Le caractère 'x' (ascii : 120) n'est pas autorisé dans la saisie.")},
        // Shrunk by the property: a no-break space got into the count (now a blank set aside).
        {QStringLiteral("\u00A0"), QStringLiteral("5"), {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.presse.toStdString());
        f.flgETQS->setFocus();
        f.flgETQS->setRow(1);
        f.flgETQS->setCol(1);
        QTest::keyClick(f.flgETQS, Qt::Key_5);
        ASSERT_TRUE(f.txtEdit->hasFocus());
        QGuiApplication::clipboard()->setText(c.presse);
        dialogues().messages.clear();
        QTest::keyClick(f.txtEdit, Qt::Key_V, Qt::ControlModifier);
        verifierMots(c.avis, c.refus);
        QTest::keyClick(f.txtEdit, Qt::Key_Return);
        EXPECT_EQ(f.flgETQS->TextMatrix(1, 1), c.cellule);
    }
    f.hide();
}

TEST_F(PlanchesDialogues, EveryPdfJobAsksItsFile) {
    ouvrirDialogue();
    const QString etiquettes = pdf(QStringLiteral("etiquettes.pdf"));
    ASSERT_TRUE(Print_Etiquette());
    const QByteArray ecrit = lireOctets(etiquettes);
    ASSERT_FALSE(ecrit.isEmpty());
    frmPrint::unload();
    frmPrintPicto f;
    // The next job asks, and writes elsewhere.
    const size_t demandes = dialogues().demandesFichier.size();
    dialogues().fichiers.push_back(chemin(QStringLiteral("planche")));
    f.cmdPrint_Click();
    EXPECT_EQ(dialogues().demandesFichier.size(), demandes + 1);
    EXPECT_EQ(imagesParPage(chemin(QStringLiteral("planche.pdf"))), std::vector<int>{35});
    EXPECT_EQ(lireOctets(etiquettes), ecrit);
    // An existing file chosen: replaced only when the user says so.
    dialogues().messages.clear();
    dialogues().fichiers.push_back(etiquettes);
    dialogues().reponses.push_back(vbNo);
    f.cmdPrint_Click();
    EXPECT_EQ(lireOctets(etiquettes), ecrit);
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le fichier : etiquettes.pdf existe déjà.\r\nVoulez-vous le remplacer ?"));
    // A question, titled as one.
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Impression"));
    EXPECT_EQ(notices(), 0);
    dialogues().fichiers.push_back(etiquettes);
    dialogues().reponses.push_back(vbYes);
    f.cmdPrint_Click();
    EXPECT_EQ(imagesParPage(etiquettes), std::vector<int>{35});
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(dialogues().demandesFichier.size(), demandes + 3);
}

TEST_F(PlanchesDialogues, LabelPictureDialogLeavesTheLabelUnchanged) {
    dialogues().reponseParDefaut = vbNo;
    k->Mnu_Save_Click();
    ASSERT_FALSE(k->Caption().endsWith(QStringLiteral(" - *"))) << k->Caption().toStdString();
    {
        frmPrintEtqs f;
        EXPECT_FALSE(k->Caption().endsWith(QStringLiteral(" - *"))) << k->Caption().toStdString();
        // Ticking the pictures to print changes the selection, not the label.
        ASSERT_EQ(f.flgETQS->Rows(), 2);
        f.flgETQS->setRow(1);
        f.flgETQS->setCol(2);
        f.flgETQS_MouseDown(1, 0, 0, 0);
        EXPECT_EQ(f.flgETQS->TextMatrix(1, 2), QStringLiteral("q"));
        f.flgETQS_MouseDown(1, 0, 0, 0);
        EXPECT_EQ(f.flgETQS->TextMatrix(1, 2), QStringLiteral("þ"));
        EXPECT_FALSE(k->Caption().endsWith(QStringLiteral(" - *"))) << k->Caption().toStdString();
    }
    const ExecuteurModal avant = InstallerExecuteurModal([](QDialog&) { return int(QDialog::Rejected); });
    k->Mnu_PrintEtqs_Click();
    k->Mnu_PrintPicto_Click();
    k->Mnu_PrintLot_Click();
    InstallerExecuteurModal(avant);
    EXPECT_FALSE(k->Caption().endsWith(QStringLiteral(" - *"))) << k->Caption().toStdString();
}

TEST_F(PlanchesDialogues, ScaleTextsStandUnderTheirValues) {
    frmPrintPicto p;
    frmPrintEtqs e;
    frmPrint* l = ouvrirDialogue();
    for (QDialog* d : std::initializer_list<QDialog*>{&p, &e, l}) {
        d->resize(d->sizeHint());
        d->show();
        const QList<EchelleCurseur*> echelles = d->findChildren<EchelleCurseur*>();
        ASSERT_EQ(echelles.size(), 1) << d->windowTitle().toStdString();
        EchelleCurseur* echelle = echelles[0];
        QSlider* s = d->findChild<QSlider*>();
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < int(echelle->graduations().size()); ++i) {
            // The thumb as the slider places it at that value, and the text under it.
            s->setValue(echelle->graduations()[size_t(i)].first);
            QStyleOptionSlider o;
            // The slider's own (protected) option, reached through a pointer to its member
            // taken in a derived class: the slider is called as the QSlider it is.
            struct Ouvert : QSlider {
                static void option(const QSlider* curseur, QStyleOptionSlider* option) { (curseur->*(&Ouvert::initStyleOption))(option); }
            };
            Ouvert::option(s, &o);
            const QRect poignee = s->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, s);
            const double centre = echelle->mapFromGlobal(s->mapToGlobal(poignee.center())).x();
            const QRectF texte = echelle->Rect_Texte(i);
            EXPECT_NEAR(texte.center().x(), centre, 2) << echelle->graduations()[size_t(i)].second.toStdString();
            // Whole: not cut at the ends, and below the slider.
            EXPECT_GE(texte.left(), 0);
            EXPECT_LE(texte.right(), echelle->width());
            EXPECT_GE(texte.top(), echelle->mapFromGlobal(s->mapToGlobal(QPoint(0, s->height()))).y());
        }
        d->hide();
    }
}

TEST_F(PlanchesDialogues, CentringBalancesEachPairOfMargins) {
    struct Cas { int gauche, droite, attendu; };
    // Halves go to the even number.
    const Cas cas[] = {{10, 25, 18}, {10, 23, 16}, {10, 15, 12}, {10, 13, 12}, {11, 16, 14}, {31, 32, 32}};
    for (const Cas& c : cas) {
        frmPrintPicto p;
        frmPrintLot l;
        frmPrintEtqs e;
        for (DialoguePlanche* d : std::initializer_list<DialoguePlanche*>{&p, &l, &e}) {
            d->vsbMarge[0]->setValue(c.gauche);
            d->vsbMarge[1]->setValue(c.droite);
            d->vsbMarge[2]->setValue(c.droite);
            d->vsbMarge[3]->setValue(c.gauche);
            if (d->imgRecentrer) QTest::mouseClick(d->imgRecentrer, Qt::LeftButton);
            else d->cmdEgaliserMarges->click();
            for (int i = 0; i < 4; ++i) EXPECT_EQ(d->vsbMarge[size_t(i)]->value(), c.attendu) << c.gauche << " " << c.droite;
        }
    }
    // The spacing frame: shown only while more than one item is on the page.
    frmPrintPicto p;
    for (int i = 1; i < 9; ++i) p.chkPicto[size_t(i)]->setChecked(false);
    p.cboPicto[0]->setCurrentIndex(0);
    EXPECT_TRUE(p.fraEspacement->isHidden());
    p.cboPicto[0]->setCurrentIndex(2);
    EXPECT_FALSE(p.fraEspacement->isHidden());
    frmPrintLot l;
    EXPECT_FALSE(l.fraEspacement->isHidden());
    l.txtDim[1]->setText(QStringLiteral("9999"));
    l.txtDim_LostFocus(1);
    EXPECT_TRUE(l.fraEspacement->isHidden());
    // Label pictures: the frame stays shown, even while one 49 x 49 mm cell at twice its size
    // (98 mm) fits once across, and once down when the top margin is 100 mm.
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 189, 189);
    frmPrintEtqs e;
    e.Lister(dossier);
    EXPECT_FALSE(e.fraEspacement->isHidden());
    e.sldTaux->setValue(100);
    e.vsbMarge[2]->setValue(100);
    EXPECT_EQ(Nbr_Etqs_X * Nbr_Etqs_Y, 1);
    EXPECT_FALSE(e.fraEspacement->isHidden());
    e.sldTaux->setValue(0);
    EXPECT_FALSE(e.fraEspacement->isHidden());
}

TEST_F(PlanchesDialogues, EachDialogHasTheCaptionsButtonsAndNoticeOfItsWindow) {
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 189, 189);
    frmPrintPicto p;
    frmPrintLot l;
    frmPrintEtqs e;
    e.Lister(dossier);
    auto libelles = [](QWidget& w) {
        QStringList t;
        for (const QLabel* x : w.findChildren<QLabel*>()) t << x->text();
        return t;
    };
    auto cadres = [](QWidget& w) {
        QStringList t;
        for (const QGroupBox* x : w.findChildren<QGroupBox*>()) t << x->title();
        return t;
    };
    struct Cas { DialoguePlanche* d; QString titre, taille, notice; QStringList cadres; };
    const QString planche = QStringLiteral("L'impression de votre planche contact va être lancée.");
    const QString etiquettes = QStringLiteral("L'impression de vos étiquettes va être lancée.");
    const QStringList communs{QStringLiteral("Espacement"), QStringLiteral("Orientation"), QStringLiteral("Couleur"),
                              QStringLiteral("Options "), QStringLiteral("Copies"), QStringLiteral("Aperçu")};
    const Cas cas[] = {{&p, QStringLiteral("Impression planche contact de pictogrammes"), QStringLiteral("Taille pictogramme: "), planche,
                        communs + QStringList{QStringLiteral("Type et nombre"), QStringLiteral("Taux d'agrandissement 0%")}},
                       {&l, QStringLiteral("Impression étiquettes à incrément"), QStringLiteral("Taille étiquette :"), etiquettes,
                        communs + QStringList{QStringLiteral("Texte de l'étiquette : "), QStringLiteral("Taille de l'étiquette : ")}},
                       {&e, QStringLiteral("Impression sélection d'étiquettes"), QStringLiteral("Taille étiquette : "), etiquettes,
                        communs + QStringList{QStringLiteral("Hauteur / Largeur étiquettes"), QStringLiteral("Taux d'agrandissement 0%")}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre.toStdString());
        EXPECT_EQ(c.d->windowTitle(), c.titre);
        EXPECT_TRUE(libelles(*c.d).contains(c.taille)) << libelles(*c.d).join(u'|').toStdString();
        for (const QString& cadre : c.cadres) EXPECT_TRUE(cadres(*c.d).contains(cadre)) << cadre.toStdString();
        EXPECT_EQ(c.d->cmdConfig->toolTip(), QStringLiteral("Pour choisir une autre imprimante"));
        EXPECT_EQ(c.d->cmdView->toolTip(), QStringLiteral("Pour visualiser la page d'impression"));
        EXPECT_EQ(c.d->cmdPrint->toolTip(), QStringLiteral("Pour lancer l'impression"));
        EXPECT_EQ(c.d->cmdEnd->toolTip(), QStringLiteral("Fermer cette fenêtre"));
        // The sheet's own notice once the job went to the printer.
        dialogues().messages.clear();
        pdf(QStringLiteral("notice.pdf"));
        c.d->cmdPrint_Click();
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, c.notice);
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Impression en cours"));
    }
    // The label-picture dialog: its folder and model captions, its model buttons, a scale moved
    // by tens with the arrow and page keys.
    EXPECT_TRUE(libelles(e).contains(QStringLiteral("Répertoire des étiquettes :")));
    EXPECT_TRUE(libelles(e).contains(QStringLiteral("Modèle actuel :")));
    EXPECT_EQ(e.cmdOpen->toolTip(), QStringLiteral("Ouvrir un modèle de mise en page"));
    EXPECT_EQ(e.cmdSave->toolTip(), QStringLiteral("Enregistrer le modèle défini"));
    e.sldTaux->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(e.sldTaux->value(), 10);
    e.sldTaux->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(e.sldTaux->value(), 20);
    EXPECT_EQ(e.fraTaux->title(), QStringLiteral("Taux d'agrandissement 20%"));
    // The batch dialog: its start and step, the sizes typed taken with "Valider".
    for (const char* t : {"Incrémentation :", "Début : ", "-  Pas : "}) EXPECT_TRUE(libelles(l).contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(l.cmdOK->text(), QStringLiteral("Valider"));
    EXPECT_EQ(l.cmdOK->toolTip(), QStringLiteral("Valider les dimensions de l'étiquette"));
    EXPECT_EQ(l.txtDim[0]->toolTip(), QStringLiteral("Définir la hauteur de l'étiquette"));
    EXPECT_EQ(l.txtDim[1]->toolTip(), QStringLiteral("Définir la largeur de l'étiquette"));
    l.txtDim[1]->setText(QStringLiteral("50"));
    l.txtDim[0]->setText(QStringLiteral("25"));
    l.cmdOK->click();
    EXPECT_EQ(l.lblFormat_Etq->text(), QStringLiteral("50 x 25 mm"));
    EXPECT_EQ(l.lblCopie->text(), QStringLiteral("16 étiquettes"));
}

TEST_F(PlanchesDialogues, PrinterSetUpRefreshesPaperPrintableAreaAndPicture) {
    frmPrintPicto p;
    frmPrintLot l;
    frmPrintEtqs e;
    for (DialoguePlanche* d : std::initializer_list<DialoguePlanche*>{&p, &l, &e}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        ReponseImprimante r;
        r.orientation = 2;
        r.copies = 3;
        r.papier = QPageSize::A5;
        dialogues().imprimantes.push_back(r);
        d->cmdConfig_Click();
        EXPECT_TRUE(d->optOrientation[1]->isChecked());
        EXPECT_EQ(d->cboCopies->currentText(), QStringLiteral("3"));
        EXPECT_EQ(d->lblFormat->text(), QStringLiteral("A5 (14,8 x 21 cm)"));
        EXPECT_EQ(d->lblDimPrint[0]->text(), QStringLiteral("210"));
        EXPECT_EQ(d->lblDimPrint[1]->text(), QStringLiteral("148"));
        EXPECT_EQ(d->imgPortrait->pixmap().toImage(), Icone_Orientation(false).toImage());
        EXPECT_DOUBLE_EQ(Hauteur_Page, 148);
        // Back to A4 in portrait; a cancelled set-up changes nothing.
        r.orientation = 1;
        r.copies = 1;
        r.papier = QPageSize::A4;
        dialogues().imprimantes.push_back(r);
        d->cmdConfig_Click();
        dialogues().imprimantes.push_back({.annuler = true});
        d->cmdConfig_Click();
        EXPECT_TRUE(d->optOrientation[0]->isChecked());
        EXPECT_EQ(d->lblFormat->text(), QStringLiteral("A4 (21 x 29,7 cm)"));
        EXPECT_EQ(d->lblDimPrint[0]->text(), QStringLiteral("210"));
        EXPECT_EQ(d->lblDimPrint[1]->text(), QStringLiteral("297"));
        EXPECT_EQ(d->imgPortrait->pixmap().toImage(), Icone_Orientation(true).toImage());
        EXPECT_TRUE(dialogues().imprimantes.empty());
    }
}

TEST_F(PlanchesDialogues, BatchTextColourStrikethroughAndUnderlineReachThePaper) {
    frmPrintLot f;
    f.txtTexte->setPlainText(QStringLiteral("MMMMMM"));
    f.txtDim[0]->setText(QStringLiteral("30"));
    f.txtDim[1]->setText(QStringLiteral("80"));
    f.txtDim_LostFocus(1);
    dialogues().couleurs.push_back(QColor(255, 0, 0));
    f.cmdCouleurFont_Click();
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSize(20);
    police.setStrikeOut(true);
    police.setUnderline(true);
    dialogues().polices.push_back(police);
    f.cmdFont_Click();
    // The first label's word: red ink, and rows of ink running the whole word across, one
    // through its middle (struck through) and one under it (underlined).
    auto lignes = [&](const QString& nom, bool& rouge) {
        const QString p = pdf(nom);
        f.cmdPrint_Click();
        const auto m = mots(p, QStringLiteral("MMMMMM"));
        EXPECT_FALSE(m.empty());
        if (m.empty()) return std::vector<double>{};
        const QImage img = page(p, 150);
        const double k = 150 / 25.4;
        const QRectF b = m.front();
        std::vector<double> y;
        rouge = false;
        for (int j = int(b.top() * k) - 5; j < int(b.bottom() * k) + 10; ++j) {
            int encre = 0, n = 0;
            for (int i = int(b.left() * k) + 2; i < int(b.right() * k) - 2; ++i, ++n) {
                const QColor c = img.pixelColor(i, j);
                if (qGray(c.rgb()) < 160) ++encre;
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80) rouge = true;
            }
            if (n > 0 && encre > n * 0.95) y.push_back(j / k);
        }
        return y;
    };
    bool rouge = false;
    const std::vector<double> effets = lignes(QStringLiteral("effets.pdf"), rouge);
    EXPECT_TRUE(rouge);
    ASSERT_FALSE(effets.empty());
    EXPECT_GT(effets.back() - effets.front(), 2);  // two separate lines, about 3 mm apart at 20 pt
    // Without the effects no row runs the whole word; in black and white no red.
    police.setStrikeOut(false);
    police.setUnderline(false);
    dialogues().polices.push_back(police);
    f.cmdFont_Click();
    f.optColor[1]->setChecked(true);
    EXPECT_TRUE(lignes(QStringLiteral("sans-effets.pdf"), rouge).empty());
    EXPECT_FALSE(rouge);
    // The sample keeps the chosen colour whatever the colour option.
    EXPECT_TRUE(couleur(f.picTexte->pixmap().toImage()));
}

TEST_F(PlanchesDialogues, PreviewsDrawTheSheetsAsTheyPrint) {
    // Pictograms: every page of the sheet once, whatever the copies.
    frmPrintPicto p;
    for (int i = 0; i < 9; ++i) {
        p.chkPicto[size_t(i)]->setChecked(true);
        p.cboPicto[size_t(i)]->setCurrentIndex(9);
    }
    p.sldTaux->setValue(100);
    p.cboCopies->setCurrentIndex(1);
    const QString pp = chemin(QStringLiteral("apercu-picto.pdf"));
    ASSERT_TRUE(imprimerApercu([&] { p.cmdView_Click(); }, pp));
    EXPECT_EQ(imagesParPage(pp), (std::vector<int>{24, 24, 24, 18}));
    // Numbered batch: the labels numbered from the start value, in the chosen colour only when
    // "Imprime en couleur" is chosen.
    frmPrintLot l;
    dialogues().couleurs.push_back(QColor(0, 0, 255));
    l.cmdCouleurFont_Click();
    const QString pl = chemin(QStringLiteral("apercu-lot.pdf"));
    ASSERT_TRUE(imprimerApercu([&] { l.cmdView_Click(); }, pl));
    const QString t = texte(pl);
    EXPECT_TRUE(t.contains(QStringLiteral("Groupe n°1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Groupe n°27")));
    EXPECT_FALSE(t.contains(QStringLiteral("Groupe n°28")));
    EXPECT_TRUE(couleur(page(pl, 50)));
    l.optColor[1]->setChecked(true);
    ASSERT_TRUE(imprimerApercu([&] { l.cmdView_Click(); }, pl));
    EXPECT_FALSE(couleur(page(pl, 50)));
    // Label pictures: each sheet once.
    const QString dossier = chemin(QStringLiteral("images"));
    bmp(dossier, QStringLiteral("a.bmp"), 280, 397);
    frmPrintEtqs e;
    e.Lister(dossier);
    e.flgETQS->setTextMatrix(1, 1, QStringLiteral("5"));
    e.Taille_Cellule_Etqs();
    EXPECT_EQ(e.lblCopie->text(), QStringLiteral("2 pages x 1 exemplaire"));
    const QString pe = chemin(QStringLiteral("apercu-etqs.pdf"));
    ASSERT_TRUE(imprimerApercu([&] { e.cmdView_Click(); }, pe));
    EXPECT_EQ(imagesParPage(pe), (std::vector<int>{4, 1}));
}

TEST_F(PlanchesDialogues, CellCaptionIsTheRoundedCellOfTheTickedPictures) {
    // Pictures at 300 dpi, as the program saves its labels: a 74 x 189 mm label (874 x 2232
    // pixels, 73.9988 x 188.976 mm) and a picture of 881 x 320 pixels (74.59 x 27.09 mm).
    const QString dossier = chemin(QStringLiteral("trois-cents"));
    QDir().mkpath(dossier);
    auto ecrire = [&](const QString& nom, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.setDotsPerMeterX(qRound(300 / 0.0254));
        img.setDotsPerMeterY(qRound(300 / 0.0254));
        ASSERT_TRUE(img.save(dossier + QLatin1Char('/') + nom, "BMP"));
    };
    ecrire(QStringLiteral("a.bmp"), 874, 2232);
    ecrire(QStringLiteral("b.bmp"), 881, 320);
    frmPrintEtqs f;
    f.Lister(dossier);
    // The cell is the largest picture as it is, each size shown rounded to the nearest
    // millimetre: 74.59 gives 75, 73.9988 gives 74 (the label's width, not a millimetre less).
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("75 x 189 mm"));
    EXPECT_EQ(Largeur_Cellule, 75);
    EXPECT_EQ(Hauteur_Cellule, 189);
    // The caption follows the ticked rows: the label alone gives its own size.
    f.flgETQS->setRow(2);
    f.flgETQS->setCol(2);
    f.flgETQS_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("74 x 189 mm"));
    f.flgETQS->setRow(1);
    f.flgETQS_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("Aucune étiquette sélectionnée"));
    f.flgETQS->setRow(2);
    f.flgETQS_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("75 x 27 mm"));
    // Scaled by half: the picture's own size times the scale (37.3 x 13.55).
    f.sldTaux->setValue(-50);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("37 x 14 mm"));
}

TEST_F(PlanchesDialogues, BatchStartTakesLettersAndDigitsOfTheLabelsCodePageOnly) {
    frmPrintLot l;
    l.show();
    QApplication::setActiveWindow(&l);
    l.sstPrint->setCurrentIndex(0);
    l.mebDeb->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), l.mebDeb);
    auto taper = [](const QString& texte) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, texte, Qt::NoModifier);
    };
    // How the character reached the box: typed, pasted from the clipboard with Ctrl+V into the
    // focused box, or dragged from elsewhere and dropped on it (added at the drop point, so
    // only a refused character is dropped on the box's value).
    enum Saisie { Tape, Colle, Lache };
    auto entrer = [&](const QString& texte, Saisie s) {
        QWidget* boite = QApplication::focusWidget();
        if (s == Tape) return taper(texte);
        if (s == Colle) {
            QApplication::clipboard()->setText(texte);
            return QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        }
        QMimeData donnees;
        donnees.setText(texte);
        const QPoint centre = boite->rect().center();
        QDragEnterEvent entree(centre, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(boite, &entree);
        QDropEvent depot(QPointF(centre), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(boite, &depot);
    };
    struct Cas { const char* tape; Saisie saisie; bool accepte; };
    const Cas cas[] = {{"α", Tape, false}, {"€", Tape, false}, {"-", Tape, false}, {" ", Tape, false},
                       {"ж", Tape, false}, {"é", Tape, true},  {"Œ", Tape, true},  {"ß", Tape, true},
                       {"7", Tape, true},  {"B", Tape, true},  {"α", Colle, false}, {"€", Colle, false},
                       {"-", Colle, false}, {"ж", Colle, false}, {"é", Colle, true}, {"B", Colle, true},
                       {"α", Lache, false}, {"€", Lache, false}};
    for (const Cas& c : cas) {
        const QString t = QString::fromUtf8(c.tape);
        SCOPED_TRACE(std::string(c.tape) + (c.saisie == Tape ? " typed" : c.saisie == Colle ? " pasted" : " dropped"));
        ASSERT_EQ(QApplication::focusWidget(), l.mebDeb);
        l.mebDeb->selectAll();
        const QString avant = l.mebDeb->text();
        dialogues().messages.clear();
        entrer(t, c.saisie);
        if (c.accepte) {
            EXPECT_EQ(l.mebDeb->text(), t);
            EXPECT_TRUE(dialogues().messages.empty());
            continue;
        }
        // Refused with the input message, once; the box keeps its value.
        EXPECT_EQ(l.mebDeb->text(), avant);
        EXPECT_FALSE(l.mebDeb->text().isEmpty());
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("Le caractère '") + t + QStringLiteral("' ")))
            << dialogues().messages[0].texte.toStdString();
        EXPECT_TRUE(dialogues().messages[0].texte.endsWith(QStringLiteral(" n'est pas autorisé dans la saisie.")));
        EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur sur saisie"));
    }
    // The "ascii" code is that of the code page; a character the code page does not hold is
    // named alone (937 is no code of it), by its Unicode number when it has no glyph.
    for (const auto& [tape, message] : {std::pair{"€", "Le caractère '€' (ascii : 128) n'est pas autorisé dans la saisie."},
                                        std::pair{"-", "Le caractère '-' (ascii : 45) n'est pas autorisé dans la saisie."},
                                        std::pair{"Ω", "Le caractère 'Ω' n'est pas autorisé dans la saisie."},
                                        std::pair{"ж", "Le caractère 'ж' n'est pas autorisé dans la saisie."},
                                        std::pair{"\u200b", "Le caractère 'U+200B' n'est pas autorisé dans la saisie."}}) {
        SCOPED_TRACE(tape);
        l.mebDeb->selectAll();
        dialogues().messages.clear();
        taper(QString::fromUtf8(tape));
        ASSERT_EQ(dialogues().messages.size(), 1u);
        EXPECT_EQ(dialogues().messages[0].texte, QString::fromUtf8(message));
    }
    // A pasted text names its first refused character; two accepted ones are simply too many
    // for the box.
    for (const auto& [colle, message] : {std::pair{"Bα€", "Le caractère 'α'"}, std::pair{"AB", ""}}) {
        SCOPED_TRACE(colle);
        l.mebDeb->selectAll();
        dialogues().messages.clear();
        entrer(QString::fromUtf8(colle), Colle);
        EXPECT_EQ(l.mebDeb->text(), QStringLiteral("B"));
        ASSERT_EQ(dialogues().messages.size(), *message ? 1u : 0u);
        if (*message) EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QString::fromUtf8(message)));
    }
    // Every label of a run from an accepted start carries a character of the code page.
    l.mebDeb->selectAll();
    taper(QStringLiteral("é"));
    l.hide();
    const QString p = pdf(QStringLiteral("lot-e.pdf"));
    dialogues().reponses = {vbYes};  // the run comes round past ÿ: printed all the same
    l.cmdPrint_Click();
    const QString t = texte(p);
    EXPECT_TRUE(t.contains(QStringLiteral("Groupe n°é"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Groupe n°ó"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QChar(0))) << t.toStdString();
}

TEST_F(PlanchesDialogues, BatchLabelsCarryLettersAndDigitsOnlyFromEveryStartOfTheCodePage) {
    frmPrintLot l;
    l.show();
    QApplication::setActiveWindow(&l);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
    // Types into a box as a person does: the box takes the focus, its text is replaced by the
    // keys typed; the focus stays in the box unless `tab`.
    auto taper = [](QWidget* boite, const QString& texte, bool tab = false) {
        boite->setFocus();
        QWidget* f = QApplication::focusWidget();
        ASSERT_EQ(f, boite);
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        for (QChar c : texte) QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (tab) QTest::keyClick(f, Qt::Key_Tab);
    };
    auto echantillon = [&] { return l.picTexte->pixmap().toImage(); };

    // The sample is drawn again at each key typed into the start, the step or the text, the
    // focus still in the box.
    l.sstPrint->setCurrentIndex(0);
    QImage avant = echantillon();
    taper(l.mebDeb, QStringLiteral("B"));
    EXPECT_EQ(QApplication::focusWidget(), l.mebDeb);
    const QImage b = echantillon();
    EXPECT_NE(b, avant) << "the sample still shows the start 1";
    QTest::keyClick(l.mebDeb, Qt::Key_Tab);
    EXPECT_EQ(echantillon(), b);
    const qint64 cle = l.picTexte->pixmap().cacheKey();
    taper(l.mebPas, QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), l.mebPas);
    EXPECT_NE(l.picTexte->pixmap().cacheKey(), cle) << "the sample is not drawn again for the step";
    EXPECT_EQ(echantillon(), b);  // it shows the start
    avant = echantillon();
    taper(l.txtTexte, QStringLiteral("N°#"));
    EXPECT_NE(echantillon(), avant);

    // Labels holding the value alone, 10 x 8 mm: 10 a row, 18 rows.
    taper(l.txtTexte, QStringLiteral("#"));
    taper(l.mebPas, QStringLiteral("1"), true);
    l.sstPrint->setCurrentIndex(1);
    taper(l.txtDim[1], QStringLiteral("10"), true);
    taper(l.txtDim[0], QStringLiteral("8"), true);
    ASSERT_EQ(Nbr_Etq_X * Nbr_Etq_Y, 180);
    l.sstPrint->setCurrentIndex(0);

    // Every start the box takes past the letters A to Z and a to z: the run walks the rest of
    // the code page from there, round to the start again; the text read back from the paper
    // has one letter or digit per label, the first the start.
    int debuts = 0;
    dialogues().reponseParDefaut = vbYes;  // runs that come round are printed all the same
    for (int code = 128; code < 256; ++code) {
        const QString debut = Chr(code);
        if (!Debut_Lot_Accepte(debut.at(0))) continue;
        ++debuts;
        SCOPED_TRACE(debut.toStdString());
        taper(l.mebDeb, debut);
        ASSERT_EQ(l.mebDeb->text(), debut);
        const QString p = pdf(QStringLiteral("lot-%1.pdf").arg(code));
        l.cmdPrint_Click();
        QString lu = texte(p);
        lu.remove(QRegularExpression(QStringLiteral("\\s")));
        ASSERT_EQ(lu.size(), 180) << lu.toStdString();
        EXPECT_EQ(lu.at(0), debut.at(0));
        for (QChar c : lu) EXPECT_TRUE(Debut_Lot_Accepte(c)) << "U+" << std::hex << int(c.unicode());
    }
    EXPECT_GT(debuts, 60);
}

TEST_F(PlanchesDialogues, SpacingIsWithinReachWheneverASmallerOneWouldFitMore) {
    // Types a value into a box as a person does: the box takes the focus, its text is
    // replaced by the keys typed, and Tab leaves it.
    auto taper = [](QWidget* boite, const QString& valeur) {
        boite->setFocus();
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f == boite || boite->isAncestorOf(f)) << "the box cannot take the focus";
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, valeur);
        QTest::keyClick(f, Qt::Key_Tab);
    };
    auto ongletMarges = [](DialoguePlanche& d) {
        for (int i = 0; i < d.sstPrint->count(); ++i)
            if (d.sstPrint->tabText(i) == QStringLiteral("Marges")) d.sstPrint->setCurrentIndex(i);
    };
    // Four A6 label pictures at 300 dpi, as the program writes them (1240 x 1748 pixels:
    // 104.99 x 148.0 mm, cells of their size), margins 0, spacings 5 on A4 portrait: one per
    // page; with the spacings at 0 they fit 2 x 2 on one page.
    const QString dossier = chemin(QStringLiteral("a6"));
    QDir().mkpath(dossier);
    for (const char* n : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) {
        QImage img(1240, 1748, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.setDotsPerMeterX(qRound(300 / 0.0254));
        img.setDotsPerMeterY(qRound(300 / 0.0254));
        ASSERT_TRUE(img.save(dossier + QLatin1Char('/') + QString::fromLatin1(n), "BMP"));
    }
    {
        frmPrintEtqs e;
        e.Lister(dossier);
        for (int i = 0; i < 4; ++i) e.vsbMarge[size_t(i)]->setValue(0);
        ASSERT_EQ(e.vsbMarge[4]->value(), 5);
        EXPECT_EQ(e.lblFormat_Etq->text(), QStringLiteral("105 x 148 mm"));
        EXPECT_EQ(e.lblCopie->text(), QStringLiteral("4 pages x 1 exemplaire"));
        e.show();
        QApplication::setActiveWindow(&e);
        ongletMarges(e);
        EXPECT_TRUE(e.fraEspacement->isVisible());
        taper(e.vsbMarge[4], QStringLiteral("0"));
        taper(e.vsbMarge[5], QStringLiteral("0"));
        EXPECT_EQ(e.vsbMarge[4]->value(), 0);
        EXPECT_EQ(e.vsbMarge[5]->value(), 0);
        EXPECT_EQ(e.lblCopie->text(), QStringLiteral("1 page x 1 exemplaire"));
        e.hide();
        const QString p = pdf(QStringLiteral("a6.pdf"));
        e.cmdPrint_Click();
        EXPECT_EQ(imagesParPage(p), std::vector<int>{4});
    }
    // The numbered batch: a label of 104 x 147 mm fits once with spacings of 5, four times
    // with spacings of 0; the frame shows while a smaller spacing would fit more.
    frmPrintLot l;
    l.show();
    QApplication::setActiveWindow(&l);
    for (int i = 0; i < l.sstPrint->count(); ++i)
        if (l.sstPrint->tabText(i) == QStringLiteral("Dimensions")) l.sstPrint->setCurrentIndex(i);
    taper(l.txtDim[1], QStringLiteral("104"));
    taper(l.txtDim[0], QStringLiteral("147"));
    for (int i = 0; i < 4; ++i) l.vsbMarge[size_t(i)]->setValue(0);
    EXPECT_EQ(l.lblCopie->text(), QStringLiteral("1 étiquette"));
    ongletMarges(l);
    EXPECT_TRUE(l.fraEspacement->isVisible());
    taper(l.vsbMarge[4], QStringLiteral("0"));
    taper(l.vsbMarge[5], QStringLiteral("0"));
    EXPECT_EQ(l.lblCopie->text(), QStringLiteral("4 étiquettes"));
    l.hide();
    const QString p = pdf(QStringLiteral("lot-a6.pdf"));
    l.cmdPrint_Click();
    EXPECT_EQ(texte(p).count(QStringLiteral("Groupe n°")), 4);
    // No spacing helps a label that fits once at spacings 0: the frame stays hidden.
    l.txtDim[1]->setText(QStringLiteral("120"));
    l.txtDim_LostFocus(1);
    l.txtDim[0]->setText(QStringLiteral("160"));
    l.txtDim_LostFocus(0);
    EXPECT_EQ(l.lblCopie->text(), QStringLiteral("1 étiquette"));
    EXPECT_TRUE(l.fraEspacement->isHidden());
}

TEST_F(PlanchesDialogues, PicturesListedInAnyLetterCasePrintAndAnUnreadableOneIsNamedOnce) {
    // The list takes the pictures whatever the case of their extension; each prints from its
    // own file.
    const QString dossier = chemin(QStringLiteral("casse"));
    bmp(dossier, QStringLiteral("GRANDE.BMP"), 280, 397);
    bmp(dossier, QStringLiteral("Autre.Bmp"), 197, 280, Qt::red);
    bmp(dossier, QStringLiteral("petite.bmp"), 100, 100, Qt::green);
    frmPrintEtqs f;
    dialogues().messages.clear();
    f.Lister(dossier);
    ASSERT_EQ(f.flgETQS->Rows(), 4);
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 0), QStringLiteral("Autre"));
    EXPECT_EQ(f.flgETQS->TextMatrix(2, 0), QStringLiteral("GRANDE"));
    EXPECT_EQ(f.flgETQS->TextMatrix(3, 0), QStringLiteral("petite"));
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("74 x 105 mm"));
    // "GRANDE.BMP" alone gives its own cell.
    f.flgETQS->setCol(2);
    for (int r : {1, 3}) {
        f.flgETQS->setRow(r);
        f.flgETQS_MouseDown(1, 0, 0, 0);
    }
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("74 x 105 mm"));
    f.cmdSelection_Click(0);
    // Margins 10, spacings 5: cells of 74.08 x 105.04 mm (the largest picture), two a row.
    for (int i = 0; i < 6; ++i) f.vsbMarge[size_t(i)]->setValue(i < 4 ? 10 : 5);
    // Each picture (Autre red, GRANDE blue, petite green) found at the top-left corner of its
    // cell on page 1.
    auto verifierPlaces = [&](const QString& fichier, const std::vector<std::pair<QColor, QPointF>>& places) {
        for (const auto& [couleur, attendu] : places) {
            SCOPED_TRACE(couleur.name().toStdString());
            const QPointF o = coin(fichier, couleur);
            EXPECT_NEAR(o.x(), attendu.x(), 0.6);
            EXPECT_NEAR(o.y(), attendu.y(), 0.6);
        }
    };
    // Prints into a PDF of that name, the messages counted from there; returns the file.
    auto imprimer = [&](const QString& nom) {
        dialogues().messages.clear();
        const QString fichier = pdf(nom);
        f.cmdPrint_Click();
        return fichier;
    };
    const QString p = imprimer(QStringLiteral("casse.pdf"));
    EXPECT_EQ(imagesParPage(p), std::vector<int>{3});
    EXPECT_EQ(messagesContenant(QStringLiteral("ne peuvent pas être lues")), 0);
    verifierPlaces(p, {{Qt::red, {10, 10}}, {Qt::blue, {89.1, 10}}, {Qt::green, {10, 120}}});

    // A picture gone since the list was made is named once before printing; its cell stays
    // blank and the others print.
    ASSERT_TRUE(QFile::remove(dossier + QStringLiteral("/petite.bmp")));
    const QString p2 = imprimer(QStringLiteral("casse2.pdf"));
    EXPECT_EQ(imagesParPage(p2), std::vector<int>{2});
    EXPECT_EQ(messagesContenant(QStringLiteral("petite.bmp")), 1);
    ASSERT_FALSE(dialogues().messages.empty());
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("petite.bmp")));
    const QString p3 = imprimer(QStringLiteral("casse3.pdf"));
    EXPECT_EQ(imagesParPage(p3), std::vector<int>{2});
    EXPECT_EQ(messagesContenant(QStringLiteral("petite.bmp")), 0);

    // The picture of the middle row gone: the cell is that of the others (52.1 x 74.08 mm,
    // three a row), its cell stays blank and "petite" keeps the third cell.
    bmp(dossier, QStringLiteral("petite.bmp"), 100, 100, Qt::green);
    ASSERT_TRUE(QFile::remove(dossier + QStringLiteral("/GRANDE.BMP")));
    const QString p4 = imprimer(QStringLiteral("casse4.pdf"));
    EXPECT_EQ(imagesParPage(p4), std::vector<int>{2});
    EXPECT_EQ(messagesContenant(QStringLiteral("GRANDE.BMP")), 1);
    verifierPlaces(p4, {{Qt::red, {10, 10}}, {Qt::blue, {1e9, 1e9}}, {Qt::green, {124.2, 10}}});
}

TEST_F(PlanchesDialogues, AModelsMarginsAreHeldByTheRuleOfTheCell) {
    // A picture of 101.07 x 26.46 mm: a cell of 101 x 26 mm in whole millimetres, so that the
    // side margins may add up to 109 mm on A4 portrait. The model holds left 80 and right 50.
    bmp(Chemin_BMP, QStringLiteral("large.bmp"), 382, 100);
    const QString mts = chemin(QStringLiteral("larges.mts"));
    ASSERT_TRUE(Ecrire_Modele(mts, ModeleMultiEtiquettes::table(),
                              {QDir::toNativeSeparators(Chemin_BMP), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("80"), QStringLiteral("50"), QStringLiteral("10"), QStringLiteral("270"),
                               QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // Prints the sheet: the one cell, whole, on one page, at (left, top).
    auto imprimer = [&](frmPrintEtqs& f, double gauche, double haut) {
        dialogues().messages.clear();
        const QString p = pdf(QStringLiteral("modele.pdf"));
        f.cmdPrint_Click();
        EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
        EXPECT_EQ(imagesParPage(p), std::vector<int>{1});
        const QPointF o = coinBleu(p);
        EXPECT_NEAR(o.x(), gauche, 0.6);
        EXPECT_NEAR(o.y(), haut, 0.6);
    };
    {
        // Opened with "Ouvrir modèle": the right margin, set last, takes the pair back to 109
        // with its partner giving way first, as after a change by hand: 69 and 40. Top and
        // bottom (10 and 270) back to 297 - 26 = 271 the same way: 5 and 266.
        frmPrintEtqs f;
        f.vsbMarge[0]->setValue(10);
        f.vsbMarge[1]->setValue(10);
        dialogues().fichiers.push_back(mts);
        f.cmdOpen_Click();
        EXPECT_EQ(f.lblModele->text(), QStringLiteral("larges.mts"));
        EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("101 x 26 mm"));
        EXPECT_EQ(f.vsbMarge[0]->value(), 69);
        EXPECT_EQ(f.vsbMarge[1]->value(), 40);
        EXPECT_EQ(f.vsbMarge[2]->value(), 5);
        EXPECT_EQ(f.vsbMarge[3]->value(), 266);
        EXPECT_EQ(Nbr_Etqs_X, 1);
        EXPECT_EQ(Nbr_Etqs_Y, 1);
        imprimer(f, 69, 5);
    }
    {
        // The model of the last opening, read when the dialog opens: its margins as stored.
        // The cell, larger than the room they leave, prints alone at the left and top margins,
        // whole on the paper.
        frmPrintEtqs f;
        EXPECT_EQ(f.lblModele->text(), QStringLiteral("larges.mts"));
        EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("101 x 26 mm"));
        EXPECT_EQ(f.vsbMarge[0]->value(), 80);
        EXPECT_EQ(f.vsbMarge[1]->value(), 50);
        EXPECT_EQ(f.vsbMarge[2]->value(), 10);
        EXPECT_EQ(f.vsbMarge[3]->value(), 270);
        imprimer(f, 80, 10);
    }
}

TEST_F(PlanchesDialogues, LabelPictureListKeepsItsTitlesInPlaceWhenItScrolls) {
    const QString dossier = chemin(QStringLiteral("nombreuses"));
    for (int i = 0; i < 40; ++i) bmp(dossier, QStringLiteral("etiquette %1.bmp").arg(i, 2, 10, QLatin1Char('0')), 40, 30);
    frmPrintEtqs f;
    f.Lister(dossier);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Grille* g = f.flgETQS;
    auto titres = [g] { return Bandeau_Titres(g); };
    g->setFocus();
    g->setRow(1);
    g->setCol(0);
    const QImage avant = titres();
    // The wheel turned over the list: the pictures scroll under "Etiquettes", "Nombre" and
    // "A afficher", drawn as before.
    Tourner_Molette(g, 3);
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(titres(), avant);
    // A click on the title of the tick column there ticks nothing.
    const std::vector<EtiquetteChoisie> choix = f.Choix();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(g->columnViewportPosition(2) + 10, 3));
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(f.Choix().size(), choix.size());
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("A afficher"));
}

TEST_F(PlanchesDialogues, AStoredModelOpensWithItsOwnMargins) {
    // A picture 200 mm wide (756 pixels at 96 dpi) and a small one in the label folder; the
    // model of the last opening holds margins of 10 mm.
    bmp(Chemin_BMP, QStringLiteral("grande.bmp"), 756, 400);
    bmp(Chemin_BMP, QStringLiteral("petite.bmp"), 100, 100, Qt::red);
    const QString mts = chemin(QStringLiteral("marges10.mts"));
    ASSERT_TRUE(Ecrire_Modele(mts, ModeleMultiEtiquettes::table(),
                              {QDir::toNativeSeparators(Chemin_BMP), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10"),
                               QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    ASSERT_TRUE(Retenir_Modele(QStringLiteral("Modèle multi-étiquettes par défaut"), mts));
    auto marges = [](const frmPrintEtqs& f) {
        std::vector<int> m;
        for (int i = 0; i < 4; ++i) m.push_back(f.vsbMarge[size_t(i)]->value());
        return m;
    };
    const std::vector<int> dix{10, 10, 10, 10};

    frmPrintEtqs f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lblModele->text(), QStringLiteral("marges10.mts"));
    ASSERT_EQ(f.flgETQS->TextMatrix(1, 0), QStringLiteral("grande"));
    ASSERT_GE(Largeur_Cellule, 199);
    EXPECT_EQ(marges(f), dix);

    // Printed as it stands, each picture lies whole on the paper.
    dialogues().messages.clear();
    const QString p = pdf(QStringLiteral("marges10.pdf"));
    f.cmdPrint_Click();
    EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
    EXPECT_EQ(imagesParPage(p).size(), 1u);
    const QPointF o = coinBleu(p);
    EXPECT_NEAR(o.x(), 10, 0.6);
    EXPECT_NEAR(o.y(), 10, 0.6);

    // The large picture unticked with a click on its box: the margins stay.
    f.hide();
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QRect boite = f.flgETQS->visualItemRect(f.flgETQS->item(1, 2));
    QTest::mouseClick(f.flgETQS->viewport(), Qt::LeftButton, Qt::NoModifier, boite.center());
    EXPECT_EQ(f.flgETQS->TextMatrix(1, 2), QStringLiteral("q"));
    EXPECT_LT(Largeur_Cellule, 100);
    EXPECT_EQ(marges(f), dix);

    // "Enregistrer" stores them.
    const QString copie = chemin(QStringLiteral("copie.mts"));
    dialogues().fichiers.push_back(copie);
    f.cmdSave_Click();
    const LectureModele l = Lire_Modele(copie, ModeleMultiEtiquettes::table());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.valeurs[ModeleMultiEtiquettes::Marge0 + i], QStringLiteral("10")) << i;

    // "Ouvrir modèle" with the large picture ticked again ties the margins to its cell: the
    // side margins then add up to the room it leaves.
    f.cmdSelection_Click(0);
    EXPECT_EQ(marges(f), dix);
    dialogues().fichiers.push_back(mts);
    f.cmdOpen_Click();
    EXPECT_EQ(f.vsbMarge[0]->value() + f.vsbMarge[1]->value(), std::max(0, 210 - Largeur_Cellule));
    EXPECT_EQ(f.vsbMarge[2]->value(), 10);
    EXPECT_EQ(f.vsbMarge[3]->value(), 10);
}

TEST_F(PlanchesDialogues, ItemsLargerThanTheRoomBetweenTheMarginsPrintOneToARowOrPage) {
    // 40 mm pictograms with a top margin of 150 and a bottom one of 120: 27 mm between them on
    // A4 portrait. Each row of 4 prints on a page of its own at the top margin, overrunning
    // the bottom one: the 35 pictograms on 9 pages.
    {
        frmPrintPicto f;
        f.sldTaux->setValue(100);
        f.vsbMarge[2]->setValue(150);
        f.vsbMarge[3]->setValue(120);
        ASSERT_EQ(f.vsbMarge[2]->value() + f.vsbMarge[3]->value(), 270);
        EXPECT_EQ(f.lblCopie->text(), QStringLiteral("9 pages x 1 exemplaire"));
        dialogues().messages.clear();
        const QString p = pdf(QStringLiteral("picto-haut.pdf"));
        f.cmdPrint_Click();
        EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
        EXPECT_EQ(imagesParPage(p), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 3}));
        EXPECT_EQ(pages(p), 9);
        // A row that printing would cut off the paper (270 + 40 > 297) is refused.
        f.vsbMarge[3]->setValue(0);
        f.vsbMarge[2]->setValue(270);
        dialogues().messages.clear();
        const QString p2 = pdf(QStringLiteral("picto-coupe.pdf"));
        f.cmdPrint_Click();
        EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient sur la page avec ces marges.")), 1);
        EXPECT_FALSE(QFile::exists(p2));
    }
    // Two A6 label pictures (cells of 104 x 147 mm) at 195 %: 202.8 x 286.65 mm, more than the
    // room between margins of 5 and 10 mm, but within the paper from the left and top margins.
    // One cell a page, at (5, 5).
    const QString dossier = chemin(QStringLiteral("grandes"));
    bmp(dossier, QStringLiteral("a.bmp"), 397, 559);
    bmp(dossier, QStringLiteral("b.bmp"), 397, 559, Qt::red);
    frmPrintEtqs e;
    e.Lister(dossier);
    e.sldTaux->setValue(95);
    for (int i = 0; i < 4; ++i) e.vsbMarge[size_t(i)]->setValue(i % 2 == 0 ? 5 : 10);
    EXPECT_EQ(e.lblCopie->text(), QStringLiteral("2 pages x 1 exemplaire"));
    dialogues().messages.clear();
    const QString p = pdf(QStringLiteral("etqs-grandes.pdf"));
    e.cmdPrint_Click();
    EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
    EXPECT_EQ(imagesParPage(p), (std::vector<int>{1, 1}));
    const QPointF coin = coinBleu(p);
    EXPECT_NEAR(coin.x(), 5, 0.6);
    EXPECT_NEAR(coin.y(), 5, 0.6);
    EXPECT_EQ(messagesContenant(QStringLiteral("coupées au bord")), 0);
    // At 200 % (208 x 294 mm from the margins of 5) the paper cuts the cells: they print all
    // the same, one a page at (5, 5), the user told once that they are cut.
    e.sldTaux->setValue(100);
    EXPECT_EQ(e.lblCopie->text(), QStringLiteral("2 pages x 1 exemplaire"));
    dialogues().messages.clear();
    const QString p2 = pdf(QStringLiteral("etqs-coupees.pdf"));
    e.cmdPrint_Click();
    EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
    EXPECT_EQ(messagesContenant(QStringLiteral("coupées au bord")), 1);
    EXPECT_EQ(imagesParPage(p2), (std::vector<int>{1, 1}));
    const QPointF coin2 = coinBleu(p2);
    EXPECT_NEAR(coin2.x(), 5, 0.6);
    EXPECT_NEAR(coin2.y(), 5, 0.6);
}

TEST_F(PlanchesDialogues, ALabelCellTooWideOrTooTallForTheMarginsPrintsAloneInItsRowOrOnItsPage) {
    // Three pictures a (blue), b (red) and c (green) of one size at 96 dpi, margins 5 at the
    // left and top and 10 at the right and bottom, spacings 5, on A4 portrait: 195 x 282 mm
    // between the margins. Each picture is looked for on its page, at its top-left corner.
    struct Place { int page; double x, y; };
    struct Cas {
        const char* nom;
        int w, h;        // pixels: cells of their size, 105 x 51, 41 x 148 or 105 x 148 mm
        int taux;        // the scale slider: 95 is 195 %, 100 is 200 %, 0 is 100 %
        std::vector<int> parPage;
        std::vector<Place> places;  // a, b, c
        bool coupees = false;       // the paper cuts the cells: the user is told
        int hb = 0;                 // b's height in pixels where it differs
    };
    const Cas cas[] = {
        // 204.8 x 99.6 mm: one cell a row, two rows a page.
        {"trop large", 397, 193, 95, {2, 1}, {{1, 5, 5}, {1, 5, 109.6}, {2, 5, 5}}},
        // 80 x 288.4 mm: two would fit across, but a cell that fills its page stands alone.
        {"trop haute", 155, 559, 95, {1, 1, 1}, {{1, 5, 5}, {2, 5, 5}, {3, 5, 5}}},
        {"trop large et trop haute", 397, 559, 95, {1, 1, 1}, {{1, 5, 5}, {2, 5, 5}, {3, 5, 5}}},
        // 210.1 mm from the left margin of 5: one cell a row, cut by the paper's right edge.
        {"coupée par la droite du papier", 397, 193, 100, {2, 1}, {{1, 5, 5}, {1, 5, 112.1}, {2, 5, 5}}, true},
        // 295.8 mm from the top margin of 5: one cell a page, cut by the paper's foot.
        {"coupée par le bas du papier", 155, 559, 100, {1, 1, 1}, {{1, 5, 5}, {2, 5, 5}, {3, 5, 5}}, true},
        // a and c (41 x 51 mm) would fit many to a page, b (41 x 148 mm) makes every cell too
        // tall at 195 %: one cell a page, each picture at its own size at the top margin.
        {"une qui tient, la suivante trop haute", 155, 193, 95, {1, 1, 1}, {{1, 5, 5}, {2, 5, 5}, {3, 5, 5}}, false, 559},
        // 95 x 140 mm at 100 %: two cells across, and a second row would end at 288 mm, below
        // the bottom margin: the usual paging, a row a page.
        {"une rangée qui tient, la suivante non", 359, 529, 0, {2, 1}, {{1, 5, 5}, {1, 105, 5}, {2, 5, 5}}},
    };
    const QColor couleurs[] = {Qt::blue, Qt::red, Qt::green};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = chemin(QStringLiteral("cellules%1").arg(++n));
        for (int i = 0; i < 3; ++i)
            bmp(dossier, QString(QChar(u'a' + i)) + QStringLiteral(".bmp"), c.w, i == 1 && c.hb ? c.hb : c.h, couleurs[i]);
        frmPrintEtqs e;
        e.Lister(dossier);
        e.sldTaux->setValue(c.taux);
        for (int i = 0; i < 4; ++i) e.vsbMarge[size_t(i)]->setValue(i % 2 == 0 ? 5 : 10);
        for (int i : {4, 5}) e.vsbMarge[size_t(i)]->setValue(5);
        for (int i = 0; i < 6; ++i) ASSERT_EQ(e.vsbMarge[size_t(i)]->value(), i < 4 && i % 2 ? 10 : 5);
        dialogues().messages.clear();
        const QString p = pdf(QStringLiteral("cellules%1.pdf").arg(n));
        e.cmdPrint_Click();
        EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
        EXPECT_EQ(messagesContenant(QStringLiteral("coupées au bord")), c.coupees ? 1 : 0);
        EXPECT_EQ(imagesParPage(p), c.parPage);
        EXPECT_EQ(e.lblCopie->text(), QStringLiteral("%1 pages x 1 exemplaire").arg(c.parPage.size()));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QPointF o = coin(p, couleurs[i], c.places[size_t(i)].page);
            EXPECT_NEAR(o.x(), c.places[size_t(i)].x, 0.6);
            EXPECT_NEAR(o.y(), c.places[size_t(i)].y, 0.6);
        }
    }
}

TEST_F(PlanchesDialogues, ACellTallerThanThePagePrintsAsAPageOfItsOwn) {
    // Two label pictures of 147 x 285 mm (blue) and 147 x 362 mm (red) at 96 dpi, both ticked,
    // at 100 %, with the margins of the default model (10 mm, spacings 5): a cell of 147 x 362
    // mm, taller than the A4 page.
    const QString dossier = chemin(QStringLiteral("hautes"));
    bmp(dossier, QStringLiteral("a.bmp"), 556, 1077);
    bmp(dossier, QStringLiteral("b.bmp"), 556, 1368, Qt::red);
    frmPrintEtqs f;
    f.Lister(dossier);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (int i = 0; i < 4; ++i) ASSERT_EQ(f.vsbMarge[size_t(i)]->value(), 10);
    EXPECT_EQ(f.lblFormat_Etq->text(), QStringLiteral("147 x 362 mm"));

    // The sample page shows one cell, from the top-left margins, and the sheet has two pages.
    int cellules = 0;
    for (const auto& r : f.picApercu->rectangles())
        if (r.remplissage.isValid()) {
            ++cellules;
            EXPECT_EQ(r.rect.topLeft(), QPointF(10, 10));
        }
    EXPECT_EQ(cellules, 1);
    EXPECT_EQ(f.lblCopie->text(), QStringLiteral("2 pages x 1 exemplaire"));

    // "Aperçu": the preview window, one cell a page.
    dialogues().messages.clear();
    const QString apercu = chemin(QStringLiteral("hautes-apercu.pdf"));
    ASSERT_TRUE(imprimerApercu([&] { QTest::mouseClick(f.cmdView, Qt::LeftButton); }, apercu));
    EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
    EXPECT_EQ(pages(apercu), 2);
    EXPECT_EQ(imagesParPage(apercu), (std::vector<int>{1, 1}));
    // As the window shows it: the red picture of the second page stops at the foot of the
    // page, as the paper cuts it, and never runs below it onto the window's background.
    QImage vue;
    {
        QTimer t;
        t.setSingleShot(true);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* w = qobject_cast<frmApercu*>(QApplication::activeModalWidget());
            if (!w) return;
            w->picApercu->setViewMode(QPrintPreviewWidget::SinglePageView);
            w->picApercu->setZoomMode(QPrintPreviewWidget::FitInView);
            w->picApercu->setCurrentPage(2);
            QApplication::processEvents();
            vue = w->picApercu->grab().toImage();
            w->close();
        });
        t.start(0);
        QTest::mouseClick(f.cmdView, Qt::LeftButton);
    }
    ASSERT_FALSE(vue.isNull());
    // The lowest row of red and of white paper, left of the view's scroll bar.
    int basRouge = -1, basBlanc = -1;
    for (int y = 0; y < vue.height(); ++y)
        for (int x = 0; x < vue.width() * 9 / 10; ++x) {
            const QColor c = vue.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) basRouge = y;
            else if (c.red() > 245 && c.green() > 245 && c.blue() > 245) basBlanc = y;
        }
    ASSERT_GE(basRouge, 0);
    EXPECT_LE(basRouge, basBlanc + 1) << "the picture runs " << basRouge - basBlanc << " pixels below the page";

    // "Imprimer" to a PDF file: each cell a page of its own, each picture at its own size from
    // the top-left margins, cut by the paper's edge, and the user told so before the job.
    dialogues().messages.clear();
    const QString p = pdf(QStringLiteral("hautes.pdf"));
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(p));
    EXPECT_EQ(pages(p), 2);
    EXPECT_EQ(imagesParPage(p), (std::vector<int>{1, 1}));
    const std::vector<QSizeF> tailles = taillesImages(p);
    ASSERT_EQ(tailles.size(), 2u);
    EXPECT_NEAR(tailles[0].height(), 285, 0.6);
    EXPECT_NEAR(tailles[1].height(), 362, 0.6);
    for (int i = 0; i < 2; ++i) {
        const QPointF o = coin(p, i == 0 ? QColor(Qt::blue) : QColor(Qt::red), i + 1);
        EXPECT_NEAR(o.x(), 10, 0.6) << i;
        EXPECT_NEAR(o.y(), 10, 0.6) << i;
    }
    // The red picture runs to the foot of its page.
    const QImage deux = page(p, 50, 2);
    ASSERT_FALSE(deux.isNull());
    const QColor pied = deux.pixelColor(deux.width() / 3, deux.height() - 1);
    EXPECT_TRUE(pied.red() > 200 && pied.green() < 60 && pied.blue() < 60) << pied.name().toStdString();
    EXPECT_EQ(messagesContenant(QStringLiteral("Aucune étiquette ne tient")), 0);
    EXPECT_EQ(messagesContenant(QStringLiteral("coupées au bord")), 1);
    EXPECT_EQ(notices(), 1);
}

TEST_F(PlanchesDialogues, PicturesThatCannotBeReadLeaveBlankCellsAndThePrintStillEnds) {
    // "a" is not a picture; "b" (150 x 200 mm) is: one cell a page with the margins of 10 mm.
    const QString dossier = chemin(QStringLiteral("illisibles"));
    QDir().mkpath(dossier);
    ecrireFichier(QStringLiteral("illisibles/a.bmp"), "pas une image");
    bmp(dossier, QStringLiteral("b.bmp"), 567, 756);
    frmPrintEtqs f;
    f.Lister(dossier);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lblCopie->text(), QStringLiteral("2 pages x 1 exemplaire"));
    // The first page holds only the cell of "a": it prints blank, then "b" on the second.
    dialogues().messages.clear();
    const QString p = pdf(QStringLiteral("illisibles.pdf"));
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(messagesContenant(QStringLiteral("refusé")), 0);
    ASSERT_TRUE(QFile::exists(p));
    EXPECT_EQ(pages(p), 2);
    EXPECT_EQ(imagesParPage(p), (std::vector<int>{0, 1}));
    EXPECT_EQ(notices(), 1);
    // "b" ticked with no copy: the sheet is the blank cell of "a" alone, on one page.
    f.flgETQS->setTextMatrix(2, 1, QStringLiteral("0"));
    f.Taille_Cellule_Etqs();
    dialogues().messages.clear();
    const QString p2 = pdf(QStringLiteral("illisible-seule.pdf"));
    QTest::mouseClick(f.cmdPrint, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(p2));
    EXPECT_EQ(pages(p2), 1);
    EXPECT_EQ(notices(), 1);
}
