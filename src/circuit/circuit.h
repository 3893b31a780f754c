// The circuit record, the element kinds and the operations on the record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace logikon {

class MessageSink;

// Number of element slots and of link slots (indices 0 to 100).
inline constexpr int SLOT_COUNT = 101;

// Whether an index names an element slot (or a link slot).
inline constexpr bool valid_element(int index) {
    return index >= 0 && index < SLOT_COUNT;
}

// Kind codes. The variable codes run X, Y, Z, W although every list shown
// to the user names the variables W, X, Y, Z.
inline constexpr int32_t KIND_NONE = -1;
inline constexpr int32_t KIND_NOT = 0;
inline constexpr int32_t KIND_AND = 1;
inline constexpr int32_t KIND_OR = 2;
inline constexpr int32_t KIND_XOR = 3;
inline constexpr int32_t KIND_XNOR = 4;
inline constexpr int32_t KIND_NAND = 5;
inline constexpr int32_t KIND_NOR = 6;
inline constexpr int32_t KIND_X = 7;
inline constexpr int32_t KIND_Y = 8;
inline constexpr int32_t KIND_Z = 9;
inline constexpr int32_t KIND_W = 10;
inline constexpr int32_t KIND_OUT = 11;
inline constexpr int32_t KIND_COUNT = 12;

// Element classes; CLASS_NONE for any code outside 0 to 11.
inline constexpr int CLASS_NONE = -1;
inline constexpr int CLASS_GATE = 0;
inline constexpr int CLASS_VARIABLE = 1;
inline constexpr int CLASS_OUTPUT = 2;

// Port numbers.
inline constexpr int PORT_IN1 = 0;
inline constexpr int PORT_IN2 = 1;
inline constexpr int PORT_OUT = 2;

// A point in world units, x to the right, y upwards.
struct WORLD_POINT {
    double x = 0;
    double y = 0;
    bool operator==(const WORLD_POINT&) const = default;
};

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

// Port positions relative to the lower-left corner of the 120-unit box.
struct PORT_LAYOUT {
    WORLD_POINT in1;
    WORLD_POINT in2;
    WORLD_POINT out;
    bool has_in1 = false;
    bool has_in2 = false;
    bool has_out = false;
};

// The whole circuit: eleven parallel arrays of 101 slots. Element slots and
// link slots are numbered independently. A default-constructed record is
// empty, as reset_circuit leaves it.
struct CIRCUIT_DATA {
    std::array<GRID_CELL, SLOT_COUNT> cell{};
    std::array<WORLD_POINT, SLOT_COUNT> pos{};
    std::array<int32_t, SLOT_COUNT> kind{};
    std::array<int16_t, SLOT_COUNT> link_gate{};
    std::array<int16_t, SLOT_COUNT> link_in1{};
    std::array<int16_t, SLOT_COUNT> link_in2{};
    std::array<std::string, SLOT_COUNT> expr{};
    std::array<bool, SLOT_COUNT> link_used{};
    std::array<bool, SLOT_COUNT> elem_used{};
    std::array<int16_t, SLOT_COUNT> elem_number{};
    std::array<int16_t, SLOT_COUNT> elem_value{};

    CIRCUIT_DATA();
    // Field for field, free slots' stale contents included.
    bool operator==(const CIRCUIT_DATA&) const = default;

    // Input j (0 = input 1, 1 = input 2) of link slot s.
    int16_t& link_in(int s, int j) { return j == 0 ? link_in1[s] : link_in2[s]; }
    int16_t link_in(int s, int j) const { return j == 0 ? link_in1[s] : link_in2[s]; }
};

// "NOT", "AND", ... "OUT"; "" for any other code.
std::string kind_name(int32_t kind);
// CLASS_GATE, CLASS_VARIABLE, CLASS_OUTPUT, or CLASS_NONE.
int element_class(int32_t kind);
// World extent (1200, 1800 or 2400 in both directions); (0, 0) for any other code.
WORLD_POINT element_size(int32_t kind);
PORT_LAYOUT port_layout(int32_t kind);

inline constexpr const char* MSG_NO_FREE_NUMBER = "INTERNAL ERROR! 1001";

// Lowest free element slot, or -1 when all 101 are in use.
int free_element_slot(const CIRCUIT_DATA& record);
// Lowest display number, 1 to 999, that no element of that kind in use has;
// 0 when every one is taken.
int free_display_number(const CIRCUIT_DATA& record, int32_t kind);
// Lowest free element slot, or -1 when all 101 are in use. With a slot, hands
// back in number_text the lowest display number free for that kind; past 999
// reports "INTERNAL ERROR! 1001" and returns -1.
int allocate_element_slot(CIRCUIT_DATA& record, int32_t kind, std::string& number_text, MessageSink& sink);
// First element in use on that col, row and zone; -1 when none.
int find_element_at_cell(const CIRCUIT_DATA& record, GRID_CELL cell);
// First free link slot; -1 when none.
int find_free_link_slot(const CIRCUIT_DATA& record);
// The link slot in use whose gate is element; -1 when none.
int find_link_slot(const CIRCUIT_DATA& record, int element);
void reset_circuit(CIRCUIT_DATA& record);
// Gives every element in use of that kind the value.
void set_variable_value(CIRCUIT_DATA& record, int32_t kind, int16_t value);
// Value of the first element in use of that kind; 0 when there is none.
int16_t get_variable_value(const CIRCUIT_DATA& record, int32_t kind);

// Maps the add menu's and the value items' indices to kinds: W, X, Y, Z in the menus are
// kinds 10, 7, 8, 9.
int32_t add_menu_kind(int menu_index);
int32_t value_menu_kind(int menu_index);

}  // namespace logikon
