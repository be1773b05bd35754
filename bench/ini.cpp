// Reading and writing one INI value in a settings-sized file of 5,000 sections, each printed
// as a ratio to the plain cost of reading that file once with QFile::readAll, timed in the
// same round; and the first read of the same file with its lines ended by CR alone, against
// the one with CR LF.
#include "document/modINI.h"
#include "platform/ini.h"

#include "principal_qt.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Donnees {
    QTemporaryDir dossier;
    QString chemin;
    explicit Donnees(const QByteArray& finDeLigne = "\r\n") {
        chemin = dossier.path() + QStringLiteral("/big.ini");
        QByteArray b;
        for (int s = 0; s < 5000; ++s) {
            b += "[Substance " + QByteArray::number(s) + "]" + finDeLigne;
            for (const char* k : {"CAS", "CE", "FormChim", "MasseMol", "Danger", "Prudence", "Picto", "ClasseSGH"})
                b += QByteArray(k) + "=value of " + QByteArray(k) + " " + QByteArray::number(s) + finDeLigne;
        }
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(b);
        f.close();
        vieillir();
    }
    // A file in use was written a while ago: reads of a file changed within the last tenth of
    // a second compare its bytes again, which the repeated reads are not meant to measure.
    void vieillir() const {
        QFile f(chemin);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    // The baseline: the plain cost of reading the file once.
    double nsReadAll() const {
        return banc::ns([&] {
            QFile g(chemin);
            g.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(g.readAll());
        });
    }
};

Donnees& donnees() {
    static Donnees d;
    return d;
}

void BM_LireINI_PremiereLecture(benchmark::State& state) {
    auto& d = donnees();
    banc::Rapports r;
    for (auto _ : state) {
        state.PauseTiming();
        IniFile::viderCache();
        state.ResumeTiming();
        const double lecture = banc::ns([&] { benchmark::DoNotOptimize(LireINI(d.chemin, QStringLiteral("Substance 2500"), QStringLiteral("Danger"))); });
        state.PauseTiming();
        r.ajouter(lecture, d.nsReadAll());
        state.ResumeTiming();
    }
    banc::annoncer(state, "first_read/readAll", r, "under 10");
}

// A file whose lines end in CR alone (written on another system) is read in one pass as the
// usual CR LF file is: the same look-up, the two files read side by side.
void BM_LireINI_PremiereLecture_FinsCR(benchmark::State& state) {
    auto& crlf = donnees();
    static Donnees cr("\r");
    const auto lire = [](const Donnees& d) {
        IniFile::viderCache();
        return banc::ns([&] { benchmark::DoNotOptimize(LireINI(d.chemin, QStringLiteral("Substance 2500"), QStringLiteral("Danger"))); });
    };
    banc::Rapports r;
    for (auto _ : state) {
        const double lectureCr = lire(cr);
        state.PauseTiming();
        r.ajouter(lectureCr, lire(crlf));
        state.ResumeTiming();
    }
    banc::annoncer(state, "first_read_cr/first_read_crlf", r, "under 2");
}

// Rounds of 200 reads from the cached file against one readAll.
void BM_LireINI_LecturesRepetees(benchmark::State& state) {
    auto& d = donnees();
    LireINI(d.chemin, QStringLiteral("Substance 0"), QStringLiteral("CAS"));
    banc::Rapports r;
    int64_t n = 0;
    for (auto _ : state) {
        const double lectures = banc::ns([&] {
            for (int k = 0; k < 200; ++k, ++n)
                benchmark::DoNotOptimize(LireINI(d.chemin, QStringLiteral("Substance ") + QString::number(n % 5000), QStringLiteral("Picto")));
        });
        state.PauseTiming();
        r.ajouter(lectures / 200, d.nsReadAll());
        state.ResumeTiming();
    }
    banc::annoncer(state, "cached_read/readAll", r);
}

void BM_EcrireINI(benchmark::State& state) {
    auto& d = donnees();
    banc::Rapports r;
    int64_t n = 0;
    for (auto _ : state) {
        const double ecriture = banc::ns([&] {
            benchmark::DoNotOptimize(EcrireINI(d.chemin, QStringLiteral("Substance ") + QString::number(n % 5000), QStringLiteral("Danger"),
                                               QString::number(n)));
        });
        ++n;
        state.PauseTiming();
        r.ajouter(ecriture, d.nsReadAll());
        state.ResumeTiming();
    }
    banc::annoncer(state, "write/readAll", r);
}

}  // namespace

BENCHMARK(BM_LireINI_PremiereLecture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LireINI_PremiereLecture_FinsCR)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LireINI_LecturesRepetees)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EcrireINI)->Unit(benchmark::kMicrosecond);

KORDAVIN_BENCHMARK_MAIN()
