// logikon-cli timing and simplify --hazards end to end, on circuit files the
// tests write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/solver.h"
#include "cli_fixture.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// Checks the timing command, which follows each signal step by step after the inputs change, and
// the hazard report of simplify, which lists neighbouring input rows where a two-level form can
// glitch. Both work on the same function, X'Z+YZ': the change from 011 to 010 that glitches in the
// waveforms is the pair (2,3) in the report. The circuits are saved in the fixture's folder, and
// the expected text is written out here.
class TimingCommand : public CliFolderTest {};

TEST_F(TimingCommand, PrintsTheWaveformsAndTheGlitchAsTextAndJson) {
    const std::string file = save_in_folder("hazard.KYK", hazard_textbook_circuit(false));
    CliResult r = run_captured({"timing", file, "011", "010"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Z falls at step 1. AND1 loses it at step 2, but AND2 must wait for NOT2 and rises only at
    // step 3. Both ANDs are 0 at step 2, so OR1 drops at step 3 and recovers at step 4. OUT1 shows
    // the same values as OR1 with no step of its own.
    EXPECT_EQ(r.out,
              "X Y Z: 011 -> 010, 4 steps\n"
              "step  0 1 2 3 4\n"
              "X     0 0 0 0 0\n"
              "Y     1 1 1 1 1\n"
              "Z     1 0 0 0 0\n"
              "NOT1  1 1 1 1 1\n"
              "NOT2  0 0 1 1 1\n"
              "AND1  1 1 0 0 0\n"
              "AND2  0 0 0 1 1\n"
              "OR1   1 1 1 0 1\n"
              "OUT1  1 1 1 0 1\n"
              "glitches: OUT1 static\n");
    r = run_captured({"timing", "--json", file, "011", "010"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Four steps give five values for each signal, step 0 included. The inputs are not among the
    // signals; their values stand in from and to.
    EXPECT_EQ(r.out,
              "{\"vars\":[\"X\",\"Y\",\"Z\"],\"from\":[0,1,1],\"to\":[0,1,0],\"steps\":4,\"signals\":["
              "{\"name\":\"NOT1\",\"values\":[1,1,1,1,1]},{\"name\":\"NOT2\",\"values\":[0,0,1,1,1]},"
              "{\"name\":\"AND1\",\"values\":[1,1,0,0,0]},{\"name\":\"AND2\",\"values\":[0,0,0,1,1]},"
              "{\"name\":\"OR1\",\"values\":[1,1,1,0,1]},{\"name\":\"OUT1\",\"values\":[1,1,1,0,1]}],"
              "\"glitches\":[{\"name\":\"OUT1\",\"kind\":\"static\"}]}\n");
    // The other way, and with a NOT as quick as a wire, nothing glitches;
    // no change at all is a run of step 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"timing", file, "010", "011"},
          std::vector<std::string>{"timing", "--delays", "not=0", file, "011", "010"},
          std::vector<std::string>{"timing", "--delays=AND=2,NOT=0", "--", file, "011", "010"}}) {
        // When Z rises, AND1 turns on at step 2 and AND2 off at step 3, so they overlap and OR1
        // stays at 1. With a NOT delay of 0 both ANDs switch in the same step, whether their own
        // delay is 1 or 2. The arguments also cover kind names in either case, the joined option
        // form and the -- that ends the options.
        r = run_captured(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("glitches: none\n"), std::string::npos) << r.out;
    }
    r = run_captured({"timing", file, "111", "111"});
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "X Y Z: 111 -> 111, 0 steps");
    // The consensus term holds the output at 1 while OR1 still drops.
    const std::string fixed = save_in_folder("fixed.KYK", hazard_textbook_circuit(true));
    // The consensus term X'Y does not contain Z, so it is 1 both before and after this change.
    r = run_captured({"timing", fixed, "011", "010"});
    EXPECT_NE(r.out.find("OR1   1 1 1 0 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("glitches: none\n"), std::string::npos) << r.out;
}

TEST_F(TimingCommand, RefusesWhatItCannotRunWithTheRightStatus) {
    const std::string file = save_in_folder("hazard.KYK", hazard_textbook_circuit(false));
    CIRCUIT_DATA open = typical_circuit();
    open.link_in[0][1] = -1;
    const std::string unwired = save_in_folder("open.KYK", open);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err_start;
    };
    // 01 is too short for three inputs, while 0a0 has the right length but a character that is no
    // bit. 21 is the first delay above the range. The unwired circuit gets two valid bits for X
    // and Y, so its status 1 comes from the circuit alone.
    const Case cases[] = {
        {{"timing", file, "011"}, 2, "usage: logikon-cli timing"},
        {{"timing", file, "01", "010"},
         2,
         "logikon-cli timing: " + file + ": FROM '01' must be 3 bits, one for each of X Y Z"},
        {{"timing", file, "011", "0a0"}, 2, "logikon-cli timing: " + file + ": TO '0a0' must be 3 bits"},
        {{"timing", "--delays", "AND=21", file, "011", "010"},
         2,
         "logikon-cli timing: --delays: the delay of AND must be a whole number from 0 to 20"},
        {{"timing", "--delays", "OUT=1", file, "011", "010"}, 2, "logikon-cli timing: --delays: 'OUT=1' is not KIND=N"},
        {{"timing", "--delays", "AND=1,AND=2", file, "011", "010"},
         2,
         "logikon-cli timing: --delays: AND is given twice"},
        {{"timing", "--delays", "AND=", file, "011", "010"}, 2, "logikon-cli timing: --delays: the delay of AND"},
        {{"timing", "--fast", file, "011", "010"}, 2, "logikon-cli timing: unknown option '--fast'"},
        {{"timing", (dir / "none.KYK").string(), "0", "1"}, 2, "ΤΟ ΑΡΧΕΙΟ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΔΙΑΒΑΣΤΕΙ"},
        {{"timing", unwired, "00", "01"}, 1, "ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1"},
    };
    for (const Case& c : cases) {
        const CliResult r = run_captured(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << r.err;
        // Only the start is compared. An error shorter than expected gives a shorter substr and
        // fails the comparison without throwing.
        EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(TimingCommand, SimplifyListsTheHazardsOfEveryMinimalFormAndTheHazardFreeForms) {
    CliResult r = run_captured({"simplify", "--hazards", "--json", "--vars", "XYZ", "--minterms", "1,2,3,6"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The lists nest as forms, then pairs, then two row numbers. Rows 2 and 3 lie in different
    // products, YZ' and X'Z, so the hazard-free form adds X'Y to cover both. Rows 4 and 5 do the
    // same for the sums, with X'+Y added.
    const std::string hazards =
        ",\"hazards\":{\"sop\":[[[2,3]]],\"pos\":[[[4,5]]],"
        "\"hazard_free_sop\":{\"terms\":3,\"literals\":6,\"covers\":[\"X'Z+X'Y+YZ'\"]},"
        "\"hazard_free_pos\":{\"terms\":3,\"literals\":6,\"covers\":[\"(Y+Z)(X'+Y)(X'+Z')\"]}}}]}\n";
    // Must come first: with a shorter output the subtraction below would wrap around and substr
    // would throw.
    ASSERT_GT(r.out.size(), hazards.size());
    EXPECT_EQ(r.out.substr(r.out.size() - hazards.size()), hazards);
    // Two minimal sums of products: one list of pairs each.
    r = run_captured({"simplify", "--hazards", "--json", "--vars", "XYZ", "--minterms", "0,1,2,5,6,7"});
    // The first form covers 0-1, 2-6 and 5-7, the second 0-2, 1-5 and 6-7. The pairs one form
    // leaves open are exactly the products of the other.
    EXPECT_NE(r.out.find("\"hazards\":{\"sop\":[[[0,2],[1,5],[6,7]],[[0,1],[2,6],[5,7]]]"), std::string::npos) << r.out;
    r = run_captured({"simplify", "--hazards", "--expr", "X'Z+YZ'"});
    // The same function as minterms 1,2,3,6, now given as an expression. Rows 2 and 3 are 010 and
    // 011, so only Z differs, with X=0 and Y=1; rows 4 and 5 are 100 and 101.
    EXPECT_NE(r.out.find("  static-1  X'Z+YZ'                 (2,3) Z changes, X=0 Y=1\n"
                         "  static-0  (Y+Z)(X'+Z')            (4,5) Z changes, X=1 Y=0\n"
                         "  hazard-free SOP  X'Z+X'Y+YZ'             3 terms, 6 literals, 1 of 1\n"
                         "  hazard-free POS  (Y+Z)(X'+Y)(X'+Z')      3 sums, 6 literals, 1 of 1\n"),
              std::string::npos)
        << r.out;
    r = run_captured({"simplify", "--hazards", "--latex", "--expr", "X"});
    EXPECT_EQ(r.status, 2);
    // The circuit's outputs too.
    r = run_captured({"simplify", "--hazards", save_in_folder("h.KYK", hazard_textbook_circuit(false))});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("(2,3) Z changes, X=0 Y=1"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace logikon
