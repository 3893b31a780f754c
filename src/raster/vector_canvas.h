// Canvas that draws every call with QPainter on whatever device the painter
// is open on (an SVG generator, a PDF writer, a printer, a picture): lines
// and arcs become vector paths and Print becomes real text, so the picture
// scales and its labels can be selected and searched.
//
// The canvas is width x height canvas pixels; the painter's transform at
// construction maps them onto the device (identity: one device unit per
// canvas pixel), and the canvas clips to that rectangle. Fonts are sized for
// 96 dots per inch of canvas pixels whatever the device's resolution, and the
// text metrics that the drawing routines place things by are the raster
// canvas's (taken on a 96-dpi image), so both canvases lay a picture out
// alike.
//
// Nothing is kept or taken back: drawing with persistent mode off lands on
// the device too, and Cls paints the whole canvas white over what was drawn
// before. State at start is the raster canvas's: line width 1, solid, fore
// colour black, SERIF_FACE regular at 6.75 points, text position (0, 0).
#pragma once

#include <memory>
#include <string>

#include "raster/canvas_settings.h"

class QPainter;

namespace logikon {

class VectorCanvas : public SettingsCanvas {
public:
    // painter must be active and outlive the canvas; its state is saved here
    // and restored when the canvas goes.
    VectorCanvas(QPainter& painter, int width, int height);
    ~VectorCanvas() override;
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;

    // Font family of all later text (SERIF_FACE at start).
    void set_font_face(const std::string& family);

    void Line(double x1, double y1, double x2, double y2) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour, bool box = false) override;
    void Circle(double cx, double cy, double r, Rgb colour) override;
    void Circle(double cx, double cy, double r, Rgb colour, double start, double end) override;
    void PSet(double x, double y, Rgb colour) override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    void Cls() override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;

private:
    void font_changed() override;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace logikon
