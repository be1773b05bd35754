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

#include "entrelace.h"

#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>

#include <string>

// Runs `ecrire` (which writes the file `fichier`) once per round and, in the same round, writes
// the same bytes the way the PDF writer writes its file: a temporary file beside the
// destination, synced and renamed over it (QSaveFile). The figure `nom` is the median of the
// rounds' ratios; returns the bytes of the last run.
template <typename Ecrire>
QByteArray Mesurer_Contre_QFile(benchmark::State& state, const std::string& nom, const QString& fichier, Ecrire ecrire,
                                const std::string& but = {}) {
    const QString copie = Dossier_Banc().filePath(QStringLiteral("qfile.pdf"));
    QByteArray octets;
    banc::Rapports r;
    for (auto _ : state) {
        const double nsEcrire = banc::ns(ecrire);
        state.PauseTiming();
        QFile lu(fichier);
        lu.open(QIODevice::ReadOnly);
        octets = lu.readAll();
        lu.close();
        r.ajouter(nsEcrire, banc::ns([&] {
                      QSaveFile f(copie);
                      f.open(QIODevice::WriteOnly);
                      f.write(octets);
                      f.commit();
                  }));
        state.ResumeTiming();
    }
    state.counters["octets"] = static_cast<double>(octets.size());
    banc::annoncer(state, nom, r, but);
    return octets;
}
