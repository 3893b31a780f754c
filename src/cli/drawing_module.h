// The drawing commands (render, report) need Qt's GUI library and fonts;
// the other commands need the standard library only. logikon-cli therefore
// links no Qt: on the first drawing command it loads the module
// logikon-cli-drawing.so from its own folder, which holds these commands and
// makes the GUI application they draw with. The module lives in the folder
// "modules" beside the executable, in the build tree as in the installed one
// (a folder of its own, so that the package's library folder holds no
// shared library that the system's library cache would have to know).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace logikon {

// The module's file name and the name of its one entry point.
inline constexpr const char* DRAWING_MODULE_FILE = "modules/logikon-cli-drawing.so";
inline constexpr const char* DRAWING_ENTRY_SYMBOL = "logikon_cli_drawing_command";

// The entry point: runs the drawing command `name` ("render" or "report").
using DrawingEntry = int (*)(const char* name, const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);

}  // namespace logikon
