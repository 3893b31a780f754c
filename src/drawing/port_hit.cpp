/*
 * Finds the ports near a canvas point by mapping each used slot's ports to canvas pixels and
 * comparing their distances with port_reach. The circle drawing takes the same radius, so a circle
 * outlines the area in which its port is hit.
 */
#include "drawing/port_hit.h"

#include <cmath>

#include "drawing/geometry.h"

namespace logikon {

double port_reach(const Canvas& canvas) {
    return canvas.ScaleWidth() / 100;
}

std::vector<PortHit> ports_within_reach(const Canvas& canvas, const CIRCUIT_DATA& record, double x, double y) {
    std::vector<PortHit> hits;
    const double radius = port_reach(canvas);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        const ElementKind kind = record.kind[i];
        const PORT_LAYOUT layout = port_layout(kind);
        const WORLD_POINT extent = element_size(kind);
        // Ports in number order: the inputs, then the output.
        for (int j = 0; j <= PORT_OUT; ++j) {
            if (j == PORT_OUT ? !layout.has_out : !layout.has_input(j)) continue;
            const CANVAS_POINT q =
                world_to_canvas(j == PORT_OUT ? layout.out : layout.in[j], canvas, extent, record.pos[i]);
            const double d = std::sqrt((q.x - x) * (q.x - x) + (q.y - y) * (q.y - y));
            // The limit is exclusive: on a canvas 800 pixels wide the radius is 8, so a port 7.9
            // pixels away is hit and one exactly 8 away is not.
            if (d < radius) hits.push_back({static_cast<int16_t>(i), static_cast<int16_t>(j), q});
        }
    }
    return hits;
}

PortHit port_under_pointer(const Canvas& canvas, const CIRCUIT_DATA& record, double x, double y) {
    const std::vector<PortHit> hits = ports_within_reach(canvas, record, x, y);
    // The highest slot wins, not the nearest port: with slots 2 and 5 in reach, slot 5 is returned
    // even if slot 2 is closer.
    return hits.empty() ? PortHit{} : hits.back();
}

void draw_port_circles(Canvas& canvas, const std::vector<PortHit>& hits) {
    const double radius = port_reach(canvas);
    for (const PortHit& hit : hits) {
        canvas.SetDrawWidth(1);
        canvas.Circle(hit.at.x, hit.at.y, radius, PORT_CIRCLE_COLOUR);
    }
}

}  // namespace logikon
