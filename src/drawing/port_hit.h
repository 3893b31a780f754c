// The port hit test of the wiring gesture: a pure query on the record and
// the canvas's scale, and a separate routine that circles what it found.
#pragma once

#include <cstdint>
#include <vector>

#include "circuit/circuit.h"
#include "drawing/canvas.h"

namespace logikon {

inline constexpr Rgb PORT_CIRCLE_COLOUR = rgb(200, 0, 0);

struct PortHit {
    int16_t element = -1;  // -1: no port hit (port is then 0)
    int16_t port = 0;      // PORT_IN1, PORT_IN2 or PORT_OUT
    CANVAS_POINT at;       // the port's centre in canvas pixels
};

// How near the pointer must come to a port: one hundredth of the scale width.
double port_reach(const Canvas& canvas);

// Every port within reach of (x, y), in slot and port order.
std::vector<PortHit> ports_within_reach(const Canvas& canvas, const CIRCUIT_DATA& record, double x, double y);

// The port under the pointer: the last one within reach, or element -1.
PortHit port_under_pointer(const Canvas& canvas, const CIRCUIT_DATA& record, double x, double y);

// Circles each port of hits, in order, at the reach radius.
void draw_port_circles(Canvas& canvas, const std::vector<PortHit>& hits);

}  // namespace logikon
