#include "drawing/port_hit.h"

#include <cmath>

#include "drawing/geometry.h"

namespace logikon {

PortHit port_under_pointer(Canvas& canvas, const CIRCUIT_DATA& record, double x, double y, bool link_drag_active,
                           CANVAS_POINT& band_start) {
    PortHit hit;
    const double radius = canvas.ScaleWidth() / 100;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) continue;
        const int32_t kind = record.kind[i];
        const PORT_LAYOUT layout = port_layout(kind);
        const WORLD_POINT extent = element_size(kind);
        const WORLD_POINT points[3] = {layout.in1, layout.in2, layout.out};
        const bool present[3] = {layout.has_in1, layout.has_in2, layout.has_out};
        for (int j = 0; j < 3; ++j) {
            if (!present[j]) continue;
            const CANVAS_POINT q = world_to_canvas(points[j], canvas, extent, record.pos[i]);
            const double d = std::sqrt((q.x - x) * (q.x - x) + (q.y - y) * (q.y - y));
            if (d < radius) {
                canvas.SetDrawWidth(1);
                if (!link_drag_active) band_start = q;
                canvas.Circle(q.x, q.y, radius, PORT_CIRCLE_COLOUR);
                hit.element = static_cast<int16_t>(i);
                hit.port = static_cast<int16_t>(j);
            }
        }
    }
    return hit;
}

}  // namespace logikon
