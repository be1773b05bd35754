#pragma once
// Fixture of the printing tests: the main window loaded with a small label (74 x 105 mm, the
// product "Acétone", the flame pictogram, the signal word and a PDF417 barcode), the
// program's printer started afresh (a PDF file printer: no queue is reachable in tests), and
// the command-line PDF checkers at hand.

#include "KordavinTest.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class frmKordavin;
class frmPrint;

class ImpressionTest : public KordavinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the main window with the small label.
    void remplirEtiquette();
    // The print dialog, loaded (not shown).
    frmPrint* ouvrirDialogue();

    // The output of a program, "" when it failed.
    static QString lancer(const QString& programme, const QStringList& arguments);
    static int pages(const QString& pdf);
    // The page rasterised at `dpi`, or a null picture.
    QImage page(const QString& pdf, int dpi, int numero = 1);
    // Boxes (mm of the page) of the words equal to `mot` on page 1, as pdftotext -bbox reads them.
    static std::vector<QRectF> mots(const QString& pdf, const QString& mot);
    // A pixel that is clearly coloured (not grey).
    static bool couleur(const QImage& img);
    // Writes a picture beside the test program for a person to look at.
    static void sauver(const QImage& img, const QString& nom);

    frmKordavin* k = nullptr;
    QString programme_;
};
