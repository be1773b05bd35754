#pragma once
// A plain hash of a short text for the program's own tables of texts looked up by the hundred
// thousand (the sections of an INI file, the repeated values of a table), where Qt's seeded
// string hash costs more than the look-up: FNV-1a over the UTF-16 units, one multiplication a
// character, then mixed so that the low bits a table uses depend on every character.

#include <QStringView>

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
