#include "drawing/wires.h"

#include <array>

#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "drawing/symbols.h"

namespace logikon {

namespace {

constexpr Rgb ELEMENT_COLOUR = rgb(0, 0, 0);

bool is_slot(int i) {
    return i >= 0 && i < SLOT_COUNT;
}

}  // namespace

void draw_circuit(Canvas& canvas, const CIRCUIT_DATA& record, bool circuit_solved, bool show_values, bool live_values) {
    const bool gate_values = show_values && (circuit_solved || live_values);
    std::array<int16_t, SLOT_COUNT> reached{};
    if (gate_values) reached = reachable_values(record);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        const ElementKind kind = record.kind[i];
        int16_t value = -1;
        if (show_values && element_class(kind) == ElementClass::variable) {
            value = record.elem_value[i];
        } else if (gate_values) {
            value = reached[i] < 0 ? VALUE_UNKNOWN : reached[i];
        }
        draw_element(canvas, element_size(kind), kind, record.pos[i], ELEMENT_COLOUR, record.elem_number[i], value);
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s]) continue;
        const int g = record.link_gate[s];
        // Every entry of the slot is drawn, also one past the gate's inputs
        // (a NOT whose second entry a file fills): such a file has always
        // shown that wire, ending at the unused port's place.
        for (int j = 0; j < MAX_INPUT_COUNT; ++j) {
            if (record.link_in[s][j] >= 0) draw_wire(canvas, record, j + 1, g, record.link_in[s][j]);
        }
    }
}

void draw_wire(Canvas& canvas, const CIRCUIT_DATA& record, int j, int g, int src) {
    // A link that names no slot (a record changed by hand) has nothing to
    // draw between.
    if (!is_slot(g) || !is_slot(src)) return;
    const ElementKind gate_kind = record.kind[g];
    const ElementKind source_kind = record.kind[src];
    const PORT_LAYOUT gate_ports = port_layout(gate_kind);
    const CANVAS_POINT a = world_to_canvas(gate_ports.in[j - 1], canvas, element_size(gate_kind), record.pos[g]);
    const CANVAS_POINT b =
        world_to_canvas(port_layout(source_kind).out, canvas, element_size(source_kind), record.pos[src]);

    canvas.SetDrawWidth(1);
    // The two inputs of a gate fed from the same side turn at different
    // corners, so that their wires never run along each other.
    int mode = j;
    if (a.y > b.y) mode = mode + 1;
    if (mode > 2) mode = 1;
    if (mode == 2) {
        canvas.Line(a.x, a.y, a.x, b.y);
        canvas.Line(a.x, b.y, b.x, b.y);
    } else {
        canvas.Line(a.x, a.y, b.x, a.y);
        canvas.Line(b.x, a.y, b.x, b.y);
    }
}

}  // namespace logikon
