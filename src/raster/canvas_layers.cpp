#include "raster/canvas_layers.h"

#include <QPaintEngine>
#include <algorithm>

#include "drawing/canvas.h"
#include "raster/thin_line_writer.h"

namespace logikon {

namespace {

constexpr int DOTS_PER_METRE = 3780;  // 96 dots per inch

// A painter that scales by a ratio that is not a whole number, onto a raster
// device: wherever the widget's place is not a whole number of device
// pixels, the raster engine copies an image drawn whole one device pixel for
// one at the nearest whole offset. Parts of it are copied the same way: the
// world is set so that one unit is one device pixel at that offset (saved;
// the caller restores it). False (nothing changed) for any other painter.
bool paint_in_device_pixels(QPainter& p, const CanvasSize& size) {
    const double r = size.ratio;
    if (r == std::floor(r) || p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    const QTransform to_device = p.deviceTransform();
    if (to_device.type() > QTransform::TxScale || to_device.m11() != r || to_device.m22() != r) return false;
    const double dx = to_device.dx();
    const double dy = to_device.dy();
    p.save();
    p.setWorldTransform(QTransform(1 / r, 0, 0, 1 / r, (std::round(dx) - dx) / r, (std::round(dy) - dy) / r), true);
    return true;
}

}  // namespace

QImage blank_image(int width, int height, QImage::Format format, QRgb fill) {
    QImage image(width, height, format);
    image.setDotsPerMeterX(DOTS_PER_METRE);
    image.setDotsPerMeterY(DOTS_PER_METRE);
    image.fill(fill);
    return image;
}

QPen pen_for(QRgb colour, double width, int style, Qt::PenCapStyle cap) {
    return QPen(QColor::fromRgb(colour), std::max(1.0, width), style == DRAW_STYLE_DOT ? Qt::DotLine : Qt::SolidLine,
                cap, Qt::RoundJoin);
}

QImage CanvasSize::layer_image(QImage::Format format, QRgb fill) const {
    QImage image = blank_image(device_width(), device_height(), format, fill);
    if (ratio != 1) image.setDevicePixelRatio(ratio);
    return image;
}

void CanvasLayers::reset() {
    end_painter();
    persistent = QImage();
    kept = Kept::Blank;
    kept_lines.clear();
    transient = QImage();
    transient_used = false;
    persistent_shown = true;
    handed_out_blank = QImage();
}

void CanvasLayers::end_painter() {
    bits_image = nullptr;
    if (painter_device) {
        painter.end();
        painter_device = nullptr;
    }
}

void CanvasLayers::end_painter_on(const QImage& image) {
    if (painter_device == &image) {
        painter.end();
        painter_device = nullptr;
    }
    if (bits_image == &image) bits_image = nullptr;
}

QPainter& CanvasLayers::painter_on(QImage& image) {
    if (painter_device != &image) {
        if (painter_device) painter.end();
        painter.begin(&image);
        // The clip's device pixels, as the painter rounds them.
        if (clip.on && size.ratio == 1) painter.setClipRect(clip.rect());
        if (clip.on && size.ratio != 1) {
            const double r = size.ratio;
            painter.setClipRect(QRectF(clip.device_left / r, clip.device_top / r,
                                       (clip.device_right - clip.device_left) / r,
                                       (clip.device_bottom - clip.device_top) / r));
        }
        painter_device = &image;
        painter_shift = 0;
        pen_set = false;
        painter_font = nullptr;
    }
    return painter;
}

void CanvasLayers::shift_painter(QPainter& p, double shift) {
    if (shift == painter_shift) return;
    p.setTransform(QTransform::fromTranslate(shift, shift));
    painter_shift = shift;
}

void CanvasLayers::move_pixels(QImage& from, QImage& to, QImage::Format format, QRgb fill) {
    end_painter_on(from);
    end_painter_on(to);
    to.swap(from);
    from = QImage();
    to.reinterpretAsFormat(format);
    to.fill(fill);
}

void CanvasLayers::draw_kept_lines() {
    if (persistent.isNull()) persistent = size.layer_image(QImage::Format_RGB32, WHITE_PIXEL);
    for (const KeptLine& l : kept_lines) {
        ThinLineWriter writer(pixels_of(persistent), size.width, size.height, l.colour);
        writer.line(l.x1, l.y1, l.x2, l.y2);
    }
    kept_lines.clear();
    kept = Kept::Drawing;
    // The image may be handed out next.
    bits_image = nullptr;
}

void CanvasLayers::drop_transient() {
    if (!transient_used) return;
    if (persistent.isNull()) {
        move_pixels(transient, persistent, QImage::Format_RGB32, WHITE_PIXEL);
        if (kept == Kept::Lines) draw_kept_lines();
    } else {
        end_painter_on(transient);
        transient.fill(CLEAR_PIXEL);
    }
    transient_used = false;
    bits_image = nullptr;
}

void CanvasLayers::ready_persistent() {
    drop_transient();
    draw_kept_lines();
    handed_out_blank = QImage();
}

void CanvasLayers::ready_transient() {
    const bool blank_pixels = kept == Kept::Blank && !persistent.isNull();
    if (transient.isNull()) {
        if (blank_pixels) {
            move_pixels(persistent, transient, QImage::Format_ARGB32_Premultiplied, CLEAR_PIXEL);
        } else {
            transient = size.layer_image(QImage::Format_ARGB32_Premultiplied, CLEAR_PIXEL);
        }
    } else if (blank_pixels) {
        end_painter_on(persistent);
        persistent = QImage();
    }
    transient_used = true;
}

void CanvasLayers::erase_kept() {
    drop_transient();
    persistent_shown = true;
    if (kept == Kept::Drawing) persistent.fill(WHITE_PIXEL);
    kept_lines.clear();
    kept = Kept::Blank;
    bits_image = nullptr;
}

const QImage& CanvasLayers::persistent_image() {
    if (kept == Kept::Lines) draw_kept_lines();
    if (!persistent.isNull()) return persistent;
    if (handed_out_blank.isNull()) handed_out_blank = size.layer_image(QImage::Format_RGB32, WHITE_PIXEL);
    return handed_out_blank;
}

QImage CanvasLayers::composed_image() {
    if (kept == Kept::Lines) draw_kept_lines();
    const bool drawing_shown = persistent_shown && kept != Kept::Blank;
    if (drawing_shown && !transient_used) return persistent;
    QImage out = drawing_shown ? persistent.copy() : size.layer_image(QImage::Format_RGB32, WHITE_PIXEL);
    if (transient_used) {
        QPainter p(&out);
        p.drawImage(0, 0, transient);
    }
    return out;
}

void CanvasLayers::paint(QPainter& p) {
    // Listed lines are painted as the lines they are, where that sets the
    // very pixels the kept image would: on a raster device, one device pixel
    // per canvas pixel.
    if (kept == Kept::Lines && persistent_shown &&
        (p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Raster ||
         p.deviceTransform().type() > QTransform::TxTranslate || p.device()->devicePixelRatio() != 1)) {
        draw_kept_lines();
    }
    if (persistent_shown && kept == Kept::Drawing) {
        p.drawImage(0, 0, persistent);
    } else {
        p.fillRect(QRect(0, 0, size.width, size.height), QColor::fromRgb(WHITE_PIXEL));
        if (persistent_shown && kept == Kept::Lines) {
            p.save();
            p.setClipRect(QRect(0, 0, size.width, size.height), Qt::IntersectClip);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
            for (const KeptLine& l : kept_lines) {
                p.setPen(pen_for(l.colour, 1, DRAW_STYLE_SOLID));
                p.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
            }
            p.restore();
        }
    }
    if (transient_used) p.drawImage(0, 0, transient);
}

bool CanvasLayers::paint_kept(QPainter& p, const QRegion& region) {
    const bool kept_alone = persistent_shown && kept == Kept::Drawing && !transient_used;
    if (!kept_alone || !size.whole_unit() || p.paintEngine() == nullptr ||
        p.paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    // The raster engine hands a copy of more than PAINT_BAND_ROWS device
    // rows to threads of its own, which costs more than it saves for the
    // small rectangles of a pointer move: the rows go in bands.
    constexpr int PAINT_BAND_ROWS = 64;
    const double r = size.ratio;
    const int unit = size.whole_unit();
    const int band_rows = std::max(unit, static_cast<int>(PAINT_BAND_ROWS / r) / unit * unit);
    const QRegion inside = region.intersected(QRect(0, 0, size.width, size.height));
    if (paint_in_device_pixels(p, size)) {
        // Every device pixel that a rectangle's canvas pixels reach.
        for (const QRect& rect : inside) {
            for (int y = rect.top(); y <= rect.bottom(); y += band_rows) {
                const QRect band(rect.left(), y, rect.width(), std::min(band_rows, rect.bottom() + 1 - y));
                const QRect d = QRect(QPoint(static_cast<int>(std::floor(band.left() * r)),
                                             static_cast<int>(std::floor(band.top() * r))),
                                      QPoint(static_cast<int>(std::ceil((band.right() + 1) * r)) - 1,
                                             static_cast<int>(std::ceil((band.bottom() + 1) * r)) - 1))
                                    .intersected(persistent.rect());
                p.drawImage(QRectF(d), persistent, QRectF(d));
            }
        }
        p.restore();
        return true;
    }
    // One device pixel of the painter per device pixel of the image: at a
    // whole ratio k, a painter that scales by k and moves by whole pixels.
    const int k = static_cast<int>(r);
    if (k != r) return false;
    const QTransform to_device = p.deviceTransform();
    const bool pixel_for_pixel = k == 1 ? to_device.type() <= QTransform::TxTranslate
                                        : to_device.type() <= QTransform::TxScale && to_device.m11() == k &&
                                              to_device.m22() == k && to_device.dx() == std::floor(to_device.dx()) &&
                                              to_device.dy() == std::floor(to_device.dy());
    if (!pixel_for_pixel) return false;
    for (const QRect& rect : inside) {
        for (int y = rect.top(); y <= rect.bottom(); y += band_rows) {
            const QRect band(rect.left(), y, rect.width(), std::min(band_rows, rect.bottom() + 1 - y));
            if (k == 1) {
                p.drawImage(band.topLeft(), persistent, band);
            } else {
                p.drawImage(QRectF(band), persistent,
                            QRectF(band.left() * k, band.top() * k, band.width() * k, band.height() * k));
            }
        }
    }
    return true;
}

}  // namespace logikon
