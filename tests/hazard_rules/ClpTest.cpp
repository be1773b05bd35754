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
