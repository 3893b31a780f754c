// What the undo history adds to an edit on the largest circuit the editor can
// build: the snapshot taken before the step and its recording in a full
// history, and one undo with its redo. The canvas redraw that follows an
// undo is the full redraw that editing_bench times beside its moves.
// Left out: that redraw and the window's menus and title updated after it.
#include <benchmark/benchmark.h>

#include "editing/undo_history.h"
#include "support/circuit_builder.h"

namespace {

using namespace logikon;

// A history holding its limit of steps, so that each new one drops the oldest.
UndoHistory full_history(const CIRCUIT_DATA& record) {
    UndoHistory history;
    for (std::size_t k = 0; k < UNDO_STEP_LIMIT; ++k) history.record("ΤΟΠΟΘΕΤΗΣΗ AND1", record);
    return history;
}

void BM_SnapshotAndRecordStep(benchmark::State& run) {
    const CIRCUIT_DATA circuit = worst_case_circuit();
    UndoHistory history = full_history(circuit);
    for (auto _ : run) {
        const CIRCUIT_DATA before = circuit;
        history.record("ΤΟΠΟΘΕΤΗΣΗ AND1", before);
        benchmark::DoNotOptimize(history);
    }
}
BENCHMARK(BM_SnapshotAndRecordStep)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedo(benchmark::State& run) {
    CIRCUIT_DATA circuit = worst_case_circuit();
    UndoHistory history = full_history(circuit);
    for (auto _ : run) {
        history.undo(circuit);
        history.redo(circuit);
        benchmark::DoNotOptimize(circuit);
    }
}
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
