// The element kinds and the operations on the circuit record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "circuit/circuit.h"
#include "circuit/message_sink.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

// Frees an element slot the way the editor deletes an element: the kind,
// cell, position and expression stay behind.
void free_slot(CIRCUIT_DATA& c, int slot) {
    c.elem_used[slot] = false;
    c.elem_value[slot] = 0;
    c.elem_number[slot] = 0;
}

TEST(ElementKinds, TextClassExtentAndPortsOfEveryCode) {
    struct Case {
        ElementKind kind;
        const char* text;
        ElementClass element_class;
        double extent;
        bool in1, in2, out;
    };
    const Case cases[] = {
        {KIND_NOT, "NOT", CLASS_GATE, 1200, true, false, true},
        {KIND_AND, "AND", CLASS_GATE, 1200, true, true, true},
        {KIND_OR, "OR", CLASS_GATE, 1200, true, true, true},
        {KIND_XOR, "XOR", CLASS_GATE, 1200, true, true, true},
        {KIND_XNOR, "XNOR", CLASS_GATE, 1200, true, true, true},
        {KIND_NAND, "NAND", CLASS_GATE, 1200, true, true, true},
        {KIND_NOR, "NOR", CLASS_GATE, 1200, true, true, true},
        {KIND_X, "X", CLASS_VARIABLE, 1800, false, false, true},
        {KIND_Y, "Y", CLASS_VARIABLE, 1800, false, false, true},
        {KIND_Z, "Z", CLASS_VARIABLE, 1800, false, false, true},
        {KIND_W, "W", CLASS_VARIABLE, 1800, false, false, true},
        {KIND_OUT, "OUT", CLASS_OUTPUT, 2400, true, false, false},
        {KIND_NONE, "", CLASS_NONE, 0, false, false, false},
        {kind_from_code(KIND_COUNT), "", CLASS_NONE, 0, false, false, false},
        {kind_from_code(-2), "", CLASS_NONE, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(kind_name(c.kind), c.text);
        EXPECT_EQ(element_class(c.kind), c.element_class);
        const WORLD_POINT size = element_size(c.kind);
        EXPECT_EQ(size.x, c.extent);
        EXPECT_EQ(size.y, c.extent);
        const PORT_LAYOUT p = port_layout(c.kind);
        EXPECT_EQ(p.has_input(0), c.in1);
        EXPECT_EQ(p.has_input(1), c.in2);
        EXPECT_EQ(p.has_out, c.out);
        // Every kind, also one with no ports, has its output point at the
        // middle of the right edge.
        EXPECT_EQ(p.out.x, 120);
        EXPECT_EQ(p.out.y, 60);
    }
}

TEST(ElementKinds, PortPositions) {
    for (const ElementKind kind : {KIND_NOT, KIND_OUT}) {
        const PORT_LAYOUT p = port_layout(kind);
        EXPECT_EQ(p.in[0].x, 0);
        EXPECT_EQ(p.in[0].y, 60);
        EXPECT_EQ(p.in[1].x, 0);
        EXPECT_EQ(p.in[1].y, 0);
    }
    for (const ElementKind kind : {KIND_X, KIND_W, KIND_NONE}) {
        const PORT_LAYOUT p = port_layout(kind);
        EXPECT_EQ(p.in[0].x, 0);
        EXPECT_EQ(p.in[0].y, 0);
    }
    // The inputs of the two-input gates come from the angles 2.7 and
    // 6.28318 - 2.7 as written; 2 pi instead of 6.28318 moves input 2 by
    // about 3e-4 units, which an exact comparison sees.
    const double a = 2.7;
    const double b = 6.28318 - 2.7;
    for (ElementKind kind : {KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR}) {
        SCOPED_TRACE(kind_name(kind));
        const PORT_LAYOUT p = port_layout(kind);
        EXPECT_DOUBLE_EQ(p.in[0].x, 60 * (1 + std::cos(a)));
        EXPECT_DOUBLE_EQ(p.in[0].y, 60 * (1 + std::sin(a)));
        EXPECT_DOUBLE_EQ(p.in[1].x, 60 * (1 + std::cos(b)));
        EXPECT_DOUBLE_EQ(p.in[1].y, 60 * (1 + std::sin(b)));
        EXPECT_NEAR(p.in[0].x, 5.76, 0.005);
        EXPECT_NEAR(p.in[0].y, 85.64, 0.005);
        EXPECT_NEAR(p.in[1].x, 5.76, 0.005);
        EXPECT_NEAR(p.in[1].y, 34.36, 0.005);
    }
}

TEST(CircuitRecord, ResetEmptiesEveryField) {
    CIRCUIT_DATA c = worst_case_circuit();
    c.expr[3] = "XY";
    reset_circuit(c);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(c.elem_used[i]);
        EXPECT_EQ(c.kind[i], KIND_NONE);
        EXPECT_EQ(c.elem_number[i], 0);
        EXPECT_EQ(c.expr[i], "");
        EXPECT_EQ(c.elem_value[i], 0);
        EXPECT_EQ(c.pos[i].x, 0);
        EXPECT_EQ(c.pos[i].y, 0);
        EXPECT_EQ(c.cell[i].col, -1);
        EXPECT_EQ(c.cell[i].row, -1);
        EXPECT_EQ(c.cell[i].zone, 0);
        EXPECT_FALSE(c.link_used[i]);
        EXPECT_EQ(c.link_gate[i], -1);
        EXPECT_EQ(c.link_in[i][0], -1);
        EXPECT_EQ(c.link_in[i][1], -1);
    }
    // A new record starts out the same.
    const CIRCUIT_DATA fresh;
    EXPECT_EQ(fresh.kind, c.kind);
    EXPECT_EQ(fresh.link_in, c.link_in);
    EXPECT_EQ(fresh.cell[100].col, -1);
}

class AllocateSlot : public ::testing::Test {
protected:
    // The slot and number the next element of kind would get.
    std::pair<int, std::string> next(ElementKind kind) {
        std::string number = "unchanged";
        const int slot = allocate_element_slot(c, kind, number, sink);
        return {slot, number};
    }

    CIRCUIT_DATA c;
    RecordingSink sink;
};

TEST_F(AllocateSlot, LowestFreeNumberPerKindReusesGaps) {
    const int and1 = place(c, KIND_AND, 0, 0, 0);
    place(c, KIND_AND, 0, 0, 1);
    const int and3 = place(c, KIND_AND, 0, 0, 2);
    EXPECT_EQ(c.elem_number[and3], 3);
    place(c, KIND_OR, 0, 0, 3);
    EXPECT_EQ(next(KIND_OR).second, "2");
    EXPECT_EQ(next(KIND_AND).second, "4");

    free_slot(c, 1);  // AND2
    EXPECT_EQ(next(KIND_AND), std::make_pair(1, std::string("2")));
    free_slot(c, and1);
    // The lowest slot and the lowest number, found independently.
    EXPECT_EQ(next(KIND_AND), std::make_pair(0, std::string("1")));
    // OR1 and AND1 coexist: numbers are counted within a kind.
    EXPECT_EQ(next(KIND_NOR).second, "1");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(AllocateSlot, NumberIsWorkedOutForVariablesToo) {
    // Variables keep number 0, so 1 is always free for them.
    place(c, KIND_X, 0, 0, 0);
    place(c, KIND_X, 0, 0, 1);
    EXPECT_EQ(next(KIND_X), std::make_pair(2, std::string("1")));
}

TEST_F(AllocateSlot, LowestFreeSlotBelowEarlierElements) {
    for (int zone = 0; zone < 5; ++zone) place(c, KIND_NOT, 0, 0, zone);
    free_slot(c, 2);
    EXPECT_EQ(next(KIND_OUT).first, 2);
    // A deleted element's number counts as free even though its kind stays.
    free_slot(c, 0);
    EXPECT_EQ(next(KIND_NOT), std::make_pair(0, std::string("1")));
}

TEST_F(AllocateSlot, FullRecordGivesMinusOneAndLeavesTheNumberText) {
    for (int i = 0; i < SLOT_COUNT; ++i) ASSERT_EQ(place(c, KIND_AND, i % 4, (i / 4) % 4, i % 5), i);
    for (const ElementKind kind : {KIND_AND, KIND_X, KIND_OUT}) {
        EXPECT_EQ(next(kind), std::make_pair(-1, std::string("unchanged")));
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST(CircuitLookups, FindElementAtCellMatchesAllThreeAndIgnoresDeleted) {
    CIRCUIT_DATA c;
    const int a = place(c, KIND_AND, 1, 2, 3);
    const int b = place(c, KIND_X, 2, 1, 3);
    EXPECT_EQ(find_element_at_cell(c, {1, 2, 3}), a);
    EXPECT_EQ(find_element_at_cell(c, {2, 1, 3}), b);
    EXPECT_EQ(find_element_at_cell(c, {1, 2, 4}), -1);
    EXPECT_EQ(find_element_at_cell(c, {2, 2, 3}), -1);
    EXPECT_EQ(find_element_at_cell(c, {1, 1, 3}), -1);
    free_slot(c, a);
    EXPECT_EQ(find_element_at_cell(c, {1, 2, 3}), -1);
    // The empty record's cells (col -1, row -1, zone 0) belong to no element.
    EXPECT_EQ(find_element_at_cell(c, {-1, -1, 0}), -1);
}

TEST(CircuitLookups, LinkSlots) {
    CIRCUIT_DATA c = typical_circuit();  // AND1 slot 0, X 1, Y 2, OUT1 3
    EXPECT_EQ(find_link_slot(c, 0), 0);
    EXPECT_EQ(find_link_slot(c, 3), 1);
    EXPECT_EQ(find_link_slot(c, 1), -1);
    EXPECT_EQ(find_free_link_slot(c), 2);

    // A freed slot is found again first and is no longer anyone's record,
    // even with a stale gate left in it.
    c.link_used[0] = false;
    EXPECT_EQ(find_free_link_slot(c), 0);
    EXPECT_EQ(find_link_slot(c, 0), -1);

    for (int s = 0; s < SLOT_COUNT; ++s) c.link_used[s] = true;
    EXPECT_EQ(find_free_link_slot(c), -1);
}

TEST(CircuitLookups, VariableValues) {
    CIRCUIT_DATA c;
    const int x1 = place(c, KIND_X, 0, 0, 0, 0);
    const int y = place(c, KIND_Y, 0, 0, 1, 1);
    const int x2 = place(c, KIND_X, 0, 0, 2, 0);
    const int gone = place(c, KIND_X, 0, 0, 3, 0);
    free_slot(c, gone);

    EXPECT_EQ(get_variable_value(c, KIND_Y), 1);
    EXPECT_EQ(get_variable_value(c, KIND_Z), 0);
    set_variable_value(c, KIND_X, 1);
    EXPECT_EQ(c.elem_value[x1], 1);
    EXPECT_EQ(c.elem_value[x2], 1);
    EXPECT_EQ(c.elem_value[gone], 0);
    EXPECT_EQ(c.elem_value[y], 1);
    set_variable_value(c, KIND_Y, 0);
    EXPECT_EQ(c.elem_value[x1], 1);
    EXPECT_EQ(get_variable_value(c, KIND_Y), 0);

    // The first element in use decides, and a deleted one is skipped.
    c.elem_value[x2] = 0;
    EXPECT_EQ(get_variable_value(c, KIND_X), 1);
    free_slot(c, x1);
    EXPECT_EQ(get_variable_value(c, KIND_X), 0);
}

TEST(CircuitLookups, MenuIndicesNameVariablesWXYZ) {
    EXPECT_EQ(add_menu_kind(7), KIND_W);
    EXPECT_EQ(add_menu_kind(8), KIND_X);
    EXPECT_EQ(add_menu_kind(9), KIND_Y);
    EXPECT_EQ(add_menu_kind(10), KIND_Z);
    for (const ElementKind kind : {KIND_NOT, KIND_AND, KIND_NOR, KIND_OUT})
        EXPECT_EQ(add_menu_kind(kind_code(kind)), kind);
    EXPECT_EQ(value_menu_kind(0), KIND_W);
    EXPECT_EQ(value_menu_kind(1), KIND_X);
    EXPECT_EQ(value_menu_kind(2), KIND_Y);
    EXPECT_EQ(value_menu_kind(3), KIND_Z);
    EXPECT_EQ(value_menu_kind(4), KIND_NONE);
    EXPECT_EQ(value_menu_kind(-1), KIND_NONE);
}

}  // namespace
}  // namespace logikon
