/*
 * Keeps the table of hazard classes with their French descriptions and H codes and the table of
 * EUH entries, and converts between these and the one-line classification text. A text in older
 * notation is first rewritten by Normaliser_Classes_SGH, because the other functions compare codes
 * exactly and would take an old spelling for an unknown one. Elements_Classes_SGH then cuts the
 * text into pieces, and Composer_Classes_SGH builds the new text from the chosen codes and the
 * pieces of the previous text that neither table knows. Only the overload without argument touches
 * the shared Classe_SGH_Courante; the other functions work on their arguments and the constant
 * tables.
 */
#include "hazard_rules/Classes_SGH.h"

#include "document/Outils_Texte.h"
#include "hazard_rules/Listes_Codes.h"
#include "platform/cp1252.h"

#include <array>
#include <string_view>

// Starts out empty and holds one classification at a time, so a caller has to copy the result out
// before the text of another substance is put in.
QString Classe_SGH_Courante;

namespace {

// One row of the class table. The views point at string literals, which live as long as the
// program, so the table can be constexpr and owns no text.
struct DescriptionClasse {
    // The key, matched whole and with its letter case. It must be spelled as in the class table,
    // or Libelle_Classe_SGH returns an empty text for that class.
    std::string_view code;
    // Not unique: both "STOT SE 3" codes share one description and differ in the label only by
    // H335 and H336. A class therefore has to be looked up by code, never by description.
    std::string_view description;
    std::string_view mention;   // "" for the categories without hazard statement
};

// The hazard classes and categories of CLP (Regulation (EC) No 1272/2008) with a French
// description (the hazard class names of its French text) and the hazard statement of each
// category (Annex I labelling tables), keyed by the codes of the class table.
constexpr std::array<DescriptionClasse, 94> kClasses = {{
    {"Unst. Expl.", "Explosible instable", "H200"},
    {"Expl. 1.1", "Explosible - Division 1.1", "H201"},
    {"Expl. 1.2", "Explosible - Division 1.2", "H202"},
    {"Expl. 1.3", "Explosible - Division 1.3", "H203"},
    {"Expl. 1.4", "Explosible - Division 1.4", "H204"},
    {"Expl. 1.5", "Explosible - Division 1.5", "H205"},
    {"Expl. 1.6", "Explosible - Division 1.6 - pas de mention de danger", ""},
    {"Flam. Gas 1", "Gaz Inflammable - Catégorie 1", "H220"},
    {"Flam. Gas 2", "Gaz Inflammable - Catégorie 2", "H221"},
    {"Flam. Aerosol 1", "Aérosol inflammable - Catégorie 1", "H222"},
    {"Flam. Aerosol 2", "Aérosol inflammable - Catégorie 2", "H223"},
    {"Ox. Gas 1", "Gaz comburant - Catégorie 1", "H270"},
    {"Press. Gas 1", "Gaz sous pression - Gaz comprimé", "H280"},
    {"Press. Gas 2", "Gaz sous pression - Gaz liquéfié", "H280"},
    {"Press. Gas 3", "Gaz sous pression - Gaz liquéfié réfrigéré", "H281"},
    {"Press. Gas 4", "Gaz sous pression - Gaz dissous", "H280"},
    {"Flam. Liq. 1", "Liquide inflammable - Catégorie 1", "H224"},
    {"Flam. Liq. 2", "Liquide inflammable - Catégorie 2", "H225"},
    {"Flam. Liq. 3", "Liquide inflammable - Catégorie 3", "H226"},
    {"Flam. Sol. 1", "Matière solide inflammable - Catégorie 1", "H228"},
    {"Flam. Sol. 2", "Matière solide inflammable - Catégorie 2", "H228"},
    {"Self-react. A", "Substance autoréactive ou mélange autoréactif - Type A", "H240"},
    {"Self-react. B", "Substance autoréactive ou mélange autoréactif - Type B", "H241"},
    {"Self-react. C", "Substance autoréactive ou mélange autoréactif - Type C", "H242"},
    {"Self-react. D", "Substance autoréactive ou mélange autoréactif - Type D", "H242"},
    {"Self-react. E", "Substance autoréactive ou mélange autoréactif - Type E", "H242"},
    {"Self-react. F", "Substance autoréactive ou mélange autoréactif - Type F", "H242"},
    {"Self-react. G", "Substance autoréactive ou mélange autoréactif - Type G - pas de mention de danger", ""},
    {"Pyr. Liq. 1", "Liquide pyrophorique - Catégorie 1", "H250"},
    {"Pyr. Sol. 1", "Matière solide pyrophorique - Catégorie 1", "H250"},
    {"Self-heat. 1", "Substance auto-échauffante ou mélange auto-échauffant - Catégorie 1", "H251"},
    {"Self-heat. 2", "Substance auto-échauffante ou mélange auto-échauffant - Catégorie 2", "H252"},
    {"Water-react. 1", "Substance ou mélange qui, au contact de l'eau, émet des gaz inflammables - Catégorie 1", "H260"},
    {"Water-react. 2", "Substance ou mélange qui, au contact de l'eau, émet des gaz inflammables - Catégorie 2", "H261"},
    {"Water-react. 3", "Substance ou mélange qui, au contact de l'eau, émet des gaz inflammables - Catégorie 3", "H261"},
    {"Ox. Liq. 1", "Liquide comburant - Catégorie 1", "H271"},
    {"Ox. Liq. 2", "Liquide comburant - Catégorie 2", "H272"},
    {"Ox. Liq. 3", "Liquide comburant - Catégorie 3", "H272"},
    {"Ox. Sol. 1", "Matière solide comburante - Catégorie 1", "H271"},
    {"Ox. Sol. 2", "Matière solide comburante - Catégorie 2", "H272"},
    {"Ox. Sol. 3", "Matière solide comburante - Catégorie 3", "H272"},
    {"Ox. Perox. A", "Peroxyde organique - Type A", "H240"},
    {"Ox. Perox. B", "Peroxyde organique - Type B", "H241"},
    {"Ox. Perox. C", "Peroxyde organique - Type C", "H242"},
    {"Ox. Perox. D", "Peroxyde organique - Type D", "H242"},
    {"Ox. Perox. E", "Peroxyde organique - Type E", "H242"},
    {"Ox. Perox. F", "Peroxyde organique - Type F", "H242"},
    {"Ox. Perox. G", "Peroxyde organique - Type G - pas de mention de danger", ""},
    {"Met. Corr. 1", "Substance corrosive ou mélange corrosif pour les métaux - Catégorie 1", "H290"},
    {"Acute Tox. 1 (Oral)", "Toxicité aiguë par voie orale - Catégorie 1", "H300"},
    {"Acute Tox. 2 (Oral)", "Toxicité aiguë par voie orale - Catégorie 2", "H300"},
    {"Acute Tox. 3 (Oral)", "Toxicité aiguë par voie orale - Catégorie 3", "H301"},
    {"Acute Tox. 4 (Oral)", "Toxicité aiguë par voie orale - Catégorie 4", "H302"},
    {"Acute Tox. 1 (Dermal)", "Toxicité aiguë par voie cutanée - Catégorie 1", "H310"},
    {"Acute Tox. 2 (Dermal)", "Toxicité aiguë par voie cutanée - Catégorie 2", "H310"},
    {"Acute Tox. 3 (Dermal)", "Toxicité aiguë par voie cutanée - Catégorie 3", "H311"},
    {"Acute Tox. 4 (Dermal)", "Toxicité aiguë par voie cutanée - Catégorie 4", "H312"},
    {"Acute Tox. 1 (Inhalation)", "Toxicité aiguë par voie inhalation - Catégorie 1", "H330"},
    {"Acute Tox. 2 (Inhalation)", "Toxicité aiguë par voie inhalation - Catégorie 2", "H330"},
    {"Acute Tox. 3 (Inhalation)", "Toxicité aiguë par voie inhalation - Catégorie 3", "H331"},
    {"Acute Tox. 4 (Inhalation)", "Toxicité aiguë par voie inhalation - Catégorie 4", "H332"},
    {"Skin Corr. 1A", "Corrosion cutanée - Catégorie 1A", "H314"},
    {"Skin Corr. 1B", "Corrosion cutanée - Catégorie 1B", "H314"},
    {"Skin Corr. 1C", "Corrosion cutanée - Catégorie 1C", "H314"},
    {"Skin Irrit. 2", "Irritation cutanée - Catégorie 2", "H315"},
    {"Eye Dam. 1", "Lésions oculaires graves - Catégorie 1", "H318"},
    {"Eye Irrit. 2", "Irritation oculaire - Catégorie 2", "H319"},
    {"Resp. Sens. 1", "Sensibilisation respiratoire - Catégorie 1", "H334"},
    {"Skin Sens. 1", "Sensibilisation cutanée - Catégorie 1", "H317"},
    {"Muta. 1A", "Mutagénicité sur les cellules germinales - Catégorie 1A", "H340"},
    {"Muta. 1B", "Mutagénicité sur les cellules germinales - Catégorie 1B", "H340"},
    {"Muta. 2", "Mutagénicité sur les cellules germinales - Catégorie 2", "H341"},
    {"Carc. 1A", "Cancérogénicité - Catégorie 1A", "H350"},
    {"Carc. 1B", "Cancérogénicité - Catégorie 1B", "H350"},
    {"Carc. 2", "Cancérogénicité - Catégorie 2", "H351"},
    {"Repr. 1A", "Toxicité pour la reproduction - Catégorie 1A", "H360"},
    {"Repr. 1B", "Toxicité pour la reproduction - Catégorie 1B", "H360"},
    {"Repr. 2", "Toxicité pour la reproduction - Catégorie 2", "H361"},
    {"Lact.", "Toxicité ayant des effets sur ou via l'allaitement", "H362"},
    {"STOT SE 1", "Toxicité spécifique pour certains organes cibles - Exposition unique - Catégorie 1", "H370"},
    {"STOT SE 2", "Toxicité spécifique pour certains organes cibles - Exposition unique - Catégorie 2", "H371"},
    {"STOT SE 3 - Resp. Irrit.", "Toxicité spécifique pour certains organes cibles - Exposition unique - Catégorie 3", "H335"},
    {"STOT SE 3 - Somnol.", "Toxicité spécifique pour certains organes cibles - Exposition unique - Catégorie 3", "H336"},
    {"STOT RE 1", "Toxicité spécifique pour certains organes cibles - Exposition répétée - Catégorie 1", "H372"},
    {"STOT RE 2", "Toxicité spécifique pour certains organes cibles - Exposition répétée - Catégorie 2", "H373"},
    {"Asp. Tox. 1", "Danger par aspiration - Catégorie 1", "H304"},
    {"Aquatic Acute 1", "Danger pour le milieu aquatique - Toxicité aiguë - Catégorie 1", "H400"},
    {"Aquatic Acute 2", "Danger pour le milieu aquatique - Toxicité aiguë - Catégorie 2", "H401"},
    {"Aquatic Acute 3", "Danger pour le milieu aquatique - Toxicité aiguë - Catégorie 3", "H402"},
    {"Aquatic Chronic 1", "Danger pour le milieu aquatique - Toxicité chronique - Catégorie 1", "H410"},
    {"Aquatic Chronic 2", "Danger pour le milieu aquatique - Toxicité chronique - Catégorie 2", "H411"},
    {"Aquatic Chronic 3", "Danger pour le milieu aquatique - Toxicité chronique - Catégorie 3", "H412"},
    {"Aquatic Chronic 4", "Danger pour le milieu aquatique - Toxicité chronique - Catégorie 4", "H413"},
    {"Ozone", "Danger pour la couche d'ozone", "H420"},
}};

// The supplemental hazard statements of CLP Annex II, as the picker offers them.
constexpr std::array<std::string_view, 26> kTextesEUH = {
    "EUH001 Explosif à l'état sec",
    "EUH006 Danger d'explosion en contact ou sans contact avec l'air",
    "EUH014 Réagit violemment au contact de l'eau",
    "EUH018 Lors de l'utilisation, formation possible de mélange vapeur-air inflammable/explosif",
    "EUH019 Peut former des peroxydes explosifs",
    "EUH029 Au contact de l'eau, dégage des gaz toxiques",
    "EUH031 Au contact d'un acide, dégage un gaz toxique",
    "EUH032 Au contact d'un acide, dégage un gaz très toxique",
    "EUH044 Risque d'explosion si chauffé en ambiance confinée",
    "EUH059 Dangereux pour la couche d’ozone",
    "EUH066 L'exposition répétée peut provoquer dessèchement ou gerçures de la peau",
    "EUH070 Toxique par contact oculaire",
    "EUH071 Corrosif pour les voies respiratoires",
    "EUH201 Contient du plomb. Ne pas utiliser sur les objets susceptibles d’être mâchés ou sucés par des enfants.",
    "EUH201A Attention! Contient du plomb.",
    "EUH202 Cyanoacrylate. Danger. Colle à la peau et aux yeux en quelques secondes. À conserver hors de portée "
    "des enfants.",
    "EUH203 Contient du chrome (VI). Peut déclencher une réaction allergique.",
    "EUH204 Contient des isocyanates. Peut produire une réaction allergique.",
    "EUH205 Contient des composés époxydiques. Peut produire une réaction allergique.",
    "EUH206 Attention! Ne pas utiliser en combinaison avec d’autres produits. Peut libérer des gaz dangereux "
    "(chlore).",
    "EUH207 Attention! Contient du cadmium. Des fumées dangereuses se développent pendant l’utilisation. Voir les "
    "informations fournies par le fabricant. Respectez les consignes de sécurité.",
    "EUH208 Contient <nom de la substance sensibilisante>. Peut produire une réaction allergique.",
    "EUH209 Peut devenir facilement inflammable en cours d’utilisation.",
    "EUH209A Peut devenir inflammable en cours d’utilisation.",
    "EUH210 Fiche de données de sécurité disponible sur demande.",
    "EUH401 Respectez les instructions d’utilisation pour éviter les risques pour la santé humaine et "
    "l’environnement.",
};

// Older notations of the class codes and the codes that replace them, in the order they apply.
struct Reecriture {
    // Searched as a plain substring of the whole classification text, not compared piece by piece,
    // so it must be long enough not to occur inside another code.
    QString ancienne;
    // Has to be a key of kClasses; otherwise Composer_Classes_SGH would treat the rewritten piece
    // as unknown and carry it along whatever is ticked.
    QString nouvelle;
};

// Gives the 21 rewriting pairs: 12 for acute toxicity (three routes by four categories), 6 for the
// subtypes of type D, and 3 single ones.
const std::vector<Reecriture>& Reecritures() {
    // Built by the lambda at the first call and kept until the program ends, so the returned
    // reference stays valid and later calls cost nothing.
    static const std::vector<Reecriture> r = [] {
        std::vector<Reecriture> v;
        // Old and new ending of each exposure route; the part before it, category number included,
        // is the same in both notations.
        const char* voies[][2] = {{" - oral", " (Oral)"}, {" - skin", " (Dermal)"}, {" - inhal.", " (Inhalation)"}};
        for (auto& voie : voies)
            for (int n = 1; n <= 4; ++n) {
                const QString base = QStringLiteral("Acute Tox. ") + QString::number(n);
                // With n = 4 and the second route this gives "Acute Tox. 4 - skin" and "Acute Tox.
                // 4 (Dermal)".
                v.push_back({base + QLatin1String(voie[0]), base + QLatin1String(voie[1])});
            }
        // The subtypes i), ii) and iii) fall together into type D, as the table has a single row
        // for it. The closing bracket belongs to the searched text, so " i)" does not match inside
        // " ii)" and the order of the three does not matter.
        for (const char* classe : {"Self-react. D", "Ox. Perox. D"})
            for (const char* numero : {" i)", " ii)", " iii)"})
                v.push_back({QLatin1String(classe) + QLatin1String(numero), QLatin1String(classe)});
        // The commas are part of one old code. They do not split it, since pieces are separated by
        // ";" only.
        v.push_back({QStringLiteral("Resp. Sens. 1, 1A, 1B"), QStringLiteral("Resp. Sens. 1")});
        v.push_back({QStringLiteral("Skin Sens. 1, 1A, 1B"), QStringLiteral("Skin Sens. 1")});
        v.push_back({QStringLiteral("Ozone 1"), QStringLiteral("Ozone")});
        return v;
    }();
    return r;
}

}  // namespace

// Works on a copy, one pass over the pairs. Different old codes in one text are all converted:
// "Acute Tox. 4 - oral; Ozone 1" becomes "Acute Tox. 4 (Oral); Ozone". A text holding no old
// notation comes back unchanged.
QString Normaliser_Classes_SGH(const QString& texte) {
    QString r = texte;
    for (const auto& rw : Reecritures()) {
        const qsizetype pos = r.indexOf(rw.ancienne);
        // indexOf gives -1 when the old notation is absent, which is no position to replace at.
        // The length replaced is that of the old code, so the text may grow or shrink and whatever
        // follows is kept.
        if (pos >= 0) r.replace(pos, rw.ancienne.size(), rw.nouvelle);
    }
    return r;
}

void Normaliser_Classes_SGH() { Classe_SGH_Courante = Normaliser_Classes_SGH(Classe_SGH_Courante); }

// Walks the table from the top and stops at the matching row. No key is empty, so an empty code
// also runs through to the empty result.
QString Libelle_Classe_SGH(const QString& code) {
    for (const auto& c : kClasses) {
        if (code != Texte_Table(c.code)) continue;
        // Without this case the label would end in a dangling "- ". The descriptions concerned
        // already say "pas de mention de danger".
        if (c.mention.empty()) return Texte_Table(c.description);
        // "Flam. Liq. 2" gives "Liquide inflammable - Catégorie 2", Chr(160), then "- H225".
        // Chr(160) followed by "- H" is also the marker at which Code_Classe_Noeud cuts a node
        // text, so the separator must keep this exact form.
        return Texte_Table(c.description) + Chr(160) + QStringLiteral("- ") + Texte_Table(c.mention);
    }
    return QString();
}

// The list is built anew at each call and has the order of kTextesEUH, so a position in it is also
// the position in the table. The placeholder in the EUH208 entry is passed on as it stands.
QStringList Textes_EUH() {
    QStringList r;
    for (auto t : kTextesEUH) r << Texte_Table(t);
    return r;
}

// Cutting at the blank instead of at a fixed length keeps "EUH201" and "EUH201A" apart. A bare
// code has no blank and comes back whole; a text that begins with a blank gives an empty code.
QString Code_Entree_EUH(const QString& texte) {
    const qsizetype blanc = texte.indexOf(u' ');
    return (blanc < 0 ? texte : texte.left(blanc)).trimmed();
}

// Repeated pieces are kept, and no piece is checked against the tables; both are left to the
// caller.
QStringList Elements_Classes_SGH(const QString& texte) {
    QStringList r;
    for (QString piece : Split_Compact(texte, u';')) {
        // Trimmed before the test for ";" because a blank after the separator would hide it, and
        // again after the cut because one may stand before it: "Ozone ; " becomes "Ozone ;", then
        // "Ozone ", then "Ozone".
        piece = piece.trimmed();
        if (piece.endsWith(u';')) piece.chop(1);
        piece = piece.trimmed();
        if (!piece.isEmpty()) r << piece;
    }
    return r;
}

// With classes "Flam. Liq. 2", euh "EUH066" and avant "Flam. Liq. 3; Note X; Note X", the result
// is "Flam. Liq. 2; EUH066; Note X". The lists classes and euh are taken as given, without check
// or removal of duplicates.
QString Composer_Classes_SGH(const QStringList& classes, const QStringList& euh, const QString& avant) {
    // Collects every code that can be ticked, 94 classes and 26 EUH codes. A piece of avant found
    // here is dropped, because classes and euh alone decide on it; otherwise an unticked class
    // would return from the old text.
    QStringList connus;
    for (const auto& c : kClasses) connus << Texte_Table(c.code);
    for (const auto& t : kTextesEUH) connus << Code_Entree_EUH(Texte_Table(t));
    QStringList r = classes + euh;
    // avant should already be in the current notation: "Ozone 1" is no key, so it would be carried
    // over even with "Ozone" unticked. Testing against r, which grows in the loop, is what keeps a
    // repeated unknown piece from being added twice.
    for (const auto& piece : Elements_Classes_SGH(avant))
        if (!connus.contains(piece) && !r.contains(piece)) r << piece;
    // Elements_Classes_SGH cuts at this separator and trims the blank, so the text can be read
    // back into the same pieces. With nothing ticked and nothing unknown the result is empty.
    return r.join(QStringLiteral("; "));
}
