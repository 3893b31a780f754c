/*
 * Looks up entries by face, weight and size only, so the first call's device sets the metrics for
 * later ones.
 */
#include "raster/font_cache.h"

#include <QString>

namespace logikon {

FontEntry& FontCache::get(const std::string& face, bool bold, double size, const QPaintDevice& device) {
    auto key = std::make_tuple(face, bold, size);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        QFont f(QString::fromStdString(face));
        // The key keeps the size as passed: 0 and -3 make two entries, both at 1 point.
        f.setPointSizeF(size > 0 ? size : 1);
        f.setBold(bold);
        it = entries_.emplace(key, std::make_unique<FontEntry>(f, &device)).first;
    }
    return *it->second;
}

}  // namespace logikon
