// "Lancer la création PDF" from the editor: saved, published, buttons held during the run;
// "Ouvrir une FDS existante".

#include "EditeurFDS.h"

#include "BureauDeTest.h"
#include "DialoguesScriptes.h"
#include "OutilsPdf.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "sds_editor/ZoneTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using PublicationEditeurFDS = EditeurFDSTest;

TEST_F(PublicationEditeurFDS, PublishSavesTheSheetWritesThePdfAndHoldsTheButtonsWhileItRuns) {
    std::vector<bool> actifsPendant;
    int pgbPendant = -1;
    editer([&](frmFDS& e) {
        e.txtSec3[0]->setPlainText(QStringLiteral("Acide acétique"));
        e.txtSec4[0]->setPlainText(QStringLiteral("Rincer abondamment à l'eau."));
        e.txtSec16[2]->setPlainText(QStringLiteral("2"));
        e.txtSec16[3]->setPlainText(QStringLiteral("7"));
        e.chkShell->setChecked(false);
        // Runs while the document is written (events are processed between sections): a
        // second click must not start a second publication.
        QTimer::singleShot(0, &e, [&] {
            actifsPendant = {e.cmdPDF->isEnabled(), e.cmdSave->isEnabled(), e.cmdOpenPDF->isEnabled()};
            pgbPendant = e.pgbFDS->value();
            e.cmdPDF_Click();
        });
        e.cmdPDF->click();
        EXPECT_TRUE(e.cmdPDF->isEnabled());
        EXPECT_TRUE(e.cmdOpenPDF->isEnabled());
        EXPECT_EQ(e.pgbFDS->value(), 0);
        EXPECT_FALSE(e.Publication_En_Cours());
    });
    EXPECT_EQ(actifsPendant, (std::vector<bool>{false, false, false}));
    EXPECT_GT(pgbPendant, 0);
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = Texte_Pdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Nom du produit : Acide acétique")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rincer abondamment à l'eau.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Version : 2-7")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fin de la FDS")));
    // Saved before, and the revision date reached the label file.
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("2"));
    EXPECT_FALSE(etiquette(QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev")).isEmpty());
    EXPECT_EQ(t.count(QStringLiteral("Fin de la FDS")), 1);
}

// "Lancer la création PDF" pressed while a folder stands where the settings file should be (a
// write root cannot pass either): the sheet is published, and the refused write of the sheets'
// folder into the settings is told once, as a warning, a failed write being no mere notice.
TEST_F(PublicationEditeurFDS, TheSettingsFileRefusingTheSheetsFolderIsToldAsAWarning) {
    const QString reglages = chemin(QStringLiteral("reglages-dossier/ConfETQ.ini"));
    ASSERT_TRUE(QDir().mkpath(reglages));
    editer([&](frmFDS& e) {
        e.chkShell->setChecked(false);
        Fichier_INI = reglages;
        dialogues().messages.clear();
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        e.cmdPDF->setFocus();
        QTest::keyClick(e.cmdPDF, Qt::Key_Space);
        std::vector<MessageEnregistre> refus;
        for (const MessageEnregistre& m : dialogues().messages)
            if (m.texte.contains(QStringLiteral(" n'a pas pu être enregistré dans le fichier des réglages "))) refus.push_back(m);
        ASSERT_EQ(refus.size(), 1u) << dialogues().messages.size();
        EXPECT_EQ(refus[0].titre, QStringLiteral("Kordavin - Création FDS"));
        EXPECT_EQ(refus[0].icone(), vbExclamation);
        EXPECT_TRUE(refus[0].texte.startsWith(QStringLiteral("Le dossier des FDS ") + Chemin_FDS +
                                              QStringLiteral(" n'a pas pu être enregistré dans le fichier des réglages ") + reglages +
                                              QStringLiteral(" : ")))
            << refus[0].texte.toStdString();
    });
    EXPECT_TRUE(QFile::exists(Chemin_FDS + QStringLiteral("Fiche.pdf")));
}

// The desktop's real opener (xdg-open) on a desktop whose only programs are the test's: with
// no program for PDF files, "Ouvrir une FDS existante" and the opening after a publication say
// so; with one, it gets the file and nothing is said.
TEST_F(PublicationEditeurFDS, WithoutAPdfProgramTheRealOpenerEndsInTheMessage) {
    BureauDeTest bureau(chemin(QStringLiteral("bureau")), home_);
    ASSERT_TRUE(QDir().mkpath(Chemin_FDS));
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.3\n");
    }
    const auto presser = [](QWidget* w) {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };
    // Each message names the file and what is missing (no reader for the type), never a
    // program of another system.
    const auto messagesLecteur = [&](const QString& attendu) {
        int n = 0;
        for (const MessageEnregistre& m : Scripts().messages) {
            if (m.titre != QStringLiteral("Kordavin - Lecteur de PDF")) continue;
            EXPECT_EQ(m.texte, attendu);
            EXPECT_EQ(m.icone(), vbInformation);
            ++n;
        }
        return n;
    };
    const QString sansLecteur =
        QStringLiteral("Le fichier ") + pdf +
        QStringLiteral(" n'a pas été ouvert : aucun lecteur de PDF n'est installé sur ce bureau, ou aucun n'est choisi pour les documents "
                       "PDF (type application/pdf).\r\nInstallez un lecteur de PDF (Evince, Okular, Atril, qpdfview...) ou "
                       "choisissez-en un pour ce type de fichier.");
    const QString trace = chemin(QStringLiteral("ouvert.txt"));
    editer([&](frmFDS& e) {
        QApplication::setActiveWindow(&e);
        // The dialog proposes the label's name in the sheets' folder.
        Scripts().fichiers.push_back(pdf);
        presser(e.cmdOpenPDF);
        ASSERT_FALSE(Scripts().detailsFichier.empty());
        const DemandeFichier& d = Scripts().detailsFichier.back();
        EXPECT_EQ(d.nomPropose, QStringLiteral("Fiche.pdf"));
        EXPECT_EQ(d.dossier, Chemin_FDS);
        EXPECT_EQ(d.titre, QStringLiteral("Ouvrir une FDS existante"));
        ASSERT_TRUE(BureauDeTest::attendreOuvreurs());
        EXPECT_EQ(messagesLecteur(sansLecteur), 1);

        // Published with "Ouvrir le fichier après la publication" ticked: said again.
        if (e.chkShell->isChecked()) presser(e.chkShell);
        presser(e.chkShell);
        ASSERT_TRUE(e.chkShell->isChecked());
        presser(e.cmdPDF);
        ASSERT_TRUE(BureauDeTest::attendreOuvreurs());
        EXPECT_EQ(messagesLecteur(sansLecteur), 2);

        // A program for PDF files: it gets the file, nothing is said.
        bureau.declarerProgramme(QStringLiteral("application/pdf"), trace);
        Scripts().fichiers.push_back(pdf);
        presser(e.cmdOpenPDF);
        ASSERT_TRUE(BureauDeTest::attendreOuvreurs());
        EXPECT_EQ(QString::fromUtf8(lireOctets(trace)), pdf);
        QFile::remove(trace);
        presser(e.cmdPDF);
        ASSERT_TRUE(BureauDeTest::attendreOuvreurs());
        EXPECT_EQ(QString::fromUtf8(lireOctets(trace)), pdf);
        EXPECT_EQ(messagesLecteur(sansLecteur), 2);

        // A reader that fails on the file: said as such.
        bureau.declarerProgramme(QStringLiteral("application/pdf"), trace, 1);
        Scripts().messages.clear();
        Scripts().fichiers.push_back(pdf);
        presser(e.cmdOpenPDF);
        ASSERT_TRUE(BureauDeTest::attendreOuvreurs());
        EXPECT_EQ(messagesLecteur(QStringLiteral("Le lecteur de PDF de ce bureau n'a pas pu ouvrir le fichier ") + pdf + QStringLiteral(".")), 1);
        bureau.declarerProgramme(QStringLiteral("application/pdf"), trace);

        // Cancelled: nothing opened, nothing said.
        QFile::remove(trace);
        const size_t avant = Scripts().messages.size();
        Scripts().fichiers.push_back(QString());
        presser(e.cmdOpenPDF);
        ASSERT_TRUE(BureauDeTest::attendreOuvreurs());
        EXPECT_FALSE(QFile::exists(trace));
        EXPECT_EQ(Scripts().messages.size(), avant);
    });
}
