// Which elements a solver message is about, so that the window can mark them
// on the canvas: the gate with an unwired input, or the elements of a loop and
// the gates with nothing wired into them that keep the rest from being solved.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"

namespace logikon {

enum class SolverStop {
    None,             // the circuit solves
    UnwiredInput,     // "ΠΡΟΒΛΗΜΑ ΣΤΗΝ <element>"
    NotCombinational  // the not-combinational message
};

struct SolverCulprits {
    SolverStop stop = SolverStop::None;
    // Element slots, ascending, each once.
    std::vector<int> elements;
};

// Follows the solver's sweeps in the same order on the record (which stays as
// it is) and names the elements behind the message the solver gives: the
// gate it names for an unwired input; for the not-combinational stop every
// element on a loop among the gates left unsolved and every element in use
// that is waited on but heads no link slot (a gate with nothing wired into it).
SolverCulprits find_solver_culprits(const CIRCUIT_DATA& record);

// The same for the truth table's refusals: the first output by number that
// heads no link slot, else what the solver stops on.
SolverCulprits find_truth_table_culprits(const CIRCUIT_DATA& record);

// The first output by number that heads no link slot (nothing is wired into
// it, so no solve ever reaches it), or -1.
int first_unwired_output(const CIRCUIT_DATA& record);

// After a solver stop, the culprits' names for a line of text: "OR1, AND2";
// empty when there are none.
std::string culprit_names(const CIRCUIT_DATA& record, const SolverCulprits& culprits);

}  // namespace logikon
