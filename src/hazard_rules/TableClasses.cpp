// The built-in table of the 94 hazard classes and categories: for each class code, the label
// elements that ticking it brings, in this order: pictogram codes, signal code, H code, P codes.
// Elements are separated by "|"; an empty element stays in the row ("N||" is "N", "", "").
//
// Source: Regulation (EC) No 1272/2008 (CLP), Annex I, the labelling table of each hazard class
// (pictogram, signal word, hazard statement) and Annex IV (precautionary statements), as the
// label editor has always offered them. Signal codes: "D" Danger, "A" Attention (Warning),
// "N" none; CLP Article 20 knows no third signal word, so STOT SE 2, STOT SE 3 and STOT RE 2
// carry "A" (Annex I tables 3.8.3 and 3.9.4), and Flam. Gas 2 carries "A" (Annex I table 2.2.3).
// The precautionary statements are those of Annex IV as amended by Regulations (EU) 487/2013
// and 2016/918, which deleted P221, P235+P410, P281, P285, P302+P350, P304+P341, P307+P311,
// P309+P311, P322, P335+P334, P370+P380, P411+P235 and P422: each row applies their successors
// (P281 -> P280, P285 -> P284, P304+P341 -> P304+P340, P302+P350 -> P302+P352, P307+P311 and
// P309+P311 -> P308+P311, P335+P334 -> P302+P335+P334, P370+P380 with P372 and P373 ->
// P370+P372+P380+P373, P422 -> P231, P235+P410 -> P235 and P410, P411+P235 -> P411 and P235;
// P221 and P322 have none), a successor already in the row only once. The statement lists keep
// the deleted items, so label files that ticked them open unchanged.

#include "hazard_rules/Classes_Listes_Dangers.h"

#include <array>
#include <string_view>

namespace {

struct LigneTable {
    std::string_view code;
    std::string_view elements;
};

constexpr std::array<LigneTable, 94> kTable = {{
    // Annex I 2.1, table 2.1.2: explosives
    {"Unst. Expl.", "sgh1|D|H200|P201|P202|P280|P372|P373|P380|P401|P501"},
    {"Expl. 1.1", "sgh1|D|H201|P210|P230|P240|P250|P280|P370+P372+P380+P373|P401|P501"},
    {"Expl. 1.2", "sgh1|D|H202|P210|P230|P240|P250|P280|P370+P372+P380+P373|P401|P501"},
    {"Expl. 1.3", "sgh1|D|H203|P210|P230|P240|P250|P280|P370+P372+P380+P373|P401|P501"},
    {"Expl. 1.4", "sgh1|A|H204|P210|P240|P250|P280|P370+P372+P380+P373|P401|P501"},
    {"Expl. 1.5", "D|H205|P210|P230|P240|P250|P280|P370+P372+P380+P373|P401|P501"},
    {"Expl. 1.6", "N||"},
    // 2.2, table 2.2.3: flammable gases
    {"Flam. Gas 1", "sgh2|D|H220|P210|P377|P381|P403"},
    {"Flam. Gas 2", "A|H221|P210|P377|P381|P403"},
    // 2.3, table 2.3.2: flammable aerosols
    {"Flam. Aerosol 1", "sgh2|D|H222|P210|P211|P251|P410+P412"},
    {"Flam. Aerosol 2", "sgh2|A|H223|P210|P211|P251|P410+P412"},
    // 2.4, table 2.4.2: oxidising gases
    {"Ox. Gas 1", "sgh3|D|H270|P220|P244|P370+P376|P403"},
    // 2.5, table 2.5.2: gases under pressure
    {"Press. Gas 1", "sgh4|A|H280|P410+P403"},
    {"Press. Gas 2", "sgh4|A|H280|P410+P403"},
    {"Press. Gas 3", "sgh4|A|H281|P282|P336|P315|P403"},
    {"Press. Gas 4", "sgh4|A|H280|P410+P403"},
    // 2.6, table 2.6.2: flammable liquids
    {"Flam. Liq. 1", "sgh2|D|H224|P210|P233|P240|P241|P242|P243|P280|P303+P361+P353|P370+P378|P403+P235|P501"},
    {"Flam. Liq. 2", "sgh2|D|H225|P210|P233|P240|P241|P242|P243|P280|P303+P361+P353|P370+P378|P403+P235|P501"},
    {"Flam. Liq. 3", "sgh2|A|H226|P210|P233|P240|P241|P242|P243|P280|P303+P361+P353|P370+P378|P403+P235|P501"},
    // 2.7, table 2.7.3: flammable solids
    {"Flam. Sol. 1", "sgh2|D|H228|P210|P240|P241|P280|P370+P378"},
    {"Flam. Sol. 2", "sgh2|A|H228|P210|P240|P241|P280|P370+P378"},
    // 2.8, table 2.8.1: self-reactive substances and mixtures
    {"Self-react. A", "sgh1|D|H240|P210|P220|P234|P280|P370+P378|P370+P380+P375|P403+P235|P411|P420|P501"},
    {"Self-react. B", "sgh1|sgh2|D|H241|P210|P220|P234|P280|P370+P378|P370+P380+P375|P403+P235|P411|P420|P501"},
    {"Self-react. C", "sgh2|D|H242|P210|P220|P234|P280|P370+P378|P403+P235|P411|P420|P501"},
    {"Self-react. D", "sgh2|D|H242|P210|P220|P234|P280|P370+P378|P403+P235|P411|P420|P501"},
    {"Self-react. E", "sgh2|A|H242|P210|P220|P234|P280|P370+P378|P403+P235|P411|P420|P501"},
    {"Self-react. F", "sgh2|A|H242|P210|P220|P234|P280|P370+P378|P403+P235|P411|P420|P501"},
    {"Self-react. G", "|||"},
    // 2.9, 2.10: pyrophoric liquids and solids
    {"Pyr. Liq. 1", "sgh2|D|H250|P210|P222|P280|P302+P334|P370+P378|P231"},
    {"Pyr. Sol. 1", "sgh2|D|H250|P210|P222|P280|P302+P335+P334|P370+P378|P231"},
    // 2.11, table 2.11.2: self-heating substances and mixtures
    {"Self-heat. 1", "sgh2|D|H251|P235|P410|P280|P407|P413|P420"},
    {"Self-heat. 2", "sgh2|A|H252|P235|P410|P280|P407|P413|P420"},
    // 2.12, table 2.12.2: substances which in contact with water emit flammable gases
    {"Water-react. 1", "sgh2|D|H260|P223|P231+P232|P280|P302+P335+P334|P370+P378|P402+P404|P501"},
    {"Water-react. 2", "sgh2|D|H261|P223|P231+P232|P280|P302+P335+P334|P370+P378|P402+P404|P501"},
    {"Water-react. 3", "sgh2|A|H261|P231+P232|P280|P370+P378|P402+P404|P501"},
    // 2.13, 2.14: oxidising liquids and solids
    {"Ox. Liq. 1", "sgh3|D|H271|P210|P220|P280|P283|P306+P360|P371+P380+P375|P370+P378|P501"},
    {"Ox. Liq. 2", "sgh3|D|H272|P210|P220|P280|P370+P378|P501"},
    {"Ox. Liq. 3", "sgh3|A|H272|P210|P220|P280|P370+P378|P501"},
    {"Ox. Sol. 1", "sgh3|D|H271|P210|P220|P280|P283|P306+P360|P371+P380+P375|P370+P378|P501"},
    {"Ox. Sol. 2", "sgh3|D|H272|P210|P220|P280|P370+P378|P501"},
    {"Ox. Sol. 3", "sgh3|A|H272|P210|P220|P280|P370+P378|P501"},
    // 2.15, table 2.15.1: organic peroxides
    {"Ox. Perox. A", "sgh1|D|H240|P210|P220|P234|P280|P411|P235|P410|P420|P501"},
    {"Ox. Perox. B", "sgh1|sgh2|D|H241|P210|P220|P234|P280|P411|P235|P410|P420|P501"},
    {"Ox. Perox. C", "sgh2|D|H242|P210|P220|P234|P280|P411|P235|P410|P420|P501"},
    {"Ox. Perox. D", "sgh2|D|H242|P210|P220|P234|P280|P411|P235|P410|P420|P501"},
    {"Ox. Perox. E", "sgh2|A|H242|P210|P220|P234|P280|P411|P235|P410|P420|P501"},
    {"Ox. Perox. F", "sgh2|A|H242|P210|P220|P234|P280|P411|P235|P410|P420|P501"},
    {"Ox. Perox. G", "|||"},
    // 2.16, table 2.16.2: corrosive to metals
    {"Met. Corr. 1", "sgh5|A|H290|P234|P390|P406"},
    // 3.1, table 3.1.3: acute toxicity
    {"Acute Tox. 1 (Oral)", "sgh6|D|H300|P264|P270|P301+P310|P321|P330|P405|P501"},
    {"Acute Tox. 2 (Oral)", "sgh6|D|H300|P264|P270|P301+P310|P321|P330|P405|P501"},
    {"Acute Tox. 3 (Oral)", "sgh6|D|H301|P264|P270|P301+P310|P321|P330|P405|P501"},
    {"Acute Tox. 4 (Oral)", "sgh7|A|H302|P264|P270|P301+P312|P330|P501"},
    {"Acute Tox. 1 (Dermal)", "sgh6|D|H310|P262|P264|P270|P280|P302+P352|P310|P361|P363|P405|P501"},
    {"Acute Tox. 2 (Dermal)", "sgh6|D|H310|P262|P264|P270|P280|P302+P352|P310|P361|P363|P405|P501"},
    {"Acute Tox. 3 (Dermal)", "sgh6|D|H311|P280|P302+P352|P312|P361|P363|P405|P501"},
    {"Acute Tox. 4 (Dermal)", "sgh7|A|H312|P280|P302+P352|P312|P363|P501"},
    {"Acute Tox. 1 (Inhalation)", "sgh6|D|H330|P260|P271|P284|P304+P340|P310|P320|P403+P233|P405|P501"},
    {"Acute Tox. 2 (Inhalation)", "sgh6|D|H330|P260|P271|P284|P304+P340|P310|P320|P403+P233|P405|P501"},
    {"Acute Tox. 3 (Inhalation)", "sgh6|D|H331|P261|P271|P304+P340|P311|P321|P403+P233|P405|P501"},
    {"Acute Tox. 4 (Inhalation)", "sgh7|A|H332|P261|P271|P304+P340|P312"},
    // 3.2, table 3.2.5: skin corrosion / irritation
    {"Skin Corr. 1A", "sgh5|D|H314|P260|P264|P280|P301+P330+P331|P303+P361+P353|P363|P304+P340|P310|P321|P305+P351+P338|P405|P501"},
    {"Skin Corr. 1B", "sgh5|D|H314|P260|P264|P280|P301+P330+P331|P303+P361+P353|P363|P304+P340|P310|P321|P305+P351+P338|P405|P501"},
    {"Skin Corr. 1C", "sgh5|D|H314|P260|P264|P280|P301+P330+P331|P303+P361+P353|P363|P304+P340|P310|P321|P305+P351+P338|P405|P501"},
    {"Skin Irrit. 2", "sgh7|A|H315|P264|P280|P302+P352|P321|P332+P313|P362"},
    // 3.3, table 3.3.5: serious eye damage / eye irritation
    {"Eye Dam. 1", "sgh5|D|H318|P280|P305+P351+P338|P310"},
    {"Eye Irrit. 2", "sgh7|A|H319|P264|P280|P305+P351+P338|P337+P313"},
    // 3.4, table 3.4.5: respiratory and skin sensitisation
    {"Resp. Sens. 1", "sgh8|D|H334|P261|P284|P304+P340|P342+P311|P501"},
    {"Skin Sens. 1", "sgh7|A|H317|P261|P272|P280|P302+P352|P333+P313|P321|P363|P501"},
    // 3.5, table 3.5.2: germ cell mutagenicity
    {"Muta. 1A", "sgh8|D|H340|P201|P202|P280|P308+P313|P405|P501"},
    {"Muta. 1B", "sgh8|D|H340|P201|P202|P280|P308+P313|P405|P501"},
    {"Muta. 2", "sgh8|A|H341|P201|P202|P280|P308+P313|P405|P501"},
    // 3.6, table 3.6.3: carcinogenicity
    {"Carc. 1A", "sgh8|D|H350|P201|P202|P280|P308+P313|P405|P501"},
    {"Carc. 1B", "sgh8|D|H350|P201|P202|P280|P308+P313|P405|P501"},
    {"Carc. 2", "sgh8|A|H351|P201|P202|P280|P308+P313|P405|P501"},
    // 3.7, table 3.7.5: reproductive toxicity
    {"Repr. 1A", "sgh8|D|H360|P201|P202|P280|P308+P313|P405|P501"},
    {"Repr. 1B", "sgh8|D|H360|P201|P202|P280|P308+P313|P405|P501"},
    {"Repr. 2", "sgh8|A|H361|P201|P202|P280|P308+P313|P405|P501"},
    {"Lact.", "H362|P201|P260|P263|P264|P270|P308+P313"},
    // 3.8, table 3.8.3: specific target organ toxicity, single exposure
    {"STOT SE 1", "sgh8|D|H370|P260|P264|P270|P308+P311|P321|P405|P501"},
    {"STOT SE 2", "sgh8|A|H371|P260|P264|P270|P308+P311|P405|P501"},
    {"STOT SE 3 - Resp. Irrit.", "sgh7|A|H335|P261|P271|P304+P340|P312|P403+P233|P405|P501"},
    {"STOT SE 3 - Somnol.", "sgh7|A|H336|P261|P271|P304+P340|P312|P403+P233|P405|P501"},
    // 3.9, table 3.9.4: specific target organ toxicity, repeated exposure
    {"STOT RE 1", "sgh8|D|H372|P260|P264|P270|P314|P501"},
    {"STOT RE 2", "sgh8|A|H373|P260|P314|P501"},
    // 3.10, table 3.10.2: aspiration hazard
    {"Asp. Tox. 1", "sgh8|D|H304|P301+P310|P331|P405|P501"},
    // 4.1, tables 4.1.4 and 4.1.5: hazardous to the aquatic environment (categories Acute 2
    // and 3 are those of the UN GHS, which CLP does not adopt: no pictogram, no signal word)
    {"Aquatic Acute 1", "sgh9|A|H400|P273|P391|P501"},
    {"Aquatic Acute 2", "H401|P273|P391|P501"},
    {"Aquatic Acute 3", "H402|P273|P391|P501"},
    {"Aquatic Chronic 1", "sgh9|A|H410|P273|P391|P501"},
    {"Aquatic Chronic 2", "sgh9|H411|P273|P391|P501"},
    {"Aquatic Chronic 3", "H412|P273|P501"},
    {"Aquatic Chronic 4", "H413|P273|P501"},
    // 5.1, table 5.1: hazardous to the ozone layer
    {"Ozone", "sgh7|A|H420|P502"},
}};

QStringList Decouper(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).split(u'|');
}

}  // namespace

int Nombre_Classes() { return int(kTable.size()); }

QString Code_Classe(int index) {
    if (index < 0 || index >= int(kTable.size())) return QString();
    const auto& c = kTable[size_t(index)].code;
    return QString::fromUtf8(c.data(), qsizetype(c.size()));
}

int Index_Classe(const QString& code) {
    const QByteArray u = code.toUtf8();
    const std::string_view v(u.constData(), size_t(u.size()));
    for (size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].code == v) return int(i);
    return -1;
}

EntreeClasse Ligne_Classe(int index) {
    if (index < 0 || index >= int(kTable.size())) return EntreeClasse{QStringLiteral("-1"), QStringLiteral("N"), QString(), QString()};
    // The rows are split once: the rules look rows up many times in every tick of the tree.
    static const std::array<EntreeClasse, kTable.size()> lignes = [] {
        std::array<EntreeClasse, kTable.size()> l;
        for (size_t i = 0; i < kTable.size(); ++i) l[i] = Decouper(kTable[i].elements);
        return l;
    }();
    return lignes[size_t(index)];
}
