/*
 * Draws a circuit picture in layers, each over the ones before, so the ghost lies under the grid
 * and the marks lie on top. draw_scene_picture prepares a cleared, persistent canvas and calls
 * draw_scene, which hands each entry of SCENE_PARTS to draw_scene_part. Nothing is kept here
 * between calls; state carries over only through the canvas settings.
 */
#include "drawing/scene.h"

#include <algorithm>

#include "drawing/geometry.h"
#include "drawing/symbols.h"
#include "drawing/wires.h"

namespace logikon {

namespace {

// Side of every element's box, in local world units.
constexpr double ELEMENT_BOX = 120;

}  // namespace

SceneView still_view(const SceneView& view) {
    SceneView still = view;
    // Both pointer fields go back to fixed values, so that comparing two still views with ==
    // ignores the tool and its position.
    still.tool_kind = ElementKind::none;
    still.ghost_pos = {};
    return still;
}

void draw_scene_part(Canvas& canvas, ScenePart part, const CIRCUIT_DATA& record, const SceneView& view) {
    switch (part) {
        case ScenePart::ghost:
            if (is_kind(view.tool_kind)) {
                draw_element(canvas, element_size(view.tool_kind), view.tool_kind, view.ghost_pos, GHOST_COLOUR, 0, -1);
            }
            return;
        case ScenePart::grid:
            draw_grid(canvas);
            return;
        case ScenePart::circuit:
            draw_circuit(canvas, record, view.circuit_solved, view.show_values, view.live_values);
            return;
        case ScenePart::marks:
            draw_marks(canvas, record, view.marked);
            return;
    }
}

void draw_scene(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view) {
    for (ScenePart part : SCENE_PARTS) draw_scene_part(canvas, part, record, view);
}

void draw_scene_picture(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view) {
    canvas.SetAutoRedraw(true);
    canvas.Cls();
    draw_scene(canvas, record, view);
}

void draw_marks(Canvas& canvas, const CIRCUIT_DATA& record, const std::vector<int>& marked) {
    const int width = canvas.DrawWidth();
    canvas.SetDrawWidth(MARK_WIDTH);
    for (int e : marked) {
        // The range test must come first, because e then indexes the record's arrays.
        if (e < 0 || e >= SLOT_COUNT || !record.elem_used[e] || element_class(record.kind[e]) == ElementClass::none)
            continue;
        const WORLD_POINT extent = element_size(record.kind[e]);
        const CANVAS_POINT a = world_to_canvas({0, 0}, canvas, extent, record.pos[e]);
        const CANVAS_POINT b = world_to_canvas({ELEMENT_BOX, ELEMENT_BOX}, canvas, extent, record.pos[e]);
        // Taking the smaller and larger coordinates makes the margin point outwards whichever way
        // the axes run: corners at x 40 and 100 give an outline from 37 to 103.
        canvas.Line(std::min(a.x, b.x) - MARK_MARGIN, std::min(a.y, b.y) - MARK_MARGIN,
                    std::max(a.x, b.x) + MARK_MARGIN, std::max(a.y, b.y) + MARK_MARGIN, MARK_COLOUR, true);
    }
    canvas.SetDrawWidth(width);
}

}  // namespace logikon
