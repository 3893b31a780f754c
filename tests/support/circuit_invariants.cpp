/*
 * Checks circuit records without changing them and gathers every finding as a line of text instead
 * of stopping at the first. The full check walks the elements, then appends the numbering
 * findings, then walks the link slots, so lines come out in that order. Uniqueness rules share one
 * method: a map remembers the lowest slot that claimed a key, and later claimants are reported
 * against it. Comparing a saved record with a loaded one is a separate pass, field by field, that
 * judges no rules.
 */
#include "support/circuit_invariants.h"

#include <iomanip>
#include <map>
#include <sstream>
#include <tuple>

namespace logikon {

namespace {

std::string element_text(const CIRCUIT_DATA& record, int i) {
    std::ostringstream out;
    out << "element " << i << " (" << kind_name(record.kind[i]) << record.elem_number[i] << ")";
    return out.str();
}

// The range test comes first, so an index such as -1 or SLOT_COUNT counts as not in use and never
// reaches the array.
bool is_element_in_use(const CIRCUIT_DATA& record, int i) {
    return i >= 0 && i < SLOT_COUNT && record.elem_used[i];
}

}  // namespace

std::vector<std::string> circuit_invariant_violations(const CIRCUIT_DATA& record) {
    std::vector<std::string> broken;
    auto report = [&broken](const std::string& text) { broken.push_back(text); };

    std::map<std::tuple<int, int, int>, int> cells;
    std::map<ElementKind, int> variable_values;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) {
            continue;
        }
        const ElementKind kind = record.kind[i];
        const ElementClass cls = element_class(kind);
        if (!is_kind(kind)) {
            report("element " + std::to_string(i) + " in use has kind " + std::to_string(kind_code(kind)));
            // The remaining element checks depend on a valid kind, so they are skipped and the
            // cell is not registered. The link checks below still treat the element as in use.
            continue;
        }
        const auto cell = std::make_tuple(record.cell[i].col, record.cell[i].row, record.cell[i].zone);
        // emplace keeps the first holder of a cell. If slots 2, 5 and 9 share one, two lines come
        // out, for 5 and 9, both naming element 2.
        if (auto [it, fresh] = cells.emplace(cell, i); !fresh) {
            report(element_text(record, i) + " shares col " + std::to_string(record.cell[i].col) + " row " +
                   std::to_string(record.cell[i].row) + " zone " + std::to_string(record.cell[i].zone) + " with " +
                   element_text(record, it->second));
        }
        const int16_t value = record.elem_value[i];
        if (value != 0 && value != 1) {
            report(element_text(record, i) + " has value " + std::to_string(value));
        }
        // Number 0 passes here because numbering_violations reports it for gates and outputs,
        // which avoids two lines for one mistake. Numbers such as -5 or 1000 are caught only here.
        if (cls != CLASS_VARIABLE && (record.elem_number[i] < 0 || record.elem_number[i] > 999)) {
            report(element_text(record, i) + " has number " + std::to_string(record.elem_number[i]));
        }
        if (cls == CLASS_VARIABLE) {
            // A circuit read from its file carries no expressions until the
            // next solve seeds them.
            if (!record.expr[i].empty() && record.expr[i] != kind_name(kind)) {
                report(element_text(record, i) + " has expression '" + record.expr[i] + "'");
            }
            // The first element of a variable kind sets the value that the others must match: with
            // X at 1 in slot 0 and at 0 in slot 3, only element 3 is reported.
            if (auto [it, fresh] = variable_values.emplace(kind, value); !fresh && it->second != value) {
                report(element_text(record, i) + " has value " + std::to_string(value) + ", another " +
                       kind_name(kind) + " " + std::to_string(it->second));
            }
        }
    }
    const std::vector<std::string> numbering = numbering_violations(record);
    broken.insert(broken.end(), numbering.begin(), numbering.end());

    std::map<int, int> slot_of_gate;
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s]) {
            continue;
        }
        const int gate = record.link_gate[s];
        const std::string slot = "link slot " + std::to_string(s);
        // A gate not in use is reported by its bare index, since it may lie outside the arrays. It
        // is not entered in slot_of_gate, so two slots naming it give two such lines and no
        // duplicate line.
        if (!is_element_in_use(record, gate)) {
            report(slot + " in use wires element " + std::to_string(gate) + ", which is not in use");
        } else if (auto [it, fresh] = slot_of_gate.emplace(gate, s); !fresh) {
            report(slot + " and link slot " + std::to_string(it->second) + " both wire " + element_text(record, gate));
        }
        for (int j = 0; j < 2; ++j) {
            const int source = record.link_in[s][j];
            // Only -1 stands for an unwired input; another negative index is reported. Inputs are
            // checked even when the slot's gate was found wrong above.
            if (source != -1 && !is_element_in_use(record, source)) {
                report(slot + " input " + std::to_string(j + 1) + " comes from element " + std::to_string(source) +
                       ", which is not in use");
            }
        }
    }
    return broken;
}

std::vector<std::string> numbering_violations(const CIRCUIT_DATA& record) {
    std::vector<std::string> broken;
    // Keyed by kind and number together, so AND1 and OR1 may coexist while a second AND1 is
    // reported.
    std::map<std::pair<ElementKind, int>, int> numbers;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        const ElementKind kind = record.kind[i];
        const int16_t number = record.elem_number[i];
        const ElementClass cls = element_class(kind);
        if (cls == CLASS_VARIABLE) {
            if (number != 0) {
                broken.push_back(element_text(record, i) + " is a variable with number " + std::to_string(number));
            }
        } else if (cls != CLASS_NONE) {
            // Zeros stay out of the map: two gates numbered 0 give one line each and no duplicate
            // line.
            if (number == 0) {
                broken.push_back(element_text(record, i) + " has number 0");
            } else if (auto [it, fresh] = numbers.emplace(std::make_pair(kind, int{number}), i); !fresh) {
                broken.push_back(element_text(record, i) + " has the number of element " + std::to_string(it->second));
            }
        }
    }
    return broken;
}

std::vector<std::string> stored_field_differences(const CIRCUIT_DATA& saved, const CIRCUIT_DATA& loaded) {
    std::vector<std::string> differences;
    auto compare = [&differences](const char* field, int slot, auto want, auto got) {
        // Exact comparison, with no rounding allowance for positions. A NaN equals nothing, so it
        // is reported even when both records hold one.
        if (!(want == got)) {
            std::ostringstream out;
            // 17 significant digits are enough to print two different doubles differently, so a
            // last-bit change in pos shows in the line.
            out << std::setprecision(17) << field << "[" << slot << "]: saved " << want << ", read " << got;
            differences.push_back(out.str());
        }
    };
    // Slots not in use are compared too, so leftover contents must also survive saving and
    // loading.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        compare("elem_used", i, saved.elem_used[i], loaded.elem_used[i]);
        compare("kind", i, saved.kind[i], loaded.kind[i]);
        compare("elem_number", i, saved.elem_number[i], loaded.elem_number[i]);
        compare("pos.x", i, saved.pos[i].x, loaded.pos[i].x);
        compare("pos.y", i, saved.pos[i].y, loaded.pos[i].y);
        // Widened to int because a stream prints a uint8_t as a character, which would make zone 0
        // unreadable.
        compare("cell.zone", i, int{saved.cell[i].zone}, int{loaded.cell[i].zone});
        compare("cell.col", i, saved.cell[i].col, loaded.cell[i].col);
        compare("cell.row", i, saved.cell[i].row, loaded.cell[i].row);
        compare("elem_value", i, saved.elem_value[i], loaded.elem_value[i]);
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        compare("link_used", s, saved.link_used[s], loaded.link_used[s]);
        compare("link_in1", s, saved.link_in[s][0], loaded.link_in[s][0]);
        compare("link_in2", s, saved.link_in[s][1], loaded.link_in[s][1]);
        compare("link_gate", s, saved.link_gate[s], loaded.link_gate[s]);
    }
    return differences;
}

}  // namespace logikon
