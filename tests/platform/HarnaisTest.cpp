// The test harness itself: each test has its own home, and the scripted dialogs record every
// message and answer from their queues, failing a test that asks an unscripted question.
#include "DisquePlein.h"
#include "KordavinTest.h"
#include "../fuzz/support/Fuzz.h"

#include "document/Etat.h"
#include "platform/dialogues.h"
#include "platform/unites.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest-spi.h>

class Harnais : public KordavinTest {};

TEST_F(Harnais, EveryTestHasItsOwnHomeAndDataFolder) {
    EXPECT_EQ(QDir::homePath() + u'/', home_);
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(home_));
    EXPECT_TRUE(Chemin_Donnees.startsWith(home_));
    EXPECT_TRUE(QDir(Chemin_Donnees).exists());
    EXPECT_TRUE(Fichier_INI.startsWith(Chemin_Donnees));
}

TEST_F(Harnais, ScriptedDialogsRecordAndAnswer) {
    EXPECT_EQ(MsgBox(QStringLiteral("Texte"), vbOKOnly + vbInformation, QStringLiteral("Titre")), vbOK);
    dialogues().reponses = {vbNo, vbCancel};
    EXPECT_EQ(MsgBox(QStringLiteral("Question ?"), vbYesNo + vbQuestion, QStringLiteral("Q")), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Encore ?"), vbYesNoCancel + vbExclamation, QStringLiteral("Q2")), vbCancel);
    dialogues().saisies = {QStringLiteral("réponse")};
    EXPECT_EQ(InputBox(QStringLiteral("Nom ?"), QStringLiteral("Saisie")), QStringLiteral("réponse"));

    const auto& m = dialogues().messages;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].titre, QStringLiteral("Titre"));
    EXPECT_EQ(m[0].texte, QStringLiteral("Texte"));
    EXPECT_EQ(m[0].icone(), vbInformation);
    EXPECT_EQ(m[1].icone(), vbQuestion);
    EXPECT_EQ(m[1].boutons(), vbYesNo);
    EXPECT_EQ(m[2].icone(), vbExclamation);
}

TEST_F(Harnais, AQuestionWithoutAnAnswerFailsInsteadOfBlocking) {
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("Sauver ?"), vbYesNo + vbQuestion, QStringLiteral("Kordavin")),
                            "Unexpected question");
    EXPECT_NONFATAL_FAILURE(InputBox(QStringLiteral("Nom ?")), "Unexpected input box");
}

TEST(Unites, TwipsPixelsAndMillimetres) {
    EXPECT_DOUBLE_EQ(PixelsEnTwips(96), 1440);      // one inch at 96 dpi
    EXPECT_DOUBLE_EQ(TwipsEnPixels(15), 1);
    EXPECT_DOUBLE_EQ(TwipsEnMm(1440), 25.4);
    EXPECT_DOUBLE_EQ(MmEnTwips(25.4), 1440);
    EXPECT_NEAR(TwipsEnMm(MmEnTwips(74)), 74, 1e-12);
}

// The fuzz targets write each input to a file before the program reads it: an input that does
// not reach its file whole (a full disk) is told, never read as though the file held it.
TEST_F(Harnais, FuzzTargetsKnowWhetherAnInputReachedItsFile) {
    const QString f = chemin(QStringLiteral("fuzz/entree.sgh"));
    const QByteArray longue(200, 'x');
    ASSERT_TRUE(Ecrire_Fichier_Fuzz(f, longue));
    EXPECT_EQ(lireOctets(f), longue);
    {
        DisquePlein plein(64);
        EXPECT_FALSE(Ecrire_Fichier_Fuzz(f, QByteArray(100, 'y')));
    }
    // A shorter input replaces a longer one whole.
    ASSERT_TRUE(Ecrire_Fichier_Fuzz(f, QByteArray("[A]\r\n")));
    EXPECT_EQ(lireOctets(f), QByteArray("[A]\r\n"));
}
