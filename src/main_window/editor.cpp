/*
 * Turns pointer presses, moves and releases on the canvas into edits of the circuit, with the
 * current edit mode deciding what each means. A press starts a gesture in the window state (the
 * element being moved or the first end of a wire), a move redraws the scene with previews over it,
 * and a release completes the move or the wire. An edit copies the circuit first, changes it,
 * marks it unsolved and passes the copy to commit_step, which records an undo step only if
 * something changed. Mode changes, undo, redo and the value dialog drop a gesture in hand, because
 * its element indices may not suit what follows.
 */
#include "main_window/editor.h"

#include <charconv>
#include <cmath>
#include <string>

#include "drawing/canvas.h"
#include "drawing/geometry.h"
#include "drawing/port_hit.h"
#include "drawing/symbols.h"
#include "model/message_sink.h"

namespace logikon {

namespace {

// Slot indices run from 0 to SLOT_COUNT - 1; the -1 that marks an empty link end fails this test.
bool valid_element(int e) {
    return e >= 0 && e < SLOT_COUNT;
}

// Reads the leading digits and ignores the rest, so "12a" gives 12. Empty text, text without a
// leading number and a value beyond int16_t such as "40000" leave n at 0.
int16_t parse_number(const std::string& text) {
    int16_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

// Goes through the whole link table, because an element can own one record as its gate and also be
// a source in the records of several other gates. Expects e to be a real slot: -1 would match the
// empty ends.
void delete_element_links(CIRCUIT_DATA& record, int e) {
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s]) continue;
        if (record.link_gate[s] == e) {
            // The deleted element's own record goes back to the free pool.
            record.link_gate[s] = -1;
            record.link_used[s] = false;
            record.link_in1[s] = -1;
            record.link_in2[s] = -1;
        }
        if (record.link_in1[s] == e) {
            // The gate index is checked before it is used, since a record whose link_gate is -1
            // would index before the start of elem_value.
            if (valid_element(record.link_gate[s])) record.elem_value[record.link_gate[s]] = 0;
            record.link_in1[s] = -1;
        }
        if (record.link_in2[s] == e) record.link_in2[s] = -1;
    }
}

Editor::Editor(AppState& state, WindowState& window, Canvas& canvas, MessageSink& sink, EditorHost& host)
    : state_(state), window_(window), canvas_(canvas), sink_(sink), host_(host) {}

// Handles a press in the order right button, Ctrl with the left button, then the edit mode. Paths
// that change nothing visible return early, while the others reach draw_scene at the end. A button
// code that is neither left nor right is ignored after the hint is hidden.
void Editor::press(int button, int shift, double x, double y) {
    host_.hide_hint();
    if (button == BUTTON_RIGHT) {
        // The right button drops the chosen tool even when it hits no element, so in place mode
        // the next left press picks an element up instead of placing one.
        state_.tool_kind = KIND_NONE;
        const int e = element_under_pointer(x, y, false);
        if (e < 0) return;
        if (element_class(state_.circuit.kind[e]) == CLASS_VARIABLE) choose_value(e);
    } else if (button == BUTTON_LEFT) {
        if ((shift & CTRL_MASK) != 0) {
            // Ctrl and a press on a variable turn its value over, in every mode.
            const int e = element_under_pointer(x, y, false);
            if (e >= 0 && element_class(state_.circuit.kind[e]) == CLASS_VARIABLE) {
                // A value of 1 becomes 0 and any other value becomes 1. commit_step tells the host
                // of the change, so this path returns without its own draw_scene.
                change_value(state_.circuit.kind[e], state_.circuit.elem_value[e] == 1 ? 0 : 1);
                return;
            }
        }
        switch (window_.edit_mode) {
            case MODE_PLACE: {
                if (state_.tool_kind < 0) {
                    // With no tool chosen a press picks an element up to move it.
                    window_.moving_element = element_under_pointer(x, y, false);
                    return;
                }
                // A new variable starts with the value that get_variable_value gives for its kind
                // in the circuit, while other elements start at 0.
                const int16_t value = element_class(state_.tool_kind) == CLASS_VARIABLE
                                          ? get_variable_value(state_.circuit, state_.tool_kind)
                                          : int16_t{0};
                // The copy must come before place_element, which writes into the circuit directly.
                // A result of -1, such as for an occupied cell, records no step.
                const CIRCUIT_DATA before = state_.circuit;
                const int s = place_element(x, y, true, value);
                state_.circuit_solved = false;
                if (s >= 0) commit_step(STEP_PLACE + element_label(state_.circuit, s), before);
                break;
            }
            case MODE_MOVE:
                // The element is only picked up here; the circuit stays as it is until finish_move
                // runs on the release.
                window_.moving_element = element_under_pointer(x, y, true);
                break;
            case MODE_DELETE: {
                const int e = element_under_pointer(x, y, true);
                if (e < 0) return;
                if (sink_.show_message(MSG_DELETE_QUESTION, Icon::Warning, Buttons::YesNo) == Answer::Yes) {
                    CIRCUIT_DATA& c = state_.circuit;
                    const CIRCUIT_DATA before = c;
                    // The step's name is built while the element's record is still whole, before
                    // its number is cleared below.
                    const std::string name = STEP_DELETE + element_label(c, e);
                    c.elem_used[e] = false;
                    c.elem_value[e] = 0;
                    c.elem_number[e] = 0;
                    delete_element_links(c, e);
                    state_.circuit_solved = false;
                    commit_step(name, before);
                }
                break;
            }
            case MODE_LINK:
            case MODE_UNLINK: {
                // A press that misses every port stores -1 as the first end, which also replaces
                // an end left from an earlier drag and makes the release do nothing.
                const PortHit hit = hit_test(x, y);
                window_.link_drag.from_element = hit.element;
                window_.link_drag.from_port = hit.port;
                if (hit.element != -1) state_.link_drag_active = true;
                break;
            }
            default:
                break;
        }
    } else {
        return;
    }
    host_.draw_scene();
}

// Passes the value through the shared dialog fields. dialog_confirmed is cleared first, so closing
// the dialog without confirming leaves the circuit alone, and the gesture is ended before the
// dialog opens, so no drag is carried across it.
void Editor::choose_value(int e) {
    CIRCUIT_DATA& c = state_.circuit;
    state_.dialog_value = c.elem_value[e];
    state_.dialog_var_name = kind_name(c.kind[e]);
    state_.dialog_confirmed = false;
    end_gesture();
    host_.show_value_dialog();
    if (!state_.dialog_confirmed) return;
    change_value(c.kind[e], state_.dialog_value);
}

// Sets the value by kind and not by slot, because variables are identified by their kind. Choosing
// the value already held makes no undo step, as commit_step finds the circuits equal.
void Editor::change_value(int32_t kind, int16_t value) {
    CIRCUIT_DATA& c = state_.circuit;
    const CIRCUIT_DATA before = c;
    set_variable_value(c, kind, value);
    state_.circuit_solved = false;
    commit_step(STEP_VALUE + kind_name(kind) + " = " + std::to_string(value), before);
}

// Expects the circuit as it was before the edit and compares it whole with the present one. The
// unsaved flag is taken from the history after recording, not simply set, so it follows the saved
// position.
void Editor::commit_step(const std::string& name, const CIRCUIT_DATA& before) {
    if (state_.circuit == before) return;
    window_.history.record(name, before);
    window_.work_changed = !window_.history.at_saved_state();
    host_.circuit_changed(false);
}

// The gesture goes first: the circuit brought back may not have the element that was being moved
// or wired. With nothing to undo, the gesture still ends but nothing else changes.
void Editor::undo() {
    end_gesture();
    if (window_.history.undo(state_.circuit)) after_history_move();
}

void Editor::redo() {
    end_gesture();
    if (window_.history.redo(state_.circuit)) after_history_move();
}

// Repeats commit_step's bookkeeping without recording, since a step here would add the undo itself
// to the history. Stepping back to the saved state clears work_changed again.
void Editor::after_history_move() {
    state_.circuit_solved = false;
    window_.work_changed = !window_.history.at_saved_state();
    host_.circuit_changed(true);
}

// Resets both kinds of drag and takes down the refusal sign, which would otherwise stay up once
// draw_move_ghost stops running.
void Editor::end_gesture() {
    state_.link_drag_active = false;
    forget_gesture();
    window_.moving_element = -1;
    host_.show_move_refused(false);
}

// Rebuilds the whole picture on each move, because the ghost, band and highlights of the last move
// are painted into it. The scene has to be drawn before them or it would cover them.
void Editor::move(double x, double y) {
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
    update_hint(x, y);
    switch (window_.edit_mode) {
        case MODE_PLACE:
            if (state_.tool_kind >= 0) {
                window_.ghost_pos = canvas_to_world({x, y}, canvas_, element_size(state_.tool_kind));
                // With commit false this only paints the preview, so the -1 it returns is not a
                // failure.
                place_element(x, y, false, 0);
            }
            break;
        case MODE_MOVE:
            // Elements are highlighted under the pointer only while none is carried; after that
            // draw_move_ghost does the highlighting.
            if (window_.moving_element < 0) element_under_pointer(x, y, true);
            break;
        case MODE_DELETE:
            element_under_pointer(x, y, true);
            break;
        case MODE_LINK:
        case MODE_UNLINK:
            // The port found is not kept here; only a press or a release stores an end of the
            // wire.
            hit_test(x, y);
            if (window_.edit_mode == MODE_LINK && state_.link_drag_active) draw_band(x, y);
            break;
        default:
            break;
    }
    // Stands outside the switch because an element can also be carried in place mode, when no tool
    // is chosen.
    if (window_.moving_element >= 0) draw_move_ghost(x, y);
    canvas_.SetAutoRedraw(false);
}

void Editor::release(int button, int /*shift*/, double x, double y) {
    if (button != BUTTON_LEFT) return;
    // Tested before the mode, since place mode without a tool starts moves as well.
    if (window_.moving_element >= 0) {
        finish_move(x, y);
        return;
    }
    if (window_.edit_mode != MODE_LINK && window_.edit_mode != MODE_UNLINK) return;
    const PortHit hit = hit_test(x, y);
    window_.link_drag.to_element = hit.element;
    window_.link_drag.to_port = hit.port;
    if (window_.edit_mode == MODE_LINK) {
        make_or_remove_link(false);
        state_.link_drag_active = false;
    } else {
        make_or_remove_link(true);
    }
}

// Uses the ordinary press path at the given point, so a press on the hint can toggle the variable
// or open its dialog just as one on the canvas does.
void Editor::hint_press(int button, int shift, double centre_x, double centre_y) {
    press(button, shift, centre_x, centre_y);
    host_.hide_hint();
}

void Editor::enter_delete_mode() {
    state_.tool_kind = KIND_NONE;
    window_.moving_element = -1;
    window_.edit_mode = MODE_DELETE;
    host_.redraw_palette();
}

// Ending the gesture here means that a button still held from the earlier mode finds from_element
// at -1 on release, and no wire is made.
void Editor::enter_link_mode() {
    state_.tool_kind = KIND_NONE;
    end_gesture();
    window_.edit_mode = MODE_LINK;
    host_.redraw_palette();
}

void Editor::enter_unlink_mode() {
    state_.tool_kind = KIND_NONE;
    forget_gesture();
    window_.moving_element = -1;
    window_.edit_mode = MODE_UNLINK;
    host_.redraw_palette();
}

void Editor::enter_move_mode() {
    state_.tool_kind = KIND_NONE;
    end_gesture();
    window_.edit_mode = MODE_MOVE;
    host_.redraw_palette();
}

// Shared by the ghost and the release, so the preview and the final move follow the same rules. A
// slot out of range or no longer in use gives the default target. locate_cell fills target.cell,
// so it has to run before the anchor and check_move read it.
Editor::MoveTarget Editor::move_target(double x, double y) const {
    const CIRCUIT_DATA& c = state_.circuit;
    const int e = window_.moving_element;
    MoveTarget target;
    if (!valid_element(e) || !c.elem_used[e]) return target;
    const CANVAS_POINT snap = locate_cell(canvas_, x, y, target.cell);
    target.pos = placement_anchor(canvas_to_world(snap, canvas_, element_size(c.kind[e])), target.cell.zone);
    target.result = check_move(c, e, target.cell);
    return target;
}

// The element is highlighted where it stands; its ghost shows where the
// release would put it, in the refusal colour where it may not go.
void Editor::draw_move_ghost(double x, double y) {
    const MoveTarget target = move_target(x, y);
    const bool refused = target.result == MoveResult::Occupied || target.result == MoveResult::OutsideGrid;
    // Called before the early return below, so that going back to the starting cell clears an
    // earlier refusal. SamePlace is not a refusal, but it draws no ghost either.
    host_.show_move_refused(refused);
    if (target.result == MoveResult::NoElement || target.result == MoveResult::SamePlace) return;
    const CIRCUIT_DATA& c = state_.circuit;
    const int e = window_.moving_element;
    const WORLD_POINT extent = element_size(c.kind[e]);
    draw_element(canvas_, extent, c.kind[e], c.pos[e], HIGHLIGHT_COLOUR, c.elem_number[e], -1);
    draw_element(canvas_, extent, c.kind[e], target.pos, refused ? REFUSED_COLOUR : PREVIEW_COLOUR, c.elem_number[e],
                 -1);
}

void Editor::finish_move(double x, double y) {
    const MoveTarget target = move_target(x, y);
    // The index and the target are taken first, because end_gesture sets moving_element to -1.
    const int e = window_.moving_element;
    end_gesture();
    if (target.result != MoveResult::Moved) return;
    const CIRCUIT_DATA before = state_.circuit;
    move_element(state_.circuit, e, target.cell, target.pos);
    state_.circuit_solved = false;
    commit_step(STEP_MOVE + element_label(state_.circuit, e), before);
    // The picture is cleared and drawn anew to remove the ghost that the last pointer move left on
    // it.
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
}

// A release ends only the gesture that a press began in this mode: a button
// held down through a mode change (or a press in another mode) leaves no end
// of an older gesture behind for the release to wire from.
void Editor::forget_gesture() {
    window_.link_drag.from_element = -1;
    window_.link_drag.from_port = 0;
}

// Previews the chosen tool at the cell under the pointer and, with commit true, also stores it.
// Returns the new slot, or -1 for an occupied cell, a full table or a plain preview. The caller
// keeps the undo copy.
int Editor::place_element(double x, double y, bool commit, int16_t value) {
    GRID_CELL cell;
    const CANVAS_POINT snap = locate_cell(canvas_, x, y, cell);
    const int32_t kind = state_.tool_kind;
    const WORLD_POINT extent = element_size(kind);
    const WORLD_POINT pos = placement_anchor(canvas_to_world(snap, canvas_, extent), cell.zone);
    CIRCUIT_DATA& c = state_.circuit;
    if (find_element_at_cell(c, cell) != -1) return -1;
    draw_element(canvas_, extent, kind, pos, PREVIEW_COLOUR, 0, -1);
    if (!commit) return -1;
    std::string number;
    // The slot's number comes back as text in number, and only elements other than variables use
    // it.
    const int s = allocate_element_slot(c, kind, number, sink_);
    if (s == -1) {
        sink_.show_message(MSG_MEMORY_FULL, Icon::Critical, Buttons::Ok);
        return -1;
    }
    c.kind[s] = kind;
    if (element_class(kind) != CLASS_VARIABLE) {
        c.elem_number[s] = parse_number(number);
        c.expr[s].clear();
    } else {
        // Variables are named by their kind alone.
        c.elem_number[s] = 0;
        c.expr[s] = kind_name(kind);
    }
    c.pos[s] = pos;
    c.cell[s] = cell;
    c.elem_value[s] = value;
    c.elem_used[s] = true;
    return s;
}

// Finds elements by grid cell, so the pointer need not touch the drawn shape. The highlight is
// painted straight on the canvas and lasts until the next redraw.
int Editor::element_under_pointer(double x, double y, bool highlight) {
    GRID_CELL cell;
    locate_cell(canvas_, x, y, cell);
    const CIRCUIT_DATA& c = state_.circuit;
    const int e = find_element_at_cell(c, cell);
    if (e == -1) return -1;
    if (highlight) {
        draw_element(canvas_, element_size(c.kind[e]), c.kind[e], c.pos[e], HIGHLIGHT_COLOUR, c.elem_number[e], -1);
    }
    return e;
}

// Makes or removes the wire between the two stored ends. A gate has one link record holding up to
// two sources, with -1 for a free input, and the record is in use while at least one source
// remains.
void Editor::make_or_remove_link(bool remove) {
    const LinkDrag& drag = window_.link_drag;
    const int a = drag.from_element;
    const int pa = drag.from_port;
    const int b = drag.to_element;
    const int pb = drag.to_port;
    if (a == -1 || b == -1) return;
    CIRCUIT_DATA& c = state_.circuit;
    // An end that names no element in use (deleted, or dropped by New or
    // Open while the button was held) wires nothing.
    auto in_use = [&c](int e) { return e >= 0 && e < SLOT_COUNT && c.elem_used[e]; };
    if (!in_use(a) || !in_use(b)) return;
    const int free_slot = find_free_link_slot(c);

    // A wire may be dragged from either end. Going from PORT_IN2 of element 5 to PORT_OUT of
    // element 3 makes b_is_output true, giving source 3, gate 5 and input PORT_IN2. Two outputs,
    // two inputs or both ends on one element are refused.
    const bool a_is_output = pa == PORT_OUT && (pb == PORT_IN1 || pb == PORT_IN2);
    const bool b_is_output = pb == PORT_OUT && (pa == PORT_IN1 || pa == PORT_IN2);
    if (!(a_is_output || b_is_output) || a == b) {
        sink_.show_message(MSG_WRONG_LINK, Icon::Warning, Buttons::Ok);
        return;
    }
    const int source = a_is_output ? a : b;
    const int gate = a_is_output ? b : a;
    const int input = a_is_output ? pb : pa;
    const CIRCUIT_DATA before = c;
    const std::string wire_name = element_label(c, source) + LINK_ARROW + element_label(c, gate);

    int s = find_link_slot(c, gate);
    const bool fresh = s == -1;
    // A gate with no link record has no wire to remove.
    if (fresh && remove) return;
    if (fresh) s = free_slot;
    if (s == -1) {
        sink_.show_message(MSG_INTERNAL_678, Icon::Critical, Buttons::Ok);
        return;
    }
    if (fresh) {
        // A record taken afresh starts with no sources at all: a free record
        // read from a file may still name elements in its other input.
        c.link_in1[s] = -1;
        c.link_in2[s] = -1;
    }

    // This is a reference into the record, so the assignments below change the circuit itself.
    int16_t& slot_input = c.link_in(s, input);
    if (slot_input == -1) {
        if (remove) return;
        c.link_used[s] = true;
        c.link_gate[s] = static_cast<int16_t>(gate);
        state_.circuit_solved = false;
        slot_input = static_cast<int16_t>(source);
        commit_step(STEP_LINK + wire_name, before);
        return;
    }
    // A taken input is never overwritten; the old wire has to be removed first.
    if (!remove) {
        sink_.show_message(MSG_PORT_TAKEN, Icon::Warning, Buttons::Ok);
        return;
    }
    // Only the link that the gesture names is removed.
    if (slot_input != source) return;
    slot_input = -1;
    // Removing one of two wires keeps the record for the other. When the last one goes, the record
    // is freed and the gate's value returns to 0.
    if (c.link_in1[s] == -1 && c.link_in2[s] == -1) {
        c.link_used[s] = false;
        c.elem_value[gate] = 0;
        c.link_gate[s] = -1;
    }
    state_.circuit_solved = false;
    commit_step(STEP_UNLINK + wire_name, before);
}

PortHit Editor::hit_test(double x, double y) {
    return port_under_pointer(canvas_, state_.circuit, x, y, state_.link_drag_active, state_.band_start);
}

// Places the hint over a variable by converting two opposite corners of its 120 by 120 world
// square to canvas pixels. fabs keeps the width and height positive whichever way the axes run.
void Editor::update_hint(double x, double y) {
    const int e = element_under_pointer(x, y, false);
    const CIRCUIT_DATA& c = state_.circuit;
    if (e < 0 || element_class(c.kind[e]) != CLASS_VARIABLE) {
        host_.hide_hint();
        return;
    }
    const WORLD_POINT extent = element_size(c.kind[e]);
    const CANVAS_POINT p1 = world_to_canvas({0, 0}, canvas_, extent, c.pos[e]);
    const CANVAS_POINT p2 = world_to_canvas({120, 120}, canvas_, extent, c.pos[e]);
    host_.show_hint(p1.x, p2.y, std::fabs(p2.x - p1.x), std::fabs(p2.y - p1.y));
}

void Editor::draw_band(double x, double y) {
    canvas_.SetDrawWidth(1);
    canvas_.SetDrawStyle(DRAW_STYLE_DOT);
    canvas_.Line(state_.band_start.x, state_.band_start.y, x, y);
    // The solid style is put back so that later lines on this canvas do not come out dotted.
    canvas_.SetDrawStyle(DRAW_STYLE_SOLID);
}

}  // namespace logikon
