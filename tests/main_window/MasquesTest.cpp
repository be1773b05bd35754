// Numbers laid out on the masks of the number boxes.
#include "FenetrePrincipale.h"

#include "document/modMEB.h"
#include "platform/ErreurVB.h"
#include "platform/MaskedEdit.h"


class MasquesTest : public FenetrePrincipaleTest {};

TEST_F(MasquesTest, NumbersAreLaidOutOnTheirMasks) {
    frmKordavin* f = frmKordavin::instance();
    struct Cas { const char* numero; int boite; const char* texte; };
    const Cas cas[] = {
        {"64-17-5", 0, "_____64-17-5"},
        {"7732-18-5", 0, "___7732-18-5"},
        {"1234567-89-5", 0, "1234567-89-5"},     // seven digits in the first group
        {"12345", 0, "__12345-__-_"},             // no dashes: the later parts stay empty
        {"601-001-00-4", 1, "601-001-00-4"},
        {"200-578-6", 2, "200-578-6"},
        {"20-578-6", 2, "_20-578-6"},
        {"1090", 5, "1090"},
        {"90", 5, "__90"},
        {"ab1234567", 6, "ab1234567"},            // the right length: left as it is
        {"", 0, ""},
    };
    for (const Cas& c : cas) {
        const QString texte = WriteInMEBCAS(QString::fromLatin1(c.numero), c.boite);
        EXPECT_EQ(texte, QString::fromLatin1(c.texte)) << c.numero;
        // The text goes into its box unchanged.
        f->mebCAS_EINECS[c.boite]->setTextVB(texte);
        if (*c.texte) EXPECT_EQ(f->mebCAS_EINECS[c.boite]->Text(), texte) << c.numero;
    }
    EXPECT_TRUE(dialogues().messages.empty());
}

// A short RTECS number (a label file or a record holding "ab12345") stays as it is: padded with
// zeros, "AB1234500" would be the well-formed number of another substance. The box shows its
// empty places and the label prints the number as it was.
TEST_F(MasquesTest, AShortRtecsNumberIsKeptAsItIs) {
    frmKordavin* f = frmKordavin::instance();
    MaskedEdit* boite = f->mebCAS_EINECS[6];
    struct Cas { const char* numero; const char* boite; };
    const Cas cas[] = {{"ab12345", "ab12345__"}, {"kq63", "kq63_____"}, {"KQ63", "KQ63_____"}, {"AB1234567", "AB1234567"},
                       {"1263", nullptr}};  // digits in the letter places: no "XX" made up either
    for (const Cas& c : cas) {
        const QString texte = WriteInMEBCAS(QString::fromLatin1(c.numero), 6);
        EXPECT_EQ(texte, QString::fromLatin1(c.numero));
        if (!c.boite) continue;
        boite->setTextVB(texte);
        EXPECT_EQ(boite->Text(), QString::fromLatin1(c.boite)) << c.numero;
        EXPECT_EQ(boite->TexteImprimable(), QString::fromLatin1(c.numero)) << c.numero;
    }
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST_F(MasquesTest, NumberThatDoesNotFitItsMaskIsReported) {
    struct Cas { const char* numero; int boite; const char* partiel; };
    const Cas cas[] = {
        {"12345678-12-3", 0, ""},          // eight digits in the first group
        {"64-17-5-9", 0, "_____64-17-5"},  // more parts than the mask
        {"1", 6, ""},                       // an RTECS number of one character
    };
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        EXPECT_EQ(WriteInMEBCAS(QString::fromLatin1(c.numero), c.boite), QString::fromLatin1(c.partiel)) << c.numero;
        ASSERT_EQ(dialogues().messages.size(), 1u) << c.numero;
        const auto& m = dialogues().messages[0];
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Erreur d'exécution"));
        EXPECT_EQ(m.icone(), vbCritical);
        EXPECT_TRUE(m.texte.startsWith(QStringLiteral("Erreur d'exécution n°")));
        EXPECT_TRUE(m.texte.endsWith(QStringLiteral("\r\ndans la procédure WriteInMEBCAS")));
    }
}

TEST_F(MasquesTest, BarcodeValuesAreLaidOutOnTheirMasks) {
    EXPECT_EQ(WriteInMEBCodBar(QStringLiteral("123"), 0), QStringLiteral("_________123"));
    EXPECT_EQ(WriteInMEBCodBar(QStringLiteral("1234567"), 1), QStringLiteral("1234567"));
    EXPECT_EQ(WriteInMEBCodBar(QStringLiteral("12"), 1), QStringLiteral("_____12"));
    // Failures go to the caller.
    for (const char* mauvais : {"", "12345678", "12-34"}) EXPECT_THROW(WriteInMEBCodBar(QString::fromLatin1(mauvais), 1), ErreurVB) << mauvais;
    EXPECT_TRUE(dialogues().messages.empty());
}

TEST(MasqueTranslation, WindowsMaskLettersBecomeQtMaskLetters) {
    EXPECT_EQ(MaskedEdit::MasqueQt(QStringLiteral("######-##-#")), QStringLiteral("000000-00-0"));
    EXPECT_EQ(MaskedEdit::MasqueQt(QStringLiteral("###-###-##-A")), QStringLiteral("000-000-00-n"));
    EXPECT_EQ(MaskedEdit::MasqueQt(QStringLiteral("??#######")), QStringLiteral("aa0000000"));
    EXPECT_EQ(MaskedEdit::MasqueQt(QStringLiteral(">&C9a")), QStringLiteral(">xx0n"));
    // Literal letters that mean something to Qt stay literal.
    EXPECT_EQ(MaskedEdit::MasqueQt(QStringLiteral("N° ##")), QStringLiteral("\\N° 00"));
    EXPECT_EQ(MaskedEdit::MasqueQt(QStringLiteral("\\##")), QStringLiteral("\\#0"));
}
