// The image canvas's pieces (raster-internal): its size, the clip, and its
// two layers, the kept image and the transient layer, with the one painter
// that draws on them. See raster/image_canvas.h for what the layers mean.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <cmath>
#include <cstdint>
#include <vector>

namespace logikon {

struct FontEntry;

inline constexpr QRgb WHITE_PIXEL = 0xFFFFFFFFu;
inline constexpr QRgb CLEAR_PIXEL = 0x00000000u;

// A white (or clear) image of the size, at 96 dots per inch.
QImage blank_image(int width, int height, QImage::Format format, QRgb fill);
// The pen of lines and shapes: width in the painter's units, style
// DRAW_STYLE_SOLID or DRAW_STYLE_DOT.
QPen pen_for(QRgb colour, double width, int style, Qt::PenCapStyle cap = Qt::RoundCap);

// The canvas's size in canvas pixels and its device pixel ratio.
struct CanvasSize {
    int width = 1;
    int height = 1;
    // Device pixels per canvas pixel.
    double ratio = 1;

    // The images' size in device pixels.
    int device_width() const { return ratio == 1 ? width : static_cast<int>(std::ceil(width * ratio)); }
    int device_height() const { return ratio == 1 ? height : static_cast<int>(std::ceil(height * ratio)); }
    // The fewest canvas pixels (1, 2, 4, 8 or 16) that span a whole number
    // of device pixels at the ratio, or 0 for a ratio that has none, below
    // 1 or above 8. Frames over a still picture work where there is one:
    // every tile then covers whole device pixels, and so does a clip whose
    // edges are multiples of it.
    int whole_unit() const {
        if (!(ratio >= 1 && ratio <= 8)) return 0;
        for (int unit = 1; unit <= 16; unit *= 2) {
            if (unit * ratio == std::floor(unit * ratio)) return unit;
        }
        return 0;
    }
    // The device pixel at the edge of canvas pixel x (or y): the first whose
    // centre lies at x or beyond; the image's edge at the canvas's. At a
    // whole ratio k, x times k.
    int device_x(int x) const {
        if (ratio == 1) return x;
        return x >= width ? device_width() : static_cast<int>(std::ceil(x * ratio - 0.5));
    }
    int device_y(int y) const {
        if (ratio == 1) return y;
        return y >= height ? device_height() : static_cast<int>(std::ceil(y * ratio - 0.5));
    }
    // The device pixels of a rectangle inside the canvas: those whose
    // centres lie in it, and at its edges to the image's.
    QRect device_rect(const QRect& r) const {
        const int x0 = device_x(r.left());
        const int y0 = device_y(r.top());
        return QRect(x0, y0, device_x(r.right() + 1) - x0, device_y(r.bottom() + 1) - y0);
    }
    // A layer's image: width x height canvas pixels at the ratio.
    QImage layer_image(QImage::Format format, QRgb fill) const;
};

// Drawing writes only inside [left, right) x [top, bottom) while on (the
// rectangle lies inside the canvas). Drawing inside it in a frame over the
// still picture notes its tiles while noted.
struct Clip {
    bool on = false;
    bool noted = true;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The same in device pixels (CanvasSize::device_rect()).
    int device_left = 0;
    int device_top = 0;
    int device_right = 0;
    int device_bottom = 0;

    QRect rect() const { return QRect(left, top, right - left, bottom - top); }
    // Whether the pixel at index of a layer (a device pixel) lies inside.
    bool holds(uint32_t index, uint32_t stride) const {
        const int y = static_cast<int>(index / stride);
        const int x = static_cast<int>(index - static_cast<uint32_t>(y) * stride);
        return x >= device_left && x < device_right && y >= device_top && y < device_bottom;
    }
};

// What the kept image holds.
enum class Kept {
    // A drawing, in its pixels.
    Drawing,
    // Nothing: it is all white, with or without pixels of its own.
    Blank,
    // White with only kept_lines on it, and no pixels yet.
    Lines,
};

// A thin solid line along a row or a column, inside the canvas.
struct KeptLine {
    double x1, y1, x2, y2;
    QRgb colour;
};

// The erased kept image takes this many such lines (a grid's worth) before
// it needs pixels of its own.
inline constexpr std::size_t MAX_KEPT_LINES = 64;

// The kept image and the transient layer. While the kept image is blank it
// needs no pixels of its own: it has none until it is drawn on, and it hands
// its pixels to the transient layer while that layer is in use, taking them
// back when the layer is dropped. So a canvas holds one image's pixels, not
// two, except while the kept image has a drawing under a transient one. Thin
// lines along the rows and columns drawn on it before anything else (the
// grid of an empty canvas) are only listed, and painted as lines, until
// something needs its pixels.
struct CanvasLayers {
    CanvasLayers(const CanvasSize& size, const Clip& clip) : size(size), clip(clip) {}

    const CanvasSize& size;
    const Clip& clip;

    QImage persistent;
    Kept kept = Kept::Blank;
    std::vector<KeptLine> kept_lines;
    QImage transient;
    bool transient_used = false;
    bool persistent_shown = true;
    // What persistent_image() hands out while the kept image has no pixels.
    QImage handed_out_blank;

    // One painter, opened on the layer being drawn on and closed whenever the
    // images are handed out, with the pen and font it was given last.
    QPainter painter;
    QImage* painter_device = nullptr;
    bool pen_set = false;
    QRgb pen_colour = 0;
    int pen_width = 0;
    int pen_style = -1;
    Qt::PenCapStyle pen_cap = Qt::RoundCap;
    const FontEntry* painter_font = nullptr;
    // At a ratio other than 1, lines of an odd width are drawn half a canvas
    // pixel right of and below where they lie, and text where it lies: so
    // the picture keeps the one at ratio 1, where a painter sets the pixels
    // right of and below such a line's coordinates.
    double painter_shift = 0;

    // Pixels of the layer written last; forgotten whenever the images are
    // handed out or replaced, so that a shared image is detached first.
    QImage* bits_image = nullptr;
    uint32_t* bits = nullptr;

    uint32_t* pixels_of(QImage& image) {
        if (bits_image != &image) {
            bits = reinterpret_cast<uint32_t*>(image.bits());
            bits_image = &image;
        }
        return bits;
    }

    // Both layers without pixels, nothing listed, the painter closed.
    void reset();
    void end_painter();
    void end_painter_on(const QImage& image);
    QPainter& painter_on(QImage& image);
    void shift_painter(QPainter& p, double shift);
    // Gives the pixels of `from` to `to` (which has none), as a blank image
    // of the given format.
    void move_pixels(QImage& from, QImage& to, QImage::Format format, QRgb fill);
    // Draws the listed lines into the kept image's pixels, which it gets now.
    void draw_kept_lines();
    void drop_transient();
    // Made ready to be drawn on (out of line: the usual case needs neither).
    [[gnu::noinline]] void ready_persistent();
    // While the transient layer is in use over an erased kept image, the
    // kept image holds no pixels.
    [[gnu::noinline]] void ready_transient();
    // Erases the kept image (persistent mode's Cls).
    void erase_kept();

    // The images and painting, as ImageCanvas hands them out.
    const QImage& persistent_image();
    QImage composed_image();
    void paint(QPainter& painter);
    // The kept image alone, painted pixel for pixel inside region; false
    // when it cannot be (the whole picture is to be painted).
    bool paint_kept(QPainter& painter, const QRegion& region);
};

}  // namespace logikon
