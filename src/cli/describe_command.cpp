#include <string>

#include "circuit/circuit.h"
#include "circuit/describe.h"
#include "circuit/solver.h"
#include "cli/command_args.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"

namespace logikon {

namespace {
constexpr const char* DESCRIBE_COMMAND = "describe";
constexpr const char* DESCRIBE_USAGE = "usage: logikon-cli describe FILE.KYK\n";
// Takes no option of its own: a name no argument can be before "--".
constexpr const char* NO_OPTION = "--\x01";
}  // namespace

// Prints the circuit as text: a heading with the counts, then each element
// with its place, what feeds it and what it feeds, and after a solve its
// expression and value. A circuit the solver refuses is described without
// them, the solver's message on err, and the status is 1.
int describe_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool unused = false;
    std::string path;
    if (!parse_option_and_file(args, DESCRIBE_COMMAND, NO_OPTION, DESCRIBE_USAGE, err, unused, path)) return 2;

    StderrSink sink(err);
    CIRCUIT_DATA record;
    reset_circuit(record);
    if (!load_circuit(path, record, sink, command_label(DESCRIBE_COMMAND))) return 2;

    const bool solved = solve_circuit(record, sink) == SolveStatus::solved;
    out << describe_circuit(record, solved, "\n");
    if (!standard_output_written(out, DESCRIBE_COMMAND, err)) return 1;
    return solved ? 0 : 1;
}

}  // namespace logikon
