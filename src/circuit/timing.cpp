#include "circuit/timing.h"

#include <algorithm>
#include <span>

#include "circuit/element_move.h"
#include "circuit/gate.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "circuit/solver_sweep.h"
#include "circuit/truth_table.h"

namespace logikon {

namespace {

// A gate or output the run works out: its slot, its kind and the slots of
// its sources.
struct Stage {
    int element = -1;
    ElementKind kind = ElementKind::none;
    LinkInputs sources{};
    int inputs = 0;
    int delay = 0;
};

// The circuit's gates and outputs in the order the solver's sweep works them
// out, so that every source comes before the elements it feeds. The solver
// has accepted the circuit, so the sweep settles.
std::vector<Stage> stages_in_order(const CIRCUIT_DATA& record, const GateDelays& delays) {
    std::array<bool, SLOT_COUNT> known{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        known[static_cast<std::size_t>(i)] =
            record.elem_used[i] && element_class(record.kind[i]) == ElementClass::variable;
    }
    std::vector<Stage> order;
    sweep_link_slots(
        record, [&](int e) { return known[static_cast<std::size_t>(e)]; },
        [&](const SweepVisit& v) {
            known[static_cast<std::size_t>(v.gate)] = true;
            order.push_back({v.gate, v.info->kind, v.sources, v.info->inputs, delays.of(v.info->kind)});
            return true;
        });
    return order;
}

}  // namespace

int GateDelays::of(ElementKind kind) const {
    const int32_t code = kind_code(kind);
    if (code < 0 || code >= static_cast<int32_t>(by_kind.size())) return 0;
    return by_kind[static_cast<std::size_t>(code)];
}

int TimingSignal::changes() const {
    int n = 0;
    for (std::size_t t = 1; t < values.size(); ++t) n += values[t] != values[t - 1];
    return n;
}

bool simulate_timing(const CIRCUIT_DATA& record, int from_row, int to_row, const GateDelays& delays, MessageSink& sink,
                     TimingRun& run) {
    run = TimingRun{};
    const TruthTableColumns columns = collect_columns(record);
    const int n = static_cast<int>(columns.var_elems.size());
    auto bit = [n](int row, int k) { return (row >> (n - 1 - k)) & 1; };

    // The steady values of the FROM row, and the solver's verdict on the circuit.
    CIRCUIT_DATA steady = record;
    for (int k = 0; k < n; ++k) {
        set_variable_value(steady, steady.kind[columns.var_elems[static_cast<std::size_t>(k)]],
                           static_cast<int16_t>(bit(from_row, k)));
    }
    if (solve_values(steady, sink) != SolveStatus::solved) return false;

    const std::vector<Stage> stages = stages_in_order(record, delays);
    // The last step at which anything can change: the variables change at
    // step 1, and a change takes the sum of the delays along its path.
    std::array<int, SLOT_COUNT> arrival{};
    int latest = 0;
    for (const Stage& st : stages) {
        int a = 0;
        for (int j = 0; j < st.inputs; ++j) a = std::max(a, arrival[static_cast<std::size_t>(st.sources[j])]);
        arrival[static_cast<std::size_t>(st.element)] = a + st.delay;
        latest = std::max(latest, a + st.delay);
    }
    const int horizon = 1 + latest;

    // values[slot][t]: every variable element and every stage.
    std::vector<std::vector<int>> values(SLOT_COUNT);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!steady.elem_used[i] || element_class(steady.kind[i]) != CLASS_VARIABLE) continue;
        int to_value = steady.elem_value[i];
        for (int k = 0; k < n; ++k) {
            if (steady.kind[columns.var_elems[static_cast<std::size_t>(k)]] == steady.kind[i])
                to_value = bit(to_row, k);
        }
        values[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(horizon) + 1, to_value);
        values[static_cast<std::size_t>(i)][0] = steady.elem_value[i];
    }
    for (const Stage& st : stages) {
        std::vector<int>& v = values[static_cast<std::size_t>(st.element)];
        v.assign(static_cast<std::size_t>(horizon) + 1, 0);
        v[0] = steady.elem_value[st.element];
    }
    for (int t = 1; t <= horizon; ++t) {
        for (const Stage& st : stages) {
            // Before step 1 every input held its FROM value, which step 0 keeps.
            const auto at = static_cast<std::size_t>(std::max(t - st.delay, 0));
            std::array<int16_t, 2> in{0, 0};
            for (std::size_t j = 0; j < 2; ++j) {
                if (st.sources[j] >= 0)
                    in[j] = static_cast<int16_t>(values[static_cast<std::size_t>(st.sources[j])][at]);
            }
            values[static_cast<std::size_t>(st.element)][static_cast<std::size_t>(t)] =
                gate_value(st.kind, in[0], in[1], sink) != 0 ? 1 : 0;
        }
    }

    int last = 0;
    for (const std::vector<int>& v : values) {
        for (int t = 1; t < static_cast<int>(v.size()); ++t) {
            if (v[static_cast<std::size_t>(t)] != v[static_cast<std::size_t>(t) - 1]) last = std::max(last, t);
        }
    }

    run.from_row = from_row;
    run.to_row = to_row;
    run.steps = last;
    auto signal_of = [&](int element) {
        TimingSignal s;
        s.element = element;
        s.name = element_label(record, element);
        const std::vector<int>& v = values[static_cast<std::size_t>(element)];
        s.values.assign(v.begin(), v.begin() + last + 1);
        return s;
    };
    for (const int e : columns.var_elems) run.variables.push_back(signal_of(e));
    std::vector<int> worked;
    for (const Stage& st : stages) worked.push_back(st.element);
    std::sort(worked.begin(), worked.end());
    for (const int e : worked) {
        run.elements.push_back(signal_of(e));
        const TimingSignal& s = run.elements.back();
        if (record.kind[e] != KIND_OUT) continue;
        const bool same = s.values.front() == s.values.back();
        const int changes = s.changes();
        if (same && changes > 0) run.glitches.push_back({e, s.name, GlitchKind::static_glitch});
        if (!same && changes > 1) run.glitches.push_back({e, s.name, GlitchKind::dynamic_glitch});
    }
    return true;
}

}  // namespace logikon
