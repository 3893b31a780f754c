/*
 * Runs pointer events, keys and menu names against one circuit, drawing on a supplied canvas and
 * taking the answers to modal questions from a prepared list of replies. Most events pass to the
 * editor or the file commands, which call back into this class to draw, show messages and ask for
 * values or paths. Replies are used up in the order the questions arise, so set_replies() has to
 * come before the event it serves. State, view switches and marks are shared by all these paths,
 * and scene_view() gathers them for drawing.
 */
#include "web/web_window.h"

#include <utility>

#include "circuit/result_text.h"
#include "circuit/solver.h"
#include "circuit/solver_culprits.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "drawing/symbols.h"
#include "files/kyk_file.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// Windows virtual-key codes of the keys the window handles itself.
constexpr int VK_ENTER = 13;
constexpr int VK_DELETE = 46;

// The palette's twelve pictures: the G key cycles through them.
constexpr int PALETTE_PICTURES = 12;

// The action names of the add menu's items and of the value items.
constexpr const char* ADD_ITEM_PREFIX = "MENU_ADD_";
constexpr const char* VALUE_ITEM_PREFIX = "MENU_DIAD_";

// The palette pictures' world extent and where the symbol stands in it;
// the frame around the tool chosen.
constexpr WORLD_POINT PALETTE_EXTENT{156, 156};
constexpr WORLD_POINT PALETTE_SYMBOL_POS{18, 18};
constexpr Rgb TOOL_FRAME_COLOUR = rgb(200, 0, 0);
// The palette's font size, in points.
constexpr double PALETTE_FONT_SIZE = 6;

// The step of a circuit built from a function, and why one was not.
constexpr const char* STEP_BUILD = N_("ΚΑΤΑΣΚΕΥΗ %1");
constexpr const char* MSG_BUILD_DOES_NOT_FIT = N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΧΩΡΑΕΙ ΣΤΟ ΠΛΕΓΜΑ !");
constexpr const char* MSG_BUILD_FAILED = N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΜΠΟΡΕΣΕ ΝΑ ΚΑΤΑΣΚΕΥΑΣΤΕΙ !");

// The folders the session keeps the files it is handed and writes in,
// "/opened/<n>/" and "/saves/<n>/": a message names the file alone.
std::string without_session_folders(const std::string& text) {
    // At each position either a whole folder prefix is skipped or one character is copied. In
    // "/saves/12/a.kyk" the root is 7 characters long, the digits end at 9 where the slash stands,
    // and copying resumes at 10 with "a.kyk".
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        bool cut = false;
        for (const char* root : {"/opened/", "/saves/"}) {
            const std::size_t n = std::char_traits<char>::length(root);
            if (text.compare(at, n, root) != 0) continue;
            std::size_t end = at + n;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // At least one digit and a closing slash are required, so "/saves/a.kyk" is left
            // whole.
            if (end > at + n && end < text.size() && text[end] == '/') {
                at = end + 1;
                cut = true;
            }
            // No text can start with both roots, so the other one need not be tried once this one
            // has matched.
            break;
        }
        if (!cut) out += text[at++];
    }
    return out;
}

// A whole number 0 to limit - 1 after prefix in name, or -1.
int numbered_item(const std::string& name, const std::string& prefix, int limit) {
    // The bare prefix with no number after it is refused too.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        // A fourth digit is refused before it is added, so n stays at 999 or below and cannot
        // overflow. With a limit of 12, "MENU_ADD_11" gives 11 and "MENU_ADD_12" gives -1.
        if (name[i] < '0' || name[i] > '9' || i - prefix.size() > 2) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n < limit ? n : -1;
}

}  // namespace

// The editor and the file commands are built on this window's own members, not on the arguments.
// Members are initialised in the order the class declares them, so state_, editing_ and canvas_
// must stay declared ahead of editor_ and file_commands_.
WebWindow::WebWindow(const AppState& state, const EditingState& editing, const WebWindowFlags& flags, Canvas& canvas,
                     StillPicture* still)
    : state_(state),
      editing_(editing),
      flags_(flags),
      canvas_(canvas),
      still_(still),
      editor_(state_, editing_, canvas_, *this, *this),
      file_commands_(state_, editing_, *this, *this, *this) {}

void WebWindow::start() {
    reset_circuit(state_.circuit);
    editing_.history.clear();
    state_.tool_kind = KIND_NONE;
    // This clears the canvas and draws the scene, so it comes after the circuit and the tool are
    // reset.
    redraw_palette();
}

void WebWindow::set_replies(std::vector<WebReply> replies) {
    replies_ = std::move(replies);
    // Each run matches its replies from the first question again. Messages are not dropped here;
    // they wait for take_messages().
    next_reply_ = 0;
    asked_.reset();
    table_.reset();
    saved_path_.clear();
    opened_path_.clear();
}

std::optional<WebReply> WebWindow::next_reply(WebQuestion question) {
    if (next_reply_ < replies_.size()) return replies_[next_reply_++];
    // Only the first unanswered question is kept. With two replies, the third question is noted,
    // and a fourth is declined without replacing it.
    if (!asked_) asked_ = std::move(question);
    return std::nullopt;
}

std::vector<WebMessage> WebWindow::take_messages() {
    return std::exchange(messages_, {});
}

// ---------------------------------------------------------------- events

void WebWindow::press(int button, int shift, double x, double y) {
    editor_.press(button, shift, x, y);
}

void WebWindow::move(double x, double y) {
    editor_.move(x, y);
}

void WebWindow::release(int button, int shift, double x, double y) {
    editor_.release(button, shift, x, y);
}

void WebWindow::key(int code, int shift) {
    // Letters are matched without regard to case: 'g' (103) becomes 'G' (71).
    const int upper = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    // The modifiers are compared for equality throughout, so Ctrl+Delete unlinks without also
    // entering delete mode, and Ctrl+Shift+Z does not undo before it redoes.
    if (code == VK_DELETE && shift == 0) editor_.enter_delete_mode();
    if (code == VK_DELETE && shift == CTRL_MASK) editor_.enter_unlink_mode();
    if (upper == 'G' && shift == 0) {
        // The current position is used before it advances, and after 11 it wraps to 0. Choosing a
        // tool by other means does not move the cycle.
        choose_tool(editing_.palette_cycle);
        ++editing_.palette_cycle;
        if (editing_.palette_cycle > PALETTE_PICTURES - 1) editing_.palette_cycle = 0;
    }
    if (upper == 'L' && shift == 0) editor_.enter_link_mode();
    if (upper == 'M' && shift == 0) editor_.enter_move_mode();
    if (code == VK_ENTER && shift == CTRL_MASK) solve();
    if (upper == 'Z' && shift == CTRL_MASK) editor_.undo();
    if ((upper == 'Y' && shift == CTRL_MASK) || (upper == 'Z' && shift == (CTRL_MASK | SHIFT_MASK))) editor_.redo();
    if (upper == 'N' && shift == CTRL_MASK) file_commands_.new_circuit();
    if (upper == 'O' && shift == CTRL_MASK) file_commands_.open();
    if (upper == 'S' && shift == CTRL_MASK) file_commands_.save();
    if (upper == 'S' && shift == (CTRL_MASK | SHIFT_MASK)) file_commands_.save_as();
}

// True means the name was recognised, not that the command succeeded or changed anything.
bool WebWindow::command(const std::string& name) {
    if (const int k = numbered_item(name, ADD_ITEM_PREFIX, PALETTE_PICTURES); k >= 0) {
        // The menu's order need not be the palette's, so the item number is turned into a kind and
        // that kind into its palette slot.
        choose_tool(kind_info(add_menu_kind(k)).palette_slot);
        return true;
    }
    if (const int j = numbered_item(name, VALUE_ITEM_PREFIX, 4); j >= 0) {
        ask_variable_value(j);
        return true;
    }
    if (name == "MENU_NEW") {
        file_commands_.new_circuit();
    } else if (name == "MENU_OPEN") {
        file_commands_.open();
    } else if (name == "MENU_SAVE") {
        file_commands_.save();
    } else if (name == "MENU_SAVE_AS") {
        file_commands_.save_as();
    } else if (name == "MENU_UNDO") {
        editor_.undo();
    } else if (name == "MENU_REDO") {
        editor_.redo();
    } else if (name == "MENU_LINKS") {
        editor_.enter_link_mode();
    } else if (name == "MENU_MOVE") {
        editor_.enter_move_mode();
    } else if (name == "MENU_DEL") {
        editor_.enter_delete_mode();
    } else if (name == "MENU_DEL_LINKS") {
        editor_.enter_unlink_mode();
    } else if (name == "MAIN_EXECUTE") {
        solve();
    } else if (name == "MAIN_PIN_TRUE") {
        show_truth_table();
    } else if (name == "MENU_SHOW_ALL") {
        // Nothing is redrawn here; solve() reads the switch when it next builds the result text.
        flags_.show_all_outputs = !flags_.show_all_outputs;
    } else if (name == "MENU_SHOW_DIADIC") {
        // The switch is flipped first because show_values_toggled() acts on its new value.
        flags_.show_values = !flags_.show_values;
        show_values_toggled();
    } else {
        return false;
    }
    return true;
}

void WebWindow::choose_tool(int palette_index) {
    if (palette_index < 0 || palette_index >= PALETTE_PICTURES) return;
    state_.tool_kind = kind_at_palette_slot(palette_index);
    // Taking a tool also leaves link, move or delete mode.
    editing_.mode = EditMode::place;
    redraw_palette();
}

void WebWindow::draw_palette_picture(Canvas& picture, int index) const {
    picture.SetFontSize(PALETTE_FONT_SIZE);
    picture.SetAutoRedraw(true);
    picture.Cls();
    const ElementKind kind = kind_at_palette_slot(index);
    draw_element(picture, PALETTE_EXTENT, kind, PALETTE_SYMBOL_POS, rgb(0, 0, 0), 0, -1);
    if (kind == state_.tool_kind) {
        picture.Line(0, 0, picture.ScaleWidth(), picture.ScaleHeight(), TOOL_FRAME_COLOUR, true);
    }
}

void WebWindow::open_dropped(const std::string& path) {
    // The path is noted before the file is opened, because current_file_changed() needs it to tell
    // an opened file from a written one.
    opened_path_ = path;
    file_commands_.open_recent(path);
}

bool WebWindow::restore(const std::vector<uint8_t>& bytes, const std::string& file_path, bool work_changed) {
    // Decoding goes into a local record, so a failure leaves the circuit, the history and the
    // flags untouched.
    CIRCUIT_DATA record;
    if (!decode_circuit(bytes, record)) return false;
    state_.circuit = std::move(record);
    // Both solver results belong to the circuit just replaced.
    state_.circuit_solved = false;
    state_.solver_failed = false;
    editing_.history.clear();
    editing_.file_path = file_path;
    editing_.work_changed = work_changed;
    flags_.result_text.clear();
    // The marks, the chosen tool and the element being moved are reset in here, so they are not
    // repeated above.
    clear_and_redraw();
    return true;
}

void WebWindow::build_from(const BooleanFunction& f, GateSet gates) {
    BuildRequest request;
    request.outputs.push_back({1, f});
    request.gates = gates;
    const BuildResult built = build_circuit(request);
    if (built.status != BuildStatus::built) {
        show_message(tr_text(built.status == BuildStatus::does_not_fit ? MSG_BUILD_DOES_NOT_FIT : MSG_BUILD_FAILED),
                     Icon::Warning);
        return;
    }
    // A gesture still in progress is ended before the snapshot is taken and the record is replaced
    // beneath it.
    editor_.end_gesture();
    const CIRCUIT_DATA before = state_.circuit;
    state_.circuit = built.record;
    state_.circuit_solved = false;
    // Building the same circuit again makes no history step and leaves the result text and the
    // unsaved flag alone.
    if (state_.circuit == before) return;
    editing_.history.record(tr_fill(STEP_BUILD, {gate_set_name(gates)}), before);
    // The flag follows from the history, so it is worked out after the step is recorded.
    editing_.work_changed = !editing_.history.at_saved_state();
    flags_.result_text.clear();
    // False means the change is not an undo or redo, so the result text is cleared separately
    // above. This call redraws only in some cases, hence the redraw that follows.
    circuit_changed(false);
    redraw_canvas();
}

bool WebWindow::value_item_enabled(int j) const {
    const ElementKind kind = value_menu_kind(j);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (state_.circuit.elem_used[i] && state_.circuit.kind[i] == kind) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the window's commands

void WebWindow::solve() {
    // The order matters: culprits are sought only after a stopped solve, and the result text is
    // read from the record once the solver has run.
    state_.solver_failed = solve_circuit(state_.circuit, *this) == SolveStatus::stopped;
    flags_.marked = state_.solver_failed ? find_solver_culprits(state_.circuit).elements : std::vector<int>{};
    flags_.result_text = result_text(state_.circuit, flags_.show_all_outputs, "\n");
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    // Set before drawing, because scene_view() copies it into the view.
    state_.circuit_solved = !state_.solver_failed;
    draw_scene();
}

void WebWindow::show_values_toggled() {
    // Switching the values on solves the circuit afresh; switching them off only redraws.
    if (flags_.show_values) state_.solver_failed = solve_circuit(state_.circuit, *this) == SolveStatus::stopped;
    redraw_canvas();
}

void WebWindow::show_truth_table() {
    const SolverCulprits culprits = find_truth_table_culprits(state_.circuit);
    TruthTable table;
    if (compute_truth_table(state_.circuit, state_.solver_failed, *this, table)) {
        table_ = std::move(table);
    } else {
        // A failed attempt drops the earlier table, so the page is not given one that belongs to
        // another request.
        table_.reset();
    }
    // When nothing stopped the table, the marks and the canvas stay as they are.
    if (culprits.stop == SolverStop::None) return;
    flags_.marked = culprits.elements;
    redraw_canvas();
}

void WebWindow::ask_variable_value(int j) {
    const ElementKind kind = value_menu_kind(j);
    const CIRCUIT_DATA& c = state_.circuit;
    int slot = -1;
    // The search ends at the first variable of this kind, and that one's value is what the chooser
    // starts from.
    for (int i = 0; i < SLOT_COUNT && slot < 0; ++i) {
        if (c.elem_used[i] && element_class(c.kind[i]) == CLASS_VARIABLE && c.kind[i] == kind) slot = i;
    }
    if (slot < 0) return;
    state_.dialog_value = c.elem_value[slot];
    state_.dialog_var_name = kind_name(kind);
    state_.dialog_confirmed = false;
    show_value_dialog();
    // The change is made by kind, not by the slot found above. Without a scripted reply the dialog
    // counts as not confirmed and the circuit stays unchanged.
    if (state_.dialog_confirmed) editor_.change_value(kind, state_.dialog_value);
}

SceneView WebWindow::scene_view() const {
    SceneView view;
    view.tool_kind = state_.tool_kind;
    view.ghost_pos = editing_.ghost_pos;
    view.circuit_solved = state_.circuit_solved;
    view.show_values = flags_.show_values;
    view.marked = flags_.marked;
    return view;
}

void WebWindow::redraw_canvas() {
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    // The grid goes down after the clearing and before the scene, so the scene lies over it.
    draw_grid(canvas_);
    draw_scene();
}

// ---------------------------------------------------------------- EditorHost

void WebWindow::draw_scene() {
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // function.
    logikon::draw_scene(canvas_, state_.circuit, scene_view());
}

void WebWindow::redraw_palette() {
    // The page draws the palette's pictures from the tool chosen.
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    draw_scene();
}

void WebWindow::show_value_dialog() {
    // Any gesture is ended before the question is raised, so none runs on across it.
    editor_.end_gesture();
    WebQuestion q;
    q.type = WebQuestion::Type::value;
    q.var_name = state_.dialog_var_name;
    q.value = state_.dialog_value;
    const std::optional<WebReply> reply = next_reply(q);
    // Both a missing reply and a cancelled chooser leave the value as it was.
    state_.dialog_confirmed = reply && reply->confirmed;
    if (state_.dialog_confirmed) state_.dialog_value = reply->value;
}

void WebWindow::show_hint(double /*left*/, double /*top*/, double /*width*/, double /*height*/) {
    // The page shows no hint image: a right press (or a long press) on the
    // variable gives it its value, as the help says.
}

void WebWindow::hide_hint() {}

void WebWindow::circuit_changed(bool from_history) {
    // Remembered before the marks are cleared, because wiping them off the canvas needs a redraw
    // even when nothing else does.
    const bool had_marks = !flags_.marked.empty();
    flags_.marked.clear();
    if (from_history) clear_result_box();
    // Copied because the switch may be turned off below, while the redraw at the end still depends
    // on what it was.
    const bool live = flags_.show_values;
    if (live) {
        state_.solver_failed = solve_circuit(state_.circuit, *this) == SolveStatus::stopped;
        state_.circuit_solved = !state_.solver_failed;
        if (state_.solver_failed) {
            flags_.marked = find_solver_culprits(state_.circuit).elements;
            // After a stopped solve, later edits are no longer solved automatically until the
            // values are switched on again.
            flags_.show_values = false;
        }
    }
    if (live || from_history || had_marks) redraw_canvas();
}

// The parts that follow the pointer are drawn afresh; those that stay come
// from the still picture while the record and the still view are those it
// shows. Drawing the still parts on a layer of their own and putting it over
// the moving ones is drawing them over the moving ones: the same pixels.
void WebWindow::begin_frame() {
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    const SceneView view = scene_view();
    if (still_ == nullptr) {
        draw_scene();
        return;
    }
    // The moving parts come first in the scene's order; a still part
    // before a moving one would have to be drawn under it.
    bool moving = true;
    // One pass draws the leading moving parts and checks the order. Moving, moving, still passes;
    // moving, still, moving falls back to drawing the whole scene at the third part.
    for (ScenePart part : SCENE_PARTS) {
        if (!moves_with_pointer(part)) {
            moving = false;
        } else if (!moving) {
            draw_scene();
            return;
        }
        if (moving) draw_scene_part(canvas_, part, state_.circuit, view);
    }
    const SceneView still = still_view(view);
    // The still picture is reused only if it is valid and both the still view and the whole record
    // equal those it was drawn from.
    if (!still_kept_ || !(still == still_view_) || !(state_.circuit == still_record_)) {
        still_->begin_capture();
        for (ScenePart part : SCENE_PARTS) {
            if (!moves_with_pointer(part)) draw_scene_part(canvas_, part, state_.circuit, view);
        }
        still_->end_capture();
        // Drawing the still parts leaves the canvas with certain settings. They are kept because
        // later frames put the picture back without running that drawing.
        still_settings_ = CanvasSettings::of(canvas_);
        still_record_ = state_.circuit;
        still_view_ = still;
        still_kept_ = true;
    }
    still_->put();
    // Applied on every frame that uses the picture, so later drawing starts from the same settings
    // whether or not it was just captured.
    still_settings_.apply_to(canvas_);
}

// ---------------------------------------------------------------- FileCommandsHost

void WebWindow::clear_result_box() {
    flags_.result_text.clear();
}

void WebWindow::clear_and_redraw() {
    // An element index from the previous circuit must not carry over; -1 stands for none.
    editing_.moving_element = -1;
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    canvas_.SetAutoRedraw(false);
    state_.tool_kind = KIND_NONE;
    flags_.marked.clear();
    draw_scene();
}

void WebWindow::quit() {
    quit_ = true;
}

// The file commands name the circuit's file after opening one and after
// writing one: what was not just opened was written, and is downloaded.
void WebWindow::current_file_changed(const std::string& path) {
    if (!opened_path_.empty() && path == apply_kyk_extension(opened_path_)) {
        // Forgotten after one match, so a later save to the same path in this run counts as
        // written.
        opened_path_.clear();
        return;
    }
    saved_path_ = path;
}

// ---------------------------------------------------------------- MessageSink

Answer WebWindow::show_message(const std::string& text, Icon icon, Buttons buttons, const std::string& caption) {
    // A plain OK box uses up no reply and does not interrupt the run; it is queued for the page.
    if (buttons == Buttons::Ok) {
        messages_.push_back({without_session_folders(text), icon, caption});
        return Answer::Ok;
    }
    WebQuestion q;
    q.type = WebQuestion::Type::message;
    q.text = without_session_folders(text);
    q.icon = icon;
    q.buttons = buttons;
    q.caption = caption;
    const std::optional<WebReply> reply = next_reply(q);
    if (reply) return reply->answer;
    // A declined question takes the Cancel button where there is one, and No otherwise.
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

// ---------------------------------------------------------------- FileDialogs

std::optional<std::string> WebWindow::choose_open_path(const std::string& /*start_folder*/) {
    WebQuestion q;
    q.type = WebQuestion::Type::open_path;
    const std::optional<WebReply> reply = next_reply(q);
    // Nothing is returned both when the replies have run out and when the dialog was cancelled.
    if (!reply || !reply->path) return std::nullopt;
    opened_path_ = *reply->path;
    return reply->path;
}

std::optional<std::string> WebWindow::choose_save_path(const std::string& suggested) {
    WebQuestion q;
    q.type = WebQuestion::Type::save_path;
    q.suggested = suggested;
    const std::optional<WebReply> reply = next_reply(q);
    return reply ? reply->path : std::nullopt;
}

std::optional<std::string> WebWindow::choose_export_path(ExportKind /*kind*/, const std::string& /*suggested*/) {
    // Export always looks cancelled here; no question is noted and no reply is used.
    return std::nullopt;
}

}  // namespace logikon
