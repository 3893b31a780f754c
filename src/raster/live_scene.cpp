#include "raster/live_scene.h"

#include <QRegion>
#include <algorithm>
#include <cmath>

namespace logikon {

namespace {

// The moving parts are drawn beneath the still ones: they come first.
constexpr bool moving_parts_first() {
    bool still_seen = false;
    for (ScenePart part : SCENE_PARTS) {
        if (!moves_with_pointer(part)) still_seen = true;
        if (moves_with_pointer(part) && still_seen) return false;
    }
    return true;
}
static_assert(moving_parts_first(), "the live scene draws the moving parts beneath the still ones");

void draw_parts(Canvas& canvas, bool moving, const CIRCUIT_DATA& record, const SceneView& view) {
    for (ScenePart part : SCENE_PARTS) {
        if (moves_with_pointer(part) == moving) draw_scene_part(canvas, part, record, view);
    }
}

}  // namespace

bool LiveScene::still_holds(const CIRCUIT_DATA& record, const SceneView& still) const {
    return drawn_ && frames_.has_still() && width_ == canvas_.ScaleWidth() && height_ == canvas_.ScaleHeight() &&
           view_ == still && record_ == record && still_.replays_on(canvas_);
}

// Cls, then the still parts from the settings the moving parts left, kept
// as the still picture.
void LiveScene::draw_still(const CIRCUIT_DATA& record, const SceneView& still) {
    const CanvasSettings start = CanvasSettings::of(canvas_);
    canvas_.Cls();
    start.apply_to(canvas_);
    {
        DrawingRecorder recorder(canvas_, still_);
        draw_parts(recorder, false, record, still);
    }
    frames_.keep_still();
    drawn_ = true;
    record_ = record;
    view_ = still;
    width_ = canvas_.ScaleWidth();
    height_ = canvas_.ScaleHeight();
}

void LiveScene::begin_frame(const CIRCUIT_DATA& record, const SceneView& view) {
    if (!frames_.available()) {
        canvas_.Cls();
        draw_scene(canvas_, record, view);
        return;
    }
    in_frame_ = true;
    // The settings after a Cls; the moving parts' calls are taken down
    // without drawing, from them.
    CanvasSettings cleared = CanvasSettings::of(canvas_);
    cleared.current_x = 0;
    cleared.current_y = 0;
    cleared.apply_to(canvas_);
    {
        DrawingRecorder recorder(canvas_, moving_, false);
        draw_parts(recorder, true, record, view);
    }
    const SceneView still = still_view(view);
    if (!still_holds(record, still)) draw_still(record, still);
    cleared.apply_to(canvas_);
    frames_.begin();
    const PixelBox box = moving_.bounds();
    if (box.empty()) {
        moving_.replay(canvas_, PixelBox{});
        still_.replay(canvas_, PixelBox{});
        return;
    }
    // The moving parts lie beneath the still ones: their box is drawn
    // afresh.
    const QRect canvas_rect(0, 0, static_cast<int>(canvas_.ScaleWidth()), static_cast<int>(canvas_.ScaleHeight()));
    QRect clip = canvas_rect;
    if (std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) && std::isfinite(box.bottom)) {
        const double l = std::max(box.left, -1.0), t = std::max(box.top, -1.0);
        const double r = std::min(box.right, canvas_.ScaleWidth()), b = std::min(box.bottom, canvas_.ScaleHeight());
        clip = frames_.aligned(QRect(QPoint(static_cast<int>(std::floor(l)), static_cast<int>(std::floor(t))),
                                     QPoint(static_cast<int>(std::ceil(r)), static_cast<int>(std::ceil(b)))));
    }
    // At a device pixel ratio other than 1, lines and text are QPainter's,
    // whose slanted strokes may set other pixels next to a clip's edges
    // than unclipped: the still parts are drawn in a wider box, and the
    // still picture put back around the moving parts' box.
    const int around = canvas_.device_pixel_ratio() == 1 ? 0 : 3;
    const QRect wide = frames_.aligned(clip.adjusted(-around, -around, around, around));
    const PixelBox within{static_cast<double>(wide.left()), static_cast<double>(wide.top()),
                          static_cast<double>(wide.right()), static_cast<double>(wide.bottom())};
    // Only where the moving parts draw do the pixels end other than the
    // still picture's: the box is erased and the still parts drawn in it
    // unnoted.
    frames_.set_clip(wide, false);
    frames_.erase(wide);
    frames_.set_clip(clip, true);
    moving_.replay(canvas_, within);
    frames_.set_clip(wide, false);
    still_.replay(canvas_, within);
    frames_.clear_clip();
    if (around > 0) {
        for (const QRect& ring : QRegion(wide).subtracted(QRegion(clip))) frames_.put_still_back(ring);
    }
}

void LiveScene::end_frame() {
    if (!in_frame_) return;
    in_frame_ = false;
    frames_.end();
}

}  // namespace logikon
