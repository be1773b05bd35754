// Document information, viewer settings, bookmarks and catalog of KelvoPDF.
#include "PdfTest.h"

#include "platform/dialogues.h"

namespace {

// The text of object n, from "n 0 obj" to its "endobj".
QString objet(const QByteArray& d, int n) {
    // The leading line break stops a search for object 9 from matching inside "29 0 obj".
    const QByteArray debut = "\r\n" + QByteArray::number(n) + " 0 obj\r\n";
    const qsizetype a = d.indexOf(debut);
    if (a < 0) return QString();
    const qsizetype b = d.indexOf("endobj", a);
    // Skips that line break and stops before "endobj", so the text ends with the line break after
    // the last entry. Latin-1 maps each byte to the same code, which lets the expectations write
    // \x85 for byte 0x85.
    return QString::fromLatin1(d.mid(a + 2, b - a - 2));
}

}  // namespace

// Builds a whole document around a callback, so that a case only states its settings and the step
// at which they apply.
class Information : public PdfTest {
protected:
    // A document of `pages` empty pages after `reglages`; returns its bytes.
    template <typename F>
    QByteArray document(const QString& nom, int pages, F reglages) {
        KelvoPDF pdf;
        commencer(pdf, nom);
        // Step 0 runs before PDFBeginDoc, for document settings; step p runs once page p is open,
        // for what belongs to a page. A callback that ignores the step would be applied again on
        // each page.
        reglages(pdf, 0);
        pdf.PDFBeginDoc();
        reglages(pdf, 1);
        // PDFBeginDoc has already opened page 1, hence the start at 2. The last page is still open
        // when PDFEndDoc is called.
        for (int p = 2; p <= pages; ++p) {
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            reglages(pdf, p);
        }
        pdf.PDFEndDoc();
        // EXPECT does not stop the method, so the bytes are returned even when qpdf complains and
        // the caller's checks still run.
        EXPECT_EQ(defautsQpdf(chemin(nom)), QString());
        return lireOctets(chemin(nom));
    }
};

TEST_F(Information, InformationStringsReachTheReader) {
    const QByteArray d = document(QStringLiteral("info.pdf"), 3, [](KelvoPDF& pdf, int etape) {
        if (etape != 0) return;
        pdf.PDFTitle(QStringLiteral("Kordavin - L’acétone (pure) 12 € – cœur.sgh"));
        pdf.PDFAuthor(QStringLiteral("Laboratoire Sécurité"));
        pdf.PDFSubject(QStringLiteral("FDS"));
        pdf.PDFKeywords(QStringLiteral("acétone; CLP"));
        pdf.PDFCreator(QStringLiteral("Kordavin"));
        pdf.PDFProducer(QStringLiteral("KelvoPDF"));
    });
    const QString f = chemin(QStringLiteral("info.pdf"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Title")), QStringLiteral("Kordavin - L’acétone (pure) 12 € – cœur.sgh"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Author")), QStringLiteral("Laboratoire Sécurité"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Subject")), QStringLiteral("FDS"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Keywords")), QStringLiteral("acétone; CLP"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Creator")), QStringLiteral("Kordavin"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Producer")), QStringLiteral("KelvoPDF"));
    EXPECT_EQ(infoDe(f, QStringLiteral("Pages")), QStringLiteral("3"));
    // Only the start is compared, because pdfinfo may add the name of the paper format after the
    // size.
    EXPECT_TRUE(infoDe(f, QStringLiteral("Page size")).startsWith(QLatin1String("595.28 x 841.89 pts")));
    // Balanced parentheses are written as they are; the typographic signs take their places
    // in PDFDocEncoding (’ 0x90, € 0xA0, – 0x85, œ 0x9C).
    EXPECT_TRUE(d.contains("/Title (Kordavin - L\x90" "ac\xE9tone (pure) 12 \xA0 \x85 c\x9C" "ur.sgh)\r\n"));
}

// Backslashes are doubled and a parenthesis is escaped only when it has no partner. In ")(" the
// first closes nothing and the second is never closed, so both get a backslash; "((a))" is
// balanced and stays as it is.
TEST_F(Information, BackslashesAndUnbalancedParenthesesAreEscaped) {
    struct Cas {
        const char* titre;
        const char* ecrit;
    };
    const Cas cas[] = {
        {"Kordavin - a\\b.sgh", "a\\\\b"},
        {"Kordavin - fin).sgh", "fin\\)"},
        {"Kordavin - (ouvert.sgh", "\\(ouvert"},
        {"Kordavin - )(.sgh", "\\)\\("},
        {"Kordavin - ((a)).sgh", "((a))"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        const QString titre = QString::fromLatin1(c.titre);
        const QString nom = QStringLiteral("titre%1.pdf").arg(n++);
        const QByteArray d = document(nom, 1, [&](KelvoPDF& pdf, int etape) {
            if (etape == 0) pdf.PDFTitle(titre);
            // The title also goes into a bookmark, so the qpdf check in document() covers the
            // escaping in both places.
            if (etape == 1) pdf.PDFSetBookmark(titre, 0, 10);
        });
        EXPECT_TRUE(d.contains(QByteArray(c.ecrit))) << c.titre;
        // Reading the title back shows that the escapes vanish again and the reader sees the
        // original text.
        EXPECT_EQ(infoDe(chemin(nom), QStringLiteral("Title")), titre);
    }
}

// C is a child of B, so the chain of siblings at the top is A, B, D. Each destination names the
// page object and a height counted from the bottom: 841.89 - 10 = 831.89 for A.
TEST_F(Information, OutlineTreeLinks) {
    // A (0), B (0), C (1), D (0) on pages 1, 2, 2, 3.
    const QByteArray d = document(QStringLiteral("signets.pdf"), 3, [](KelvoPDF& pdf, int etape) {
        if (etape == 0) pdf.PDFUseOutlines(true);
        if (etape == 1) pdf.PDFSetBookmark(QStringLiteral("A – œ"), 0, 10);
        if (etape == 2) {
            pdf.PDFSetBookmark(QStringLiteral("B"), 0, 20);
            pdf.PDFSetBookmark(QStringLiteral("C"), 1, 30);
        }
        if (etape == 3) pdf.PDFSetBookmark(QStringLiteral("D"), 0, 40);
    });
    // Objects: 1 info, 2-7 streams, 8-23 fonts, 24 pages, 25 resources, 26-28 pages, 29-32 items, 33 root, 34 catalog.
    EXPECT_EQ(objet(d, 29), QStringLiteral("29 0 obj\r\n<</Title (A \x85 \x9C)\r\n/Parent 33 0 R\r\n/Next 30 0 R\r\n"
                                           "/Dest [26 0 R /XYZ 0 831.89 null]\r\n/Count 0>>\r\n"));
    // Next jumps from B to D (32), over the child C (31), which is both First and Last of B.
    EXPECT_EQ(objet(d, 30), QStringLiteral("30 0 obj\r\n<</Title (B)\r\n/Parent 33 0 R\r\n/Prev 29 0 R\r\n/Next 32 0 R\r\n"
                                           "/First 31 0 R\r\n/Last 31 0 R\r\n/Dest [27 0 R /XYZ 0 821.89 null]\r\n/Count 0>>\r\n"));
    EXPECT_EQ(objet(d, 31), QStringLiteral("31 0 obj\r\n<</Title (C)\r\n/Parent 30 0 R\r\n"
                                           "/Dest [27 0 R /XYZ 0 811.89 null]\r\n/Count 0>>\r\n"));
    EXPECT_EQ(objet(d, 32), QStringLiteral("32 0 obj\r\n<</Title (D)\r\n/Parent 33 0 R\r\n/Prev 30 0 R\r\n"
                                           "/Dest [28 0 R /XYZ 0 801.89 null]\r\n/Count 0>>\r\n"));
    EXPECT_EQ(objet(d, 33), QStringLiteral("33 0 obj\r\n<</Type /Outlines /First 29 0 R\r\n/Last 32 0 R>>\r\n"));
    // The document opens on its first page, object 26. The outline root appears in the catalog
    // because bookmarks were set.
    EXPECT_EQ(objet(d, 34), QStringLiteral("34 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 24 0 R\r\n/OpenAction [26 0 R /Fit]\r\n"
                                           "/PageLayout /SinglePage\r\n/Outlines 33 0 R\r\n/PageMode /UseOutlines\r\n>>\r\n"));
    // qpdf decodes the outline on its own; the bytes 85 and 9C must come back as the dash and the
    // ligature.
    const ResultatOutil r = executer(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"),
                                                              chemin(QStringLiteral("signets.pdf"))});
    EXPECT_EQ(r.code, 0) << r.erreurs.toStdString();
    EXPECT_TRUE(r.sortie.contains(QStringLiteral("\"title\": \"C\""))) << r.sortie.toStdString();
    EXPECT_TRUE(r.sortie.contains(QStringLiteral("\"title\": \"A – œ\""))) << r.sortie.toStdString();
}

// With one page the objects are 1 info, 2-3 streams, 4-19 fonts, 20 pages, 21 resources, 22 page,
// 23-25 bookmarks, 26 root. A and C must hang from the root and B from A, so no level leaves an
// item without a parent.
TEST_F(Information, LevelsThatSkipAreAttachedToTheTree) {
    const QByteArray d = document(QStringLiteral("niveaux.pdf"), 1, [](KelvoPDF& pdf, int etape) {
        if (etape != 1) return;
        pdf.PDFSetBookmark(QStringLiteral("A"), 2, 10);  // a first level that is not 0
        pdf.PDFSetBookmark(QStringLiteral("B"), 3, 20);  // a jump of two levels
        pdf.PDFSetBookmark(QStringLiteral("C"), -1, 30);
    });
    EXPECT_TRUE(d.contains("<</Title (A)\r\n/Parent 26 0 R\r\n/Next 25 0 R\r\n/First 24 0 R\r\n/Last 24 0 R\r\n"));
    EXPECT_TRUE(d.contains("<</Title (B)\r\n/Parent 23 0 R\r\n/Dest"));
    EXPECT_TRUE(d.contains("<</Title (C)\r\n/Parent 26 0 R\r\n/Prev 23 0 R\r\n/Dest"));
}

// Zoom 0, 1 and 2 are named modes, other values are percentages: 150 gives 1.50 and 3 gives 0.03.
// Layout 3 writes no /PageLayout line. When thumbnails and outlines are both asked for, outlines
// win.
TEST_F(Information, CatalogSettings) {
    struct Cas {
        int zoom, disposition, preferences;
        bool vignettes, signets;
        QStringList lignes;  // catalog lines after /Pages
    };
    const Cas cas[] = {
        {0, 0, -1, false, false, {"/OpenAction [22 0 R /Fit]", "/PageLayout /SinglePage"}},
        {1, 1, -1, false, true, {"/OpenAction [22 0 R /FitH null]", "/PageLayout /OneColumn", "/PageMode /UseOutlines"}},
        {2, 2, 61, true, false, {"/OpenAction [22 0 R /XYZ null null 1]", "/PageLayout /TwoColumnLeft", "/PageMode /UseThumbs",
                                 "/ViewerPreferences<<", "/HideToolbar true", "/DisplayDocTitle true", ">>"}},
        {150, 3, 42, false, false, {"/OpenAction [22 0 R /XYZ null null 1.50]", "/ViewerPreferences<<", "/HideMenubar true",
                                    "/FitWindow true", ">>"}},
        {0, 3, -1, true, true, {"/OpenAction [22 0 R /Fit]", "/PageMode /UseOutlines"}},  // one /PageMode only
        {3, 0, 7890, false, false, {"/OpenAction [22 0 R /XYZ null null 0.03]", "/PageLayout /SinglePage", "/ViewerPreferences<<", ">>"}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        const QString nom = QStringLiteral("catalogue%1.pdf").arg(n++);
        const QByteArray d = document(nom, 1, [&](KelvoPDF& pdf, int etape) {
            if (etape != 0) return;
            pdf.PDFSetZoomMode(c.zoom);
            pdf.PDFSetLayoutMode(c.disposition);
            // The -1 of the table means that preferences are not set at all. That differs from
            // 7890, which writes an empty dictionary.
            if (c.preferences >= 0) pdf.PDFSetViewerPreferences(c.preferences);
            pdf.PDFUseThumbs(c.vignettes);
            pdf.PDFUseOutlines(c.signets);
        });
        // Object 23 follows page 22 directly: no case sets a bookmark, so there is no outline root
        // in between, even where outlines are asked for.
        const QString catalogue = objet(d, 23);
        const QStringList lignes = catalogue.split(QStringLiteral("\r\n"));
        // Drops four lines in front (object header, <<, /Type, /Pages) and two at the end (>> and
        // the empty piece after the last line break). The first case has 8 pieces, which leaves 2.
        EXPECT_EQ(lignes.mid(4, lignes.size() - 6), c.lignes) << catalogue.toStdString();
    }
    KelvoPDF pdf;
    pdf.PDFSetLayoutMode(4);
    EXPECT_EQ(pdf.PDFGetLayoutMode(), 0);
    // The list was not emptied after the loop, so a count of one also shows that the cases above
    // raised no message.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Layout Mode - Kordavin"));
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Layout incorrect : 4.\r\nLayout will be set to simple single page."));
}
