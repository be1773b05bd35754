#include "sds_document/Picto_TMD.h"

#include "platform/dossiers.h"

#include <array>

namespace {
// Label codes of the ADR/IMDG danger labels and the picture key each selects. The keys
// 2-1-1, 2-2-1, 3-0-1, 4-3-1, 5-2-1, 7B and 7C (label variants) have pictures but no code.
// "P", "PP" and "*" (marine pollutant) share the environment mark "10".
struct CodeTMD {
    const char* code;
    const char* cle;
};
constexpr std::array<CodeTMD, 28> kCodes{{
    {"1", "1-0-0"},   {"1.1", "1-1-0"}, {"1.2", "1-2-0"}, {"1.3", "1-3-0"}, {"1.4", "1-4-0"},
    {"1.5", "1-5-0"}, {"1.6", "1-6-0"}, {"2.1", "2-1-0"}, {"2.2", "2-2-0"}, {"2.3", "2-3-0"},
    {"3", "3-0-0"},   {"4.1", "4-1-0"}, {"4.2", "4-2-0"}, {"4.3", "4-3-0"}, {"5.1", "5-1-0"},
    {"5.2", "5-2-0"}, {"6.1", "6-1-0"}, {"6.2", "6-2-0"}, {"7X", "7A"},   {"7E", "7E"},
    {"8", "8-0-0"},   {"9", "9-0-0"},   {"10", "10"},     {"P", "10"},    {"PP", "10"},
    {"*", "10"},      {"11", "11"},     {"", ""},
}};
}  // namespace

QString Fichier_Picto_TMD(const QString& code) {
    if (code.isEmpty()) return QString();
    for (const CodeTMD& c : kCodes) {
        if (*c.code == '\0') break;
        if (code == QLatin1String(c.code))
            return Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/TMD_") + QLatin1String(c.cle) + QStringLiteral(".jpg");
    }
    return QString();
}

namespace {
// The codes of a labels text: pieces between blanks, "+" and, when `barre`, "/".
QStringList Codes_Etiquettes(const QString& texte, bool barre) {
    QStringList l;
    QString courant;
    for (const QChar ch : texte) {
        if (ch == u'+' || ch.isSpace() || (barre && ch == u'/')) {
            if (!courant.isEmpty()) l << courant;
            courant.clear();
        } else {
            courant += ch;
        }
    }
    if (!courant.isEmpty()) l << courant;
    return l;
}
}  // namespace

// "+" and blanks both separate road labels, mixed too ("3+6.1 8" is three labels).
QStringList Etiquettes_Route_TMD(const QString& route) { return Codes_Etiquettes(route, false); }

QStringList Etiquettes_Mer_Seules_TMD(const QString& route, const QString& mer) {
    const QStringList routiers = Etiquettes_Route_TMD(route);
    QStringList l;
    for (const QString& code : Codes_Etiquettes(mer, true))
        if (!routiers.contains(code)) l << code;
    return l;
}
