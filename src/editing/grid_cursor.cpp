/*
 * Turns the keyboard cursor's column, row and zone into canvas points and back, and answers which
 * input a key wire uses. cursor_point and cursor_to_point are meant as inverses through
 * locate_cell, so a key press at the cursor's point acts on the cursor's own cell and zone. Only
 * move_cursor and cursor_to_point change anything, and both keep column and row within 0 to 3.
 */
#include "editing/grid_cursor.h"

#include <algorithm>
#include <cmath>

#include "drawing/geometry.h"

namespace logikon {

GRID_CELL cursor_cell(const GridCursor& cursor) {
    GRID_CELL cell;
    cell.col = static_cast<int16_t>(cursor.col);
    cell.row = static_cast<int16_t>(cursor.row);
    cell.zone = static_cast<uint8_t>(cursor.zone);
    return cell;
}

CANVAS_POINT cursor_point(const Canvas& canvas, const GridCursor& cursor) {
    const double cw = canvas.ScaleWidth() / 4;
    const double ch = canvas.ScaleHeight() / 4;
    const double left = cw * cursor.col;
    const double top = ch * cursor.row;
    // In a cell 160 wide and 80 high at the origin, zone 0 gives (80, 40), zone 1 (20, 10) and
    // zone 3 (140, 70).
    switch (cursor.zone) {
        case 1:
            return {left + cw / 8, top + ch / 8};
        case 2:
            return {left + cw * 7 / 8, top + ch / 8};
        case 3:
            return {left + cw * 7 / 8, top + ch * 7 / 8};
        case 4:
            return {left + cw / 8, top + ch * 7 / 8};
        default:
            return {left + cw / 2, top + ch / 2};
    }
}

CanvasBox cursor_box(const Canvas& canvas, const GridCursor& cursor, ElementKind kind) {
    const WORLD_POINT extent = element_size(kind);
    // A kind without a size has no box; the empty one, all zeros, is returned before the extent is
    // used for scaling.
    if (extent.x <= 0 || extent.y <= 0) return {};
    const CANVAS_POINT p = cursor_point(canvas, cursor);
    GRID_CELL cell;
    // Goes through the same snapping as a point on the canvas, so the anchor is derived from the
    // snapped point and the zone locate_cell reports.
    const CANVAS_POINT snap = locate_cell(canvas, p.x, p.y, cell);
    const WORLD_POINT pos = placement_anchor(canvas_to_world(snap, canvas, extent), cell.zone);
    const CANVAS_POINT a = world_to_canvas({0, 0}, canvas, extent, pos);
    const CANVAS_POINT b = world_to_canvas({120, 120}, canvas, extent, pos);
    // The two mapped corners are sorted, so left <= right and top <= bottom hold whichever way the
    // world's axes run on the canvas.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void move_cursor(GridCursor& cursor, int columns, int rows) {
    // Stops at the edge without wrapping: from column 3 a step of +1 stays at 3.
    cursor.col = std::clamp(cursor.col + columns, 0, 3);
    cursor.row = std::clamp(cursor.row + rows, 0, 3);
}

void cursor_to_point(GridCursor& cursor, const Canvas& canvas, double x, double y) {
    GRID_CELL cell;
    locate_cell(canvas, x, y, cell);
    cursor.col = std::clamp<int>(cell.col, 0, 3);
    cursor.row = std::clamp<int>(cell.row, 0, 3);
    cursor.zone = cell.zone;
}

CANVAS_POINT port_centre(const Canvas& canvas, const CIRCUIT_DATA& record, int e, int port) {
    const PORT_LAYOUT layout = port_layout(record.kind[e]);
    const WORLD_POINT local = is_input_port(port) ? layout.in[port] : layout.out;
    return world_to_canvas(local, canvas, element_size(record.kind[e]), record.pos[e]);
}

int input_source(const CIRCUIT_DATA& record, int e, int j) {
    if (!is_input_port(j)) return -1;
    const int s = find_link_slot(record, e);
    // No link slot means the element has no wired inputs on record, which reads the same as a free
    // input: -1.
    if (s < 0) return -1;
    const int source = record.link_in[s][j];
    return valid_element(source) ? source : -1;
}

int16_t key_wire_input(const CIRCUIT_DATA& record, int e, int source, int chosen, bool remove) {
    const PORT_LAYOUT layout = port_layout(record.kind[e]);
    // An input's port number is its index.
    if (layout.has_input(chosen)) return static_cast<int16_t>(chosen);
    for (int j = 0; j < layout.inputs; ++j) {
        const int from = input_source(record, e, j);
        // With input 0 wired from element 5 and input 1 free, adding picks 1, while removing
        // source 5 picks 0. If both come from 5, removing takes 0 first.
        if (remove ? from == source : from == -1) return static_cast<int16_t>(j);
    }
    return static_cast<int16_t>(PORT_IN1);
}

}  // namespace logikon
