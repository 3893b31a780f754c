#include "raster/image_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "raster/font_cache.h"
#include "raster/stamps.h"
#include "raster/thin_line_writer.h"

namespace logikon {

namespace {

constexpr QRgb WHITE = 0xFFFFFFFFu;
constexpr QRgb TRANSPARENT = 0x00000000u;
constexpr int DOTS_PER_METRE = 3780;  // 96 dots per inch
constexpr double TWO_PI = 6.283185307179586;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// The shape cache drops what no frame has used for a while.
constexpr uint64_t STAMP_PURGE_EVERY = 64;
constexpr uint64_t STAMP_KEEP_FRAMES = 4;
// A canvas that is never cleared in persistent mode still keeps no more.
constexpr std::size_t MAX_STAMPS = 8192;
// A glyph sets only pixels that meet the bounds of its outline; the mask of
// a glyph is read back from a little more, for hinting and rounding.
constexpr double GLYPH_MARGIN = 2;

QRgb to_argb(Rgb c) {
    return 0xFF000000u | (static_cast<QRgb>(rgb_red(c)) << 16) | (static_cast<QRgb>(rgb_green(c)) << 8) |
           static_cast<QRgb>(rgb_blue(c));
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

QImage blank_image(int width, int height, QImage::Format format, QRgb fill) {
    QImage image(width, height, format);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);
    image.fill(fill);
    return image;
}

}  // namespace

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

// A tile of the still picture that is all white has no pixels kept.
constexpr int32_t WHITE_TILE = -1;
constexpr uint64_t NO_FRAME = ~uint64_t{0};

// The erased kept image takes this many such lines (a grid's worth) before
// it needs pixels of its own.
constexpr std::size_t MAX_KEPT_LINES = 64;

struct ImageCanvas::Impl : CanvasState {
    // The kept image. While it is blank it needs no pixels of its own: it has
    // none until it is drawn on, and it hands its pixels to the transient
    // layer while that layer is in use, taking them back when the layer is
    // dropped. So a canvas holds one image's pixels, not two, except while
    // the kept image has a drawing under a transient one. Thin lines along
    // the rows and columns drawn on it before anything else (the grid of an
    // empty canvas) are only listed, and painted as lines, until something
    // needs its pixels.
    QImage persistent;
    Kept kept = Kept::Blank;
    std::vector<KeptLine> kept_lines;
    QImage transient;
    bool transient_used = false;
    bool persistent_shown = true;
    // What persistent_image() hands out while the kept image has no pixels.
    QImage handed_out_blank;
    // Font metrics and layouts are taken at the images' resolution.
    QImage metrics_device = blank_image(1, 1, QImage::Format_RGB32, WHITE);

    std::string font_face = SERIF_FACE;
    bool plain = false;
    // Device pixels per canvas pixel. At a ratio other than 1, lines and
    // text are drawn by QPainter and shapes are replayed in device pixels.
    double ratio = 1;

    std::function<void()> changed;
    bool change_reported = false;

    // One painter, opened on the layer being drawn on and closed whenever the
    // images are handed out.
    QPainter painter;
    QImage* painter_device = nullptr;
    bool pen_set = false;
    QRgb pen_colour = 0;
    int pen_width = 0;
    int pen_style = -1;
    Qt::PenCapStyle pen_cap = Qt::RoundCap;
    const FontEntry* painter_font = nullptr;

    // Pixels of the layer written last; forgotten whenever the images are
    // handed out or replaced, so that a shared image is detached first.
    QImage* bits_image = nullptr;
    uint32_t* bits = nullptr;

    // Fonts and their measures, made on first use: a pure cache, filled by
    // the const measuring calls (TextWidth, TextHeight) too.
    mutable FontCache fonts;
    mutable FontEntry* font = nullptr;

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
    uint64_t frame = 0;

    int image_width = 1;
    int image_height = 1;
    int width() const { return image_width; }
    int height() const { return image_height; }

    // Drawing writes only inside [clip_left, clip_right) x [clip_top,
    // clip_bottom) while clipped (the rectangle lies inside the canvas).
    bool clipped = false;
    // Drawing inside the clip in a frame over the still picture notes its
    // tiles.
    bool clip_noted = true;
    int clip_left = 0;
    int clip_top = 0;
    int clip_right = 0;
    int clip_bottom = 0;

    // Tiles, row by row.
    int tiles_across = 1;
    int tiles_down = 1;
    // The still picture: per tile WHITE_TILE or where its pixels start in
    // still_pixels (the tile's rows, each as wide as the tile); no tiles
    // when there is none.
    std::vector<int32_t> still_tiles;
    std::vector<uint32_t> still_pixels;
    // Tiles where the kept image may differ from the still picture; all of
    // them while dirty_all.
    std::vector<uint8_t> dirty;
    bool dirty_all = true;
    // Tiles of the shown picture changed since changed_region(); all of
    // them while changed_all.
    std::vector<uint8_t> changed_tiles;
    bool changed_all = true;
    // Between begin_over_still() and end_over_still().
    bool in_frame = false;
    // The frame that drew the still picture: its shapes and texts stay in
    // the caches while the still picture is kept.
    uint64_t pinned_frame = NO_FRAME;

    // What drawing outside a frame over the still picture does to both
    // tile sets.
    void drew_outside_frame() {
        dirty_all = true;
        changed_all = true;
    }

    // Notes the tiles of the box [x0, x1] x [y0, y1] (canvas pixels, as far
    // as anything drawn may reach) inside the clip as dirty and changed.
    void mark(double x0, double y0, double x1, double y1) {
        double l = std::max(x0, 0.0);
        double t = std::max(y0, 0.0);
        double r = std::min(x1, width() - 1.0);
        double b = std::min(y1, height() - 1.0);
        if (clipped) {
            l = std::max(l, static_cast<double>(clip_left));
            t = std::max(t, static_cast<double>(clip_top));
            r = std::min(r, clip_right - 1.0);
            b = std::min(b, clip_bottom - 1.0);
        }
        if (!(l <= r && t <= b)) return;
        const int tx0 = static_cast<int>(std::floor(l)) / TILE_WIDTH;
        const int tx1 = static_cast<int>(std::ceil(r)) / TILE_WIDTH;
        const int ty0 = static_cast<int>(std::floor(t)) / TILE_HEIGHT;
        const int ty1 = static_cast<int>(std::ceil(b)) / TILE_HEIGHT;
        for (int ty = ty0; ty <= ty1; ++ty) {
            const std::size_t row = static_cast<std::size_t>(ty) * tiles_across;
            std::memset(&dirty[row + tx0], 1, tx1 - tx0 + 1);
            std::memset(&changed_tiles[row + tx0], 1, tx1 - tx0 + 1);
        }
    }

    // Before a drawing that may set pixels in the box [x0, x1] x [y0, y1]:
    // false when the clip leaves none of it; in a frame over the still
    // picture, its tiles are noted.
    bool touch(double x0, double y0, double x1, double y1) {
        if (clipped && !(x1 >= clip_left && x0 < clip_right && y1 >= clip_top && y0 < clip_bottom)) return false;
        if (in_frame && auto_redraw && (!clipped || clip_noted)) mark(x0, y0, x1, y1);
        return true;
    }

    // touch() for a segment, in pieces no longer than a tile, so that a long
    // slanted line notes the tiles along it and not its whole box.
    bool touch_segment(double x1, double y1, double x2, double y2, double reach) {
        if (clipped && !(in_frame && clip_noted)) {
            return touch(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                         std::max(y1, y2) + reach);
        }
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        const double pieces = std::ceil(std::max(std::abs(dx) / TILE_WIDTH, std::abs(dy) / TILE_HEIGHT));
        if (!(pieces > 1 && pieces <= 4096)) {
            return touch(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                         std::max(y1, y2) + reach);
        }
        const int n = static_cast<int>(pieces);
        bool any = false;
        double ax = x1;
        double ay = y1;
        for (int k = 1; k <= n; ++k) {
            const double bx = k == n ? x2 : x1 + dx * k / n;
            const double by = k == n ? y2 : y1 + dy * k / n;
            any |= touch(std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach,
                         std::max(ay, by) + reach);
            ax = bx;
            ay = by;
        }
        return any;
    }

    // Whether the pixel at index of a layer (a device pixel) lies inside
    // the clip: at a whole ratio the clip's edges lie on device pixels'
    // edges.
    bool inside_clip(uint32_t index) const {
        const uint32_t stride = static_cast<uint32_t>(device_width());
        const int y = static_cast<int>(index / stride);
        const int x = static_cast<int>(index - static_cast<uint32_t>(y) * stride);
        if (ratio == 1) return x >= clip_left && x < clip_right && y >= clip_top && y < clip_bottom;
        const double cx = (x + 0.5) / ratio;
        const double cy = (y + 0.5) / ratio;
        return cx >= clip_left && cx < clip_right && cy >= clip_top && cy < clip_bottom;
    }

    // Frames over a still picture work at whole ratios, where a tile and
    // the clip cover whole device pixels: the ratio then, else 0.
    int still_ratio() const {
        return ratio >= 1 && ratio <= 8 && ratio == std::floor(ratio) ? static_cast<int>(ratio) : 0;
    }

    ThinLineWriter writer_on(QImage& image, QRgb colour) {
        if (!clipped) return ThinLineWriter(pixels_of(image), width(), height(), colour);
        return ThinLineWriter(pixels_of(image), width(), height(), colour, clip_left, clip_top, clip_right,
                              clip_bottom);
    }

    // A cached shape or text is used in this frame; the still picture's own
    // stay pinned to its frame while it is drawn again in part.
    void used(uint64_t& last_used) const {
        if (!clipped || last_used != pinned_frame) last_used = frame;
    }

    QRect tile_rect(int tx, int ty) const {
        const int x = tx * TILE_WIDTH;
        const int y = ty * TILE_HEIGHT;
        return QRect(x, y, std::min(TILE_WIDTH, width() - x), std::min(TILE_HEIGHT, height() - y));
    }

    // The tile's pixels in the layers' images (device pixels at a whole
    // ratio).
    QRect tile_pixels(int tx, int ty) const {
        const int r = still_ratio();
        const QRect t = tile_rect(tx, ty);
        return QRect(t.left() * r, t.top() * r, t.width() * r, t.height() * r);
    }

    void keep_still() {
        // Frames over a still picture are for whole ratios.
        if (!still_ratio()) return;
        end_painters();
        if (kept == Kept::Lines) draw_kept_lines();
        const std::size_t count = static_cast<std::size_t>(tiles_across) * tiles_down;
        still_tiles.assign(count, WHITE_TILE);
        std::vector<uint32_t>().swap(still_pixels);
        if (kept == Kept::Drawing) {
            const auto* px = reinterpret_cast<const uint32_t*>(persistent.constBits());
            const int w = device_width();
            std::size_t needed = 0;
            std::vector<uint8_t> inked(count, 0);
            for (int ty = 0; ty < tiles_down; ++ty) {
                for (int tx = 0; tx < tiles_across; ++tx) {
                    const QRect r = tile_pixels(tx, ty);
                    bool ink = false;
                    for (int y = r.top(); y <= r.bottom() && !ink; ++y) {
                        const uint32_t* row = px + static_cast<std::size_t>(y) * w + r.left();
                        for (int x = 0; x < r.width(); ++x) ink |= row[x] != WHITE;
                    }
                    if (!ink) continue;
                    inked[static_cast<std::size_t>(ty) * tiles_across + tx] = 1;
                    needed += static_cast<std::size_t>(r.width()) * r.height();
                }
            }
            still_pixels.reserve(needed);
            for (int ty = 0; ty < tiles_down; ++ty) {
                for (int tx = 0; tx < tiles_across; ++tx) {
                    const std::size_t i = static_cast<std::size_t>(ty) * tiles_across + tx;
                    if (!inked[i]) continue;
                    const QRect r = tile_pixels(tx, ty);
                    still_tiles[i] = static_cast<int32_t>(still_pixels.size());
                    for (int y = r.top(); y <= r.bottom(); ++y) {
                        const uint32_t* row = px + static_cast<std::size_t>(y) * w + r.left();
                        still_pixels.insert(still_pixels.end(), row, row + r.width());
                    }
                }
            }
        }
        std::fill(dirty.begin(), dirty.end(), 0);
        dirty_all = false;
        pinned_frame = frame;
    }

    void forget_still() {
        std::vector<int32_t>().swap(still_tiles);
        std::vector<uint32_t>().swap(still_pixels);
        dirty_all = true;
        pinned_frame = NO_FRAME;
    }

    // Puts the still picture's tile back into the kept image's pixels.
    void restore_tile(uint32_t* px, int tx, int ty) {
        const QRect r = tile_pixels(tx, ty);
        const int32_t at = still_tiles[static_cast<std::size_t>(ty) * tiles_across + tx];
        const int w = device_width();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            uint32_t* row = px + static_cast<std::size_t>(y) * w + r.left();
            if (at == WHITE_TILE) {
                std::fill(row, row + r.width(), WHITE);
            } else {
                std::memcpy(row, &still_pixels[at + static_cast<std::size_t>(y - r.top()) * r.width()],
                            static_cast<std::size_t>(r.width()) * 4);
            }
        }
    }

    // Puts the still picture back in the rectangle (canvas pixels), in a
    // frame over it; nothing is noted: the caller vouches that the still
    // picture was in place there when the frame began.
    void put_still_back(const QRect& rect) {
        const int k = still_ratio();
        const QRect r = rect.intersected(QRect(0, 0, width(), height()));
        if (!k || !in_frame || still_tiles.empty() || r.isEmpty()) return;
        uint32_t* px = pixels_of(persistent);
        const int w = device_width();
        const QRect d(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
        for (int ty = r.top() / TILE_HEIGHT; ty <= r.bottom() / TILE_HEIGHT; ++ty) {
            for (int tx = r.left() / TILE_WIDTH; tx <= r.right() / TILE_WIDTH; ++tx) {
                const QRect t = tile_pixels(tx, ty);
                const QRect part = t.intersected(d);
                const int32_t at = still_tiles[static_cast<std::size_t>(ty) * tiles_across + tx];
                for (int y = part.top(); y <= part.bottom(); ++y) {
                    uint32_t* row = px + static_cast<std::size_t>(y) * w + part.left();
                    if (at == WHITE_TILE) {
                        std::fill(row, row + part.width(), WHITE);
                    } else {
                        std::memcpy(row,
                                    &still_pixels[at + static_cast<std::size_t>(y - t.top()) * t.width() +
                                                  (part.left() - t.left())],
                                    static_cast<std::size_t>(part.width()) * 4);
                    }
                }
            }
        }
    }

    void begin_over_still() {
        if (!still_ratio()) {
            clear();
            return;
        }
        report_change();
        const std::size_t count = static_cast<std::size_t>(tiles_across) * tiles_down;
        if (still_tiles.size() != count) {
            still_tiles.assign(count, WHITE_TILE);
            dirty_all = true;
        }
        if (transient_used) {
            drop_transient();
            changed_all = true;
        }
        if (!persistent_shown) changed_all = true;
        persistent_shown = true;
        if (persistent.isNull()) {
            persistent = layer_image(QImage::Format_RGB32, WHITE);
            dirty_all = true;
        } else if (kept == Kept::Lines) {
            draw_kept_lines();
        }
        if (kept == Kept::Blank) dirty_all = true;
        if (dirty_all) changed_all = true;
        kept = Kept::Drawing;
        kept_lines.clear();
        handed_out_blank = QImage();
        uint32_t* px = pixels_of(persistent);
        for (int ty = 0; ty < tiles_down; ++ty) {
            for (int tx = 0; tx < tiles_across; ++tx) {
                const std::size_t i = static_cast<std::size_t>(ty) * tiles_across + tx;
                if (!dirty_all && !dirty[i]) continue;
                restore_tile(px, tx, ty);
                dirty[i] = 0;
                changed_tiles[i] = 1;
            }
        }
        dirty_all = false;
        current_x = 0;
        current_y = 0;
        next_frame();
        in_frame = true;
    }

    void erase(const QRect& rect) {
        if (!still_ratio()) {
            const bool was = auto_redraw;
            auto_redraw = true;
            QImage& image = layer();
            auto_redraw = was;
            QPainter& p = painter_on(image);
            shift_painter(p, 0);
            p.fillRect(rect, QColor::fromRgb(WHITE));
            return;
        }
        QRect r = rect.intersected(QRect(0, 0, width(), height()));
        if (clipped) r = r.intersected(QRect(clip_left, clip_top, clip_right - clip_left, clip_bottom - clip_top));
        if (r.isEmpty()) return;
        const bool was = auto_redraw;
        auto_redraw = true;
        touch(r.left(), r.top(), r.right(), r.bottom());
        QImage& image = layer();
        auto_redraw = was;
        uint32_t* px = pixels_of(image);
        const int k = still_ratio();
        const int stride = device_width();
        for (int y = r.top() * k; y < (r.bottom() + 1) * k; ++y) {
            uint32_t* row = px + static_cast<std::size_t>(y) * stride + r.left() * k;
            std::fill(row, row + r.width() * k, WHITE);
        }
    }

    void set_clip(const QRect& rect, bool noted) {
        const QRect r = rect.intersected(QRect(0, 0, width(), height()));
        clipped = true;
        clip_noted = noted;
        clip_left = r.isEmpty() ? 0 : r.left();
        clip_top = r.isEmpty() ? 0 : r.top();
        clip_right = r.isEmpty() ? 0 : r.right() + 1;
        clip_bottom = r.isEmpty() ? 0 : r.bottom() + 1;
        // The painter takes the clip when it is opened again.
        end_painter_on(persistent);
        end_painter_on(transient);
    }

    void clear_clip() {
        if (!clipped) return;
        clipped = false;
        end_painter_on(persistent);
        end_painter_on(transient);
    }

    QRegion changed_region() {
        QRegion region;
        if (changed_all) {
            region = QRegion(0, 0, width(), height());
        } else {
            std::vector<QRect> runs;
            long long area = 0;
            for (int ty = 0; ty < tiles_down; ++ty) {
                const uint8_t* row = &changed_tiles[static_cast<std::size_t>(ty) * tiles_across];
                for (int tx = 0; tx < tiles_across;) {
                    if (!row[tx]) {
                        ++tx;
                        continue;
                    }
                    int end = tx;
                    while (end < tiles_across && row[end]) ++end;
                    const QRect a = tile_rect(tx, ty);
                    const QRect b = tile_rect(end - 1, ty);
                    runs.push_back(QRect(a.topLeft(), b.bottomRight()));
                    area += static_cast<long long>(runs.back().width()) * runs.back().height();
                    tx = end;
                }
            }
            if (!runs.empty()) region.setRects(runs.data(), static_cast<int>(runs.size()));
            // Each rectangle is painted and flushed on its own: where the
            // tiles fill most of their bounds, the bounds are cheaper.
            const QRect bounds = region.boundingRect();
            if (runs.size() > 1 && 2 * static_cast<long long>(bounds.width()) * bounds.height() <= 3 * area) {
                region = QRegion(bounds);
            }
        }
        changed_all = false;
        std::fill(changed_tiles.begin(), changed_tiles.end(), 0);
        return region;
    }

    // The images' size in device pixels.
    int device_width() const { return ratio == 1 ? width() : static_cast<int>(std::ceil(width() * ratio)); }
    int device_height() const { return ratio == 1 ? height() : static_cast<int>(std::ceil(height() * ratio)); }

    // A layer's image: width() x height() canvas pixels at the ratio.
    QImage layer_image(QImage::Format format, QRgb fill) const {
        QImage image = blank_image(device_width(), device_height(), format, fill);
        if (ratio != 1) image.setDevicePixelRatio(ratio);
        return image;
    }

    void report_change() {
        if (change_reported) return;
        change_reported = true;
        if (changed) changed();
    }

    uint32_t* pixels_of(QImage& image) {
        if (bits_image != &image) {
            bits = reinterpret_cast<uint32_t*>(image.bits());
            bits_image = &image;
        }
        return bits;
    }

    void end_painters() {
        bits_image = nullptr;
        if (painter_device) {
            painter.end();
            painter_device = nullptr;
        }
        if (scratch_painter.isActive()) scratch_painter.end();
    }

    void end_painter_on(const QImage& image) {
        if (painter_device == &image) {
            painter.end();
            painter_device = nullptr;
        }
        if (bits_image == &image) bits_image = nullptr;
    }

    // Gives the pixels of `from` to `to` (which has none), as a blank image
    // of the given format.
    void move_pixels(QImage& from, QImage& to, QImage::Format format, QRgb fill) {
        end_painter_on(from);
        end_painter_on(to);
        to.swap(from);
        from = QImage();
        to.reinterpretAsFormat(format);
        to.fill(fill);
    }

    // Draws the listed lines into the kept image's pixels, which it gets now.
    void draw_kept_lines() {
        if (persistent.isNull()) persistent = layer_image(QImage::Format_RGB32, WHITE);
        for (const KeptLine& l : kept_lines) {
            ThinLineWriter writer(pixels_of(persistent), width(), height(), l.colour);
            writer.line(l.x1, l.y1, l.x2, l.y2);
        }
        kept_lines.clear();
        kept = Kept::Drawing;
        // The image may be handed out next.
        bits_image = nullptr;
    }

    // Lists a thin solid line drawn in persistent mode on a kept image that
    // has no pixels, if it is one that can be painted as a line.
    bool keep_line(double x1, double y1, double x2, double y2, QRgb colour) {
        if (!auto_redraw || transient_used || !persistent.isNull() || !thin_solid()) return false;
        if (kept_lines.size() >= MAX_KEPT_LINES || (x1 != x2 && y1 != y2) || (x1 == x2 && y1 == y2)) return false;
        const auto inside = [](double v, int size) { return v >= 0 && v <= size; };
        if (!inside(x1, width()) || !inside(x2, width()) || !inside(y1, height()) || !inside(y2, height())) {
            return false;
        }
        report_change();
        drew_outside_frame();
        persistent_shown = true;
        kept_lines.push_back({x1, y1, x2, y2, colour});
        kept = Kept::Lines;
        return true;
    }

    void drop_transient() {
        if (!transient_used) return;
        if (persistent.isNull()) {
            move_pixels(transient, persistent, QImage::Format_RGB32, WHITE);
            if (kept == Kept::Lines) draw_kept_lines();
        } else {
            end_painter_on(transient);
            transient.fill(TRANSPARENT);
        }
        transient_used = false;
        bits_image = nullptr;
    }

    // The layer that drawing lands in now, made ready to be drawn on.
    // Called for every line and shape: the usual case stays small enough to
    // be inlined there; the changes of layer are out of line.
    QImage& layer() {
        report_change();
        if (auto_redraw) {
            if (!in_frame) drew_outside_frame();
            persistent_shown = true;
            if (transient_used || kept != Kept::Drawing) ready_persistent();
            return persistent;
        }
        changed_all = true;
        if (!transient_used) ready_transient();
        return transient;
    }

    [[gnu::noinline]] void ready_persistent() {
        drop_transient();
        draw_kept_lines();
        handed_out_blank = QImage();
    }

    // While the transient layer is in use over an erased kept image, the
    // kept image holds no pixels.
    [[gnu::noinline]] void ready_transient() {
        const bool blank_pixels = kept == Kept::Blank && !persistent.isNull();
        if (transient.isNull()) {
            if (blank_pixels) {
                move_pixels(persistent, transient, QImage::Format_ARGB32_Premultiplied, TRANSPARENT);
            } else {
                transient = layer_image(QImage::Format_ARGB32_Premultiplied, TRANSPARENT);
            }
        } else if (blank_pixels) {
            end_painter_on(persistent);
            persistent = QImage();
        }
        transient_used = true;
    }

    QPainter& painter_on(QImage& image) {
        if (painter_device != &image) {
            if (painter_device) painter.end();
            painter.begin(&image);
            if (clipped)
                painter.setClipRect(QRect(clip_left, clip_top, clip_right - clip_left, clip_bottom - clip_top));
            painter_device = &image;
            painter_shift = 0;
            pen_set = false;
            painter_font = nullptr;
        }
        return painter;
    }

    static QPen pen_for(QRgb colour, double width, int style, Qt::PenCapStyle cap = Qt::RoundCap) {
        return QPen(QColor::fromRgb(colour), std::max(1.0, width),
                    style == DRAW_STYLE_DOT ? Qt::DotLine : Qt::SolidLine, cap, Qt::RoundJoin);
    }

    // The pen's width in canvas pixels: at a ratio other than 1, a whole
    // number of device pixels, so that lines of one width are all as wide.
    double stroke_width() const {
        const int w = std::max(1, draw_width);
        if (ratio == 1) return w;
        return std::max(1.0, std::round(w * ratio)) / ratio;
    }

    // The ends of straight lines one canvas pixel wide: at a ratio other
    // than 1 square, which covers the canvas pixels such a line covers at
    // ratio 1 where it ends on whole coordinates (and is drawn without
    // curves, several times faster).
    Qt::PenCapStyle line_cap() const { return ratio != 1 && draw_width <= 1 ? Qt::SquareCap : Qt::RoundCap; }

    // At a ratio other than 1, lines of an odd width are drawn half a canvas
    // pixel right of and below where they lie, and text where it lies: so
    // the picture keeps the one at ratio 1, where a painter sets the pixels
    // right of and below such a line's coordinates.
    double painter_shift = 0;
    void shift_painter(QPainter& p, double shift) {
        if (shift == painter_shift) return;
        p.setTransform(QTransform::fromTranslate(shift, shift));
        painter_shift = shift;
    }

    double pen_shift() const { return std::max(1, draw_width) % 2 == 1 ? 0.5 : 0.0; }

    QPainter& painter_with_pen(QImage& image, QRgb colour, Qt::PenCapStyle cap = Qt::RoundCap) {
        QPainter& p = painter_on(image);
        if (ratio != 1) shift_painter(p, pen_shift());
        // Both ways keep the pen between calls and set it when it changes.
        if (!pen_set || pen_colour != colour || pen_width != draw_width || pen_style != draw_style || pen_cap != cap) {
            p.setPen(pen_for(colour, stroke_width(), draw_style, cap));
            p.setBrush(Qt::NoBrush);
            pen_set = true;
            pen_colour = colour;
            pen_width = draw_width;
            pen_style = draw_style;
            pen_cap = cap;
        }
        return p;
    }

    FontEntry& current_font() const {
        if (!font) font = &fonts.get(font_face, font_bold, font_size, metrics_device);
        return *font;
    }

    double text_width(const std::string& text) const {
        FontEntry& f = current_font();
        if (plain) return f.metrics.horizontalAdvance(QString::fromUtf8(text));
        return shaped_text(f, text).width;
    }

    bool thin_solid() const { return !plain && ratio == 1 && draw_width <= 1 && draw_style == DRAW_STYLE_SOLID; }

    void line(double x1, double y1, double x2, double y2, Rgb colour) {
        // One test lets the common segment through; it fails for anything
        // far away or not a number.
        if (!(is_near(x1, y1) && is_near(x2, y2))) {
            if (!finite(x1, y1) || !finite(x2, y2)) return;
            if (!bring_near(x1, y1, x2, y2)) return;
        }
        const QRgb argb = to_argb(colour);
        if (kept != Kept::Drawing && !clipped && keep_line(x1, y1, x2, y2, argb)) return;
        if ((clipped || in_frame) && !touch_segment(x1, y1, x2, y2, std::max(1, draw_width) + 2)) return;
        QImage& image = layer();
        if (thin_solid()) {
            writer_on(image, argb).line(x1, y1, x2, y2);
            return;
        }
        painter_with_pen(image, argb, line_cap()).drawLine(QLineF(x1, y1, x2, y2));
    }

    static QPainterPath arc_path(const double* v) {
        const QRectF rect(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
        double span = v[4] - v[3];
        if (span < 0) span += TWO_PI;
        QPainterPath path;
        path.arcMoveTo(rect, v[3] * DEGREES_PER_RADIAN);
        path.arcTo(rect, v[3] * DEGREES_PER_RADIAN, span * DEGREES_PER_RADIAN);
        return path;
    }

    static void draw_shape(QPainter& p, Shape shape, const double* v) {
        switch (shape) {
            case Shape::Circle:
                p.drawEllipse(QPointF(v[0], v[1]), v[2], v[2]);
                break;
            case Shape::Arc:
                p.strokePath(arc_path(v), p.pen());
                break;
            case Shape::Dot:
                p.drawPoint(QPointF(v[0], v[1]));
                break;
        }
    }

    // Makes the scratch image ready for drawing what lands on device pixels
    // x0..x1, y0..y1 (inside the canvas), transparent there. Where the place
    // reaches an edge of the canvas, the scratch image's edge lies on it, so
    // that QPainter clips there as it would on the canvas; elsewhere nothing
    // drawn reaches the scratch image's edges. Canvas pixel (x, y) is then
    // scratch_pixel(x, y).
    QPainter& scratch_for(int x0, int y0, int x1, int y1) {
        const int need_w = x1 - x0 + 1;
        const int need_h = y1 - y0 + 1;
        if (scratch.width() < need_w || scratch.height() < need_h) {
            if (scratch_painter.isActive()) scratch_painter.end();
            scratch = blank_image(std::max(need_w, scratch.width()), std::max(need_h, scratch.height()),
                                  QImage::Format_ARGB32_Premultiplied, TRANSPARENT);
        }
        // A place that spans the whole canvas leaves the scratch image no
        // larger than the canvas, so both its edges lie on the canvas's.
        auto offset = [](int lo, int hi, int canvas_size, int scratch_size) {
            if (lo == 0) return 0;
            if (hi == canvas_size - 1) return scratch_size - canvas_size;
            return -lo;
        };
        scratch_stride = scratch.width();
        scratch_dx = offset(x0, x1, device_width(), scratch.width());
        scratch_dy = offset(y0, y1, device_height(), scratch.height());
        if (!scratch_painter.isActive()) {
            scratch_painter.begin(&scratch);
            scratch_bits = reinterpret_cast<uint32_t*>(scratch.bits());
        }
        scratch_painter.setTransform(QTransform::fromTranslate(scratch_dx, scratch_dy));
        return scratch_painter;
    }

    // The scratch pixel that holds canvas pixel (x, y) while the place
    // readied last covers it.
    uint32_t& scratch_pixel(int x, int y) { return scratch_bits[(y + scratch_dy) * scratch_stride + x + scratch_dx]; }

    // What a shape's stroke may cover: its outline's bounds (for an arc the
    // bounds of its curves' control points, which hold the curves) widened
    // by the pen and a pixel's rounding on each side.
    QRectF shape_bounds(Shape shape, const double* v, double reach) const {
        QRectF outline = shape == Shape::Arc ? arc_path(v).controlPointRect()
                                             : QRectF(v[0] - reach, v[1] - reach, 2 * reach, 2 * reach);
        const double margin = draw_width + 2;
        return outline.adjusted(-margin, -margin, margin, margin);
    }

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

    // The shape's pixels in the images: device pixels at a ratio other than
    // 1, where the shape is drawn as the plain way's painter draws it there.
    Stamp make_stamp(Shape shape, const double* v, double reach) {
        const QRectF box = shape_bounds(shape, v, reach);
        const int x0 = static_cast<int>(std::clamp(std::floor(box.left() * ratio), 0.0, device_width() - 1.0));
        const int x1 = static_cast<int>(std::clamp(std::ceil(box.right() * ratio), 0.0, device_width() - 1.0));
        const int y0 = static_cast<int>(std::clamp(std::floor(box.top() * ratio), 0.0, device_height() - 1.0));
        const int y1 = static_cast<int>(std::clamp(std::ceil(box.bottom() * ratio), 0.0, device_height() - 1.0));
        QPainter& p = scratch_for(x0, y0, x1, y1);
        if (ratio != 1) {
            QTransform t = p.transform();
            t.scale(ratio, ratio);
            t.translate(pen_shift(), pen_shift());
            p.setTransform(t);
        }
        p.setPen(pen_for(0xFF000000u, stroke_width(), DRAW_STYLE_SOLID));
        p.setBrush(Qt::NoBrush);
        draw_shape(p, shape, v);

        Stamp stamp;
        const int w = device_width();
        take_scratch(x0, y0, x1, y1,
                     [&](int x, int y, uint32_t) { stamp.pixels.push_back(static_cast<uint32_t>(y * w + x)); });
        return stamp;
    }

    // Circles, arcs and wide dots: v holds centre x, centre y, radius and
    // the arc's angles; reach is how far the shape extends from the centre.
    void shape(Shape shape, double v0, double v1, double v2, double v3, double v4, double reach, Rgb colour) {
        const double v[5] = {v0, v1, v2, v3, v4};
        for (double d : v) {
            if (!std::isfinite(d)) return;
        }
        if (reach > FAR_COORDINATE) return;
        const double margin = reach + draw_width + 2;
        if (v0 + margin < 0 || v0 - margin > width() || v1 + margin < 0 || v1 - margin > height()) return;
        if (shape != Shape::Dot) {
            // A circle around the whole image leaves nothing on it.
            const double inner = v2 - draw_width - 2;
            const double fx = std::max(std::abs(v0), std::abs(v0 - width()));
            const double fy = std::max(std::abs(v1), std::abs(v1 - height()));
            if (inner > 0 && fx * fx + fy * fy < inner * inner) return;
        }
        if ((clipped || in_frame) && !touch(v0 - margin, v1 - margin, v0 + margin, v1 + margin)) return;
        QImage& image = layer();
        const QRgb argb = to_argb(colour);
        if (plain || draw_style != DRAW_STYLE_SOLID) {
            draw_shape(painter_with_pen(image, argb), shape, v);
            return;
        }
        // Along an axis where its place keeps a pixel away from both edges,
        // a shape is drawn the same at every whole-pixel shift: it is kept by
        // the part of its centre below a pixel there, and replayed from the
        // pixel that holds the centre. Along an axis where it meets an edge
        // it is kept by its very coordinate.
        // (At a ratio that is not a whole number a whole-pixel shift is not
        // a shift by whole device pixels: there shapes are kept by their
        // coordinates.)
        const bool whole_ratio = ratio == std::floor(ratio);
        const bool shift_x = whole_ratio && v0 - margin >= 1 && v0 + margin <= width() - 2;
        const bool shift_y = whole_ratio && v1 - margin >= 1 && v1 + margin <= height() - 2;
        const double ix = shift_x ? std::floor(v0) : 0;
        const double iy = shift_y ? std::floor(v1) : 0;
        const StampKey key{shape, draw_width, (shift_x ? 1 : 0) | (shift_y ? 2 : 0), {v0 - ix, v1 - iy, v2, v3, v4}};
        // Offsets from that pixel wrap around in 32 bits and land back
        // inside the image.
        const uint32_t base = static_cast<uint32_t>(iy * ratio) * static_cast<uint32_t>(device_width()) +
                              static_cast<uint32_t>(ix * ratio);
        auto it = stamps.find(key);
        if (it == stamps.end()) {
            if (stamps.size() >= MAX_STAMPS) stamps.clear();
            Stamp stamp = make_stamp(shape, v, reach);
            for (uint32_t& i : stamp.pixels) i -= base;
            it = stamps.emplace(key, std::move(stamp)).first;
        }
        used(it->second.last_used);
        uint32_t* pixels = pixels_of(image);
        if (!clipped) {
            for (uint32_t i : it->second.pixels) pixels[base + i] = argb;
            return;
        }
        for (uint32_t i : it->second.pixels) {
            if (inside_clip(base + i)) pixels[base + i] = argb;
        }
    }

    void forget_stamps() {
        stamps.clear();
        if (scratch_painter.isActive()) scratch_painter.end();
        scratch = QImage();
    }

    // Every Cls in persistent mode starts a frame; shapes unused for a few
    // frames (the ghost that follows the pointer) are dropped now and then.
    void next_frame() {
        ++frame;
        if (frame % STAMP_PURGE_EVERY != 0) return;
        auto purge = [this](auto& cache) {
            for (auto it = cache.begin(); it != cache.end();) {
                if (it->second.last_used + STAMP_KEEP_FRAMES < frame && it->second.last_used != pinned_frame) {
                    it = cache.erase(it);
                } else {
                    ++it;
                }
            }
        };
        purge(stamps);
        for (FontEntry& entry : fonts) purge(entry.masks);
    }

    void print(const std::string& text) {
        FontEntry& f = current_font();
        const double x = current_x;
        const double y = current_y;
        current_x = 0;
        current_y = y + f.height;
        if (!finite(x, y) || text.empty()) return;
        const double w = text_width(text);
        if (x + w < -1 || x > width() + 1 || y + f.height < -1 || y > height() + 1) return;
        // Glyphs stay inside the box that a text mask is taken from.
        if ((clipped || in_frame) && !touch(x - f.height, y - f.height, x + w + f.height, y + 2 * f.height)) return;
        QImage& image = layer();
        // Text that runs over an edge is drawn directly, which keeps the
        // mask's scan inside the image.
        if (plain || ratio != 1 || x < 0 || y < 0 || x + w > width() || y + f.height > height()) {
            QPainter& p = painter_with_pen(image, to_argb(fore_colour));
            shift_painter(p, 0);
            if (painter_font != &f) {
                p.setFont(f.font);
                painter_font = &f;
            }
            p.drawText(QPointF(x, y + f.ascent), QString::fromUtf8(text));
            return;
        }
        TextKey key{text, x, y};
        auto it = f.masks.find(key);
        if (it == f.masks.end()) {
            if (f.masks.size() >= MAX_STAMPS) f.masks.clear();
            it = f.masks.emplace(std::move(key), make_text_mask(f, text, x, y, w)).first;
        }
        used(it->second.last_used);
        uint32_t* pixels = pixels_of(image);
        const uint32_t colour = to_argb(fore_colour);
        const TextMask& mask = it->second;
        for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
            if (clipped && !inside_clip(mask.pixels[i])) continue;
            uint32_t& d = pixels[mask.pixels[i]];
            d = blend_coverage(d, colour, mask.coverage[i]);
        }
    }

    // QPainter blends a text glyph by glyph, so the mask keeps each glyph's
    // coverage on its own, in order: each glyph is drawn alone in white on
    // the transparent scratch image, where its alpha is the coverage. Only
    // the pixels that meet the glyph's bounds (widened by GLYPH_MARGIN) are
    // read back.
    //
    // QPainter turns a glyph's place into 64ths of a pixel (truncated; the
    // place is the text's origin plus the glyph's, added as here) before
    // anything else, and from then on draws it by whole numbers: the pixel
    // that holds the place and the 64ths within it choose the coverage.
    // So a glyph whose pixels all lie a pixel or more inside the canvas is
    // drawn once for each face, glyph and 64ths and its coverage shifted to
    // wherever it lands again, as long as the image and the canvas are.
    TextMask make_text_mask(FontEntry& f, const std::string& text, double x, double y, double w) {
        const ShapedText& shaped = shaped_text(f, text);

        // Glyphs may reach a little beyond their advance and their line.
        const double margin = f.height;
        const int x0 = static_cast<int>(std::clamp(std::floor(x - margin), 0.0, width() - 1.0));
        const int x1 = static_cast<int>(std::clamp(std::ceil(x + w + margin), 0.0, width() - 1.0));
        const int y0 = static_cast<int>(std::clamp(std::floor(y - margin), 0.0, height() - 1.0));
        const int y1 = static_cast<int>(std::clamp(std::ceil(y + 2 * margin), 0.0, height() - 1.0));
        QPainter* p = nullptr;
        auto draw = [&](const ShapedGlyph& glyph) {
            if (!p) {
                p = &scratch_for(x0, y0, x1, y1);
                p->setPen(QColor::fromRgb(WHITE));
                p->setFont(f.font);
            }
            p->drawGlyphRun(QPointF(x, y), glyph.run);
        };

        TextMask mask;
        const int stride = width();
        for (const ShapedGlyph& glyph : shaped.glyphs) {
            const QRectF gb = glyph.bounds.translated(x, y);
            const int gx0 = std::max(x0, static_cast<int>(std::floor(gb.left() - GLYPH_MARGIN)));
            const int gx1 = std::min(x1, static_cast<int>(std::ceil(gb.right() + GLYPH_MARGIN)));
            const int gy0 = std::max(y0, static_cast<int>(std::floor(gb.top() - GLYPH_MARGIN)));
            const int gy1 = std::min(y1, static_cast<int>(std::ceil(gb.bottom() + GLYPH_MARGIN)));
            const double gx = x + glyph.position.x();
            const double gy = y + glyph.position.y();
            const bool inside = gx0 >= 1 && gx1 <= width() - 2 && gy0 >= 1 && gy1 <= height() - 2 && gx0 > x0 &&
                                gx1 < x1 && gy0 > y0 && gy1 < y1 && gx >= 0 && gy >= 0;
            if (!inside) {
                draw(glyph);
                take_scratch(gx0, gy0, gx1, gy1, [&](int col, int row, uint32_t px) {
                    mask.pixels.push_back(static_cast<uint32_t>(row * stride + col));
                    mask.coverage.push_back(static_cast<uint8_t>(px >> 24));
                });
                continue;
            }
            const int fixed_x = static_cast<int>(gx * 64);
            const int fixed_y = static_cast<int>(gy * 64);
            const int base_x = fixed_x >> 6;
            const int base_y = fixed_y >> 6;
            const uint64_t key = static_cast<uint64_t>(glyph.face) << 44 |
                                 static_cast<uint64_t>(glyph.run.glyphIndexes()[0]) << 12 |
                                 static_cast<uint64_t>(fixed_x & 63) << 6 | static_cast<uint64_t>(fixed_y & 63);
            auto it = f.glyph_masks.find(key);
            if (it == f.glyph_masks.end()) {
                if (f.glyph_masks.size() >= MAX_STAMPS) f.glyph_masks.clear();
                draw(glyph);
                GlyphMask made;
                take_scratch(gx0, gy0, gx1, gy1, [&](int col, int row, uint32_t px) {
                    made.columns.push_back(static_cast<int16_t>(col - base_x));
                    made.rows.push_back(static_cast<int16_t>(row - base_y));
                    made.coverage.push_back(static_cast<uint8_t>(px >> 24));
                });
                it = f.glyph_masks.emplace(key, std::move(made)).first;
            }
            const GlyphMask& g = it->second;
            for (std::size_t i = 0; i < g.coverage.size(); ++i) {
                mask.pixels.push_back(static_cast<uint32_t>((base_y + g.rows[i]) * stride + base_x + g.columns[i]));
                mask.coverage.push_back(g.coverage[i]);
            }
        }
        return mask;
    }

    // The text laid out once in its font, glyph by glyph, wherever it lands,
    // with its width: the line's advance, which is the font metrics' width
    // of the text.
    const ShapedText& shaped_text(FontEntry& f, const std::string& text) const {
        auto it = f.shaped.find(text);
        if (it != f.shaped.end()) return it->second;
        if (f.shaped.size() >= MAX_STAMPS) f.shaped.clear();
        QTextLayout layout(QString::fromUtf8(text), f.font, &metrics_device);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        ShapedText shaped;
        shaped.width = line.isValid() ? line.horizontalAdvance() : 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QRawFont raw = run.rawFont();
            const auto known = std::find(f.faces.begin(), f.faces.end(), raw);
            const auto face = static_cast<uint32_t>(known - f.faces.begin());
            if (known == f.faces.end()) f.faces.push_back(raw);
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                ShapedGlyph one;
                one.run.setRawFont(raw);
                one.run.setGlyphIndexes({glyphs[g]});
                one.run.setPositions({positions[g]});
                one.position = positions[g];
                one.bounds = raw.boundingRect(glyphs[g]).translated(positions[g]);
                one.face = face;
                shaped.glyphs.push_back(std::move(one));
            }
        }
        return f.shaped.emplace(text, std::move(shaped)).first->second;
    }

    void clear() {
        current_x = 0;
        current_y = 0;
        report_change();
        drew_outside_frame();
        in_frame = false;
        if (auto_redraw) {
            drop_transient();
            persistent_shown = true;
            if (kept == Kept::Drawing) persistent.fill(WHITE);
            kept_lines.clear();
            kept = Kept::Blank;
            bits_image = nullptr;
            next_frame();
        } else {
            drop_transient();
            persistent_shown = false;
        }
    }

    void make_images(int w, int h) {
        end_painters();
        persistent = QImage();
        kept = Kept::Blank;
        kept_lines.clear();
        image_width = std::max(1, w);
        image_height = std::max(1, h);
        transient = QImage();
        transient_used = false;
        persistent_shown = true;
        handed_out_blank = QImage();
        forget_stamps();
        // Fonts, widths and layouts do not depend on the size; the masks
        // hold places in the image.
        for (FontEntry& entry : fonts) entry.masks.clear();
        clipped = false;
        in_frame = false;
        tiles_across = (image_width + TILE_WIDTH - 1) / TILE_WIDTH;
        tiles_down = (image_height + TILE_HEIGHT - 1) / TILE_HEIGHT;
        const std::size_t count = static_cast<std::size_t>(tiles_across) * tiles_down;
        dirty.assign(count, 0);
        changed_tiles.assign(count, 0);
        forget_still();
        changed_all = true;
    }
};

ImageCanvas::ImageCanvas(int width, int height) : impl_(std::make_unique<Impl>()) {
    keep_settings_in(*impl_);
    impl_->make_images(width, height);
}

void ImageCanvas::font_changed() {
    impl_->font = nullptr;
}

ImageCanvas::~ImageCanvas() {
    impl_->end_painters();
}

void ImageCanvas::resize(int width, int height) {
    impl_->make_images(width, height);
    impl_->report_change();
}

const QImage& ImageCanvas::persistent_image() {
    impl_->end_painters();
    if (impl_->kept == Kept::Lines) impl_->draw_kept_lines();
    if (!impl_->persistent.isNull()) return impl_->persistent;
    if (impl_->handed_out_blank.isNull()) {
        impl_->handed_out_blank = impl_->layer_image(QImage::Format_RGB32, WHITE);
    }
    return impl_->handed_out_blank;
}

QImage ImageCanvas::composed_image() {
    impl_->end_painters();
    if (impl_->kept == Kept::Lines) impl_->draw_kept_lines();
    const bool drawing_shown = impl_->persistent_shown && impl_->kept != Kept::Blank;
    if (drawing_shown && !impl_->transient_used) return impl_->persistent;
    QImage out = drawing_shown ? impl_->persistent.copy() : impl_->layer_image(QImage::Format_RGB32, WHITE);
    if (impl_->transient_used) {
        QPainter p(&out);
        p.drawImage(0, 0, impl_->transient);
    }
    return out;
}

void ImageCanvas::paint(QPainter& painter) {
    impl_->end_painters();
    // Listed lines are painted as the lines they are, where that sets the
    // very pixels the kept image would: on a raster device, one device pixel
    // per canvas pixel.
    if (impl_->kept == Kept::Lines && impl_->persistent_shown &&
        (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster ||
         painter.deviceTransform().type() > QTransform::TxTranslate || painter.device()->devicePixelRatio() != 1)) {
        impl_->draw_kept_lines();
    }
    if (impl_->persistent_shown && impl_->kept == Kept::Drawing) {
        painter.drawImage(0, 0, impl_->persistent);
    } else {
        painter.fillRect(QRect(0, 0, impl_->width(), impl_->height()), QColor::fromRgb(WHITE));
        if (impl_->persistent_shown && impl_->kept == Kept::Lines) {
            painter.save();
            painter.setClipRect(QRect(0, 0, impl_->width(), impl_->height()), Qt::IntersectClip);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            for (const KeptLine& l : impl_->kept_lines) {
                painter.setPen(Impl::pen_for(l.colour, 1, DRAW_STYLE_SOLID));
                painter.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
            }
            painter.restore();
        }
    }
    if (impl_->transient_used) painter.drawImage(0, 0, impl_->transient);
    impl_->change_reported = false;
}

void ImageCanvas::paint(QPainter& painter, const QRegion& region) {
    impl_->end_painters();
    const bool kept_alone = impl_->persistent_shown && impl_->kept == Kept::Drawing && !impl_->transient_used;
    // One device pixel of the painter per device pixel of the image: at a
    // whole ratio k, a painter that scales by k and moves by whole pixels.
    const int k = impl_->still_ratio();
    const QTransform to_device = painter.deviceTransform();
    const bool pixel_for_pixel = k == 1 ? to_device.type() <= QTransform::TxTranslate
                                        : to_device.type() <= QTransform::TxScale && to_device.m11() == k &&
                                              to_device.m22() == k && to_device.dx() == std::floor(to_device.dx()) &&
                                              to_device.dy() == std::floor(to_device.dy());
    if (!kept_alone || k == 0 || painter.paintEngine() == nullptr ||
        painter.paintEngine()->type() != QPaintEngine::Raster || !pixel_for_pixel) {
        paint(painter);
        return;
    }
    // The raster engine hands a copy of more than PAINT_BAND_ROWS device
    // rows to threads of its own, which costs more than it saves for the
    // small rectangles of a pointer move: the rows go in bands.
    constexpr int PAINT_BAND_ROWS = 64;
    const int band_rows = std::max(1, PAINT_BAND_ROWS / k);
    for (const QRect& rect : region.intersected(QRect(0, 0, impl_->width(), impl_->height()))) {
        for (int y = rect.top(); y <= rect.bottom(); y += band_rows) {
            const QRect band(rect.left(), y, rect.width(), std::min(band_rows, rect.bottom() + 1 - y));
            if (k == 1) {
                painter.drawImage(band.topLeft(), impl_->persistent, band);
            } else {
                painter.drawImage(QRectF(band), impl_->persistent,
                                  QRectF(band.left() * k, band.top() * k, band.width() * k, band.height() * k));
            }
        }
    }
    impl_->change_reported = false;
}

void ImageCanvas::set_changed_callback(std::function<void()> callback) {
    impl_->changed = std::move(callback);
    impl_->change_reported = false;
}

void ImageCanvas::changes_seen() {
    impl_->change_reported = false;
}

QRegion ImageCanvas::changed_region() {
    return impl_->changed_region();
}

void ImageCanvas::keep_still() {
    impl_->keep_still();
}

void ImageCanvas::forget_still() {
    impl_->forget_still();
}

void ImageCanvas::put_still_back(const QRect& rect) {
    impl_->put_still_back(rect);
}

bool ImageCanvas::frames_over_still() const {
    return impl_->still_ratio() != 0;
}

bool ImageCanvas::has_still() const {
    return !impl_->still_tiles.empty();
}

void ImageCanvas::begin_over_still() {
    impl_->begin_over_still();
}

void ImageCanvas::end_over_still() {
    impl_->in_frame = false;
}

void ImageCanvas::erase(const QRect& rect) {
    impl_->erase(rect);
}

void ImageCanvas::set_clip(const QRect& rect, bool noted) {
    impl_->set_clip(rect, noted);
}

void ImageCanvas::clear_clip() {
    impl_->clear_clip();
}

void ImageCanvas::set_font_face(const std::string& family) {
    impl_->font_face = family;
    impl_->font = nullptr;
}

void ImageCanvas::set_plain_drawing(bool plain) {
    impl_->plain = plain;
}

void ImageCanvas::set_device_pixel_ratio(double ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    if (ratio == impl_->ratio) return;
    impl_->ratio = ratio;
    impl_->make_images(impl_->width(), impl_->height());
    impl_->report_change();
}

double ImageCanvas::device_pixel_ratio() const {
    return impl_->ratio;
}

void ImageCanvas::Line(double x1, double y1, double x2, double y2) {
    impl_->line(x1, y1, x2, y2, impl_->fore_colour);
}

void ImageCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour, bool box) {
    if (!box) {
        impl_->line(x1, y1, x2, y2, colour);
        return;
    }
    impl_->line(x1, y1, x2, y1, colour);
    impl_->line(x2, y1, x2, y2, colour);
    impl_->line(x2, y2, x1, y2, colour);
    impl_->line(x1, y2, x1, y1, colour);
}

void ImageCanvas::Circle(double cx, double cy, double r, Rgb colour) {
    impl_->shape(Shape::Circle, cx, cy, std::abs(r), 0, 0, std::abs(r), colour);
}

void ImageCanvas::Circle(double cx, double cy, double r, Rgb colour, double start, double end) {
    impl_->shape(Shape::Arc, cx, cy, std::abs(r), start, end, std::abs(r), colour);
}

void ImageCanvas::PSet(double x, double y, Rgb colour) {
    if (impl_->thin_solid()) {
        if (!finite(x, y)) return;
        if ((impl_->clipped || impl_->in_frame) && !impl_->touch(x - 2, y - 2, x + 2, y + 2)) return;
        QImage& image = impl_->layer();
        impl_->writer_on(image, to_argb(colour)).point(x, y);
        return;
    }
    impl_->shape(Shape::Dot, x, y, 0, 0, 0, impl_->draw_width / 2.0, colour);
}

void ImageCanvas::Print(const std::string& text) {
    impl_->print(text);
}
double ImageCanvas::TextWidth(const std::string& text) const {
    return impl_->text_width(text);
}
double ImageCanvas::TextHeight(const std::string&) const {
    return impl_->current_font().height;
}
void ImageCanvas::Cls() {
    impl_->clear();
}
double ImageCanvas::ScaleWidth() const {
    return impl_->width();
}
double ImageCanvas::ScaleHeight() const {
    return impl_->height();
}

}  // namespace logikon
