// The keyboard's cursor on the canvas: where it stands in canvas pixels, the
// box an element at its place has, and which input of an element a key wire
// ends on. Pure queries on the record and the canvas's scale.
#pragma once

#include <cstdint>

#include "circuit/circuit.h"
#include "drawing/canvas.h"
#include "editing/editing_state.h"

namespace logikon {

// A box in canvas pixels.
struct CanvasBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The cell and zone the cursor stands on.
GRID_CELL cursor_cell(const GridCursor& cursor);
// A point of the canvas that locate_cell maps to the cursor's cell and
// zone: the cell's centre, or an eighth of the cell in from the corner.
CANVAS_POINT cursor_point(const Canvas& canvas, const GridCursor& cursor);
// The box of an element of kind placed at the cursor's place.
CanvasBox cursor_box(const Canvas& canvas, const GridCursor& cursor, ElementKind kind);
// By whole cells, kept on the 4 × 4 grid; the zone stays.
void move_cursor(GridCursor& cursor, int columns, int rows);
// The cell and zone under a canvas point, clamped to the grid.
void cursor_to_point(GridCursor& cursor, const Canvas& canvas, double x, double y);
// Centre of a port of element e, in canvas pixels.
CANVAS_POINT port_centre(const Canvas& canvas, const CIRCUIT_DATA& record, int e, int port);
// The element's source on input j (0 to MAX_INPUT_COUNT - 1): an element slot, or -1.
int input_source(const CIRCUIT_DATA& record, int e, int j);
// The input of gate e that a key wire from source ends on: chosen (an input index)
// when it exists, else the first one free (removing: the first one wired
// from source); PORT_IN1 when none fits, so that the rule gives its refusal.
int16_t key_wire_input(const CIRCUIT_DATA& record, int e, int source, int chosen, bool remove);

}  // namespace logikon
