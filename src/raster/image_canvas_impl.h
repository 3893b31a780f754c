// The image canvas's private part (raster-internal), by concern: the
// settings it keeps (CanvasState), its size and clip, its layers
// (raster/canvas_layers.h), its caches (raster/draw_caches.h) and its still
// picture and tiles (raster/still_picture.h). The drawing calls themselves
// are in raster/image_canvas.cpp, the frames over the still picture in
// raster/canvas_frames.cpp.
#pragma once

#include <functional>
#include <string>

#include "raster/canvas_layers.h"
#include "raster/draw_caches.h"
#include "raster/image_canvas.h"
#include "raster/still_picture.h"
#include "raster/thin_line_writer.h"

namespace logikon {

QRgb to_argb(Rgb c);

struct ImageCanvas::Impl : CanvasState {
    CanvasSize size;
    Clip clip;
    CanvasLayers layers{size, clip};
    DrawCaches caches{size};
    StillPicture still{size, clip};

    std::string font_face = SERIF_FACE;
    bool plain = false;
    mutable FontEntry* font = nullptr;

    uint64_t clears = 0;
    std::function<void()> changed;
    bool change_reported = false;

    int width() const { return size.width; }
    int height() const { return size.height; }

    void report_change() {
        if (change_reported) return;
        change_reported = true;
        if (changed) changed();
    }

    // Ends both painters, before the images are handed out or replaced.
    void end_painters() {
        layers.end_painter();
        caches.end_scratch();
    }

    // The layer that drawing lands in now, made ready to be drawn on.
    // Called for every line and shape: the usual case stays small enough to
    // be inlined there; the changes of layer are out of line.
    QImage& layer() {
        report_change();
        if (auto_redraw) {
            if (!still.in_frame) still.drew_outside_frame();
            layers.persistent_shown = true;
            if (layers.transient_used || layers.kept != Kept::Drawing) layers.ready_persistent();
            return layers.persistent;
        }
        still.changed_all = true;
        if (!layers.transient_used) layers.ready_transient();
        return layers.transient;
    }

    bool touch(double x0, double y0, double x1, double y1) { return still.touch(x0, y0, x1, y1, auto_redraw); }

    // The drawing calls (raster/image_canvas.cpp).
    bool thin_solid() const { return !plain && size.ratio == 1 && draw_width <= 1 && draw_style == DRAW_STYLE_SOLID; }
    ThinLineWriter writer_on(QImage& image, QRgb colour);
    double stroke_width() const;
    Qt::PenCapStyle line_cap() const;
    double pen_shift() const { return std::max(1, draw_width) % 2 == 1 ? 0.5 : 0.0; }
    QPainter& painter_with_pen(QImage& image, QRgb colour, Qt::PenCapStyle cap = Qt::RoundCap);
    FontEntry& current_font() const;
    double text_width(const std::string& text) const;
    bool keep_line(double x1, double y1, double x2, double y2, QRgb colour);
    void line(double x1, double y1, double x2, double y2, Rgb colour);
    QRectF shape_bounds(Shape shape, const double* v, double reach) const;
    Stamp make_stamp(Shape shape, const double* v, double reach);
    void shape(Shape shape, double v0, double v1, double v2, double v3, double v4, double reach, Rgb colour);
    void print(const std::string& text);
    TextMask make_text_mask(FontEntry& f, const std::string& text, double x, double y, double w);
    void clear();
    void make_images(int w, int h);

    // The frames over the still picture (raster/canvas_frames.cpp).
    void keep_still();
    void forget_still();
    void begin_over_still();
    void erase(const QRect& rect);
    void set_clip(const QRect& rect, bool noted);
    void clear_clip();
    void put_still_back(const QRect& rect);
};

}  // namespace logikon
