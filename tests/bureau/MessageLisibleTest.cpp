// A message box with a long text, as the program's own message boxes show it (not the tests'
// scripted seam) on a desktop with a window manager and a panel: the whole box within the work
// area, its buttons in reach, its words readable (a pane a few lines high at least and nearly
// as wide as the screen allows, every word broken within it, the rest reached by scrolling).
#include "FenetreKordavin.h"
#include "Gestionnaire.h"

#include "main_window/frmKordavin.h"
#include "platform/dialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace message_lisible {

constexpr int kAttente = 20000;

std::string Rectangle(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// A path of about `longueur` characters, its folders `dossier` characters long each.
QString Chemin(int longueur, int dossier) {
    QString c = QStringLiteral("/home/laboratoire/Etiquettes");
    for (int i = 0; c.size() < longueur; ++i) c += u'/' + QString(dossier, QChar(u'a' + i % 26));
    return c + QStringLiteral("/Acide chlorhydrique.sgh");
}

struct Vu {
    bool montree = false;
    QRect cadre;                 // the box's frame, as the manager shows it
    std::vector<QRect> boutons;  // its buttons, on the screen
    QRect vitre;                 // the part of the pane the words show in (empty: no pane)
    int largeurMots = 0;         // the words' width, broken as shown
    int ligne = 0;               // a line's height
    bool finAtteinte = false;    // the pane scrolls to the words' end
    QString texte;
};

// Shows the message with the program's own boxes and reads the box once the manager has
// framed it, then clicks its "OK".
Vu Montrer(const QString& texte) {
    Vu vu;
    Pendant_Messages([&] { MsgBox(texte, vbCritical, QStringLiteral("Kordavin - Enregistrement")); },
                     [&](QMessageBox* boite, bool encadre) {
                         vu.montree = encadre;
                         vu.cadre = Cadre_Gestionnaire_X(boite);
                         vu.texte = boite->text();
                         for (QAbstractButton* b : boite->buttons()) vu.boutons.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
                         auto* pane = boite->findChild<QScrollArea*>();
                         if (!pane) return;
                         QWidget* v = pane->viewport();
                         vu.vitre = QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
                         if (QWidget* mots = pane->widget()) {
                             vu.largeurMots = mots->minimumSizeHint().width();
                             vu.ligne = mots->fontMetrics().lineSpacing();
                             QScrollBar* barre = pane->verticalScrollBar();
                             barre->setValue(barre->maximum());
                             QCoreApplication::processEvents();
                             const QRect finMots(mots->mapTo(v, QPoint(0, 0)), mots->size());
                             vu.finAtteinte = finMots.bottom() <= v->height() + 1;
                         }
                     },
                     kAttente);
    return vu;
}

}  // namespace message_lisible

namespace ml = message_lisible;

class MessageLisible : public FenetreSurBureauTest {
protected:
    void SetUp() override {
        FenetreSurBureauTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through scripts/avec-gestionnaire-fenetres.sh";
        f_ = demarrer();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f_, ml::kAttente));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Encadree(f_); }, ml::kAttente));
        reels_ = InstallerDialogues(nullptr);
    }
    void TearDown() override {
        InstallerDialogues(std::move(reels_));
        FenetreSurBureauTest::TearDown();
    }

    frmKordavin* f_ = nullptr;
    std::unique_ptr<FournisseurDialogues> reels_;
};

// A save refused in a folder whose path is near the system's limit (4,000 characters, in
// folders of 20; 3,500 in folders of 30, whose lines Qt's box would wrap at half the screen's
// width, taller than the screen), and one whose one folder name is 300 characters long (wider
// than the screen): each box lies within the work area with its "OK" in reach, and shows its words in
// a pane at least four lines high and 400 pixels wide, broken within it, that scrolls to their
// end. (Before, the first box stood taller than the screen, its "OK" below it, and the second
// cut the long name at the screen's edge.) A short message, and one Qt's box holds on the screen, keep the box they always had.
TEST_F(MessageLisible, ALongMessageShowsWholeWithinTheWorkArea) {
    PanneauBas panneau(40);
    ASSERT_TRUE(Attendre_Gestionnaire(ml::kAttente));
    const QRect zone = Zone_Gestionnaire().isEmpty() ? f_->screen()->availableGeometry() : Zone_Gestionnaire();
    struct Cas {
        const char* quoi;
        QString texte;
        bool long_;
    };
    const QString debut = QStringLiteral("La fiche n'a pas pu être enregistrée dans le fichier :\r\n");
    const Cas cas[] = {
        {"a path near the system's limit", debut + ml::Chemin(4000, 20) + QStringLiteral("\r\nLe disque est plein."), true},
        {"a folder name wider than the screen", debut + ml::Chemin(300, 300) + QStringLiteral("\r\nLe disque est plein."), true},
        {"a path of 3,500 characters in folders of 30", debut + ml::Chemin(3500, 30) + QStringLiteral("\r\nLe disque est plein."), true},
        {"a path of 1,500 characters in folders of 12, which Qt's box holds", debut + ml::Chemin(1500, 12) + QStringLiteral("\r\nLe disque est plein."), false},
        {"a short message", QStringLiteral("Le disque est plein."), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const ml::Vu vu = ml::Montrer(c.texte);
        ASSERT_TRUE(vu.montree);
        EXPECT_EQ(vu.texte, c.texte);
        const std::string ou = "box " + ml::Rectangle(vu.cadre) + ", work area " + ml::Rectangle(zone);
        EXPECT_TRUE(zone.contains(vu.cadre)) << ou;
        ASSERT_FALSE(vu.boutons.empty());
        for (const QRect& b : vu.boutons) EXPECT_TRUE(zone.contains(b)) << "button " << ml::Rectangle(b) << ", " << ou;
        if (!c.long_) {
            EXPECT_TRUE(vu.vitre.isEmpty()) << "pane " << ml::Rectangle(vu.vitre);
            continue;
        }
        ASSERT_FALSE(vu.vitre.isEmpty()) << ou;
        EXPECT_GE(vu.vitre.height(), 4 * vu.ligne) << "pane " << ml::Rectangle(vu.vitre);
        EXPECT_GE(vu.vitre.width(), std::min(400, zone.width() - 200)) << "pane " << ml::Rectangle(vu.vitre);
        EXPECT_LE(vu.largeurMots, vu.vitre.width()) << "the words are cut";
        EXPECT_TRUE(zone.contains(vu.vitre)) << "pane " << ml::Rectangle(vu.vitre);
        EXPECT_TRUE(vu.finAtteinte);
    }
}
