// Faults the soak has found, each as the shortest sequence of events that
// showed it, kept so that they stay mended.

#include <gtest/gtest.h>
#include <QApplication>

#include <QAction>
#include <QTemporaryDir>
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "files/kyk_file.h"
#include "main_window/key_codes.h"
#include "main_window/main_window.h"
#include "support/circuit_builder.h"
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

// Seed 271828, event 272500: with the values shown, an opened file whose
// stored gate values do not match its variables (the program writes such
// files: a variable changed with the values off, then saved). Every step
// solved the record itself, so undoing every step gave back the solved
// record, not the opened one. Undo gives back the record as it stood; the
// values shown are worked out from it, so they are the solved ones all the
// same.
TEST(KnownFaults, Seed271828UndoingEveryStepWithTheValuesShownGivesBackTheOpenedFile) {
    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CIRCUIT_DATA stale = typical_circuit();  // X and Y into AND1, AND1 into OUT1
    stale.elem_value[0] = 1;                 // AND1 and OUT1 say 1 while X and Y are 0
    stale.elem_value[3] = 1;
    const std::string path = dir.filePath(QStringLiteral("stale.KYK")).toStdString();
    ASSERT_TRUE(save_circuit(path, stale, sink));

    MainWindow window(state, sink, runner, dialogs);
    window.action(QStringLiteral("MENU_SHOW_DIADIC"))->trigger();
    window.file_commands().open_path(path);
    const std::vector<uint8_t> opened = encode_circuit(state.circuit);
    ASSERT_EQ(opened, encode_circuit(stale));

    Editor& editor = window.editor();
    editor.change_value(KIND_X, 1);
    editor.change_value(KIND_Y, 1);
    EXPECT_EQ(reachable_values(state.circuit)[3], 1) << "the value shown is the solved one";
    editor.change_value(KIND_X, 0);
    EXPECT_EQ(reachable_values(state.circuit)[3], 0);
    const std::vector<uint8_t> last = encode_circuit(state.circuit);
    while (window.editing_state().history.can_undo()) editor.undo();
    EXPECT_EQ(encode_circuit(state.circuit), opened);
    EXPECT_EQ(reachable_values(state.circuit)[3], 0) << "X and Y are 0";
    while (window.editing_state().history.can_redo()) editor.redo();
    EXPECT_EQ(encode_circuit(state.circuit), last);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace logikon
