// "Lancer la création PDF" from the editor: saved, published, buttons held during the run.

#include "EditeurFDS.h"

#include "document/Etat.h"
#include "document/modINI.h"
#include "platform/ini.h"
#include "sds_editor/ZoneTexte.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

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
