// The font cache of the image canvas: one entry per face, weight and size,
// with its metrics, the glyph layouts and widths of the texts measured or
// drawn in it, and the masks of the texts and glyphs drawn in it. Entries
// stay where they are until the cache is cleared.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "raster/stamps.h"

class QPaintDevice;

namespace logikon {

// One glyph of a text laid out at (0, 0), as a run of its own, with its
// place there, the bounds of its outline there, and its face (an index into
// FontEntry::faces; texts in one font may fall back on other faces).
struct ShapedGlyph {
    QGlyphRun run;
    QPointF position;
    QRectF bounds;
    uint32_t face = 0;
};

// The coverage QPainter gave one glyph drawn alone, as (column, row, coverage)
// from the pixel that holds its place; see ImageCanvas's make_text_mask.
struct GlyphMask {
    std::vector<int16_t> columns;
    std::vector<int16_t> rows;
    std::vector<uint8_t> coverage;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    double width = 0;
};

struct FontEntry {
    FontEntry(const QFont& f, const QPaintDevice* device) : font(f), metrics(f, device) {
        ascent = metrics.ascent();
        height = metrics.height();
    }
    QFont font;
    QFontMetricsF metrics;
    double ascent = 0;
    double height = 0;
    std::unordered_map<std::string, ShapedText> shaped;
    std::vector<QRawFont> faces;
    // Keyed by face, glyph and the place's 64ths of a pixel across and down.
    std::unordered_map<uint64_t, GlyphMask> glyph_masks;
    std::unordered_map<TextKey, TextMask, TextKeyHash> masks;
};

class FontCache {
public:
    // The entry for that face, weight and size (points; 1 when not positive),
    // made on first use with metrics for device.
    FontEntry& get(const std::string& face, bool bold, double size, const QPaintDevice& device);
    void clear() { entries_.clear(); }

    // Every entry, in no particular order.
    class Iterator {
    public:
        using Base = std::map<std::tuple<std::string, bool, double>, std::unique_ptr<FontEntry>>::iterator;
        explicit Iterator(Base it) : it_(it) {}
        FontEntry& operator*() const { return *it_->second; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return it_ != o.it_; }

    private:
        Base it_;
    };
    Iterator begin() { return Iterator(entries_.begin()); }
    Iterator end() { return Iterator(entries_.end()); }

private:
    std::map<std::tuple<std::string, bool, double>, std::unique_ptr<FontEntry>> entries_;
};

}  // namespace logikon
