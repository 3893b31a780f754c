// The wiring gesture: port hit test, rubber band, making and removing links.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "circuit/solver.h"
#include "drawing/port_hit.h"
#include "editing/editor_test_fixture.h"

namespace logikon {
namespace {

// Plays wiring and unwiring gestures between the ports of six placed elements and checks the link
// table, the messages and the drawing calls that result. A link record belongs to the gate it
// feeds: link_gate names that gate, and link_in holds the slots of its two sources, with -1 for an
// open input. The fixture places the elements through real presses, enters link mode and clears
// the traces of that work, after which each test drags from port to port. Refused gestures are
// checked by copying the circuit first and comparing the links and values afterwards. Several
// tests also watch the solved flag, which a changed link must clear and a refused one must leave
// alone.
class EditorWiring : public EditorTest {
protected:
    // Link mode is entered after the placing, because the placing presses work in another mode.
    // The solved flag is raised so that a test can see it cleared, and the drawing records are
    // emptied so that counts start from zero.
    void SetUp() override {
        x = place_by_press(KIND_X, 0, 0, 0);
        y = place_by_press(KIND_Y, 0, 2, 0);
        and1 = place_by_press(KIND_AND, 1, 1, 0);
        out1 = place_by_press(KIND_OUT, 2, 1, 0);
        not1 = place_by_press(KIND_NOT, 1, 3, 0);
        or1 = place_by_press(KIND_OR, 2, 3, 0);
        editor.enter_link_mode();
        state.circuit_solved = true;
        canvas.clear_calls();
        host.draw_scene_calls = 0;
    }

    // Compares element values along with the link table, because removing a gate's last wire also
    // sets its value to 0.
    void expect_links_as(const CIRCUIT_DATA& before) const {
        EXPECT_EQ(state.circuit.link_used, before.link_used);
        EXPECT_EQ(state.circuit.link_gate, before.link_gate);
        EXPECT_EQ(state.circuit.link_in, before.link_in);
        EXPECT_EQ(state.circuit.elem_value, before.elem_value);
    }

    std::vector<std::string> messages() const { return sink.texts(); }

    // The slots returned by the placing presses; -1 until SetUp has run.
    int x = -1, y = -1, and1 = -1, out1 = -1, not1 = -1, or1 = -1;
};

TEST_F(EditorWiring, EitherDirectionOfTheGestureMakesTheLink) {
    drag(x, PORT_OUT, and1, PORT_IN1);
    // The record is found by the gate being fed, not by the source. The first link made takes
    // record 0.
    const int s = find_link_slot(state.circuit, and1);
    ASSERT_EQ(s, 0);
    EXPECT_TRUE(state.circuit.link_used[s]);
    EXPECT_EQ(state.circuit.link_in[s][0], x);
    EXPECT_EQ(state.circuit.link_in[s][1], -1);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_FALSE(window.gesture.active);

    // Begun at the input end, yet the source must still be stored as Y. It goes into the second
    // place of the same record, since a gate has one record for both its inputs.
    drag(and1, PORT_IN2, y, PORT_OUT);
    EXPECT_EQ(find_link_slot(state.circuit, and1), s);
    EXPECT_EQ(state.circuit.link_in[s][1], y);
    drag(out1, PORT_IN1, and1, PORT_OUT);
    const int o = find_link_slot(state.circuit, out1);
    // OUT1 is a new target and needs a record of its own, so it gets the next one, 1, with AND1 as
    // its source.
    EXPECT_EQ(o, 1);
    EXPECT_EQ(state.circuit.link_in[o][0], and1);
    EXPECT_TRUE(messages().empty());
}

// The press and the release each end with the picture a move to their point
// gives: after the release the band is gone and the wire is drawn.
TEST_F(EditorWiring, PressAndReleaseEndWithThePictureOfAMove) {
    const CANVAS_POINT a = port_point(x, PORT_OUT);
    const CANVAS_POINT b = port_point(and1, PORT_IN1);
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    EXPECT_EQ(host.draw_scene_calls, 1);
    EXPECT_TRUE(window.work_changed);
    // One clearing of the canvas goes with one drawing of the scene; a second would mean that the
    // press drew the picture twice.
    EXPECT_EQ(canvas.of(CanvasOp::Cls).size(), 1u);
    editor.move(b.x, b.y);
    // Counts from the press and the move are dropped here, so the checks below see only what the
    // release draws.
    host.draw_scene_calls = 0;
    canvas.clear_calls();
    editor.release(BUTTON_LEFT, 0, b.x, b.y);
    EXPECT_EQ(host.draw_scene_calls, 1);
    EXPECT_EQ(canvas.of(CanvasOp::Cls).size(), 1u);
    // The new wire may be drawn with lines too, so the band is told apart by its dotted style and
    // not by the absence of lines.
    for (const CanvasCall& call : canvas.of(CanvasOp::Line)) {
        EXPECT_NE(call.draw_style, DRAW_STYLE_DOT) << "no band after the release";
    }
    EXPECT_EQ(state.circuit.link_in[0][0], x);
    // The other input does not come back to life as a wire from Y.
    EXPECT_EQ(state.circuit.link_in[0][1], -1);
}

// The table is built before any fixture exists, so it cannot hold slots. It holds indices from 0
// to 5, which element() turns into slots once SetUp has run.
struct WrongCase {
    const char* name;
    EditMode mode;
    int from, from_port, to, to_port;  // indices into the fixture's elements
};

// GoogleTest finds this through the argument's type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const WrongCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorWrongLink : public EditorWiring, public ::testing::WithParamInterface<WrongCase> {
protected:
    // The order must match the constants below: AND_ is 2 and picks and1, the third entry. The
    // index is not checked, so it must lie between 0 and 5.
    int element(int n) const { return std::array{x, y, and1, out1, not1, or1}[n]; }
};

constexpr int X_ = 0, Y_ = 1, AND_ = 2, OUT_ = 3, NOT_ = 4, OR_ = 5;

TEST_P(EditorWrongLink, IsRefusedWithTheMessageAndChangesNothing) {
    const WrongCase& c = GetParam();
    // Two wires are put straight into the table, so that a refused gesture has something it could
    // damage and the unlink cases have links to lose. AND1's second input stays open.
    wire(state.circuit, x, and1, 0);
    wire(state.circuit, and1, out1, 0);
    // The fixture starts in link mode, so only the unlink cases need a switch.
    if (c.mode == EditMode::unlink) editor.enter_unlink_mode();
    state.circuit_solved = true;
    const CIRCUIT_DATA before = state.circuit;
    drag(element(c.from), c.from_port, element(c.to), c.to_port);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, MSG_WRONG_LINK);
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);
    expect_links_as(before);
    EXPECT_TRUE(state.circuit_solved);
}

// The pairs are two outputs, two inputs, or two ports of one element, tried in both modes.
// InputToInput starts at OUT1's input, which already has a source, and still expects the
// wrong-link message, so that check comes before the one for a taken port. The names become part
// of the test names and must consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorWrongLink,
    ::testing::Values(WrongCase{"OutputToOutput", EditMode::link, X_, PORT_OUT, Y_, PORT_OUT},
                      WrongCase{"InputToInput", EditMode::link, OUT_, PORT_IN1, AND_, PORT_IN2},
                      WrongCase{"OwnOutputToOwnInput", EditMode::link, AND_, PORT_OUT, AND_, PORT_IN2},
                      WrongCase{"OwnInputs", EditMode::link, AND_, PORT_IN1, AND_, PORT_IN2},
                      WrongCase{"NotIntoItself", EditMode::link, NOT_, PORT_IN1, NOT_, PORT_OUT},
                      WrongCase{"UnlinkOutputToOutput", EditMode::unlink, AND_, PORT_OUT, X_, PORT_OUT},
                      WrongCase{"UnlinkInputToInput", EditMode::unlink, AND_, PORT_IN1, OUT_, PORT_IN1},
                      WrongCase{"UnlinkSameElement", EditMode::unlink, OR_, PORT_OUT, OR_, PORT_IN1}),
    [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });

TEST_F(EditorWiring, AnInputWithASourceTakesNoOther) {
    drag(x, PORT_OUT, and1, PORT_IN1);
    state.circuit_solved = true;
    const CIRCUIT_DATA before = state.circuit;
    drag(y, PORT_OUT, and1, PORT_IN1);
    // Repeating the existing wire from its input end is refused just like a foreign source: what
    // counts is that the input is taken, not by whom.
    drag(and1, PORT_IN1, x, PORT_OUT);
    EXPECT_EQ(messages(), (std::vector<std::string>{MSG_PORT_TAKEN, MSG_PORT_TAKEN}));
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    expect_links_as(before);
    EXPECT_TRUE(state.circuit_solved);
}

TEST_F(EditorWiring, FanOutToThreeGatesThenRemovingOne) {
    drag(x, PORT_OUT, and1, PORT_IN1);
    drag(x, PORT_OUT, not1, PORT_IN1);
    drag(or1, PORT_IN2, x, PORT_OUT);
    // Records are kept per fed gate, so one source with three targets fills three records, 0 to 2,
    // in the order the wires were made. The wire into OR1's second input lands at index 1 and
    // leaves index 0 at -1.
    const int s_and = find_link_slot(state.circuit, and1);
    const int s_not = find_link_slot(state.circuit, not1);
    const int s_or = find_link_slot(state.circuit, or1);
    EXPECT_EQ(s_and, 0);
    EXPECT_EQ(s_not, 1);
    EXPECT_EQ(s_or, 2);
    EXPECT_EQ(state.circuit.link_in[s_not][0], x);
    EXPECT_EQ(state.circuit.link_in[s_or][1], x);
    EXPECT_EQ(state.circuit.link_in[s_or][0], -1);

    editor.enter_unlink_mode();
    drag(not1, PORT_IN1, x, PORT_OUT);
    // NOT1 had no other source, so its whole record is freed, while X stays as a source in the
    // other two.
    EXPECT_FALSE(state.circuit.link_used[s_not]);
    EXPECT_EQ(state.circuit.link_in[s_and][0], x);
    EXPECT_EQ(state.circuit.link_in[s_or][1], x);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EditorWiring, RemovingTheLastInputFreesTheRecordAndZeroesTheValue) {
    drag(x, PORT_OUT, and1, PORT_IN1);
    drag(y, PORT_OUT, and1, PORT_IN2);
    const int s = find_link_slot(state.circuit, and1);
    // Set by hand as if the circuit had been solved, so the test can tell at which removal the
    // value goes back to 0.
    state.circuit.elem_value[and1] = 1;
    editor.enter_unlink_mode();

    // Raised again before each removal, because each of the two must clear it on its own.
    state.circuit_solved = true;
    drag(x, PORT_OUT, and1, PORT_IN1);  // one of two: the record stays
    EXPECT_TRUE(state.circuit.link_used[s]);
    EXPECT_EQ(state.circuit.link_in[s][0], -1);
    EXPECT_EQ(state.circuit.link_in[s][1], y);
    EXPECT_EQ(state.circuit.elem_value[and1], 1);
    EXPECT_FALSE(state.circuit_solved);

    state.circuit_solved = true;
    // With the second source gone no input is left, so the record is released, its gate becomes -1
    // and AND1's value drops to 0.
    drag(and1, PORT_IN2, y, PORT_OUT);
    EXPECT_FALSE(state.circuit.link_used[s]);
    EXPECT_EQ(state.circuit.link_gate[s], -1);
    EXPECT_EQ(state.circuit.elem_value[and1], 0);
    EXPECT_FALSE(state.circuit_solved);
    EXPECT_EQ(find_link_slot(state.circuit, and1), -1);

    // The freed record is the first one a new link takes.
    editor.enter_link_mode();
    drag(and1, PORT_OUT, out1, PORT_IN1);
    EXPECT_EQ(find_link_slot(state.circuit, out1), s);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EditorWiring, StaleInputsOfAFreeRecordDoNotCountAsSources) {
    // A free record as a file may leave it: its inputs still name elements.
    state.circuit.link_in[0][0] = static_cast<int16_t>(y);
    state.circuit.link_in[0][1] = static_cast<int16_t>(y);
    drag(x, PORT_OUT, and1, PORT_IN1);
    // A message about a taken port would mean that the inputs were read without first checking
    // that the record is in use.
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(state.circuit.link_used[0]);
    EXPECT_EQ(state.circuit.link_gate[0], and1);
    EXPECT_EQ(state.circuit.link_in[0][0], x);
}

// These drags join an output to an input, so they pass the wrong-link check and only the table
// shows that there is no such wire. They end silently, without a message and without clearing the
// solved flag.
TEST_F(EditorWiring, UnlinkOfAnInputThatIsNotSoWiredDoesNothing) {
    drag(x, PORT_OUT, and1, PORT_IN1);
    editor.enter_unlink_mode();
    state.circuit_solved = true;
    const CIRCUIT_DATA before = state.circuit;
    drag(y, PORT_OUT, and1, PORT_IN1);     // another source
    drag(x, PORT_OUT, and1, PORT_IN2);     // an input with none
    drag(and1, PORT_OUT, out1, PORT_IN1);  // an element with no record
    EXPECT_TRUE(messages().empty());
    expect_links_as(before);
    EXPECT_TRUE(state.circuit_solved);
}

TEST_F(EditorWiring, PressOffAnyPortStartsNoGesture) {
    // No element of the fixture stands in cell (3,0), so this point has no port.
    const CANVAS_POINT off = zone_point(3, 0, 0);
    const CANVAS_POINT b = port_point(and1, PORT_IN1);
    editor.press(BUTTON_LEFT, 0, off.x, off.y);
    EXPECT_FALSE(window.gesture.active);
    // Element -1 with port 0 is how an end records that no port was hit.
    EXPECT_EQ(window.gesture.from.element, -1);
    EXPECT_EQ(window.gesture.from.port, 0);
    canvas.clear_calls();
    editor.move(b.x, b.y);
    EXPECT_TRUE(canvas.of(CanvasOp::SetDrawStyle).empty());
    EXPECT_TRUE(canvas.of(CanvasOp::Line).empty());
    // The release is on a real input, so only the missing first end keeps a link from being made.
    editor.release(BUTTON_LEFT, 0, b.x, b.y);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(state.circuit.link_used[0]);

    // A release off every port ends a gesture without a link.
    const CANVAS_POINT a = port_point(x, PORT_OUT);
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    EXPECT_TRUE(window.gesture.active);
    editor.release(BUTTON_LEFT, 0, off.x, off.y);
    EXPECT_FALSE(window.gesture.active);
    EXPECT_EQ(window.gesture.to.element, -1);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(state.circuit.link_used[0]);
}

// The release wires only what a press began in the wiring mode now in force:
// an end left from an older gesture, or from before New, is never wired.
TEST_F(EditorWiring, AReleaseWithoutAPressInThisModeWiresNothing) {
    // Each case prepares a different leftover first end or none; the loop then performs the same
    // release for all of them.
    struct Case {
        const char* name;
        std::function<void()> before_release;
    };
    // The functions read the fixture's x and and1 when they run, so they see the elements placed
    // anew for their own case.
    const Case cases[] = {
        {"button pressed in place mode, then L",
         [&] {
             editor.enter_link_mode();
             place_by_press(KIND_AND, 3, 0, 0);  // the press of the held button
             editor.enter_link_mode();
         }},
        {"a gesture that ended nowhere, then its element deleted and L again",
         [&] {
             const CANVAS_POINT from = port_point(and1, PORT_IN1);
             editor.press(BUTTON_LEFT, 0, from.x, from.y);
             editor.release(BUTTON_LEFT, 0, zone_point(3, 0, 0).x, zone_point(3, 0, 0).y);
             editor.enter_delete_mode();
             // Queued before the press, which asks whether to delete the element.
             sink.answers.push_back(Answer::Yes);
             left_press(zone_point(1, 1, 0));
             ASSERT_FALSE(state.circuit.elem_used[and1]);
             editor.enter_link_mode();
         }},
        {"unlink mode entered while the button is held",
         [&] {
             const CANVAS_POINT from = port_point(and1, PORT_IN1);
             editor.press(BUTTON_LEFT, 0, from.x, from.y);
             // Entering a wiring mode drops the end pressed before it; otherwise a press made in
             // link mode would be finished as an unlink.
             editor.enter_unlink_mode();
         }},
        {"the first end's element freed behind the editor's back",
         [&] {
             const CANVAS_POINT from = port_point(and1, PORT_IN1);
             editor.press(BUTTON_LEFT, 0, from.x, from.y);
             state.circuit.elem_used[and1] = false;  // New or Open with the button held
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Only the circuit is emptied. The window keeps what the previous case left behind, and
        // only x and and1 are placed again, so the cases must not use the other elements.
        reset_circuit(state.circuit);
        x = place_by_press(KIND_X, 0, 0, 0);
        and1 = place_by_press(KIND_AND, 1, 1, 0);
        editor.enter_link_mode();
        k.before_release();
        const CIRCUIT_DATA before = state.circuit;
        // X's output would make a valid wire with AND1's input, so nothing but the rejected first
        // end prevents a link here.
        const CANVAS_POINT to = port_point(x, PORT_OUT);
        editor.release(BUTTON_LEFT, 0, to.x, to.y);
        expect_links_as(before);
        // Whatever the case did, a record in use must not feed an element that has been deleted.
        for (int s = 0; s < SLOT_COUNT; ++s) {
            if (state.circuit.link_used[s]) {
                EXPECT_TRUE(state.circuit.elem_used[state.circuit.link_gate[s]]);
            }
        }
    }
}

TEST_F(EditorWiring, OtherReleasesDoNothing) {
    const CANVAS_POINT a = port_point(x, PORT_OUT);
    const CANVAS_POINT b = port_point(and1, PORT_IN1);
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    // Only the left button ends the gesture, so it must still be active after this release over a
    // valid input.
    editor.release(BUTTON_RIGHT, 0, b.x, b.y);
    EXPECT_TRUE(window.gesture.active);
    EXPECT_FALSE(state.circuit.link_used[0]);
    for (EditMode mode : {EditMode::place, EditMode::erase}) {
        // The mode is assigned directly, without the editor's own mode switch, so the release
        // meets a gesture that is still pending in a mode that does no wiring.
        window.mode = mode;
        editor.release(BUTTON_LEFT, 0, b.x, b.y);
        EXPECT_FALSE(state.circuit.link_used[0]);
    }
    // The press's own circle and its move's; the releases draw nothing.
    EXPECT_TRUE(canvas.of(CanvasOp::Circle).size() == 2);
}

TEST_F(EditorWiring, RubberBandIsDottedFromThePressedPortInLinkModeOnly) {
    const CANVAS_POINT a = port_point(x, PORT_OUT);
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    canvas.clear_calls();
    editor.move(333, 222);
    const auto band = canvas.of(CanvasOp::Line);
    // The circuit has no wires yet, so the band is the only line expected. Its far end is the
    // pointer position itself, 333 and 222.
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].args, (std::vector<double>{a.x, a.y, 333, 222}));
    EXPECT_EQ(band[0].draw_style, DRAW_STYLE_DOT);
    EXPECT_EQ(band[0].draw_width, 1);
    EXPECT_EQ(band[0].colour, rgb(0, 0, 0));
    // The style has to go back to solid, or whatever is drawn next would come out dotted.
    EXPECT_EQ(canvas.DrawStyle(), DRAW_STYLE_SOLID);
    // Drawn in persistent mode, before it is switched off.
    EXPECT_EQ(canvas.calls.back().op, CanvasOp::SetAutoRedraw);

    editor.release(BUTTON_LEFT, 0, 333, 222);
    editor.enter_unlink_mode();
    editor.press(BUTTON_LEFT, 0, a.x, a.y);
    // The gesture is live in unlink mode as well; this rules out a failed press as the reason for
    // the missing band below.
    EXPECT_TRUE(window.gesture.active);
    canvas.clear_calls();
    editor.move(333, 222);
    EXPECT_TRUE(canvas.of(CanvasOp::Line).empty());
}

TEST_F(EditorWiring, BandStartFollowsThePortUnderThePointerOnlyWhileIdle) {
    const CANVAS_POINT xo = port_point(x, PORT_OUT);
    const CANVAS_POINT yo = port_point(y, PORT_OUT);
    // Two to the right and one up still counts as a hit on the port, and the start snaps to the
    // port's centre rather than to the pointer.
    editor.move(yo.x + 2, yo.y - 1);
    EXPECT_DOUBLE_EQ(window.gesture.band_start.x, yo.x);
    EXPECT_DOUBLE_EQ(window.gesture.band_start.y, yo.y);
    editor.move(5, 5);  // off every port: kept
    EXPECT_DOUBLE_EQ(window.gesture.band_start.x, yo.x);
    editor.press(BUTTON_LEFT, 0, xo.x, xo.y);
    EXPECT_DOUBLE_EQ(window.gesture.band_start.x, xo.x);
    EXPECT_DOUBLE_EQ(window.gesture.band_start.y, xo.y);
    editor.move(yo.x, yo.y);  // dragging: fixed at the pressed port
    EXPECT_DOUBLE_EQ(window.gesture.band_start.x, xo.x);
    EXPECT_DOUBLE_EQ(window.gesture.band_start.y, xo.y);

    // In unlink mode the flag stays up after a gesture, until link mode.
    editor.release(BUTTON_LEFT, 0, yo.x, yo.y);
    editor.enter_unlink_mode();
    editor.press(BUTTON_LEFT, 0, xo.x, xo.y);
    editor.release(BUTTON_LEFT, 0, yo.x, yo.y);
    EXPECT_TRUE(window.gesture.active);
    // Since the flag is still up, the editor is not idle and the start stays at X's port even
    // though the pointer is over Y's.
    editor.move(yo.x, yo.y);
    EXPECT_DOUBLE_EQ(window.gesture.band_start.x, xo.x);
    editor.enter_link_mode();
    EXPECT_FALSE(window.gesture.active);
}

TEST_F(EditorWiring, PortHitIgnoresFreeSlotsAndPortsTheKindLacks) {
    // A variable has no inputs where a gate would; OUT has no output.
    const PORT_LAYOUT gate = port_layout(KIND_AND);
    // Takes a gate's first input and maps it with X's size and position, which gives the point
    // where that input would be if X were a gate.
    const CANVAS_POINT phantom_in = world_to_canvas(gate.in[0], canvas, element_size(KIND_X), state.circuit.pos[x]);
    const CANVAS_POINT phantom_out = port_point(out1, PORT_OUT);
    for (const CANVAS_POINT p : {phantom_in, phantom_out}) {
        canvas.clear_calls();
        editor.press(BUTTON_LEFT, 0, p.x, p.y);
        EXPECT_EQ(window.gesture.from.element, -1);
        // A circle marks a port that was hit, so none may be drawn for a port the kind does not
        // have.
        EXPECT_TRUE(canvas.of(CanvasOp::Circle).empty());
    }
}

TEST_F(EditorWiring, FullLinkTableIsAnInternalErrorAfterTheChecks) {
    // Fills all records with links into OR1, so no record is free and none belongs to AND1.
    for (int s = 0; s < SLOT_COUNT; ++s) {
        state.circuit.link_used[s] = true;
        state.circuit.link_gate[s] = static_cast<int16_t>(or1);
        state.circuit.link_in[s][0] = static_cast<int16_t>(x);
        state.circuit.link_in[s][1] = static_cast<int16_t>(y);
    }
    const CIRCUIT_DATA before = state.circuit;
    // Two outputs are still refused as a wrong link, which shows that the pair is checked before a
    // record is looked for. Only the valid pair after it reaches the full table and raises the
    // internal error.
    drag(x, PORT_OUT, y, PORT_OUT);
    drag(x, PORT_OUT, and1, PORT_IN1);
    EXPECT_EQ(messages(), (std::vector<std::string>{MSG_WRONG_LINK, MSG_INTERNAL_678}));
    EXPECT_EQ(sink.messages[1].icon, Icon::Critical);
    EXPECT_EQ(sink.messages[1].buttons, Buttons::Ok);
    expect_links_as(before);
    // A gate that has its record still takes links into it.
    state.circuit.link_in[0][0] = -1;
    drag(and1, PORT_OUT, or1, PORT_IN1);
    // All records name OR1, and the first of them is used: its opened input 0 takes AND1, with no
    // free record needed.
    EXPECT_EQ(state.circuit.link_in[0][0], and1);
}

TEST_F(EditorWiring, CyclesAreWiredAndLeftToTheSolver) {
    drag(x, PORT_OUT, and1, PORT_IN1);
    drag(and1, PORT_OUT, or1, PORT_IN1);
    drag(y, PORT_OUT, or1, PORT_IN2);
    // Closes the loop from AND1 to OR1 and back to AND1. The editor checks single ports, not the
    // circuit as a whole, so this wire is accepted without a message.
    drag(or1, PORT_OUT, and1, PORT_IN2);  // back into AND1
    drag(or1, PORT_OUT, out1, PORT_IN1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(state.circuit.link_in[find_link_slot(state.circuit, and1)][1], or1);
    bool failed = false;
    // The solver finds the cycle, stops and reports it to the same sink. No message came before
    // it, so its own must be the only one.
    failed = solve_circuit(state.circuit, sink) == SolveStatus::stopped;
    EXPECT_TRUE(failed);
    EXPECT_EQ(messages(), (std::vector<std::string>{MSG_NOT_COMBINATIONAL}));
}

}  // namespace
}  // namespace logikon
