// "Lancer la création PDF" from the editor: saved, published, buttons held during the run;
// "Ouvrir une FDS existante".

#include "EditeurFDS.h"

#include "DialoguesScriptes.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "platform/shell.h"
#include "sds_editor/ZoneTexte.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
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
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString t = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(t.contains(QStringLiteral("Nom du produit : Acide acétique")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rincer abondamment à l'eau.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Version : 2-7")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fin de la FDS")));
    // Saved before, and the revision date reached the label file.
    EXPECT_EQ(etiquette(QStringLiteral("FDS"), QStringLiteral("Sec16_2")), QStringLiteral("2"));
    EXPECT_FALSE(etiquette(QStringLiteral("FDS"), QStringLiteral("Date_PreviousRev")).isEmpty());
    EXPECT_EQ(t.count(QStringLiteral("Fin de la FDS")), 1);
}

TEST_F(PublicationEditeurFDS, OpeningAnExistingSheetWithoutAPdfProgramTellsIt) {
    QStringList ouverts;
    bool accepte = false;
    InstallerOuvreurBureau([&](const QUrl& u) {
        ouverts.append(u.toLocalFile());
        return accepte;
    });
    struct Retablir {
        ~Retablir() { InstallerOuvreurBureau({}); }
    } retablir;
    ASSERT_TRUE(QDir().mkpath(Chemin_FDS));
    const QString pdf = Chemin_FDS + QStringLiteral("Fiche.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.3\n");
    }
    editer([&](frmFDS& e) {
        const size_t avant = Scripts().messages.size();
        // No program opens PDF files: said as the publication says it, once.
        Scripts().fichiers.push_back(pdf);
        e.cmdOpenPDF->click();
        EXPECT_EQ(ouverts, QStringList{pdf});
        ASSERT_EQ(Scripts().messages.size(), avant + 1);
        const MessageEnregistre& m = Scripts().messages.back();
        EXPECT_EQ(m.texte, QStringLiteral("Aucun lecteur de fichiers PDF n'est associé aux fichiers .pdf sur cet ordinateur."));
        EXPECT_EQ(m.titre, QStringLiteral("Kordavin - Ouvrir la FDS"));
        EXPECT_EQ(m.icone(), vbInformation);
        // With a program: the file is opened and nothing is said.
        accepte = true;
        Scripts().fichiers.push_back(pdf);
        e.cmdOpenPDF->click();
        EXPECT_EQ(ouverts, (QStringList{pdf, pdf}));
        EXPECT_EQ(Scripts().messages.size(), avant + 1);
        // Cancelled: nothing opened, nothing said.
        Scripts().fichiers.push_back(QString());
        e.cmdOpenPDF->click();
        EXPECT_EQ(ouverts.size(), 2);
        EXPECT_EQ(Scripts().messages.size(), avant + 1);
    });
}
