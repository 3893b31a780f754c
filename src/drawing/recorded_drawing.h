// Canvas calls kept to be played again: a picture that stays (the grid and
// the circuit under a pointer that moves) drawn once, then drawn again in
// part, only where something moving was drawn beneath it. The calls are
// played again on the same kind of canvas; which pixels a call may set is
// known from its box, so that a replay skips every call outside the part
// wanted while the settings (line width, colours, font, text position) still
// go through in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace logikon {

// The settings of a canvas that drawing calls depend on.
struct CanvasSettings {
    int draw_width = 1;
    int draw_style = DRAW_STYLE_SOLID;
    Rgb fore_colour = 0;
    bool font_bold = false;
    double font_size = 0;
    double current_x = 0;
    double current_y = 0;

    bool operator==(const CanvasSettings&) const = default;
    static CanvasSettings of(const Canvas& canvas);
    void apply_to(Canvas& canvas) const;
};

// Canvas pixels from left to right and top to bottom, ends included; empty
// when left > right or top > bottom.
struct PixelBox {
    double left = 1;
    double top = 1;
    double right = 0;
    double bottom = 0;

    bool empty() const { return !(left <= right && top <= bottom); }
    bool meets(const PixelBox& o) const {
        return !empty() && !o.empty() && right >= o.left && left <= o.right && bottom >= o.top && top <= o.bottom;
    }
    void add(const PixelBox& o);
};

class RecordedDrawing {
public:
    void clear();
    // The box of every pixel that the drawing calls may set.
    PixelBox bounds() const { return bounds_; }
    // The calls played again on canvas: every setting in order, the drawing
    // calls only where their box meets within (an empty box: none); the text
    // position moves past a text skipped as its drawing would move it. The
    // canvas ends with the settings that the recording ended with.
    void replay(Canvas& canvas, const PixelBox& within) const;
    // The canvas has the values of the settings that the calls read before
    // setting them, as when they were recorded, and the calls held nothing
    // that a replay cannot repeat (Cls, a change of persistent mode): then
    // a replay draws what the recording drew.
    bool replays_on(const Canvas& canvas) const;

private:
    friend class DrawingRecorder;

    enum class Op : uint8_t { Line, LineIn, Box, Circle, Arc, Dot, Width, Style, Fore, Bold, Size, X, Y, Print };
    struct Call {
        double v[5];
        // The box, rounded outwards.
        float box[4];
        int32_t i;
        Rgb colour;
        Op op;
    };
    // Every CHUNK calls: where they may draw, and the settings after them.
    struct Chunk {
        PixelBox box;
        CanvasSettings after;
        // The settings set by the calls so far (bits of SET_*).
        unsigned set = 0;
    };
    static constexpr std::size_t CHUNK = 64;

    void add(const Call& call, const PixelBox& box);
    void end_chunk(const CanvasSettings& after, unsigned set);
    static void apply(Canvas& canvas, const CanvasSettings& s, unsigned set);
    void play(Canvas& canvas, const Call& call) const;

    std::vector<Call> calls_;
    std::vector<Chunk> chunks_;
    std::vector<std::string> texts_;
    PixelBox bounds_;
    CanvasSettings start_;
    // The settings read before they were set (bits of SET_*).
    unsigned inherited_ = 0;
    bool replayable_ = true;
};

// A canvas that hands every call on to a target canvas and records it. With
// draw false the drawing calls are recorded but not handed on (the settings
// are, and the target's text position moves as a Print moves it).
class DrawingRecorder : public Canvas {
public:
    DrawingRecorder(Canvas& target, RecordedDrawing& into, bool draw = true);
    ~DrawingRecorder() override;
    DrawingRecorder(const DrawingRecorder&) = delete;
    DrawingRecorder& operator=(const DrawingRecorder&) = delete;

    void Line(double x1, double y1, double x2, double y2) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour, bool box = false) override;
    void Circle(double cx, double cy, double r, Rgb colour) override;
    void Circle(double cx, double cy, double r, Rgb colour, double start, double end) override;
    void PSet(double x, double y, Rgb colour) override;
    void SetDrawWidth(int width) override;
    int DrawWidth() const override;
    void SetDrawStyle(int style) override;
    int DrawStyle() const override;
    void SetForeColor(Rgb colour) override;
    Rgb ForeColor() const override;
    void SetFontBold(bool bold) override;
    bool FontBold() const override;
    void SetFontSize(double points) override;
    double FontSize() const override;
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double CurrentX() const override;
    double CurrentY() const override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    void Cls() override;
    void SetAutoRedraw(bool on) override;
    bool AutoRedraw() const override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;

private:
    void uses(unsigned bits) const;
    void sets(unsigned bits);
    void record(RecordedDrawing::Op op, const double (&v)[5], int32_t i, Rgb colour, const PixelBox& box);
    // The box of a shape reaching reach pixels from (x, y) with the line width.
    PixelBox around(double x, double y, double reach) const;

    Canvas& target_;
    RecordedDrawing& into_;
    bool draw_;
    mutable unsigned set_ = 0;
};

}  // namespace logikon
