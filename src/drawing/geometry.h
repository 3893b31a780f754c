// Mapping between element boxes, world units and canvas pixels; the grid,
// the placement cells and zones.
#pragma once

#include "circuit/circuit.h"
#include "drawing/canvas.h"

namespace logikon {

inline constexpr Rgb GRID_COLOUR = rgb(100, 150, 160);

// Canvas position of a local point of a box at pos, for the given world extent.
CANVAS_POINT world_to_canvas(WORLD_POINT local, const Canvas& canvas, WORLD_POINT extent, WORLD_POINT pos);
// World point of a canvas point for a kind of the given extent.
WORLD_POINT canvas_to_world(CANVAS_POINT point, const Canvas& canvas, WORLD_POINT extent);
// Five vertical and five horizontal lines, width 1, in GRID_COLOUR.
void draw_grid(Canvas& canvas);
// Snap point of the zone under (x, y); cell receives col, row (not clamped)
// and zone.
CANVAS_POINT locate_cell(const Canvas& canvas, double x, double y, GRID_CELL& cell);
// pos of an element placed at the snap point snap_world (world units of its
// kind) in the zone.
WORLD_POINT placement_anchor(WORLD_POINT snap_world, int zone);

}  // namespace logikon
