// Circuits built from functions: two-level forms in AND-OR-NOT, their
// NAND-only and NOR-only conversions, and the fewest gates found over all the
// program's kinds; the structure-keeping conversion of an existing circuit.
// Every circuit handed back has been laid out on the grid and solved by the
// program's own solver, its table equal to the target on every row that is
// not a don't-care.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "logic/boolean_function.h"
#include "synthesis/layout.h"
#include "synthesis/network.h"

namespace logikon {

enum class GateSet { and_or_not, nand, nor, any };
enum class CoverForm { sop, pos };

// "and-or-not", "nand", "nor", "any"; and back (false for an unknown name).
const char* gate_set_name(GateSet gates);
bool parse_gate_set(const std::string& name, GateSet& gates);

struct OutputTarget {
    int number = 1;  // built as OUT<number>
    BooleanFunction function;
};

struct BuildRequest {
    std::vector<OutputTarget> outputs;
    GateSet gates = GateSet::and_or_not;
    // The two-level form built from: SOP by default, POS for NOR. `any`
    // tries both and more.
    std::optional<CoverForm> form;
    int cover = 1;  // the N-th optimal cover, in the order simplify lists them (1-based)
};

// The default form of a gate set: POS for NOR, SOP otherwise.
CoverForm default_form(GateSet gates);

// One line of the worked NAND or NOR conversion of one output.
struct ConversionStep {
    enum class Kind { form, double_complement, de_morgan, gates, inverter };
    Kind kind = Kind::form;
    std::string text;  // "OUT1 = ((X'Z)'(YZ')')'"
};

struct BuiltOutput {
    int number = 1;
    std::string form_text;          // the cover built ("X'Z+YZ'"); empty for `any` built otherwise
    int cover = 0;                  // its index among the optimal covers (1-based); 0 when none was used
    int covers = 0;                 // how many optimal covers the form has
    int constant = -1;              // 0 or 1 when the output is constant (built as X·X' or X+X'), else -1
    std::string constant_variable;  // the variable the constant is built from
    std::string how;                // for `any`: "two-level", "exact", "decomposition"
};

enum class BuildStatus {
    built,
    no_outputs,     // the request names no output
    no_such_cover,  // cover is past the number of optimal covers of some output
    does_not_fit,   // the layout refused: see BuildResult::layout
    internal_error  // the solver's table differs from the target (never shown as a circuit)
};

struct BuildResult {
    BuildStatus status = BuildStatus::built;
    Network network;
    CIRCUIT_DATA record;
    std::array<int, 7> gate_counts{};  // per kind code 0..6 (NOT .. NOR)
    int gates = 0;
    int depth = 0;
    std::vector<BuiltOutput> outputs;
    std::vector<std::vector<ConversionStep>> steps;  // per output, NAND and NOR only
    LayoutResult layout;
    int bad_output = 0;  // no_such_cover, internal_error: the output's number
    int covers = 0;      // no_such_cover: how many covers that output has
};

// The network alone, with what was chosen per output (no layout, no check).
// Fails only with no_outputs or no_such_cover.
BuildStatus synthesise(const BuildRequest& request, Network& network, std::vector<BuiltOutput>& outputs,
                       std::vector<std::vector<ConversionStep>>& steps, int& bad_output, int& covers);

// Synthesises, lays out and verifies.
BuildResult build_circuit(const BuildRequest& request);

// Lays out a given network and verifies it against the targets.
BuildResult place_and_verify(Network network, const std::vector<OutputTarget>& targets);

// Whether the record's solved table equals every target on its care rows
// (the solver run on a copy; outputs matched by number).
bool circuit_matches(const CIRCUIT_DATA& record, const std::vector<OutputTarget>& targets);

// The gates of a circuit record as a network, every output by its number.
// Fails (nullopt) on an unconnected input or a loop.
std::optional<Network> network_from_circuit(const CIRCUIT_DATA& record);

// The same structure in NAND only (or NOR only): each gate replaced by its
// equivalent, inverters as NAND(x,x) / NOR(x,x), double inversions removed.
Network convert_network(const Network& network, GateSet gates);

// The gate count and depth of the best `any` circuit of one function, for
// tools that want the figure without a record.
int fewest_gates(const BooleanFunction& f);

}  // namespace logikon
