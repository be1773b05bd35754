/*
 * Brings the main window, the printer and the global label and layout state to a known start
 * before each print test, and puts them back afterwards. SetUp resets the printer state first,
 * then loads the window and fills in the label; the tests then open the print dialog on top of
 * that window. The PDF helpers run command-line tools through lancer and turn their output into
 * pictures or boxes in millimetres that a test can compare.
 */
#include "ImpressionFixture.h"
#include "OutilsPdf.h"

#include "document/Etat.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "platform/dossiers.h"
#include "printing/Draw_on_Printer.h"
#include "printing/frmAlign.h"
#include "printing/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

void ImpressionTest::SetUp() {
    KordavinTest::SetUp();
    qunsetenv("CUPS_SERVER");
    frmKordavin::NomInstance = QStringLiteral("kordavin-test-printing-") + QString::number(QCoreApplication::applicationPid());
    frmKordavin::ZoneTravail = QRect(0, 0, 1600, 1200);
    Imprimante::reinitialiser();
    Reinitialiser_Impression();
    k = frmKordavin::instance();
    // A failed load leaves SetUp here; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_EQ(k->Form_Load(QString()), IssueDemarrage::Ouverte);
    programme_ = Chemin_Programme();
    remplirEtiquette();
    // Drops messages raised while loading and filling, so a test that expects an empty list sees
    // only its own.
    dialogues().messages.clear();
}

void ImpressionTest::TearDown() {
    frmPrint::unload();
    frmAlign::unload();
    Definir_Chemin_Programme(programme_);
    // This scale is a global that outlives the dialog, so a test that left it at 1.5 would
    // otherwise enlarge the next one's labels.
    Taux_Agrandissement = 1;
    frmEtiquette::unload();
    frmKordavin::unload();
    Imprimante::reinitialiser();
    KordavinTest::TearDown();
}

void ImpressionTest::remplirEtiquette() {
    Etiquette_Prete = false;
    Systeme_SGH = QStringLiteral("1");
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
    k->chkRedim->setChecked(false);
    Pictogrammes[6] = QStringLiteral("sgh2");
    k->txtName[0]->setPlainText(QStringLiteral("Acétone"));
    k->cboWarning->setCurrentIndex(1);
    k->chkViewCodBar->setChecked(true);
    k->optCodBar[5]->setChecked(true);
    k->txtCodBarPDF->setText(QStringLiteral("ACETONE-2044"));
    // Set again after the fields, so the label ends at 74 x 105 whatever their change handlers did
    // to these globals.
    Largeur_Etiquette = 74;
    Hauteur_Etiquette = 105;
}

frmPrint* ImpressionTest::ouvrirDialogue() {
    frmPrint* f = frmPrint::Charger();
    dialogues().messages.clear();
    return f;
}

QString ImpressionTest::lancer(const QString& programme, const QStringList& arguments) {
    return Sortie_Programme(programme, arguments);
}

int ImpressionTest::pages(const QString& pdf) { return Pages_Pdf(pdf); }

QImage ImpressionTest::page(const QString& pdf, int dpi, int numero) {
    const QString racine = chemin(QStringLiteral("page-%1-%2").arg(dpi).arg(numero));
    // With -singlefile the tool adds no page number to the name, so the picture is exactly racine
    // plus ".png".
    lancer(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(numero),
                                       QStringLiteral("-l"), QString::number(numero), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), pdf, racine});
    return QImage(racine + QStringLiteral(".png"));
}

std::vector<QRectF> ImpressionTest::mots(const QString& pdf, const QString& mot) {
    const QString xml = lancer(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    std::vector<QRectF> r;
    const QRegularExpression e(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // pdftotext gives points, 72 to the inch: an xMin of 144 becomes 50.8 mm.
    const double mm = 25.4 / 72;
    for (auto it = e.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // Compatibility normalisation splits ligatures, so a word drawn with the single "ﬁ" glyph
        // still matches "fi".
        if (m.captured(5).normalized(QString::NormalizationForm_KC) != mot) continue;
        r.emplace_back(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                       QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
    }
    return r;
}

bool ImpressionTest::couleur(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The spread is 0 for any grey; the orange 222, 140, 41 gives 181. A null picture has
            // no pixels and yields false.
            const int ecart = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (ecart > 40) return true;
        }
    return false;
}

void ImpressionTest::sauver(const QImage& img, const QString& nom) {
    const QString d = QDir::currentPath() + QStringLiteral("/printing_png/");
    QDir().mkpath(d);
    img.save(d + nom + QStringLiteral(".png"));
}
