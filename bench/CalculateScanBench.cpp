// Time of one calculation on the typical and on the largest entries: the
// window's texts (CalculateScan) and the typed result alone
// (CalculateScanResult), which the command line and the planner call.
#include "calc/ScanCalculation.h"
#include "calc/ScanResult.h"

#include <benchmark/benchmark.h>

namespace {

// DoNotOptimize keeps the unused result from being discarded, so each iteration really calculates.
void Run(benchmark::State& state, const quorbit::ScanInputs& inputs) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorbit::CalculateScan(inputs));
    }
}

void RunTyped(benchmark::State& state, const quorbit::ScanInputs& inputs) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorbit::CalculateScanResult(inputs));
    }
}

// kLargestEntries uses four-character sizes, the highest scanner resolution, the deepest window
// depth and the lowest print resolution.
const quorbit::ScanInputs kTypicalInches{"7.4", "8.6", false, "600", "24", "300", true};
const quorbit::ScanInputs kLargestEntries{"9999", "9999", false, "19200", "48", "50", true};
// These two differ only in the sixth field. It equals the fourth here and not in kMillimetres, so
// the equal case is timed apart.
const quorbit::ScanInputs kMillimetresEqual{"100", "150", true, "300", "8", "300", true};
const quorbit::ScanInputs kMillimetres{"100", "150", true, "300", "8", "200", true};

void BM_TypicalInches(benchmark::State& state) {
    Run(state, kTypicalInches);
}
void BM_LargestEntries(benchmark::State& state) {
    Run(state, kLargestEntries);
}
void BM_MillimetresEqualResolutions(benchmark::State& state) {
    Run(state, kMillimetresEqual);
}
void BM_Millimetres(benchmark::State& state) {
    Run(state, kMillimetres);
}
void BM_TypedTypicalInches(benchmark::State& state) {
    RunTyped(state, kTypicalInches);
}
void BM_TypedLargestEntries(benchmark::State& state) {
    RunTyped(state, kLargestEntries);
}
void BM_TypedMillimetres(benchmark::State& state) {
    RunTyped(state, kMillimetres);
}

// The typed calculation has no equal-resolution run, so there are three typed benchmarks against
// four of the window's texts.
BENCHMARK(BM_TypicalInches);
BENCHMARK(BM_LargestEntries);
BENCHMARK(BM_MillimetresEqualResolutions);
BENCHMARK(BM_Millimetres);
BENCHMARK(BM_TypedTypicalInches);
BENCHMARK(BM_TypedLargestEntries);
BENCHMARK(BM_TypedMillimetres);

} // namespace
