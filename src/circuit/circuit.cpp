/*
 * Searches, clears and fills the parallel slot arrays of a circuit record. The scans run from slot
 * 0 upwards, so a search hands back the lowest match. Only elem_used and link_used tell whether a
 * slot counts; a free slot may hold stale contents, which is why the flag is tested before the
 * other arrays. Nothing here marks a slot as used: the caller takes the index, fills the arrays
 * and sets the flag.
 */
#include "circuit/circuit.h"

#include "circuit/message_sink.h"

namespace logikon {

namespace {

constexpr int MAX_DISPLAY_NUMBER = 999;

}  // namespace

// Zeroed arrays alone would not be an empty record: 0 is a real element index, so links need the
// -1 that reset_circuit writes.
CIRCUIT_DATA::CIRCUIT_DATA() {
    reset_circuit(*this);
}

int free_element_slot(const CIRCUIT_DATA& record) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i]) return i;
    }
    return -1;
}

int free_display_number(const CIRCUIT_DATA& record, ElementKind kind) {
    // Numbers run separately for each kind, and gaps are filled first: with 1, 2 and 4 taken, the
    // answer is 3.
    for (int n = 1; n <= MAX_DISPLAY_NUMBER; ++n) {
        bool taken = false;
        for (int j = 0; j < SLOT_COUNT && !taken; ++j) {
            taken = record.elem_used[j] && record.kind[j] == kind && record.elem_number[j] == n;
        }
        if (!taken) return n;
    }
    return 0;
}

int allocate_element_slot(CIRCUIT_DATA& record, ElementKind kind, std::string& number_text, MessageSink& sink) {
    const int slot = free_element_slot(record);
    // A full record returns without a message and leaves number_text as it was.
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
        record.kind[i] = ElementKind::none;
        record.elem_number[i] = 0;
        record.expr[i].clear();
        record.elem_value[i] = 0;
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        record.link_used[s] = false;
        record.link_in[s].fill(-1);
        record.link_gate[s] = -1;
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        record.pos[i] = {0, 0};
        // Column and row -1 lie off the 0 to 3 grid.
        record.cell[i] = {-1, -1, 0};
    }
}

void set_variable_value(CIRCUIT_DATA& record, ElementKind kind, int16_t value) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // Every element of the kind gets the value, so get_variable_value can read just the first.
        if (record.elem_used[i] && record.kind[i] == kind) record.elem_value[i] = value;
    }
}

int16_t get_variable_value(const CIRCUIT_DATA& record, ElementKind kind) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && record.kind[i] == kind) return record.elem_value[i];
    }
    return 0;
}

ElementKind add_menu_kind(int menu_index) {
    return kind_at_menu_slot(menu_index);
}

ElementKind value_menu_kind(int menu_index) {
    static constexpr ElementKind kinds[] = {ElementKind::w, ElementKind::x, ElementKind::y, ElementKind::z};
    return menu_index >= 0 && menu_index < 4 ? kinds[menu_index] : ElementKind::none;
}

}  // namespace logikon
