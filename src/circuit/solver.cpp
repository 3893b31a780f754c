#include "circuit/solver.h"

#include <array>
#include <string>

#include "circuit/gate.h"
#include "circuit/message_sink.h"
#include "texts/texts.h"

namespace logikon {

namespace {

std::string element_name(const CIRCUIT_DATA& record, int element) {
    return kind_name(record.kind[element]) + std::to_string(record.elem_number[element]);
}

// The sweeps shared by both solvers. Known tells whether an element's output
// is already worked out in this run; Evaluate works out element g from the
// sources of its link slot and returns false when the run must stop.
template <typename Known, typename Evaluate>
SolveStatus sweep_link_slots(CIRCUIT_DATA& record, MessageSink& sink, Known known, Evaluate evaluate) {
    std::array<int, 2> sources{-1, -1};
    for (int sweep = 0;; ++sweep) {
        if (sweep >= MAX_SWEEPS) {
            // A complete run never needs more sweeps; only a record the
            // editor cannot make gets here.
            sink.show_message(tr_text(MSG_NOT_COMBINATIONAL), Icon::Warning);
            return SolveStatus::stopped;
        }
        bool progress = false;
        bool pending = false;
        for (int s = 0; s < SLOT_COUNT; ++s) {
            if (!record.link_used[s] || record.link_gate[s] < 0) continue;
            const int g = record.link_gate[s];
            if (!valid_element(g) || known(g)) continue;
            pending = true;
            bool ready = true;
            const PORT_LAYOUT layout = port_layout(record.kind[g]);
            for (int j = 0; j < 2; ++j) {
                if (!(j == 0 ? layout.has_in1 : layout.has_in2)) continue;
                const int src = record.link_in(s, j);
                if (src < 0) {
                    sink.show_message(tr_text(MSG_PROBLEM_AT) + element_name(record, g), Icon::Warning);
                    return SolveStatus::stopped;
                }
                if (valid_element(src) && known(src)) {
                    sources[j] = src;
                } else {
                    ready = false;
                }
            }
            if (ready) {
                if (!evaluate(g, sources)) {
                    return SolveStatus::stopped;
                }
                progress = true;
            }
        }
        if (!pending) return SolveStatus::solved;
        if (!progress) {
            sink.show_message(tr_text(MSG_NOT_COMBINATIONAL), Icon::Warning);
            return SolveStatus::stopped;
        }
    }
}

}  // namespace

SolveStatus solve_circuit(CIRCUIT_DATA& record, MessageSink& sink) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        if (element_class(record.kind[i]) == CLASS_VARIABLE) {
            record.expr[i] = kind_name(record.kind[i]);
        } else {
            record.expr[i].clear();
        }
    }
    // The work arrays keep what the previous link slot left in them; an
    // element with one input reads entry 0 only.
    std::array<std::string, 2> input_exprs;
    std::array<int16_t, 2> input_values{0, 0};
    return sweep_link_slots(
        record, sink, [&](int e) { return !record.expr[e].empty(); },
        [&](int g, const std::array<int, 2>& sources) {
            const PORT_LAYOUT layout = port_layout(record.kind[g]);
            for (int j = 0; j < 2; ++j) {
                if (!(j == 0 ? layout.has_in1 : layout.has_in2)) continue;
                input_exprs[j] = record.expr[sources[j]];
                input_values[j] = record.elem_value[sources[j]];
            }
            const int32_t kind = record.kind[g];
            if (gate_expression_length(kind, input_exprs[0], input_exprs[1]) > MAX_EXPRESSION_LENGTH) {
                sink.show_message(std::string(tr_text(MSG_EXPRESSION_TOO_LONG_PREFIX)) + element_name(record, g) +
                                      tr_text(MSG_EXPRESSION_TOO_LONG_SUFFIX),
                                  Icon::Warning);
                return false;
            }
            record.expr[g] = gate_expression(kind, input_exprs[0], input_exprs[1], sink);
            record.elem_value[g] = gate_value(kind, input_values[0], input_values[1], sink);
            return true;
        });
}

SolveStatus solve_values(CIRCUIT_DATA& record, MessageSink& sink) {
    std::array<bool, SLOT_COUNT> known{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        known[i] = record.elem_used[i] && element_class(record.kind[i]) == CLASS_VARIABLE;
    }
    std::array<int16_t, 2> input_values{0, 0};
    return sweep_link_slots(
        record, sink, [&](int e) { return known[e]; },
        [&](int g, const std::array<int, 2>& sources) {
            const PORT_LAYOUT layout = port_layout(record.kind[g]);
            for (int j = 0; j < 2; ++j) {
                if (!(j == 0 ? layout.has_in1 : layout.has_in2)) continue;
                input_values[j] = record.elem_value[sources[j]];
            }
            record.elem_value[g] = gate_value(record.kind[g], input_values[0], input_values[1], sink);
            known[g] = true;
            return true;
        });
}

}  // namespace logikon
