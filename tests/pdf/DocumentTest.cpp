// Document model, pages, offsets, file output of KelvoPDF.
#include "PdfTest.h"

#include "platform/ErreurVB.h"
#include "platform/dialogues.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <clocale>

namespace {

// The smallest document: two empty pages, every setting at its default, one metric file.
const char* const kDocumentMinimal[] = {
    "%PDF-1.3", "1 0 obj", "<<", "/Producer ()", "/Author ()", "/CreationDate (D:20240131142505)", "/Creator ()",
    "/Keywords ()", "/Subject ()", "/Title ()", "/ModDate ()", ">>", "endobj", "", "2 0 obj", "<< /Length 3 0 R",
    " >>", "stream", "endstream", "endobj", "%FIN_OBJ/%", "", "3 0 obj", "0", "endobj", "%FIN_OBJ/%", "", "4 0 obj",
    "<< /Length 5 0 R", " >>", "stream", "%DEBUT_OBJ/%", "endstream", "endobj", "", "5 0 obj", "14", "endobj", "",
    "6 0 obj", "<< /Type /Font", "/Subtype /Type1", "/Name /F1", "/BaseFont /Helvetica", "/Encoding /WinAnsiEncoding",
    ">>", "endobj", "", "7 0 obj", "<< /Type /Pages", "/Kids [", "9 0 R", "10 0 R", "]", "/Count 2", ">>", "endobj",
    "", "8 0 obj", "<< /ProcSet [ /PDF /Text /ImageC]", "/XObject << ", ">>", "/Font << ", "/F1 6 0 R ", ">>", ">>",
    "endobj", "", "9 0 obj", "<< /Type /Page", "/Parent 7 0 R", "/MediaBox [ 0 0 595.28 841.89]", "/Resources 8 0 R",
    "/Contents 2 0 R", ">>", "endobj", "%FIN_OBJ/%", "", "10 0 obj", "<< /Type /Page", "/Parent 7 0 R",
    "/MediaBox [ 0 0 595.28 841.89]", "/Resources 8 0 R", "/Contents 4 0 R", ">>", "endobj", "%FIN_OBJ/%", "",
    "11 0 obj", "<<", "/Type /Catalog", "/Pages 7 0 R", "/OpenAction [9 0 R /Fit]", "/PageLayout /SinglePage", ">>",
    "endobj", "", "xref", "0 12", "0000000000 65535 f", "0000000010 00000 n", "0000000161 00000 n",
    "0000000234 00000 n", "0000000268 00000 n", "0000000343 00000 n", "0000000366 00000 n", "0000000483 00000 n",
    "0000000560 00000 n", "0000000663 00000 n", "0000000796 00000 n", "0000000930 00000 n", "trailer", "<< /Size 12",
    "/Root 11 0 R", "/Info 1 0 R", ">>", "startxref", "1039", "", "%%EOF",
};

// Checks every entry of the cross-reference table against the object it names, and startxref.
void verifierXref(const QByteArray& d) {
    // The search runs from the end because the last startxref is the one that counts. The marker
    // is nine letters plus CR LF, hence the skip of 11 to reach the digits. If they do not parse,
    // toLongLong gives 0, the text there is the file header, and the next assertion fails. The
    // ASSERT lines leave this helper alone; the calling test goes on.
    const qsizetype sx = d.lastIndexOf("startxref\r\n");
    ASSERT_GE(sx, 0);
    const qsizetype xref = d.mid(sx + 11).split('\r').first().toLongLong();
    ASSERT_TRUE(d.mid(xref).startsWith("xref\r\n0 ")) << "startxref points at " << xref;
    // Splitting on LF leaves "xref" in element 0, the "0 12" subsection header in element 1 and
    // the entry of object 0 in element 2, so object i is at 2 + i. Each piece keeps its CR, which
    // is why the header is trimmed before the count is taken.
    const QList<QByteArray> lignes = d.mid(xref).split('\n');
    const int nombre = lignes[1].trimmed().split(' ')[1].toInt();
    // Entry 0 is the head of the free list (generation 65535, type f) and names no object, so the
    // check starts at 1.
    for (int i = 1; i < nombre; ++i) {
        // An entry starts with a ten-digit byte offset. In the minimal document object 1 is at
        // 0000000010, just after the eight characters and CR LF of the header.
        const qsizetype offset = lignes[2 + i].left(10).toLongLong();
        EXPECT_TRUE(d.mid(offset).startsWith(QByteArray::number(i) + " 0 obj\r\n")) << "object " << i;
    }
}

}  // namespace

// Fixture for the tests that judge a whole document. They drive KelvoPDF through its public calls,
// then read the finished file back, as raw bytes, through qpdf or through pdfinfo. Settings that
// are refused show up in dialogues().messages instead of in the file.
class Document : public PdfTest {};

// Compares a whole file with kDocumentMinimal, so a change in object order, spacing or numbering
// fails here. When the output changes on purpose, the table, its offsets, the startxref value and
// the size below have to change together.
TEST_F(Document, MinimalDocumentIsByteExact) {
    // One metric file only, in the folder the caller gives the writer.
    QDir().mkpath(chemin(QStringLiteral("helv")));
    // With Helvetica.afm alone in the folder the file gets a single font object, number 6. A
    // further metric file would add objects and move the numbers and offsets after it.
    QFile::copy(dossierPolices() + QStringLiteral("/Helvetica.afm"), chemin(QStringLiteral("helv/Helvetica.afm")));
    KelvoPDF pdf(chemin(QStringLiteral("helv/")));
    // The date is written to /CreationDate, so it has to be fixed for the bytes to be comparable.
    pdf.PDFSetCreationDate(dateFixe());
    const QString fichier = chemin(QStringLiteral("minimal.pdf"));
    pdf.PDFFileName(fichier);
    // PDFBeginDoc already opens the first page, so one PDFNewPage is enough for two pages. The
    // second page has no PDFEndPage of its own: PDFEndDoc closes it.
    pdf.PDFBeginDoc();
    pdf.PDFEndPage();
    pdf.PDFNewPage();
    pdf.PDFEndDoc();

    QByteArray attendu;
    // Lines end in CR LF, and those two bytes count in offsets and stream lengths. The second
    // page's stream holds %DEBUT_OBJ/% alone, 12 characters plus CR LF, which gives the 14 in
    // object 5.
    for (const char* l : kDocumentMinimal) attendu += QByteArray(l) + "\r\n";
    // Checks the table itself before the output is compared, so a slip made while editing it is
    // not mistaken for a fault of the writer.
    ASSERT_EQ(attendu.size(), 1370);
    EXPECT_EQ(lireOctets(fichier), attendu);
    EXPECT_EQ(defautsQpdf(fichier), QString());
    EXPECT_EQ(infoDe(fichier, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(Document, SameInputsGiveSameBytesAndSoundOffsets) {
    // Each call builds a new KelvoPDF, so nothing can carry over from the first file to the
    // second. The two runs differ in the file name alone, which therefore must not appear in the
    // output.
    auto ecrire = [this](const QString& nom) {
        KelvoPDF pdf;
        commencer(pdf, nom);
        pdf.PDFTitle(QStringLiteral("Fiche"));
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(0, 12);
        pdf.PDFTextOut(QStringLiteral("Page un"), 50, 50);
        // The target holds the characters that are special in a PDF literal string: both
        // parentheses and a backslash. Unescaped, they could end the string early or change the
        // address.
        pdf.PDFLink(50, 100, QStringLiteral("Site"), QStringLiteral("https://example.org/a(b)\\c"));
        pdf.PDFEndPage();
        pdf.PDFNewPage();
        pdf.PDFCell(QStringLiteral("Page deux"), 50, 50, 200, 12);
        pdf.PDFSetBookmark(QStringLiteral("Deux"), 0, 50);
        pdf.PDFEndDoc();
        return lireOctets(chemin(nom));
    };
    const QByteArray a = ecrire(QStringLiteral("a.pdf"));
    const QByteArray b = ecrire(QStringLiteral("b.pdf"));
    EXPECT_EQ(a, b);
    // One file is enough here, since b has just been compared with a byte for byte.
    verifierXref(a);
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("a.pdf"))), QString());
    // The link target is escaped as a literal string.
    EXPECT_TRUE(a.contains("/URI (https://example.org/a\\(b\\)\\\\c)>>>>")) << a.constData();
}

TEST_F(Document, PageFormatsOrientationAndSlots) {
    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("formats.pdf"));
    // Format 0 is 595 by 842. Two calls of PDFOrientation(0) swap the sides twice and bring back
    // the same size, which is what the first /MediaBox shows.
    pdf.PDFFormatPage(0);
    pdf.PDFOrientation(0);
    pdf.PDFOrientation(0);  // the swap is made on every call
    pdf.PDFBeginDoc();
    pdf.PDFEndPage();
    // A list gives width and height directly. The page comes out as 200.5 by 300, not turned, so
    // the earlier orientation calls are not applied again to a new format.
    pdf.PDFFormatPage(QVariantList{200.5, 300});  // applies to the new page only
    pdf.PDFNewPage();
    pdf.PDFEndPage();
    // Format 1 is 842 by 1191; the single swap on the next line makes it 1191 by 842.
    pdf.PDFFormatPage(1);
    pdf.PDFOrientation(0);
    pdf.PDFNewPage();
    pdf.PDFEndPage();
    pdf.PDFNewPage();  // inherits the slot before it
    // While the document is open the count still reads 1, although the fourth page has been
    // started. The total of 4 is available after PDFEndDoc, so this value cannot serve as a
    // running page number.
    EXPECT_EQ(pdf.PDFNbPage(), 1);
    pdf.PDFEndDoc();
    EXPECT_EQ(pdf.PDFNbPage(), 4);

    const QByteArray d = lireOctets(chemin(QStringLiteral("formats.pdf")));
    // Latin-1 maps each byte to one character, so binary parts of the file cannot upset the split.
    // The boxes come in page order, and the comparison also fixes their number at four.
    const QStringList boites = QString::fromLatin1(d).split(QStringLiteral("\r\n")).filter(QStringLiteral("/MediaBox"));
    EXPECT_EQ(boites, (QStringList{"/MediaBox [ 0 0 595 842]", "/MediaBox [ 0 0 200.5 300]", "/MediaBox [ 0 0 1191 842]",
                                   "/MediaBox [ 0 0 1191 842]"}));
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("formats.pdf"))), QString());
    // The -f and -l options make pdfinfo print a size line for each page in the range instead of
    // one for the document. The spaces in the patterns are repeated because pdfinfo pads its
    // columns.
    const ResultatOutil r = executer(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                 QStringLiteral("4"), chemin(QStringLiteral("formats.pdf"))});
    EXPECT_TRUE(r.sortie.contains(QRegularExpression(QStringLiteral("Page +1 size: +595 x 842 pts")))) << r.sortie.toStdString();
    EXPECT_TRUE(r.sortie.contains(QRegularExpression(QStringLiteral("Page +3 size: +1191 x 842 pts")))) << r.sortie.toStdString();
}

// A wrong setting does not throw: it adds a message and falls back to a default. The messages are
// kept in call order, so m[0] to m[3] match the four wrong calls.
TEST_F(Document, InvalidSettingsAreReportedAndDefaulted) {
    KelvoPDF pdf;
    pdf.PDFSetUnit(5);
    EXPECT_EQ(pdf.PDFGetUnit(), QStringLiteral("cm"));
    pdf.PDFOrientation(7);
    pdf.PDFFormatPage(9);
    // The fallback A4 is 595.28 wide, whereas format 0 gives a whole 595.
    EXPECT_DOUBLE_EQ(pdf.PDFGetPageWidth(), 595.28);
    // A format is a number or a list; a name is refused even when it names the default size. This
    // path has its own title and a text without the final full stop.
    pdf.PDFFormatPage(QStringLiteral("A4"));
    const auto& m = dialogues().messages;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].titre, QStringLiteral("Error in measurement unit - Kordavin"));
    EXPECT_EQ(m[0].texte, QStringLiteral("Incorrect Unit of Measure : 5.\r\nUsing centimeter "));
    EXPECT_EQ(m[0].icone(), vbCritical);
    EXPECT_EQ(m[1].texte, QStringLiteral("Orientation set incorrectly: 7.\r\nOrientation set to portrait."));
    EXPECT_EQ(m[2].texte, QStringLiteral("Format page set incorrectly : 9.\r\nFormat page set to A4."));
    EXPECT_EQ(m[3].texte, QStringLiteral("Format page set incorrectly : A4.\r\nFormat page set to A4"));
    EXPECT_EQ(m[3].titre, QStringLiteral("Format Page - Kordavin"));
}

TEST_F(Document, UnitsMarginsAndPosition) {
    KelvoPDF pdf;
    EXPECT_EQ(pdf.PDFGetUnit(), QStringLiteral("cm"));
    EXPECT_EQ(pdf.PDFGetLeftMargin(), 1.0);
    EXPECT_EQ(pdf.PDFGetCellMargin(), 3.0);
    // Before PDFBeginDoc the page count is -1, not 0.
    EXPECT_EQ(pdf.PDFNbPage(), -1);
    pdf.PDFSetUnit(1);
    EXPECT_EQ(pdf.PDFGetUnit(), QStringLiteral("mm"));
    pdf.PDFSetUnit(0);
    EXPECT_EQ(pdf.PDFGetUnit(), QStringLiteral("pt"));
    // The left margin is rounded to a whole number, with halves going to the even neighbour as in
    // Visual Basic: 2.5 becomes 2 and 3.5 becomes 4. The page height set below keeps its .25.
    pdf.PDFSetLeftMargin(2.5);
    EXPECT_EQ(pdf.PDFGetLeftMargin(), 2.0);
    pdf.PDFSetLeftMargin(3.5);
    EXPECT_EQ(pdf.PDFGetLeftMargin(), 4.0);
    // With -1 in the last two places, the right margin reads 10 and the bottom margin 20, the
    // values given in the first two.
    pdf.PDFSetMargins(10, 20, -1, -1);
    EXPECT_EQ(pdf.PDFGetRightMargin(), 10.0);
    EXPECT_EQ(pdf.PDFGetBottomMargin(), 20.0);
    pdf.PDFPageWidth(500);
    pdf.PDFPageHeight(700.25);
    EXPECT_EQ(pdf.PDFGetPageWidth(), 500.0);
    EXPECT_EQ(pdf.PDFGetPageHeight(), 700.25);

    EXPECT_EQ(pdf.Replace(QStringLiteral("a\\b"), QStringLiteral("\\"), QStringLiteral("\\\\")), QStringLiteral("a\\\\b"));
    EXPECT_EQ(pdf.Replace(QStringLiteral("12,50"), QStringLiteral(","), QStringLiteral(".")), QStringLiteral("12.50"));
    // Replaced text is not searched again. If it were, the "a" inside each new "ab" would match
    // over and over without end.
    EXPECT_EQ(pdf.Replace(QStringLiteral("aa"), QStringLiteral("a"), QStringLiteral("ab")), QStringLiteral("abab"));
}

TEST_F(Document, NumbersUseAPointUnderAFrenchLocale) {
    // A French C locale, compiled for the test when the system has none.
    const QByteArray ancien = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        const QString dossier = chemin(QStringLiteral("locales"));
        QDir().mkpath(dossier);
        const ResultatOutil r = executer(QStringLiteral("localedef"),
                                         {QStringLiteral("-i"), QStringLiteral("fr_FR"), QStringLiteral("-f"),
                                          QStringLiteral("UTF-8"), dossier + QStringLiteral("/fr_FR.UTF-8")});
        // LOCPATH tells the C library where to find the locale just compiled, so it must be set
        // before the second setlocale.
        qputenv("LOCPATH", dossier.toLocal8Bit());
        ASSERT_NE(std::setlocale(LC_ALL, "fr_FR.UTF-8"), nullptr) << r.erreurs.toStdString();
    }
    // Makes sure the decimal comma is really in force; without it the test would pass and prove
    // nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("fr.pdf"));
    pdf.PDFSetUnit(1);
    pdf.PDFSetZoomMode(150);
    pdf.PDFBeginDoc();
    pdf.PDFSetFont(0, 9);
    pdf.PDFSetTextColor(QVariantList{255, 128, 0});
    pdf.PDFTextOut(QStringLiteral("Décimales"), 12.7, 25.4);
    pdf.PDFSetLineWidth(0.3);
    pdf.PDFDrawLineHor(10.5, 30.25, 100.125);
    pdf.PDFEndDoc();

    // The locale and LOCPATH belong to the whole process, so they are put back before the checks
    // and before other tests run. ancien is a copy because later setlocale calls may overwrite the
    // string the first one returned.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, ancien.constData());
    qunsetenv("LOCPATH");

    const QByteArray d = lireOctets(chemin(QStringLiteral("fr.pdf")));
    // In millimetres, 25.4 is 72 points and 841.89 - 72 gives 769.89. Across, 12.7 is 36 points,
    // and a further millimetre, 2.83 points, gives 38.83.
    EXPECT_TRUE(d.contains("\r\n38.83 769.89 Td\r\n")) << contenu(chemin(QStringLiteral("fr.pdf"))).constData();
    EXPECT_TRUE(d.contains("1.000 0.502 0.000 rg"));
    EXPECT_TRUE(d.contains("/F10 9.00 Tf"));
    EXPECT_TRUE(d.contains("/OpenAction [22 0 R /XYZ null null 1.50]"));
    // A comma between two digits would mean that a number was formatted with the locale, as in
    // 38,83.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d,\\d")).match(QString::fromLatin1(contenu(chemin(QStringLiteral("fr.pdf"))))).hasMatch());
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("fr.pdf"))), QString());
}

TEST_F(Document, FailedOutputKeepsTheOldFileAndIsReported) {
    const QString fichier = ecrireFichier(QStringLiteral("ancien.pdf"), "ancien contenu");
    {
        // A failure in the middle of the document: the metric file of the font is missing.
        KelvoPDF pdf;
        commencer(pdf, QStringLiteral("ancien.pdf"));
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(4, 10, 2, 0);  // Symbol-Bold has no metric file
        // The error comes with the first text drawn. PDFSetFont stands outside the EXPECT_THROW,
        // so it has to accept the font without complaint.
        EXPECT_THROW(pdf.PDFTextOut(QStringLiteral("x"), 10, 10), ErreurVB);
        EXPECT_EQ(lireOctets(fichier), QByteArray("ancien contenu"));
    }
    // Checked again once the unfinished writer is destroyed: its destructor must neither put a
    // partial document in place of the old file nor leave another file beside it.
    EXPECT_EQ(lireOctets(fichier), QByteArray("ancien contenu"));
    EXPECT_EQ(QDir(chemin(QString())).entryList(QDir::Files), QStringList{"ancien.pdf"});

    // A folder that does not exist, and one that cannot be written.
    KelvoPDF pdf;
    // A try block is used because the error number matters too: 76 is Visual Basic's "Path not
    // found". It is raised when the name is set, before any page exists.
    try {
        pdf.PDFFileName(chemin(QStringLiteral("absent/x.pdf")));
        ADD_FAILURE() << "no error";
    } catch (const ErreurVB& e) {
        EXPECT_EQ(e.Number(), 76);
    }
    QDir().mkpath(chemin(QStringLiteral("ro")));
    QFile::setPermissions(chemin(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(chemin(QStringLiteral("ro"))).isWritable()) {  // root writes anywhere
        EXPECT_THROW(pdf.PDFFileName(chemin(QStringLiteral("ro/x.pdf"))), ErreurVB);
    }
    // Gives the owner write permission back, so the folder does not stay read-only after the
    // check.
    QFile::setPermissions(chemin(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without an output, the document cannot begin.
    KelvoPDF sansFichier;
    EXPECT_THROW(sansFichier.PDFBeginDoc(), ErreurVB);

    // A complete document replaces the old file.
    KelvoPDF complet;
    commencer(complet, QStringLiteral("ancien.pdf"));
    complet.PDFBeginDoc();
    complet.PDFEndDoc();
    EXPECT_TRUE(lireOctets(fichier).startsWith("%PDF-1.3\r\n"));
    EXPECT_EQ(defautsQpdf(fichier), QString());
}

TEST_F(Document, OneInstanceWritesSeveralDocuments) {
    // The same drawing serves the reused instance and the new one, so a difference between their
    // files can come only from state left over. It sets the unit itself, so both draw in points.
    auto dessiner = [](KelvoPDF& pdf) {
        pdf.PDFSetUnit(0);
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(0, 10);
        pdf.PDFCell(QStringLiteral("Rubrique"), 40, 40, 200, 12);
        pdf.PDFEndDoc();
    };
    KelvoPDF pdf;
    commencer(pdf, QStringLiteral("premier.pdf"));
    pdf.PDFTitle(QStringLiteral("Titre"));
    // The first document is made unlike the second on purpose: larger format, an image, a link and
    // two pages. Anything of these that survived PDFInit would change the bytes of second.pdf.
    pdf.PDFFormatPage(1);
    pdf.PDFBeginDoc();
    pdf.PDFImage(jpeg(QStringLiteral("p.jpg"), 40, 30), 10, 10, 40, 30);
    pdf.PDFLink(10, 100, QStringLiteral("lien"));
    pdf.PDFEndPage();
    pdf.PDFNewPage();
    pdf.PDFEndDoc();

    // The second document starts afresh: A4, no image, no link, the title kept.
    pdf.PDFInit();
    pdf.PDFFileName(chemin(QStringLiteral("second.pdf")));
    dessiner(pdf);
    KelvoPDF neuf;
    commencer(neuf, QStringLiteral("neuf.pdf"));
    // The title survives PDFInit, so the new instance must be given the same one for the files to
    // match.
    neuf.PDFTitle(QStringLiteral("Titre"));
    dessiner(neuf);
    EXPECT_EQ(lireOctets(chemin(QStringLiteral("second.pdf"))), lireOctets(chemin(QStringLiteral("neuf.pdf"))));
    // The count starts again with the new document: 1, not 3.
    EXPECT_EQ(pdf.PDFNbPage(), 1);
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("premier.pdf"))), QString());
    EXPECT_EQ(defautsQpdf(chemin(QStringLiteral("second.pdf"))), QString());
}
