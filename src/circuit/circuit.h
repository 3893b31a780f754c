// The circuit record and the operations on it; the element kinds are the
// table of kinds.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "circuit/kinds.h"

namespace logikon {

class MessageSink;

// Number of element slots and of link slots (indices 0 to 100).
inline constexpr int SLOT_COUNT = 101;

// Whether an index names an element slot (or a link slot).
inline constexpr bool valid_element(int index) {
    return index >= 0 && index < SLOT_COUNT;
}

// A point in canvas pixels, x to the right, y downwards.
struct CANVAS_POINT {
    double x = 0;
    double y = 0;
};

// Placement cell (col, row 0 to 3) and zone (0 centre, 1 top-left,
// 2 top-right, 3 bottom-right, 4 bottom-left).
struct GRID_CELL {
    int16_t col = -1;
    int16_t row = -1;
    uint8_t zone = 0;
    bool operator==(const GRID_CELL&) const = default;
};

// The sources of one link slot's inputs, input 1 first: element slots, -1
// none.
using LinkInputs = std::array<int16_t, MAX_INPUT_COUNT>;

// The whole circuit: parallel arrays of 101 slots. Element slots and link
// slots are numbered independently. A default-constructed record is empty,
// as reset_circuit leaves it.
struct CIRCUIT_DATA {
    std::array<GRID_CELL, SLOT_COUNT> cell{};
    std::array<WORLD_POINT, SLOT_COUNT> pos{};
    std::array<ElementKind, SLOT_COUNT> kind{};
    std::array<int16_t, SLOT_COUNT> link_gate{};
    // link_in[s][j]: the element whose output feeds input j of link_gate[s].
    std::array<LinkInputs, SLOT_COUNT> link_in{};
    std::array<std::string, SLOT_COUNT> expr{};
    std::array<bool, SLOT_COUNT> link_used{};
    std::array<bool, SLOT_COUNT> elem_used{};
    std::array<int16_t, SLOT_COUNT> elem_number{};
    std::array<int16_t, SLOT_COUNT> elem_value{};

    CIRCUIT_DATA();
    // Field for field, free slots' stale contents included.
    bool operator==(const CIRCUIT_DATA&) const = default;
};

inline constexpr const char* MSG_NO_FREE_NUMBER = "INTERNAL ERROR! 1001";

// Lowest free element slot, or -1 when all 101 are in use.
int free_element_slot(const CIRCUIT_DATA& record);
// Lowest display number, 1 to 999, that no element of that kind in use has;
// 0 when every one is taken.
int free_display_number(const CIRCUIT_DATA& record, ElementKind kind);
// Lowest free element slot, or -1 when all 101 are in use. With a slot, hands
// back in number_text the lowest display number free for that kind; past 999
// reports "INTERNAL ERROR! 1001" and returns -1.
int allocate_element_slot(CIRCUIT_DATA& record, ElementKind kind, std::string& number_text, MessageSink& sink);
// First element in use on that col, row and zone; -1 when none.
int find_element_at_cell(const CIRCUIT_DATA& record, GRID_CELL cell);
// First free link slot; -1 when none.
int find_free_link_slot(const CIRCUIT_DATA& record);
// The link slot in use whose gate is element; -1 when none.
int find_link_slot(const CIRCUIT_DATA& record, int element);
void reset_circuit(CIRCUIT_DATA& record);
// Gives every element in use of that kind the value.
void set_variable_value(CIRCUIT_DATA& record, ElementKind kind, int16_t value);
// Value of the first element in use of that kind; 0 when there is none.
int16_t get_variable_value(const CIRCUIT_DATA& record, ElementKind kind);

// Maps the add menu's and the value items' indices to kinds: W, X, Y, Z in the menus are
// kinds 10, 7, 8, 9; none for an index the menu does not have.
ElementKind add_menu_kind(int menu_index);
ElementKind value_menu_kind(int menu_index);

}  // namespace logikon
