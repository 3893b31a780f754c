#include "raster/changed_region.h"

#include <algorithm>
#include <cstring>

namespace logikon {

QRegion changed_region(const QImage& before, const QImage& after) {
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32) {
        return QRegion(after.rect());
    }
    const int w = after.width(), h = after.height();
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
    QRegion region;
    for (int top = 0; top < h; top += CHANGED_BAND_ROWS) {
        const int bottom = std::min(h, top + CHANGED_BAND_ROWS);
        int left = w, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const uint32_t*>(after.constScanLine(y));
            if (std::memcmp(a, b, row_bytes) == 0) continue;
            int x = 0;
            while (a[x] == b[x]) ++x;
            left = std::min(left, x);
            x = w - 1;
            while (a[x] == b[x]) --x;
            right = std::max(right, x);
        }
        if (right >= left) region += QRect(left, top, right - left + 1, bottom - top);
    }
    return region;
}

}  // namespace logikon
