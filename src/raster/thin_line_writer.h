// The thin-line writer: solid one-pixel lines written straight into 32-bit
// pixels, pixel for pixel as QPainter's aliased cosmetic pen draws them, and
// the range check that keeps coordinates where the fixed-point arithmetic
// of both ways holds.
#pragma once

#include <QRgb>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace logikon {

// Coordinates farther than this from the origin are cut down to it before
// any fixed-point or QPainter arithmetic sees them; a radius beyond it
// belongs to no picture that fits in an image.
inline constexpr double FAR_COORDINATE = 1 << 20;

// Both coordinates within FAR_COORDINATE of the origin.
inline bool is_near(double x, double y) {
    return std::abs(x) <= FAR_COORDINATE && std::abs(y) <= FAR_COORDINATE;
}

// Brings a finite segment into the range where both drawing ways work: each
// end beyond FAR is pulled back along the segment from a base near the box
// where there is one (the other end or the midpoint); with none, the second
// end from the first one's new place.
bool bring_near(double& x1, double& y1, double& x2, double& y2);

// The pixels of a solid one-pixel segment exactly as QPainter's aliased
// cosmetic pen sets them (coordinates in 26.6 fixed point, stepped in
// 16.16, half a pixel added at both ends for the pen's cap), written
// straight into 32-bit pixels.
class ThinLineWriter {
public:
    ThinLineWriter(uint32_t* pixels, int width, int height, QRgb colour)
        : pixels_(pixels), width_(width), height_(height), colour_(colour), right_(width), bottom_(height) {}
    // Writes only the pixels inside the rectangle [left, right) x [top,
    // bottom) (inside the image), the very pixels the whole line would set
    // there.
    ThinLineWriter(uint32_t* pixels, int width, int height, QRgb colour, int left, int top, int right, int bottom)
        : pixels_(pixels),
          width_(width),
          height_(height),
          colour_(colour),
          left_(left),
          top_(top),
          right_(right),
          bottom_(bottom) {}

    void line(double x1, double y1, double x2, double y2) {
        if (x1 == x2 && y1 == y2) {
            point(x1, y1);
            return;
        }
        if (!clip(x1, y1, x2, y2)) return;
        int64_t fx1 = static_cast<int>(x1 * 64.);
        int64_t fy1 = static_cast<int>(y1 * 64.);
        int64_t fx2 = static_cast<int>(x2 * 64.);
        int64_t fy2 = static_cast<int>(y2 * 64.);
        const int64_t dx = fx2 > fx1 ? fx2 - fx1 : fx1 - fx2;
        const int64_t dy = fy2 > fy1 ? fy2 - fy1 : fy1 - fy2;
        if (dx < dy) {
            if (fy1 > fy2) {
                std::swap(fy1, fy2);
                std::swap(fx1, fx2);
            }
            const int64_t xinc = fixed_div(fx2 - fx1, fy2 - fy1);
            int64_t x = fx1 * 1024;
            fy1 -= 32;
            x -= xinc >> 1;
            fy2 += 32;
            int64_t y = (fy1 + 32) >> 6;
            const int64_t ys = (fy2 + 32) >> 6;
            const int64_t round = xinc > 0 ? 32 : 0;
            if (y == ys) return;
            x += ((y * 64) + round - fy1) * xinc >> 6;
            column(x, xinc, y, ys);
        } else {
            if (dx == 0) return;
            if (fx1 > fx2) {
                std::swap(fx1, fx2);
                std::swap(fy1, fy2);
            }
            const int64_t yinc = fixed_div(fy2 - fy1, fx2 - fx1);
            int64_t y = fy1 * 1024;
            fx1 -= 32;
            y -= yinc >> 1;
            fx2 += 32;
            int64_t x = (fx1 + 32) >> 6;
            const int64_t xs = (fx2 + 32) >> 6;
            const int64_t round = yinc > 0 ? 32 : 0;
            if (x == xs) return;
            y += ((x * 64) + round - fx1) * yinc >> 6;
            row(y, yinc, x, xs);
        }
    }

    // A segment of no length is one pixel, at the rounded point.
    void point(double x, double y) {
        if (x < -1 || y < -1 || x > width_ + 1 || y > height_ + 1) return;
        set(qRound(x), qRound(y));
    }

private:
    // a / b in 16.16 fixed point, truncated; in 32 bits where it fits, which
    // is far quicker and gives the same quotient.
    static int64_t fixed_div(int64_t a, int64_t b) {
        if (a >= -0x7fff && a <= 0x7fff) return static_cast<int32_t>(a * 65536) / static_cast<int32_t>(b);
        return a * 65536 / b;
    }

    // Pixels (x >> 16, y) for y from y to ys - 1, x stepping by xinc.
    void column(int64_t x, int64_t xinc, int64_t y, int64_t ys) const {
        const int64_t width = width_;
        uint32_t* const pixels = pixels_;
        const uint32_t colour = colour_;
        const int64_t left = left_;
        const int64_t right = right_;
        if (y < top_) {
            x += (top_ - y) * xinc;
            y = top_;
        }
        ys = std::min<int64_t>(ys, bottom_);
        if (xinc == 0) {
            const int64_t px = x >> 16;
            if (px < left || px >= right) return;
            for (uint32_t* p = pixels + y * width + px; y < ys; ++y, p += width) *p = colour;
            return;
        }
        for (; y < ys; ++y, x += xinc) {
            const int64_t px = x >> 16;
            if (px >= left && px < right) pixels[y * width + px] = colour;
        }
    }

    // Pixels (x, y >> 16) for x from x to xs - 1, y stepping by yinc.
    void row(int64_t y, int64_t yinc, int64_t x, int64_t xs) const {
        const int64_t width = width_;
        const int64_t top = top_;
        const int64_t bottom = bottom_;
        uint32_t* const pixels = pixels_;
        const uint32_t colour = colour_;
        if (x < left_) {
            y += (left_ - x) * yinc;
            x = left_;
        }
        xs = std::min<int64_t>(xs, right_);
        if (yinc == 0) {
            const int64_t py = y >> 16;
            if (py < top || py >= bottom || x >= xs) return;
            std::fill(pixels + py * width + x, pixels + py * width + xs, colour);
            return;
        }
        for (; x < xs; ++x, y += yinc) {
            const int64_t py = y >> 16;
            if (py >= top && py < bottom) pixels[py * width + x] = colour;
        }
    }

    void set(int64_t x, int64_t y) {
        if (x < left_ || y < top_ || x >= right_ || y >= bottom_) return;
        pixels_[y * width_ + x] = colour_;
    }

    // The pen's own rough clip in floating point, to one pixel beyond the
    // left and top edges and two beyond the right and bottom ones; the exact
    // cut is the per-pixel test in set().
    bool clip(double& x1, double& y1, double& x2, double& y2) const {
        const double xmin = -1;
        const double xmax = width_ + 1;
        const double ymin = -1;
        const double ymax = height_ + 1;
        if (x1 < xmin) {
            if (x2 <= xmin) return false;
            y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
            x1 = xmin;
        } else if (x1 > xmax) {
            if (x2 >= xmax) return false;
            y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
            x1 = xmax;
        }
        if (x2 < xmin) {
            y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
            x2 = xmin;
        } else if (x2 > xmax) {
            y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
            x2 = xmax;
        }
        if (y1 < ymin) {
            if (y2 <= ymin) return false;
            x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
            y1 = ymin;
        } else if (y1 > ymax) {
            if (y2 >= ymax) return false;
            x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
            y1 = ymax;
        }
        if (y2 < ymin) {
            x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
            y2 = ymin;
        } else if (y2 > ymax) {
            x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
            y2 = ymax;
        }
        return true;
    }

    uint32_t* pixels_;
    int width_;
    int height_;
    QRgb colour_;
    // The pixels that may be written.
    int left_ = 0;
    int top_ = 0;
    int right_;
    int bottom_;
};

}  // namespace logikon
