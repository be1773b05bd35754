#include "sds_document/Caracteres_FDS.h"

#include "platform/cp1252.h"

#include <algorithm>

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
    // Only "≤", "≥" and the Greek letters change: a text without any is shared as it is (the
    // euro sign, typographic quotes and the like are written by the fonts).
    const auto grecOuSigne = [](char16_t u) { return (u >= 0x0391 && u <= 0x03C9) || u == 0x2264 || u == 0x2265; };
    const char16_t* s = reinterpret_cast<const char16_t*>(texte.utf16());
    const qsizetype n = texte.size();
    qsizetype i = std::find_if(s, s + n, grecOuSigne) - s;
    if (i == n) return texte;
    QString r;
    r.reserve(n + 16);
    qsizetype debut = 0;  // the characters from here to i are written as they are
    for (; i < n; ++i) {
        const char16_t u = s[i];
        if (!grecOuSigne(u)) continue;
        QString nom;
        if (u == 0x2264) nom = QStringLiteral("<=");
        else if (u == 0x2265) nom = QStringLiteral(">=");
        else if (u == 0x03BC) nom = QChar(0x00B5);  // mu: the micro sign the fonts have ("µg/m3")
        else if (AscCp1252(QChar(u)) < 0) nom = nomGrec(u);
        if (nom.isEmpty()) continue;
        r.append(QStringView(s + debut, i - debut));
        r += nom;
        debut = i + 1;
    }
    r.append(QStringView(s + debut, n - debut));
    return r;
}
