// The editor as a person sees it on 1366 x 768 and 1024 x 768 screens: the options frame, the
// tab control, the progress bar and every page's controls inside the window. Each page is
// saved as a picture under build/captures/sds_editor/ for a person to look at.
#include "EditeurFDS.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QPushButton>

#include "platform/Grille.h"

#include "platform/ControlesVB.h"
#include "sds_editor/stock_phrases/frmFDSPhrases.h"

TEST_F(EditeurFDSTest, EveryPageFitsTheSmallScreens) {
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/sds_editor/");
    QDir().mkpath(dossier);
    editer([&](frmFDS& e) {
        for (const QSize taille : {QSize(1366, 738), QSize(1024, 738)}) {
            e.showNormal();
            e.resize(taille);
            QCoreApplication::processEvents();
            const QRect fenetre = e.rect();
            EXPECT_TRUE(fenetre.contains(e.fraOptions->geometry())) << taille.width();
            EXPECT_TRUE(fenetre.contains(e.sstFDS->geometry())) << taille.width();
            EXPECT_TRUE(fenetre.contains(e.pgbFDS->geometry())) << taille.width();
            EXPECT_LE(e.minimumSizeHint().width(), taille.width());
            EXPECT_LE(e.minimumSizeHint().height(), taille.height());
            for (int p = 0; p < e.sstFDS->count(); ++p) {
                e.sstFDS->setCurrentIndex(p);
                QCoreApplication::processEvents();
                // A page wider than its tab would be cut on the right: pages scroll only down.
                auto* s = qobject_cast<QScrollArea*>(e.sstFDS->currentWidget());
                ASSERT_NE(s, nullptr);
                EXPECT_LE(s->widget()->minimumSizeHint().width(), s->viewport()->width()) << "page " << p << " at " << taille.width();
                EXPECT_TRUE(e.grab().save(dossier + QStringLiteral("page%1-%2.png").arg(p).arg(taille.width())));
            }
            // The recipients' columns keep their shares: a fifth, a half, a fifth, a tenth.
            e.sstFDS->setCurrentIndex(24);
            QCoreApplication::processEvents();
            const double largeur = e.fgdEmail->viewport()->width() * 15.0;
            EXPECT_NEAR(e.fgdEmail->ColWidth(1), largeur * 0.5, 30.0);
            EXPECT_NEAR(e.fgdEnteteEmail->ColWidth(3), e.fgdEnteteEmail->viewport()->width() * 15.0 * 0.1, 30.0);
        }
    });
}

TEST_F(EditeurFDSTest, TheStockPhraseWindowShowsAllItsControls) {
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/sds_editor/");
    QDir().mkpath(dossier);
    editer([&](frmFDS& e) {
        frmFDSPhrases::Pilote = [&](frmFDSPhrases& p) {
            QCoreApplication::processEvents();
            // Every control inside the window and no two of them over each other.
            std::vector<QWidget*> controles;
            for (QObject* o : p.children())
                if (o->isWidgetType() && static_cast<QWidget*>(o)->isVisible()) controles.push_back(static_cast<QWidget*>(o));
            for (QWidget* w : controles) EXPECT_TRUE(p.rect().contains(w->geometry())) << w->metaObject()->className();
            for (size_t i = 0; i < controles.size(); ++i)
                for (size_t j = i + 1; j < controles.size(); ++j)
                    EXPECT_FALSE(controles[i]->geometry().intersects(controles[j]->geometry()))
                        << controles[i]->objectName().toStdString() << " / " << controles[j]->objectName().toStdString();
            EXPECT_TRUE(p.grab().save(dossier + QStringLiteral("phrases.png")));
            p.cmdUnchecked->click();
        };
        e.cmdSec4[0]->click();
        frmFDSPhrases::Pilote = nullptr;
    });
}
