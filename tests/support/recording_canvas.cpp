/*
 * Turns canvas calls into a list of records that a test can inspect afterwards. The drawing
 * methods and setters go through record(), which copies the current drawing state into the new
 * entry, and a setter changes its member only after that. The query methods filter the list into
 * copies, so later drawing does not alter a result already taken. Text position is tracked
 * separately and reaches an entry only as the arguments of Print.
 */
#include "support/recording_canvas.h"

#include <utility>

namespace logikon {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte Greek letter
// counts once. The input is not validated.
std::size_t utf8_code_points(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

const char* canvas_op_name(CanvasOp op) {
    switch (op) {
        case CanvasOp::Line:
            return "Line";
        case CanvasOp::LineColour:
            return "LineColour";
        case CanvasOp::Box:
            return "Box";
        case CanvasOp::Circle:
            return "Circle";
        case CanvasOp::Arc:
            return "Arc";
        case CanvasOp::PSet:
            return "PSet";
        case CanvasOp::Print:
            return "Print";
        case CanvasOp::SetDrawWidth:
            return "SetDrawWidth";
        case CanvasOp::SetDrawStyle:
            return "SetDrawStyle";
        case CanvasOp::SetForeColor:
            return "SetForeColor";
        case CanvasOp::SetFontBold:
            return "SetFontBold";
        case CanvasOp::SetFontSize:
            return "SetFontSize";
        case CanvasOp::SetCurrentX:
            return "SetCurrentX";
        case CanvasOp::SetCurrentY:
            return "SetCurrentY";
        case CanvasOp::Cls:
            return "Cls";
        case CanvasOp::SetAutoRedraw:
            return "SetAutoRedraw";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new one lacks a name.
    return "?";
}

// A new drawing operation must be added here too, or drawing() will silently leave it out.
bool CanvasCall::draws() const {
    switch (op) {
        case CanvasOp::Line:
        case CanvasOp::LineColour:
        case CanvasOp::Box:
        case CanvasOp::Circle:
        case CanvasOp::Arc:
        case CanvasOp::PSet:
        case CanvasOp::Print:
            return true;
        default:
            return false;
    }
}

RecordingCanvas::RecordingCanvas(double width, double height) : width_(width), height_(height) {}

// Entries already recorded keep their arguments; nothing is rescaled.
void RecordingCanvas::set_size(double width, double height) {
    width_ = width;
    height_ = height;
}

std::vector<CanvasCall> RecordingCanvas::of(CanvasOp op) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : calls) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

std::vector<CanvasCall> RecordingCanvas::drawing() const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : calls) {
        if (c.draws()) out.push_back(c);
    }
    return out;
}

std::vector<CanvasCall> RecordingCanvas::segments() const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : calls) {
        if (c.op == CanvasOp::Line || c.op == CanvasOp::LineColour) out.push_back(c);
    }
    return out;
}

// Appends a call with a snapshot of the state members. The returned reference lets the caller fill
// in more, as Print does with its text, but it is good only until the list next grows or is
// cleared.
CanvasCall& RecordingCanvas::record(CanvasOp op, std::vector<double> args, Rgb colour) {
    CanvasCall c;
    c.op = op;
    c.args = std::move(args);
    c.colour = colour;
    c.draw_width = draw_width_;
    c.draw_style = draw_style_;
    c.fore_colour = fore_colour_;
    c.font_bold = font_bold_;
    c.font_size = font_size_;
    calls.push_back(std::move(c));
    return calls.back();
}

void RecordingCanvas::Line(double x1, double y1, double x2, double y2) {
    record(CanvasOp::Line, {x1, y1, x2, y2}, fore_colour_);
}

// The flag changes only the operation recorded: a box keeps its two corners as one entry instead
// of four lines. The passed colour leaves the fore colour as it was.
void RecordingCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour, bool box) {
    record(box ? CanvasOp::Box : CanvasOp::LineColour, {x1, y1, x2, y2}, colour);
}

void RecordingCanvas::Circle(double cx, double cy, double r, Rgb colour) {
    record(CanvasOp::Circle, {cx, cy, r}, colour);
}

// Recorded as Arc, so of(CanvasOp::Circle) finds full circles only; the angles are stored as
// given, without normalising.
void RecordingCanvas::Circle(double cx, double cy, double r, Rgb colour, double start, double end) {
    record(CanvasOp::Arc, {cx, cy, r, start, end}, colour);
}

void RecordingCanvas::PSet(double x, double y, Rgb colour) {
    record(CanvasOp::PSet, {x, y}, colour);
}

void RecordingCanvas::SetDrawWidth(int width) {
    // Recording comes first so that the entry shows the old width: going from 1 to 3 gives args
    // {3} with draw_width 1. The other setters follow the same order.
    record(CanvasOp::SetDrawWidth, {static_cast<double>(width)});
    draw_width_ = width;
}

void RecordingCanvas::SetDrawStyle(int style) {
    record(CanvasOp::SetDrawStyle, {static_cast<double>(style)});
    draw_style_ = style;
}

void RecordingCanvas::SetForeColor(Rgb colour) {
    // The new colour travels in the entry's colour field and the old one in fore_colour, since
    // args stays empty.
    record(CanvasOp::SetForeColor, {}, colour);
    fore_colour_ = colour;
}

void RecordingCanvas::SetFontBold(bool bold) {
    record(CanvasOp::SetFontBold, {bold ? 1.0 : 0.0});
    font_bold_ = bold;
}

void RecordingCanvas::SetFontSize(double points) {
    record(CanvasOp::SetFontSize, {points});
    font_size_ = points;
}

void RecordingCanvas::SetCurrentX(double x) {
    record(CanvasOp::SetCurrentX, {x});
    current_x_ = x;
}

void RecordingCanvas::SetCurrentY(double y) {
    record(CanvasOp::SetCurrentY, {y});
    current_y_ = y;
}

void RecordingCanvas::Print(const std::string& text) {
    // The position must be recorded before the lines below move it. At size 7, printing at (20,
    // 30) records those values and leaves the position at (0, 40).
    record(CanvasOp::Print, {current_x_, current_y_}, fore_colour_).text = text;
    current_x_ = 0;
    // Empty text still advances one line, because the height ignores the text.
    current_y_ += TextHeight(text);
}

double RecordingCanvas::TextWidth(const std::string& text) const {
    // Three characters at size 14 measure 5 * 3 * 14 / 7 = 30.
    return 5.0 * static_cast<double>(utf8_code_points(text)) * font_size_ / 7.0;
}

double RecordingCanvas::TextHeight(const std::string&) const {
    return 10.0 * font_size_ / 7.0;
}

// Earlier entries stay in the list, as do pen, colour and font; clear_calls() is what empties the
// list.
void RecordingCanvas::Cls() {
    record(CanvasOp::Cls, {});
    current_x_ = 0;
    current_y_ = 0;
}

void RecordingCanvas::SetAutoRedraw(bool on) {
    record(CanvasOp::SetAutoRedraw, {on ? 1.0 : 0.0});
    auto_redraw_ = on;
}

}  // namespace logikon
