/*
 * Solves two separate copies of a circuit, one in full and one for values only, and turns the
 * differences into readable lines. Each solve writes to its own circuit and sink, so neither can
 * affect the other's result.
 */
#include "support/solve_agreement.h"

#include <sstream>

#include "circuit/solver.h"

namespace logikon {

SolvedBothWays solve_both_ways(const CIRCUIT_DATA& full, const CIRCUIT_DATA& values) {
    SolvedBothWays s;
    s.full = full;
    s.values = values;
    // Only stopped is told apart; every other status of the solver counts as ended.
    s.full_stopped = solve_circuit(s.full, s.full_sink) == SolveStatus::stopped;
    s.values_stopped = solve_values(s.values, s.values_sink) == SolveStatus::stopped;
    return s;
}

std::string values_solve_disagreement(const SolvedBothWays& solved) {
    std::ostringstream out;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (solved.values.elem_value[i] != solved.full.elem_value[i]) {
            out << "value of slot " << i << ": " << solved.values.elem_value[i] << " after the values-only solve, "
                << solved.full.elem_value[i] << " after the full one\n";
        }
    }
    if (solved.values_stopped != solved.full_stopped) {
        out << "the values-only solve " << (solved.values_stopped ? "stopped" : "ended") << ", the full one "
            << (solved.full_stopped ? "stopped" : "ended") << "\n";
    }
    // Texts are compared in order, so the same messages in another sequence also differ; icons,
    // buttons and captions are not compared.
    const auto values_texts = solved.values_sink.texts();
    const auto full_texts = solved.full_sink.texts();
    if (values_texts != full_texts) {
        out << "messages differ:";
        for (const auto& t : values_texts) out << " [" << t << "]";
        out << " vs";
        for (const auto& t : full_texts) out << " [" << t << "]";
        out << "\n";
    }
    return out.str();
}

}  // namespace logikon
