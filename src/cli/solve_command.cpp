#include <string>

#include "circuit/circuit.h"
#include "circuit/result_text.h"
#include "circuit/solver.h"
#include "circuit/solver_culprits.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"

namespace logikon {

namespace {
constexpr const char* SOLVE_COMMAND = "solve";
constexpr const char* SOLVE_USAGE = "usage: logikon-cli solve [--outputs-only] FILE.KYK\n";
constexpr const char* OPTION_OUTPUTS_ONLY = "--outputs-only";
constexpr const char* MSG_LOOP_GATES = ": the elements on the loop or waiting on an unwired gate: ";
}  // namespace

// Prints the result box's lines for the file: every gate and output, or the
// outputs only; the solver's messages go to err.
int solve_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool outputs_only = false;
    std::string path;
    if (!parse_option_and_file(args, SOLVE_COMMAND, OPTION_OUTPUTS_ONLY, SOLVE_USAGE, err, outputs_only, path))
        return 2;

    StderrSink sink(err);
    CIRCUIT_DATA record;
    reset_circuit(record);
    if (!load_circuit(path, record, sink, command_label(SOLVE_COMMAND))) return 2;

    bool solver_failed = solve_circuit(record, sink) == SolveStatus::stopped;
    if (solver_failed) {
        // The loop's gates, as the window outlines them.
        const SolverCulprits culprits = find_solver_culprits(record);
        if (culprits.stop == SolverStop::NotCombinational && !culprits.elements.empty()) {
            err << command_label(SOLVE_COMMAND) << ' ' << path << MSG_LOOP_GATES << culprit_names(record, culprits)
                << '\n';
        }
    } else if (const int out_slot = first_unwired_output(record); out_slot >= 0) {
        // An output with nothing wired in has no expression: the circuit is
        // not done, as the truth table says.
        sink.show_message(
            MSG_PROBLEM_AT + kind_name(record.kind[out_slot]) + std::to_string(record.elem_number[out_slot]),
            Icon::Warning);
        solver_failed = true;
    }
    out << result_text(record, !outputs_only, "\n");
    if (!standard_output_written(out, SOLVE_COMMAND, err)) return 1;
    return solver_failed ? 1 : 0;
}

}  // namespace logikon
