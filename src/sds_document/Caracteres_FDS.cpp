#include "sds_document/Caracteres_FDS.h"

#include "platform/cp1252.h"

namespace {
// French names of the Greek letters, U+03B1 (alpha) to U+03C9 (omega), final sigma included.
const char* const kMinuscules[25] = {"alpha", "bêta",  "gamma",   "delta", "epsilon", "zêta",  "êta",
                                     "thêta", "iota",  "kappa",   "lambda", "mu",     "nu",    "xi",
                                     "omicron", "pi",  "rhô",     "sigma", "sigma",   "tau",   "upsilon",
                                     "phi",   "chi",   "psi",     "oméga"};

QString nomGrec(char16_t u) {
    // Capitals U+0391..U+03A9 (U+03A2 is unassigned) share the order of the small letters.
    const bool capitale = u >= 0x0391 && u <= 0x03A9 && u != 0x03A2;
    const int i = capitale ? u - 0x0391 : (u >= 0x03B1 && u <= 0x03C9 ? u - 0x03B1 : -1);
    if (i < 0) return QString();
    QString nom = QString::fromUtf8(kMinuscules[i]);
    if (capitale) nom[0] = nom[0].toUpper();
    return nom;
}
}  // namespace

QString Texte_Ecrivible_FDS(const QString& texte) {
    bool simple = true;
    for (const QChar ch : texte)
        if (ch.unicode() >= 0x370) {
            simple = false;
            break;
        }
    if (simple) return texte;
    QString r;
    r.reserve(texte.size() + 16);
    for (const QChar ch : texte) {
        const char16_t u = ch.unicode();
        if (u == 0x2264) r += QStringLiteral("<=");
        else if (u == 0x2265) r += QStringLiteral(">=");
        else if (u == 0x03BC) r += QChar(0x00B5);  // mu: the micro sign the fonts have ("µg/m3")
        else if (const QString nom = nomGrec(u); !nom.isEmpty() && AscCp1252(ch) < 0) r += nom;
        else r += ch;
    }
    return r;
}
