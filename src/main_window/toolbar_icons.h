// The pictures of the toolbar buttons and the window icon, drawn in code.
#pragma once

#include <QIcon>
#include <QImage>

namespace logikon {

// Buttons after the first nineteen places.
inline constexpr int TOOLBAR_UNDO_BUTTON = 21;
inline constexpr int TOOLBAR_REDO_BUTTON = 22;
inline constexpr int TOOLBAR_MOVE_BUTTON = 24;
inline constexpr int TOOLBAR_SIMPLIFY_BUTTON = 26;
inline constexpr int TOOLBAR_TIMING_BUTTON = 28;

// The picture of a toolbar button at 1 device pixel per pixel and, for a
// screen with more, at that screen's device pixel ratio.
struct ToolbarPictures {
    QImage plain;
    QImage fine;  // null at ratio 1
};
// The pictures of toolbar button n (1 to 28) for a screen of that device
// pixel ratio; null for places without a command. Any thread may draw them.
ToolbarPictures toolbar_pictures(int button, double ratio);
// The icon of those pictures; made on the window's thread.
QIcon toolbar_icon(const ToolbarPictures& pictures);
// The icon of toolbar button n for this application's screens.
QIcon toolbar_icon(int button);
// An AND gate between two inputs and an output.
QIcon window_icon();

}  // namespace logikon
