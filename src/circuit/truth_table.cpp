#include "circuit/truth_table.h"

#include <utility>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// Order of the variables in every list shown to the user, W, X, Y, Z (the
// add menu's): the higher rank first; 0 for anything else.
int variable_rank(ElementKind kind) {
    if (element_class(kind) != ElementClass::variable) return 0;
    return KIND_COUNT - kind_info(kind).menu_slot;
}

}  // namespace

TruthTableColumns collect_columns(const CIRCUIT_DATA& record) {
    std::vector<int> found;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        const ElementClass cls = element_class(record.kind[i]);
        if (cls == ElementClass::variable || cls == ElementClass::output) found.push_back(i);
    }
    auto is_variable = [&](int slot) { return element_class(record.kind[slot]) == ElementClass::variable; };
    auto is_output = [&](int slot) { return element_class(record.kind[slot]) == ElementClass::output; };

    // Of several elements of one variable the one in the highest slot stays;
    // every output stays.
    std::vector<int> list;
    for (std::size_t i = 0; i < found.size(); ++i) {
        bool later_twin = false;
        if (is_variable(found[i])) {
            for (std::size_t j = i + 1; j < found.size() && !later_twin; ++j) {
                later_twin = record.kind[found[j]] == record.kind[found[i]];
            }
        }
        if (!later_twin) list.push_back(found[i]);
    }

    // Variables before outputs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (is_output(list[i]) && is_variable(list[j])) std::swap(list[i], list[j]);
        }
    }
    // Variables by rank, outputs by display number; each comparison is with
    // whatever stands at position i at that moment.
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (is_variable(list[i])) {
                if (is_variable(list[j]) && variable_rank(record.kind[list[j]]) > variable_rank(record.kind[list[i]])) {
                    std::swap(list[i], list[j]);
                }
            } else if (is_output(list[j]) && record.elem_number[list[j]] < record.elem_number[list[i]]) {
                std::swap(list[i], list[j]);
            }
        }
    }

    TruthTableColumns columns;
    for (int slot : list) {
        if (is_variable(slot)) {
            columns.var_names.push_back(kind_name(record.kind[slot]));
            columns.var_elems.push_back(slot);
        } else {
            columns.out_labels.push_back(kind_name(record.kind[slot]) + std::to_string(record.elem_number[slot]));
            columns.out_elems.push_back(slot);
        }
    }
    return columns;
}

bool compute_truth_table(const CIRCUIT_DATA& record, bool& solver_failed, MessageSink& sink, TruthTable& table,
                         const std::function<void()>& before_each_row) {
    table = TruthTable{};
    TruthTableColumns columns = collect_columns(record);
    if (columns.var_elems.empty() || columns.out_elems.empty()) {
        sink.show_message(tr_text(MSG_NO_INPUTS_OUTPUTS), Icon::Warning, Buttons::Ok);
        return false;
    }

    // An output that heads no link slot is never solved and would show a
    // stale value: it is reported as the solver reports an unwired input.
    for (std::size_t o = 0; o < columns.out_elems.size(); ++o) {
        if (find_link_slot(record, columns.out_elems[o]) == -1) {
            sink.show_message(tr_text(MSG_PROBLEM_AT) + columns.out_labels[o], Icon::Warning);
            return false;
        }
    }

    const int n = static_cast<int>(columns.var_elems.size());
    const int m = static_cast<int>(columns.out_elems.size());
    std::vector<std::vector<int>> rows;
    rows.reserve(std::size_t{1} << n);
    // Every row is solved on this copy; the caller's record stays as it was.
    CIRCUIT_DATA copy = record;
    for (int r = 0; r < (1 << n); ++r) {
        std::vector<int> row;
        row.reserve(static_cast<std::size_t>(n + m));
        for (int k = 0; k < n; ++k) {
            const auto bit = static_cast<int16_t>((r >> (n - 1 - k)) & 1);
            row.push_back(bit);
            const int slot = columns.var_elems[k];
            copy.elem_value[slot] = bit;
            set_variable_value(copy, copy.kind[slot], bit);
        }
        if (before_each_row) before_each_row();
        // Values only: a circuit whose expressions would pass the solver's
        // cap still gets its table.
        solver_failed = solve_values(copy, sink) == SolveStatus::stopped;
        if (solver_failed) {
            solver_failed = false;
            return false;
        }
        for (int o = 0; o < m; ++o) row.push_back(copy.elem_value[columns.out_elems[o]]);
        rows.push_back(std::move(row));
    }
    table.columns = std::move(columns);
    table.rows = std::move(rows);
    return true;
}

}  // namespace logikon
