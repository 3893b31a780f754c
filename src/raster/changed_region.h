// Where two pictures of the same size differ, as a region of bands: the
// widget that shows a canvas repaints and flushes only there.
#pragma once

#include <QImage>
#include <QRegion>

namespace logikon {

// Rows per band: each band of this many rows that holds a changed pixel
// adds one rectangle, from its leftmost to its rightmost changed column.
inline constexpr int CHANGED_BAND_ROWS = 16;

// The pixels where before and after differ, covered by at most one
// rectangle per band; empty when they are equal. Pictures of different
// sizes or formats differ everywhere (the whole of after).
QRegion changed_region(const QImage& before, const QImage& after);

}  // namespace logikon
