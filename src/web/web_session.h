// The page's one session: the window over the circuit, each event run
// first on a scratch copy to learn the questions it asks, and what the page
// shows after every event as one JSON text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "web/web_window.h"

namespace logikon {

// A canvas that draws nothing, of a given size: the scratch runs draw on it.
class NullCanvas : public Canvas {
public:
    void set_size(double width, double height) {
        width_ = width;
        height_ = height;
    }
    void Line(double, double, double, double) override {}
    void Line(double, double, double, double, Rgb, bool) override {}
    void Circle(double, double, double, Rgb) override {}
    void Circle(double, double, double, Rgb, double, double) override {}
    void PSet(double, double, Rgb) override {}
    void SetDrawWidth(int width) override { draw_width_ = width; }
    int DrawWidth() const override { return draw_width_; }
    void SetDrawStyle(int style) override { draw_style_ = style; }
    int DrawStyle() const override { return draw_style_; }
    void SetForeColor(Rgb colour) override { fore_colour_ = colour; }
    Rgb ForeColor() const override { return fore_colour_; }
    void SetFontBold(bool bold) override { bold_ = bold; }
    bool FontBold() const override { return bold_; }
    void SetFontSize(double points) override { font_size_ = points; }
    double FontSize() const override { return font_size_; }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void Print(const std::string&) override {}
    double TextWidth(const std::string&) const override { return 0; }
    double TextHeight(const std::string&) const override { return 0; }
    void Cls() override {}
    void SetAutoRedraw(bool on) override { auto_redraw_ = on; }
    bool AutoRedraw() const override { return auto_redraw_; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }

private:
    double width_ = 1;
    double height_ = 1;
    int draw_width_ = 1;
    int draw_style_ = DRAW_STYLE_SOLID;
    Rgb fore_colour_ = 0;
    bool bold_ = false;
    double font_size_ = 6.75;
    double x_ = 0;
    double y_ = 0;
    bool auto_redraw_ = false;
};

class WebSession {
public:
    // canvas: the page's main canvas, which the session never owns; still:
    // where it keeps a pointer move's still parts (null: none).
    explicit WebSession(Canvas& canvas, StillPicture* still = nullptr);

    // The canvas's size changed (canvas pixels): the scene is drawn afresh.
    void resize();

    // Runs an event on the window once every question it asks is answered:
    // true when it ran, false when a question waits (pending()).
    using Event = std::function<void(WebWindow&)>;
    bool run(Event event);
    // Runs an event that asks nothing (a pointer move) straight away.
    void run_direct(const Event& event);
    // The answer to the pending question; the event runs, or asks its next.
    bool reply(const WebReply& reply);
    // The pending question is dropped with the event that asked it.
    void drop_pending();
    bool pending() const { return static_cast<bool>(pending_event_); }

    // A fresh folder of the session's file system for a file the page hands
    // in or a save writes, "/<root>/<n>".
    std::string fresh_folder(const std::string& root);

    WebWindow& window() { return *window_; }
    const WebWindow& window() const { return *window_; }

    // What the page shows now, as JSON: the messages since the last report,
    // the pending question, the result box, the file, the modes, the
    // switches, the undo and redo items, the truth table and the file saved
    // since the last report.
    std::string report();

    // The elements on the canvas as JSON, in slot order: slot, label (AND1,
    // X) and the canvas point of each port (in 1, in 2, out; null where the
    // kind has none), so that a page or a test can point at them.
    std::string elements() const;

private:
    bool continue_event();

    Canvas& canvas_;
    NullCanvas scratch_canvas_;
    std::unique_ptr<WebWindow> window_;
    Event pending_event_;
    std::vector<WebReply> replies_;
    std::optional<WebQuestion> question_;
    std::vector<WebMessage> messages_;
    int folders_ = 0;
};

}  // namespace logikon
