// The barcode tab of the main window driven as a user does: what each control writes into the
// settings, what the preview shows (read back with zxing-cpp) and what the PDF417 boxes say.

#include "KordavinTest.h"

#include "DecodageZXing.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "main_window/CodeBarre_Onglet.h"
#include "main_window/frmKordavin.h"
#include "platform/MaskedEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

// Each test gets the main form after the base set-up, works its controls by clicks and keys, then
// compares three traces of that input: the settings file, globals such as Chaine_Code_Barre, and
// the preview image passed to the decoder.
class OngletCodeBarre : public KordavinTest {
protected:
    void SetUp() override
    {
        KordavinTest::SetUp();
        f = frmKordavin::instance();
    }
    void TearDown() override
    {
        // The form is unloaded before the base teardown, the reverse of the set-up order.
        frmKordavin::unload();
        KordavinTest::TearDown();
    }
    QString preference(const QString& cle) const
    {
        // Reads the settings file instead of the widget, so a control that changes on screen
        // without saving fails the test.
        return LireINI(Fichier_INI, ConfigUtilisateur::Preferences, cle);
    }
    QImage apercu() const { return Image_Code_Barre(f->picCodeBarre_Rot->Picture()).image; }

    frmKordavin* f = nullptr;
};

TEST_F(OngletCodeBarre, ChoosingCode39ShowsItsFrameWritesTheTypeAndDrawsTheCode)
{
    f->optCodBar[3]->click();
    // isHidden() looks at the widget's own flag, so it works even if the window is not on screen,
    // where isVisible() would be false for every frame.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(!f->fraCodBar[k]->isHidden(), k == 3) << k;
    EXPECT_EQ(preference(ConfigUtilisateur::TypeBarCode), QStringLiteral("3"));

    QTest::keyClicks(f->txtCodBar[1], QStringLiteral("ABC-12"));
    // The built string carries the Code 39 start and stop asterisks; the decoder returns the text
    // without them.
    EXPECT_EQ(Chaine_Code_Barre, QStringLiteral("*ABC-12*"));
    EXPECT_EQ(Decoder(apercu(), ZXing::BarcodeFormat::Code39).texte, QStringLiteral("ABC-12"));

    // Lower case is refused: no bars any more.
    QTest::keyClicks(f->txtCodBar[1], QStringLiteral("x"));
    EXPECT_TRUE(Chaine_Code_Barre.isEmpty());
    EXPECT_FALSE(Decoder(apercu(), ZXing::BarcodeFormat::Any).lu);
}

TEST_F(OngletCodeBarre, TurningWritesTheOrientationWithoutRebuildingTheString)
{
    f->optCodBar[2]->click();
    QTest::keyClicks(f->txtCodBar[0], QStringLiteral("ABC123456"));
    const QImage droit = apercu();
    // A marker that a rebuild would overwrite: finding it intact after the click proves that
    // turning leaves the string alone.
    Chaine_Code_Barre = QStringLiteral("marque");
    f->optCodBar_Rot[1]->click();
    EXPECT_EQ(preference(ConfigUtilisateur::OrientationBarCode), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(Angle_CodeBarre, 90);
    EXPECT_EQ(Chaine_Code_Barre, QStringLiteral("marque"));
    const QImage tourne = apercu();
    // A quarter turn swaps width and height.
    EXPECT_EQ(tourne.width(), droit.height());
    EXPECT_EQ(tourne.height(), droit.width());
    EXPECT_EQ(Decoder(tourne, ZXing::BarcodeFormat::Code128).texte, QStringLiteral("ABC123456"));

    // The tab as the user sees it, kept under the test's output folder for a person to look at.
    f->chkCodBar[0]->click();
    f->sstKordavin->setCurrentIndex(3);
    f->show();
    // Saving an image does not create missing folders, so the folder must exist first.
    QDir().mkpath(QStringLiteral("images_codes_barres"));
    f->fraCodeBarres->grab().save(QStringLiteral("images_codes_barres/onglet_code_128_90.png"));
}

TEST_F(OngletCodeBarre, EanResultBoxFollowsTheValue)
{
    f->optCodBar[0]->click();
    // Eleven digits, one short of the twelve that the check digit is computed from.
    QTest::keyClicks(f->mebCodBar[0], QStringLiteral("40063813339"));
    EXPECT_TRUE(f->txtCodCD[0]->text().isEmpty());
    QTest::keyClicks(f->mebCodBar[0], QStringLiteral("3"));
    // Weights 1 and 3 alternate: 20 + 3 × 23 = 89, and 1 more reaches 90, so the thirteenth digit
    // is 1.
    EXPECT_EQ(f->txtCodCD[0]->text(), QStringLiteral("4006381333931"));
    EXPECT_EQ(Decoder(apercu(), ZXing::BarcodeFormat::EAN13).texte, QStringLiteral("4006381333931"));
    // Any change empties the result first.
    QTest::keyClick(f->mebCodBar[0], Qt::Key_Backspace);
    EXPECT_TRUE(f->txtCodCD[0]->text().isEmpty());
}

TEST_F(OngletCodeBarre, PDF417BoxesShowWhatIsUsedAndWarnWhenTooLong)
{
    f->optCodBar[5]->click();
    QTest::keyClicks(f->txtCodBarPDF, QStringLiteral("ABC"));
    EXPECT_EQ(f->COsecu->text(), QStringLiteral("2"));
    EXPECT_EQ(f->COnbcol->text(), QStringLiteral("1"));
    EXPECT_EQ(Decoder(apercu(), ZXing::BarcodeFormat::PDF417).texte, QStringLiteral("ABC"));

    // Each change of the level or column box rebuilds; values beyond the bounds are corrected.
    f->txtSecu->selectAll();
    // The box content is selected, so the typed 9 replaces it; being above the highest level, it
    // is rewritten as 8.
    QTest::keyClicks(f->txtSecu, QStringLiteral("9"));
    EXPECT_EQ(f->txtSecu->text(), QStringLiteral("8"));
    EXPECT_EQ(f->COsecu->text(), QStringLiteral("8"));
    // The level must drop before four columns are asked for: level 8 adds 512 correction
    // codewords, at least 128 rows of four, past the 90-row limit, and the resulting warning would
    // break the empty message list expected below.
    f->txtSecu->setText(QStringLiteral("3"));
    f->txtNbCol->selectAll();
    QTest::keyClicks(f->txtNbCol, QStringLiteral("4"));
    EXPECT_EQ(f->COnbcol->text(), QStringLiteral("4"));
    EXPECT_EQ(Decoder(apercu(), ZXing::BarcodeFormat::PDF417).texte, QStringLiteral("ABC"));
    EXPECT_TRUE(dialogues().messages.empty());

    // -1 and 0 leave the level and the column count to the encoder.
    f->txtSecu->setText(QStringLiteral("-1"));
    f->txtNbCol->setText(QStringLiteral("0"));
    // Cleared after both boxes are set, so only the long text's warning is counted.
    dialogues().messages.clear();
    // Capitals pack two to a codeword, so 1900 need 950, above the limit of 928. setText makes a
    // single change, where typing would trigger one per letter.
    f->txtCodBarPDF->setText(QString(1900, u'A'));
    // Stops the test here if the list is empty, because front() below needs an element.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    const MessageEnregistre& m = dialogues().messages.front();
    EXPECT_EQ(m.titre, QStringLiteral("Kordavin"));
    EXPECT_EQ(m.icone(), vbExclamation);
    EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Erreur N° 2\r\nChaine$ contient trop de données")));
    EXPECT_TRUE(Chaine_Code_Barre.isEmpty());
}

TEST_F(OngletCodeBarre, ColourSizesAndCentringAreWrittenToTheSettings)
{
    dialogues().couleurs.push_back(QColor(255, 0, 0));
    f->cmdPalette->click();
    // Red sits in the low byte of the stored number; in RRGGBB order pure red would be 16711680.
    EXPECT_EQ(preference(ConfigUtilisateur::ColorBarCode), QStringLiteral("255"));
    EXPECT_EQ(f->picColor->BackColor(), QColor(255, 0, 0));

    dialogues().couleurs.push_back(QColor());  // cancelled: nothing changes
    f->cmdPalette->click();
    EXPECT_EQ(preference(ConfigUtilisateur::ColorBarCode), QStringLiteral("255"));

    f->sldDimCodeBarres[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The expected value comes from the slider itself, so the test depends on neither its start
    // nor its step.
    EXPECT_EQ(preference(ConfigUtilisateur::HauteurBarCode), QString::number(f->sldDimCodeBarres[0]->value()));
    f->sldDimCodeBarres[1]->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(preference(ConfigUtilisateur::HauteurTexteBarCode), QStringLiteral("28"));

    f->chkCentrerCodeBar->click();
    EXPECT_EQ(preference(ConfigUtilisateur::CentrerBarCode), QStringLiteral("1"));
}

TEST_F(OngletCodeBarre, NothingIsRebuiltWhileTheLabelIsEmptied)
{
    f->optCodBar[4]->click();
    QTest::keyClicks(f->txtCodBar[2], QStringLiteral("123456"));
    EXPECT_FALSE(Chaine_Code_Barre.isEmpty());
    // This flag is global: while it is true, emptying the box leaves the previous string in place.
    Effacement_Etiquette = true;
    f->txtCodBar[2]->clear();
    EXPECT_FALSE(Chaine_Code_Barre.isEmpty());
    // Reset so that later tests in the same process rebuild normally; the EXPECT above does not
    // stop the test, so this line runs even when it fails.
    Effacement_Etiquette = false;
}
