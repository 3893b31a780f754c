// The undo history of whole-record snapshots: what undo and redo hand back,
// the step limit and the saved-state marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/undo_history.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// A record that differs from every other n: n gates placed into the cells in order.
CIRCUIT_DATA record_number(int n) {
    CIRCUIT_DATA c;
    for (int i = 0; i < n; ++i) place(c, kind_from_code(kind_code(KIND_AND) + i % 6), (i / 5) % 4, (i / 20) % 4, i % 5);
    c.elem_value[100] = static_cast<int16_t>(n);  // stale contents of a free slot tell them apart too
    return c;
}

// Steps 1..count done on top of record 0: the present record ends as record count.
void do_steps(UndoHistory& history, CIRCUIT_DATA& present, int from, int count) {
    for (int n = from + 1; n <= from + count; ++n) {
        history.record("STEP " + std::to_string(n), present);
        present = record_number(n);
    }
}

TEST(UndoHistory, UndoAndRedoHandBackEveryRecordInTurnWithItsName) {
    UndoHistory history;
    CIRCUIT_DATA present = record_number(0);
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.undo(present));
    EXPECT_EQ(present, record_number(0));
    EXPECT_EQ(history.undo_name(), "");
    do_steps(history, present, 0, 5);

    for (int n = 5; n >= 1; --n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(history.undo_name(), "STEP " + std::to_string(n));
        ASSERT_TRUE(history.undo(present));
        EXPECT_EQ(present, record_number(n - 1));
        EXPECT_EQ(history.redo_name(), "STEP " + std::to_string(n));
    }
    EXPECT_FALSE(history.can_undo());
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(history.redo(present));
        EXPECT_EQ(present, record_number(n));
    }
    EXPECT_FALSE(history.can_redo());
    EXPECT_FALSE(history.redo(present));
    EXPECT_EQ(present, record_number(5));
}

TEST(UndoHistory, WhatChangedWithoutAStepIsKeptForRedo) {
    // Solving writes the gates' values into the record: redo brings back the
    // record as it stood when undo was pressed, not as the step left it.
    UndoHistory history;
    CIRCUIT_DATA present = record_number(0);
    do_steps(history, present, 0, 1);
    present.elem_value[0] = 1;
    const CIRCUIT_DATA solved = present;
    history.undo(present);
    history.redo(present);
    EXPECT_EQ(present, solved);
}

TEST(UndoHistory, ANewStepDropsWhatCouldBeRedone) {
    UndoHistory history;
    CIRCUIT_DATA present = record_number(0);
    do_steps(history, present, 0, 3);
    history.undo(present);
    history.undo(present);
    history.record("OTHER", present);
    present = record_number(9);
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(history.undo_count(), 2u);
    history.undo(present);
    EXPECT_EQ(present, record_number(1));
}

TEST(UndoHistory, KeepsTheLimitOfStepsAndDropsTheOldest) {
    struct Case {
        std::size_t limit;
        int steps;
    };
    for (const Case& c : {Case{UNDO_STEP_LIMIT, 1200}, Case{3, 5}, Case{1, 2}, Case{0, 2}}) {
        SCOPED_TRACE(c.limit);
        UndoHistory history(c.limit);
        CIRCUIT_DATA present = record_number(0);
        do_steps(history, present, 0, c.steps);
        const int kept = static_cast<int>(std::max<std::size_t>(c.limit, 1));
        ASSERT_EQ(history.undo_count(), static_cast<std::size_t>(kept));
        while (history.undo(present)) {
        }
        EXPECT_EQ(present, record_number(c.steps - kept));
        while (history.redo(present)) {
        }
        EXPECT_EQ(present, record_number(c.steps));
    }
    EXPECT_GE(UNDO_STEP_LIMIT, 1000u);
}

TEST(UndoHistory, SavedStateIsReachedOnlyAtThePlaceItWasSaved) {
    // Each case: actions (s step, u undo, r redo, S save, C clear), then
    // whether the present state is the saved one after each action.
    struct Case {
        const char* actions;
        const char* at_saved;
    };
    const Case cases[] = {
        {"suur", "01n0"},   // back to the opened state; no undo past it ('n': refused)
        {"sSur", "01 01"},  // saved after a step: undoing it leaves the saved state, redo returns
        {"ssuSuurr", "0001 0n10"}, {"ssuus", "0001 0"},  // undone to the start, then a new step
        {"sSus", "010 0"},  // same count of steps as when saved, but the saved state was dropped
        {"sSusur", "010 000"},     {"sssC", "000 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        UndoHistory history;
        CIRCUIT_DATA present;
        int n = 0;
        std::string seen;
        for (const char* a = c.actions; *a != 0; ++a) {
            bool ok = true;
            switch (*a) {
                case 's':
                    history.record("S", present);
                    present = record_number(++n);
                    break;
                case 'u':
                    ok = history.undo(present);
                    break;
                case 'r':
                    ok = history.redo(present);
                    break;
                case 'S':
                    history.mark_saved();
                    break;
                case 'C':
                    history.clear();
                    break;
            }
            seen += !ok ? 'n' : history.at_saved_state() ? '1' : '0';
        }
        std::string expected;
        for (const char* e = c.at_saved; *e != 0; ++e) {
            if (*e != ' ') expected += *e;
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST(UndoHistory, SavedStateDroppedByTheLimitIsNotReachedAgain) {
    UndoHistory history(2);
    CIRCUIT_DATA present = record_number(0);
    do_steps(history, present, 0, 3);
    while (history.undo(present)) {
    }
    EXPECT_EQ(present, record_number(1));
    EXPECT_FALSE(history.at_saved_state());
}

}  // namespace
}  // namespace logikon
