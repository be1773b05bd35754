// Molar mass of 10,000 formulas of the shapes users type (plain, groups, square brackets,
// hydrates, repeated elements), printed as the time per formula and as a ratio to the cost of
// one copy of the formula's QString (a deep copy: allocation and copy of the characters),
// measured side by side.
#include "substances/Donnees_Atomes.h"

#include "principal_qt.h"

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
    }
};

Donnees& donnees() {
    static Donnees d;
    return d;
}

// The baseline: one deep copy of each formula's QString.
void copier_chaque_formule() {
    for (const QString& f : donnees().formules) {
        QString copie(f.constData(), f.size());
        benchmark::DoNotOptimize(copie);
    }
}

// Each round computes the mass of the 10,000 formulas, then copies them right after.
void BM_MasseMolaire(benchmark::State& state) {
    const auto& d = donnees();
    banc::Rapports r;
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const double masse = banc::ns([&] {
            for (const QString& f : d.formules) benchmark::DoNotOptimize(Masse_Molaire(f).masse);
        });
        total += masse;
        n += NOMBRE_FORMULES;
        state.PauseTiming();
        r.ajouter(masse, banc::ns(copier_chaque_formule));
        state.ResumeTiming();
    }
    state.counters["ns_par_formule"] = total / double(n);
    banc::annoncer(state, "molar_mass/QString_copy", r);
}

void BM_CopieQString(benchmark::State& state) {
    for (auto _ : state) copier_chaque_formule();
}

}  // namespace

BENCHMARK(BM_MasseMolaire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopieQString)->Unit(benchmark::kMicrosecond);

KORDAVIN_BENCHMARK_MAIN()
