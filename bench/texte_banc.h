#pragma once
// Text and folder shared by the benchmarks that write PDF documents.
#include <QString>
#include <QTemporaryDir>

// Folder of the files written, removed at the end of the program.
inline QTemporaryDir& Dossier_Banc() {
    static QTemporaryDir d;
    return d;
}

// A French paragraph of at least `longueur` characters, different for each n: accents,
// ligatures, parentheses, the euro sign, units.
inline QString Paragraphe_Banc(int n, int longueur = 500) {
    static const char* const mots[] = {"Conserver", "le", "récipient", "bien", "fermé", "dans", "un", "endroit", "frais",
                                       "et", "sec", "à", "l'écart", "des", "sources", "d'ignition", "Éviter", "tout",
                                       "contact", "avec", "la", "peau", "les", "yeux", "porter", "des", "gants",
                                       "appropriés", "(nitrile)", "œil", "coût", "10", "€", "mg/m3"};
    constexpr int nombre = sizeof(mots) / sizeof(mots[0]);
    QString t;
    for (int i = 0; t.size() < longueur; ++i) t += QString::fromUtf8(mots[(i * 7 + n * 3) % nombre]) + QLatin1Char(' ');
    return t.trimmed();
}
