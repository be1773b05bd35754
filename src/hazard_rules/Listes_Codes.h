#pragma once
// Built-in tables of statement codes written as one text of codes separated by single blanks
// ("R20 R21 R22"): a row then names every code it applies to.

#include <QString>
#include <string_view>

// True when code is one of the blank-separated codes of liste (exact comparison).
inline bool Code_Dans_Liste(std::string_view liste, const QString& code) {
    size_t debut = 0;
    while (debut < liste.size()) {
        size_t fin = liste.find(' ', debut);
        if (fin == std::string_view::npos) fin = liste.size();
        const auto mot = liste.substr(debut, fin - debut);
        if (!mot.empty() && code == QLatin1String(mot.data(), static_cast<qsizetype>(mot.size()))) return true;
        debut = fin + 1;
    }
    return false;
}

inline QString Texte_Table(std::string_view v) {
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}
