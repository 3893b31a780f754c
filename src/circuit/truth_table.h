// The truth table of a circuit: every output's value for every combination
// of the input variables present, computed on a private copy.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "texts/texts.h"

namespace logikon {

class MessageSink;

inline constexpr const char* MSG_NO_INPUTS_OUTPUTS = N_("ΔΕΝ ΒΡΕΘΗΚΑΝ ΕΙΣΟΔΟΙ - ΕΞΟΔΟΙ");

struct TruthTableColumns {
    std::vector<std::string> var_names;   // "W", "X", "Y", "Z" in that order, those present
    std::vector<int> var_elems;           // element slot of each variable column
    std::vector<std::string> out_labels;  // "OUT2", ... by ascending number
    std::vector<int> out_elems;
};

struct TruthTable {
    TruthTableColumns columns;
    // rows[r][k]: the variables' bits (column 0 most significant), then the outputs' values.
    std::vector<std::vector<int>> rows;
};

// Variables W, X, Y, Z present (the highest slot of each kind), then every
// output by ascending display number. Empty lists when nothing is found.
TruthTableColumns collect_columns(const CIRCUIT_DATA& record);

// Computes the table on a deep copy of record. Returns false with no table
// after reporting MSG_NO_INPUTS_OUTPUTS, MSG_PROBLEM_AT and the first output
// (by number) that heads no link slot, or the solver's own message
// (solver_failed is then cleared again). before_each_row runs before every
// row's solve (the window repaints the main canvas there); it may be empty.
bool compute_truth_table(const CIRCUIT_DATA& record, bool& solver_failed, MessageSink& sink, TruthTable& table,
                         const std::function<void()>& before_each_row = {});

}  // namespace logikon
