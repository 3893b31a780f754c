// Editing state of the main window, shared by its command handlers.
#pragma once

#include <cstdint>
#include <string>

#include "model/circuit.h"
#include "model/undo_history.h"

namespace logikon {

inline constexpr int MODE_PLACE = 0;
inline constexpr int MODE_DELETE = 1;
inline constexpr int MODE_LINK = 2;
inline constexpr int MODE_UNLINK = 3;
inline constexpr int MODE_MOVE = 4;

// Ends of the wiring gesture; element -1 means no port was hit.
struct LinkDrag {
    int16_t from_element = 0;
    int16_t from_port = 0;
    int16_t to_element = 0;
    int16_t to_port = 0;
};

struct WindowState {
    int edit_mode = MODE_PLACE;
    // The record differs from the state last saved or opened: set from the
    // history after every step, undo and redo.
    bool work_changed = false;
    // The circuit file last opened or saved; empty after New.
    std::string file_path;
    // Every change of the record since New or Open.
    UndoHistory history;
    // Element slot being dragged to a new place; -1 none.
    int moving_element = -1;
    // World position (extent of the chosen tool) at which the ghost is drawn.
    WORLD_POINT ghost_pos;
    LinkDrag link_drag;
    // Palette index that the next G key chooses.
    int palette_cycle = 0;
};

// Mouse buttons and shift bits as the handlers receive them.
inline constexpr int BUTTON_LEFT = 1;
inline constexpr int BUTTON_RIGHT = 2;
inline constexpr int SHIFT_MASK = 1;
inline constexpr int CTRL_MASK = 2;
inline constexpr int ALT_MASK = 4;

}  // namespace logikon
