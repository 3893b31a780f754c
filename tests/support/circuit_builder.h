// Builds circuits in code for tests and benchmarks, as the editor would.
#pragma once

#include <cstdint>

#include "circuit/circuit.h"

namespace logikon {

// Places an element of kind in (col, row, zone) as the editor does: lowest
// free slot, lowest free number of its kind, pos from the zone's anchor, a
// variable's expression and the value given. Returns the slot, -1 when full.
int place(CIRCUIT_DATA& record, ElementKind kind, int col, int row, int zone, int16_t value = 0);
// Wires the output of source into input (0 or 1) of gate, taking the gate's
// link slot or the lowest free one. Returns the link slot.
int wire(CIRCUIT_DATA& record, int source, int gate, int input);

// X and Y into AND1, AND1 into OUT1.
CIRCUIT_DATA typical_circuit();
// The same with a gate of another two-input kind in AND1's place.
CIRCUIT_DATA two_input_circuit(ElementKind gate_kind);
// The largest circuit the editor can build: every one of the 80 zones
// filled, W, X, Y, Z and four outputs, the rest gates (mostly of the OR
// family) with every input wired to an earlier element.
CIRCUIT_DATA worst_case_circuit();
// The costliest circuit to draw: as full, every input wired, and every gate
// of the OR family (OR, NOR, XOR, XNOR), whose curved bodies cost the most.
CIRCUIT_DATA worst_case_drawing_circuit();
// X (value 1) into NOT1, NOT1 into NOT2, ... up to NOT<length> (at most 100), with the
// link slots in reverse evaluation order, so that every sweep of the solver
// evaluates exactly one element. Past the 80 zones of the grid cells repeat:
// the solver does not look at them.
CIRCUIT_DATA reversed_not_chain(int length);
// X into XOR1 (both inputs), XOR1 into XOR2, ... up to XOR<gates> (at most
// 75), gate k in cell k of the grid, zone k / 16: every gate doubles the
// length of its expression. With an output, OUT1 follows the last XOR from
// the next zone of the first cell.
CIRCUIT_DATA doubling_row(int gates, bool with_output);

}  // namespace logikon
