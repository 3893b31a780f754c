#include "circuit/circuit_edit.h"

#include <algorithm>

namespace logikon {

namespace {

EditResult link_or_unlink(CIRCUIT_DATA& c, const LinkEnds& ends, bool remove) {
    const int a = ends.from_element;
    const int pa = ends.from_port;
    const int b = ends.to_element;
    const int pb = ends.to_port;
    if (a == -1 || b == -1) return EditResult::unchanged;
    // An end that names no element in use (deleted, or dropped by New or
    // Open while the button was held) wires nothing.
    auto in_use = [&c](int e) { return valid_element(e) && c.elem_used[e]; };
    if (!in_use(a) || !in_use(b)) return EditResult::unchanged;
    const int free_slot = find_free_link_slot(c);

    const bool a_is_output = pa == PORT_OUT && is_input_port(pb);
    const bool b_is_output = pb == PORT_OUT && is_input_port(pa);
    if (!(a_is_output || b_is_output) || a == b) return EditResult::wrong_link;
    const int source = a_is_output ? a : b;
    const int gate = a_is_output ? b : a;
    const int input = a_is_output ? pb : pa;
    // The input named must be one the element has: a variable has none,
    // NOT and OUT only the first.
    if (!port_layout(c.kind[gate]).has_input(input)) return EditResult::wrong_link;

    int s = find_link_slot(c, gate);
    const bool fresh = s == -1;
    // A gate with no link record has no wire to remove.
    if (fresh && remove) return EditResult::unchanged;
    if (fresh) s = free_slot;
    if (s == -1) return EditResult::no_free_link_record;
    if (fresh) {
        // A record taken afresh starts with no sources at all: a free record
        // read from a file may still name elements in its other input.
        c.link_in[s].fill(-1);
    }

    int16_t& slot_input = c.link_in[s][input];
    if (slot_input == -1) {
        if (remove) return EditResult::unchanged;
        c.link_used[s] = true;
        c.link_gate[s] = static_cast<int16_t>(gate);
        slot_input = static_cast<int16_t>(source);
        return EditResult::linked;
    }
    if (!remove) return EditResult::port_taken;
    // Only the link that the gesture names is removed.
    if (slot_input != source) return EditResult::unchanged;
    slot_input = -1;
    if (std::all_of(c.link_in[s].begin(), c.link_in[s].end(), [](int16_t src) { return src == -1; })) {
        c.link_used[s] = false;
        c.elem_value[gate] = 0;
        c.link_gate[s] = -1;
    }
    return EditResult::unlinked;
}

}  // namespace

EditResult place_element(CIRCUIT_DATA& c, ElementKind kind, GRID_CELL cell, WORLD_POINT pos, int16_t value, int* slot) {
    if (find_element_at_cell(c, cell) != -1) return EditResult::cell_taken;
    const int s = free_element_slot(c);
    if (s == -1) return EditResult::memory_full;
    const int number = free_display_number(c, kind);
    if (number == 0) return EditResult::no_free_number;
    c.kind[s] = kind;
    if (element_class(kind) != ElementClass::variable) {
        c.elem_number[s] = static_cast<int16_t>(number);
        c.expr[s].clear();
    } else {
        // Variables are named by their kind alone.
        c.elem_number[s] = 0;
        c.expr[s] = kind_name(kind);
    }
    c.pos[s] = pos;
    c.cell[s] = cell;
    c.elem_value[s] = value;
    c.elem_used[s] = true;
    if (slot != nullptr) *slot = s;
    return EditResult::placed;
}

void delete_element_links(CIRCUIT_DATA& record, int e) {
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s]) continue;
        if (record.link_gate[s] == e) {
            // The deleted element's own record goes back to the free pool.
            record.link_gate[s] = -1;
            record.link_used[s] = false;
            record.link_in[s].fill(-1);
        }
        for (int j = 0; j < MAX_INPUT_COUNT; ++j) {
            if (record.link_in[s][j] != e) continue;
            // Only a gate fed on input 1 by the deleted element drops its
            // value, as deleting always has; the value is shown only after a
            // solve, which works it out again.
            if (j == 0 && valid_element(record.link_gate[s])) record.elem_value[record.link_gate[s]] = 0;
            record.link_in[s][j] = -1;
        }
    }
}

EditResult delete_element(CIRCUIT_DATA& c, int e) {
    if (!valid_element(e) || !c.elem_used[e]) return EditResult::unchanged;
    c.elem_used[e] = false;
    c.elem_value[e] = 0;
    c.elem_number[e] = 0;
    delete_element_links(c, e);
    return EditResult::deleted;
}

EditResult link_ports(CIRCUIT_DATA& record, const LinkEnds& ends) {
    return link_or_unlink(record, ends, false);
}

EditResult unlink_ports(CIRCUIT_DATA& record, const LinkEnds& ends) {
    return link_or_unlink(record, ends, true);
}

}  // namespace logikon
