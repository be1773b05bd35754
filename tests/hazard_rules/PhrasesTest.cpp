// The thirteen statement lists, their texts in seven languages from the shipped statement file,
// the user's own texts in the label document, and the variants of H350, H360 and H361.

#include "ClassesFixture.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/Variantes_H350.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

class ListesPhrases : public ClassesTest {
protected:
    // The label document on disk, where the tests write user texts and look for stored ticks.
    QString document() { return Chemin_Document_Etiquette(); }
};

TEST_F(ListesPhrases, EveryListShowsItsCodesAndTextsInEachLanguage) {
    int total = 0;
    for (int l = 0; l < kNombreListes; ++l) total += e.nombreItems(l);
    // The 436 items of the statement file and the three successors of deleted statements
    // appended to list 4.
    EXPECT_EQ(total, 439);
    // A list is filled in one language at a time, so the lists are reloaded after each change of
    // e.langue before they are compared with the codes.
    for (const QString& langue : Langues_Phrases()) {
        SCOPED_TRACE(langue.toStdString());
        e.langue = langue;
        Charger_Listes_Phrases(e);
        for (int l = 0; l < kNombreListes; ++l) {
            const QStringList codes = Codes_Liste(l);
            ASSERT_EQ(e.nombreItems(l), codes.size()) << l;
            for (int i = 0; i < codes.size(); ++i) {
                const QString t = e.texteItem(l, i);
                ASSERT_TRUE(t.startsWith(codes[i] + u' ')) << l << "-" << i << " " << t.toStdString();
                // The margin of 3 covers the space and asks for at least three characters of text:
                // an H225 item must be longer than 7, while the bare code with its space is 5.
                EXPECT_GT(t.size(), codes[i].size() + 3) << l << "-" << i << " has no text";
            }
        }
    }
    // One text per language, read from the file.
    e.langue = QStringLiteral("DE");
    Charger_Listes_Phrases(e);
    // Item 20 of list 8 is H350. Comparing with Texte_Phrase shows that list and lookup agree; the
    // German word on the next line shows that the language really changed.
    EXPECT_EQ(e.texteItem(8, 20), QStringLiteral("H350 ") + Texte_Phrase(QStringLiteral("H350"), QStringLiteral("DE")));
    EXPECT_TRUE(e.texteItem(8, 20).contains(QStringLiteral("Krebs")));
    e.langue = QStringLiteral("EN");
    Charger_Listes_Phrases(e);
    EXPECT_EQ(e.texteItem(7, 11), QStringLiteral("H225 Highly flammable liquid and vapour."));
}

// The key is the part before the colon with its padding removed, whether one space or two stand
// there. French has an empty prefix, which is why its user texts are stored under keys with no
// language in front.
TEST_F(ListesPhrases, LanguageKeysOfTheComboEntries) {
    EXPECT_EQ(Cle_Langue(QStringLiteral("IT  : italien")), QStringLiteral("IT"));
    EXPECT_EQ(Cle_Langue(QStringLiteral("FR : français")), QStringLiteral("FR"));
    EXPECT_EQ(Prefixe_Langue(QStringLiteral("FR")), QString());
    EXPECT_EQ(Prefixe_Langue(QStringLiteral("EN")), QStringLiteral("EN"));
}

TEST_F(ListesPhrases, UserTextsBelongToTheirLanguage) {
    // A user text is stored under language prefix, Specifique, list number, dash, item number. So
    // ENSpecifique8-20 is the English text of item 20 in list 8, and the key without a prefix is
    // the French one.
    ASSERT_TRUE(EcrireINI(document(), QStringLiteral("DangerConseil"), QStringLiteral("ENSpecifique8-20"), QStringLiteral("H350 my English text")));
    ASSERT_TRUE(EcrireINI(document(), QStringLiteral("DangerConseil"), QStringLiteral("Specifique8-20"), QStringLiteral("H350 mon texte")));
    e.langue = QStringLiteral("EN");
    Charger_Listes_Phrases(e);
    EXPECT_EQ(e.texteItem(8, 20), QStringLiteral("H350 my English text"));
    e.langue = QStringLiteral("FR");
    Charger_Listes_Phrases(e);
    EXPECT_EQ(e.texteItem(8, 20), QStringLiteral("H350 mon texte"));
    // No German text was stored, so the item falls back to the statement file instead of borrowing
    // the French or English user text.
    e.langue = QStringLiteral("DE");
    Charger_Listes_Phrases(e);
    EXPECT_EQ(e.texteItem(8, 20), QStringLiteral("H350 ") + Texte_Phrase(QStringLiteral("H350"), QStringLiteral("DE")));
}

TEST_F(ListesPhrases, ResetRemovesTheUserTextsOfOneListAndLanguage) {
    const QString s = QStringLiteral("DangerConseil");
    // Three neighbours of one reset: the English text of list 3, which must go, the French text of
    // the same item, and a German text of the same list, which must both stay.
    ASSERT_TRUE(EcrireINI(document(), s, QStringLiteral("ENSpecifique3-12"), QStringLiteral("P234 en")));
    ASSERT_TRUE(EcrireINI(document(), s, QStringLiteral("Specifique3-12"), QStringLiteral("P234 fr")));
    ASSERT_TRUE(EcrireINI(document(), s, QStringLiteral("DESpecifique3-2"), QStringLiteral("P210 de")));
    e.langue = QStringLiteral("EN");
    Charger_Listes_Phrases(e);
    // Ticked beforehand to show that the reset replaces the text of the item but leaves its tick
    // alone.
    e.cocherItem(3, 12, true);
    Reinitialiser_Liste_Phrases(e, 3);
    // LireINI gives an empty string for a key that is gone.
    EXPECT_EQ(LireINI(document(), s, QStringLiteral("ENSpecifique3-12")), QString());
    EXPECT_EQ(LireINI(document(), s, QStringLiteral("Specifique3-12")), QStringLiteral("P234 fr"));
    EXPECT_EQ(LireINI(document(), s, QStringLiteral("DESpecifique3-2")), QStringLiteral("P210 de"));
    EXPECT_EQ(e.texteItem(3, 12), QStringLiteral("P234 ") + Texte_Phrase(QStringLiteral("P234"), QStringLiteral("EN")));
    EXPECT_TRUE(e.itemCoche(3, 12));
    EXPECT_TRUE(e.texteEdition().isEmpty());
}

TEST_F(ListesPhrases, TicksAreCountedAndKeptInTheLabelDocument) {
    // The counter has three wordings: none, singular and plural. The test passes through them with
    // 0, 1 and 4 ticks.
    EXPECT_EQ(e.compteurs[4], QStringLiteral("Aucun item coché"));
    e.cocherItem(4, 3, true);
    EXPECT_EQ(e.compteurs[4], QStringLiteral("1 item coché"));
    // Ticking an item also puts its text in the edit box; unticking it further down empties the
    // box again.
    EXPECT_EQ(e.texteEdition(), e.texteItem(4, 3));
    for (int i : {5, 6, 7}) e.cocherItem(4, i, true);
    EXPECT_EQ(e.compteurs[4], QStringLiteral("4 items cochés"));
    EXPECT_EQ(LireINI(document(), QStringLiteral("DangerConseil"), QStringLiteral("Checked4-3")), QStringLiteral("1"));
    e.cocherItem(4, 3, false);
    EXPECT_TRUE(e.texteEdition().isEmpty());
    // An unticked item has its key removed rather than set to 0, so a label without ticks leaves
    // no entries behind.
    EXPECT_FALSE(IniFile::existe(document(), QStringLiteral("DangerConseil"), QStringLiteral("Checked4-3")));
    // A change of display language keeps the ticks and says how many there are.
    e.langue = QStringLiteral("PT");
    Charger_Listes_Phrases(e);
    // Four ticks less the one removed leaves 3. The reload has to count again from the kept ticks,
    // since nothing is clicked here.
    EXPECT_EQ(e.compteurs[4], QStringLiteral("3 items cochés"));
    EXPECT_EQ(e.compteurs[5], QStringLiteral("Aucun item coché"));
    Deselectionner_Liste(e, 4);
    EXPECT_EQ(e.compteurs[4], QStringLiteral("Aucun item coché"));
    // Clearing the list must also delete the stored keys Checked4-5, Checked4-6 and Checked4-7, or
    // the ticks would return when the label is opened.
    EXPECT_TRUE(IniFile::entrees(document(), QStringLiteral("DangerConseil")).empty());
}

// An INI value ends at the line break, so a raw multi-line text would be cut and its later lines
// read as sections or keys. The sample holds both dangers: a line that looks like a section header
// and one with an equals sign.
TEST_F(ListesPhrases, AnEditedMultiLineTextStaysOnOneLineOfTheLabelFile) {
    e.cocherItem(3, 2, true);
    e.fixerItemCourant(3, 2);
    // Gives list 4 a current item too, so that the click in list 3 has something to clear: one
    // list at a time holds the selected statement.
    e.fixerItemCourant(4, 0);
    Apres_Clic_Liste(e, 3);
    EXPECT_EQ(e.itemCourant(4), -1);
    // List and item number of the clicked statement. Valider_Mention takes no position as
    // argument, yet the edited text ends up in item 2 of list 3.
    EXPECT_EQ(Phrase_Selectionnee, QStringLiteral("3-2"));
    e.langue = QStringLiteral("EN");
    e.edition = QStringLiteral("  P210 Keep away from heat.\n  No smoking.\r\n[Danger]\nlast = line  ");
    Valider_Mention(e);
    // Each line is trimmed and the breaks become one non-breaking space each, with CR LF counting
    // as a single break. The blanks at both ends of the text go as well.
    const QString attendu = QStringLiteral("P210 Keep away from heat.") + Chr(160) + QStringLiteral("No smoking.") + Chr(160) +
                            QStringLiteral("[Danger]") + Chr(160) + QStringLiteral("last = line");
    EXPECT_EQ(e.texteItem(3, 2), attendu);
    // With the cache emptied, the text has to be read back from the file, which shows what was
    // really written.
    IniFile::viderCache();
    EXPECT_EQ(LireINI(document(), QStringLiteral("DangerConseil"), QStringLiteral("ENSpecifique3-2")), attendu);
    // The bracketed line did not become a section of its own.
    EXPECT_EQ(IniFile::sections(document()), QStringList{QStringLiteral("DangerConseil")});
    // Reloaded in English, the item shows the same text.
    Charger_Listes_Phrases(e);
    EXPECT_EQ(e.texteItem(3, 2), attendu);
}

// Ties two sources together: a class that gains a statement needs its text in the statement file
// in each language. Elements of a class line that start with neither H nor P are skipped, and an
// unknown code gives an empty text instead of an error.
TEST_F(ListesPhrases, TheStatementFileHoldsEveryStatementOfTheClassTable) {
    for (int c = 0; c < Nombre_Classes(); ++c)
        for (const QString& el : Ligne_Classe(c))
            if (el.startsWith(u'H') || el.startsWith(u'P'))
                for (const QString& langue : Langues_Phrases())
                    EXPECT_FALSE(Texte_Phrase(el, langue).isEmpty()) << el.toStdString() << " " << langue.toStdString();
    EXPECT_TRUE(Texte_Phrase(QStringLiteral("H999"), QStringLiteral("FR")).isEmpty());
}

// Answers the variant questions from a queue of option indexes, so a test states its choices as
// numbers in the order in which the questions come.
class VariantesH350 : public ClassesTest {
protected:
    std::deque<int> choix;
    void SetUp() override {
        ClassesTest::SetUp();
        e.repondre = [this](const QStringList& o) {
            // The lambda returns a value, so a fatal ASSERT cannot be used here. The failure is
            // recorded and the first option is taken, which keeps front() and pop_front() off an
            // empty queue.
            EXPECT_FALSE(choix.empty()) << "unexpected question";
            const int i = choix.empty() ? 0 : choix.front();
            if (!choix.empty()) choix.pop_front();
            // value() gives an empty string for an index past the end, which counts as no option
            // at all.
            return o.value(i);
        };
    }
};

TEST_F(VariantesH350, TheChosenVariantLettersAreKept) {
    // Option 2 of the H360 question is FD, and option 0 of the H350 question is i. The suffix
    // array is indexed by statement: 0 for H350, 1 for H360, 2 for H361.
    choix = {2, 0};
    e.cliquerClasse(QStringLiteral("Repr. 1B"), true);
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    e.cliquerClasse(QStringLiteral("Carc. 1A"), true);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(e.questions.size(), 2u);
    EXPECT_TRUE(e.questions[0].startsWith(QStringLiteral("Mention de danger H360 :\r\nPréciser si la substance ")));
    EXPECT_EQ(e.codesCoches(8), (std::set<QString>{QStringLiteral("H350i"), QStringLiteral("H360FD")}));
    // Unticking a statement forgets its variant only.
    e.cliquerClasse(QStringLiteral("Carc. 1A"), false);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QString());
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("FD"));
    // Repr. 2 takes the place of Repr. 1A: H360 and its variant go, H361 asks for its own.
    choix = {0};
    e.cliquerClasse(QStringLiteral("Repr. 2"), true);
    EXPECT_EQ(Suffixes_H350_H360_H361[2], QStringLiteral("f"));
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QString());
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H361f")});
    EXPECT_TRUE(choix.empty());
}

TEST_F(VariantesH350, ThreeQuestionsInOrderOnOneClick) {
    e.repondre = nullptr;
    // Items 20, 22 and 23 of list 8 are H350, H360 and H361. Setting the flags directly bypasses
    // the tick handling, so no question is asked before the click below.
    e.listes[8][20].coche = true;
    e.listes[8][22].coche = true;
    e.listes[8][23].coche = true;
    // choix is empty in this test, so each question gets its first option: i, F and f.
    e.repondre = [this](const QStringList& o) { return o.value(choix.empty() ? 0 : 1); };
    // The current item is none of the three. A click anywhere in list 8 asks for the ticked
    // statements that still lack a variant.
    e.fixerItemCourant(8, 0);
    Apres_Clic_Liste(e, 8);
    ASSERT_EQ(e.questions.size(), 3u);
    EXPECT_TRUE(e.questions[0].startsWith(QStringLiteral("Mention de danger H350")));
    EXPECT_TRUE(e.questions[1].startsWith(QStringLiteral("Mention de danger H360")));
    EXPECT_TRUE(e.questions[2].startsWith(QStringLiteral("Mention de danger H361")));
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("F"));
    EXPECT_EQ(Suffixes_H350_H360_H361[2], QStringLiteral("f"));
    // Other lists ask nothing.
    e.fixerItemCourant(7, 0);
    Apres_Clic_Liste(e, 7);
    EXPECT_EQ(e.questions.size(), 3u);
}

TEST_F(VariantesH350, PlainH350IsNotAskedAgainUntilUnticked) {
    // Option 1 is H350 without a letter. It leaves the suffix empty, just as before any answer, so
    // the separate flag H350_Sans_Variante has to remember that the question was answered.
    choix = {1};
    e.cliquerClasse(QStringLiteral("Carc. 1B"), true);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QString());
    // Further ticks, clicks in the list and re-applications of the class ask nothing more.
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Oral)"), true);
    e.fixerItemCourant(8, 20);
    Apres_Clic_Liste(e, 8);
    e.cocherItem(8, 9, true);
    EXPECT_EQ(e.questions.size(), 1u);
    EXPECT_EQ(e.codesCoches(8).count(QStringLiteral("H350")), 1u);
    // Unticked, then ticked again: the question comes back.
    e.cliquerClasse(QStringLiteral("Carc. 1B"), false);
    choix = {0};
    e.cliquerClasse(QStringLiteral("Carc. 1B"), true);
    EXPECT_EQ(e.questions.size(), 2u);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
}

// An answer that is none of the options (a question closed without "Valider") chooses nothing:
// no letter, no plain H350, and the question comes again.
TEST_F(VariantesH350, AnAnswerThatIsNoOptionChoosesNothing) {
    // A text that belongs to another question and matches none of the variants offered.
    e.repondre = [](const QStringList&) { return QStringLiteral("Liquide inflammable cat.2"); };
    e.cliquerClasse(QStringLiteral("Carc. 1A"), true);
    e.cliquerClasse(QStringLiteral("Repr. 2"), true);
    EXPECT_TRUE(Suffixes_H350_H360_H361[0].isEmpty());
    EXPECT_TRUE(Suffixes_H350_H360_H361[2].isEmpty());
    EXPECT_FALSE(H350_Sans_Variante);
    // The open questions may have come up more than once by now, so the test checks the increase
    // rather than a fixed total.
    const size_t avant = e.questions.size();
    // H350 is asked before H361: option 0 gives i, and option 2 of H361 gives fd.
    choix = {0, 2};
    e.repondre = [this](const QStringList& o) {
        const int i = choix.empty() ? 0 : choix.front();
        if (!choix.empty()) choix.pop_front();
        return o.value(i);
    };
    e.fixerItemCourant(8, 20);
    Apres_Clic_Liste(e, 8);
    EXPECT_EQ(e.questions.size(), avant + 2);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
    EXPECT_EQ(Suffixes_H350_H360_H361[2], QStringLiteral("fd"));
}

TEST_F(VariantesH350, ThePlainH350AnswerSurvivesSavingAndOpening) {
    // Option 1 is plain H350, and option 3 of H360 is Fd. Case matters: Fd and FD are different
    // variants.
    choix = {1, 3};
    e.cliquerClasse(QStringLiteral("Carc. 1B"), true);
    e.cliquerClasse(QStringLiteral("Repr. 1B"), true);
    const QString doc = chemin(QStringLiteral("etiquette.sgh"));
    ASSERT_TRUE(Ecrire_Variantes(doc));
    // Clears the globals between writing and reading, so the values checked below can come only
    // from the document.
    Reinitialiser_Variantes();
    Lire_Variantes(doc);
    EXPECT_TRUE(H350_Sans_Variante);
    EXPECT_EQ(Suffixes_H350_H360_H361[1], QStringLiteral("Fd"));
    // The ticks restored after the variants ask nothing.
    e.fixerItemCourant(8, 20);
    Apres_Clic_Liste(e, 8);
    EXPECT_EQ(e.questions.size(), 2u);
    // Once H350i is chosen, the marker goes.
    Oublier_Variante(20);
    Suffixes_H350_H360_H361[0] = QStringLiteral("i");
    // Written over the same document, which still holds the plain marker from the first save;
    // saving must remove it, or reading would bring it back beside the letter.
    ASSERT_TRUE(Ecrire_Variantes(doc));
    Reinitialiser_Variantes();
    Lire_Variantes(doc);
    EXPECT_FALSE(H350_Sans_Variante);
    EXPECT_EQ(Suffixes_H350_H360_H361[0], QStringLiteral("i"));
}
