// The port hit test of the wiring gesture.
#pragma once

#include <cstdint>

#include "drawing/canvas.h"
#include "model/circuit.h"

namespace logikon {

inline constexpr Rgb PORT_CIRCLE_COLOUR = rgb(200, 0, 0);

struct PortHit {
    int16_t element = -1;  // -1: no port hit (port is then 0)
    int16_t port = 0;      // PORT_IN1, PORT_IN2 or PORT_OUT
};

// The port within one hundredth of the scale width of (x, y); the last one
// in slot and port order wins. Circles every port within reach and, while
// link_drag_active is false, records the port in band_start.
PortHit port_under_pointer(Canvas& canvas, const CIRCUIT_DATA& record, double x, double y, bool link_drag_active,
                           CANVAS_POINT& band_start);

}  // namespace logikon
