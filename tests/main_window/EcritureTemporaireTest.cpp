// A temporary folder that cannot be written while a label is edited: the statements ticked
// and reworded stay on screen, the user is told once, the label stays marked as changed, and
// Save writes every statement the lists show, or says that it could not.
#include "DisquePlein.h"
#include "Parcours.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "hazard_rules/Phrases_Multilingues.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kEtiquette = QStringLiteral("Kordavin - Etiquette");
const QString kEnregistrer = QStringLiteral("Kordavin - Enregistrer le fichier");

class EcritureTemporaireTest : public Parcours {
protected:
    EcritureTemporaireTest() { nomFichier_ = QStringLiteral("Ethanol.sgh"); }

    int nombre(const QString& titre) {
        int n = 0;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.titre == titre) ++n;
        return n;
    }
};

}  // namespace

TEST_F(EcritureTemporaireTest, TicksLostByTheWorkingDocumentAreToldAndSavedFromTheLists) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Ethanol"));
    dialogues().messages.clear();
    const QString h225 = QStringLiteral("H225");
    Classement ecran;
    {
        // Every file beyond 64 bytes fails: the tick pass cannot write its statement ticks.
        DisquePlein plein(64);
        cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
        EXPECT_EQ(nombre(kEtiquette), 1) << "told once for the whole pass";
        EXPECT_TRUE(modifie());
        // A second pass and a reworded statement while the folder stays full: not told again.
        cliquerClasse(QStringLiteral("Eye Irrit. 2"), true);
        const int h319 = item(8, QStringLiteral("H319"));
        f->lstS[8]->setListIndex(h319);
        f->txtModifPhrasesHP->setPlainText(QStringLiteral("H319 Provoque une sévère irritation des yeux, à rincer."));
        f->cmdValidMention->click();
        EXPECT_EQ(nombre(kEtiquette), 1);
        ecran = classement();
        EXPECT_TRUE(ecran.coches.count({7, item(7, h225)}));
        EXPECT_TRUE(cochesDocument().empty()) << "nothing reached the working document";

        // Save cannot write either: it says so and the label keeps its "*".
        f->Mnu_Save_Click();
        EXPECT_EQ(nombre(kEnregistrer), 1);
        EXPECT_FALSE(QFile::exists(fichier()));
        EXPECT_TRUE(modifie());
    }
    // Room again: Save writes every tick and the reworded text from the lists.
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    EXPECT_EQ(nombre(kEnregistrer), 0);
    ASSERT_TRUE(QFile::exists(fichier()));
    EXPECT_FALSE(modifie());

    rouvrir();
    EXPECT_EQ(classement(), ecran);
    EXPECT_EQ(f->lstS[8]->List(item(8, QStringLiteral("H319"))),
              QStringLiteral("H319 Provoque une sévère irritation des yeux, à rincer."));
}

TEST_F(EcritureTemporaireTest, SaveForgetsTicksTakenOffWhileTheFolderWasFull) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Ethanol"));
    cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    cliquerClasse(QStringLiteral("Eye Irrit. 2"), true);
    ASSERT_FALSE(cochesDocument().empty());
    {
        DisquePlein plein(64);
        // The untick cannot reach the working document, which still holds H319.
        cliquerClasse(QStringLiteral("Eye Irrit. 2"), false);
    }
    EXPECT_TRUE(cochesDocument().count({8, item(8, QStringLiteral("H319"))}));
    const Classement ecran = classement();
    EXPECT_FALSE(ecran.coches.count({8, item(8, QStringLiteral("H319"))}));
    f->Mnu_Save_Click();
    rouvrir();
    EXPECT_EQ(classement(), ecran);
}

TEST_F(EcritureTemporaireTest, AFileOpenedAtStartUpWithTheFolderFullIsToldAndNothingHangs) {
    const QString etiquette = ecrireFichier(QStringLiteral("x/Ethanol.sgh"),
                                            etiquetteEntiere("[Substance]\r\nSubstance=Ethanol\r\n[DangerConseil]\r\nChecked7-11=1\r\n"
                                                             "ViewHP0=0\r\n" + QByteArray(2000, ';') + "\r\n"));
    {
        DisquePlein plein(512);
        lancer(etiquette);
    }
    bool dit = false;
    for (const MessageEnregistre& m : dialogues().messages)
        if (m.titre == QStringLiteral("Kordavin - Ouvrir un fichier") && m.texte.contains(etiquette)) dit = true;
    EXPECT_TRUE(dit) << "the file could not be copied into the working document";
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Etiquette_Prete);
    // The label left is empty and untitled, not half read.
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
    EXPECT_TRUE(classement().coches.empty());
}

TEST_F(EcritureTemporaireTest, AFiveThousandCharacterStatementIsKeptPrintedAndSaved) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Ethanol"));
    cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    const int h225 = item(7, QStringLiteral("H225"));
    QString longue = QStringLiteral("H225 ");
    while (longue.size() < 5000) longue += QStringLiteral("Liquide et vapeurs très inflammables, ");
    f->lstS[7]->setListIndex(h225);
    f->txtModifPhrasesHP->setPlainText(longue);
    f->cmdValidMention->click();
    EXPECT_EQ(f->lstS[7]->List(h225), longue.trimmed());
    // The label grows with it, the print holds it, the file keeps it.
    const QString texte = imprimer(chemin(QStringLiteral("longue.pdf")));
    EXPECT_TRUE(texte.contains(QStringLiteral("H225"))) << texte.left(200).toStdString();
    f->Mnu_Save_Click();
    rouvrir();
    EXPECT_EQ(f->lstS[7]->List(h225), longue.trimmed());
    EXPECT_TRUE(f->lstS[7]->Selected(h225));
}
