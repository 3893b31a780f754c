// The main canvas under a moving pointer: the one door to the canvas's fast
// path. The scene's still parts (drawing/scene.h: the grid, the circuit and
// the marks) are a still picture, drawn in full only when the record, the
// view's still fields or the canvas's size change; a frame puts the still
// picture back where the last frame drew, draws the parts that move with the
// pointer (the chosen tool's ghost) beneath it in their own box (the still
// parts drawn again there alone), and leaves the canvas with the very pixels
// and settings that a Cls and a full draw_scene would. What is drawn over it
// until end_frame() (previews, circles, the band) is noted by the canvas,
// which tells its widget what to repaint (ImageCanvas::changed_region()).
//
// The live scene owns the recordings of both kinds of parts and the
// ghost-under-still step; the still picture's pixels and tiles live in the
// canvas (raster/still_picture.h), since every drawing call notes its
// tiles, and only the live scene keeps, frames, clips or puts them back
// (raster/canvas_frames.h).
#pragma once

#include "circuit/circuit.h"
#include "drawing/recorded_drawing.h"
#include "drawing/scene.h"
#include "raster/canvas_frames.h"
#include "raster/image_canvas.h"

namespace logikon {

class LiveScene {
public:
    explicit LiveScene(ImageCanvas& canvas) : canvas_(canvas), frames_(canvas) {}

    // Draws what a Cls and draw_scene(canvas, record, view) draw, in
    // persistent mode; the frame stays open for the moving parts until
    // end_frame(). Where the canvas keeps no still picture (a device pixel
    // ratio that is not a whole number), a Cls and draw_scene.
    void begin_frame(const CIRCUIT_DATA& record, const SceneView& view);
    void end_frame();

private:
    bool still_holds(const CIRCUIT_DATA& record, const SceneView& still) const;
    void draw_still(const CIRCUIT_DATA& record, const SceneView& still);

    ImageCanvas& canvas_;
    CanvasFrames frames_;
    bool in_frame_ = false;
    // The still parts as last drawn in full, and what they were drawn from.
    RecordedDrawing still_;
    bool drawn_ = false;
    CIRCUIT_DATA record_;
    SceneView view_;
    double width_ = 0;
    double height_ = 0;
    // The moving parts of the frame, taken down without drawing.
    RecordedDrawing moving_;
};

}  // namespace logikon
