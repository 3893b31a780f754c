// The solver on its two hard shapes: a chain of 100 NOTs whose link slots lie
// in reverse evaluation order (every sweep evaluates one element, 101 sweeps
// of 101 slots), and the largest circuit the editor can build (80 elements,
// every zone filled). Both with expressions and values only. Beside them,
// reading a circuit image, which every open does.
// Left out: the file's reading from disk and the result box's text.
#include <benchmark/benchmark.h>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace {

using namespace logikon;

using Solve = SolveStatus (*)(CIRCUIT_DATA&, MessageSink&);

void run_solver(benchmark::State& state, CIRCUIT_DATA circuit, Solve solve) {
    RecordingSink sink;
    bool failed = false;
    for (auto _ : state) {
        failed = solve(circuit, sink) == SolveStatus::stopped;
        benchmark::DoNotOptimize(circuit.elem_value.data());
    }
    if (failed || !sink.messages.empty()) state.SkipWithError("the circuit did not solve cleanly");
}

void BM_SolveReversedChain(benchmark::State& state) {
    run_solver(state, reversed_not_chain(100), solve_circuit);
}
void BM_SolveWorstCase(benchmark::State& state) {
    run_solver(state, worst_case_circuit(), solve_circuit);
}
void BM_SolveValuesReversedChain(benchmark::State& state) {
    run_solver(state, reversed_not_chain(100), solve_values);
}
void BM_SolveValuesWorstCase(benchmark::State& state) {
    run_solver(state, worst_case_circuit(), solve_values);
}

void BM_DecodeWorstCase(benchmark::State& state) {
    const std::vector<uint8_t> image = encode_circuit(worst_case_circuit());
    for (auto _ : state) {
        CIRCUIT_DATA c;
        benchmark::DoNotOptimize(decode_circuit(image, c));
    }
}

BENCHMARK(BM_SolveReversedChain);
BENCHMARK(BM_SolveWorstCase);
BENCHMARK(BM_SolveValuesReversedChain);
BENCHMARK(BM_SolveValuesWorstCase);
BENCHMARK(BM_DecodeWorstCase);

}  // namespace

BENCHMARK_MAIN();
