#include "raster/image_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "raster/image_canvas_impl.h"

namespace logikon {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// A canvas that is never cleared in persistent mode still keeps no more
// shapes and texts than this.
constexpr std::size_t MAX_STAMPS = 8192;
// A glyph sets only pixels that meet the bounds of its outline; the mask of
// a glyph is read back from a little more, for hinting and rounding.
constexpr double GLYPH_MARGIN = 2;

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

QPainterPath arc_path(const double* v) {
    const QRectF rect(v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
    double span = v[4] - v[3];
    if (span < 0) span += TWO_PI;
    QPainterPath path;
    path.arcMoveTo(rect, v[3] * DEGREES_PER_RADIAN);
    path.arcTo(rect, v[3] * DEGREES_PER_RADIAN, span * DEGREES_PER_RADIAN);
    return path;
}

void draw_shape(QPainter& p, Shape shape, const double* v) {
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

}  // namespace

QRgb to_argb(Rgb c) {
    return 0xFF000000u | (static_cast<QRgb>(rgb_red(c)) << 16) | (static_cast<QRgb>(rgb_green(c)) << 8) |
           static_cast<QRgb>(rgb_blue(c));
}

ThinLineWriter ImageCanvas::Impl::writer_on(QImage& image, QRgb colour) {
    uint32_t* px = layers.pixels_of(image);
    if (!clip.on) return ThinLineWriter(px, width(), height(), colour);
    return ThinLineWriter(px, width(), height(), colour, clip.left, clip.top, clip.right, clip.bottom);
}

// The pen's width in canvas pixels: at a ratio other than 1, a whole number
// of device pixels, so that lines of one width are all as wide.
double ImageCanvas::Impl::stroke_width() const {
    const int w = std::max(1, draw_width);
    if (size.ratio == 1) return w;
    return std::max(1.0, std::round(w * size.ratio)) / size.ratio;
}

// The ends of straight lines one canvas pixel wide: at a ratio other than 1
// square, which covers the canvas pixels such a line covers at ratio 1 where
// it ends on whole coordinates (and is drawn without curves, several times
// faster).
Qt::PenCapStyle ImageCanvas::Impl::line_cap() const {
    return size.ratio != 1 && draw_width <= 1 ? Qt::SquareCap : Qt::RoundCap;
}

QPainter& ImageCanvas::Impl::painter_with_pen(QImage& image, QRgb colour, Qt::PenCapStyle cap) {
    QPainter& p = layers.painter_on(image);
    if (size.ratio != 1) layers.shift_painter(p, pen_shift());
    // Both ways keep the pen between calls and set it when it changes.
    if (!layers.pen_set || layers.pen_colour != colour || layers.pen_width != draw_width ||
        layers.pen_style != draw_style || layers.pen_cap != cap) {
        p.setPen(pen_for(colour, stroke_width(), draw_style, cap));
        p.setBrush(Qt::NoBrush);
        layers.pen_set = true;
        layers.pen_colour = colour;
        layers.pen_width = draw_width;
        layers.pen_style = draw_style;
        layers.pen_cap = cap;
    }
    return p;
}

FontEntry& ImageCanvas::Impl::current_font() const {
    if (!font) font = &caches.fonts.get(font_face, font_bold, font_size, caches.metrics_device);
    return *font;
}

double ImageCanvas::Impl::text_width(const std::string& text) const {
    FontEntry& f = current_font();
    if (plain) return f.metrics.horizontalAdvance(QString::fromUtf8(text));
    return shaped_text(f, text, caches.metrics_device).width;
}

// Lists a thin solid line drawn in persistent mode on a kept image that has
// no pixels, if it is one that can be painted as a line.
bool ImageCanvas::Impl::keep_line(double x1, double y1, double x2, double y2, QRgb colour) {
    if (!auto_redraw || layers.transient_used || !layers.persistent.isNull() || !thin_solid()) return false;
    if (layers.kept_lines.size() >= MAX_KEPT_LINES || (x1 != x2 && y1 != y2) || (x1 == x2 && y1 == y2)) return false;
    const auto inside = [](double v, int size) { return v >= 0 && v <= size; };
    if (!inside(x1, width()) || !inside(x2, width()) || !inside(y1, height()) || !inside(y2, height())) {
        return false;
    }
    report_change();
    still.drew_outside_frame();
    layers.persistent_shown = true;
    layers.kept_lines.push_back({x1, y1, x2, y2, colour});
    layers.kept = Kept::Lines;
    return true;
}

void ImageCanvas::Impl::line(double x1, double y1, double x2, double y2, Rgb colour) {
    // One test lets the common segment through; it fails for anything far
    // away or not a number.
    if (!(is_near(x1, y1) && is_near(x2, y2))) {
        if (!finite(x1, y1) || !finite(x2, y2)) return;
        if (!bring_near(x1, y1, x2, y2)) return;
    }
    const QRgb argb = to_argb(colour);
    if (layers.kept != Kept::Drawing && !clip.on && keep_line(x1, y1, x2, y2, argb)) return;
    if ((clip.on || still.in_frame) && !still.touch_segment(x1, y1, x2, y2, std::max(1, draw_width) + 2, auto_redraw)) {
        return;
    }
    QImage& image = layer();
    if (thin_solid()) {
        writer_on(image, argb).line(x1, y1, x2, y2);
        return;
    }
    painter_with_pen(image, argb, line_cap()).drawLine(QLineF(x1, y1, x2, y2));
}

// What a shape's stroke may cover: its outline's bounds (for an arc the
// bounds of its curves' control points, which hold the curves) widened by
// the pen and a pixel's rounding on each side.
QRectF ImageCanvas::Impl::shape_bounds(Shape shape, const double* v, double reach) const {
    QRectF outline =
        shape == Shape::Arc ? arc_path(v).controlPointRect() : QRectF(v[0] - reach, v[1] - reach, 2 * reach, 2 * reach);
    const double margin = draw_width + 2;
    return outline.adjusted(-margin, -margin, margin, margin);
}

// The shape's pixels in the images: device pixels at a ratio other than 1,
// where the shape is drawn as the plain way's painter draws it there.
Stamp ImageCanvas::Impl::make_stamp(Shape shape, const double* v, double reach) {
    const double ratio = size.ratio;
    const QRectF box = shape_bounds(shape, v, reach);
    const double right = size.device_width() - 1.0;
    const double bottom = size.device_height() - 1.0;
    const int x0 = static_cast<int>(std::clamp(std::floor(box.left() * ratio), 0.0, right));
    const int x1 = static_cast<int>(std::clamp(std::ceil(box.right() * ratio), 0.0, right));
    const int y0 = static_cast<int>(std::clamp(std::floor(box.top() * ratio), 0.0, bottom));
    const int y1 = static_cast<int>(std::clamp(std::ceil(box.bottom() * ratio), 0.0, bottom));
    QPainter& p = caches.scratch_for(x0, y0, x1, y1);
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
    const int w = size.device_width();
    caches.take_scratch(x0, y0, x1, y1,
                        [&](int x, int y, uint32_t) { stamp.pixels.push_back(static_cast<uint32_t>(y * w + x)); });
    return stamp;
}

// Circles, arcs and wide dots: v holds centre x, centre y, radius and the
// arc's angles; reach is how far the shape extends from the centre.
void ImageCanvas::Impl::shape(Shape shape, double v0, double v1, double v2, double v3, double v4, double reach,
                              Rgb colour) {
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
    if ((clip.on || still.in_frame) && !touch(v0 - margin, v1 - margin, v0 + margin, v1 + margin)) return;
    QImage& image = layer();
    const QRgb argb = to_argb(colour);
    if (plain || draw_style != DRAW_STYLE_SOLID) {
        draw_shape(painter_with_pen(image, argb), shape, v);
        return;
    }
    // Along an axis where its place keeps a pixel away from both edges, a
    // shape is drawn the same at every whole-pixel shift: it is kept by the
    // part of its centre below a pixel there, and replayed from the pixel
    // that holds the centre. Along an axis where it meets an edge it is kept
    // by its very coordinate.
    // (At a ratio that is not a whole number a whole-pixel shift is not a
    // shift by whole device pixels: there shapes are kept by their
    // coordinates.)
    const double ratio = size.ratio;
    const bool whole_ratio = ratio == std::floor(ratio);
    const bool shift_x = whole_ratio && v0 - margin >= 1 && v0 + margin <= width() - 2;
    const bool shift_y = whole_ratio && v1 - margin >= 1 && v1 + margin <= height() - 2;
    const double ix = shift_x ? std::floor(v0) : 0;
    const double iy = shift_y ? std::floor(v1) : 0;
    const StampKey key{shape, draw_width, (shift_x ? 1 : 0) | (shift_y ? 2 : 0), {v0 - ix, v1 - iy, v2, v3, v4}};
    // Offsets from that pixel wrap around in 32 bits and land back inside
    // the image.
    const uint32_t base = static_cast<uint32_t>(iy * ratio) * static_cast<uint32_t>(size.device_width()) +
                          static_cast<uint32_t>(ix * ratio);
    auto& stamps = caches.stamps;
    auto it = stamps.find(key);
    if (it == stamps.end()) {
        if (stamps.size() >= MAX_STAMPS) stamps.clear();
        Stamp stamp = make_stamp(shape, v, reach);
        for (uint32_t& i : stamp.pixels) i -= base;
        it = stamps.emplace(key, std::move(stamp)).first;
    }
    caches.used(it->second.last_used, clip.on);
    uint32_t* pixels = layers.pixels_of(image);
    if (!clip.on) {
        for (uint32_t i : it->second.pixels) pixels[base + i] = argb;
        return;
    }
    const auto stride = static_cast<uint32_t>(size.device_width());
    for (uint32_t i : it->second.pixels) {
        if (clip.holds(base + i, stride)) pixels[base + i] = argb;
    }
}

void ImageCanvas::Impl::print(const std::string& text) {
    FontEntry& f = current_font();
    const double x = current_x;
    const double y = current_y;
    current_x = 0;
    current_y = y + f.height;
    if (!finite(x, y) || text.empty()) return;
    const double w = text_width(text);
    if (x + w < -1 || x > width() + 1 || y + f.height < -1 || y > height() + 1) return;
    // Glyphs stay inside the box that a text mask is taken from.
    if ((clip.on || still.in_frame) && !touch(x - f.height, y - f.height, x + w + f.height, y + 2 * f.height)) return;
    QImage& image = layer();
    // Text that runs over an edge is drawn directly, which keeps the mask's
    // scan inside the image.
    if (plain || size.ratio != 1 || x < 0 || y < 0 || x + w > width() || y + f.height > height()) {
        QPainter& p = painter_with_pen(image, to_argb(fore_colour));
        layers.shift_painter(p, 0);
        if (layers.painter_font != &f) {
            p.setFont(f.font);
            layers.painter_font = &f;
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
    caches.used(it->second.last_used, clip.on);
    uint32_t* pixels = layers.pixels_of(image);
    const uint32_t colour = to_argb(fore_colour);
    const TextMask& mask = it->second;
    const auto stride = static_cast<uint32_t>(size.device_width());
    for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
        if (clip.on && !clip.holds(mask.pixels[i], stride)) continue;
        uint32_t& d = pixels[mask.pixels[i]];
        d = blend_coverage(d, colour, mask.coverage[i]);
    }
}

// QPainter blends a text glyph by glyph, so the mask keeps each glyph's
// coverage on its own, in order: each glyph is drawn alone in white on the
// transparent scratch image, where its alpha is the coverage. Only the
// pixels that meet the glyph's bounds (widened by GLYPH_MARGIN) are read
// back.
//
// QPainter turns a glyph's place into 64ths of a pixel (truncated; the
// place is the text's origin plus the glyph's, added as here) before
// anything else, and from then on draws it by whole numbers: the pixel that
// holds the place and the 64ths within it choose the coverage. So a glyph
// whose pixels all lie a pixel or more inside the canvas is drawn once for
// each face, glyph and 64ths and its coverage shifted to wherever it lands
// again, as long as the image and the canvas are.
TextMask ImageCanvas::Impl::make_text_mask(FontEntry& f, const std::string& text, double x, double y, double w) {
    const ShapedText& shaped = shaped_text(f, text, caches.metrics_device);

    // Glyphs may reach a little beyond their advance and their line.
    const double margin = f.height;
    const int x0 = static_cast<int>(std::clamp(std::floor(x - margin), 0.0, width() - 1.0));
    const int x1 = static_cast<int>(std::clamp(std::ceil(x + w + margin), 0.0, width() - 1.0));
    const int y0 = static_cast<int>(std::clamp(std::floor(y - margin), 0.0, height() - 1.0));
    const int y1 = static_cast<int>(std::clamp(std::ceil(y + 2 * margin), 0.0, height() - 1.0));
    QPainter* p = nullptr;
    auto draw = [&](const ShapedGlyph& glyph) {
        if (!p) {
            p = &caches.scratch_for(x0, y0, x1, y1);
            p->setPen(QColor::fromRgb(WHITE_PIXEL));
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
        const bool inside = gx0 >= 1 && gx1 <= width() - 2 && gy0 >= 1 && gy1 <= height() - 2 && gx0 > x0 && gx1 < x1 &&
                            gy0 > y0 && gy1 < y1 && gx >= 0 && gy >= 0;
        if (!inside) {
            draw(glyph);
            caches.take_scratch(gx0, gy0, gx1, gy1, [&](int col, int row, uint32_t px) {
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
            caches.take_scratch(gx0, gy0, gx1, gy1, [&](int col, int row, uint32_t px) {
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

void ImageCanvas::Impl::clear() {
    current_x = 0;
    current_y = 0;
    report_change();
    still.drew_outside_frame();
    still.in_frame = false;
    if (auto_redraw) {
        ++clears;
        layers.erase_kept();
        caches.next_frame();
    } else {
        layers.drop_transient();
        layers.persistent_shown = false;
    }
}

void ImageCanvas::Impl::make_images(int w, int h) {
    end_painters();
    size.width = std::max(1, w);
    size.height = std::max(1, h);
    layers.reset();
    caches.forget_places();
    clip.on = false;
    still.reset();
    caches.pinned_frame = NO_FRAME;
}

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
    return impl_->layers.persistent_image();
}

QImage ImageCanvas::composed_image() {
    impl_->end_painters();
    return impl_->layers.composed_image();
}

void ImageCanvas::paint(QPainter& painter) {
    impl_->end_painters();
    impl_->layers.paint(painter);
    impl_->change_reported = false;
}

void ImageCanvas::paint(QPainter& painter, const QRegion& region) {
    impl_->end_painters();
    if (!impl_->layers.paint_kept(painter, region)) impl_->layers.paint(painter);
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
    return impl_->still.changed_region();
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
    if (ratio == impl_->size.ratio) return;
    impl_->size.ratio = ratio;
    impl_->make_images(impl_->width(), impl_->height());
    impl_->report_change();
}

uint64_t ImageCanvas::clears() const {
    return impl_->clears;
}

double ImageCanvas::device_pixel_ratio() const {
    return impl_->size.ratio;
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
        if ((impl_->clip.on || impl_->still.in_frame) && !impl_->touch(x - 2, y - 2, x + 2, y + 2)) return;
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
