// The image canvas's caches (raster-internal): the scratch image that shapes
// and glyphs are drawn on once, the stamps of shapes, the fonts with their
// layouts and masks, and the frame count by which what no frame has used
// for a while is dropped.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "raster/canvas_layers.h"
#include "raster/font_cache.h"
#include "raster/stamps.h"

namespace logikon {

inline constexpr uint64_t NO_FRAME = ~uint64_t{0};

struct DrawCaches {
    explicit DrawCaches(const CanvasSize& size) : size(size) {}

    const CanvasSize& size;

    // Font metrics and layouts are taken at the images' resolution.
    QImage metrics_device = blank_image(1, 1, QImage::Format_RGB32, WHITE_PIXEL);
    // Fonts and their measures, made on first use: a pure cache, filled by
    // the measuring calls (TextWidth, TextHeight) too.
    mutable FontCache fonts;

    // Shapes are drawn once by QPainter on a scratch image and their pixels
    // replayed from then on. The scratch image is as large as the largest
    // place a shape has needed so far, not the canvas: the painter is moved
    // so that the shape lands where it would on the canvas, with the
    // canvas's own edges where the place reaches them (see scratch_for()).
    QImage scratch;
    QPainter scratch_painter;
    uint32_t* scratch_bits = nullptr;
    std::ptrdiff_t scratch_stride = 0;
    int scratch_dx = 0;
    int scratch_dy = 0;
    std::unordered_map<StampKey, Stamp, StampKeyHash> stamps;

    // Every Cls in persistent mode starts a frame.
    uint64_t frame = 0;
    // The frame that drew the still picture: its shapes and texts stay in
    // the caches while the still picture is kept.
    uint64_t pinned_frame = NO_FRAME;

    // A cached shape or text is used in this frame; the still picture's own
    // stay pinned to its frame while it is drawn again in part (clipped).
    void used(uint64_t& last_used, bool clipped) const {
        if (!clipped || last_used != pinned_frame) last_used = frame;
    }

    // Makes the scratch image ready for drawing what lands on device pixels
    // x0..x1, y0..y1 (inside the canvas), transparent there. Where the place
    // reaches an edge of the canvas, the scratch image's edge lies on it, so
    // that QPainter clips there as it would on the canvas; elsewhere nothing
    // drawn reaches the scratch image's edges. Canvas pixel (x, y) is then
    // scratch_pixel(x, y).
    QPainter& scratch_for(int x0, int y0, int x1, int y1);
    // The scratch pixel that holds canvas pixel (x, y) while the place
    // readied last covers it.
    uint32_t& scratch_pixel(int x, int y) { return scratch_bits[(y + scratch_dy) * scratch_stride + x + scratch_dx]; }

    // Calls take(x, y, pixel) for each pixel that is not transparent in
    // canvas pixels x0..x1, y0..y1 of the place readied last, row by row,
    // and makes it transparent again. Most are transparent: they are passed
    // over four at a time.
    template <class Take>
    void take_scratch(int x0, int y0, int x1, int y1, Take&& take) {
        for (int y = y0; y <= y1; ++y) {
            uint32_t* row = &scratch_pixel(x0, y);
            const int n = x1 - x0 + 1;
            int i = 0;
            while (i < n) {
                if (i + 4 <= n) {
                    uint64_t a;
                    uint64_t b;
                    std::memcpy(&a, row + i, sizeof a);
                    std::memcpy(&b, row + i + 2, sizeof b);
                    if ((a | b) == 0) {
                        i += 4;
                        continue;
                    }
                }
                if (row[i] != 0) {
                    take(x0 + i, y, row[i]);
                    row[i] = 0;
                }
                ++i;
            }
        }
    }

    void end_scratch() {
        if (scratch_painter.isActive()) scratch_painter.end();
    }
    // A new size or ratio: the stamps and the text masks hold places in
    // the images; fonts, widths and layouts do not depend on the size.
    void forget_places();
    // The next frame; shapes and texts unused for a few frames (the ghost
    // that follows the pointer) are dropped now and then.
    void next_frame();
};

// The text laid out once in its font, glyph by glyph, wherever it lands,
// with its width: the line's advance, which is the font metrics' width of
// the text. device is the caches' metrics device.
const ShapedText& shaped_text(FontEntry& f, const std::string& text, const QImage& device);

}  // namespace logikon
