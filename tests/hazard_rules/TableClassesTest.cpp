// The class table, the tree's fixed nodes and the class code of a node.

#include "ClassesFixture.h"

#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Phrases_Multilingues.h"
#include "hazard_rules/TreeView_Classes.h"
#include "platform/cp1252.h"

#include <QFile>

// Charger_Elements_Classe leaves its result in the shared list Elements_Classe, so each check
// reads the row loaded just before it. The order inside a row matters: pictogram codes, then a
// one-letter marker, then the statement codes.
TEST(TableClasses, RowsHoldTheirElementsInOrder) {
    Charger_Elements_Classe(QStringLiteral("Flam. Liq. 2"));
    EXPECT_EQ(Elements_Classe, QStringList({"sgh2", "D", "H225", "P210", "P233", "P240", "P241", "P242", "P243",
                                            "P280", "P303+P361+P353", "P370+P378", "P403+P235", "P501"}));
    Charger_Elements_Classe(QStringLiteral("Self-react. B"));
    // A class with two pictograms moves the marker from index 1 to index 2, so code reading a row
    // cannot rely on a fixed index for it.
    EXPECT_EQ(Elements_Classe.mid(0, 4), QStringList({"sgh1", "sgh2", "D", "H241"}));
    EXPECT_EQ(Elements_Classe.size(), 14);
    Charger_Elements_Classe(QStringLiteral("Aquatic Chronic 3"));
    EXPECT_EQ(Elements_Classe, QStringList({"H412", "P273", "P501"}));
    Charger_Elements_Classe(QStringLiteral("Expl. 1.6"));
    // Empty elements are part of the row and are kept: this one still has three elements, the
    // least that the well-formedness test below accepts.
    EXPECT_EQ(Elements_Classe, QStringList({"N", "", ""}));
    Charger_Elements_Classe(QStringLiteral("Self-react. G"));
    EXPECT_EQ(Elements_Classe, QStringList({"", "", "", ""}));
    Charger_Elements_Classe(QStringLiteral("Press. Gas 3"));
    EXPECT_EQ(Elements_Classe.mid(3), QStringList({"P282", "P336", "P315", "P403"}));
}

// Keys match exactly. A different case, a leading or trailing blank, or a missing space as in
// "Met. Corr.1" gives the default row, not the nearest class.
TEST(TableClasses, TextsThatAreNoKeyGiveTheDefaultRow) {
    for (const char* x : {"flam. liq. 2", " Flam. Liq. 2", "Flam. Liq. 2 ", "", "Org. Perox. A", "Self-heat 1", "Met. Corr.1"}) {
        // Loading a real row first makes the check meaningful: if an unknown text left
        // Elements_Classe untouched, the Ozone row would still be there and the comparison would
        // fail.
        Charger_Elements_Classe(QStringLiteral("Ozone"));
        Charger_Elements_Classe(QString::fromLatin1(x));
        EXPECT_EQ(Elements_Classe, QStringList({"-1", "N", "", ""})) << x;
    }
}

TEST(TableClasses, EveryRowIsWellFormedAndEveryStatementHasItsItem) {
    ASSERT_EQ(Nombre_Classes(), 94);
    QStringList codes;
    for (int i = 0; i < Nombre_Classes(); ++i) {
        const QString code = Code_Classe(i);
        SCOPED_TRACE(code.toStdString());
        codes << code;
        const EntreeClasse l = Ligne_Classe(i);
        EXPECT_GE(l.size(), 3);
        EXPECT_LE(l.size(), 15);
        // k walks through the row in its fixed order. For "Self-react. B" it passes sgh1 and sgh2
        // and stops at 2, the marker D takes it to 3, and the statement checks start at H241.
        int k = 0;
        while (k < l.size() && l[k].startsWith(QStringLiteral("sgh"))) ++k;
        EXPECT_LE(k, 2);
        // The marker is optional: the row of "Aquatic Chronic 3" starts directly with H412, so k
        // stays at 0 and that code is checked as a statement.
        if (k < l.size() && (l[k] == "D" || l[k] == "A" || l[k] == "N")) ++k;
        for (; k < l.size(); ++k) {
            if (l[k].isEmpty()) continue;
            int liste = -1, item = -1;
            EXPECT_TRUE(Item_Du_Code(l[k], liste, item)) << l[k].toStdString();
        }
    }
    // A code listed twice would shrink the list below 94 here, so the count proves that the codes
    // are distinct.
    codes.removeDuplicates();
    EXPECT_EQ(codes.size(), 94);
}

TEST(NoeudsArbre, TheTreeHasItsFixedNodes) {
    const NoeudArbre n28 = Noeud_Arbre(28);
    EXPECT_EQ(n28.cle, QStringLiteral("Noeud1_6_2"));
    EXPECT_EQ(n28.parent, QStringLiteral("Noeud1_6"));
    EXPECT_EQ(n28.texte, QStringLiteral("Flam. Liq. 2") + Chr(160) + QStringLiteral("- H225 : Liquides inflammables, catégorie 2"));
    EXPECT_EQ(n28.image, 1);
    EXPECT_EQ(Noeud_Arbre(1).image, 2);
    EXPECT_EQ(Noeud_Arbre(121).image, 2);
    EXPECT_EQ(Noeud_Arbre(112).image, 1);
    EXPECT_EQ(Noeud_Arbre(113).parent, Noeud_Arbre(112).cle);
    EXPECT_EQ(Noeud_Arbre(114).parent, Noeud_Arbre(112).cle);
    EXPECT_TRUE(Noeud_Arbre(59).texte.startsWith(QStringLiteral("Ox. Sol. 3")));
    EXPECT_TRUE(Noeud_Arbre(61).texte.startsWith(QStringLiteral("Ox. Perox. A")));
    // A number past the last node gives a node with an empty key, so callers can test the key to
    // detect it.
    EXPECT_TRUE(Noeud_Arbre(131).cle.isEmpty());
    // Every class code has exactly one category node.
    for (int i = 0; i < Nombre_Classes(); ++i) EXPECT_NE(Numero_Noeud_Classe(Code_Classe(i)), 0) << i;
    EXPECT_EQ(Numero_Noeud_Classe(QStringLiteral("Ozone")), 130);
    EXPECT_EQ(Numero_Noeud_Classe(QStringLiteral("Expl. 1.6")), 12);
    // "STOT SE 3" alone is no category, since the table knows it only with a suffix such as "STOT
    // SE 3 - Somnol."; 0 stands for "no node".
    EXPECT_EQ(Numero_Noeud_Classe(QStringLiteral("STOT SE 3")), 0);
}

TEST(NoeudsArbre, ClassCodeOfANodeText) {
    const QString nbsp = Chr(160);
    EXPECT_EQ(Code_Classe_Noeud(QStringLiteral("Ozone") + nbsp + QStringLiteral("- EUH059 : Dangereux pour la couche d'ozone")), QStringLiteral("Ozone"));
    EXPECT_EQ(Code_Classe_Noeud(QStringLiteral("Dangers physiques")), QStringLiteral("Dangers physiques"));
    // Here a colon follows the no-break space where the other categories have a hyphen, so nothing
    // is cut off and the whole text comes back.
    const QString expl16 = QStringLiteral("Expl. 1.6") + nbsp + QStringLiteral(": Explosibles, division 1.6");
    EXPECT_EQ(Code_Classe_Noeud(expl16), expl16);
    // Every category node of the tree reads back as its class code.
    for (int k = 1; k <= kNombreNoeuds; ++k) {
        const QString code = Code_Classe_Noeud(Noeud_Arbre(k).texte);
        // Headings, and node 12 with its uncut text, do not yield a class code and are skipped;
        // for the others, text to code to number must return to the starting node.
        if (Est_Code_Classe(code)) EXPECT_EQ(Numero_Noeud_Classe(code), k);
    }
}

class CoherenceArbre : public ClassesTest {
protected:
    bool coche(int n) const { return e.arbre_.coche(n); }
};

TEST_F(CoherenceArbre, ClassAndGroupNodesFollowTheTickedCategories) {
    e.cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    EXPECT_TRUE(coche(1) && coche(26));
    // Node numbers start at 1 but the noeuds container starts at 0, so nodes 1 and 26 are found at
    // indexes 0 and 25.
    EXPECT_TRUE(e.arbre_.noeuds[0].deplie && e.arbre_.noeuds[25].deplie);
    EXPECT_NE(std::find(e.onglets.begin(), e.onglets.end(), 4), e.onglets.end());
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), true);
    e.cliquerClasse(QStringLiteral("Flam. Liq. 2"), false);
    // Node 26 keeps its tick because Flam. Liq. 1 is still ticked under it; a parent is cleared
    // only with its last ticked category.
    EXPECT_TRUE(coche(26) && coche(1) && !coche(28));
    e.cliquerClasse(QStringLiteral("Flam. Gas 1"), true);
    // This empties class node 26, while Flam. Gas 1 under node 13 still holds group node 1.
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), false);
    EXPECT_FALSE(coche(26));
    EXPECT_TRUE(coche(13) && coche(1));
    e.cliquerClasse(QStringLiteral("Flam. Gas 1"), false);
    EXPECT_FALSE(coche(13) || coche(1));
}

TEST_F(CoherenceArbre, StotAndAquaticSubClasses) {
    // This category lies one level deeper than most: the tick must climb through sub-class 112 and
    // class 109 to group 2.
    e.cliquerClasse(QStringLiteral("STOT SE 3 - Somnol."), true);
    EXPECT_TRUE(coche(2) && coche(112) && coche(109));
    e.cliquerClasse(QStringLiteral("STOT SE 1"), true);
    // STOT SE 1 hangs under 109 but not under 112, so only the sub-class loses its tick.
    e.cliquerClasse(QStringLiteral("STOT SE 3 - Somnol."), false);
    EXPECT_FALSE(coche(112));
    EXPECT_TRUE(coche(109) && coche(2));
    e.cliquerClasse(QStringLiteral("STOT SE 1"), false);
    EXPECT_FALSE(coche(109) || coche(2));

    e.cliquerClasse(QStringLiteral("Aquatic Acute 1"), true);
    e.cliquerClasse(QStringLiteral("Aquatic Chronic 2"), true);
    // Acute (121) and chronic (125) are separate branches under 120, so clearing one must leave
    // the other and their common parents ticked.
    e.cliquerClasse(QStringLiteral("Aquatic Acute 1"), false);
    EXPECT_FALSE(coche(121));
    EXPECT_TRUE(coche(125) && coche(120) && coche(3));
    e.cliquerClasse(QStringLiteral("Aquatic Chronic 2"), false);
    EXPECT_FALSE(coche(125) || coche(120) || coche(3));

    e.cliquerClasse(QStringLiteral("Ozone"), true);
    EXPECT_TRUE(coche(4));
    e.cliquerClasse(QStringLiteral("Ozone"), false);
    EXPECT_FALSE(coche(4));
}

TEST_F(CoherenceArbre, NodesThatNameNoClassChangeNoOtherNode) {
    e.cliquerNoeud(12, true);  // Expl. 1.6 has no marker in its text
    for (int k = 1; k <= kNombreNoeuds; ++k) EXPECT_EQ(coche(k), k == 12) << k;
    // Emptied so that the final check sees only what the two direct calls below add.
    e.onglets.clear();
    Coherence_Noeuds_Classe(e, QStringLiteral("Dangers physiques"), 1);
    Coherence_Noeuds_Classe(e, QStringLiteral("Explosif"), 5);
    EXPECT_TRUE(e.onglets.empty());
}

TEST_F(CoherenceArbre, CocherClasseTicksAndAppliesANodeByNumber) {
    // 0 is also what Numero_Noeud_Classe returns for an unknown code, so it must be accepted and
    // tick nothing.
    Cocher_Classe(e, 0);
    EXPECT_TRUE(e.codesCoches().empty());
    Cocher_Classe(e, 61);
    EXPECT_TRUE(coche(61) && coche(60) && coche(1));
    EXPECT_EQ(e.codesCoches(7), std::set<QString>{QStringLiteral("H240")});
    // The number of the node applied last stays in the shared Noeud_Classe.
    EXPECT_EQ(Noeud_Classe, 61);
}

namespace {
// The precautionary statement codes of CLP Annex IV as consolidated on 2025-09-01.
QStringList codesAnnexeIV(const QString& fichier) {
    QFile f(fichier);
    // A failed open does not stop the function; the list then comes back empty and the size check
    // in the calling test ends it.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
    QStringList codes;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (!ligne.trimmed().isEmpty() && !ligne.startsWith('#')) codes << QString::fromLatin1(ligne.trimmed());
    return codes;
}
}  // namespace

class TableClassesAnnexeIV : public ClassesTest {};

TEST_F(TableClassesAnnexeIV, NoRowAppliesADeletedPrecautionaryStatement) {
    const QStringList annexe = codesAnnexeIV(fixture(QStringLiteral("annexe4_2025.txt")));
    // Guards the loop below: with an empty or cut-off reference list its failures would say
    // nothing about the table.
    ASSERT_GT(annexe.size(), 100);
    ASSERT_FALSE(annexe.contains(QStringLiteral("P281")));
    for (int i = 0; i < Nombre_Classes(); ++i) {
        const EntreeClasse ligne = Ligne_Classe(i);
        QStringList vus;
        for (const QString& element : ligne) {
            // The capital P picks out the precautionary statements; pictograms, markers, H codes
            // and empty elements are passed over.
            if (!element.startsWith(u'P')) continue;
            EXPECT_TRUE(annexe.contains(element)) << Code_Classe(i).toStdString() << ": " << element.toStdString();
            EXPECT_FALSE(vus.contains(element)) << Code_Classe(i).toStdString() << " applies " << element.toStdString() << " twice";
            vus << element;
            // Each has its item, with a text in the seven languages.
            int liste = 0, item = 0;
            ASSERT_TRUE(Item_Du_Code(element, liste, item)) << element.toStdString();
            // The text includes the code itself, so an item holding little more than its code
            // fails: for P280 the text must be longer than 14 characters.
            for (const QString& langue : Langues_Phrases())
                EXPECT_GT(Texte_Item_Fichier(liste, item, langue).size(), element.size() + 10) << element.toStdString() << " " << langue.toStdString();
        }
    }
    // The successors named in the table's source comment, where the deleted codes stood.
    Charger_Elements_Classe(QStringLiteral("Expl. 1.1"));
    EXPECT_TRUE(Elements_Classe.contains(QStringLiteral("P370+P372+P380+P373")));
    // contains compares whole elements, so the P372 inside the combined code above does not count
    // as a match.
    EXPECT_FALSE(Elements_Classe.contains(QStringLiteral("P372")));
    Charger_Elements_Classe(QStringLiteral("STOT SE 2"));
    EXPECT_TRUE(Elements_Classe.contains(QStringLiteral("P308+P311")));
    Charger_Elements_Classe(QStringLiteral("Ox. Perox. A"));
    EXPECT_EQ(Elements_Classe.count(QStringLiteral("P410")), 1);
    EXPECT_TRUE(Elements_Classe.contains(QStringLiteral("P411")) && Elements_Classe.contains(QStringLiteral("P235")));
}

TEST_F(TableClassesAnnexeIV, MethanolCarriesP280AndTheDeletedItemsStayInTheLists) {
    // Five classes are ticked one after another on the same label, so the items checked below are
    // the combined result of their rows.
    for (const char* c : {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)", "Acute Tox. 3 (Inhalation)", "STOT SE 1"})
        e.cliquerClasse(QString::fromLatin1(c), true);
    int liste = 0, item = 0;
    ASSERT_TRUE(Item_Du_Code(QStringLiteral("P280"), liste, item));
    EXPECT_TRUE(e.itemCoche(liste, item));
    ASSERT_TRUE(Item_Du_Code(QStringLiteral("P308+P311"), liste, item));
    EXPECT_TRUE(e.itemCoche(liste, item));
    EXPECT_EQ(e.texteItem(liste, item).left(24), QStringLiteral("P308+P311 EN CAS d’expos"));
    // The deleted statements keep their items and numbers: P281 is item 31 of list 3 and
    // can still be ticked by hand.
    ASSERT_TRUE(Item_Du_Code(QStringLiteral("P281"), liste, item));
    // Item numbers are positions in a list, so removing a deleted statement would shift those
    // after it.
    EXPECT_EQ(std::make_pair(liste, item), std::make_pair(3, 31));
    EXPECT_FALSE(e.itemCoche(3, 31));
    // The 75th entry of list 4 must still be this code, which shows that no entry before it was
    // removed or inserted on balance.
    EXPECT_EQ(Codes_Liste(4).mid(0, 75).last(), QStringLiteral("P371+P380+P375"));
}
