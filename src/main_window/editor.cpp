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

bool valid_element(int e) {
    return e >= 0 && e < SLOT_COUNT;
}

int16_t parse_number(const std::string& text) {
    int16_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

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
            if (valid_element(record.link_gate[s])) record.elem_value[record.link_gate[s]] = 0;
            record.link_in1[s] = -1;
        }
        if (record.link_in2[s] == e) record.link_in2[s] = -1;
    }
}

Editor::Editor(AppState& state, WindowState& window, Canvas& canvas, MessageSink& sink, EditorHost& host)
    : state_(state), window_(window), canvas_(canvas), sink_(sink), host_(host) {}

void Editor::press(int button, int /*shift*/, double x, double y) {
    host_.hide_hint();
    if (button == BUTTON_RIGHT) {
        state_.tool_kind = KIND_NONE;
        const int e = element_under_pointer(x, y, false);
        if (e < 0) return;
        if (element_class(state_.circuit.kind[e]) == CLASS_VARIABLE) choose_value(e);
    } else if (button == BUTTON_LEFT) {
        window_.work_changed = true;
        switch (window_.edit_mode) {
            case MODE_PLACE: {
                if (state_.tool_kind < 0) return;
                const int16_t value = element_class(state_.tool_kind) == CLASS_VARIABLE
                                          ? get_variable_value(state_.circuit, state_.tool_kind)
                                          : int16_t{0};
                place_element(x, y, true, value);
                state_.circuit_solved = false;
                break;
            }
            case MODE_DELETE: {
                const int e = element_under_pointer(x, y, true);
                if (e < 0) return;
                if (sink_.show_message(MSG_DELETE_QUESTION, Icon::Warning, Buttons::YesNo) == Answer::Yes) {
                    CIRCUIT_DATA& c = state_.circuit;
                    c.elem_used[e] = false;
                    c.elem_value[e] = 0;
                    c.elem_number[e] = 0;
                    delete_element_links(c, e);
                    state_.circuit_solved = false;
                }
                break;
            }
            case MODE_LINK:
            case MODE_UNLINK: {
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
    window_.work_changed = true;
}

void Editor::move(double x, double y) {
    canvas_.SetAutoRedraw(true);
    canvas_.Cls();
    host_.draw_scene();
    update_hint(x, y);
    switch (window_.edit_mode) {
        case MODE_PLACE:
            if (state_.tool_kind >= 0) {
                window_.ghost_pos = canvas_to_world({x, y}, canvas_, element_size(state_.tool_kind));
                place_element(x, y, false, 0);
            }
            break;
        case MODE_DELETE:
            element_under_pointer(x, y, true);
            break;
        case MODE_LINK:
        case MODE_UNLINK:
            hit_test(x, y);
            if (window_.edit_mode == MODE_LINK && state_.link_drag_active) draw_band(x, y);
            break;
        default:
            break;
    }
    canvas_.SetAutoRedraw(false);
}

void Editor::release(int button, int /*shift*/, double x, double y) {
    if (button != BUTTON_LEFT) return;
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

void Editor::hint_press(int button, int shift, double centre_x, double centre_y) {
    press(button, shift, centre_x, centre_y);
    host_.hide_hint();
}

void Editor::enter_delete_mode() {
    state_.tool_kind = KIND_NONE;
    window_.edit_mode = MODE_DELETE;
    host_.redraw_palette();
}

void Editor::enter_link_mode() {
    state_.tool_kind = KIND_NONE;
    state_.link_drag_active = false;
    forget_gesture();
    window_.edit_mode = MODE_LINK;
    host_.redraw_palette();
}

void Editor::enter_unlink_mode() {
    state_.tool_kind = KIND_NONE;
    forget_gesture();
    window_.edit_mode = MODE_UNLINK;
    host_.redraw_palette();
}

void Editor::end_gesture() {
    state_.link_drag_active = false;
    forget_gesture();
}

// A release ends only the gesture that a press began in this mode: a button
// held down through a mode change (or a press in another mode) leaves no end
// of an older gesture behind for the release to wire from.
void Editor::forget_gesture() {
    window_.link_drag.from_element = -1;
    window_.link_drag.from_port = 0;
}

void Editor::place_element(double x, double y, bool commit, int16_t value) {
    GRID_CELL cell;
    const CANVAS_POINT snap = locate_cell(canvas_, x, y, cell);
    const int32_t kind = state_.tool_kind;
    const WORLD_POINT extent = element_size(kind);
    const WORLD_POINT pos = placement_anchor(canvas_to_world(snap, canvas_, extent), cell.zone);
    CIRCUIT_DATA& c = state_.circuit;
    if (find_element_at_cell(c, cell) != -1) return;
    draw_element(canvas_, extent, kind, pos, PREVIEW_COLOUR, 0, -1);
    if (!commit) return;
    std::string number;
    const int s = allocate_element_slot(c, kind, number, sink_);
    if (s == -1) {
        sink_.show_message(MSG_MEMORY_FULL, Icon::Critical, Buttons::Ok);
        return;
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

    const bool a_is_output = pa == PORT_OUT && (pb == PORT_IN1 || pb == PORT_IN2);
    const bool b_is_output = pb == PORT_OUT && (pa == PORT_IN1 || pa == PORT_IN2);
    if (!(a_is_output || b_is_output) || a == b) {
        sink_.show_message(MSG_WRONG_LINK, Icon::Warning, Buttons::Ok);
        return;
    }
    const int source = a_is_output ? a : b;
    const int gate = a_is_output ? b : a;
    const int input = a_is_output ? pb : pa;

    int s = find_link_slot(c, gate);
    const bool fresh = s == -1;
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

    int16_t& slot_input = c.link_in(s, input);
    if (slot_input == -1) {
        if (remove) return;
        c.link_used[s] = true;
        c.link_gate[s] = static_cast<int16_t>(gate);
        state_.circuit_solved = false;
        slot_input = static_cast<int16_t>(source);
        return;
    }
    if (!remove) {
        sink_.show_message(MSG_PORT_TAKEN, Icon::Warning, Buttons::Ok);
        return;
    }
    // Only the link that the gesture names is removed.
    if (slot_input != source) return;
    slot_input = -1;
    if (c.link_in1[s] == -1 && c.link_in2[s] == -1) {
        c.link_used[s] = false;
        c.elem_value[gate] = 0;
        c.link_gate[s] = -1;
    }
    state_.circuit_solved = false;
}

PortHit Editor::hit_test(double x, double y) {
    return port_under_pointer(canvas_, state_.circuit, x, y, state_.link_drag_active, state_.band_start);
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
    canvas_.Line(state_.band_start.x, state_.band_start.y, x, y);
    canvas_.SetDrawStyle(DRAW_STYLE_SOLID);
}

}  // namespace logikon
