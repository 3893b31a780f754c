// The kinds' table: every row complete and consistent with itself, so that a
// kind added with a row half filled fails here rather than in a window.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "circuit/expansion.h"
#include "circuit/kinds.h"

namespace logikon {
namespace {

TEST(KindsTable, EveryRowIsCompleteAndTheSlotsAreAPermutation) {
    std::set<int> palette_slots;
    std::set<int> menu_slots;
    std::set<std::string> names;
    for (const ElementKind kind : all_kinds()) {
        SCOPED_TRACE(kind_code(kind));
        const KindInfo& k = kind_info(kind);
        EXPECT_EQ(k.kind, kind);
        EXPECT_NE(std::string(k.name), "");
        EXPECT_NE(std::string(k.caption_key), "");
        EXPECT_NE(k.element_class, ElementClass::none);
        ASSERT_NE(k.ports, nullptr);
        EXPECT_EQ(k.ports().inputs, k.inputs);
        EXPECT_GE(k.inputs, 0);
        EXPECT_LE(k.inputs, MAX_INPUT_COUNT);
        EXPECT_GT(k.extent, 0);
        palette_slots.insert(k.palette_slot);
        menu_slots.insert(k.menu_slot);
        names.insert(k.name);
        const bool computes = k.element_class != ElementClass::variable;
        EXPECT_EQ(k.value != nullptr, computes);
        EXPECT_EQ(k.expression != nullptr, computes);
        EXPECT_EQ(k.expression_length != nullptr, computes);
        EXPECT_EQ(k.expansion != nullptr, computes);
        // A gate has an output and at least one input; an output one input
        // and no output; a variable an output alone.
        EXPECT_EQ(k.ports().has_out, k.has_output);
        EXPECT_EQ(k.has_output, k.element_class != ElementClass::output);
        EXPECT_EQ(k.inputs == 0, k.element_class == ElementClass::variable);
    }
    EXPECT_EQ(names.size(), std::size_t{KIND_COUNT});
    for (const std::set<int>* slots : {&palette_slots, &menu_slots}) {
        ASSERT_EQ(slots->size(), std::size_t{KIND_COUNT});
        EXPECT_EQ(*slots->begin(), 0);
        EXPECT_EQ(*slots->rbegin(), KIND_COUNT - 1);
    }
    for (int slot = 0; slot < KIND_COUNT; ++slot) {
        EXPECT_EQ(kind_info(kind_at_palette_slot(slot)).palette_slot, slot);
        EXPECT_EQ(kind_info(kind_at_menu_slot(slot)).menu_slot, slot);
    }
    EXPECT_EQ(kind_at_palette_slot(KIND_COUNT), ElementKind::none);
    EXPECT_EQ(kind_at_menu_slot(-1), ElementKind::none);
}

// Whether a sum of products over W X Y Z (bits as in ProductSet) is 1 for
// the assignment (W 8, X 4, Y 2, Z 1).
bool sum_holds(const ProductSet& products, unsigned assignment) {
    for (unsigned p = 0; p < 256; ++p) {
        if (!products[p]) continue;
        const unsigned plain = p & 0x0F;
        const unsigned complemented = p >> 4;
        if ((assignment & plain) == plain && (assignment & complemented) == 0) return true;
    }
    return false;
}

// Each computing kind's expansion, on the variables W, X, ... as its
// inputs, is its own value function: the multiplied-out form and its
// complement's agree with the value on every assignment.
TEST(KindsTable, EachKindsExpansionAgreesWithItsValue) {
    constexpr std::array<unsigned, 4> INPUT_BITS = {8, 4, 2, 1};  // W, X, Y, Z
    static_assert(MAX_INPUT_COUNT <= 4);
    for (const ElementKind kind : all_kinds()) {
        const KindInfo& k = kind_info(kind);
        if (k.expansion == nullptr) continue;
        SCOPED_TRACE(k.name);
        std::array<Expanded, MAX_INPUT_COUNT> inputs{};
        for (int j = 0; j < k.inputs; ++j) inputs[j] = expanded_variable(INPUT_BITS[j]);
        const Expanded e = k.expansion(inputs);
        for (unsigned assignment = 0; assignment < 16; ++assignment) {
            std::array<int16_t, MAX_INPUT_COUNT> values{};
            for (int j = 0; j < k.inputs; ++j) values[j] = (assignment & INPUT_BITS[j]) != 0 ? 1 : 0;
            const bool value = k.value(values) == 1;
            EXPECT_EQ(sum_holds(e.plain, assignment), value) << "assignment " << assignment;
            EXPECT_EQ(sum_holds(e.complement, assignment), !value) << "assignment " << assignment;
        }
    }
}

}  // namespace
}  // namespace logikon
