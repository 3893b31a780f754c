// The keyboard's gestures on the canvas, at the grid cursor.
#include <string>

#include "circuit/circuit_edit.h"
#include "circuit/message_sink.h"
#include "editing/editor.h"
#include "editing/grid_cursor.h"

namespace logikon {

// A negative result means no element there; key_wire, cursor_delete and cursor_value test for it
// before they index the record.
int Editor::element_at_cursor() const {
    return find_element_at_cell(state_.circuit, cursor_cell(editing_.cursor));
}

void Editor::cursor_show() {
    const CANVAS_POINT p = cursor_point(canvas_, editing_.cursor);
    move(p.x, p.y);
}

void Editor::cursor_move(int columns, int rows) {
    move_cursor(editing_.cursor, columns, rows);
    editing_.cursor.engaged = true;
    cursor_show();
}

// Zone 0 is the middle of the cell and 1 to 4 its corners clockwise from the top left, as
// cursor_point places them. Another number leaves the cursor as it was.
void Editor::cursor_zone(int zone) {
    if (zone < 0 || zone > 4) return;
    editing_.cursor.zone = zone;
    editing_.cursor.engaged = true;
    cursor_show();
}

void Editor::cursor_follow_pointer(double x, double y) {
    cursor_to_point(editing_.cursor, canvas_, x, y);
    // The place is kept up to date but the keyboard gives up control, so the next arrow key moves
    // on from where the pointer last was.
    editing_.cursor.engaged = false;
}

void Editor::cursor_activate() {
    editing_.cursor.engaged = true;
    const CANVAS_POINT p = cursor_point(canvas_, editing_.cursor);
    switch (editing_.mode) {
        case EditMode::place:
            // With a tool chosen and nothing being moved, the key is a left press at the cursor's
            // point. Otherwise place mode falls through to move, so an element can be picked up
            // and put down there too.
            if (state_.tool_kind != ElementKind::none && editing_.moving_element < 0) {
                press(BUTTON_LEFT, 0, p.x, p.y);
                break;
            }
            [[fallthrough]];
        case EditMode::move:
            if (editing_.moving_element >= 0) {
                finish_move(p.x, p.y);
            } else {
                // The first press picks up, the second puts down. On an empty place the index
                // stays negative, so the next press tries to pick up again.
                editing_.moving_element = element_at_cursor();
            }
            break;
        case EditMode::erase:
            press(BUTTON_LEFT, 0, p.x, p.y);
            break;
        case EditMode::link:
        case EditMode::unlink:
            key_wire(-1);
            break;
    }
    cursor_show();
}

void Editor::cursor_choose_input(int input) {
    // An input can be named only for the far end of a wire already begun; before that the key does
    // nothing.
    if (!editing_.gesture.active || (editing_.mode != EditMode::link && editing_.mode != EditMode::unlink)) return;
    key_wire(input);
    cursor_show();
}

void Editor::key_wire(int chosen_input) {
    const CIRCUIT_DATA& c = state_.circuit;
    const int e = element_at_cursor();
    WiringGesture& g = editing_.gesture;
    const bool remove = editing_.mode == EditMode::unlink;
    if (!g.active) {
        if (e < 0) return;
        const PORT_LAYOUT layout = port_layout(c.kind[e]);
        int16_t port = PORT_OUT;
        // With no output to start from, the wire begins at an input: -1 for source and choice asks
        // for the first free one.
        if (!layout.has_out) port = key_wire_input(c, e, -1, -1, false);
        g.from = {static_cast<int16_t>(e), port};
        g.active = true;
        g.band_start = port_centre(canvas_, c, e, port);
        return;
    }
    if (e < 0) {
        // Ending on an empty place still goes through make_or_remove_link, with -1 as the element,
        // and the gesture closes as usual.
        g.to = {-1, 0};
    } else if (g.from.port == PORT_OUT) {
        g.to = {static_cast<int16_t>(e), key_wire_input(c, e, g.from.element, chosen_input, remove)};
    } else {
        g.to = {static_cast<int16_t>(e), static_cast<int16_t>(PORT_OUT)};
    }
    make_or_remove_link(remove);
    g.active = false;
    forget_gesture();
}

void Editor::cursor_cancel() {
    end_gesture();
    cursor_show();
}

void Editor::cursor_delete() {
    const int e = element_at_cursor();
    if (e < 0) return;
    end_gesture();
    if (sink_.show_message(MSG_DELETE_QUESTION, Icon::Warning, Buttons::YesNo) != Answer::Yes) return;
    // The copy and the label must be taken before delete_element, because both describe the record
    // with the element still in it.
    const CIRCUIT_DATA before = state_.circuit;
    const std::string name = STEP_DELETE + element_label(state_.circuit, e);
    delete_element(state_.circuit, e);
    state_.circuit_solved = false;
    commit_step(name, before);
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
    cursor_show();
}

void Editor::cursor_value() {
    const int e = element_at_cursor();
    if (e < 0 || element_class(state_.circuit.kind[e]) != CLASS_VARIABLE) return;
    choose_value(e);
    cursor_show();
}

}  // namespace logikon
