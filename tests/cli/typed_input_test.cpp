// What a user typed on the command line comes back as typed: a column counts
// in the option's own text, a byte that is not UTF-8 is written \xHH, and
// the lists of --minterms and --dontcares are read as lists, nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace logikon {
namespace {

class TypedInput : public CliFolderTest {};

TEST_F(TypedInput, BuildNamesTheColumnOfWhatWasTypedAndNeverEchoesARawByte) {
    const std::string out = (dir / "built.KYK").string();
    struct Case {
        std::vector<std::string> args;
        std::string said;  // in the message
    };
    const Case cases[] = {
        {{"--expr", std::string("X\xFF")}, "column 2: unexpected character '\\xFF'"},
        {{"--expr", "ABCDE"}, "column 1: "},
        {{"--expr", "X'+"}, "column 4: "},
        {{"--expr", "OUT2=X'+"}, "column 9: "},
        {{"--vars", "XYZ", "--minterms", "1,2,99"}, "minterm 99 is not a row of XYZ"},
        // Not a list of rows: refused, not read as minterm 1 and don't-care 2.
        {{"--vars", "XYZ", "--minterms", "1)+d(2"}, "--minterms: '1)+d(2' is not a row number"},
        {{"--vars", "XYZ", "--minterms", "1", "--dontcares", "2)/W"}, "--dontcares: "},
        {{"--vars", "XYZ)", "--minterms", "1"}, "--vars: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"build"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(out);
        const CliResult r = run_captured(args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        std::string said = "logikon-cli build: ";
        said += c.said;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\xFF'), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args.back();
    }
}

TEST_F(TypedInput, BuildReadsTheVariablesAndRowsAsSimplifyDoes) {
    const std::string out = (dir / "built.KYK").string();
    for (const std::string vars : {"XYZ", "xyz", "X,Y,Z", "X Y Z"}) {
        const CliResult r =
            run_captured({"build", "--vars", vars, "--minterms", "1, 2,3,6", "--dontcares", "4,5", out});
        ASSERT_EQ(r.status, 0) << vars << ": " << r.err;
        EXPECT_NE(r.out.find("OUT1  X'Z+YZ'"), std::string::npos) << r.out;
    }
}

TEST_F(TypedInput, GradeAndAssignmentNeverEchoARawByte) {
    const std::string task = (dir / "task.KYKA").string();
    const std::string bad = std::string("OUT1=X\xFF");
    const CliResult cases[] = {
        run_captured({"grade", "--expect", bad, dir.string()}),
        run_captured({"assignment", "new", "--title", "T", "--expect", bad, task}),
    };
    for (const CliResult& r : cases) {
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("\"OUT1=X\\xFF\": column 7: unexpected character '\\xFF'"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\xFF'), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace logikon
