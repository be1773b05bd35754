// What the user stored stays theirs: a working document that another program changed never
// replaces the label file, a name that differs only in letter case is the same file, a new
// label starts as a substance, a label file cut short is told when it opens.
#include "DocumentsAbimes.h"
#include "FenetrePrincipale.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/modINI.h"
#include "main_window/frmKordavin.h"
#include "platform/ini.h"
#include "sds_editor/frmFDS.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace ConfigUtilisateur;

namespace {

const QString kAltere = QStringLiteral("n'est plus ce que Kordavin y a écrit");

class DocumentTravailTest : public FenetrePrincipaleTest {
protected:
    frmKordavin* f = nullptr;

    void SetUp() override {
        FenetrePrincipaleTest::SetUp();
        f = demarrer();
    }
    void TearDown() override {
        frmFDS::Pilote = nullptr;
        FenetrePrincipaleTest::TearDown();
    }
    QString valeur(const QString& fichier, const QString& section, const QString& cle) {
        IniFile::viderCache();
        return LireINI(fichier, section, cle);
    }
    void ouvrir(const QString& chemin) {
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open_Click();
    }
    // A new, empty label, whatever the label before it held.
    void nouvelle() {
        f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - "));
        f->Mnu_New_Click();
    }
    // A file of the storage folder, where the program saves.
    QString stocker(const QString& nom, const QByteArray& octets) const {
        return ecrireFichier(QDir(chemin(QString())).relativeFilePath(stockage_ + nom), octets);
    }
    bool ditQue(const QString& extrait) const {
        for (const MessageEnregistre& m : Scripts().messages)
            if (m.texte.contains(extrait)) return true;
        return false;
    }
    QStringList fichiersDe(const QString& dossier, const QString& extension) const {
        QStringList r;
        for (const QString& n : QDir(dossier).entryList(QDir::Files))
            if (n.endsWith(extension, Qt::CaseInsensitive)) r << n;
        return r;
    }
};

}  // namespace

// The working document changed behind the program's back (random bytes, cut, emptied, removed,
// a folder in its place), then the label saved, the data-sheet editor opened or the program
// quit with a save: the label file is not replaced by what was found there and the user is
// told why. The working document made anew is the program's own: the editor's closing saves
// it into the label file, whole. The label on screen is then saved under another name, whole,
// its data sheet kept.
TEST_F(DocumentTravailTest, AWorkingDocumentChangedByAnotherProgramNeverReplacesTheLabelFile) {
    const QByteArray octetsEtiquette =
        etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n[FDS]\r\nSec16_2=Revision 3\r\nSec1_1=Acide pour analyse\r\n");
    const QString fichier = stocker(QStringLiteral("Acide.sgh"), octetsEtiquette);
    const std::vector<DegatFichier> degats = Degats_Fichier(54);
    // `refait`: the path saves again after the working document was made anew.
    const struct {
        const char* quoi;
        std::function<void()> faire;
        bool refait = false;
    } chemins[] = {
        {"Enregistrer", [&] { f->Mnu_Save_Click(); }},
        {"éditeur de la fiche",
         [&] {
             frmFDS::Pilote = [](frmFDS&) {};
             // Closing the editor: "Fermer quand même ?" answered Yes.
             dialogues().reponseParDefaut = vbYes;
             f->Mnu_FDS_Click();
             frmFDS::Pilote = nullptr;
         },
         true},
        {"Quitter",
         [&] {
             // Save: Yes; the label's own file chosen, replaced: Yes; quit: No.
             dialogues().reponses = {vbYes, vbYes};
             dialogues().fichiers = {fichier};
             dialogues().reponseParDefaut = vbNo;
             f->Mnu_End_Click();
         }},
    };
    int n = 0;
    for (const auto& d : degats) {
        for (const auto& c : chemins) {
            SCOPED_TRACE(std::string(d.quoi) + " / " + c.quoi);
            nouvelle();
            stocker(QStringLiteral("Acide.sgh"), octetsEtiquette);
            ouvrir(fichier);
            ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
            QTest::keyClicks(f->txtData[0], QStringLiteral("C2H4O2"));
            d.abimer(Chemin_Document_Etiquette());
            dialogues().messages.clear();
            c.faire();
            dialogues().reponseParDefaut = 0;
            EXPECT_TRUE(ditQue(kAltere));
            EXPECT_TRUE(f->isVisible());
            if (c.refait) {
                QString raison;
                EXPECT_EQ(Examiner_Fichier_Etiquette(fichier, raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
                EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C2H4O2"));
                EXPECT_EQ(valeur(fichier, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Revision 3"));
            } else {
                EXPECT_EQ(lireOctets(fichier), octetsEtiquette);
            }
            const QByteArray avant = lireOctets(fichier);

            // Saved under another name: the label on screen with the file's data sheet.
            const QString autre = chemin(QStringLiteral("Autre%1.sgh").arg(++n));
            dialogues().messages.clear();
            dialogues().fichiers = {autre};
            dialogues().reponses = {vbNo};  // the old label stays
            f->Mnu_SaveSous_Click();
            EXPECT_FALSE(ditQue(kAltere));
            QString raison;
            EXPECT_EQ(Examiner_Fichier_Etiquette(autre, raison), EtatFichierEtiquette::Lisible) << raison.toStdString();
            EXPECT_EQ(valeur(autre, QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C2H4O2"));
            EXPECT_EQ(valeur(autre, QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("Revision 3"));
            EXPECT_EQ(lireOctets(fichier), avant);
        }
    }
}

// A working document that nothing changed is still saved as before, also after a new label and
// an opened one.
TEST_F(DocumentTravailTest, AWorkingDocumentLeftAloneIsSavedAsAlways) {
    const QString fichier = stocker(QStringLiteral("Acide.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n"));
    ouvrir(fichier);
    QTest::keyClicks(f->txtData[0], QStringLiteral("C2H4O2"));
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("C2H4O2"));
    nouvelle();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Eau"));
    f->Mnu_Save_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(valeur(stockage_ + QStringLiteral("Eau.sgh"), QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Eau"));
}

// A label opened from "methanol.sgh" whose product name is "Methanol": Ctrl+N, "Oui", the
// proposed name accepted: the edit goes into methanol.sgh, after the replace question; no
// second file or picture, one recent entry. Ctrl+S of a label named like another file of the
// folder in other letter case asks before replacing that file.
TEST_F(DocumentTravailTest, ANameThatDiffersOnlyInLetterCaseIsTheSameFile) {
    const QString fichier = stocker(QStringLiteral("methanol.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Methanol\r\n"));
    ouvrir(fichier);
    ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Methanol"));
    QTest::keyClicks(f->txtData[0], QStringLiteral("CH4O"));
    dialogues().messages.clear();
    dialogues().reponses = {vbYes, vbYes};  // save it; replace methanol.sgh
    dialogues().fichiers = {stockage_ + QStringLiteral("Methanol.sgh")};
    f->Mnu_New_Click();
    EXPECT_TRUE(dialogues().reponses.empty());
    EXPECT_TRUE(ditQue(QStringLiteral("Le fichier : methanol.sgh existe déjà.")));
    EXPECT_EQ(fichiersDe(stockage_, QStringLiteral(".sgh")), QStringList{QStringLiteral("methanol.sgh")});
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Formule")), QStringLiteral("CH4O"));
    EXPECT_EQ(fichiersDe(Chemin_BMP, QStringLiteral(".bmp")), QStringList{QStringLiteral("methanol.bmp")});
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), fichier);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), QString());

    // Ctrl+S: the open label's own file, whatever the case of the product name, is written
    // without a question.
    ouvrir(fichier);
    QTest::keyClicks(f->txtData[2], QStringLiteral("99"));
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(fichiersDe(stockage_, QStringLiteral(".sgh")), QStringList{QStringLiteral("methanol.sgh")});
    EXPECT_EQ(valeur(fichier, QStringLiteral("Substance"), QStringLiteral("Teneur mini")), QStringLiteral("99"));

    // Another label of the folder in other letter case: the replace question, then that file.
    const QString ethanol = stocker(QStringLiteral("ETHANOL.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=ETHANOL\r\n"));
    nouvelle();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Ethanol"));
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->Mnu_Save_Click();
    EXPECT_TRUE(ditQue(QStringLiteral("ETHANOL.sgh existe déjà.")));
    EXPECT_EQ(valeur(ethanol, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("ETHANOL"));
    dialogues().reponses = {vbYes};
    f->Mnu_Save_Click();
    EXPECT_EQ(valeur(ethanol, QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Ethanol"));
    EXPECT_EQ(fichiersDe(stockage_, QStringLiteral(".sgh")), (QStringList{QStringLiteral("ETHANOL.sgh"), QStringLiteral("methanol.sgh")}));
}

// The recent files hold a document once: the same file in its folder, its name in any letter
// case. Two labels of the same name in two folders are two labels, both listed.
TEST_F(DocumentTravailTest, TheSameNameInAnotherFolderIsAnotherRecentEntry) {
    const QString un = ecrireFichier(QStringLiteral("un/Acide.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n"));
    const QString eau = ecrireFichier(QStringLiteral("un/Eau.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Eau\r\n"));
    const QString deux = ecrireFichier(QStringLiteral("deux/ACIDE.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n"));
    ouvrir(un);
    ouvrir(eau);
    ouvrir(deux);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), deux);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), eau);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(3)), un);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(4)), QString());
    // Opened again, the first label takes the top entry and is listed once.
    ouvrir(un);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(1)), un);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), deux);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(3)), eau);
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(4)), QString());
    // A path taken out of the list in other letter case.
    Remove_MROF(deux.toUpper());
    EXPECT_EQ(reglage(FichiersEtiquettes, CleFichierRecent(2)), eau);
}

// New after a mixture: "Substance", and the next label is saved as one.
TEST_F(DocumentTravailTest, ANewLabelStartsAsASubstance) {
    const QString melange =
        stocker(QStringLiteral("Peinture.sgh"), etiquetteEntiere("[Substance]\r\nSubstance=Peinture\r\nSubstance ou m\xE9lange=1\r\n"));
    ouvrir(melange);
    ASSERT_TRUE(f->optSubstance[1]->isChecked());
    nouvelle();
    EXPECT_TRUE(f->optSubstance[0]->isChecked());
    QTest::keyClicks(f->txtName[0], QStringLiteral("Eau"));
    f->Mnu_Save_Click();
    EXPECT_EQ(valeur(stockage_ + QStringLiteral("Eau.sgh"), QStringLiteral("Substance"), QStringLiteral("Substance ou mélange")),
              QStringLiteral("0"));
}

// A label file cut short (its last line without its end, or cut inside a key) opens with a
// notice that says so; the label is loaded. A whole file says nothing.
TEST_F(DocumentTravailTest, ALabelFileCutShortIsToldAndOpened) {
    QByteArray fiche = "[FDS]\r\n";
    for (int i = 1; i <= 40; ++i) fiche += QByteArray("Sec3_") + QByteArray::number(i) + "=" + QByteArray(80, 'x') + "\r\n";
    const QByteArray tete = etiquetteEntiere("[Substance]\r\nSubstance=Acide\r\n");
    const struct {
        const char* quoi;
        QByteArray octets;
        bool coupe;
    } cas[] = {
        {"entier", tete + fiche + "CI=chiffre\r\n", false},
        {"dernière ligne sans fin", tete + fiche + "CI ch", true},
        {"coupé dans une valeur", tete + fiche.left(fiche.indexOf("Sec3_25=") + 30), true},
        {"coupé dans une clé, fin de ligne remise", tete + fiche + "CI ch\r\n", true},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        nouvelle();
        const QString fichier = ecrireFichier(QStringLiteral("Cas%1.sgh").arg(++n), c.octets);
        dialogues().messages.clear();
        ouvrir(fichier);
        EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Acide"));
        EXPECT_EQ(ditQue(QStringLiteral("coupé avant sa fin")), c.coupe);
        if (c.coupe) {
            EXPECT_TRUE(ditQue(QStringLiteral("La fiche de données de sécurité s'arrête avant sa fin")));
            EXPECT_EQ(dialogues().messages.size(), 1u);
            EXPECT_TRUE(f->Caption().endsWith(QLatin1Char('*')));
        } else {
            EXPECT_TRUE(dialogues().messages.empty());
        }
    }
}
