// Minimisation of functions of four variables: the hardest single function
// with every optimal cover and its worked steps (what the simplification
// window recomputes on every change), and all 65,536 functions in one thread.
#include <benchmark/benchmark.h>

#include "logic/minimise.h"

namespace {

using namespace logikon;

// Σm(0,2,3,4,5,7,8,9,11,13,14): 13 primes, the most any function of four
// variables has (16 functions do), and of those the one whose cyclic core
// (all but one essential prime) expands into the most Petrick products: 44,
// of which 32 are optimal covers.
constexpr BooleanFunction WORST{ALL_VARS, 0x6BBD, 0};

void BM_WorstFunctionWithSteps(benchmark::State& run) {
    for (auto _ : run) {
        Minimisation m = minimise(WORST, true);
        benchmark::DoNotOptimize(m.sop.covers.data());
    }
    const Minimisation m = minimise(WORST, true);
    if (m.sop.primes.size() != 13 || !m.sop.steps.cyclic) run.SkipWithError("not the function described");
    run.counters["primes"] = static_cast<double>(m.sop.primes.size());
    run.counters["covers"] = static_cast<double>(m.sop.covers.size());
    run.counters["products"] = static_cast<double>(m.sop.steps.petrick.products.size());
}
BENCHMARK(BM_WorstFunctionWithSteps)->Unit(benchmark::kMicrosecond);

void BM_AllFunctions(benchmark::State& run) {
    for (auto _ : run) {
        std::size_t covers = 0;
        for (int on = 0; on < 65536; ++on) {
            const Minimisation m = minimise({ALL_VARS, static_cast<uint16_t>(on), 0});
            covers += m.sop.covers.size() + m.pos.covers.size();
        }
        benchmark::DoNotOptimize(covers);
    }
}
BENCHMARK(BM_AllFunctions)->Unit(benchmark::kMillisecond);

void BM_AllFunctionsWithSteps(benchmark::State& run) {
    for (auto _ : run) {
        std::size_t covers = 0;
        for (int on = 0; on < 65536; ++on) {
            const Minimisation m = minimise({ALL_VARS, static_cast<uint16_t>(on), 0}, true);
            covers += m.sop.covers.size() + m.pos.covers.size();
        }
        benchmark::DoNotOptimize(covers);
    }
}
BENCHMARK(BM_AllFunctionsWithSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
