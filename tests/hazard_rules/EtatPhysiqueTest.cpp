// The physical-state question dialog.

#include "KordavinTest.h"

#include "hazard_rules/Variantes_H350.h"
#include "hazard_rules/frmEtatPhysique.h"
#include "platform/Aide.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class EtatPhysique : public KordavinTest {};

TEST_F(EtatPhysique, LayoutFollowsTheNumberOfAnswers) {
    frmEtatPhysique f;
    f.lblInfoClassification->setText(QStringLiteral("Mention de danger H350 :\r\nPréciser si la substance peut provoquer un cancer par inhalation :"));
    // One dialog is laid out three times with growing counts, so buttons hidden for 2 answers have
    // to come back for 5 and 7.
    for (int n : {2, 5, 7}) {
        Disposer_Etat_Physique(f, n);
        // The dialog is never shown here, so isVisible() would be false for every button;
        // isHidden() reads only each button's own flag. With n = 2, buttons 0 and 1 are expected
        // shown and 2 to 6 hidden.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(!f.optReponseClassification[size_t(i)]->isHidden(), i < n) << n << " " << i;
        const QRadioButton* derniere = f.optReponseClassification[size_t(n - 1)];
        const int basOption = frmEtatPhysique::TopTwips(derniere) + frmEtatPhysique::HeightTwips(derniere);
        // Positions are compared in twips: Valider sits 120 below the last option shown, and the
        // dialog's height follows from the button, so both move with n.
        EXPECT_EQ(frmEtatPhysique::TopTwips(f.cmdOK), basOption + 120);
        EXPECT_EQ(f.Height(), frmEtatPhysique::TopTwips(f.cmdOK) + frmEtatPhysique::HeightTwips(f.cmdOK) + 460);
        // Options stand below the question, one under the other.
        EXPECT_GT(frmEtatPhysique::TopTwips(f.optReponseClassification[0]),
                  frmEtatPhysique::TopTwips(f.lblInfoClassification) + frmEtatPhysique::HeightTwips(f.lblInfoClassification));
    }
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Informations supplémentaires nécessaires"));
    EXPECT_EQ(f.cmdOK->text(), QStringLiteral("Valider"));
}

TEST_F(EtatPhysique, ValiderKeepsTheChosenCaption) {
    frmEtatPhysique f;
    const QStringList options = Options_H360();
    for (int i = 0; i < options.size(); ++i) f.optReponseClassification[size_t(i)]->setText(options[i]);
    Disposer_Etat_Physique(f, int(options.size()));
    // The layout ticks the first option itself, so Valider has an answer even if the user chooses
    // nothing.
    EXPECT_TRUE(f.optReponseClassification[0]->isChecked());
    f.optReponseClassification[3]->setChecked(true);
    f.cmdOK->click();
    // The answer is the caption's text, not its index, and is kept outside the dialog.
    EXPECT_EQ(Reponse_Etat_Physique, options[3]);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(EtatPhysique, OnlyValiderEndsTheQuestion) {
    frmEtatPhysique f;
    Disposer_Etat_Physique(f, 2);
    // The dialog must really be on screen, as the checks below use isVisible().
    f.show();
    f.close();   // the window manager's close box or Alt+F4
    EXPECT_TRUE(f.isVisible());
    // Escape normally makes a QDialog reject and hide, so it is tried separately from close().
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    // This caption is set after the layout, yet it is the one expected back: the answer is taken
    // from the button when Valider is clicked.
    f.optReponseClassification[1]->setText(QStringLiteral("H350 : Ne peut pas provoquer le cancer par inhalation"));
    f.optReponseClassification[1]->setChecked(true);
    f.cmdOK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Reponse_Etat_Physique, QStringLiteral("H350 : Ne peut pas provoquer le cancer par inhalation"));
}

TEST_F(EtatPhysique, F1AsksForTheLabelWindowsHelpTopic) {
    std::vector<int> topics;
    const AfficheurAide precedent = InstallerAfficheurAide([&](const QString&, int topic) { topics.push_back(topic); });
    frmEtatPhysique f;
    Disposer_Etat_Physique(f, 2);
    f.show();
    QTest::keyClick(&f, Qt::Key_F1);
    // The lambda holds a reference to the local topics, so the previous handler goes back before
    // the test ends.
    InstallerAfficheurAide(precedent);
    // Comparing the whole vector also fails if one key press asks for help twice.
    EXPECT_EQ(topics, std::vector<int>{4000});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(dialogues().messages.empty());
}
