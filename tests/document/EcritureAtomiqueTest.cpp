// The settings file written while the writing process is killed at every write: the file on
// disk is always the old one or the new one, byte for byte, and reads with the old or the new
// values.
#include "KordavinTest.h"
#include "TuerEcritures.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/cp1252.h"
#include "platform/ini.h"

#include <QFile>
#include <functional>

namespace {

class EcritureAtomique : public KordavinTest {
protected:
    // A settings file as years of use leave it: every preference and many recent files.
    QByteArray reglagesUtilises() {
        using namespace ConfigUtilisateur;
        IniFile::Lot lot(Fichier_INI);
        EXPECT_TRUE(EcrireINI(Fichier_INI, Preferences, SystemeSGH, QStringLiteral("1")));
        EXPECT_TRUE(EcrireINI(Fichier_INI, Preferences, TypeBarCode, QStringLiteral("2")));
        EXPECT_TRUE(EcrireINI(Fichier_INI, Preferences, DirBmpFds, stockage_));
        for (int i = 1; i <= 15; ++i)
            EXPECT_TRUE(EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(i),
                                  QStringLiteral("/home/labo/Étiquettes/Produit n°%1 — acétone.sgh").arg(i)));
        // A long section: column widths of the grids.
        for (int i = 0; i < 300; ++i)
            EXPECT_TRUE(EcrireINI(Fichier_INI, QStringLiteral("Colonnes"), QStringLiteral("Largeur%1").arg(i), QString::number(i * 7)));
        EXPECT_TRUE(lot.valider());
        return lireOctets(Fichier_INI);
    }

    void remettre(const QByteArray& octets) {
        QFile f(Fichier_INI);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(octets), octets.size());
        f.close();
        IniFile::viderCache();
    }
};

}  // namespace

TEST_F(EcritureAtomique, SettingsFileIsOldOrNewAfterAKillAtEveryWrite) {
    using namespace ConfigUtilisateur;
    const QByteArray ancien = reglagesUtilises();
    const QString recent = QStringLiteral("/home/labo/Étiquettes/Nouveau € produit.sgh");
    const QString deuxieme = QStringLiteral("/home/labo/Étiquettes/Produit n°2 — acétone.sgh");
    const QString premier = QStringLiteral("/home/labo/Étiquettes/Produit n°1 — acétone.sgh");
    struct Cas {
        const char* nom;
        std::function<bool()> ecrire;
        QString deuxiemeNouveau;  // the second recent file once written
    };
    const Cas cas[] = {
        // One value, as the closing of the window writes the label open at the end.
        {"one key", [&] { return EcrireINI(Fichier_INI, File, FileAtStartup, recent); }, deuxieme},
        // Several values at once, as the recent files move down: all of them or none.
        {"grouped keys",
         [&] {
             IniFile::Lot lot(Fichier_INI);
             for (int i = 15; i > 1; --i)
                 if (!EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(i),
                                LireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(i - 1))))
                     return false;
             return EcrireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(1), recent) && lot.valider();
         },
         premier},
    };
    for (const Cas& c : cas) {
        QByteArray nouveau;
        int anciens = 0, nouveaux = 0;
        const int points = Tuer_A_Chaque_Ecriture(
            c.ecrire, [&] { remettre(ancien); },
            [&](int n) {
                const QByteArray surDisque = lireOctets(Fichier_INI);
                if (n == 0) {
                    nouveau = surDisque;
                    return;
                }
                ASSERT_TRUE(surDisque == ancien || surDisque == nouveau) << c.nom << ": killed at call " << n;
                // What the program reads: every value old, or every value new.
                IniFile::viderCache();
                const bool neuf = surDisque == nouveau;
                ++(neuf ? nouveaux : anciens);
                EXPECT_EQ(LireINI(Fichier_INI, FichiersEtiquettes, CleFichierRecent(2)), neuf ? c.deuxiemeNouveau : deuxieme)
                    << c.nom << ": killed at call " << n;
                EXPECT_EQ(LireINI(Fichier_INI, QStringLiteral("Colonnes"), QStringLiteral("Largeur299")), QStringLiteral("2093"));
            });
        EXPECT_GE(points, 2) << c.nom;
        // Kill points before the file is replaced; the last one, at the rename, is before it too.
        EXPECT_EQ(anciens, points) << c.nom;
        EXPECT_NE(nouveau, ancien) << c.nom;
        EXPECT_TRUE(nouveau.contains(encodeCp1252(recent))) << c.nom;
    }
}
