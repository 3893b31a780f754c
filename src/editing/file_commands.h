// New, Open, Save and EXIT of the main window, and the unsaved-work flag.
#pragma once

#include <string>

#include "circuit/app_state.h"
#include "editing/editing_state.h"
#include "files/assignment_file.h"
#include "texts/texts.h"

namespace logikon {

class MessageSink;
class FileDialogs;

inline constexpr const char* MSG_NEW_QUESTION = N_("ΘΕΛΕΤΕ ΝΑ ΞΕΚΙΝΗΣΕΤΕ ΜΙΑ ΝΕΑ ΕΡΓΑΣΙΑ ?");
inline constexpr const char* MSG_OPEN_QUESTION =
    N_("ΠΡΟΚΕΙΤΑΙ ΝΑ ΑΝΟΙΞΕΤΕ ΕΝΑ ΑΡΧΕΙΟ. ΘΕΛΕΤΕ ΝΑ ΑΠΟΘΗΚΕΥΣΕΤΕ ΤΗΝ ΤΡΕΧΟΥΣΑ ΕΡΓΑΣΙΑ ?");
inline constexpr const char* MSG_REPLACE_QUESTION =
    N_("ΤΟ ΚΥΚΛΩΜΑ ΘΑ ΑΝΤΙΚΑΤΑΣΤΑΘΕΙ. ΘΕΛΕΤΕ ΝΑ ΑΠΟΘΗΚΕΥΣΕΤΕ ΤΗΝ ΤΡΕΧΟΥΣΑ ΕΡΓΑΣΙΑ ?");
inline constexpr const char* MSG_EXIT_QUESTION = N_(" ΘΕΛΕΤΕ ΝΑ ΑΠΟΘΗΚΕΥΣΕΤΕ ΤΗΝ ΤΡΕΧΟΥΣΑ ΕΡΓΑΣΙΑ ?");
// Asked before Save replaces a file that exists: head, file name, tail.
inline constexpr const char* MSG_OVERWRITE_HEAD = N_("ΤΟ ΑΡΧΕΙΟ ");
inline constexpr const char* MSG_OVERWRITE_TAIL = N_(" ΥΠΑΡΧΕΙ ΗΔΗ. ΘΕΛΕΤΕ ΝΑ ΤΟ ΑΝΤΙΚΑΤΑΣΤΗΣΕΤΕ ?");

// What the file commands need from the main window.
class FileCommandsHost {
public:
    virtual ~FileCommandsHost() = default;
    virtual void clear_result_box() = 0;
    // Canvas cleared, tool dropped, circuit drawn again.
    virtual void clear_and_redraw() = 0;
    // Ends the program at once, closing every window without a question.
    virtual void quit() = 0;
    // path was opened or saved: the title and the recent files follow.
    virtual void current_file_changed(const std::string& /*path*/) {}
    // An assignment file was opened: its task, rules and check take over
    // (the circuit is already its starting circuit).
    virtual void assignment_opened(const Assignment& /*assignment*/, const std::string& /*path*/) {}
};

inline constexpr const char* MSG_ASSIGNMENT_UNREADABLE = N_("Η ΕΡΓΑΣΙΑ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΔΙΑΒΑΣΤΕΙ: ");

// Whether the name ends in ".KYKA" in any case: an assignment, not a circuit.
bool is_assignment_name(const std::string& name);

// Appends ".KYK" unless the name's last four characters, upper-cased, are ".KYK".
std::string apply_kyk_extension(const std::string& name);
// The question asked before replacing the file file_name (no folder).
std::string overwrite_question(const std::string& file_name);

class FileCommands {
public:
    FileCommands(AppState& state, EditingState& editing, MessageSink& sink, FileDialogs& dialogs,
                 FileCommandsHost& host);

    // With unsaved work, the question of EXIT: Yes saves (and stops when
    // nothing was written), No discards, Cancel goes back. Without, the
    // question of New. Then the circuit is emptied and nothing is unsaved.
    void new_circuit();
    // Offers to save unsaved work first (Yes, No, Cancel) and stops if that
    // save did not happen or on Cancel; then the open dialog and open_path.
    void open();
    // Writes the circuit to the file it came from or was last saved to,
    // without a question; with no file yet, save_as. True when a file was
    // written; only then is work_changed cleared.
    bool save();
    // The save dialog, the extension rule, the question before replacing an
    // existing file, the write; the file becomes the circuit's.
    bool save_as();
    // Ends the program through host.quit() once close_requested() agrees.
    void exit();
    // The close box: asks as EXIT does (Yes saves, No discards, Cancel stays)
    // and returns whether the window may close. It never calls host.quit().
    // MainWindow::closeEvent accepts the event when this returns true and ignores
    // it otherwise; MainWindow::quit() must then end the program without asking
    // again (a flag that closeEvent checks first, or QCoreApplication::exit,
    // which sends no close events).
    bool close_requested();
    // Open after its dialog: the file manager's way in, with no question and
    // no dialog. A file that loads replaces the circuit, empties the result
    // box and leaves nothing unsaved; one that does not changes nothing. An
    // assignment (.KYKA) puts its starting circuit (or an empty one) on the
    // canvas, with no file, and goes to the host.
    void open_path(const std::string& path);
    // Before the circuit is replaced by a built one: the question about
    // unsaved work (Yes saves first, Cancel stops); false when the
    // replacement must stop.
    bool may_replace_circuit();
    // An entry of the recent-files menu: the question of Open, then open_path.
    void open_recent(const std::string& path);

private:
    void remember_folder(const std::string& path);
    // The question about unsaved work; false when the command must stop.
    bool offer_to_save(const char* question);
    bool write_to(const std::string& path);

    AppState& state_;
    EditingState& editing_;
    MessageSink& sink_;
    FileDialogs& dialogs_;
    FileCommandsHost& host_;
};

}  // namespace logikon
