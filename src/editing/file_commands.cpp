/*
 * Carries out the commands that replace, load and store the circuit, and keeps the unsaved-work
 * flag, the file path and the undo history in step with it. Commands that would lose work pass
 * through offer_to_save, which may itself run save and, with no path yet, save_as; a false result
 * stops the caller before anything changes. Both save paths end in write_to, the one place that
 * marks the history as saved. Loading ends in open_path, which asks nothing, so its callers must
 * have asked first. The circuit and editing state are shared by reference with the rest of the
 * editor.
 */
#include "editing/file_commands.h"

#include <filesystem>
#include <system_error>

#include "circuit/message_sink.h"
#include "files/file_dialogs.h"
#include "files/kyk_file.h"
#include "texts/texts.h"

namespace logikon {

namespace {

constexpr const char* KYK_EXTENSION = ".KYK";
// What a failure of the platform names before the file (the commands' own
// menu texts).
constexpr const char* OPEN_FAILURE_LABEL = N_("ΑΝΟΙΓΜΑ");
constexpr const char* SAVE_FAILURE_LABEL = N_("ΑΠΟΘΗΚΕΥΣΗ");
constexpr std::size_t KYK_EXTENSION_LENGTH = 4;

// Leaves bytes outside a to z alone and does not depend on the locale, so the bytes of a Greek
// name in UTF-8 pass through unchanged.
char upper_ascii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// "adder" becomes "adder.KYK" and "adder.kyk" is returned as it is, keeping its lower case.
// Applying it twice gives the same name as applying it once, which lets open_path call it on names
// that already went through it.
std::string apply_kyk_extension(const std::string& name) {
    // Only ASCII letters upper-case to K and Y, so comparing the last four
    // bytes is comparing the last four characters.
    if (name.size() >= KYK_EXTENSION_LENGTH) {
        const std::string tail = name.substr(name.size() - KYK_EXTENSION_LENGTH);
        bool same = true;
        for (std::size_t i = 0; i < KYK_EXTENSION_LENGTH; ++i) {
            if (upper_ascii(tail[i]) != KYK_EXTENSION[i]) same = false;
        }
        if (same) return name;
    }
    return name + KYK_EXTENSION;
}

// Compares the tail byte by byte from size() - 5, so the length test must come first or the index
// would wrap below zero.
bool is_assignment_name(const std::string& name) {
    static const std::string extension = ".KYKA";
    if (name.size() < extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (upper_ascii(name[name.size() - extension.size() + i]) != extension[i]) return false;
    }
    return true;
}

std::string overwrite_question(const std::string& file_name) {
    return tr_text(MSG_OVERWRITE_HEAD) + file_name + tr_text(MSG_OVERWRITE_TAIL);
}

FileCommands::FileCommands(AppState& state, EditingState& editing, MessageSink& sink, FileDialogs& dialogs,
                           FileCommandsHost& host)
    : state_(state), editing_(editing), sink_(sink), dialogs_(dialogs), host_(host) {}

void FileCommands::new_circuit() {
    if (editing_.work_changed) {
        // With unsaved work the save question stands in for the New question, so the user is asked
        // only once.
        if (!offer_to_save(MSG_EXIT_QUESTION)) return;
    } else if (sink_.show_message(tr_text(MSG_NEW_QUESTION), Icon::Information, Buttons::YesNo) != Answer::Yes) {
        return;
    }
    reset_circuit(state_.circuit);
    host_.clear_result_box();
    // The snapshots belong to the circuit just dropped; if they stayed, undo would bring it back
    // into the new one.
    editing_.history.clear();
    editing_.work_changed = false;
    editing_.file_path.clear();
    state_.circuit_solved = false;
    host_.clear_and_redraw();
}

bool FileCommands::offer_to_save(const char* question) {
    if (!editing_.work_changed) return true;
    // The circuit is about to be replaced: if the student wanted it kept
    // and it was not written, go no further.
    switch (sink_.show_message(tr_text(question), Icon::Information, Buttons::YesNoCancel)) {
        case Answer::Yes:
            // Yes agrees only if a file was really written: cancelling the save dialog or a failed
            // write gives false and the circuit stays.
            return save();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

bool FileCommands::may_replace_circuit() {
    return offer_to_save(MSG_REPLACE_QUESTION);
}

void FileCommands::open_recent(const std::string& path) {
    if (offer_to_save(MSG_OPEN_QUESTION)) open_path(path);
}

void FileCommands::open() {
    if (!offer_to_save(MSG_OPEN_QUESTION)) return;
    const std::optional<std::string> chosen = dialogs_.choose_open_path(editing_.last_folder);
    if (!chosen) return;
    remember_folder(*chosen);
    open_path(*chosen);
}

void FileCommands::open_path(const std::string& path) {
    // The .KYKA test has to come before apply_kyk_extension, which would turn "task.KYKA" into
    // "task.KYKA.KYK".
    if (is_assignment_name(path)) {
        Assignment assignment;
        std::string problem;
        if (!read_assignment_file(path, assignment, problem)) {
            sink_.show_message(tr_text(MSG_ASSIGNMENT_UNREADABLE) + path + ": " + problem, Icon::Critical);
            // Nothing has been changed yet, so an unreadable assignment leaves the circuit, its
            // history and its path as they were.
            return;
        }
        if (assignment.has_start) {
            state_.circuit = assignment.start;
        } else {
            reset_circuit(state_.circuit);
        }
        host_.clear_result_box();
        editing_.history.clear();
        editing_.work_changed = false;
        // With no path, the next save goes to save_as and offers suggested_path, so the assignment
        // file itself is not the default target.
        editing_.file_path.clear();
        state_.circuit_solved = false;
        // The student's circuit is saved under the task's title, beside it.
        std::string name = assignment.title;
        for (char& c : name) {
            // The title becomes a single file name: separators would otherwise make folders out of
            // it, so "AND/OR" gives "AND-OR.KYK". The cast keeps Greek bytes, negative where char
            // is signed, from counting as control characters.
            if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '-';
        }
        editing_.suggested_path = (std::filesystem::path(path).parent_path() / apply_kyk_extension(name)).string();
        host_.clear_and_redraw();
        // Called last, when the starting circuit is in place and the editing state is reset, as
        // the host's contract promises.
        host_.assignment_opened(assignment, path);
        return;
    }
    // The file goes into a fresh record: the circuit on screen is replaced
    // only once the file has loaded. The loader reports its own failures.
    CIRCUIT_DATA loaded;
    if (!load_circuit(apply_kyk_extension(path), loaded, sink_, tr_text(OPEN_FAILURE_LABEL))) return;
    state_.circuit = std::move(loaded);
    host_.clear_result_box();
    editing_.history.clear();
    editing_.work_changed = false;
    editing_.file_path = apply_kyk_extension(path);
    state_.circuit_solved = false;
    host_.clear_and_redraw();
    host_.current_file_changed(editing_.file_path);
}

bool FileCommands::save() {
    if (editing_.file_path.empty()) return save_as();
    return write_to(editing_.file_path);
}

bool FileCommands::save_as() {
    // The current file is offered, in its own folder.
    const std::optional<std::string> chosen =
        dialogs_.choose_save_path(editing_.file_path.empty() ? editing_.suggested_path : editing_.file_path);
    if (!chosen) return false;
    remember_folder(*chosen);
    // The extension is added before the existence test, so the question is about the file that
    // will be written, not the name as typed.
    const std::string path = apply_kyk_extension(*chosen);

    std::error_code error;
    // The error_code form does not throw; a path that is simply not there gives a status for which
    // exists is false, and the write goes ahead.
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (std::filesystem::exists(target) && !std::filesystem::is_directory(target)) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (sink_.show_message(overwrite_question(name), Icon::Information, Buttons::YesNo) != Answer::Yes) {
            return false;
        }
    }

    return write_to(path);
}

// State changes only after save_circuit succeeds, so a failed write leaves the work marked unsaved
// and the old path in force. The history is marked, not cleared: steps made before the save can
// still be undone.
bool FileCommands::write_to(const std::string& path) {
    if (!save_circuit(path, state_.circuit, sink_, tr_text(SAVE_FAILURE_LABEL))) return false;
    editing_.history.mark_saved();
    editing_.work_changed = false;
    editing_.file_path = path;
    host_.current_file_changed(path);
    return true;
}

void FileCommands::remember_folder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder, and the last known folder is then kept.
    if (!folder.empty()) editing_.last_folder = folder.string();
}

bool FileCommands::close_requested() {
    return offer_to_save(MSG_EXIT_QUESTION);
}

void FileCommands::exit() {
    if (close_requested()) host_.quit();
}

}  // namespace logikon
