// The drawing surface over an HTML canvas: every call goes to the page's
// canvas host (Module.canvasHost, web/src/canvas_host.ts), which draws it
// on the canvas's 2D context at the device pixel ratio, keeping the
// persistent image and the transient layer apart as the raster canvas does.
// The settings (line width and style, colour, font, text position,
// persistent mode) are kept here and passed with each call.
#pragma once

#include "drawing/canvas.h"
#include "drawing/recorded_drawing.h"
#include "web/web_window.h"

namespace logikon {

class HtmlCanvas : public Canvas, public StillPicture {
public:
    // id: the host's number for the canvas.
    explicit HtmlCanvas(int id);

    // Size in canvas pixels, as the page laid the canvas out.
    void set_size(double width, double height);

    void Line(double x1, double y1, double x2, double y2) override;
    void Line(double x1, double y1, double x2, double y2, Rgb colour, bool box = false) override;
    void Circle(double cx, double cy, double r, Rgb colour) override;
    void Circle(double cx, double cy, double r, Rgb colour, double start, double end) override;
    void PSet(double x, double y, Rgb colour) override;
    void SetDrawWidth(int width) override { settings_.draw_width = width; }
    int DrawWidth() const override { return settings_.draw_width; }
    void SetDrawStyle(int style) override { settings_.draw_style = style; }
    int DrawStyle() const override { return settings_.draw_style; }
    void SetForeColor(Rgb colour) override { settings_.fore_colour = colour; }
    Rgb ForeColor() const override { return settings_.fore_colour; }
    void SetFontBold(bool bold) override { settings_.font_bold = bold; }
    bool FontBold() const override { return settings_.font_bold; }
    void SetFontSize(double points) override { settings_.font_size = points; }
    double FontSize() const override { return settings_.font_size; }
    void SetCurrentX(double x) override { settings_.current_x = x; }
    void SetCurrentY(double y) override { settings_.current_y = y; }
    double CurrentX() const override { return settings_.current_x; }
    double CurrentY() const override { return settings_.current_y; }
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    void Cls() override;
    void SetAutoRedraw(bool on) override { auto_redraw_ = on; }
    bool AutoRedraw() const override { return auto_redraw_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

    void begin_capture() override;
    void end_capture() override;
    void put() override;

private:
    int id_;
    CanvasSettings settings_;
    bool auto_redraw_ = false;
    double width_ = 1;
    double height_ = 1;
};

}  // namespace logikon
