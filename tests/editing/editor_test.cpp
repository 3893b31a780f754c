// Placing and deleting elements, the chooser on a right press, the hint image
// and the mode commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "editing/editor_test_fixture.h"

namespace logikon {
namespace {

// ---------------------------------------------------------------- placing

using EditorPlacing = EditorTest;

// Starts from a solved circuit so that the drop to unsolved is seen to come from the press.
// place_by_press sets both the tool and the place mode, then looks the element up again by its
// cell, so slot 0 here means the record's first slot was free and was taken.
TEST_F(EditorPlacing, PressStoresTheToolInTheZoneUnderThePointer) {
    state.circuit_solved = true;
    const int e = place_by_press(KIND_AND, 1, 2, 0);
    ASSERT_EQ(e, 0);
    const CIRCUIT_DATA& c = state.circuit;
    EXPECT_TRUE(c.elem_used[0]);
    EXPECT_EQ(c.kind[0], KIND_AND);
    EXPECT_EQ(c.elem_number[0], 1);
    EXPECT_EQ(c.expr[0], "");
    EXPECT_EQ(c.elem_value[0], 0);
    EXPECT_EQ(c.cell[0].col, 1);
    EXPECT_EQ(c.cell[0].row, 2);
    EXPECT_EQ(c.cell[0].zone, 0);
    // The centre (300, 250) of the cell is world (450, 450) for a gate.
    EXPECT_DOUBLE_EQ(c.pos[0].x, 390);
    // Canvas y runs down and world y runs up: (1 - 250 / 400) * 1200 = 450, and pos is the box's
    // lower-left corner, half of 120 below the centre, so 390.
    EXPECT_DOUBLE_EQ(c.pos[0].y, 390);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_TRUE(window.work_changed);
    EXPECT_EQ(host.draw_scene_calls, 1);
    // The preview is drawn with number 0 although the element has been stored as number 1;
    // comparing against a drawing with the stored number would not match.
    EXPECT_TRUE(drew(element_drawing(KIND_AND, c.pos[0], PREVIEW_COLOUR, 0)));
}

// One parameter of the zone tests: the kind decides the world extent, the zone decides which point
// of the cell the box is held against.
struct ZoneCase {
    ElementKind kind;
    int zone;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZoneCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << kind_name(c.kind) << "_zone" << c.zone;
}

class EditorPlacingZones : public EditorTest, public ::testing::WithParamInterface<ZoneCase> {};

// The box sits on the cell's centre or against the corner that names the zone.
TEST_P(EditorPlacingZones, BoxLiesAgainstTheZonesSnapPoint) {
    const auto [kind, zone] = GetParam();
    const int col = 2, row = 1;
    const int e = place_by_press(kind, col, row, zone);
    // A fatal check, because the result indexes pos just below and a negative one would read
    // outside the array.
    ASSERT_GE(e, 0);
    const WORLD_POINT extent = element_size(kind);
    // The box is 120 by 120 in local units whatever the kind. Its two opposite corners are taken
    // back to canvas pixels with the kind's own extent, so the comparison below is in pixels for
    // gates, variables and outputs alike.
    const CANVAS_POINT lower_left = world_to_canvas({0, 0}, canvas, extent, state.circuit.pos[e]);
    const CANVAS_POINT upper_right = world_to_canvas({120, 120}, canvas, extent, state.circuit.pos[e]);
    // For column 2, row 1 on the 800 x 400 canvas the cell runs from 400 to 600 across and from
    // 100 to 200 down. The corner zones go clockwise from the top left: 1 top left, 2 top right, 3
    // bottom right, 4 bottom left.
    const double left = W * col / 4, right = W * (col + 1) / 4, top = H * row / 4, bottom = H * (row + 1) / 4;
    switch (zone) {
        case 0:
            EXPECT_NEAR((lower_left.x + upper_right.x) / 2, (left + right) / 2, 1e-9);
            EXPECT_NEAR((lower_left.y + upper_right.y) / 2, (top + bottom) / 2, 1e-9);
            break;
        case 1:
            EXPECT_NEAR(lower_left.x, left, 1e-9);
            EXPECT_NEAR(upper_right.y, top, 1e-9);
            break;
        case 2:
            EXPECT_NEAR(upper_right.x, right, 1e-9);
            EXPECT_NEAR(upper_right.y, top, 1e-9);
            break;
        case 3:
            EXPECT_NEAR(upper_right.x, right, 1e-9);
            EXPECT_NEAR(lower_left.y, bottom, 1e-9);
            break;
        case 4:
            EXPECT_NEAR(lower_left.x, left, 1e-9);
            EXPECT_NEAR(lower_left.y, bottom, 1e-9);
            break;
    }
}

// Gates, variables and outputs each go through all five zones, 3 x 5 = 15 cases. A kind with an
// extent of its own should get its own set of five here.
INSTANTIATE_TEST_SUITE_P(EveryExtent, EditorPlacingZones,
                         ::testing::Values(ZoneCase{KIND_OR, 0}, ZoneCase{KIND_OR, 1}, ZoneCase{KIND_NOT, 2},
                                           ZoneCase{KIND_NAND, 3}, ZoneCase{KIND_XOR, 4}, ZoneCase{KIND_W, 0},
                                           ZoneCase{KIND_X, 1}, ZoneCase{KIND_Y, 2}, ZoneCase{KIND_Z, 3},
                                           ZoneCase{KIND_X, 4}, ZoneCase{KIND_OUT, 0}, ZoneCase{KIND_OUT, 1},
                                           ZoneCase{KIND_OUT, 2}, ZoneCase{KIND_OUT, 3}, ZoneCase{KIND_OUT, 4}));

// The first press leaves traces of its own, so the recorded calls and the flags are reset and the
// undo count is read only after it; what is checked later then belongs to the second press.
TEST_F(EditorPlacing, OccupiedZoneIsIgnoredWhateverTheKind) {
    ASSERT_EQ(place_by_press(KIND_AND, 0, 0, 3), 0);
    const CIRCUIT_DATA before = state.circuit;
    canvas.clear_calls();
    state.circuit_solved = true;
    window.work_changed = false;
    window.history.mark_saved();
    const std::size_t steps = window.history.undo_count();
    // The returned index is of no use here: the lookup goes by cell and zone and would find the
    // AND that already holds the place. The comparison with the copy taken before shows that
    // nothing was stored.
    place_by_press(KIND_Y, 0, 0, 3);
    EXPECT_EQ(state.circuit.elem_used, before.elem_used);
    EXPECT_EQ(state.circuit.kind, before.kind);
    EXPECT_TRUE(sink.messages.empty());
    // No preview and no change to keep; the press still drops the solved
    // state and redraws.
    EXPECT_EQ(canvas.of(CanvasOp::LineColour).size(), 0u);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_FALSE(window.work_changed);
    EXPECT_EQ(window.history.undo_count(), steps);
    // The counter was not reset with the canvas calls, so it holds one redraw for the first press
    // and one for the refused press.
    EXPECT_EQ(host.draw_scene_calls, 2);
    // Another zone of the same cell is free.
    EXPECT_EQ(place_by_press(KIND_Y, 0, 0, 4), 1);
}

// Numbers are counted per kind, so the OR starts again at 1 while the ANDs have reached 3.
// Variables are not numbered: they keep 0 and carry their letter in expr instead.
TEST_F(EditorPlacing, NumbersPerKindReuseTheLowestFreeAfterADeletion) {
    const int a1 = place_by_press(KIND_AND, 0, 0, 0);
    const int a2 = place_by_press(KIND_AND, 1, 0, 0);
    const int a3 = place_by_press(KIND_AND, 2, 0, 0);
    const int o1 = place_by_press(KIND_OR, 3, 0, 0);
    const int x = place_by_press(KIND_X, 0, 1, 0);
    // A reference to the live record, not a copy, so the checks after the deletion and the later
    // placings see the changes.
    const CIRCUIT_DATA& c = state.circuit;
    EXPECT_EQ(c.elem_number[a1], 1);
    EXPECT_EQ(c.elem_number[a2], 2);
    EXPECT_EQ(c.elem_number[a3], 3);
    EXPECT_EQ(c.elem_number[o1], 1);
    EXPECT_EQ(c.elem_number[x], 0);
    EXPECT_EQ(c.expr[x], "X");

    editor.enter_delete_mode();
    // The answer has to be queued before the press, since the question is asked and answered
    // inside it.
    sink.answers = {Answer::Yes};
    left_press(zone_point(1, 0, 0));
    ASSERT_FALSE(c.elem_used[a2]);

    // The freed slot and the freed number come back first.
    const int again = place_by_press(KIND_AND, 3, 3, 4);
    EXPECT_EQ(again, a2);
    EXPECT_EQ(c.elem_number[again], 2);
    EXPECT_EQ(c.cell[again].col, 3);
    EXPECT_EQ(c.cell[again].row, 3);
    EXPECT_EQ(c.cell[again].zone, 4);
    // Slots 0 to 4 are in use again, so the next one is 5. Among the ANDs the numbers 1, 2 and 3
    // are taken, the 2 by the element just placed, which leaves 4.
    EXPECT_EQ(place_by_press(KIND_AND, 3, 3, 0), 5);
    EXPECT_EQ(c.elem_number[5], 4);
}

// A free slot may still hold the number of what was there before (read
// from a file, or deleted): a variable placed there is numbered 0 all the
// same, and a gate gets its own lowest free number.
TEST_F(EditorPlacing, AFreeSlotsStaleNumberIsNotKept) {
    CIRCUIT_DATA& c = state.circuit;
    // Written straight into slots that are not in use. The two asserts on the indices below make
    // sure that the new elements really land on these slots, as otherwise the number checks would
    // prove nothing.
    c.elem_number[0] = 4;
    c.elem_number[1] = 7;
    const int z = place_by_press(KIND_Z, 0, 0, 0);
    const int gate = place_by_press(KIND_OR, 1, 0, 0);
    ASSERT_EQ(z, 0);
    ASSERT_EQ(gate, 1);
    EXPECT_EQ(c.elem_number[z], 0);
    EXPECT_EQ(c.elem_number[gate], 1);
}

// Elements of one variable share one value, so a new one must join with the value the others have.
// The Y and the NOT, placed while X is 1, stay at 0, which shows that the value is looked up by
// kind.
TEST_F(EditorPlacing, NewVariableTakesTheValueItsKindAlreadyHas) {
    const int x1 = place_by_press(KIND_X, 0, 0, 1);
    EXPECT_EQ(state.circuit.elem_value[x1], 0);
    set_variable_value(state.circuit, KIND_X, 1);
    const int x2 = place_by_press(KIND_X, 3, 3, 3);
    const int y = place_by_press(KIND_Y, 2, 2, 2);
    const int gate = place_by_press(KIND_NOT, 1, 1, 0);
    EXPECT_EQ(state.circuit.elem_value[x2], 1);
    EXPECT_EQ(state.circuit.elem_value[y], 0);
    EXPECT_EQ(state.circuit.elem_value[gate], 0);
    // A deleted X passes on nothing.
    state.circuit.elem_used[x1] = false;
    state.circuit.elem_used[x2] = false;
    // Only elem_used was cleared, so both old slots still hold the value 1. Getting 0 shows that
    // slots not in use are passed over in the lookup, and that the reused slot's own old value is
    // not kept.
    EXPECT_EQ(state.circuit.elem_value[place_by_press(KIND_X, 0, 3, 0)], 0);
}

// The fixture's constructor sets the tool to KIND_NONE, and nothing here changes it before the
// press.
TEST_F(EditorPlacing, WithoutAToolALeftPressOnAnEmptyPlaceChangesNothing) {
    state.circuit_solved = true;
    left_press(zone_point(1, 1, 0));
    EXPECT_FALSE(window.work_changed);
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_FALSE(state.circuit.elem_used[0]);
    // The picture is the one a move to that point gives: the scene alone.
    EXPECT_EQ(host.draw_scene_calls, 1);
    EXPECT_EQ(canvas.of(CanvasOp::Cls).size(), 1u);
}

TEST_F(EditorPlacing, EightyPlacesFillTheGridThenEveryPressIsRefused) {
    // Indexed by zone, so each cell gets one element of each of the five kinds, and the grid ends
    // up with 16 of each.
    static constexpr ElementKind kinds[] = {KIND_NOT, KIND_AND, KIND_X, KIND_W, KIND_OUT};
    int placed = 0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            for (int zone = 0; zone < 5; ++zone) {
                // Slots fill in the order of the presses, so the index is 20 * row + 5 * col +
                // zone. The check is fatal because one wrong slot would shift all that follow.
                ASSERT_EQ(place_by_press(kinds[zone], col, row, zone), placed) << col << "," << row << "," << zone;
                ++placed;
            }
        }
    }
    // Slot 75 is row 3, column 3, zone 0 (60 + 15 + 0), the centre of the last cell and so the
    // sixteenth NOT. Slots 77 and 79 are zones 2 and 4 of the same cell.
    EXPECT_EQ(state.circuit.elem_number[75], 16);  // NOT16
    EXPECT_EQ(state.circuit.elem_number[77], 0);   // an X
    EXPECT_EQ(state.circuit.elem_number[79], 16);  // OUT16
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            for (int zone = 0; zone < 5; ++zone) place_by_press(KIND_OR, col, row, zone);
        }
    }
    int in_use = 0;
    for (bool used : state.circuit.elem_used) in_use += used;
    EXPECT_EQ(in_use, 80);
    // Free slots remain, so the second round was turned away because the zones were occupied and
    // not because the record was full. That is also why no memory message may appear.
    EXPECT_FALSE(state.circuit.elem_used[80]);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(EditorPlacing, FullRecordShowsTheMemoryMessageAndStoresNothing) {
    // 101 elements in use, as a file may hold: none of them on the grid.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        state.circuit.elem_used[i] = true;
        state.circuit.kind[i] = KIND_AND;
        state.circuit.elem_number[i] = static_cast<int16_t>(i + 1);
        // Column and row 9 lie outside the 4 x 4 grid, so the zone pressed below is empty. With an
        // element there the press would end at the occupied zone and never come to look for a free
        // slot.
        state.circuit.cell[i] = {9, 9, 0};
    }
    const CIRCUIT_DATA before = state.circuit;
    place_by_press(KIND_OR, 1, 1, 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_MEMORY_FULL);
    EXPECT_EQ(sink.messages[0].icon, Icon::Critical);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(sink.messages[0].caption, "");
    EXPECT_EQ(state.circuit.kind, before.kind);
    EXPECT_EQ(state.circuit.elem_number, before.elem_number);
    EXPECT_EQ(state.circuit.cell[50].col, 9);
}

// ---------------------------------------------------------------- moving

using EditorMoving = EditorTest;

TEST_F(EditorMoving, RedrawsEverythingInPersistentModeThenTheFeedback) {
    state.tool_kind = KIND_OUT;
    const CANVAS_POINT p = zone_point(2, 3, 0);
    // The zone's centre is (500, 350), and the pointer is put a little off it, at (503, 348), to
    // tell the two positions apart. The ghost comes out at world (1509, 312), while the preview is
    // centred on (1500, 300), giving it the corner (1440, 240).
    editor.move(p.x + 3, p.y - 2);
    // Fatal, because the first three calls and the last are then read by index.
    ASSERT_GE(canvas.calls.size(), 4u);
    EXPECT_EQ(canvas.calls[0].op, CanvasOp::SetAutoRedraw);
    EXPECT_EQ(canvas.calls[0].args[0], 1);
    EXPECT_EQ(canvas.calls[1].op, CanvasOp::Cls);
    EXPECT_EQ(canvas.calls[2].op, CanvasOp::PSet);
    // The fake host's draw_scene leaves this mark, which places the scene after the clearing and
    // before the feedback. Feedback drawn earlier would be painted over or wiped.
    EXPECT_EQ(canvas.calls[2].args[0], SHOW_ALL_MARK);
    EXPECT_EQ(canvas.calls.back().op, CanvasOp::SetAutoRedraw);
    // The mode switched on by the first call must be off again at the end, or later drawing would
    // go on in the persistent mode.
    EXPECT_EQ(canvas.calls.back().args[0], 0);
    // The ghost follows the pointer unsnapped; the preview sits in the zone.
    EXPECT_DOUBLE_EQ(window.ghost_pos.x, 2400 * (p.x + 3) / W);
    EXPECT_DOUBLE_EQ(window.ghost_pos.y, (1 - (p.y - 2) / H) * 2400);
    const WORLD_POINT snap = canvas_to_world(p, canvas, element_size(KIND_OUT));
    EXPECT_TRUE(drew(element_drawing(KIND_OUT, {snap.x - 60, snap.y - 60}, PREVIEW_COLOUR, 0)));
    EXPECT_FALSE(state.circuit.elem_used[0]);
    EXPECT_FALSE(window.work_changed);
}

TEST_F(EditorMoving, NoPreviewOverAnOccupiedZoneOrWithoutATool) {
    place_by_press(KIND_XOR, 0, 0, 0);
    canvas.clear_calls();
    editor.move(zone_point(0, 0, 0).x, zone_point(0, 0, 0).y);
    EXPECT_EQ(canvas.drawing().size(), 1u);  // the draw_scene mark only
    // Kept to show that a move without a tool leaves the ghost where it was, even though the
    // pointer is now in the opposite corner of the grid.
    const WORLD_POINT ghost = window.ghost_pos;
    state.tool_kind = KIND_NONE;
    canvas.clear_calls();
    editor.move(zone_point(3, 3, 0).x, zone_point(3, 3, 0).y);
    EXPECT_EQ(canvas.drawing().size(), 1u);
    EXPECT_DOUBLE_EQ(window.ghost_pos.x, ghost.x);
    EXPECT_DOUBLE_EQ(window.ghost_pos.y, ghost.y);
}

TEST_F(EditorMoving, DeleteModeHighlightsTheElementAPressWouldDelete) {
    const int e = place_by_press(KIND_NAND, 1, 1, 2);
    place_by_press(KIND_NAND, 1, 1, 0);
    editor.enter_delete_mode();
    canvas.clear_calls();
    const CANVAS_POINT p = zone_point(1, 1, 2);
    editor.move(p.x, p.y);
    EXPECT_TRUE(drew(element_drawing(KIND_NAND, state.circuit.pos[e], HIGHLIGHT_COLOUR, 1)));
    // Slot 1 is the other NAND, in the centre zone of the same cell and second of its kind, hence
    // number 2. Only the zone tells the two apart. Unlike a preview, a highlight is drawn with the
    // element's own number.
    EXPECT_FALSE(drew(element_drawing(KIND_NAND, state.circuit.pos[1], HIGHLIGHT_COLOUR, 2)));
}

struct HintCase {
    EditMode mode;
    ElementKind tool;
};

// is_kind is asked first so that kind_name is called only for a real kind, not for KIND_NONE. The
// mode is cast because a scoped enum has no stream output of its own.
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << "mode" << static_cast<int>(c.mode) << (!is_kind(c.tool) ? "_no_tool" : "_tool_" + kind_name(c.tool));
}

class EditorHint : public EditorTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(EditorHint, CoversAVariablesBoxInEveryModeAndHidesElsewhere) {
    const int x = place_by_press(KIND_X, 1, 2, 4);
    place_by_press(KIND_AND, 1, 2, 0);
    // Set directly and not through the mode commands, which would also drop the tool and redraw
    // the palette.
    window.mode = GetParam().mode;
    state.tool_kind = GetParam().tool;
    const CANVAS_POINT p = zone_point(1, 2, 4);
    editor.move(p.x, p.y);
    ASSERT_TRUE(host.hint_visible);
    const WORLD_POINT extent = element_size(KIND_X);
    const CANVAS_POINT p1 = world_to_canvas({0, 0}, canvas, extent, state.circuit.pos[x]);
    const CANVAS_POINT p2 = world_to_canvas({120, 120}, canvas, extent, state.circuit.pos[x]);
    EXPECT_DOUBLE_EQ(host.hint.left, p1.x);
    // The top comes from the upper-right corner and the height from p1.y - p2.y, since canvas y
    // grows downwards and the upper corner has the smaller y.
    EXPECT_DOUBLE_EQ(host.hint.top, p2.y);
    EXPECT_DOUBLE_EQ(host.hint.width, p2.x - p1.x);
    EXPECT_DOUBLE_EQ(host.hint.height, p1.y - p2.y);
    // 800 / 15 by 400 / 15 pixels, from the cell's bottom-left corner.
    EXPECT_NEAR(host.hint.left, 200, 1e-9);
    // A variable's extent is 1800 world units, so its box of 120 takes 120 / 1800 = 1/15 of the
    // canvas each way, about 53.3 by 26.7 pixels.
    EXPECT_NEAR(host.hint.width, 800.0 / 15, 1e-9);
    EXPECT_NEAR(host.hint.top + host.hint.height, 300, 1e-9);

    const CANVAS_POINT gate = zone_point(1, 2, 0);
    editor.move(gate.x, gate.y);
    EXPECT_FALSE(host.hint_visible);
    // Brings the image back first; otherwise it would still be hidden from the move over the gate,
    // and the last check would pass without the empty place having done anything.
    editor.move(p.x, p.y);
    const CANVAS_POINT empty = zone_point(3, 0, 0);
    editor.move(empty.x, empty.y);
    EXPECT_FALSE(host.hint_visible);
}

INSTANTIATE_TEST_SUITE_P(Modes, EditorHint,
                         ::testing::Values(HintCase{EditMode::place, KIND_NONE}, HintCase{EditMode::place, KIND_OR},
                                           HintCase{EditMode::erase, KIND_NONE}, HintCase{EditMode::link, KIND_NONE},
                                           HintCase{EditMode::unlink, KIND_NONE}));

// ---------------------------------------------------------------- right press

class EditorRightPress : public EditorTest {
protected:
    // Two X elements are placed so that a choice made on one can be seen to reach the other. The
    // presses that place them mark the work as changed, drop the solved state and redraw, so these
    // are put back last.
    void SetUp() override {
        x1 = place_by_press(KIND_X, 0, 0, 0);
        x2 = place_by_press(KIND_X, 0, 1, 0);
        y = place_by_press(KIND_Y, 0, 2, 0);
        gate = place_by_press(KIND_OR, 1, 1, 0);
        window.work_changed = false;
        state.circuit_solved = true;
        host.draw_scene_calls = 0;
    }
    int x1 = -1, x2 = -1, y = -1, gate = -1;
};

TEST_F(EditorRightPress, ConfirmedChoiceGivesEveryElementOfTheVariableTheValue) {
    // Runs inside the press, at the moment the dialog is shown. The expectations therefore check
    // what the editor filled in beforehand, and the assignments stand for what the user chose
    // before the press goes on.
    host.on_dialog = [&] {
        EXPECT_EQ(state.dialog_var_name, "X");
        EXPECT_EQ(state.dialog_value, 0);
        EXPECT_FALSE(state.dialog_confirmed);
        state.dialog_value = 1;
        state.dialog_confirmed = true;
    };
    state.tool_kind = KIND_AND;
    right_press(zone_point(0, 1, 0));
    EXPECT_EQ(host.dialog_calls, 1);
    EXPECT_EQ(state.tool_kind, KIND_NONE);
    EXPECT_EQ(state.circuit.elem_value[x1], 1);
    EXPECT_EQ(state.circuit.elem_value[x2], 1);
    EXPECT_EQ(state.circuit.elem_value[y], 0);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_TRUE(window.work_changed);
    EXPECT_EQ(host.draw_scene_calls, 1);

    // The chooser opens on the value the variable has now.
    host.on_dialog = [&] { EXPECT_EQ(state.dialog_value, 1); };
    // Pressed on the other X than the one the choice was made on, so the value shown is the
    // variable's. This callback confirms nothing and only reads.
    right_press(zone_point(0, 0, 0));
    EXPECT_EQ(host.dialog_calls, 2);
}

TEST_F(EditorRightPress, CancelledChoiceChangesNothing) {
    set_variable_value(state.circuit, KIND_Y, 1);
    // dialog_confirmed stays false, and that flag alone decides whether the value is taken over. Y
    // is set to 1 beforehand so that a 0 slipping through would show.
    host.on_dialog = [&] { state.dialog_value = 0; };  // a choice, then Cancel
    right_press(zone_point(0, 2, 0));
    EXPECT_EQ(host.dialog_calls, 1);
    EXPECT_EQ(state.circuit.elem_value[y], 1);
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_FALSE(window.work_changed);
    EXPECT_EQ(host.draw_scene_calls, 1);
}

TEST_F(EditorRightPress, DropsTheToolInEveryModeAndOpensNoChooserOffAVariable) {
    for (EditMode mode : {EditMode::place, EditMode::erase, EditMode::link, EditMode::unlink}) {
        // Assigned directly, because the mode commands drop the tool themselves and would hide
        // whether the right press does it.
        window.mode = mode;
        state.tool_kind = KIND_NOT;
        host.draw_scene_calls = 0;
        // Each press ends with the picture of a move to its point.
        right_press(zone_point(3, 3, 0));  // empty
        EXPECT_EQ(state.tool_kind, KIND_NONE) << static_cast<int>(mode);
        EXPECT_EQ(host.draw_scene_calls, 1) << static_cast<int>(mode);
        right_press(zone_point(1, 1, 0));  // a gate: no chooser
        EXPECT_EQ(host.draw_scene_calls, 2) << static_cast<int>(mode);
        EXPECT_EQ(window.mode, mode);
    }
    EXPECT_EQ(host.dialog_calls, 0);
    EXPECT_FALSE(window.work_changed);
    EXPECT_TRUE(state.circuit_solved);
}

TEST_F(EditorRightPress, HintPressActsAtTheImagesCentreThenHidesIt) {
    const CANVAS_POINT p = zone_point(0, 2, 0);
    editor.move(p.x, p.y);
    ASSERT_TRUE(host.hint_visible);
    host.on_dialog = [&] { EXPECT_EQ(state.dialog_var_name, "Y"); };
    // The press is given in canvas coordinates at the middle of the image, which for this Y in
    // zone 0 is the centre of its cell. The image lies over the element, so a press on it has to
    // act as one on the canvas below.
    editor.hint_press(BUTTON_RIGHT, 0, host.hint.left + host.hint.width / 2, host.hint.top + host.hint.height / 2);
    EXPECT_EQ(host.dialog_calls, 1);
    EXPECT_FALSE(host.hint_visible);

    // A left press on the image acts on the variable's zone.
    editor.enter_delete_mode();
    sink.answers = {Answer::Yes};
    // The press before hid the image, so it must be shown again before host.hint can be used for
    // the next one.
    editor.move(p.x, p.y);
    editor.hint_press(BUTTON_LEFT, 0, host.hint.left + host.hint.width / 2, host.hint.top + host.hint.height / 2);
    EXPECT_FALSE(state.circuit.elem_used[y]);
    EXPECT_FALSE(host.hint_visible);
}

// ---------------------------------------------------------------- deleting

class EditorDeleting : public EditorTest {
protected:
    // X and Y feed AND1, AND1 feeds NOT1 and the second input of OR1, and X feeds the first input
    // of OR1. Deleting AND1 thus leaves one gate with no input and another with one. The values
    // are set to 1 so that a reset to 0 can be told from a value never set.
    void SetUp() override {
        x = place_by_press(KIND_X, 0, 0, 0);
        y = place_by_press(KIND_Y, 0, 2, 0);
        and1 = place_by_press(KIND_AND, 1, 1, 0);
        not1 = place_by_press(KIND_NOT, 2, 0, 0);
        or1 = place_by_press(KIND_OR, 2, 2, 0);
        wire(state.circuit, x, and1, 0);
        wire(state.circuit, y, and1, 1);
        wire(state.circuit, and1, not1, 0);  // AND1 feeds NOT1's input 1
        wire(state.circuit, x, or1, 0);
        wire(state.circuit, and1, or1, 1);  // and OR1's input 2
        state.circuit.elem_value[not1] = 1;
        state.circuit.elem_value[or1] = 1;
        state.circuit.elem_value[and1] = 1;
        editor.enter_delete_mode();
        window.work_changed = false;
        state.circuit_solved = true;
        canvas.clear_calls();
        host.draw_scene_calls = 0;
    }
    int x = -1, y = -1, and1 = -1, not1 = -1, or1 = -1;
};

TEST_F(EditorDeleting, YesFreesTheSlotAndUnhooksItsLinks) {
    const CIRCUIT_DATA before = state.circuit;
    // Looked up while AND1 still owns its link record; the deletion sets that record's gate to -1,
    // so it could not be found by its gate afterwards.
    const int own = find_link_slot(state.circuit, and1);
    sink.answers = {Answer::Yes};
    left_press(zone_point(1, 1, 0));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_DELETE_QUESTION);
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::YesNo);
    // The question is asked over the highlighted element.
    EXPECT_TRUE(drew(element_drawing(KIND_AND, before.pos[and1], HIGHLIGHT_COLOUR, 1)));

    const CIRCUIT_DATA& c = state.circuit;
    EXPECT_FALSE(c.elem_used[and1]);
    EXPECT_EQ(c.elem_value[and1], 0);
    EXPECT_EQ(c.elem_number[and1], 0);
    // Stale fields stay behind.
    EXPECT_EQ(c.kind[and1], KIND_AND);
    EXPECT_EQ(c.cell[and1].col, 1);
    EXPECT_DOUBLE_EQ(c.pos[and1].x, before.pos[and1].x);
    // Its own record is free; NOT1 lost its only input and its value, OR1
    // its input 2 but kept its value and input 1.
    EXPECT_FALSE(c.link_used[own]);
    EXPECT_EQ(c.link_gate[own], -1);
    EXPECT_EQ(c.link_in[own][0], -1);
    EXPECT_EQ(c.link_in[own][1], -1);
    const int not_slot = find_link_slot(c, not1);
    ASSERT_GE(not_slot, 0);
    EXPECT_EQ(c.link_in[not_slot][0], -1);
    EXPECT_EQ(c.elem_value[not1], 0);
    const int or_slot = find_link_slot(c, or1);
    EXPECT_EQ(c.link_in[or_slot][0], x);
    EXPECT_EQ(c.link_in[or_slot][1], -1);
    EXPECT_EQ(c.elem_value[or1], 1);

    EXPECT_FALSE(state.circuit_solved);
    EXPECT_TRUE(window.work_changed);
    // Drawn afresh once, as a move to the press's point draws it.
    EXPECT_EQ(host.draw_scene_calls, 1);
    EXPECT_EQ(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                            [](const CanvasCall& call) { return call.op == CanvasOp::Cls; }),
              1);
}

TEST_F(EditorDeleting, NoLeavesTheCircuitAsItWas) {
    const CIRCUIT_DATA before = state.circuit;
    const std::size_t steps = window.history.undo_count();
    sink.answers = {Answer::No};
    left_press(zone_point(0, 0, 0));
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(state.circuit.elem_used, before.elem_used);
    EXPECT_EQ(state.circuit.link_used, before.link_used);
    EXPECT_EQ(state.circuit.link_in, before.link_in);
    EXPECT_EQ(state.circuit.elem_value, before.elem_value);
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_FALSE(window.work_changed);
    // Answering No must leave no step behind, or the next undo would appear to do nothing.
    EXPECT_EQ(window.history.undo_count(), steps);
    EXPECT_EQ(host.draw_scene_calls, 1);
}

TEST_F(EditorDeleting, EmptyZoneAsksNothing) {
    left_press(zone_point(3, 3, 2));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(host.draw_scene_calls, 1);  // the picture of a move there
    EXPECT_FALSE(window.work_changed);
    EXPECT_TRUE(state.circuit_solved);
}

TEST_F(EditorDeleting, DeletedElementIsInvisibleToEveryLaterGesture) {
    const CANVAS_POINT out = port_point(x, PORT_OUT);
    sink.answers = {Answer::Yes};
    left_press(zone_point(0, 0, 0));
    ASSERT_FALSE(state.circuit.elem_used[x]);
    // Removes the question of the deletion itself, so that an empty list below means no second
    // question.
    sink.clear();
    // No highlight, no second question, no port, no hint over the old place.
    canvas.clear_calls();
    editor.move(zone_point(0, 0, 0).x, zone_point(0, 0, 0).y);
    EXPECT_FALSE(host.hint_visible);
    EXPECT_EQ(canvas.drawing().size(), 1u);
    left_press(zone_point(0, 0, 0));
    EXPECT_TRUE(sink.messages.empty());
    editor.enter_link_mode();
    canvas.clear_calls();
    editor.move(out.x, out.y);
    EXPECT_TRUE(canvas.of(CanvasOp::Circle).empty());
    // The zone takes a new element, which overwrites the stale fields.
    const int again = place_by_press(KIND_OUT, 0, 0, 0);
    EXPECT_EQ(again, x);
    EXPECT_EQ(state.circuit.kind[again], KIND_OUT);
    EXPECT_EQ(state.circuit.elem_number[again], 1);
    EXPECT_EQ(state.circuit.expr[again], "");
}

TEST_F(EditorDeleting, RecordEmptiedByADeletionStaysWithItsGateAndIsReused) {
    // NOT1's only source goes; its record stays in use with no input.
    const int not_slot = find_link_slot(state.circuit, not1);
    sink.answers = {Answer::Yes};
    left_press(zone_point(1, 1, 0));
    EXPECT_TRUE(state.circuit.link_used[not_slot]);
    EXPECT_EQ(state.circuit.link_gate[not_slot], not1);
    editor.enter_link_mode();
    // Y still has its output although the AND it fed is gone, so it can serve as the new source.
    // The drag must fill the emptied record and not open a second one for the same gate.
    drag(y, PORT_OUT, not1, PORT_IN1);
    EXPECT_EQ(find_link_slot(state.circuit, not1), not_slot);
    EXPECT_EQ(state.circuit.link_in[not_slot][0], y);
}

// ---------------------------------------------------------------- mode commands

TEST_F(EditorTest, ModeCommandsDropTheToolAndRedrawThePalette) {
    // Pairs each command, as a pointer to member function, with the mode it must set and whether
    // it ends a drag in progress. Only entering link mode does that; the other two leave the
    // gesture active.
    struct Case {
        void (Editor::*command)();
        EditMode mode;
        bool clears_drag;
    };
    const Case cases[] = {{&Editor::enter_delete_mode, EditMode::erase, false},
                          {&Editor::enter_link_mode, EditMode::link, true},
                          {&Editor::enter_unlink_mode, EditMode::unlink, false}};
    int redraws = 0;
    for (const Case& c : cases) {
        state.tool_kind = KIND_XNOR;
        // Set again on each round, like the tool, because the round before may have cleared it.
        window.gesture.active = true;
        (editor.*c.command)();
        EXPECT_EQ(window.mode, c.mode);
        EXPECT_EQ(state.tool_kind, KIND_NONE);
        EXPECT_EQ(window.gesture.active, !c.clears_drag);
        // The expected count grows by one per round, so a command that redraws the palette twice
        // fails as well as one that does not redraw it.
        EXPECT_EQ(host.redraw_palette_calls, ++redraws);
    }
}

}  // namespace
}  // namespace logikon
