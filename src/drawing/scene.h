// The scene on the main canvas, described once: its parts in the order they
// are drawn (the chosen tool's ghost, the grid, the circuit, the marks) and
// what they are drawn from (the record and a SceneView). The main window
// draws it after every change and pointer move (raster/live_scene.h keeps
// the parts that do not move as a still picture), its export and logikon-cli
// render draw it once, and the tests compare against it.
//
// The rule of the drawing routines: a part is drawn from the record, the
// scene view and the canvas (its size and settings) alone. Whatever else
// would change a picture must become a field of SceneView: the still picture
// is kept for as long as the record, the view's still fields and the canvas
// stay the same, so a routine that read anything else would leave a stale
// picture on the screen.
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
    // The chosen tool, drawn as a ghost at ghost_pos; ElementKind::none for none.
    ElementKind tool_kind = ElementKind::none;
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

    bool operator==(const SceneView&) const = default;
};

// The scene's parts, in the order they are drawn.
enum class ScenePart : uint8_t { ghost, grid, circuit, marks };
inline constexpr ScenePart SCENE_PARTS[] = {ScenePart::ghost, ScenePart::grid, ScenePart::circuit, ScenePart::marks};

// Whether the part follows the pointer (is drawn afresh on every move) or
// stays until the record or the view changes.
constexpr bool moves_with_pointer(ScenePart part) {
    return part == ScenePart::ghost;
}

// The view with what moves with the pointer taken out: two views that give
// the same still view draw the same still parts.
SceneView still_view(const SceneView& view);

// One part of the scene, drawn over what the canvas holds.
void draw_scene_part(Canvas& canvas, ScenePart part, const CIRCUIT_DATA& record, const SceneView& view);
// Every part in order, over what the canvas holds.
void draw_scene(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view);
// The whole picture: persistent mode, Cls, then the scene (the export, the
// command line's render and the tests' oracle).
void draw_scene_picture(Canvas& canvas, const CIRCUIT_DATA& record, const SceneView& view);
// The outlines of marked alone.
void draw_marks(Canvas& canvas, const CIRCUIT_DATA& record, const std::vector<int>& marked);

}  // namespace logikon
