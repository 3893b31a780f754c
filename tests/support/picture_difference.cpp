/*
 * Measures how far two pictures differ, in two independent ways. One blurs both and compares them
 * pixel by pixel, which forgives ink spread differently along edges. The other reduces each
 * picture to one hash per box and finds the first box whose hashes differ, so it reacts to exact
 * pixel changes. Neither scales or aligns the pictures.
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
                        // Clamping repeats the border pixels outside the image, so each sum has
                        // nine terms and dividing by 9 holds at the edges too.
                        const QRgb p = image.pixel(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                        sum += static_cast<int>((p >> (16 - 8 * c)) & 0xFF);
                    }
                }
                // Three values per pixel, red, green, blue: at width 10, green of (2, 1) is at (1
                // * 10 + 2) * 3 + 1 = 37.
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
    // Both buffers are indexed with a's width below, so the sizes must match. On white, one black
    // pixel shifts the blur by 29 and passes; three in a row shift it by 85 and count.
    const std::vector<int> ba = blurred(a);
    const std::vector<int> bb = blurred(b);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            d.differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
            const std::size_t i = (static_cast<std::size_t>(y) * a.width() + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(ba[i + c] - bb[i + c]) > TOLERANCE) {
                    ++d.out_of_place;
                    // A pixel counts once, however many channels are off.
                    break;
                }
            }
        }
    }
    return d;
}

int inked_pixels(const QImage& image) {
    int n = 0;
    // Alpha is masked off, so a fully transparent black pixel counts as ink.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
    return n;
}

BoxHashes box_hashes(const QImage& image, QSize box) {
    // This format stores each pixel as 32 bits, which the cast to QRgb below needs.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    BoxHashes out{rgb.size(), box, {}};
    // Both sides of box must be positive, or the loops would not advance.
    for (int y = 0; y < rgb.height(); y += box.height()) {
        for (int x = 0; x < rgb.width(); x += box.width()) {
            const int w = std::min(box.width(), rgb.width() - x);
            const int h = std::min(box.height(), rgb.height() - y);
            std::size_t hash = 1469598103934665603ull;
            for (int row = y; row < y + h; ++row) {
                const auto* px = reinterpret_cast<const QRgb*>(rgb.constScanLine(row)) + x;
                for (int k = 0; k < w; ++k) hash = (hash ^ px[k]) * 1099511628211ull;
            }
            out.hashes.push_back(hash);
        }
    }
    return out;
}

QRect first_differing_box(const BoxHashes& a, const BoxHashes& b) {
    if (a.picture != b.picture || a.box != b.box || a.hashes.size() != b.hashes.size()) {
        return QRect(QPoint(0, 0), a.box);
    }
    // Rounded up to count the narrower last box. A 100 x 50 picture in 30 x 30 boxes has 4 across;
    // index 5 gives (30, 30), clipped to 30 x 20.
    const int across = (a.picture.width() + a.box.width() - 1) / std::max(1, a.box.width());
    for (std::size_t i = 0; i < a.hashes.size(); ++i) {
        if (a.hashes[i] == b.hashes[i]) continue;
        const int x = static_cast<int>(i % across) * a.box.width();
        const int y = static_cast<int>(i / across) * a.box.height();
        return QRect(x, y, a.box.width(), a.box.height()).intersected(QRect(QPoint(0, 0), a.picture));
    }
    return QRect();
}

QRect first_differing_box(const QImage& a, const QImage& b, QSize box) {
    return first_differing_box(box_hashes(a, box), box_hashes(b, box));
}

}  // namespace logikon
