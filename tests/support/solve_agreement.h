// Solves one circuit both ways, in full and for values only, for tests of
// the property that the two agree.
#pragma once

#include <string>

#include "circuit/circuit.h"
#include "support/recording_sink.h"

namespace logikon {

struct SolvedBothWays {
    CIRCUIT_DATA full;
    CIRCUIT_DATA values;
    RecordingSink full_sink;
    RecordingSink values_sink;
    bool full_stopped = false;
    bool values_stopped = false;
};

// Runs solve_circuit on full and solve_values on values (usually a copy of
// full, perhaps with expressions marked) and keeps both records and sinks.
SolvedBothWays solve_both_ways(const CIRCUIT_DATA& full, const CIRCUIT_DATA& values);

// What the values-only solve did differently from the full one, one line per
// field (element values, stopped or not, the messages); empty when they agree.
std::string values_solve_disagreement(const SolvedBothWays& solved);

}  // namespace logikon
