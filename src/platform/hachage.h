#pragma once
// A plain hash of a short text, and the equality of two short texts (as they are, or without
// letter case), for the program's own
// tables of texts looked up by the hundred thousand (the sections of an INI file, the repeated
// values of a table), where Qt's seeded string hash costs more than the look-up: FNV-1a over
// the UTF-16 units, one multiplication a character, then mixed so that the low bits a table
// uses depend on every character.

#include <QStringView>

#include <cstring>

inline quint64 Hacher_Texte(QStringView texte, quint64 graine = 0) noexcept {
    quint64 h = 14695981039346656037ull ^ graine;
    for (const QChar c : texte) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    h ^= h >> 32;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return h;
}

// Two short texts equal, compared in place, four characters at a time: a call to memcmp costs
// more than the few characters of a key or of a table's value.
inline bool Textes_Egaux(QStringView a, QStringView b) noexcept {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 u, v;
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        if (u != v) return false;
    }
    for (; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// A-Z made small, any other character left as it is.
constexpr char16_t Plier_Ascii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Two names equal without regard to letter case, as the profile functions compare the names of
// sections and keys: ASCII letters compared in place, any other character (the letters of
// Windows-1252: "É", "Œ", "Š", "Ÿ"...) by its Unicode case folding.
inline bool Textes_Egaux_Sans_Casse(QStringView a, QStringView b) noexcept {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] == y[i]) continue;
        if (x[i] >= 0x80 || y[i] >= 0x80) return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
        if (Plier_Ascii(x[i]) != Plier_Ascii(y[i])) return false;
    }
    return true;
}
