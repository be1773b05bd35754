// The label that each hazard class gives, checked against the CLP Regulation itself
// (Regulation (EC) No 1272/2008): Annex I (pictogram, signal word and hazard statement of each
// class and category), Annex III table 1.2 (combined acute-toxicity statements) and Annex VI
// table 3 (harmonised labels of whole substances).

#include "ClassesFixture.h"

#include "document/Etat.h"
#include "hazard_rules/Classes_Listes_Dangers.h"
#include "hazard_rules/TreeView_Classes.h"

#include <QFile>
#include <QTextStream>
#include <map>

namespace {

struct Attendu {
    const char* classe;
    const char* pictogrammes;  // GHS pictograms of Annex V, blank-separated
    const char* mot;           // signal word: "Danger", "Attention" (Warning) or ""
    const char* h;             // hazard statement, "" for none
};

// CLP Annex I, labelling table of each class; the French signal words of Article 20.
const Attendu kAnnexeI[] = {
    // 2.1, table 2.1.2
    {"Unst. Expl.", "GHS01", "Danger", "H200"},
    {"Expl. 1.1", "GHS01", "Danger", "H201"},
    {"Expl. 1.2", "GHS01", "Danger", "H202"},
    {"Expl. 1.3", "GHS01", "Danger", "H203"},
    {"Expl. 1.4", "GHS01", "Attention", "H204"},
    {"Expl. 1.5", "", "Danger", "H205"},
    {"Expl. 1.6", "", "", ""},
    // 2.2, table 2.2.3
    {"Flam. Gas 1", "GHS02", "Danger", "H220"},
    {"Flam. Gas 2", "", "Attention", "H221"},
    // 2.3, table 2.3.2
    {"Flam. Aerosol 1", "GHS02", "Danger", "H222"},
    {"Flam. Aerosol 2", "GHS02", "Attention", "H223"},
    // 2.4, table 2.4.2
    {"Ox. Gas 1", "GHS03", "Danger", "H270"},
    // 2.5, table 2.5.2 (compressed, liquefied, refrigerated liquefied, dissolved gas)
    {"Press. Gas 1", "GHS04", "Attention", "H280"},
    {"Press. Gas 2", "GHS04", "Attention", "H280"},
    {"Press. Gas 3", "GHS04", "Attention", "H281"},
    {"Press. Gas 4", "GHS04", "Attention", "H280"},
    // 2.6, table 2.6.2
    {"Flam. Liq. 1", "GHS02", "Danger", "H224"},
    {"Flam. Liq. 2", "GHS02", "Danger", "H225"},
    {"Flam. Liq. 3", "GHS02", "Attention", "H226"},
    // 2.7, table 2.7.3
    {"Flam. Sol. 1", "GHS02", "Danger", "H228"},
    {"Flam. Sol. 2", "GHS02", "Attention", "H228"},
    // 2.8, table 2.8.1
    {"Self-react. A", "GHS01", "Danger", "H240"},
    {"Self-react. B", "GHS01 GHS02", "Danger", "H241"},
    {"Self-react. C", "GHS02", "Danger", "H242"},
    {"Self-react. D", "GHS02", "Danger", "H242"},
    {"Self-react. E", "GHS02", "Attention", "H242"},
    {"Self-react. F", "GHS02", "Attention", "H242"},
    {"Self-react. G", "", "", ""},
    // 2.9, table 2.9.2; 2.10, table 2.10.2
    {"Pyr. Liq. 1", "GHS02", "Danger", "H250"},
    {"Pyr. Sol. 1", "GHS02", "Danger", "H250"},
    // 2.11, table 2.11.2
    {"Self-heat. 1", "GHS02", "Danger", "H251"},
    {"Self-heat. 2", "GHS02", "Attention", "H252"},
    // 2.12, table 2.12.2
    {"Water-react. 1", "GHS02", "Danger", "H260"},
    {"Water-react. 2", "GHS02", "Danger", "H261"},
    {"Water-react. 3", "GHS02", "Attention", "H261"},
    // 2.13, table 2.13.2; 2.14, table 2.14.2
    {"Ox. Liq. 1", "GHS03", "Danger", "H271"},
    {"Ox. Liq. 2", "GHS03", "Danger", "H272"},
    {"Ox. Liq. 3", "GHS03", "Attention", "H272"},
    {"Ox. Sol. 1", "GHS03", "Danger", "H271"},
    {"Ox. Sol. 2", "GHS03", "Danger", "H272"},
    {"Ox. Sol. 3", "GHS03", "Attention", "H272"},
    // 2.15, table 2.15.1
    {"Ox. Perox. A", "GHS01", "Danger", "H240"},
    {"Ox. Perox. B", "GHS01 GHS02", "Danger", "H241"},
    {"Ox. Perox. C", "GHS02", "Danger", "H242"},
    {"Ox. Perox. D", "GHS02", "Danger", "H242"},
    {"Ox. Perox. E", "GHS02", "Attention", "H242"},
    {"Ox. Perox. F", "GHS02", "Attention", "H242"},
    {"Ox. Perox. G", "", "", ""},
    // 2.16, table 2.16.2
    {"Met. Corr. 1", "GHS05", "Attention", "H290"},
    // 3.1, table 3.1.3
    {"Acute Tox. 1 (Oral)", "GHS06", "Danger", "H300"},
    {"Acute Tox. 2 (Oral)", "GHS06", "Danger", "H300"},
    {"Acute Tox. 3 (Oral)", "GHS06", "Danger", "H301"},
    {"Acute Tox. 4 (Oral)", "GHS07", "Attention", "H302"},
    {"Acute Tox. 1 (Dermal)", "GHS06", "Danger", "H310"},
    {"Acute Tox. 2 (Dermal)", "GHS06", "Danger", "H310"},
    {"Acute Tox. 3 (Dermal)", "GHS06", "Danger", "H311"},
    {"Acute Tox. 4 (Dermal)", "GHS07", "Attention", "H312"},
    {"Acute Tox. 1 (Inhalation)", "GHS06", "Danger", "H330"},
    {"Acute Tox. 2 (Inhalation)", "GHS06", "Danger", "H330"},
    {"Acute Tox. 3 (Inhalation)", "GHS06", "Danger", "H331"},
    {"Acute Tox. 4 (Inhalation)", "GHS07", "Attention", "H332"},
    // 3.2, table 3.2.5
    {"Skin Corr. 1A", "GHS05", "Danger", "H314"},
    {"Skin Corr. 1B", "GHS05", "Danger", "H314"},
    {"Skin Corr. 1C", "GHS05", "Danger", "H314"},
    {"Skin Irrit. 2", "GHS07", "Attention", "H315"},
    // 3.3, table 3.3.5
    {"Eye Dam. 1", "GHS05", "Danger", "H318"},
    {"Eye Irrit. 2", "GHS07", "Attention", "H319"},
    // 3.4, table 3.4.5
    {"Resp. Sens. 1", "GHS08", "Danger", "H334"},
    {"Skin Sens. 1", "GHS07", "Attention", "H317"},
    // 3.5, table 3.5.2
    {"Muta. 1A", "GHS08", "Danger", "H340"},
    {"Muta. 1B", "GHS08", "Danger", "H340"},
    {"Muta. 2", "GHS08", "Attention", "H341"},
    // 3.6, table 3.6.3
    {"Carc. 1A", "GHS08", "Danger", "H350"},
    {"Carc. 1B", "GHS08", "Danger", "H350"},
    {"Carc. 2", "GHS08", "Attention", "H351"},
    // 3.7, table 3.7.5 (effects on or via lactation: no pictogram, no signal word)
    {"Repr. 1A", "GHS08", "Danger", "H360"},
    {"Repr. 1B", "GHS08", "Danger", "H360"},
    {"Repr. 2", "GHS08", "Attention", "H361"},
    {"Lact.", "", "", "H362"},
    // 3.8, table 3.8.3
    {"STOT SE 1", "GHS08", "Danger", "H370"},
    {"STOT SE 2", "GHS08", "Attention", "H371"},
    {"STOT SE 3 - Resp. Irrit.", "GHS07", "Attention", "H335"},
    {"STOT SE 3 - Somnol.", "GHS07", "Attention", "H336"},
    // 3.9, table 3.9.4
    {"STOT RE 1", "GHS08", "Danger", "H372"},
    {"STOT RE 2", "GHS08", "Attention", "H373"},
    // 3.10, table 3.10.2
    {"Asp. Tox. 1", "GHS08", "Danger", "H304"},
    // 4.1, table 4.1.4 (Acute 1, Chronic 1 to 4)
    {"Aquatic Acute 1", "GHS09", "Attention", "H400"},
    {"Aquatic Chronic 1", "GHS09", "Attention", "H410"},
    {"Aquatic Chronic 2", "GHS09", "", "H411"},
    {"Aquatic Chronic 3", "", "", "H412"},
    {"Aquatic Chronic 4", "", "", "H413"},
    // 5.1, table 5.1
    {"Ozone", "GHS07", "Attention", "H420"},
    // Not CLP categories: the UN GHS acute aquatic categories 2 and 3, which CLP did not adopt;
    // the GHS gives them no pictogram and no signal word.
    {"Aquatic Acute 2", "", "", "H401"},
    {"Aquatic Acute 3", "", "", "H402"},
};

std::multiset<QString> Pictos(const char* texte) {
    std::multiset<QString> s;
    for (const QString& p : QString::fromLatin1(texte).split(u' ', Qt::SkipEmptyParts))
        s.insert(QStringLiteral("SGH") + QString::number(p.mid(3).toInt()));
    return s;
}

}  // namespace

class ClpAnnexeI : public ClassesTest {};

TEST_F(ClpAnnexeI, EveryClassOnAnEmptyLabelGivesTheLabelOfAnnexI) {
    ASSERT_EQ(std::size(kAnnexeI), size_t(Nombre_Classes()));
    std::set<QString> vus;
    for (const Attendu& a : kAnnexeI) {
        const QString classe = QString::fromUtf8(a.classe);
        SCOPED_TRACE(classe.toStdString());
        vus.insert(classe);
        NouvelleEtiquette();
        e.repondre = [](const QStringList& options) { return options.last(); };  // plain H350 / last variant
        e.cliquerClasse(classe, true);
        EXPECT_EQ(e.pictogrammes(), Pictos(a.pictogrammes));
        EXPECT_EQ(e.motSignal(), QString::fromUtf8(*a.mot ? a.mot : "Pas de mention"));
        const std::set<QString> h8 = e.codesCoches(8), h7 = e.codesCoches(7), h9 = e.codesCoches(9);
        std::set<QString> h;
        h.insert(h7.begin(), h7.end());
        h.insert(h8.begin(), h8.end());
        h.insert(h9.begin(), h9.end());
        std::set<QString> attendu;
        if (*a.h) attendu.insert(QString::fromLatin1(a.h));
        // The variant asked for H360 and H361 (last option) is part of the code on the label.
        if (attendu.count(QStringLiteral("H360"))) attendu = {QStringLiteral("H360Df")};
        if (attendu.count(QStringLiteral("H361"))) attendu = {QStringLiteral("H361fd")};
        EXPECT_EQ(h, attendu);
    }
    EXPECT_EQ(vus.size(), size_t(Nombre_Classes()));
}

// CLP Article 20(3): where one class calls for "Danger", the label carries "Danger" and not
// "Attention", whatever the order of ticking. Every class is ticked beside a class with
// "Attention" that comes before it in the tree (ticked first) and one that comes after it
// (ticked last): the classes are applied again in tree order at every tick.
TEST_F(ClpAnnexeI, TheStrongerSignalWordWinsWhateverTheOrderOfTicking) {
    dialogues().reponseParDefaut = vbYes;   // the pictogram precedence questions keep both
    e.repondre = [](const QStringList& options) { return options.last(); };
    std::map<QString, int> rang;            // 0 none, 1 Attention, 2 Danger
    for (const Attendu& a : kAnnexeI)
        rang[QString::fromUtf8(a.classe)] = !*a.mot ? 0 : QByteArray(a.mot) == "Danger" ? 2 : 1;
    const QStringList mots = {QStringLiteral("Pas de mention"), QStringLiteral("Attention"), QStringLiteral("Danger")};
    const struct {
        const char* classe;
        bool dAbord;
    } partenaires[] = {{"Flam. Gas 2", true}, {"Aquatic Chronic 1", false}};
    for (const Attendu& a : kAnnexeI) {
        const QString classe = QString::fromUtf8(a.classe);
        for (const auto& p : partenaires) {
            const QString partenaire = QString::fromUtf8(p.classe);
            if (partenaire == classe) continue;
            const QString premiere = p.dAbord ? partenaire : classe;
            const QString seconde = p.dAbord ? classe : partenaire;
            SCOPED_TRACE((premiere + QStringLiteral(", then ") + seconde).toStdString());
            e.cliquerClasse(premiere, true);
            e.cliquerClasse(seconde, true);
            EXPECT_EQ(e.motSignal(), mots[std::max(rang[classe], rang[partenaire])]);
            // Unticking the first leaves the word of the second alone.
            e.cliquerClasse(premiere, false);
            EXPECT_EQ(e.motSignal(), mots[rang[seconde]]);
            e.cliquerClasse(seconde, false);
            EXPECT_EQ(e.motSignal(), mots[0]);
        }
    }
}

// CLP Annex III table 1.2: the combined acute-toxicity statements. Ticking the categories of
// two or three routes of the same level gives the one combined statement; levels are never
// combined with each other.
class ToxiciteAigue : public ClassesTest {};

TEST_F(ToxiciteAigue, RoutesOfOneLevelGiveTheCombinedStatementOfAnnexIII) {
    struct Niveau {
        int categorie;
        const char* oral;
        const char* cutane;
        const char* inhalation;
    };
    const Niveau niveaux[] = {{1, "H300", "H310", "H330"}, {2, "H300", "H310", "H330"},
                              {3, "H301", "H311", "H331"}, {4, "H302", "H312", "H332"}};
    const char* voies[] = {"Oral", "Dermal", "Inhalation"};
    for (const Niveau& n : niveaux) {
        const QString h[] = {QString::fromLatin1(n.oral), QString::fromLatin1(n.cutane), QString::fromLatin1(n.inhalation)};
        // Every non-empty set of routes, ticked in every order.
        for (int masque = 1; masque < 8; ++masque) {
            std::vector<int> choisies;
            for (int v = 0; v < 3; ++v)
                if (masque & (1 << v)) choisies.push_back(v);
            do {
                NouvelleEtiquette();
                QString trace = QStringLiteral("cat %1:").arg(n.categorie);
                for (int v : choisies) {
                    const QString classe = QStringLiteral("Acute Tox. %1 (%2)").arg(n.categorie).arg(QLatin1String(voies[v]));
                    trace += u' ' + classe;
                    e.cliquerClasse(classe, true);
                }
                SCOPED_TRACE(trace.toStdString());
                QStringList attendu;
                for (int v = 0; v < 3; ++v)
                    if (masque & (1 << v)) attendu << h[v];
                EXPECT_EQ(e.codesCoches(8), std::set<QString>{attendu.join(u'+')});
            } while (std::next_permutation(choisies.begin(), choisies.end()));
        }
    }
}

TEST_F(ToxiciteAigue, UntickingOneRouteSplitsTheCombinedStatement) {
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Oral)"), true);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H302")});
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Dermal)"), true);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H302+H312")});
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Inhalation)"), true);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H302+H312+H332")});
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Dermal)"), false);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H302+H332")});
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Oral)"), false);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H332")});
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Inhalation)"), false);
    EXPECT_TRUE(e.codesCoches(8).empty());
}

TEST_F(ToxiciteAigue, LevelsStaySideBySideAndACategoryOfTheSameLevelChangesNothing) {
    e.cliquerClasse(QStringLiteral("Acute Tox. 3 (Oral)"), true);
    e.cliquerClasse(QStringLiteral("Acute Tox. 4 (Dermal)"), true);
    EXPECT_EQ(e.codesCoches(8), (std::set<QString>{QStringLiteral("H301"), QStringLiteral("H312")}));

    NouvelleEtiquette();
    e.cliquerClasse(QStringLiteral("Acute Tox. 2 (Oral)"), true);
    e.cliquerClasse(QStringLiteral("Acute Tox. 1 (Dermal)"), true);
    e.cliquerClasse(QStringLiteral("Acute Tox. 1 (Oral)"), true);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H300+H310")});
    // Category 1 of the oral route took the place of category 2; unticked, the route is gone.
    EXPECT_FALSE(e.arbre().coche(Numero_Noeud_Classe(QStringLiteral("Acute Tox. 2 (Oral)"))));
    e.cliquerClasse(QStringLiteral("Acute Tox. 1 (Oral)"), false);
    EXPECT_EQ(e.codesCoches(8), std::set<QString>{QStringLiteral("H310")});
}

namespace {

// The class code of the tree for an Annex VI entry: the notes ("*", "**") are left out; the
// acute-toxicity route and the STOT SE 3 effect are read from the hazard statement.
QString Code_Annexe_VI(QString classe, const QString& h) {
    classe = classe.remove(u'*').trimmed();
    if (classe.startsWith(QStringLiteral("Acute Tox."))) {
        const QString voie = h.startsWith(QStringLiteral("H30")) ? QStringLiteral("Oral")
                             : h.startsWith(QStringLiteral("H31")) ? QStringLiteral("Dermal")
                                                                     : QStringLiteral("Inhalation");
        return classe + QStringLiteral(" (") + voie + u')';
    }
    if (classe == QStringLiteral("STOT SE 3"))
        return h.startsWith(QStringLiteral("H335")) ? QStringLiteral("STOT SE 3 - Resp. Irrit.") : QStringLiteral("STOT SE 3 - Somnol.");
    return classe;
}

// "H372 ** (nervous system)" -> "H372".
QString Code_H(const QString& cellule) { return cellule.trimmed().section(u' ', 0, 0); }

}  // namespace

// CLP Annex VI table 3: the harmonised label of whole substances, ticked class by class in the
// order of the table. The labels chosen need no pictogram precedence (Article 26).
class SubstancesAnnexeVI : public ClassesTest {};

TEST_F(SubstancesAnnexeVI, TickingTheClassesOfASubstanceGivesItsHarmonisedLabel) {
    QFile f(fixture(QStringLiteral("annexe6_extrait.tsv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    in.readLine();  // source
    const QStringList titres = in.readLine().split(u'\t');
    const int colNom = int(titres.indexOf(QStringLiteral("chemical_name")));
    const int colClasses = int(titres.indexOf(QStringLiteral("hazard_class_category")));
    const int colH = int(titres.indexOf(QStringLiteral("classification_h")));
    const int colPicto = int(titres.indexOf(QStringLiteral("labelling_pictogram_signal")));
    const int colEtiquetteH = int(titres.indexOf(QStringLiteral("labelling_h")));
    int substances = 0;
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(u'\t');
        if (c.size() < titres.size()) continue;
        ++substances;
        SCOPED_TRACE(c[colNom].toStdString());
        NouvelleEtiquette();
        const QStringList classes = c[colClasses].split(QStringLiteral(" | "));
        const QStringList hs = c[colH].split(QStringLiteral(" | "));
        ASSERT_EQ(classes.size(), hs.size());
        std::set<QString> hAttendus;
        for (const QString& x : c[colEtiquetteH].split(QStringLiteral(" | "))) hAttendus.insert(Code_H(x));
        // The variant questions are answered as the harmonised label says.
        e.repondre = [&](const QStringList& options) {
            for (const QString& o : options)
                if (hAttendus.count(o.section(u' ', 0, 0))) return o;
            return options.last();
        };
        for (int i = 0; i < classes.size(); ++i)
            e.cliquerClasse(Code_Annexe_VI(classes[i], Code_H(hs[i])), true);

        std::multiset<QString> pictos;
        QString mot = QStringLiteral("Pas de mention");
        for (const QString& x : c[colPicto].split(QStringLiteral(" | "))) {
            if (x.startsWith(QStringLiteral("GHS"))) pictos.insert(QStringLiteral("SGH") + QString::number(x.mid(3).toInt()));
            else if (x == QStringLiteral("Dgr")) mot = QStringLiteral("Danger");
            else if (x == QStringLiteral("Wng")) mot = QStringLiteral("Attention");
        }
        EXPECT_EQ(e.pictogrammes(), pictos);
        EXPECT_EQ(e.motSignal(), mot);
        // Combined statements on the label stand for their parts in Annex VI's list.
        std::set<QString> hEtiquette;
        for (const QString& code : e.codesCoches())
            if (code.startsWith(u'H'))
                for (const QString& partie : code.split(u'+')) hEtiquette.insert(partie);
        EXPECT_EQ(hEtiquette, hAttendus);
    }
    EXPECT_EQ(substances, 6);
}

TEST_F(SubstancesAnnexeVI, MethanolCarriesTheCombinedStatementOfItsThreeRoutes) {
    for (const char* classe : {"Flam. Liq. 2", "Acute Tox. 3 (Oral)", "Acute Tox. 3 (Dermal)",
                               "Acute Tox. 3 (Inhalation)", "STOT SE 1"})
        e.cliquerClasse(QString::fromLatin1(classe), true);
    EXPECT_EQ(e.pictogrammes(), (std::multiset<QString>{QStringLiteral("SGH2"), QStringLiteral("SGH6"), QStringLiteral("SGH8")}));
    EXPECT_EQ(e.motSignal(), QStringLiteral("Danger"));
    std::set<QString> h;
    for (const QString& code : e.codesCoches())
        if (code.startsWith(u'H')) h.insert(code);
    EXPECT_EQ(h, (std::set<QString>{QStringLiteral("H225"), QStringLiteral("H301+H311+H331"), QStringLiteral("H370")}));
}
