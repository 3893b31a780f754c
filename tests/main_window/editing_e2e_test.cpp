// Editing end to end: mouse and key events sent to the main window's own
// widgets, or through the window's routing as a real pointer delivers them,
// at points computed from the canvas; modal answers scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "drawing/port_hit.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "main_window/value_dialog.h"
#include "support/modal_answerer.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

class EditingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        main_window->show();
        main_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
        canvas_widget = main_window->canvas_widget();
    }

    double sw() { return main_window->canvas().ScaleWidth(); }
    double sh() { return main_window->canvas().ScaleHeight(); }

    QPoint cell_centre(int col, int row) {
        return QPoint(static_cast<int>(std::lround(sw() * (col + 0.5) / 4)),
                      static_cast<int>(std::lround(sh() * (row + 0.5) / 4)));
    }

    CANVAS_POINT port(int e, int j) {
        const CIRCUIT_DATA& c = state.circuit;
        const PORT_LAYOUT l = port_layout(c.kind[e]);
        const WORLD_POINT local = j == PORT_IN1 ? l.in[0] : j == PORT_IN2 ? l.in[1] : l.out;
        return world_to_canvas(local, main_window->canvas(), element_size(c.kind[e]), c.pos[e]);
    }
    QPoint port_pixel(int e, int j) {
        const CANVAS_POINT p = port(e, j);
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    // A pointer move with no button held, as the widget receives it.
    void hover(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), canvas_widget->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas_widget, &move);
    }

    // The palette picture, then a move to the cell and a click there.
    void place_with_mouse(ElementKind kind, int col, int row) {
        QTest::mouseClick(main_window->palette_widget(kind), Qt::LeftButton);
        const QPoint p = cell_centre(col, row);
        hover(p);
        QTest::mouseClick(canvas_widget, Qt::LeftButton, Qt::NoModifier, p);
    }

    // Press on one port, drag across the canvas and release on the other.
    void drag(int from, int from_port, int to, int to_port) {
        const QPoint a = port_pixel(from, from_port);
        const QPoint b = port_pixel(to, to_port);
        hover(a);
        QTest::mousePress(canvas_widget, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(canvas_widget, (a + b) / 2);
        QTest::mouseMove(canvas_widget, b);
        QTest::mouseRelease(canvas_widget, Qt::LeftButton, Qt::NoModifier, b);
    }

    int count_pixels(const QColor& colour) {
        const QImage image = main_window->canvas().composed_image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return n;
    }

    // Answers the 0/1 chooser with the value and OK.
    void script_chooser(int value) {
        runner.actions.push_back([value](QDialog& dialog) {
            auto& chooser = dynamic_cast<ValueDialog&>(dialog);
            chooser.option(value)->setChecked(true);
            chooser.ok_button()->click();
            return dialog.result();
        });
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> main_window;
    CanvasWidget* canvas_widget = nullptr;
};

TEST_F(EditingEndToEnd, TheTypicalCircuitIsBuiltWiredValuedAndSolvedWithMouseAndKeys) {
    place_with_mouse(KIND_AND, 1, 1);
    place_with_mouse(KIND_X, 0, 0);
    place_with_mouse(KIND_Y, 0, 2);
    place_with_mouse(KIND_OUT, 2, 1);
    const CIRCUIT_DATA& c = state.circuit;
    const ElementKind kinds[] = {KIND_AND, KIND_X, KIND_Y, KIND_OUT};
    const int16_t numbers[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(c.elem_used[i]) << i;
        EXPECT_EQ(c.kind[i], kinds[i]) << i;
        EXPECT_EQ(c.elem_number[i], numbers[i]) << i;
    }
    EXPECT_FALSE(c.elem_used[4]);
    EXPECT_EQ(c.cell[0].col, 1);
    EXPECT_EQ(c.cell[0].row, 1);
    EXPECT_EQ(c.cell[0].zone, 0);
    EXPECT_TRUE(main_window->editing_state().work_changed);

    QTest::keyClick(canvas_widget, Qt::Key_L);
    ASSERT_EQ(main_window->editing_state().mode, EditMode::link);

    // While the first drag runs the pressed port and the band show.
    const QPoint x_out = port_pixel(1, PORT_OUT);
    const QPoint and_in1 = port_pixel(0, PORT_IN1);
    hover(x_out);
    QTest::mousePress(canvas_widget, Qt::LeftButton, Qt::NoModifier, x_out);
    QTest::mouseMove(canvas_widget, and_in1);
    EXPECT_GT(count_pixels(QColor(200, 0, 0)), 0);
    EXPECT_TRUE(main_window->editing_state().gesture.active);
    QTest::mouseRelease(canvas_widget, Qt::LeftButton, Qt::NoModifier, and_in1);
    drag(2, PORT_OUT, 0, PORT_IN2);
    drag(0, PORT_OUT, 3, PORT_IN1);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(c.link_used[0]);
    EXPECT_EQ(c.link_gate[0], 0);
    EXPECT_EQ(c.link_in[0][0], 1);
    EXPECT_EQ(c.link_in[0][1], 2);
    EXPECT_TRUE(c.link_used[1]);
    EXPECT_EQ(c.link_gate[1], 3);
    EXPECT_EQ(c.link_in[1][0], 0);
    EXPECT_FALSE(c.link_used[2]);

    // A right press on X, through the hint image that covers it.
    hover(cell_centre(0, 0));
    ASSERT_TRUE(main_window->hint_widget()->isVisible());
    script_chooser(1);
    QTest::mouseClick(main_window->hint_widget(), Qt::RightButton);
    ASSERT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(runner.titles[0].substr(runner.titles[0].size() - 2), " X");
    EXPECT_EQ(c.elem_value[1], 1);
    EXPECT_EQ(c.elem_value[2], 0);
    EXPECT_FALSE(main_window->hint_widget()->isVisible());

    QTest::keyClick(canvas_widget, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(c.expr[0], "XY");
    EXPECT_EQ(c.expr[3], "XY");
    EXPECT_EQ(c.elem_value[0], 0);
    EXPECT_EQ(c.elem_value[3], 0);
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_EQ(main_window->result_text(), "AND1   -> XY\r\nOUT1   -> XY\r\n");
    EXPECT_EQ(main_window->result_box()->toPlainText().toStdString().substr(0, 12), "AND1   -> XY");

    // Y set to 1 on the canvas as well: the next solve gives 1 all through.
    hover(cell_centre(0, 2));
    script_chooser(1);
    QTest::mouseClick(main_window->hint_widget(), Qt::RightButton);
    EXPECT_FALSE(state.circuit_solved);
    QTest::keyClick(canvas_widget, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(c.elem_value[0], 1);
    EXPECT_EQ(c.elem_value[3], 1);
}

// Pointer events through the window's own routing, as a real pointer
// delivers them: the press goes to the widget under it, and its moves and
// release follow Qt's mouse grab. Points are canvas pixels.
class RoutedEditing : public EditingEndToEnd {
protected:
    QWindow* window() { return main_window->windowHandle(); }
    QPoint in_window(QPoint p) { return canvas_widget->mapTo(main_window.get(), p); }
    void press_at(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(window(), b, {}, in_window(p)); }
    void move_to(QPoint p) { QTest::mouseMove(window(), in_window(p)); }
    void release_at(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(window(), b, {}, in_window(p));
    }
    // Press, two moves and release, each delivered through the window.
    void routed_drag(QPoint from, QPoint to) {
        move_to(from);
        press_at(from);
        move_to((from + to) / 2);
        move_to(to);
        release_at(to);
    }
    // The widget that the window's routing picks for a point.
    QWidget* widget_at(QPoint p) { return main_window->childAt(in_window(p)); }
};

// The hint image covers the variable's box and so the inner half of its
// output port: a press there in link mode starts the wire from the port, in
// unlink mode it removes the wire, and either way the held-button moves and
// the release still reach the canvas.
TEST_F(RoutedEditing, AWireIsMadeAndRemovedFromInsideTheVariablesBox) {
    place_with_mouse(KIND_X, 0, 0);
    place_with_mouse(KIND_AND, 1, 1);
    const int x = 0;
    const int and1 = 1;
    // Just inside the box, within the hit radius of the port on its edge.
    const QPoint inside = port_pixel(x, PORT_OUT) - QPoint(2, 0);
    const QPoint target = port_pixel(and1, PORT_IN1);

    const QPoint middle = (inside + target) / 2;
    const QColor band(0, 0, 0);

    QTest::keyClick(canvas_widget, Qt::Key_L);
    move_to(middle);
    const int resting = count_pixels(band);
    move_to(inside);
    HintImage* hint = main_window->hint_widget();
    ASSERT_TRUE(hint->isVisible());
    ASSERT_EQ(widget_at(inside), hint);
    press_at(inside);
    EXPECT_TRUE(main_window->editing_state().gesture.active);
    move_to(middle);
    // The dotted band follows the held button across the canvas.
    EXPECT_GT(count_pixels(band), resting);
    move_to(target);
    release_at(target);
    EXPECT_FALSE(main_window->editing_state().gesture.active);
    const int s = find_link_slot(state.circuit, and1);
    ASSERT_GE(s, 0);
    EXPECT_EQ(state.circuit.link_in[s][0], x);
    EXPECT_TRUE(sink.messages.empty());

    QTest::keyClick(canvas_widget, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(main_window->editing_state().mode, EditMode::unlink);
    move_to(inside);
    ASSERT_EQ(widget_at(inside), hint);
    routed_drag(inside, target);
    EXPECT_EQ(find_link_slot(state.circuit, and1), -1);
    EXPECT_TRUE(sink.messages.empty());
}

// Pointer moves over the hint image reach the canvas like any other: in
// link mode the port circle under the pointer shows.
TEST_F(RoutedEditing, MovesOverTheHintImageReachTheCanvas) {
    place_with_mouse(KIND_X, 0, 0);
    QTest::keyClick(canvas_widget, Qt::Key_L);
    const QPoint inside = port_pixel(0, PORT_OUT) - QPoint(2, 0);
    move_to(cell_centre(2, 2));
    const int before = count_pixels(QColor(200, 0, 0));
    move_to(cell_centre(0, 0));
    ASSERT_EQ(widget_at(cell_centre(0, 0)), main_window->hint_widget());
    move_to(inside);
    EXPECT_GT(count_pixels(QColor(200, 0, 0)), before);
    move_to(cell_centre(0, 0) + QPoint(1, 1));
    EXPECT_EQ(count_pixels(QColor(200, 0, 0)), before);
}

// A modal window that opens during a wire drag takes the release: the
// gesture ends with it, so that no band follows the pointer afterwards and
// the next release wires nothing from the stale port.
TEST_F(RoutedEditing, AModalWindowDuringAWireDragEndsTheDrag) {
    place_with_mouse(KIND_X, 0, 0);
    place_with_mouse(KIND_AND, 1, 1);
    place_with_mouse(KIND_Y, 0, 2);
    const int and1 = 1;
    const QPoint x_out = port_pixel(0, PORT_OUT);
    const QPoint target = port_pixel(and1, PORT_IN1);
    QTest::keyClick(canvas_widget, Qt::Key_L);

    // The 0/1 chooser from a right press on Y while the left button drags.
    move_to(x_out);
    press_at(x_out);
    ASSERT_TRUE(main_window->editing_state().gesture.active);
    move_to(cell_centre(0, 2));
    script_chooser(1);
    press_at(cell_centre(0, 2), Qt::RightButton);
    ASSERT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(state.circuit.elem_value[2], 1);
    EXPECT_FALSE(main_window->editing_state().gesture.active);
    // Here the scripted chooser lets the releases through: they end nothing,
    // the left one not even over AND1's input.
    release_at(cell_centre(0, 2), Qt::RightButton);
    move_to(target);
    release_at(target);
    EXPECT_EQ(find_link_slot(state.circuit, and1), -1);
    EXPECT_TRUE(sink.messages.empty());

    // Any other modal window: a real one, opened while the button is held.
    move_to(x_out);
    press_at(x_out);
    ASSERT_TRUE(main_window->editing_state().gesture.active);
    move_to((x_out + target) / 2);
    QDialog modal(main_window.get());
    ModalAnswerer answerer([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    modal.exec();
    EXPECT_TRUE(answerer.answered());
    EXPECT_FALSE(main_window->editing_state().gesture.active);
    release_at(target);
    EXPECT_EQ(find_link_slot(state.circuit, and1), -1);

    // Wiring still works afterwards.
    routed_drag(x_out, target);
    EXPECT_GE(find_link_slot(state.circuit, and1), 0);
}

TEST_F(EditingEndToEnd, UnlinkAndDeleteThroughTheWidgets) {
    place_with_mouse(KIND_AND, 1, 1);
    place_with_mouse(KIND_X, 0, 0);
    place_with_mouse(KIND_Y, 0, 2);
    place_with_mouse(KIND_OUT, 2, 1);
    QTest::keyClick(canvas_widget, Qt::Key_L);
    drag(1, PORT_OUT, 0, PORT_IN1);
    drag(2, PORT_OUT, 0, PORT_IN2);
    drag(0, PORT_OUT, 3, PORT_IN1);

    QTest::keyClick(canvas_widget, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(main_window->editing_state().mode, EditMode::unlink);
    drag(3, PORT_IN1, 0, PORT_OUT);
    EXPECT_FALSE(state.circuit.link_used[1]);

    QTest::keyClick(canvas_widget, Qt::Key_Delete);
    ASSERT_EQ(main_window->editing_state().mode, EditMode::erase);
    EXPECT_EQ(count_pixels(QColor(250, 0, 200)), 0);
    hover(cell_centre(1, 1));
    EXPECT_GT(count_pixels(QColor(250, 0, 200)), 0);
    sink.answers = {Answer::Yes};
    QTest::mouseClick(canvas_widget, Qt::LeftButton, Qt::NoModifier, cell_centre(1, 1));
    ASSERT_EQ(sink.texts(), std::vector<std::string>{MSG_DELETE_QUESTION});
    EXPECT_FALSE(state.circuit.elem_used[0]);
    EXPECT_FALSE(state.circuit.link_used[0]);

    sink.clear();
    QTest::keyClick(canvas_widget, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(main_window->result_text(), "OUT1   -> \r\n");
}

TEST_F(EditingEndToEnd, ACycleWiredOnTheCanvasIsReportedByTheSolveCommand) {
    place_with_mouse(KIND_X, 0, 0);    // slot 0
    place_with_mouse(KIND_AND, 1, 1);  // 1
    place_with_mouse(KIND_OR, 2, 2);   // 2
    place_with_mouse(KIND_OUT, 3, 1);  // 3
    QTest::keyClick(canvas_widget, Qt::Key_L);
    drag(0, PORT_OUT, 1, PORT_IN1);
    drag(1, PORT_OUT, 2, PORT_IN1);
    drag(2, PORT_OUT, 1, PORT_IN2);  // OR1 back into AND1
    drag(0, PORT_OUT, 2, PORT_IN2);
    drag(2, PORT_OUT, 3, PORT_IN1);
    ASSERT_TRUE(sink.messages.empty());
    EXPECT_EQ(state.circuit.link_in[find_link_slot(state.circuit, 1)][1], 2);

    QTest::keyClick(canvas_widget, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(sink.texts(), std::vector<std::string>{MSG_NOT_COMBINATIONAL});
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_EQ(main_window->result_text(), "AND1   -> \r\nOR1   -> \r\nOUT1   -> \r\n");
}

}  // namespace
}  // namespace logikon
