#pragma once
// A folder whose absolute path has the length asked, near the system's limit on a path: a file
// whose path passes that limit can be neither made nor renamed to, by the administrator either
// (the error is the path's length, not a permission).

#include <QDir>
#include <QString>

#include <algorithm>

// The longest path, in bytes, that the system takes (PATH_MAX counts the ending zero).
inline constexpr int kCheminMax = 4095;

// The folder `base` + "/" + names of at most 200 bytes (ASCII: one byte a character) whose
// path, without a final "/", is `longueur` bytes long; made. `base` must be at least 2 bytes
// shorter.
inline QString dossierDeLongueur(const QString& base, int longueur) {
    QString p = base;
    while (longueur - p.size() > 201) p += u'/' + QString(200, u'd');
    p += u'/' + QString(longueur - p.size() - 1, u'e');
    QDir().mkpath(p);
    return p;
}
