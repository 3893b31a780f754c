// Test doubles for the toolkit seams: modal windows and file dialogs that
// answer from a script without ever blocking.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_dialogs.h"
#include "toolkit/modal_runner.h"

namespace logikon {

// Runs the next scripted action on the dialog instead of exec(); the action
// may read and change the dialog's widgets and returns its result. With no
// action left the dialog is rejected.
class ScriptedModalRunner : public ModalRunner {
public:
    using Action = std::function<int(QDialog&)>;
    int run_modal(QDialog& dialog) override;

    std::deque<Action> actions;
    // Window titles of every dialog run, in order.
    std::vector<std::string> titles;
};

// Answers the open and save dialogs from scripted paths; nullopt is a cancel.
class ScriptedFileDialogs : public FileDialogs {
public:
    std::optional<std::string> choose_open_path(const std::string& start_folder = {}) override;
    std::optional<std::string> choose_save_path(const std::string& suggested = {}) override;
    std::optional<std::string> choose_export_path(ExportKind kind, const std::string& suggested) override;

    std::deque<std::optional<std::string>> open_answers;
    std::deque<std::optional<std::string>> save_answers;
    std::deque<std::optional<std::string>> export_answers;
    // What the export dialog was last asked for.
    ExportKind export_kind = ExportKind::Picture;
    std::string export_suggested;
    int export_calls = 0;
    // Where the open dialog was last asked to start, what the save dialog
    // was last asked to offer.
    std::string open_start_folder;
    std::string save_suggested;
    int open_calls = 0;
    int save_calls = 0;
};

}  // namespace logikon
