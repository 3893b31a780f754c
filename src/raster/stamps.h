// The shape and glyph caches of the image canvas: the pixels QPainter set
// for one shape (a stamp) or one text at one place (a mask with coverage),
// keyed by everything that decides them, replayed instead of drawn again;
// and the blend that puts a mask's coverage over the image as QPainter does.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace logikon {

enum class Shape : int { Circle, Arc, Dot };

// A shape by its kind, line width and coordinates: centre x, centre y,
// radius, the arc's angles. Bit 0 of `shifted` says that the centre's x is
// only its part below a pixel (the shape is kept for every whole-pixel
// shift along x), bit 1 the same for y.
struct StampKey {
    Shape shape;
    int width;
    int shifted;
    double v[5];
    bool operator==(const StampKey& o) const {
        return shape == o.shape && width == o.width && shifted == o.shifted && std::memcmp(v, o.v, sizeof v) == 0;
    }
};

struct StampKeyHash {
    std::size_t operator()(const StampKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.shape) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.width) ^
                     (static_cast<uint64_t>(k.shifted) << 32);
        for (double d : k.v) {
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            h = (h ^ bits) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }
};

// The pixels that QPainter set for one shape, as offsets into the image
// from the pixel the key's shifts start at.
struct Stamp {
    std::vector<uint32_t> pixels;
    uint64_t last_used = 0;
};

// Where QPainter put one text at one place, in one font: offsets into the
// image and the coverage (1 to 255) of each pixel.
struct TextMask {
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> coverage;
    uint64_t last_used = 0;
};

struct TextKey {
    std::string text;
    double x;
    double y;
    bool operator==(const TextKey& o) const {
        return std::memcmp(&x, &o.x, sizeof x) == 0 && std::memcmp(&y, &o.y, sizeof y) == 0 && text == o.text;
    }
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        uint64_t bx;
        uint64_t by;
        std::memcpy(&bx, &k.x, sizeof bx);
        std::memcpy(&by, &k.y, sizeof by);
        return std::hash<std::string>()(k.text) ^ (bx * 0x9E3779B97F4A7C15ull) ^ (by * 0xC2B2AE3D27D4EB4Full);
    }
};

// x * a / 255 in each of the four 8-bit channels, rounded as QPainter's
// raster blending rounds it.
inline uint32_t channel_mul(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// An opaque colour over a pixel with the given coverage, as QPainter blends
// antialiased text.
inline uint32_t blend_coverage(uint32_t dst, uint32_t colour, uint32_t coverage) {
    if (coverage == 255) return colour;
    const uint32_t s = channel_mul(colour, coverage);
    return s + channel_mul(dst, 255 - (s >> 24));
}

}  // namespace logikon
