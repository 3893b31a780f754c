// The whole circuit and its wires through the recording canvas.
#include "drawing/wires.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/circuit_builder.h"
#include "support/recording_canvas.h"

namespace logikon {
namespace {

// Checks where wires run and in what order a circuit is drawn, by reading back the calls that a
// recording canvas collected. A test fills a CIRCUIT_DATA by hand or takes typical_circuit, calls
// draw_wire or draw_circuit, and compares the recorded lines, prints, colours and widths. One wire
// is two Line calls, from the gate's input port to the source's output, so line counts here come
// in pairs. Expected positions are canvas pixels with y growing downwards, while element positions
// are world units with y growing upwards.
constexpr double WIRE_TOL = 0.01;

// An element in slot, by hand, at a given world position.
void put(CIRCUIT_DATA& c, int slot, ElementKind kind, WORLD_POINT pos, int16_t number = 0, int16_t value = 0) {
    c.elem_used[slot] = true;
    c.kind[slot] = kind;
    c.pos[slot] = pos;
    c.elem_number[slot] = number;
    c.elem_value[slot] = value;
}

void link(CIRCUIT_DATA& c, int s, int gate, int in1, int in2) {
    c.link_used[s] = true;
    c.link_gate[s] = static_cast<int16_t>(gate);
    c.link_in[s][0] = static_cast<int16_t>(in1);
    c.link_in[s][1] = static_cast<int16_t>(in2);
}

using Segment = std::vector<double>;

void expect_segments(const std::vector<CanvasCall>& got, const std::vector<Segment>& want) {
    // A failed assertion leaves only this helper, before the loop can index past a shorter list;
    // the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        EXPECT_EQ(got[i].op, CanvasOp::Line);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i].args[k], want[i][k], WIRE_TOL) << k;
    }
}

// The route lists its segments in drawing order, each as x1, y1, x2, y2 in canvas pixels, and the
// first one starts at the gate's input.
struct RouteCase {
    const char* name;
    double source_y;  // world y of the X's pos
    int input;        // 1 or 2
    std::vector<Segment> route;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// output instead of the bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

// X (slot 0) into AND (slot 1, pos (300, 300)) on a 1000 x 500 canvas; the
// AND's inputs lie at about (254.80, 339.32) and (254.80, 360.68).
const RouteCase ROUTE_CASES[] = {
    {"input1_source_lower_turns_at_source", 0, 1, {{254.80, 339.32, 66.67, 339.32}, {66.67, 339.32, 66.67, 483.33}}},
    {"input2_source_lower_turns_at_input", 0, 2, {{254.80, 360.68, 254.80, 483.33}, {254.80, 483.33, 66.67, 483.33}}},
    {"input1_source_higher_turns_at_input", 1500, 1, {{254.80, 339.32, 254.80, 66.67}, {254.80, 66.67, 66.67, 66.67}}},
    {"input2_source_higher_turns_at_source", 1500, 2, {{254.80, 360.68, 66.67, 360.68}, {66.67, 360.68, 66.67, 66.67}}},
};

class WireRoute : public ::testing::TestWithParam<RouteCase> {};

// Both inputs of the AND share x 254.80, with input 1 above input 2, so the place of the bend
// matters. From input 1 to a lower source, a first leg straight down would run through input 2 at
// y 360.68; the wire therefore goes across to x 66.67 first and then down to 483.33. Input 2
// mirrors this for a higher source.
TEST_P(WireRoute, FromTheInputPortToTheSourceOutput) {
    const RouteCase& c = GetParam();
    CIRCUIT_DATA record;
    put(record, 0, KIND_X, {0, c.source_y});
    put(record, 1, KIND_AND, {300, 300}, 1);
    RecordingCanvas canvas(1000, 500);
    // The canvas starts with width 4, so the width check below holds only if draw_wire sets 1
    // itself.
    canvas.SetDrawWidth(4);
    draw_wire(canvas, record, c.input, 1, 0);
    const auto lines = canvas.segments();
    expect_segments(lines, c.route);
    for (const CanvasCall& l : lines) EXPECT_EQ(l.draw_width, 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, WireRoute, ::testing::ValuesIn(ROUTE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WireRoute, InputLevelWithTheSourceIsOneStraightLine) {
    // The same sum in both ports' world y makes them exactly level.
    const PORT_LAYOUT gate = port_layout(KIND_AND);
    for (int input : {1, 2}) {
        SCOPED_TRACE(input);
        const double port_y = input == 1 ? gate.in[0].y : gate.in[1].y;
        CIRCUIT_DATA record;
        put(record, 0, KIND_AND, {0, port_y}, 1);
        put(record, 1, KIND_AND, {600, 60}, 2);
        RecordingCanvas canvas(1000, 500);
        draw_wire(canvas, record, input, 1, 0);
        const auto lines = canvas.segments();
        ASSERT_EQ(lines.size(), 2u);
        const double y = lines[0].args[1];
        for (const CanvasCall& l : lines) {
            EXPECT_EQ(l.args[1], y);
            EXPECT_EQ(l.args[3], y);
        }
        // Input 1 runs across first; input 2 first takes its zero-length turn.
        const CanvasCall& zero = input == 1 ? lines[1] : lines[0];
        EXPECT_EQ(zero.args[0], zero.args[2]);
    }
}

TEST(DrawCircuit, ElementsInSlotOrderThenWiresInLinkOrderInputOneFirst) {
    CIRCUIT_DATA record;
    put(record, 0, KIND_OUT, {1800, 1200}, 1);
    put(record, 1, KIND_X, {0, 0});
    put(record, 2, KIND_AND, {300, 300}, 1);
    put(record, 3, KIND_Y, {0, 1500});
    put(record, 4, KIND_NOT, {700, 700}, 1);
    record.elem_used[4] = false;  // deleted: not drawn
    link(record, 0, 0, 2, -1);    // AND1 into OUT1
    link(record, 1, 2, 1, 3);     // X, Y into AND1
    link(record, 2, 4, -1, -1);   // in use but unwired: nothing

    RecordingCanvas canvas(1000, 500);
    draw_circuit(canvas, record, false, false);

    std::vector<std::string> labels;
    for (const CanvasCall& p : canvas.of(CanvasOp::Print)) labels.push_back(p.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"OUT1", "X", "AND1", "Y"}));

    const auto all = canvas.drawing();
    // Elements record no plain Line here, so the first one marks where the wires begin. The
    // initial value, the list's size, stands for none found.
    std::size_t first_wire = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].op == CanvasOp::Line) {
            first_wire = i;
            break;
        }
    }
    ASSERT_LT(first_wire, all.size());
    for (std::size_t i = first_wire; i < all.size(); ++i) EXPECT_EQ(all[i].op, CanvasOp::Line);

    // OUT1 from AND1, then AND1's input 1 from X, then its input 2 from Y;
    // each wire ends on its source's output.
    const auto wires = canvas.of(CanvasOp::Line);
    // Three wired inputs give six lines: 0 and 1 for OUT1, 2 and 3 for AND1's input 1, 4 and 5 for
    // its input 2. The odd indexes hold the legs that end on the source.
    ASSERT_EQ(wires.size(), 6u);
    const double and_out_x = 1000.0 * 420 / 1200;
    const double x_out_x = 1000.0 * 120 / 1800;
    EXPECT_NEAR(wires[1].args[2], and_out_x, WIRE_TOL);
    EXPECT_NEAR(wires[3].args[2], x_out_x, WIRE_TOL);
    EXPECT_NEAR(wires[3].args[3], 500 - 500.0 * 60 / 1800, WIRE_TOL);
    EXPECT_NEAR(wires[0].args[1], 500 - 500.0 * 1260 / 2400, WIRE_TOL);  // OUT1's input
    EXPECT_NEAR(wires[2].args[1], 339.32, WIRE_TOL);                     // AND1's input 1
    EXPECT_NEAR(wires[4].args[1], 360.68, WIRE_TOL);                     // AND1's input 2
}

struct ValuesCase {
    const char* name;
    bool solved;
    bool show;
    bool live;
    bool output_wired;
    std::vector<std::string> shown;  // value texts, in slot order
};

void PrintTo(const ValuesCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownValues : public ::testing::TestWithParam<ValuesCase> {};

// X (1) into both inputs of AND1 (stored value 0, stale), AND1 into OUT1
// (stored value 1) or OUT1 with nothing wired in.
TEST_P(ShownValues, GatesAndOutputsOnlyWhenSolvedOrLiveVariablesWheneverShown) {
    const ValuesCase& c = GetParam();
    CIRCUIT_DATA record;
    put(record, 0, KIND_X, {0, 0}, 0, 1);
    put(record, 1, KIND_AND, {300, 300}, 1, 0);
    put(record, 2, KIND_OUT, {1800, 1200}, 1, 1);
    record.link_used[0] = true;
    record.link_gate[0] = 1;
    record.link_in[0][0] = 0;
    record.link_in[0][1] = 0;
    if (c.output_wired) {
        record.link_used[1] = true;
        record.link_gate[1] = 2;
        record.link_in[1][0] = 1;
    }
    RecordingCanvas canvas(1000, 500);
    draw_circuit(canvas, record, c.solved, c.show, c.live);
    std::vector<std::string> values;
    for (const CanvasCall& p : canvas.of(CanvasOp::Print)) {
        if (p.font_bold) values.push_back(p.text);
    }
    EXPECT_EQ(values, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ShownValues,
    ::testing::Values(ValuesCase{"hidden", false, false, false, true, {}},
                      ValuesCase{"hidden_even_when_solved", true, false, false, true, {}},
                      ValuesCase{"hidden_even_when_live", false, false, true, true, {}},
                      ValuesCase{"unsolved_shows_variables_only", false, true, false, true, {"1"}},
                      // The values worked out from X, not the ones stored.
                      ValuesCase{"solved_shows_all", true, true, false, true, {"1", "1", "1"}},
                      // An output with nothing wired in has no value, whatever it stored.
                      ValuesCase{"solved_unwired_output_has_none", true, true, false, false, {"1", "1", "?"}},
                      // After a stop, live values are worked out where the variables reach.
                      ValuesCase{"live_after_a_stop", false, true, true, false, {"1", "1", "?"}},
                      ValuesCase{"live_wired", false, true, true, true, {"1", "1", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCircuit, WiresTakeTheBlackThatValueLabelsLeave) {
    CIRCUIT_DATA record = typical_circuit();
    RecordingCanvas canvas(1000, 500);
    // Were this green still in force when the wires are drawn, the colour check below would see
    // it.
    canvas.SetForeColor(rgb(0, 200, 0));
    draw_circuit(canvas, record, true, true);
    const auto wires = canvas.of(CanvasOp::Line);
    ASSERT_EQ(wires.size(), 6u);
    for (const CanvasCall& w : wires) {
        EXPECT_EQ(w.colour, rgb(0, 0, 0));
        EXPECT_EQ(w.draw_width, 1);
    }
}

TEST(DrawCircuit, LinksNamingNoSlotDrawNothing) {
    CIRCUIT_DATA record = typical_circuit();
    // Slot 200 does not exist, so the whole link is passed over. Its two wired inputs account for
    // four of the circuit's six lines, which leaves two.
    record.link_gate[0] = 200;
    RecordingCanvas canvas(1000, 500);
    // The last two arguments are the gate and then the source. This call has a gate below the
    // range, the next a source one past the last slot.
    draw_wire(canvas, record, 1, -1, 0);
    draw_wire(canvas, record, 1, 0, SLOT_COUNT);
    EXPECT_TRUE(canvas.drawing().empty());
    draw_circuit(canvas, record, false, false);
    EXPECT_EQ(canvas.of(CanvasOp::Line).size(), 2u);  // only AND1 into OUT1
}

}  // namespace
}  // namespace logikon
