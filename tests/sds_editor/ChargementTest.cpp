// The load of the sections when the editor opens: defaults from the main window where nothing
// is stored, the stored values otherwise, and section 2.1 rebuilt from the class tree.
#include "EditeurFDS.h"

#include "DialoguesScriptes.h"
#include "document/DocumentEtiquette.h"
#include "document/modINI.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/Grille.h"
#include "platform/ini.h"
#include "platform/ControlesVB.h"
#include "sds_editor/ZoneTexte.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {
// The style's places of a scroll bar's thumb and arrows, from the bar's own options.
struct BarreOuverte : QScrollBar {
    using QScrollBar::initStyleOption;
};
// The option is filled from the bar's present range, value and size, so a rectangle holds only
// until the bar is resized or moved; the tests ask again before each click. The cast is there to
// reach initStyleOption, which QScrollBar keeps protected. The result is in the bar's own
// coordinates, as QTest::mouseClick expects.
QRect Partie_Barre(const QScrollBar& b, QStyle::SubControl partie) {
    QStyleOptionSlider opt;
    static_cast<const BarreOuverte&>(b).initStyleOption(&opt);
    return b.style()->subControlRect(QStyle::CC_ScrollBar, &opt, partie, &b);
}
QRect Rectangle_Curseur(const QScrollBar& b) { return Partie_Barre(b, QStyle::SC_ScrollBarSlider); }
// On a vertical bar the lower arrow is the "add line" part, which raises the bar's value, and the
// upper arrow is "sub line", which lowers it.
QRect Rectangle_Fleche_Bas(const QScrollBar& b) { return Partie_Barre(b, QStyle::SC_ScrollBarAddLine); }
QRect Rectangle_Fleche_Haut(const QScrollBar& b) { return Partie_Barre(b, QStyle::SC_ScrollBarSubLine); }
}  // namespace

// Adds nothing to the shared fixture; it gives these cases a suite name of their own.
class ChargementFDSTest : public EditeurFDSTest {};

// Opens the editor twice on the same document: the first opening checks the defaults and then
// changes some fields, the second expects those changes back. What the first block leaves in the
// fields is therefore part of the second block's expectations.
TEST_F(ChargementFDSTest, ANewSheetTakesItsDefaultsFromTheMainWindow) {
    // Line breaks are put in every source field because they are not treated alike: in the two
    // names and the supplier they become a space, while in the synonyms and the address they stay
    // as "\r\n".
    f->txtName[0]->setPlainText(QStringLiteral("Acide\nacétique"));
    f->txtName[1]->setPlainText(QStringLiteral("Acide éthanoïque\nVinaigre glacial"));
    f->txtName[2]->setPlainText(QStringLiteral("ACETIC\nACID"));
    f->txtFabricant->setPlainText(QStringLiteral("Chimie\nSA"));
    f->txtAdresse->setPlainText(QStringLiteral("1 rue des Lilas\n75000 Paris"));
    editer([](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[0]->Text(), QStringLiteral("Acide acétique"));
        EXPECT_EQ(e.txtSec1[1]->Text(), QStringLiteral("Acide éthanoïque\r\nVinaigre glacial"));
        EXPECT_EQ(e.txtSec1[3]->Text(), QStringLiteral("Chimie SA"));
        EXPECT_EQ(e.txtSec1[4]->Text(), QStringLiteral("1 rue des Lilas\r\n75000 Paris"));
        EXPECT_EQ(e.txtSec1[8]->Text(), QStringLiteral("ACETIC ACID"));
        // These fields have no source in the main window and must open empty; field 5 is typed
        // into further down.
        for (int i : {2, 5, 6, 7, 9, 10}) EXPECT_TRUE(e.txtSec1[size_t(i)]->Text().isEmpty()) << i;
        EXPECT_TRUE(e.Chargement_Complet);
        EXPECT_EQ(e.txtSec16[0]->Text(), QStringLiteral("(CE) N° 1272/2008 du 16 décembre 2008"));
        // The two abbreviations are parted by a no-break space (160); an ordinary space would fail
        // the comparison.
        EXPECT_EQ(e.txtSec16[4]->Text(), QStringLiteral("N.D. : Donnée Non Disponible") + QChar(160) + QStringLiteral("S.O. : Sans Objet"));
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("0"));
        EXPECT_EQ(e.lblNumVersionPrevious[1]->text(), QStringLiteral("0-0"));
        // The upper arrow raises the version (up to 9999), the lower one lowers it (not below
        // 0); the thumb stands at the bottom for 0 and climbs as the number rises.
        // (Made tall enough for its thumb to travel.)
        QScrollBar* compteur = e.vscNumVersion[0];
        // Kept so that the bar gets its first height back once the clicks are done.
        const int hauteur = compteur->height();
        e.sstFDS->setCurrentIndex(23);
        compteur->setFixedHeight(200);
        // Lets the pending resize and page change take effect before the thumb and arrows are
        // measured.
        QCoreApplication::processEvents();
        const QRect zero = Rectangle_Curseur(*compteur);
        EXPECT_GT(zero.center().y(), compteur->height() / 2);
        // Version 0 is the bar's highest value, so a click on the lower arrow has nowhere to go
        // and the number stays 0.
        QTest::mouseClick(compteur, Qt::LeftButton, {}, Rectangle_Fleche_Bas(*compteur).center());
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("0"));
        // The arrow's place is computed afresh for each click: 0 becomes 1, then 2, and the lower
        // arrow then brings it back to 1.
        for (int k = 0; k < 2; ++k) QTest::mouseClick(compteur, Qt::LeftButton, {}, Rectangle_Fleche_Haut(*compteur).center());
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("2"));
        QTest::mouseClick(compteur, Qt::LeftButton, {}, Rectangle_Fleche_Bas(*compteur).center());
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("1"));
        // The arrows of this counter leave the second number of the version alone.
        EXPECT_EQ(e.txtSec16[3]->Text(), QStringLiteral("0"));
        // The thumb at the top of its course: the highest number.
        const int un = compteur->value();
        // The bar runs against the number: its minimum stands for 9999 and its maximum for 0. The
        // position for version 1 was saved just before, so that it can be put back.
        compteur->setValue(compteur->minimum());
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("9999"));
        EXPECT_LT(Rectangle_Curseur(*compteur).center().y(), compteur->height() / 2);
        // The second opening expects version 1, so the 9999 must not be what the editor closes on.
        compteur->setValue(un);
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("1"));
        compteur->setFixedHeight(hauteur);
        e.sstFDS->setCurrentIndex(0);
        // The REACH explanation shows while the REACH number is empty.
        e.txtSec3[8]->setText(QStringLiteral("01-2119475328-30"));
        // isHidden reads the frame's own hidden flag, so the check holds although another tab is
        // in front; isVisible would be false there in either case.
        EXPECT_TRUE(e.fraREACHAbsences->isHidden());
        EXPECT_EQ(e.sstFDS->currentIndex(), 0);
        // Both progress bars, the editor's and the main window's, must be back at 0 once the load
        // is over.
        EXPECT_EQ(e.pgbFDS->value(), 0);
        EXPECT_EQ(frmKordavin::instance()->pgbKordavin->value(), 0);
        // A field typed over its default is stored and comes back as typed.
        e.txtSec1[1]->setText(QStringLiteral("Acide acétique glacial"));
        e.txtSec1[5]->setText(QStringLiteral("01 45 42 59 59"));
    });
    editer([](frmFDS& e) {
        EXPECT_EQ(e.txtSec1[1]->Text(), QStringLiteral("Acide acétique glacial"));
        EXPECT_EQ(e.txtSec1[5]->Text(), QStringLiteral("01 45 42 59 59"));
        // A default nobody typed over still comes out the same beside the stored fields.
        EXPECT_EQ(e.txtSec1[3]->Text(), QStringLiteral("Chimie SA"));
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("1"));
        // The previous version shows the two numbers joined by a dash: 1 and 0, as the first
        // opening left them, give "1-0" where a new sheet gave "0-0".
        EXPECT_EQ(e.lblNumVersionPrevious[1]->text(), QStringLiteral("1-0"));
        // The counter stands on the stored number: one step up gives 2.
        e.vscNumVersion[0]->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // "Sub" lowers the bar's value, which raises the number. Had the bar not been set from the
        // stored 1, the step would not land on 2.
        EXPECT_EQ(e.txtSec16[2]->Text(), QStringLiteral("2"));
    });
}

// Compares Classification_CLP with a list built by hand from the ticked nodes, then checks that
// the editor shows that same list in section 2.1.
TEST_F(ChargementFDSTest, SectionTwoListsEveryTickedCategoryAndTheStatements) {
    // Two categories of one class or sub-group are both part of the classification.
    const std::vector<std::vector<QString>> cas = {
        {QStringLiteral("Resp. Sens. 1"), QStringLiteral("Skin Sens. 1")},               // TDI
        {QStringLiteral("Repr. 1A"), QStringLiteral("Lact.")},
        {QStringLiteral("STOT SE 3 - Resp. Irrit."), QStringLiteral("STOT SE 3 - Somnol.")},  // 1-butanol
        {QStringLiteral("Flam. Liq. 2"), QStringLiteral("Acute Tox. 4 (Oral)")},
    };
    for (const auto& codes : cas) {
        // Nodes are numbered from 1 to NodeCount inclusive. All ticks are cleared so that one pair
        // does not leak into the next.
        for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) f->tvwClasses->setChecked(n, false);
        QStringList attendu;
        for (const QString& c : codes) {
            const int n = Numero_Noeud_Classe(c);
            ASSERT_GT(n, 0) << c.toStdString();
            f->tvwClasses->setChecked(n, true);
            // Parents carry a tick too; they are not categories.
            for (QTreeWidgetItem* p = f->tvwClasses->Node(n)->parent(); p; p = p->parent())
                f->tvwClasses->setChecked(f->tvwClasses->Index(p), true);
            // The node's text up to its first ":" (its code and its hazard statement).
            const QString texte = f->tvwClasses->Text(n);
            ASSERT_TRUE(texte.startsWith(c));
            attendu << texte.section(u':', 0, 0).trimmed();
        }
        // The lists are compared in order, so each pair above must be written in the order the
        // function returns it.
        EXPECT_EQ(Classification_CLP(*f->tvwClasses), attendu);
    }
    // The ticks of the last pair are still set after the loop; the editor opens on "Flam. Liq. 2"
    // and "Acute Tox. 4 (Oral)".
    f->cboWarning->setCurrentIndex(1);
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec2[0]->Text(), Classification_CLP(*f->tvwClasses).join(QStringLiteral("\r\n")));
        EXPECT_TRUE(e.txtSec2[0]->Text().startsWith(QStringLiteral("Flam. Liq. 2")));
        // One separator means exactly two lines: neither the parents' ticks nor a trailing line
        // break add to the text.
        EXPECT_EQ(e.txtSec2[0]->Text().count(QStringLiteral("\r\n")), 1);
        EXPECT_TRUE(e.txtSec2[0]->isReadOnly());
        EXPECT_EQ(e.txtSec2[1]->Text(), f->cboWarning->itemText(1));
    });
    // The signal word must follow the main window at each opening: the word shown the time before
    // may not come back once the first, empty choice is selected.
    f->cboWarning->setCurrentIndex(0);
    editer([](frmFDS& e) { EXPECT_TRUE(e.txtSec2[1]->Text().isEmpty()); });
}

TEST(CouperP3, CutsResponseCodesAndEndsOnACodeWithoutText) {
    const std::pair<QString, QString> cas[] = {
        {QStringLiteral("P330 Rincer la bouche"), QStringLiteral("Rincer la bouche")},
        {QStringLiteral("P301 + P330 + P331 NE PAS faire vomir"), QStringLiteral("NE PAS faire vomir")},
        {QStringLiteral("P210 Tenir à l'écart"), QStringLiteral("P210 Tenir à l'écart")},
        // A code alone: there is no statement text to cut to; the cut must end.
        {QStringLiteral("P391"), QStringLiteral("P391")},
        {QStringLiteral("P330"), QStringLiteral("P330")},
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(Couper_P3(texte), attendu) << texte.toStdString();
    // Underscores are the unfilled places of an input mask. A mask with no digit typed gives an
    // empty identifier, not its dashes, and "64-17-5_" loses only its last place.
    EXPECT_EQ(Identifiant_FDS(QStringLiteral("___-__-_")), QString());
    EXPECT_EQ(Identifiant_FDS(QStringLiteral("64-17-5_")), QStringLiteral("64-17-5"));
}

TEST_F(ChargementFDSTest, FirstAidAndPhysicalDataDefaultsFromTheMainWindow) {
    ListeCoches* reponses = f->lstS[4];
    // Entries 18 and 19 are ticked next, so the list needs at least 20.
    ASSERT_GT(reponses->ListCount(), 19);
    reponses->setSelected(18, true);
    reponses->setSelected(19, true);
    // A bare number gains its unit ("80" becomes "80 °C"), while a text that already carries one
    // is left as typed.
    f->txtData[9]->setText(QStringLiteral("80"));
    f->txtData[10]->setText(QStringLiteral("118°C"));
    // Two bounds make a bracketed range, "[1.02-1.05]"; the next pair also gets a degree sign on
    // each bound, and the lone 1.333 is bracketed without a dash.
    f->txtData[3]->setText(QStringLiteral("1.02"));
    f->txtData[4]->setText(QStringLiteral("1.05"));
    f->txtData[5]->setText(QStringLiteral("+12"));
    f->txtData[6]->setText(QStringLiteral("+14"));
    f->txtData[7]->setText(QStringLiteral("1.333"));
    editer([&](frmFDS& e) {
        EXPECT_EQ(e.txtSec4[3]->Text(), Couper_P3(reponses->List(18)) + QStringLiteral("\r\n") + Couper_P3(reponses->List(19)));
        // A response code starting with P33 that survived the cut would show here.
        EXPECT_FALSE(e.txtSec4[3]->Text().contains(QStringLiteral("P33")));
        EXPECT_TRUE(e.txtSec4[0]->Text().isEmpty());
        EXPECT_EQ(e.txtSec9[5]->Text(), QStringLiteral("80 °C"));
        EXPECT_EQ(e.txtSec9[6]->Text(), QStringLiteral("118°C"));
        EXPECT_EQ(e.txtSec9[14]->Text(), QStringLiteral("[1.02-1.05]"));
        EXPECT_EQ(e.txtSec9[21]->Text(), QStringLiteral("[+12° - +14°]"));
        EXPECT_EQ(e.txtSec9[20]->Text(), QStringLiteral("[1.333]"));
        EXPECT_FALSE(e.optSec9[11]->isChecked());  // filled: not "non disponible"
        EXPECT_TRUE(e.optSec9[9]->isChecked());    // pH: nothing known
        // Section 8 lists the substance, then each component row.
        ASSERT_GE(e.lstComposantsVLE->ListCount(), 1);
        EXPECT_EQ(e.lstComposantsVLE->List(0), e.txtSec3[0]->Text());
        EXPECT_EQ(e.lstComposantsVLE->ListIndex(), 0);
        e.txtSec4[3]->setText(QStringLiteral("Appeler un médecin."));
        e.txtSec9[14]->setText(QStringLiteral("1,0"));
    });
    // The main window still holds the ticked statements and both bounds, so this opening proves
    // that a stored text wins over a default that could be computed again.
    editer([](frmFDS& e) {
        EXPECT_EQ(e.txtSec4[3]->Text(), QStringLiteral("Appeler un médecin."));
        EXPECT_EQ(e.txtSec9[14]->Text(), QStringLiteral("1,0"));
    });
}

TEST_F(ChargementFDSTest, ExposureLimitRowsAreStoredPerEntryAndCleanedOfSeparators) {
    // A stored line with two parts is still decoded into six cells, one per grid column, so short
    // lines can fill a row.
    EXPECT_EQ(Decoder_Ligne_VLE(QStringLiteral("France") + QChar(160) + QStringLiteral("5")).size(), 6);
    editer([&](frmFDS& e) {
        ASSERT_GE(e.lstComposantsVLE->ListCount(), 1);
        e.lstComposantsVLE->setListIndex(0);
        e.fgdVLE->setRows(2);
        e.fgdVLE->setTextMatrix(0, 0, QStringLiteral("France"));
        e.fgdVLE->setTextMatrix(0, 1, QStringLiteral("10"));
        // The cell holds the very character that parts the columns in the stored line, and a line
        // break, which would end an INI value. Each such character becomes one space, hence two
        // spaces for "\r\n" in "2004  modifié".
        e.fgdVLE->setTextMatrix(0, 5, QStringLiteral("Arrêté du\u00A030 juin 2004\r\nmodifié"));
        e.fgdVLE->setTextMatrix(1, 0, QStringLiteral("Allemagne"));
        ASSERT_TRUE(e.Enregistrer_VLE());
    });
    // The cache is emptied so that the check reads the document and not values kept in memory.
    IniFile::viderCache();
    const QString doc = Chemin_Document_Etiquette();
    // Each row has its own key, "Pays" and the row's number from 0, in the section of the selected
    // entry. Six parts after the split show that no cell added a separator.
    const QStringList ligne = LireINI(doc, QStringLiteral("Substance"), QStringLiteral("Pays0")).split(QChar(160));
    ASSERT_EQ(ligne.size(), 6);
    EXPECT_EQ(ligne[5], QStringLiteral("Arrêté du 30 juin 2004  modifié"));
    EXPECT_EQ(LireINI(doc, QStringLiteral("Substance"), QStringLiteral("Pays1")).section(QChar(160), 0, 0), QStringLiteral("Allemagne"));
    editer([](frmFDS& e) {
        EXPECT_EQ(e.fgdVLE->Rows(), 2);
        EXPECT_EQ(e.fgdVLE->TextMatrix(0, 5), QStringLiteral("Arrêté du 30 juin 2004  modifié"));
        // A row removed after the question is gone from the document too.
        e.fgdVLE->setRow(1);
        // The answer is queued before the click, since the removal asks its question during that
        // call.
        Scripts().reponses = {vbYes};
        e.cmdRemoveVLE_Click();
        EXPECT_EQ(e.fgdVLE->Rows(), 1);
        IniFile::viderCache();
        EXPECT_TRUE(LireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays1")).isEmpty());
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Suppression données"));
        // An entry without a name (a component row with no name) takes no rows.
        e.lstComposantsVLE->AddItem(QString());
        e.lstComposantsVLE->setListIndex(e.lstComposantsVLE->ListCount() - 1);
        Scripts().reponseParDefaut = vbOK;
        // Counted before the click, so that the check does not depend on what selecting the
        // nameless entry did to the grid.
        const int lignes = e.fgdVLE->Rows();
        e.cmdAddVLE_Click();
        EXPECT_EQ(e.fgdVLE->Rows(), lignes);
        EXPECT_FALSE(Scripts().messages.empty());
        EXPECT_EQ(Scripts().messages.back().titre, QStringLiteral("Kordavin - Saisie de données"));
    });
}
