// The password keyring: without a session bus nothing is stored and nothing waits; with a
// real keyring (gnome-keyring on a private session bus started here) a password is stored
// and read back, and no file of the test home holds it in clear.
#include "KordavinTest.h"
#include "TrousseauPrive.h"

#include "platform/trousseau.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

class SansTrousseauTest : public KordavinTest {};

TEST_F(SansTrousseauTest, NothingIsKeptButTheCopyInMemory) {
    EXPECT_FALSE(Trousseau_Disponible());
    EXPECT_FALSE(Trousseau_Ecrire(QStringLiteral("smtp:labo@smtp.labo.fr"), QStringLiteral("secret")));
    EXPECT_FALSE(Trousseau_Lire(QStringLiteral("smtp:labo@smtp.labo.fr")).has_value());
    Memoriser_Mot_De_Passe(QStringLiteral("smtp:labo@smtp.labo.fr"), QStringLiteral("secret"));
    EXPECT_EQ(Mot_De_Passe_Memorise(QStringLiteral("smtp:labo@smtp.labo.fr")), QStringLiteral("secret"));
    EXPECT_TRUE(Mot_De_Passe_Memorise(QStringLiteral("smtp:autre@smtp.labo.fr")).isEmpty());
}

class TrousseauTest : public KordavinTest {
protected:
    void SetUp() override {
        KordavinTest::SetUp();
        QString pourquoi;
        if (!trousseau_.demarrer(chemin(QStringLiteral("run")), pourquoi)) GTEST_SKIP() << pourquoi.toStdString();
    }
    void TearDown() override {
        trousseau_.arreter();
        KordavinTest::TearDown();
    }
    TrousseauPrive trousseau_;
};

TEST_F(TrousseauTest, APasswordIsStoredAndReadBackNeverInClearInAFile) {
    ASSERT_TRUE(Trousseau_Disponible());
    const QString cle = QStringLiteral("smtp:labo@smtp.labo.fr");
    const QString mdp = QStringLiteral("Mot-de-passe-éprouvé-42");
    EXPECT_FALSE(Trousseau_Lire(cle).has_value());
    ASSERT_TRUE(Trousseau_Ecrire(cle, mdp));
    EXPECT_EQ(Trousseau_Lire(cle).value_or(QString()), mdp);
    EXPECT_FALSE(Trousseau_Lire(QStringLiteral("smtp:autre@smtp.labo.fr")).has_value());
    QDirIterator it(home_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(lireOctets(f).contains(mdp.toUtf8())) << f.toStdString();
    }
}
