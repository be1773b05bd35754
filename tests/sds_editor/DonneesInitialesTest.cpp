// The files the data folder starts with: copied from the program's "donnees/" folder when the
// data folder lacks them, never over a file the user already has.
#include "KordavinTest.h"

#include "platform/dossiers.h"

#include <QCryptographicHash>
#include <QFile>

class DonneesInitialesTest : public KordavinTest {};

TEST_F(DonneesInitialesTest, MissingFilesAreCopiedAndExistingOnesKept) {
    const QString source = Chemin_Programme() + QStringLiteral("donnees/");
    for (const char* nom : {"CED.clp", "CTD.clp", "ICPE.clp", "TMP.clp", "lstPhrase.fds"})
        ASSERT_TRUE(QFile::exists(source + QLatin1String(nom))) << nom << " is not shipped";
    const QString tmp = ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/TMP.clp"), "[1]\r\nTMP=Mon tableau\r\n");
    Copier_Donnees_Initiales(source, donnees_);
    EXPECT_EQ(lireOctets(tmp), QByteArray("[1]\r\nTMP=Mon tableau\r\n"));
    EXPECT_EQ(lireOctets(donnees_ + QStringLiteral("CED.clp")), lireOctets(source + QStringLiteral("CED.clp")));
    EXPECT_EQ(lireOctets(donnees_ + QStringLiteral("lstPhrase.fds")), lireOctets(source + QStringLiteral("lstPhrase.fds")));
    // The copies can be written (the stock phrases grow in the data folder).
    EXPECT_TRUE(QFile::permissions(donnees_ + QStringLiteral("lstPhrase.fds")) & QFileDevice::WriteOwner);
    // The regulatory lists are those of their published sources, byte for byte (the checksums of
    // the files the data sources made; a hand edit shows here).
    const std::pair<const char*, const char*> sommes[] = {
        {"CED.clp", "e750acf940d178cda334c854ed5e48c4556c7c4013fb0399ec394a85878cd577"},
        {"CTD.clp", "6b94f9e194deee20a14ff7cb9dc762b75e69c965ddb2911b9f38b5f475ff2981"},
        {"ICPE.clp", "7ae3a52818a371486a2f7a40969af18fd91cd28b990fc5369dea276532a5266a"},
        {"TMP.clp", "5f2563e162240b14149b5e8a3f43fd1526b4c23d7d6717b0f8121a7a27f0aa55"}};
    for (const auto& [nom, somme] : sommes)
        EXPECT_EQ(QCryptographicHash::hash(lireOctets(source + QLatin1String(nom)), QCryptographicHash::Sha256).toHex(), QByteArray(somme))
            << nom;
}
