// The alignment dialog driven as a user, and the offsets as the print routines read them.

#include "ImpressionFixture.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/Imprimante.h"
#include "platform/ini.h"
#include "printing/Draw_on_Printer.h"
#include "printing/VignettePage.h"
#include "printing/frmAlign.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "platform/BarreVerticale.h"
#include <QTest>

// The current printer's name serves as the INI section its offsets are stored under. The helpers
// read a key back from that section and type into a field as a user would, so each entry can be
// checked in the dialog, in the file and through Lire_Decalages.
class Alignement : public ImpressionTest {
protected:
    QString imprimante() const { return Imprimante::instance().DeviceName(); }
    QString lire(const char* cle) const { return LireINI(Fichier_INI, imprimante(), QString::fromUtf8(cle)); }
    // The field already holds text such as "0 mm", so it is selected and erased before the new
    // text is typed. No Enter or change of focus follows: what is checked next comes from the keys
    // alone.
    static void taper(QLineEdit* t, const QString& texte) {
        t->selectAll();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, texte);
    }
};

TEST_F(Alignement, TypedOffsetsAreStoredAtOnceAndHeldToTheirRange) {
    frmAlign* f = frmAlign::Charger();
    f->show();
    EXPECT_EQ(f->fraPrinter->title(), imprimante());
    EXPECT_TRUE(f->lblInfo->text().startsWith(QStringLiteral("Lors de l'impression d'un document")));
    // A printer never aligned: 0 and 0, the red page on the centre lines, nothing written.
    EXPECT_EQ(f->txtDecaler[0]->text(), QStringLiteral("0 mm"));
    EXPECT_FALSE(IniFile::sections(Fichier_INI).contains(imprimante()));
    ASSERT_EQ(f->picAlign->rectangles().size(), 1u);
    // The rectangle is the A4 page in millimetres, its corner moved by the two offsets: typing 3
    // and -2 below moves it to (3, -2) and leaves its size alone.
    EXPECT_EQ(f->picAlign->rectangles()[0].rect, QRectF(0, 0, 210, 297));

    taper(f->txtDecaler[0], QStringLiteral("3"));
    taper(f->txtDecaler[1], QStringLiteral("-2"));
    EXPECT_EQ(lire("Horizontal Portrait"), QStringLiteral("3"));
    EXPECT_EQ(lire("Vertical Portrait"), QStringLiteral("-2"));
    EXPECT_EQ(f->txtDecaler[0]->text(), QStringLiteral("3 mm"));
    EXPECT_EQ(f->txtDecaler[1]->text(), QStringLiteral("-2 mm"));
    EXPECT_EQ(f->picAlign->rectangles()[0].rect, QRectF(3, -2, 210, 297));
    EXPECT_EQ(Lire_Decalages(imprimante(), true).horizontal, 3);
    // The second argument picks the orientation, true for portrait. The landscape offset is still
    // 0, so the 3 just typed went to one pair only.
    EXPECT_EQ(Lire_Decalages(imprimante(), false).horizontal, 0);

    // Landscape shows its own pair; the portrait pair stays.
    f->optOrientation[1]->setChecked(true);
    EXPECT_EQ(f->txtDecaler[0]->text(), QStringLiteral("0 mm"));
    EXPECT_EQ(f->picAlign->rectangles()[0].rect, QRectF(0, 0, 297, 210));
    // 300 is past the limit of 254 mm. The limited value is both shown and stored, and -300 is
    // held to -254 in the same way.
    taper(f->txtDecaler[0], QStringLiteral("300"));
    EXPECT_EQ(f->txtDecaler[0]->text(), QStringLiteral("254 mm"));
    EXPECT_EQ(lire("Horizontal Paysage"), QStringLiteral("254"));
    taper(f->txtDecaler[1], QStringLiteral("-300"));
    EXPECT_EQ(f->txtDecaler[1]->text(), QStringLiteral("-254 mm"));
    EXPECT_EQ(lire("Vertical Paysage"), QStringLiteral("-254"));
    EXPECT_EQ(lire("Horizontal Portrait"), QStringLiteral("3"));
    // The upper arrow raises the value.
    QTest::keyClick(f->vscDecaler[1], Qt::Key_Up);
    // One step of the arrow goes from -254 to -253, and it is written to the file at once like a
    // typed value.
    EXPECT_EQ(lire("Vertical Paysage"), QStringLiteral("-253"));
    f->optOrientation[0]->setChecked(true);
    EXPECT_EQ(f->txtDecaler[0]->text(), QStringLiteral("3 mm"));
    sauver(f->grab().toImage(), QStringLiteral("alignement"));

    // Cancelling the printer set-up changes nothing.
    dialogues().imprimantes.push_back({.annuler = true});
    f->cmdConfig_Click();
    EXPECT_EQ(f->fraPrinter->title(), imprimante());
    EXPECT_TRUE(f->optOrientation[0]->isChecked());
}

TEST_F(Alignement, StoredValuesAreReadWithinTheirRange) {
    struct Cas {
        const char* texte;
        double lu;      // as the print routines use it
        QString vu;     // as the dialog shows it
    };
    // Text without a number counts as 0, and so does "1e999", too large for a double, whereas
    // "9999" is brought to 254. "2.5" prints as 2.5 although the dialog shows 2 mm, and "-3 mm"
    // keeps its leading number.
    for (const Cas& c : {Cas{"abc", 0, "0 mm"}, Cas{"9999", 254, "254 mm"}, Cas{"-1e9", -254, "-254 mm"}, Cas{"", 0, "0 mm"},
                         Cas{"2.5", 2.5, "2 mm"}, Cas{"-3 mm", -3, "-3 mm"}, Cas{"1e999", 0, "0 mm"}}) {
        SCOPED_TRACE(c.texte);
        // The text goes straight into the file, past the dialog's own limits, so the limiting
        // checked here is done on reading.
        ASSERT_TRUE(EcrireINI(Fichier_INI, imprimante(), QStringLiteral("Horizontal Portrait"), QString::fromUtf8(c.texte)));
        EXPECT_EQ(Lire_Decalages(imprimante(), true).horizontal, c.lu);
        frmAlign* f = frmAlign::Charger();
        EXPECT_EQ(f->txtDecaler[0]->text(), c.vu);
        // Opening the dialog writes nothing back.
        EXPECT_EQ(lire("Horizontal Portrait"), QString::fromUtf8(c.texte));
        // The dialog is unloaded so that the next case starts from a new one, filled from the text
        // just written.
        frmAlign::unload();
    }
    // A printer without a section prints without offsets.
    const Decalages d = Lire_Decalages(QStringLiteral("Imprimante inconnue"), false);
    EXPECT_EQ(d.horizontal, 0);
    EXPECT_EQ(d.vertical, 0);
}
