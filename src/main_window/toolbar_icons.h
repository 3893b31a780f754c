// The pictures of the toolbar buttons and the window icon, drawn in code.
#pragma once

#include <QIcon>

namespace logikon {

// The picture of toolbar button n (1 to 19); a null icon for places without
// a command.
QIcon toolbar_icon(int button);
// An AND gate between two inputs and an output.
QIcon window_icon();

}  // namespace logikon
