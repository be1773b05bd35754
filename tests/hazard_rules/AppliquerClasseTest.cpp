// Ticking and unticking classes in the tree: signal word precedence, pictogram rows,
// withdrawal of the elements no other class needs, one redraw per tick.

#include "ClassesFixture.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/Conseils_Prudence.h"
#include "hazard_rules/SGH_Interface.h"
#include "hazard_rules/TreeView_Classes.h"
#include "hazard_rules/Variantes_H350.h"

#include <algorithm>

// CLP Article 20(3): "Danger" wherever a class calls for it, else "Attention", whatever the
// order in which the classes were ticked.
class PrecedenceMention : public ClassesTest {};

TEST_F(PrecedenceMention, DangerWinsWhateverTheOrderOfTicking) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    const struct {
        std::vector<const char*> classes;
        const char* mot;
    } cas[] = {
        // "D" stands first in a row without pictogram, third in a row with two.
        {{"Expl. 1.5", "Flam. Liq. 3"}, "Danger"},
        {{"Expl. 1.5", "Skin Irrit. 2"}, "Danger"},
        {{"Self-react. B", "Acute Tox. 4 (Oral)"}, "Danger"},
        {{"Ox. Perox. B", "Eye Irrit. 2"}, "Danger"},
        {{"Flam. Liq. 3", "STOT SE 2"}, "Attention"},
        {{"STOT SE 3 - Somnol.", "Aquatic Chronic 2"}, "Attention"},
        {{"Flam. Gas 2", "Lact."}, "Attention"},
        {{"Aquatic Chronic 2", "Lact.", "Expl. 1.6"}, "Pas de mention"},
        {{"STOT RE 2", "Carc. 1B", "Skin Irrit. 2"}, "Danger"},
    };
    for (const auto& c : cas) {
        std::vector<const char*> ordre = c.classes;
        std::sort(ordre.begin(), ordre.end(), [](const char* a, const char* b) { return QString::fromUtf8(a) < QString::fromUtf8(b); });
        do {
            NouvelleEtiquette();
            e.repondre = [](const QStringList& o) { return o.first(); };
            std::string trace;
            for (const char* classe : ordre) {
                trace += std::string(classe) + "; ";
                e.cliquerClasse(QString::fromUtf8(classe), true);
            }
            SCOPED_TRACE(trace);
            EXPECT_EQ(e.motSignal(), QString::fromUtf8(c.mot));
        } while (std::next_permutation(ordre.begin(), ordre.end(), [](const char* a, const char* b) {
            return QString::fromUtf8(a) < QString::fromUtf8(b);
        }));
    }
}

TEST_F(PrecedenceMention, UntickingFallsBackToTheStrongestWordStillCalledFor) {
    e.cliquerClasse(QStringLiteral("Flam. Sol. 2"), true);
    EXPECT_EQ(e.motSignal(), QStringLiteral("Attention"));
    e.cliquerClasse(QStringLiteral("STOT SE 2"), true);
    EXPECT_EQ(e.motSignal(), QStringLiteral("Attention"));
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), true);
    EXPECT_EQ(e.motSignal(), QStringLiteral("Danger"));
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), false);
    EXPECT_EQ(e.motSignal(), QStringLiteral("Attention"));
    e.cliquerClasse(QStringLiteral("STOT SE 2"), false);
    EXPECT_EQ(e.motSignal(), QStringLiteral("Attention"));
    e.cliquerClasse(QStringLiteral("Flam. Sol. 2"), false);
    EXPECT_EQ(e.motSignal(), QStringLiteral("Pas de mention"));
}

TEST_F(PrecedenceMention, NoClassOfTheTableChoosesAvertissement) {
    for (int i = 0; i < Nombre_Classes(); ++i) {
        const EntreeClasse ligne = Ligne_Classe(i);
        EXPECT_FALSE(ligne.contains(QStringLiteral("W"))) << Code_Classe(i).toStdString();
    }
}

class PlacesPictogrammes : public ClassesTest {};

TEST_F(PlacesPictogrammes, SuccessiveClassesFillTheRowsFromTheLastOne) {
    e.cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    e.cliquerClasse(QStringLiteral("Acute Tox. 3 (Oral)"), true);
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH2"));
    EXPECT_EQ(Pictogrammes[10], QStringLiteral("SGH6"));
    EXPECT_TRUE(e.images[5].endsWith(QStringLiteral("Pictogrammes_SGH/flamme.jpg")));
    EXPECT_TRUE(e.images[4].endsWith(QStringLiteral("Pictogrammes_SGH/skull.jpg")));
    EXPECT_EQ(e.libelles[11], QStringLiteral("Inflammable"));
    EXPECT_EQ(e.libelles[10], QStringLiteral("Toxicité aiguë"));
    // A class sharing the flame leaves it where it is; ticking a third does not move the others.
    e.cliquerClasse(QStringLiteral("Flam. Sol. 1"), true);
    e.cliquerClasse(QStringLiteral("Aquatic Chronic 1"), true);
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH2"));
    EXPECT_EQ(Pictogrammes[10], QStringLiteral("SGH6"));
    EXPECT_EQ(Pictogrammes[9], QStringLiteral("SGH9"));
    EXPECT_EQ(e.pictogrammes().count(QStringLiteral("SGH2")), 1u);
}

TEST_F(PlacesPictogrammes, TheLastClassCarryingAPictogramTakesItAway) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), true);
    e.cliquerClasse(QStringLiteral("Self-react. B"), true);
    EXPECT_EQ(e.pictogrammes(), (std::multiset<QString>{QStringLiteral("SGH1"), QStringLiteral("SGH2")}));
    // The flame is only the second pictogram of Self-react. B, yet the class still needs it.
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), false);
    EXPECT_EQ(e.pictogrammes(), (std::multiset<QString>{QStringLiteral("SGH1"), QStringLiteral("SGH2")}));
    e.cliquerClasse(QStringLiteral("Self-react. B"), false);
    EXPECT_TRUE(e.pictogrammes().empty());
    for (const QString& image : e.images) EXPECT_TRUE(image.isEmpty());
}

// A class whose pictogram another ticked class carries puts it back when no place holds it any
// more (the GHS part emptied before a conversion, the place cleared by hand): Acute Tox. 3
// without its skull would be an unsafe label.
TEST_F(PlacesPictogrammes, AMissingPictogramComesBackWithTheNextClassCarryingIt) {
    e.cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    e.cliquerClasse(QStringLiteral("Acute Tox. 3 (Oral)"), true);
    ASSERT_EQ(Pictogrammes[10], QStringLiteral("SGH6"));
    Vider_Place_Pictogramme(e, 10);
    ASSERT_EQ(e.pictogrammes(), std::multiset<QString>{QStringLiteral("SGH2")});
    e.cliquerClasse(QStringLiteral("Acute Tox. 3 (Dermal)"), true);
    EXPECT_EQ(e.pictogrammes(), (std::multiset<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6")}));
    // On the label it stays where it is when the next class carrying it is ticked.
    const auto places = Pictogrammes;
    e.cliquerClasse(QStringLiteral("Acute Tox. 3 (Inhalation)"), true);
    EXPECT_EQ(Pictogrammes, places);
}

// Unticking a class that shares nothing with the other ticked classes gives back the label as
// it was before the tick.
class DecocherClasse : public ClassesTest {
protected:
    // What the label shows: pictogram places, signal word, statement ticks, variant letters.
    struct Etat {
        std::array<QString, 12> places;
        int mention;
        std::vector<bool> ticks;
        std::array<QString, 3> variantes;
        bool operator==(const Etat&) const = default;
    };
    Etat etat() const {
        Etat s{Pictogrammes, e.mention(), {}, Suffixes_H350_H360_H361};
        for (int l = 0; l < 13; ++l)
            for (int i = 0; i < e.nombreItems(l); ++i) s.ticks.push_back(e.itemCoche(l, i));
        return s;
    }
};

TEST_F(DecocherClasse, UntickingRestoresTheLabelBeforeTheTick) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    const char* avant[] = {"Flam. Liq. 3", "Aquatic Chronic 2"};
    const char* ajouts[] = {"Ox. Gas 1", "Carc. 2", "Met. Corr. 1", "Expl. 1.5", "Press. Gas 3"};
    for (const char* ajout : ajouts) {
        SCOPED_TRACE(ajout);
        NouvelleEtiquette();
        for (const char* a : avant) e.cliquerClasse(QString::fromUtf8(a), true);
        const Etat s = etat();
        e.cliquerClasse(QString::fromUtf8(ajout), true);
        EXPECT_FALSE(etat() == s);
        e.cliquerClasse(QString::fromUtf8(ajout), false);
        EXPECT_TRUE(etat() == s);
    }
}

// Every class of the table, ticked then unticked on a label that already carries other
// classes, leaves that label exactly as it found it: pictograms and their places, signal word,
// statement ticks and variant letters.
TEST_F(DecocherClasse, EveryClassUntickedGivesBackTheLabelItFound) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    const std::vector<std::vector<const char*>> fonds = {
        {},
        {"Flam. Liq. 3", "Aquatic Chronic 2"},
        {"Acute Tox. 4 (Oral)", "Carc. 2"},
        {"Ox. Liq. 2", "Acute Tox. 3 (Inhalation)", "Skin Sens. 1"},
    };
    for (const auto& fond : fonds) {
        NouvelleEtiquette();
        e.repondre = [](const QStringList& o) { return o.first(); };
        for (const char* c : fond) e.cliquerClasse(QString::fromUtf8(c), true);
        const Etat avant = etat();
        for (int i = 0; i < Nombre_Classes(); ++i) {
            const QString classe = Code_Classe(i);
            // A statement or pictogram that a class of the label carries already stays after
            // the untick: only classes sharing none of them are expected to leave no trace.
            bool partage = false;
            for (const char* c : fond)
                for (const QString& element : Ligne_Classe(Index_Classe(QString::fromUtf8(c))))
                    partage = partage || (element.size() > 1 && Ligne_Classe(i).contains(element));
            if (partage) continue;
            SCOPED_TRACE(classe.toStdString() + " on " + std::to_string(fond.size()) + " classes");
            e.cliquerClasse(classe, true);
            e.cliquerClasse(classe, false);
            const Etat apres = etat();
            EXPECT_EQ(apres.places, avant.places);
            EXPECT_EQ(apres.mention, avant.mention);
            EXPECT_TRUE(apres.ticks == avant.ticks);
            EXPECT_EQ(apres.variantes, avant.variantes);
        }
    }
}

TEST_F(DecocherClasse, SharedStatementsStayUntilTheLastClassIsUnticked) {
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), true);
    e.cliquerClasse(QStringLiteral("Flam. Sol. 1"), true);
    e.cliquerClasse(QStringLiteral("Flam. Sol. 1"), false);
    EXPECT_EQ(e.codesCoches(7), std::set<QString>{QStringLiteral("H224")});
    EXPECT_TRUE(e.codesCoches(3).count(QStringLiteral("P210")));
    e.cliquerClasse(QStringLiteral("Flam. Liq. 1"), false);
    EXPECT_TRUE(e.codesCoches().empty());
}

TEST_F(DecocherClasse, EachTickRedrawsTheLabelOnce) {
    e.cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    EXPECT_EQ(e.redessins, 1);
    e.cliquerClasse(QStringLiteral("Skin Corr. 1B"), true);
    EXPECT_EQ(e.redessins, 2);
    e.cliquerNoeud(1, false);  // a group node: nothing applied, still one redraw
    EXPECT_EQ(e.redessins, 3);
    EXPECT_TRUE(Etiquette_Prete);
}

TEST_F(DecocherClasse, ATickWhileTheEuSystemIsShownSwitchesToGhs) {
    e.eu = true;
    Systeme_SGH = QStringLiteral("0");
    e.cliquerClasse(QStringLiteral("Flam. Liq. 2"), true);
    EXPECT_EQ(e.bascules, 1);
    EXPECT_EQ(Systeme_SGH, QStringLiteral("1"));
    EXPECT_EQ(Pictogrammes[11], QStringLiteral("SGH2"));
    EXPECT_EQ(e.onglet, 5);
}

class ElementClasse : public ClassesTest {};

TEST_F(ElementClasse, TextsThatAreNoElementChangeNothing) {
    const int avant = e.redessins;
    for (const char* x : {"-1", "", "H999", "sgh0", "SGH10", "Z"}) Appliquer_Element_Classe(e, QString::fromLatin1(x), -1, 28);
    EXPECT_TRUE(e.codesCoches().empty());
    EXPECT_TRUE(e.pictogrammes().empty());
    EXPECT_EQ(e.mention(), 0);
    EXPECT_EQ(e.redessins, avant);
    Appliquer_Element_Classe(e, QStringLiteral("sgh3"), -1, 20);
    Appliquer_Element_Classe(e, QStringLiteral("SGH3"), -1, 20);
    EXPECT_EQ(e.pictogrammes(), std::multiset<QString>{QStringLiteral("SGH3")});
    Appliquer_Element_Classe(e, QStringLiteral("euh201a"), -1, 20);
    EXPECT_EQ(e.codesCoches(10), std::set<QString>{QStringLiteral("EUH201A")});
}
