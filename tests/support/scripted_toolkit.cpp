/*
 * Replaces blocking dialogs with queues that a test fills beforehand. A request is noted first,
 * then the front entry is taken, and an empty queue acts as a cancel.
 */
#include "support/scripted_toolkit.h"

#include <QDialog>

namespace logikon {

int ScriptedModalRunner::run_modal(QDialog& dialog) {
    titles.push_back(dialog.windowTitle().toStdString());
    if (actions.empty()) return QDialog::Rejected;
    // Taken off the queue before it runs, so an action that opens another dialog gets the next
    // action and not itself again.
    Action action = std::move(actions.front());
    actions.pop_front();
    return action(dialog);
}

std::optional<std::string> ScriptedFileDialogs::choose_open_path(const std::string& start_folder) {
    ++open_calls;
    open_start_folder = start_folder;
    if (open_answers.empty()) return std::nullopt;
    // A queued nullopt is a scripted cancel and is used up like a path.
    auto answer = open_answers.front();
    open_answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialogs::choose_save_path(const std::string& suggested) {
    ++save_calls;
    save_suggested = suggested;
    if (save_answers.empty()) return std::nullopt;
    auto answer = save_answers.front();
    save_answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialogs::choose_export_path(ExportKind kind, const std::string& suggested) {
    ++export_calls;
    export_kind = kind;
    export_suggested = suggested;
    if (export_answers.empty()) return std::nullopt;
    auto answer = export_answers.front();
    export_answers.pop_front();
    return answer;
}

}  // namespace logikon
