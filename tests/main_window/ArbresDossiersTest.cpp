// The folder trees of the preferences and of the label recycle bin open on the storage
// folder, shown in the middle of the tree, not on the top of "/".
#include "FenetresShell.h"

#include "document/Etat.h"
#include "platform/ListesFichiers.h"
#include "shell_services/frmCorbeille.h"
#include "shell_services/frmPref.h"

#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

class ArbresDossiersTest : public FenetresShellTest {};

TEST_F(ArbresDossiersTest, TheTreesOpenOnTheStorageFolder) {
    demarrer();
    // A storage folder deep enough that the top of "/" cannot show it.
    const QString stockage = chemin(QStringLiteral("a/b/c/d/e/f/etiquettes/"));
    QDir().mkpath(stockage);
    // A sibling with a long name makes the column wider than the view.
    QDir().mkpath(chemin(QStringLiteral("a/b/c/d/e/f/") + QString(60, u'x')));
    Chemin_Stockage = stockage;
    struct Cas {
        const char* nom;
        std::function<std::unique_ptr<QDialog>()> creer;
        std::function<ListeDossiers*(QDialog&)> arbre;
    };
    const Cas cas[] = {
        {"preferences", [] { return std::make_unique<frmPref>(); }, [](QDialog& d) { return static_cast<frmPref&>(d).dibKordavin; }},
        {"recycle bin", [] { return std::make_unique<frmCorbeille>(); },
         [](QDialog& d) { return static_cast<frmCorbeille&>(d).dlbETQ; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<QDialog> fenetre = c.creer();
        fenetre->show();
        ListeDossiers* arbre = c.arbre(*fenetre);
        EXPECT_EQ(arbre->Path(), Chemin_Liste(stockage));
        auto* modele = static_cast<QFileSystemModel*>(arbre->model());
        // The tree reads folders in a thread: wait until the chosen folder is drawn in view.
        // In view: its row within the viewport's height, its whole name within the width (or,
        // for a name wider than the view, its start at the left). The column is as wide as the
        // names of the rows shown, so where the name lands sideways depends on the folders
        // around it (a /tmp with thousands of folders narrows it): only "readable" is asked.
        auto enVue = [&] {
            const QModelIndex i = arbre->currentIndex();
            if (!i.isValid() || Chemin_Liste(modele->filePath(i)) != Chemin_Liste(stockage)) return false;
            const QRect r = arbre->visualRect(i);
            const QRect vue = arbre->viewport()->rect();
            // The cell spans the column: the name ends where its icon and text do.
            const int finNom = r.x() + arbre->sizeHintForIndex(i).width();
            const bool nomLisible = r.x() >= 0 && (finNom <= vue.width() || r.x() <= arbre->indentation());
            return r.isValid() && r.center().y() >= 0 && r.center().y() < vue.height() && nomLisible;
        };
        const bool vu = QTest::qWaitFor(enVue, 10000);
        const QRect r = arbre->visualRect(arbre->currentIndex());
        EXPECT_TRUE(vu) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in " << arbre->viewport()->width() << "x"
                        << arbre->viewport()->height();
        // It stays in view once every folder of its path has been read and sorted.
        QTest::qWait(300);
        EXPECT_TRUE(enVue());
        // Whole names: the tree is moved sideways only as far as the chosen folder's name
        // needs, so when it fits unmoved, no name of the folders above it is cut at its start.
        const QModelIndex i = arbre->currentIndex();
        const int decalage = arbre->horizontalScrollBar()->value();
        const int finNom = arbre->visualRect(i).x() + arbre->sizeHintForIndex(i).width();  // icon and name
        if (decalage + finNom <= arbre->viewport()->width())
            EXPECT_EQ(decalage, 0) << "names cut at their start";
        else
            EXPECT_LE(finNom, arbre->viewport()->width()) << "the chosen folder's name is cut";
        EXPECT_TRUE(Scripts().messages.empty());
    }
}

// The recycle bin's file list shows whole names: a name wider than the list is not cut, the
// list scrolls sideways to its end.
TEST_F(ArbresDossiersTest, TheRecycleBinListsWholeFileNames) {
    demarrer();
    const QString nom = QStringLiteral("Acide chlorhydrique en solution aqueuse à 37 pour cent - flacon de laboratoire.sgh");
    ecrireFichier(QStringLiteral("stockage/") + nom, QByteArray("[SGH]\r\n"));
    Chemin_Stockage = chemin(QStringLiteral("stockage/"));
    frmCorbeille f;
    f.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.flbETQ->count() == 1; }, 10000));
    QListWidgetItem* item = f.flbETQ->item(0);
    ASSERT_EQ(item->text(), nom);
    const int largeurNom = f.flbETQ->fontMetrics().horizontalAdvance(nom);
    // Laid out at its whole width, and reachable: scrolled to the end, its end is in view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.flbETQ->visualItemRect(item).width() >= largeurNom; }, 10000))
        << f.flbETQ->visualItemRect(item).width() << " < " << largeurNom;
    f.flbETQ->horizontalScrollBar()->setValue(f.flbETQ->horizontalScrollBar()->maximum());
    EXPECT_LE(f.flbETQ->visualItemRect(item).right(), f.flbETQ->viewport()->rect().right() + 1);
    EXPECT_EQ(f.flbETQ->textElideMode(), Qt::ElideNone);
}
