// Closing the main window: the save question, the label written, the last label's path.
#include "FenetrePrincipale.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "main_window/frmEtiquette.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>


class FermetureTest : public FenetrePrincipaleTest {};

using namespace ConfigUtilisateur;

namespace {
const QString kSauver = QStringLiteral("Voulez-vous sauvegarder ce fichier avant de quitter ?");
}

TEST_F(FermetureTest, ClosingAsksToSaveOnlyAnUnsavedNamedLabel) {
    struct Cas {
        const char* nom;        // typed product name ("" none)
        bool modifie;           // caption marked " - *"
        bool fichierExiste;     // a file of that name in the storage folder
        int reponse;            // answer to the question (0: no question expected)
        const char* question;   // expected question (nullptr: the replace question)
        bool ecrit;             // the label file is written
    };
    const Cas cas[] = {
        {"Acetone", true, false, vbYes, "sauver", true},
        {"Acetone", true, false, vbNo, "sauver", false},
        {"Acetone", true, true, vbYes, nullptr, true},
        {"Acetone", true, true, vbNo, nullptr, false},
        // Another label's file of that name: "Annuler" keeps the window open with the label.
        {"Acetone", true, true, vbCancel, nullptr, false},
        {"", true, false, 0, "", false},  // nothing typed: nothing to save
        {"Acetone", false, false, 0, "", false},
    };
    for (const Cas& c : cas) {
        dialogues().messages.clear();
        QFile::remove(donnees_ + QStringLiteral("Acetone.sgh"));
        frmKordavin* f = demarrer();
        if (*c.nom) QTest::keyClicks(f->txtName[0], QString::fromUtf8(c.nom));
        if (!c.modifie) f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        if (c.fichierExiste) ecrireFichier(QStringLiteral("home/.local/share/Brelvane/Kordavin/Acetone.sgh"), "[Substance]\r\n");
        if (c.reponse) dialogues().reponses.push_back(c.reponse);

        const bool annule = c.reponse == vbCancel;
        EXPECT_EQ(f->close(), !annule);
        if (c.reponse) {
            ASSERT_EQ(dialogues().messages.size(), 1u);
            const auto& m = dialogues().messages[0];
            EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Enregistrer le fichier"));
            EXPECT_EQ(m.style, (c.fichierExiste ? vbYesNoCancel : vbYesNo) + vbQuestion);
            EXPECT_EQ(m.texte, c.question ? kSauver
                                          : QStringLiteral("Le fichier nommé Acetone.sgh existe déjà.\r\nVoulez-vous le remplacer ?"));
        } else {
            EXPECT_TRUE(dialogues().messages.empty()) << c.nom << c.modifie;
        }
        IniFile::viderCache();
        EXPECT_EQ(LireINI(donnees_ + QStringLiteral("Acetone.sgh"), QStringLiteral("Substance"), QStringLiteral("Substance")),
                  c.ecrit ? QStringLiteral("Acetone") : QString());
        if (annule) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acetone"));
            EXPECT_TRUE(f->Caption().endsWith(QLatin1Char('*')));
        } else {
            // The path of the last label is written whenever the window closes.
            EXPECT_EQ(reglage(File, FileAtStartup), donnees_ + Fichier_Etiquette);
            EXPECT_FALSE(frmEtiquette::estCharge());
        }
        frmKordavin::unload();
    }
}

// A changed label whose product name is empty: the question all the same. "Oui" goes to the
// save, which asks for the product name the file is named after: the window stays open with
// the label; "Non" closes it.
TEST_F(FermetureTest, ClosingAnUnnamedChangedLabelAsks) {
    frmKordavin* f = demarrer();
    f->txtData[0]->setFocus();
    QTest::keyClicks(f->txtData[0], QStringLiteral("H2O"));
    ASSERT_TRUE(f->txtName[0]->toPlainText().isEmpty());
    ASSERT_TRUE(f->Caption().endsWith(QLatin1Char('*')));
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    EXPECT_FALSE(f->close());
    ASSERT_EQ(dialogues().messages.size(), 2u);
    EXPECT_EQ(dialogues().messages[0].texte, kSauver);
    EXPECT_EQ(dialogues().messages[1].texte, QStringLiteral("Veuillez saisir un nom de substance pour pouvoir enregistrer le fichier."));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtData[0]->text(), QStringLiteral("H2O"));

    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    EXPECT_TRUE(f->close());
    ASSERT_EQ(dialogues().messages.size(), 1u);
    EXPECT_EQ(dialogues().messages[0].texte, kSauver);
    frmKordavin::unload();
}

TEST_F(FermetureTest, ProductNameNamesTheDocumentAndMarksTheLabelChanged) {
    frmKordavin* f = demarrer();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Acide"));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Acide.sgh"));
    EXPECT_EQ(f->Caption(), QStringLiteral("Kordavin - v.1.0 - Acide.sgh - *"));
    f->txtName[0]->setPlainText(QStringLiteral("  Acide \n  chlorhydrique "));
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Acide chlorhydrique.sgh"));
    f->txtName[0]->clear();
    EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
}
