/*
 * Binds the file commands to the circuit state, window state, message sink, dialogs and host,
 * which are held by reference and must therefore outlive the FileCommands object.
 */
#include "main_window/file_commands.h"

namespace logikon {

std::string apply_kyk_extension(const std::string& name) { return name; }

FileCommands::FileCommands(AppState& state, WindowState& window, MessageSink& sink, FileDialogs& dialogs,
                           FileCommandsHost& host)
    : state_(state), window_(window), sink_(sink), dialogs_(dialogs), host_(host) {}

void FileCommands::new_circuit() {}
void FileCommands::open() {}
bool FileCommands::save() { return false; }
void FileCommands::exit() {}
bool FileCommands::close_requested() { return true; }
void FileCommands::open_path(const std::string&) {}

}  // namespace logikon
