// The pictures of the toolbar buttons and the window icon, drawn in code.
#pragma once

#include <QIcon>

namespace logikon {

// Buttons after the first nineteen places.
inline constexpr int TOOLBAR_UNDO_BUTTON = 21;
inline constexpr int TOOLBAR_REDO_BUTTON = 22;
inline constexpr int TOOLBAR_MOVE_BUTTON = 24;
inline constexpr int TOOLBAR_SIMPLIFY_BUTTON = 26;

// The picture of toolbar button n (1 to 26); a null icon for places without
// a command.
QIcon toolbar_icon(int button);
// An AND gate between two inputs and an output.
QIcon window_icon();

}  // namespace logikon
