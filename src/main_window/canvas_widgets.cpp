#include "main_window/canvas_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "main_window/key_codes.h"

namespace logikon {

CanvasWidget::CanvasWidget(ImageCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.set_changed_callback([this] { canvas_changed(); });
}

void CanvasWidget::canvas_changed() {
    if (present_queued_) return;
    present_queued_ = true;
    QMetaObject::invokeMethod(this, &CanvasWidget::present_change, Qt::QueuedConnection);
}

void CanvasWidget::present_change() {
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
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    if (canvas_.ScaleWidth() == width() && canvas_.ScaleHeight() == height()) return;
    canvas_.resize(std::max(1, width()), std::max(1, height()));
    if (on_resized) on_resized();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const int button = mouse_button_code(event->button());
    if (button == 0 || !on_press) return;
    on_press(button, shift_state(event->modifiers()), event->position().x(), event->position().y());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    if (on_move) on_move(event->position().x(), event->position().y());
}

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
        QWidget::keyPressEvent(event);
        return;
    }
    if (on_key) on_key(code, shift_state(event->modifiers()));
}

PaletteWidget::PaletteWidget(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.set_changed_callback([this] { update(); });
}

void PaletteWidget::place(const QRect& rect) {
    setGeometry(rect);
    canvas_.set_device_pixel_ratio(devicePixelRatioF());
    canvas_.resize(std::max(1, rect.width()), std::max(1, rect.height()));
}

void PaletteWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    canvas_.paint(painter);
}

void PaletteWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PaletteWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && on_click) on_click();
}

HintImage::HintImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

QPointF HintImage::on_canvas(const QMouseEvent& event) const {
    return event.position() + QPointF(pos());
}

void HintImage::mousePressEvent(QMouseEvent* event) {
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
