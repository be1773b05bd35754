/*
 * Looks up codes, captions, tool tips and picture files in constant tables, and applies a palette
 * click or a deletion to the label. A click stores the code in `Pictogrammes`, lets the precedence
 * rules change that shared array, then brings the rows and captions of the label object into line
 * with what is left. The system shown, read from `Systeme_SGH`, selects both the palette and the
 * half of `Pictogrammes` that the six rows stand for.
 */
#include "hazard_rules/SGH_Interface.h"

#include "document/Etat.h"
#include "hazard_rules/Arbre_Classes.h"
#include "hazard_rules/Priorite_Pictogrammes.h"
#include "platform/dossiers.h"

#include <array>

namespace {

struct EntreePalette {
    const char* code;
    const char* libelle;   // caption under the pictogram
    const char* infobulle;
};

// GHS pictograms GHS01..GHS09 (CLP Annex V).
constexpr std::array<EntreePalette, 9> kPaletteSGH = {{
    {"SGH1", "Explosif", "SGH01"},
    {"SGH2", "Inflammable", "SGH02"},
    {"SGH3", "Comburant", "SGH03"},
    {"SGH4", "Gaz sous pression", "SGH04"},
    {"SGH5", "Corrosif", "SGH05"},
    {"SGH6", "Toxicité aiguë", "SGH06"},
    {"SGH7", "Irritant", "SGH07"},
    {"SGH8", "Toxicité", "SGH08"},
    {"SGH9", "Polluant", "SGH09"},
}};

// Danger symbols of Directive 67/548/EEC Annex II, with the ionising-radiation and
// biohazard signs.
constexpr std::array<EntreePalette, 12> kPaletteEU = {{
    {"e", "E - Explosif", "E - Explosif"},
    {"o", "O - Comburant", "O - Comburant"},
    {"f+", "F+ - Extrêmement inflammable", "F+ - Extrêmement inflammable"},
    {"f", "F -  Facilement inflammable", "F -  Facilement inflammable"},
    {"t+", "T+ - Trés toxique", "T+ - Trés toxique"},
    {"t", "T - Toxique", "T - Toxique"},
    {"xn", "Xn - Nocif", "Xn - Nocif"},
    {"c", "C - Corrosif", "C - Corrosif"},
    {"xi", "Xi - Irritant", "Xi - Irritant"},
    {"n", "N - Dangereux pour l'environnement", "N - Dangereux pour l'environnement"},
    {"io", "Radiations ionisantes", "Radiations ionisantes"},
    {"bi", "Risque biologique", "Risque biologique"},
}};

struct FichierCode {
    const char* code;
    const char* fichier;
};

// Keys must stay in lower case, because `Fichier_Pictogramme` lowers the code it is given before
// comparing. The order here is free, unlike that of the two palettes, whose index is the picture
// number.
constexpr std::array<FichierCode, 21> kFichiers = {{
    {"sgh1", "explos.jpg"}, {"sgh2", "flamme.jpg"}, {"sgh3", "rondflam.jpg"},
    {"sgh4", "bottle.jpg"}, {"sgh5", "acid.jpg"}, {"sgh6", "skull.jpg"},
    {"sgh7", "exclam.jpg"}, {"sgh8", "silhouete.jpg"}, {"sgh9", "pollu.jpg"},
    {"e", "CE_Explosif.jpg"}, {"o", "CE_Comburant.jpg"}, {"f", "CE_FacInflammable.jpg"},
    {"f+", "CE_ExtInflammable.jpg"}, {"t", "CE_Toxique.jpg"}, {"t+", "CE_TresToxique.jpg"},
    {"xn", "CE_Nocif.jpg"}, {"c", "CE_Corrosif.jpg"}, {"xi", "CE_Irritant.jpg"},
    {"n", "CE_Environnement.jpg"}, {"io", "CE_RadiationsIonisantes.gif"}, {"bi", "CE_RisqueBiologique.gif"},
}};

// The single bounds check for both palettes: a picture number outside the chosen one gives null,
// which the callers turn into an empty string or a refusal to place. Number 10 is valid for the EU
// palette but not for the GHS one.
const EntreePalette* Entree(int n, bool sgh) {
    if (sgh) return (n >= 0 && n < int(kPaletteSGH.size())) ? &kPaletteSGH[size_t(n)] : nullptr;
    return (n >= 0 && n < int(kPaletteEU.size())) ? &kPaletteEU[size_t(n)] : nullptr;
}

}  // namespace

QString Systeme_Normalise(const QString& valeur) {
    return valeur == QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1");
}

// The result also serves as a factor: 6 times it is the first place of the system shown, 0 or 6.
int Rang_Systeme() { return Systeme_SGH == QStringLiteral("0") ? 0 : 1; }

int Taille_Palette(bool sgh) { return sgh ? int(kPaletteSGH.size()) : int(kPaletteEU.size()); }

QString Code_Palette(int n, bool sgh) {
    const EntreePalette* e = Entree(n, sgh);
    return e ? QString::fromUtf8(e->code) : QString();
}

QString Libelle_Palette(int n, bool sgh) {
    const EntreePalette* e = Entree(n, sgh);
    return e ? QString::fromUtf8(e->libelle) : QString();
}

QString Infobulle_Palette(int n, bool sgh) {
    const EntreePalette* e = Entree(n, sgh);
    return e ? QString::fromUtf8(e->infobulle) : QString();
}

QString Fichier_Pictogramme(const QString& code) {
    const QByteArray c = code.toLower().toUtf8();
    // No separator is added before the folder name, so the program path has to end with one.
    for (const auto& f : kFichiers)
        if (c == f.code) return Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/") + QString::fromLatin1(f.fichier);
    return QString();
}

void Placer_Pictogramme_Palette(EtiquetteClasses& e, int n) { Placer_Pictogramme_Palette(e, n, Rang_Systeme() == 1); }

void Placer_Pictogramme_Palette(EtiquetteClasses& e, int n, bool sgh) {
    // A GHS pictogram in an EU place (or the reverse) would be shown and printed as the
    // symbol of that place's palette: a wrong symbol on the label.
    Q_ASSERT_X(sgh == (Rang_Systeme() == 1), "Placer_Pictogramme_Palette", "a pictogram of the system not shown");
    // Repeats the asserted condition because Q_ASSERT_X does nothing in a release build, and also
    // refuses a picture number outside the palette. Nothing has been changed at this point.
    if (sgh != (Rang_Systeme() == 1) || !Entree(n, sgh)) return;
    int r = e.rangeeChoisie();
    // Without a valid chosen row the pictogram goes into the first one.
    if (r < 0 || r > 5) r = 0;
    const int place = 6 * Rang_Systeme() + r;
    // The code must be stored before the precedence rules run: they read it from this place,
    // compare it with the other five, and empty the place when the new pictogram is refused. The
    // test that follows therefore reads the place again instead of relying on `n`.
    Pictogrammes[size_t(place)] = Code_Palette(n, sgh);
    PrioritePictogrammes(place, Contexte_Priorite(e));
    if (!Pictogrammes[size_t(place)].isEmpty()) {
        e.afficherRangee(r, Fichier_Pictogramme(Pictogrammes[size_t(place)]));
        e.fixerLibellePicto(place, Libelle_Palette(n, sgh));
    } else {
        e.afficherRangee(r, QString());
        e.fixerLibellePicto(place, QString());
    }
    // The precedence rules may have emptied other places of the system: their rows show
    // nothing any more.
    for (int k = 0; k < 6; ++k) {
        const int autre = 6 * Rang_Systeme() + k;
        // Only rows that still show a picture while their place is empty need clearing; row `r`
        // was settled above.
        if (k != r && Pictogrammes[size_t(autre)].isEmpty() && e.rangeeAfficheImage(k)) {
            e.afficherRangee(k, QString());
            e.fixerLibellePicto(autre, QString());
        }
    }
    e.rafraichir();
    // The next free row after r, going round; r itself is the last one tried.
    for (int j = r + 1; j <= r + 6; ++j) {
        // From row 4 the rows tried are 5, 0, 1, 2, 3, 4. Row `r` itself is free only when the new
        // pictogram was refused, and if all six rows show a picture the choice does not move.
        const int k = j <= 5 ? j : j - 6;
        if (!e.rangeeAfficheImage(k)) {
            e.choisirRangee(k);
            break;
        }
    }
}

void Vider_Place_Pictogramme(EtiquetteClasses& e, int place) {
    if (place < 0 || place > 11) return;
    // Both systems share the six rows, so places 2 and 8 both lead to row 2. Choosing the emptied
    // row lets the next palette click fill it.
    e.choisirRangee(place % 6);
    e.afficherRangee(place % 6, QString());
    e.fixerLibellePicto(place, QString());
    Pictogrammes[size_t(place)].clear();
    e.rafraichir();
}
