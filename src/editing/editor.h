// Placing, deleting, wiring and unwiring on the canvas: what a press, a
// pointer move and a release do in each editing mode. The record's rules are
// the circuit layer's (circuit/circuit_edit.h); the editor finds what is under the
// pointer, draws the previews and turns the rules' results into messages.
#pragma once

#include <cstdint>
#include <string>

#include "circuit/app_state.h"
#include "circuit/element_move.h"
#include "drawing/canvas.h"
#include "editing/editing_state.h"
#include "texts/texts.h"

namespace logikon {

class MessageSink;
struct PortHit;

inline constexpr const char* MSG_MEMORY_FULL = N_("Η ΜΝΗΜΗ ΤΟΥ ΠΡΟΓΡΑΜΜΑΤΟΣ ΓΕΜΙΣΕ!");
inline constexpr const char* MSG_DELETE_QUESTION = N_("ΔΙΑΓΡΑΦΗ ΑΥΤΟΥ ΤΟΥ ΣΤΟΙΧΕΙΟΥ ?");
inline constexpr const char* MSG_WRONG_LINK = N_("ΛΑΘΟΣ ΣΥΝΔΕΣΗ !");
inline constexpr const char* MSG_PORT_TAKEN = N_("Η ΘΥΡΑ ΕΙΝΑΙ ΗΔΗ ΣΥΝΔΕΜΕΝΗ !");
inline constexpr const char* MSG_INTERNAL_678 = "internal error! (678)";
inline constexpr const char* HINT_TOOLTIP = N_("ΔΕΞΙ ΚΛΙΚ για επιλογή δυαδικής τιμής");

// Names of the undo steps, followed by the element or wire they concern.
inline constexpr const char* STEP_PLACE = N_("ΤΟΠΟΘΕΤΗΣΗ ");
inline constexpr const char* STEP_DELETE = N_("ΔΙΑΓΡΑΦΗ ");
inline constexpr const char* STEP_LINK = N_("ΣΥΝΔΕΣΗ ");
inline constexpr const char* STEP_UNLINK = N_("ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ ");
inline constexpr const char* STEP_VALUE = N_("ΤΙΜΗ ");
inline constexpr const char* STEP_MOVE = N_("ΜΕΤΑΚΙΝΗΣΗ ");
inline constexpr const char* LINK_ARROW = " → ";

// A step's name as the undo menu shows it: the history keeps the Greek
// source ("ΤΟΠΟΘΕΤΗΣΗ AND1"), shown in the current language.
std::string step_name_text(const std::string& name);

inline constexpr Rgb PREVIEW_COLOUR = rgb(0, 0, 200);
// The ghost of a move that the place under the pointer refuses.
inline constexpr Rgb REFUSED_COLOUR = rgb(150, 150, 150);
inline constexpr Rgb HIGHLIGHT_COLOUR = rgb(250, 0, 200);

// What the editor needs from the main window.
class EditorHost {
public:
    virtual ~EditorHost() = default;
    // Ghost, grid and circuit, drawn over the canvas without clearing it.
    virtual void draw_scene() = 0;
    // Palette pictures without highlight, then the canvas cleared and redrawn.
    virtual void redraw_palette() = 0;
    // Shows the 0/1 chooser modally over the dialog_* fields of the state.
    virtual void show_value_dialog() = 0;
    // The hint image over an input variable's box, in canvas pixels.
    virtual void show_hint(double left, double top, double width, double height) = 0;
    virtual void hide_hint() = 0;
    // After every step recorded, and after undo and redo (from_history).
    virtual void circuit_changed(bool from_history) { (void)from_history; }
    // Whether the place under a move in progress refuses the element.
    virtual void show_move_refused(bool refused) { (void)refused; }
    // A pointer move is drawn as one frame. begin_frame() leaves the canvas,
    // in persistent mode, with the pixels and settings that a Cls and
    // draw_scene() would (how is the host's: it may keep a still picture of
    // what does not move); the editor then draws the moving parts (previews,
    // circles, the band) and calls end_frame().
    virtual void begin_frame() = 0;
    virtual void end_frame() {}
};

class Editor {
public:
    Editor(AppState& state, EditingState& editing, Canvas& canvas, MessageSink& sink, EditorHost& host);

    // button BUTTON_LEFT or BUTTON_RIGHT; shift the bit set; canvas pixels.
    // A press and a release end with the picture a move to the same point
    // gives: the change they made, with the feedback of the mode over it.
    void press(int button, int shift, double x, double y);
    void move(double x, double y);
    void release(int button, int shift, double x, double y);
    // The pointer has left the canvas, or a modal window has come over it:
    // the ghost, the preview, the highlight and the port circles go.
    void pointer_left();
    // A press on the hint image: the canvas press at its centre, then the
    // image is hidden.
    void hint_press(int button, int shift, double centre_x, double centre_y);

    // Ends the gesture under way (a wire or a move being dragged), if any: a
    // modal window that opens during it takes the release, so the band must
    // not follow the pointer afterwards nor the next release act on its
    // stale end; undo and redo end it first too.
    void end_gesture();

    // The delete, link and unlink commands.
    void enter_delete_mode();
    void enter_link_mode();
    void enter_unlink_mode();
    // Key M: an element is dragged from its place to another.
    void enter_move_mode();

    // Drop any gesture in progress (a wire or a move being dragged), then
    // take back / do again the last step. The circuit counts as not solved.
    void undo();
    void redo();
    // Gives every element of variable kind the value, as one step.
    void change_value(ElementKind kind, int16_t value);

    // Replaces the whole circuit by record as one step named name (undo
    // brings the old one back); the circuit is left unsolved.
    void replace_circuit(const CIRCUIT_DATA& record, const std::string& name);
    // The keyboard's grid cursor (editing_.cursor). Every key gesture acts
    // as a press and release at the cursor's place would, with the same
    // rules and messages, and leaves the canvas as a pointer move there
    // would draw it.
    // Arrows: by whole cells; a carried element or a band follows.
    void cursor_move(int columns, int rows);
    // The keypad: zone 0 centre, 1 top-left, 2 top-right, 3 bottom-right,
    // 4 bottom-left.
    void cursor_zone(int zone);
    // Enter: places the tool; in delete mode deletes after the question; in
    // link and unlink modes starts a wire at the element's output (or, on an
    // output element, its input) and ends it on the far element's input; in
    // move mode, or with no tool, picks the element up and puts it down.
    void cursor_activate();
    // Keys 1 and 2 while a key wire is under way: ends it on that input.
    void cursor_choose_input(int input);
    // Escape: drops the wire or the move under way.
    void cursor_cancel();
    // Delete at an engaged cursor: the element under it, after the question.
    void cursor_delete();
    // V: the 0/1 chooser of the variable under the cursor.
    void cursor_value();
    // A pointer press at (x, y) brings the cursor there and disengages it.
    void cursor_follow_pointer(double x, double y);
    // The element under the cursor, or -1.
    int element_at_cursor() const;
    // Draws the canvas as a pointer move to the cursor's place would.
    void cursor_show();

    // Returns the slot of the element placed, or -1.
    int place_element(double x, double y, bool commit, int16_t value);
    // Element in use in the zone under the point, or -1; highlighted on request.
    int element_under_pointer(double x, double y, bool highlight);
    // Applies the wiring gesture; remove false creates, true removes.
    void make_or_remove_link(bool remove);

private:
    // What a press does, before the picture is brought up to date.
    void press_action(int button, int shift, double x, double y);
    void forget_gesture();
    // One step named name when the record differs from before.
    void commit_step(const std::string& name, const CIRCUIT_DATA& before);
    void after_history_move();
    // The move that a release at (x, y) would make, as check_move sees it.
    struct MoveTarget {
        GRID_CELL cell;
        WORLD_POINT pos;
        MoveResult result = MoveResult::NoElement;
    };
    MoveTarget move_target(double x, double y) const;
    void draw_move_ghost(double x, double y);
    void finish_move(double x, double y);
    // The 0/1 chooser for variable e; a confirmed value goes to every
    // element of that variable.
    void choose_value(int e);
    // The port under the pointer, every port within reach circled; sets the
    // band's start while no gesture is active.
    PortHit hit_test(double x, double y);
    // Places the hint image over the input variable under the point, or hides it.
    void update_hint(double x, double y);
    // The dotted rubber band from the gesture's band start to the pointer.
    void draw_band(double x, double y);
    void key_wire(int chosen_input);

    AppState& state_;
    EditingState& editing_;
    Canvas& canvas_;
    MessageSink& sink_;
    EditorHost& host_;
};

}  // namespace logikon
