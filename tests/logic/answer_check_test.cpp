/*
 * Checks how a written Boolean answer is measured and judged. One table compares the cost of
 * single texts, each read both as a sum of products and as a product of sums; a second judges
 * answers to one fixed function F, in and out of exam mode. The last test goes through all 65,536
 * functions of four variables and feeds the engine's own printed forms back to the checker. Row,
 * cost and column details belong to different verdicts, so each test settles the verdict before it
 * reads them.
 */
#include "logic/answer_check.h"

#include <gtest/gtest.h>

#include <bit>

#include <string>

namespace logikon {
namespace {

// Each cost reads as {in this form, terms, literals}, and {} stands for a text that is not in that
// form. Literals count as written: XX+(X'Y) is 2 terms and 4 literals, though XX is just X.
struct CostCase {
    const char* text;
    WrittenCost sop;
    WrittenCost pos;
};

class WrittenCosts : public ::testing::TestWithParam<CostCase> {};

TEST_P(WrittenCosts, CountedAsWritten) {
    const CostCase& c = GetParam();
    const ParsedExpression parsed = parse_expression(c.text);
    ASSERT_TRUE(parsed.ok) << c.text;
    EXPECT_EQ(parsed.as_sum_of_products, c.sop) << c.text;
    EXPECT_EQ(parsed.as_product_of_sums, c.pos) << c.text;
}

// The constants follow from empty terms: 1 is one product without literals or a product of no
// sums, and 0 is no products or one empty sum. XYZ' is in both forms, as one product of 3 literals
// or three sums of 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WrittenCosts,
    ::testing::Values(CostCase{"X'Z+YZ'", {true, 2, 4}, {}}, CostCase{"(Y+Z)(X'+Z')", {}, {true, 2, 4}},
                      CostCase{"(Y+Z)*(~X+!Z)", {}, {true, 2, 4}}, CostCase{"X", {true, 1, 1}, {true, 1, 1}},
                      CostCase{"X''", {true, 1, 1}, {true, 1, 1}}, CostCase{"XYZ'", {true, 1, 3}, {true, 3, 3}},
                      CostCase{"X+Y'", {true, 2, 2}, {true, 1, 2}}, CostCase{"XX+(X'Y)", {true, 2, 4}, {}},
                      CostCase{"(X+Y)'", {}, {}}, CostCase{"X^Y", {}, {}}, CostCase{"X(Y+Z)", {}, {true, 2, 3}},
                      CostCase{"X(Y+Z)+W", {}, {}}, CostCase{"1", {true, 1, 0}, {true, 0, 0}},
                      CostCase{"0", {true, 0, 0}, {true, 1, 0}}, CostCase{"(0)'", {true, 1, 0}, {true, 0, 0}}));

// Σm(1,2,3,6) over X Y Z: minimal X'Z+YZ' (2 / 4) and (Y+Z)(X'+Z') (2 / 4).
const BooleanFunction F{VAR_X | VAR_Y | VAR_Z, 0b01001110, 0};

struct VerdictCase {
    const char* name;
    const char* text;
    bool exam;
    AnswerVerdict verdict;
    int row = -1;  // NotEquivalent: the first row that differs, with both values
    int circuit_value = 0;
    int answer_value = 0;
    bool as_pos = false;  // Minimal and NotMinimal: measured as, the costs
    int terms = 0, literals = 0, minimum_terms = 0, minimum_literals = 0;
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, OfEachKind) {
    const VerdictCase& c = GetParam();
    // The left side of a difference is the function given, the right side the answer: X'+YZ' gives
    // 1 at row 0, where F is 0.
    const AnswerCheck check = check_answer(c.text, minimise(F), c.exam);
    ASSERT_EQ(check.verdict, c.verdict) << c.text;
    if (c.verdict == AnswerVerdict::NotEquivalent) {
        EXPECT_EQ(check.difference.row, c.row);
        EXPECT_EQ(check.difference.left_value, c.circuit_value);
        EXPECT_EQ(check.difference.right_value, c.answer_value);
    }
    if (c.verdict == AnswerVerdict::Minimal || c.verdict == AnswerVerdict::NotMinimal) {
        EXPECT_EQ(check.as_product_of_sums, c.as_pos);
        EXPECT_EQ(check.terms, c.terms);
        EXPECT_EQ(check.literals, c.literals);
        EXPECT_EQ(check.minimum_terms, c.minimum_terms);
        EXPECT_EQ(check.minimum_literals, c.minimum_literals);
    }
}

// In neither_form, (X+Z')' equals X'Z, so the answer is equivalent to F but has no cost of its
// own: it stays at 0 / 0 against the minimum 2 / 4. The same non-minimal text gives NotMinimal
// outside the exam and plain Equivalent in it.
INSTANTIATE_TEST_SUITE_P(
    Answers, Verdicts,
    ::testing::Values(
        VerdictCase{"wrong_at_row_0", "X'+YZ'", false, AnswerVerdict::NotEquivalent, 0, 0, 1},
        VerdictCase{"wrong_at_row_4", "X'Z+YZ'+XZ'Y'", false, AnswerVerdict::NotEquivalent, 4, 0, 1},
        VerdictCase{"wrong_in_exam", "X'Z", true, AnswerVerdict::NotEquivalent, 2, 1, 0},
        VerdictCase{"minimal_sop", "X'Z+YZ'", false, AnswerVerdict::Minimal, -1, 0, 0, false, 2, 4, 2, 4},
        VerdictCase{"minimal_pos", "(Y+Z)(X'+Z')", false, AnswerVerdict::Minimal, -1, 0, 0, true, 2, 4, 2, 4},
        VerdictCase{"sop_not_minimal", "X'Y'Z+X'Y+YZ'", false, AnswerVerdict::NotMinimal, -1, 0, 0, false, 3, 7, 2, 4},
        VerdictCase{"pos_not_minimal", "(X+Y+Z)(Y+Z)(X'+Z')", false, AnswerVerdict::NotMinimal, -1, 0, 0, true, 3, 7, 2,
                    4},
        VerdictCase{"neither_form", "YZ'+(X+Z')'", false, AnswerVerdict::NotMinimal, -1, 0, 0, false, 0, 0, 2, 4},
        VerdictCase{"equivalent_in_exam", "X'Y'Z+X'Y+YZ'", true, AnswerVerdict::Equivalent},
        VerdictCase{"unreadable", "X'Z+", false, AnswerVerdict::ParseError},
        VerdictCase{"foreign_variable", "W+X", false, AnswerVerdict::ParseError}),
    [](const auto& info) { return std::string(info.param.name); });

// X, ', Z and + take columns 1 to 4, so the * found where an operand must start is column 5.
TEST(Verdicts, ParseErrorNamesTheColumn) {
    const AnswerCheck check = check_answer("X'Z+*Y", minimise(F), false);
    ASSERT_EQ(check.verdict, AnswerVerdict::ParseError);
    EXPECT_EQ(check.parsed.column, 5u);
}

}  // namespace
}  // namespace logikon

namespace logikon {
namespace {

// Every function of four variables: each minimal form the engine prints is
// read back as minimal at its own cost, the canonical sum of products is
// equivalent (minimal exactly when it costs no more than the minimum), and an
// answer with rows flipped is caught at the lowest flipped row.
TEST(VerdictsOverEveryFunction, MinimalFormsCanonicalFormsAndFlippedRows) {
    // The counter is wider than 16 bits because a uint16_t would wrap to 0 before reaching 0x10000
    // and the loop would not end.
    for (unsigned on = 0; on < 0x10000; ++on) {
        const BooleanFunction f{ALL_VARS, static_cast<uint16_t>(on), 0};
        const Minimisation m = minimise(f);
        for (bool pos : {false, true}) {
            const MinimalForm& form = pos ? m.pos : m.sop;
            const AnswerCheck check = check_answer(form.texts.front(), m, false);
            ASSERT_EQ(check.verdict, AnswerVerdict::Minimal) << on << " " << form.texts.front();
            // The cost is looked up by the form the checker chose, not by pos: XY is the minimal
            // text of both forms, 1 term as a sum of products but 2 as a product of sums.
            ASSERT_EQ(check.terms, check.as_product_of_sums ? m.pos.terms : m.sop.terms) << on;
        }
        const int count = std::popcount(on);
        const AnswerCheck canonical = check_answer(canonical_sop(f), m, false);
        // Each canonical product has all 4 literals, and terms are compared before literals.
        // Parity, with 8 isolated rows, needs 8 terms and 32 literals, so its canonical form is
        // already minimal; two adjacent rows merge into one term, so theirs is not.
        const bool cheap = count < m.sop.terms || (count == m.sop.terms && 4 * count <= m.sop.literals);
        ASSERT_EQ(canonical.verdict == AnswerVerdict::Minimal, cheap) << on;
        ASSERT_NE(canonical.verdict, AnswerVerdict::NotEquivalent) << on;
        // Flip rows 3 and 11 (a fixed pair): the first difference is row 3.
        const uint16_t wrong = static_cast<uint16_t>(on ^ 0x0808);
        const AnswerCheck flipped = check_answer(canonical_sop({ALL_VARS, wrong, 0}), m, true);
        ASSERT_EQ(flipped.verdict, AnswerVerdict::NotEquivalent) << on;
        ASSERT_EQ(flipped.difference.row, 3) << on;
        ASSERT_EQ(flipped.difference.left_value, static_cast<int>((on >> 3) & 1)) << on;
        ASSERT_EQ(flipped.difference.right_value, static_cast<int>((wrong >> 3) & 1)) << on;
    }
}

}  // namespace
}  // namespace logikon
