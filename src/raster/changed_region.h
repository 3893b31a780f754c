// Where a picture differs from the one shown before it, as a region of
// bands: the widget that shows a canvas repaints and flushes only there.
#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace logikon {

// Rows per band: each band of this many rows that holds a changed pixel
// adds one rectangle, from its leftmost to its rightmost changed piece.
inline constexpr int CHANGED_BAND_ROWS = 16;
// Pixels per piece of a row: the unit that is compared and kept.
inline constexpr int CHANGED_PIECE_PIXELS = 32;

// The picture last shown, kept exactly but small: the pieces of its rows
// that are all white are kept as a mark, the others as their pixels (a
// circuit leaves most of the canvas white).
class ShownPicture {
public:
    // Where now differs from the picture kept (covered by at most one
    // rectangle per band, empty when equal; all of now when nothing is kept
    // or the size or format differs), then keeps now instead.
    QRegion replace(const QImage& now);
    // Keeps nothing: the next picture differs everywhere.
    void forget();

private:
    int width_ = 0;
    int height_ = 0;
    QImage::Format format_ = QImage::Format_Invalid;
    // Per piece, row by row: WHITE_PIECE or where its pixels start in pixels_.
    std::vector<int32_t> pieces_;
    std::vector<uint32_t> pixels_;
};

}  // namespace logikon
