// The editor as a person sees it on 1366 x 768 and 1024 x 768 screens: the options frame, the
// tab control, the progress bar and every page's controls inside the window. Each page is
// saved as a picture under build/captures/sds_editor/ for a person to look at.
#include "EditeurFDS.h"
#include "ControlesSousBande.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QApplication>
#include <QTest>

#include "platform/Grille.h"
#include "sds_editor/ZoneTexte.h"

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

// A word that does not stop the user (a no-break space typed into field 3.6: kept out, told in
// a band at the bottom of the editor) is shown at the editor's default size on a 1366 x 768
// screen: while it stands, no control of any page lies under it, "Envoyer la FDS" stays whole
// above it, and the editor keeps its size. Its "OK" leaves the controls where they stood.
TEST_F(EditeurFDSTest, NoControlLiesUnderTheBandOfAWord) {
    dialogues().montrerAvis = true;
    editer([&](frmFDS& e) {
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        // The page of "Envoyer la FDS", as the editor opens.
        const auto montrerPage = [&](QWidget* w) {
            for (QTabWidget* onglets : e.findChildren<QTabWidget*>())
                for (int i = 0; i < onglets->count(); ++i)
                    if (onglets->widget(i)->isAncestorOf(w)) onglets->setCurrentIndex(i);
            QCoreApplication::processEvents();
        };
        montrerPage(e.cmdSendFDS);
        const QRect fenetre = e.geometry();
        const QSize envoiAvant = Partie_Visible(e.cmdSendFDS, &e).size();
        ASSERT_EQ(envoiAvant, e.cmdSendFDS->size()) << "Envoyer la FDS is cut before any word";
        ZoneTexte* champ = e.Champ(3, 6);
        ASSERT_NE(champ, nullptr);
        montrerPage(champ);
        champ->setFocus();
        QTest::keyClicks(champ, QStringLiteral("ab"));
        QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(QChar(0x00A0)), Qt::NoModifier);
        QCoreApplication::processEvents();
        QWidget* bande = Bande_Montree(&e);
        ASSERT_NE(bande, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), champ);
        EXPECT_EQ(e.geometry(), fenetre);
        EXPECT_TRUE(e.rect().contains(bande->geometry()));
        for (int p = 0; p < e.sstFDS->count(); ++p) {
            e.sstFDS->setCurrentIndex(p);
            QCoreApplication::processEvents();
            const QStringList s = Controles_Sous_Bande(&e, bande);
            EXPECT_TRUE(s.isEmpty()) << "page " << p << ": " << s.join(QStringLiteral(", ")).toStdString();
        }
        montrerPage(e.cmdSendFDS);
        EXPECT_EQ(Partie_Visible(e.cmdSendFDS, &e).size(), e.cmdSendFDS->size()) << "Envoyer la FDS is cut";
        EXPECT_FALSE(Partie_Visible(e.cmdSendFDS, &e).intersects(QRect(bande->mapTo(&e, QPoint(0, 0)), bande->size())));
        QTest::mouseClick(bande->findChild<QPushButton*>(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(Bande_Montree(&e), nullptr);
        EXPECT_EQ(Partie_Visible(e.cmdSendFDS, &e).size(), envoiAvant);
    });
}

// The room the band of a word takes leaves the editor's size alone on a 1366 x 738 work area:
// its geometry is the same before the band, while it stands and after its "OK", so that the
// section chooser, which falls back to its root after every size change of the window, keeps
// showing the node of the page the user types on. A field of a section's page (3.6, a no-break
// space kept out) and one of 7.1 (the line mark "Ÿ" kept out), in the editor as it opens and in
// one the user made as short as its content allows and dragged partly past the screen's left
// edge (the room the editor keeps for the band counts in that least height: no control under
// the band), and the window stays where the user put it.
TEST_F(EditeurFDSTest, TheBandOfAWordLeavesTheEditorsSizeAndItsSectionChooserAlone) {
    dialogues().montrerAvis = true;
    struct Cas {
        int section, index;
        QChar marque;
        bool court;  // the window as short as its content allows
    };
    const Cas cas[] = {{3, 6, QChar(0x00A0), false}, {7, 1, QChar(0x0178), false}, {3, 6, QChar(0x00A0), true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1.%2%3").arg(c.section).arg(c.index).arg(c.court ? QStringLiteral(", short") : QString()).toStdString());
        editer([&](frmFDS& e) {
            e.activateWindow();
            QApplication::setActiveWindow(&e);
            QCoreApplication::processEvents();
            if (c.court) {
                e.showNormal();
                e.resize(1000, e.minimumHeight());
                QCoreApplication::processEvents();
                // Dragged by the user partly past the screen's left edge.
                e.move(-40, e.y());
                QCoreApplication::processEvents();
            }
            ZoneTexte* champ = e.Champ(c.section, c.index);
            ASSERT_NE(champ, nullptr);
            for (QTabWidget* onglets : e.findChildren<QTabWidget*>())
                for (int i = 0; i < onglets->count(); ++i)
                    if (onglets->widget(i)->isAncestorOf(champ)) onglets->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const int page = e.sstFDS->currentIndex();
            QTreeWidgetItem* noeud = e.Noeud(QStringLiteral("K%1").arg(page));
            ASSERT_NE(noeud, nullptr);
            ASSERT_EQ(e.tvwSection->currentItem(), noeud) << "the page's node is not shown before any word";
            const QRect fenetre = e.geometry();
            champ->setFocus();
            QTest::keyClicks(champ, QStringLiteral("ab"));
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c.marque), Qt::NoModifier);
            QCoreApplication::processEvents();
            QWidget* bande = Bande_Montree(&e);
            ASSERT_NE(bande, nullptr);
            EXPECT_EQ(e.geometry(), fenetre) << "while the band stands";
            EXPECT_EQ(e.tvwSection->currentItem(), noeud) << "while the band stands";
            // The chooser is seen, over the content (also once the content scrolls).
            QWidget* auCentre = e.childAt(e.tvwSection->geometry().center());
            EXPECT_TRUE(auCentre && (auCentre == e.tvwSection || e.tvwSection->isAncestorOf(auCentre)));
            EXPECT_EQ(e.sstFDS->currentIndex(), page);
            EXPECT_EQ(QApplication::focusWidget(), champ);
            const QStringList s = Controles_Sous_Bande(&e, bande);
            EXPECT_TRUE(s.isEmpty()) << s.join(QStringLiteral(", ")).toStdString();
            QTest::mouseClick(bande->findChild<QPushButton*>(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_EQ(Bande_Montree(&e), nullptr);
            EXPECT_EQ(e.geometry(), fenetre) << "after the band's OK";
            EXPECT_EQ(e.tvwSection->currentItem(), noeud) << "after the band's OK";
        });
    }
}

// On every page of the editor made as short as its content allows (where the room of a band
// made only as it appears would not fit under the content), a paste into the page's highest
// box brings the band of a word while the user aims at its lowest box: the click, 50 ms later,
// lands in that box, and "77" typed next goes into it (the band moves no control).
TEST_F(EditeurFDSTest, AClickAimedAtTheLowestBoxOfEachPageOfTheShortEditorAsTheBandAppearsLandsThere) {
    dialogues().montrerAvis = true;
    editer([&](frmFDS& e) {
        e.showNormal();
        e.resize(1000, e.minimumHeight());
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        QCoreApplication::processEvents();
        int visees = 0;
        for (int page = 0; page < e.sstFDS->count(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            e.sstFDS->setCurrentIndex(page);
            QCoreApplication::processEvents();
            const std::vector<QWidget*> boites = Boites_De_Saisie(e.sstFDS->widget(page), &e);
            if (boites.empty()) continue;
            const QString faute = Viser_Pendant_La_Bande(&e, boites.front(), boites.back());
            EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
            ++visees;
        }
        EXPECT_GE(visees, 10) << "pages with boxes";
    });
}

// A page taller than the editor scrolls: its scroll bar's thumb, where the user reads how far
// down the page is, is drawn darker than the groove it runs in, at the top for the page's top
// and at the bottom for its end. (The plain style drew the thumb lighter than its groove: the
// page at its top showed a grey block at the bottom that read as the thumb there.)
TEST_F(EditeurFDSTest, APagesScrollBarShowsItsThumbWhereThePageIs) {
    const auto clarte = [](const QImage& image, const QRect& r) {
        double somme = 0;
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                somme += qGray(image.pixel(x, y));
                ++n;
            }
        return n ? somme / n : 0.0;
    };
    editer([&](frmFDS& e) {
        e.showNormal();
        e.resize(1024, 600);
        e.sstFDS->setCurrentIndex(4);
        QCoreApplication::processEvents();
        auto* page = qobject_cast<QScrollArea*>(e.sstFDS->currentWidget());
        ASSERT_NE(page, nullptr);
        QScrollBar* barre = page->verticalScrollBar();
        ASSERT_GT(barre->maximum(), 0) << "the page is not taller than the editor";
        for (const bool fin : {false, true}) {
            SCOPED_TRACE(fin ? "at the page's end" : "at the page's top");
            barre->setValue(fin ? barre->maximum() : 0);
            QCoreApplication::processEvents();
            const QImage image = barre->grab().toImage();
            QStyleOptionSlider option;
            option.initFrom(barre);
            option.orientation = Qt::Vertical;
            option.minimum = barre->minimum();
            option.maximum = barre->maximum();
            option.sliderPosition = option.sliderValue = barre->value();
            option.pageStep = barre->pageStep();
            option.singleStep = barre->singleStep();
            option.subControls = QStyle::SC_All;
            const QRect pouce = barre->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, barre);
            const QRect rainure = barre->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, barre);
            ASSERT_TRUE(rainure.contains(pouce));
            EXPECT_EQ(fin ? rainure.bottom() - pouce.bottom() : pouce.top() - rainure.top(), 0);
            // The thumb's middle, and the groove it leaves free, a few pixels inside their edges.
            const QRect milieuPouce = pouce.adjusted(4, 4, -4, -4);
            const QRect libre = fin ? QRect(rainure.left(), rainure.top(), rainure.width(), pouce.top() - rainure.top())
                                    : QRect(rainure.left(), pouce.bottom() + 1, rainure.width(), rainure.bottom() - pouce.bottom());
            ASSERT_GT(libre.height(), 8);
            EXPECT_LT(clarte(image, milieuPouce) + 25, clarte(image, libre.adjusted(4, 4, -4, -4)))
                << "thumb " << clarte(image, milieuPouce) << ", groove " << clarte(image, libre.adjusted(4, 4, -4, -4));
        }
    });
}
