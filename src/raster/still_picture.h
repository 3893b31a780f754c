// The image canvas's still picture and tiles (raster-internal). The canvas
// is cut into tiles of TILE_WIDTH x TILE_HEIGHT canvas pixels. The still
// picture is the kept image as it was when kept, tile by tile (an all-white
// tile keeps no pixels); in a frame over it, every drawing notes the tiles
// it touches (dirty: the kept image may differ from the still picture
// there; changed: the shown picture changed there), and the next frame puts
// the still picture back in the dirty tiles alone. Only raster/live_scene.h
// frames drawing over it, through raster/canvas_frames.h.
#pragma once

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "raster/canvas_layers.h"

namespace logikon {

// The unit of the changed region and of the still picture, in pixels.
inline constexpr int TILE_WIDTH = 32;
inline constexpr int TILE_HEIGHT = 16;

struct StillPicture {
    StillPicture(const CanvasSize& size, const Clip& clip) : size(size), clip(clip) {}

    const CanvasSize& size;
    const Clip& clip;

    // Tiles, row by row.
    int tiles_across = 1;
    int tiles_down = 1;
    // Per tile WHITE_TILE or where its pixels start in pixels (the tile's
    // rows, each as wide as the tile, in device pixels); no tiles when no
    // still picture is kept.
    static constexpr int32_t WHITE_TILE = -1;
    std::vector<int32_t> tiles;
    std::vector<uint32_t> pixels;
    // Tiles where the kept image may differ from the still picture; all of
    // them while dirty_all.
    std::vector<uint8_t> dirty;
    bool dirty_all = true;
    // Tiles of the shown picture changed since changed_region(); all of
    // them while changed_all.
    std::vector<uint8_t> changed;
    bool changed_all = true;
    // Between the start and the end of a frame over the still picture.
    bool in_frame = false;

    bool kept() const { return !tiles.empty(); }

    // A new size or ratio: nothing kept, everything changed.
    void reset();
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
        double r = std::min(x1, size.width - 1.0);
        double b = std::min(y1, size.height - 1.0);
        if (clip.on) {
            l = std::max(l, static_cast<double>(clip.left));
            t = std::max(t, static_cast<double>(clip.top));
            r = std::min(r, clip.right - 1.0);
            b = std::min(b, clip.bottom - 1.0);
        }
        if (!(l <= r && t <= b)) return;
        const int tx0 = static_cast<int>(std::floor(l)) / TILE_WIDTH;
        const int tx1 = static_cast<int>(std::ceil(r)) / TILE_WIDTH;
        const int ty0 = static_cast<int>(std::floor(t)) / TILE_HEIGHT;
        const int ty1 = static_cast<int>(std::ceil(b)) / TILE_HEIGHT;
        for (int ty = ty0; ty <= ty1; ++ty) {
            const std::size_t row = static_cast<std::size_t>(ty) * tiles_across;
            std::memset(&dirty[row + tx0], 1, tx1 - tx0 + 1);
            std::memset(&changed[row + tx0], 1, tx1 - tx0 + 1);
        }
    }

    // Before a drawing that may set pixels in the box [x0, x1] x [y0, y1]:
    // false when the clip leaves none of it; in a frame over the still
    // picture, drawing on the kept image (persistent) notes its tiles.
    bool touch(double x0, double y0, double x1, double y1, bool persistent) {
        if (clip.on && !(x1 >= clip.left && x0 < clip.right && y1 >= clip.top && y0 < clip.bottom)) return false;
        if (in_frame && persistent && (!clip.on || clip.noted)) mark(x0, y0, x1, y1);
        return true;
    }

    // touch() for a segment, in pieces no longer than a tile, so that a long
    // slanted line notes the tiles along it and not its whole box.
    bool touch_segment(double x1, double y1, double x2, double y2, double reach, bool persistent);

    QRect tile_rect(int tx, int ty) const {
        const int x = tx * TILE_WIDTH;
        const int y = ty * TILE_HEIGHT;
        return QRect(x, y, std::min(TILE_WIDTH, size.width - x), std::min(TILE_HEIGHT, size.height - y));
    }
    // The tile's pixels in the layers' images (device pixels).
    QRect tile_pixels(int tx, int ty) const { return size.device_rect(tile_rect(tx, ty)); }

    // Keeps the image (the kept image's pixels, or a null image for a blank
    // one) as the still picture.
    void keep(const QImage& image);
    void forget();
    // Puts the still picture's tile back into the kept image's pixels.
    void restore_tile(uint32_t* px, int tx, int ty);
    // Puts the still picture back in the dirty tiles, which count as
    // changed.
    void restore_dirty(uint32_t* px);
    // Puts the still picture back in the rectangle (canvas pixels), noting
    // nothing.
    void put_back(uint32_t* px, const QRect& rect);
    // Where the shown picture changed since the last call.
    QRegion changed_region();
};

}  // namespace logikon
