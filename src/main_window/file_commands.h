// New, Open, Save and EXIT of the main window, and the unsaved-work flag.
#pragma once

#include <string>

#include "main_window/window_state.h"
#include "model/app_state.h"

namespace logikon {

class MessageSink;
class FileDialogs;

inline constexpr const char* MSG_NEW_QUESTION = "ΘΕΛΕΤΕ ΝΑ ΞΕΚΙΝΗΣΕΤΕ ΜΙΑ ΝΕΑ ΕΡΓΑΣΙΑ ?";
inline constexpr const char* MSG_OPEN_QUESTION =
    "ΠΡΟΚΕΙΤΑΙ ΝΑ ΑΝΟΙΞΕΤΕ ΕΝΑ ΑΡΧΕΙΟ. ΘΕΛΕΤΕ ΝΑ ΑΠΟΘΗΚΕΥΣΕΤΕ ΤΗΝ ΤΡΕΧΟΥΣΑ ΕΡΓΑΣΙΑ ?";
inline constexpr const char* MSG_EXIT_QUESTION = " ΘΕΛΕΤΕ ΝΑ ΑΠΟΘΗΚΕΥΣΕΤΕ ΤΗΝ ΤΡΕΧΟΥΣΑ ΕΡΓΑΣΙΑ ?";

// What the file commands need from the main window.
class FileCommandsHost {
public:
    virtual ~FileCommandsHost() = default;
    virtual void clear_result_box() = 0;
    // Canvas cleared, tool dropped, circuit drawn again.
    virtual void clear_and_redraw() = 0;
    // Ends the program at once, closing every window without a question.
    virtual void quit() = 0;
};

// Appends ".KYK" unless the name's last four characters, upper-cased, are ".KYK".
std::string apply_kyk_extension(const std::string& name);

class FileCommands {
public:
    FileCommands(AppState& state, WindowState& window, MessageSink& sink, FileDialogs& dialogs,
                 FileCommandsHost& host);

    void new_circuit();
    void open();
    // True when a file was written.
    bool save();
    void exit();
    // The close box: asks as EXIT does; true when the window may close.
    bool close_requested();
    // Opens path as Open does after its dialog (the file manager's way in).
    void open_path(const std::string& path);

private:
    AppState& state_;
    WindowState& window_;
    MessageSink& sink_;
    FileDialogs& dialogs_;
    FileCommandsHost& host_;
};

}  // namespace logikon
