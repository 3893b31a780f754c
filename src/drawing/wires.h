// The whole circuit on a canvas: elements in slot order, then every wire.
#pragma once

#include "circuit/circuit.h"
#include "drawing/canvas.h"

namespace logikon {

// Gate and output values show only while circuit_solved and show_values are
// both set; variable values show whenever show_values is.
void draw_circuit(Canvas& canvas, const CIRCUIT_DATA& record, bool circuit_solved, bool show_values);
// The wire into input j (1 to MAX_INPUT_COUNT) of element g from the output of src.
void draw_wire(Canvas& canvas, const CIRCUIT_DATA& record, int j, int g, int src);

}  // namespace logikon
