// Canvas on a persistent QImage, with a transient layer for drawing done
// while persistent mode is off. Widgets paint it in paintEvent; the command
// line renderer saves it.
//
// Layers. With persistent mode on, drawing lands in the persistent image, and
// the first drawing (or Cls) drops the transient layer, as a repaint from the
// kept image would. With it off, drawing lands in the transient layer, shown
// over the persistent image but never kept.
//
// Cls. With persistent mode on it erases the persistent image to white and
// drops the transient layer. With it off it erases what is shown: the
// transient layer is dropped and the persistent image is hidden (shown as
// white) while the image itself is kept; the next drawing or Cls in
// persistent mode shows it again.
//
// State at start: persistent mode off, line width 1, solid, fore colour
// black, SERIF_FACE regular at 6.75 points (the main canvas's font), text
// position (0, 0). Fonts are sized for 96 dots per inch. Print moves the
// text position to the start of the next line (x 0, y down by TextHeight).
//
// Coordinates may lie anywhere: what falls outside the image is clipped, and
// a call with a coordinate that is not finite draws nothing.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <experimental/propagate_const>
#include <functional>
#include <memory>
#include <string>

#include "raster/canvas_settings.h"

class QPainter;

namespace logikon {

// Font family names that carry Greek: labels and values use the serif face
// (the face asked for as "MS Serif"), other texts the sans face.
inline constexpr const char* SERIF_FACE = "DejaVu Serif";
inline constexpr const char* SANS_FACE = "DejaVu Sans";

class ImageCanvas : public SettingsCanvas {
public:
    // A white canvas of width x height pixels (each at least 1).
    ImageCanvas(int width, int height);
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // New size; the content is cleared.
    void resize(int width, int height);
    // Device pixels per canvas pixel (1 at start; not positive counts as 1):
    // the images hold width x height canvas pixels at ratio times that many
    // device pixels each way and say so (QImage::devicePixelRatio), so that
    // a painter at that ratio shows them pixel for pixel. Every figure, the
    // text metrics included, stays in canvas pixels; lines are ratio device
    // pixels wide per canvas pixel of width, crisp, and text is drawn at the
    // device's resolution. At a ratio other than 1 the default way draws
    // lines and text by QPainter and replays shapes in device pixels. A new
    // ratio clears the content.
    void set_device_pixel_ratio(double ratio);
    double device_pixel_ratio() const;
    // The kept image (persistent mode's drawing). The reference stays valid
    // until the next call on the canvas. Not const, nor are the two below:
    // handing the pictures out ends the painters and writes the lines still
    // listed into the kept image.
    const QImage& persistent_image();
    // What is shown: the persistent image (or white while a Cls in transient
    // mode hides it) with the transient layer over it.
    QImage composed_image();
    // Paints what composed_image() holds at (0, 0) of the painter.
    void paint(QPainter& painter);
    // The same pixels, inside the region alone.
    void paint(QPainter& painter, const QRegion& region);
    // Called after something visible changed: once for the first change
    // after the last paint() (or the start), since the widget's update()
    // that it triggers covers every later change until the widget paints.
    void set_changed_callback(std::function<void()> callback);
    // What changed since the last paint() needs none (a widget found the
    // picture it shows unchanged): the next change calls the callback again.
    void changes_seen();

    // Where the shown picture changed since the last call: all of it after
    // a Cls, a resize or drawing outside frames over the still picture (see
    // raster/live_scene.h); in such frames, the tiles that were put back or
    // drawn on (as their bounds, where they fill two thirds of them).
    QRegion changed_region();

    // How many times a Cls in persistent mode erased the kept image: the
    // canvas's full draws, for tests and benchmarks to count.
    uint64_t clears() const;

    // Font family of all later text (SERIF_FACE at start).
    void set_font_face(const std::string& family);
    // Off (the default): thin solid lines are written straight into the
    // image, other shapes are drawn once by QPainter and replayed from a
    // cache, and text layout and widths are reused. On: every call is one
    // QPainter call and nothing drawn or measured is cached; the pen, the
    // font and its metrics are kept between calls as in the default way.
    // Both draw the same picture; the plain way stays for comparison.
    void set_plain_drawing(bool plain);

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
    // The live scene's frames over the still picture reach the private
    // part through it alone.
    friend class CanvasFrames;
    void font_changed() override;
    struct Impl;
    // Const functions see a const Impl.
    std::experimental::propagate_const<std::unique_ptr<Impl>> impl_;
};

}  // namespace logikon
