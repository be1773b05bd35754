// The conversion menu and the pictogram precedence rules on the real main window.

#include "FenetreKordavin.h"
#include "Communs.h"

#include "document/Etat.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "main_window/frmKordavin.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <deque>

namespace {


// Fixture that starts the real main window and answers its physical-state questions from a script.
// The test fills reponses before acting, the hook takes them from the front and logs each
// question, and TearDown fails if an answer was left unused, so a missing question is noticed as
// well as an extra one.
class FenetreConversion : public FenetreKordavinTest {
protected:
    void SetUp() override {
        FenetreKordavinTest::SetUp();
        // Installed before demarrer(), so a question asked while the window starts is caught too.
        Reponse_Scriptee_Etat_Physique = [this](const QString& question, const QStringList&) {
            questions.push_back(question);
            // Calling front() on an empty deque is undefined behaviour, so an unplanned question
            // records a failure and gets a null string as its answer.
            if (reponses.empty()) {
                ADD_FAILURE() << "unexpected question: " << question.toStdString();
                return QString();
            }
            const QString r = reponses.front();
            reponses.pop_front();
            return r;
        };
        f = demarrer();
        // A failure recorded up to here ends SetUp fatally; googletest then skips the test body,
        // so f is not used after a failed start.
        ASSERT_FALSE(HasFailure());
        // The variant letters are globals, so choices left by an earlier test would otherwise leak
        // into this one.
        Reinitialiser_Variantes();
        Etiquette_Prete = true;
    }
    void TearDown() override {
        // The hook captures this, so it has to go before the fixture is destroyed.
        Reponse_Scriptee_Etat_Physique = nullptr;
        EXPECT_TRUE(reponses.empty());
        FenetreKordavinTest::TearDown();
    }
    // Looks in list 11 first and falls back to list 12. The code must be in one of the two,
    // because the second index is not checked for -1.
    void cocherPhrase(const QString& code) {
        const int i = int(Codes_Liste(11).indexOf(code));
        if (i >= 0)
            f->lstS[11]->setSelected(i, true);
        else
            f->lstS[12]->setSelected(int(Codes_Liste(12).indexOf(code)), true);
    }
    bool coche(int liste, const char* code) const {
        return f->lstS[size_t(liste)]->Selected(int(Codes_Liste(liste).indexOf(L(code))));
    }
    bool classeCochee(const char* code) const {
        return f->tvwClasses->Node(Numero_Noeud_Classe(L(code)))->checkState(0) == Qt::Checked;
    }
    // A multiset ignores which of the slots 6 to 11 holds a symbol but still shows a symbol
    // entered twice.
    std::multiset<QString> pictogrammes() const {
        std::multiset<QString> r;
        for (int p = 6; p <= 11; ++p)
            if (!Pictogrammes[size_t(p)].isEmpty()) r.insert(Pictogrammes[size_t(p)]);
        return r;
    }

    frmKordavin* f = nullptr;
    std::vector<QString> questions;
    std::deque<QString> reponses;
};

// Methanol, F; R11 - T; R23/24/25 - R39/23/24/25, from the EU system: the menu command ends in
// the GHS system with the label that CLP Annex VI gives it.
TEST_F(FenetreConversion, MenuConvertsTheOldClassificationOnTheLabel) {
    Systeme_SGH = L("0");
    Pictogrammes[0] = L("f");
    Pictogrammes[1] = L("t");
    Pictogrammes[7] = L("SGH9");   // a GHS part from before, replaced when the user agrees
    cocherPhrase(L("R11"));
    cocherPhrase(L("R23/24/25"));
    cocherPhrase(L("R39/23/24/25"));
    // Consumed in this order: the first answer goes to R11, the second to R23/24/25. R39/23/24/25
    // asks nothing, hence two questions for three phrases.
    reponses = {L("Liquide inflammable cat.2"), L("Substance à l'état gazeux ou sous forme de poussières/brouillard")};

    dialogues().reponses = {vbYes};
    f->Mnu_ConversionSGH->trigger();
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, L("Kordavin - Conversion"));

    EXPECT_EQ(Systeme_SGH, L("1"));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[0].startsWith(L("Risque R11 à convertir :\r\n")));
    EXPECT_TRUE(questions[1].startsWith(L("Risque R23/24/25 à convertir :\r\n")));
    for (const char* c : {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)",
                          "STOT SE 1"})
        EXPECT_TRUE(classeCochee(c)) << c;
    EXPECT_EQ(pictogrammes(), (std::multiset<QString>{L("SGH2"), L("SGH6"), L("SGH8")}));
    EXPECT_EQ(f->cboWarning->currentIndex(), 1);
    EXPECT_TRUE(coche(7, "H225"));
    // The three toxicity routes give one combined statement, so H301 must not be ticked on its own
    // as well.
    EXPECT_TRUE(coche(8, "H301+H311+H331"));
    EXPECT_TRUE(coche(8, "H370"));
    EXPECT_FALSE(coche(8, "H301"));
    // The old classification stays as it was.
    EXPECT_EQ(Pictogrammes[0], L("f"));
    EXPECT_TRUE(f->lstS[11]->Selected(int(Codes_Liste(11).indexOf(L("R11")))));
}

// A palette click runs the precedence rules with the classes ticked in the window's tree.
TEST_F(FenetreConversion, PaletteClickAsksWhereClpLeavesAChoice) {
    // Ticking the node is enough to set SGH7; no palette click is needed.
    f->tvwClasses->Node(Numero_Noeud_Classe(L("Skin Irrit. 2")))->setCheckState(0, Qt::Checked);
    ASSERT_EQ(pictogrammes(), std::multiset<QString>{L("SGH7")});
    // The question ends with the SGH7 symbol, and answering No drops it, which leaves SGH5 alone.
    dialogues().reponses = {vbNo};
    f->optPicto[0]->setChecked(true);
    f->imgPicto_Click(4);   // SGH5
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].titre, L("Kordavin - Priorité des pictogrammes"));
    EXPECT_TRUE(dialogues().messages[0].texte.endsWith(L("le symbole SGH7 ?")));
    EXPECT_EQ(pictogrammes(), std::multiset<QString>{L("SGH5")});

    // Beside the skull the exclamation mark goes without a question.
    f->imgPicto_Click(5);   // SGH6
    f->imgPicto_Click(6);   // SGH7
    EXPECT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(pictogrammes(), (std::multiset<QString>{L("SGH5"), L("SGH6")}));
}

}  // namespace
