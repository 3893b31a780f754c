// The canvas widget repaints only where the picture changed: after every
// step of a scripted run of pointer moves, presses and releases in every
// mode, delivered through the window as a real pointer delivers them, the
// pixels the window holds (its back buffer, what was flushed) equal a full
// repaint of the widget, and so the full redraw of the same state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/geometry.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "model/message_sink.h"
#include "raster/changed_region.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

TEST(ShownPicture, CoversEveryChangedPixelInBandsAndNothingWhenEqual) {
    QImage white(100, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage drawn = white.copy();
    drawn.setPixel(3, 2, qRgb(1, 2, 3));
    drawn.setPixel(97, 5, qRgb(1, 2, 3));
    drawn.setPixel(50, 39, qRgb(0, 0, 0));
    QImage redrawn = drawn.copy();
    redrawn.setPixel(50, 39, qRgb(0, 0, 1));

    ShownPicture shown;
    EXPECT_EQ(shown.replace(white), QRegion(0, 0, 100, 40));  // nothing shown yet
    EXPECT_TRUE(shown.replace(white.copy()).isEmpty());
    const QRegion region = shown.replace(drawn);
    for (const QPoint p : {QPoint(3, 2), QPoint(97, 5), QPoint(50, 39)}) EXPECT_TRUE(region.contains(p)) << p.x();
    // The first band spans the pieces of its two changes, the band without
    // a change adds nothing, the last band only its own piece.
    EXPECT_EQ(region, QRegion(0, 0, 100, 16) + QRegion(32, 32, 32, 8));
    EXPECT_TRUE(shown.replace(drawn.copy()).isEmpty());
    // A change of one channel in a piece kept as pixels.
    EXPECT_EQ(shown.replace(redrawn), QRegion(32, 32, 32, 8));
    // Back to white: the pieces that held drawing.
    EXPECT_EQ(shown.replace(white), QRegion(0, 0, 100, 16) + QRegion(32, 32, 32, 8));
    EXPECT_EQ(shown.replace(QImage(100, 41, QImage::Format_RGB32)), QRegion(0, 0, 100, 41));
    shown.forget();
    EXPECT_EQ(shown.replace(white), QRegion(0, 0, 100, 40));
}

class CanvasPresentation : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        canvas_widget = window->canvas_widget();
        settle();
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
        const WORLD_POINT local = j == PORT_IN1 ? l.in1 : j == PORT_IN2 ? l.in2 : l.out;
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

    // The back buffer's pixels under the canvas, beside a full repaint of it.
    void expect_screen_shows_full_redraw(const std::string& step) {
        settle();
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
        EXPECT_TRUE(held == full) << step;
        ++steps;
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    CanvasWidget* canvas_widget = nullptr;
    int steps = 0;
};

TEST_F(CanvasPresentation, TheWindowHoldsTheFullRedrawAfterEveryStepInEveryMode) {
    state.circuit = worst_case_drawing_circuit();
    // The four corners' reach and a sweep across the cells.
    std::vector<QPointF> sweep = {{2, 2}, {canvas_widget->width() - 3.0, canvas_widget->height() - 3.0}};
    for (int k = 0; k < 12; ++k) sweep.push_back(cell_point((k * 5) % 16 / 4.0 * 1.3, (k * 3) % 4));

    // Placing: the ghost of each of a few tools follows the pointer.
    for (int tool : {0, 5, 9}) {
        window->choose_tool(tool);
        for (const QPointF& p : sweep) {
            move(p);
            expect_screen_shows_full_redraw("place, tool " + std::to_string(tool));
        }
    }

    // Linking: hover over ports, then a drag with its band from an output
    // to an input, released there.
    window->action(QStringLiteral("MENU_LINKS"))->trigger();
    for (int e : {4, 40, 70}) {
        move(port_point(e, PORT_OUT));
        expect_screen_shows_full_redraw("link hover " + std::to_string(e));
    }
    press(port_point(40, PORT_OUT));
    expect_screen_shows_full_redraw("link press");
    for (const QPointF& p : sweep) {
        move(p, Qt::LeftButton);
        expect_screen_shows_full_redraw("link drag");
    }
    move(port_point(70, PORT_IN1), Qt::LeftButton);
    expect_screen_shows_full_redraw("link drag onto a port");
    release(port_point(70, PORT_IN1));
    expect_screen_shows_full_redraw("link release");

    // Unlinking, erasing and moving: the highlight of what is under the
    // pointer; a move drags its element's ghost and drops it.
    for (const char* mode : {"MENU_DEL_LINKS", "MENU_DEL"}) {
        window->action(QString::fromLatin1(mode))->trigger();
        for (const QPointF& p : sweep) {
            move(p);
            expect_screen_shows_full_redraw(mode);
        }
    }
    window->action(QStringLiteral("MENU_MOVE"))->trigger();
    for (const QPointF& p : sweep) {
        move(p);
        expect_screen_shows_full_redraw("move hover");
    }
    const QPointF element = port_point(30, PORT_OUT);
    press(element);
    for (const QPointF& p : sweep) {
        move(p, Qt::LeftButton);
        expect_screen_shows_full_redraw("move drag");
    }
    release(sweep.back());
    expect_screen_shows_full_redraw("move drop");

    // Values shown, then a resize: the whole picture changes.
    window->action(QStringLiteral("MENU_SHOW_DIADIC"))->trigger();
    move(sweep[3]);
    expect_screen_shows_full_redraw("values shown");
    window->resize(window->width() - 37, window->height() - 23);
    move(sweep[4]);
    expect_screen_shows_full_redraw("resized");
    EXPECT_GT(steps, 100);
}

}  // namespace
}  // namespace logikon
