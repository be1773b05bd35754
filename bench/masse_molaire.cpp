// Molar mass of 10,000 formulas of the shapes users type (plain, groups, square brackets,
// hydrates, repeated elements), printed as the time per formula and as a ratio to the cost of
// one copy of the formula's QString (a deep copy: allocation and copy of the characters).
#include "substances/Donnees_Atomes.h"

#include "principal_qt.h"

#include <QElapsedTimer>
#include <QStringList>
#include <random>

namespace {

constexpr int NOMBRE_FORMULES = 10000;

// Shapes of formulas; "#" is replaced by a random count from 1 to 24.
const char* const MODELES[] = {
    "H2O", "C6H12O6", "CuSO4(H2O)5", "Ca3(PO4)2", "C2H5OH", "H2SO4", "KMnO4", "NaCl", "CH3COOH",
    "Al2(SO4)3,18H2O", "K4[Fe(CN)6]", "[Co(NH3)6]Cl3", "(NH4)2SO4", "Fe2(SO4)3", "C8H10N4O2",
    "CuSO4,5H2O", "Na2CO3,10H2O", "C#H#O#", "C#H#N#O#", "C#H#Cl#", "CH3(CH2)#COOH",
    "C#H#O#S", "Mg(NO3)2,6H2O", "Ca(OH)2", "K2Cr2O7", "C6H5CH3", "CH3CH2CH2OH", "Pb(C2H3O2)2",
    "C#H#N#O#P", "(C2H5)4N[BF4]", "Na2B4O7,10H2O", "C#H#Br", "NaHCO3", "Zn(C2H3O2)2,2H2O",
};

struct Donnees {
    QStringList formules;
    double nsCopie = 0;  // one deep copy of a formula's QString, on average

    Donnees() {
        std::mt19937 alea(20261212);
        std::uniform_int_distribution<int> compte(1, 24);
        std::uniform_int_distribution<int> modele(0, int(std::size(MODELES)) - 1);
        formules.reserve(NOMBRE_FORMULES);
        for (int i = 0; i < NOMBRE_FORMULES; ++i) {
            QString f;
            for (const char* c = MODELES[modele(alea)]; *c; ++c) {
                if (*c == '#') f += QString::number(compte(alea));
                else f += QLatin1Char(*c);
            }
            formules << f;
        }
        // Baseline: copying every formula's characters into a new QString.
        const int tours = 200;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < tours; ++k)
            for (const QString& f : formules) {
                QString copie(f.constData(), f.size());
                benchmark::DoNotOptimize(copie);
            }
        nsCopie = double(t.nsecsElapsed()) / (double(tours) * NOMBRE_FORMULES);
    }
};

Donnees& donnees() {
    static Donnees d;
    return d;
}

void compter(benchmark::State& state, QElapsedTimer& t, int64_t formules) {
    const double ns = double(t.nsecsElapsed()) / double(formules);
    state.counters["ns_par_formule"] = ns;
    state.counters["ratio_copie_QString"] = ns / donnees().nsCopie;
}

// Runs the action on each of the 10,000 formulas at every iteration.
template <typename Action>
void sur_chaque_formule(benchmark::State& state, Action action) {
    const auto& d = donnees();
    QElapsedTimer t;
    t.start();
    int64_t n = 0;
    for (auto _ : state) {
        for (const QString& f : d.formules) action(f);
        n += NOMBRE_FORMULES;
    }
    compter(state, t, n);
}

void BM_MasseMolaire(benchmark::State& state) {
    sur_chaque_formule(state, [](const QString& f) { benchmark::DoNotOptimize(Masse_Molaire(f).masse); });
}

void BM_CopieQString(benchmark::State& state) {
    sur_chaque_formule(state, [](const QString& f) {
        QString copie(f.constData(), f.size());
        benchmark::DoNotOptimize(copie);
    });
}

}  // namespace

BENCHMARK(BM_MasseMolaire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopieQString)->Unit(benchmark::kMicrosecond);

KORDAVIN_BENCHMARK_MAIN()
