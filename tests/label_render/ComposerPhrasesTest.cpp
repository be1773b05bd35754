/*
 * Checks how ticked hazard statements become the text of a label block, in the layouts, languages
 * and code modes the label offers. A shared fixture holds the block, the variant letters and the
 * paths of the statement file and the document, and its helper passes their present state to
 * Composer_Texte_Phrases. A test therefore changes a field or writes a key to one of the INI
 * files, composes again and compares the exact string, separators included. Changes add up within
 * a test, so the order of its steps matters.
 */
#include "KordavinTest.h"

#include "document/modINI.h"
#include "label_render/Composer_Phrases.h"
#include "platform/dossiers.h"
#include "platform/ini.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString H225 = QStringLiteral("H225 Liquide et vapeurs très inflammables.");
const QString H301 = QStringLiteral("H301 Toxique en cas d'ingestion.");
const QString H411 = QStringLiteral("H411 Toxique pour les organismes aquatiques, entraîne des effets néfastes à long terme.");

// GoogleTest builds a new fixture for each test, so ticks, modes and letters set in one test do
// not reach the next.
class ComposerPhrases : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        phrases = Chemin_Programme() + QStringLiteral("phrasesHP_multilingue.clp");
        document = stockage_ + QStringLiteral("Essai.sgh");
        // Each pair is a group and an item in it: {7, 11} gives H225, {8, 1} gives H301 and {9, 4}
        // gives H411. The same two numbers form the INI names, as in "Specifique8-1".
        bloc.coches = {{7, 11}, {8, 1}, {9, 4}};
    }
    // Reads the members at the moment of the call, so a test that points `phrases` at another file
    // needs no other change. The defaults are French and the GHS layout.
    QString composer(GenreBloc g, const QString& langue = QStringLiteral("FR"), bool sgh = true) {
        return Composer_Texte_Phrases(g, bloc, langue, sgh, phrases, document, suffixes);
    }
    QString phrases, document;
    BlocPhrases bloc;
    // The place matters: the tests put the letters of item 20 (H350) at 0, of item 22 (H360) at 1
    // and of item 23 (H361) at 2.
    std::array<QString, 3> suffixes;
};

TEST_F(ComposerPhrases, LayoutsOfThreeHazardStatements) {
    bloc.parLigne = true;
    EXPECT_EQ(composer(GenreBloc::Danger), H225 + CRLF + H301 + CRLF + H411);
    bloc.parLigne = false;
    EXPECT_EQ(composer(GenreBloc::Danger), H225 + u' ' + H301 + u' ' + H411);
    // Mode 1 keeps the codes alone and joins them with " - ", where full statements had a blank
    // between them.
    bloc.modeCode = 1;
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H225 - H301 - H411"));
    bloc.modeCode = 2;
    // Item 32 is a combined statement: one tick gives one sentence in mode 2 and "H300+H310+H330"
    // as a single code in mode 1.
    bloc.coches = {{8, 32}, {8, 1}};
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("Mortel par ingestion, par contact cutané ou par inhalation. Toxique en cas d'ingestion."));
    bloc.modeCode = 1;
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H300+H310+H330 - H301"));
    bloc.coches.clear();
    EXPECT_EQ(composer(GenreBloc::Danger), QString());
}

TEST_F(ComposerPhrases, GroupCaptionsStandOnTheirOwnLines) {
    bloc.groupes = true;
    bloc.parLigne = true;
    bloc.coches = {{7, 11}, {8, 1}};
    EXPECT_EQ(composer(GenreBloc::Danger),
              QStringLiteral("Dangers physiques : ") + CRLF + H225 + CRLF + QStringLiteral("Dangers pour la santé : ") + CRLF + H301);
    // Without one statement per line the captions still take their own lines, and a line break
    // parts the end of one group from the next caption.
    bloc.parLigne = false;
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("EN")),
              QStringLiteral("Physical hazards : ") + CRLF + QStringLiteral("H225 Highly flammable liquid and vapour.") + CRLF +
                  QStringLiteral("Health hazards : ") + CRLF + QStringLiteral("H301 Toxic if swallowed."));
    // The caption list has no blank after the colon, while the composed text has one before the
    // line break. Code that looks for a caption line in a composed text must allow for that
    // difference.
    const auto legendes = Legendes_Groupes(GenreBloc::Danger, QStringLiteral("FR"), phrases);
    EXPECT_EQ(legendes.front(), QStringLiteral("Dangers physiques :"));
    // The old system's codes start no group: no caption at all.
    bloc.coches = {{11, 0}};
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("FR"), false), QStringLiteral("R1 Explosif à l'état sec."));
}

TEST_F(ComposerPhrases, UserTextsReplaceTheStandardTextInTheirLanguageOnly) {
    // The key carries the language as a prefix, "EN" here, while French uses the bare
    // "Specifique8-1". That is why the French text stays standard after this write.
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("ENSpecifique8-1"), QStringLiteral("H301 My own text")));
    bloc.coches = {{8, 1}};
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("EN")), QStringLiteral("H301 My own text"));
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("FR")), H301);
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-1"), QString()));
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("FR")), H301);  // empty: standard text
    // A user text without a blank after its code: phrase only shows it whole, code only too.
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-1"), QStringLiteral("H301")));
    // Code and phrase are told apart by the first blank. "H301" has none, so neither mode may end
    // up with an empty result.
    bloc.modeCode = 2;
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H301"));
    bloc.modeCode = 1;
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H301"));
    // The variant letter goes after a code that has no blank after it.
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-20"), QStringLiteral("H350")));
    bloc.coches = {{8, 20}};
    suffixes[0] = QStringLiteral("i");
    for (int mode : {0, 1}) {
        bloc.modeCode = mode;
        EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H350i")) << mode;
    }
}

// A composed text is kept between drawings: every change of what it is made from shows at
// the next composition, and a change of the document elsewhere keeps the same text.
TEST_F(ComposerPhrases, AKeptTextFollowsEveryChangeOfItsSources) {
    // The test rewrites the statement file, so it works on a copy and leaves the program's own
    // file as it is for the other tests.
    const QString copie = stockage_ + QStringLiteral("phrasesHP_multilingue.clp");
    ASSERT_TRUE(QFile::copy(phrases, copie));
    phrases = copie;
    bloc.coches = {{8, 1}};
    // This first composition matters: it gives the composer a text to keep, which the changes
    // below must then replace.
    ASSERT_EQ(composer(GenreBloc::Danger), H301);
    // The cases run in order and build on one another. "Texte changé." from the first is still
    // expected in the second, and comes back in the last once the user text that hid it is
    // removed.
    const struct {
        const char* quoi;
        std::function<bool()> changer;
        QString attendu;
    } cas[] = {
        {"statement file", [&] { return EcrireINI(phrases, QStringLiteral("Specifique8-1"), QStringLiteral("FR"), QStringLiteral("Texte changé.")); },
         QStringLiteral("H301 Texte changé.")},
        {"document elsewhere", [&] { return EcrireINI(document, QStringLiteral("Classes"), QStringLiteral("NodeChecked"), QStringLiteral("x")); },
         QStringLiteral("H301 Texte changé.")},
        {"user text", [&] { return EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-1"), QStringLiteral("H301 Le mien")); },
         QStringLiteral("H301 Le mien")},
        {"user text in a batch", [&] {
             // The batch must be committed by valider() before `lot` goes out of scope. The &&
             // chain commits only if the write worked and the uncommitted value was already seen
             // by the composer.
             IniFile::Lot lot(document);
             const bool ecrit = EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-1"), QStringLiteral("H301 Autre"));
             // Read inside the batch, before it reaches the disk.
             return ecrit && composer(GenreBloc::Danger) == QStringLiteral("H301 Autre") && lot.valider();
         },
         QStringLiteral("H301 Autre")},
        {"user text removed", [&] { return SupprimerCleINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-1")); },
         QStringLiteral("H301 Texte changé.")},
    };
    for (const auto& c : cas) {
        // Stops at the first change that fails, because the later expectations depend on it.
        ASSERT_TRUE(c.changer()) << c.quoi;
        EXPECT_EQ(composer(GenreBloc::Danger), c.attendu) << c.quoi;
    }
}

TEST_F(ComposerPhrases, VariantLettersFollowTheCodeWhenItIsShown) {
    bloc.coches = {{8, 20}};
    suffixes[0] = QStringLiteral("i");
    // Only the start is compared; the full text of H350i is checked in the next test.
    EXPECT_TRUE(composer(GenreBloc::Danger).startsWith(QStringLiteral("H350i Peut provoquer le cancer")));
    bloc.modeCode = 1;
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H350i"));
    bloc.modeCode = 2;
    EXPECT_TRUE(composer(GenreBloc::Danger).startsWith(QStringLiteral("Peut provoquer")));
    suffixes[0].clear();
    bloc.modeCode = 1;
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H350"));
}

// CLP Annex III: a code with letters has its own text; the general text's placeholders never
// reach the label, the user's own text prints as written.
TEST_F(ComposerPhrases, VariantCodesPrintTheirOfficialTextAndNoPlaceholder) {
    // `suffixe` is the place in `suffixes` that receives `lettres`. The case of the letters
    // counts: "Fd" and "FD" select different texts for the same item 22.
    const struct {
        int item, suffixe;
        const char* lettres;
        const char* fr;
        const char* en;
    } cas[] = {
        {20, 0, "i", "H350i Peut provoquer le cancer par inhalation.", "H350i May cause cancer by inhalation."},
        {22, 1, "D", "H360D Peut nuire au fœtus.", "H360D May damage the unborn child."},
        {22, 1, "Fd", "H360Fd Peut nuire à la fertilité. Susceptible de nuire au fœtus.",
         "H360Fd May damage fertility. Suspected of damaging the unborn child."},
        {22, 1, "FD", "H360FD Peut nuire à la fertilité. Peut nuire au fœtus.", "H360FD May damage fertility. May damage the unborn child."},
        {23, 2, "f", "H361f Susceptible de nuire à la fertilité.", "H361f Suspected of damaging fertility."},
    };
    for (const auto& c : cas) {
        // Clears the letters of the case before: "i" at place 0 would otherwise still be set when
        // item 22 puts its own at place 1.
        suffixes = {};
        suffixes[size_t(c.suffixe)] = QString::fromLatin1(c.lettres);
        bloc.coches = {{8, c.item}};
        bloc.modeCode = 0;
        EXPECT_EQ(composer(GenreBloc::Danger), QString::fromUtf8(c.fr));
        EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("EN")), QString::fromUtf8(c.en));
        bloc.modeCode = 2;
        // Dropping everything up to the first blank turns "H360D Peut nuire au fœtus." into the
        // phrase alone; the next check keeps only "H360D".
        EXPECT_EQ(composer(GenreBloc::Danger), QString::fromUtf8(c.fr).section(u' ', 1));
        bloc.modeCode = 1;
        EXPECT_EQ(composer(GenreBloc::Danger), QString::fromUtf8(c.fr).section(u' ', 0, 0));
    }
    // The general texts: no placeholder, no blank left before the full stop.
    suffixes = {};
    // The loop leaves mode 1 behind, which would show codes without the texts examined here.
    bloc.modeCode = 0;
    bloc.coches = {{8, 22}, {8, 27}, {8, 18}};
    const QString general = composer(GenreBloc::Danger);
    EXPECT_FALSE(general.contains(u'<')) << general.toStdString();
    EXPECT_FALSE(general.contains(QStringLiteral(" ."))) << general.toStdString();
    EXPECT_TRUE(general.startsWith(QStringLiteral("H360 Peut nuire à la fertilité ou au fœtus.\r\n"))) << general.toStdString();
    // Placeholders are removed while composing and stay in the file, so a direct read still finds
    // them.
    EXPECT_TRUE(LireINI(phrases, QStringLiteral("Specifique8-22"), QStringLiteral("FR")).contains(u'<')) << "the lists keep them";
    // A user's own text prints as written, placeholders and all.
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-27"),
                          QStringLiteral("H372 Risque avéré <foie>.")));
    bloc.coches = {{8, 27}};
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H372 Risque avéré <foie>."));
    ASSERT_TRUE(EcrireINI(document, QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-22"),
                          QStringLiteral("H360D Nuit au fœtus.")));
    // The user's text already begins with "H360D", so the letter "D" must not be added a second
    // time.
    suffixes[1] = QStringLiteral("D");
    bloc.coches = {{8, 22}};
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H360D Nuit au fœtus."));
}

TEST_F(ComposerPhrases, WithoutTheVariantFileTheGeneralTextPrintsWithoutPlaceholders) {
    // A program folder whose variant file is missing, then damaged (texts cut).
    const QString dossier = chemin(QStringLiteral("programme/"));
    QDir().mkpath(dossier);
    ASSERT_TRUE(QFile::copy(phrases, dossier + QStringLiteral("phrasesHP_multilingue.clp")));
    // Checked on the program's own folder first, since the variant file's path is derived from
    // that of the statement file and `phrases` moves on the next line.
    EXPECT_TRUE(Variantes_Completes(Fichier_Variantes_De(phrases)));
    phrases = dossier + QStringLiteral("phrasesHP_multilingue.clp");
    EXPECT_FALSE(Variantes_Completes(Fichier_Variantes_De(phrases)));
    bloc.coches = {{8, 22}};
    suffixes[1] = QStringLiteral("D");
    // With no variant text to use, the general H360 sentence is taken, its placeholder dropped and
    // the letter put after the code.
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H360D Peut nuire à la fertilité ou au fœtus."));
    // \x9C is "œ" in Windows-1252; the escape ends there because "t" is not a hexadecimal digit.
    // The section has no EN key, so English falls back to the general text below.
    ecrireFichier(QStringLiteral("programme/phrasesHP_variantes.clp"), "[H360D]\r\nCode=H360D\r\nFR=Peut nuire au f\x9Ctus.\r\n");
    EXPECT_FALSE(Variantes_Completes(Fichier_Variantes_De(phrases)));
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H360D Peut nuire au fœtus."));
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("EN")), QStringLiteral("H360D May damage fertility or the unborn child."));
    // The same file written with CR alone, its keys in other letter cases (its section names
    // keep theirs: they tell the variants apart).
    ecrireFichier(QStringLiteral("programme/phrasesHP_variantes.clp"), "[H360D]\rcode=H360D\rFr=Peut nuire au f\x9Ctus.\r");
    EXPECT_EQ(composer(GenreBloc::Danger), QStringLiteral("H360D Peut nuire au fœtus."));
    // The blank before a placeholder goes with it, so "c <d>." becomes "c." with no gap before the
    // full stop.
    EXPECT_EQ(Sans_Indications(QStringLiteral("A <b> c <d>.")), QStringLiteral("A c."));
    // A "<" that is never closed is not a placeholder, and the text stays whole.
    EXPECT_EQ(Sans_Indications(QStringLiteral("Sans fin <x")), QStringLiteral("Sans fin <x"));
}

TEST_F(ComposerPhrases, OldSystemSequenceHasNoPeriods) {
    bloc.coches = {{11, 0}, {12, 0}};
    bloc.parLigne = false;
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("FR"), false),
              QStringLiteral("R1 Explosif à l'état sec. R14/15 Réagit violemment au contact de l'eau en dégageant des gaz extrêmement inflammables."));
    bloc.modeCode = 2;
    // The same ticks gave "inhalation. Toxique" under GHS in the first test. With `sgh` false no
    // full stop is put between the two phrases, and the last one ends with its own.
    bloc.coches = {{8, 32}, {8, 1}};
    EXPECT_EQ(composer(GenreBloc::Danger, QStringLiteral("FR"), false),
              QStringLiteral("Mortel par ingestion, par contact cutané ou par inhalation Toxique en cas d'ingestion."));
}

}  // namespace
