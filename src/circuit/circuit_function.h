// The Boolean function of each output of a circuit.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "logic/boolean_function.h"

namespace logikon {

class MessageSink;

struct OutputFunction {
    std::string name;  // "OUT1", as the truth table heads its column
    int element = -1;  // the output's element slot
    BooleanFunction function;
};

// Every output of the circuit in the truth table's order, each as a function
// over the variables the circuit has (no don't-cares). Computed on a copy
// with the values-only solve, so it works past the expression cap. Returns
// false with no outputs after the sink has shown the truth table's message
// (no variables or no outputs) or the solver's.
bool circuit_output_functions(const CIRCUIT_DATA& record, MessageSink& sink, std::vector<OutputFunction>& outputs);

}  // namespace logikon
