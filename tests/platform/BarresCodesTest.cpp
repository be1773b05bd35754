// The bar renderer: module counts of each symbology as its standard gives them, and strings
// that are not well formed give no bars at all rather than a wrong barcode.

#include "label_render/Code_Barre.h"
#include "platform/BarresCodes.h"

#include <gtest/gtest.h>

TEST(BarresCodes, ModuleCountsFollowTheStandards)
{
    QString ean13 = QStringLiteral("400638133393");
    QString ean8 = QStringLiteral("9638507");
    // The PDF417 case passes this colonnes, so the 5 here and the 17 * 5 expected below must
    // change together.
    int niveau = -1, colonnes = 5, code = 0;
    struct Cas {
        Symbologie s;
        QString chaine;
        int modules;  // bars and spaces, quiet zones apart
        int calme;    // quiet zone on the left
    };
    // How the sums come out: EAN13 is 3 + 42 + 5 + 42 + 3. "123456" packs into three digit pairs,
    // so start, pairs and check make 5 symbols of 11 before the 13 of the stop. Code 39 frames A
    // with two stars: 3 characters of 15 and 2 gaps, 47. PDF417 adds 69 to its data columns:
    // start, two row indicators, stop.
    const Cas cas[] = {
        {Symbologie::EAN13, Code_EAN13(ean13), 95, 11},
        {Symbologie::EAN8, Code_EAN8(ean8), 67, 7},
        {Symbologie::Code128, Code_128(QStringLiteral("123456")), 5 * 11 + 13, 10},
        {Symbologie::Code39, Code_39(QStringLiteral("A")), 3 * 15 + 2, 10},
        {Symbologie::Entrelace2de5, Code_2de5_Entrelace(QStringLiteral("1234")), 4 + 2 * 18 + 5, 10},
        {Symbologie::PDF417, Code_PDF417(QStringLiteral("ABC"), niveau, colonnes, code), 17 * 5 + 69, 2},
    };
    for (const Cas& c : cas) {
        const MotifBarres m = ModulesCodeBarre(c.s, c.chaine);
        // Stops here on an empty pattern, since the row loop below would then pass without
        // checking anything.
        ASSERT_FALSE(m.vide()) << int(c.s);
        for (const auto& ligne : m.lignes) {
            EXPECT_EQ(int(ligne.size()), c.modules) << int(c.s);
            EXPECT_EQ(ligne.front(), 1) << "starts with a bar";
            EXPECT_EQ(ligne.back(), 1) << "ends with a bar";
        }
        EXPECT_EQ(m.zoneCalmeGauche, c.calme);
    }
}

TEST(BarresCodes, MalformedStringsGiveNoBars)
{
    QString ean13 = QStringLiteral("400638133393");
    const QString bon13 = Code_EAN13(ean13);
    QString parite = bon13;
    // The digit stays the same, so the check digit still fits; only the sequence of sets, which
    // carries the first digit, is wrong.
    parite[2] = QChar(u'A' + (parite[2].unicode() - u'K'));  // set B digit written in set A
    QString cle = bon13;
    cle[13] = QChar(u'a');  // check digit 0 instead of 1
    const QString bon128 = Code_128(QStringLiteral("ABC"));
    QString cle128 = bon128;
    // The character before the stop is the check: (104 + 33 + 2 * 34 + 3 * 35) mod 103 = 1 for
    // ABC, so one higher no longer matches.
    cle128[cle128.size() - 2] = QChar(cle128[cle128.size() - 2].unicode() + 1);
    int niveau = -1, colonnes = 0, code = 0;
    const QString pdf = Code_PDF417(QStringLiteral("ABC"), niveau, colonnes, code);
    QString lettre = pdf;
    lettre[3] = u'!';
    // A full first row, then a row of a single code word: both are framed and terminated, but
    // their widths differ.
    const QString rangCourt = pdf.left(pdf.indexOf(QStringLiteral("\r\n")) + 2) + QStringLiteral("+*urA*-\r\n");

    // Each entry breaks one rule, such as a lost start or stop, a star inside the text, or a
    // string of another symbology.
    const std::pair<Symbologie, QString> cas[] = {
        {Symbologie::EAN13, QString()},
        {Symbologie::EAN13, parite},
        {Symbologie::EAN13, cle},
        {Symbologie::EAN8, bon13},
        {Symbologie::Code128, cle128},
        {Symbologie::Code128, bon128.chopped(1)},
        {Symbologie::Code128, bon128.mid(1)},
        {Symbologie::Code39, QStringLiteral("*A*B*")},
        {Symbologie::Code39, QStringLiteral("*a*")},
        {Symbologie::Code39, QStringLiteral("ABC")},
        {Symbologie::Entrelace2de5, Code_2de5_Entrelace(QStringLiteral("1234")).mid(1)},
        {Symbologie::Entrelace2de5, QString(QChar(201)) + QChar(160) + QChar(202)},
        {Symbologie::PDF417, lettre},
        {Symbologie::PDF417, rangCourt},
        {Symbologie::PDF417, pdf.chopped(2)},
    };
    for (const auto& [s, chaine] : cas)
        EXPECT_TRUE(ModulesCodeBarre(s, chaine).vide()) << int(s) << " " << chaine.toStdString();
}
