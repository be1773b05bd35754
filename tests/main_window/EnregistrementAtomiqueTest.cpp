// The label file save killed at every write: the file on disk is always the old label or the
// new one, byte for byte, and opens.
#include "FenetrePrincipale.h"

#include "TuerEcritures.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "platform/ini.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

class EnregistrementAtomique : public FenetrePrincipaleTest {};

void remettreOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

}  // namespace

TEST_F(EnregistrementAtomique, LabelFileIsOldOrNewAfterAKillAtEveryWrite) {
    frmKordavin* f = demarrer();
    dialogues().reponseParDefaut = vbNo;
    remplir(f, QString());
    f->Mnu_Save_Click();
    const QString fichier = stockage_ + QStringLiteral("Acide acétique.sgh");
    const QByteArray ancien = lireOctets(fichier);
    ASSERT_FALSE(ancien.isEmpty());

    // The label changes; Save writes the working document, then copies it over the file.
    f->txtName[1]->setPlainText(QStringLiteral("Nouveau nom\nsur deux lignes"));
    f->txtFabricant->setPlainText(QStringLiteral("Autre fabricant"));
    const QString document = Chemin_Document_Etiquette();
    const QByteArray documentAvant = lireOctets(document);
    const QByteArray reglagesAvant = lireOctets(Fichier_INI);

    const PreuveFichier p = Prouver_Fichier_Atomique(fichier, ancien, [] { return Save_Etiquette(); }, [&] {
        remettreOctets(document, documentAvant);
        remettreOctets(Fichier_INI, reglagesAvant);
        IniFile::viderCache();
    });
    ASSERT_GT(p.points, 2) << "the save did not end in its child";
    EXPECT_EQ(p.melanges, 0);
    // A kill at the entry of the last call (the rename) still leaves the old file; whatever
    // comes after the rename (the recent files) leaves the new one.
    EXPECT_GT(p.anciens, 0);
    EXPECT_EQ(p.anciens + p.nouveaux, p.points);
    const QByteArray nouveau = p.nouveau;
    ASSERT_NE(nouveau, ancien);
    EXPECT_TRUE(nouveau.contains(QByteArray("Autre fabricant")));

    // Both files open as labels, each with its own values.
    for (const auto& [octets, fabricant] :
         {std::pair{ancien, QStringLiteral("Chimie & Cie\nService qualité")}, std::pair{nouveau, QStringLiteral("Autre fabricant")}}) {
        const QString copie = ecrireFichier(QStringLiteral("verification/Verification.sgh"), octets);
        dialogues().messages.clear();
        dialogues().fichiers.push_back(copie);
        f->Mnu_Open_Click();
        for (const MessageEnregistre& m : dialogues().messages) EXPECT_FALSE(m.titre.contains(QStringLiteral("Ouvrir"))) << m.texte.toStdString();
        EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Verification.sgh"));
        EXPECT_EQ(f->txtFabricant->toPlainText(), fabricant);
        f->Mnu_New_Click();
    }
}
