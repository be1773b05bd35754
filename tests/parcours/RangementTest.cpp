// Housekeeping: the user makes a new folder for the labels in the preferences and keeps it as
// the storage folder; two labels saved there with their pictures; one of them thrown into the
// desktop's trash from File > Supprimer. The trash does not exist yet in the fresh home, and
// first cannot be made (a file stands where it belongs): the user is told and keeps the label
// and its picture; once the file is gone the label and its picture reach
// "~/.local/share/Trash". The other label, opened again in a fresh program, is what was saved.
#include "Parcours.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/modINI.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/ControlesVB.h"
#include "platform/ListesFichiers.h"
#include "shell_services/frmCorbeille.h"
#include "shell_services/frmPref.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

class RangementTest : public ParcoursUtilisateur {
protected:
    QString corbeille() const { return home_ + QStringLiteral(".local/share/Trash"); }
    // The file the trash holds for an original path (its .trashinfo names it), or "".
    QString dansCorbeille(const QString& original) const {
        QDirIterator it(corbeille() + QStringLiteral("/info"), {QStringLiteral("*.trashinfo")}, QDir::Files);
        while (it.hasNext()) {
            QFile info(it.next());
            if (!info.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& ligne : info.readAll().split('\n'))
                if (ligne.startsWith("Path=") && QUrl::fromPercentEncoding(ligne.mid(5).trimmed()) == original) {
                    const QString fichier = corbeille() + QStringLiteral("/files/") + QFileInfo(info.fileName()).completeBaseName();
                    return QFileInfo::exists(fichier) ? fichier : QString();
                }
        }
        return QString();
    }
    // A new label: its name typed, a class ticked, saved with Ctrl+S.
    void nouvelleEtiquette(const QString& nom, const QString& classe) {
        f->Mnu_New->trigger();
        f->sstKordavin->setCurrentIndex(1);
        taper(f->txtName[0], nom);
        f->sstKordavin->setCurrentIndex(5);
        const int n = Numero_Noeud_Classe(classe);
        ASSERT_NE(n, 0) << classe.toStdString();
        f->tvwClasses->Node(n)->setCheckState(0, Qt::Checked);
        raccourci(Qt::Key_S);
        EXPECT_FALSE(modifie()) << nom.toStdString();
    }
    // The recycle bin of the File menu: the named label chosen, "Supprimer" clicked, "Oui".
    void jeter(const QString& nom) {
        pendantFenetre("frmCorbeille", [&](QDialog& d) {
            auto& c = static_cast<frmCorbeille&>(d);
            EXPECT_EQ(c.flbETQ->Path() + u'/', Chemin_Stockage);
            bool trouve = false;
            for (int i = 0; i < c.flbETQ->ListCount(); ++i) {
                const bool celui = c.flbETQ->FileName(i) == nom;
                c.flbETQ->setSelected(i, celui);
                trouve = trouve || celui;
            }
            ASSERT_TRUE(trouve) << nom.toStdString();
            dialogues().reponses.push_back(vbYes);
            cliquer(c.cmdKill);
            cliquer(c.cmdCancel);
        });
        f->Mnu_Kill->trigger();
    }
};

TEST_F(RangementTest, LabelsMoveToANewFolderAndOneGoesToTheTrashWithItsPicture) {
    lancer();
    dialogues().messages.clear();
    ASSERT_EQ(Chemin_Stockage, donnees_);

    // ---- Preferences: a new folder "Etiquettes labo" in the home, kept as the storage folder.
    const QString dossier = home_ + QStringLiteral("Etiquettes labo");
    pendantFenetre("frmPref", [&](QDialog& d) {
        auto& p = static_cast<frmPref&>(d);
        p.dibKordavin->setPath(home_);
        dialogues().saisies.push_back(QStringLiteral("Etiquettes labo"));
        cliquer(p.cmdNewDir);
        EXPECT_EQ(p.dibKordavin->Path(), dossier);
        cliquer(p.cmdSaveDIR);
        EXPECT_FALSE(p.cmdSaveDIR->isEnabled());
    });
    f->Mnu_Pref->trigger();
    // The input box of the folder's name, nothing else.
    ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().textes().back().toStdString();
    EXPECT_EQ(dialogues().messages[0].texte, QStringLiteral("Nom : "));
    dialogues().messages.clear();
    ASSERT_EQ(Chemin_Stockage, dossier + u'/');
    EXPECT_EQ(Chemin_BMP, dossier + QStringLiteral("/BMP/"));
    EXPECT_EQ(Chemin_FDS, dossier + QStringLiteral("/FDS/"));
    EXPECT_TRUE(QFileInfo(Chemin_BMP).isDir());
    EXPECT_TRUE(QFileInfo(Chemin_FDS).isDir());

    // ---- Two labels saved there, each with its picture.
    nouvelleEtiquette(QStringLiteral("Acétone"), QStringLiteral("Flam. Liq. 2"));
    nouvelleEtiquette(QStringLiteral("Toluène"), QStringLiteral("Asp. Tox. 1"));
    const QString acetone = dossier + QStringLiteral("/Acétone.sgh"), toluene = dossier + QStringLiteral("/Toluène.sgh");
    const QString imageAcetone = dossier + QStringLiteral("/BMP/Acétone.bmp");
    for (const QString& p : {acetone, toluene, imageAcetone, dossier + QStringLiteral("/BMP/Toluène.bmp")})
        EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
    EXPECT_FALSE(QImage(imageAcetone).isNull());
    EXPECT_FALSE(QFileInfo::exists(donnees_ + QStringLiteral("Acétone.sgh")));
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    const QByteArray octetsAcetone = lireOctets(acetone), octetsImage = lireOctets(imageAcetone);
    EXPECT_EQ(reglage(ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(2)), acetone);

    // ---- The trash cannot be made: a file stands where it belongs. Told; nothing moves.
    ASSERT_FALSE(QFileInfo::exists(corbeille()));
    ecrireFichier(QStringLiteral("home/.local/share/Trash"), "pas une corbeille");
    jeter(QStringLiteral("Acétone.sgh"));
    ASSERT_EQ(dialogues().messages.size(), 2u) << dialogues().textes().back().toStdString();
    const MessageEnregistre& echec = dialogues().messages[1];
    EXPECT_EQ(echec.titre, QStringLiteral("Kordavin - Suppression fichier"));
    EXPECT_TRUE(echec.texte.startsWith(QStringLiteral("Ces fichiers n'ont pas pu être jetés dans la corbeille ; ils restent en place :")))
        << echec.texte.toStdString();
    EXPECT_TRUE(echec.texte.contains(acetone)) << echec.texte.toStdString();
    EXPECT_EQ(lireOctets(acetone), octetsAcetone);
    EXPECT_EQ(lireOctets(imageAcetone), octetsImage);
    EXPECT_EQ(reglage(ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(2)), acetone);

    // ---- The file removed, the trash is missing: it is made, and the label goes with its picture.
    ASSERT_TRUE(QFile::remove(corbeille()));
    dialogues().messages.clear();
    jeter(QStringLiteral("Acétone.sgh"));
    ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().textes().back().toStdString();
    EXPECT_FALSE(QFileInfo::exists(acetone));
    EXPECT_FALSE(QFileInfo::exists(imageAcetone));
    const QString jeteEtiquette = dansCorbeille(acetone), jeteImage = dansCorbeille(imageAcetone);
    ASSERT_FALSE(jeteEtiquette.isEmpty());
    ASSERT_FALSE(jeteImage.isEmpty());
    EXPECT_EQ(lireOctets(jeteEtiquette), octetsAcetone);
    EXPECT_EQ(lireOctets(jeteImage), octetsImage);
    EXPECT_TRUE(QFileInfo::exists(toluene));
    EXPECT_EQ(reglage(ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(1)), toluene);
    EXPECT_NE(reglage(ConfigUtilisateur::FichiersEtiquettes, ConfigUtilisateur::CleFichierRecent(2)), acetone);

    // ---- The program started again keeps the folder; the other label comes back whole.
    rouvrirEtComparer(toluene);
    EXPECT_EQ(Chemin_Stockage, dossier + u'/');
    EXPECT_EQ(Chemin_BMP, dossier + QStringLiteral("/BMP/"));
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Toluène"));
    EXPECT_TRUE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Asp. Tox. 1"))));
    EXPECT_FALSE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Flam. Liq. 2"))));
}
