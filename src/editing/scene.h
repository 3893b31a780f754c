// The scene on the main canvas: the chosen tool's ghost, the grid and the
// circuit, drawn over what the canvas holds. The main window draws it after
// every change and pointer move; logikon-cli render draws it once.
#pragma once

#include <cstdint>

#include "drawing/canvas.h"
#include "model/circuit.h"

namespace logikon {

inline constexpr Rgb GHOST_COLOUR = rgb(255, 0, 0);

struct SceneView {
    // The chosen tool, drawn as a ghost at ghost_pos; KIND_NONE for none.
    int32_t tool_kind = KIND_NONE;
    WORLD_POINT ghost_pos;
    // The last solve succeeded and nothing has changed since.
    bool circuit_solved = false;
    // The values of variables, gates and outputs are shown.
    bool show_values = false;
};

void draw_scene(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view);

}  // namespace logikon
