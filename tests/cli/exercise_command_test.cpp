// logikon-cli exercise: the lines it prints are read by grade --expect and
// simplify --minterms, carry the minimum's cost, repeat with the seed, and
// with --unique have one minimal sum of products.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/grade_files.h"
#include "cli_fixture.h"
#include "logic/minimise.h"

namespace logikon {
namespace {

// A final newline adds no empty last line, so the size of the result can be compared with --count
// directly.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The parts stay text, so they can be passed on to other commands exactly as printed. dont_cares
// is empty when the line has no d(...) part.
struct ExerciseLine {
    std::string form, vars, minterms, dont_cares, cost;
};

// "m(1,2)+d(4)/XYZ  2 terms, 4 literals" into its parts.
ExerciseLine parse_line(const std::string& line) {
    // For "m(1,2)+d(4)/XYZ  2 terms, 4 literals" group 1 is "m(1,2)+d(4)/XYZ", 2 is "1,2", 3 is
    // "4", 4 is "XYZ" and 5 is the cost. Two spaces must separate the function from its cost.
    static const std::regex shape(
        R"(^(m\(([0-9,]*)\)(?:\+d\(([0-9,]+)\))?/([WXYZ]+))  ([0-9]+ terms?, [0-9]+ literals?)$)");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, shape)) << line;
    // EXPECT_TRUE does not stop the test, so a line that fails to match comes back with every
    // field empty and the caller's check of vars fails too.
    if (m.empty()) return {};
    return {m[1], m[4], m[2], m[3], m[5]};
}

// The arguments of one run and what its lines must show: how many there are, their variables,
// whether each has don't-cares, and whether the minimum must be unique.
struct OptionsCase {
    std::vector<std::string> args;
    std::size_t count;
    std::string vars;
    bool dont_cares;
    bool unique;
};

class ExerciseLines : public ::testing::TestWithParam<OptionsCase> {};

// Each line's function, read by grade's own reader, has the cost printed;
// simplify takes its lists and prints the same cost; with --unique the
// engine finds one minimal cover.
TEST_P(ExerciseLines, GradeAndSimplifyReadEveryLine) {
    const OptionsCase& c = GetParam();
    const CliResult result = run_captured(c.args);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = lines_of(result.out);
    ASSERT_EQ(lines.size(), c.count);
    for (const std::string& line : lines) {
        const ExerciseLine e = parse_line(line);
        EXPECT_EQ(e.vars, c.vars);
        EXPECT_EQ(!e.dont_cares.empty(), c.dont_cares) << line;
        GradeTarget target;
        std::string message;
        // This has to be an ASSERT, because outputs.at(0) below throws if no expectation was
        // added.
        ASSERT_TRUE(add_expectation("OUT1=" + e.form, target, message)) << line << ": " << message;
        const Minimisation m = minimise(target.outputs.at(0).function);
        EXPECT_EQ(e.cost, std::to_string(m.sop.terms) + " terms, " + std::to_string(m.sop.literals) + " literals");
        // Without --unique a function may have several minimal covers, so their number is checked
        // only here.
        if (c.unique) {
            EXPECT_EQ(m.sop.covers.size(), 1u) << line;
        }
        std::vector<std::string> simplify = {"simplify", "--vars", e.vars, "--minterms", e.minterms};
        // The option is left out when the line has no don't-cares, so simplify is never given an
        // empty list for it.
        if (!e.dont_cares.empty()) simplify.insert(simplify.end(), {"--dontcares", e.dont_cares});
        const CliResult simplified = run_captured(simplify);
        ASSERT_EQ(simplified.status, 0) << line << ": " << simplified.err;
        EXPECT_NE(simplified.out.find(e.cost), std::string::npos) << line << "\n" << simplified.out;
    }
}

// Both spellings of a value, "--vars 3" and "--vars=4", are covered, and so are the ends of the
// seed range, 0 and 2^64-1. The last case has no --count and expects one line.
INSTANTIATE_TEST_SUITE_P(
    Options, ExerciseLines,
    ::testing::Values(
        OptionsCase{{"exercise", "--vars", "3", "--seed", "5", "--count", "12"}, 12, "XYZ", false, false},
        OptionsCase{{"exercise", "--vars=4", "--seed=9", "--count=8", "--dontcares"}, 8, "WXYZ", true, false},
        OptionsCase{{"exercise", "--unique", "--vars", "4", "--seed", "3", "--count", "10"}, 10, "WXYZ", false, true},
        OptionsCase{{"exercise", "--vars", "3", "--seed", "0", "--count", "6", "--unique", "--dontcares"},
                    6,
                    "XYZ",
                    true,
                    true},
        OptionsCase{{"exercise", "--vars", "3", "--seed", "18446744073709551615"}, 1, "XYZ", false, false}));

TEST(ExerciseCommand, SameSeedSameLinesOtherSeedOthersNoSeedToldOnStderr) {
    const std::vector<std::string> args = {"exercise", "--vars", "4", "--seed", "77", "--count", "5"};
    const CliResult first = run_captured(args);
    const CliResult again = run_captured(args);
    EXPECT_EQ(first.out, again.out);
    EXPECT_EQ(first.err, "");
    EXPECT_NE(run_captured({"exercise", "--vars", "4", "--seed", "78", "--count", "5"}).out, first.out);

    // With no seed given, the one drawn is announced on stderr, which keeps stdout to the
    // exercises alone. Passing the captured digits back as --seed must reproduce the same lines.
    const CliResult fresh = run_captured({"exercise", "--vars", "3", "--count", "3"});
    ASSERT_EQ(fresh.status, 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(fresh.err, m, std::regex("logikon-cli exercise: seed ([0-9]+)\n"))) << fresh.err;
    EXPECT_EQ(run_captured({"exercise", "--vars", "3", "--count", "3", "--seed", m[1]}).out, fresh.out);
}

// The generator is fixed bit for bit: these lines come on every machine.
TEST(ExerciseCommand, KnownLinesForASeed) {
    // Comparing two runs of one build cannot show that the generator changed; this fixed text can.
    // The first line's cost can be checked by hand: 3 and 6 combine with nothing (4 literals
    // each), 0,8 and 13,15 are pairs (3 each), and 8,9,12,13 is a group of four (2), which makes 5
    // terms and 4+4+3+3+2 = 16 literals.
    EXPECT_EQ(run_captured({"exercise", "--vars", "4", "--seed", "12", "--count", "3", "--unique"}).out,
              "m(0,3,6,8,9,12,13,15)/WXYZ  5 terms, 16 literals\n"
              "m(2,3,4,5,8,9,10,13)/WXYZ  4 terms, 12 literals\n"
              "m(1,2,4,5,13,14)/WXYZ  5 terms, 17 literals\n");
}

TEST(ExerciseCommand, UsageErrors) {
    // Several cases sit just past a limit: 2 and 5 variables around the accepted 3 and 4, counts 0
    // and 101, and a seed one above the largest 64-bit value accepted earlier. "1x" shows that a
    // number must be read to its end.
    const std::vector<std::vector<std::string>> bad = {
        {"exercise"},
        {"exercise", "--vars", "2"},
        {"exercise", "--vars", "5"},
        {"exercise", "--vars", "XYZ"},
        {"exercise", "--vars"},
        {"exercise", "--vars", "3", "--vars", "4"},
        {"exercise", "--vars", "3", "--count", "0"},
        {"exercise", "--vars", "3", "--count", "101"},
        {"exercise", "--vars", "3", "--count", "-1"},
        {"exercise", "--vars", "3", "--seed", "-4"},
        {"exercise", "--vars", "3", "--seed", "18446744073709551616"},
        {"exercise", "--vars", "3", "--seed", "1x"},
        {"exercise", "--vars", "3", "--steps"},
        {"exercise", "--vars", "3", "FILE.KYK"},
    };
    for (const auto& args : bad) {
        const CliResult result = run_captured(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: logikon-cli exercise"), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace logikon
