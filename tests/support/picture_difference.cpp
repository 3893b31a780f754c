/*
 * Blurs both pictures and compares them channel by channel, next to an exact comparison of the
 * unblurred pixels. Both pictures must have the same size, because the loops and the index into
 * the blurred data use the first one's width and height.
 */
#include "support/picture_difference.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace logikon {

namespace {

std::vector<int> blurred(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    std::vector<int> out(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Clamping repeats the border pixels, so nine samples are summed even at a
                        // corner, where the corner pixel counts four times.
                        const QRgb p = image.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                        // Shifts of 16, 8 and 0 pick red, green and blue; alpha is left out.
                        sum += static_cast<int>((p >> (16 - 8 * c)) & 0xFF);
                    }
                }
                out[(static_cast<std::size_t>(y) * w + x) * 3 + c] = sum / 9;
            }
        }
    }
    return out;
}

}  // namespace

Difference compare_pictures(const QImage& a, const QImage& b) {
    // A quarter of the full scale: a thin line moved by a whole pixel
    // changes its blurred neighbours by a third.
    constexpr int TOLERANCE = 64;
    Difference d;
    const std::vector<int> ba = blurred(a);
    const std::vector<int> bb = blurred(b);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            d.differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
            const std::size_t i = (static_cast<std::size_t>(y) * a.width() + x) * 3;
            for (int c = 0; c < 3; ++c) {
                // A one-pixel black line on white blurs to 255 * 6 / 9 = 170, so losing it differs
                // by 85 and is caught.
                if (std::abs(ba[i + c] - bb[i + c]) > TOLERANCE) {
                    ++d.out_of_place;
                    // One channel is enough; going on could count the pixel up to three times.
                    break;
                }
            }
        }
    }
    return d;
}

int inked_pixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
    return n;
}

}  // namespace logikon
