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

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

// Runs `ecrire` (which writes the file `fichier`) once per iteration and, in the same
// iteration, writes the same bytes with QFile; sets the counters "octets" and "ratio_QFile"
// (time of `ecrire` over time of the plain write) and returns the bytes of the last run.
template <typename Ecrire>
QByteArray Mesurer_Contre_QFile(benchmark::State& state, const QString& fichier, Ecrire ecrire) {
    const QString copie = Dossier_Banc().filePath(QStringLiteral("qfile.pdf"));
    qint64 nsEcrire = 0, nsQFile = 0;
    QByteArray octets;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ecrire();
        nsEcrire += t.nsecsElapsed();
        state.PauseTiming();
        QFile lu(fichier);
        lu.open(QIODevice::ReadOnly);
        octets = lu.readAll();
        lu.close();
        state.ResumeTiming();
        t.restart();
        QFile f(copie);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
        f.close();
        nsQFile += t.nsecsElapsed();
    }
    state.counters["octets"] = static_cast<double>(octets.size());
    state.counters["ratio_QFile"] = nsQFile > 0 ? static_cast<double>(nsEcrire) / static_cast<double>(nsQFile) : 0;
    return octets;
}
