// Moving an element on the record.
#include <gtest/gtest.h>

#include "circuit/element_move.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// Each row works on a fresh copy of start, so no move affects the next row. Comparing the whole
// record at the end proves two things at once: a refused move changes nothing, and an accepted one
// changes only the cell and the position.
TEST(ElementMove, MovesOnlyToAFreePlaceOfTheGridKeepingEverythingElse) {
    const CIRCUIT_DATA start = typical_circuit();  // AND1 slot 0 at (1,1,0), X (0,0,0), Y (0,2,0), OUT1 (2,1,0)
    const WORLD_POINT new_pos{123, 456};
    struct Case {
        int slot;
        GRID_CELL cell;
        MoveResult result;
    };
    // Column 4, column -1, row 4 and zone 5 lie just past the edges of the grid. Slots 0 to 3 are
    // taken, so slot 4 is in range but holds no element, while -1 and SLOT_COUNT are no slots at
    // all.
    const Case cases[] = {
        {0, {3, 3, 2}, MoveResult::Moved},        {0, {1, 1, 1}, MoveResult::Moved},  // another zone of its own cell
        {0, {0, 0, 0}, MoveResult::Occupied},     {0, {2, 1, 0}, MoveResult::Occupied},
        {0, {1, 1, 0}, MoveResult::SamePlace},    {0, {4, 0, 0}, MoveResult::OutsideGrid},
        {0, {-1, 2, 0}, MoveResult::OutsideGrid}, {0, {2, 4, 0}, MoveResult::OutsideGrid},
        {0, {2, 2, 5}, MoveResult::OutsideGrid},  {4, {3, 3, 0}, MoveResult::NoElement},
        {-1, {3, 3, 0}, MoveResult::NoElement},   {SLOT_COUNT, {3, 3, 0}, MoveResult::NoElement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " to " << c.cell.col << "," << c.cell.row << "," << +c.cell.zone);
        CIRCUIT_DATA record = start;
        // The check has to come before the move: once the element has moved, the same cell would
        // count as its own place.
        EXPECT_EQ(check_move(record, c.slot, c.cell), c.result);
        EXPECT_EQ(move_element(record, c.slot, c.cell, new_pos), c.result);
        CIRCUIT_DATA expected = start;
        if (c.result == MoveResult::Moved) {
            expected.cell[c.slot] = c.cell;
            expected.pos[c.slot] = new_pos;
        }
        // Links name slots, so the wires follow; number and value stay.
        EXPECT_EQ(record, expected);
    }
}

TEST(ElementMove, PlaceOfADeletedElementIsFree) {
    CIRCUIT_DATA record = typical_circuit();
    // Only the flag is cleared, so the move must go by elem_used and not by the cell alone; with X
    // in use the same target is Occupied.
    record.elem_used[1] = false;  // X at (0,0,0), stale cell kept
    EXPECT_EQ(move_element(record, 0, {0, 0, 0}, {1, 2}), MoveResult::Moved);
}

TEST(ElementMove, LabelsNameGatesAndOutputsByNumberAndVariablesByLetter) {
    CIRCUIT_DATA record = typical_circuit();
    const int and2 = place(record, KIND_AND, 3, 3, 0);
    EXPECT_EQ(element_label(record, 0), "AND1");
    EXPECT_EQ(element_label(record, and2), "AND2");
    EXPECT_EQ(element_label(record, 1), "X");
    EXPECT_EQ(element_label(record, 3), "OUT1");
    EXPECT_EQ(element_label(record, -1), "");
}

}  // namespace
}  // namespace logikon
