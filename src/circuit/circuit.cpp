#include "circuit/circuit.h"

#include <cmath>

#include "circuit/message_sink.h"

namespace logikon {

namespace {

constexpr int MAX_DISPLAY_NUMBER = 999;

constexpr const char* KIND_TEXTS[KIND_COUNT] = {"NOT", "AND", "OR", "XOR", "XNOR", "NAND",
                                                "NOR", "X",   "Y",  "Z",   "W",    "OUT"};

bool is_kind(int32_t kind) {
    return kind >= 0 && kind < KIND_COUNT;
}

}  // namespace

CIRCUIT_DATA::CIRCUIT_DATA() {
    reset_circuit(*this);
}

std::string kind_name(int32_t kind) {
    return is_kind(kind) ? KIND_TEXTS[kind] : "";
}

int element_class(int32_t kind) {
    if (kind >= KIND_NOT && kind <= KIND_NOR) return CLASS_GATE;
    if (kind >= KIND_X && kind <= KIND_W) return CLASS_VARIABLE;
    if (kind == KIND_OUT) return CLASS_OUTPUT;
    return CLASS_NONE;
}

WORLD_POINT element_size(int32_t kind) {
    switch (element_class(kind)) {
        case CLASS_GATE:
            return {1200, 1200};
        case CLASS_VARIABLE:
            return {1800, 1800};
        case CLASS_OUTPUT:
            return {2400, 2400};
        default:
            return {0, 0};
    }
}

PORT_LAYOUT port_layout(int32_t kind) {
    PORT_LAYOUT layout;
    layout.out = {120, 60};
    const double half = 120.0 / 2;
    if (kind == KIND_NOT || kind == KIND_OUT) {
        layout.in1 = {0, 60};
        layout.has_in1 = true;
        layout.has_out = kind == KIND_NOT;
    } else if (kind >= KIND_AND && kind <= KIND_NOR) {
        // Both inputs lie on the circle of radius 60 around the box centre.
        const double a = 2.7;
        const double b = 6.28318 - 2.7;
        layout.in1 = {half * (1 + std::cos(a)), half * (1 + std::sin(a))};
        layout.in2 = {half * (1 + std::cos(b)), half * (1 + std::sin(b))};
        layout.has_in1 = true;
        layout.has_in2 = true;
        layout.has_out = true;
    } else if (element_class(kind) == CLASS_VARIABLE) {
        layout.has_out = true;
    }
    return layout;
}

int free_element_slot(const CIRCUIT_DATA& record) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) return i;
    }
    return -1;
}

int free_display_number(const CIRCUIT_DATA& record, int32_t kind) {
    for (int n = 1; n <= MAX_DISPLAY_NUMBER; ++n) {
        bool taken = false;
        for (int j = 0; j < SLOT_COUNT && !taken; ++j) {
            taken = record.elem_used[j] && record.kind[j] == kind && record.elem_number[j] == n;
        }
        if (!taken) return n;
    }
    return 0;
}

int allocate_element_slot(CIRCUIT_DATA& record, int32_t kind, std::string& number_text, MessageSink& sink) {
    const int slot = free_element_slot(record);
    if (slot < 0) return -1;
    const int n = free_display_number(record, kind);
    if (n == 0) {
        sink.show_message(MSG_NO_FREE_NUMBER, Icon::Critical);
        return -1;
    }
    number_text = std::to_string(n);
    return slot;
}

int find_element_at_cell(const CIRCUIT_DATA& record, GRID_CELL cell) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && record.cell[i].zone == cell.zone && record.cell[i].col == cell.col &&
            record.cell[i].row == cell.row) {
            return i;
        }
    }
    return -1;
}

int find_free_link_slot(const CIRCUIT_DATA& record) {
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[s]) return s;
    }
    return -1;
}

int find_link_slot(const CIRCUIT_DATA& record, int element) {
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (record.link_used[s] && record.link_gate[s] == element) return s;
    }
    return -1;
}

void reset_circuit(CIRCUIT_DATA& record) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        record.elem_used[i] = false;
        record.kind[i] = KIND_NONE;
        record.elem_number[i] = 0;
        record.expr[i].clear();
        record.elem_value[i] = 0;
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        record.link_used[s] = false;
        record.link_in1[s] = -1;
        record.link_in2[s] = -1;
        record.link_gate[s] = -1;
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        record.pos[i] = {0, 0};
        record.cell[i] = {-1, -1, 0};
    }
}

void set_variable_value(CIRCUIT_DATA& record, int32_t kind, int16_t value) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && record.kind[i] == kind) record.elem_value[i] = value;
    }
}

int16_t get_variable_value(const CIRCUIT_DATA& record, int32_t kind) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && record.kind[i] == kind) return record.elem_value[i];
    }
    return 0;
}

int32_t add_menu_kind(int menu_index) {
    switch (menu_index) {
        case 7:
            return KIND_W;
        case 8:
            return KIND_X;
        case 9:
            return KIND_Y;
        case 10:
            return KIND_Z;
        default:
            return menu_index;
    }
}

int32_t value_menu_kind(int menu_index) {
    static constexpr int32_t kinds[] = {KIND_W, KIND_X, KIND_Y, KIND_Z};
    return menu_index >= 0 && menu_index < 4 ? kinds[menu_index] : KIND_NONE;
}

}  // namespace logikon
