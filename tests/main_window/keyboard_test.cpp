// The canvas with the keyboard alone: key events through the window's own
// routing (to the widget with the focus, as a real keyboard delivers them),
// no pointer event at all; the same circuits built with the pointer give
// the same record bytes. Then what assistive technology reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>
#include <vector>

#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "files/kyk_file.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

struct Placement {
    ElementKind kind;
    int col;
    int row;
};
// From element (by order of placement) to element, on input 0 or 1.
struct Wire {
    int from;
    int to;
    int input;
};
struct Circuit {
    const char* name;
    std::vector<Placement> elements;
    std::vector<Wire> wires;
    const char* output_line;
};

const Circuit TYPICAL = {"typical",
                         {{KIND_AND, 1, 1}, {KIND_X, 0, 0}, {KIND_Y, 0, 2}, {KIND_OUT, 2, 1}},
                         {{1, 0, 0}, {2, 0, 1}, {0, 3, 0}},
                         "OUT1   -> XY"};
// X'Z + YZ': the two NOTs in the second column, the products in the third.
const Circuit TEXTBOOK = {
    "textbook",
    {{KIND_X, 0, 0},
     {KIND_Z, 0, 1},
     {KIND_Y, 0, 2},
     {KIND_NOT, 1, 0},
     {KIND_NOT, 1, 1},
     {KIND_AND, 2, 0},
     {KIND_AND, 2, 2},
     {KIND_OR, 3, 1},
     {KIND_OUT, 3, 2}},
    {{0, 3, 0}, {1, 4, 0}, {3, 5, 0}, {1, 5, 1}, {2, 6, 0}, {4, 6, 1}, {5, 7, 0}, {6, 7, 1}, {7, 8, 0}},
    "OUT1   -> ((X')Z)+(Y(Z'))"};

class KeyboardCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        main_window->show();
        main_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
        canvas_widget = main_window->canvas_widget();
    }

    QWindow* window() { return main_window->windowHandle(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window(), k, m); }
    const GridCursor& cursor() { return main_window->editing_state().cursor; }

    // Tab until the canvas has the focus, as a keyboard user does.
    void tab_to_canvas() {
        for (int i = 0; i < 40 && QApplication::focusWidget() != canvas_widget; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), canvas_widget);
    }
    void cursor_to(int col, int row) {
        while (cursor().col < col) key(Qt::Key_Right);
        while (cursor().col > col) key(Qt::Key_Left);
        while (cursor().row < row) key(Qt::Key_Down);
        while (cursor().row > row) key(Qt::Key_Up);
    }
    void build_with_keys(const Circuit& circuit) {
        tab_to_canvas();
        for (const Placement& p : circuit.elements) {
            for (int i = 0; i < PALETTE_SIZE && state.tool_kind != p.kind; ++i) key(Qt::Key_G);
            ASSERT_EQ(state.tool_kind, p.kind);
            cursor_to(p.col, p.row);
            key(Qt::Key_5);
            key(Qt::Key_Return);
        }
        key(Qt::Key_L);
        for (const Wire& w : circuit.wires) {
            const Placement& a = circuit.elements[w.from];
            const Placement& b = circuit.elements[w.to];
            cursor_to(a.col, a.row);
            key(Qt::Key_Return);
            cursor_to(b.col, b.row);
            key(w.input == 0 ? Qt::Key_1 : Qt::Key_2);
        }
        key(Qt::Key_Return, Qt::ControlModifier);
    }

    // The same circuit with the pointer, through the window's routing.
    QPoint in_window(CANVAS_POINT p) {
        return canvas_widget->mapTo(main_window.get(),
                                    QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
    }
    CANVAS_POINT port(int e, int j) {
        const CIRCUIT_DATA& c = state.circuit;
        const PORT_LAYOUT l = port_layout(c.kind[e]);
        const WORLD_POINT local = j == PORT_IN1 ? l.in[0] : j == PORT_IN2 ? l.in[1] : l.out;
        return world_to_canvas(local, main_window->canvas(), element_size(c.kind[e]), c.pos[e]);
    }
    void build_with_pointer(const Circuit& circuit) {
        const double sw = main_window->canvas().ScaleWidth();
        const double sh = main_window->canvas().ScaleHeight();
        for (const Placement& p : circuit.elements) {
            QWidget* picture = main_window->palette_widget(p.kind);
            QTest::mouseClick(window(), Qt::LeftButton, {},
                              picture->mapTo(main_window.get(), picture->rect().center()));
            const QPoint at = in_window({sw * (p.col + 0.5) / 4, sh * (p.row + 0.5) / 4});
            QTest::mouseMove(window(), at);
            QTest::mouseClick(window(), Qt::LeftButton, {}, at);
        }
        main_window->editor().enter_link_mode();
        for (const Wire& w : circuit.wires) {
            const QPoint a = in_window(port(w.from, PORT_OUT));
            const QPoint b = in_window(port(w.to, w.input == 0 ? PORT_IN1 : PORT_IN2));
            QTest::mouseMove(window(), a);
            QTest::mousePress(window(), Qt::LeftButton, {}, a);
            QTest::mouseMove(window(), (a + b) / 2);
            QTest::mouseMove(window(), b);
            QTest::mouseRelease(window(), Qt::LeftButton, {}, b);
        }
        main_window->solve();
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> main_window;
    CanvasWidget* canvas_widget = nullptr;
};

TEST_F(KeyboardCanvas, KeysAloneBuildTheSameRecordAsThePointer) {
    for (const Circuit* circuit : {&TYPICAL, &TEXTBOOK}) {
        SCOPED_TRACE(circuit->name);
        SetUp();
        build_with_keys(*circuit);
        EXPECT_TRUE(sink.messages.empty());
        EXPECT_NE(main_window->result_text().find(circuit->output_line), std::string::npos)
            << main_window->result_text();
        const std::vector<uint8_t> by_keys = encode_circuit(state.circuit);

        state = AppState{};
        main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        main_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
        canvas_widget = main_window->canvas_widget();
        build_with_pointer(*circuit);
        EXPECT_EQ(encode_circuit(state.circuit), by_keys);
        state = AppState{};
    }
}

// Every cell and zone: the cursor's place is where a press at its point
// would act, and the element placed there sits in its frame.
TEST_F(KeyboardCanvas, EveryPlaceOfTheGridIsReachedAndFramed) {
    tab_to_canvas();
    key(Qt::Key_G);
    key(Qt::Key_G);
    ASSERT_EQ(state.tool_kind, KIND_AND);
    const Qt::Key zone_keys[5] = {Qt::Key_5, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            for (int zone = 0; zone < 5; ++zone) {
                cursor_to(col, row);
                key(zone_keys[zone]);
                ASSERT_EQ(cursor().zone, zone);
                key(Qt::Key_Space);
                const GRID_CELL cell{static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<uint8_t>(zone)};
                const int e = find_element_at_cell(state.circuit, cell);
                ASSERT_GE(e, 0) << col << " " << row << " " << zone;
                const QRectF frame = canvas_widget->focus_frame();
                const CANVAS_POINT centre =
                    world_to_canvas({60, 60}, main_window->canvas(), element_size(KIND_AND), state.circuit.pos[e]);
                EXPECT_TRUE(frame.contains(QPointF(centre.x, centre.y))) << col << " " << row << " " << zone;
            }
        }
    }
    // The keypad's digits pick the same places as PgUp, PgDn, End; its 7
    // chooses the next tool, as G, as it always has.
    key(Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(cursor().zone, 2);
    key(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(cursor().zone, 3);
    key(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(cursor().zone, 4);
    key(Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(cursor().zone, 0);
    const ElementKind tool = state.tool_kind;
    key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(cursor().zone, 0);
    EXPECT_NE(state.tool_kind, tool);
}

TEST_F(KeyboardCanvas, DeleteValueMoveAndEscapeAtTheCursor) {
    tab_to_canvas();
    for (int i = 0; i < 8; ++i) key(Qt::Key_G);
    ASSERT_EQ(state.tool_kind, KIND_X);
    key(Qt::Key_Return);
    ASSERT_EQ(find_element_at_cell(state.circuit, {0, 0, 0}), 0);

    // V opens the 0/1 chooser of the variable under the cursor.
    int chooser_runs = 0;
    runner.actions.push_back([&chooser_runs](QDialog& dialog) {
        ++chooser_runs;
        dialog.reject();
        return dialog.result();
    });
    key(Qt::Key_V);
    EXPECT_EQ(chooser_runs, 1);

    // M, Enter picks the element up, arrows carry it, Enter puts it down.
    key(Qt::Key_M);
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(find_element_at_cell(state.circuit, {0, 0, 0}), -1);
    EXPECT_EQ(find_element_at_cell(state.circuit, {1, 1, 0}), 0);

    // A wire begun and dropped with Escape leaves the record as it was.
    const CIRCUIT_DATA before = state.circuit;
    key(Qt::Key_L);
    key(Qt::Key_Return);
    EXPECT_TRUE(main_window->editing_state().gesture.active);
    key(Qt::Key_Escape);
    EXPECT_FALSE(main_window->editing_state().gesture.active);
    EXPECT_EQ(state.circuit, before);

    // Delete at the cursor asks the same question as a press in delete mode.
    sink.answers.push_back(Answer::Yes);
    key(Qt::Key_Delete);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_DELETE_QUESTION);
    EXPECT_FALSE(state.circuit.elem_used[0]);
    // With nothing under it, Delete enters delete mode as it always has.
    key(Qt::Key_Delete);
    EXPECT_EQ(main_window->editing_state().mode, EditMode::erase);
}

// The pointer and the cursor never fight, also where the hint image covers
// a variable: a press on it takes the cursor to the variable, so that V
// then opens that variable's chooser.
TEST_F(KeyboardCanvas, APressOnAVariablesHintTakesTheCursorAlong) {
    tab_to_canvas();
    for (int i = 0; i < 8; ++i) key(Qt::Key_G);
    ASSERT_EQ(state.tool_kind, KIND_X);
    key(Qt::Key_Return);
    ASSERT_EQ(find_element_at_cell(state.circuit, {0, 0, 0}), 0);
    cursor_to(2, 2);
    const double sw = main_window->canvas().ScaleWidth();
    const double sh = main_window->canvas().ScaleHeight();
    // A right press on an empty cell drops the tool.
    const QPoint empty = in_window({sw * 3.5 / 4, sh * 3.5 / 4});
    QTest::mouseMove(window(), empty);
    QTest::mouseClick(window(), Qt::RightButton, {}, empty);
    ASSERT_EQ(state.tool_kind, KIND_NONE);

    const QPoint on_x = in_window({sw * 0.5 / 4, sh * 0.5 / 4});
    QTest::mouseMove(window(), on_x);
    ASSERT_TRUE(main_window->hint_widget()->isVisible());
    QTest::mouseClick(window(), Qt::LeftButton, {}, on_x);
    EXPECT_EQ(cursor().col, 0);
    EXPECT_EQ(cursor().row, 0);
    EXPECT_EQ(cursor().zone, 0);
    int chooser_runs = 0;
    runner.actions.push_back([&chooser_runs](QDialog& dialog) {
        ++chooser_runs;
        dialog.reject();
        return dialog.result();
    });
    key(Qt::Key_V);
    EXPECT_EQ(chooser_runs, 1);
    // Another button last, so that the next test's first left press is no
    // double click.
    QTest::mouseClick(window(), Qt::RightButton, {}, empty);
}

// The frame is drawn over the canvas, never into it: the canvas's picture
// (what render, export and print draw) is the same with the cursor shown.
TEST_F(KeyboardCanvas, TheCursorIsNotPartOfThePicture) {
    main_window->redraw_canvas();
    const QImage before = main_window->canvas().composed_image();
    tab_to_canvas();
    key(Qt::Key_Right);
    ASSERT_FALSE(canvas_widget->focus_frame().isEmpty());
    main_window->redraw_canvas();
    EXPECT_EQ(main_window->canvas().composed_image(), before);
    const QImage on_screen = canvas_widget->grab().toImage().convertToFormat(before.format());
    EXPECT_NE(on_screen, before);
}

// Through Qt's accessibility API, as the platform's bridge reads it: the
// canvas's children and their texts, the focus following the cursor, and
// the status child that carries each announcement.
TEST_F(KeyboardCanvas, AssistiveTechnologyReadsTheElementsTheFocusAndTheSolve) {
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(canvas_widget);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_EQ(canvas->childCount(), 1);
    const auto status = [&canvas] { return canvas->child(canvas->childCount() - 1)->text(QAccessible::Name); };

    tab_to_canvas();
    key(Qt::Key_G);
    key(Qt::Key_G);
    key(Qt::Key_Return);
    EXPECT_EQ(status(), QString::fromUtf8("ΤΟΠΟΘΕΤΗΣΗ AND1"));
    EXPECT_EQ(canvas->text(QAccessible::Description), QString::fromUtf8("κελί γραμμή 1 στήλη 1, κέντρο· AND1"));
    key(Qt::Key_Right);
    EXPECT_EQ(canvas->focusChild(), nullptr);
    EXPECT_EQ(canvas->text(QAccessible::Description), QString::fromUtf8("κελί γραμμή 1 στήλη 2, κέντρο· κενό"));

    state = AppState{};
    SetUp();
    canvas = QAccessible::queryAccessibleInterface(canvas_widget);
    build_with_keys(TYPICAL);
    EXPECT_EQ(status(), "AND1   -> XY\nOUT1   -> XY\n");
    ASSERT_EQ(canvas->childCount(), 5);
    std::vector<QString> names;
    for (int i = 0; i < 4; ++i) names.push_back(canvas->child(i)->text(QAccessible::Name));
    EXPECT_EQ(names, (std::vector<QString>{"AND1", "X", "Y", "OUT1"}));
    EXPECT_EQ(canvas->child(0)->text(QAccessible::Description),
              QString::fromUtf8("κελί γραμμή 2 στήλη 2, κέντρο· είσοδοι από X και Y· έξοδος προς OUT1· "
                                "έκφραση XY· τιμή 0"));
    EXPECT_EQ(canvas->indexOfChild(canvas->child(2)), 2);
    EXPECT_EQ(canvas->child(4)->role(), QAccessible::StatusBar);
    // The element under the cursor has the focus.
    cursor_to(1, 1);
    ASSERT_NE(canvas->focusChild(), nullptr);
    EXPECT_EQ(canvas->focusChild()->text(QAccessible::Name), "AND1");
    EXPECT_TRUE(canvas->focusChild()->state().focused);
    const QRect box = canvas->focusChild()->rect();
    EXPECT_EQ(canvas->childAt(box.center().x(), box.center().y()), canvas->focusChild());
    // The solver's stop is announced too.
    sink.answers.push_back(Answer::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(status(), QString::fromUtf8("ΔΙΑΓΡΑΦΗ AND1"));
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(status(), QString::fromStdString(sink.messages.back().text));
}

}  // namespace
}  // namespace logikon

namespace logikon {
namespace {

// Tab goes from the canvas through the result box to the palette; there
// the arrows choose the next tool and Enter takes it to the canvas.
TEST_F(KeyboardCanvas, TabReachesThePaletteWhoseArrowsChooseTheTool) {
    tab_to_canvas();
    int steps = 0;
    while (QApplication::focusWidget() != main_window->palette_widget(0) && steps++ < 20) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), main_window->palette_widget(0));
    key(Qt::Key_Down);
    EXPECT_EQ(state.tool_kind, KIND_AND);
    EXPECT_EQ(QApplication::focusWidget(), main_window->palette_widget(1));
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(state.tool_kind, KIND_OUT);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), canvas_widget);
    EXPECT_EQ(main_window->palette_widget(1)->accessibleName(), QString::fromUtf8("ΠΥΛΗ AND"));
}

}  // namespace
}  // namespace logikon
