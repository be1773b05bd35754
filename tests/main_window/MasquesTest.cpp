// Numbers laid out on the masks of the number boxes.
#include "FenetrePrincipale.h"
#include "NumeroClique.h"

#include "document/modMEB.h"
#include "platform/ErreurVB.h"
#include "platform/MaskedEdit.h"

#include <QTest>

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

// A number typed after a click in the main window's CAS and UN boxes goes into the box, wherever
// the click landed: left of the mask, on a free place, or right of it (the boxes are far wider
// than their masks, and a click there left the caret past the last place: every digit was
// refused), in an empty box and one partly filled. No word is shown.
TEST_F(MasquesTest, ANumberTypedAfterAClickGoesIntoTheBox) {
    frmKordavin* f = demarrer();
    ASSERT_NE(f, nullptr);
    numero_clique::Jouer_CAS_Et_ONU([&](int i) { return f->mebCAS_EINECS[size_t(i)]; });
}

// What a masked box cannot take is named in the band, every character refused since the box
// last changed, each once; the word says the number stayed empty when nothing of it was kept.
TEST_F(MasquesTest, TheBandNamesWhatTheBoxRefusedAndSaysWhenNothingWasKept) {
    frmKordavin* f = demarrer();
    ASSERT_NE(f, nullptr);
    struct Cas {
        int index;
        QString avant, tape, attendu, mot;
    };
    const QString aucun = QStringLiteral("Ce numéro n'a pas de place pour les caractères tapés « 6 », « 4 », « 1 », « 7 », « 5 » : "
                                         "ils n'ont pas été saisis. Le numéro reste vide.");
    const Cas cas[] = {
        // The caret past the last place (End): nothing goes in.
        {0, {}, QStringLiteral("64-17-5"), QStringLiteral("_______-__-_"), aucun},
        {5, {}, QStringLiteral("1230"),  QStringLiteral("____"),
         QStringLiteral("Ce numéro n'a pas de place pour les caractères tapés « 1 », « 2 », « 3 », « 0 » : ils n'ont pas été "
                        "saisis. Le numéro reste vide.")},
        // A full number: the rest is kept.
        {5, QStringLiteral("1230"), QStringLiteral("4"), QStringLiteral("1230"),
         QStringLiteral("Ce numéro n'a pas de place pour le caractère tapé « 4 » : il n'a pas été saisi. Le reste du numéro est gardé.")},
        {5, QStringLiteral("1230"), QStringLiteral("454"), QStringLiteral("1230"),
         QStringLiteral("Ce numéro n'a pas de place pour les caractères tapés « 4 », « 5 » : ils n'ont pas été saisis. "
                        "Le reste du numéro est gardé.")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.index) + ": \"" + c.avant.toStdString() + "\" then \"" + c.tape.toStdString() + "\"");
        MaskedEdit* m = f->mebCAS_EINECS[size_t(c.index)];
        numero_clique::Montrer(m);
        m->setTextVB(QString());
        m->setFocus();
        QTest::keyClick(m, Qt::Key_Home);
        QTest::keyClicks(m, c.avant);
        QTest::keyClick(m, Qt::Key_End);
        dialogues().messages.clear();
        QTest::keyClicks(m, c.tape);
        EXPECT_EQ(m->Text(), c.attendu);
        ASSERT_FALSE(dialogues().messages.empty());
        EXPECT_EQ(dialogues().messages.back().texte, c.mot);
        EXPECT_TRUE(dialogues().messages.back().avis);
    }
}
