/*
 * Draws one element at its place on the canvas: draw_element maps the local box and ports to
 * pixels, then draws a variable's or output's outline, the label, the gate symbol, the port dots
 * and the value, in that order. The gate routines work on the pixel box and take their proportions
 * from it, except for the curve of the OR sides. Line width, font and text position are canvas
 * state that each step sets for itself; they are not restored at the end, so a caller that needs
 * its own settings must set them again.
 */
#include "drawing/symbols.h"

#include <cmath>
#include <string>

#include "drawing/geometry.h"

namespace logikon {

namespace {

constexpr Rgb BLACK = rgb(0, 0, 0);
constexpr double LABEL_FONT_SIZE = 7;
constexpr double VALUE_FONT_SIZE = 8;
constexpr int STROKE_WIDTH = 1;
constexpr int PORT_DOT_WIDTH = 4;

// A gate of any size closes its sides long before this many passes (a box
// 100 000 pixels wide needs about 1 800); the bound only keeps a box of
// absurd size from stalling a redraw.
constexpr int MAX_SIDE_PASSES = 1000000;

// The box of an element in canvas pixels.
struct Box {
    // B is the canvas y of local y 0 and T that of local y 120, so H = B - T is positive when
    // world y runs up while canvas y runs down.
    double L, R, B, T, w, H, cx, cy;
};

void draw_not(Canvas& c, const Box& b, Rgb colour) {
    const double back = b.L + 0.25 * b.w;
    const double tip = b.L + 0.8 * b.w;
    c.Line(back, b.B, back, b.T, colour);
    c.Line(back, b.T, tip, b.cy, colour);
    c.Line(tip, b.cy, back, b.B, colour);
    c.Line(back, b.cy, b.L, b.cy, colour);
    // The bubble's centre lies one radius past the tip, so it touches the triangle and ends where
    // the output lead starts. With L = 0 and w = 100 the tip is at 80, the bubble spans 80 to 90
    // and the lead 90 to 100.
    c.Circle(tip + b.w / 20, b.cy, b.w / 20, colour);
    c.Line(tip + b.w / 10, b.cy, b.R, b.cy, colour);
}

void draw_and_family(Canvas& c, const Box& b, ElementKind kind, CANVAS_POINT in1, CANVAS_POINT in2, Rgb colour) {
    const double d = 0.1 * b.H;
    const double a = b.L + 0.6 * b.w + d;
    // Half the height less the inset d, so the arc ends exactly on the two horizontal sides at T +
    // d and B - d.
    const double rho = b.H / 2 - d;
    const double back = b.L + 0.25 * b.w;
    c.Line(back, b.B - d, back, b.T + d, colour);
    c.Line(back, b.T + d, a, b.T + d, colour);
    c.Line(back, b.B - d, a, b.B - d, colour);
    // The right half of the circle, bottom through 3 o'clock to top; the
    // angles are single-precision values.
    c.Circle(a, b.cy, rho, colour, static_cast<float>(9.42477 / 2), static_cast<float>(3.14159 / 2));
    c.Line(in1.x, in1.y, back, in1.y, colour);
    c.Line(in2.x, in2.y, back, in2.y, colour);
    if (kind == ElementKind::and_gate) {
        c.Line(a + rho, b.cy, b.R, b.cy, colour);
    } else {
        // The centre equals a + rho + w / 20, so the bubble touches the arc from outside. With L =
        // 0, w = 120 and H = 80 the arc's tip is at 112, the centre at 118 and the radius 6.
        c.Circle(b.L + 0.65 * b.w + d + rho, b.cy, b.w / 20, colour);
    }
}

// The two curved sides of the OR family: parabolas opening to the left from
// the tip, fixed in pixels, closed on the back arc's ends once they reach it.
void draw_or_sides(Canvas& c, double tip, double cy, double back_x, double sy, Rgb colour) {
    double prev_x = tip;
    double prev_lower = cy;
    double prev_upper = cy;
    double t = 0;
    for (int pass = 0; t <= 2 * sy && pass < MAX_SIDE_PASSES; ++pass) {
        // t is the distance in pixels from the centre line, and both sides share one x. At t = 3
        // the curve is 0.9 + 0.3 = 1.2 pixels left of the tip.
        const double x = tip - 0.1 * t * t - 0.1 * t;
        const double lower = cy + t;
        const double upper = cy - t;
        // The first pass only stores the tip, since a segment needs two points.
        if (t > 0) {
            // The last segment goes to the arc's end instead of the computed point, which may lie
            // beyond it.
            if (x <= back_x) {
                c.Line(prev_x, prev_lower, back_x, cy + sy, colour);
                c.Line(prev_x, prev_upper, back_x, cy - sy, colour);
                break;
            }
            c.Line(x, lower, prev_x, prev_lower, colour);
            c.Line(x, upper, prev_x, prev_upper, colour);
        }
        prev_x = x;
        prev_lower = lower;
        prev_upper = upper;
        t += 0.3;
    }
}

void draw_or_family(Canvas& c, const Box& b, ElementKind kind, CANVAS_POINT in1, CANVAS_POINT in2, Rgb colour) {
    const double phi = 1.256636 / 2;
    // About 0.65 radians below 3 o'clock. Because start is greater than end, the arc passes
    // through angle 0 and bulges to the right.
    const double start = 6.28318 - 2 * 0.52 * phi;
    const double end = phi;
    const double r = std::abs(b.w) / 3;
    const double centre_x = in1.x - 0.1 * (b.w / 2);
    // Offsets from the arc's centre to its lower end, used mirrored for the upper side too. For w
    // = 120, r is 40, sx about 31.8 and sy about 24.3.
    const double sx = r * std::abs(std::cos(start));
    const double sy = r * std::abs(std::sin(start));
    const double back_x = centre_x + sx;
    const double tip = b.L + 0.9 * b.w;
    const bool bubble = kind == ElementKind::xnor_gate || kind == ElementKind::nor_gate;
    // The bubble takes up the last tenth of the box, from 0.9 w to w, so with it the output lead
    // shrinks to a point at the right edge.
    const double shift = bubble ? b.w / 10 : 0;

    c.Circle(centre_x, b.cy, r, colour, start, end);
    c.Line(in1.x, in1.y, in1.x + sx, in1.y, colour);
    c.Line(in2.x, in2.y, in2.x + sx, in2.y, colour);
    c.Line(tip + shift, b.cy, b.R, b.cy, colour);
    draw_or_sides(c, tip, b.cy, back_x, sy, colour);
    if (kind == ElementKind::xor_gate || kind == ElementKind::xnor_gate) {
        // The second arc of the exclusive gates: the same radius, moved left by a tenth of the
        // width and lengthened by 9 degrees at each end.
        c.Circle(centre_x - b.w / 10, b.cy, r, colour, start - 3.14159 / 20, end + 3.14159 / 20);
    }
    if (bubble) c.Circle(tip + b.w / 20, b.cy, b.w / 20, colour);
}

}  // namespace

// The shape is symmetric about cy, so the sign of h does not matter; draw_element passes T - B,
// which is negative when B lies lower on the screen. With cx = 50 and w = 100 the left edge is at
// 10, the shoulder at 75 and the point at 100.
void draw_variable_tag(Canvas& canvas, double cx, double cy, double w, double h, Rgb colour) {
    const double left = cx - 0.4 * w;
    const double shoulder = cx + 0.25 * w;
    const double point = cx + 0.5 * w;
    canvas.Line(left, cy - 0.4 * h, left, cy + 0.4 * h, colour);
    canvas.Line(left, cy + 0.4 * h, shoulder, cy + 0.4 * h, colour);
    canvas.Line(left, cy - 0.4 * h, shoulder, cy - 0.4 * h, colour);
    canvas.Line(shoulder, cy + 0.4 * h, point, cy, colour);
    canvas.Line(shoulder, cy - 0.4 * h, point, cy, colour);
}

void draw_element(Canvas& canvas, WORLD_POINT extent, ElementKind kind, WORLD_POINT pos, Rgb colour, int16_t number,
                  int16_t value) {
    std::string label = kind_name(kind);
    // Number 0 means unnumbered and leaves the bare kind name.
    if (number != 0) label += std::to_string(number);

    canvas.SetDrawWidth(STROKE_WIDTH);
    const CANVAS_POINT p0 = world_to_canvas({0, 0}, canvas, extent, pos);
    const CANVAS_POINT p1 = world_to_canvas({120, 120}, canvas, extent, pos);
    Box b;
    b.L = p0.x;
    b.R = p1.x;
    b.w = b.R - b.L;
    b.B = p0.y;
    b.T = p1.y;
    b.H = b.B - b.T;
    b.cx = (b.L + b.R) / 2;
    b.cy = (b.B + b.T) / 2;
    const PORT_LAYOUT ports = port_layout(kind);
    const CANVAS_POINT in1 = world_to_canvas(ports.in[0], canvas, extent, pos);
    const CANVAS_POINT in2 = world_to_canvas(ports.in[1], canvas, extent, pos);
    const CANVAS_POINT out = world_to_canvas(ports.out, canvas, extent, pos);

    // The font must be set before the label is measured, as the extents depend on it and centre
    // the text below.
    canvas.SetFontBold(false);
    canvas.SetFontSize(LABEL_FONT_SIZE);
    const double tw = canvas.TextWidth(label);
    const double th = canvas.TextHeight(label);

    const ElementClass cls = element_class(kind);
    if (cls == ElementClass::variable) {
        draw_variable_tag(canvas, b.cx, b.cy, b.w, b.T - b.B, colour);
    } else if (cls == ElementClass::output) {
        canvas.Line(b.L, b.B, b.R, b.T, colour, true);
    }

    // The label takes the canvas's fore colour, not the element's.
    const double offset = canvas.TextWidth(kind_info(kind).label_pad) - canvas.TextWidth(" ");
    // Print starts at the top-left corner, hence half the extent is taken off. A label_pad as wide
    // as one space gives offset 0; a wider one moves the label right.
    canvas.SetCurrentX(b.cx - tw / 2 + offset);
    canvas.SetCurrentY(b.cy - th / 2);
    canvas.Print(label);

    // Each gate's symbol routine, over its label; the variables' and the
    // output's outlines are drawn under it above.
    switch (kind) {
        case ElementKind::not_gate:
            draw_not(canvas, b, colour);
            break;
        case ElementKind::and_gate:
        case ElementKind::nand_gate:
            draw_and_family(canvas, b, kind, in1, in2, colour);
            break;
        case ElementKind::or_gate:
        case ElementKind::xor_gate:
        case ElementKind::xnor_gate:
        case ElementKind::nor_gate:
            draw_or_family(canvas, b, kind, in1, in2, colour);
            break;
        case ElementKind::x:
        case ElementKind::y:
        case ElementKind::z:
        case ElementKind::w:
        case ElementKind::out:
        case ElementKind::none:
            break;
    }

    // The value label stands by the port dotted last: the output, or the
    // input of an element that has no output.
    canvas.SetDrawWidth(PORT_DOT_WIDTH);
    CANVAS_POINT anchor = out;
    for (int j = 0; j < ports.inputs; ++j) {
        const CANVAS_POINT in = world_to_canvas(ports.in[j], canvas, extent, pos);
        canvas.PSet(in.x, in.y, INPUT_PORT_COLOUR);
        anchor = in;
    }
    if (ports.has_out) {
        canvas.PSet(out.x, out.y, OUTPUT_PORT_COLOUR);
        anchor = out;
    }

    // Any other negative value draws no value label.
    if (value >= 0 || value == VALUE_UNKNOWN) {
        const std::string text = value == VALUE_UNKNOWN ? std::string("?") : std::to_string(value);
        canvas.SetFontBold(true);
        canvas.SetFontSize(VALUE_FONT_SIZE);
        // Values above 1 match none of these tests and print in the current fore colour.
        if (value == 0) canvas.SetForeColor(VALUE_0_COLOUR);
        if (value == 1) canvas.SetForeColor(VALUE_1_COLOUR);
        if (value == VALUE_UNKNOWN) canvas.SetForeColor(VALUE_UNKNOWN_COLOUR);
        canvas.SetCurrentX(anchor.x - 2 * canvas.TextWidth(" "));
        // Measured in the bold value font set above. With a text height of 10 and a port at y 100,
        // the text runs from 83 to 93 and so clears the port dot.
        canvas.SetCurrentY(anchor.y - 1.7 * canvas.TextHeight(" "));
        canvas.Print(text);
        // Labels print in the fore colour, so without this the next element's label would take the
        // value's colour. It becomes black whatever it was before.
        canvas.SetForeColor(BLACK);
        canvas.SetFontBold(false);
        canvas.SetFontSize(LABEL_FONT_SIZE);
    }
}

}  // namespace logikon
