// The pictogram quiz: series without repeats, marking, the note, missing pictures.
#include "FenetresShell.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "platform/dossiers.h"
#include "shell_services/Test_Picto.h"
#include "shell_services/frmTest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <set>

// Checks the pictogram quiz on two levels: the plain functions that draw a series, list the
// answers and write the note, and the window built on them. The function tests need no window. The
// window tests start the main program and, where the system matters, set Systeme_SGH before
// building the frmTest, which draws its series and fills its lists on construction. They answer
// the six rows with repondre(), mark them with cmdValid_Click() and ask for another series with
// cmdAgain_Click(); points add up across the series of one window.
class QuizTest : public FenetresShellTest {
protected:
    // Answers row i right when juste[i], else with another name.
    static void repondre(frmTest& t, const std::vector<bool>& juste) {
        for (size_t i = 0; i < 6; ++i) {
            // Entry 0 of each list means no answer, so pictogram k stands at k + 1. A wrong answer
            // is entry 1, or entry 2 when 1 is the right one: for pictogram 0 the right entry is 1
            // and the wrong one 2. Neither is ever 0, which would stop the marking.
            const int bon = t.Serie[i] + 1;
            t.cboPicto[i]->setCurrentIndex(juste[i] ? bon : (bon == 1 ? 2 : 1));
        }
    }
};

TEST(TestPicto, NoteIsCutToOneDecimalInIntegers) {
    // The note is cut, not rounded: 599994 right out of 600000 is 199.99 tenths and must read
    // 19,9, not 20,0. With no question at all the note is 0,0, without a division by zero.
    const struct {
        int justes, questions;
        const char* texte;
    } cas[] = {
        {6, 6, "Votre note : 20,0 / 20"},   {11, 12, "Votre note : 18,3 / 20"}, {1, 6, "Votre note : 3,3 / 20"},
        {0, 6, "Votre note : 0,0 / 20"},    {4, 6, "Votre note : 13,3 / 20"},  {141, 150, "Votre note : 18,8 / 20"},
        {0, 0, "Votre note : 0,0 / 20"},    {599994, 600000, "Votre note : 19,9 / 20"},
    };
    for (const auto& c : cas) EXPECT_EQ(Texte_Note(c.justes, c.questions), QString::fromUtf8(c.texte)) << c.justes << "/" << c.questions;
    // Every count of right answers over up to 200 series: the integer rule, never one tenth low.
    for (int series = 1; series <= 200; ++series)
        for (int justes = 0; justes <= 6 * series; ++justes) {
            // Multiplied before dividing, or the integer division would give 0 for anything but a
            // full score. With 11 out of 12: 2200 / 12 = 183 tenths, shown as 18,3.
            const int dixiemes = 200 * justes / (6 * series);
            ASSERT_EQ(Texte_Note(justes, 6 * series), QStringLiteral("Votre note : %1,%2 / 20").arg(dixiemes / 10).arg(dixiemes % 10));
        }
}

TEST(TestPicto, SeriesHoldSixDifferentPictogramsOfTheSystem) {
    for (bool sgh : {true, false}) {
        // A fixed seed, so that every run draws the same series and a failure can be repeated.
        QRandomGenerator hasard(7);
        std::set<int> vus;
        for (int n = 0; n < 300; ++n) {
            const auto serie = Tirer_Serie(hasard, sgh);
            ASSERT_EQ(serie.size(), 6u);
            EXPECT_EQ(std::set<int>(serie.begin(), serie.end()).size(), 6u);
            for (int k : serie) {
                EXPECT_GE(k, 0);
                EXPECT_LT(k, sgh ? 9 : 10);
                vus.insert(k);
            }
        }
        // Over 300 series every pictogram of the system must turn up, so a draw that never reaches
        // the last one fails here.
        EXPECT_EQ(int(vus.size()), sgh ? 9 : 10);
    }
    EXPECT_EQ(Texte_Serie({3, 0, 7, 5, 1, 8}), QStringLiteral("3-0-7-5-1-8-"));
    // One entry more than there are pictograms, for the empty first choice.
    EXPECT_EQ(Liste_Reponses_Quiz(true).size(), 10);
    EXPECT_EQ(Liste_Reponses_Quiz(false).size(), 11);
    EXPECT_EQ(Lettre_Quiz(4, false), QStringLiteral("T+"));
    EXPECT_EQ(Lettre_Quiz(7, false), QString());
    EXPECT_EQ(Lettre_Quiz(4, true), QString());
}

TEST_F(QuizTest, ScriptedAnswersGiveTheRunningNote) {
    demarrer();
    Systeme_SGH = QStringLiteral("1");
    frmTest t;
    EXPECT_EQ(t.Serie_Tiree, Texte_Serie(t.Serie));
    EXPECT_EQ(t.cboPicto[0]->count(), 10);
    repondre(t, {true, true, true, true, true, true});
    t.cmdValid_Click();
    EXPECT_EQ(t.lblNote->text(), QStringLiteral("Votre note : 20,0 / 20"));
    EXPECT_FALSE(t.cmdValid->isEnabled());
    EXPECT_TRUE(t.cmdAgain->isEnabled());
    EXPECT_FALSE(t.cboPicto[3]->isEnabled());

    t.cmdAgain_Click();
    EXPECT_TRUE(t.cmdValid->isEnabled());
    repondre(t, {true, true, false, true, true, true});
    t.cmdValid_Click();
    // The note runs over both series: 6 + 5 right answers out of 12.
    EXPECT_EQ(t.lblNote->text(), QStringLiteral("Votre note : 18,3 / 20"));
    // The right name under the wrong answer only.
    EXPECT_FALSE(t.lblReponse[2]->isHidden());
    EXPECT_EQ(t.lblReponse[2]->text(), t.cboPicto[2]->itemText(t.Serie[2] + 1));
    EXPECT_TRUE(t.lblReponse[0]->isHidden());

    // Without corrections the note counts the same and nothing is shown.
    t.cmdAgain_Click();
    t.chkReponse->setChecked(false);
    repondre(t, {false, false, false, false, false, false});
    t.cmdValid_Click();
    for (QLabel* l : t.lblReponse) EXPECT_TRUE(l->isHidden());
    // Still 11 points, now out of 18: 2200 / 18 = 122 tenths, so 12,2.
    EXPECT_EQ(t.Cumul_Points, 11);
    EXPECT_EQ(t.Total_Points, 18);
    EXPECT_EQ(t.lblNote->text(), QStringLiteral("Votre note : 12,2 / 20"));
}

TEST_F(QuizTest, UnansweredRowStopsTheMarking) {
    demarrer();
    frmTest t;
    repondre(t, {true, true, true, true, true, true});
    // Two rows are left blank, but only the first is named, counting from 1: row index 1 is n°2.
    t.cboPicto[1]->setCurrentIndex(0);
    t.cboPicto[3]->setCurrentIndex(0);
    t.cmdValid_Click();
    ASSERT_EQ(Scripts().messages.size(), 1u);
    EXPECT_EQ(Scripts().messages[0].texte, QStringLiteral("Vous n'avez pas répondu au pictogramme n°2"));
    EXPECT_EQ(Scripts().messages[0].titre, QStringLiteral("Kordavin"));
    // Nothing was counted, and the window stays open to answers with those already given, so the
    // user can complete the series.
    EXPECT_EQ(t.Total_Points, 0);
    EXPECT_TRUE(t.cmdValid->isEnabled());
    EXPECT_EQ(t.cboPicto[0]->currentIndex(), t.Serie[0] + 1);
}

TEST_F(QuizTest, OldSystemShowsLettersAndMissingPicturesShowTheirCode) {
    demarrer();
    Systeme_SGH = QStringLiteral("0");
    {
        frmTest t;
        EXPECT_EQ(t.cboPicto[0]->count(), 11);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(t.lblPicto[i]->text(), Lettre_Quiz(t.Serie[i], false));
            // Some pictograms of the old system have no letter, such as number 7; their label is
            // hidden instead of shown empty.
            EXPECT_EQ(t.lblPicto[i]->isHidden(), Lettre_Quiz(t.Serie[i], false).isEmpty());
            EXPECT_FALSE(t.Image_Manquante[i]);
        }
        captureEcran(&t, QStringLiteral("quiz"));
    }
    // A program folder without its pictures: grey squares with the codes, the quiz goes on.
    const QString vide = chemin(QStringLiteral("programme/"));
    // The pictures' folder exists but is empty, so each picture is missing by itself.
    QDir().mkpath(vide + QStringLiteral("Pictogrammes_SGH"));
    Definir_Chemin_Programme(vide);
    Systeme_SGH = QStringLiteral("1");
    frmTest t;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(t.Image_Manquante[i]);
        EXPECT_FALSE(t.imgPicto[i]->pixmap().isNull());
    }
    repondre(t, {true, true, true, true, true, false});
    t.cmdValid_Click();
    // 5 out of 6 is 1000 / 6 = 166 tenths, cut to 16,6 where rounding would give 16,7.
    EXPECT_EQ(t.lblNote->text(), QStringLiteral("Votre note : 16,6 / 20"));
    EXPECT_TRUE(Scripts().messages.empty());
}

TEST_F(QuizTest, MenuCommandHidesTheTabsAndTheLabelWindowWhileOpen) {
    frmKordavin* f = demarrer();
    bool vu = false;
    script_ = [&](QDialog& d) {
        // Checks the name as well, so that another dialog opened by the command would not pass for
        // the quiz.
        vu = d.objectName() == QLatin1String("frmTest");
        EXPECT_TRUE(f->Mnu_Test->isChecked());
        EXPECT_TRUE(f->sstKordavin->isHidden());
        EXPECT_FALSE(frmEtiquette::instance()->isVisible());
        // F1 closes the floating label window and opens topic 4300.
        static_cast<frmTest&>(d).Form_KeyDown(Qt::Key_F1);
    };
    f->Mnu_Test_Click();
    EXPECT_TRUE(vu);
    EXPECT_FALSE(f->Mnu_Test->isChecked());
    EXPECT_FALSE(f->sstKordavin->isHidden());
    EXPECT_EQ(topics_, std::vector<int>{4300});
    // The label window closed by F1 stays closed when the quiz ends, although the command hides
    // that window only for the time of the quiz; the tabs do come back.
    EXPECT_FALSE(f->Mnu_Etiquette->isChecked());
}
