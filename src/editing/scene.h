// The scene on the main canvas: the chosen tool's ghost, the grid and the
// circuit, drawn over what the canvas holds. The main window draws it after
// every change and pointer move; logikon-cli render draws it once.
#pragma once

#include <cstdint>
#include <vector>

#include "circuit/circuit.h"
#include "drawing/canvas.h"

namespace logikon {

inline constexpr Rgb GHOST_COLOUR = rgb(255, 0, 0);
// The outline around an element that a solver message is about.
inline constexpr Rgb MARK_COLOUR = rgb(230, 0, 0);
// How far the outline stands outside the element's box, in canvas pixels,
// and its width.
inline constexpr double MARK_MARGIN = 3;
inline constexpr int MARK_WIDTH = 2;

struct SceneView {
    // The chosen tool, drawn as a ghost at ghost_pos; KIND_NONE for none.
    int32_t tool_kind = KIND_NONE;
    WORLD_POINT ghost_pos;
    // The last solve succeeded and nothing has changed since.
    bool circuit_solved = false;
    // The values of variables, gates and outputs are shown.
    bool show_values = false;
    // The values follow every change: after a solve that stopped, the gates
    // the variables reach still show theirs.
    bool live_values = false;
    // Element slots outlined in MARK_COLOUR; free or invalid slots are skipped.
    std::vector<int> marked;
};

void draw_scene(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view);
// The outlines of view.marked alone.
void draw_marks(Canvas& canvas, const CIRCUIT_DATA& record, const std::vector<int>& marked);

}  // namespace logikon
