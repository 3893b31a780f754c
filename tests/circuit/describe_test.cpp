// The circuit as text: what each element's line says of its place, its
// inputs, what it feeds, and after a solve its expression and value.
#include <gtest/gtest.h>

#include "circuit/describe.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

TEST(Describe, EachLineSaysWhereAnElementIsWhatFeedsItAndWhatItFeeds) {
    CIRCUIT_DATA c = typical_circuit();
    const std::string unsolved = describe_circuit(c, false, "\n");
    RecordingSink sink;
    ASSERT_EQ(solve_circuit(c, sink), SolveStatus::solved);
    const std::string solved = describe_circuit(c, true, "\n");
    EXPECT_NE(solved.find("AND1, "), std::string::npos) << solved;
    EXPECT_NE(solved.find("είσοδοι από X και Y· έξοδος προς OUT1· έκφραση XY· τιμή 0\n"), std::string::npos) << solved;
    EXPECT_NE(solved.find("OUT1, "), std::string::npos);
    EXPECT_NE(solved.find("είσοδος από AND1· έκφραση XY· τιμή 0\n"), std::string::npos) << solved;
    EXPECT_EQ(unsolved.find("έκφραση"), std::string::npos) << unsolved;
    EXPECT_EQ(solved.rfind("ΚΥΚΛΩΜΑ: 4 στοιχεία, 3 συνδέσεις\n", 0), 0u) << solved;
    // The variables come first, in the order W X Y Z, then gates, then outputs.
    EXPECT_LT(solved.find("\nX, "), solved.find("\nY, "));
    EXPECT_LT(solved.find("\nY, "), solved.find("\nAND1, "));
    EXPECT_LT(solved.find("\nAND1, "), solved.find("\nOUT1, "));
}

TEST(Describe, PlacesInputsAndFeedsInEveryCase) {
    struct Case {
        GRID_CELL cell;
        const char* text;
    };
    for (const Case& k : {Case{{0, 0, 0}, "κελί γραμμή 1 στήλη 1, κέντρο"},
                          Case{{3, 2, 1}, "κελί γραμμή 3 στήλη 4, πάνω αριστερή γωνία"},
                          Case{{1, 3, 2}, "κελί γραμμή 4 στήλη 2, πάνω δεξιά γωνία"},
                          Case{{2, 0, 3}, "κελί γραμμή 1 στήλη 3, κάτω δεξιά γωνία"},
                          Case{{0, 1, 4}, "κελί γραμμή 2 στήλη 1, κάτω αριστερή γωνία"}}) {
        EXPECT_EQ(place_text(k.cell), k.text);
    }
    CIRCUIT_DATA c;
    reset_circuit(c);
    const int x = place(c, KIND_X, 0, 0, 0);
    const int gate = place(c, KIND_NAND, 1, 0, 0);
    const int inverter = place(c, KIND_NOT, 2, 0, 0);
    const int out = place(c, KIND_OUT, 3, 0, 0);
    EXPECT_EQ(inputs_text(c, gate), "είσοδοι ασύνδετες");
    EXPECT_EQ(inputs_text(c, inverter), "είσοδος ασύνδετη");
    EXPECT_EQ(feeds_text(c, x), "έξοδος ασύνδετη");
    EXPECT_EQ(inputs_text(c, x), "");
    EXPECT_EQ(feeds_text(c, out), "");
    wire(c, x, gate, 1);
    EXPECT_EQ(inputs_text(c, gate), "είσοδος 1 ασύνδετη, είσοδος 2 από X");
    wire(c, x, inverter, 0);
    wire(c, x, out, 0);
    EXPECT_EQ(feeds_text(c, x), "έξοδος προς NAND1, NOT1 και OUT1");
    EXPECT_EQ(inputs_text(c, out), "είσοδος από X");
    reset_circuit(c);
    EXPECT_EQ(describe_circuit(c, false, "\n"), "ΚΥΚΛΩΜΑ: κενό\n");
}

// After a solve that did not stop, a gate with nothing wired in and an
// output with nothing wired in are listed without a value: none reaches them.
TEST(Describe, AnElementTheVariablesDoNotReachHasNoValue) {
    CIRCUIT_DATA c = typical_circuit();
    const int idle = place(c, KIND_AND, 2, 2, 0);
    const int loose = place(c, KIND_OUT, 3, 3, 0);
    c.elem_value[idle] = 1;  // what a slot may hold from before
    RecordingSink sink;
    ASSERT_EQ(solve_circuit(c, sink), SolveStatus::solved);
    const std::string solved = describe_circuit(c, true, "\n");
    EXPECT_NE(solved.find("είσοδοι από X και Y· έξοδος προς OUT1· έκφραση XY· τιμή 0\n"), std::string::npos) << solved;
    for (int e : {idle, loose}) {
        const std::string line = element_description(c, e, true);
        EXPECT_EQ(line.find("τιμή"), std::string::npos) << line;
    }
    EXPECT_NE(element_description(c, idle, true).find("είσοδοι ασύνδετες· έξοδος ασύνδετη"), std::string::npos);
}

}  // namespace
}  // namespace logikon
