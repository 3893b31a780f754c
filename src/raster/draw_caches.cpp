/*
 * Readies the shared scratch image for drawing, ages out cached shapes and text masks, and lays
 * texts out into single glyphs. A caller first asks for a painter over a place, draws, then takes
 * the pixels back, which leaves the scratch transparent for the next place. Layouts are kept per
 * font and found again by their text.
 */
#include "raster/draw_caches.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace logikon {

namespace {

// The shape cache drops what no frame has used for a while.
constexpr uint64_t STAMP_PURGE_EVERY = 64;
constexpr uint64_t STAMP_KEEP_FRAMES = 4;
// A cache keeps no more than this many layouts of texts.
constexpr std::size_t MAX_SHAPED = 8192;

}  // namespace

QPainter& DrawCaches::scratch_for(int x0, int y0, int x1, int y1) {
    const int need_w = x1 - x0 + 1;
    const int need_h = y1 - y0 + 1;
    if (scratch.width() < need_w || scratch.height() < need_h) {
        // The painter must let go of the old image before it is replaced; ending it also makes the
        // code below fetch scratch_bits afresh.
        end_scratch();
        scratch = blank_image(std::max(need_w, scratch.width()), std::max(need_h, scratch.height()),
                              QImage::Format_ARGB32_Premultiplied, CLEAR_PIXEL);
    }
    // A place that spans the whole canvas leaves the scratch image no
    // larger than the canvas, so both its edges lie on the canvas's.
    auto offset = [](int lo, int hi, int canvas_size, int scratch_size) {
        if (lo == 0) return 0;
        // With a canvas 100 wide, a scratch 40 wide and a place 70..99, this gives -60: pixel 99
        // lands on 39, the scratch's last column.
        if (hi == canvas_size - 1) return scratch_size - canvas_size;
        return -lo;
    };
    scratch_stride = scratch.width();
    scratch_dx = offset(x0, x1, size.device_width(), scratch.width());
    scratch_dy = offset(y0, y1, size.device_height(), scratch.height());
    if (!scratch_painter.isActive()) {
        scratch_painter.begin(&scratch);
        scratch_bits = reinterpret_cast<uint32_t*>(scratch.bits());
    }
    // Replaces the whole transform, so a scale set for an earlier shape does not carry over.
    scratch_painter.setTransform(QTransform::fromTranslate(scratch_dx, scratch_dy));
    return scratch_painter;
}

void DrawCaches::forget_places() {
    stamps.clear();
    end_scratch();
    // A scratch kept from a larger canvas would be wider than a place spanning the new one, and
    // its far edge would no longer clip there.
    scratch = QImage();
    for (FontEntry& entry : fonts) entry.masks.clear();
}

void DrawCaches::next_frame() {
    ++frame;
    if (frame % STAMP_PURGE_EVERY != 0) return;
    auto purge = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // At frame 128 an entry last used in 123 goes and one from 124 stays.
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

const ShapedText& shaped_text(FontEntry& f, const std::string& text, const QImage& device) {
    auto it = f.shaped.find(text);
    if (it != f.shaped.end()) return it->second;
    // Invalidates references returned earlier. The faces stay, so the indices in glyph mask keys
    // keep their meaning.
    if (f.shaped.size() >= MAX_SHAPED) f.shaped.clear();
    QTextLayout layout(QString::fromUtf8(text), f.font, &device);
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
        // Taken before push_back, which may invalidate the iterators; for a new face it equals the
        // old size, the index it is about to get.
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

}  // namespace logikon
