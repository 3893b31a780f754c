// Element symbols through the recording canvas: every stroke, the label, the
// port dots, the value label and the canvas state each one leaves behind.
#include "drawing/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/recording_canvas.h"

namespace logikon {
namespace {

// Strokes, label text and canvas fore colour get values of their own, so a label printed in the
// element's colour, or a line drawn in the fore colour, fails its colour check.
constexpr Rgb STROKE = rgb(0, 0, 200);
constexpr Rgb FORE = rgb(10, 120, 30);
// A hundredth of a pixel, which covers the rounding of the literal coordinates below to four
// decimals.
constexpr double TOL = 0.01;

// On the 1000 x 500 canvas the two-input gate at pos (0, 0) has its inputs
// here (the ports at angles 2.7 and 6.28318 - 2.7 of the 120-unit box).
constexpr double IN_X = 4.7964;
constexpr double IN1_Y = 464.3155;
constexpr double IN2_Y = 485.6845;

// OR family at pos (0, 0) on 1000 x 500: back arc radius, centre x, and the
// back's ends.
constexpr double OR_R = 100.0 / 3;
// The offset is a twentieth of the 100-pixel box and the radius a third of it, so both shrink with
// the box. The centre comes out at about -0.2, just left of the canvas.
constexpr double OR_CX = IN_X - 5;
// Offsets from the arc's centre to its ends, taken at OR_START: 33.33 * cos(0.6535) = 26.47 and
// 33.33 * sin(0.6535) = 20.26. OR_END lies a little nearer the axis, at 0.6283, and would give
// slightly different numbers.
constexpr double OR_SX = 26.4663;
constexpr double OR_SY = 20.2643;
constexpr double OR_START = 6.28318 - 2 * 0.52 * (1.256636 / 2);
constexpr double OR_END = 1.256636 / 2;

// One call as a test expects it. The arguments stand in the order the canvas records them: both
// ends of a line, the two corners of a box, centre and radius of a circle, and for an arc the
// start and end angles after those. Colour and width are left out and have tests of their own.
struct Expected {
    CanvasOp op;
    std::vector<double> args;
};

// Strokes of the symbol: what is drawn apart from the label and the dots.
std::vector<CanvasCall> strokes(const RecordingCanvas& canvas) {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : canvas.drawing()) {
        if (c.op != CanvasOp::Print && c.op != CanvasOp::PSet) out.push_back(c);
    }
    return out;
}

// The size checks guard the indexing below them. A failed ASSERT leaves just this helper, not the
// test that called it, so a caller that goes on to index the same calls needs a size check of its
// own.
void expect_calls(const std::vector<CanvasCall>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + " " + canvas_op_name(want[i].op));
        EXPECT_EQ(got[i].op, want[i].op);
        ASSERT_EQ(got[i].args.size(), want[i].args.size());
        for (std::size_t k = 0; k < want[i].args.size(); ++k) EXPECT_NEAR(got[i].args[k], want[i].args[k], TOL) << k;
    }
}

// Draws one element at a time on a 1000 x 500 canvas. With the gates' extent of 1200 the 120-unit
// box becomes 100 x 50 pixels, and at pos (0, 0) it fills x 0 to 100 and y 450 to 500, centred on
// y 475.
class DrawElement : public ::testing::Test {
protected:
    DrawElement() : canvas(1000, 500) { canvas.SetForeColor(FORE); }

    // A value of -1 means no value label, and number 0 a label without a number. Clearing drops
    // the recorded calls but keeps the canvas state, so colour, font and draw width carry over
    // from whatever a test set or an earlier draw left.
    void draw(ElementKind kind, int16_t number = 0, int16_t value = -1, WORLD_POINT pos = {0, 0}) {
        canvas.clear_calls();
        draw_element(canvas, element_size(kind), kind, pos, STROKE, number, value);
    }

    RecordingCanvas canvas;
};

// The arc is centred on the right end of the two horizontal edges, x 65, and its radius of 20
// takes it to x 85, where the output lead starts. The input leads keep their ports' own y and stop
// at the back edge.
TEST_F(DrawElement, AndOn1000By500) {
    draw(KIND_AND);
    expect_calls(strokes(canvas), {
                                      {CanvasOp::LineColour, {25, 495, 25, 455}},
                                      {CanvasOp::LineColour, {25, 455, 65, 455}},
                                      {CanvasOp::LineColour, {25, 495, 65, 495}},
                                      {CanvasOp::Arc, {65, 475, 20, 4.712385, 1.570795}},
                                      {CanvasOp::LineColour, {IN_X, IN1_Y, 25, IN1_Y}},
                                      {CanvasOp::LineColour, {IN_X, IN2_Y, 25, IN2_Y}},
                                      {CanvasOp::LineColour, {85, 475, 100, 475}},
                                  });
    // The arc's angles are single-precision numbers.
    const CanvasCall arc = canvas.of(CanvasOp::Arc).at(0);
    // Compared exactly, because the tolerance used for the list above is far too wide to tell a
    // float from a double: near 4.71 the two differ by less than a millionth.
    EXPECT_EQ(arc.args[3], static_cast<double>(static_cast<float>(9.42477 / 2)));
    EXPECT_EQ(arc.args[4], static_cast<double>(static_cast<float>(3.14159 / 2)));
}

// The bubble's left edge, 90 - 5, touches the arc at x 85. The circle is the last stroke, while
// the output port stays at x 100.
TEST_F(DrawElement, NandHasABubbleOnTheArcAndNoOutputLead) {
    draw(KIND_NAND);
    expect_calls(strokes(canvas), {
                                      {CanvasOp::LineColour, {25, 495, 25, 455}},
                                      {CanvasOp::LineColour, {25, 455, 65, 455}},
                                      {CanvasOp::LineColour, {25, 495, 65, 495}},
                                      {CanvasOp::Arc, {65, 475, 20, 4.712385, 1.570795}},
                                      {CanvasOp::LineColour, {IN_X, IN1_Y, 25, IN1_Y}},
                                      {CanvasOp::LineColour, {IN_X, IN2_Y, 25, IN2_Y}},
                                      {CanvasOp::Circle, {90, 475, 5}},
                                  });
}

// The triangle's tip is at x 80, the bubble spans 80 to 90, and the output lead covers the last 10
// pixels to the port.
TEST_F(DrawElement, NotOn1000By500) {
    draw(KIND_NOT);
    expect_calls(strokes(canvas), {
                                      {CanvasOp::LineColour, {25, 500, 25, 450}},
                                      {CanvasOp::LineColour, {25, 450, 80, 475}},
                                      {CanvasOp::LineColour, {80, 475, 25, 500}},
                                      {CanvasOp::LineColour, {25, 475, 0, 475}},
                                      {CanvasOp::Circle, {85, 475, 5}},
                                      {CanvasOp::LineColour, {90, 475, 100, 475}},
                                  });
}

// Variables have an extent of 1800, so the box is 66.67 x 33.33 pixels around (33.33, 483.33). The
// tag's back lies 0.4 of the width left of the centre, its shoulders 0.25 right, its tip half a
// width right, and its edges 0.4 of the height above and below.
TEST_F(DrawElement, VariableTagOn1000By500) {
    draw(KIND_X);
    expect_calls(strokes(canvas), {
                                      {CanvasOp::LineColour, {6.6667, 496.6667, 6.6667, 470}},
                                      {CanvasOp::LineColour, {6.6667, 470, 50, 470}},
                                      {CanvasOp::LineColour, {6.6667, 496.6667, 50, 496.6667}},
                                      {CanvasOp::LineColour, {50, 470, 66.6667, 483.3333}},
                                      {CanvasOp::LineColour, {50, 496.6667, 66.6667, 483.3333}},
                                  });
}

// The extent of 2400 makes this box 50 x 25 pixels, half the size of a gate's. It is recorded as a
// single box call, from the bottom left corner to the top right.
TEST_F(DrawElement, OutputIsItsBoxOutline) {
    draw(KIND_OUT);
    expect_calls(strokes(canvas), {{CanvasOp::Box, {0, 500, 50, 475}}});
}

TEST_F(DrawElement, EveryStrokeTakesTheElementColourAtWidthOne) {
    for (ElementKind kind : all_kinds()) {
        SCOPED_TRACE(kind_name(kind));
        draw(kind);
        // The port dots leave the draw width at 4, so from the second kind on this also shows that
        // an element sets width 1 again before its strokes.
        for (const CanvasCall& c : strokes(canvas)) {
            EXPECT_EQ(c.colour, STROKE);
            EXPECT_EQ(c.draw_width, 1);
        }
    }
}

// With a bubble the lead starts at x 100 and so has no length, but it is still recorded as a call.
// The bubble, centred on 95 with radius 5, fills the stretch from 90 to 100 that the lead covers
// in OR and XOR.
struct OrFamilyCase {
    ElementKind kind;
    double lead_start;  // x where the output lead starts
    bool second_back;   // XOR and XNOR
    bool bubble;        // XNOR and NOR
};

void PrintTo(const OrFamilyCase& c, std::ostream* os) {
    *os << kind_name(c.kind);
}

// DrawElement already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class OrFamily : public DrawElement, public ::testing::WithParamInterface<OrFamilyCase> {};

TEST_P(OrFamily, BackLeadsOutputAndExtras) {
    const OrFamilyCase& c = GetParam();
    draw(c.kind);
    const auto all = strokes(canvas);
    ASSERT_GE(all.size(), 4u);
    expect_calls({all.begin(), all.begin() + 4}, {
                                                     {CanvasOp::Arc, {OR_CX, 475, OR_R, OR_START, OR_END}},
                                                     {CanvasOp::LineColour, {IN_X, IN1_Y, IN_X + OR_SX, IN1_Y}},
                                                     {CanvasOp::LineColour, {IN_X, IN2_Y, IN_X + OR_SX, IN2_Y}},
                                                     {CanvasOp::LineColour, {c.lead_start, 475, 100, 475}},
                                                 });

    std::vector<Expected> extras;
    // The second back has the same radius, is moved 10 pixels left and reaches pi/20 further at
    // both ends. It comes before the bubble, an order that matters for XNOR, which has both.
    if (c.second_back) {
        extras.push_back({CanvasOp::Arc, {OR_CX - 10, 475, OR_R, OR_START - 3.14159 / 20, OR_END + 3.14159 / 20}});
    }
    if (c.bubble) extras.push_back({CanvasOp::Circle, {95, 475, 5}});
    std::vector<CanvasCall> tail;
    // The curved sides are made of coloured lines, so leaving those out after the first four
    // strokes keeps the extras. The total below then accounts for the sides: 82 pairs and two
    // closing lines make 166.
    for (std::size_t i = 4; i < all.size(); ++i) {
        if (all[i].op != CanvasOp::LineColour) tail.push_back(all[i]);
    }
    expect_calls(tail, extras);
    // Sides sit between the leads and the extras.
    EXPECT_EQ(all.size(), 4 + 166 + extras.size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrFamily,
                         ::testing::Values(OrFamilyCase{KIND_OR, 90, false, false},
                                           OrFamilyCase{KIND_XOR, 90, true, false},
                                           OrFamilyCase{KIND_XNOR, 100, true, true},
                                           OrFamilyCase{KIND_NOR, 100, false, true}),
                         [](const auto& info) { return kind_name(info.param.kind); });

// The curved sides of OR at pos (0, 0) on 1000 x 500: tip (90, 475), 82
// pairs for t = 0.3 to 24.6, closed on the back arc's ends at t = 24.9.
TEST_F(DrawElement, OrSidesCloseOnTheBackArcAfter82Pairs) {
    draw(KIND_OR);
    const auto all = strokes(canvas);
    const std::vector<CanvasCall> sides(all.begin() + 4, all.end());
    ASSERT_EQ(sides.size(), 2u * 82 + 2);

    // Here t is the distance in pixels above or below the tip's level, in steps of 0.3. The curve
    // falls back slowly at first, to 89.96 at t = 0.3, and then faster, to 27.02 at t = 24.6. Each
    // line runs from the new point back to the one before.
    auto x_at = [](double t) { return 90 - 0.1 * t * t - 0.1 * t; };
    expect_calls({sides.begin(), sides.begin() + 2}, {
                                                         {CanvasOp::LineColour, {x_at(0.3), 475.3, 90, 475}},
                                                         {CanvasOp::LineColour, {x_at(0.3), 474.7, 90, 475}},
                                                     });
    expect_calls({sides.end() - 4, sides.end() - 2},
                 {
                     {CanvasOp::LineColour, {x_at(24.6), 475 + 24.6, x_at(24.3), 475 + 24.3}},
                     {CanvasOp::LineColour, {x_at(24.6), 475 - 24.6, x_at(24.3), 475 - 24.3}},
                 });
    // At t = 24.9 the curve would be at x 25.51, already left of the back's ends at 26.26. The
    // last pair therefore goes from the points at t = 24.6 straight to those ends.
    expect_calls({sides.end() - 2, sides.end()}, {
                                                     {CanvasOp::LineColour, {x_at(24.6), 499.6, 26.2627, 495.2643}},
                                                     {CanvasOp::LineColour, {x_at(24.6), 450.4, 26.2627, 454.7357}},
                                                 });
    // Ties the literal end points above to the arc constants, so a change to one without the other
    // shows up here.
    EXPECT_NEAR(OR_CX + OR_SX, 26.2627, TOL);
    EXPECT_NEAR(475 + OR_SY, 495.2643, TOL);
}

TEST_F(DrawElement, OrSidesStayOpenOnANarrowBox) {
    // 300 x 150: the box is 30 pixels wide and the loop ends at t = 12.0,
    // before the sides reach the back arc.
    canvas.set_size(300, 150);
    draw(KIND_OR);
    const auto all = strokes(canvas);
    const std::vector<CanvasCall> sides(all.begin() + 4, all.end());
    // Forty steps of 0.3 make 12.0, and there are no two extra closing lines.
    ASSERT_EQ(sides.size(), 2u * 40);
    // The same back as above, scaled to the 30-pixel box: port x 1.44, less a twentieth of the
    // width, plus a radius of 10 times the cosine, about 7.88 in all. The first x of a side line
    // is its outer end, so each line must stay more than a pixel to the right of that.
    const double back_x = 300 * (60 * (1 + std::cos(2.7))) / 1200 - 1.5 + 10 * std::abs(std::cos(OR_START));
    for (const CanvasCall& s : sides) EXPECT_GT(s.args[0], back_x + 1);
    EXPECT_NEAR(sides.back().args[1], 142.5 - 12.0, TOL);
}

struct LabelCase {
    ElementKind kind;
    int16_t number;
    const char* text;
    double pad;  // pixels right of the centred position (5 per space)
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.text;
}

class Label : public DrawElement, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(Label, CentredPushedByThePadInTheForeColour) {
    const LabelCase& c = GetParam();
    // A bold 12-point font is set beforehand, so the regular size 7 expected below has to come
    // from the label's own drawing.
    canvas.SetFontBold(true);
    canvas.SetFontSize(12);
    draw(c.kind, c.number);
    const auto prints = canvas.of(CanvasOp::Print);
    ASSERT_EQ(prints.size(), 1u);
    const CanvasCall& p = prints[0];
    EXPECT_EQ(p.text, c.text);
    const WORLD_POINT e = element_size(c.kind);
    const double box = 120 / e.x;
    const double cx = 1000 * box / 2;
    const double cy = 500 - 500 * box / 2;
    // Text is 5 pixels a character and 10 high at size 7. AND3 is 20 wide, so around the centre
    // (50, 475) it starts at 50 - 10 + 5 = 45 and its top is at 470.
    const double tw = 5.0 * std::string(c.text).size();
    EXPECT_NEAR(p.args[0], cx - tw / 2 + c.pad, 1e-9);
    EXPECT_NEAR(p.args[1], cy - 5, 1e-9);
    EXPECT_EQ(p.colour, FORE);
    EXPECT_FALSE(p.font_bold);
    EXPECT_EQ(p.font_size, 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Label,
                         ::testing::Values(LabelCase{KIND_NOT, 1, "NOT1", -5}, LabelCase{KIND_AND, 3, "AND3", 5},
                                           LabelCase{KIND_OR, 12, "OR12", 10}, LabelCase{KIND_XOR, 1, "XOR1", 10},
                                           LabelCase{KIND_XNOR, 2, "XNOR2", 15},
                                           LabelCase{KIND_NAND, 999, "NAND999", 10}, LabelCase{KIND_NOR, 4, "NOR4", 10},
                                           LabelCase{KIND_X, 0, "X", 0}, LabelCase{KIND_Y, 0, "Y", 0},
                                           LabelCase{KIND_Z, 0, "Z", 0}, LabelCase{KIND_W, 0, "W", 0},
                                           LabelCase{KIND_OUT, 1, "OUT1", 0}, LabelCase{KIND_AND, 0, "AND", 5}),
                         [](const auto& info) { return std::string(info.param.text); });

struct PortCase {
    ElementKind kind;
    std::vector<Expected> dots;
    std::vector<Rgb> colours;
};

void PrintTo(const PortCase& c, std::ostream* os) {
    *os << kind_name(c.kind);
}

class PortDots : public DrawElement, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortDots, AtWidthFourInputsRedThenOutputBlue) {
    const PortCase& c = GetParam();
    draw(c.kind);
    const auto dots = canvas.of(CanvasOp::PSet);
    expect_calls(dots, c.dots);
    // Needed even after expect_calls, which may have returned early: the loop indexes the colours
    // by the number of dots drawn.
    ASSERT_EQ(dots.size(), c.colours.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(dots[i].colour, c.colours[i]);
        EXPECT_EQ(dots[i].draw_width, 4);
    }
    // The dots come after every stroke.
    EXPECT_EQ(canvas.drawing().back().op, CanvasOp::PSet);
}

constexpr Rgb RED = rgb(250, 0, 0);
constexpr Rgb BLUE = rgb(0, 0, 250);

// One kind for each arrangement of ports: one input and an output, two inputs and an output, an
// output alone, and an input alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PortDots,
    ::testing::Values(
        PortCase{KIND_NOT, {{CanvasOp::PSet, {0, 475}}, {CanvasOp::PSet, {100, 475}}}, {RED, BLUE}},
        PortCase{KIND_NAND,
                 {{CanvasOp::PSet, {IN_X, IN1_Y}}, {CanvasOp::PSet, {IN_X, IN2_Y}}, {CanvasOp::PSet, {100, 475}}},
                 {RED, RED, BLUE}},
        PortCase{KIND_W, {{CanvasOp::PSet, {66.6667, 483.3333}}}, {BLUE}},
        PortCase{KIND_OUT, {{CanvasOp::PSet, {0, 487.5}}}, {RED}}),
    [](const auto& info) { return kind_name(info.param.kind); });

struct ValueCase {
    const char* name;
    ElementKind kind;
    int16_t value;
    double anchor_x, anchor_y;  // the port the value stands by
    Rgb colour;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueLabel : public DrawElement, public ::testing::WithParamInterface<ValueCase> {};

// The value stands by the port whose dot is drawn last: the output where there is one, otherwise
// OUT's input. For gate_0 that puts it at 100 - 11.43 = 88.57 and 475 - 19.43 = 455.57. The first
// print is the element's label, so the value is the second.
TEST_P(ValueLabel, BoldEightLeftOfAndAboveTheLastPort) {
    const ValueCase& c = GetParam();
    draw(c.kind, 1, c.value);
    const auto prints = canvas.of(CanvasOp::Print);
    ASSERT_EQ(prints.size(), 2u);
    const CanvasCall& v = prints[1];
    EXPECT_EQ(v.text, std::to_string(c.value));
    EXPECT_EQ(v.colour, c.colour);
    EXPECT_TRUE(v.font_bold);
    EXPECT_EQ(v.font_size, 8);
    // A space is 40/7 wide and a line 80/7 high at size 8.
    EXPECT_NEAR(v.args[0], c.anchor_x - 2 * 40.0 / 7, 1e-3);
    EXPECT_NEAR(v.args[1], c.anchor_y - 1.7 * 80.0 / 7, 1e-3);
    // Afterwards: black, regular size 7, dots' width.
    EXPECT_EQ(canvas.ForeColor(), rgb(0, 0, 0));
    EXPECT_FALSE(canvas.FontBold());
    EXPECT_EQ(canvas.FontSize(), 7);
    EXPECT_EQ(canvas.DrawWidth(), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValueLabel,
                         ::testing::Values(ValueCase{"gate_0", KIND_XOR, 0, 100, 475, rgb(200, 20, 20)},
                                           ValueCase{"gate_1", KIND_NOT, 1, 100, 475, rgb(20, 20, 200)},
                                           ValueCase{"variable_1", KIND_Z, 1, 66.6667, 483.3333, rgb(20, 20, 200)},
                                           ValueCase{"output_by_its_input", KIND_OUT, 0, 0, 487.5, rgb(200, 20, 20)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawElement, WithoutAValueLeavesTheForeColourAndTheDotWidth) {
    canvas.SetFontBold(true);
    canvas.SetFontSize(11);
    for (ElementKind kind : all_kinds()) {
        SCOPED_TRACE(kind_name(kind));
        draw(kind, 1, -1);
        EXPECT_EQ(canvas.of(CanvasOp::Print).size(), 1u);
        // The calls are counted as well, since a colour that was changed and then put back would
        // still pass the comparison below.
        EXPECT_EQ(canvas.of(CanvasOp::SetForeColor).size(), 0u);
        EXPECT_EQ(canvas.ForeColor(), FORE);
        EXPECT_EQ(canvas.DrawWidth(), 4);
        EXPECT_FALSE(canvas.FontBold());
        EXPECT_EQ(canvas.FontSize(), 7);
        // The text position moved down a line from the label's.
        const CanvasCall label = canvas.of(CanvasOp::Print).at(0);
        // Strokes and dots drawn after the label do not move the text position: it stays at x 0,
        // one size-7 line of 10 pixels below the label's top.
        EXPECT_EQ(canvas.CurrentX(), 0);
        EXPECT_NEAR(canvas.CurrentY(), label.args[1] + 10, 1e-9);
    }
}

TEST_F(DrawElement, StepsRunLabelAfterTagOrBoxAndBeforeGateStrokes) {
    // Gives the place of the first print among the drawing calls, or their number when nothing was
    // printed.
    auto index_of_print = [&] {
        const auto all = canvas.drawing();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].op == CanvasOp::Print) return i;
        }
        return all.size();
    };
    draw(KIND_Y);
    EXPECT_EQ(index_of_print(), 5u);  // after the five tag lines
    draw(KIND_OUT);
    EXPECT_EQ(index_of_print(), 1u);  // after the box
    draw(KIND_XNOR);
    EXPECT_EQ(index_of_print(), 0u);  // before every gate stroke
}

TEST_F(DrawElement, PaletteFigureOnItsOwnExtent) {
    // A palette picture: extent 156, pos 18, so the box has a margin of 18
    // of 156 on every side.
    canvas.set_size(156, 156);
    canvas.clear_calls();
    // Called directly because the fixture's draw would pass element_size. At an extent of 156 on
    // 156 pixels a world unit is one pixel, so the box runs from 18 to 138; OUT's usual extent of
    // 2400 would shrink it to 7.8 pixels.
    draw_element(canvas, {156, 156}, KIND_OUT, {18, 18}, rgb(0, 0, 0), 0, -1);
    expect_calls(strokes(canvas), {{CanvasOp::Box, {18, 138, 138, 18}}});
    EXPECT_EQ(canvas.of(CanvasOp::Print).at(0).text, "OUT");
}

TEST(DrawVariableTag, TakesTheHeightItIsGiven) {
    RecordingCanvas canvas(100, 100);
    // The same fractions as the tag in an element: 0.4 * 20 puts the back at 42, 0.25 * 20 the
    // shoulders at 55, and 0.4 * 10 the edges at 46 and 54. With this height the back runs from
    // the smaller y to the larger, the reverse of the tag drawn for an element.
    draw_variable_tag(canvas, 50, 50, 20, 10, rgb(1, 2, 3));
    expect_calls(canvas.segments(), {
                                        {CanvasOp::LineColour, {42, 46, 42, 54}},
                                        {CanvasOp::LineColour, {42, 54, 55, 54}},
                                        {CanvasOp::LineColour, {42, 46, 55, 46}},
                                        {CanvasOp::LineColour, {55, 54, 60, 50}},
                                        {CanvasOp::LineColour, {55, 46, 60, 50}},
                                    });
}

}  // namespace
}  // namespace logikon
