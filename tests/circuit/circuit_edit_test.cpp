// The editing rules on the record alone: what placing, deleting, linking and
// unlinking do to it and the result each reports.
#include "circuit/circuit_edit.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/circuit_builder.h"

namespace logikon {
namespace {

// X, Y, AND1, OUT1, NOT1 with X wired into AND1's first input.
struct Fixture {
    CIRCUIT_DATA c;
    int x, y, and1, out1, not1;
    Fixture() {
        x = place(c, KIND_X, 0, 0, 0);
        y = place(c, KIND_Y, 0, 2, 0);
        and1 = place(c, KIND_AND, 1, 1, 0);
        out1 = place(c, KIND_OUT, 2, 1, 0);
        not1 = place(c, KIND_NOT, 1, 3, 0);
        // This gives AND1 a link record and leaves its second input free, while OUT1 and NOT1
        // start without a record.
        wire(c, x, and1, 0);
    }
};

// The case table is built before any fixture exists, so it names elements symbolically and the
// test turns them into slots. NONE_ and FREE_ stand for an end with no element and for a slot not
// in use.
enum Who { X_, Y_, AND_, OUT_, NOT_, NONE_, FREE_ };

struct LinkCase {
    const char* name;
    bool remove;
    Who from;
    int from_port;
    Who to;
    int to_port;
    EditResult result;
    // Checked apart from result, so a call that reports a refusal but still alters the links
    // fails.
    bool record_changes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCase. Failures then print the case's name, not its raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkRules : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRules, ReportTheirResultAndChangeTheRecordOnlyWhenTheyDoSomething) {
    const LinkCase& k = GetParam();
    Fixture f;
    auto element = [&f](Who w) {
        switch (w) {
            case X_:
                return f.x;
            case Y_:
                return f.y;
            case AND_:
                return f.and1;
            case OUT_:
                return f.out1;
            case NOT_:
                return f.not1;
            case NONE_:
                return -1;
            case FREE_:
                // The fixture places only five elements, which leaves the last slot unused.
                return SLOT_COUNT - 1;
        }
        return -1;
    };
    const CIRCUIT_DATA before = f.c;
    const LinkEnds ends{element(k.from), k.from_port, element(k.to), k.to_port};
    const EditResult result = k.remove ? unlink_ports(f.c, ends) : link_ports(f.c, ends);
    EXPECT_EQ(result, k.result);
    // Only the link arrays are compared. Element values are left out, because unlinking may also
    // clear a gate's value.
    const bool changed =
        f.c.link_used != before.link_used || f.c.link_gate != before.link_gate || f.c.link_in != before.link_in;
    EXPECT_EQ(changed, k.record_changes);
}

// Each row starts from a fresh fixture in which X already feeds AND1's first input. That is why Y
// into PORT_IN1 is port_taken, while Y into PORT_IN2 links. The names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRules,
    ::testing::Values(
        LinkCase{"OutputToInput", false, Y_, PORT_OUT, AND_, PORT_IN2, EditResult::linked, true},
        LinkCase{"InputToOutput", false, OUT_, PORT_IN1, AND_, PORT_OUT, EditResult::linked, true},
        LinkCase{"OutputToOutput", false, X_, PORT_OUT, Y_, PORT_OUT, EditResult::wrong_link, false},
        LinkCase{"InputToInput", false, OUT_, PORT_IN1, AND_, PORT_IN2, EditResult::wrong_link, false},
        LinkCase{"OwnOutputToOwnInput", false, NOT_, PORT_OUT, NOT_, PORT_IN1, EditResult::wrong_link, false},
        LinkCase{"TakenInput", false, Y_, PORT_OUT, AND_, PORT_IN1, EditResult::port_taken, false},
        // A port the element does not have, as a caller might name it.
        LinkCase{"IntoAVariable", false, AND_, PORT_OUT, Y_, PORT_IN1, EditResult::wrong_link, false},
        LinkCase{"IntoTheSecondInputOfANot", false, Y_, PORT_OUT, NOT_, PORT_IN2, EditResult::wrong_link, false},
        LinkCase{"NoPortAtOneEnd", false, NONE_, 0, AND_, PORT_IN2, EditResult::unchanged, false},
        LinkCase{"AnEndNotInUse", false, FREE_, PORT_OUT, AND_, PORT_IN2, EditResult::unchanged, false},
        LinkCase{"UnlinkTheNamedWire", true, X_, PORT_OUT, AND_, PORT_IN1, EditResult::unlinked, true},
        LinkCase{"UnlinkTheWireBackwards", true, AND_, PORT_IN1, X_, PORT_OUT, EditResult::unlinked, true},
        LinkCase{"UnlinkAnotherSourcesWire", true, Y_, PORT_OUT, AND_, PORT_IN1, EditResult::unchanged, false},
        LinkCase{"UnlinkAFreeInput", true, X_, PORT_OUT, AND_, PORT_IN2, EditResult::unchanged, false},
        LinkCase{"UnlinkOutputToOutput", true, AND_, PORT_OUT, X_, PORT_OUT, EditResult::wrong_link, false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(LinkRules, TheLastInputUnlinkedFreesTheRecordAndClearsTheGatesValue) {
    Fixture f;
    // Set to 1 so that the 0 expected below can only come from the unlinking.
    f.c.elem_value[f.and1] = 1;
    // Looked up beforehand, because the gate no longer owns a record once its last wire is gone.
    const int s = find_link_slot(f.c, f.and1);
    ASSERT_EQ(unlink_ports(f.c, {f.x, PORT_OUT, f.and1, PORT_IN1}), EditResult::unlinked);
    EXPECT_FALSE(f.c.link_used[s]);
    EXPECT_EQ(f.c.link_gate[s], -1);
    EXPECT_EQ(f.c.elem_value[f.and1], 0);
}

TEST(LinkRules, AGateWithNoRecordWhenNoneIsFreeGetsNoLink) {
    Fixture f;
    // Every free record is handed to NOT1. OUT1 has none of its own, so linking into it would need
    // a new one.
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (f.c.link_used[s]) continue;
        f.c.link_used[s] = true;
        f.c.link_gate[s] = static_cast<int16_t>(f.not1);
    }
    const CIRCUIT_DATA before = f.c;
    EXPECT_EQ(link_ports(f.c, {f.x, PORT_OUT, f.out1, PORT_IN1}), EditResult::no_free_link_record);
    EXPECT_EQ(f.c.link_in, before.link_in);
}

TEST(PlaceRules, APlaceHoldsOneElementAndAFullRecordTakesNoMore) {
    Fixture f;
    const GRID_CELL taken = f.c.cell[f.and1];
    // The cell is refused even though the kind differs from the one standing there.
    EXPECT_EQ(place_element(f.c, KIND_OR, taken, {0, 0}, 0), EditResult::cell_taken);

    int slot = -1;
    ASSERT_EQ(place_element(f.c, KIND_AND, {3, 3, 2}, {100, 200}, 0, &slot), EditResult::placed);
    EXPECT_TRUE(f.c.elem_used[slot]);
    // The fixture already holds AND1, so the next AND is numbered 2.
    EXPECT_EQ(f.c.elem_number[slot], 2);
    EXPECT_EQ(f.c.pos[slot].x, 100);
    ASSERT_EQ(place_element(f.c, KIND_W, {3, 3, 3}, {0, 0}, 1, &slot), EditResult::placed);
    // A variable carries no number; its letter serves as its expression, and its value is the one
    // passed in.
    EXPECT_EQ(f.c.elem_number[slot], 0);
    EXPECT_EQ(f.c.expr[slot], "W");
    EXPECT_EQ(f.c.elem_value[slot], 1);

    // Only the in-use flags are set by hand, which is enough to leave no slot free. The cell asked
    // for next has not been used in this test, so the refusal is about memory, not the place.
    for (int i = 0; i < SLOT_COUNT; ++i) f.c.elem_used[i] = true;
    EXPECT_EQ(place_element(f.c, KIND_AND, {3, 2, 4}, {0, 0}, 0), EditResult::memory_full);
}

TEST(DeleteRules, AnElementGoesWithItsLinks) {
    Fixture f;
    // AND1 now has a wire on each side, so the deletion has to deal with both its own record and
    // the one it feeds.
    wire(f.c, f.and1, f.out1, 0);
    f.c.elem_value[f.out1] = 1;
    ASSERT_EQ(delete_element(f.c, f.and1), EditResult::deleted);
    EXPECT_FALSE(f.c.elem_used[f.and1]);
    EXPECT_EQ(find_link_slot(f.c, f.and1), -1);
    const int o = find_link_slot(f.c, f.out1);
    // OUT1 keeps its record with the input emptied to -1, unlike unlink_ports(), which frees the
    // record along with its last wire.
    ASSERT_GE(o, 0);
    EXPECT_EQ(f.c.link_in[o][0], -1);
    EXPECT_EQ(f.c.elem_value[f.out1], 0);
    // Deleting a slot no longer in use does nothing and says so.
    EXPECT_EQ(delete_element(f.c, f.and1), EditResult::unchanged);
}

}  // namespace
}  // namespace logikon
