#include "DecodageZXing.h"
#include "FenetreKordavin.h"
#include "OutilsPdf.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "label_render/DessinEtiquette.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/Etiquettes_chimie.h"
#include "label_render/Impression_Etiquette.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/Grille.h"
#include "platform/MaskedEdit.h"
#include "platform/SurfaceMm.h"
#include "platform/dossiers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>

namespace {

const QString kTextePDF417 = QStringLiteral("Solution de methanol - REF-2044 - L123");

// The output of a command-line checker (poppler's pdftotext, pdfimages, pdfinfo).
QString lancer(const QString& programme, const QStringList& arguments) {
    int code = -1;
    const QString sortie = Sortie_Programme(programme, arguments, &code);
    return code == 0 ? sortie : QStringLiteral("<échec de ") + programme + u'>';
}

// Text for comparing with what pdftotext reads: NFKC (ligatures such as "ﬂ" become "fl")
// and no blank at all, as lines are broken, justified and hyphen-split on the label.
QString compacter(const QString& t) {
    QString r = t.normalized(QString::NormalizationForm_KC);
    r.remove(QRegularExpression(QStringLiteral("\\s")));
    return r;
}

class ImpressionEtiquette : public FenetreKordavinTest {
protected:
    ImpressionEtiquette() { zoneTravail_ = QRect(0, 0, 1600, 1200); }
    void SetUp() override {
        FenetreKordavinTest::SetUp();
        Oublier_Diagnostics();
        f = demarrer();
        ASSERT_FALSE(HasFailure());
        programme_ = Chemin_Programme();
        dialogues().messages.clear();
    }
    void TearDown() override {
        Definir_Chemin_Programme(programme_);
        Taux_Agrandissement = 1;
        Angle_CodeBarre = 0;
        FenetreKordavinTest::TearDown();
    }

    // A dense label on the main window: six pictograms, names, components with notes, signal
    // word, numbers, formula, hazard and precautionary statements in French and English,
    // protection pictures, references and a PDF417 barcode.
    void remplir() {
        Etiquette_Prete = false;  // filled without a redraw at every control
        Systeme_SGH = QStringLiteral("1");
        Largeur_Etiquette = 105;
        Hauteur_Etiquette = 148;
        Index_Capacite = 2;
        const char* codes[6] = {"sgh2", "sgh6", "sgh5", "sgh8", "sgh7", "sgh9"};
        for (size_t i = 0; i < 6; ++i) Pictogrammes[6 + i] = QLatin1String(codes[i]);
        f->chkLabelPicto[7]->setChecked(true);
        f->txtLabelPicto[7]->setPlainText(QStringLiteral("Toxique"));
        f->txtFabricant->setPlainText(QStringLiteral("Laboratoires Brelvane"));
        f->txtName[0]->setPlainText(QStringLiteral("Solution de méthanol"));
        f->chkViewComposants[0]->setChecked(true);
        f->fgdComposants->setRows(3);
        const char* comp[3][2] = {{"1", "méthanol"}, {"", "eau"}, {"11", "acide formique"}};
        for (int r = 0; r < 3; ++r) {
            f->fgdComposants->setTextMatrix(r, 0, QString::fromUtf8(comp[r][0]));
            f->fgdComposants->setTextMatrix(r, 2, QString::fromUtf8(comp[r][1]));
        }
        f->lstNotesComposants->Clear();
        f->lstNotesComposants->AddItem(QStringLiteral("10 : note dix"));
        f->lstNotesComposants->AddItem(QStringLiteral("11 : note onze"));
        f->lstNotesComposants->AddItem(QStringLiteral("sans deux-points"));
        f->cboWarning->setCurrentIndex(1);
        f->optPosWarning[0]->setChecked(true);
        f->chkFrameWarng[0]->setChecked(true);
        const int en = f->cboLangue[0]->findText(QStringLiteral("EN"), Qt::MatchStartsWith);
        ASSERT_GE(en, 0);
        f->cboLangue[0]->setCurrentIndex(en);
        f->txtData[0]->setText(QStringLiteral("CH4O"));
        f->chkViewHP[2]->setChecked(true);
        f->chkViewHP[3]->setChecked(true);
        f->optDispoHP[5]->setChecked(true);
        for (auto [l, i] : std::vector<std::pair<int, int>>{{7, 11}, {8, 1}, {8, 5}, {8, 13}, {8, 32}, {9, 4}, {10, 2}})
            f->lstS[size_t(l)]->setSelected(i, true);
        for (auto [l, i] : std::vector<std::pair<int, int>>{{3, 2}, {3, 16}, {4, 1}, {4, 30}, {5, 2}, {6, 0}})
            f->lstS[size_t(l)]->setSelected(i, true);
        f->chkProtec[0]->setChecked(true);
        f->chkProtec[2]->setChecked(true);
        f->txtRef[0]->setText(QStringLiteral("REF-2044"));
        f->txtRef[1]->setText(QStringLiteral("L123"));
        f->chkViewCodBar->setChecked(true);
        f->optCodBar[5]->setChecked(true);
        f->txtCodBarPDF->setText(kTextePDF417);
    }

    // The statement texts ticked on the main window, in French and English, as the
    // statement file holds them.
    QStringList textesAttendus() const {
        QStringList r;
        const QString fichier = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
        for (int l : {7, 8, 9, 10, 3, 4, 5, 6})
            for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i)
                if (f->lstS[size_t(l)]->Selected(i))
                    for (const char* langue : {"FR", "EN"}) {
                        const QString section = QStringLiteral("Specifique%1-%2").arg(l).arg(i);
                        r << LireINI(fichier, section, QStringLiteral("Code")) + u' ' + LireINI(fichier, section, QLatin1String(langue));
                    }
        return r;
    }

    // Prints labels at the given places of one A4 page, at the current scale, into a PDF.
    // Stops at the first label that fails, as a print job must. Returns how many were drawn.
    int imprimer(const QString& pdf, const std::vector<QPointF>& places, bool encadrer = false,
                 const std::function<void(int)>& avant = {}) {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        imprimante.setPageSize(QPageSize(QPageSize::A4));
        imprimante.setFullPage(true);
        int n = 0;
        SurfaceMm s(&imprimante);
        for (const QPointF& p : places) {
            if (avant) avant(n);
            if (!Impression_Etiquette_Portrait(s, p.x(), p.y(), encadrer)) {
                imprimante.abort();
                break;
            }
            ++n;
        }
        return n;
    }

    // The page rasterised by pdftoppm at `dpi`.
    QImage page(const QString& pdf, int dpi) {
        const QString racine = chemin(QStringLiteral("page%1").arg(dpi));
        lancer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf, racine});
        return QImage(racine + QStringLiteral(".png"));
    }

    // Box of the pixels darker than white (mm of the page).
    static QRectF encre(const QImage& img, int dpi) {
        int x1 = img.width(), y1 = img.height(), x2 = -1, y2 = -1;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* l = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qGray(l[x]) < 200) x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
        }
        const double mm = 25.4 / dpi;
        return x2 < 0 ? QRectF() : QRectF(QPointF(x1 * mm, y1 * mm), QPointF((x2 + 1) * mm, (y2 + 1) * mm));
    }

    void sauver(const QImage& img, const QString& nom) const {
        const QString d = QDir::currentPath() + QStringLiteral("/label_render_png/");
        QDir().mkpath(d);
        img.save(d + nom + QStringLiteral(".png"));
    }

    // A copy of the program folder whose flame pictogram cannot be read as a picture.
    void programmeAvecImageAbimee() {
        const QString copie = chemin(QStringLiteral("programme/"));
        QDir().mkpath(copie + QStringLiteral("Pictogrammes_SGH"));
        QFile::copy(programme_ + QStringLiteral("phrasesHP_multilingue.clp"), copie + QStringLiteral("phrasesHP_multilingue.clp"));
        for (const QString& n : QDir(programme_ + QStringLiteral("Pictogrammes_SGH")).entryList(QDir::Files))
            QFile::copy(programme_ + QStringLiteral("Pictogrammes_SGH/") + n, copie + QStringLiteral("Pictogrammes_SGH/") + n);
        QFile abimee(copie + QStringLiteral("Pictogrammes_SGH/flamme.jpg"));
        ASSERT_TRUE(abimee.open(QIODevice::WriteOnly | QIODevice::Truncate));
        abimee.write("not a picture");
        abimee.close();
        Definir_Chemin_Programme(copie);
    }

    frmKordavin* f = nullptr;
    QString programme_;
};

TEST_F(ImpressionEtiquette, PdfHoldsEveryStatementNameSignalWordAndPictogram) {
    remplir();
    const QString pdf = chemin(QStringLiteral("etiquette.pdf"));
    ASSERT_EQ(imprimer(pdf, {QPointF(10, 10)}), 1);
    EXPECT_TRUE(dialogues().messages.empty());
    sauver(page(pdf, 100), QStringLiteral("impression_dense_100dpi"));

    const QString info = lancer(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    const QString texte = compacter(lancer(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QStringList attendus = textesAttendus();
    ASSERT_EQ(attendus.size(), 26);
    attendus << QStringLiteral("Solution de méthanol") << QStringLiteral("Danger - Danger") << QStringLiteral("LABORATOIRES BRELVANE")
             << QStringLiteral("Composants : méthanol (1), eau, acide formique (11).") << QStringLiteral("11 : note onze")
             << QStringLiteral("Référence produit : REF-2044");
    for (const QString& a : attendus) EXPECT_TRUE(texte.contains(compacter(a))) << a.toStdString();
    // Notes are matched by whole number: note 10 belongs to no component.
    EXPECT_FALSE(texte.contains(compacter(QStringLiteral("note dix"))));

    // Six hazard pictograms at the full resolution of their pictures, the protection pictures
    // and the barcode.
    const QStringList lignes = lancer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n').mid(2);
    int pictos = 0, images = 0;
    const QImage source(Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/flamme.jpg"));
    for (const QString& l : lignes) {
        const QStringList c = l.simplified().split(u' ');
        if (c.size() < 5) continue;
        ++images;
        pictos += c[3].toInt() == source.width() && c[4].toInt() == source.height();
    }
    EXPECT_GE(pictos, 6);
    EXPECT_GE(images, 6 + 2 + 1);
}

TEST_F(ImpressionEtiquette, PrintedBarcodeDecodesAt300Dpi) {
    remplir();
    f->chkViewHP[3]->setChecked(false);  // short enough for the page at scale 1.3
    for (float echelle : {1.0f, 1.3f}) {
        Taux_Agrandissement = echelle;
        Angle_CodeBarre = echelle == 1.0f ? 0 : 90;  // turned as the barcode tab says
        const QString pdf = chemin(QStringLiteral("code%1.pdf").arg(echelle));
        ASSERT_EQ(imprimer(pdf, {QPointF(20, 15)}), 1);
        const QImage img = page(pdf, 300);
        ASSERT_FALSE(img.isNull());
        sauver(img, QStringLiteral("impression_dense_300dpi_%1").arg(echelle));
        EXPECT_EQ(Decoder(img, ZXing::BarcodeFormat::PDF417).texte, kTextePDF417) << echelle;
    }
}

TEST_F(ImpressionEtiquette, LabelsStayInTheirCellsAtEveryScale) {
    remplir();
    // The label window, drawn after every change, fits the label's size to its content.
    f->chkRedim->setChecked(true);
    Etiquette_Prete = true;
    RafraichirEtiquette();
    EXPECT_GT(Hauteur_Etiquette, 148);
    Etiquette_Prete = false;
    struct Cas {
        float echelle;
        QPointF coin;
    };
    QRectF encreEchelle1;
    for (const Cas& c : {Cas{1.0f, QPointF(5, 8)}, Cas{1.0f, QPointF(100, 40)}, Cas{1.15f, QPointF(30, 3)}}) {
        Taux_Agrandissement = c.echelle;
        const QString pdf = chemin(QStringLiteral("cellule.pdf"));
        ASSERT_EQ(imprimer(pdf, {c.coin}, true), 1);
        const QImage img = page(pdf, 100);
        const QRectF e = encre(img, 100);
        const QRectF cellule(c.coin, QSizeF(c.echelle * Largeur_Etiquette, c.echelle * Hauteur_Etiquette));
        SCOPED_TRACE(c.echelle);
        // The border is the cell: the ink starts at its corner and stays within it.
        // (Two pixels of 100 dpi for the rasterising and the border's line width.)
        EXPECT_NEAR(e.left(), cellule.left(), 0.8);
        EXPECT_NEAR(e.top(), cellule.top(), 0.8);
        EXPECT_LE(e.right(), cellule.right() + 0.8);
        EXPECT_LE(e.bottom(), cellule.bottom() + 0.8);
        if (c.echelle == 1.0f && c.coin.x() == 5) sauver(img, QStringLiteral("impression_cellule_100dpi"));
    }
}

TEST_F(ImpressionEtiquette, ScaleTwoKeepsTheProportionsOfScaleOne) {
    remplir();
    f->chkRedim->setChecked(false);
    std::vector<TraceSurface> traces[2];
    for (int k = 0; k < 2; ++k) {
        Taux_Agrandissement = float(k + 1);
        SurfaceMm s;
        s.setEnregistrement(true);
        ASSERT_TRUE(Impression_Etiquette_Portrait(s, 50, 60));
        traces[k] = s.traces();
    }
    // The surface records in label millimetres: at scale 2 every element has the same place
    // and size on the label as at scale 1, fonts included.
    ASSERT_EQ(traces[0].size(), traces[1].size());
    ASSERT_GT(traces[0].size(), 50u);
    for (size_t i = 0; i < traces[0].size(); ++i) {
        const TraceSurface &a = traces[0][i], &b = traces[1][i];
        SCOPED_TRACE(a.texte.toStdString());
        EXPECT_EQ(a.texte, b.texte);
        EXPECT_EQ(a.genre, b.genre);
        EXPECT_NEAR(a.taille, b.taille, 1e-9);
        // The barcode's modules are whole device pixels: its size follows the rounding.
        const double tolerance = a.texte == QLatin1String("code-barres") ? 0.5 : 1e-9;
        EXPECT_NEAR(a.rect.left(), b.rect.left(), tolerance);
        EXPECT_NEAR(a.rect.top(), b.rect.top(), 1e-9);
        EXPECT_NEAR(a.rect.width(), b.rect.width(), tolerance);
        EXPECT_NEAR(a.rect.height(), b.rect.height(), tolerance);
    }
    // On the page the scale-2 label is twice as large: compare the two printed borders.
    f->chkViewHP[2]->setChecked(false);
    f->chkViewHP[3]->setChecked(false);
    QRectF bords[2];
    for (int k = 0; k < 2; ++k) {
        Taux_Agrandissement = float(k + 1);
        const QString pdf = chemin(QStringLiteral("echelle%1.pdf").arg(k));
        Hauteur_Etiquette = 140;
        Largeur_Etiquette = 90;
        ASSERT_EQ(imprimer(pdf, {QPointF(10, 10)}, true), 1);
        bords[k] = encre(page(pdf, 100), 100);
    }
    EXPECT_NEAR(bords[1].width(), 2 * bords[0].width(), 0.8);
    EXPECT_NEAR(bords[1].height(), 2 * bords[0].height(), 0.8);
}

TEST_F(ImpressionEtiquette, AnUnreadablePictogramStopsTheJobWithOneMessage) {
    remplir();
    programmeAvecImageAbimee();
    const QString pdf = chemin(QStringLiteral("abandon.pdf"));
    EXPECT_EQ(imprimer(pdf, {QPointF(0, 0), QPointF(105, 0), QPointF(0, 148)}), 0);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Erreur n°481 dans le module frmKordavin\r\nau niveau de la procédure Remplissage_Etiquette_Portrait."));
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Kordavin - Erreur"));
    EXPECT_FALSE(QFile::exists(pdf));  // nothing was drawn: the job never started

    // A picture spoilt between two labels of a job: the job stops at the second label with
    // one more message, and the page holds the first label whole and nothing of the second.
    Definir_Chemin_Programme(programme_);
    const QString pdf2 = chemin(QStringLiteral("abandon2.pdf"));
    EXPECT_EQ(imprimer(pdf2, {QPointF(0, 0), QPointF(105, 0), QPointF(0, 148)}, false,
                       [&](int n) { if (n == 1) programmeAvecImageAbimee(); }), 1);
    EXPECT_EQ(dialogues().messages.size(), 2u);
    const QString texte = lancer(QStringLiteral("pdftotext"), {pdf2, QStringLiteral("-")});
    EXPECT_EQ(texte.count(QStringLiteral("LABORATOIRES BRELVANE")), 1);
    EXPECT_EQ(lancer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf2}).count(QStringLiteral("\n")) - 2, 6 + 2 + 1);

    // Nothing of the label was drawn before the failure was found.
    SurfaceMm s;
    s.setEnregistrement(true);
    EXPECT_FALSE(Impression_Etiquette_Portrait(s, 0, 0));
    EXPECT_TRUE(s.traces().empty());
    EXPECT_EQ(dialogues().messages.size(), 3u);

    // A missing picture file of a hazard pictogram stops it too (53); a missing protection
    // picture only leaves its place empty.
    QFile::remove(Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/flamme.jpg"));
    EXPECT_FALSE(Impression_Etiquette_Portrait(s, 0, 0));
    EXPECT_TRUE(dialogues().messages.back().texte.startsWith(QStringLiteral("Erreur n°53 ")));
    Pictogrammes[6].clear();
    QFile::remove(Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/PO_Corps.jpg"));
    const size_t avant = dialogues().messages.size();
    EXPECT_TRUE(Impression_Etiquette_Portrait(s, 0, 0));
    EXPECT_EQ(dialogues().messages.size(), avant + 1);  // the label window's notice of the missing picture, once
    EXPECT_TRUE(Impression_Etiquette_Portrait(s, 0, 0));
    EXPECT_EQ(dialogues().messages.size(), avant + 1);
}

TEST_F(ImpressionEtiquette, TinyLabelWithBigPictogramsAtScaleTwoEnds) {
    // Pictograms wider than the label leave a negative width to the text: every fitting loop
    // must end, with sizes above zero.
    remplir();
    f->chkRedim->setChecked(false);
    Largeur_Etiquette = 20;
    Hauteur_Etiquette = 30;
    Index_Capacite = 3;
    f->txtLabelPicto[7]->setPlainText(QStringLiteral("Légende très longue sous le pictogramme\r\nsur deux lignes\r\n"));
    f->txtName[1]->setPlainText(QStringLiteral("Un nom d'une longueur déraisonnable pour une si petite étiquette"));
    for (float echelle : {1.0f, 2.0f, 3.7f}) {
        Taux_Agrandissement = echelle;
        SurfaceMm s;
        s.setEnregistrement(true);
        ASSERT_TRUE(Impression_Etiquette_Portrait(s, 0, 0));
        for (const TraceSurface& t : s.traces()) EXPECT_GT(t.taille, 0) << t.texte.toStdString();
    }
}

TEST_F(ImpressionEtiquette, StorageFolderGainsItsSlashButAnEmptyOneStaysEmpty) {
    remplir();
    SurfaceMm s;
    const QString dossier = Chemin_Stockage.endsWith(u'/') ? Chemin_Stockage.chopped(1) : Chemin_Stockage;
    Chemin_Stockage = dossier;
    ASSERT_TRUE(Impression_Etiquette_Portrait(s, 0, 0));
    EXPECT_EQ(Chemin_Stockage, dossier + u'/');
    Chemin_Stockage.clear();
    ASSERT_TRUE(Impression_Etiquette_Portrait(s, 0, 0));
    EXPECT_EQ(Chemin_Stockage, QString());
}

TEST_F(ImpressionEtiquette, NonNumericBoldOrItalicReadsAsOff) {
    remplir();
    for (const QString& v : {QString(), QStringLiteral("oui"), QStringLiteral("1"), QStringLiteral(" 1 ")}) {
        Police_Gras[6] = v;
        Police_Italique[6] = v;
        const bool attendu = v.trimmed() == QLatin1String("1");
        EXPECT_EQ(Styles_Etiquette()[6].gras, attendu) << v.toStdString();
        EXPECT_EQ(Styles_Etiquette()[6].italique, attendu) << v.toStdString();
        SurfaceMm s;
        EXPECT_TRUE(Impression_Etiquette_Portrait(s, 0, 0)) << v.toStdString();
    }
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(ImpressionEtiquette, BorderInWholeMillimetresOfThePageAndSymbolsToldOncePerJob) {
    remplir();
    f->chkRedim->setChecked(false);
    f->txtData[0]->setText(QStringLiteral("Xy2O"));
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
    Taux_Agrandissement = 1.1f;
    for (int etiquette = 0; etiquette < 3; ++etiquette) {
        SurfaceMm s;
        s.setEnregistrement(true);
        ASSERT_TRUE(Impression_Etiquette_Portrait(s, 10, 20, true));
        const TraceSurface& cadre = s.traces().back();
        ASSERT_EQ(cadre.genre, TraceSurface::Cadre);
        // 81.4 mm drawn as 81, 115.5 mm as 116 (halves to even), in millimetres of the page.
        const double e = double(1.1f);
        EXPECT_NEAR(cadre.rect.width() * e, 81, 1e-9);
        EXPECT_NEAR(cadre.rect.height() * e, 116, 1e-9);
        EXPECT_EQ(cadre.rect.topLeft(), QPointF(0, 0));
    }
    // The unknown symbol of the formula: one message for the three labels.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Le symbole Xy n'est pas le symbole d'un élément."));
}

// The fitting loop shared by screen and printer, on any width and any step.
TEST(ReduirePolice, EndsAboveZeroWhateverTheWidthAndStep) {
    struct Cas {
        double taille, largeur, plancher, pas;
    };
    const Cas cas[] = {{8, -5, 1, 1}, {8, -5, 0, 0.2}, {8, -5, 0, 0.74}, {1.5, -1, 1, 2}, {3, -1, 0, 3.7},
                       {8, 1e9, 1, 1}, {8, -5, 1, 0}, {8, 10, 4, 1}};
    for (const Cas& c : cas) {
        SurfaceMm s;
        s.setFontSize(c.taille);
        Reduire_Police(s, QStringLiteral("Un texte assez long pour ne jamais tenir"), c.largeur, c.plancher, c.pas);
        SCOPED_TRACE(c.pas);
        EXPECT_GT(s.FontSize(), 0);
        EXPECT_GE(s.FontSize(), std::min(c.taille, std::max(c.plancher, 0.5)));
        if (c.largeur > 1e6) EXPECT_EQ(s.FontSize(), c.taille);  // a text that fits keeps its size
    }
}

// Captions under a pictogram on paper shrink by 0.2 point until the line fits the label.
TEST(LegendesImprimante, ShrinkByFifthsOfAPointToTheLabelWidth) {
    SurfaceMm s;
    s.setFontSize(7);
    double y = 0;
    const QString ligne = QStringLiteral("Unelégendenettementpluslargequel'étiquette");  // one word
    Fit_Texte_Largeur(s, ligne, 0, y, 20, 40, kLegendesImprimante);
    const double pas = (7 - s.FontSize()) / 0.2;
    EXPECT_NEAR(pas, std::round(pas), 1e-9);
    EXPECT_LE(s.TextWidth(ligne), 40);
    s.setFontSize(s.FontSize() + 0.2);
    EXPECT_GT(s.TextWidth(ligne), 40);  // one step less would not have fitted
}

}  // namespace

namespace {

// The identification numbers and the physico-chemical data as the main window gives them:
// each case fills the controls, then checks the lines of the label drawn from the window
// (what the label window shows) and of the label printed into a PDF.
class NumerosEtDonnees : public ImpressionEtiquette {
protected:
    // A new label: the boxes of numbers and data empty, every "A afficher" box unticked.
    void vider() {
        Etiquette_Prete = false;
        Systeme_SGH = QStringLiteral("1");
        Largeur_Etiquette = 105;
        Hauteur_Etiquette = 148;
        Index_Capacite = 2;
        f->chkRedim->setChecked(false);
        f->txtName[0]->setPlainText(QStringLiteral("Mélange"));
        for (size_t k = 0; k < 5; ++k) f->mebCAS_EINECS[k]->setTextVB(QString());
        for (QLineEdit* t : f->txtData) t->clear();
        for (QCheckBox* c : f->chkViewSubs) c->setChecked(false);
        for (size_t k = 1; k < 4; ++k) f->chkViewComposants[k]->setChecked(false);
        f->fgdComposants->setRows(1);
        for (int c = 0; c < 13; ++c) f->fgdComposants->setTextMatrix(0, c, QString());
    }
    void composants(const std::vector<std::array<const char*, 3>>& lignes) {  // CAS, EC, index
        f->fgdComposants->setRows(int(lignes.size()));
        for (int r = 0; r < int(lignes.size()); ++r)
            for (int c = 0; c < 3; ++c) f->fgdComposants->setTextMatrix(r, 3 + c, QString::fromUtf8(lignes[size_t(r)][size_t(c)]));
    }
    // Every text drawn, in order, with the label window's drawing.
    QStringList textesEcran() {
        DonneesEtiquette d = Lire_Donnees_Etiquette();
        SurfaceMm s;
        s.setEnregistrement(true);
        ResultatDessin r;
        Dessiner_Etiquette(s, d, r);
        QStringList t;
        for (const TraceSurface& x : s.traces())
            if (x.genre == TraceSurface::Texte) t << x.texte;
        return t;
    }
    QString textePdf() {
        const QString pdf = chemin(QStringLiteral("numeros.pdf"));
        QFile::remove(pdf);
        if (imprimer(pdf, {QPointF(10, 10)}) != 1) return QString();
        return compacter(lancer(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    }
    // The caption drawn, directly followed by the value (screen), and both in the PDF.
    void verifierLigne(const QStringList& ecran, const QString& pdf, const QString& legende, const QString& valeur) {
        const qsizetype i = ecran.indexOf(legende);
        ASSERT_GE(i, 0) << "caption " << legende.toStdString() << " not drawn";
        ASSERT_LT(i + 1, ecran.size());
        EXPECT_EQ(ecran.at(i + 1), valeur) << legende.toStdString();
        EXPECT_TRUE(pdf.contains(compacter(legende + valeur))) << (legende + valeur).toStdString();
    }
    void verifierAbsente(const QStringList& ecran, const QString& pdf, const QString& legende) {
        EXPECT_FALSE(ecran.contains(legende)) << legende.toStdString();
        EXPECT_FALSE(pdf.contains(compacter(legende))) << legende.toStdString();
    }
};

}  // namespace

TEST_F(NumerosEtDonnees, IdentificationNumbersJoinTheComponentsNumbersOnScreenAndPrinted) {
    struct Cas {
        const char* nom;
        std::array<const char*, 5> boites;      // CAS, index, EC, Colour Index, REACH as typed
        std::array<bool, 3> voir;               // chkViewComposants 1 (CAS), 2 (EC), 3 (index)
        std::array<const char*, 5> attendus;    // value drawn after each caption; nullptr: no line
    };
    const char* const reach = "01-2119457610-43-0000";
    const Cas cas[] = {
        {"substance and components, CAS shown", {"_____64-17-5", "", "", "", ""}, {true, false, false},
         {"64-17-5, 7732-18-5, 67-56-1", nullptr, nullptr, nullptr, nullptr}},
        {"components not shown", {"_____64-17-5", "", "", "", ""}, {false, false, false},
         {"64-17-5", nullptr, nullptr, nullptr, nullptr}},
        {"empty CAS mask, components shown", {"", "", "", "", ""}, {true, false, false},
         {"7732-18-5, 67-56-1", nullptr, nullptr, nullptr, nullptr}},
        {"index and EC of the components", {"", "603-002-00-5", "200-578-6", "", ""}, {false, true, true},
         {nullptr, "603-002-00-5, 603-001-00-X", "200-578-6, 231-791-2, 200-659-6", nullptr, nullptr}},
        {"Colour Index and REACH never take components", {"", "", "", "77891", reach}, {true, true, true},
         {"7732-18-5, 67-56-1", "603-001-00-X", "231-791-2, 200-659-6", "77891", reach}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vider();
        composants({{"", "", ""}, {"7732-18-5", "231-791-2", ""}, {"67-56-1", "200-659-6", "603-001-00-X"}});
        for (size_t k = 0; k < 5; ++k) f->mebCAS_EINECS[k]->setTextVB(QString::fromUtf8(c.boites[k]));
        f->chkViewComposants[1]->setChecked(c.voir[0]);
        f->chkViewComposants[2]->setChecked(c.voir[1]);
        f->chkViewComposants[3]->setChecked(c.voir[2]);
        const QStringList ecran = textesEcran();
        const QString pdf = textePdf();
        ASSERT_FALSE(pdf.isEmpty());
        for (size_t k = 0; k < 5; ++k) {
            const QString legende = (k == 2 ? f->cboNumCE->currentText() + QStringLiteral(" :") : f->lblNumero[k]->text()) + u' ';
            if (c.attendus[k]) verifierLigne(ecran, pdf, legende, QString::fromUtf8(c.attendus[k]));
            else verifierAbsente(ecran, pdf, legende);
        }
    }
}

TEST_F(NumerosEtDonnees, PhysicalDataFollowTheirBoxesRangesAndUnitsOnScreenAndPrinted) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<int, const char*>> boites;  // txtData index, text
        std::vector<int> coches;                          // chkViewSubs ticked
        std::vector<std::pair<const char*, const char*>> lignes;  // caption, value drawn
        std::vector<const char*> absentes;                // captions not drawn
    };
    const Cas cas[] = {
        {"molar mass and content", {{1, "46,07"}, {2, "99,8"}}, {0, 1},
         {{"Masse moléculaire : ", "46,07 g/mol"}, {"Teneur mini : ", "99,8%"}}, {}},
        {"molar mass 0 or not a number", {{1, "0"}}, {0}, {}, {"Masse moléculaire : "}},
        {"molar mass not beginning with a number", {{1, "env. 46"}}, {0}, {}, {"Masse moléculaire : "}},
        {"not ticked", {{1, "46,07"}, {2, "99,8"}, {3, "0,79"}, {11, "12"}}, {},
         {}, {"Masse moléculaire : ", "Teneur mini : ", "Densité : ", "Point éclair : "}},
        {"ranges", {{3, "0,79"}, {4, "0,81"}, {5, "+52"}, {6, "+55"}, {7, "1,33"}, {8, "1,34"}}, {2, 3, 4},
         {{"Densité : ", "[0,79 - 0,81]"}, {"Pouvoir rotatoire (en °) : ", "[+52° - +55°]"},
          {"Indice réfraction à 20°C : ", "[1,33 - 1,34]"}},
         {}},
        {"single values and only the upper bound", {{3, "0,79"}, {5, "-5"}, {8, "1,34"}}, {2, 3, 4},
         {{"Densité : ", "0,79"}, {"Pouvoir rotatoire (en °) : ", "-5"}, {"Indice réfraction à 20°C : ", "[ - 1,34]"}},
         {}},
        {"temperatures", {{9, "-97,6"}, {10, "64,7"}, {11, "12"}}, {5, 6},
         {{"Température de fusion : ", "-97,6 °C"}, {"Température d'ébullition : ", "64,7 °C"}, {"Point éclair : ", "12 °C"}},
         {}},
        {"melting and boiling share one box", {{9, "-97,6"}, {10, "64,7"}, {11, "12"}}, {6},
         {{"Point éclair : ", "12 °C"}}, {"Température de fusion : ", "Température d'ébullition : "}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        vider();
        for (const auto& [k, t] : c.boites) f->txtData[size_t(k)]->setText(QString::fromUtf8(t));
        for (int k : c.coches) f->chkViewSubs[size_t(k)]->setChecked(true);
        const QStringList ecran = textesEcran();
        const QString pdf = textePdf();
        ASSERT_FALSE(pdf.isEmpty());
        for (const auto& [legende, valeur] : c.lignes) verifierLigne(ecran, pdf, QString::fromUtf8(legende), QString::fromUtf8(valeur));
        for (const char* legende : c.absentes) verifierAbsente(ecran, pdf, QString::fromUtf8(legende));
    }
}
