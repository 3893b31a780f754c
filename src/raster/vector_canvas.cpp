/*
 * Draws canvas calls through a borrowed QPainter as antialiased shapes, moved slightly so that
 * they agree with the raster canvas. The public methods hand over to Impl, which also holds the
 * settings, so each call reads the line width, style, colours and text position current at that
 * moment. Text is measured at a fixed 96 dots per inch but drawn with a font rescaled to the
 * painter's device. The painter must stay active for the canvas's whole life, since the destructor
 * restores the state that the constructor saved.
 */
#include "raster/vector_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>

#include "raster/image_canvas.h"

namespace logikon {

namespace {

constexpr double CANVAS_DPI = 96;
constexpr int DOTS_PER_METRE = 3780;  // 96 dots per inch
constexpr double TWO_PI = 6.283185307179586;
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
// Coordinates beyond this belong to no picture; such calls draw nothing.
constexpr double FAR = 1 << 20;

QColor to_colour(Rgb c) {
    return QColor(rgb_red(c), rgb_green(c), rgb_blue(c));
}

// One value that is infinite, not a number or beyond FAR rejects the whole call; nothing is cut
// down to the range.
bool usable(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v) || std::abs(v) > FAR) return false;
    }
    return true;
}

// The single pixel is never drawn on: the image only carries a resolution for QFontMetricsF, so
// that measured sizes do not depend on the painter's device.
QImage metrics_image() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);
    return image;
}

struct Font {
    QFont metrics_font;  // at 96 dpi, for the metrics
    QFont device_font;   // the same size on the painter's device
    double ascent = 0;
    double height = 0;
    std::map<std::string, double> widths;
};

}  // namespace

struct VectorCanvas::Impl : CanvasState {
    Impl(QPainter& p, int w, int h) : painter(p), width(std::max(1, w)), height(std::max(1, h)) {}

    QPainter& painter;
    int width;
    int height;
    double device_dpi = CANVAS_DPI;
    QImage metrics_device = metrics_image();

    std::string font_face = SERIF_FACE;

    std::map<std::tuple<std::string, bool, double>, Font> fonts;
    // Points into fonts, whose entries stay in place when others are added. Null means that face,
    // weight or size may have changed and the next text call must look the font up.
    Font* font = nullptr;

    Font& current_font() {
        if (font) return *font;
        // The device's resolution is not part of the key: the constructor sets it once, before a
        // font is made.
        auto key = std::make_tuple(font_face, font_bold, font_size);
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            Font f;
            const double points = font_size > 0 ? font_size : 1;
            f.metrics_font = QFont(QString::fromStdString(font_face));
            f.metrics_font.setPointSizeF(points);
            f.metrics_font.setBold(font_bold);
            f.device_font = f.metrics_font;
            // Qt turns points into device units by the device's resolution, so the size is scaled
            // the other way. For 6.75 points, 9 pixels at 96 dpi, a 72 dpi device gets 9 points,
            // which is again 9 units.
            f.device_font.setPointSizeF(points * CANVAS_DPI / device_dpi);
            const QFontMetricsF metrics(f.metrics_font, &metrics_device);
            f.ascent = metrics.ascent();
            f.height = metrics.height();
            it = fonts.emplace(key, std::move(f)).first;
        }
        font = &it->second;
        return *font;
    }

    double text_width(const std::string& text) {
        Font& f = current_font();
        // Widths are kept per font, so a change of font needs no clearing here.
        auto it = f.widths.find(text);
        if (it != f.widths.end()) return it->second;
        const double w = QFontMetricsF(f.metrics_font, &metrics_device).horizontalAdvance(QString::fromUtf8(text));
        f.widths.emplace(text, w);
        return w;
    }

    // The raster canvas draws aliased: a stroke covers the whole pixels
    // whose centres its band covers (a thin line, the pixel the point lies
    // in). A coordinate of the vector picture is moved by less than a pixel
    // to the centre of that band, so that the two pictures agree.
    double snap(double v) const {
        const int w = std::max(1, draw_width);
        // 10.3 and 10.9 both give 10.5, the centre of pixel 10.
        if (w == 1) return std::floor(v) + 0.5;
        // Puts both edges of the band on pixel borders: 10.3 gives 10 at width 2 (band 9 to 11)
        // and 10.5 at width 3 (band 9 to 12).
        return std::ceil(v - w / 2.0 - 0.5) + w / 2.0;
    }

    void set_pen(Rgb colour) {
        // The width is at least 1 because Qt takes a pen of width 0 as cosmetic, one device pixel
        // wide at any scale.
        painter.setPen(QPen(to_colour(colour), std::max(1, draw_width),
                            draw_style == DRAW_STYLE_DOT ? Qt::DotLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    }

    void line(double x1, double y1, double x2, double y2, Rgb colour) {
        if (!usable({x1, y1, x2, y2})) return;
        set_pen(colour);
        // Compared before snapping. The round cap makes such a point a dot as wide as the pen.
        if (x1 == x2 && y1 == y2) {
            painter.drawPoint(QPointF(snap(x1), snap(y1)));
            return;
        }
        painter.drawLine(QLineF(snap(x1), snap(y1), snap(x2), snap(y2)));
    }

    void arc(double cx, double cy, double r, Rgb colour, bool whole, double start, double end) {
        if (!usable({cx, cy, r, start, end})) return;
        r = std::abs(r);
        set_pen(colour);
        // A whole circle is drawn like a line, an arc like a filled band (as
        // the raster canvas strokes it), which needs no moving.
        const double x = whole ? snap(cx) : cx;
        const double y = whole ? snap(cy) : cy;
        const QRectF rect(x - r, y - r, 2 * r, 2 * r);
        if (whole) {
            painter.drawEllipse(rect);
            return;
        }
        double span = end - start;
        // An arc whose end lies below its start runs on through angle 0: from 5.5 to 1.0 the span
        // is -4.5 + 6.28, about 1.78 radians. Equal angles give a span of 0, not a full circle.
        if (span < 0) span += TWO_PI;
        QPainterPath path;
        // Without this move arcTo() would join the path's origin to the arc's start by a straight
        // line.
        path.arcMoveTo(rect, start * DEGREES_PER_RADIAN);
        path.arcTo(rect, start * DEGREES_PER_RADIAN, span * DEGREES_PER_RADIAN);
        painter.drawPath(path);
    }

    void point(double x, double y, Rgb colour) {
        if (!usable({x, y})) return;
        if (draw_width <= 1 && draw_style == DRAW_STYLE_SOLID) {
            // One canvas pixel, where the raster canvas sets it.
            painter.fillRect(QRectF(std::round(x), std::round(y), 1, 1), to_colour(colour));
            return;
        }
        set_pen(colour);
        painter.drawPoint(QPointF(snap(x), snap(y)));
    }

    void print(const std::string& text) {
        Font& f = current_font();
        const double x = current_x;
        const double y = current_y;
        // The text position moves on before the checks, so an empty text still takes up a line, as
        // does one whose position is out of range.
        current_x = 0;
        current_y = y + f.height;
        if (!usable({x, y}) || text.empty()) return;
        painter.setPen(to_colour(fore_colour));
        painter.setFont(f.device_font);
        // drawText() places the baseline, while the text position is the top of the line; the
        // ascent makes up the difference.
        painter.drawText(QPointF(x, y + f.ascent), QString::fromUtf8(text));
    }
};

VectorCanvas::VectorCanvas(QPainter& painter, int width, int height)
    : impl_(std::make_unique<Impl>(painter, width, height)) {
    keep_settings_in(*impl_);
    // Comes before the hints and the clip, so that the restore in the destructor undoes them too.
    painter.save();
    if (painter.device() && painter.device()->logicalDpiY() > 0) impl_->device_dpi = painter.device()->logicalDpiY();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // IntersectClip keeps a clip that the caller has already set on the painter.
    painter.setClipRect(QRectF(0, 0, impl_->width, impl_->height), Qt::IntersectClip);
}

void VectorCanvas::font_changed() {
    // Only the choice is dropped; fonts already made stay in the map with their widths, so
    // switching back to one costs a lookup.
    impl_->font = nullptr;
}

VectorCanvas::~VectorCanvas() {
    impl_->painter.restore();
}

void VectorCanvas::set_font_face(const std::string& family) {
    impl_->font_face = family;
    impl_->font = nullptr;
}

void VectorCanvas::Line(double x1, double y1, double x2, double y2) {
    impl_->line(x1, y1, x2, y2, impl_->fore_colour);
}

void VectorCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour, bool box) {
    if (!box) {
        impl_->line(x1, y1, x2, y2, colour);
        return;
    }
    // Each corner is snapped to the same place for both sides that meet there, so the outline
    // closes.
    impl_->line(x1, y1, x2, y1, colour);
    impl_->line(x2, y1, x2, y2, colour);
    impl_->line(x2, y2, x1, y2, colour);
    impl_->line(x1, y2, x1, y1, colour);
}

void VectorCanvas::Circle(double cx, double cy, double r, Rgb colour) {
    impl_->arc(cx, cy, r, colour, true, 0, 0);
}

void VectorCanvas::Circle(double cx, double cy, double r, Rgb colour, double start, double end) {
    impl_->arc(cx, cy, r, colour, false, start, end);
}

void VectorCanvas::PSet(double x, double y, Rgb colour) {
    impl_->point(x, y, colour);
}

void VectorCanvas::Print(const std::string& text) {
    impl_->print(text);
}
double VectorCanvas::TextWidth(const std::string& text) const {
    return impl_->text_width(text);
}
// The text is ignored: the height is one line of the current font, the same step that Print moves
// down by.
double VectorCanvas::TextHeight(const std::string&) const {
    return impl_->current_font().height;
}
void VectorCanvas::Cls() {
    impl_->current_x = 0;
    impl_->current_y = 0;
    // Covers rather than removes: in a vector document the earlier shapes remain beneath the
    // white. Colours, line settings and font stay as they are.
    impl_->painter.fillRect(QRectF(0, 0, impl_->width, impl_->height), Qt::white);
}
double VectorCanvas::ScaleWidth() const {
    return impl_->width;
}
double VectorCanvas::ScaleHeight() const {
    return impl_->height;
}

}  // namespace logikon
