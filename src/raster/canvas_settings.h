// The settings a canvas keeps between calls (line width and style, fore
// colour, font weight and size, text position, persistent mode) and the part
// of a canvas that sets and reads them. A canvas keeps its settings in its
// own private part, which derives from CanvasState, and names them once.
#pragma once

#include "drawing/canvas.h"
#include "drawing/recorded_drawing.h"

namespace logikon {

// The main canvas's font size at start.
inline constexpr double FONT_SIZE_AT_START = 6.75;

// What a canvas keeps between calls: the settings drawing calls depend on,
// and persistent mode.
struct CanvasState : CanvasSettings {
    bool auto_redraw = false;
    CanvasState() { font_size = FONT_SIZE_AT_START; }
};

class SettingsCanvas : public Canvas {
public:
    void SetDrawWidth(int width) override { settings_->draw_width = width; }
    int DrawWidth() const override { return settings_->draw_width; }
    void SetDrawStyle(int style) override { settings_->draw_style = style; }
    int DrawStyle() const override { return settings_->draw_style; }
    void SetForeColor(Rgb colour) override { settings_->fore_colour = colour; }
    Rgb ForeColor() const override { return settings_->fore_colour; }
    void SetFontBold(bool bold) override {
        if (bold == settings_->font_bold) return;
        settings_->font_bold = bold;
        font_changed();
    }
    bool FontBold() const override { return settings_->font_bold; }
    void SetFontSize(double points) override {
        if (points == settings_->font_size) return;
        settings_->font_size = points;
        font_changed();
    }
    double FontSize() const override { return settings_->font_size; }
    void SetCurrentX(double x) override { settings_->current_x = x; }
    void SetCurrentY(double y) override { settings_->current_y = y; }
    double CurrentX() const override { return settings_->current_x; }
    double CurrentY() const override { return settings_->current_y; }
    void SetAutoRedraw(bool on) override { settings_->auto_redraw = on; }
    bool AutoRedraw() const override { return settings_->auto_redraw; }

protected:
    // Called once, from the canvas's constructor.
    void keep_settings_in(CanvasState& settings) { settings_ = &settings; }
    // The font weight or size changed: the font in use is no longer it.
    virtual void font_changed() = 0;

private:
    CanvasState* settings_ = nullptr;
};

}  // namespace logikon
