/*
 * Finds which elements keep a circuit from being solved. find_solver_culprits repeats the solver's
 * sweep with nothing but known flags, and if the sweep stalls it builds a graph of which gate
 * waits on which source, then collects the loops and the sources that nothing is wired into. The
 * truth table variant tests for missing columns and unwired outputs before it falls back on that.
 * The record is only read.
 */
#include "circuit/solver_culprits.h"

#include <algorithm>
#include <array>
#include <functional>

#include "circuit/solver_sweep.h"
#include "circuit/truth_table.h"

namespace logikon {

namespace {

// The elements on a cycle of the waits-on graph (g waits on each source it
// still needs), found as strongly connected components of more than one
// element or with a self-loop (Tarjan's algorithm).
std::vector<int> elements_on_cycles(const std::array<std::vector<int>, SLOT_COUNT>& waits_on) {
    // index is the order of discovery, with -1 for not visited, and low the smallest index known
    // to be reachable within the stack. If 3 waits on 5 and 5 on 3, visit(3) gets index 0 and
    // visit(5) index 1; 5 finds 3 on the stack and lowers its low to 0, so 3 closes the component
    // and both are popped.
    std::array<int, SLOT_COUNT> index{};
    std::array<int, SLOT_COUNT> low{};
    std::array<bool, SLOT_COUNT> on_stack{};
    index.fill(-1);
    std::vector<int> stack;
    std::vector<int> result;
    int counter = 0;
    std::function<void(int)> visit = [&](int v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack[v] = true;
        for (int w : waits_on[v]) {
            if (index[w] < 0) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (on_stack[w]) {
                // An element already off the stack belongs to a finished component and must not
                // lower low, or separate loops would run together.
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<int> component;
        int w = -1;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack[w] = false;
            component.push_back(w);
        } while (w != v);
        // A component of one element is a loop only if the element waits on itself.
        const bool self_loop = std::find(waits_on[v].begin(), waits_on[v].end(), v) != waits_on[v].end();
        if (component.size() > 1 || self_loop) result.insert(result.end(), component.begin(), component.end());
    };
    for (int v = 0; v < SLOT_COUNT; ++v) {
        // An element that waits on nothing cannot lie on a loop, so it need not be a starting
        // point.
        if (index[v] < 0 && !waits_on[v].empty()) visit(v);
    }
    return result;
}

SolverCulprits single(SolverStop stop, int element) {
    return {stop, {element}};
}

}  // namespace

SolverCulprits find_solver_culprits(const CIRCUIT_DATA& record) {
    std::array<bool, SLOT_COUNT> known{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        known[i] = record.elem_used[i] && element_class(record.kind[i]) == ElementClass::variable;
    }
    const SweepResult result = sweep_link_slots(
        record, [&](int e) { return known[e]; },
        [&](const SweepVisit& v) {
            // Marking the gate is enough, because the sweep chooses its path by what is known and
            // not by the values. As this function returns true each time, the end left over after
            // the two tests below is a stall.
            known[v.gate] = true;
            return true;
        });
    if (result.end == SweepEnd::settled) return {};
    if (result.end == SweepEnd::unwired_input) return single(SolverStop::UnwiredInput, result.gate);

    // Stuck: each gate left unsolved waits on the sources not known yet.
    std::array<std::vector<int>, SLOT_COUNT> waits_on;
    std::array<bool, SLOT_COUNT> heads_slot{};
    // Needs a full pass of its own: a source may head a slot that comes later than the one it
    // feeds.
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s] || !valid_element(record.link_gate[s])) continue;
        heads_slot[record.link_gate[s]] = true;
    }
    std::vector<int> elements;
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s] || !valid_element(record.link_gate[s])) continue;
        const int g = record.link_gate[s];
        if (known[g]) continue;
        const int inputs = kind_info(record.kind[g]).inputs;
        for (int j = 0; j < inputs; ++j) {
            const int src = record.link_in[s][j];
            if (!valid_element(src) || known[src]) continue;
            // A source wired to both inputs is added twice, which does no harm to the loop search;
            // the clean-up at the end removes repeats from elements.
            waits_on[g].push_back(src);
            if (!heads_slot[src] && record.elem_used[src]) elements.push_back(src);
        }
    }
    const std::vector<int> loops = elements_on_cycles(waits_on);
    elements.insert(elements.end(), loops.begin(), loops.end());
    // Sorting must come first, since std::unique removes only neighbouring repeats. An element can
    // arrive from both lists or from several gates.
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    return {SolverStop::NotCombinational, std::move(elements)};
}

int first_unwired_output(const CIRCUIT_DATA& record) {
    for (int out : collect_columns(record).out_elems) {
        if (find_link_slot(record, out) == -1) return out;
    }
    return -1;
}

std::string culprit_names(const CIRCUIT_DATA& record, const SolverCulprits& culprits) {
    std::string names;
    for (int e : culprits.elements) {
        // Slots that are out of range or no longer in use are left out, so the text can name fewer
        // elements than the list holds.
        if (!valid_element(e) || !record.elem_used[e]) continue;
        if (!names.empty()) names += ", ";
        names += kind_name(record.kind[e]) + std::to_string(record.elem_number[e]);
    }
    return names;
}

SolverCulprits find_truth_table_culprits(const CIRCUIT_DATA& record) {
    const TruthTableColumns columns = collect_columns(record);
    // Without a variable or without an output the result is the empty one, with stop None, and the
    // sweep is not run.
    if (columns.var_elems.empty() || columns.out_elems.empty()) return {};
    // Must precede the sweep: an output that heads no slot is never visited, so the sweep could
    // settle without noticing it.
    for (int out : columns.out_elems) {
        if (find_link_slot(record, out) == -1) return single(SolverStop::UnwiredInput, out);
    }
    return find_solver_culprits(record);
}

}  // namespace logikon
