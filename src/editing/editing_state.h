// The editor's state beside the circuit: the mode, the wiring gesture, the
// ghost's place, the unsaved-work flag. The main window owns one and hands it
// to the editor and the file commands.
#pragma once

#include <cstdint>
#include <string>

#include "circuit/circuit.h"
#include "editing/undo_history.h"

namespace logikon {

// What a left press on the canvas does.
enum class EditMode {
    place,   // puts the chosen tool's element down
    erase,   // deletes the element under the pointer, after a question
    link,    // drags a wire from port to port
    unlink,  // drags along a wire to remove it
    move,    // drags an element from its place to another
};

// One end of a wire: element -1 means no port was hit (port is then 0).
struct PortEnd {
    int16_t element = 0;
    int16_t port = 0;
};

// The wiring gesture: the ends a press and a release found, and the band
// that follows the pointer while the button is held in link mode.
struct WiringGesture {
    PortEnd from;
    PortEnd to;
    // A press found a port and the button is still held.
    bool active = false;
    // Where the band starts: the last port circled while no gesture was active.
    CANVAS_POINT band_start;
};

// The keyboard's place on the canvas: one of the 16 cells and one of its 5
// zones (0 centre, 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left).
// Engaged from the first cursor key until the pointer is used on the canvas:
// only then is its frame shown and do Delete and V act at it.
struct GridCursor {
    int col = 0;
    int row = 0;
    int zone = 0;
    bool engaged = false;
    bool operator==(const GridCursor&) const = default;
};

struct EditingState {
    EditMode mode = EditMode::place;
    // The record differs from the state last saved or opened: set from the
    // history after every step, undo and redo.
    bool work_changed = false;
    // The circuit file last opened or saved; empty after New.
    std::string file_path;
    // What Save offers while there is no file_path: the open assignment's
    // title as a .KYK in the assignment's folder; empty when none is open.
    std::string suggested_path;
    // The folder of the file last chosen in the open or save dialog, where
    // the open dialog starts; empty before the first.
    std::string last_folder;
    // Every change of the record since New or Open.
    UndoHistory history;
    // Element slot being dragged to a new place; -1 none.
    int moving_element = -1;
    // World position (extent of the chosen tool) at which the ghost is drawn.
    WORLD_POINT ghost_pos;
    // The pointer has left the canvas, or a modal window has come over it:
    // no ghost is drawn until the pointer moves over the canvas again.
    bool ghost_hidden = false;
    WiringGesture gesture;
    // Palette index that the next G key chooses.
    int palette_cycle = 0;
    GridCursor cursor;
    // Keyboard wiring: the input (0 or 1) a key chose at the far end; -1 the
    // first free one.
    int key_input = -1;
};

// Mouse buttons and shift bits as the handlers receive them.
inline constexpr int BUTTON_LEFT = 1;
inline constexpr int BUTTON_RIGHT = 2;
inline constexpr int SHIFT_MASK = 1;
inline constexpr int CTRL_MASK = 2;
inline constexpr int ALT_MASK = 4;

}  // namespace logikon
