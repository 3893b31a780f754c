// Undo and redo of the editor's steps, and moving an element: the record
// after each undo is the one before the step, byte for byte in its file
// image and field for field in memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_test_fixture.h"
#include "files/kyk_file.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

// Drives the editor with simulated presses, drags and dialog answers, and compares the circuit
// record before and after. The fixture's helpers take grid cells and turn them into canvas points
// or slots, so a step can be written without knowing slot numbers. The main test runs tables of
// named steps from an empty circuit, keeps a copy of the record after each, then walks back with
// undo and forward with redo against those copies. The other tests cover actions that must leave
// no step, an undo in the middle of a gesture, and moving an element. The circuit, the window's
// history and the recorded messages are shared through the fixture, so expected values are copied
// before the action under test.
GRID_CELL at(int col, int row, int zone = 0) {
    return {static_cast<int16_t>(col), static_cast<int16_t>(row), static_cast<uint8_t>(zone)};
}

class EditorUndo : public EditorTest {
public:
    // Gives -1 when no element stands in the cell, which the move test uses to show that the old
    // place is empty.
    int slot_at(GRID_CELL c) const { return find_element_at_cell(state.circuit, c); }

    CANVAS_POINT centre_of(GRID_CELL c) const { return zone_point(c.col, c.row, c.zone); }

    void place(ElementKind kind, GRID_CELL c) { place_by_press(kind, c.col, c.row, c.zone); }

    // Slots are looked up when the step runs, not when the table is built, because earlier steps
    // delete elements and place others. The drag begins at the first cell given, so swapping the
    // ends tests the gesture in the other direction.
    void wire_or_unwire(EditMode mode, GRID_CELL from, int from_port, GRID_CELL to, int to_port) {
        window.mode = mode;
        drag(slot_at(from), from_port, slot_at(to), to_port);
    }

    void erase(GRID_CELL c) {
        window.mode = EditMode::erase;
        // The answer must be in place before the press, since the press itself asks the delete
        // question. Assigning the list also drops answers left over from an earlier step.
        sink.answers = {Answer::Yes};
        left_press(centre_of(c));
    }

    // Right press and the chooser answered with value.
    void choose(GRID_CELL c, int16_t value) {
        // Plays the user's part while the chooser is open by storing the value and the
        // confirmation in the state. It is removed after the press so that a later dialog does not
        // get this answer.
        host.on_dialog = [this, value] {
            state.dialog_value = value;
            state.dialog_confirmed = true;
        };
        right_press(centre_of(c));
        host.on_dialog = nullptr;
    }

    void toggle(GRID_CELL c) {
        const CANVAS_POINT p = centre_of(c);
        editor.press(BUTTON_LEFT, CTRL_MASK, p.x, p.y);
    }

    // A drag from one place to another in move mode, or in place mode with no tool.
    void drag_element(GRID_CELL from, GRID_CELL to, EditMode mode = EditMode::move) {
        window.mode = mode;
        // With a tool chosen, a press in place mode places an element instead of picking one up,
        // so the tool has to be cleared for the drag to be a move.
        state.tool_kind = KIND_NONE;
        const CANVAS_POINT a = centre_of(from);
        const CANVAS_POINT b = centre_of(to);
        editor.press(BUTTON_LEFT, 0, a.x, a.y);
        // The halfway point makes the drag pass over other ground before it reaches its target.
        // When both cells are the same, the four events fall on one point and the element is
        // dropped where it stands.
        editor.move((a.x + b.x) / 2, (a.y + b.y) / 2);
        editor.move(b.x, b.y);
        editor.release(BUTTON_LEFT, 0, b.x, b.y);
    }

    // Where placing an element of kind at the point puts it, on an editor of its own.
    static WORLD_POINT placing_anchor(ElementKind kind, CANVAS_POINT p) {
        // The trial placement gets its own state, window, canvas, sink and host, so the circuit
        // under test, its history and the recorded drawing calls stay as they were.
        AppState probe;
        probe.tool_kind = kind;
        EditingState probe_window;
        RecordingCanvas probe_canvas(W, H);
        RecordingSink probe_sink;
        FakeEditorHost probe_host(probe_canvas);
        Editor probe_editor(probe, probe_window, probe_canvas, probe_sink, probe_host);
        const int s = probe_editor.place_element(p.x, p.y, true, 0);
        EXPECT_GE(s, 0);
        // A failed placement has already been reported above; the default point only keeps a
        // negative slot from being used as an index.
        return s >= 0 ? probe.circuit.pos[s] : WORLD_POINT{};
    }
};

// One user action that must add exactly one entry to the history. The name has to match the
// history's text exactly, as it is compared after the edit and again as the redo name.
struct Step {
    const char* name;  // what the undo command names
    std::function<void(EditorUndo&)> edit;
};

struct Sequence {
    const char* title;
    std::vector<Step> steps;
};

TEST_F(EditorUndo, EveryUndoGivesBackTheRecordBeforeItsStepAndRedoTheOneAfter) {
    const GRID_CELL and_at = at(1, 1), x_at = at(0, 0), y_at = at(0, 2), out_at = at(2, 1);
    // Builds a new list on each call. The cells are captured by value, so the stored functions
    // keep their own copies after this lambda has returned.
    auto typical = [&]() -> std::vector<Step> {
        return {
            {"ΤΟΠΟΘΕΤΗΣΗ AND1", [=](EditorUndo& t) { t.place(KIND_AND, and_at); }},
            {"ΤΟΠΟΘΕΤΗΣΗ X", [=](EditorUndo& t) { t.place(KIND_X, x_at); }},
            {"ΤΟΠΟΘΕΤΗΣΗ Y", [=](EditorUndo& t) { t.place(KIND_Y, y_at); }},
            {"ΤΟΠΟΘΕΤΗΣΗ OUT1", [=](EditorUndo& t) { t.place(KIND_OUT, out_at); }},
            {"ΣΥΝΔΕΣΗ X → AND1",
             [=](EditorUndo& t) { t.wire_or_unwire(EditMode::link, x_at, PORT_OUT, and_at, PORT_IN1); }},
            // Wired from the input end.
            {"ΣΥΝΔΕΣΗ Y → AND1",
             [=](EditorUndo& t) { t.wire_or_unwire(EditMode::link, and_at, PORT_IN2, y_at, PORT_OUT); }},
            {"ΣΥΝΔΕΣΗ AND1 → OUT1",
             [=](EditorUndo& t) { t.wire_or_unwire(EditMode::link, and_at, PORT_OUT, out_at, PORT_IN1); }},
        };
    };
    // Puts the seven building steps in front of the given ones, so a sequence with four steps of
    // its own runs eleven, all of them undone and redone.
    auto with = [&](std::vector<Step> more) {
        std::vector<Step> all = typical();
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The names carry part of the expectation. After AND1 is deleted, the next AND is again named
    // AND1, so its number was free. In the value sequence X is set to 1 before a second X is
    // placed; that one starts at 1 too, so toggling it is named X = 0.
    const Sequence sequences[] = {
        {"the typical circuit built", typical()},
        {"a gate deleted with its wires, its slot and number taken again",
         with({
             {"ΔΙΑΓΡΑΦΗ AND1", [=](EditorUndo& t) { t.erase(and_at); }},
             {"ΤΟΠΟΘΕΤΗΣΗ NOT1", [](EditorUndo& t) { t.place(KIND_NOT, at(3, 3, 2)); }},
             {"ΤΟΠΟΘΕΤΗΣΗ AND1", [](EditorUndo& t) { t.place(KIND_AND, at(3, 0)); }},
             {"ΣΥΝΔΕΣΗ X → AND1",
              [=](EditorUndo& t) { t.wire_or_unwire(EditMode::link, x_at, PORT_OUT, at(3, 0), PORT_IN1); }},
         })},
        {"a variable deleted that fed a gate, then wires taken off and their link slot freed",
         with({
             {"ΔΙΑΓΡΑΦΗ X", [=](EditorUndo& t) { t.erase(x_at); }},
             {"ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ Y → AND1",
              [=](EditorUndo& t) { t.wire_or_unwire(EditMode::unlink, y_at, PORT_OUT, and_at, PORT_IN2); }},
             {"ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ AND1 → OUT1",
              [=](EditorUndo& t) { t.wire_or_unwire(EditMode::unlink, out_at, PORT_IN1, and_at, PORT_OUT); }},
             {"ΣΥΝΔΕΣΗ Y → OUT1",
              [=](EditorUndo& t) { t.wire_or_unwire(EditMode::link, y_at, PORT_OUT, out_at, PORT_IN1); }},
         })},
        {"values chosen and toggled, a new variable taking the value of its kind",
         with({
             {"ΤΙΜΗ X = 1", [=](EditorUndo& t) { t.choose(x_at, 1); }},
             {"ΤΙΜΗ Y = 1", [=](EditorUndo& t) { t.toggle(y_at); }},
             {"ΤΟΠΟΘΕΤΗΣΗ X", [](EditorUndo& t) { t.place(KIND_X, at(3, 3)); }},
             {"ΤΙΜΗ X = 0", [](EditorUndo& t) { t.toggle(at(3, 3)); }},
         })},
        {"elements moved with their wires, within a cell and across",
         with({
             {"ΜΕΤΑΚΙΝΗΣΗ AND1", [=](EditorUndo& t) { t.drag_element(and_at, at(3, 3, 2)); }},
             {"ΜΕΤΑΚΙΝΗΣΗ X", [=](EditorUndo& t) { t.drag_element(x_at, at(0, 0, 1), EditMode::place); }},
             {"ΜΕΤΑΚΙΝΗΣΗ AND1", [=](EditorUndo& t) { t.drag_element(at(3, 3, 2), and_at); }},
             {"ΔΙΑΓΡΑΦΗ OUT1", [=](EditorUndo& t) { t.erase(out_at); }},
         })},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.title);
        // State and window are assigned in place, so the editor goes on working with the same
        // objects. The new window also brings an empty history, without which the counts below
        // would include the sequence before.
        state = AppState();
        state.tool_kind = KIND_NONE;
        window = EditingState();
        // The list starts with the empty circuit, so records[k] is the circuit before step k and
        // records[k + 1] the one after it. Seven steps give eight records.
        std::vector<CIRCUIT_DATA> records{state.circuit};
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(step.name);
            sink.messages.clear();
            step.edit(*this);
            // The delete question is the only message a step may raise; another text would mean
            // that the editor refused the edit.
            for (const auto& m : sink.messages) ASSERT_EQ(m.text, MSG_DELETE_QUESTION);
            ASSERT_NE(encode_circuit(state.circuit), encode_circuit(records.back())) << "the step changed nothing";
            EXPECT_EQ(window.history.undo_name(), step.name);
            EXPECT_TRUE(window.work_changed);
            records.push_back(state.circuit);
        }
        // The walk back pairs undo number with step index, so it makes sense only if each step
        // left one history entry; the test stops here otherwise.
        ASSERT_EQ(window.history.undo_count(), sequence.steps.size());

        // The index is unsigned, so it is tested before it is lowered: with seven steps k runs
        // from 6 down to 0, and undoing step k must give records[k].
        for (std::size_t k = sequence.steps.size(); k-- > 0;) {
            SCOPED_TRACE(sequence.steps[k].name);
            // Set again before each undo, so that the check below shows this undo cleared it.
            state.circuit_solved = true;
            editor.undo();
            EXPECT_EQ(encode_circuit(state.circuit), encode_circuit(records[k]));
            EXPECT_EQ(state.circuit, records[k]);
            EXPECT_FALSE(state.circuit_solved);
            EXPECT_EQ(window.history.redo_name(), sequence.steps[k].name);
        }
        EXPECT_FALSE(window.history.can_undo());
        EXPECT_FALSE(window.work_changed);  // back at the empty circuit the history began with
        // Starts at 1 because records[0] is the circuit already in place after the last undo.
        for (std::size_t k = 1; k < records.size(); ++k) {
            editor.redo();
            EXPECT_EQ(encode_circuit(state.circuit), encode_circuit(records[k])) << k;
            EXPECT_EQ(state.circuit, records[k]) << k;
        }
        EXPECT_FALSE(window.history.can_redo());
    }
}

TEST_F(EditorUndo, ActionsThatChangeNothingRecordNoStep) {
    place(KIND_AND, at(1, 1));
    place(KIND_X, at(0, 0));
    const std::size_t steps = window.history.undo_count();
    // The host's notices are counted apart from the history, since an action without effect must
    // neither add a step nor tell the host of one.
    const int notices = host.steps_recorded;
    place(KIND_Y, at(1, 1));                                                   // an occupied place
    choose(at(0, 0), 0);                                                       // the value it has
    wire_or_unwire(EditMode::unlink, at(0, 0), PORT_OUT, at(1, 1), PORT_IN1);  // no such wire
    drag_element(at(1, 1), at(1, 1));                                          // dropped where it stands
    drag_element(at(1, 1), at(0, 0));                                          // onto another element
    drag_element(at(1, 1), at(2, 2), EditMode::link);                          // a move needs its mode
    // Written out rather than using erase(), which answers Yes. Here the question is refused, and
    // the element must stay without a step being recorded.
    window.mode = EditMode::erase;
    sink.answers = {Answer::No};
    left_press(centre_of(at(1, 1)));
    EXPECT_EQ(window.history.undo_count(), steps);
    EXPECT_EQ(host.steps_recorded, notices);
}

TEST_F(EditorUndo, UndoAndRedoWithNothingToDoChangeNothing) {
    // Assigned directly, not built through the editor, so there is a circuit to damage but no
    // history to undo. The solved flag must survive as well, although a real undo clears it.
    state.circuit = typical_circuit();
    const CIRCUIT_DATA before = state.circuit;
    state.circuit_solved = true;
    editor.undo();
    editor.redo();
    EXPECT_EQ(state.circuit, before);
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_EQ(host.history_moves, 0);
}

TEST_F(EditorUndo, UndoEndsTheGestureUnderWaySoItsReleaseDoesNothing) {
    place(KIND_AND, at(1, 1));
    place(KIND_X, at(0, 0));
    place(KIND_Y, at(0, 2));
    const int and1 = slot_at(at(1, 1));
    const int x = slot_at(at(0, 0));
    // Press and release are separate functions so that the undo can come between them.
    struct Case {
        const char* title;
        EditMode mode;
        std::function<void()> press, release;
    };
    // Each release point would complete its gesture if that were still alive: X's output to AND1's
    // free input makes a valid wire, and (3,3) is an empty cell for the move.
    const CANVAS_POINT out = port_point(x, PORT_OUT);
    const CANVAS_POINT in = port_point(and1, PORT_IN1);
    const CANVAS_POINT from = centre_of(at(1, 1));
    const CANVAS_POINT to = centre_of(at(3, 3));
    const Case cases[] = {
        {"a wire", EditMode::link, [&] { editor.press(BUTTON_LEFT, 0, out.x, out.y); },
         [&] { editor.release(BUTTON_LEFT, 0, in.x, in.y); }},
        {"a move", EditMode::move, [&] { editor.press(BUTTON_LEFT, 0, from.x, from.y); },
         [&] { editor.release(BUTTON_LEFT, 0, to.x, to.y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        window.mode = c.mode;
        c.press();
        editor.move(to.x, to.y);
        editor.undo();  // takes Y away
        EXPECT_FALSE(window.gesture.active);
        EXPECT_EQ(window.moving_element, -1);
        const CIRCUIT_DATA after_undo = state.circuit;
        c.release();
        EXPECT_EQ(state.circuit, after_undo);
        EXPECT_TRUE(sink.messages.empty());
        // Puts Y back, so that the next case again has Y's placement as the step its undo takes
        // away.
        editor.redo();
    }
}

TEST_F(EditorUndo, MovedElementKeepsSlotNumberValueAndWiresAndOneUndoPutsItBack) {
    state.circuit = typical_circuit();  // AND1 slot 0 at (1,1), X (0,0), Y (0,2), OUT1 (2,1)
    // A value other than 0 shows that the move carries it along instead of resetting it.
    state.circuit.elem_value[0] = 1;
    const CIRCUIT_DATA before = state.circuit;
    state.circuit_solved = true;
    drag_element(at(1, 1), at(3, 2, 4));
    EXPECT_EQ(slot_at(at(3, 2, 4)), 0);
    EXPECT_EQ(slot_at(at(1, 1)), -1);
    // Only the cell and the position may differ from the old record; comparing the whole record
    // catches a change to anything else.
    CIRCUIT_DATA expected = before;
    expected.cell[0] = at(3, 2, 4);
    expected.pos[0] = placing_anchor(KIND_AND, centre_of(at(3, 2, 4)));
    // Links name slots: the wires follow without a change to them.
    EXPECT_EQ(state.circuit, expected);
    EXPECT_EQ(state.circuit.link_in, before.link_in);
    EXPECT_EQ(state.circuit.link_gate, before.link_gate);
    EXPECT_EQ(state.circuit.elem_number[0], 1);
    EXPECT_EQ(state.circuit.elem_value[0], 1);
    EXPECT_FALSE(state.circuit_solved);
    editor.undo();
    EXPECT_EQ(state.circuit, before);
}

TEST_F(EditorUndo, GhostShowsWhereTheElementLandsAndARefusedPlaceWhileDragging) {
    state.circuit = typical_circuit();
    const int and1 = 0;
    window.mode = EditMode::move;
    const CANVAS_POINT a = centre_of(at(1, 1));
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    struct Case {
        GRID_CELL over;
        bool refused;
    };
    // The button stays down through all three cases. The refused one, over X, lies between two
    // free places, which shows that refusal is worked out anew on each move and does not stick.
    for (const Case c : {Case{at(3, 3, 1), false}, Case{at(0, 0), true}, Case{at(3, 0), false}}) {
        SCOPED_TRACE(c.over.col);
        canvas.clear_calls();
        const CANVAS_POINT p = centre_of(c.over);
        editor.move(p.x, p.y);
        EXPECT_EQ(host.move_refused, c.refused);
        // The circuit is not changed during the drag, so the highlight is still drawn at the
        // element's old position.
        const std::vector<CanvasCall> highlight =
            element_drawing(KIND_AND, state.circuit.pos[and1], HIGHLIGHT_COLOUR, 1);
        EXPECT_TRUE(drew(highlight));
        // The ghost stands where placing an AND would put it.
        EXPECT_TRUE(drew(
            element_drawing(KIND_AND, placing_anchor(KIND_AND, p), c.refused ? REFUSED_COLOUR : PREVIEW_COLOUR, 1)));
    }
    // Letting go over the starting cell ends the drag without a change, so the history must stay
    // empty and the refusal flag must be down.
    editor.release(BUTTON_LEFT, 0, a.x, a.y);
    EXPECT_FALSE(host.move_refused);
    EXPECT_FALSE(window.history.can_undo());
}

TEST_F(EditorUndo, WithAToolChosenAPressPlacesAndDoesNotMove) {
    state.circuit = typical_circuit();
    state.tool_kind = KIND_OR;
    window.mode = EditMode::place;
    // AND1 already occupies this cell, so the press would pick it up if no tool were chosen.
    const CANVAS_POINT a = centre_of(at(1, 1));
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    EXPECT_EQ(window.moving_element, -1);
}

}  // namespace
}  // namespace logikon
