#pragma once
// Ratios measured side by side. Each round times the action and then its baseline, one right
// after the other, and a figure is the median of the rounds' ratios: a machine that grows
// busier or quieter during the run weighs on both sides of every round alike. A baseline is
// never timed once, apart.
//
// Most figures repeat their action in one process: every round after the first reuses the
// memory the ones before it had from the system, and the files they read are in the system's
// cache. A table's load is what a user waits for at a window's opening, after the program gave
// its free memory back to the system: its rounds are made as such an opening (tourOuverture).
// Each figure also keeps the ratio of its very first round in the program (the first run of
// its benchmark), printed beside the median.
//
// The figures are printed after the usual table, each with its aim, by imprimer_figures().

#include "platform/memoire.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace banc {

// Nanoseconds taken by f().
template <class F>
double ns(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

// The ratios of the rounds of one figure.
class Rapports {
public:
    void ajouter(double nsAction, double nsBase) {
        if (nsBase > 0) r_.push_back(nsAction / nsBase);
    }
    double mediane() const {
        if (r_.empty()) return 0;
        std::vector<double> v = r_;
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    size_t tours() const { return r_.size(); }
    // The ratio of the first round, or 0.
    double premier() const { return r_.empty() ? 0 : r_.front(); }

private:
    std::vector<double> r_;
};

// One round: `action` timed, then `base` timed right after it, both outside the benchmark's
// own timing of the base.
template <class A, class B>
void tour(benchmark::State& state, Rapports& r, A&& action, B&& base) {
    const double nsAction = ns(action);
    state.PauseTiming();
    r.ajouter(nsAction, ns(base));
    state.ResumeTiming();
}

// The baseline of the figures "/readAll": one QFile::readAll of the file.
inline void lireUneFois(const QString& chemin) {
    QFile f(chemin);
    if (f.open(QIODevice::ReadOnly)) benchmark::DoNotOptimize(f.readAll());
}

// The baseline after an action that may have left the process without free memory for it
// (a load in memory newly had from the system, a window's first opening): one readAll timed
// right after the action, in memory the process already holds, as the baseline of every
// repeated round is. The memory is taken first, outside the measure: a block of the file's
// size, each of its pages written once, then freed, which the readAll takes again. Without it
// the readAll pays a page fault for each page of its buffer in some rounds and not in others
// (up to four times its cost on a virtual machine), and the ratio falls by as much. (A readAll
// read just before would take the memory too, but leave the file in the processor's caches:
// the one timed after it costs up to a quarter less than after the action.)
inline double nsLecture(const QString& chemin) {
    const size_t taille = size_t(std::max<qint64>(QFileInfo(chemin).size(), 0)) + 64;
    char* bloc = static_cast<char*>(std::malloc(taille));
    if (bloc) {
        for (size_t i = 0; i < taille; i += 4096) bloc[i] = 1;
        benchmark::DoNotOptimize(bloc);
        benchmark::ClobberMemory();
        std::free(bloc);
    }
    return ns([&] { lireUneFois(chemin); });
}

// One round against a readAll of `fichier`: `action` timed, then its baseline right after
// (nsLecture), outside the benchmark's own timing of the base.
template <class A>
void tourLecture(benchmark::State& state, Rapports& r, A&& action, const QString& fichier) {
    const double nsAction = ns(action);
    state.PauseTiming();
    r.ajouter(nsAction, nsLecture(fichier));
    state.ResumeTiming();
}

// One round of a table's load as a user waits for it: the window opened on its table after
// the last table window closed, or after the user was idle, when the program has given the
// memory it no longer uses back to the system (Rendre_Memoire_Liberee, once the frees on
// worker threads have ended), so that the load has its memory from the system page by page.
// Outside the measure, `vider` leaves the grid as an opening finds it (no rows, none to free
// during the load) and the memory is given back; then the load and its baseline
// (tourLecture).
template <class V, class A>
void tourOuverture(benchmark::State& state, Rapports& r, V&& vider, A&& action, const QString& fichier) {
    state.PauseTiming();
    vider();
    QThreadPool::globalInstance()->waitForDone();
    Rendre_Memoire_Liberee();
    state.ResumeTiming();
    tourLecture(state, r, action, fichier);
}

struct Figure {
    double valeur = 0;
    std::string but;  // the aim, as printed ("under 10"), or ""
    size_t tours = 0;
    double premier = 0;  // the first round of the figure's first run in the program
};

inline std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> f;
    return f;
}

// Records a figure (the median of the last run of a benchmark wins; its first round stays the
// one of its first run) and puts it among the counters.
inline void annoncer(benchmark::State& state, const std::string& nom, const Rapports& r, const std::string& but = {}) {
    if (r.tours() == 0) return;
    state.counters[nom] = r.mediane();
    const auto deja = figures().find(nom);
    const double premier = deja != figures().end() ? deja->second.premier : r.premier();
    figures()[nom] = Figure{r.mediane(), but, r.tours(), premier};
}

// Records a figure measured once, at the program's first time (a window's first opening): its
// one round is both its median and its first.
inline void noter_une_fois(const std::string& nom, double nsAction, double nsBase, const std::string& but = {}) {
    if (nsBase > 0) figures()[nom] = Figure{nsAction / nsBase, but, 1, nsAction / nsBase};
}

inline void imprimer_figures() {
    if (figures().empty()) return;
    std::printf("\nRatios (median of the repeated rounds measured side by side; first: the very first round in the program):\n");
    for (const auto& [nom, f] : figures())
        std::printf("  %-40s %8.2f  (%zu rounds)  first %8.2f%s%s\n", nom.c_str(), f.valeur, f.tours, f.premier,
                    f.but.empty() ? "" : "  aim: ", f.but.c_str());
}

}  // namespace banc
