// Minimisation of functions of four variables: the hardest single function
// with every optimal cover and its worked steps (what the simplification
// window recomputes on every change), by its structure (the most primes and
// Petrick products) and by search (the slowest of all 65,536 on-sets, no
// don't-cares, found by timing each once and the slowest sixteen again),
// and all 65,536 functions in one thread.
// Left out: parsing and showing the results (the simplification window's
// own work), and threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The on-set that takes longest to minimise with its steps on this machine.
uint16_t slowest_on_set() {
    using Clock = std::chrono::steady_clock;
    const auto time_of = [](uint16_t on, int times) {
        std::vector<double> t;
        for (int k = 0; k < times; ++k) {
            const auto start = Clock::now();
            Minimisation m = minimise({ALL_VARS, on, 0}, true);
            benchmark::DoNotOptimize(m.sop.covers.data());
            t.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    };
    std::vector<std::pair<double, uint16_t>> once;
    for (int on = 0; on < 65536; ++on)
        once.push_back({time_of(static_cast<uint16_t>(on), 1), static_cast<uint16_t>(on)});
    std::partial_sort(once.begin(), once.begin() + 16, once.end(), std::greater<>());
    std::pair<double, uint16_t> slowest{0, 0};
    for (int k = 0; k < 16; ++k) slowest = std::max(slowest, {time_of(once[k].second, 21), once[k].second});
    return slowest.second;
}

void BM_SlowestFunctionBySearch(benchmark::State& run) {
    static const uint16_t on = slowest_on_set();
    const BooleanFunction f{ALL_VARS, on, 0};
    for (auto _ : run) {
        Minimisation m = minimise(f, true);
        benchmark::DoNotOptimize(m.sop.covers.data());
    }
    run.counters["on_set"] = on;
    run.SetLabel("on-set 0x" + [] {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(on));
        return std::string(hex);
    }());
}
BENCHMARK(BM_SlowestFunctionBySearch)->Unit(benchmark::kMicrosecond);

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
