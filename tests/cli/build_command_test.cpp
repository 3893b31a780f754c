// logikon-cli build: what it writes computes the target, what it prints, and
// its refusals with their statuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "cli_fixture.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// Gives the tests a way to read a written file back and compare what its circuit computes, so they
// do not depend on how the gates are laid out.
class BuildCommand : public CliFolderTest {
protected:
    // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. After a
    // failed load it still returns, so callers check the size before indexing.
    std::vector<OutputFunction> functions_of(const std::string& path) {
        CIRCUIT_DATA c;
        MessageLog log;
        EXPECT_TRUE(load_circuit(path, c, log));
        std::vector<OutputFunction> outs;
        EXPECT_TRUE(circuit_output_functions(c, log, outs));
        return outs;
    }
    // Bit i of the mask is the value for row i, with X as the high bit: row 6 is X=1, Y=1, Z=0.
    static BooleanFunction over_xyz(uint16_t on) {
        BooleanFunction f;
        f.vars = VAR_X | VAR_Y | VAR_Z;
        f.on = on;
        return f;
    }
};

TEST_F(BuildCommand, WritesACircuitOfEveryOutputAndPrintsTheGatesTheDepthAndTheCover) {
    const std::string out = (dir / "nand.KYK").string();
    const CliResult r = run_captured({"build", "--gates", "nand", "--expr", "X'Z+YZ'", "--expr", "OUT3=XY", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("gates NAND="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OUT1  X'Z+YZ'  cover 1 of 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("OUT1 = ((X'Z)'(YZ')')'"), std::string::npos) << r.out;
    const std::vector<OutputFunction> outs = functions_of(out);
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].name, "OUT1");
    // X'Z covers rows 1 and 3, YZ' covers rows 2 and 6, which gives the mask 01001110. The unnamed
    // expression became OUT1, while the second kept its given name OUT3.
    EXPECT_TRUE(compare_functions(outs[0].function, over_xyz(0b01001110)).equivalent);
    EXPECT_EQ(outs[1].name, "OUT3");
    // --json: one object.
    const CliResult j = run_captured({"build", "--json", "--gates", "any", "--vars", "WXYZ", "--minterms",
                                      "1,2,4,7,8,11,13,14", (dir / "parity.KYK").string()});
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_EQ(j.out.front(), '{');
    // The minterms are the rows with an odd number of ones, so this is four-variable parity, which
    // three two-input XOR gates can compute.
    EXPECT_NE(j.out.find("\"total\": 3"), std::string::npos) << j.out;
}

TEST_F(BuildCommand, RebuildsACircuitAndConvertsItsStructure) {
    const std::string from = save_in_folder("typical.KYK", typical_circuit());  // XY into OUT1
    const std::string out = (dir / "nor.KYK").string();
    const CliResult r = run_captured({"build", "--gates", "nor", "--structural", "--from", from, out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("NOR=3"), std::string::npos) << r.out;  // NOR(NOR(X,X), NOR(Y,Y))
    const std::vector<OutputFunction> outs = functions_of(out);
    ASSERT_EQ(outs.size(), 1u);
    BooleanFunction xy;
    xy.vars = VAR_X | VAR_Y;
    // With two variables the mask has four rows, and X AND Y is 1 in row 3 alone.
    xy.on = 0b1000;
    EXPECT_TRUE(compare_functions(outs[0].function, xy).equivalent);
}

TEST_F(BuildCommand, RefusesWithItsStatuses) {
    const std::string out = (dir / "o.KYK").string();
    const std::string from = save_in_folder("typical.KYK", typical_circuit());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Each case gives the arguments, the status and a piece of the error text. In the first, "X+"
    // ends after two characters, so the missing operand is reported at column 3.
    const std::vector<Case> cases{
        {{"build", "--expr", "X+", out}, 2, "column 3"},
        {{"build", "--gates", "xor", "--expr", "X", out}, 2, "--gates"},
        {{"build", "--expr", "X"}, 2, "one output file"},
        {{"build", "--cover", "2", "--expr", "XY", out}, 2, "1 optimal cover"},
        {{"build", "--structural", "--expr", "XY", out}, 2, "--structural"},
        {{"build", "--from", from, from}, 2, "the input file"},
        {{"build", "--from", (dir / "missing.KYK").string(), out}, 2, "missing.KYK"},
    };
    for (const Case& c : cases) {
        const CliResult r = run_captured(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // One check after the loop is enough: nothing deletes the file between runs, so one written by
    // an earlier case would still be there.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(BuildCommand, ACircuitThatDoesNotFitIsNotWrittenAndTheNumbersAreTold) {
    // Forty outputs of one variable each: forty outputs in one column of eight places.
    std::vector<std::string> args{"build"};
    // Each round adds an option and its value as two separate arguments; the output path has to
    // follow after the loop.
    for (int k = 1; k <= 40; ++k) args.insert(args.end(), {"--expr", "OUT" + std::to_string(k) + "=X"});
    const std::string out = (dir / "big.KYK").string();
    args.push_back(out);
    const CliResult r = run_captured(args);
    // The command line itself is valid here, so the status is 1 and not the 2 of the refusals
    // above.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("40 elements in one level, 8 places in a column"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace logikon
