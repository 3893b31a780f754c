// Faults the soak has found, each as the shortest sequence of events that
// showed it, kept so that they stay mended.

#include <gtest/gtest.h>
#include <QApplication>

#include "circuit/message_sink.h"
#include "drawing/geometry.h"
#include "main_window/key_codes.h"
#include "main_window/main_window.h"
#include "support/circuit_invariants.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

CANVAS_POINT port_point(MainWindow& window, const CIRCUIT_DATA& c, int element, int port) {
    const PORT_LAYOUT ports = port_layout(c.kind[element]);
    const WORLD_POINT spot = port == PORT_IN1 ? ports.in[0] : port == PORT_IN2 ? ports.in[1] : ports.out;
    return world_to_canvas(spot, window.canvas(), element_size(c.kind[element]), c.pos[element]);
}

// A wiring gesture ends at the release, but its first end is written only by
// a press in link or unlink mode. A press in place mode, the L key while the
// button is held, and the release on a port wire from the first end of an
// older gesture, here an element deleted since: the record gets a link slot
// for a free element slot, which the next element placed there inherits.
TEST(KnownFaults, ReleaseInLinkModeAfterAPressInPlaceModeWiresNothing) {
    AppState state;
    RecordingSink sink;
    sink.default_answer = Answer::Yes;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    MainWindow window(state, sink, runner, dialogs);
    window.show();
    Editor& editor = window.editor();
    const double w = window.canvas().ScaleWidth();
    const double h = window.canvas().ScaleHeight();
    auto cell_centre = [&](int col, int row) { return CANVAS_POINT{(col + 0.5) * w / 4, (row + 0.5) * h / 4}; };

    const CIRCUIT_DATA& c = state.circuit;
    window.choose_tool(KIND_NOT);
    editor.press(BUTTON_LEFT, 0, cell_centre(0, 0).x, cell_centre(0, 0).y);
    editor.release(BUTTON_LEFT, 0, cell_centre(0, 0).x, cell_centre(0, 0).y);
    window.choose_tool(KIND_AND);
    editor.press(BUTTON_LEFT, 0, cell_centre(2, 2).x, cell_centre(2, 2).y);
    editor.release(BUTTON_LEFT, 0, cell_centre(2, 2).x, cell_centre(2, 2).y);
    ASSERT_TRUE(c.elem_used[0] && c.elem_used[1]);

    // A link gesture from input 1 of AND1 that ends nowhere.
    window.key_dispatch('L', 0);
    const CANVAS_POINT and_in1 = port_point(window, c, 1, PORT_IN1);
    editor.press(BUTTON_LEFT, 0, and_in1.x, and_in1.y);
    editor.release(BUTTON_LEFT, 0, cell_centre(3, 0).x, cell_centre(3, 0).y);

    // AND1 deleted.
    window.key_dispatch(VK_DELETE, 0);
    editor.press(BUTTON_LEFT, 0, cell_centre(2, 2).x, cell_centre(2, 2).y);
    ASSERT_FALSE(c.elem_used[1]);

    // Press in place mode on NOT1's zone (nothing placed), L, release on
    // NOT1's output.
    window.choose_tool(KIND_OR);
    editor.press(BUTTON_LEFT, 0, cell_centre(0, 0).x, cell_centre(0, 0).y);
    window.key_dispatch('L', 0);
    const CANVAS_POINT not_out = port_point(window, c, 0, PORT_OUT);
    editor.release(BUTTON_LEFT, 0, not_out.x, not_out.y);

    EXPECT_EQ(find_link_slot(c, 1), -1);
    EXPECT_TRUE(circuit_invariant_violations(c).empty());
}

}  // namespace
}  // namespace logikon
