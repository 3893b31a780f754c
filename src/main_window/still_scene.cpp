#include "main_window/still_scene.h"

#include <QRegion>
#include <cmath>

#include "drawing/geometry.h"
#include "drawing/symbols.h"
#include "drawing/wires.h"

namespace logikon {

bool StillScene::still_holds(const CIRCUIT_DATA& record, const SceneView& view) const {
    return drawn_ && canvas_.has_still() && width_ == canvas_.ScaleWidth() && height_ == canvas_.ScaleHeight() &&
           circuit_solved_ == view.circuit_solved && show_values_ == view.show_values &&
           live_values_ == view.live_values && marked_ == view.marked && record_ == record &&
           still_.replays_on(canvas_);
}

// Cls, then the still part from the settings the ghost left, kept as the
// still picture.
void StillScene::draw_still(const CIRCUIT_DATA& record, const SceneView& view) {
    const CanvasSettings start = CanvasSettings::of(canvas_);
    canvas_.Cls();
    start.apply_to(canvas_);
    {
        DrawingRecorder recorder(canvas_, still_);
        draw_grid(recorder);
        draw_circuit(recorder, record, view.circuit_solved, view.show_values, view.live_values);
        draw_marks(recorder, record, view.marked);
    }
    canvas_.keep_still();
    drawn_ = true;
    record_ = record;
    circuit_solved_ = view.circuit_solved;
    show_values_ = view.show_values;
    live_values_ = view.live_values;
    marked_ = view.marked;
    width_ = canvas_.ScaleWidth();
    height_ = canvas_.ScaleHeight();
}

void StillScene::draw(const CIRCUIT_DATA& record, const SceneView& view) {
    // The settings after a Cls; the ghost's calls are taken down without
    // drawing, from them.
    CanvasSettings cleared = CanvasSettings::of(canvas_);
    cleared.current_x = 0;
    cleared.current_y = 0;
    cleared.apply_to(canvas_);
    {
        DrawingRecorder recorder(canvas_, ghost_, false);
        if (view.tool_kind >= 0) {
            draw_element(recorder, element_size(view.tool_kind), view.tool_kind, view.ghost_pos, GHOST_COLOUR, 0, -1);
        }
    }
    if (!still_holds(record, view)) draw_still(record, view);
    cleared.apply_to(canvas_);
    canvas_.begin_over_still();
    const PixelBox box = ghost_.bounds();
    if (box.empty()) {
        ghost_.replay(canvas_, PixelBox{});
        still_.replay(canvas_, PixelBox{});
        return;
    }
    // The ghost lies beneath the still part: its box is drawn afresh.
    const QRect canvas_rect(0, 0, static_cast<int>(canvas_.ScaleWidth()), static_cast<int>(canvas_.ScaleHeight()));
    QRect clip = canvas_rect;
    if (std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) && std::isfinite(box.bottom)) {
        const double l = std::max(box.left, -1.0), t = std::max(box.top, -1.0);
        const double r = std::min(box.right, canvas_.ScaleWidth()), b = std::min(box.bottom, canvas_.ScaleHeight());
        clip = QRect(QPoint(static_cast<int>(std::floor(l)), static_cast<int>(std::floor(t))),
                     QPoint(static_cast<int>(std::ceil(r)), static_cast<int>(std::ceil(b))))
                   .intersected(canvas_rect);
    }
    // At a device pixel ratio other than 1, lines and text are QPainter's,
    // whose slanted strokes may set other pixels next to a clip's edges
    // than unclipped: the still part is drawn in a wider box, and the still
    // picture put back around the ghost's.
    const int around = canvas_.device_pixel_ratio() == 1 ? 0 : 3;
    const QRect wide = clip.adjusted(-around, -around, around, around).intersected(canvas_rect);
    const PixelBox within{static_cast<double>(wide.left()), static_cast<double>(wide.top()),
                          static_cast<double>(wide.right()), static_cast<double>(wide.bottom())};
    // Only where the ghost draws do the pixels end other than the still
    // picture's: the box is erased and the still part drawn in it unnoted.
    canvas_.set_clip(wide, false);
    canvas_.erase(wide);
    canvas_.set_clip(clip, true);
    ghost_.replay(canvas_, within);
    canvas_.set_clip(wide, false);
    still_.replay(canvas_, within);
    canvas_.clear_clip();
    if (around > 0) {
        for (const QRect& ring : QRegion(wide).subtracted(QRegion(clip))) canvas_.put_still_back(ring);
    }
}

void StillScene::done() {
    canvas_.end_over_still();
}

}  // namespace logikon
