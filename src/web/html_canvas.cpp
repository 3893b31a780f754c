/*
 * Turns the canvas calls into calls of a few JavaScript functions on the page's host, flattening
 * the overloads into plain numbers and flags. The current settings and the auto-redraw flag are
 * read at the moment of each call, so a change affects only what is drawn after it. Text measuring
 * goes to the host as well and returns its answer at once, which Print relies on to move the text
 * position.
 */
#include "web/html_canvas.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, logikon_host_line, (int id, double x1, double y1, double x2, double y2, int colour, int width, int style,
                                int persistent, int box), {
    Module.canvasHost.line(id, x1, y1, x2, y2, colour, width, style, persistent, box);
});
// With arc 0 the callers send start and end as 0 for a full circle; with arc 1 the two angles
// bound the part to draw.
EM_JS(void, logikon_host_circle, (int id, double cx, double cy, double r, int colour, int width, int style,
                                  int persistent, int arc, double start, double end), {
    Module.canvasHost.circle(id, cx, cy, r, colour, width, style, persistent, arc, start, end);
});
EM_JS(void, logikon_host_dot, (int id, double x, double y, int colour, int width, int persistent), {
    Module.canvasHost.dot(id, x, y, colour, width, persistent);
});
// The text arrives as an address in the engine's memory. UTF8ToString makes a JavaScript string of
// it, so the host holds nothing that ends with the C++ string.
EM_JS(void, logikon_host_text, (int id, const char* text, double x, double y, int colour, int bold, double size,
                                int persistent), {
    Module.canvasHost.text(id, UTF8ToString(text), x, y, colour, bold, size, persistent);
});
EM_JS(double, logikon_host_text_width, (int id, const char* text, int bold, double size), {
    return Module.canvasHost.textWidth(id, UTF8ToString(text), bold, size);
});
EM_JS(double, logikon_host_text_height, (int id, int bold, double size), {
    return Module.canvasHost.textHeight(id, bold, size);
});
EM_JS(void, logikon_host_cls, (int id, int persistent), {
    Module.canvasHost.cls(id, persistent);
});
EM_JS(void, logikon_host_still, (int id, int what), {
    Module.canvasHost.still(id, what);
});
// clang-format on

namespace logikon {

namespace {

// The main canvas's font size at start, in points.
constexpr double FONT_SIZE_AT_START = 6.75;

// Keeps the low 24 bits, so 0xFF123456 goes out as 0x123456 and the int is never negative.
int colour_of(Rgb colour) {
    return static_cast<int>(colour & 0xFFFFFFu);
}

}  // namespace

HtmlCanvas::HtmlCanvas(int id) : id_(id) {
    settings_.font_size = FONT_SIZE_AT_START;
}

void HtmlCanvas::set_size(double width, double height) {
    // Zero, negative and NaN sizes all fail the comparison and become 1, so ScaleWidth and
    // ScaleHeight never return less than 1. The size is only recorded here; the host is not told.
    width_ = width > 1 ? width : 1;
    height_ = height > 1 ? height : 1;
}

void HtmlCanvas::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, settings_.fore_colour, false);
}

void HtmlCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour, bool box) {
    logikon_host_line(id_, x1, y1, x2, y2, colour_of(colour), settings_.draw_width, settings_.draw_style,
                      auto_redraw_ ? 1 : 0, box ? 1 : 0);
}

void HtmlCanvas::Circle(double cx, double cy, double r, Rgb colour) {
    logikon_host_circle(id_, cx, cy, r, colour_of(colour), settings_.draw_width, settings_.draw_style,
                        auto_redraw_ ? 1 : 0, 0, 0, 0);
}

void HtmlCanvas::Circle(double cx, double cy, double r, Rgb colour, double start, double end) {
    logikon_host_circle(id_, cx, cy, r, colour_of(colour), settings_.draw_width, settings_.draw_style,
                        auto_redraw_ ? 1 : 0, 1, start, end);
}

void HtmlCanvas::PSet(double x, double y, Rgb colour) {
    logikon_host_dot(id_, x, y, colour_of(colour), settings_.draw_width, auto_redraw_ ? 1 : 0);
}

void HtmlCanvas::Print(const std::string& text) {
    // The starting point is saved because the position moves on before the text is sent. With a
    // text height of 12, printing at (40, 100) draws there and leaves the position at (0, 112).
    const double x = settings_.current_x;
    const double y = settings_.current_y;
    settings_.current_x = 0;
    settings_.current_y = y + TextHeight(text);
    // An empty text still ends its line: the position has moved, and only the call to the host is
    // spared.
    if (text.empty()) return;
    logikon_host_text(id_, text.c_str(), x, y, colour_of(settings_.fore_colour), settings_.font_bold ? 1 : 0,
                      settings_.font_size, auto_redraw_ ? 1 : 0);
}

double HtmlCanvas::TextWidth(const std::string& text) const {
    return logikon_host_text_width(id_, text.c_str(), settings_.font_bold ? 1 : 0, settings_.font_size);
}

// The height depends on the font alone, so a text with line breaks in it counts as one line, here
// and in the step Print takes.
double HtmlCanvas::TextHeight(const std::string& /*text*/) const {
    return logikon_host_text_height(id_, settings_.font_bold ? 1 : 0, settings_.font_size);
}

void HtmlCanvas::Cls() {
    // Only the flag is passed on; the text position and the other settings stay as they were.
    logikon_host_cls(id_, auto_redraw_ ? 1 : 0);
}

// What the host's still call does: 0 begin the capture, 1 end it, 2 put the picture.
void HtmlCanvas::begin_capture() {
    // Drawing calls made from here to end_capture are forwarded just as at other times, so it is
    // the order of the calls that marks off the captured part.
    logikon_host_still(id_, 0);
}

void HtmlCanvas::end_capture() {
    logikon_host_still(id_, 1);
}

void HtmlCanvas::put() {
    logikon_host_still(id_, 2);
}

}  // namespace logikon
