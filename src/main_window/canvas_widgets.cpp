/*
 * Shows ImageCanvas pictures on screen and passes focus, mouse and key events to std::function
 * callbacks, which may be left unset because each is tested before its call. In CanvasWidget a
 * change of the canvas queues one present_change(), which asks Qt to repaint, and paintEvent()
 * then copies the picture and draws the focus frame on top. PaletteWidget repaints at once and
 * turns keys and clicks into tool choices, while HintImage shifts its pointer positions into the
 * canvas beneath.
 */
#include "main_window/canvas_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "main_window/key_codes.h"

namespace logikon {

CanvasWidget::CanvasWidget(ImageCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before paintEvent(), so the canvas has to cover every
    // pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.set_changed_callback([this] { canvas_changed(); });
}

void CanvasWidget::canvas_changed() {
    // Many changes in one drawing share one queued call: ten lines drawn in a row post one event,
    // which runs when control is back in the event loop.
    if (present_queued_) return;
    present_queued_ = true;
    QMetaObject::invokeMethod(this, &CanvasWidget::present_change, Qt::QueuedConnection);
}

void CanvasWidget::present_change() {
    // Cleared first, so that a change reported from here on queues a call of its own.
    present_queued_ = false;
    const QRegion changed = canvas_.changed_region();
    // The region is in canvas pixels, as update() takes it; a canvas at
    // another ratio than the widget's (until it is laid out again) is
    // repainted whole.
    if (devicePixelRatioF() != canvas_.device_pixel_ratio()) {
        update();
    } else if (!changed.isEmpty()) {
        update(changed);
    }
    canvas_.changes_seen();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    canvas_.paint(painter, event->region());
    if (focus_frame_.isEmpty()) return;
    // Two contrasting dashes, so that the frame shows on white and on ink.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    QPen pen(QColor(0, 0, 0), 2, Qt::SolidLine);
    painter.setPen(pen);
    painter.drawRect(focus_frame_);
    // The yellow dashes lie on the same rect as the solid black line, which shows through their
    // gaps.
    pen.setColor(QColor(255, 200, 0));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawRect(focus_frame_);
}

void CanvasWidget::set_focus_frame(const QRectF& frame) {
    if (frame == focus_frame_) return;
    // The old frame and the new one are repainted, with the pen's width.
    const QRect old_area = focus_frame_.toAlignedRect().adjusted(-3, -3, 3, 3);
    focus_frame_ = frame;
    if (!old_area.isEmpty()) update(old_area);
    // The pen is 2 wide and reaches 1 pixel past the edge, which the margin of 3 covers: a frame
    // at 10,10 of 20 by 20 repaints 7,7 of 26 by 26.
    if (!frame.isEmpty()) update(frame.toAlignedRect().adjusted(-3, -3, 3, 3));
}

void CanvasWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus given by a click or by setFocus() with another reason, as after a tool is chosen,
    // counts as not by key.
    const bool by_key = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (on_focus) on_focus(true, by_key);
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (on_focus) on_focus(false, false);
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    // lay_out() may have sized the canvas already; resizing it again would clear the picture for
    // nothing.
    if (canvas_.ScaleWidth() == width() && canvas_.ScaleHeight() == height()) return;
    // A widget of width or height 0 still gets a canvas of at least 1 by 1.
    canvas_.resize(std::max(1, width()), std::max(1, height()));
    if (on_resized) on_resized();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const int button = mouse_button_code(event->button());
    // Other buttons give 0 and are dropped. The base handler is not called, so the event stays
    // accepted and does not reach the background as a second press.
    if (button == 0 || !on_press) return;
    on_press(button, shift_state(event->modifiers()), event->position().x(), event->position().y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    if (on_move) on_move(event->position().x(), event->position().y());
}

// Qt keeps sending the mouse to the widget that took the press, so a release may carry positions
// below 0 or past the size.
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int button = mouse_button_code(event->button());
    if (button == 0 || !on_release) return;
    on_release(button, shift_state(event->modifiers()), event->position().x(), event->position().y());
}

void CanvasWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (on_leave) on_leave();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    const int code = virtual_key_code(*event);
    if (code == 0) {
        // The base handler ignores the key, which lets the parent widgets have it. Keys with a
        // code stop here even when on_key is unset.
        QWidget::keyPressEvent(event);
        return;
    }
    if (on_key) on_key(code, shift_state(event->modifiers()));
}

PaletteWidget::PaletteWidget(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab alone gives the focus; a click chooses the tool without taking it.
    setFocusPolicy(Qt::TabFocus);
    canvas_.set_changed_callback([this] { update(); });
}

// Only sizes the canvas; the caller draws the picture afterwards, as MainWindow does after each
// layout.
void PaletteWidget::place(const QRect& rect) {
    setGeometry(rect);
    canvas_.set_device_pixel_ratio(devicePixelRatioF());
    canvas_.resize(std::max(1, rect.width()), std::max(1, rect.height()));
}

void PaletteWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    canvas_.paint(painter);
    if (!hasFocus()) return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 2));
    // The inset of 3 keeps the 2-wide pen inside the widget and clear of the tool frame that
    // MainWindow draws along the canvas's edge.
    painter.drawRect(rect().adjusted(3, 3, -3, -3));
    painter.setPen(QPen(QColor(255, 200, 0), 2, Qt::DashLine));
    painter.drawRect(rect().adjusted(3, 3, -3, -3));
}

void PaletteWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (on_click) on_click();
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            if (on_arrow) on_arrow(1);
            return;
        case Qt::Key_Up:
        case Qt::Key_Left:
            if (on_arrow) on_arrow(-1);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PaletteWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PaletteWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PaletteWidget::mousePressEvent(QMouseEvent* event) {
    // A press of another button while the left one is down also clears the flag, which cancels the
    // click.
    pressed_ = event->button() == Qt::LeftButton;
}

void PaletteWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the picture before letting go chooses nothing.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && on_click) on_click();
}

HintImage::HintImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

QPointF HintImage::on_canvas(const QMouseEvent& event) const {
    // The event counts from the image's corner and pos() is that corner in the parent, so the
    // parent must be the canvas widget: an image at 40,60 pressed at 5,7 gives 45,67.
    return event.position() + QPointF(pos());
}

void HintImage::mousePressEvent(QMouseEvent* event) {
    // Recorded before the early return, so that a button without a code counts as held too.
    held_ = event->buttons();
    const int button = mouse_button_code(event->button());
    if (button == 0 || !on_press) return;
    const QPointF at = on_canvas(*event);
    on_press(button, shift_state(event->modifiers()), at.x(), at.y());
}

void HintImage::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = on_canvas(*event);
    if (on_move) on_move(at.x(), at.y());
}

void HintImage::mouseReleaseEvent(QMouseEvent* event) {
    // buttons() no longer has the released button, but keeps others still down. It is stored
    // before on_release runs, because MainWindow's handler asks holds_button() there to decide
    // whether a postponed hide can happen.
    held_ = event->buttons();
    const int button = mouse_button_code(event->button());
    if (button == 0 || !on_release) return;
    const QPointF at = on_canvas(*event);
    on_release(button, shift_state(event->modifiers()), at.x(), at.y());
}

BackgroundWidget::BackgroundWidget(QWidget* parent) : QWidget(parent) {}

void BackgroundWidget::mousePressEvent(QMouseEvent*) {
    if (on_press) on_press();
}

}  // namespace logikon
