/*
 * Keeps a copy of the canvas image cut into tiles and copies it back over what later drawing
 * covered, while working out which part of the shown picture has changed. keep() stores the tiles,
 * touch_segment() marks the ones a line crosses as dirty and changed, restore_dirty() copies the
 * dirty ones back, and changed_region() turns the changed marks into rectangles and clears them.
 * reset() must size the mark vectors before the others index them, and the restoring functions
 * work on a tile list that keep() has filled.
 */
#include "raster/still_picture.h"

namespace logikon {

void StillPicture::reset() {
    in_frame = false;
    // Rounded up, so that a partial tile covers the last pixels: a width of 100 gives (100 + 31) /
    // 32 = 4 tiles, the last one 4 pixels wide.
    tiles_across = (size.width + TILE_WIDTH - 1) / TILE_WIDTH;
    tiles_down = (size.height + TILE_HEIGHT - 1) / TILE_HEIGHT;
    const std::size_t count = static_cast<std::size_t>(tiles_across) * tiles_down;
    dirty.assign(count, 0);
    changed.assign(count, 0);
    forget();
    changed_all = true;
}

bool StillPicture::touch_segment(double x1, double y1, double x2, double y2, double reach, bool persistent) {
    // Under these conditions touch() marks no tile and just tests the clip, so cutting the segment
    // up would gain nothing.
    if (clip.on && !(in_frame && clip.noted)) {
        return touch(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                     std::max(y1, y2) + reach, persistent);
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Enough pieces that none spans more than a tile either way: from (0, 0) to (100, 20) the
    // larger of 3.125 and 1.25 rounds up to 4 pieces of 25 x 5.
    const double pieces = std::ceil(std::max(std::abs(dx) / TILE_WIDTH, std::abs(dy) / TILE_HEIGHT));
    // Written as a negated test so that a NaN count also lands here. One piece needs no cutting,
    // and past 4096 the whole box is marked instead, which covers more tiles but misses none.
    if (!(pieces > 1 && pieces <= 4096)) {
        return touch(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                     std::max(y1, y2) + reach, persistent);
    }
    const int n = static_cast<int>(pieces);
    bool any = false;
    double ax = x1;
    double ay = y1;
    for (int k = 1; k <= n; ++k) {
        // The last piece ends on the exact end point, free of rounding from the division.
        const double bx = k == n ? x2 : x1 + dx * k / n;
        const double by = k == n ? y2 : y1 + dy * k / n;
        // The call stands on the right of |=, which does not short-circuit, so later pieces are
        // still marked once one has been inside the clip.
        any |= touch(std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach,
                     std::max(ay, by) + reach, persistent);
        ax = bx;
        ay = by;
    }
    return any;
}

void StillPicture::keep(const QImage& image) {
    const std::size_t count = static_cast<std::size_t>(tiles_across) * tiles_down;
    // A null image stops here: every tile stays white and no pixels are stored.
    tiles.assign(count, WHITE_TILE);
    // Swapping with an empty vector releases the old memory, which clear() would not have to do.
    std::vector<uint32_t>().swap(pixels);
    if (!image.isNull()) {
        const auto* px = reinterpret_cast<const uint32_t*>(image.constBits());
        const int w = size.device_width();
        std::size_t needed = 0;
        // The first pass finds the tiles that are not all white and adds up their pixels, so that
        // the second can reserve the whole store once and append without reallocating.
        std::vector<uint8_t> inked(count, 0);
        for (int ty = 0; ty < tiles_down; ++ty) {
            for (int tx = 0; tx < tiles_across; ++tx) {
                const QRect r = tile_pixels(tx, ty);
                bool ink = false;
                for (int y = r.top(); y <= r.bottom() && !ink; ++y) {
                    const uint32_t* row = px + static_cast<std::size_t>(y) * w + r.left();
                    for (int x = 0; x < r.width(); ++x) ink |= row[x] != WHITE_PIXEL;
                }
                if (!ink) continue;
                inked[static_cast<std::size_t>(ty) * tiles_across + tx] = 1;
                needed += static_cast<std::size_t>(r.width()) * r.height();
            }
        }
        pixels.reserve(needed);
        for (int ty = 0; ty < tiles_down; ++ty) {
            for (int tx = 0; tx < tiles_across; ++tx) {
                const std::size_t i = static_cast<std::size_t>(ty) * tiles_across + tx;
                if (!inked[i]) continue;
                const QRect r = tile_pixels(tx, ty);
                // Taken before the tile's rows are appended, so it is the index of the tile's
                // first pixel.
                tiles[i] = static_cast<int32_t>(pixels.size());
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const uint32_t* row = px + static_cast<std::size_t>(y) * w + r.left();
                    pixels.insert(pixels.end(), row, row + r.width());
                }
            }
        }
    }
    // Image and copy agree at this moment, so no tile is dirty; the changed marks stay, since the
    // shown picture has not been reported yet.
    std::fill(dirty.begin(), dirty.end(), 0);
    dirty_all = false;
}

void StillPicture::forget() {
    // An empty tile list is what makes kept() false.
    std::vector<int32_t>().swap(tiles);
    std::vector<uint32_t>().swap(pixels);
    dirty_all = true;
}

void StillPicture::restore_tile(uint32_t* px, int tx, int ty) {
    const QRect r = tile_pixels(tx, ty);
    // Indexes the list unchecked, so a still picture must be kept when this is called.
    const int32_t at = tiles[static_cast<std::size_t>(ty) * tiles_across + tx];
    const int w = size.device_width();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        uint32_t* row = px + static_cast<std::size_t>(y) * w + r.left();
        if (at == WHITE_TILE) {
            std::fill(row, row + r.width(), WHITE_PIXEL);
        } else {
            std::memcpy(row, &pixels[at + static_cast<std::size_t>(y - r.top()) * r.width()],
                        static_cast<std::size_t>(r.width()) * 4);
        }
    }
}

void StillPicture::restore_dirty(uint32_t* px) {
    for (int ty = 0; ty < tiles_down; ++ty) {
        for (int tx = 0; tx < tiles_across; ++tx) {
            const std::size_t i = static_cast<std::size_t>(ty) * tiles_across + tx;
            if (!dirty_all && !dirty[i]) continue;
            restore_tile(px, tx, ty);
            dirty[i] = 0;
            // Putting a tile back wipes what was drawn there, so the widget has to repaint it even
            // if nothing new lands on it.
            changed[i] = 1;
        }
    }
    // Cleared after the loop, which reads it for every tile.
    dirty_all = false;
}

void StillPicture::put_back(uint32_t* px, const QRect& rect) {
    const QRect r = rect.intersected(QRect(0, 0, size.width, size.height));
    if (!size.whole_unit() || !in_frame || tiles.empty() || r.isEmpty()) return;
    const int w = size.device_width();
    // Tile numbers come from the canvas rectangle r, the pixels to copy from its device
    // counterpart d.
    const QRect d = size.device_rect(r);
    for (int ty = r.top() / TILE_HEIGHT; ty <= r.bottom() / TILE_HEIGHT; ++ty) {
        for (int tx = r.left() / TILE_WIDTH; tx <= r.right() / TILE_WIDTH; ++tx) {
            const QRect t = tile_pixels(tx, ty);
            const QRect part = t.intersected(d);
            const int32_t at = tiles[static_cast<std::size_t>(ty) * tiles_across + tx];
            for (int y = part.top(); y <= part.bottom(); ++y) {
                uint32_t* row = px + static_cast<std::size_t>(y) * w + part.left();
                if (at == WHITE_TILE) {
                    std::fill(row, row + part.width(), WHITE_PIXEL);
                } else {
                    // Steps by the tile's full width, not the part's. At ratio 1, a part starting
                    // at (40, 3) in the tile that spans x 32 to 63 and y 0 to 15 begins 3 * 32 + 8
                    // = 104 pixels after the tile's start.
                    std::memcpy(
                        row, &pixels[at + static_cast<std::size_t>(y - t.top()) * t.width() + (part.left() - t.left())],
                        static_cast<std::size_t>(part.width()) * 4);
                }
            }
        }
    }
}

QRegion StillPicture::changed_region() {
    QRegion region;
    if (changed_all) {
        region = QRegion(0, 0, size.width, size.height);
    } else {
        std::vector<QRect> runs;
        long long area = 0;
        for (int ty = 0; ty < tiles_down; ++ty) {
            const uint8_t* row = &changed[static_cast<std::size_t>(ty) * tiles_across];
            for (int tx = 0; tx < tiles_across;) {
                if (!row[tx]) {
                    ++tx;
                    continue;
                }
                // Neighbouring changed tiles in a row join into one rectangle. QRegion::setRects()
                // needs this, as its rectangles may not touch side by side and must come sorted by
                // row, then from left to right.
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
        // Two full tiles with a one-tile gap have area 1024 in bounds of 96 x 16 = 1536: 3072 <=
        // 3072, so the bounds are used. With a two-tile gap it is 4096 against 3072, and the runs
        // stay separate.
        if (runs.size() > 1 && 2 * static_cast<long long>(bounds.width()) * bounds.height() <= 3 * area) {
            region = QRegion(bounds);
        }
    }
    // Reading uses the marks up: a second call with no change in between returns an empty region.
    changed_all = false;
    std::fill(changed.begin(), changed.end(), 0);
    return region;
}

}  // namespace logikon
