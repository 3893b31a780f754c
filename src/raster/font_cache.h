// The font cache of the image canvas: one entry per face, weight and size,
// with its metrics, the glyph layouts and widths of the texts measured or
// drawn in it and the glyph masks drawn in it. Entries stay where they are until the cache is cleared.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRectF>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "raster/stamps.h"

class QPaintDevice;

namespace logikon {

// One glyph of a text laid out at (0, 0), as a run of its own, and the
// bounds of its outline there.
struct ShapedGlyph {
    QGlyphRun run;
    QRectF bounds;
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
