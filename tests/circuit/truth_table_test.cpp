/*
 * Checks how a circuit becomes a truth table: which columns it gets and in what order, what the
 * rows hold, when a table is refused, and that the input record is left as it was. Three
 * parameterised suites each pair a case struct with an empty fixture; a case carries a function
 * that builds its circuit plus the expected result. The row and refusal tests hand
 * compute_truth_table a circuit, a failure flag, a message sink, a table to fill and sometimes a
 * hook, then assert on the flag and the sink as well as on the table. Plain TESTs cover what does
 * not fit a case list, such as slot choice, hook calls, seventy outputs and very long expressions.
 */
#include "circuit/truth_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<std::vector<int>>;

// ---------------------------------------------------------------- columns

struct ColumnCase {
    const char* name;
    // A plain function pointer, so a lambda given here must not capture. The circuit is built when
    // the test body calls it, not when the case list is set up.
    CIRCUIT_DATA (*build)();
    // Expected headings from left to right; they are compared as vectors, so the order counts as
    // much as the content.
    Strings vars;
    Strings outs;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ColumnCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds nothing to TestWithParam, but TEST_P and the instantiation below need a class name of their
// own to meet on.
class CollectColumns : public ::testing::TestWithParam<ColumnCase> {};

// Names are compared exactly, while the slot vectors are checked here for length alone: they must
// run parallel to the names, one slot per heading. Which slot is picked is the concern of
// CollectColumnsSlots.
TEST_P(CollectColumns, OrdersVariablesWXYZThenOutputsByNumber) {
    const ColumnCase& param = GetParam();
    const TruthTableColumns columns = collect_columns(param.build());
    EXPECT_EQ(columns.var_names, param.vars);
    EXPECT_EQ(columns.out_labels, param.outs);
    EXPECT_EQ(columns.var_elems.size(), columns.var_names.size());
    EXPECT_EQ(columns.out_elems.size(), columns.out_labels.size());
}

// The lambda at the end makes the case name the suffix of the test name. GoogleTest requires these
// suffixes to be unique within the suite and free of spaces and punctuation, hence the
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CollectColumns,
                         ::testing::Values(ColumnCase{"x_not_out", x_not_out, {"X"}, {"OUT1"}},
                                           ColumnCase{"two_x_one_column",
                                                      [] {
                                                          // The second X drives nothing, yet it is still the
                                                          // same variable: two elements of one kind must share
                                                          // a single heading.
                                                          CircuitSketch s;
                                                          const int a = s.add(KIND_X);
                                                          s.add(KIND_X);
                                                          s.out_of(a);
                                                          return s.c;
                                                      },
                                                      {"X"},
                                                      {"OUT1"}},
                                           ColumnCase{"z_then_w",
                                                      [] {
                                                          // Z is added before W, so an order taken from the
                                                          // slots would give Z, W. The expected W, Z shows
                                                          // that the letter decides. W is also unconnected and
                                                          // still gets its column.
                                                          CircuitSketch s;
                                                          const int z = s.add(KIND_Z);
                                                          s.add(KIND_W);
                                                          s.out_of(z);
                                                          return s.c;
                                                      },
                                                      {"W", "Z"},
                                                      {"OUT1"}},
                                           ColumnCase{"all_four_scrambled_among_outputs",
                                                      [] {
                                                          // Variables and outputs are interleaved, and both
                                                          // outputs hang on Y. The headings must come out
                                                          // sorted within each group, whatever lies between
                                                          // the elements in the record.
                                                          CircuitSketch s;
                                                          const int y = s.add(KIND_Y);
                                                          s.out_of(y);
                                                          s.add(KIND_Z);
                                                          s.out_of(y);
                                                          s.add(KIND_X);
                                                          s.add(KIND_W);
                                                          return s.c;
                                                      },
                                                      {"W", "X", "Y", "Z"},
                                                      {"OUT1", "OUT2"}},
                                           ColumnCase{"outputs_5_2_9",
                                                      [] {
                                                          CircuitSketch s;
                                                          const int x = s.add(KIND_X);
                                                          // out_of returns the slot of the new output, which
                                                          // is used here to overwrite its number. The numbers
                                                          // arrive as 5, 2, 9 and the headings must read OUT2,
                                                          // OUT5, OUT9, so sorting goes by number and not by
                                                          // slot.
                                                          for (int16_t number : {5, 2, 9})
                                                              s.c.elem_number[s.out_of(x)] = number;
                                                          return s.c;
                                                      },
                                                      {"X"},
                                                      {"OUT2", "OUT5", "OUT9"}},
                                           ColumnCase{"deleted_elements_ignored",
                                                      [] {
                                                          CircuitSketch s;
                                                          const int x = s.add(KIND_X);
                                                          const int w = s.add(KIND_W);
                                                          s.out_of(x);
                                                          const int gone = s.out_of(x);
                                                          // Deleting clears elem_used and leaves the kind in
                                                          // place, so a search that looked at the kind alone
                                                          // would still report W and OUT2.
                                                          s.c.elem_used[w] = false;
                                                          s.c.elem_used[gone] = false;
                                                          return s.c;
                                                      },
                                                      {"X"},
                                                      {"OUT1"}},
                                           ColumnCase{"gates_are_not_columns",
                                                      [] {
                                                          CircuitSketch s;
                                                          const int x = s.add(KIND_X);
                                                          const int y = s.add(KIND_Y);
                                                          // The AND feeds no output, so the output list is
                                                          // empty. Collecting columns accepts that;
                                                          // compute_truth_table refuses the same shape in the
                                                          // variables_only case.
                                                          s.gate(KIND_AND, x, y);
                                                          return s.c;
                                                      },
                                                      {"X", "Y"},
                                                      {}}),
                         [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

// A variable with several elements is represented by one slot, and the later X must win over the
// earlier one. Outputs keep their own slots but follow their numbers: out9 is created first and
// still comes second, after out2.
TEST(CollectColumnsSlots, KeepsTheHighestSlotOfAVariableAndTheOutputsSlots) {
    CircuitSketch s;
    const int low = s.add(KIND_X);
    const int out9 = s.out_of(low);
    const int high = s.add(KIND_X);
    const int out2 = s.out_of(high);
    s.c.elem_number[out9] = 9;
    s.c.elem_number[out2] = 2;
    const TruthTableColumns columns = collect_columns(s.c);
    EXPECT_EQ(columns.var_elems, std::vector<int>{high});
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro argument at the comma.
    EXPECT_EQ(columns.out_elems, (std::vector<int>{out2, out9}));
}

// ---------------------------------------------------------------- rows

struct RowCase {
    const char* name;
    // Captureless for the same reason as in ColumnCase.
    CIRCUIT_DATA (*build)();
    Strings vars;
    Strings outs;
    // One inner vector per row, with the variable values first and the output values after them,
    // in heading order. For X AND Y the last row is {1, 1, 1}.
    Rows rows;
};
// Same role as the overload for ColumnCase; overloads are chosen by the case type.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class TruthTableRows : public ::testing::TestWithParam<RowCase> {};

// Success means more than a true result: no message may have been shown and the failure flag must
// still be false. The call is under ASSERT because the table has no meaning to compare once it has
// failed.
TEST_P(TruthTableRows, TabulatesEveryCombinationMostSignificantFirst) {
    const RowCase& param = GetParam();
    RecordingSink sink;
    bool solver_failed = false;
    TruthTable table;
    ASSERT_TRUE(compute_truth_table(param.build(), solver_failed, sink, table));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(solver_failed);
    EXPECT_EQ(table.columns.var_names, param.vars);
    EXPECT_EQ(table.columns.out_labels, param.outs);
    EXPECT_EQ(table.rows, param.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruthTableRows,
    ::testing::Values(
        RowCase{"x_not_out", x_not_out, {"X"}, {"OUT1"}, {{0, 1}, {1, 0}}},
        RowCase{"both_x_elements_take_the_row_value",
                [] {
                    // Each X feeds an output of its own, the first X starts at 1.
                    CircuitSketch s;
                    // Both X elements start at 1 while row 0 expects 0 on both outputs. Setting
                    // just the one slot that stands for X in the columns would leave the other at
                    // 1 and give a row of {0, 1, 0} or {0, 0, 1}.
                    const int first = s.add(KIND_X, 1);
                    const int second = s.add(KIND_X, 1);
                    s.out_of(first);
                    s.out_of(second);
                    return s.c;
                },
                {"X"},
                {"OUT1", "OUT2"},
                {{0, 0, 0}, {1, 1, 1}}},
        RowCase{"w_is_the_high_bit",
                [] {
                    CircuitSketch s;
                    const int z = s.add(KIND_Z);
                    const int w = s.add(KIND_W);
                    // W drives OUT1 and Z drives OUT2, so the outputs repeat the inputs. Row 1 is
                    // W=0, Z=1 and must read {0, 1, 0, 1}; if Z were the high bit, rows 1 and 2
                    // would change places.
                    s.out_of(w);
                    s.out_of(z);
                    return s.c;
                },
                {"W", "Z"},
                {"OUT1", "OUT2"},
                {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 1}}},
        RowCase{"typical_and", typical_circuit, {"X", "Y"}, {"OUT1"}, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}}},
        RowCase{"four_variables",
                [] {
                    // OUT1 = (W AND X) XOR (Y OR Z).
                    CircuitSketch s;
                    // The variables are added as Y, W, Z, X on purpose out of heading order, so
                    // row bits assigned by slot would show up as wrong values.
                    const int y = s.add(KIND_Y);
                    const int w = s.add(KIND_W);
                    const int z = s.add(KIND_Z);
                    const int x = s.add(KIND_X);
                    const int and1 = s.gate(KIND_AND, w, x);
                    const int or1 = s.gate(KIND_OR, y, z);
                    s.out_of(s.gate(KIND_XOR, and1, or1));
                    return s.c;
                },
                {"W", "X", "Y", "Z"},
                {"OUT1"},
                [] {
                    // The expected rows are computed by a lambda called on the spot, since sixteen
                    // rows by hand are easy to get wrong.
                    Rows rows;
                    for (int r = 0; r < 16; ++r) {
                        // Bit 3 of r is W and bit 0 is Z. For r = 13, binary 1101, W=1, X=1, Y=0,
                        // Z=1 and the output is 1 XOR 1 = 0; for r = 12 Z drops to 0 and the
                        // output is 1.
                        const int w = (r >> 3) & 1, x = (r >> 2) & 1, y = (r >> 1) & 1, z = r & 1;
                        rows.push_back({w, x, y, z, (w & x) ^ (y | z)});
                    }
                    return rows;
                }()}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Three variables give 2 x 2 x 2 = 8 rows, and the hook must run that many times, although Y and Z
// do not influence the output. The hook also looks at the table itself, which must stay empty
// during the run so that a caller never sees a half-filled one.
TEST(TruthTable, RunsTheRowHookOncePerRowBeforeItsSolve) {
    CircuitSketch s;
    s.add(KIND_Z);
    s.add(KIND_Y);
    const int x = s.add(KIND_X);
    s.out_of(x);
    RecordingSink sink;
    bool solver_failed = false;
    TruthTable table;
    int calls = 0;
    ASSERT_TRUE(compute_truth_table(s.c, solver_failed, sink, table, [&] {
        // The size is cast to int to match the signed 0; comparing signed with unsigned inside
        // EXPECT_EQ draws a compiler warning.
        EXPECT_EQ(static_cast<int>(table.rows.size()), 0) << "the table is filled only at the end";
        ++calls;
    }));
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(table.rows.size(), 8u);
}

// Seventy outputs alternate between X and its inverse, so a column that is dropped, repeated or
// moved by one place shows up as a wrong value and not just as a wrong count.
TEST(TruthTable, EveryOutputGetsItsColumnBeyondFiftyOne) {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int not1 = s.gate(KIND_NOT, x);
    Strings labels;
    for (int i = 1; i <= 70; ++i) {
        // Even outputs copy X and odd ones invert it. The labels are collected in the same loop
        // and rely on out_of numbering the outputs from 1 upwards.
        s.out_of(i % 2 == 0 ? x : not1);
        labels.push_back("OUT" + std::to_string(i));
    }
    RecordingSink sink;
    bool solver_failed = false;
    TruthTable table;
    ASSERT_TRUE(compute_truth_table(s.c, solver_failed, sink, table));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(table.columns.out_labels, labels);
    ASSERT_EQ(table.rows.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        // One variable plus seventy outputs makes 71 values. Stopping here on a mismatch keeps the
        // inner loop from reading past the end of the row.
        ASSERT_EQ(table.rows[r].size(), 71u);
        // X sits at index 0, so index o is exactly OUT number o. In row 1 X is 1, hence OUT1 is 0
        // and OUT2 is 1.
        for (int o = 1; o <= 70; ++o) EXPECT_EQ(table.rows[r][o], o % 2 == 0 ? r : 1 - r) << "OUT" << o;
    }
}

TEST(TruthTable, ValuesOfACircuitWhoseExpressionsPassTheCap) {
    // Each XOR of the chain doubles the expression: the solve command gives
    // up on this circuit, the table does not.
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    int last = s.gate(KIND_XOR, x, y);
    // Eighteen further XOR gates follow the first one, each taking the previous result and either
    // X or Y: Y for i = 0, 3, 6 and so on, X otherwise.
    for (int i = 0; i < 18; ++i) last = s.gate(KIND_XOR, last, i % 3 == 0 ? y : x);
    s.out_of(last);

    RecordingSink solve_sink;
    bool failed = false;
    // The solve works on a copy, so the table below starts from the circuit as it was built.
    CIRCUIT_DATA solved = s.c;
    failed = solve_circuit(solved, solve_sink) == SolveStatus::stopped;
    // A precondition of the test: if the ordinary solve got through, the table would prove nothing
    // about circuits beyond the cap. Should the cap be raised, the chain has to grow with it.
    ASSERT_TRUE(failed) << "the chain must be long enough to pass the expression cap";

    RecordingSink sink;
    bool solver_failed = false;
    TruthTable table;
    ASSERT_TRUE(compute_truth_table(s.c, solver_failed, sink, table));
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(table.rows.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        // With two variables X is the high bit of the row number and Y the low one, so row 2 is
        // X=1, Y=0.
        const int xv = (r >> 1) & 1;
        const int yv = r & 1;
        int v = xv ^ yv;
        // Repeats the gate chain on plain bits with the same choice of operand. Y is applied 6
        // times and X 12 times, both even, so they cancel and v ends as X XOR Y: 0, 1, 1, 0 over
        // the four rows. The operand rule here must change together with the one that builds the
        // chain.
        for (int i = 0; i < 18; ++i) v ^= i % 3 == 0 ? yv : xv;
        EXPECT_EQ(table.rows[r], (std::vector<int>{xv, yv, v})) << "row " << r;
    }
}

// ---------------------------------------------------------------- no table

struct NoTableCase {
    const char* name;
    CIRCUIT_DATA (*build)();
    // The full text expected in the sink, compared for equality; some cases append the element
    // heading to a common prefix.
    std::string message;
};
void PrintTo(const NoTableCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes circuits that must yield no table, whether the columns are missing or the solve finds a
// problem.
class TruthTableRefused : public ::testing::TestWithParam<NoTableCase> {};

// A refusal has a fixed shape: a false result, exactly one warning with an OK button, an empty
// table, and a failure flag that stays false because the fault lies in the circuit.
TEST_P(TruthTableRefused, ShowsOneMessageAndNoTable) {
    const NoTableCase& param = GetParam();
    RecordingSink sink;
    bool solver_failed = false;
    TruthTable table;
    // A leftover row is planted so that the later emptiness check proves the table was cleared and
    // not merely left untouched.
    table.rows = {{1}};
    int hook_calls = 0;
    EXPECT_FALSE(compute_truth_table(param.build(), solver_failed, sink, table, [&] { ++hook_calls; }));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, param.message);
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_FALSE(solver_failed);
    // The bound leaves room for both kinds of refusal: one made before the first row, with no hook
    // call, and one made by the first solve, after a single call.
    EXPECT_LE(hook_calls, 1) << "a failing solve stops at the first row";
}

INSTANTIATE_TEST_SUITE_P(Cases, TruthTableRefused,
                         ::testing::Values(NoTableCase{"empty", [] { return CIRCUIT_DATA{}; }, MSG_NO_INPUTS_OUTPUTS},
                                           NoTableCase{"outputs_only",
                                                       [] {
                                                           CircuitSketch s;
                                                           // An output without a wire would also be a
                                                           // connection problem, but the expected text is about
                                                           // missing inputs and outputs, so that check has to
                                                           // come first.
                                                           s.add(KIND_OUT);
                                                           return s.c;
                                                       },
                                                       MSG_NO_INPUTS_OUTPUTS},
                                           NoTableCase{"variables_only",
                                                       [] {
                                                           CircuitSketch s;
                                                           const int x = s.add(KIND_X);
                                                           const int y = s.add(KIND_Y);
                                                           // Inputs and a gate are there but no output, which
                                                           // is refused with the same message as an empty
                                                           // circuit.
                                                           s.gate(KIND_AND, x, y);
                                                           return s.c;
                                                       },
                                                       MSG_NO_INPUTS_OUTPUTS},
                                           NoTableCase{"only_variable_deleted",
                                                       [] {
                                                           CIRCUIT_DATA c = typical_circuit();
                                                           for (int i = 0; i < SLOT_COUNT; ++i) {
                                                               // Matches by class and not by letter, so it removes
                                                               // both X and Y. Kinds and links keep their contents,
                                                               // and the refusal must name the missing inputs, not
                                                               // a gate that has lost its sources.
                                                               if (element_class(c.kind[i]) == CLASS_VARIABLE)
                                                                   c.elem_used[i] = false;
                                                           }
                                                           return c;
                                                       },
                                                       MSG_NO_INPUTS_OUTPUTS},
                                           NoTableCase{"unconnected_input",
                                                       [] {
                                                           CircuitSketch s;
                                                           const int x = s.add(KIND_X);
                                                           // The AND gets one source and its second input stays
                                                           // open. The message must point at AND1, where the
                                                           // gap is, and not at the output behind it.
                                                           s.out_of(s.gate(KIND_AND, x));
                                                           return s.c;
                                                       },
                                                       std::string(MSG_PROBLEM_AT) + "AND1"},
                                           NoTableCase{"output_heading_no_link",
                                                       [] {
                                                           CircuitSketch s;
                                                           s.out_of(s.add(KIND_X));
                                                           // OUT1 is wired properly and OUT2 is not. One sound
                                                           // output is not enough: the whole table is refused
                                                           // and the message names OUT2.
                                                           s.add(KIND_OUT);
                                                           return s.c;
                                                       },
                                                       std::string(MSG_PROBLEM_AT) + "OUT2"},
                                           // Wired, solved to 1, then unwired:
                                           // its stale value is no column.
                                           NoTableCase{"output_unwired_after_a_solve",
                                                       [] {
                                                           CIRCUIT_DATA c = typical_circuit();
                                                           const int out = 3;
                                                           // The link record has a slot of its own, separate
                                                           // from the element slot, so it has to be looked up
                                                           // from the output it feeds before it can be cleared.
                                                           const int s = find_link_slot(c, out);
                                                           c.elem_value[out] = 1;
                                                           c.link_used[s] = false;
                                                           c.link_gate[s] = c.link_in[s][0] = -1;
                                                           return c;
                                                       },
                                                       std::string(MSG_PROBLEM_AT) + "OUT1"},
                                           NoTableCase{"feedback_loop",
                                                       [] {
                                                           CircuitSketch s;
                                                           const int x = s.add(KIND_X);
                                                           // The AND is added without inputs because one of
                                                           // them, the OR, does not exist yet. The wires added
                                                           // afterwards close the ring: AND1 feeds OR1 and OR1
                                                           // feeds AND1, so neither can be computed first.
                                                           const int and1 = s.add(KIND_AND);
                                                           const int or1 = s.gate(KIND_OR, and1, x);
                                                           wire(s.c, x, and1, 0);
                                                           wire(s.c, or1, and1, 1);
                                                           s.out_of(or1);
                                                           return s.c;
                                                       },
                                                       MSG_NOT_COMBINATIONAL}),
                         [](const ::testing::TestParamInfo<NoTableCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- the user's record

void expect_same_record(const CIRCUIT_DATA& a, const CIRCUIT_DATA& b) {
    // Elements and links share the same slot range, so one loop covers both. The checks are
    // EXPECTs and print the slot, which reports each difference instead of stopping at the first.
    // A field that is not listed here is not compared.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        EXPECT_EQ(a.elem_used[i], b.elem_used[i]) << i;
        EXPECT_EQ(a.kind[i], b.kind[i]) << i;
        EXPECT_EQ(a.elem_number[i], b.elem_number[i]) << i;
        EXPECT_EQ(a.elem_value[i], b.elem_value[i]) << i;
        EXPECT_EQ(a.expr[i], b.expr[i]) << i;
        EXPECT_EQ(a.pos[i].x, b.pos[i].x) << i;
        EXPECT_EQ(a.pos[i].y, b.pos[i].y) << i;
        EXPECT_EQ(a.cell[i].col, b.cell[i].col) << i;
        EXPECT_EQ(a.cell[i].row, b.cell[i].row) << i;
        EXPECT_EQ(a.cell[i].zone, b.cell[i].zone) << i;
        EXPECT_EQ(a.link_used[i], b.link_used[i]) << i;
        EXPECT_EQ(a.link_gate[i], b.link_gate[i]) << i;
        EXPECT_EQ(a.link_in[i][0], b.link_in[i][0]) << i;
        EXPECT_EQ(a.link_in[i][1], b.link_in[i][1]) << i;
    }
}

TEST(TruthTable, LeavesTheUsersSolvedCircuitAsItWas) {
    CIRCUIT_DATA user = typical_circuit();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (user.elem_used[i] && element_class(user.kind[i]) == CLASS_VARIABLE) {
            // The variable is addressed by its kind, not by its slot. X and Y both become 1 before
            // the solve, so the record is in use and not fresh.
            set_variable_value(user, user.kind[i], 1);
        }
    }
    RecordingSink sink;
    bool solver_failed = false;
    solver_failed = solve_circuit(user, sink) == SolveStatus::stopped;
    ASSERT_FALSE(solver_failed);
    // The snapshot is taken after the solve, so the comparison covers what the table run does and
    // not what the solve itself wrote.
    const CIRCUIT_DATA before = user;

    TruthTable table;
    ASSERT_TRUE(compute_truth_table(user, solver_failed, sink, table));
    expect_same_record(user, before);
}

}  // namespace
}  // namespace logikon
