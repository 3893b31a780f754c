/*
 * Works out expressions and values by visiting the link slots until no gate can be added.
 * solve_circuit and solve_values share sweep_link_slots: each passes one function that says
 * whether an element is known and one that evaluates a gate, and report turns the way the sweep
 * ended into a status and a message. They write into the record, while reachable_values runs its
 * own loop on a copy of the values and leaves the record alone. The variables' values must be in
 * the record before any of the three runs.
 */
#include "circuit/solver.h"

#include <array>
#include <span>
#include <string>

#include "circuit/gate.h"
#include "circuit/message_sink.h"
#include "texts/texts.h"

namespace logikon {

namespace {

std::string element_name(const CIRCUIT_DATA& record, int element) {
    return kind_name(record.kind[element]) + std::to_string(record.elem_number[element]);
}

// The solver's two messages for a sweep that did not settle; a stop that
// evaluate asked for has given its own.
SolveStatus report(const CIRCUIT_DATA& record, const SweepResult& result, MessageSink& sink) {
    switch (result.end) {
        case SweepEnd::settled:
            return SolveStatus::solved;
        case SweepEnd::unwired_input:
            sink.show_message(tr_text(MSG_PROBLEM_AT) + element_name(record, result.gate), Icon::Warning);
            return SolveStatus::stopped;
        case SweepEnd::stalled:
            sink.show_message(tr_text(MSG_NOT_COMBINATIONAL), Icon::Warning);
            return SolveStatus::stopped;
        case SweepEnd::stopped:
            return SolveStatus::stopped;
    }
    return SolveStatus::stopped;
}

}  // namespace

SolveStatus solve_circuit(CIRCUIT_DATA& record, MessageSink& sink) {
    // A non-empty expr is the mark of a solved element in the sweep below, so text left from an
    // earlier run must go first or its gate would count as known. Variables are seeded with the
    // name alone, without the number.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        if (element_class(record.kind[i]) == ElementClass::variable) {
            record.expr[i] = kind_name(record.kind[i]);
        } else {
            record.expr[i].clear();
        }
    }
    // The work arrays live for the whole run and keep what the previous link
    // slot left in entries past the current gate's inputs, as they always
    // have; no kind reads an entry past its inputs, so nothing stale reaches
    // a result.
    std::array<std::string, MAX_INPUT_COUNT> input_exprs;
    std::array<int16_t, MAX_INPUT_COUNT> input_values{};
    const SweepResult result = sweep_link_slots(
        record, [&](int e) { return !record.expr[e].empty(); },
        [&](const SweepVisit& v) {
            for (int j = 0; j < v.info->inputs; ++j) {
                input_exprs[j] = record.expr[v.sources[j]];
                input_values[j] = record.elem_value[v.sources[j]];
            }
            // The length is worked out from the operands, so an oversized expression is never
            // built; exactly MAX_EXPRESSION_LENGTH still passes. Returning false ends the sweep,
            // and report adds no second message.
            if (gate_expression_length(*v.info, input_exprs) > MAX_EXPRESSION_LENGTH) {
                sink.show_message(std::string(tr_text(MSG_EXPRESSION_TOO_LONG_PREFIX)) + element_name(record, v.gate) +
                                      tr_text(MSG_EXPRESSION_TOO_LONG_SUFFIX),
                                  Icon::Warning);
                return false;
            }
            // Storing the expression makes the gate known to the sweep, so its value must be
            // stored before this function returns, or a gate fed by it would read an old one.
            record.expr[v.gate] = gate_expression(*v.info, input_exprs, sink);
            record.elem_value[v.gate] = gate_value(*v.info, input_values, sink);
            return true;
        });
    return report(record, result, sink);
}

std::array<int16_t, SLOT_COUNT> reachable_values(const CIRCUIT_DATA& record) {
    std::array<int16_t, SLOT_COUNT> values;
    // -1 means not known; a variable whose stored value is negative stays unknown, as do the gates
    // that depend on it.
    values.fill(-1);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && element_class(record.kind[i]) == ElementClass::variable &&
            record.elem_value[i] >= 0) {
            values[i] = record.elem_value[i];
        }
    }
    MessageLog quiet;
    // Repeats until a pass adds nothing, since a slot may come before the one that feeds it: with
    // X feeding A and A feeding B, but B's slot first, pass one finds A, pass two B, and pass
    // three ends the loop. It ends because a found value is 0 or more and is then skipped; a kind
    // that computed a negative value would keep it running.
    for (bool progress = true; progress;) {
        progress = false;
        for (int s = 0; s < SLOT_COUNT; ++s) {
            const int g = record.link_gate[s];
            if (!record.link_used[s] || !valid_element(g) || !record.elem_used[g] || values[g] >= 0) continue;
            const KindInfo& info = kind_info(record.kind[g]);
            if (info.element_class == ElementClass::variable || info.value == nullptr) continue;
            std::array<int16_t, MAX_INPUT_COUNT> inputs{};
            bool ready = true;
            for (int j = 0; j < info.inputs && ready; ++j) {
                const int src = record.link_in[s][j];
                ready = valid_element(src) && values[src] >= 0;
                if (ready) inputs[j] = values[src];
            }
            if (!ready) continue;
            // The span is cut to the kind's own number of inputs, and messages go to a local log
            // that is dropped on return.
            values[g] = gate_value(record.kind[g], std::span<const int16_t>(inputs.data(), info.inputs), quiet);
            progress = true;
        }
    }
    return values;
}

SolveStatus solve_values(CIRCUIT_DATA& record, MessageSink& sink) {
    // Takes the place of the expr test in solve_circuit, because expr must stay untouched here.
    // elem_value may still hold results of an earlier run, so it cannot tell what is solved.
    std::array<bool, SLOT_COUNT> known{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        known[i] = record.elem_used[i] && element_class(record.kind[i]) == ElementClass::variable;
    }
    std::array<int16_t, MAX_INPUT_COUNT> input_values{};
    const SweepResult result = sweep_link_slots(
        record, [&](int e) { return known[e]; },
        [&](const SweepVisit& v) {
            for (int j = 0; j < v.info->inputs; ++j) input_values[j] = record.elem_value[v.sources[j]];
            record.elem_value[v.gate] = gate_value(*v.info, input_values, sink);
            known[v.gate] = true;
            return true;
        });
    return report(record, result, sink);
}

}  // namespace logikon
