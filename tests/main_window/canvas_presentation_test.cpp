// Pointer moves are drawn over a still picture and repainted only where
// they changed: after every step of a scripted run of pointer moves,
// presses and releases in every mode, delivered through the window as a
// real pointer delivers them, the pixels the window holds (its back buffer,
// what was flushed) equal a full repaint of the widget, and the canvas
// holds the very pixels and settings that a window which clears and draws
// the whole scene on every move held after the same step of the same run.
// The suite runs it once more at a device pixel ratio of 2. A difference is
// reported by the first box of the picture (row by row) where it shows, with
// the elements whose boxes meet it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "drawing/geometry.h"
#include "drawing/recorded_drawing.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "support/circuit_builder.h"
#include "support/picture_difference.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

class CanvasPresentation : public ::testing::Test {
protected:
    // What a window's canvas held after one step (its picture as hashes of
    // its boxes: a hundred whole pictures would take much memory).
    struct Held {
        std::string step;
        BoxHashes picture;
        CanvasSettings settings;
        bool auto_redraw = false;
    };

    // A fresh window; reference: one that draws every move in full.
    void open_window(bool reference) {
        window.reset();
        state = AppState{};
        window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        window->set_moves_over_still(!reference);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        canvas_widget = window->canvas_widget();
        canvas_widget->installEventFilter(&painted);
        settle();
        if (canvas_widget->devicePixelRatioF() != 1) back_buffer = grabbed_canvas();
    }

    // The regions the canvas widget was asked to paint, in its own pixels,
    // save its paints for a grab.
    struct PaintedRegions : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !grabbing) region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
        QRegion region;
        bool grabbing = false;
    };

    QImage grabbed_canvas() {
        painted.grabbing = true;
        QImage image = canvas_widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        painted.grabbing = false;
        // Counted in device pixels.
        image.setDevicePixelRatio(1);
        return image;
    }

    // At a device pixel ratio other than 1 the offscreen platform's grab of
    // a window does not hold what was flushed, so the back buffer is kept
    // here as a window system keeps it: what the widget painted lands in
    // it, in device pixels, and nothing else changes there.
    void expect_back_buffer_shows_full_redraw(const std::string& step) {
        const QImage full = grabbed_canvas();
        // A new size is a new back buffer: all of it must be painted.
        if (back_buffer.size() != full.size()) {
            back_buffer = QImage(full.size(), QImage::Format_RGB32);
            back_buffer.fill(Qt::green);
        }
        const double ratio = canvas_widget->devicePixelRatioF();
        for (const QRect& r : painted.region) {
            const QRect device = QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio)
                                     .toAlignedRect()
                                     .intersected(back_buffer.rect());
            for (int y = device.top(); y <= device.bottom(); ++y) {
                std::memcpy(back_buffer.scanLine(y) + 4 * device.left(), full.constScanLine(y) + 4 * device.left(),
                            4 * static_cast<std::size_t>(device.width()));
            }
        }
        painted.region = QRegion();
        EXPECT_TRUE(back_buffer == full) << step << ": the back buffer differs first in "
                                         << where(first_differing_box(back_buffer, full, box_size()));
    }

    // Boxes of 32 x 16 canvas pixels, in device pixels.
    QSize box_size() const {
        const double ratio = canvas_widget->devicePixelRatioF();
        return QSize(std::max(1, qRound(32 * ratio)), std::max(1, qRound(16 * ratio)));
    }

    // A box of device pixels in canvas pixels, and the elements (with the
    // marks' margin) whose boxes meet it.
    std::string where(const QRect& device_box) const {
        const double ratio = canvas_widget->devicePixelRatioF();
        const QRectF box(device_box.x() / ratio, device_box.y() / ratio, device_box.width() / ratio,
                         device_box.height() / ratio);
        std::string text = "the box x " + std::to_string(qRound(box.left())) + ".." +
                           std::to_string(qRound(box.right()) - 1) + ", y " + std::to_string(qRound(box.top())) + ".." +
                           std::to_string(qRound(box.bottom()) - 1) + " (canvas pixels)";
        const CIRCUIT_DATA& c = state.circuit;
        std::string elements;
        for (int e = 0; e < SLOT_COUNT; ++e) {
            if (!c.elem_used[e]) continue;
            const CANVAS_POINT a = world_to_canvas({0, 0}, window->canvas(), element_size(c.kind[e]), c.pos[e]);
            const CANVAS_POINT b = world_to_canvas({120, 120}, window->canvas(), element_size(c.kind[e]), c.pos[e]);
            const QRectF element = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().adjusted(-4, -4, 4, 4);
            if (!element.intersects(box)) continue;
            elements += (elements.empty() ? "" : ", ") + kind_name(c.kind[e]) + " in slot " + std::to_string(e);
        }
        return text + (elements.empty() ? ", no element's box" : ", over " + elements);
    }

    void settle() {
        for (int k = 0; k < 3; ++k) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    QPoint in_window(QPointF canvas_point) const { return canvas_widget->mapTo(window.get(), canvas_point.toPoint()); }
    QPointF port_point(int e, int j) const {
        const CIRCUIT_DATA& c = state.circuit;
        const PORT_LAYOUT l = port_layout(c.kind[e]);
        const WORLD_POINT local = j == PORT_IN1 ? l.in[0] : j == PORT_IN2 ? l.in[1] : l.out;
        const CANVAS_POINT p = world_to_canvas(local, window->canvas(), element_size(c.kind[e]), c.pos[e]);
        return {p.x, p.y};
    }
    QPointF cell_point(double col, double row) const {
        return {canvas_widget->width() * (col + 0.5) / 4, canvas_widget->height() * (row + 0.5) / 4};
    }

    void move(QPointF p, Qt::MouseButtons held = Qt::NoButton) {
        if (held == Qt::NoButton) {
            QTest::mouseMove(window->windowHandle(), in_window(p));
        } else {
            // QTest::mouseMove carries no buttons; a drag's moves do.
            const QPointF local = in_window(p);
            QMouseEvent drag(QEvent::MouseMove, local, window->windowHandle()->mapToGlobal(local), Qt::NoButton, held,
                             Qt::NoModifier);
            QApplication::sendEvent(window->windowHandle(), &drag);
        }
    }
    void press(QPointF p) { QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, in_window(p)); }
    void release(QPointF p) { QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, in_window(p)); }

    // The back buffer's pixels under the canvas, beside a full repaint of
    // it; then what the canvas holds, kept from the reference run or
    // compared with what it held at the same step.
    void check(const std::string& step) {
        settle();
        // Moves over the still picture repaint only where they changed, at
        // either ratio.
        if (!recording && !painted.region.isEmpty() &&
            !QRegion(canvas_widget->rect()).subtracted(painted.region).isEmpty()) {
            ++painted_in_part;
        }
        if (canvas_widget->devicePixelRatioF() != 1) {
            expect_back_buffer_shows_full_redraw(step);
        } else {
            // The part of the canvas inside the window.
            const QPoint origin = canvas_widget->mapTo(window.get(), QPoint(0, 0));
            const QRect shown = QRect(origin, canvas_widget->size()).intersected(window->rect());
            ASSERT_FALSE(shown.isEmpty()) << step;
            const QImage held = window->windowHandle()
                                    ->screen()
                                    ->grabWindow(window->winId(), shown.x(), shown.y(), shown.width(), shown.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            const QImage full =
                canvas_widget->grab(shown.translated(-origin)).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(held.size(), full.size()) << step;
            EXPECT_TRUE(held == full)
                << step << ": the window's pixels differ first in "
                << where(first_differing_box(held, full, box_size()).translated(shown.topLeft() - origin));
            painted.region = QRegion();
        }

        ImageCanvas& canvas = window->canvas();
        const QImage picture = canvas.composed_image().convertToFormat(QImage::Format_RGB32);
        Held now{step, box_hashes(picture, box_size()), CanvasSettings::of(canvas), canvas.AutoRedraw()};
        if (recording) {
            reference.push_back(std::move(now));
        } else if (compared < reference.size()) {
            const Held& then = reference[compared];
            EXPECT_EQ(now.step, then.step);
            const QRect differs = first_differing_box(now.picture, then.picture);
            EXPECT_TRUE(differs.isEmpty()) << step << ", step " << compared
                                           << ": the canvas differs from the full redraw's first in " << where(differs);
            EXPECT_EQ(now.settings, then.settings) << step << ", step " << compared;
            EXPECT_EQ(now.auto_redraw, then.auto_redraw) << step << ", step " << compared;
            ++compared;
        }
    }

    void run_script();

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    CanvasWidget* canvas_widget = nullptr;
    bool recording = true;
    std::vector<Held> reference;
    std::size_t compared = 0;
    std::size_t painted_in_part = 0;
    PaintedRegions painted;
    QImage back_buffer;
};

void CanvasPresentation::run_script() {
    state.circuit = worst_case_drawing_circuit();
    // The four corners' reach and a sweep across the cells.
    std::vector<QPointF> sweep = {{2, 2}, {canvas_widget->width() - 3.0, canvas_widget->height() - 3.0}};
    for (int k = 0; k < 12; ++k) sweep.push_back(cell_point((k * 5) % 16 / 4.0 * 1.3, (k * 3) % 4));

    // Placing: the ghost of each of a few tools follows the pointer.
    for (int tool : {0, 5, 9}) {
        window->choose_tool(tool);
        for (const QPointF& p : sweep) {
            move(p);
            check("place, tool " + std::to_string(tool));
        }
    }

    // Linking: hover over ports, then a drag with its band from an output
    // to an input, released there.
    window->action(QStringLiteral("MENU_LINKS"))->trigger();
    for (int e : {4, 40, 70}) {
        move(port_point(e, PORT_OUT));
        check("link hover " + std::to_string(e));
    }
    press(port_point(40, PORT_OUT));
    check("link press");
    for (const QPointF& p : sweep) {
        move(p, Qt::LeftButton);
        check("link drag");
    }
    move(port_point(70, PORT_IN1), Qt::LeftButton);
    check("link drag onto a port");
    release(port_point(70, PORT_IN1));
    check("link release");

    // Unlinking, erasing and moving: the highlight of what is under the
    // pointer; a move drags its element's ghost and drops it.
    for (const char* mode : {"MENU_DEL_LINKS", "MENU_DEL"}) {
        window->action(QString::fromLatin1(mode))->trigger();
        for (const QPointF& p : sweep) {
            move(p);
            check(mode);
        }
    }
    window->action(QStringLiteral("MENU_MOVE"))->trigger();
    for (const QPointF& p : sweep) {
        move(p);
        check("move hover");
    }
    const QPointF element = port_point(30, PORT_OUT);
    press(element);
    for (const QPointF& p : sweep) {
        move(p, Qt::LeftButton);
        check("move drag");
    }
    release(sweep.back());
    check("move drop");

    // A solve that stops outlines its culprits: the ghost passes over them.
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!state.circuit.link_used[s] || state.circuit.link_in[s][0] < 0) continue;
        state.circuit.link_in[s][0] = -1;
        break;
    }
    window->solve();
    const std::vector<int> marked = window->marked_elements();
    EXPECT_FALSE(marked.empty());
    window->choose_tool(5);
    std::vector<QPointF> over_marks;
    for (int e : marked) {
        const CIRCUIT_DATA& c = state.circuit;
        const CANVAS_POINT p = world_to_canvas({60, 60}, window->canvas(), element_size(c.kind[e]), c.pos[e]);
        for (double d : {-25.0, 0.0, 25.0}) over_marks.push_back({p.x + d, p.y + d / 3});
    }
    over_marks.push_back(sweep[5]);
    for (const QPointF& p : over_marks) {
        move(p);
        check("place over the marks");
    }

    // Values shown, then a resize: the whole picture changes.
    window->action(QStringLiteral("MENU_SHOW_DIADIC"))->trigger();
    move(sweep[3]);
    check("values shown");
    window->resize(window->width() - 37, window->height() - 23);
    move(sweep[4]);
    check("resized");
}

TEST_F(CanvasPresentation, TheWindowHoldsTheFullRedrawAfterEveryStepInEveryMode) {
    open_window(true);
    run_script();
    recording = false;
    open_window(false);
    run_script();
    EXPECT_GT(reference.size(), 100u);
    EXPECT_EQ(compared, reference.size());
    // Most steps are moves that change a small part.
    EXPECT_GT(painted_in_part, reference.size() / 2);
}

}  // namespace
}  // namespace logikon
