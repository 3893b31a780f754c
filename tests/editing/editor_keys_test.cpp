// The keyboard's gestures against the pointer's: each key gesture at the
// grid cursor leaves the record exactly as the press it stands for.
#include <gtest/gtest.h>

#include "editing/grid_cursor.h"
#include "editor_test_fixture.h"

namespace logikon {
namespace {

using EditorKeys = EditorTest;

// Every one of the 80 places: the cursor's point is in its own cell and
// zone, and Enter there places exactly what a press in the zone places.
TEST_F(EditorKeys, EveryPlaceIsWhereAPressInItsZoneActs) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            for (int zone = 0; zone < 5; ++zone) {
                SCOPED_TRACE(testing::Message() << col << " " << row << " " << zone);
                GridCursor cursor{col, row, zone, true};
                const CANVAS_POINT p = cursor_point(canvas, cursor);
                GRID_CELL cell;
                locate_cell(canvas, p.x, p.y, cell);
                ASSERT_EQ(cell, cursor_cell(cursor));

                AppState pressed_state;
                EditingState pressed_editing;
                RecordingCanvas pressed_canvas{W, H};
                FakeEditorHost pressed_host{pressed_canvas};
                Editor pressed{pressed_state, pressed_editing, pressed_canvas, sink, pressed_host};
                pressed_state.tool_kind = KIND_OR;
                const CANVAS_POINT z = zone_point(col, row, zone);
                pressed.press(BUTTON_LEFT, 0, z.x, z.y);

                state = AppState{};
                state.tool_kind = KIND_OR;
                window.cursor = cursor;
                editor.cursor_activate();
                ASSERT_EQ(state.circuit, pressed_state.circuit);
                // The frame is the element's box.
                const CanvasBox box = cursor_box(canvas, cursor, KIND_OR);
                const CANVAS_POINT a = world_to_canvas({0, 0}, canvas, element_size(KIND_OR), state.circuit.pos[0]);
                const CANVAS_POINT b = world_to_canvas({120, 120}, canvas, element_size(KIND_OR), state.circuit.pos[0]);
                EXPECT_DOUBLE_EQ(box.left, a.x);
                EXPECT_DOUBLE_EQ(box.bottom, a.y);
                EXPECT_DOUBLE_EQ(box.right, b.x);
                EXPECT_DOUBLE_EQ(box.top, b.y);
            }
        }
    }
}

// Key wires end on the input asked for, else the first free one; the
// rules' refusals come with their messages as after a drag.
TEST_F(EditorKeys, KeyWiresEndOnTheChosenOrFirstFreeInput) {
    const int x = place_by_press(KIND_X, 0, 0, 0);
    const int y = place_by_press(KIND_Y, 0, 1, 0);
    const int z = place_by_press(KIND_Z, 0, 2, 0);
    const int gate = place_by_press(KIND_AND, 1, 1, 0);
    const int out = place_by_press(KIND_OUT, 2, 1, 0);
    editor.enter_link_mode();
    auto wire_with_keys = [this](int from, int to, int input) {
        window.cursor = {state.circuit.cell[from].col, state.circuit.cell[from].row, state.circuit.cell[from].zone};
        editor.cursor_activate();
        window.cursor = {state.circuit.cell[to].col, state.circuit.cell[to].row, state.circuit.cell[to].zone};
        if (input < 0) {
            editor.cursor_activate();
        } else {
            editor.cursor_choose_input(input);
        }
    };
    wire_with_keys(y, gate, 1);
    EXPECT_EQ(input_source(state.circuit, gate, 1), y);
    wire_with_keys(x, gate, -1);
    EXPECT_EQ(input_source(state.circuit, gate, 0), x);
    // Both taken: the rule's own refusal.
    wire_with_keys(z, gate, -1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_PORT_TAKEN);
    // From an output element's input to a gate's output.
    wire_with_keys(out, gate, -1);
    EXPECT_EQ(input_source(state.circuit, out, 0), gate);
    // Removed the same way in unlink mode: the input wired from the source.
    editor.enter_unlink_mode();
    wire_with_keys(y, gate, -1);
    EXPECT_EQ(input_source(state.circuit, gate, 1), -1);
    EXPECT_EQ(input_source(state.circuit, gate, 0), x);
}

}  // namespace
}  // namespace logikon
