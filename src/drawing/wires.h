// The whole circuit on a canvas: elements in slot order, then every wire.
#pragma once

#include "circuit/circuit.h"
#include "drawing/canvas.h"

namespace logikon {

// Gate and output values show only while circuit_solved and show_values are
// both set, and with live_values (the values follow every change) after a
// solve that stopped too; variable values show whenever show_values is. The
// gates' and outputs' values are worked out from the variables' as the
// solver does (reachable_values), never read from what the record stored: a
// gate or output that no value reaches (an input unwired, nothing wired in,
// on a loop) shows VALUE_UNKNOWN.
void draw_circuit(Canvas& canvas, const CIRCUIT_DATA& record, bool circuit_solved, bool show_values,
                  bool live_values = false);
// The wire into input j (1 to MAX_INPUT_COUNT) of element g from the output of src.
void draw_wire(Canvas& canvas, const CIRCUIT_DATA& record, int j, int g, int src);

}  // namespace logikon
