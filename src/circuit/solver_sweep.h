// The solver's sweep over the link slots, shared by the solver (expressions
// and values), the values-only solver and the culprit finder, and shaped so
// that a run that steps through time can take one pass per step.
#pragma once

#include <array>

#include "circuit/circuit.h"

namespace logikon {

// A complete run needs at most one sweep per link slot plus one.
inline constexpr int MAX_SWEEPS = SLOT_COUNT + 1;

// One gate that heads a link slot in use, as a pass reaches it: the slot,
// the gate's element slot, its kind's row and the sources of its inputs
// (sources[j] for j below info.inputs; each may be -1, unwired).
struct SweepVisit {
    int slot;
    int gate;
    const KindInfo* info;
    const LinkInputs& sources;
};

// Visits, in ascending slot order, every link slot in use whose gate is an
// element slot, as visit(slot, gate); visit returns false to stop the walk.
// Returns false when it was stopped.
template <typename Visit>
bool for_each_link_gate(const CIRCUIT_DATA& record, Visit visit) {
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s] || record.link_gate[s] < 0) continue;
        const int g = record.link_gate[s];
        if (!valid_element(g)) continue;
        if (!visit(s, g)) return false;
    }
    return true;
}

// What a gate's link slot offers: its row and its sources.
inline SweepVisit sweep_visit(const CIRCUIT_DATA& record, int slot, int gate) {
    return {slot, gate, &kind_info(record.kind[gate]), record.link_in[slot]};
}

// How a pass or a whole sweep ended.
enum class SweepEnd {
    settled,        // every gate that heads a link slot is known
    unwired_input,  // gate has an input with nothing wired (the lowest slot, input 1 first)
    stalled,        // work is pending and a whole pass evaluated nothing
    stopped,        // evaluate asked to stop
};

struct SweepResult {
    SweepEnd end = SweepEnd::settled;
    // The gate with the unwired input, or the one evaluate stopped on; -1 otherwise.
    int gate = -1;
};

// One pass of the sweep. For every gate that heads a link slot and is not
// known(g) yet: an unwired input ends the pass (unwired_input); when every
// input's source is known(src), evaluate(visit) works it out and returns
// false to end the pass (stopped). The pass reports in progress whether it
// evaluated any gate and in pending whether any gate was still unknown when
// the pass reached it. A result that evaluate writes is seen by the gates
// later in the same pass.
template <typename Known, typename Evaluate>
SweepResult sweep_pass(const CIRCUIT_DATA& record, Known known, Evaluate evaluate, bool& progress, bool& pending) {
    bool evaluated = false;
    bool waiting = false;
    SweepResult result;
    for_each_link_gate(record, [&](int slot, int gate) {
        if (known(gate)) return true;
        waiting = true;
        const SweepVisit v = sweep_visit(record, slot, gate);
        bool ready = true;
        for (int j = 0; j < v.info->inputs; ++j) {
            const int src = v.sources[j];
            if (src < 0) {
                result = {SweepEnd::unwired_input, v.gate};
                return false;
            }
            if (!valid_element(src) || !known(src)) ready = false;
        }
        if (!ready) return true;
        if (!evaluate(v)) {
            result = {SweepEnd::stopped, v.gate};
            return false;
        }
        evaluated = true;
        return true;
    });
    progress = evaluated;
    pending = waiting;
    return result;
}

// Passes until a pass finds nothing pending (settled), a pass evaluates
// nothing (stalled), a pass ends early, or MAX_SWEEPS passes have run
// (stalled: only a record the editor cannot make gets there).
template <typename Known, typename Evaluate>
SweepResult sweep_link_slots(const CIRCUIT_DATA& record, Known known, Evaluate evaluate) {
    for (int sweep = 0; sweep < MAX_SWEEPS; ++sweep) {
        bool progress = false;
        bool pending = false;
        const SweepResult pass = sweep_pass(record, known, evaluate, progress, pending);
        if (pass.end != SweepEnd::settled) return pass;
        if (!pending) return {};
        if (!progress) return {SweepEnd::stalled, -1};
    }
    return {SweepEnd::stalled, -1};
}

}  // namespace logikon
