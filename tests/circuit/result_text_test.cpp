// The result box text: one line per gate and output in slot order.
#include <gtest/gtest.h>

#include "circuit/message_sink.h"
#include "circuit/result_text.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

TEST(ResultText, LinesInSlotOrderWithTheirSeparator) {
    CIRCUIT_DATA c;
    // OUT2 sits in a lower slot than OUT1 and is listed first.
    const int x = place(c, KIND_X, 0, 0, 0);
    const int y = place(c, KIND_Y, 0, 1, 0);
    const int out1 = place(c, KIND_OUT, 3, 0, 0);
    const int xor1 = place(c, KIND_XOR, 1, 0, 0);
    const int not1 = place(c, KIND_NOT, 1, 1, 0);
    const int out2 = place(c, KIND_OUT, 3, 1, 0);
    c.elem_used[out1] = false;
    const int out_again = place(c, KIND_OUT, 3, 2, 0);  // takes slot and number of the deleted one
    ASSERT_EQ(out_again, out1);
    wire(c, x, xor1, 0);
    wire(c, y, xor1, 1);
    wire(c, x, not1, 0);
    wire(c, xor1, out2, 0);
    wire(c, not1, out_again, 0);
    RecordingSink sink;
    bool failed = true;
    failed = solve_circuit(c, sink) == SolveStatus::stopped;
    ASSERT_FALSE(failed);

    EXPECT_EQ(result_text(c, false, "\r\n"), "OUT1   -> X'\r\nOUT2   -> XY'+X'Y\r\n");
    EXPECT_EQ(result_text(c, true, "\n"), "OUT1   -> X'\nXOR1   -> XY'+X'Y\nNOT1   -> X'\nOUT2   -> XY'+X'Y\n");
}

TEST(ResultText, UnreachedExpressionsAndEmptyLists) {
    CIRCUIT_DATA c = typical_circuit();
    c.link_in[0][1] = -1;  // AND1 loses input 2
    RecordingSink sink;
    bool failed = false;
    failed = solve_circuit(c, sink) == SolveStatus::stopped;
    ASSERT_TRUE(failed);
    // The lines still come, ending right after the arrow and its space.
    EXPECT_EQ(result_text(c, true, "\n"), "AND1   -> \nOUT1   -> \n");

    CIRCUIT_DATA no_outputs;
    place(no_outputs, KIND_X, 0, 0, 0);
    place(no_outputs, KIND_NAND, 1, 0, 0);
    EXPECT_EQ(result_text(no_outputs, false, "\n"), "");
    EXPECT_EQ(result_text(CIRCUIT_DATA{}, true, "\n"), "");
}

}  // namespace
}  // namespace logikon
