// File names made from a product name: nothing that climbs out of the folder, hides the
// file or passes the file system's 255 bytes.
#include "document/Nom_Fichier_Sur.h"

#include <gtest/gtest.h>

TEST(NomFichierSur, NamesStayPlainVisibleFilesOfTheirFolder) {
    struct Cas { QString nom; QString fichier; };
    const Cas cas[] = {
        {QStringLiteral("Acétone"), QStringLiteral("Acétone.sgh")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a-b-c.sgh")},
        {QStringLiteral("..."), QStringLiteral("---.sgh")},
        {QStringLiteral("a..b."), QStringLiteral("a..b..sgh")},
        {QStringLiteral("x\x1b[31m"), QStringLiteral("x-[31m.sgh")},
        {QStringLiteral("ligne\u2028suite"), QStringLiteral("ligne-suite.sgh")},
        {QString(), QString()},
    };
    for (const Cas& c : cas) EXPECT_EQ(Nom_Fichier_Sur(c.nom, QStringLiteral(".sgh")), c.fichier) << c.nom.toStdString();
    EXPECT_EQ(Nom_Fichier_Etiquette_Produit(QStringLiteral("\n  \n")), QStringLiteral("Inconnu.sgh"));
    EXPECT_EQ(Nom_Fichier_Etiquette_Produit(QStringLiteral("Acide\nsulfurique\n")), QStringLiteral("Acide sulfurique.sgh"));
}

TEST(NomFichierSur, LongNamesAreCutOnWholeCharactersToFit255Bytes) {
    // Four bytes per character in UTF-8, two UTF-16 units each: a cut never splits one.
    QString nom;
    for (int i = 0; i < 100; ++i) nom += QString::fromUcs4(U"\U0001F9EA");
    const QString fichier = Nom_Fichier_Sur(nom, QStringLiteral(".bmp"));
    EXPECT_LE(fichier.toUtf8().size(), 255);
    EXPECT_EQ(fichier.toUtf8().size(), 62 * 4 + 4);
    EXPECT_TRUE(fichier.endsWith(QStringLiteral(".bmp")));
    EXPECT_EQ(QString::fromUtf8(fichier.toUtf8()), fichier);  // no lone surrogate
    // A name that fits is not touched.
    const QString court(251, QLatin1Char('a'));
    EXPECT_EQ(Nom_Fichier_Sur(court, QStringLiteral(".sgh")), court + QStringLiteral(".sgh"));
    EXPECT_EQ(Nom_Fichier_Sur(court + QLatin1Char('b'), QStringLiteral(".sgh")), court + QStringLiteral(".sgh"));
    // A product name of a damaged file, megabytes long, is cut at once (encoding it again for
    // each character taken off never ended).
    const QString enorme = QStringLiteral("é").repeated(4 * 1024 * 1024) + QString::fromUcs4(U"\U0001F9EA").repeated(1000);
    const QString coupe = Nom_Fichier_Sur(enorme, QStringLiteral(".sgh"));
    EXPECT_EQ(coupe, QStringLiteral("é").repeated(125) + QStringLiteral(".sgh"));
    QString paire = QString(250, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F9EA").repeated(300);
    EXPECT_EQ(Nom_Fichier_Sur(paire, QStringLiteral(".sgh")), QString(250, QLatin1Char('a')) + QStringLiteral(".sgh"));
}
