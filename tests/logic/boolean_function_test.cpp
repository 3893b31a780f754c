#include "logic/boolean_function.h"

#include <gtest/gtest.h>

#include <vector>

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

TEST(BooleanFunction, RowsNumberTheVariablesPresentWithTheFirstMostSignificant) {
    // Over X Y Z, row 6 is X=1 Y=1 Z=0; over W Z, row 2 is W=1 Z=0.
    EXPECT_EQ(row_assignment(VAR_X | VAR_Y | VAR_Z, 6), VAR_X | VAR_Y);
    EXPECT_EQ(row_assignment(VAR_W | VAR_Z, 2), VAR_W);
    EXPECT_EQ(row_assignment(VAR_W | VAR_Z, 1), VAR_Z);
    EXPECT_EQ(row_assignment(0, 0), 0);
    for (int a = 0; a < 16; ++a) {
        EXPECT_EQ(row_assignment(ALL_VARS, a), a);
        EXPECT_EQ(assignment_row(ALL_VARS, static_cast<uint8_t>(a)), a);
    }
    EXPECT_EQ(assignment_row(VAR_X | VAR_Z, VAR_W | VAR_X | VAR_Y), 2);
    EXPECT_EQ(variable_letters(VAR_W | VAR_Y), "WY");
    EXPECT_EQ(variable_names(ALL_VARS), (std::vector<std::string>{"W", "X", "Y", "Z"}));
}

TEST(BooleanFunction, RowCountsAndValues) {
    const BooleanFunction none{0, 1, 0};
    EXPECT_EQ(none.row_count(), 1);
    EXPECT_EQ(none.all_rows(), 1);
    EXPECT_EQ(none.value(0), 1);
    const BooleanFunction f{VAR_X | VAR_Y | VAR_Z, 0b01001110, 0b00110000};
    EXPECT_EQ(f.all_rows(), 0xFF);
    EXPECT_EQ(f.off(), 0b10000001);
    EXPECT_EQ(f.value(4), -1);
    EXPECT_EQ(f.value(6), 1);
    EXPECT_EQ(f.value(7), 0);
    EXPECT_EQ((BooleanFunction{ALL_VARS, 0, 0}).all_rows(), 0xFFFF);
}

TEST(BooleanFunction, RestatedOverMoreVariablesIgnoresTheNewOnes) {
    // X'Y over X Y is row 1; over W X Y Z it is every row with X=0 Y=1.
    const BooleanFunction f{VAR_X | VAR_Y, 0b0010, 0b1000};
    const BooleanFunction g = restate_over(f, ALL_VARS);
    EXPECT_EQ(g.vars, ALL_VARS);
    for (int a = 0; a < 16; ++a) {
        const bool x = a & VAR_X, y = a & VAR_Y;
        EXPECT_EQ((g.on >> a) & 1, !x && y) << a;
        EXPECT_EQ((g.dont_care >> a) & 1, x && y) << a;
    }
    // Not a superset: unchanged.
    EXPECT_EQ(restate_over(f, VAR_X), f);
}

TEST(BooleanFunction, FromRowNumbers) {
    struct Case {
        uint8_t vars;
        std::vector<int> minterms, dont_cares;
        bool ok;
        uint16_t on, dc;
        const char* message;
    };
    const Case cases[] = {
        {VAR_X | VAR_Y | VAR_Z, {1, 2, 3, 6}, {4, 5}, true, 0b01001110, 0b00110000, ""},
        {VAR_X | VAR_Y | VAR_Z, {1, 1, 8}, {}, false, 0, 0, "minterm 8 is not a row of XYZ (0 to 7)"},
        {VAR_X, {}, {-1}, false, 0, 0, "don't-care -1 is not a row of X (0 to 1)"},
        {VAR_X | VAR_Y, {3}, {3}, false, 0, 0, "row 3 is both a minterm and a don't-care"},
        {0, {0}, {}, true, 1, 0, ""},
        {0, {1}, {}, false, 0, 0, "minterm 1 is not a row of a function of no variables (only 0)"},
    };
    for (const Case& c : cases) {
        BooleanFunction f;
        std::string message;
        ASSERT_EQ(function_from_rows(c.vars, c.minterms, c.dont_cares, f, message), c.ok) << message;
        EXPECT_EQ(message, c.message);
        if (c.ok) {
            EXPECT_EQ(f, (BooleanFunction{c.vars, c.on, c.dc}));
        }
    }
}

TEST(BooleanFunction, EquivalenceGivesTheFirstDifferingRowOverTheUnion) {
    const BooleanFunction x_over_x{VAR_X, 0b10, 0};
    const BooleanFunction x_over_xz{VAR_X | VAR_Z, 0b1100, 0};
    EXPECT_TRUE(compare_functions(x_over_x, x_over_xz).equivalent);

    // X against XZ' over X Z: they differ first at row 3 (X=1 Z=1).
    const BooleanFunction xz_not{VAR_X | VAR_Z, 0b0100, 0};
    const Equivalence e = compare_functions(x_over_x, xz_not);
    EXPECT_FALSE(e.equivalent);
    EXPECT_EQ(e.vars, VAR_X | VAR_Z);
    EXPECT_EQ(e.row, 3);
    EXPECT_EQ(e.left_value, 1);
    EXPECT_EQ(e.right_value, 0);

    // Y against X over X Y: row 1 (X=0 Y=1) is the first.
    const Equivalence yx = compare_functions({VAR_Y, 0b10, 0}, x_over_x);
    EXPECT_EQ(yx.vars, VAR_X | VAR_Y);
    EXPECT_EQ(yx.row, 1);
    EXPECT_EQ(yx.left_value, 1);
    EXPECT_EQ(yx.right_value, 0);

    // A don't-care on either side is never a difference.
    const BooleanFunction x_dc{VAR_X | VAR_Z, 0b0100, 0b1000};
    EXPECT_TRUE(compare_functions(x_dc, x_over_x).equivalent);
    EXPECT_TRUE(compare_functions(x_over_x, x_dc).equivalent);

    // Constants of no variables.
    EXPECT_TRUE(compare_functions({0, 1, 0}, {VAR_W, 0b11, 0}).equivalent);
    EXPECT_EQ(compare_functions({0, 0, 0}, {VAR_W, 0b10, 0}).row, 1);
}

// ---------------------------------------------------------------- circuits

TEST(CircuitFunction, EachOutputOverTheCircuitsVariablesInTableOrder) {
    // X and Y into AND1 into OUT1; Y into NOT1 into OUT2, and a W placed
    // but unused: the functions are over W X Y.
    CIRCUIT_DATA c = typical_circuit();
    const int y = 2;  // the typical circuit's Y slot
    ASSERT_EQ(c.kind[y], KIND_Y);
    const int w = place(c, KIND_W, 3, 3, 0);
    const int not1 = place(c, KIND_NOT, 3, 0, 0);
    const int out2 = place(c, KIND_OUT, 3, 1, 0);
    wire(c, y, not1, 0);
    wire(c, not1, out2, 0);
    ASSERT_GE(w, 0);

    RecordingSink sink;
    std::vector<OutputFunction> outs;
    ASSERT_TRUE(circuit_output_functions(c, sink, outs));
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].name, "OUT1");
    EXPECT_EQ(outs[1].name, "OUT2");
    EXPECT_EQ(outs[1].element, out2);
    const uint8_t wxy = VAR_W | VAR_X | VAR_Y;
    // W X Y rows: XY is rows 3 and 7; Y' rows 0, 2, 4, 6.
    EXPECT_EQ(outs[0].function, (BooleanFunction{wxy, 0b10001000, 0}));
    EXPECT_EQ(outs[1].function, (BooleanFunction{wxy, 0b01010101, 0}));
}

TEST(CircuitFunction, FailuresReportTheTablesOrTheSolversMessage) {
    RecordingSink sink;
    std::vector<OutputFunction> outs{{"stale", 0, {}}};
    CIRCUIT_DATA empty;
    EXPECT_FALSE(circuit_output_functions(empty, sink, outs));
    EXPECT_TRUE(outs.empty());
    ASSERT_EQ(sink.texts(), (std::vector<std::string>{"ΔΕΝ ΒΡΕΘΗΚΑΝ ΕΙΣΟΔΟΙ - ΕΞΟΔΟΙ"}));

    sink.clear();
    CIRCUIT_DATA c = typical_circuit();
    c.link_in[find_link_slot(c, 0)][1] = -1;  // AND1 loses its second input
    ASSERT_EQ(c.kind[0], KIND_AND);
    EXPECT_FALSE(circuit_output_functions(c, sink, outs));
    EXPECT_EQ(sink.texts(), (std::vector<std::string>{"ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1"}));
}

}  // namespace
}  // namespace logikon
