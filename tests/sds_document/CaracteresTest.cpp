// Characters the sheet's fonts lack: Greek letters of chemical names written as their names,
// "≤"/"≥" as "<="/">=", and the notice kept for anything else that cannot be written.

#include "FicheFDS.h"

#include "document/DocumentEtiquette.h"
#include "document/modINI.h"
#include "sds_document/Caracteres_FDS.h"

using CaracteresFDS = DocumentFDSTest;

TEST_F(CaracteresFDS, GreekLettersAndComparisonSignsAreSpelled) {
    const struct {
        const char* avant;
        const char* apres;
    } cas[] = {
        {"α-pinène", "alpha-pinène"},
        {"β-naphtol", "bêta-naphtol"},
        {"ω-3", "oméga-3"},
        {"Δ9-THC", "Delta9-THC"},
        {"γ-BHC, ε-caprolactame, ζ", "gamma-BHC, epsilon-caprolactame, zêta"},
        {"ς σ Σ Ω", "sigma sigma Sigma Oméga"},
        {"≤ 5 ppm, ≥ 10 %", "<= 5 ppm, >= 10 %"},
        {"20 μg/m3", "20 µg/m3"},  // the micro sign the fonts have
        {"Acétone, 25 °C, µ, « œ »", "Acétone, 25 °C, µ, « œ »"},
        {"中 ά →", "中 ά →"},  // nothing to spell: left for the writer's notice
        {"", ""},
    };
    for (const auto& k : cas)
        EXPECT_EQ(Texte_Ecrivible_FDS(QString::fromUtf8(k.avant)), QString::fromUtf8(k.apres)) << k.avant;
}

TEST_F(CaracteresFDS, PublishedSheetSpellsTheNamesAndTellsWhatIsLeft) {
    ControlesFDS c = Complete();
    c.setTexte(QStringLiteral("txtSec3(0)"), QStringLiteral("α-Pinène"));
    c.setTexte(QStringLiteral("txtSec1(1)"), QStringLiteral("Huile riche en ω-3"));
    c.setCellule(QStringLiteral("fgdComposants"), 2, 2, QStringLiteral("β-naphtol"));
    c.setTexte(QStringLiteral("txtSec9(0)"), QStringLiteral("≤ 5 %"));
    c.setTexte(QStringLiteral("txtSec2(4)"), QStringLiteral("Marque 中"));
    // An exposure-limit row of the label document.
    ASSERT_TRUE(EcrireINI(Chemin_Document_Etiquette(), QStringLiteral("Substance"), QStringLiteral("Pays2"),
                          QStringList{QStringLiteral("Suisse"), QStringLiteral("≥ 2"), QString(), QString(), QString(),
                                      QStringLiteral("Valeur β")}
                              .join(QChar(0xA0))));
    bool ok = false;
    const QString t = Texte(Publier(c, &ok)).simplified();
    ASSERT_TRUE(ok);
    for (const char* attendu : {"alpha-Pinène", "Huile riche en oméga-3", "bêta-naphtol", "<= 5 %", ">= 2", "Valeur bêta", "Marque ?"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu;
    for (const char* absent : {"?-", "? 5", "? 2", "α", "β"}) EXPECT_FALSE(t.contains(QString::fromUtf8(absent))) << absent;
    // The one character left is told.
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_TRUE(dialogues().messages[0].texte.startsWith(QStringLiteral("1 caractère(s)"))) << dialogues().messages[0].texte.toStdString();
}
