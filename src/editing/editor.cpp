/*
 * Turns canvas presses, pointer moves and releases into edits of the circuit record, and draws the
 * feedback that goes with them. A press or release finds the cell or port under the pointer, asks
 * the circuit layer to apply the change and ends in move(), which redraws the frame with the
 * mode's preview, highlight or band. Edits share one pattern: copy the record, change it, clear
 * circuit_solved, then hand the copy to commit_step, which feeds the undo history and tells the
 * host. A drag lives in EditingState between calls, as moving_element or as the wiring gesture, so
 * whatever interrupts it must reset those fields first.
 */
#include "editing/editor.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit_edit.h"
#include "circuit/message_sink.h"
#include "drawing/canvas.h"
#include "drawing/geometry.h"
#include "drawing/port_hit.h"
#include "drawing/symbols.h"
#include "texts/texts.h"

namespace logikon {

// Replaces only the leading prefix by its translation and keeps the rest as stored: "ΤΟΠΟΘΕΤΗΣΗ
// AND1" becomes the translated prefix followed by "AND1". A name that starts with none of the
// prefixes comes back unchanged.
std::string step_name_text(const std::string& name) {
    // The longer prefix first: ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ before ΔΙΑΓΡΑΦΗ.
    for (const char* prefix : {STEP_UNLINK, STEP_PLACE, STEP_DELETE, STEP_LINK, STEP_VALUE, STEP_MOVE}) {
        // rfind with position 0 can match only at the start of the name, so a prefix text further
        // inside it does not count.
        if (name.rfind(prefix, 0) == 0) return tr_text(prefix) + name.substr(std::string_view(prefix).size());
    }
    return name;
}

// The editor keeps references only, so the five objects must outlive it.
Editor::Editor(AppState& state, EditingState& editing, Canvas& canvas, MessageSink& sink, EditorHost& host)
    : state_(state), editing_(editing), canvas_(canvas), sink_(sink), host_(host) {}

// The action sits in its own method because it returns early in many places; the closing move()
// redraws the picture after each of them.
void Editor::press(int button, int shift, double x, double y) {
    if (button != BUTTON_LEFT && button != BUTTON_RIGHT) return;
    press_action(button, shift, x, y);
    move(x, y);
}

void Editor::press_action(int button, int shift, double x, double y) {
    host_.hide_hint();
    if (button == BUTTON_RIGHT) {
        // A right press drops the chosen tool wherever it lands, also on an empty cell, before it
        // looks for a variable.
        state_.tool_kind = ElementKind::none;
        const int e = element_under_pointer(x, y, false);
        if (e < 0) return;
        if (element_class(state_.circuit.kind[e]) == ElementClass::variable) choose_value(e);
    } else if (button == BUTTON_LEFT) {
        // On an empty cell or an element that is no variable, a Ctrl press falls through and acts
        // as a plain press of the current mode.
        if ((shift & CTRL_MASK) != 0) {
            // Ctrl and a press on a variable turn its value over, in every mode.
            const int e = element_under_pointer(x, y, false);
            if (e >= 0 && element_class(state_.circuit.kind[e]) == ElementClass::variable) {
                // A value of 1 becomes 0 and any other value becomes 1. The change goes by kind,
                // so it reaches every element of that variable.
                change_value(state_.circuit.kind[e], state_.circuit.elem_value[e] == 1 ? 0 : 1);
                return;
            }
        }
        switch (editing_.mode) {
            case EditMode::place: {
                if (!is_kind(state_.tool_kind)) {
                    // With no tool chosen a press picks an element up to move it.
                    editing_.moving_element = element_under_pointer(x, y, false);
                    return;
                }
                // A further element of a variable starts with the value the circuit already
                // reports for that kind, in line with change_value, which sets a kind as a whole.
                // Other kinds start at 0.
                const int16_t value = element_class(state_.tool_kind) == ElementClass::variable
                                          ? get_variable_value(state_.circuit, state_.tool_kind)
                                          : int16_t{0};
                const CIRCUIT_DATA before = state_.circuit;
                const int s = place_element(x, y, true, value);
                state_.circuit_solved = false;
                // The label is taken after placing, because the element gets its slot and number
                // only there. A slot of -1 means nothing was placed, so no step is named.
                if (s >= 0) commit_step(STEP_PLACE + element_label(state_.circuit, s), before);
                break;
            }
            case EditMode::move:
                editing_.moving_element = element_under_pointer(x, y, true);
                break;
            case EditMode::erase: {
                const int e = element_under_pointer(x, y, true);
                if (e < 0) return;
                if (sink_.show_message(tr_text(MSG_DELETE_QUESTION), Icon::Warning, Buttons::YesNo) == Answer::Yes) {
                    const CIRCUIT_DATA before = state_.circuit;
                    // The label must be built before the deletion, while the slot still describes
                    // the element.
                    const std::string name = STEP_DELETE + element_label(state_.circuit, e);
                    delete_element(state_.circuit, e);
                    state_.circuit_solved = false;
                    commit_step(name, before);
                }
                break;
            }
            case EditMode::link:
            case EditMode::unlink: {
                const PortHit hit = hit_test(x, y);
                // A miss is stored too, as element -1, so that the release does not wire from the
                // end of an earlier gesture. The hit test ran before active is set, which leaves
                // band_start at the pressed port.
                editing_.gesture.from = {hit.element, hit.port};
                if (hit.element != -1) editing_.gesture.active = true;
                break;
            }
            default:
                break;
        }
    }
}

void Editor::choose_value(int e) {
    CIRCUIT_DATA& c = state_.circuit;
    state_.dialog_value = c.elem_value[e];
    state_.dialog_var_name = kind_name(c.kind[e]);
    // Cleared before the dialog opens, so a confirmation left from an earlier use cannot count for
    // this one. The dialog_* fields carry the value in and the answer back.
    state_.dialog_confirmed = false;
    end_gesture();
    host_.show_value_dialog();
    if (!state_.dialog_confirmed) return;
    change_value(c.kind[e], state_.dialog_value);
}

void Editor::change_value(ElementKind kind, int16_t value) {
    CIRCUIT_DATA& c = state_.circuit;
    const CIRCUIT_DATA before = c;
    set_variable_value(c, kind, value);
    state_.circuit_solved = false;
    commit_step(STEP_VALUE + kind_name(kind) + " = " + std::to_string(value), before);
}

// The caller takes before ahead of its edit. An edit that left the record equal adds no undo step
// and does not notify the host.
void Editor::commit_step(const std::string& name, const CIRCUIT_DATA& before) {
    if (state_.circuit == before) return;
    editing_.history.record(name, before);
    // Asked only after the step is recorded, since the answer depends on where the history now
    // stands.
    editing_.work_changed = !editing_.history.at_saved_state();
    host_.circuit_changed(false);
}

void Editor::replace_circuit(const CIRCUIT_DATA& record, const std::string& name) {
    // A move under way holds a slot number of the old record, which could name a different element
    // in the new one.
    end_gesture();
    const CIRCUIT_DATA before = state_.circuit;
    state_.circuit = record;
    state_.circuit_solved = false;
    commit_step(name, before);
}

void Editor::undo() {
    end_gesture();
    if (editing_.history.undo(state_.circuit)) after_history_move();
}

void Editor::redo() {
    end_gesture();
    if (editing_.history.redo(state_.circuit)) after_history_move();
}

// Records nothing, as the history itself has moved. Undoing back to the saved state clears
// work_changed again, and the host is told that the change came from the history.
void Editor::after_history_move() {
    state_.circuit_solved = false;
    editing_.work_changed = !editing_.history.at_saved_state();
    host_.circuit_changed(true);
}

void Editor::end_gesture() {
    editing_.gesture.active = false;
    forget_gesture();
    editing_.moving_element = -1;
    host_.show_move_refused(false);
}

void Editor::move(double x, double y) {
    editing_.ghost_hidden = false;
    // The ghost is drawn with the scene, where the pointer is now.
    if (editing_.mode == EditMode::place && is_kind(state_.tool_kind)) {
        // Set before begin_frame(), which draws the ghost as part of the scene; later it would lag
        // one pointer move behind.
        editing_.ghost_pos = canvas_to_world({x, y}, canvas_, element_size(state_.tool_kind));
    }
    canvas_.SetAutoRedraw(true);
    host_.begin_frame();
    update_hint(x, y);
    switch (editing_.mode) {
        case EditMode::place:
            // With commit false this only draws the preview and leaves the record alone.
            if (is_kind(state_.tool_kind)) place_element(x, y, false, 0);
            break;
        case EditMode::move:
            if (editing_.moving_element < 0) element_under_pointer(x, y, true);
            break;
        case EditMode::erase:
            element_under_pointer(x, y, true);
            break;
        case EditMode::link:
        case EditMode::unlink:
            // The result is not needed here: the call circles the ports within reach and, while no
            // gesture is active, moves the band's start along.
            hit_test(x, y);
            if (editing_.mode == EditMode::link && editing_.gesture.active) draw_band(x, y);
            break;
        default:
            break;
    }
    // Tested outside the switch because an element can also be carried in place mode, when no tool
    // is chosen.
    if (editing_.moving_element >= 0) draw_move_ghost(x, y);
    host_.end_frame();
    canvas_.SetAutoRedraw(false);
}

void Editor::release(int button, int /*shift*/, double x, double y) {
    if (button != BUTTON_LEFT) return;
    // Comes before the mode test for the same reason: a carried element may belong to place mode
    // as well as to move mode.
    if (editing_.moving_element >= 0) {
        finish_move(x, y);
        move(x, y);
        return;
    }
    if (editing_.mode != EditMode::link && editing_.mode != EditMode::unlink) return;
    const PortHit hit = hit_test(x, y);
    editing_.gesture.to = {hit.element, hit.port};
    if (editing_.mode == EditMode::link) {
        make_or_remove_link(false);
        editing_.gesture.active = false;
    } else {
        make_or_remove_link(true);
    }
    // The band goes and the new wire shows at once.
    move(x, y);
}

void Editor::pointer_left() {
    // The scene is redrawn directly rather than through move(), which would clear this flag and
    // bring the ghost back.
    editing_.ghost_hidden = true;
    host_.hide_hint();
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
    canvas_.SetAutoRedraw(false);
}

void Editor::hint_press(int button, int shift, double centre_x, double centre_y) {
    press(button, shift, centre_x, centre_y);
    // Needed after the press, whose closing move() shows the image again when the point lies over
    // a variable.
    host_.hide_hint();
}

void Editor::enter_delete_mode() {
    state_.tool_kind = ElementKind::none;
    editing_.moving_element = -1;
    editing_.mode = EditMode::erase;
    host_.redraw_palette();
}

void Editor::enter_link_mode() {
    state_.tool_kind = ElementKind::none;
    end_gesture();
    editing_.mode = EditMode::link;
    host_.redraw_palette();
}

void Editor::enter_unlink_mode() {
    state_.tool_kind = ElementKind::none;
    forget_gesture();
    editing_.moving_element = -1;
    editing_.mode = EditMode::unlink;
    host_.redraw_palette();
}

void Editor::enter_move_mode() {
    state_.tool_kind = ElementKind::none;
    end_gesture();
    editing_.mode = EditMode::move;
    host_.redraw_palette();
}

// Serves both the ghost and the release, so what is previewed is what gets done. It changes
// nothing; with no element carried, or a slot no longer in use, the result stays NoElement.
Editor::MoveTarget Editor::move_target(double x, double y) const {
    const CIRCUIT_DATA& c = state_.circuit;
    const int e = editing_.moving_element;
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
    // Reported before the early return, so that coming back to the element's own place withdraws
    // an earlier refusal.
    host_.show_move_refused(refused);
    if (target.result == MoveResult::NoElement || target.result == MoveResult::SamePlace) return;
    const CIRCUIT_DATA& c = state_.circuit;
    const int e = editing_.moving_element;
    const WORLD_POINT extent = element_size(c.kind[e]);
    draw_element(canvas_, extent, c.kind[e], c.pos[e], HIGHLIGHT_COLOUR, c.elem_number[e], -1);
    draw_element(canvas_, extent, c.kind[e], target.pos, refused ? REFUSED_COLOUR : PREVIEW_COLOUR, c.elem_number[e],
                 -1);
}

void Editor::finish_move(double x, double y) {
    // The target and the slot are read before end_gesture(), which sets moving_element to -1;
    // afterwards the target would be NoElement.
    const MoveTarget target = move_target(x, y);
    const int e = editing_.moving_element;
    end_gesture();
    if (target.result != MoveResult::Moved) return;
    const CIRCUIT_DATA before = state_.circuit;
    move_element(state_.circuit, e, target.cell, target.pos);
    state_.circuit_solved = false;
    commit_step(STEP_MOVE + element_label(state_.circuit, e), before);
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
}

// A release ends only the gesture that a press began in this mode: a button
// held down through a mode change (or a press in another mode) leaves no end
// of an older gesture behind for the release to wire from.
void Editor::forget_gesture() {
    editing_.gesture.from.element = -1;
    editing_.gesture.from.port = 0;
}

// Handles preview and placing alike, so both snap to the same spot. A preview also returns -1, so
// the slot has a meaning only with commit true. An occupied zone ends it silently, before anything
// is drawn.
int Editor::place_element(double x, double y, bool commit, int16_t value) {
    GRID_CELL cell;
    const CANVAS_POINT snap = locate_cell(canvas_, x, y, cell);
    const ElementKind kind = state_.tool_kind;
    const WORLD_POINT extent = element_size(kind);
    const WORLD_POINT pos = placement_anchor(canvas_to_world(snap, canvas_, extent), cell.zone);
    if (find_element_at_cell(state_.circuit, cell) != -1) return -1;
    draw_element(canvas_, extent, kind, pos, PREVIEW_COLOUR, 0, -1);
    if (!commit) return -1;
    int slot = -1;
    // The namespace must be spelled out: inside the class the plain name finds this method and
    // hides the circuit layer's function.
    switch (logikon::place_element(state_.circuit, kind, cell, pos, value, &slot)) {
        case EditResult::placed:
            return slot;
        case EditResult::no_free_number:
            sink_.show_message(MSG_NO_FREE_NUMBER, Icon::Critical);
            sink_.show_message(tr_text(MSG_MEMORY_FULL), Icon::Critical, Buttons::Ok);
            return -1;
        case EditResult::memory_full:
            sink_.show_message(tr_text(MSG_MEMORY_FULL), Icon::Critical, Buttons::Ok);
            return -1;
        default:
            return -1;
    }
}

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

void Editor::make_or_remove_link(bool remove) {
    const WiringGesture& g = editing_.gesture;
    const LinkEnds ends{g.from.element, g.from.port, g.to.element, g.to.port};
    const CIRCUIT_DATA before = state_.circuit;
    const EditResult result = remove ? unlink_ports(state_.circuit, ends) : link_ports(state_.circuit, ends);
    switch (result) {
        case EditResult::linked:
        case EditResult::unlinked: {
            state_.circuit_solved = false;
            // The end at an output is the wire's source.
            const bool from_source = g.from.port == PORT_OUT;
            // A wire may be dragged from either end. Dragged from an input of AND1 to the output
            // of a NOT, from.port is not PORT_OUT, so the NOT becomes the source and its label
            // stands before the arrow.
            const int source = from_source ? g.from.element : g.to.element;
            const int gate = from_source ? g.to.element : g.from.element;
            const std::string wire_name =
                element_label(state_.circuit, source) + LINK_ARROW + element_label(state_.circuit, gate);
            commit_step((result == EditResult::linked ? STEP_LINK : STEP_UNLINK) + wire_name, before);
            break;
        }
        case EditResult::wrong_link:
            sink_.show_message(tr_text(MSG_WRONG_LINK), Icon::Warning, Buttons::Ok);
            break;
        case EditResult::no_free_link_record:
            sink_.show_message(MSG_INTERNAL_678, Icon::Critical, Buttons::Ok);
            break;
        case EditResult::port_taken:
            sink_.show_message(tr_text(MSG_PORT_TAKEN), Icon::Warning, Buttons::Ok);
            break;
        default:
            break;
    }
}

PortHit Editor::hit_test(double x, double y) {
    const std::vector<PortHit> hits = ports_within_reach(canvas_, state_.circuit, x, y);
    draw_port_circles(canvas_, hits);
    // Where several ports are within reach, all are circled but the last in the list is the one
    // that counts.
    if (hits.empty()) return {};
    // The band starts at the port the pointer is over when the press comes.
    if (!editing_.gesture.active) editing_.gesture.band_start = hits.back().at;
    return hits.back();
}

void Editor::update_hint(double x, double y) {
    const int e = element_under_pointer(x, y, false);
    const CIRCUIT_DATA& c = state_.circuit;
    if (e < 0 || element_class(c.kind[e]) != ElementClass::variable) {
        host_.hide_hint();
        return;
    }
    const WORLD_POINT extent = element_size(c.kind[e]);
    const CANVAS_POINT p1 = world_to_canvas({0, 0}, canvas_, extent, c.pos[e]);
    const CANVAS_POINT p2 = world_to_canvas({120, 120}, canvas_, extent, c.pos[e]);
    // Canvas y grows downwards while world y grows upwards, so the corner (120, 120) supplies the
    // top edge. With p1.y at 200 and p2.y at 170 the difference is -30, and fabs makes the height
    // 30.
    host_.show_hint(p1.x, p2.y, std::fabs(p2.x - p1.x), std::fabs(p2.y - p1.y));
}

void Editor::draw_band(double x, double y) {
    canvas_.SetDrawWidth(1);
    canvas_.SetDrawStyle(DRAW_STYLE_DOT);
    canvas_.Line(editing_.gesture.band_start.x, editing_.gesture.band_start.y, x, y);
    // Put back to solid so that later strokes on the canvas are not dotted too.
    canvas_.SetDrawStyle(DRAW_STYLE_SOLID);
}

}  // namespace logikon
