/*
 * Keeps a compact copy of the last picture and compares each new one with it to find what must be
 * repainted. Every pixel row is cut into short pieces; a white piece is stored as a marker alone,
 * any other as an offset into one shared pixel list. Both lists are rebuilt on each call.
 */
#include "raster/changed_region.h"

#include <algorithm>
#include <cstring>

namespace logikon {

namespace {

constexpr int32_t WHITE_PIECE = -1;
constexpr uint32_t WHITE_PIXEL = 0xFFFFFFFFu;

// The AND keeps all its bits only if every pixel has all bits set, alpha included.
bool all_white(const uint32_t* p, int n) {
    uint32_t all = WHITE_PIXEL;
    for (int i = 0; i < n; ++i) all &= p[i];
    return all == WHITE_PIXEL;
}

}  // namespace

void ShownPicture::forget() {
    // With the format invalid, the next picture cannot be compared and is reported as changed in
    // full.
    width_ = height_ = 0;
    format_ = QImage::Format_Invalid;
    pieces_.clear();
    pixels_.clear();
}

QRegion ShownPicture::replace(const QImage& now) {
    const int w = now.width(), h = now.height();
    const bool comparable = now.depth() == 32 && w == width_ && h == height_ && now.format() == format_;
    const int per_row = (w + CHANGED_PIECE_PIXELS - 1) / CHANGED_PIECE_PIXELS;
    std::vector<int32_t> pieces(static_cast<std::size_t>(per_row) * h);
    std::vector<uint32_t> pixels;
    pixels.reserve(pixels_.size() + CHANGED_PIECE_PIXELS);
    QRegion region;
    for (int top = 0; top < h; top += CHANGED_BAND_ROWS) {
        const int bottom = std::min(h, top + CHANGED_BAND_ROWS);
        // Starts as an empty range. Each band yields at most one rectangle, so changes in pieces 2
        // and 5 also cover 3 and 4.
        int left = per_row, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(now.constScanLine(y));
            for (int k = 0; k < per_row; ++k) {
                const int x = k * CHANGED_PIECE_PIXELS;
                const int n = std::min(CHANGED_PIECE_PIXELS, w - x);
                const std::size_t at = static_cast<std::size_t>(y) * per_row + k;
                const bool white = all_white(row + x, n);
                bool same = false;
                if (comparable) {
                    const int32_t was = pieces_[at];
                    // A piece that was white has no stored pixels, so its marker must be tested
                    // before it is used as an offset.
                    same = was == WHITE_PIECE ? white : !white && std::memcmp(&pixels_[was], row + x, n * 4) == 0;
                }
                if (!same) {
                    left = std::min(left, k);
                    right = std::max(right, k);
                }
                if (white) {
                    pieces[at] = WHITE_PIECE;
                } else {
                    pieces[at] = static_cast<int32_t>(pixels.size());
                    pixels.insert(pixels.end(), row + x, row + x + n);
                }
            }
        }
        if (right >= left) {
            const int x0 = left * CHANGED_PIECE_PIXELS;
            const int x1 = std::min(w, (right + 1) * CHANGED_PIECE_PIXELS);
            region += QRect(x0, top, x1 - x0, bottom - top);
        }
    }
    width_ = w;
    height_ = h;
    format_ = now.format();
    pieces_ = std::move(pieces);
    pixels_ = std::move(pixels);
    if (!comparable) return QRegion(now.rect());
    return region;
}

}  // namespace logikon
