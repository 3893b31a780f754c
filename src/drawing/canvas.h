// The drawing surface every picture is drawn on: canvas pixels, origin at the
// top-left corner, y downwards. Line width, line style, fore colour and font
// are state that stays until changed.
#pragma once

#include <cstdint>
#include <string>

namespace logikon {

// 24-bit colour, red + 256 * green + 65536 * blue.
using Rgb = uint32_t;
constexpr Rgb rgb(int r, int g, int b) {
    return static_cast<Rgb>(r) + 256u * static_cast<Rgb>(g) + 65536u * static_cast<Rgb>(b);
}
constexpr int rgb_red(Rgb c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int rgb_green(Rgb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int rgb_blue(Rgb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr int DRAW_STYLE_SOLID = 0;
inline constexpr int DRAW_STYLE_DOT = 2;

class Canvas {
public:
    virtual ~Canvas() = default;

    // A segment in the fore colour.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // A segment in the colour; with box, the outline of the rectangle with the
    // two points as opposite corners (never filled).
    virtual void Line(double x1, double y1, double x2, double y2, Rgb colour, bool box = false) = 0;
    // A full circle of radius r pixels (a true circle in pixels).
    virtual void Circle(double cx, double cy, double r, Rgb colour) = 0;
    // An arc counter-clockwise on screen from start to end (radians from the
    // 3 o'clock direction), passing through angle 0 when start > end.
    virtual void Circle(double cx, double cy, double r, Rgb colour, double start, double end) = 0;
    // A dot as wide as the current line width.
    virtual void PSet(double x, double y, Rgb colour) = 0;

    virtual void SetDrawWidth(int width) = 0;
    virtual int DrawWidth() const = 0;
    // DRAW_STYLE_SOLID or DRAW_STYLE_DOT.
    virtual void SetDrawStyle(int style) = 0;
    virtual int DrawStyle() const = 0;
    virtual void SetForeColor(Rgb colour) = 0;
    virtual Rgb ForeColor() const = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual bool FontBold() const = 0;
    // Font size in points.
    virtual void SetFontSize(double points) = 0;
    virtual double FontSize() const = 0;

    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    // Draws UTF-8 text in the fore colour with its top-left corner at the
    // current position, then moves the position to the start of the next line.
    virtual void Print(const std::string& text) = 0;
    // Extent of UTF-8 text in pixels with the current font.
    virtual double TextWidth(const std::string& text) const = 0;
    virtual double TextHeight(const std::string& text) const = 0;

    // Erases the whole canvas to the background colour.
    virtual void Cls() = 0;
    // Persistent drawing: on, drawing lands in the kept image; off, it is
    // shown but not kept.
    virtual void SetAutoRedraw(bool on) = 0;
    virtual bool AutoRedraw() const = 0;

    // Drawable size in pixels, read afresh on every use.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
};

}  // namespace logikon
