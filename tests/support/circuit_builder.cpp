/*
 * Fills circuit records by writing their arrays directly and hands back whole test circuits by
 * value. One step writes an element and returns its slot, another ties two such slots together
 * through a link slot, so elements must exist before they are wired. Nothing here solves the
 * circuit: gate expressions stay empty and values are the ones passed in. The order of calls
 * settles which slots are taken, and some circuits depend on it.
 */
#include "support/circuit_builder.h"

#include <vector>

#include "circuit/message_sink.h"
#include "support/recording_sink.h"

namespace logikon {

int place(CIRCUIT_DATA& record, ElementKind kind, int col, int row, int zone, int16_t value) {
    RecordingSink sink;
    std::string number;
    const int slot = allocate_element_slot(record, kind, number, sink);
    if (slot < 0) return -1;
    const double e = element_size(kind).x;
    // Snap point in world units of the kind: cell centre or the named corner.
    double x = 0;
    double y = 0;
    // y falls as row grows, hence the 1 - row terms. For col 1, row 1, zone 0 the point is x = 1.5
    // * e / 4 = 0.375 e, y = (1 - 0.375) * e = 0.625 e.
    switch (zone) {
        case 0:
            x = (col + 0.5) * e / 4;
            y = (1 - (row + 0.5) / 4) * e;
            break;
        case 1:
            x = col * e / 4;
            y = (1 - row / 4.0) * e;
            break;
        case 2:
            x = (col + 1) * e / 4;
            y = (1 - row / 4.0) * e;
            break;
        case 3:
            x = (col + 1) * e / 4;
            y = (1 - (row + 1) / 4.0) * e;
            break;
        default:
            x = col * e / 4;
            y = (1 - (row + 1) / 4.0) * e;
            break;
    }
    // Shifts from the snap point to pos, indexed by zone, which must be 0 to 4. They centre a 120
    // by 120 square on the point for zone 0, or put its matching corner there for the others.
    static constexpr double dx[] = {-60, 0, -120, -120, 0};
    static constexpr double dy[] = {-60, -120, -120, 0, 0};
    record.kind[slot] = kind;
    if (element_class(kind) == CLASS_VARIABLE) {
        record.elem_number[slot] = 0;
        record.expr[slot] = kind_name(kind);
    } else {
        // Variables must not get here: std::stoi throws on text without a number.
        record.elem_number[slot] = static_cast<int16_t>(std::stoi(number));
        record.expr[slot].clear();
    }
    record.pos[slot] = {x + dx[zone], y + dy[zone]};
    record.cell[slot] = {static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<uint8_t>(zone)};
    record.elem_value[slot] = value;
    record.elem_used[slot] = true;
    return slot;
}

int wire(CIRCUIT_DATA& record, int source, int gate, int input) {
    // Looking for the gate's own slot first keeps one link slot per gate: wiring input 1 after
    // input 0 reuses it and leaves input 0 alone.
    int s = find_link_slot(record, gate);
    if (s < 0) {
        s = find_free_link_slot(record);
        if (s < 0) return -1;
        // Both inputs start unwired, so nothing left from earlier use shows through the one not
        // set below.
        record.link_in[s][0] = -1;
        record.link_in[s][1] = -1;
    }
    record.link_used[s] = true;
    record.link_gate[s] = static_cast<int16_t>(gate);
    record.link_in[s][input] = static_cast<int16_t>(source);
    return s;
}

CIRCUIT_DATA typical_circuit() {
    return two_input_circuit(KIND_AND);
}

CIRCUIT_DATA two_input_circuit(ElementKind gate_kind) {
    CIRCUIT_DATA c;
    const int gate = place(c, gate_kind, 1, 1, 0);
    const int x = place(c, KIND_X, 0, 0, 0);
    const int y = place(c, KIND_Y, 0, 2, 0);
    const int out = place(c, KIND_OUT, 2, 1, 0);
    wire(c, x, gate, 0);
    wire(c, y, gate, 1);
    wire(c, gate, out, 0);
    return c;
}

namespace {

// Every zone filled: W, X, Y, Z, then gates of the kinds in turn, then four
// outputs; every input wired to an earlier element.
CIRCUIT_DATA full_grid_circuit(const ElementKind* gates, int kinds) {
    CIRCUIT_DATA c;
    int placed = 0;
    int gate_index = 0;
    int variables[4] = {-1, -1, -1, -1};
    int chain = -1;  // last gate of the OR / NOR / AND / NAND chain
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            for (int zone = 0; zone < 5; ++zone) {
                ElementKind kind;
                if (placed < 4) {
                    kind = kind_from_code(kind_code(KIND_X) + placed);  // X, Y, Z, W
                } else if (placed >= 76) {
                    kind = KIND_OUT;
                } else {
                    kind = gates[gate_index++ % kinds];
                }
                const int slot = place(c, kind, col, row, zone, static_cast<int16_t>(placed % 2));
                const int v = variables[placed % 4];
                const int w = variables[(placed + 1) % 4];
                if (placed < 4) {
                    variables[placed] = slot;
                } else if (kind == KIND_OUT) {
                    // With slots handed out in placing order this gives slot 75, the last gate,
                    // for all four outputs: 76 - 1 - 0, 77 - 1 - 1 and so on.
                    wire(c, slot - 1 - (placed - 76), slot, 0);
                } else if (kind == KIND_XOR || kind == KIND_XNOR) {
                    // Fed by two variables: a chain of these would double the
                    // expression at every step.
                    wire(c, v, slot, 0);
                    wire(c, w, slot, 1);
                } else {
                    // The first chain gate has no predecessor and takes two variables; each later
                    // one adds only w to the chain.
                    wire(c, chain >= 0 ? chain : v, slot, 0);
                    wire(c, w, slot, 1);
                    chain = slot;
                }
                ++placed;
            }
        }
    }
    return c;
}

}  // namespace

CIRCUIT_DATA worst_case_circuit() {
    static constexpr ElementKind gates[] = {KIND_OR,  KIND_XOR, KIND_NOR,  KIND_XNOR, KIND_OR,
                                            KIND_XOR, KIND_NOR, KIND_XNOR, KIND_AND,  KIND_NAND};
    // The count must match the array, since gates are picked modulo it. The 72 gates make seven
    // rounds and two more: 58 of the OR family, 7 AND, 7 NAND.
    return full_grid_circuit(gates, 10);
}

CIRCUIT_DATA worst_case_drawing_circuit() {
    static constexpr ElementKind gates[] = {KIND_OR, KIND_XOR, KIND_NOR, KIND_XNOR};
    return full_grid_circuit(gates, 4);
}

CIRCUIT_DATA reversed_not_chain(int length) {
    CIRCUIT_DATA c;
    std::vector<int> chain{place(c, KIND_X, 0, 0, 0, 1)};
    // chain[0] is X and chain[k] the slot of NOT k; at k = 80 the position wraps back to X's.
    for (int k = 1; k <= length; ++k) chain.push_back(place(c, KIND_NOT, k % 4, (k / 4) % 4, (k / 16) % 5));
    // The last NOT takes link slot 0, NOT1 the highest.
    for (int k = length; k >= 1; --k) wire(c, chain[k - 1], chain[k], 0);
    return c;
}

CIRCUIT_DATA doubling_row(int gates, bool with_output) {
    CIRCUIT_DATA c;
    int prev = place(c, KIND_X, 0, 0, 0);
    for (int k = 1; k <= gates; ++k) {
        const int g = place(c, KIND_XOR, k % 4, (k / 4) % 4, k / 16);
        // The same source on both inputs gives 2^k paths from X to gate k: 8 for k = 3.
        wire(c, prev, g, 0);
        wire(c, prev, g, 1);
        prev = g;
    }
    if (with_output) wire(c, prev, place(c, KIND_OUT, 0, 0, 1 + gates / 16), 0);
    return c;
}

}  // namespace logikon
