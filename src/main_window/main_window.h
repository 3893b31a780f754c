// The main window: the drawing canvas, the tool palette of twelve pictures,
// the result box, the menu bar and the toolbar. It turns the user's commands
// into calls on the editor, the file commands, the solver and the side
// windows, and it owns the redraw routines the editor relies on. (The Qt
// object names of its parts are listed in docs/GLOSSARY.md.)
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QRectF>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "circuit/app_state.h"
#include "editing/editing_state.h"
#include "editing/editor.h"
#include "editing/file_commands.h"
#include "files/assignment_file.h"
#include "files/recent_files.h"
#include "logic/boolean_function.h"
#include "main_window/export_commands.h"
#include "main_window/toolbar_icons.h"
#include "raster/image_canvas.h"
#include "raster/live_scene.h"
#include "texts/texts.h"

class QAction;
class QKeyEvent;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QStyle;
class QToolBar;

namespace logikon {

class BackgroundWidget;
class CanvasWidget;
class FileDialogs;
class HintImage;
class MessageSink;
class ModalRunner;
class PaletteWidget;
class SimplificationWindow;
class TaskPane;

inline constexpr int PALETTE_SIZE = KIND_COUNT;
// Toolbar places, separators included; commands end at 26 (simplification).
inline constexpr int TOOLBAR_POSITIONS = 26;

class MainWindow : public QMainWindow, private EditorHost, private FileCommandsHost {
    Q_OBJECT
public:
    // Lays the window out from the available screen size and draws the
    // palette and the empty canvas; the circuit is reset, no tool chosen.
    MainWindow(AppState& state, MessageSink& sink, ModalRunner& runner, FileDialogs& dialogs,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The hint image over an input variable's box, in canvas pixels (the
    // editor's calls, public for the tests).
    void show_hint(double left, double top, double width, double height) override;
    void hide_hint() override;
    // A step recorded or taken back: the undo and redo commands follow; with
    // the values shown a copy of the circuit is solved again (the record stays
    // as the step left it, the canvas works the values out from it; what stops
    // the solve is outlined and named in the status line); after undo and
    // redo the result box is emptied and the canvas drawn afresh.
    void circuit_changed(bool from_history) override;
    void show_move_refused(bool refused) override;
    // The status line's text: what stopped the last live solve, or empty.
    QString status_text() const;

    // A click on palette picture palette_index: that kind becomes the tool,
    // its picture gets the red frame, the mode is place, the canvas gets the focus.
    void choose_tool(int palette_index);
    // The same for the picture of kind.
    void choose_tool(ElementKind kind) { choose_tool(kind_info(kind).palette_slot); }
    // Item k of the add menu, k = 0 to 11 in the menu's order (W before X).
    void choose_tool_from_menu(int k);
    // A key press on the canvas: Windows virtual-key code and shift bits.
    void key_dispatch(int key_code, int shift);
    // A key of the keyboard's grid cursor (arrows, keypad, Enter, Space,
    // Escape, 1 and 2 while wiring, V, Delete at an engaged cursor): acts
    // and returns true; false for any other key.
    bool cursor_key(int key_code, int shift);
    // The cursor's frame over the canvas: shown while the cursor is engaged
    // and the canvas has the keyboard focus.
    void update_cursor_frame();
    // Tells assistive technology (and keeps as announcement()): a step made,
    // a solve's result.
    void announce(const std::string& text);
    const std::string& announcement() const { return announcement_; }
    // The circuit as text, in its window (made at the first call, then kept).
    void show_description();
    class DescriptionWindow* description_window() const {
        return description_;
    }
    // The solve command: solves, lists the result, repaints.
    void solve();
    // Opening of the add menu: enables the value items whose variable is present.
    void refresh_value_items();
    // Value item j of the add menu, j = 0 to 3 for W, X, Y, Z: the 0/1
    // chooser for that variable; a confirmed value goes to all its elements.
    void ask_variable_value(int j);
    // Clears the canvas and paints grid and circuit again (used by the side
    // windows too).
    void redraw_canvas();
    // The simplification command: shows the simplification window (made at
    // the first call, then kept) and brings it to the front.
    void show_simplification();
    // Exam mode: the simplification window hides the minimal forms, the
    // loops and the steps, the report and its print carry no answer, and
    // the title says so; nothing builds a circuit from a function. Set
    // before the window is first shown.
    void set_exam_mode(bool exam);
    // Builds cover (0-based) of function as OUTnumber in AND-OR-NOT and
    // puts it on the canvas as one undoable step.
    void build_cover(const BooleanFunction& function, int number, bool pos, int cover);
    // The design dialog ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ.
    void show_design_dialog();
    // Exam mode as it holds now: the command line's, or an open assignment's.
    bool exam_mode() const { return exam_ || (assignment_ && assignment_->exam); }
    // The assignment open in the task pane; nullptr when none is. It stays
    // open, its rules with it, until another assignment is opened.
    const Assignment* assignment() const { return assignment_ ? &*assignment_ : nullptr; }
    TaskPane* task_pane() const { return task_pane_; }
    // Whether the palette, the add menu and the G key offer the kind: every
    // kind, or the open assignment's gates and every variable and output.
    bool kind_allowed(ElementKind kind) const;
    // The task pane's check of the circuit on the canvas.
    void check_circuit();
    // The simplification window, nullptr before the first command.
    SimplificationWindow* simplification_window() const { return simplification_; }

    // The parts of the window, for the tests and the side windows.
    CanvasWidget* canvas_widget() const { return canvas_widget_; }
    ImageCanvas& canvas() { return canvas_; }
    PaletteWidget* palette_widget(int index) const { return palette_.at(index); }
    PaletteWidget* palette_widget(ElementKind kind) const { return palette_.at(kind_info(kind).palette_slot); }
    ImageCanvas& palette_canvas(int index);
    QPlainTextEdit* result_box() const { return result_box_; }
    // The text last put into the result box, line ends and all.
    const std::string& result_text() const { return result_text_; }
    HintImage* hint_widget() const { return hint_; }
    QWidget* background_widget() const;
    // A menu item or top-level menu by its object name ("MENU_NEW",
    // "MENU_ADD_7", "MENU_DIAD_0", ...), for the tests; nullptr when there is
    // none. The window itself holds its actions as members.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QToolBar* toolbar() const { return toolbar_; }
    // The action at toolbar position 1 to TOOLBAR_POSITIONS (separators
    // included): the same action as the menu item of its command.
    QAction* toolbar_action(int button) const { return toolbar_actions_.at(button - 1); }
    // The toolbar's pictures drawn again, at ratio 1 and at the ratio given.
    // The window does so when it comes to a screen of a higher device pixel
    // ratio than its pictures were drawn for.
    void draw_toolbar_icons(double ratio);
    // The toolbar height T that the layout was computed with.
    int layout_toolbar_height() const { return toolbar_height_; }
    EditingState& editing_state() { return editing_; }
    Editor& editor() { return editor_; }
    FileCommands& file_commands() { return file_commands_; }
    // The elements outlined on the canvas after a solver stop, until the
    // next edit, solve, New or Open.
    const std::vector<int>& marked_elements() const { return marked_; }
    // The title as the window shows it: "[*]" becomes "*" while the work is
    // unsaved and goes otherwise.
    QString shown_title() const;
    // An entry of the recent-files menu: a file that is gone is taken off
    // the list with a message; otherwise Open's question, then the file.
    void open_recent(const std::string& path);
    // The canvas cursor of each mode.
    static Qt::CursorShape mode_cursor(EditMode mode);
    // On (the default), a pointer move draws over the still picture of the
    // grid and the circuit; off, it clears the canvas and draws the whole
    // scene, as a reference to compare with.
    void set_moves_over_still(bool on) { moves_over_still_ = on; }

    // The language menu: the choice is kept in the settings and every open
    // window re-labels itself at once.
    void choose_language(Language language);

protected:
    bool event(QEvent* event) override;
    // A change of language re-labels the window (retranslate).
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The controls are laid out again from the window's outer size.
    void resizeEvent(QResizeEvent* event) override;

private:
    // EditorHost.
    void draw_scene() override;
    void begin_frame() override;
    void end_frame() override;
    SceneView scene_view() const;
    void redraw_palette() override;
    void show_value_dialog() override;

    // FileCommandsHost.
    void clear_result_box() override;
    void clear_and_redraw() override;
    void quit() override;
    void current_file_changed(const std::string& path) override;
    void assignment_opened(const Assignment& assignment, const std::string& path) override;

    void create_menus();
    // Every text of the window again, in the current language.
    void retranslate();
    // The toolbar, with the pictures of its buttons by position.
    void create_toolbar(const std::array<ToolbarPictures, TOOLBAR_POSITIONS>& pictures);
    void create_controls();
    void lay_out();
    // lay_out when the outer size differs from the one last laid out for,
    // then the palette and canvas drawn afresh.
    void relay_out();
    QSize layout_size() const;
    void start();
    // The palette's pictures, the chosen tool's with the red frame, and the
    // mode buttons and cursor.
    void redraw_palette_pictures();
    void update_mode_indicators();
    void mark_culprits(std::vector<int> elements);
    // The simplification window at the right of the screen, this window
    // beside it on the left.
    void place_beside_simplification();
    // A window that is neither maximised nor full screen and sticks out of
    // the screen's free area (restored from maximised) is fitted into it.
    void fit_on_screen();
    // Puts text in the status line; empty clears it.
    void show_status(const std::string& text);
    void show_truth_table_window();
    // The file's name, the unsaved mark and the caption.
    void update_title();
    void load_settings();
    void store_settings();
    void rebuild_recent_menu();
    QAction* add_action(QMenu* menu, const char* name, const char* caption);
    void set_result_text(std::string text);
    void show_values_toggled();
    // Enables the undo and redo items and buttons and names their steps.
    void update_history_actions();
    // A modal window has opened over this one: the gesture under way ends.
    void end_gesture();
    // A Ctrl letter shortcut typed under a non-Latin layout: the menu item
    // whose shortcut names the physical key runs. False when there is none.
    bool trigger_by_physical_key(const QKeyEvent& event);
    // The open side windows follow the circuit after a change, a solve or a
    // new or opened file.
    void follow_circuit();

    AppState& state_;
    MessageSink& sink_;
    ModalRunner& runner_;
    FileDialogs& dialogs_;
    EditingState editing_;
    ImageCanvas canvas_;
    LiveScene live_scene_{canvas_};
    bool moves_over_still_ = true;
    // While the controls are placed, the canvas widget's resize draws
    // nothing: the layout's caller draws the canvas once afterwards.
    bool laying_out_ = false;
    Editor editor_;
    FileCommands file_commands_;
    ExportCommands exports_;

    BackgroundWidget* background_ = nullptr;
    CanvasWidget* canvas_widget_ = nullptr;
    std::array<PaletteWidget*, PALETTE_SIZE> palette_{};
    QPlainTextEdit* result_box_ = nullptr;
    HintImage* hint_ = nullptr;
    QRectF hint_rect_;
    // The editor hid the hint while it held a pressed button: it goes at the
    // release.
    bool hint_hide_pending_ = false;
    // One action per command, shared by the menu and the toolbar.
    struct Commands {
        QAction* new_circuit = nullptr;
        QAction* open = nullptr;
        QAction* save = nullptr;
        QAction* save_as = nullptr;
        QAction* export_picture = nullptr;
        QAction* export_report = nullptr;
        QAction* print = nullptr;
        QAction* exit = nullptr;
        QAction* undo = nullptr;
        QAction* redo = nullptr;
        QAction* copy_picture = nullptr;
        std::array<QAction*, PALETTE_SIZE> add{};
        std::array<QAction*, 4> value{};
        QAction* link = nullptr;
        QAction* move = nullptr;
        QAction* erase = nullptr;
        QAction* unlink = nullptr;
        QAction* solve = nullptr;
        QAction* truth_table = nullptr;
        QAction* simplify = nullptr;
        QAction* design = nullptr;
        QAction* show_all_outputs = nullptr;
        QAction* show_values = nullptr;
        QAction* help = nullptr;
        QAction* about = nullptr;
        QAction* about_me = nullptr;
    };
    Commands commands_;
    QStyle* menu_style_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QAction*, TOOLBAR_POSITIONS> toolbar_actions_{};
    // The device pixel ratio the toolbar's pictures are drawn for.
    double toolbar_ratio_ = 1;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    int toolbar_height_ = 0;
    QSize laid_out_for_;
    std::string result_text_;
    bool quitting_ = false;
    bool exam_ = false;
    // The values shown follow the edits since the last solve command or
    // switch of the values: gates reached show values after a stop too.
    bool live_values_ = false;
    QStatusBar* status_bar_ = nullptr;
    SimplificationWindow* simplification_ = nullptr;
    std::optional<Assignment> assignment_;
    TaskPane* task_pane_ = nullptr;
    std::vector<int> marked_;
    std::string announcement_;
    class DescriptionWindow* description_ = nullptr;
    // The canvas's accessible model and the cursor's keys (canvas_keys.cpp).
    void set_up_canvas_access();
    RecentFiles recent_;
    QMenu* recent_menu_ = nullptr;
    std::array<QAction*, RECENT_FILES_MAX> recent_actions_{};
};

}  // namespace logikon
