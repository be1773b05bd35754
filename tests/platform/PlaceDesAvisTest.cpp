// The room every window keeps for the band of a word, from before it first shows: a band shown
// about its lowest box moves no control and changes neither the window's size nor its place,
// no control lies under it, and a word longer than the room's two lines stays whole, scrolled
// inside the band; its "OK" changes nothing either. Each kind of window the program has: a
// dialog laid out by its layout, one with a size grip in its corner, one of fixed size, one
// whose controls stand where its code puts them, a main window with a status bar, one naming
// the place of its band.
#include "KordavinTest.h"
#include "ControlesSousBande.h"

#include "platform/dialogues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A window and the box at its bottom the word is about.
struct Fenetre {
    std::unique_ptr<QWidget> fenetre;
    QLineEdit* basse = nullptr;
};

// A column of a box, room that stretches, and a box and a button at its bottom.
QLineEdit* Colonne(QWidget* parent, QBoxLayout* l) {
    l->addWidget(new QLineEdit(parent));
    l->addStretch(1);
    auto* basse = new QLineEdit(parent);
    basse->setObjectName(QStringLiteral("basse"));
    l->addWidget(basse);
    l->addWidget(new QPushButton(QStringLiteral("Fermer"), parent));
    return basse;
}

struct Cas {
    const char* nom;
    std::function<Fenetre()> faire;
};

const Cas kCas[] = {
    {"a dialog laid out by its layout",
     [] {
         auto d = std::make_unique<QDialog>();
         auto* basse = Colonne(d.get(), new QVBoxLayout(d.get()));
         return Fenetre{std::move(d), basse};
     }},
    {"a dialog the user sizes by the grip in its corner",
     [] {
         auto d = std::make_unique<QDialog>();
         auto* basse = Colonne(d.get(), new QVBoxLayout(d.get()));
         d->setSizeGripEnabled(true);
         d->resize(420, 240);
         return Fenetre{std::move(d), basse};
     }},
    {"a dialog of fixed size",
     [] {
         auto d = std::make_unique<QDialog>();
         auto* basse = Colonne(d.get(), new QVBoxLayout(d.get()));
         d->setFixedSize(360, d->sizeHint().height());
         return Fenetre{std::move(d), basse};
     }},
    {"a dialog whose controls stand where its code puts them",
     [] {
         auto d = std::make_unique<QDialog>();
         d->setFixedSize(360, 150);
         new QLineEdit(d.get());
         auto* basse = new QLineEdit(d.get());
         basse->setObjectName(QStringLiteral("basse"));
         basse->setGeometry(10, 118, 220, 26);
         return Fenetre{std::move(d), basse};
     }},
    {"a main window with a status bar",
     [] {
         auto m = std::make_unique<QMainWindow>();
         auto* centre = new QWidget(m.get());
         auto* basse = Colonne(centre, new QVBoxLayout(centre));
         m->setCentralWidget(centre);
         m->statusBar()->addWidget(new QLabel(QStringLiteral("Touche F1 : aide contextuelle")));
         m->resize(480, 260);
         return Fenetre{std::move(m), basse};
     }},
    {"a dialog naming the place of its band",
     [] {
         auto d = std::make_unique<QDialog>();
         auto* l = new QHBoxLayout(d.get());
         auto* gauche = new QVBoxLayout;
         auto* basse = Colonne(d.get(), gauche);
         l->addLayout(gauche);
         auto* droite = new QVBoxLayout;
         droite->addWidget(new QLabel(QStringLiteral("Polices et couleurs :"), d.get()), 0, Qt::AlignTop);
         droite->addStretch(1);
         auto* lieu = new QWidget(d.get());
         Lieu_Des_Avis(lieu);
         droite->addWidget(lieu);
         l->addLayout(droite, 1);
         d->resize(520, 220);
         return Fenetre{std::move(d), basse};
     }},
};

// Every control of the window with its place in the window.
std::vector<std::pair<QWidget*, QRect>> Places(QWidget* fenetre) {
    std::vector<std::pair<QWidget*, QRect>> p;
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)))
            p.emplace_back(w, QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()));
    return p;
}

std::string Texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

}  // namespace

class PlaceDesAvis : public KordavinTest {};

TEST_F(PlaceDesAvis, TheBandOfAWordMovesNoControlAndCoversNoneInEveryKindOfWindow) {
    Scripts().montrerAvis = true;
    // Four sentences: more lines than the band holds in these windows.
    const QString mot = QStringLiteral("Un caractère de contrôle a été retiré du texte collé : il ne peut pas être enregistré. ").repeated(4).trimmed();
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.nom);
        Fenetre f = c.faire();
        QWidget* w = f.fenetre.get();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        f.basse->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->rect().contains(QRect(f.basse->mapTo(w, QPoint(0, 0)), f.basse->size()))) << "the box is not in the window";
        const QRect avant = w->geometry();
        const auto places = Places(w);

        Avis(mot, f.basse);
        QCoreApplication::processEvents();
        QWidget* bande = Bande_Montree(w);
        ASSERT_NE(bande, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), f.basse);
        EXPECT_EQ(Texte(w->geometry()), Texte(avant)) << "while the band stands";
        for (const auto& [controle, place] : places)
            EXPECT_EQ(Texte(QRect(controle->mapTo(w, QPoint(0, 0)), controle->size())), Texte(place))
                << Nom_De_Controle(controle).toStdString() << " moved";
        const QStringList sous = Controles_Sous_Bande(w, bande);
        EXPECT_TRUE(sous.isEmpty()) << sous.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(w->rect().contains(bande->geometry())) << Texte(bande->geometry());
        // Nor a size grip (a dialog's in its corner, a status bar's at its end).
        for (QSizeGrip* g : w->findChildren<QSizeGrip*>())
            if (g->isVisible())
                EXPECT_FALSE(QRect(g->mapTo(w, QPoint(0, 0)), g->size()).intersects(bande->geometry())) << "the size grip is under the band";
        // The words whole, their lines past the band's scrolled inside it.
        auto* texte = bande->findChild<QLabel*>(QStringLiteral("texte"));
        auto* defile = bande->findChild<QScrollArea*>();
        EXPECT_TRUE(texte && defile) << "no words scrolled in the band";
        if (texte && defile) {
            EXPECT_EQ(texte->text(), mot);
            EXPECT_GT(defile->verticalScrollBar()->maximum(), 0) << "the words need no more lines than the band holds";
            defile->verticalScrollBar()->setValue(defile->verticalScrollBar()->maximum());
            EXPECT_GE(defile->viewport()->rect().bottom(), texte->mapTo(defile->viewport(), QPoint(0, texte->height() - 1)).y());
        }

        QTest::mouseClick(bande->findChild<QPushButton*>(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(Bande_Montree(w), nullptr);
        EXPECT_EQ(Texte(w->geometry()), Texte(avant)) << "after the band's OK";
        for (const auto& [controle, place] : places)
            EXPECT_EQ(Texte(QRect(controle->mapTo(w, QPoint(0, 0)), controle->size())), Texte(place))
                << Nom_De_Controle(controle).toStdString() << " moved after the band's OK";
        EXPECT_EQ(QApplication::focusWidget(), f.basse);
    }
}
