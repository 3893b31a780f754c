// The main canvas under a moving pointer: the grid, the circuit and the
// marks are a still picture, drawn in full only when the circuit, the values
// shown, the marks or the size change; a move puts the still picture back
// where the last move drew, draws the chosen tool's ghost beneath it in the
// ghost's own box (the still part drawn again there alone), and leaves the
// canvas with the very pixels and settings that a Cls and a full draw_scene
// would. The parts drawn over it afterwards (previews, circles, band) are
// noted by the canvas, which tells its widget what to repaint.
#pragma once

#include <vector>

#include "circuit/circuit.h"
#include "drawing/recorded_drawing.h"
#include "editing/scene.h"
#include "raster/image_canvas.h"

namespace logikon {

class StillScene {
public:
    explicit StillScene(ImageCanvas& canvas) : canvas_(canvas) {}

    // What Cls and draw_scene(canvas, record, view) draw, in persistent
    // mode; the frame stays open for the moving parts until done().
    void draw(const CIRCUIT_DATA& record, const SceneView& view);
    void done();

private:
    bool still_holds(const CIRCUIT_DATA& record, const SceneView& view) const;
    void draw_still(const CIRCUIT_DATA& record, const SceneView& view);

    ImageCanvas& canvas_;
    // The grid, the circuit and the marks as last drawn in full, and what
    // they were drawn from.
    RecordedDrawing still_;
    bool drawn_ = false;
    CIRCUIT_DATA record_;
    bool circuit_solved_ = false;
    bool show_values_ = false;
    bool live_values_ = false;
    std::vector<int> marked_;
    double width_ = 0;
    double height_ = 0;
    RecordedDrawing ghost_;
};

}  // namespace logikon
