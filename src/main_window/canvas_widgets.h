// The widgets of the main window that show an ImageCanvas or take clicks for
// it: the canvas Pic, the palette pictures, the hint image and the window's
// background. Each turns Qt's events into the handlers' own codes (button 1
// left, 2 right; shift bits Shift 1, Ctrl 2, Alt 4; canvas pixels as doubles;
// virtual-key codes) and hands them to the callbacks the window sets.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "main_window/canvas_accessible.h"
#include "raster/image_canvas.h"

namespace logikon {

using PointerHandler = std::function<void(int button, int shift, double x, double y)>;

// The drawing canvas: paints the canvas it is given, keeps it the widget's
// size, cross-shaped pointer, tracks the pointer without a button held.
// A change of the canvas is presented once the drawing in hand is done (a
// queued call): the widget repaints the region that the canvas reports
// changed, so that a pointer move drawn over the still picture repaints
// and flushes the ghost, the band and the circles, not the whole canvas.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(ImageCanvas& canvas, QWidget* parent = nullptr);

    PointerHandler on_press;
    PointerHandler on_release;
    std::function<void(double x, double y)> on_move;
    std::function<void(int key_code, int shift)> on_key;
    // The pointer has left the canvas (not for one of its children).
    std::function<void()> on_leave;
    // The canvas was resized to a new widget size (and so was cleared).
    std::function<void()> on_resized;
    // The widget got (true) or lost the keyboard focus; by_key: through Tab
    // or Shift+Tab.
    std::function<void(bool in, bool by_key)> on_focus;

    // The keyboard cursor's frame, in widget pixels, drawn over the canvas
    // (never into it: pictures and exports do not show it); an empty rect
    // shows none.
    void set_focus_frame(const QRectF& frame);
    QRectF focus_frame() const { return focus_frame_; }

    ImageCanvas& canvas() { return canvas_; }

    // What the canvas's accessible objects read.
    CanvasAccessModel access;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void canvas_changed();
    void present_change();

    ImageCanvas& canvas_;
    bool present_queued_ = false;
    QRectF focus_frame_;
};

// A palette picture with a canvas of its own; a left click chooses its tool.
// Tab reaches it: Enter or Space chooses its tool as a click does, the
// arrows go to the next or the previous picture (on_arrow, +1 or -1).
class PaletteWidget : public QWidget {
    Q_OBJECT
public:
    explicit PaletteWidget(QWidget* parent = nullptr);

    std::function<void()> on_click;
    std::function<void(int step)> on_arrow;

    ImageCanvas& canvas() { return canvas_; }
    // Sets the geometry and sizes the canvas to it.
    void place(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ImageCanvas canvas_;
    bool pressed_ = false;
};

// The hint image over an input variable: draws nothing, shows its tooltip
// and takes presses. Every pointer move over it and every release of a
// press it took are handed on in the coordinates of the canvas beneath, so
// that the canvas follows the pointer across a variable as anywhere else.
class HintImage : public QWidget {
    Q_OBJECT
public:
    explicit HintImage(QWidget* parent = nullptr);

    // x, y: the pointer in the coordinates of the canvas beneath.
    PointerHandler on_press;
    PointerHandler on_release;
    std::function<void(double x, double y)> on_move;

    // A button pressed on the image is still down: the image holds Qt's
    // mouse grab, and hiding it now would drop the moves and the release.
    bool holds_button() const { return held_ != Qt::NoButton; }
    // Forgets a held button whose release will never come (a modal window
    // took it).
    void forget_button() { held_ = Qt::NoButton; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF on_canvas(const QMouseEvent& event) const;

    Qt::MouseButtons held_ = Qt::NoButton;
};

// The central widget that holds the controls; a press on its own
// background runs on_press.
class BackgroundWidget : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundWidget(QWidget* parent = nullptr);

    std::function<void()> on_press;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace logikon
