/*
 * Holds the properties of the element kinds in a table computed by the compiler, and answers
 * questions about a kind by reading its row. describe gives the row for one kind, ROWS collects
 * the rows by code with a spare one at the end, and kind_info maps any code to a row, so the name,
 * class, size and port lookups need no range check of their own. Rows carry function addresses for
 * ports, values and expressions, which lets a caller compute with a gate without a switch on its
 * kind. The two slot lookups go the other way and scan the rows.
 */
#include "circuit/kinds.h"

#include <cmath>
#include <ostream>

#include "circuit/gate.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// The 120-unit box takes 120 / extent of the canvas, so a larger number makes the element smaller:
// a tenth of the width for a gate, a fifteenth for a variable, a twentieth for an output.
constexpr double GATE_EXTENT = 1200;
constexpr double VARIABLE_EXTENT = 1800;
constexpr double OUTPUT_EXTENT = 2400;

// Half the 120-unit box.
constexpr double HALF_BOX = 120.0 / 2;

// One input at the middle of the left edge.
PORT_LAYOUT one_input_ports(bool has_out) {
    // in[1] stays at (0, 0) and out keeps its default (120, 60) even when has_out is false, so a
    // reader must go by inputs and has_out, not by the coordinates.
    PORT_LAYOUT ports;
    ports.in[0] = {0, 60};
    ports.inputs = 1;
    ports.has_out = has_out;
    return ports;
}

// PortLayoutFn takes no arguments, so this wrapper and output_ports each fix the flag to give the
// table an address it can hold.
PORT_LAYOUT gate_one_input_ports() {
    return one_input_ports(true);
}

PORT_LAYOUT output_ports() {
    return one_input_ports(false);
}

// Both inputs on the circle of radius 60 around the box centre, input 1 the
// upper one; the angles are evaluated from these constants as written. The
// second is 6.28318 - 2.7, not 2 pi - 2.7, as the ports have always been
// placed: kept, since every picture, every export and the pointer's reach
// of input 2 follow it.
PORT_LAYOUT two_input_ports() {
    // With y upwards this gives about (5.76, 85.64) for input 1 and (5.76, 34.36) for input 2.
    // std::cos is not portably usable in a constant expression, so the constexpr rows hold this
    // function's address and not its result.
    PORT_LAYOUT ports;
    const double a = 2.7;
    const double b = 6.28318 - 2.7;
    ports.in[0] = {HALF_BOX * (1 + std::cos(a)), HALF_BOX * (1 + std::sin(a))};
    ports.in[1] = {HALF_BOX * (1 + std::cos(b)), HALF_BOX * (1 + std::sin(b))};
    ports.inputs = 2;
    ports.has_out = true;
    return ports;
}

PORT_LAYOUT output_only_ports() {
    PORT_LAYOUT ports;
    ports.has_out = true;
    return ports;
}

// Keeps negated results at exactly 0 or 1. Inverting with ~ would turn 0 into -1, which
// reachable_values in the solver takes as "not known".
constexpr int16_t bit(bool b) {
    return b ? 1 : 0;
}

// The variables have no inputs and compute nothing: the solver seeds them
// with their names and the values the user gave them.
constexpr KindInfo variable(ElementKind kind, const char* name, int palette_slot, int menu_slot,
                            const char* caption_key) {
    // value, expression, expression_length and expansion keep their null defaults, so code that
    // calls through a row must rule out variables first. The two slot arguments are both int and
    // the compiler will not notice a swap: palette comes first, then menu.
    return {.kind = kind,
            .name = name,
            .element_class = ElementClass::variable,
            .inputs = 0,
            .has_output = true,
            .ports = output_only_ports,
            .extent = VARIABLE_EXTENT,
            .palette_slot = palette_slot,
            .menu_slot = menu_slot,
            .caption_key = caption_key};
}

using Values = std::span<const int16_t>;
using Texts = std::span<const std::string>;

// The row of each kind. A kind added to ElementKind without a row here is a
// -Wswitch warning (an error in the test build).
constexpr KindInfo describe(ElementKind kind) {
    switch (kind) {
        case ElementKind::not_gate:
            // Designated initializers must follow the order in which KindInfo declares its fields;
            // a field left out takes the default given there.
            return {.kind = kind,
                    .name = "NOT",
                    .element_class = ElementClass::gate,
                    .inputs = 1,
                    .has_output = true,
                    .ports = gate_one_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "",
                    .value = [](Values v) { return bit(v[0] == 0); },
                    .expression = [](Texts e) { return complement_expr(e[0]); },
                    .expression_length = [](Texts e) { return complement_length(e[0]); },
                    .expansion = expanded_not,
                    .palette_slot = 0,
                    .menu_slot = 0,
                    .caption_key = N_("ΠΥΛΗ NOT")};
        case ElementKind::and_gate:
            // int16_t operands are promoted to int by &, hence the cast back. The bitwise
            // operators stay within 0 and 1 as long as the inputs do: 1 & 1 is 1, 1 & 0 is 0.
            return {.kind = kind,
                    .name = "AND",
                    .element_class = ElementClass::gate,
                    .inputs = 2,
                    .has_output = true,
                    .ports = two_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "  ",
                    .value = [](Values v) { return static_cast<int16_t>(v[0] & v[1]); },
                    .expression = [](Texts e) { return and_expr(e[0], e[1]); },
                    .expression_length = [](Texts e) { return and_length(e[0], e[1]); },
                    .expansion = expanded_and,
                    .palette_slot = 1,
                    .menu_slot = 1,
                    .caption_key = N_("ΠΥΛΗ AND")};
        case ElementKind::or_gate:
            return {.kind = kind,
                    .name = "OR",
                    .element_class = ElementClass::gate,
                    .inputs = 2,
                    .has_output = true,
                    .ports = two_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "   ",
                    .value = [](Values v) { return static_cast<int16_t>(v[0] | v[1]); },
                    .expression = [](Texts e) { return or_expr(e[0], e[1]); },
                    .expression_length = [](Texts e) { return or_length(e[0], e[1]); },
                    .expansion = expanded_or,
                    .palette_slot = 2,
                    .menu_slot = 2,
                    .caption_key = N_("ΠΥΛΗ OR")};
        case ElementKind::xor_gate:
            return {.kind = kind,
                    .name = "XOR",
                    .element_class = ElementClass::gate,
                    .inputs = 2,
                    .has_output = true,
                    .ports = two_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "   ",
                    .value = [](Values v) { return static_cast<int16_t>(v[0] ^ v[1]); },
                    .expression = [](Texts e) { return xor_expr(e[0], e[1]); },
                    .expression_length = [](Texts e) { return xor_length(e[0], e[1]); },
                    .expansion = expanded_xor,
                    .palette_slot = 3,
                    .menu_slot = 3,
                    .caption_key = N_("ΠΥΛΗ XOR")};
        case ElementKind::xnor_gate:
            // The length comes from xor_length, so the XNOR and XOR expressions must stay equally
            // long. If one changes form, XNOR needs a length function of its own, or the solver's
            // length cap would be tested against a wrong figure.
            return {.kind = kind,
                    .name = "XNOR",
                    .element_class = ElementClass::gate,
                    .inputs = 2,
                    .has_output = true,
                    .ports = two_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "    ",
                    .value = [](Values v) { return bit((v[0] ^ v[1]) == 0); },
                    .expression = [](Texts e) { return xnor_expr(e[0], e[1]); },
                    .expression_length = [](Texts e) { return xor_length(e[0], e[1]); },
                    .expansion = expanded_xnor,
                    .palette_slot = 4,
                    .menu_slot = 4,
                    .caption_key = N_("ΠΥΛΗ XNOR")};
        case ElementKind::nand_gate:
            // The complement is taken after the AND: inputs 1 and 1 give 1 & 1 = 1 and so 0, while
            // 0 and 1 give 0 and so 1. The length is built the same way, from the AND's length and
            // then the complement of a compound expression.
            return {.kind = kind,
                    .name = "NAND",
                    .element_class = ElementClass::gate,
                    .inputs = 2,
                    .has_output = true,
                    .ports = two_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "   ",
                    .value = [](Values v) { return bit((v[0] & v[1]) == 0); },
                    .expression = [](Texts e) { return nand_expr(e[0], e[1]); },
                    .expression_length = [](Texts e) { return compound_complement_length(and_length(e[0], e[1])); },
                    .expansion = expanded_nand,
                    .palette_slot = 5,
                    .menu_slot = 5,
                    .caption_key = N_("ΠΥΛΗ NAND")};
        case ElementKind::nor_gate:
            // Only 0 and 0 give 1 here: 0 | 0 is 0, which the comparison turns into 1, while 1 | 0
            // is 1 and gives 0.
            return {.kind = kind,
                    .name = "NOR",
                    .element_class = ElementClass::gate,
                    .inputs = 2,
                    .has_output = true,
                    .ports = two_input_ports,
                    .extent = GATE_EXTENT,
                    .label_pad = "   ",
                    .value = [](Values v) { return bit((v[0] | v[1]) == 0); },
                    .expression = [](Texts e) { return nor_expr(e[0], e[1]); },
                    .expression_length = [](Texts e) { return compound_complement_length(or_length(e[0], e[1])); },
                    .expansion = expanded_nor,
                    .palette_slot = 6,
                    .menu_slot = 6,
                    .caption_key = N_("ΠΥΛΗ NOR")};
        case ElementKind::x:
            // The slots differ because the palette follows the codes (X, Y, Z, W at 7 to 10) while
            // the menu puts W first, at 7, and moves X, Y and Z to 8, 9 and 10.
            return variable(kind, "X", 7, 8, N_("ΜΕΤΑΒΛΗΤΗ X"));
        case ElementKind::y:
            return variable(kind, "Y", 8, 9, N_("ΜΕΤΑΒΛΗΤΗ Y"));
        case ElementKind::z:
            return variable(kind, "Z", 9, 10, N_("ΜΕΤΑΒΛΗΤΗ Z"));
        case ElementKind::w:
            return variable(kind, "W", 10, 7, N_("ΜΕΤΑΒΛΗΤΗ W"));
        case ElementKind::out:
            // An output passes its single input through unchanged, as value, text and length
            // alike. has_output is left at false, in agreement with output_ports.
            return {.kind = kind,
                    .name = "OUT",
                    .element_class = ElementClass::output,
                    .inputs = 1,
                    .ports = output_ports,
                    .extent = OUTPUT_EXTENT,
                    .label_pad = " ",
                    .value = [](Values v) { return v[0]; },
                    .expression = [](Texts e) { return e[0]; },
                    .expression_length = [](Texts e) { return e[0].size(); },
                    .expansion = expanded_copy,
                    .palette_slot = 11,
                    .menu_slot = 11,
                    .caption_key = N_("ΕΞΟΔΟ OUPUT")};
        case ElementKind::none:
            // The defaults make an inert row: empty name, extent 0, null functions and -1 for both
            // slots.
            return {};
    }
    // Reached for a code that matches no enumerator. The enum has a fixed underlying type, so any
    // 32-bit value is a legal ElementKind.
    return {};
}

// The rows in code order, then the row of none.
constexpr std::array<KindInfo, KIND_COUNT + 1> ROWS = [] {
    // The loop fills indexes 0 to KIND_COUNT - 1; the last entry keeps the KindInfo defaults and
    // serves as the row of none. As a compile-time constant the table is ready before any static
    // initializer runs.
    std::array<KindInfo, KIND_COUNT + 1> rows{};
    for (int code = 0; code < KIND_COUNT; ++code) rows[code] = describe(kind_from_code(code));
    return rows;
}();

constexpr std::array<ElementKind, KIND_COUNT> KINDS = [] {
    std::array<ElementKind, KIND_COUNT> kinds{};
    for (int code = 0; code < KIND_COUNT; ++code) kinds[code] = kind_from_code(code);
    return kinds;
}();

// describe returns a row of kind none for a code it has no case for. Raising KIND_COUNT to 13
// without a new case would leave ROWS[12].kind at none, and the build stops here.
static_assert(
    [] {
        for (int code = 0; code < KIND_COUNT; ++code) {
            if (ROWS[code].kind != kind_from_code(code)) return false;
        }
        return true;
    }(),
    "every kind has its own row");

}  // namespace

const KindInfo& kind_info(ElementKind kind) {
    // Codes such as -1 or 40 both land on index KIND_COUNT, the spare row, so the index is in
    // range for any input. The reference stays valid for the whole run.
    return ROWS[is_kind(kind) ? kind_code(kind) : KIND_COUNT];
}

const std::array<ElementKind, KIND_COUNT>& all_kinds() {
    return KINDS;
}

std::string kind_name(ElementKind kind) {
    return kind_info(kind).name;
}

ElementClass element_class(ElementKind kind) {
    return kind_info(kind).element_class;
}

WORLD_POINT element_size(ElementKind kind) {
    const double extent = kind_info(kind).extent;
    return {extent, extent};
}

PORT_LAYOUT port_layout(ElementKind kind) {
    // The pointer is null just in the row of none; the default layout then reports no inputs and
    // no output.
    const PortLayoutFn ports = kind_info(kind).ports;
    return ports != nullptr ? ports() : PORT_LAYOUT{};
}

std::ostream& operator<<(std::ostream& out, ElementKind kind) {
    // A code without a row has an empty name, so the number is written instead, for example "kind
    // -1".
    if (is_kind(kind)) return out << kind_info(kind).name;
    return out << "kind " << kind_code(kind);
}

ElementKind kind_at_palette_slot(int slot) {
    // The first match in code order wins, so two kinds given the same slot would hide the later
    // one. A slot of -1 finds nothing, since the row of none is not among the kinds scanned.
    for (ElementKind kind : all_kinds()) {
        if (kind_info(kind).palette_slot == slot) return kind;
    }
    return ElementKind::none;
}

ElementKind kind_at_menu_slot(int slot) {
    // Menu and palette slots are not interchangeable: slot 7 gives W here but X in
    // kind_at_palette_slot.
    for (ElementKind kind : all_kinds()) {
        if (kind_info(kind).menu_slot == slot) return kind;
    }
    return ElementKind::none;
}

}  // namespace logikon
