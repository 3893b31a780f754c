// The circuit solver: sweeps the link slots until nothing is left to evaluate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "circuit/circuit.h"
#include "circuit/solver_sweep.h"
#include "texts/texts.h"

namespace logikon {

class MessageSink;

// Longest expression the solver builds; a longer one stops the run with
// "Η ΕΚΦΡΑΣΗ ΤΟΥ <element> ΕΙΝΑΙ ΠΟΛΥ ΜΕΓΑΛΗ".
inline constexpr std::size_t MAX_EXPRESSION_LENGTH = 100000;

inline constexpr const char* MSG_PROBLEM_AT = N_("ΠΡΟΒΛΗΜΑ ΣΤΗΝ ");
inline constexpr const char* MSG_NOT_COMBINATIONAL =
    N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΕΙΝΑΙ ΣΥΝΔΥΑΣΤΙΚΟ Η ΠΙΘΑΝΟΝ ΚΑΠΟΙΑ ΠΥΛΗ ΝΑ ΕΙΝΑΙ ΑΣΥΝΔΕΤΗ!");
inline constexpr const char* MSG_EXPRESSION_TOO_LONG_PREFIX = N_("Η ΕΚΦΡΑΣΗ ΤΟΥ ");
inline constexpr const char* MSG_EXPRESSION_TOO_LONG_SUFFIX = N_(" ΕΙΝΑΙ ΠΟΛΥ ΜΕΓΑΛΗ");

// How a solver run ended: every wired element worked out, or stopped with
// one of its messages (warning icon), the record keeping its partial results.
enum class SolveStatus { solved, stopped };

// Gives every wired gate and output its expression and value.
SolveStatus solve_circuit(CIRCUIT_DATA& record, MessageSink& sink);

// The same sweeps and the same two messages, computing values only: expr is
// left untouched, so no expression cap applies.
SolveStatus solve_values(CIRCUIT_DATA& record, MessageSink& sink);

// The value of every element in use that the variables reach through inputs
// that are all wired, worked out as the solver would (a variable's is its
// own); -1 for every other slot: an element with an input unwired or nothing
// wired into it, one on a loop, one fed by such an element, a free slot. The
// record is not changed, and nothing stops the run.
std::array<int16_t, SLOT_COUNT> reachable_values(const CIRCUIT_DATA& record);

}  // namespace logikon
