// The window as a person sees it: at the design size and on 1366 x 768 and 1024 x 768
// screens, no control is cut off by its frame and no two controls overlap, and the floating
// label window stands beside the tab control. Every tab is saved as a picture under
// build/captures/main_window/ for a person to look at.
#include "FenetrePrincipale.h"
#include "ControlesSousBande.h"

#include "main_window/frmEtiquette.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QApplication>
#include <QPushButton>
#include <QTest>

class DispositionTest : public FenetrePrincipaleTest {
protected:
    // Controls of the design: every one carries its name.
    static bool estControle(const QWidget* w) {
        const QString nom = w->objectName();
        return !nom.isEmpty() && !nom.startsWith(QStringLiteral("qt_")) && w->isVisible();
    }

    // Problems of one container: a control outside its parent, two controls over each other,
    // a caption wider than its control.
    static QStringList problemes(QWidget* parent) {
        QStringList p;
        std::vector<QWidget*> enfants;
        for (QObject* o : parent->children())
            if (o->isWidgetType() && estControle(static_cast<QWidget*>(o))) enfants.push_back(static_cast<QWidget*>(o));
        for (QWidget* w : enfants) {
            if (!parent->rect().contains(w->geometry()))
                p << QStringLiteral("%1 outside %2").arg(w->objectName(), parent->objectName());
            QString texte;
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) texte = l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) texte = b->text();
            if (!texte.isEmpty() && w->width() < w->minimumSizeHint().width())
                p << QStringLiteral("%1 cut (%2 < %3)").arg(w->objectName()).arg(w->width()).arg(w->minimumSizeHint().width());
            p << problemes(w);
        }
        for (size_t i = 0; i < enfants.size(); ++i)
            for (size_t j = i + 1; j < enfants.size(); ++j)
                if (enfants[i]->geometry().intersects(enfants[j]->geometry()))
                    p << QStringLiteral("%1 over %2").arg(enfants[i]->objectName(), enfants[j]->objectName());
        return p;
    }

    void verifier(frmKordavin* f, const QString& taille) {
        const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/../captures/main_window/");
        QDir().mkpath(dossier);
        for (int onglet = 0; onglet < f->sstKordavin->count(); ++onglet) {
            f->sstKordavin->setCurrentIndex(onglet);
            QCoreApplication::processEvents();
            EXPECT_TRUE(f->grab().save(dossier + QStringLiteral("onglet%1-%2.png").arg(onglet).arg(taille)));
            const QStringList p = problemes(f->sstKordavin->currentWidget());
            EXPECT_TRUE(p.isEmpty()) << taille.toStdString() << " tab " << onglet << ": " << p.join(QStringLiteral("; ")).toStdString();
        }
        // The statement frames of the other system and the EU sub-tabs.
        f->tlbMenu->Button(1)->trigger();
        f->sstKordavin->setCurrentIndex(4);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->grab().save(dossier + QStringLiteral("onglet4-CE-%1.png").arg(taille)));
        const QStringList p = problemes(f->sstKordavin->currentWidget());
        EXPECT_TRUE(p.isEmpty()) << taille.toStdString() << " EU tab 4: " << p.join(QStringLiteral("; ")).toStdString();
        f->tlbMenu->Button(1)->trigger();
    }
};

TEST_F(DispositionTest, NothingIsCutOffOrOverlapsAtTheDesignSizeAnd1366x768And1024x768) {
    frmKordavin* f = demarrer();
    f->showNormal();
    f->resize(f->minimumSizeHint().expandedTo(QSize(1136, 635)));
    QCoreApplication::processEvents();
    verifier(f, QStringLiteral("1136x635"));
    // Maximised on a 1366 x 768 screen: the work area less a panel of 30 pixels.
    f->resize(1366, 738);
    QCoreApplication::processEvents();
    EXPECT_LE(f->minimumSizeHint().width(), 1366);
    EXPECT_LE(f->minimumSizeHint().height(), 738);
    verifier(f, QStringLiteral("1366x738"));
    // Maximised on a 1024 x 768 screen, the smallest the program is made for.
    f->resize(1024, 738);
    QCoreApplication::processEvents();
    EXPECT_LE(f->minimumSizeHint().width(), 1024);
    verifier(f, QStringLiteral("1024x738"));
    f->resize(1366, 738);
    // The floating label window, against the right edge of the work area, stands beside the
    // tab control, not over it.
    f->move(0, 0);
    QCoreApplication::processEvents();
    const int droiteOnglets = f->sstKordavin->mapToGlobal(QPoint(f->sstKordavin->width(), 0)).x();
    EXPECT_LT(droiteOnglets, frmEtiquette::instance()->geometry().left());
    EXPECT_TRUE(frmEtiquette::instance()->grab().save(QCoreApplication::applicationDirPath() +
                                                      QStringLiteral("/../captures/main_window/etiquette.png")));
}

// A word that does not stop the user (a no-break space typed into the product name: kept out,
// told in a band over the status bar) is shown at the window's default size on a 1366 x 768
// screen: while it stands there, no control lies under it ("Tout effacer" stays whole above
// it), and the band lies inside the window on the screen. Neither the band nor its "OK" moves
// a control or changes the window's size.
TEST_F(DispositionTest, NoControlLiesUnderTheBandOfAWord) {
    dialogues().montrerAvis = true;
    frmKordavin* f = demarrer();
    // Maximised on a 1366 x 768 screen, as the program opens: the work area less a panel of
    // 30 pixels.
    f->showNormal();
    f->resize(1366, 738);
    QApplication::setActiveWindow(f);
    // The tab of "Tout effacer".
    int ongletRaz = -1;
    for (int i = 0; i < f->sstKordavin->count(); ++i)
        if (f->sstKordavin->widget(i)->isAncestorOf(f->cmdRAZProd)) ongletRaz = i;
    ASSERT_GE(ongletRaz, 0);
    f->sstKordavin->setCurrentIndex(ongletRaz);
    QCoreApplication::processEvents();
    const QRect avant = f->geometry();
    const QRect razAvant = f->cmdRAZProd->geometry();
    ASSERT_TRUE(f->cmdRAZProd->isVisible());
    f->txtName[0]->setFocus();
    QTest::keyClicks(f->txtName[0], QStringLiteral("Eau"));
    QTest::sendKeyEvent(QTest::Click, f->txtName[0], Qt::Key_unknown, QString(QChar(0x00A0)), Qt::NoModifier);
    QCoreApplication::processEvents();
    QWidget* bande = Bande_Montree(f);
    ASSERT_NE(bande, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f->txtName[0]);
    const QStringList sous = Controles_Sous_Bande(f, bande);
    EXPECT_TRUE(sous.isEmpty()) << sous.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(f->cmdRAZProd->isVisible());
    EXPECT_FALSE(Partie_Visible(f->cmdRAZProd, f).intersects(QRect(bande->mapTo(f, QPoint(0, 0)), bande->size())));
    EXPECT_EQ(Partie_Visible(f->cmdRAZProd, f).size(), f->cmdRAZProd->size()) << "Tout effacer is cut";
    // The window keeps its size on the screen; the band is inside it.
    EXPECT_EQ(f->geometry(), avant);
    EXPECT_TRUE(f->rect().contains(bande->geometry()));
    // Every tab, while the band stands.
    for (int onglet = 0; onglet < f->sstKordavin->count(); ++onglet) {
        f->sstKordavin->setCurrentIndex(onglet);
        QCoreApplication::processEvents();
        const QStringList s = Controles_Sous_Bande(f, bande);
        EXPECT_TRUE(s.isEmpty()) << "tab " << onglet << ": " << s.join(QStringLiteral(", ")).toStdString();
    }
    f->sstKordavin->setCurrentIndex(ongletRaz);
    QCoreApplication::processEvents();
    QTest::mouseClick(bande->findChild<QPushButton*>(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(Bande_Montree(f), nullptr);
    EXPECT_EQ(f->cmdRAZProd->geometry(), razAvant);
    // Nor does the room given back change the window's size.
    EXPECT_EQ(f->geometry(), avant) << "after the band's OK";
}
