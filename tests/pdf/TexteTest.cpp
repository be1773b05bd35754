// Free text, cells with word wrap, links of KelvoPDF.
#include "PdfTest.h"
#include "Proprietes.h"

#include "pdf/LignePDF.h"
#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Lines of the content between two markers, the first occurrence after `depuis`.
QStringList lignesEntre(const QByteArray& contenu, const QByteArray& debut, const QByteArray& fin, qsizetype depuis = 0) {
    const qsizetype a = contenu.indexOf(debut, depuis);
    const qsizetype b = contenu.indexOf(fin, a);
    if (a < 0 || b < 0) return {};
    QStringList l = QString::fromLatin1(contenu.mid(a + debut.size() + 2, b - a - debut.size() - 2)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// The strings shown by "Tj" operators, unescaped, in order.
QStringList textesAffiches(const QByteArray& contenu) {
    QStringList r;
    static const QRegularExpression tj(QStringLiteral("^\\((.*)\\) Tj$"), QRegularExpression::MultilineOption);
    auto it = tj.globalMatch(QString::fromLatin1(contenu).remove(QLatin1Char('\r')));
    while (it.hasNext()) {
        QString s = it.next().captured(1);
        s.replace(QStringLiteral("\\("), QStringLiteral("(")).replace(QStringLiteral("\\)"), QStringLiteral(")"));
        s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        r << s;
    }
    return r;
}

}  // namespace

class Texte : public PdfTest {
protected:
    // A one-page A4 document (595 x 842 points) in which `dessin` draws; returns the file.
    template <typename F>
    QString document(const QString& nom, F dessin) {
        KelvoPDF pdf;
        commencer(pdf, nom);
        pdf.PDFFormatPage(0);
        pdf.PDFOrientation(1);
        pdf.PDFBeginDoc();
        dessin(pdf);
        pdf.PDFEndDoc();
        return chemin(nom);
    }
};

TEST_F(Texte, AccentsAndSpecialCharactersComeBackFromTheFile) {
    int remplaces = -1;
    const QString texte = QStringLiteral("Sécurité : élève à Noël, garçon, cœur, 12 € (a\\b) [x]");
    const QString f = document(QStringLiteral("accents.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, 11);
        pdf.PDFTextOut(texte, 40, 60);
        pdf.PDFSetFont(2, 11, 2, 0);
        pdf.PDFTextOut(QStringLiteral("Ωmega"), 40, 90);
        remplaces = pdf.PDFReplacedChars();
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    const QString lu = texteDe(f);
    EXPECT_TRUE(lu.contains(texte)) << lu.toStdString();
    // A character Windows-1252 cannot hold is shown as "?" and counted.
    EXPECT_TRUE(lu.contains(QStringLiteral("?mega"))) << lu.toStdString();
    EXPECT_EQ(remplaces, 1);
    const QByteArray c = contenu(f);
    EXPECT_TRUE(c.contains("(S\xE9" "curit\xE9 : \xE9l\xE8ve \xE0 No\xEBl, gar\xE7on, c\x9Cur, 12 \x80 \\(a\\\\b\\) [x]) Tj"));
}

TEST_F(Texte, TextOutOperatorsRotationAndPosition) {
    double xApres = 0, yApres = 0;
    const QString f = document(QStringLiteral("texte.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetMargins(10, 10);
        pdf.PDFTextOut(QStringLiteral("a(b)c"), 100, 200);  // no font set yet: size 10
        xApres = pdf.PDFGetX();
        yApres = pdf.PDFGetY();
        pdf.PDFSetFont(0, 8);
        pdf.PDFSetRotation(30);
        pdf.PDFTextOut(QStringLiteral("tourne"), 100, 300);
        pdf.PDFTextOut(QStringLiteral("droit"), 100, 400);
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    const QByteArray c = contenu(f);
    EXPECT_EQ(lignesEntre(c, "%DEBUT_TEXT/%", "%FIN_TEXT/%"),
              (QStringList{"BT", "110.00 642.00 Td", "/F1 10.00 Tf", "(a\\(b\\)c) Tj", "ET", "Q"}));
    EXPECT_TRUE(c.startsWith("q 0 g \r\n%DEBUT_TEXT/%"));
    EXPECT_TRUE(c.contains("BT\r\n0.86602 0.50000 -0.50000 0.86602 100.00 542.00 Tm\r\n/F10 8.00 Tf\r\n(tourne) Tj"));
    EXPECT_TRUE(c.contains("BT\r\n110.00 442.00 Td\r\n/F10 8.00 Tf\r\n(droit) Tj"));
    // x moves on by the text's width (Arial-Bold 10 pt: a 556, ( 333, b 611, ) 333, c 556), y by the size.
    EXPECT_EQ(xApres, 124);
    EXPECT_EQ(yApres, 210);
}

TEST_F(Texte, JustifiedBorderedFilledCellLines) {
    const QString texte = QStringLiteral("abcd ").repeated(11) + QStringLiteral("abcd");
    QString bordureApres;
    const QString f = document(QStringLiteral("cellule.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(1, 8, 2, 0);  // Courier-Bold, /F3: 4.8 points a character
        pdf.PDFSetLineWidth(0.57);
        pdf.PDFSetBorder(1);
        pdf.PDFSetFill(true);
        pdf.PDFSetAlignement(3);
        pdf.PDFCell(texte, 53, 100, 200, 12);
        bordureApres = pdf.PDFGetBorder();
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    const QStringList l = lignesEntre(contenu(f), "%DEBUT_CELL/%", "%FIN_CELL/%");
    // The inner width is 194 points at any font size: seven words (34 characters of 4.8
    // points) fit, the eighth would run past the cell's right side.
    const QStringList premiere{
        "0 G", "0 g", "0.57 w", QStringLiteral("%1 Tw").arg(KelvoPDF::PDFFormatNumber((200 - 7 * 3 - 34 * 4.8) / 6, 3)),
        "50.00 742.00 200.00 -12.00 re f\r50.00 742.00 m 50.00 730.00 l S\r50.00 742.00 m 250.00 742.00 l S \r"
        "250.00 742.00 m 250.00 730.00 l S \r",
        "q 0 g ", "BT", "/F3 8 Tf", "56.00 733.60 Td", "(" + QStringLiteral("abcd ").repeated(6) + "abcd) Tj", "ET", "Q"};
    ASSERT_EQ(l.size(), 25);
    EXPECT_EQ(l.mid(0, 12), premiere);
    // Last line: sides and bottom, justified as well; then the word spacing is reset.
    EXPECT_EQ(l[16], QStringLiteral("50.00 730.00 200.00 -12.00 re f\r50.00 730.00 m 50.00 718.00 l S\r"
                                    "250.00 730.00 m 250.00 718.00 l S \r50.00 718.00 m 250.00 718.00 l S \r"));
    EXPECT_EQ(l[15], QStringLiteral("%1 Tw").arg(KelvoPDF::PDFFormatNumber((200 - 5 * 3 - 24 * 4.8) / 4, 3)));
    EXPECT_EQ(l[21], QStringLiteral("(abcd abcd abcd abcd abcd) Tj"));
    EXPECT_EQ(l.mid(24), (QStringList{"0 Tw"}));
    EXPECT_EQ(bordureApres, QStringLiteral("0"));
    // The words of the squeezed first line touch each other: compare without blanks.
    EXPECT_EQ(texteDe(f).remove(QRegularExpression(QStringLiteral("\\s"))).toStdString(),
              QString(texte).remove(QLatin1Char(' ')).toStdString());
}

TEST_F(Texte, BorderCodesAndSingleLineCells) {
    struct Cas {
        int valeur;
        const char* code;
    };
    const Cas cas[] = {{0, "0"}, {1, "1"}, {2, "T"}, {3, "B"}, {4, "L"}, {5, "R"}, {45, "LR"}, {2345, "LRTB"}, {23, "TB"}, {10, ""}, {6, ""}};
    KelvoPDF essai;
    for (const Cas& c : cas) {
        essai.PDFSetBorder(c.valeur);
        EXPECT_EQ(essai.PDFGetBorder(), QString::fromLatin1(c.code)) << c.valeur;
    }
    const QString f = document(QStringLiteral("bords.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, 10);
        pdf.PDFSetBorder(3);
        pdf.PDFCell(QStringLiteral("bas"), 103, 100, 100, 20);
        pdf.PDFCell(QStringLiteral("sans bord"), 103, 200, 100, 20);  // the border was reset to "0"
        pdf.PDFSetBorder(10);
        pdf.PDFCell(QStringLiteral("vide"), 103, 300, 100, 20);
    });
    const QByteArray c = contenu(f);
    const QStringList bas = lignesEntre(c, "%DEBUT_CELL/%", "%FIN_CELL/%");
    EXPECT_EQ(bas.mid(0, 4), (QStringList{"0 G", "0 g", "0.57 w", "100.00 722.00 m 200.00 722.00 l S \r"}));
    const QStringList sansBord = lignesEntre(c, "%DEBUT_CELL/%", "%FIN_CELL/%", c.indexOf("(bas)"));
    EXPECT_EQ(sansBord.mid(0, 3), (QStringList{"0 G", "0 g", "q 0 g "}));
    const QStringList vide = lignesEntre(c, "%DEBUT_CELL/%", "%FIN_CELL/%", c.indexOf("(sans bord)"));
    EXPECT_EQ(vide.mid(0, 4), (QStringList{"0 G", "0 g", "0.57 w", "q 0 g "}));
    EXPECT_EQ(defautsQpdf(f), QString());
}

TEST_F(Texte, AlignmentOffsets) {
    // "abc" in Helvetica 10 pt: 556 + 556 + 500 = 16.12 points, rounded 16.
    struct Cas {
        int alignement;
        const char* td;
        const char* lu;
    };
    const Cas cas[] = {{1, "56.00", "Left"}, {0, "92.00", "Center"}, {2, "131.00", "Right"}, {3, "56.00", "Left"}};
    for (const Cas& a : cas) {
        QString lu;
        const QString f = document(QStringLiteral("align%1.pdf").arg(a.alignement), [&](KelvoPDF& pdf) {
            pdf.PDFSetFont(0, 10);
            pdf.PDFSetAlignement(a.alignement);
            lu = pdf.PDFGetAlignement();
            pdf.PDFCell(QStringLiteral("abc"), 53, 100, 100, 20);
        });
        EXPECT_EQ(lu, QString::fromLatin1(a.lu));
        EXPECT_TRUE(contenu(f).contains(QByteArray(a.td) + " 729.00 Td\r\n(abc) Tj")) << a.alignement << contenu(f).constData();
    }
    KelvoPDF pdf;
    pdf.PDFSetAlignement(9);
    EXPECT_EQ(pdf.PDFGetAlignement(), QStringLiteral("Left"));
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, QStringLiteral("Alignment - Kordavin"));
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Invalid alignment set. : 9.\r\nUsing left alignment."));
}

TEST_F(Texte, WrappingAlwaysEndsAndKeepsEveryCharacter) {
    QString longue;
    for (int i = 0; longue.size() < 10000; ++i) longue += QStringLiteral("mot%1 ").arg(i);
    longue = longue.left(10000).trimmed();
    const QString mot = QStringLiteral("Hexaméthylènetétramine").repeated(10);
    struct Cas {
        QString texte;
        double largeur;
    };
    const Cas cas[] = {
        {mot, 100},            // a word longer than the cell is cut without a hyphen
        {QString(), 100},      // an empty text draws one empty line
        {longue, 300},         // 10,000 characters
        {QStringLiteral("WWW MMM"), 4},  // narrower than one character: one character a line
        {QStringLiteral("ligne un\r\nligne deux\nligne trois"), 300},
    };
    int n = 0;
    for (const Cas& c : cas) {
        QStringList affiches;
        const QString f = document(QStringLiteral("wrap%1.pdf").arg(n++), [&](KelvoPDF& pdf) {
            pdf.PDFSetFont(0, 9);
            pdf.PDFSetBorder(1);
            pdf.PDFCell(c.texte, 40, 40, c.largeur, 11);
        });
        EXPECT_EQ(defautsQpdf(f), QString());
        affiches = textesAffiches(contenu(f));
        ASSERT_FALSE(affiches.isEmpty());
        QString attendu = c.texte;
        attendu.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        EXPECT_EQ(affiches.join(QString()).remove(QLatin1Char(' ')), attendu) << n;
        for (const QString& a : affiches) EXPECT_FALSE(a.contains(QLatin1Char('\n')));
    }
}

TEST_F(Texte, TextAfterACellAndUnderlinedLinks) {
    const QString f = document(QStringLiteral("liens.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, 10);
        pdf.PDFCell(QStringLiteral("case"), 53, 100, 100, 20);
        pdf.PDFTextOut(QStringLiteral("suite"));  // continues at the right edge and bottom of the cell
        pdf.PDFLink(50, 300, QStringLiteral("Agence"), QStringLiteral("https://echa.europa.eu/fr/(x)"));
        pdf.PDFLink(50, 330, QStringLiteral("https://example.org"));
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    const QByteArray d = lireOctets(f);
    const QByteArray c = contenu(f);
    EXPECT_TRUE(c.contains("BT\r\n151.00 722.00 Td\r\n/F10 10.00 Tf\r\n(suite) Tj")) << c.constData();
    // The link text is underlined: a rectangle after the text.
    const QStringList lien = lignesEntre(c, "%DEBUT_LINK/%", "%FIN_LINK/%");
    ASSERT_GE(lien.size(), 8);
    EXPECT_TRUE(lien[7].endsWith(QLatin1String(" re f"))) << lien.join('|').toStdString();
    // Areas: Agence is 33.91 points wide in Helvetica 10 (floor 33), 10 high.
    EXPECT_TRUE(d.contains("/Annots [<</Type /Annot /Subtype /Link /Rect [50 542 83 532] /Border [0 0 0] /A <</S /URI "
                           "/URI (https://echa.europa.eu/fr/\\(x\\))>>>>\r\n<</Type /Annot /Subtype /Link /Rect [50 512 "))
        << d.constData();
    EXPECT_TRUE(d.contains("/URI (https://example.org)>>>>\r\n]\r\n/Contents 2 0 R"));
    const QString lu = texteDe(f);
    EXPECT_TRUE(lu.contains(QStringLiteral("Agence")));
    const ResultatOutil r = executer(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), f});
    if (r.code == 0) EXPECT_TRUE(r.sortie.contains(QStringLiteral("https://echa.europa.eu/fr/(x)"))) << r.sortie.toStdString();
}

TEST_F(Texte, UnderlinedCellAndText) {
    bool apres = true;
    const QString f = document(QStringLiteral("souligne.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, 10, 0, 3);
        pdf.PDFCell(QStringLiteral("abc"), 53, 100, 100, 20);
        apres = pdf.PDFUnderlined();
        pdf.PDFSetFont(0, 10, 0, 3);
        pdf.PDFTextOut(QStringLiteral("a b"), 100, 300);
    });
    EXPECT_FALSE(apres);
    const QByteArray c = contenu(f);
    // "abc" is 16.12 points wide; the rectangle starts at the text, 3 points under the baseline.
    EXPECT_TRUE(c.contains("q 0 g \r\n56.00 726.00 13.12 -0.03 re f\r\nBT\r\n")) << c.constData();
    // Free text, 2 points under the baseline less the height of "up": one blank (2.78) counted
    // twice, as the width of the blanks and within the text.
    EXPECT_TRUE(c.contains("ET\r\n101.00 540.11 16.68 -0.03 re f\r\nQ\r\n")) << c.constData();
    EXPECT_EQ(defautsQpdf(f), QString());
}

// The bytes of the cell lines stay the same, whatever road writes them: every alignment,
// border, fill, line width, underline, colour and character kind (escaped signs, accents, a
// sign Windows-1252 cannot hold, line breaks), at positions whose numbers round either way.
TEST_F(Texte, CellLinesKeepTheirBytes) {
    const QString f = document(QStringLiteral("octets.pdf"), [&](KelvoPDF& pdf) {
        const QString textes[] = {QStringLiteral("Sécurité (a\\b) [x] ) ( € œ Ω fin"),
                                  QStringLiteral("mot ").repeated(40) + QStringLiteral("\r\nligne\nsuite\r"),
                                  QStringLiteral("Ununmotbeaucouptroplongpourlacelluleetsansaucunblancdedans"), QString()};
        const int bordures[] = {0, 1, 3, 45, 2345, 23};
        int n = 0;
        for (int alignement = 0; alignement < 4; ++alignement)
            for (int b = 0; b < 6; ++b) {
                pdf.PDFSetFont(n % 3, 7 + n % 5, n % 4, n % 7 == 0 ? 3 : 0);
                pdf.PDFSetAlignement(alignement);
                pdf.PDFSetBorder(bordures[b]);
                pdf.PDFSetFill(n % 2 == 1);
                pdf.PDFSetLineWidth(0.1 + 0.333 * (n % 4));
                pdf.PDFSetTextColor(n * 40503 % 16777216);
                pdf.PDFSetLineColor(n * 7919 % 16777216);
                pdf.PDFSetDrawColor(n * 104729 % 16777216);
                pdf.PDFCell(textes[n % 4], 10.005 + n * 0.125, 20 + n * 31.115, 50 + n * 7.3333, 9.995);
                ++n;
            }
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    EXPECT_EQ(QCryptographicHash::hash(lireOctets(f), QCryptographicHash::Sha256).toHex(),
              QByteArray("2b4bc4a0e3d295217752c483f18324e80640c2504708c57f4c214a923bf8af79"));
}

// The same for free text: positions whose numbers round either way, rotation, underline,
// colours, escaped signs, accents and a sign Windows-1252 cannot hold.
TEST_F(Texte, FreeTextKeepsItsBytes) {
    const QString f = document(QStringLiteral("octets-texte.pdf"), [&](KelvoPDF& pdf) {
        const QString textes[] = {QStringLiteral("Sécurité (a\\b) [x] ) ( € œ Ω fin"), QStringLiteral("H350i : peut provoquer"),
                                  QString(), QStringLiteral("((()))\\")};
        for (int n = 0; n < 24; ++n) {
            pdf.PDFSetFont(n % 3, 6 + n % 7, n % 4, n % 5 == 0 ? 3 : 0);
            pdf.PDFSetTextColor(n * 40503 % 16777216);
            if (n % 6 == 1) pdf.PDFSetRotation(n * 15.5);
            pdf.PDFTextOut(textes[n % 4], n % 8 == 0 ? 0 : 10.005 + n * 20.125, n % 9 == 0 ? 0 : 30 + n * 31.115);
        }
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    EXPECT_EQ(QCryptographicHash::hash(lireOctets(f), QCryptographicHash::Sha256).toHex(),
              QByteArray("44938886fb7e7992230ac36a6d4c7ae6fcc5842bd67ce214249c73e494883efb"));
}

// A cell's line ends before the character that takes the width so far, rounded to whole points
// after each character (halves to even, as CLng rounds), past the cell's inner width: checked
// against that rule at many sizes, with letters whose widths end in half a point at odd sizes
// (Helvetica c, s, v, x, y, z are 500 thousandths), a cell as wide as a huge page, and cells
// narrower than a character.
TEST_F(Texte, CellLinesBreakWhereTheRoundedWidthPassesTheInnerWidth) {
    const QString texte = QStringLiteral("cscsvxyz zyx JJJ c s mot ccccccccccsssssssvvvvvvv yyy, z; x/y-z Sécurité € ")
                              .repeated(4);
    const int tailles[] = {1, 3, 5, 6, 7, 9, 10, 11, 13, 15, 45, 101};
    const double largeurs[] = {2, 20, 37.5, 53, 101.25, 250, 1e12};
    double marge = 0;
    QList<QStringList> attendues;
    const QString f = document(QStringLiteral("coupures.pdf"), [&](KelvoPDF& pdf) {
        marge = pdf.PDFGetCellMargin();
        for (const int taille : tailles)
            for (const double largeur : largeurs) {
                pdf.PDFSetFont(0, taille);
                // The rule, with the widths of the characters in thousandths of a point.
                const double budget = largeur - 2 * marge;
                QStringList lignes;
                qsizetype debut = 0, i = 0, blanc = -1;
                long long cumul = 0;
                while (i < texte.size()) {
                    if (texte[i] == QLatin1Char(' ')) blanc = i;
                    const double mille = pdf.PDFGetStringWidth(QString(texte[i]), QString(), 1000);
                    cumul = CLng(static_cast<double>(cumul) + mille * taille / 1000.0);
                    if (cumul <= budget) {
                        ++i;
                        continue;
                    }
                    if (blanc < 0) {
                        if (i == debut) ++i;
                        lignes << texte.mid(debut, i - debut);
                    } else {
                        lignes << texte.mid(debut, blanc - debut);
                        i = blanc + 1;
                    }
                    debut = i;
                    blanc = -1;
                    cumul = 0;
                }
                lignes << texte.mid(debut);
                attendues << lignes;
                pdf.PDFCell(texte, 10, 10, largeur, 11);
            }
    });
    const QByteArray c = contenu(f);
    qsizetype depuis = 0;
    for (const QStringList& lignes : attendues) {
        const qsizetype a = c.indexOf("%DEBUT_CELL/%", depuis);
        const qsizetype b = c.indexOf("%FIN_CELL/%", a);
        ASSERT_GE(a, 0);
        depuis = b;
        QStringList affiches = textesAffiches(c.mid(a, b - a));
        for (QString& l : affiches) l = decodeCp1252(l.toLatin1());
        EXPECT_EQ(affiches, lignes);
    }
}

// The bytes shown are the Windows-1252 bytes of the text, "?" for what it cannot hold, at
// every kind of character and wherever it falls among runs of eight: ASCII, the C1 controls
// (five of them are bytes of the code page), Latin-1, the signs of 0x80-0x9F, the rest.
TEST_F(Texte, ShownBytesAreTheWindows1252OnesOfEveryKindOfCharacter) {
    const char16_t bornes[] = {0x41, 0x7F, 0x80, 0x81, 0x85, 0x8D, 0x8F, 0x90, 0x9D, 0x9F, 0xA0, 0xE9, 0xFF, 0x100,
                               0x152, 0x178, 0x20AC, 0x2122, 0x3A9, 0xD83D, 0xDE00, 0xFFFF};
    QList<QString> textes;
    for (int decalage = 0; decalage < 9; ++decalage)
        for (const char16_t b : bornes) textes << QStringLiteral("abcdefgh").left(decalage) + QString(QChar(b)) + QStringLiteral("ijklmnopqrstuvw");
    int remplaces = 0, attendus = 0;
    for (const QString& t : textes)
        for (const QChar ch : t) attendus += AscCp1252(ch) < 0 ? 2 : 0;
    const QString f = document(QStringLiteral("cp1252.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, 4);
        for (const QString& t : textes) {
            pdf.PDFTextOut(t, 20, 20);
            pdf.PDFCell(t, 20, 40, 500, 5);
        }
        remplaces = pdf.PDFReplacedChars();
    });
    EXPECT_EQ(remplaces, attendus);
    QList<QByteArray> affiches;
    static const QRegularExpression tj(QStringLiteral("^\\((.*)\\) Tj$"), QRegularExpression::MultilineOption);
    auto it = tj.globalMatch(QString::fromLatin1(contenu(f)).remove(QLatin1Char('\r')));
    while (it.hasNext()) affiches << it.next().captured(1).toLatin1();
    ASSERT_EQ(affiches.size(), 2 * textes.size());
    for (qsizetype i = 0; i < textes.size(); ++i) {
        EXPECT_EQ(affiches[2 * i], encodeCp1252(textes[i])) << i;
        EXPECT_EQ(affiches[2 * i + 1], encodeCp1252(textes[i])) << i;
    }
}

// Characters Windows-1252 cannot hold are counted once each, wherever the cell's lines break
// (in a word cut at the edge, after a line break, at the end), and by free text.
TEST_F(Texte, ReplacedCharactersAreCountedOnceEach) {
    struct Cas {
        QString texte;
        int remplaces;
    };
    const Cas cas[] = {{QStringLiteral("Sécurité € œ"), 0},
                       {QString(60, QChar(0x03A9)), 60},
                       {QStringLiteral("a ≤ b\r\n≥ c \n√ ") + QStringLiteral("mot ").repeated(30) + QStringLiteral("∞"), 4}};
    for (const Cas& k : cas) {
        int cellule = -1, texte = -1;
        document(QStringLiteral("remplaces.pdf"), [&](KelvoPDF& pdf) {
            pdf.PDFSetFont(0, 9);
            pdf.PDFCell(k.texte, 40, 60, 120, 11);
            cellule = pdf.PDFReplacedChars();
            pdf.PDFTextOut(k.texte, 40, 600);
            texte = pdf.PDFReplacedChars();
        });
        EXPECT_EQ(cellule, k.remplaces) << k.texte.toStdString();
        EXPECT_EQ(texte, 2 * k.remplaces) << k.texte.toStdString();
    }
}

// Numbers appended to the bytes are written as QString::number writes them: rounding either
// way and at ties, negative zero, tiny negatives, large and non-finite values.
TEST(NombresPdf, AppendedNumbersAreWrittenAsTheFormattedOnes) {
    std::vector<double> valeurs = {0.0, -0.0, 0.005, 0.015, 0.025, 1.005, 2.675, -0.001, -0.004999, -0.005, 742.0,
                                   1e15, 123456789012345678.0, 1e300, -1e300, 5e-324, 0.125, 0.375, 1.0 / 3.0,
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 alea(2024);
    std::uniform_real_distribution<double> page(-2000, 2000);
    for (int i = 0; i < 20000; ++i) valeurs.push_back(i % 2 ? page(alea) : std::round(page(alea) * 1000) / 1000);
    for (const double v : valeurs)
        for (int decimales : {-1, 0, 2, 3}) {
            QByteArray octets("x");
            KelvoPDF::PDFAppendNumber(octets, v, decimales);
            ASSERT_EQ(octets.mid(1), KelvoPDF::PDFFormatNumber(v, decimales).toLatin1()) << v << " " << decimales;
        }
}

// The same at every precision up to 7 decimals, near the ends of the page's range (10^9, tiny
// values), at ties of every precision (halves of the last digit that a double holds exactly),
// and for the numbers written into a line by LignePDF and nombrePDF.
TEST(NombresPdf, NumbersOfEveryPrecisionAreWrittenAsTheFormattedOnes) {
    std::vector<double> valeurs = {999999999.994, 999999999.996, -999999999.9999, 1e9, 1e-9, -3e-7, 2.5e-7, 0.5, 1.5, 2.5,
                                   -0.5, 0.25, 0.0625, 1.0 / 1024, 4503599627370495.5, 0.1 + 0.2, 5e-5, 0.00005};
    std::mt19937_64 alea(7);
    std::uniform_real_distribution<double> large(-1.1e9, 1.1e9), petit(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        valeurs.push_back(large(alea));
        valeurs.push_back(petit(alea) * std::pow(10.0, -(i % 12)));
        valeurs.push_back(std::ldexp(std::round(std::ldexp(petit(alea), 8 + i % 12)), -(i % 12)));  // exact binary fractions
    }
    for (const double v : valeurs)
        for (int decimales = 0; decimales <= 7; ++decimales) {
            const QByteArray attendu = KelvoPDF::PDFFormatNumber(v == 0 ? 0.0 : v, decimales).toLatin1();
            QByteArray octets("x");
            KelvoPDF::PDFAppendNumber(octets, v, decimales);
            ASSERT_EQ(octets.mid(1), attendu) << v << " " << decimales;
            ASSERT_EQ(QByteArray::fromStdString(nombrePDF(v, decimales)), attendu) << v << " " << decimales;
            QByteArray ligne("x");
            LignePDF(ligne).nombre(v, decimales) << ' ';
            ASSERT_EQ(ligne, "x" + attendu + " ") << v << " " << decimales;
        }
}

// A tab kept in a text is laid out as a blank: drawn as one, measured as one, and a cell's line
// may end at it as at a blank. It never vanishes, so the words on either side stay apart.
TEST_F(Texte, ATabIsDrawnAndMeasuredAsABlank) {
    double avecTab = 0, avecBlanc = 0;
    const QString f = document(QStringLiteral("tabulations.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, 10);
        avecTab = pdf.PDFGetStringWidth(QStringLiteral("mi\tlieu"));
        avecBlanc = pdf.PDFGetStringWidth(QStringLiteral("mi lieu"));
        pdf.PDFTextOut(QStringLiteral("Stockage au mi\tlieu sec."), 40, 60);
        pdf.PDFSetBorder(1);
        pdf.PDFCell(QStringLiteral("Rouge\tSable T"), 40, 100, 200, 11);
        // Too narrow for both words: the line ends at the tab.
        pdf.PDFCell(QStringLiteral("aaaa\tbbbb"), 40, 140, 40, 11);
        // A tab alone in a cell narrower than a character (a case the property shrank to): as a
        // blank there, it ends the first line and is not drawn.
        pdf.PDFSetFont(0, 4);
        pdf.PDFCell(QStringLiteral("\t"), 40, 180, 2, 11);
    });
    EXPECT_EQ(defautsQpdf(f), QString());
    EXPECT_DOUBLE_EQ(avecTab, avecBlanc);
    const QStringList affiches = textesAffiches(contenu(f));
    EXPECT_EQ(affiches, (QStringList{QStringLiteral("Stockage au mi lieu sec."), QStringLiteral("Rouge Sable T"),
                                     QStringLiteral("aaaa"), QStringLiteral("bbbb"), QString(), QString()}));
    const QString lu = texteDe(f);
    EXPECT_TRUE(lu.contains(QStringLiteral("mi lieu"))) << lu.toStdString();
    EXPECT_TRUE(lu.contains(QStringLiteral("Rouge Sable T"))) << lu.toStdString();
    EXPECT_FALSE(lu.contains(QStringLiteral("milieu"))) << lu.toStdString();
}

// Texts of words, blanks and tabs, drawn as free text and in cells of every width: no shown
// string holds a tab, free text shows every tab as a blank, and in a cell each word of the text
// (what stands between blanks, tabs and line breaks) is shown as whole pieces of its own, in
// order: a word may be cut where it is wider than the cell, never joined to its neighbour.
PROPRIETE_F(TexteProprietes, Texte, UnTabNeJointJamaisDeuxMots, 60, 2000) {
    const auto morceau = rc::gen::element<std::string>("a", "W", "mot", "\t", "\t\t", " ", "\r\n", "i");
    const auto pieces = *rc::gen::container<std::vector<std::string>>(morceau);
    QString texte;
    for (const std::string& p : pieces) texte += QString::fromLatin1(p);
    const double largeur = *rc::gen::inRange(2, 300);
    const int taille = *rc::gen::inRange(4, 14);
    const QString f = document(QStringLiteral("tab-propriete.pdf"), [&](KelvoPDF& pdf) {
        pdf.PDFSetFont(0, taille);
        QString uneLigne = texte;
        uneLigne.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        pdf.PDFTextOut(uneLigne, 20, 20);
        pdf.PDFCell(texte, 20, 60, largeur, 11);
    });
    QStringList affiches = textesAffiches(contenu(f));
    RC_ASSERT(!affiches.isEmpty());
    for (const QString& a : affiches) RC_ASSERT(!a.contains(QLatin1Char('\t')));
    QString libre = texte;
    libre.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    libre.replace(QLatin1Char('\t'), QLatin1Char(' '));
    RC_ASSERT(affiches.takeFirst() == libre);
    static const QRegularExpression separateurs(QStringLiteral("[ \t\r\n]+"));
    const QStringList mots = texte.split(separateurs, Qt::SkipEmptyParts);
    QStringList montres;
    for (const QString& a : affiches) montres += a.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype k = 0;
    for (const QString& mot : mots) {
        QString fait;
        while (fait.size() < mot.size() && k < montres.size()) fait += montres[k++];
        RC_ASSERT(fait == mot);
    }
    RC_ASSERT(k == montres.size());
}

// A tab is measured and laid out as a blank on the data sheet, in every font and size: over
// generated texts of words, blanks, tabs and line breaks, its width is that of the same text
// with each tab replaced by a blank (that other text measured by the same call: the expected
// width never comes from the tab's own handling), wider than the text without its tabs, and a
// cell of any width shows it as it shows that other text.
PROPRIETE_F(TexteProprietes, Texte, UneTabulationSeMesureCommeUnBlanc, 40, 2000) {
    const auto morceau = rc::gen::element<std::string>("a", "W", "mot", "\t", "\t\t", " ", "\r\n", "i", ".");
    const auto pieces = *rc::gen::container<std::vector<std::string>>(*rc::gen::inRange(1, 9), morceau);
    QString texte;
    for (const std::string& p : pieces) texte += QString::fromLatin1(p);
    QString blancs = texte;
    blancs.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QString sans = texte;
    sans.remove(QLatin1Char('\t'));
    const int police = *rc::gen::inRange(0, 4);
    const int taille = *rc::gen::inRange(4, 14);
    const double largeur = *rc::gen::inRange(2, 300);
    double avecTab = 0, avecBlanc = 0, sansTab = 0;
    const auto cellule = [&](const QString& nom, const QString& t, double* mesure) {
        return textesAffiches(contenu(document(nom, [&](KelvoPDF& pdf) {
            pdf.PDFSetFont(police, taille);
            if (mesure) *mesure = pdf.PDFGetStringWidth(QString(t).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
            pdf.PDFCell(t, 20, 60, largeur, 11);
        })));
    };
    const QStringList montresTab = cellule(QStringLiteral("tab.pdf"), texte, &avecTab);
    const QStringList montresBlanc = cellule(QStringLiteral("blanc.pdf"), blancs, &avecBlanc);
    cellule(QStringLiteral("sans.pdf"), sans, &sansTab);
    RC_ASSERT(avecTab == avecBlanc);
    if (texte.contains(QLatin1Char('\t'))) RC_ASSERT(avecTab > sansTab);
    RC_ASSERT(montresTab == montresBlanc);
}
