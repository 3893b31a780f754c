// Editing end to end: mouse and key events sent to the main window's own
// widgets at points computed from the canvas, modal answers scripted.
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
#include <cmath>
#include <memory>

#include "drawing/geometry.h"
#include "drawing/port_hit.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "main_window/value_dialog.h"
#include "model/message_sink.h"
#include "model/solver.h"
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
        const WORLD_POINT local = j == PORT_IN1 ? l.in1 : j == PORT_IN2 ? l.in2 : l.out;
        return world_to_canvas(local, main_window->canvas(), element_size(c.kind[e]), c.pos[e]);
    }
    QPoint port_pixel(int e, int j) {
        const CANVAS_POINT p = port(e, j);
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    // A pointer move with no button held, as the widget receives it.
    void hover(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), canvas_widget->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas_widget, &move);
    }

    // The palette picture, then a move to the cell and a click there.
    void place_with_mouse(int32_t kind, int col, int row) {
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
    const int32_t kinds[] = {KIND_AND, KIND_X, KIND_Y, KIND_OUT};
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
    EXPECT_TRUE(main_window->window_state().work_changed);

    QTest::keyClick(canvas_widget, Qt::Key_L);
    ASSERT_EQ(main_window->window_state().edit_mode, MODE_LINK);

    // While the first drag runs the pressed port and the band show.
    const QPoint x_out = port_pixel(1, PORT_OUT);
    const QPoint and_in1 = port_pixel(0, PORT_IN1);
    hover(x_out);
    QTest::mousePress(canvas_widget, Qt::LeftButton, Qt::NoModifier, x_out);
    QTest::mouseMove(canvas_widget, and_in1);
    EXPECT_GT(count_pixels(QColor(200, 0, 0)), 0);
    EXPECT_TRUE(state.link_drag_active);
    QTest::mouseRelease(canvas_widget, Qt::LeftButton, Qt::NoModifier, and_in1);
    drag(2, PORT_OUT, 0, PORT_IN2);
    drag(0, PORT_OUT, 3, PORT_IN1);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(c.link_used[0]);
    EXPECT_EQ(c.link_gate[0], 0);
    EXPECT_EQ(c.link_in1[0], 1);
    EXPECT_EQ(c.link_in2[0], 2);
    EXPECT_TRUE(c.link_used[1]);
    EXPECT_EQ(c.link_gate[1], 3);
    EXPECT_EQ(c.link_in1[1], 0);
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

// The hint image covers the variable's box and so the inner half of its
// output port: in link mode a press there starts the wire from the port, and
// in place mode a left press still acts at the box's centre.
TEST_F(EditingEndToEnd, AWireStartsFromTheVariablesPortUnderTheHintImage) {
    place_with_mouse(KIND_X, 0, 0);
    place_with_mouse(KIND_AND, 1, 1);
    QTest::keyClick(canvas_widget, Qt::Key_L);
    const int x = 0;
    const int and1 = 1;
    // Just inside the box, within the hit radius of the port on its edge.
    const QPoint inside = port_pixel(x, PORT_OUT) - QPoint(2, 0);
    hover(inside);
    HintImage* hint = main_window->hint_widget();
    ASSERT_TRUE(hint->isVisible());
    ASSERT_TRUE(hint->geometry().contains(inside));
    QTest::mousePress(hint, Qt::LeftButton, Qt::NoModifier, inside - hint->pos());
    EXPECT_TRUE(state.link_drag_active);
    const QPoint target = port_pixel(and1, PORT_IN1);
    QTest::mouseMove(canvas_widget, target);
    QTest::mouseRelease(canvas_widget, Qt::LeftButton, Qt::NoModifier, target);
    const int s = find_link_slot(state.circuit, and1);
    ASSERT_GE(s, 0);
    EXPECT_EQ(state.circuit.link_in1[s], x);
    EXPECT_TRUE(sink.messages.empty());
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
    ASSERT_EQ(main_window->window_state().edit_mode, MODE_UNLINK);
    drag(3, PORT_IN1, 0, PORT_OUT);
    EXPECT_FALSE(state.circuit.link_used[1]);

    QTest::keyClick(canvas_widget, Qt::Key_Delete);
    ASSERT_EQ(main_window->window_state().edit_mode, MODE_DELETE);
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
    EXPECT_EQ(state.circuit.link_in2[find_link_slot(state.circuit, 1)], 2);

    QTest::keyClick(canvas_widget, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(sink.texts(), std::vector<std::string>{MSG_NOT_COMBINATIONAL});
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_EQ(main_window->result_text(), "AND1   -> \r\nOR1   -> \r\nOUT1   -> \r\n");
}

}  // namespace
}  // namespace logikon
