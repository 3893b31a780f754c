// Editing state of the main window, shared by its command handlers.
#pragma once

#include <cstdint>

#include "model/circuit.h"

namespace logikon {

inline constexpr int MODE_PLACE = 0;
inline constexpr int MODE_DELETE = 1;
inline constexpr int MODE_LINK = 2;
inline constexpr int MODE_UNLINK = 3;

// Ends of the wiring gesture; element -1 means no port was hit.
struct LinkDrag {
    int16_t from_element = 0;
    int16_t from_port = 0;
    int16_t to_element = 0;
    int16_t to_port = 0;
};

struct WindowState {
    int edit_mode = MODE_PLACE;
    // Unsaved changes.
    bool work_changed = false;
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
