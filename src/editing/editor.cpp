#include "editing/editor.h"

#include <cmath>
#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/geometry.h"
#include "drawing/port_hit.h"
#include "drawing/symbols.h"
#include "model/circuit_edit.h"
#include "model/message_sink.h"

namespace logikon {

Editor::Editor(AppState& state, EditingState& editing, Canvas& canvas, MessageSink& sink, EditorHost& host)
    : state_(state), editing_(editing), canvas_(canvas), sink_(sink), host_(host) {}

void Editor::press(int button, int /*shift*/, double x, double y) {
    host_.hide_hint();
    if (button == BUTTON_RIGHT) {
        state_.tool_kind = KIND_NONE;
        const int e = element_under_pointer(x, y, false);
        if (e < 0) return;
        if (element_class(state_.circuit.kind[e]) == CLASS_VARIABLE) choose_value(e);
    } else if (button == BUTTON_LEFT) {
        editing_.work_changed = true;
        switch (editing_.mode) {
            case EditMode::place: {
                if (state_.tool_kind < 0) return;
                const int16_t value = element_class(state_.tool_kind) == CLASS_VARIABLE
                                          ? get_variable_value(state_.circuit, state_.tool_kind)
                                          : int16_t{0};
                place_element(x, y, true, value);
                state_.circuit_solved = false;
                break;
            }
            case EditMode::erase: {
                const int e = element_under_pointer(x, y, true);
                if (e < 0) return;
                if (sink_.show_message(MSG_DELETE_QUESTION, Icon::Warning, Buttons::YesNo) == Answer::Yes) {
                    delete_element(state_.circuit, e);
                    state_.circuit_solved = false;
                }
                break;
            }
            case EditMode::link:
            case EditMode::unlink: {
                const PortHit hit = hit_test(x, y);
                editing_.gesture.from = {hit.element, hit.port};
                if (hit.element != -1) editing_.gesture.active = true;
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

void Editor::choose_value(int e) {
    CIRCUIT_DATA& c = state_.circuit;
    state_.dialog_value = c.elem_value[e];
    state_.dialog_var_name = kind_name(c.kind[e]);
    state_.dialog_confirmed = false;
    end_gesture();
    host_.show_value_dialog();
    if (!state_.dialog_confirmed) return;
    c.elem_value[e] = state_.dialog_value;
    set_variable_value(c, c.kind[e], state_.dialog_value);
    state_.circuit_solved = false;
    // What Save writes has changed.
    editing_.work_changed = true;
}

void Editor::move(double x, double y) {
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
    update_hint(x, y);
    switch (editing_.mode) {
        case EditMode::place:
            if (state_.tool_kind >= 0) {
                editing_.ghost_pos = canvas_to_world({x, y}, canvas_, element_size(state_.tool_kind));
                place_element(x, y, false, 0);
            }
            break;
        case EditMode::erase:
            element_under_pointer(x, y, true);
            break;
        case EditMode::link:
        case EditMode::unlink:
            hit_test(x, y);
            if (editing_.mode == EditMode::link && editing_.gesture.active) draw_band(x, y);
            break;
        default:
            break;
    }
    canvas_.SetAutoRedraw(false);
}

void Editor::release(int button, int /*shift*/, double x, double y) {
    if (button != BUTTON_LEFT) return;
    if (editing_.mode != EditMode::link && editing_.mode != EditMode::unlink) return;
    const PortHit hit = hit_test(x, y);
    editing_.gesture.to = {hit.element, hit.port};
    if (editing_.mode == EditMode::link) {
        make_or_remove_link(false);
        editing_.gesture.active = false;
    } else {
        make_or_remove_link(true);
    }
}

void Editor::hint_press(int button, int shift, double centre_x, double centre_y) {
    press(button, shift, centre_x, centre_y);
    host_.hide_hint();
}

void Editor::enter_delete_mode() {
    state_.tool_kind = KIND_NONE;
    editing_.mode = EditMode::erase;
    host_.redraw_palette();
}

void Editor::enter_link_mode() {
    state_.tool_kind = KIND_NONE;
    editing_.gesture.active = false;
    forget_gesture();
    editing_.mode = EditMode::link;
    host_.redraw_palette();
}

void Editor::enter_unlink_mode() {
    state_.tool_kind = KIND_NONE;
    forget_gesture();
    editing_.mode = EditMode::unlink;
    host_.redraw_palette();
}

void Editor::end_gesture() {
    editing_.gesture.active = false;
    forget_gesture();
}

// A release ends only the gesture that a press began in this mode: a button
// held down through a mode change (or a press in another mode) leaves no end
// of an older gesture behind for the release to wire from.
void Editor::forget_gesture() {
    editing_.gesture.from.element = -1;
    editing_.gesture.from.port = 0;
}

void Editor::place_element(double x, double y, bool commit, int16_t value) {
    GRID_CELL cell;
    const CANVAS_POINT snap = locate_cell(canvas_, x, y, cell);
    const int32_t kind = state_.tool_kind;
    const WORLD_POINT extent = element_size(kind);
    const WORLD_POINT pos = placement_anchor(canvas_to_world(snap, canvas_, extent), cell.zone);
    if (find_element_at_cell(state_.circuit, cell) != -1) return;
    draw_element(canvas_, extent, kind, pos, PREVIEW_COLOUR, 0, -1);
    if (!commit) return;
    switch (logikon::place_element(state_.circuit, kind, cell, pos, value)) {
        case EditResult::no_free_number:
            sink_.show_message(MSG_NO_FREE_NUMBER, Icon::Critical);
            sink_.show_message(MSG_MEMORY_FULL, Icon::Critical, Buttons::Ok);
            break;
        case EditResult::memory_full:
            sink_.show_message(MSG_MEMORY_FULL, Icon::Critical, Buttons::Ok);
            break;
        default:
            break;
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
    const EditResult result = remove ? unlink_ports(state_.circuit, ends) : link_ports(state_.circuit, ends);
    switch (result) {
        case EditResult::linked:
        case EditResult::unlinked:
            state_.circuit_solved = false;
            break;
        case EditResult::wrong_link:
            sink_.show_message(MSG_WRONG_LINK, Icon::Warning, Buttons::Ok);
            break;
        case EditResult::no_free_link_record:
            sink_.show_message(MSG_INTERNAL_678, Icon::Critical, Buttons::Ok);
            break;
        case EditResult::port_taken:
            sink_.show_message(MSG_PORT_TAKEN, Icon::Warning, Buttons::Ok);
            break;
        default:
            break;
    }
}

PortHit Editor::hit_test(double x, double y) {
    const std::vector<PortHit> hits = ports_within_reach(canvas_, state_.circuit, x, y);
    draw_port_circles(canvas_, hits);
    if (hits.empty()) return {};
    // The band starts at the port the pointer is over when the press comes.
    if (!editing_.gesture.active) editing_.gesture.band_start = hits.back().at;
    return hits.back();
}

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
    canvas_.Line(editing_.gesture.band_start.x, editing_.gesture.band_start.y, x, y);
    canvas_.SetDrawStyle(DRAW_STYLE_SOLID);
}

}  // namespace logikon
