// Compares two pictures of one size as the eye does: the same picture drawn
// aliased and antialiased, or by two renderers, differs only along edges.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <vector>

namespace logikon {

// How two pictures differ. Aliased and antialiased drawings of the same
// shape put the same ink in the same place, spread over different pixels:
// after a 3 x 3 box blur they agree. A pixel is out of place when any
// channel of the blurred images differs by more than a tolerance there —
// a stroke missing, added or moved by more than a pixel. Also counts the
// pixels that differ at all.
struct Difference {
    int out_of_place = 0;
    int differing = 0;
};

// The differences of two pictures of the same size.
Difference compare_pictures(const QImage& a, const QImage& b);

// The pixels that are not white.
int inked_pixels(const QImage& image);

// A picture cut into boxes of box pixels (the last ones in a row or a
// column smaller), row by row, each as a hash of its pixels: enough to tell
// where two pictures differ without keeping either.
struct BoxHashes {
    QSize picture;
    QSize box;
    std::vector<std::size_t> hashes;
};
BoxHashes box_hashes(const QImage& image, QSize box);
// The first box, row by row, that differs between the two (in the
// pictures' pixels); an empty rectangle when none does. Pictures of other
// sizes differ in their first box.
QRect first_differing_box(const BoxHashes& a, const BoxHashes& b);
QRect first_differing_box(const QImage& a, const QImage& b, QSize box);

}  // namespace logikon
