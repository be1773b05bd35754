// Section contents read through the controls interface: the cases where the sheet used to
// fail or drop what the user typed.

#include "FicheFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"

using SectionsFDS = DocumentFDSTest;

TEST_F(SectionsFDS, CustomsCodeWithoutDescriptionOrWithExtraPartsIsWrittenSafely) {
    ControlesFDS c = Complete();
    // U+00A0 separates the parts of a stored value, so ordinary blanks can appear inside a part.
    const QString sep(QChar(0xA0));
    // The parts are the description, the duty rate and the unit. The fourth one is surplus and
    // must not reach the sheet.
    ASSERT_TRUE(EcrireINI(Chemin_Donnees + QStringLiteral("CTD.clp"), QStringLiteral("2901 10 00"), QStringLiteral("Design1"),
                          QStringLiteral("Hydrocarbures") + sep + QStringLiteral("5") + sep + QStringLiteral("t") + sep +
                              QStringLiteral("QUATRIEME PARTIE")));
    // The first code gets no entry in CTD.clp from this test, and the second gets one part too
    // many. Both codes go through the same publication, so trouble with the first would also show
    // in the lines of the second.
    c.setElements(QStringLiteral("lstCTDSel"), {QStringLiteral("9999 99 99 : Code absent de la liste"),
                                                QStringLiteral("2901 10 00 : Hydrocarbures")});
    bool ok = false;
    const QString t = Texte(Publier(c, &ok));
    ASSERT_TRUE(ok);
    // A code without a stored description still gets its own line.
    EXPECT_TRUE(t.contains(QStringLiteral("Code NC : 9999 99 99")));
    EXPECT_TRUE(t.contains(QStringLiteral("Désignation des marchandises : Hydrocarbures")));
    EXPECT_TRUE(t.contains(QStringLiteral("Unité supplémentaire : t")));
    EXPECT_FALSE(t.contains(QStringLiteral("QUATRIEME")));
    EXPECT_TRUE(dialogues().messages.empty());
}

// Publishes twice from the same controls, changing only the designation box, so the line seen in
// the first sheet and missing from the second depends on that box alone.
TEST_F(SectionsFDS, RoadDesignationIsPrintedBesideTheUNNumber) {
    ControlesFDS c = Complete();
    c.setTexte(ControlesFDS::Nom(QStringLiteral("txtADR"), 1), QStringLiteral("LIQUIDE INFLAMMABLE, N.S.A. (acétone, méthanol)"));
    bool ok = false;
    QString t = Texte(Publier(c, &ok));
    ASSERT_TRUE(ok);
    const qsizetype s14 = t.indexOf(QStringLiteral("SECTION 14 :")), s15 = t.indexOf(QStringLiteral("SECTION 15 :"));
    // Keeps only the text between two titles, so a match elsewhere on the sheet does not count.
    // simplified() turns line breaks and runs of blanks into single blanks, which lets a phrase
    // wrapped over two lines still match.
    const QString section14 = t.mid(s14, s15 - s14).simplified();
    EXPECT_TRUE(section14.contains(QStringLiteral("Désignation officielle de transport : LIQUIDE INFLAMMABLE, N.S.A. (acétone, méthanol)")))
        << section14.toStdString();
    // Together with the next check this fixes the order: UN number, designation, then the ADR-2
    // text.
    EXPECT_LT(section14.indexOf(QStringLiteral("N° UN")), section14.indexOf(QStringLiteral("Désignation officielle")));
    EXPECT_LT(section14.indexOf(QStringLiteral("Désignation officielle")), section14.indexOf(QStringLiteral("ADR-2")));
    // Without a designation the line is not written.
    c.setTexte(ControlesFDS::Nom(QStringLiteral("txtADR"), 1), QString());
    t = Texte(Publier(c, &ok));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(t.contains(QStringLiteral("Désignation officielle de transport")));
}

TEST_F(SectionsFDS, ExposureLimitsWalkTheComponentsEvenWithoutProductNameAndSkipEmptyRows) {
    ControlesFDS c = Complete();
    const QString doc = Chemin_Document_Etiquette();
    const QString sep(QChar(0xA0));
    // Empties the product name only. The product's own table disappears, while the walk through
    // the components has to go on.
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("Substance"), QStringLiteral("Substance"), QString()));
    // Water: one row of six empty cells only: no heading, no table.
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("Composant0"), QStringLiteral("Pays0"), QString(5, QChar(0xA0))));
    // Methanol: an empty row between two rows, and a row of eight cells.
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("Composant1"), QStringLiteral("Pays1"), QStringLiteral(" ") + QString(5, QChar(0xA0))));
    // Six cells make a row, so the two after "SUVA" are surplus. This row comes after the blank
    // one, and finding "SUVA" on the sheet proves that a blank row is skipped and does not end the
    // list.
    ASSERT_TRUE(EcrireINI(doc, QStringLiteral("Composant1"), QStringLiteral("Pays2"),
                          QStringList{QStringLiteral("Suisse"), QStringLiteral("200"), QStringLiteral("260"), QString(),
                                      QString(), QStringLiteral("SUVA"), QStringLiteral("EN TROP"), QStringLiteral("AUSSI")}
                              .join(sep)));
    // The cached settings are dropped so that the publication reads the rows just written.
    IniFile::viderCache();
    bool ok = false;
    const QString t = Texte(Publier(c, &ok));
    ASSERT_TRUE(ok);
    const qsizetype s8 = t.indexOf(QStringLiteral("SECTION 8 :")), s9 = t.indexOf(QStringLiteral("SECTION 9 :"));
    const QString section8 = t.mid(s8, s9 - s8);
    EXPECT_FALSE(section8.contains(QStringLiteral("Article R4412-149"))) << "the product has no name: no table";
    EXPECT_TRUE(section8.contains(QStringLiteral("Méthanol")));
    EXPECT_TRUE(section8.contains(QStringLiteral("TRGS 900")));
    EXPECT_TRUE(section8.contains(QStringLiteral("SUVA")));
    EXPECT_FALSE(section8.contains(QStringLiteral("EN TROP")));
    EXPECT_FALSE(section8.contains(QStringLiteral("Eau"))) << "an entry with only empty rows gets no table";
    // One "Base légale" heading means one table for the whole section: the methanol one, with
    // nothing for the product or for water.
    EXPECT_EQ(section8.count(QStringLiteral("Base légale")), 1);
}

// Changes several switches at once on a substance label, then checks what each section prints or
// leaves out, down to the number of pictures.
TEST_F(SectionsFDS, SubstanceTableAndHazardListsFollowTheEditorsSwitches) {
    ControlesFDS c = Complete();
    // Writes the label document again as a substance, so it has to come before the sheet is
    // published.
    EcrireDocumentEtiquette(false);  // a substance
    c.setCoche(QStringLiteral("chkSec2_5"), true);
    c.setTexte(QStringLiteral("txtSec2(2)"), QString());
    c.setCoche(QStringLiteral("chkViewHP(0)"), true);
    c.setLignes(QStringLiteral("fgdComposants"), 1);
    // The single row has empty text cells and "q" in columns 10 to 12. Section 3 must then show
    // the substance itself and not a mixture table.
    for (int k = 0; k < 13; ++k) c.setCellule(QStringLiteral("fgdComposants"), 0, k, k >= 10 ? QStringLiteral("q") : QString());
    bool ok = false;
    const QString pdf = Publier(c, &ok);
    ASSERT_TRUE(ok);
    const QString t = Texte(pdf);
    const qsizetype s3 = t.indexOf(QStringLiteral("SECTION 3 :")), s4 = t.indexOf(QStringLiteral("SECTION 4 :"));
    const QString section3 = t.mid(s3, s4 - s3);
    EXPECT_TRUE(section3.contains(QStringLiteral("01-2119475328-30"))) << "the substance row";
    EXPECT_TRUE(section3.contains(QStringLiteral("Non applicable")));
    EXPECT_FALSE(section3.contains(QStringLiteral("Composants du mélange")));
    EXPECT_TRUE(t.contains(QStringLiteral("Substance non concernée")));
    EXPECT_FALSE(t.contains(QStringLiteral("Symbole(s)")));
    EXPECT_FALSE(t.contains(QStringLiteral("R35 : Provoque")));
    // The old symbols are not drawn when the directives are hidden.
    EXPECT_EQ(Images(pdf), 9 + 6 + 3);
}

// Puts oversized and unusual input in many places of one sheet, then requires a valid PDF, a
// single message and words that stay inside the margins.
TEST_F(SectionsFDS, HugeAndUnusualInputGivesAValidSheetAndOneNoticeForReplacedCharacters) {
    ControlesFDS c = Complete();
    QString long30k;
    while (long30k.size() < 30000) long30k += QStringLiteral("Texte de remplissage sans fin, ");
    c.setTexte(QStringLiteral("txtSec4(6)"), long30k);
    c.setTexte(QStringLiteral("txtSec11(1)"), long30k);
    c.setTexte(QStringLiteral("txtSec16(6)"), long30k);
    // Two runs of 40 characters, U+00A0 then U+0178, come before the number, giving the line long
    // stretches without an ordinary blank.
    c.setTexte(QStringLiteral("txtSec1(5)"), QString(40, QChar(0xA0)) + QString(40, QChar(0x178)) + QStringLiteral("112"));
    // The symbol and the ideograms are outside the sheet's code page: each is printed as "?" and
    // reported to the user.
    c.setTexte(QStringLiteral("txtSec6(1)"), QStringLiteral("Symbole ☢ et idéogramme 危险"));
    // Twenty components, one with a 200-character name, and very long cells.
    const QString g = QStringLiteral("fgdComposants");
    c.setLignes(g, 20);
    for (int r = 0; r < 20; ++r) {
        // Row 3 gets a name of 200 letters and row 4 a number of 80 digits, neither with a blank
        // to break at. Row 5 gets 30000 characters, the cell that is cut.
        c.setCellule(g, r, 2, r == 3 ? QString(200, QLatin1Char('N')) : QStringLiteral("Composant %1").arg(r));
        c.setCellule(g, r, 3, r == 4 ? QString(80, QLatin1Char('9')) : QStringLiteral("100-00-%1").arg(r));
        c.setCellule(g, r, 9, r == 5 ? long30k : QStringLiteral("Acute Tox. 4"));
        // Columns 10 to 12 are consecutive, so exactly one of the three has a sum divisible by 3:
        // column 12 in row 0, column 11 in row 1, column 10 in row 2. Each row thus mixes both
        // marks.
        for (int k = 10; k <= 12; ++k) c.setCellule(g, r, k, (r + k) % 3 == 0 ? QStringLiteral("þ") : QStringLiteral("q"));
    }
    bool ok = false;
    const QString pdf = Publier(c, &ok);
    ASSERT_TRUE(ok);
    int code = -1;
    Executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    EXPECT_EQ(code, 0);
    // One notice for the characters outside the sheet's code page, one for the cut cell.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("remplacés par « ? »")));
    // Both notices arrive in the same message, hence the count of one above.
    EXPECT_TRUE(dialogues().messages[0].texte.contains(QStringLiteral("coupé")));
    QMap<int, int> corps;
    for (const MotPDF& m : Mots(pdf)) {
        EXPECT_LE(m.boite.right(), 595 - 20 + 0.5) << m.texte.left(40).toStdString() << " page " << m.page;
        // Counts only words that lie wholly within the body of the page.
        if (m.boite.top() > 85 && m.boite.bottom() < 842 - 20 + 0.5) ++corps[m.page];
        // A word that starts in the body must also end in it: one running from 810 to 830 is not
        // counted above but fails here.
        if (m.boite.top() > 85 && m.boite.top() < 842 - 20) {
            EXPECT_LE(m.boite.bottom(), 842 - 20 + 0.5) << m.texte.left(40).toStdString() << " page " << m.page;
        }
    }
    for (auto it = corps.cbegin(); it != corps.cend(); ++it) EXPECT_GE(it.value(), 8) << "page " << it.key();
    // The last component is still printed, so the oversized rows before it did not end the table.
    EXPECT_TRUE(Texte(pdf).contains(QStringLiteral("Composant 19")));
}

TEST_F(SectionsFDS, TextFollowingALongCaptionGoesUnderItWhenTheLineIsFull) {
    ControlesFDS c = Complete();
    // This caption is wider than one line, so the text that follows it has no room left on the
    // caption's last line or must fit within what remains.
    c.setLegende(QStringLiteral("cmdSec16(1)"), QStringLiteral("FDS rédigée, relue, corrigée puis vérifiée par le service qualité et "
                                                                       "réglementaire du site de production de Lyon, avec le concours du laboratoire"));
    c.setTexte(QStringLiteral("txtSec16(1)"), QStringLiteral("Auteur Principal"));
    bool ok = false;
    const QString pdf = Publier(c, &ok);
    ASSERT_TRUE(ok);
    // The two words must come out side by side, not split between the end of the caption and the
    // line below.
    EXPECT_TRUE(Texte(pdf).contains(QStringLiteral("Auteur Principal")));
    for (const MotPDF& m : Mots(pdf)) EXPECT_LE(m.boite.right(), 595 - 20 + 0.5) << m.texte.toStdString();
}
