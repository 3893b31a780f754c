#include "drawing/image_canvas.h"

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

namespace logikon {

namespace {

constexpr QRgb WHITE = 0xFFFFFFFFu;
constexpr QRgb TRANSPARENT = 0x00000000u;
constexpr int DOTS_PER_METRE = 3780;  // 96 dots per inch
constexpr double FONT_SIZE_AT_START = 6.75;
constexpr double TWO_PI = 6.283185307179586;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// Coordinates farther than this from the origin are cut down to it before
// any fixed-point or QPainter arithmetic sees them; a radius beyond it
// belongs to no picture that fits in an image.
constexpr double FAR = 1 << 20;

// The shape cache drops what no frame has used for a while.
constexpr uint64_t STAMP_PURGE_EVERY = 64;
constexpr uint64_t STAMP_KEEP_FRAMES = 4;
// A canvas that is never cleared in persistent mode still keeps no more.
constexpr std::size_t MAX_STAMPS = 8192;

enum class Shape : int { Circle, Arc, Dot };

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

// Moves the end (fx, fy) of the segment from (bx, by) back along it into the
// box [lo, hi] in both directions, working from the base end so that a base
// near the box keeps the cut precise. False when the segment misses the box.
bool pull_into_box(double bx, double by, double& fx, double& fy, double lo, double hi) {
    const long double d[2] = {static_cast<long double>(fx) - bx, static_cast<long double>(fy) - by};
    const long double b[2] = {bx, by};
    long double t0 = 0;
    long double t1 = 1;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (b[k] < lo || b[k] > hi) return false;
            continue;
        }
        long double enter = (lo - b[k]) / d[k];
        long double leave = (hi - b[k]) / d[k];
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    if (t0 > t1) return false;
    if (t1 < 1) {
        fx = static_cast<double>(
            std::clamp(b[0] + t1 * d[0], static_cast<long double>(lo), static_cast<long double>(hi)));
        fy = static_cast<double>(
            std::clamp(b[1] + t1 * d[1], static_cast<long double>(lo), static_cast<long double>(hi)));
    }
    return true;
}

bool is_near(double x, double y) {
    return std::abs(x) <= FAR && std::abs(y) <= FAR;
}

// Brings a finite segment into the range where both drawing ways work: each
// end beyond FAR is pulled back along the segment from a base near the box
// where there is one (the other end or the midpoint); with none, the second
// end from the first one's new place.
bool bring_near(double& x1, double& y1, double& x2, double& y2) {
    const bool near1 = is_near(x1, y1);
    const bool near2 = is_near(x2, y2);
    if (near1 && near2) return true;
    if (near1) return pull_into_box(x1, y1, x2, y2, -FAR, FAR);
    if (near2) return pull_into_box(x2, y2, x1, y1, -FAR, FAR);
    const double mx = x1 / 2 + x2 / 2;
    const double my = y1 / 2 + y2 / 2;
    if (is_near(mx, my)) return pull_into_box(mx, my, x1, y1, -FAR, FAR) && pull_into_box(mx, my, x2, y2, -FAR, FAR);
    return pull_into_box(x1, y1, x2, y2, -FAR, FAR) && pull_into_box(x2, y2, x1, y1, -FAR, FAR);
}

// The pixels of a solid one-pixel segment exactly as QPainter's aliased
// cosmetic pen sets them (coordinates in 26.6 fixed point, stepped in
// 16.16, half a pixel added at both ends for the pen's cap), written
// straight into 32-bit pixels.
class ThinLineWriter {
public:
    ThinLineWriter(uint32_t* pixels, int width, int height, QRgb colour)
        : pixels_(pixels), width_(width), height_(height), colour_(colour) {}

    void line(double x1, double y1, double x2, double y2) {
        if (x1 == x2 && y1 == y2) {
            point(x1, y1);
            return;
        }
        if (!clip(x1, y1, x2, y2)) return;
        int64_t fx1 = static_cast<int>(x1 * 64.);
        int64_t fy1 = static_cast<int>(y1 * 64.);
        int64_t fx2 = static_cast<int>(x2 * 64.);
        int64_t fy2 = static_cast<int>(y2 * 64.);
        const int64_t dx = fx2 > fx1 ? fx2 - fx1 : fx1 - fx2;
        const int64_t dy = fy2 > fy1 ? fy2 - fy1 : fy1 - fy2;
        if (dx < dy) {
            if (fy1 > fy2) {
                std::swap(fy1, fy2);
                std::swap(fx1, fx2);
            }
            const int64_t xinc = fixed_div(fx2 - fx1, fy2 - fy1);
            int64_t x = fx1 * 1024;
            fy1 -= 32;
            x -= xinc >> 1;
            fy2 += 32;
            int64_t y = (fy1 + 32) >> 6;
            const int64_t ys = (fy2 + 32) >> 6;
            const int64_t round = xinc > 0 ? 32 : 0;
            if (y == ys) return;
            x += ((y * 64) + round - fy1) * xinc >> 6;
            column(x, xinc, y, ys);
        } else {
            if (dx == 0) return;
            if (fx1 > fx2) {
                std::swap(fx1, fx2);
                std::swap(fy1, fy2);
            }
            const int64_t yinc = fixed_div(fy2 - fy1, fx2 - fx1);
            int64_t y = fy1 * 1024;
            fx1 -= 32;
            y -= yinc >> 1;
            fx2 += 32;
            int64_t x = (fx1 + 32) >> 6;
            const int64_t xs = (fx2 + 32) >> 6;
            const int64_t round = yinc > 0 ? 32 : 0;
            if (x == xs) return;
            y += ((x * 64) + round - fx1) * yinc >> 6;
            row(y, yinc, x, xs);
        }
    }

    // A segment of no length is one pixel, at the rounded point.
    void point(double x, double y) {
        if (x < -1 || y < -1 || x > width_ + 1 || y > height_ + 1) return;
        set(qRound(x), qRound(y));
    }

private:
    // a / b in 16.16 fixed point, truncated; in 32 bits where it fits, which
    // is far quicker and gives the same quotient.
    static int64_t fixed_div(int64_t a, int64_t b) {
        if (a >= -0x7fff && a <= 0x7fff) return static_cast<int32_t>(a * 65536) / static_cast<int32_t>(b);
        return a * 65536 / b;
    }

    // Pixels (x >> 16, y) for y from y to ys - 1, x stepping by xinc.
    void column(int64_t x, int64_t xinc, int64_t y, int64_t ys) const {
        const int64_t width = width_;
        uint32_t* const pixels = pixels_;
        const uint32_t colour = colour_;
        if (y < 0) {
            x += -y * xinc;
            y = 0;
        }
        ys = std::min<int64_t>(ys, height_);
        if (xinc == 0) {
            const int64_t px = x >> 16;
            if (px < 0 || px >= width) return;
            for (uint32_t* p = pixels + y * width + px; y < ys; ++y, p += width) *p = colour;
            return;
        }
        for (; y < ys; ++y, x += xinc) {
            const int64_t px = x >> 16;
            if (px >= 0 && px < width) pixels[y * width + px] = colour;
        }
    }

    // Pixels (x, y >> 16) for x from x to xs - 1, y stepping by yinc.
    void row(int64_t y, int64_t yinc, int64_t x, int64_t xs) const {
        const int64_t width = width_;
        const int64_t height = height_;
        uint32_t* const pixels = pixels_;
        const uint32_t colour = colour_;
        if (x < 0) {
            y += -x * yinc;
            x = 0;
        }
        xs = std::min<int64_t>(xs, width);
        if (yinc == 0) {
            const int64_t py = y >> 16;
            if (py < 0 || py >= height || x >= xs) return;
            std::fill(pixels + py * width + x, pixels + py * width + xs, colour);
            return;
        }
        for (; x < xs; ++x, y += yinc) {
            const int64_t py = y >> 16;
            if (py >= 0 && py < height) pixels[py * width + x] = colour;
        }
    }

    void set(int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[y * width_ + x] = colour_;
    }

    // The pen's own rough clip in floating point, to one pixel beyond the
    // left and top edges and two beyond the right and bottom ones; the exact
    // cut is the per-pixel test in set().
    bool clip(double& x1, double& y1, double& x2, double& y2) const {
        const double xmin = -1;
        const double xmax = width_ + 1;
        const double ymin = -1;
        const double ymax = height_ + 1;
        if (x1 < xmin) {
            if (x2 <= xmin) return false;
            y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
            x1 = xmin;
        } else if (x1 > xmax) {
            if (x2 >= xmax) return false;
            y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
            x1 = xmax;
        }
        if (x2 < xmin) {
            y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
            x2 = xmin;
        } else if (x2 > xmax) {
            y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
            x2 = xmax;
        }
        if (y1 < ymin) {
            if (y2 <= ymin) return false;
            x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
            y1 = ymin;
        } else if (y1 > ymax) {
            if (y2 >= ymax) return false;
            x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
            y1 = ymax;
        }
        if (y2 < ymin) {
            x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
            y2 = ymin;
        } else if (y2 > ymax) {
            x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
            y2 = ymax;
        }
        return true;
    }

    uint32_t* pixels_;
    int width_;
    int height_;
    QRgb colour_;
};

struct StampKey {
    Shape shape;
    int width;
    double v[5];
    bool operator==(const StampKey& o) const {
        return shape == o.shape && width == o.width && std::memcmp(v, o.v, sizeof v) == 0;
    }
};

struct StampKeyHash {
    std::size_t operator()(const StampKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.shape) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.width);
        for (double d : k.v) {
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            h = (h ^ bits) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }
};

// The pixels that QPainter set for one shape, as offsets into the image.
struct Stamp {
    std::vector<uint32_t> pixels;
    uint64_t last_used = 0;
};

// Where QPainter put one text at one place, in one font: offsets into the
// image and the coverage (1 to 255) of each pixel.
struct TextMask {
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> coverage;
    uint64_t last_used = 0;
};

struct TextKey {
    std::string text;
    double x;
    double y;
    bool operator==(const TextKey& o) const {
        return std::memcmp(&x, &o.x, sizeof x) == 0 && std::memcmp(&y, &o.y, sizeof y) == 0 && text == o.text;
    }
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        uint64_t bx;
        uint64_t by;
        std::memcpy(&bx, &k.x, sizeof bx);
        std::memcpy(&by, &k.y, sizeof by);
        return std::hash<std::string>()(k.text) ^ (bx * 0x9E3779B97F4A7C15ull) ^ (by * 0xC2B2AE3D27D4EB4Full);
    }
};

// x * a / 255 in each of the four 8-bit channels, rounded as QPainter's
// raster blending rounds it.
inline uint32_t channel_mul(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// An opaque colour over a pixel with the given coverage, as QPainter blends
// antialiased text.
inline uint32_t blend_coverage(uint32_t dst, uint32_t colour, uint32_t coverage) {
    if (coverage == 255) return colour;
    const uint32_t s = channel_mul(colour, coverage);
    return s + channel_mul(dst, 255 - (s >> 24));
}

struct FontEntry {
    FontEntry(const QFont& f, const QPaintDevice* device) : font(f), metrics(f, device) {
        ascent = metrics.ascent();
        height = metrics.height();
    }
    QFont font;
    QFontMetricsF metrics;
    double ascent = 0;
    double height = 0;
    std::unordered_map<std::string, double> widths;
    std::unordered_map<TextKey, TextMask, TextKeyHash> masks;
};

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

// The erased kept image takes this many such lines (a grid's worth) before
// it needs pixels of its own.
constexpr std::size_t MAX_KEPT_LINES = 64;

struct ImageCanvas::Impl {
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

    int draw_width = 1;
    int draw_style = DRAW_STYLE_SOLID;
    Rgb fore_colour = 0;
    bool font_bold = false;
    double font_size = FONT_SIZE_AT_START;
    std::string font_face = SERIF_FACE;
    double current_x = 0;
    double current_y = 0;
    bool auto_redraw = false;
    bool plain = false;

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
    const FontEntry* painter_font = nullptr;

    // Pixels of the layer written last; forgotten whenever the images are
    // handed out or replaced, so that a shared image is detached first.
    QImage* bits_image = nullptr;
    uint32_t* bits = nullptr;

    std::map<std::tuple<std::string, bool, double>, std::unique_ptr<FontEntry>> fonts;
    FontEntry* font = nullptr;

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
        if (persistent.isNull()) persistent = blank_image(width(), height(), QImage::Format_RGB32, WHITE);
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
            persistent_shown = true;
            if (transient_used || kept != Kept::Drawing) ready_persistent();
            return persistent;
        }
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
                transient = blank_image(width(), height(), QImage::Format_ARGB32_Premultiplied, TRANSPARENT);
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
            painter_device = &image;
            pen_set = false;
            painter_font = nullptr;
        }
        return painter;
    }

    static QPen pen_for(QRgb colour, int width, int style) {
        return QPen(QColor::fromRgb(colour), std::max(1, width), style == DRAW_STYLE_DOT ? Qt::DotLine : Qt::SolidLine,
                    Qt::RoundCap, Qt::RoundJoin);
    }

    QPainter& painter_with_pen(QImage& image, QRgb colour) {
        QPainter& p = painter_on(image);
        // The plain way sets the pen for every call, as each call brings its
        // own colour.
        if (plain || !pen_set || pen_colour != colour || pen_width != draw_width || pen_style != draw_style) {
            p.setPen(pen_for(colour, draw_width, draw_style));
            p.setBrush(Qt::NoBrush);
            pen_set = true;
            pen_colour = colour;
            pen_width = draw_width;
            pen_style = draw_style;
        }
        return p;
    }

    FontEntry& current_font() {
        if (!font) {
            auto key = std::make_tuple(font_face, font_bold, font_size);
            auto it = fonts.find(key);
            if (it == fonts.end()) {
                QFont f(QString::fromStdString(font_face));
                f.setPointSizeF(font_size > 0 ? font_size : 1);
                f.setBold(font_bold);
                it = fonts.emplace(key, std::make_unique<FontEntry>(f, &metrics_device)).first;
            }
            font = it->second.get();
        }
        return *font;
    }

    double text_width(const std::string& text) {
        FontEntry& f = current_font();
        if (plain) return QFontMetricsF(f.font, &metrics_device).horizontalAdvance(QString::fromUtf8(text));
        auto it = f.widths.find(text);
        if (it != f.widths.end()) return it->second;
        const double w = f.metrics.horizontalAdvance(QString::fromUtf8(text));
        f.widths.emplace(text, w);
        return w;
    }

    bool thin_solid() const { return !plain && draw_width <= 1 && draw_style == DRAW_STYLE_SOLID; }

    void line(double x1, double y1, double x2, double y2, Rgb colour) {
        // One test lets the common segment through; it fails for anything
        // far away or not a number.
        if (!(is_near(x1, y1) && is_near(x2, y2))) {
            if (!finite(x1, y1) || !finite(x2, y2)) return;
            if (!bring_near(x1, y1, x2, y2)) return;
        }
        const QRgb argb = to_argb(colour);
        if (kept != Kept::Drawing && keep_line(x1, y1, x2, y2, argb)) return;
        QImage& image = layer();
        if (thin_solid()) {
            ThinLineWriter writer(pixels_of(image), width(), height(), argb);
            writer.line(x1, y1, x2, y2);
            return;
        }
        painter_with_pen(image, argb).drawLine(QLineF(x1, y1, x2, y2));
    }

    static void draw_shape(QPainter& p, Shape shape, const double* v) {
        switch (shape) {
            case Shape::Circle:
                p.drawEllipse(QPointF(v[0], v[1]), v[2], v[2]);
                break;
            case Shape::Arc: {
                const QRectF rect(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
                double span = v[4] - v[3];
                if (span < 0) span += TWO_PI;
                QPainterPath path;
                path.arcMoveTo(rect, v[3] * DEGREES_PER_RADIAN);
                path.arcTo(rect, v[3] * DEGREES_PER_RADIAN, span * DEGREES_PER_RADIAN);
                p.strokePath(path, p.pen());
                break;
            }
            case Shape::Dot:
                p.drawPoint(QPointF(v[0], v[1]));
                break;
        }
    }

    // Makes the scratch image ready for drawing what lands on canvas pixels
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
        scratch_dx = offset(x0, x1, width(), scratch.width());
        scratch_dy = offset(y0, y1, height(), scratch.height());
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

    Stamp make_stamp(Shape shape, const double* v, double reach) {
        const double margin = reach + draw_width + 2;
        const int x0 = static_cast<int>(std::clamp(std::floor(v[0] - margin), 0.0, width() - 1.0));
        const int x1 = static_cast<int>(std::clamp(std::ceil(v[0] + margin), 0.0, width() - 1.0));
        const int y0 = static_cast<int>(std::clamp(std::floor(v[1] - margin), 0.0, height() - 1.0));
        const int y1 = static_cast<int>(std::clamp(std::ceil(v[1] + margin), 0.0, height() - 1.0));
        QPainter& p = scratch_for(x0, y0, x1, y1);
        p.setPen(pen_for(0xFF000000u, draw_width, DRAW_STYLE_SOLID));
        p.setBrush(Qt::NoBrush);
        draw_shape(p, shape, v);

        Stamp stamp;
        const int w = width();
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                uint32_t& px = scratch_pixel(x, y);
                if (px != 0) {
                    stamp.pixels.push_back(static_cast<uint32_t>(y * w + x));
                    px = 0;
                }
            }
        }
        return stamp;
    }

    // Circles, arcs and wide dots: v holds centre x, centre y, radius and
    // the arc's angles; reach is how far the shape extends from the centre.
    void shape(Shape shape, double v0, double v1, double v2, double v3, double v4, double reach, Rgb colour) {
        const double v[5] = {v0, v1, v2, v3, v4};
        for (double d : v) {
            if (!std::isfinite(d)) return;
        }
        if (reach > FAR) return;
        const double margin = reach + draw_width + 2;
        if (v0 + margin < 0 || v0 - margin > width() || v1 + margin < 0 || v1 - margin > height()) return;
        if (shape != Shape::Dot) {
            // A circle around the whole image leaves nothing on it.
            const double inner = v2 - draw_width - 2;
            const double fx = std::max(std::abs(v0), std::abs(v0 - width()));
            const double fy = std::max(std::abs(v1), std::abs(v1 - height()));
            if (inner > 0 && fx * fx + fy * fy < inner * inner) return;
        }
        QImage& image = layer();
        const QRgb argb = to_argb(colour);
        if (plain || draw_style != DRAW_STYLE_SOLID) {
            draw_shape(painter_with_pen(image, argb), shape, v);
            return;
        }
        const StampKey key{shape, draw_width, {v0, v1, v2, v3, v4}};
        auto it = stamps.find(key);
        if (it == stamps.end()) {
            if (stamps.size() >= MAX_STAMPS) stamps.clear();
            it = stamps.emplace(key, make_stamp(shape, v, reach)).first;
        }
        it->second.last_used = frame;
        uint32_t* pixels = pixels_of(image);
        for (uint32_t i : it->second.pixels) pixels[i] = argb;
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
                if (it->second.last_used + STAMP_KEEP_FRAMES < frame) {
                    it = cache.erase(it);
                } else {
                    ++it;
                }
            }
        };
        purge(stamps);
        for (auto& [key, entry] : fonts) purge(entry->masks);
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
        QImage& image = layer();
        // Text that runs over an edge is drawn directly, which keeps the
        // mask's scan inside the image.
        if (plain || x < 0 || y < 0 || x + w > width() || y + f.height > height()) {
            QPainter& p = painter_with_pen(image, to_argb(fore_colour));
            if (plain || painter_font != &f) {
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
        it->second.last_used = frame;
        uint32_t* pixels = pixels_of(image);
        const uint32_t colour = to_argb(fore_colour);
        const TextMask& mask = it->second;
        for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
            uint32_t& d = pixels[mask.pixels[i]];
            d = blend_coverage(d, colour, mask.coverage[i]);
        }
    }

    // QPainter blends a text glyph by glyph, so the mask keeps each glyph's
    // coverage on its own, in order: each glyph is drawn alone in white on
    // the transparent scratch image, where its alpha is the coverage.
    TextMask make_text_mask(const FontEntry& f, const std::string& text, double x, double y, double w) {
        QTextLayout layout(QString::fromUtf8(text), f.font, &metrics_device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();

        // Glyphs may reach a little beyond their advance and their line.
        const double margin = f.height;
        const int x0 = static_cast<int>(std::clamp(std::floor(x - margin), 0.0, width() - 1.0));
        const int x1 = static_cast<int>(std::clamp(std::ceil(x + w + margin), 0.0, width() - 1.0));
        const int y0 = static_cast<int>(std::clamp(std::floor(y - margin), 0.0, height() - 1.0));
        const int y1 = static_cast<int>(std::clamp(std::ceil(y + 2 * margin), 0.0, height() - 1.0));
        QPainter& p = scratch_for(x0, y0, x1, y1);
        p.setPen(QColor::fromRgb(WHITE));
        p.setFont(f.font);

        TextMask mask;
        const int stride = width();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                QGlyphRun one;
                one.setRawFont(run.rawFont());
                one.setGlyphIndexes({glyphs[g]});
                one.setPositions({positions[g]});
                p.drawGlyphRun(QPointF(x, y), one);
                for (int row = y0; row <= y1; ++row) {
                    for (int col = x0; col <= x1; ++col) {
                        uint32_t& px = scratch_pixel(col, row);
                        if (px == 0) continue;
                        mask.pixels.push_back(static_cast<uint32_t>(row * stride + col));
                        mask.coverage.push_back(static_cast<uint8_t>(px >> 24));
                        px = 0;
                    }
                }
            }
        }
        return mask;
    }

    void clear() {
        current_x = 0;
        current_y = 0;
        report_change();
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
        fonts.clear();
        font = nullptr;
    }
};

ImageCanvas::ImageCanvas(int width, int height) : impl_(new Impl) {
    impl_->make_images(width, height);
}

ImageCanvas::~ImageCanvas() {
    impl_->end_painters();
    delete impl_;
}

void ImageCanvas::resize(int width, int height) {
    impl_->make_images(width, height);
    impl_->report_change();
}

const QImage& ImageCanvas::persistent_image() const {
    impl_->end_painters();
    if (impl_->kept == Kept::Lines) impl_->draw_kept_lines();
    if (!impl_->persistent.isNull()) return impl_->persistent;
    if (impl_->handed_out_blank.isNull()) {
        impl_->handed_out_blank = blank_image(impl_->width(), impl_->height(), QImage::Format_RGB32, WHITE);
    }
    return impl_->handed_out_blank;
}

QImage ImageCanvas::composed_image() const {
    impl_->end_painters();
    if (impl_->kept == Kept::Lines) impl_->draw_kept_lines();
    const bool drawing_shown = impl_->persistent_shown && impl_->kept != Kept::Blank;
    if (drawing_shown && !impl_->transient_used) return impl_->persistent;
    QImage out = drawing_shown ? impl_->persistent.copy()
                               : blank_image(impl_->width(), impl_->height(), QImage::Format_RGB32, WHITE);
    if (impl_->transient_used) {
        QPainter p(&out);
        p.drawImage(0, 0, impl_->transient);
    }
    return out;
}

void ImageCanvas::paint(QPainter& painter) const {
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

void ImageCanvas::set_changed_callback(std::function<void()> callback) {
    impl_->changed = std::move(callback);
    impl_->change_reported = false;
}

void ImageCanvas::set_font_face(const std::string& family) {
    impl_->font_face = family;
    impl_->font = nullptr;
}

void ImageCanvas::set_plain_drawing(bool plain) {
    impl_->plain = plain;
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
        QImage& image = impl_->layer();
        ThinLineWriter writer(impl_->pixels_of(image), impl_->width(), impl_->height(), to_argb(colour));
        writer.point(x, y);
        return;
    }
    impl_->shape(Shape::Dot, x, y, 0, 0, 0, impl_->draw_width / 2.0, colour);
}

void ImageCanvas::SetDrawWidth(int width) {
    impl_->draw_width = width;
}
int ImageCanvas::DrawWidth() const {
    return impl_->draw_width;
}
void ImageCanvas::SetDrawStyle(int style) {
    impl_->draw_style = style;
}
int ImageCanvas::DrawStyle() const {
    return impl_->draw_style;
}
void ImageCanvas::SetForeColor(Rgb colour) {
    impl_->fore_colour = colour;
}
Rgb ImageCanvas::ForeColor() const {
    return impl_->fore_colour;
}

void ImageCanvas::SetFontBold(bool bold) {
    if (bold == impl_->font_bold) return;
    impl_->font_bold = bold;
    impl_->font = nullptr;
}

bool ImageCanvas::FontBold() const {
    return impl_->font_bold;
}

void ImageCanvas::SetFontSize(double points) {
    if (points == impl_->font_size) return;
    impl_->font_size = points;
    impl_->font = nullptr;
}

double ImageCanvas::FontSize() const {
    return impl_->font_size;
}
void ImageCanvas::SetCurrentX(double x) {
    impl_->current_x = x;
}
void ImageCanvas::SetCurrentY(double y) {
    impl_->current_y = y;
}
double ImageCanvas::CurrentX() const {
    return impl_->current_x;
}
double ImageCanvas::CurrentY() const {
    return impl_->current_y;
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
void ImageCanvas::SetAutoRedraw(bool on) {
    impl_->auto_redraw = on;
}
bool ImageCanvas::AutoRedraw() const {
    return impl_->auto_redraw;
}
double ImageCanvas::ScaleWidth() const {
    return impl_->width();
}
double ImageCanvas::ScaleHeight() const {
    return impl_->height();
}

}  // namespace logikon
