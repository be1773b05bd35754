// The class tree as the user points at it: a tick applies every ticked class again, and none
// of them may open or close a node, nor scroll the tree, under the user's pointer.
#include "Parcours.h"

#include <QScrollBar>
#include <QTreeWidgetItem>

class ArbreClassesTest : public Parcours {
protected:
    ArbreClassesTest() { nomFichier_ = QStringLiteral("Arbre.sgh"); }
    // Which nodes are open, in node order.
    std::vector<bool> ouverts() const {
        std::vector<bool> v;
        for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) v.push_back(f->tvwClasses->Node(n)->isExpanded());
        return v;
    }
};

TEST_F(ArbreClassesTest, ATickElsewhereNeitherOpensNorScrollsTheTree) {
    lancer();
    f->sstKordavin->setCurrentIndex(5);
    f->tvwClasses->setFixedHeight(200);  // shorter than the tree, so that it scrolls
    QTest::qWait(50);
    // A physical class ticked opens "Dangers physiques"; the user closes it again.
    cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    ASSERT_TRUE(f->tvwClasses->Node(1)->isExpanded());
    f->tvwClasses->Node(1)->setExpanded(false);
    // A health class ticked, then the tree scrolled to the environment classes.
    cliquerClasse(QStringLiteral("Acute Tox. 3 (Oral)"), true);
    // The environment classes open, as the user opens them to click them.
    for (const char* code : {"Aquatic Chronic 2", "Aquatic Acute 1"})
        for (QTreeWidgetItem* i = f->tvwClasses->Node(Numero_Noeud_Classe(QString::fromLatin1(code)))->parent(); i; i = i->parent())
            i->setExpanded(true);
    QScrollBar* barre = f->tvwClasses->verticalScrollBar();
    ASSERT_GT(barre->maximum(), 0);
    barre->setValue(barre->maximum());
    const std::vector<bool> avant = ouverts();
    const int position = barre->value();
    // Ticks and unticks where the user points: every ticked class is applied again.
    for (const char* code : {"Aquatic Chronic 2", "Aquatic Acute 1"})
        for (bool coche : {true, false}) {
            SCOPED_TRACE(std::string(code) + (coche ? " ticked" : " unticked"));
            const std::vector<bool> etat = ouverts();
            cliquerClasse(QString::fromLatin1(code), coche);
            QCoreApplication::processEvents();
            EXPECT_FALSE(f->tvwClasses->Node(1)->isExpanded());
            EXPECT_EQ(barre->value(), position);
            // Nothing above the node clicked opened or closed.
            const int n = Numero_Noeud_Classe(QString::fromLatin1(code));
            const std::vector<bool> apres = ouverts();
            for (int k = 0; k < n - 1; ++k) EXPECT_EQ(apres[size_t(k)], etat[size_t(k)]) << "node " << k + 1;
        }
    EXPECT_EQ(ouverts(), avant);
}
