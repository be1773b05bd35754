// Reading and writing one INI value in a settings-sized file of 5,000 sections, each printed
// as a ratio to the plain cost of reading that file once with QFile::readAll.
#include "document/modINI.h"
#include "platform/ini.h"

#include "principal_qt.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Donnees {
    QTemporaryDir dossier;
    QString chemin;
    double nsReadAll = 0;
    Donnees() {
        chemin = dossier.path() + QStringLiteral("/big.ini");
        QByteArray b;
        for (int s = 0; s < 5000; ++s) {
            b += "[Substance " + QByteArray::number(s) + "]\r\n";
            for (const char* k : {"CAS", "CE", "FormChim", "MasseMol", "Danger", "Prudence", "Picto", "ClasseSGH"})
                b += QByteArray(k) + "=value of " + QByteArray(k) + " " + QByteArray::number(s) + "\r\n";
        }
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(b);
        // A file in use was written a while ago: reads of a file changed within the last tenth
        // of a second compare its bytes again, which the repeated reads are not meant to measure.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
        f.close();
        // Baseline: the plain cost of reading the file once.
        QElapsedTimer t;
        const int n = 50;
        t.start();
        for (int i = 0; i < n; ++i) {
            QFile g(chemin);
            g.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(g.readAll());
        }
        nsReadAll = double(t.nsecsElapsed()) / n;
    }
};

Donnees& donnees() {
    static Donnees d;
    return d;
}

void rapport(benchmark::State& state, QElapsedTimer& t, int64_t n) {
    const double ns = double(t.nsecsElapsed()) / double(n);
    state.counters["ratio_to_readAll"] = ns / donnees().nsReadAll;
}

void BM_LireINI_PremiereLecture(benchmark::State& state) {
    auto& d = donnees();
    QElapsedTimer t;
    int64_t n = 0;
    qint64 total = 0;
    for (auto _ : state) {
        IniFile::viderCache();
        t.start();
        benchmark::DoNotOptimize(LireINI(d.chemin, QStringLiteral("Substance 2500"), QStringLiteral("Danger")));
        total += t.nsecsElapsed();
        ++n;
    }
    state.counters["ratio_to_readAll"] = double(total) / double(n) / d.nsReadAll;
}

void BM_LireINI_LecturesRepetees(benchmark::State& state) {
    auto& d = donnees();
    LireINI(d.chemin, QStringLiteral("Substance 0"), QStringLiteral("CAS"));
    QElapsedTimer t;
    t.start();
    int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LireINI(d.chemin, QStringLiteral("Substance ") + QString::number(n % 5000), QStringLiteral("Picto")));
        ++n;
    }
    rapport(state, t, n);
}

void BM_EcrireINI(benchmark::State& state) {
    auto& d = donnees();
    QElapsedTimer t;
    t.start();
    int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EcrireINI(d.chemin, QStringLiteral("Substance ") + QString::number(n % 5000),
                                           QStringLiteral("Danger"), QString::number(n)));
        ++n;
    }
    rapport(state, t, n);
}

}  // namespace

BENCHMARK(BM_LireINI_PremiereLecture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LireINI_LecturesRepetees)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EcrireINI)->Unit(benchmark::kMicrosecond);

KORDAVIN_BENCHMARK_MAIN()
