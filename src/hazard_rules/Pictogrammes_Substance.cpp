/*
 * Converts a substance's pictogram list into an array of ticks, one per place, and converts such
 * an array back into a list. Both directions use one table of lower-case codes whose index is the
 * place number, so a code read at a place is written back from that same place. Pieces that match
 * no table entry set no tick and are carried over from the earlier list on writing.
 */
#include "hazard_rules/Pictogrammes_Substance.h"

#include "document/Outils_Texte.h"

#include <QStringList>

namespace {

constexpr const char* kCodesPictos[kPlacesPictoCAS] = {"sgh1", "sgh2", "sgh3", "sgh4", "sgh5", "sgh6", "sgh7",
                                                 "sgh8", "sgh9", "e",    "o",    "f+",   "f",    "t+",
                                                 "t",    "xn",   "c",    "xi",   "n",    "io",   "bi"};

QStringList Pieces(const QString& liste) {
    QStringList r;
    for (const QString& p : Split_Compact(liste, u' ')) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

int Place_Du_Code(const QString& code) {
    const QString c = code.toLower();
    for (int i = 0; i < kPlacesPictoCAS; ++i)
        if (c == QLatin1String(kCodesPictos[i])) return i;
    return -1;
}

}  // namespace

QString Code_Place_PictoCAS(int place) {
    if (place < 0 || place >= kPlacesPictoCAS) return QString();
    return QString::fromLatin1(kCodesPictos[place]);
}

QString Libelle_Place_PictoCAS(int place) {
    const QString code = Code_Place_PictoCAS(place);
    // A GHS code and a one-letter EU code in upper case; a longer EU code capitalised.
    if (place < 9 || code.size() == 1) return code.toUpper();
    // "xn" becomes "Xn" and "f+" becomes "F+"; the empty code of a place past the end stays empty.
    return code.left(1).toUpper() + code.mid(1);
}

std::array<bool, kPlacesPictoCAS> Places_Pictos_CAS(const QString& liste) {
    std::array<bool, kPlacesPictoCAS> r{};
    for (const QString& p : Pieces(liste)) {
        const int place = Place_Du_Code(p);
        if (place >= 0) r[static_cast<size_t>(place)] = true;
    }
    return r;
}

// With places 1 and 15 ticked and "sgh2 ABC ABC" as `avant`, the result is "SGH2 Xn ABC". A known
// code found in `avant` is dropped there, since its tick alone decides whether it stays. The
// duplicate test on unknown pieces respects letter case, so "ABC" and "abc" are both kept.
QString Composer_Pictos_CAS(const std::array<bool, kPlacesPictoCAS>& coches, const QString& avant) {
    QStringList r;
    for (int i = 0; i < kPlacesPictoCAS; ++i)
        if (coches[static_cast<size_t>(i)]) r << Libelle_Place_PictoCAS(i);
    for (const QString& p : Pieces(avant))
        if (Place_Du_Code(p) < 0 && !r.contains(p)) r << p;
    return r.join(u' ');
}
