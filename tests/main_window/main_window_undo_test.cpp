// Undo, redo, moving and live values through the real main window: pointer
// events enter through the window, as a real pointer's do (the press finds
// its widget, moves and the release follow the mouse grab), keys through the
// window's shortcut handling.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <functional>

#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "files/kyk_file.h"
#include "main_window/canvas_widgets.h"
#include "main_window/toolbar_icons.h"
#include "main_window_fixture.h"
#include "raster/image_canvas.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

class WindowUndo : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        main_window->show();
        main_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
        pic = main_window->canvas_widget();
    }
    // A failed ASSERT leaves the test body at once, perhaps between a press and its release, so
    // the release is sent from here.
    void TearDown() override {
        // No button stays held into the next test.
        QTest::mouseRelease(window(), Qt::LeftButton);
    }

    QWindow* window() const { return main_window->windowHandle(); }
    // The canvas is a child with its own origin, so a canvas point goes through screen coordinates
    // to reach the window's.
    QPoint in_window(QPoint canvas_point) const { return window()->mapFromGlobal(pic->mapToGlobal(canvas_point)); }

    QPoint centre_of(int col, int row) const {
        const double sw = main_window->canvas().ScaleWidth();
        const double sh = main_window->canvas().ScaleHeight();
        return QPoint(static_cast<int>(std::lround(sw * (col + 0.5) / 4)),
                      static_cast<int>(std::lround(sh * (row + 0.5) / 4)));
    }
    QPoint port_of(int e, int port) const {
        const CIRCUIT_DATA& c = state.circuit;
        const PORT_LAYOUT l = port_layout(c.kind[e]);
        const WORLD_POINT local = port == PORT_IN1 ? l.in[0] : port == PORT_IN2 ? l.in[1] : l.out;
        const CANVAS_POINT p = world_to_canvas(local, main_window->canvas(), element_size(c.kind[e]), c.pos[e]);
        return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    void hover(QPoint p) { QTest::mouseMove(window(), in_window(p)); }
    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // The pointer arrives before the button goes down, so whatever hovering brings up is
        // already there when the press looks for its widget.
        hover(p);
        QTest::mousePress(window(), Qt::LeftButton, m, in_window(p));
    }
    // The release carries no modifiers even after a press with Ctrl, so only the press can make a
    // Ctrl click what it is.
    void release(QPoint p) { QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, in_window(p)); }
    void click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        press(p, m);
        release(p);
    }
    // Two moves come between press and release, one halfway and one at the end: from (100,100) to
    // (300,200) the pointer passes (200,150).
    void drag(QPoint a, QPoint b) {
        press(a);
        hover((a + b) / 2);
        hover(b);
        release(b);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window(), k, m); }

    void place(ElementKind kind, int col, int row) {
        QTest::mouseClick(main_window->palette_widget(kind), Qt::LeftButton);
        click(centre_of(col, row));
    }

    // Read from the button that stands on the toolbar, not from the action, so it is the text the
    // pointer would bring up. The action must have a QToolButton there.
    QString tooltip(int button) const {
        return qobject_cast<QToolButton*>(main_window->toolbar()->widgetForAction(main_window->toolbar_action(button)))
            ->toolTip();
    }

    // The canvas as drawn afresh from the record.
    QImage fresh_canvas() {
        main_window->redraw_canvas();
        return main_window->canvas().composed_image();
    }

    // Belongs to the main window. A fixture that replaces the window must fetch this again.
    CanvasWidget* pic = nullptr;
};

TEST_F(WindowUndo, DeletedGateComesBackWithItsWiresAndTheCommandsNameTheStep) {
    place(KIND_AND, 1, 1);
    place(KIND_X, 0, 0);
    place(KIND_Y, 0, 2);
    place(KIND_OUT, 2, 1);
    key(Qt::Key_L);
    drag(port_of(1, PORT_OUT), port_of(0, PORT_IN1));
    drag(port_of(2, PORT_OUT), port_of(0, PORT_IN2));
    drag(port_of(0, PORT_OUT), port_of(3, PORT_IN1));
    ASSERT_TRUE(sink.messages.empty());
    ASSERT_EQ(main_window->editing_state().history.undo_count(), 7u);
    EXPECT_EQ(tooltip(TOOLBAR_UNDO_BUTTON).toStdString(), "ΑΝΑΙΡΕΣΗ: ΣΥΝΔΕΣΗ AND1 → OUT1");
    EXPECT_FALSE(item("MENU_REDO")->isEnabled());
    EXPECT_FALSE(main_window->toolbar_action(TOOLBAR_REDO_BUTTON)->isEnabled());
    EXPECT_EQ(tooltip(TOOLBAR_REDO_BUTTON).toStdString(), "ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ (Ctrl+Y)");
    const std::vector<uint8_t> built = encode_circuit(state.circuit);
    const QImage built_canvas = fresh_canvas();

    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(main_window->result_text().empty());
    key(Qt::Key_Delete);
    sink.answers = {Answer::Yes};
    click(centre_of(1, 1));
    ASSERT_FALSE(state.circuit.elem_used[0]);
    EXPECT_EQ(tooltip(TOOLBAR_UNDO_BUTTON).toStdString(), "ΑΝΑΙΡΕΣΗ: ΔΙΑΓΡΑΦΗ AND1");
    EXPECT_TRUE(item("MENU_UNDO")->isEnabled());

    key(Qt::Key_Z, Qt::ControlModifier);
    // Solving wrote the gates' values into the record: they come back as
    // they stood before the delete.
    CIRCUIT_DATA expected;
    ASSERT_TRUE(decode_circuit(built, expected));
    EXPECT_EQ(encode_circuit(state.circuit).size(), built.size());
    EXPECT_TRUE(state.circuit.elem_used[0]);
    EXPECT_EQ(state.circuit.link_in, expected.link_in);
    EXPECT_EQ(state.circuit.link_gate, expected.link_gate);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_TRUE(main_window->result_text().empty());
    EXPECT_TRUE(main_window->result_box()->toPlainText().isEmpty());
    EXPECT_EQ(main_window->canvas().composed_image(), built_canvas);
    EXPECT_TRUE(item("MENU_REDO")->isEnabled());
    EXPECT_EQ(tooltip(TOOLBAR_REDO_BUTTON).toStdString(), "ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ: ΔΙΑΓΡΑΦΗ AND1");

    for (const QKeyCombination redo : {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                                       QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}) {
        key(redo.key(), redo.keyboardModifiers());
        EXPECT_FALSE(state.circuit.elem_used[0]);
        EXPECT_FALSE(item("MENU_REDO")->isEnabled());
        main_window->toolbar_action(TOOLBAR_UNDO_BUTTON)->trigger();
        EXPECT_TRUE(state.circuit.elem_used[0]);
    }
    for (int k = 0; k < 7; ++k) item("MENU_UNDO")->trigger();
    EXPECT_EQ(state.circuit, CIRCUIT_DATA());
    EXPECT_FALSE(item("MENU_UNDO")->isEnabled());
    EXPECT_FALSE(main_window->toolbar_action(TOOLBAR_UNDO_BUTTON)->isEnabled());
    EXPECT_EQ(tooltip(TOOLBAR_UNDO_BUTTON).toStdString(), "ΑΝΑΙΡΕΣΗ (Ctrl+Z)");
    for (int k = 0; k < 7; ++k) main_window->toolbar_action(TOOLBAR_REDO_BUTTON)->trigger();
    EXPECT_EQ(encode_circuit(state.circuit), built);
}

TEST_F(WindowUndo, WorkChangedFollowsTheHistoryFromTheFileOpenedOrSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("typical.KYK").toStdString();
    ASSERT_TRUE(save_circuit(path, typical_circuit(), sink));
    // The answer is queued first, because the command asks for its path while trigger() runs.
    dialogs.open_answers = {path};
    item("MENU_OPEN")->trigger();
    ASSERT_EQ(encode_circuit(state.circuit), encode_circuit(typical_circuit()));
    const QPoint x = centre_of(0, 0);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    // The steps share one history, so their order matters. Saving moves the unchanged point from
    // the opened circuit to the toggled one: the undo after it counts as a change, although it
    // leads back to the circuit first opened.
    const Step steps[] = {
        {"a value toggled", [&] { click(x, Qt::ControlModifier); }, true},
        {"undone to the file opened", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, false},
        {"redone", [&] { key(Qt::Key_Y, Qt::ControlModifier); }, true},
        {"saved",
         [&] {
             dialogs.save_answers = {path};
             sink.answers = {Answer::Yes};  // replace the file
             item("MENU_SAVE")->trigger();
         },
         false},
        {"undone past the save", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, true},
        {"redone to the save", [&] { key(Qt::Key_Y, Qt::ControlModifier); }, false},
        {"moved", [&] { drag(centre_of(1, 1), centre_of(3, 3)); }, true},
        {"undone", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(main_window->editing_state().work_changed, step.changed);
    }
    // New starts a fresh history.
    sink.answers = {Answer::Yes};
    item("MENU_NEW")->trigger();
    EXPECT_FALSE(item("MENU_UNDO")->isEnabled());
    EXPECT_FALSE(item("MENU_REDO")->isEnabled());
    // With an empty history the shortcut must leave the new, empty record alone.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.circuit, CIRCUIT_DATA());
}

TEST_F(WindowUndo, CtrlZDuringADragEndsItAndTheReleaseDoesNothing) {
    state.circuit = typical_circuit();
    main_window->redraw_canvas();
    key(Qt::Key_L);
    // Y's wire into AND1 is taken off, then Ctrl+Z during a new drag puts it back.
    key(Qt::Key_Delete, Qt::ControlModifier);
    drag(port_of(2, PORT_OUT), port_of(0, PORT_IN2));
    ASSERT_EQ(state.circuit.link_in[0][1], -1);
    key(Qt::Key_L);
    press(port_of(1, PORT_OUT));
    hover(port_of(0, PORT_IN2));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(main_window->editing_state().gesture.active);
    ASSERT_EQ(state.circuit, typical_circuit());
    release(port_of(0, PORT_IN2));
    EXPECT_EQ(state.circuit, typical_circuit());
    EXPECT_TRUE(sink.messages.empty());

    key(Qt::Key_M);
    press(centre_of(1, 1));
    hover(centre_of(3, 3));
    key(Qt::Key_Y, Qt::ControlModifier);  // takes Y's wire off again
    release(centre_of(3, 3));
    EXPECT_EQ(state.circuit.cell[0].col, 1);
    EXPECT_EQ(state.circuit.link_in[0][1], -1);
}

TEST_F(WindowUndo, MoveModeByKeyMenuAndButtonAndADragWithNoToolChosen) {
    struct Case {
        const char* how;
        std::function<void()> enter;
    };
    const Case cases[] = {
        {"key M", [&] { key(Qt::Key_M); }},
        {"menu", [&] { item("MENU_MOVE")->trigger(); }},
        {"toolbar", [&] { main_window->toolbar_action(TOOLBAR_MOVE_BUTTON)->trigger(); }},
        {"no tool chosen", [&] { QTest::mouseClick(pic, Qt::RightButton, Qt::NoModifier, QPoint(2, 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        state.circuit = typical_circuit();
        main_window->choose_tool(KIND_NOR);
        c.enter();
        EXPECT_EQ(state.tool_kind, KIND_NONE);
        drag(centre_of(1, 1), centre_of(3, 2));
        EXPECT_EQ(state.circuit.cell[0].col, 3);
        EXPECT_EQ(state.circuit.cell[0].row, 2);
        EXPECT_EQ(state.circuit.link_in, typical_circuit().link_in);
        // An occupied place refuses, and the pointer says so during the drag.
        press(centre_of(3, 2));
        hover(centre_of(0, 0));
        EXPECT_EQ(pic->cursor().shape(), Qt::ForbiddenCursor);
        // Elsewhere the pointer is the mode's own again.
        const Qt::CursorShape mode_cursor = MainWindow::mode_cursor(main_window->editing_state().mode);
        hover(centre_of(3, 0));
        EXPECT_EQ(pic->cursor().shape(), mode_cursor);
        hover(centre_of(0, 0));
        release(centre_of(0, 0));
        EXPECT_EQ(pic->cursor().shape(), mode_cursor);
        EXPECT_EQ(state.circuit.cell[0].col, 3);
        EXPECT_EQ(tooltip(TOOLBAR_UNDO_BUTTON).toStdString(), "ΑΝΑΙΡΕΣΗ: ΜΕΤΑΚΙΝΗΣΗ AND1");
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(state.circuit, typical_circuit());
        EXPECT_EQ(main_window->canvas().composed_image(), fresh_canvas());
    }
}

TEST_F(WindowUndo, AVariableMovesByAPressOnTheHintImageOverIt) {
    state.circuit = typical_circuit();  // X in slot 1 at (0,0)
    main_window->redraw_canvas();
    key(Qt::Key_M);
    hover(centre_of(0, 0));
    // Without the hint in view the press would land on the canvas and the test would prove nothing
    // about the image.
    ASSERT_TRUE(main_window->hint_widget()->isVisible());
    drag(centre_of(0, 0), centre_of(3, 0));
    EXPECT_EQ(state.circuit.cell[1].col, 3);
    EXPECT_EQ(state.circuit.cell[1].row, 0);
    EXPECT_EQ(main_window->editing_state().history.undo_name(), "ΜΕΤΑΚΙΝΗΣΗ X");
}

TEST_F(WindowUndo, LiveValuesFollowEveryChangeAndCtrlPressTogglesAVariable) {
    state.circuit = typical_circuit();  // AND1 0, X 1, Y 2, OUT1 3
    main_window->redraw_canvas();
    item("MENU_SHOW_DIADIC")->trigger();
    ASSERT_TRUE(item("MENU_SHOW_DIADIC")->isChecked());
    ASSERT_TRUE(sink.messages.empty());
    struct Step {
        const char* what;
        std::function<void()> act;
        int16_t x, y, out;
    };
    const Step steps[] = {
        {"Ctrl and a press on X", [&] { click(centre_of(0, 0), Qt::ControlModifier); }, 1, 0, 0},
        {"Ctrl and a press on Y", [&] { click(centre_of(0, 2), Qt::ControlModifier); }, 1, 1, 1},
        {"the chooser for X",
         [&] {
             runner.actions.push_back([](QDialog& dialog) {
                 QTest::keyClick(&dialog, Qt::Key_0);
                 return dialog.result();
             });
             item("MENU_DIAD_1")->trigger();
         },
         0, 1, 0},
        {"undo", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, 1, 1, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(state.circuit.elem_value[1], step.x);
        EXPECT_EQ(state.circuit.elem_value[2], step.y);
        EXPECT_EQ(reachable_values(state.circuit)[3], step.out);  // what the canvas shows
        // Gate and output values are on the canvas at once.
        EXPECT_TRUE(state.circuit_solved);
        EXPECT_EQ(main_window->canvas().composed_image(), fresh_canvas());
    }
    EXPECT_TRUE(sink.messages.empty());

    // A change that the solver refuses is named in the status line and its
    // culprit outlined; no box comes and the values stay on.
    key(Qt::Key_Delete, Qt::ControlModifier);
    drag(port_of(2, PORT_OUT), port_of(0, PORT_IN2));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(main_window->status_text().toStdString(), "ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1");
    EXPECT_EQ(main_window->announcement(), "ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1");
    EXPECT_EQ(main_window->marked_elements(), std::vector<int>{0});
    EXPECT_TRUE(item("MENU_SHOW_DIADIC")->isChecked());
    EXPECT_TRUE(main_window->toolbar_action(10)->isChecked());
    EXPECT_FALSE(state.circuit_solved);
    click(centre_of(0, 0), Qt::ControlModifier);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(state.circuit.elem_value[1], 0);
    // Switching the values off and on starts again from the specified switch.
    item("MENU_SHOW_DIADIC")->trigger();
    EXPECT_TRUE(main_window->status_text().isEmpty());
}

// The student wires an XNOR with the values on: every step on its way is an
// unfinished circuit, which asks nothing and takes no gesture away; the
// values reached are on the canvas at every step, the rest shown as unknown.
TEST_F(WindowUndo, LiveValuesWhileWiringAskNothingAndLoseNoGesture) {
    place(KIND_XNOR, 1, 1);  // slot 0
    place(KIND_X, 0, 0);     // 1
    place(KIND_Y, 0, 2);     // 2
    place(KIND_OUT, 2, 1);   // 3
    item("MENU_SHOW_DIADIC")->trigger();
    key(Qt::Key_L);
    struct Step {
        const char* what;
        int from, from_port, to, to_port;
        const char* status;
        std::vector<int> marked;
    };
    const Step steps[] = {
        {"X into input 1", 1, PORT_OUT, 0, PORT_IN1, "ΠΡΟΒΛΗΜΑ ΣΤΗΝ XNOR1", {0}},
        {"Y into input 2", 2, PORT_OUT, 0, PORT_IN2, "", {}},
        {"XNOR1 into OUT1", 0, PORT_OUT, 3, PORT_IN1, "", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t undo_count = main_window->editing_state().history.undo_count();
        drag(port_of(step.from, step.from_port), port_of(step.to, step.to_port));
        EXPECT_EQ(main_window->editing_state().history.undo_count(), undo_count + 1) << "the wire is made";
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_TRUE(runner.titles.empty());
        EXPECT_EQ(main_window->status_text().toStdString(), step.status);
        EXPECT_EQ(main_window->marked_elements(), step.marked);
        EXPECT_TRUE(item("MENU_SHOW_DIADIC")->isChecked());
        // What the canvas shows is the live scene of the record as it is.
        ImageCanvas expected(static_cast<int>(main_window->canvas().ScaleWidth()),
                             static_cast<int>(main_window->canvas().ScaleHeight()));
        expected.SetAutoRedraw(true);
        expected.Cls();
        SceneView view;
        view.circuit_solved = state.circuit_solved;
        view.show_values = true;
        view.live_values = true;
        view.marked = step.marked;
        draw_grid(expected);
        draw_scene(expected, state.circuit, view);
        EXPECT_TRUE(fresh_canvas() == expected.composed_image());
    }
    EXPECT_EQ(reachable_values(state.circuit)[3], 1);  // X 0, Y 0: XNOR 1
}

TEST_F(WindowUndo, WithoutLiveValuesACtrlPressTogglesAndNothingIsSolved) {
    state.circuit = typical_circuit();
    main_window->redraw_canvas();
    click(centre_of(0, 2), Qt::ControlModifier);
    EXPECT_EQ(state.circuit.elem_value[2], 1);
    EXPECT_EQ(state.circuit.elem_value[0], 0);
    EXPECT_EQ(runner.titles.size(), 0u);
    // The step's name carries the new value: Y went from 0 to 1.
    EXPECT_EQ(tooltip(TOOLBAR_UNDO_BUTTON).toStdString(), "ΑΝΑΙΡΕΣΗ: ΤΙΜΗ Y = 1");
}

// Right after a press or a release the canvas shows what a move to the same
// point would show: the gate placed once (its label not drawn twice), the
// wire made without the band; the ghost is where the pointer is, and goes
// when the pointer leaves the canvas or a modal window comes over it.
TEST_F(WindowUndo, ThePictureAfterAPressIsThePictureOfAMoveThere) {
    // A move to where the pointer already is never comes: it moves by a
    // pixel and back.
    const auto after_a_move_to = [&](QPoint p) {
        hover(p + QPoint(1, 0));
        hover(p);
        return main_window->canvas().composed_image();
    };
    QTest::mouseClick(main_window->palette_widget(KIND_AND), Qt::LeftButton);
    hover(centre_of(1, 0));
    press(centre_of(1, 1));
    const QImage pressed = main_window->canvas().composed_image();
    EXPECT_TRUE(pressed == after_a_move_to(centre_of(1, 1))) << "placing";
    release(centre_of(1, 1));
    EXPECT_TRUE(main_window->canvas().composed_image() == after_a_move_to(centre_of(1, 1)));
    place(KIND_X, 0, 0);
    place(KIND_OUT, 2, 1);

    key(Qt::Key_L);
    const QPoint from = port_of(1, PORT_OUT);
    const QPoint to = port_of(0, PORT_IN1);
    press(from);
    EXPECT_TRUE(main_window->canvas().composed_image() == after_a_move_to(from)) << "starting a wire";
    hover((from + to) / 2);
    hover(to);
    release(to);
    ASSERT_EQ(state.circuit.link_in[0][0], 1);
    const QImage linked = main_window->canvas().composed_image();
    EXPECT_TRUE(linked == after_a_move_to(to)) << "the wire made";
    // The band is gone: the picture is the circuit with the port circles,
    // which a move away from every port drops.
    hover(centre_of(3, 3));
    EXPECT_TRUE(main_window->canvas().composed_image() == fresh_canvas());

    // The ghost follows the event it is drawn for, not the one before.
    main_window->choose_tool(KIND_NOT);
    hover(centre_of(3, 0));
    hover(centre_of(3, 3));
    const auto ghost_pixels_in_cell = [&](int col, int row) {
        const QImage image = main_window->canvas().composed_image();
        const int w = image.width() / 4;
        const int h = image.height() / 4;
        int n = 0;
        for (int y = row * h; y < (row + 1) * h; ++y) {
            for (int x = col * w; x < (col + 1) * w; ++x) n += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(ghost_pixels_in_cell(3, 0), 0) << "no ghost where the pointer was";
    EXPECT_GT(ghost_pixels_in_cell(3, 3), 0) << "the ghost where the pointer is";
    const QImage with_ghost = main_window->canvas().composed_image();

    // The pointer leaves the canvas: the ghost and the preview go.
    QTest::mouseMove(window(), window()->mapFromGlobal(main_window->result_box()->mapToGlobal(QPoint(5, 5))));
    const QImage left = main_window->canvas().composed_image();
    EXPECT_FALSE(left == with_ghost);
    ImageCanvas bare(static_cast<int>(main_window->canvas().ScaleWidth()),
                     static_cast<int>(main_window->canvas().ScaleHeight()));
    bare.SetAutoRedraw(true);
    bare.Cls();
    draw_grid(bare);
    draw_scene(bare, state.circuit, SceneView{});
    EXPECT_TRUE(left == bare.composed_image()) << "the scene without a ghost";

    // A modal window comes over the canvas: the same.
    main_window->choose_tool(KIND_NOT);
    hover(centre_of(3, 3));
    ASSERT_TRUE(main_window->canvas().composed_image() == with_ghost);
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(main_window.get(), &blocked);
    EXPECT_TRUE(main_window->canvas().composed_image() == left);
}

}  // namespace
}  // namespace logikon
