// Fonts, metric files and text measuring of KelvoPDF.
#include "PdfTest.h"

#include "platform/ErreurVB.h"
#include "platform/dialogues.h"

#include <QDir>
#include <QFile>

namespace {

// A metric file with the given lines between StartCharMetrics and the end.
QByteArray afm(const QByteArray& metriques, bool fin = true) {
    // The announced count stays 3 whatever lines are passed, so the cases also show that the
    // reader does not depend on it.
    QByteArray t = "StartFontMetrics 4.1\r\nFontName Essai\r\nStartCharMetrics 3\r\n" + metriques;
    if (fin) t += "EndCharMetrics\r\nEndFontMetrics\r\n";
    return t;
}

}  // namespace

class Polices : public PdfTest {};

// Style 1 is italic, 2 is bold, and the digits may be combined in either order: 12 and 21 both
// give bold italic. Families 0 and 3 both lead to Helvetica.
TEST_F(Polices, BaseFontNamesByFamilyAndStyle) {
    struct Cas {
        int police, taille, style;
        const char* nom;
    };
    const Cas cas[] = {
        {2, 10, 1, "Times-Italic"},     {2, 10, 12, "Times-BoldItalic"}, {2, 10, 0, "Times-Roman"},
        {2, 10, 2, "Times-Bold"},       {0, 8, 0, "Helvetica"},          {0, 8, 2, "Helvetica-Bold"},
        {3, 8, 21, "Helvetica-BoldOblique"}, {3, 8, 1, "Helvetica-Oblique"}, {1, 9, 0, "Courier"},
        {1, 9, 12, "Courier-BoldOblique"},   {4, 9, 2, "Symbol-Bold"},       {5, 7, 0, "ZapfDingbats"},
    };
    KelvoPDF pdf;
    for (const Cas& c : cas) {
        pdf.PDFSetFont(c.police, c.taille, c.style, 0);
        EXPECT_EQ(pdf.PDFCurrentFont(), QString::fromLatin1(c.nom)) << c.police << "/" << c.style;
        EXPECT_EQ(pdf.PDFCurrentFontSize(), c.taille);
    }
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(Polices, UnknownFontAndUnderlineFlag) {
    KelvoPDF pdf;
    pdf.PDFSetFont(2, 10, 0, 3);
    EXPECT_TRUE(pdf.PDFUnderlined());
    pdf.PDFSetFont(2, 10, 0, 0);  // underline is never cleared by choosing a font
    EXPECT_TRUE(pdf.PDFUnderlined());
    // The unknown family falls back to plain Helvetica: the bold style asked for is dropped, the
    // size is kept.
    pdf.PDFSetFont(7, 10, 2, 3);
    EXPECT_EQ(pdf.PDFCurrentFont(), QStringLiteral("Helvetica"));
    EXPECT_EQ(pdf.PDFCurrentFontSize(), 10);
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Nom de la police - Kordavin"));
    EXPECT_EQ(dialogues().messages[0].texte,
              QStringLiteral("Nom de police choisi incorrect : 7.\r\nsélection de la police Helvetica."));
    EXPECT_EQ(dialogues().messages[0].icone(), vbCritical);
}

// The list of fonts comes from the .afm files of the folder, and the written document takes its
// font objects from that list.
TEST_F(Polices, FontListFollowsTheMetricFolder) {
    KelvoPDF pdf;
    pdf.PDFLoadAfm(dossierPolices());
    EXPECT_EQ(pdf.PDFFontList().size(), 16);
    EXPECT_EQ(pdf.PDFFontList().first(), QStringLiteral("Arial-Bold"));
    EXPECT_EQ(pdf.PDFFontList().indexOf(QStringLiteral("Helvetica")), 9);

    // Helvetica is written before Courier, so the order expected below comes from sorting and not
    // from creation.
    ecrireFichier(QStringLiteral("deux/Helvetica.afm"), afm("C 32 ; WX 278 ; N space ;\r\n"));
    ecrireFichier(QStringLiteral("deux/Courier.afm"), afm("C 32 ; WX 600 ; N space ;\r\n"));
    ecrireFichier(QStringLiteral("deux/notes.txt"), "x");
    pdf.PDFLoadAfm(chemin(QStringLiteral("deux")));
    EXPECT_EQ(pdf.PDFFontList(), (QStringList{"Courier", "Helvetica"}));
    QDir().mkpath(chemin(QStringLiteral("vide")));
    pdf.PDFLoadAfm(chemin(QStringLiteral("vide")));  // a folder without metric files changes nothing
    EXPECT_EQ(pdf.PDFFontList(), (QStringList{"Courier", "Helvetica"}));
    // "1" is the family number of Courier, not a position in the list, where 1 would be Helvetica:
    // 2 spaces * 600 * 10 / 1000 = 12, against 5.56 for Helvetica.
    EXPECT_EQ(pdf.PDFGetStringWidth(QStringLiteral("  "), QStringLiteral("1"), 10), 12.0);

    // Every listed font becomes one font object: /F1 Courier, /F2 Helvetica.
    pdf.PDFSetCreationDate(dateFixe());
    pdf.PDFFileName(chemin(QStringLiteral("deux.pdf")));
    pdf.PDFBeginDoc();
    pdf.PDFEndDoc();
    const QByteArray d = lireOctets(chemin(QStringLiteral("deux.pdf")));
    EXPECT_TRUE(d.contains("/Name /F1\r\n/BaseFont /Courier\r\n"));
    EXPECT_TRUE(d.contains("/Name /F2\r\n/BaseFont /Helvetica\r\n"));
    // With two fonts instead of sixteen, the font objects are 4 and 5, right after the info and
    // two stream objects.
    EXPECT_TRUE(d.contains("/Font << \r\n/F1 4 0 R \r\n/F2 5 0 R \r\n>>"));
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("deux.pdf"))), QString());
}

// A width is the sum of the metric values times the size, divided by 1000. Without font arguments
// the font and size set last are used: (556 + 278) * 10 / 1000 = 8.34.
TEST_F(Polices, StringWidthsFromTheMetricFiles) {
    KelvoPDF pdf;
    pdf.PDFLoadAfm(dossierPolices());
    pdf.PDFSetFont(0, 10);
    EXPECT_EQ(pdf.PDFGetStringWidth(QString()), 0.0);
    // Helvetica: "a" 556, space 278.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("a ")), 8.34);
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("a "), QStringLiteral("0"), 20), 16.68);
    // Accented letters, the euro and "oe" are measured at their Windows-1252 codes.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("é€œ"), QStringLiteral("Helvetica"), 1), (556 + 556 + 944) / 1000.0);
    // A character outside Windows-1252 is measured as the "?" written in its place.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("Ω"), QStringLiteral("Helvetica"), 1),
                     pdf.PDFGetStringWidth(QStringLiteral("?"), QStringLiteral("Helvetica"), 1));
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("W"), QStringLiteral("5"), 1), 0.776);  // ZapfDingbats.afm
    // Before a unit is chosen the height is scaled by 72 / 2.54, about 283.46 for size 10; with
    // unit 0 it is the font size itself.
    EXPECT_DOUBLE_EQ(pdf.PDFTextHeight(), 10 * 72 / 2.54);
    pdf.PDFSetUnit(0);
    EXPECT_DOUBLE_EQ(pdf.PDFTextHeight(), 10.0);
    // An unknown font name raises an error instead of falling back to Helvetica as an unknown
    // family number does.
    EXPECT_THROW(pdf.PDFGetStringWidth(QStringLiteral("a"), QStringLiteral("Inconnue"), 10), ErreurVB);
}

// Each file spoils the metrics in its own way, and the measured widths show which lines were kept.
// A character whose line was ignored counts as 0, so "ab" at size 10 gives 5.0 when only "a" (500)
// survives.
TEST_F(Polices, DamagedMetricFilesAreReadSafely) {
    ecrireFichier(QStringLiteral("m/Bonne.afm"), afm("C 97 ; WX 500 ; N a ;\r\nC 98 ; WX 278.9 ; N b ;\r\n"));
    // Codes outside 1-255 and lines that are not metrics are ignored.
    ecrireFichier(QStringLiteral("m/Hors.afm"), afm("C 97 ; WX 500 ; N a ;\r\nC 300 ; WX 999 ; N x ;\r\nC 0 ; WX 999 ; N z ;\r\n"
                                                    "C 70000 ; WX 1 ; N y ;\r\nbruit\r\nC x ; WX y ;\r\n"));
    ecrireFichier(QStringLiteral("m/SansFin.afm"), afm("C 97 ; WX 500 ; N a ;\r\n", false));
    // The end lines are missing here too, but code -1 closes the table: "a" before it counts, "b"
    // after it does not. SansFin has neither ending, and even its "a" measures 0.
    ecrireFichier(QStringLiteral("m/Code.afm"), afm("C 97 ; WX 500 ; N a ;\r\nC -1 ; WX 700 ; N b ;\r\nC 98 ; WX 900 ; N b ;\r\n", false));
    // Widths no font has (beyond the integer range, not a number, negative, beyond 100 em) are
    // ignored like codes outside the table.
    ecrireFichier(QStringLiteral("m/Largeurs.afm"), afm("C 97 ; WX 500 ; N a ;\r\nC 98 ; WX 1e300 ; N b ;\r\nC 99 ; WX nan ; N c ;\r\n"
                                                        "C 100 ; WX -7e9 ; N d ;\r\nC 101 ; WX -5 ; N e ;\r\nC 102 ; WX 100001 ; N f ;\r\n"
                                                        "C 103 ; WX inf ; N g ;\r\nC 104 ; WX 100000 ; N h ;\r\n"));
    KelvoPDF pdf;
    pdf.PDFLoadAfm(chemin(QStringLiteral("m")));
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("abcdefg"), QStringLiteral("Largeurs"), 10), 5.0);
    // 100000 is the largest width accepted, 100000 * 10 / 1000 = 1000; 100001 for "f" was ignored
    // above.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("h"), QStringLiteral("Largeurs"), 10), 1000.0);
    // The fraction of 278.9 is cut off, not rounded: (500 + 278) * 10 / 1000 = 7.78.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("Bonne"), 10), 7.78);
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("Hors"), 10), 5.0);
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("SansFin"), 10), 0.0);
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("Code"), 10), 5.0);
    // A NUL character counts as width 0.
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QString(QChar(0)) + QStringLiteral("a"), QStringLiteral("Bonne"), 10), 5.0);

    // A metric file changed on disk is read again by the next document: each document checks
    // the files it measures with when it begins; a removed file is then told.
    pdf.PDFFileName(chemin(QStringLiteral("premier.pdf")));
    pdf.PDFBeginDoc();
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("Bonne"), 10), 7.78);
    pdf.PDFEndDoc();
    QFile::remove(chemin(QStringLiteral("m/Bonne.afm")));
    // The new widths give (250 + 250) * 10 / 1000 = 5.0 where the old ones gave 7.78, so a stale
    // table would show.
    ecrireFichier(QStringLiteral("m/Bonne.afm"), afm("C 97 ; WX 250 ; N a ;\r\nC 98 ; WX 250 ; N b ;\r\nC 99 ; WX 250 ; N c ;\r\n"));
    pdf.PDFFileName(chemin(QStringLiteral("second.pdf")));
    pdf.PDFBeginDoc();
    EXPECT_DOUBLE_EQ(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("Bonne"), 10), 5.0);
    pdf.PDFEndDoc();
    QFile::remove(chemin(QStringLiteral("m/Bonne.afm")));
    pdf.PDFFileName(chemin(QStringLiteral("troisieme.pdf")));
    pdf.PDFBeginDoc();
    // The widths read for the second document must not be reused once the file is gone. The
    // document can still be ended after the error.
    EXPECT_THROW(pdf.PDFGetStringWidth(QStringLiteral("ab"), QStringLiteral("Bonne"), 10), ErreurVB);
    pdf.PDFEndDoc();
}
