// The element kinds as one table: what each kind is (name, class, inputs,
// ports, box, label), what it computes (value, expression, expansion) and
// where the window offers it (palette slot, menu slot, caption key). Every
// layer that needs to know a kind reads its row; see HACKING.md, "adding an
// element kind".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

#include "circuit/expansion.h"

namespace logikon {

// Kind codes as the circuit file stores them. The variable codes run X, Y,
// Z, W although every list shown to the user names the variables W, X, Y, Z.
// A record may hold any 32-bit code in a free slot; only the twelve below
// have a row of their own, every other code reads the row of none.
enum class ElementKind : int32_t {
    none = -1,
    not_gate = 0,
    and_gate = 1,
    or_gate = 2,
    xor_gate = 3,
    xnor_gate = 4,
    nand_gate = 5,
    nor_gate = 6,
    x = 7,
    y = 8,
    z = 9,
    w = 10,
    out = 11,
};

// Number of kinds with a row (codes 0 to KIND_COUNT - 1).
inline constexpr int KIND_COUNT = 12;

enum class ElementClass { none = -1, gate = 0, variable = 1, output = 2 };

// The most inputs any kind has: the width of a link slot.
inline constexpr int MAX_INPUT_COUNT = 2;

// Port numbers: inputs 0 to MAX_INPUT_COUNT - 1, then the output.
inline constexpr int PORT_IN1 = 0;
inline constexpr int PORT_IN2 = 1;
inline constexpr int PORT_OUT = MAX_INPUT_COUNT;
inline constexpr bool is_input_port(int port) {
    return port >= 0 && port < MAX_INPUT_COUNT;
}

// A point in world units, x to the right, y upwards.
struct WORLD_POINT {
    double x = 0;
    double y = 0;
    bool operator==(const WORLD_POINT&) const = default;
};

// Port positions relative to the lower-left corner of the 120-unit box.
// Inputs 0 to inputs - 1 exist; the others stay at (0, 0).
struct PORT_LAYOUT {
    std::array<WORLD_POINT, MAX_INPUT_COUNT> in{};
    WORLD_POINT out{120, 60};
    int inputs = 0;
    bool has_out = false;

    bool has_input(int j) const { return j >= 0 && j < inputs; }
};

// A kind's computation on its inputs, in input order (input 1 first); the
// span holds at least the kind's number of inputs.
using GateValueFn = int16_t (*)(std::span<const int16_t> in);
using GateExpressionFn = std::string (*)(std::span<const std::string> in);
// The length of the expression from the operands alone, without building it.
using GateLengthFn = std::size_t (*)(std::span<const std::string> in);
using GateExpansionFn = Expanded (*)(std::span<const Expanded> in);
// The kind's port positions, worked out from their constants at each call.
using PortLayoutFn = PORT_LAYOUT (*)();

struct KindInfo {
    ElementKind kind = ElementKind::none;
    // "AND", "X", "OUT": the label on the canvas, the result box's and the
    // messages' name (with the number), the truth table's column.
    const char* name = "";
    ElementClass element_class = ElementClass::none;
    // Number of inputs, 0 to MAX_INPUT_COUNT, and whether it has an output;
    // ports() agrees with both.
    int inputs = 0;
    bool has_output = false;
    PortLayoutFn ports = nullptr;
    // World units the whole canvas spans for an element of this kind (both
    // ways); its 120-unit box is this fraction of the canvas. 0: not drawn.
    double extent = 0;
    // Spaces that push the label right on the wider gate bodies.
    const char* label_pad = " ";
    // Gates and outputs: the 0/1 value, the prime-notation expression, its
    // length, and the multiplied-out form grading counts. Null for the
    // variables (the solver seeds them) and for none.
    GateValueFn value = nullptr;
    GateExpressionFn expression = nullptr;
    GateLengthFn expression_length = nullptr;
    GateExpansionFn expansion = nullptr;
    // Index of the kind's picture in the palette (GR_PIC_n, the G key's
    // cycle); -1 none.
    int palette_slot = -1;
    // Index in the add menu (MENU_ADD_n), which lists the variables W, X, Y,
    // Z; -1 none.
    int menu_slot = -1;
    // The add menu's caption, as the texts catalogue knows it.
    const char* caption_key = "";
};

// The row of a kind; the row of none for any code outside 0 to KIND_COUNT - 1.
// The table is a constant: no call builds anything.
const KindInfo& kind_info(ElementKind kind);
// The twelve kinds in code order.
const std::array<ElementKind, KIND_COUNT>& all_kinds();

inline constexpr int32_t kind_code(ElementKind kind) {
    return static_cast<int32_t>(kind);
}
inline constexpr ElementKind kind_from_code(int32_t code) {
    return static_cast<ElementKind>(code);
}
// Whether the kind has a row of its own (codes 0 to KIND_COUNT - 1).
inline constexpr bool is_kind(ElementKind kind) {
    return kind_code(kind) >= 0 && kind_code(kind) < KIND_COUNT;
}

// "NOT", "AND", ... "OUT"; "" for any other code.
std::string kind_name(ElementKind kind);
ElementClass element_class(ElementKind kind);
// World extent as (width, height), both 1200, 1800 or 2400; (0, 0) for any other code.
WORLD_POINT element_size(ElementKind kind);
PORT_LAYOUT port_layout(ElementKind kind);

// The name, or the code for a kind without a row (test messages).
std::ostream& operator<<(std::ostream& out, ElementKind kind);

// The kind shown at a palette slot or listed at an add-menu slot; none
// outside 0 to KIND_COUNT - 1.
ElementKind kind_at_palette_slot(int slot);
ElementKind kind_at_menu_slot(int slot);

// The names the code used before the enumeration; they stay while the code
// that uses them moves to ElementKind:: and ElementClass::.
inline constexpr ElementKind KIND_NONE = ElementKind::none;
inline constexpr ElementKind KIND_NOT = ElementKind::not_gate;
inline constexpr ElementKind KIND_AND = ElementKind::and_gate;
inline constexpr ElementKind KIND_OR = ElementKind::or_gate;
inline constexpr ElementKind KIND_XOR = ElementKind::xor_gate;
inline constexpr ElementKind KIND_XNOR = ElementKind::xnor_gate;
inline constexpr ElementKind KIND_NAND = ElementKind::nand_gate;
inline constexpr ElementKind KIND_NOR = ElementKind::nor_gate;
inline constexpr ElementKind KIND_X = ElementKind::x;
inline constexpr ElementKind KIND_Y = ElementKind::y;
inline constexpr ElementKind KIND_Z = ElementKind::z;
inline constexpr ElementKind KIND_W = ElementKind::w;
inline constexpr ElementKind KIND_OUT = ElementKind::out;
inline constexpr ElementClass CLASS_NONE = ElementClass::none;
inline constexpr ElementClass CLASS_GATE = ElementClass::gate;
inline constexpr ElementClass CLASS_VARIABLE = ElementClass::variable;
inline constexpr ElementClass CLASS_OUTPUT = ElementClass::output;

}  // namespace logikon
