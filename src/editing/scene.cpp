/*
 * Draws the scene in a fixed order, the ghost first, so that the grid and the circuit come out on
 * top of it.
 */
#include "editing/scene.h"

#include "drawing/geometry.h"
#include "drawing/symbols.h"
#include "drawing/wires.h"

namespace logikon {

void draw_scene(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view) {
    if (view.tool_kind >= 0) {
        draw_element(canvas, element_size(view.tool_kind), view.tool_kind, view.ghost_pos, GHOST_COLOUR, 0, -1);
    }
    draw_grid(canvas);
    draw_circuit(canvas, record, view.circuit_solved, view.show_values);
}

}  // namespace logikon
