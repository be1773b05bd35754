#pragma once
// The main function of a benchmark program: a QCoreApplication (folders, codecs and the
// program folder need one), then Google Benchmark's own steps, then the side-by-side ratios.
#include "entrelace.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#define KORDAVIN_BENCHMARK_MAIN()                      \
    int main(int argc, char** argv) {                  \
        QCoreApplication app(argc, argv);              \
        benchmark::Initialize(&argc, argv);            \
        benchmark::RunSpecifiedBenchmarks();           \
        banc::imprimer_figures();                      \
        benchmark::Shutdown();                         \
        return 0;                                      \
    }
