#include <string>

#include "circuit/circuit.h"
#include "circuit/result_text.h"
#include "circuit/solver.h"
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

    bool solver_failed = false;
    solver_failed = solve_circuit(record, sink) == SolveStatus::stopped;
    out << result_text(record, !outputs_only, "\n");
    if (!standard_output_written(out, SOLVE_COMMAND, err)) return 1;
    return solver_failed ? 1 : 0;
}

}  // namespace logikon
