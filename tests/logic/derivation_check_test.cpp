// Checking a derivation line by line: each line against the one before, the
// first wrong or unreadable line marked and the rest left unchecked.
#include "logic/derivation_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace logikon {
namespace {

using S = DerivationStatus;

// One derivation with its expected outcome. The statuses hold one entry for every line of the
// text, blank ones included, and first_fault indexes the same list from 0, with -1 for no fault.
struct DerivationCase {
    const char* name;
    std::string text;
    std::vector<S> statuses;
    int first_fault = -1;
    int row = -1;  // NotEquivalent: the row where the lines differ
    int before = 0, after = 0;
};

// A blank line takes an index but is not what the next line is compared with: YX is still checked
// against XY. The final newline of that case adds a last blank entry, and the \r before it does no
// harm. In DeMorganWrong, row 0 gives 1 on both lines, and row 1 (X=0 Y=1) gives 0 before and 1
// after.
const DerivationCase CASES[] = {
    {"Absorption", "XY+XY'\nX(Y+Y')\nX·1\nX", {S::Start, S::Equivalent, S::Equivalent, S::Equivalent}},
    {"XorThreeWays", "X'Y+XY'\n(X+Y)(X'+Y')\nX⊕Y", {S::Start, S::Equivalent, S::Equivalent}},
    {"DeMorganWrong", "(X+Y)'\nX'+Y'\nX'Y'", {S::Start, S::NotEquivalent, S::Unchecked}, 1, 1, 0, 1},
    {"WrongAtTheEnd", "X(Y+Z)\nXY+XZ\nXY+Z", {S::Start, S::Equivalent, S::NotEquivalent}, 2, 1, 0, 1},
    {"VariablesDropOut", "X+XY\nX", {S::Start, S::Equivalent}},
    {"ToAConstant", "W+W'\n1", {S::Start, S::Equivalent}},
    {"NewVariableWrong", "X\nX+Z", {S::Start, S::NotEquivalent}, 1, 1, 0, 1},
    {"BlankLinesSkipped", "XY\n\n  \nYX\r\n", {S::Start, S::Blank, S::Blank, S::Equivalent, S::Blank}},
    {"Unreadable", "XY\nX(Y\nX", {S::Start, S::ParseError, S::Unchecked}, 1},
    {"UnreadableFirst", "X+\nX", {S::ParseError, S::Unchecked}, 0},
    {"Empty", "", {S::Blank}},
};

class Derivations : public ::testing::TestWithParam<DerivationCase> {};

TEST_P(Derivations, EachLineAgainstTheOneBefore) {
    const DerivationCase& c = GetParam();
    const DerivationCheck check = check_derivation(c.text);
    std::vector<S> statuses;
    for (const DerivationLine& line : check.lines) statuses.push_back(line.status);
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(check.first_fault, c.first_fault);
    if (c.row >= 0) {
        // A case that sets row must set first_fault too: an index of -1 would become a huge
        // unsigned one and make at() throw.
        const DerivationLine& wrong = check.lines.at(c.first_fault);
        EXPECT_EQ(wrong.difference.row, c.row);
        EXPECT_EQ(wrong.difference.left_value, c.before);
        EXPECT_EQ(wrong.difference.right_value, c.after);
        EXPECT_NE(wrong.message.find("γραμμή " + std::to_string(c.row)), std::string::npos) << wrong.message;
    }
    // Both kinds of fault, a wrong line and an unreadable one, must carry a message; only the
    // wrong one has a row to check.
    if (c.first_fault >= 0) {
        EXPECT_FALSE(check.lines.at(c.first_fault).message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Derivations, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The row is numbered over the variables of both lines and its values named.
TEST(Derivations, DifferenceNamesTheVariablesValues) {
    // X alone has no Z, so the rows are numbered over the union X Z: row 0 gives 0 on both lines,
    // row 1 is X=0 Z=1, where X is 0 and X+Z is 1.
    const DerivationCheck check = check_derivation("X\nX+Z");
    const DerivationLine& wrong = check.lines.at(1);
    EXPECT_EQ(wrong.difference.vars, VAR_X | VAR_Z);
    EXPECT_NE(wrong.message.find("X=0 Z=1"), std::string::npos) << wrong.message;
}

}  // namespace
}  // namespace logikon
