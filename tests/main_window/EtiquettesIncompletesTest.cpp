// Label files that are damaged, cut or not label files at all, opened through the File menu:
// what is no label is refused and the label being edited stays; a file that lost some of its
// parts opens with one notice naming them, stays marked as changed and never claims that the
// substance is not concerned. A file that ticked a statement CLP has since deleted opens
// with it ticked.
#include "Parcours.h"

#include "document/Etat.h"
#include "platform/MaskedEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>

namespace {

const QString kOuvrir = QStringLiteral("Kordavin - Ouvrir un fichier");

class EtiquettesIncompletesTest : public Parcours {
protected:
    EtiquettesIncompletesTest() { nomFichier_ = QStringLiteral("Acide chlorhydrique.sgh"); }

    void ouvrir(const QString& chemin) {
        dialogues().messages.clear();
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open->trigger();
    }
    // The hydrochloric acid label, saved.
    QByteArray acide() {
        f->txtName[0]->setPlainText(QStringLiteral("Acide chlorhydrique"));
        f->mebCAS_EINECS[0]->setTextVB(QStringLiteral("____7647-01-0"));
        cliquerClasse(QStringLiteral("Skin Corr. 1B"), true);
        cliquerClasse(QStringLiteral("STOT SE 3 - Resp. Irrit."), true);
        f->Mnu_Save_Click();
        EXPECT_FALSE(modifie());
        return lireOctets(fichier());
    }
};

}  // namespace

TEST_F(EtiquettesIncompletesTest, ACutFileOpensWithANoticeNamingWhatWasLostAndClaimsNoSafety) {
    lancer();
    const QByteArray complet = acide();
    const Classement entier = classement();
    // Cut where the pictograms begin: the statements were written first (at each tick), the
    // pictograms, classes, barcode and fonts are gone.
    const qsizetype coupe = complet.indexOf("[Pictogramme]");
    ASSERT_GT(coupe, 0);
    ASSERT_GT(complet.indexOf("[DangerConseil]"), -1);
    const QString tronque = ecrireFichier(QStringLiteral("x/Tronque.sgh"), complet.left(coupe + 5));
    f->Mnu_New_Click();
    ouvrir(tronque);
    ASSERT_EQ(dialogues().messages.size(), 1u) << dialogues().textes().back().toStdString();
    const MessageEnregistre m = dialogues().messages[0];
    EXPECT_EQ(m.titre, kOuvrir);
    EXPECT_EQ(m.icone(), vbExclamation);
    for (const char* partie : {"les pictogrammes", "les classes de danger", "le code-barres", "les polices"})
        EXPECT_TRUE(m.texte.contains(QString::fromUtf8(partie))) << partie << "\n" << m.texte.toStdString();
    EXPECT_FALSE(m.texte.contains(QStringLiteral("les noms, numéros"))) << "the substance was read";
    EXPECT_TRUE(modifie());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide chlorhydrique"));
    EXPECT_EQ(classement().coches, entier.coches);

    // A file cut before its statements does not say "Substance non concernée".
    const QString sansPhrases = ecrireFichier(QStringLiteral("x/SansPhrases.sgh"), "[Substance]\r\nSubstance=Acide\r\n");
    dialogues().reponses = {vbNo};
    ouvrir(sansPhrases);
    ASSERT_EQ(dialogues().messages.size(), 2u) << "the save question, then the notice";
    EXPECT_TRUE(dialogues().messages[1].texte.contains(QStringLiteral("les mentions de danger et les conseils de prudence")));
    EXPECT_FALSE(f->chkViewHP[0]->isChecked());
    EXPECT_FALSE(f->chkViewHP[1]->isChecked());
    const QString texte = imprimer(chemin(QStringLiteral("sans.pdf")));
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_FALSE(texte.contains(compacter(QStringLiteral("Substance non concernée")))) << texte.toStdString();
}

TEST_F(EtiquettesIncompletesTest, WhatIsNoLabelIsRefusedAndTheLabelBeingEditedStays) {
    lancer();
    acide();
    f->txtName[1]->setPlainText(QStringLiteral("en cours"));  // an unsaved change
    const Classement avant = classement();
    QByteArray binaire(4096, '\0');
    for (int i = 0; i < binaire.size(); ++i) binaire[i] = char((i * 53) & 0xFF);
    QByteArray enorme(20 * 1024 * 1024, 'x');
    enorme.prepend("[Substance]\r\nSubstance=Enorme\r\n[DangerConseil]\r\nChecked8-7=");
    const QString fichiers[] = {ecrireFichier(QStringLiteral("x/Vide.sgh"), QByteArray()),
                                ecrireFichier(QStringLiteral("x/Ligne.sgh"), "azerty uiop qsdf"),
                                ecrireFichier(QStringLiteral("x/Entete.sgh"), "[Bonjour]\r\n"),
                                ecrireFichier(QStringLiteral("x/Binaire.sgh"), binaire),
                                ecrireFichier(QStringLiteral("x/Enorme.sgh"), enorme)};
    for (const QString& r : fichiers) {
        dialogues().reponses = {vbNo};  // not saved first
        ouvrir(r);
        ASSERT_EQ(dialogues().messages.size(), 2u) << r.toStdString();
        const MessageEnregistre m = dialogues().messages[1];
        EXPECT_EQ(m.titre, kOuvrir);
        EXPECT_EQ(m.icone(), vbCritical);
        EXPECT_TRUE(m.texte.contains(r));
        if (!r.endsWith(QStringLiteral("Enorme.sgh")))
            EXPECT_TRUE(m.texte.contains(QStringLiteral("n'est pas un fichier d'étiquette Kordavin ou il est endommagé."))) << m.texte.toStdString();
        EXPECT_EQ(Fichier_Etiquette, nomFichier_);
        EXPECT_EQ(f->txtName[1]->toPlainText(), QStringLiteral("en cours"));
        EXPECT_EQ(classement(), avant);
        EXPECT_TRUE(modifie());
    }
}

TEST_F(EtiquettesIncompletesTest, ADeletedStatementTickedInAFileOpensTicked) {
    // P281 (item 31 of list 3), deleted from CLP in 2013, ticked by an older label.
    const QString ancien = ecrireFichier(QStringLiteral("x/Ancien.sgh"),
                                         etiquetteEntiere("[Substance]\r\nSubstance=Ancien\r\n[DangerConseil]\r\nChecked3-31=1\r\n"));
    lancer();
    ouvrir(ancien);
    EXPECT_TRUE(dialogues().messages.empty()) << dialogues().textes().front().toStdString();
    ASSERT_EQ(Codes_Liste(3).value(31), QStringLiteral("P281"));
    EXPECT_TRUE(f->lstS[3]->Selected(31));
    EXPECT_TRUE(f->lstS[3]->List(31).startsWith(QStringLiteral("P281 ")));
}
