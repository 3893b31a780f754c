// The main window of the web edition without its widgets: the editor, the
// file commands and the window's own commands (solve, the truth table, the
// switches, the keys) over one circuit, as the desktop window runs them. The
// page draws the canvas, shows the texts and puts the questions; everything
// it shows comes from here.
//
// A browser cannot stop inside a call to ask a question, so questions are
// answered by script: a window runs an event with the answers given so far
// and, when it needs one more, notes the question and declines it (No,
// Cancel, nothing chosen). WebSession runs each event first on a scratch
// copy to learn the questions, and on the real window once all are answered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "circuit/app_state.h"
#include "circuit/message_sink.h"
#include "circuit/truth_table.h"
#include "drawing/canvas.h"
#include "drawing/recorded_drawing.h"
#include "drawing/scene.h"
#include "editing/editing_state.h"
#include "editing/editor.h"
#include "editing/file_commands.h"
#include "files/file_dialogs.h"
#include "logic/boolean_function.h"
#include "synthesis/synthesis.h"

namespace logikon {

// A modal question of the window: a message box with buttons, the 0/1
// chooser, or a file to open or a name to save under.
struct WebQuestion {
    enum class Type { message, value, open_path, save_path };
    Type type = Type::message;
    std::string text;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    std::string caption;
    // The chooser: the variable's name and its value now.
    std::string var_name;
    int16_t value = 0;
    // The save dialog: the file offered (a path or empty).
    std::string suggested;
};

// The user's answer to a WebQuestion of the same place in the event.
struct WebReply {
    Answer answer = Answer::Cancel;
    // The chooser: OK pressed, and the value chosen.
    bool confirmed = false;
    int16_t value = 0;
    // The path chosen; nothing for a dialog cancelled.
    std::optional<std::string> path;
};

// A message shown without a question (an OK box): the page shows it after the event.
struct WebMessage {
    std::string text;
    Icon icon = Icon::Information;
    std::string caption;
};

// A picture the page keeps of what does not move with the pointer, drawn
// once and put back on every pointer move while the circuit and the view
// stay (HtmlCanvas keeps it beside its persistent image).
class StillPicture {
public:
    virtual ~StillPicture() = default;
    // Until end_capture(), persistent drawing lands on the still picture
    // alone, which starts transparent.
    virtual void begin_capture() = 0;
    virtual void end_capture() = 0;
    // Draws the still picture over the persistent image.
    virtual void put() = 0;
};

// What the window keeps beside the engine's state: the menu's switches, the
// result box, the marks of a stopped solve.
struct WebWindowFlags {
    bool show_values = false;
    bool show_all_outputs = true;
    std::vector<int> marked;
    std::string result_text;
};

class WebWindow : private EditorHost, private FileCommandsHost, private MessageSink, private FileDialogs {
public:
    // A window over copies of state; canvas is what it draws on (the page's
    // canvas, or a null canvas of the same size for a scratch run).
    // still: where a pointer move's still parts are kept; null, every
    // frame is drawn whole.
    WebWindow(const AppState& state, const EditingState& editing, const WebWindowFlags& flags, Canvas& canvas,
              StillPicture* still = nullptr);
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // The empty circuit, no tool, the grid drawn: how the window starts.
    void start();

    // The answers this run gives, in order; past them every question is
    // noted (asked()) and declined. The truth table and the file saved of
    // the run before are dropped.
    void set_replies(std::vector<WebReply> replies);
    bool asked() const { return asked_.has_value(); }
    const WebQuestion& question() const { return *asked_; }

    // The canvas: the scene drawn afresh (after a resize, a reload).
    void redraw_canvas();
    // The still picture is to be drawn again (the canvas was laid out anew).
    void forget_still() { still_kept_ = false; }
    // Null: every frame drawn whole, the way the still picture is compared with.
    void set_still(StillPicture* still) {
        still_ = still;
        still_kept_ = false;
    }

    // Pointer and keys: button BUTTON_LEFT or BUTTON_RIGHT, shift the bits of
    // SHIFT_MASK, CTRL_MASK, ALT_MASK, canvas pixels; key codes as Windows
    // virtual-key codes (Delete 46, Enter 13, letters 65 to 90).
    void press(int button, int shift, double x, double y);
    void move(double x, double y);
    void release(int button, int shift, double x, double y);
    void key(int code, int shift);

    // The menus' commands by the desktop action's name: MENU_NEW, MENU_OPEN,
    // MENU_SAVE, MENU_UNDO, MENU_REDO, MENU_LINKS, MENU_MOVE, MENU_DEL,
    // MENU_SAVE_AS, MENU_DEL_LINKS, MAIN_EXECUTE, MAIN_PIN_TRUE, MENU_SHOW_ALL,
    // MENU_SHOW_DIADIC, MENU_ADD_0 to MENU_ADD_11, MENU_DIAD_0 to MENU_DIAD_3.
    // False for a name it does not know.
    bool command(const std::string& name);
    // Palette picture index (0 to 11) drawn on picture: the symbol, framed
    // while it is the tool chosen.
    void draw_palette_picture(Canvas& picture, int index) const;
    // A palette picture pressed (0 to 11).
    void choose_tool(int palette_index);

    // A file dropped on the page, at path: the question of Open, then the file.
    void open_dropped(const std::string& path);
    // The work the browser kept (or a share link's file): the record from
    // the file image, the history fresh, the unsaved flag and the file path as
    // given. False, nothing changed, for an image that does not load.
    bool restore(const std::vector<uint8_t>& bytes, const std::string& file_path, bool work_changed);

    // The circuit built from f with the gates (OUT1 its output) replaces the
    // one on the canvas, as one step; a function the grid cannot hold says so.
    void build_from(const BooleanFunction& f, GateSet gates);

    // The truth table of the last MAIN_PIN_TRUE that could make one.
    const std::optional<TruthTable>& truth_table() const { return table_; }
    // The file the run wrote (MENU_SAVE, MENU_SAVE_AS, a save offered
    // before New or Open); empty when none.
    const std::string& saved_path() const { return saved_path_; }
    // The truth table and the file saved are reported once.
    void forget_results() {
        table_.reset();
        saved_path_.clear();
    }
    // Messages shown since the last take_messages().
    std::vector<WebMessage> take_messages();

    const AppState& state() const { return state_; }
    const EditingState& editing() const { return editing_; }
    EditingState& editing() { return editing_; }
    const WebWindowFlags& flags() const { return flags_; }
    bool quit_requested() const { return quit_; }
    // The 0/1 chooser's items of the add menu: whether a variable of kind
    // value_menu_kind(j) is on the canvas.
    bool value_item_enabled(int j) const;

private:
    // EditorHost
    void draw_scene() override;
    void redraw_palette() override;
    void show_value_dialog() override;
    void show_hint(double left, double top, double width, double height) override;
    void hide_hint() override;
    void circuit_changed(bool from_history) override;
    void begin_frame() override;
    // FileCommandsHost
    void clear_result_box() override;
    void clear_and_redraw() override;
    void quit() override;
    void current_file_changed(const std::string& path) override;
    // MessageSink
    Answer show_message(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok,
                        const std::string& caption = {}) override;
    // FileDialogs
    std::optional<std::string> choose_open_path(const std::string& start_folder = {}) override;
    std::optional<std::string> choose_save_path(const std::string& suggested = {}) override;
    std::optional<std::string> choose_export_path(ExportKind kind, const std::string& suggested) override;

    // The next scripted answer, or nothing after noting question.
    std::optional<WebReply> next_reply(WebQuestion question);
    void solve();
    void show_values_toggled();
    void show_truth_table();
    void ask_variable_value(int j);
    SceneView scene_view() const;

    AppState state_;
    EditingState editing_;
    WebWindowFlags flags_;
    Canvas& canvas_;
    StillPicture* still_;
    // What the still picture shows, and the settings its drawing left.
    bool still_kept_ = false;
    CIRCUIT_DATA still_record_;
    SceneView still_view_;
    CanvasSettings still_settings_;
    Editor editor_;
    FileCommands file_commands_;
    std::vector<WebReply> replies_;
    std::size_t next_reply_ = 0;
    std::optional<WebQuestion> asked_;
    std::vector<WebMessage> messages_;
    std::optional<TruthTable> table_;
    // The file an open of this run is opening.
    std::string opened_path_;
    std::string saved_path_;
    bool quit_ = false;
};

}  // namespace logikon
