// Time of one CalculateScan call on the typical and on the largest entries.
#include "calc/ScanCalculation.h"

#include <benchmark/benchmark.h>

namespace {

void Run(benchmark::State& state, const quorbit::ScanInputs& inputs) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorbit::CalculateScan(inputs));
    }
}

void BM_TypicalInches(benchmark::State& state) {
    Run(state, {"7.4", "8.6", false, "600", "24", "300", true});
}
void BM_LargestEntries(benchmark::State& state) {
    Run(state, {"9999", "9999", false, "19200", "48", "50", true});
}
void BM_MillimetresEqualResolutions(benchmark::State& state) {
    Run(state, {"100", "150", true, "300", "8", "300", true});
}

BENCHMARK(BM_TypicalInches);
BENCHMARK(BM_LargestEntries);
BENCHMARK(BM_MillimetresEqualResolutions);

} // namespace
