// Every symbology drawn as the label's barcode picture and read back with zxing-cpp: what is
// read must be what was typed, upright and turned; a refused text draws no bars.

#include "DecodageZXing.h"

#include "label_render/Code_Barre.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <QDir>

using ZXing::BarcodeFormat;

namespace {

// Saves the picture under the test's output folder, for a person to look at.
void garder(const QImage& image, const QString& nom)
{
    const QString dossier = QDir::currentPath() + QStringLiteral("/images_codes_barres/");
    // QImage::save creates no folders, and mkpath also succeeds when the folder is already there.
    // Neither result is checked, so a picture that cannot be written fails no test.
    QDir().mkpath(dossier);
    image.save(dossier + nom + QStringLiteral(".png"));
}

}  // namespace

TEST(CodeBarreDecodage, LinearSymbologiesReadBackAsTyped)
{
    struct Cas {
        int type;
        QString texte;
        // Differs from texte for the EAN types, where drawing adds the check digit. For
        // 400638133393 the digits weighted 1, 3, 1, 3 and so on sum to 89, so 1 completes the next
        // ten and the scanner reads 4006381333931.
        QString lu;  // what a scanner must read
    };
    QString ascii;
    // Space to tilde, 95 characters in one symbol.
    for (int c = 32; c <= 126; ++c)
        ascii += QChar(c);
    const Cas cas[] = {
        // Every leading digit, hence every parity row of EAN-13.
        {kEAN13, QStringLiteral("400638133393"), QStringLiteral("4006381333931")},
        {kEAN13, QStringLiteral("012345678901"), QStringLiteral("0123456789012")},
        {kEAN13, QStringLiteral("123456789012"), QStringLiteral("1234567890128")},
        {kEAN13, QStringLiteral("234567890123"), QStringLiteral("2345678901234")},
        {kEAN13, QStringLiteral("345678901234"), QStringLiteral("3456789012340")},
        {kEAN13, QStringLiteral("590123412345"), QStringLiteral("5901234123457")},
        {kEAN13, QStringLiteral("600000000000"), QStringLiteral("6000000000004")},
        {kEAN13, QStringLiteral("789012345678"), QStringLiteral("7890123456784")},
        {kEAN13, QStringLiteral("890123456789"), QStringLiteral("8901234567890")},
        {kEAN13, QStringLiteral("999999999999"), QStringLiteral("9999999999994")},
        {kEAN8, QStringLiteral("9638507"), QStringLiteral("96385074")},
        {kEAN8, QStringLiteral("0000000"), QStringLiteral("00000000")},
        {kEAN8, QStringLiteral("5512345"), QStringLiteral("55123457")},
        // Code 128: set C from the start, B, switches both ways, odd digits, the whole set B.
        {kCode128, QStringLiteral("123456"), QStringLiteral("123456")},
        {kCode128, QStringLiteral("AB12"), QStringLiteral("AB12")},
        {kCode128, QStringLiteral("12345"), QStringLiteral("12345")},
        {kCode128, QStringLiteral("ABC123456"), QStringLiteral("ABC123456")},
        {kCode128, QStringLiteral("A1234B"), QStringLiteral("A1234B")},
        {kCode128, QStringLiteral("AB12345"), QStringLiteral("AB12345")},
        {kCode128, QStringLiteral("AB1234567"), QStringLiteral("AB1234567")},
        {kCode128, QStringLiteral("AB1234"), QStringLiteral("AB1234")},
        {kCode128, QStringLiteral("9596979899x"), QStringLiteral("9596979899x")},
        {kCode128, QStringLiteral("x"), QStringLiteral("x")},
        {kCode128, ascii, ascii},
        {kCode39, QStringLiteral("ABC-12"), QStringLiteral("ABC-12")},
        {kCode39, QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%"),
         QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%")},
        {kCode39, QStringLiteral("7"), QStringLiteral("7")},
        {kCode2de5, QStringLiteral("123456"), QStringLiteral("123456")},
        {kCode2de5, QStringLiteral("94959697"), QStringLiteral("94959697")},
        {kCode2de5, QStringLiteral("0123456789012345"), QStringLiteral("0123456789012345")},
    };
    for (const Cas& c : cas) {
        // This texte is the flag for printing the text with the bars and hides nothing of c.texte,
        // the encoded text. Both drawings must decode, since the printed text can change the size
        // of the picture.
        for (bool texte : {false, true}) {
            DonneesCodeBarre d = donneesPour(c.type, c.texte);
            // The flags are indexed by symbology (Code 39 uses slot 1, interleaved 2 of 5 slot 2),
            // so filling them all spares the loop from knowing which slot c.type reads.
            d.afficherTexte.fill(texte);
            const ResultatCodeBarre r = Dessiner_Code_Barre(d);
            // Without bars there is nothing to decode, so this stops the whole test, including the
            // cases that follow.
            ASSERT_TRUE(r.image.barres) << c.texte.toStdString();
            const Lecture l = Decoder(r.image.image, formatDe(c.type));
            EXPECT_TRUE(l.lu) << c.type << " " << c.texte.toStdString();
            EXPECT_EQ(l.texte, c.lu) << c.type << " " << c.texte.toStdString();
        }
    }
}

TEST(CodeBarreDecodage, PDF417ReadsBackTextBytesAndNumbersAtEveryLevel)
{
    QString octets;
    // Windows-1252 leaves 81, 8D, 8F, 90 and 9D (hexadecimal) unassigned. Without these five the
    // upper half gives at most 123 characters, which PDF417 can carry only as bytes.
    for (int b = 128; b < 256; ++b)
        if (representable(Chr(b)) && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            octets += Chr(b);
    // Digits, letters and accented characters come before, after and between one another, so the
    // encoder has to change compaction inside a symbol and the reader has to follow each change.
    const QString textes[] = {
        QStringLiteral("ABC"),
        QStringLiteral("Hello"),
        QStringLiteral("abc 123"),
        QStringLiteral("1234567890123"),
        QStringLiteral("Acétone, éthanol à 96 % ; ß, ç, œ, € 12,50 — ĳ? non: Ÿ"),
        QStringLiteral("Ligne 1\r\nLigne 2\tfin; <tags> @[x]_`~!\"|*(){}'?"),
        QStringLiteral("UN 1090 ACETONE 3 II (D/E) 67-64-1 200-662-2 606-001-00-8 H225 H319 H336 EUH066"),
        QStringLiteral("é1é"),
        QStringLiteral("é"),
        QStringLiteral("12345678901234é"),
        QStringLiteral("é12345678901234"),
        QStringLiteral("ABCé"),
        QStringLiteral("éABC"),
        QStringLiteral("ab é 12345678 ÉÈ x"),
        QStringLiteral("A1B22C333D4444E55555F666666G7777777H88888888"),
        QString(300, u'x'),
        octets,
    };
    for (const QString& t : textes) {
        if (!representable(t))
            continue;  // the "ĳ" line stands for refused text; see PDF417Encodeur
        // Level -1 leaves the choice to the encoder. Levels 0 to 8 are those of PDF417, where
        // level n adds 2^(n+1) correction codewords: 2 at level 0, 512 at level 8.
        for (int niveau = -1; niveau <= 8; ++niveau) {
            DonneesCodeBarre d = donneesPour(kPDF417, t);
            d.niveau = niveau;
            const ResultatCodeBarre r = Dessiner_Code_Barre(d);
            // An empty chaine means the text was refused at this level. That is accepted only with
            // code 2 or 3, and there is then no symbol to decode.
            if (r.chaine.isEmpty()) {
                EXPECT_TRUE(r.codePDF == 2 || r.codePDF == 3) << niveau << " " << t.size();
                continue;
            }
            const Lecture l = Decoder(r.image.image, BarcodeFormat::PDF417);
            EXPECT_TRUE(l.lu) << "level " << niveau << ": " << t.toStdString();
            // The bytes are compared rather than the text, so the result does not depend on the
            // character set the reader assumes for codes above 127.
            EXPECT_EQ(l.octets, encodeCp1252(t)) << "level " << niveau << ": " << t.toStdString();
        }
    }
}

TEST(CodeBarreDecodage, PDF417ColumnsAsked)
{
    const QString t = QStringLiteral("Kordavin : étiquette SGH n° 000123, lot 2026-12-12");
    // 1 and 30 are the limits of PDF417. A single column has at most 90 rows to hold everything,
    // while 30 columns with the minimum of three rows already make 90 codewords, which a short
    // text has to be padded to fill.
    for (int colonnes : {1, 2, 5, 13, 30}) {
        DonneesCodeBarre d = donneesPour(kPDF417, t);
        d.colonnes = colonnes;
        const ResultatCodeBarre r = Dessiner_Code_Barre(d);
        // The count asked for must be kept as it is: a symbol with another number of columns could
        // still decode and hide the difference.
        ASSERT_EQ(r.colonnes, colonnes);
        const Lecture l = Decoder(r.image.image, BarcodeFormat::PDF417);
        EXPECT_EQ(l.octets, encodeCp1252(t)) << colonnes;
    }
}

TEST(CodeBarreDecodage, TurnedPicturesReadBack)
{
    const std::pair<int, QString> cas[] = {
        {kEAN13, QStringLiteral("400638133393")}, {kEAN8, QStringLiteral("9638507")},
        {kCode128, QStringLiteral("ABC123456")},   {kCode39, QStringLiteral("ABC-12")},
        {kCode2de5, QStringLiteral("123456")},     {kPDF417, QStringLiteral("Acétone 67-64-1")},
    };
    for (const auto& [type, texte] : cas) {
        DonneesCodeBarre d = donneesPour(type, texte);
        d.afficherTexte.fill(true);
        const ResultatCodeBarre r = Dessiner_Code_Barre(d);
        // The upright reading is the reference for the turned ones. The typed text would not do,
        // because an EAN reading also holds the check digit.
        const Lecture droit = Decoder(r.image.image, formatDe(type));
        // If the upright picture gave nothing, a turned one that also gave nothing would compare
        // equal and the test would prove nothing.
        ASSERT_TRUE(droit.lu) << type;
        for (int angle : {90, 180, 270}) {
            const ImageCodeBarre tournee = Rotation_Image(r.image, angle);
            const Lecture l = Decoder(tournee.image, formatDe(type));
            EXPECT_EQ(l.octets, droit.octets) << type << " at " << angle;
            if (type == kPDF417 && angle == 90)
                garder(tournee.image, QStringLiteral("pdf417_90"));
        }
        // The names carry the type number, so the six types give six files, and a later run
        // replaces them.
        garder(r.image.image, QStringLiteral("type_%1").arg(type));
    }
}

TEST(CodeBarreDecodage, RefusedTextsDrawNoBars)
{
    // One rule is broken in each case: length, a letter, mask prompts, a check digit typed with
    // the EAN-8, a character outside the set, an odd count of digits, an empty text, too much
    // data. For the last, PDF417 packs two capitals into a codeword, so 1900 need 950 while a
    // symbol holds at most 928.
    const std::pair<int, QString> cas[] = {
        {kEAN13, QStringLiteral("40063813339")}, {kEAN13, QStringLiteral("40063813339A")},
        {kEAN13, QStringLiteral("_________123")}, {kEAN8, QStringLiteral("96385074")},
        {kCode128, QStringLiteral("Acétone")},   {kCode128, QStringLiteral("A") + QChar(203)},
        {kCode39, QStringLiteral("abc")},        {kCode2de5, QStringLiteral("123")},
        {kPDF417, QString()},                    {kPDF417, QString(1900, u'A')},
    };
    for (const auto& [type, texte] : cas) {
        // A refused text still gives a picture, so it is tried with the text shown as well as
        // hidden.
        for (bool avecTexte : {false, true}) {
            DonneesCodeBarre d = donneesPour(type, texte);
            d.afficherTexte.fill(avecTexte);
            const ResultatCodeBarre r = Dessiner_Code_Barre(d);
            // A refusal shows in three places that must agree: no encoded string, no bars and no
            // completed EAN. Only the first 20 characters go into the message, as one text has
            // 1900.
            EXPECT_TRUE(r.chaine.isEmpty()) << type << " " << texte.left(20).toStdString();
            EXPECT_FALSE(r.image.barres);
            EXPECT_TRUE(r.eanComplet.isEmpty());
            // Nothing that any reader would take for a barcode.
            const Lecture l = Decoder(r.image.image, ZXing::BarcodeFormat::Any);
            EXPECT_FALSE(l.lu) << type << " " << texte.left(20).toStdString();
        }
    }
}

// The slider "Hauteur du code-barres :" runs from 6 to 90 points and sets the module width and
// the bar height: every symbology must still read at both ends, with and without the text.
TEST(CodeBarreDecodage, ReadableAtBothEndsOfTheHeightSlider)
{
    const std::pair<int, QString> cas[] = {
        {kEAN13, QStringLiteral("590123412345")}, {kEAN8, QStringLiteral("5512345")},
        {kCode128, QStringLiteral("Lot 2026/12 b")},      {kCode128, QStringLiteral("LOT-123456789")},
        {kCode39, QStringLiteral("UN 1090")},
        {kCode2de5, QStringLiteral("00123456")},          {kPDF417, QStringLiteral("Acétone 67-64-1 H225")},
    };
    for (const auto& [type, texte] : cas) {
        for (int hauteur : {6, 90}) {
            DonneesCodeBarre d = donneesPour(type, texte);
            d.hauteur = hauteur;
            // The sizes are crossed on purpose: the lowest bars get the largest text, which can be
            // wider than they are, and the highest bars get the smallest.
            d.hauteurTexte = hauteur == 6 ? 28 : 6;
            d.afficherTexte.fill(true);
            const ResultatCodeBarre r = Dessiner_Code_Barre(d);
            ASSERT_TRUE(r.image.barres) << type << " " << texte.toStdString();
            const Lecture l = Decoder(r.image.image, formatDe(type));
            EXPECT_TRUE(l.lu) << type << " at " << hauteur << " points";
            // eanComplet is filled for the EAN types only, so 5512345 is expected back as 55123457
            // and the other texts as typed.
            const QString attendu = r.eanComplet.isEmpty() ? texte : r.eanComplet;
            EXPECT_EQ(l.texte, attendu) << type << " at " << hauteur << " points";
            for (int angle : {90, 270})
                EXPECT_EQ(Decoder(Rotation_Image(r.image, angle).image, formatDe(type)).texte, attendu)
                    << type << " at " << hauteur << " points, " << angle;
        }
    }
}
