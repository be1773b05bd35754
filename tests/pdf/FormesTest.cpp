// Colours, line styles, lines and shapes of KelvoPDF.
#include "PdfTest.h"

#include "platform/dialogues.h"

// Fixture for the drawing tests. Colours are checked through the getters, which return the
// finished PDF operator; shapes are checked as exact runs of operators in the page content, found
// by their %DEBUT_ and %FIN_ markers.
class Formes : public PdfTest {};

TEST_F(Formes, ColourOperatorsFromNumbersListsAndHexStrings) {
    KelvoPDF pdf;
    struct Cas {
        QVariant couleur;
        const char* texte;
    };
    // A plain number keeps red in its lowest byte, so 16711680 (FF0000 in hex) is blue, whereas
    // the string #FF8000 starts with red. Components are divided by 255 and written with three
    // decimals: 128 / 255 gives 0.502.
    const Cas cas[] = {
        {16711680, "0.000 0.000 1.000 rg"},
        {QVariantList{255, 128, 0}, "1.000 0.502 0.000 rg"},
        {QStringLiteral("#FF8000"), "1.000 0.502 0.000 rg"},
        {QStringLiteral("#ff8000"), "1.000 0.502 0.000 rg"},
        {QStringLiteral("#12FF8000"), "1.000 0.502 0.000 rg"},  // the last six characters
        {16777215, "1.000 1.000 1.000 rg"},
        {0, "0.000 0.000 0.000 rg"},
    };
    for (const Cas& c : cas) {
        pdf.PDFSetTextColor(c.couleur);
        EXPECT_EQ(pdf.PDFGetTextColor(), QString::fromLatin1(c.texte)) << c.couleur.toString().toStdString();
    }
    pdf.PDFSetLineColor(255);
    // Upper-case RG sets the stroke colour and lower-case rg the fill colour. Lines use the first;
    // text and the inside of shapes use the second.
    EXPECT_EQ(pdf.PDFGetLineColor(), QStringLiteral("1.000 0.000 0.000 RG"));
    pdf.PDFSetDrawColor(QStringLiteral("#00FF00"));
    EXPECT_EQ(pdf.PDFGetDrawColor(), QStringLiteral("0.000 1.000 0.000 rg"));
    EXPECT_TRUE(dialogues().messages.empty());

    // Colour names are not understood, in French or in English. Each setter falls back to black
    // and reports it under its own title; the texts are compared exactly, odd spacing included.
    pdf.PDFSetTextColor(QStringLiteral("bleu"));
    pdf.PDFSetLineColor(QStringLiteral("red"));
    pdf.PDFSetDrawColor(QStringLiteral("vert"));
    EXPECT_EQ(pdf.PDFGetTextColor(), QStringLiteral("0.000 0.000 0.000 rg"));
    EXPECT_EQ(pdf.PDFGetLineColor(), QStringLiteral("0.000 0.000 0.000 RG"));
    EXPECT_EQ(pdf.PDFGetDrawColor(), QStringLiteral("0.000 0.000 0.000 rg"));
    const auto& m = dialogues().messages;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].titre, QStringLiteral("Text Color Kordavin"));
    EXPECT_EQ(m[0].texte, QStringLiteral("Invalid HTMl color setbleu.\r\nSet color to  black."));
    EXPECT_EQ(m[1].titre, QStringLiteral("Line Color - Kordavin"));
    EXPECT_EQ(m[1].texte, QStringLiteral("Invalid line color set red.\r\nSetting line color to black."));
    EXPECT_EQ(m[2].titre, QStringLiteral("Draw Color - Kordavin"));
    EXPECT_EQ(m[2].texte, QStringLiteral("Invalid Draw Color set vert.\r\nUsing black."));
}

TEST_F(Formes, LinesShapesAndTheirOperators) {
    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("formes.pdf"));
    pdf.PDFFormatPage(0);
    pdf.PDFOrientation(1);
    pdf.PDFBeginDoc();
    pdf.PDFSetLineWidth(0.57);
    pdf.PDFDrawLineHor(50, 100, 200);
    // Drawing a line copies the line colour into the draw colour: the default 0 G becomes 0 g
    // here, and red becomes the fill colour after the next line. A fill colour therefore has to be
    // set after the lines, as is done before the ellipse.
    EXPECT_EQ(pdf.PDFGetDrawColor(), QStringLiteral("0 g"));
    // The third argument is a length, and the position moves to the end of the line: 50 + 200 =
    // 250. For the vertical line, y becomes 110 + 40 = 150.
    EXPECT_EQ(pdf.PDFGetX(), 250);
    pdf.PDFSetLineColor(255);
    pdf.PDFSetLineStyle(1);
    pdf.PDFDrawLineVer(60, 110, 40);
    EXPECT_EQ(pdf.PDFGetDrawColor(), QStringLiteral("1.000 0.000 0.000 rg"));
    EXPECT_EQ(pdf.PDFGetY(), 150);
    pdf.PDFSetLineStyle(0);
    pdf.PDFDrawLine(300, 400, 200, 450);
    // After the oblique line the position is (300, 450), the larger x and the larger y, not the
    // end point (200, 450).
    EXPECT_EQ(pdf.PDFGetX(), 300);
    EXPECT_EQ(pdf.PDFGetY(), 450);
    // The draw mode picks the painting operator: 1 fills (f), 2 fills and strokes (B), 0 strokes
    // (s for the polygon).
    pdf.PDFSetDrawMode(1);
    pdf.PDFDrawRectangle(50, 100, 200, 12);
    EXPECT_EQ(pdf.PDFGetTextColor(), QStringLiteral("1.000 1.000 1.000 rg"));  // white after a rectangle
    pdf.PDFSetDrawMode(2);
    pdf.PDFSetDrawColor(QStringLiteral("#FFFF00"));
    pdf.PDFDrawEllipse(100, 500, 80, 0, QStringLiteral("https://example.org/rond"));
    pdf.PDFSetDrawMode(0);
    pdf.PDFDrawPolygon({100, 600, 200, 600, 150, 700});
    pdf.PDFDrawRectangle(300, 600, 100, 50, QStringLiteral("https://example.org/boite"));
    pdf.PDFEndDoc();
    EXPECT_TRUE(dialogues().messages.empty());

    const QString f = chemin(QStringLiteral("formes.pdf"));
    EXPECT_EQ(defautsQpdf(f), QString());
    const QByteArray c = contenu(f);
    // PDF measures y from the bottom of the page, so 100 from the top becomes 842 - 100 = 742. The
    // empty line is the place of the dash operator, since no line style has been set yet.
    EXPECT_TRUE(c.contains("%DEBUT_LNH/%\r\n\r\n50.00 742.00 m\r\n250.00 742.00 l\r\n0 G\r\n0.57 w S\r\n%FIN_LNH/%\r\n"));
    EXPECT_TRUE(c.contains("%DEBUT_LNV/%\r\n[16 8 ] 0 d\r\n60.00 732.00 m\r\n60.00 692.00 l\r\n1.000 0.000 0.000 RG\r\n0.57 w S\r\n%FIN_LNV/%"));
    EXPECT_TRUE(c.contains("%DEBUT_LN/%\r\n[] 0 d\r\n300.00 442.00 m\r\n200.00 392.00 l\r\n"));
    // The height is negative because the rectangle hangs down from its top edge at 742. Its red
    // fill was left by the last line drawn.
    EXPECT_TRUE(c.contains("%DEBUT_RECT/%\r\n1.000 0.000 0.000 rg\r\n[] 0 d\r\n50.00 742.00 200.00 -12.00 re f\r\n0.57 w S\r\n%FIN_RECT/%"));
    // The circle of diameter 80 inside the square at (100, 500): centre (140, 540).
    EXPECT_TRUE(c.contains("1.000 1.000 0.000 rg\r\n1.000 0.000 0.000 RG\r\n[] 0 d\r\n100.00 302.00 m\r\n"
                           "100.00 324.00 118.00 342.00 140.00 342.00 c\r\n162.00 342.00 180.00 324.00 180.00 302.00 c\r\n"
                           "180.00 280.00 162.00 262.00 140.00 262.00 c\r\n118.00 262.00 100.00 280.00 100.00 302.00 c\r\n"
                           "0.57 w B\r\n"))
        << c.constData();
    // The points are taken in x, y pairs, and the path is led back to the first one before s
    // closes and strokes it.
    EXPECT_TRUE(c.contains("1.000 0.000 0.000 RG\r\n%DEBUT_POLY/%\r\n[] 0 d\r\n100.00 242.00 m\r\n200.00 242.00 l\r\n"
                           "150.00 142.00 l\r\n100.00 242.00 l\r\n0.57 w s\r\n%FIN_POLY/%"));
    const QByteArray d = lireOctets(f);
    EXPECT_TRUE(d.contains("/URI (https://example.org/rond)"));
    EXPECT_TRUE(d.contains("/URI (https://example.org/boite)"));
    // The rectangle's link area: the rectangle's width, from 5 units inside its left side.
    EXPECT_TRUE(d.contains("/Rect [305 217 405 "));
}

TEST_F(Formes, LineStylesAndInvalidSettings) {
    KelvoPDF pdf;  // centimetres
    // The dash is converted to points when the style is set. In centimetres, 16 and 8 become 453.5
    // and 226.8, and the fraction is dropped: 453 and 226.
    pdf.PDFSetLineStyle(1);
    pdf.PDFSetUnit(0);  // changing the unit later does not change the dash already set
    pdf.PDFFileName(chemin(QStringLiteral("style.pdf")));
    pdf.PDFBeginDoc();
    pdf.PDFDrawLineHor(10, 10, 10);
    pdf.PDFSetLineStyle(2);
    pdf.PDFDrawLineHor(10, 20, 10);
    pdf.PDFSetLineStyle(3);
    pdf.PDFDrawLineHor(10, 30, 10);
    // Style 4 and draw mode 3 do not exist. Both are reported, and drawing goes on with a solid
    // line, seen as the empty dash array in the last line drawn.
    pdf.PDFSetLineStyle(4);
    pdf.PDFSetDrawMode(3);
    pdf.PDFDrawLineHor(10, 40, 10);
    pdf.PDFEndDoc();
    const QByteArray c = contenu(chemin(QStringLiteral("style.pdf")));
    EXPECT_TRUE(c.contains("%DEBUT_LNH/%\r\n[453 226 ] 0 d\r\n"));
    EXPECT_TRUE(c.contains("%DEBUT_LNH/%\r\n[8 7 2 7 ] 0 d\r\n"));
    EXPECT_TRUE(c.contains("%DEBUT_LNH/%\r\n[8 4 2 4 2 4 ] 0 d\r\n"));
    EXPECT_TRUE(c.contains("%DEBUT_LNH/%\r\n[] 0 d\r\n10.00 801.89 m"));
    const auto& m = dialogues().messages;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].titre, QStringLiteral("Line Style - Kordavin"));
    EXPECT_EQ(m[0].texte, QStringLiteral("Line style set incorrectly : 4.\r\nLine style set to solid."));
    EXPECT_EQ(m[1].titre, QStringLiteral("Object Rectangle - Kordavin"));
    EXPECT_EQ(m[1].texte, QStringLiteral("Draw Mode set incorrectly : 3.\r\nDraw mode set to normal"));
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("style.pdf"))), QString());
}
