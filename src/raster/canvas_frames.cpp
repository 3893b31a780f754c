/*
 * Runs frames of drawing over a remembered background: the kept image is saved once, and each
 * frame puts it back before new parts are drawn. CanvasFrames forwards to the canvas's Impl, whose
 * methods share the still picture, the layers, the clip and the caches. keep_still() comes before
 * begin(), and put_still_back() works only between begin() and end(), while in_frame is set. Where
 * whole_unit() is 0, begin() merely clears and erase() paints through QPainter instead of writing
 * pixels.
 */
#include "raster/canvas_frames.h"

#include "raster/image_canvas_impl.h"

namespace logikon {

void ImageCanvas::Impl::keep_still() {
    // Frames over a still picture are for ratios whose tiles cover whole
    // device pixels.
    if (!size.whole_unit()) return;
    end_painters();
    // Listed lines have no pixels yet; drawing them turns kept into Drawing, so the next line
    // passes on the image and not a null one.
    if (layers.kept == Kept::Lines) layers.draw_kept_lines();
    still.keep(layers.kept == Kept::Drawing ? layers.persistent : QImage());
    caches.pinned_frame = caches.frame;
}

void ImageCanvas::Impl::forget_still() {
    still.forget();
    caches.pinned_frame = NO_FRAME;
}

void ImageCanvas::Impl::begin_over_still() {
    if (!size.whole_unit()) {
        clear();
        return;
    }
    report_change();
    const std::size_t count = static_cast<std::size_t>(still.tiles_across) * still.tiles_down;
    if (still.tiles.size() != count) {
        still.tiles.assign(count, StillPicture::WHITE_TILE);
        still.dirty_all = true;
    }
    if (layers.transient_used) {
        layers.drop_transient();
        still.changed_all = true;
    }
    if (!layers.persistent_shown) still.changed_all = true;
    layers.persistent_shown = true;
    // Tested after the transient layer is dropped, since dropping it can hand its pixels to a kept
    // image that had none.
    if (layers.persistent.isNull()) {
        layers.persistent = size.layer_image(QImage::Format_RGB32, WHITE_PIXEL);
        still.dirty_all = true;
    } else if (layers.kept == Kept::Lines) {
        layers.draw_kept_lines();
    }
    // A blank kept image holds none of the still picture, so no tile counts as in place. This must
    // be read before kept becomes Drawing below.
    if (layers.kept == Kept::Blank) still.dirty_all = true;
    if (still.dirty_all) still.changed_all = true;
    layers.kept = Kept::Drawing;
    layers.kept_lines.clear();
    layers.handed_out_blank = QImage();
    still.restore_dirty(layers.pixels_of(layers.persistent));
    current_x = 0;
    current_y = 0;
    caches.next_frame();
    still.in_frame = true;
}

void ImageCanvas::Impl::erase(const QRect& rect) {
    if (!size.whole_unit()) {
        const bool was = auto_redraw;
        auto_redraw = true;
        QImage& image = layer();
        auto_redraw = was;
        QPainter& p = layers.painter_on(image);
        // The painter may still carry the half-pixel shift of an odd-width line, which would
        // displace the rectangle.
        layers.shift_painter(p, 0);
        p.fillRect(rect, QColor::fromRgb(WHITE_PIXEL));
        return;
    }
    QRect r = rect.intersected(QRect(0, 0, width(), height()));
    // The pixels are written without a painter, so the clip has to be applied by hand.
    if (clip.on) r = r.intersected(clip.rect());
    if (r.isEmpty()) return;
    const bool was = auto_redraw;
    auto_redraw = true;
    touch(r.left(), r.top(), r.right(), r.bottom());
    QImage& image = layer();
    auto_redraw = was;
    uint32_t* px = layers.pixels_of(image);
    const int stride = size.device_width();
    // At ratio 1.5, canvas columns 2 to 3 inside a wider canvas become device columns 3 to 5.
    const QRect d = size.device_rect(r);
    for (int y = d.top(); y <= d.bottom(); ++y) {
        uint32_t* row = px + static_cast<std::size_t>(y) * stride + d.left();
        std::fill(row, row + d.width(), WHITE_PIXEL);
    }
}

void ImageCanvas::Impl::set_clip(const QRect& rect, bool noted) {
    const QRect r = rect.intersected(QRect(0, 0, width(), height()));
    clip.on = true;
    clip.noted = noted;
    // An empty rectangle gives all zeros with the clip still on, so no pixel lies inside it.
    // Otherwise right and bottom are exclusive, hence the + 1 on QRect's inclusive edges.
    clip.left = r.isEmpty() ? 0 : r.left();
    clip.top = r.isEmpty() ? 0 : r.top();
    clip.right = r.isEmpty() ? 0 : r.right() + 1;
    clip.bottom = r.isEmpty() ? 0 : r.bottom() + 1;
    const QRect d = r.isEmpty() ? QRect() : size.device_rect(r);
    clip.device_left = r.isEmpty() ? 0 : d.left();
    clip.device_top = r.isEmpty() ? 0 : d.top();
    clip.device_right = r.isEmpty() ? 0 : d.right() + 1;
    clip.device_bottom = r.isEmpty() ? 0 : d.bottom() + 1;
    // The painter takes the clip when it is opened again.
    layers.end_painter_on(layers.persistent);
    layers.end_painter_on(layers.transient);
}

void ImageCanvas::Impl::clear_clip() {
    // With no clip on, the open painter is left alone and keeps its pen and font.
    if (!clip.on) return;
    clip.on = false;
    layers.end_painter_on(layers.persistent);
    layers.end_painter_on(layers.transient);
}

void ImageCanvas::Impl::put_still_back(const QRect& rect) {
    if (!still.in_frame || !still.kept()) return;
    still.put_back(layers.pixels_of(layers.persistent), rect);
}

bool CanvasFrames::available() const {
    return canvas_.impl_->size.whole_unit() != 0;
}

QRect CanvasFrames::aligned(const QRect& rect) const {
    const CanvasSize& size = canvas_.impl_->size;
    const QRect canvas(0, 0, size.width, size.height);
    const int unit = size.whole_unit();
    if (unit <= 1 || rect.isEmpty()) return rect.intersected(canvas);
    // Rounds down to a multiple of unit; division truncates towards zero, so negatives need their
    // own branch: with unit 4, -3 gives -4.
    const auto down = [unit](int v) { return v >= 0 ? v / unit * unit : -((-v + unit - 1) / unit) * unit; };
    const int left = down(rect.left());
    const int top = down(rect.top());
    // The exclusive edge, right() + 1, rounded up. With unit 4, columns 5 to 9 give left 4 and
    // right 12, so columns 4 to 11.
    const int right = down(rect.right() + unit);
    const int bottom = down(rect.bottom() + unit);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(canvas);
}

void CanvasFrames::keep_still() {
    canvas_.impl_->keep_still();
}

void CanvasFrames::forget_still() {
    canvas_.impl_->forget_still();
}

bool CanvasFrames::has_still() const {
    return canvas_.impl_->still.kept();
}

void CanvasFrames::begin() {
    canvas_.impl_->begin_over_still();
}

void CanvasFrames::end() {
    // Only the flag is cleared: a clip set during the frame stays on until clear_clip().
    canvas_.impl_->still.in_frame = false;
}

void CanvasFrames::erase(const QRect& rect) {
    canvas_.impl_->erase(rect);
}

void CanvasFrames::set_clip(const QRect& rect, bool noted) {
    canvas_.impl_->set_clip(rect, noted);
}

void CanvasFrames::clear_clip() {
    canvas_.impl_->clear_clip();
}

void CanvasFrames::put_still_back(const QRect& rect) {
    canvas_.impl_->put_still_back(rect);
}

}  // namespace logikon
