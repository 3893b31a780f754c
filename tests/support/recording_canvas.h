// A Canvas for tests: records every call with its arguments and keeps the
// state a real canvas keeps, with fixed text metrics.
//
// Text metrics, for a font of size s points:
//   TextWidth(t)  = 5 px * (number of UTF-8 code points of t) * s / 7
//   TextHeight(t) = 10 px * s / 7, whatever t holds (one line).
// So at size 7 a space is 5 px wide and a line 10 px high; at size 8 they are
// 40/7 and 80/7.
//
// Print draws at the current position and then moves it to the start of the
// next line: CurrentX = 0, CurrentY += TextHeight(text).
//
// Cls records itself and moves the position back to (0, 0).
//
// Starting state: ScaleWidth x ScaleHeight as constructed, draw width 1,
// solid style, fore colour black, font regular at FONT_SIZE_AT_START points,
// position (0, 0), persistent mode off.
#pragma once

#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace logikon {

enum class CanvasOp {
    Line,          // args x1 y1 x2 y2; colour = the fore colour used
    LineColour,    // args x1 y1 x2 y2; colour as passed
    Box,           // args x1 y1 x2 y2; colour as passed
    Circle,        // args cx cy r
    Arc,           // args cx cy r start end
    PSet,          // args x y
    Print,         // args x y (top-left corner); text; colour = fore colour
    SetDrawWidth,  // args width
    SetDrawStyle,  // args style
    SetForeColor,  // colour
    SetFontBold,   // args 0 or 1
    SetFontSize,   // args points
    SetCurrentX,   // args x
    SetCurrentY,   // args y
    Cls,
    SetAutoRedraw,  // args 0 or 1
};

// Name of an operation ("Line", "Arc", ...), for failure messages.
const char* canvas_op_name(CanvasOp op);

// One recorded call, with the canvas state that was in force when it ran
// (for setters: the state before the change).
struct CanvasCall {
    CanvasOp op;
    std::vector<double> args;
    Rgb colour = 0;
    std::string text;
    int draw_width = 1;
    int draw_style = DRAW_STYLE_SOLID;
    Rgb fore_colour = 0;
    bool font_bold = false;
    double font_size = 0;

    // Drawing calls: Line, LineColour, Box, Circle, Arc, PSet, Print.
    bool draws() const;
};

class RecordingCanvas : public Canvas {
public:
    static constexpr double FONT_SIZE_AT_START = 10;

    RecordingCanvas(double width = 1000, double height = 500);

    // Changes ScaleWidth and ScaleHeight (nothing is recorded).
    void set_size(double width, double height);

    std::vector<CanvasCall> calls;

    // The calls of one operation, in order.
    std::vector<CanvasCall> of(CanvasOp op) const;
    // Every drawing call, in order.
    std::vector<CanvasCall> drawing() const;
    // Line and LineColour calls (not boxes), in order.
    std::vector<CanvasCall> segments() const;
    void clear_calls() { calls.clear(); }

    void Line(double x1, double y1, double x2, double y2) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour, bool box = false) override;
    void Circle(double cx, double cy, double r, Rgb colour) override;
    void Circle(double cx, double cy, double r, Rgb colour, double start, double end) override;
    void PSet(double x, double y, Rgb colour) override;
    void SetDrawWidth(int width) override;
    int DrawWidth() const override { return draw_width_; }
    void SetDrawStyle(int style) override;
    int DrawStyle() const override { return draw_style_; }
    void SetForeColor(Rgb colour) override;
    Rgb ForeColor() const override { return fore_colour_; }
    void SetFontBold(bool bold) override;
    bool FontBold() const override { return font_bold_; }
    void SetFontSize(double points) override;
    double FontSize() const override { return font_size_; }
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double CurrentX() const override { return current_x_; }
    double CurrentY() const override { return current_y_; }
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    void Cls() override;
    void SetAutoRedraw(bool on) override;
    bool AutoRedraw() const override { return auto_redraw_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

private:
    CanvasCall& record(CanvasOp op, std::vector<double> args, Rgb colour = 0);

    double width_;
    double height_;
    int draw_width_ = 1;
    int draw_style_ = DRAW_STYLE_SOLID;
    Rgb fore_colour_ = 0;
    bool font_bold_ = false;
    double font_size_ = FONT_SIZE_AT_START;
    double current_x_ = 0;
    double current_y_ = 0;
    bool auto_redraw_ = false;
};

}  // namespace logikon
