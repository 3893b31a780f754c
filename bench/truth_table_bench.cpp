// The truth table of the largest circuit the editor can build (four
// variables, so sixteen solves of the whole circuit), computed alone and
// with its window built around it, as the truth table command does before
// the window shows.
// Left out: showing and painting the window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "circuit/message_sink.h"
#include "circuit/truth_table.h"
#include "side_windows/truth_table_dialog.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace {

using namespace logikon;

void BM_WorstCaseTable(benchmark::State& run) {
    const CIRCUIT_DATA circuit = worst_case_circuit();
    RecordingSink sink;
    bool solver_failed = false;
    for (auto _ : run) {
        TruthTable table;
        compute_truth_table(circuit, solver_failed, sink, table);
        benchmark::DoNotOptimize(table.rows.data());
    }
    if (!sink.messages.empty()) run.SkipWithError(sink.messages.front().text.c_str());
}
BENCHMARK(BM_WorstCaseTable)->Unit(benchmark::kMicrosecond);

void BM_WorstCaseTableWindow(benchmark::State& run) {
    const CIRCUIT_DATA circuit = worst_case_circuit();
    RecordingSink sink;
    bool solver_failed = false;
    for (auto _ : run) {
        TruthTable table;
        compute_truth_table(circuit, solver_failed, sink, table);
        TruthTableDialog window(table);
        benchmark::DoNotOptimize(window.grid());
    }
}
BENCHMARK(BM_WorstCaseTableWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
