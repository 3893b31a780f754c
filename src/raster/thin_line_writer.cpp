#include "raster/thin_line_writer.h"

namespace logikon {

namespace {

// Moves the end (fx, fy) of the segment from (bx, by) back along it into the
// box [lo, hi] in both directions, working from the base end so that a base
// near the box keeps the cut precise. False when the segment misses the box.
bool pull_into_box(double bx, double by, double& fx, double& fy, double lo, double hi) {
    const long double d[2] = {static_cast<long double>(fx) - bx, static_cast<long double>(fy) - by};
    const long double b[2] = {bx, by};
    long double t0 = 0;
    long double t1 = 1;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (b[k] < lo || b[k] > hi) return false;
            continue;
        }
        long double enter = (lo - b[k]) / d[k];
        long double leave = (hi - b[k]) / d[k];
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    if (t0 > t1) return false;
    if (t1 < 1) {
        fx = static_cast<double>(
            std::clamp(b[0] + t1 * d[0], static_cast<long double>(lo), static_cast<long double>(hi)));
        fy = static_cast<double>(
            std::clamp(b[1] + t1 * d[1], static_cast<long double>(lo), static_cast<long double>(hi)));
    }
    return true;
}

}  // namespace

bool bring_near(double& x1, double& y1, double& x2, double& y2) {
    const bool near1 = is_near(x1, y1);
    const bool near2 = is_near(x2, y2);
    if (near1 && near2) return true;
    if (near1) return pull_into_box(x1, y1, x2, y2, -FAR_COORDINATE, FAR_COORDINATE);
    if (near2) return pull_into_box(x2, y2, x1, y1, -FAR_COORDINATE, FAR_COORDINATE);
    const double mx = x1 / 2 + x2 / 2;
    const double my = y1 / 2 + y2 / 2;
    if (is_near(mx, my))
        return pull_into_box(mx, my, x1, y1, -FAR_COORDINATE, FAR_COORDINATE) &&
               pull_into_box(mx, my, x2, y2, -FAR_COORDINATE, FAR_COORDINATE);
    return pull_into_box(x1, y1, x2, y2, -FAR_COORDINATE, FAR_COORDINATE) &&
           pull_into_box(x2, y2, x1, y1, -FAR_COORDINATE, FAR_COORDINATE);
}

}  // namespace logikon
