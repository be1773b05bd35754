// Reads and writes of the label road that fail: the user is told what failed, naming the file
// or folder at fault, and nothing of the label is lost or carried where it does not belong.
// New after a working document that cannot be removed, Open with the temporary folder full,
// Save under a new name when the old label cannot be removed, the copy of the label to the
// clipboard, and the product name box that takes no more than the label file keeps.
#include "DisquePlein.h"
#include "Parcours.h"
#include "SuppressionsRefusees.h"
#include "TuerEcritures.h"

#include "document/DocumentEtiquette.h"
#include "document/Etat.h"
#include "label_render/Etiquette_Portrait.h"
#include "platform/cp1252.h"
#include "platform/dossiers.h"
#include "platform/Grille.h"

#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

const QString S = Chr(160);

class EchecsFichiers : public Parcours {
protected:
    void ouvrir(const QString& chemin) {
        dialogues().fichiers.push_back(chemin);
        f->Mnu_Open_Click();
    }
    // Messages of one title, the ones whose text holds `contient`.
    std::vector<QString> messages(const QString& titre, const QString& contient = QString()) const {
        std::vector<QString> r;
        for (const MessageEnregistre& m : Scripts().messages)
            if (m.titre == titre && m.texte.contains(contient)) r.push_back(m.texte);
        return r;
    }
    bool ditEndommage() const {
        for (const MessageEnregistre& m : Scripts().messages)
            if (m.texte.contains(QStringLiteral("endommag"))) return true;
        return false;
    }
    static void ecrire(const QString& chemin, const QByteArray& octets) {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
};

// For the child process: a check that failed, said on the test's output.
bool echec(const char* quoi) {
    std::fprintf(stderr, "child: %s\n", quoi);
    return false;
}

// The number of threads of this process.
int nombreFils() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// Runs `corps` in a forked child (Sauvegarder_Et_Tuer) where files can no longer be removed.
// The threads of Qt's pool are not forked with the process: the pool is emptied first, so
// that the child starts threads of its own for the work Qt hands to it (scaling a picture
// while a window is painted). waitForDone returns once the pool's threads have finished their
// work, while each may still be ending (its thread data destroyed, under Qt's locks): a fork
// then would give the child a lock held by a thread it does not have, and the child would
// wait for it until the watchdog kills it. The fork waits until this thread is the
// process's only one (ten seconds at most).
IssueSauvegarde Sans_Suppressions(const std::function<bool()>& corps) {
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 1000 && nombreFils() > 1; ++i) QThread::msleep(10);
    return Sauvegarder_Et_Tuer([&] { return Refuser_Suppressions() ? corps() : echec("filter refused"); }, 0);
}

}  // namespace

// The previous label's working document cannot be removed (a medium turned read-only): New is
// told which file stays behind, and the new label holds nothing of the previous one, neither on
// screen nor in the file it is saved to.
TEST_F(EchecsFichiers, ANewLabelHoldsNothingOfAPreviousWorkingDocumentThatCannotBeRemoved) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Ethanol"));
    cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    const int h225 = item(7, QStringLiteral("H225"));
    const QString reecrite = QStringLiteral("H225 Liquide et vapeurs très inflammables (éthanol).");
    f->lstS[7]->setListIndex(h225);
    f->txtModifPhrasesHP->setPlainText(reecrite);
    f->cmdValidMention->click();
    ASSERT_EQ(f->lstS[7]->List(h225), reecrite);
    const QString precedent = Chemin_Document_Etiquette();
    ASSERT_TRUE(IniFile::ecrire(precedent, QStringLiteral("FDS"), QStringLiteral("Sec1"), QStringLiteral("fiche de l'éthanol")));
    nomFichier_ = QStringLiteral("Eau.sgh");

    const IssueSauvegarde issue = Sans_Suppressions(
        [&] {
            dialogues().messages.clear();
            dialogues().reponses = {vbNo};  // the save question of New
            f->Mnu_New_Click();
            if (messages(QStringLiteral("Kordavin - Etiquette"), precedent).size() != 1) return echec("not told once");
            if (f->lstS[7]->List(h225) == reecrite) return echec("the reworded statement stayed");
            if (!IniFile::lire(Chemin_Document_Etiquette(), QStringLiteral("FDS"), QStringLiteral("Sec1")).isEmpty())
                return echec("the data sheet stayed");
            f->txtName[0]->setPlainText(QStringLiteral("Eau"));
            f->Mnu_Save_Click();
            return QFile::exists(fichier()) ? true : echec("not saved");
        });
    EXPECT_TRUE(issue.terminee);
    EXPECT_TRUE(issue.reussie);
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(fichier(), QStringLiteral("Substance"), QStringLiteral("Substance")), QStringLiteral("Eau"));
    EXPECT_EQ(IniFile::lire(fichier(), QStringLiteral("FDS"), QStringLiteral("Sec1")), QString());
    EXPECT_EQ(IniFile::lire(fichier(), QStringLiteral("DangerConseil"), QStringLiteral("Specifique7-%1").arg(h225)), QString());
    // The previous label's working document is where it was.
    EXPECT_EQ(IniFile::lire(precedent, QStringLiteral("FDS"), QStringLiteral("Sec1")), QStringLiteral("fiche de l'éthanol"));
}

// Opening copies the file into the program's temporary folder and upgrades older layouts
// there: a full temporary folder is told as such, the label file is not called damaged, stays
// byte for byte, and the label is left empty rather than half read.
TEST_F(EchecsFichiers, OpeningWithTheTemporaryFolderFullNamesItAndLeavesTheFileAlone) {
    // A label of an early version, whose components the opening moves into sections of their own.
    const QByteArray octets = etiquetteEntiere(encodeCp1252(
        QStringLiteral("[SGH]\r\nSysteme retenu=1\r\n[Substance]\r\nSubstance=Ancien\r\n[Classes dangers]\r\nNodeChecked8=1\r\n"
                       "[FDS]\r\nSec3_Composant1=Ethanol") +
        S + QStringLiteral("64-17-5") + S + QStringLiteral("200-578-6") + S + QStringLiteral("603-002-00-5") + S + S + QStringLiteral("10") +
        S + QStringLiteral("\r\n")));
    const QString fichier = ecrireFichier(QStringLiteral("anciens/Ancien.sgh"), octets);
    lancer();
    ouvrir(fichier);
    ASSERT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ancien"));
    const qint64 ameliore = QFileInfo(Chemin_Document_Etiquette()).size();
    ASSERT_GT(ameliore, octets.size()) << "the upgrade makes the working document larger";
    f->Mnu_New_Click();
    const QString temporaire = QFileInfo(Chemin_Document_Etiquette()).absolutePath();

    const struct {
        const char* quoi;
        qint64 limite;
    } cas[] = {
        {"la copie ne tient pas", octets.size() - 1},
        {"l'amélioration ne tient pas", ameliore - 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        dialogues().messages.clear();
        {
            DisquePlein plein(rlim_t(c.limite));
            ouvrir(fichier);
        }
        const auto dits = messages(QStringLiteral("Kordavin - Ouvrir un fichier"), fichier);
        ASSERT_EQ(dits.size(), 1u);
        EXPECT_TRUE(dits[0].contains(temporaire)) << dits[0].toStdString();
        EXPECT_FALSE(ditEndommage());
        EXPECT_EQ(Fichier_Etiquette, QStringLiteral("Inconnu.sgh"));
        EXPECT_TRUE(f->txtName[0]->toPlainText().isEmpty());
        EXPECT_FALSE(f->tvwClasses->Checked(Numero_Noeud_Classe(QStringLiteral("Expl. 1.2"))));
        EXPECT_EQ(lireOctets(fichier), octets);
    }
    // With room again, the same file opens whole.
    dialogues().messages.clear();
    ouvrir(fichier);
    EXPECT_TRUE(dialogues().messages.empty());
    EXPECT_EQ(f->txtName[0]->toPlainText(), QStringLiteral("Ancien"));
    EXPECT_EQ(f->fgdComposants->TextMatrix(0, 2), QStringLiteral("Ethanol"));
}

// A label saved under a new name whose old file and picture cannot be removed (a medium
// turned read-only): the user, who asked for them to go, is told which files stay.
TEST_F(EchecsFichiers, ARenamedLabelTellsWhichOldFilesCouldNotBeRemoved) {
    const QString ancien = stockage_ + QStringLiteral("Acétone.sgh");
    ecrire(ancien, etiquetteEntiere(encodeCp1252(QStringLiteral("[Substance]\r\nSubstance=Acétone\r\n[FDS]\r\nSec1=fiche\r\n"))));
    lancer();
    const QString ancienneImage = Chemin_BMP + QStringLiteral("Acétone.bmp");
    ecrire(ancienneImage, "BM");
    ouvrir(ancien);
    f->txtName[0]->moveCursor(QTextCursor::End);
    f->txtName[0]->insertPlainText(QStringLiteral(" pure"));

    const IssueSauvegarde issue = Sans_Suppressions(
        [&] {
            dialogues().messages.clear();
            dialogues().reponses = {vbYes};  // delete the old label
            f->Mnu_Save_Click();
            const auto dits = messages(QStringLiteral("Kordavin - Suppression de fichiers"), QStringLiteral("n'a pas pu"));
            if (dits.size() != 1) return echec("not told once");
            if (!dits[0].contains(ancien) || !dits[0].contains(ancienneImage)) return echec(qPrintable(dits[0]));
            return true;
        });
    EXPECT_TRUE(issue.terminee);
    EXPECT_TRUE(issue.reussie);
    EXPECT_TRUE(QFile::exists(ancien));
    EXPECT_TRUE(QFile::exists(ancienneImage));
    IniFile::viderCache();
    EXPECT_EQ(IniFile::lire(stockage_ + QStringLiteral("Acétone pure.sgh"), QStringLiteral("FDS"), QStringLiteral("Sec1")),
              QStringLiteral("fiche"));
}

// The copy of the label to the clipboard asks about text that overflows the label as its
// pictures do, and copies nothing of a label that cannot be drawn whole: the clipboard keeps
// what it held and the user is told why.
TEST_F(EchecsFichiers, CopyAsksAboutOverflowAndCopiesNoLabelWithoutItsPictograms) {
    lancer();
    f->txtName[0]->setPlainText(QStringLiteral("Benzène"));
    f->optCapacite[0]->click();
    f->chkRedim->setChecked(false);
    f->cboLangue[0]->setCurrentIndex(f->cboLangue[0]->findText(QStringLiteral("EN"), Qt::MatchStartsWith));
    for (const char* c : {"Flam. Liq. 2", "Asp. Tox. 1", "Skin Irrit. 2", "Eye Irrit. 2", "Muta. 1B", "Carc. 1A", "STOT RE 1"})
        cliquerClasse(QString::fromLatin1(c), true);
    ASSERT_TRUE(Etiquette_Depasse());
    QClipboard* presse = QGuiApplication::clipboard();
    const QString avant = QStringLiteral("ce que le presse-papiers tenait");
    auto questions = [] {
        int n = 0;
        for (const MessageEnregistre& m : Scripts().messages)
            if (m.texte.startsWith(kMessageDepassement)) ++n;
        return n;
    };

    presse->setText(avant);
    dialogues().messages.clear();
    dialogues().reponses = {vbNo};
    f->Mnu_Copy_Click();
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(presse->text(), avant);
    EXPECT_TRUE(presse->image().isNull());
    dialogues().messages.clear();
    dialogues().reponses = {vbYes};
    f->Mnu_Copy_Click();
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(presse->image().isNull());

    // The flame pictogram's picture is missing from the program folder.
    f->chkRedim->setChecked(true);
    ASSERT_FALSE(Etiquette_Depasse());
    const QString programme = Chemin_Programme();
    const QString copie = chemin(QStringLiteral("programme/"));
    QDir().mkpath(copie + QStringLiteral("Pictogrammes_SGH"));
    for (const QString& n : QDir(programme + QStringLiteral("Pictogrammes_SGH")).entryList(QDir::Files))
        if (n != QStringLiteral("flamme.jpg"))
            QFile::copy(programme + QStringLiteral("Pictogrammes_SGH/") + n, copie + QStringLiteral("Pictogrammes_SGH/") + n);
    Definir_Chemin_Programme(copie);
    presse->setText(avant);
    dialogues().messages.clear();
    f->Mnu_Copy_Click();
    Definir_Chemin_Programme(programme);
    const auto dits = messages(QStringLiteral("Kordavin - Copier l'étiquette"));
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_TRUE(dits[0].contains(copie + QStringLiteral("Pictogrammes_SGH/flamme.jpg"))) << dits[0].toStdString();
    EXPECT_EQ(presse->text(), avant);
    EXPECT_TRUE(presse->image().isNull());
}

// The product name box holds no more than the label file keeps (1,000 characters): keys,
// line breaks and an input method's text stop there, a paste that is cut says so, and the
// name saved and opened again is the name shown, with no cut told.
TEST_F(EchecsFichiers, TheProductNameBoxTakesNoMoreThanTheFileKeeps) {
    lancer();
    QPlainTextEdit* nom = f->txtName[0];
    nom->setFocus();
    nom->setPlainText(QString(kLongueurMaxLigne - 5, u'a'));
    nom->moveCursor(QTextCursor::End);
    QTest::keyClicks(nom, QStringLiteral("bcdefghij"));
    EXPECT_EQ(nom->toPlainText().size(), kLongueurMaxLigne);
    QTest::keyClick(nom, Qt::Key_Return);
    EXPECT_EQ(nom->toPlainText().size(), kLongueurMaxLigne);
    nom->moveCursor(QTextCursor::End);
    nom->textCursor().deletePreviousChar();
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("éèêë"));
    QCoreApplication::sendEvent(nom, &compose);
    EXPECT_EQ(nom->toPlainText().size(), kLongueurMaxLigne);
    EXPECT_TRUE(nom->toPlainText().endsWith(QStringLiteral("é")));
    // Told once per cut: the typed keys and the line break against the full box once, the
    // composed text cut after a deletion once more.
    EXPECT_EQ(messages(QStringLiteral("Kordavin - Erreur sur saisie"), QStringLiteral("coupé")).size(), 2u);

    nom->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("Acide ") + QString(2000, u'x'));
    nom->paste();
    EXPECT_EQ(nom->toPlainText().size(), kLongueurMaxLigne);
    EXPECT_EQ(messages(QStringLiteral("Kordavin - Erreur sur saisie"), QStringLiteral("coupé")).size(), 3u);

    const QString montre = nom->toPlainText();
    nomFichier_ = f->Nom_Document_Produit();
    dialogues().messages.clear();
    f->Mnu_Save_Click();
    ASSERT_TRUE(QFile::exists(fichier()));
    rouvrir();
    EXPECT_EQ(f->txtName[0]->toPlainText(), montre);
    EXPECT_TRUE(messages(QStringLiteral("Kordavin - Ouvrir un fichier")).empty());
}
