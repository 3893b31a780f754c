// logikon-cli describe: the window's description of the circuit, on files
// the tests write.
#include <gtest/gtest.h>

#include <string>

#include "circuit/describe.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "cli_fixture.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

using DescribeCommand = CliFolderTest;

TEST_F(DescribeCommand, PrintsTheSolvedCircuitAsTheWindowDescribesIt) {
    CIRCUIT_DATA c = typical_circuit();
    const std::string path = save_in_folder("typical.KYK", c);
    RecordingSink sink;
    // The file was written before this call, so nothing solved here can reach it and the command
    // has to solve the circuit itself. Solving c fills in what describe_circuit needs for the
    // comparison.
    ASSERT_EQ(solve_circuit(c, sink), SolveStatus::solved);
    const CliResult r = run_captured({"describe", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, describe_circuit(c, true, "\n"));
    EXPECT_EQ(r.err, "");
}

TEST_F(DescribeCommand, ARefusedCircuitIsDescribedWithoutExpressionsAndFails) {
    CIRCUIT_DATA c = typical_circuit();
    c.link_in[0][1] = -1;  // AND1 loses Y
    const std::string path = save_in_folder("unwired.KYK", c);
    const CliResult r = run_captured({"describe", path});
    EXPECT_EQ(r.status, 1);
    // The second index of link_in counts from zero, so clearing [0][1] shows up in the text as
    // input 2, while input 1 still comes from X.
    EXPECT_NE(r.out.find("είσοδος 1 από X, είσοδος 2 ασύνδετη"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("έκφραση"), std::string::npos) << r.out;
    EXPECT_FALSE(r.err.empty());
    // Status 1 above means a circuit that was read but refused; 2 means a missing argument or
    // file.
    EXPECT_EQ(run_captured({"describe"}).status, 2);
    EXPECT_EQ(run_captured({"describe", (dir / "nothere.KYK").string()}).status, 2);
}

}  // namespace
}  // namespace logikon
