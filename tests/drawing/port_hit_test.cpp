// The port hit test: which port is within reach of the pointer, and the
// circles the editor draws around what it finds.
#include "drawing/port_hit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "drawing/geometry.h"
#include "support/circuit_builder.h"
#include "support/recording_canvas.h"

namespace logikon {
namespace {

// The query and the circles together, as the editor uses them on a move.
PortHit hit_and_circle(Canvas& canvas, const CIRCUIT_DATA& record, double x, double y) {
    draw_port_circles(canvas, ports_within_reach(canvas, record, x, y));
    return port_under_pointer(canvas, record, x, y);
}

struct ReachCase {
    double dx, dy;
    bool hit;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << "offset(" << c.dx << "," << c.dy << ")" << (c.hit ? "_hit" : "_miss");
}

class PortReach : public ::testing::TestWithParam<ReachCase> {};

// The radius is a hundredth of the scale width, 8 pixels here; the distance
// must be strictly less.
TEST_P(PortReach, CircleOnEveryPortStrictlyWithinTheRadius) {
    RecordingCanvas canvas(800, 400);
    CIRCUIT_DATA c;
    const int e = place(c, KIND_NOT, 0, 0, 0);
    c.pos[e] = {0, 540};  // input 1 at canvas (0, 200) exactly
    const PortHit hit = hit_and_circle(canvas, c, GetParam().dx, 200 + GetParam().dy);
    const auto circles = canvas.of(CanvasOp::Circle);
    if (!GetParam().hit) {
        EXPECT_EQ(hit.element, -1);
        EXPECT_TRUE(circles.empty());
        return;
    }
    EXPECT_EQ(hit.element, e);
    EXPECT_EQ(hit.port, PORT_IN1);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].args, (std::vector<double>{0, 200, 8}));
    EXPECT_EQ(circles[0].colour, PORT_CIRCLE_COLOUR);
    EXPECT_EQ(circles[0].draw_width, 1);
    EXPECT_EQ(hit.at.x, 0);
    EXPECT_EQ(hit.at.y, 200);
}

INSTANTIATE_TEST_SUITE_P(Distances, PortReach,
                         ::testing::Values(ReachCase{0, 0, true}, ReachCase{7.99, 0, true}, ReachCase{0, -7.99, true},
                                           ReachCase{8, 0, false}, ReachCase{0, 8, false}, ReachCase{6, 6, false}));

TEST(PortUnderPointer, OfPortsWithinReachTheHigherSlotAndPortWin) {
    RecordingCanvas canvas(800, 400);
    CIRCUIT_DATA c;
    const int gate = place(c, KIND_AND, 1, 1, 0);
    const int out = place(c, KIND_OUT, 2, 2, 0);
    // Put OUT's input 3 pixels to the right of the gate's output.
    const CANVAS_POINT q = world_to_canvas(port_layout(KIND_AND).out, canvas, element_size(KIND_AND), c.pos[gate]);
    const WORLD_POINT w = canvas_to_world({q.x + 3, q.y}, canvas, element_size(KIND_OUT));
    c.pos[out] = {w.x - port_layout(KIND_OUT).in[0].x, w.y - port_layout(KIND_OUT).in[0].y};
    PortHit hit = hit_and_circle(canvas, c, q.x + 1.5, q.y);
    EXPECT_EQ(hit.element, out);
    EXPECT_EQ(hit.port, PORT_IN1);
    EXPECT_EQ(canvas.of(CanvasOp::Circle).size(), 2u);
    EXPECT_NEAR(hit.at.x, q.x + 3, 1e-9);

    // The same two with the slots swapped: the gate's output wins.
    std::swap(c.pos[gate], c.pos[out]);
    std::swap(c.kind[gate], c.kind[out]);
    hit = port_under_pointer(canvas, c, q.x + 1.5, q.y);
    EXPECT_EQ(hit.element, out);
    EXPECT_EQ(hit.port, PORT_OUT);

    // Both inputs of one gate within reach on a flat canvas: input 2 wins.
    RecordingCanvas flat(1000, 20);
    CIRCUIT_DATA g;
    const int and1 = place(g, KIND_AND, 0, 0, 0);
    const CANVAS_POINT in1 = world_to_canvas(port_layout(KIND_AND).in[0], flat, element_size(KIND_AND), g.pos[and1]);
    const CANVAS_POINT in2 = world_to_canvas(port_layout(KIND_AND).in[1], flat, element_size(KIND_AND), g.pos[and1]);
    hit = hit_and_circle(flat, g, in1.x, (in1.y + in2.y) / 2);
    EXPECT_EQ(hit.element, and1);
    EXPECT_EQ(hit.port, PORT_IN2);
    EXPECT_EQ(flat.of(CanvasOp::Circle).size(), 2u);

    // Nothing within reach: element -1, port 0, nothing drawn.
    flat.clear_calls();
    hit = hit_and_circle(flat, g, 900, 10);
    EXPECT_EQ(hit.element, -1);
    EXPECT_EQ(hit.port, 0);
    EXPECT_TRUE(flat.calls.empty());
}

}  // namespace
}  // namespace logikon
