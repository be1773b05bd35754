// The logic behind the barcode tab: settings written, PDF417 boxes and warnings, custom
// colours, rebuilding the turned picture.

#include "KordavinTest.h"

#include "DecodageZXing.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/CodeBarre_Onglet.h"

// Adds nothing to KordavinTest; the type of its own gives these tests their suite name.
class CodeBarreOnglet : public KordavinTest {};

TEST_F(CodeBarreOnglet, WritesEachSettingAsDecimalText)
{
    using namespace ConfigUtilisateur;
    // The values are written through the tab's function but read straight from the INI file, so
    // the stored form itself is checked and not just a round trip.
    const std::pair<QString, int> cas[] = {
        {TypeBarCode, 3}, {OrientationBarCode, 1}, {CentrerBarCode, 1},
        {ColorBarCode, 255}, {HauteurBarCode, 90}, {HauteurTexteBarCode, 6},
    };
    for (const auto& [cle, valeur] : cas) {
        ASSERT_TRUE(Ecrire_Preference_CodeBarre(cle, valeur));
        EXPECT_EQ(LireINI(Fichier_INI, Preferences, cle), QString::number(valeur)) << cle.toStdString();
    }
    // Pure blue as a VB colour.
    ASSERT_TRUE(Ecrire_Preference_CodeBarre(ColorBarCode, 16711680));
    // 16711680 is FF0000 in hexadecimal: a VB colour keeps red in the lowest byte and blue in the
    // highest, so the 255 above is pure red.
    EXPECT_EQ(LireINI(Fichier_INI, Preferences, ColorBarCode), QStringLiteral("16711680"));
}

TEST_F(CodeBarreOnglet, CustomColoursAreSixteenGreys)
{
    const auto c = Couleurs_Personnalisees();
    EXPECT_EQ(c.front(), 0x0F0F0F);
    EXPECT_EQ(c.back(), 0xF0F0F0);
    // The greys climb by 15, from 15 (0F) to 240 (F0), so black and white are not among them. Only
    // the lowest byte is compared here; the two ends are checked in full above.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(c[std::size_t(k)] & 0xFF, 15 * (k + 1));
}

TEST_F(CodeBarreOnglet, LevelAndColumnBoxesStayInBounds)
{
    // Numbers are brought back into -1 to 8, while an empty box or one that holds no number keeps
    // its text.
    const std::pair<const char*, const char*> niveaux[] = {
        {"-5", "-1"}, {"-1", "-1"}, {"0", "0"}, {"8", "8"}, {"9", "8"}, {"99", "8"}, {"", ""}, {"x", "x"}};
    for (const auto& [t, attendu] : niveaux)
        EXPECT_EQ(Borner_Niveau_PDF417(QString::fromLatin1(t)), QString::fromLatin1(attendu)) << t;
    const std::pair<const char*, const char*> colonnes[] = {
        {"-1", "0"}, {"0", "0"}, {"1", "1"}, {"30", "30"}, {"31", "30"}, {"99", "30"}};
    for (const auto& [t, attendu] : colonnes)
        EXPECT_EQ(Borner_Colonnes_PDF417(QString::fromLatin1(t)), QString::fromLatin1(attendu)) << t;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text that is no number counts
    // as 0, and large numbers stop at 32767, the top of a signed 16-bit integer.
    EXPECT_EQ(Nombre_Boite_PDF417(QStringLiteral("2.5")), 2);
    EXPECT_EQ(Nombre_Boite_PDF417(QStringLiteral("3.5")), 4);
    EXPECT_EQ(Nombre_Boite_PDF417(QStringLiteral("abc")), 0);
    EXPECT_EQ(Nombre_Boite_PDF417(QStringLiteral("99999999")), 32767);
}

TEST_F(CodeBarreOnglet, PDF417ChangeReportsLevelColumnsAndWarning)
{
    // Level -1 and 0 columns leave both choices to the encoder; the result reports what it picked.
    VerificationPDF417 v = Verifier_PDF417(QStringLiteral("ABC"), QStringLiteral("-1"), QStringLiteral("0"));
    EXPECT_EQ(v.niveau, 2);
    EXPECT_EQ(v.colonnes, 1);
    EXPECT_TRUE(v.message.isEmpty());

    v = Verifier_PDF417(QString(1900, u'A'), QStringLiteral("-1"), QStringLiteral("0"));
    EXPECT_EQ(v.code, 2);
    EXPECT_TRUE(v.message.startsWith(QStringLiteral("Erreur N° 2\r\nChaine$ contient trop de données")));

    // With one column the symbol has at most 90 rows, hence 90 codewords. 190 capitals need 95 at
    // two per codeword, so the text fails for this width and gives code 3, not the code 2 of a
    // text too long for any symbol.
    v = Verifier_PDF417(QString(190, u'A'), QStringLiteral("-1"), QStringLiteral("1"));
    EXPECT_EQ(v.code, 3);
    EXPECT_TRUE(v.message.startsWith(QStringLiteral("Erreur N° 3\r\n")));

    // An empty text and a lowered level warn of nothing.
    EXPECT_TRUE(Verifier_PDF417(QString(), QStringLiteral("-1"), QStringLiteral("0")).message.isEmpty());
    // 1740 capitals take 870 of the 928 codewords. Fewer than 60 are left for correction, too few
    // for the 64 of level 5, so a lower level is used and reported as code 10.
    v = Verifier_PDF417(QString(1740, u'A'), QStringLiteral("-1"), QStringLiteral("0"));
    EXPECT_EQ(v.code, 10);
    EXPECT_TRUE(v.message.isEmpty());
}

TEST_F(CodeBarreOnglet, QuarterTurnsSwapTheSizeAndKeepTheCodeReadable)
{
    DonneesCodeBarre d;
    d.type = kCode39;
    d.textes[1] = QStringLiteral("ABC-12");
    d.afficherTexte[1] = true;
    for (int angle : {0, 90, 180, 270}) {
        const CodeBarreConstruit c = Reconstruire_Code_Barre(d, angle);
        // True for 90 and 270, where width and height change places: a picture of 40 by 15 mm
        // becomes 15 by 40. At 0 and 180 they stay as they were.
        const bool couche = angle % 180 != 0;
        EXPECT_DOUBLE_EQ(c.tourne.largeurMm, couche ? c.droit.image.hauteurMm : c.droit.image.largeurMm);
        EXPECT_DOUBLE_EQ(c.tourne.hauteurMm, couche ? c.droit.image.largeurMm : c.droit.image.hauteurMm);
        EXPECT_EQ(c.tourne.image.width(), couche ? c.droit.image.image.height() : c.droit.image.image.width());
        EXPECT_EQ(Decoder(c.tourne.image, ZXing::BarcodeFormat::Code39).texte, QStringLiteral("ABC-12")) << angle;
    }
    // Nothing to turn: nothing comes back, and the caller keeps what it showed.
    EXPECT_TRUE(Rotation_Image(ImageCodeBarre{}, 90).vide());
}

TEST_F(CodeBarreOnglet, TextWiderThanTheBarsWidensThePicture)
{
    DonneesCodeBarre d;
    d.type = kCode2de5;
    d.textes[2] = QStringLiteral("123456");
    // The lowest bars with the largest text make the six printed digits wider than their bars,
    // which the comparison of widths below depends on.
    d.hauteur = 6;
    d.hauteurTexte = 28;
    const ResultatCodeBarre sans = Dessiner_Code_Barre(d);
    d.afficherTexte[2] = true;
    const ResultatCodeBarre avec = Dessiner_Code_Barre(d);
    EXPECT_GT(avec.image.largeurMm, sans.image.largeurMm);
    EXPECT_GT(avec.image.hauteurMm, sans.image.hauteurMm);
    // The bars stay at the left and still read.
    EXPECT_EQ(Decoder(avec.image.image, ZXing::BarcodeFormat::ITF).texte, QStringLiteral("123456"));
}

TEST_F(CodeBarreOnglet, IncompleteEanKeepsTheWidthOfItsCharactersWithoutBars)
{
    DonneesCodeBarre d;
    d.type = kEAN13;
    // Eight digits followed by four prompts of the input mask, as the box holds them while a
    // number is being typed.
    d.ean13 = QStringLiteral("40063813____");
    const ResultatCodeBarre r = Dessiner_Code_Barre(d);
    EXPECT_FALSE(r.image.barres);
    EXPECT_TRUE(r.eanComplet.isEmpty());
    d.ean13 = QStringLiteral("400638133393");
    const ResultatCodeBarre complet = Dessiner_Code_Barre(d);
    EXPECT_EQ(complet.eanComplet, QStringLiteral("4006381333931"));
    // Thirteen characters of seven modules, each 0.33 mm wide, make 30.03 mm. The guard bars of a
    // complete symbol are not counted.
    EXPECT_NEAR(r.image.largeurMm, 13 * 7 * 0.33, 1e-9);
    // Only white in the picture.
    const QImage i = r.image.image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            ASSERT_EQ(qGray(i.pixel(x, y)), 255);
}

TEST_F(CodeBarreOnglet, HugeTextsStayWithinBoundedPictures)
{
    DonneesCodeBarre d;
    d.type = kCode128;
    d.textes[0] = QString(20000, u'x');
    d.afficherTexte[0] = true;
    const ResultatCodeBarre r = Dessiner_Code_Barre(d);
    EXPECT_TRUE(r.image.barres);
    EXPECT_FALSE(r.image.image.isNull());
    // The limit is 16 million pixels, with two rows of tolerance for rounding the height. The
    // product is taken in double so that a picture far over the limit cannot overflow an int.
    EXPECT_LE(double(r.image.image.width()) * r.image.image.height(), 16e6 + 2 * r.image.image.width());

    d.type = kPDF417;
    // Number compaction puts 44 digits into 15 codewords, so a million digits would need about
    // 341,000 against a maximum of 928.
    d.textePDF = QString(1000000, u'7');
    const ResultatCodeBarre p = Dessiner_Code_Barre(d);
    EXPECT_TRUE(p.chaine.isEmpty());
    EXPECT_EQ(p.codePDF, 2);
}

TEST_F(CodeBarreOnglet, PictureBoxesKeepResolutionAndSizeInMillimetres)
{
    DonneesCodeBarre d;
    d.type = kEAN8;
    d.ean8 = QStringLiteral("9638507");
    const ImageCodeBarre image = Rotation_Image(Dessiner_Code_Barre(d).image, 90);
    const QPixmap p = Pixmap_Code_Barre(image);
    // Shown at its size at 96 dpi.
    EXPECT_NEAR(p.deviceIndependentSize().width(), image.largeurMm * 96 / 25.4, 1e-6);
    // Only the pixmap is passed back, so it must carry both the full pixels and the size in
    // millimetres.
    const ImageCodeBarre retour = Image_Code_Barre(p);
    EXPECT_EQ(retour.image.size(), image.image.size());
    EXPECT_NEAR(retour.largeurMm, image.largeurMm, 1e-6);
    EXPECT_NEAR(retour.hauteurMm, image.hauteurMm, 1e-6);
    EXPECT_EQ(Decoder(retour.image, ZXing::BarcodeFormat::EAN8).texte, QStringLiteral("96385074"));
    EXPECT_TRUE(Image_Code_Barre(QPixmap()).vide());
    EXPECT_TRUE(Pixmap_Code_Barre(ImageCodeBarre{}).isNull());
}
