// Canvas on a persistent QImage, with a transient layer for drawing done
// while persistent mode is off. Widgets paint it in paintEvent; the command
// line renderer saves it.
#pragma once

#include <QImage>
#include <functional>

#include "drawing/canvas.h"

class QPainter;

namespace logikon {

// Font family names that carry Greek: labels and values use the serif face
// (the older program's "MS Serif"), other texts the sans face.
inline constexpr const char* SERIF_FACE = "DejaVu Serif";
inline constexpr const char* SANS_FACE = "DejaVu Sans";

class ImageCanvas : public Canvas {
public:
    // A white canvas of width x height pixels (each at least 1).
    ImageCanvas(int width, int height);
    ~ImageCanvas() override;

    // New size; the content is cleared.
    void resize(int width, int height);
    // The kept image (persistent mode's drawing).
    const QImage& persistent_image() const;
    // The persistent image with the transient layer over it.
    QImage composed_image() const;
    // Paints persistent image and transient layer at (0, 0) of the painter.
    void paint(QPainter& painter) const;
    // Called after anything visible changed (a widget calls update()).
    void set_changed_callback(std::function<void()> callback);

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
    struct Impl;
    Impl* impl_;
};

}  // namespace logikon
