/*
 * Maps between canvas pixels, y downwards, and world units, y upwards, and splits the canvas into
 * 4 by 4 placement cells. locate_cell picks a snap point in pixels and a zone; placement_anchor
 * takes that point in world units, so canvas_to_world belongs between the two. Canvas size is read
 * afresh on each call.
 */
#include "drawing/geometry.h"

#include <cmath>
#include <limits>

namespace logikon {

namespace {

// Cell numbers are stored in 16 bits; a point far outside the canvas (or
// not a number) must not make the conversion undefined.
int16_t to_cell_index(double v) {
    // NaN fails both range comparisons below, so it needs its own test before the cast.
    if (std::isnan(v)) return -1;
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(v);
}

}  // namespace

CANVAS_POINT world_to_canvas(WORLD_POINT local, const Canvas& canvas, WORLD_POINT extent, WORLD_POINT pos) {
    const double sw = canvas.ScaleWidth();
    const double sh = canvas.ScaleHeight();
    // With extent.y 480 and height 240, a world y of 120 gives (1 - 0.25) * 240 = 180.
    return {sw * (local.x + pos.x) / extent.x, (1 - (local.y + pos.y) / extent.y) * sh};
}

WORLD_POINT canvas_to_world(CANVAS_POINT point, const Canvas& canvas, WORLD_POINT extent) {
    return {extent.x * point.x / canvas.ScaleWidth(), (1 - point.y / canvas.ScaleHeight()) * extent.y};
}

void draw_grid(Canvas& canvas) {
    canvas.SetDrawWidth(1);
    for (int i = 0; i <= 4; ++i) {
        const double x = canvas.ScaleWidth() * i / 4;
        canvas.Line(x, 0, x, canvas.ScaleHeight(), GRID_COLOUR);
    }
    for (int i = 0; i <= 4; ++i) {
        const double y = canvas.ScaleHeight() * i / 4;
        canvas.Line(0, y, canvas.ScaleWidth(), y, GRID_COLOUR);
    }
}

CANVAS_POINT locate_cell(const Canvas& canvas, double x, double y, GRID_CELL& cell) {
    const double sw = canvas.ScaleWidth();
    const double sh = canvas.ScaleHeight();
    // floor, unlike a cast, sends x = -1 to column -1 instead of 0.
    const double col = std::floor(4 * x / sw);
    const double row = std::floor(4 * y / sh);

    const double left = sw * col / 4;
    const double top = sh * row / 4;
    const double right = sw * (col + 1) / 4;
    const double bottom = sh * (row + 1) / 4;
    const double cw = right - left;
    const double ch = bottom - top;
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;

    // A corner zone needs the point more than a quarter of the cell away from
    // the centre in both directions; the comparisons are strict.
    int h = 0;
    int v = 0;
    // In a 100-pixel cell starting at 0, x = 75 keeps h at 0 and x = 76 sets 1.
    if (x > cx + 0.25 * cw) h = 1;
    if (y > cy + 0.25 * ch) v = 1;
    if (x < cx - 0.25 * cw) h = -1;
    if (y < cy - 0.25 * ch) v = -1;

    uint8_t zone = 0;
    CANVAS_POINT snap{cx, cy};
    if (h == -1 && v == -1) {
        zone = 1;
        snap = {left, top};
    } else if (h == 1 && v == -1) {
        zone = 2;
        snap = {right, top};
    } else if (h == 1 && v == 1) {
        zone = 3;
        snap = {right, bottom};
    } else if (h == -1 && v == 1) {
        zone = 4;
        snap = {left, bottom};
    }

    cell.col = to_cell_index(col);
    cell.row = to_cell_index(row);
    cell.zone = zone;
    return snap;
}

// pos is the box's lower-left corner, so the offsets put the corner of a 120-unit box that matches
// the zone on the snap point: zone 2 at (240, 360) gives (120, 240). Zone 0 centres the box.
WORLD_POINT placement_anchor(WORLD_POINT snap_world, int zone) {
    const WORLD_POINT p = snap_world;
    switch (zone) {
        case 1:
            return {p.x, p.y - 120};
        case 2:
            return {p.x - 120, p.y - 120};
        case 3:
            return {p.x - 120, p.y};
        case 4:
            return {p.x, p.y};
        default:
            return {p.x - 60, p.y - 60};
    }
}

}  // namespace logikon
