// Expressions in prime notation as LaTeX, and the truth table as a tabular.
#include <gtest/gtest.h>

#include <string>

#include "logic/expression_parser.h"
#include "logic/latex_text.h"

namespace logikon {
namespace {

// Each row pairs an input with the exact LaTeX wanted. A thin space, \, stands between two
// neighbouring bars, so X'Y' does not read as one bar over a product; X'Y has a single bar and
// gets none.
TEST(LatexText, ExpressionsGetABarPerComplementedLetterAndOnePerGroup) {
    struct Case {
        const char* expression;
        const char* latex;
    };
    // The last rows fix the input forms: blanks in the input are dropped, and both ^ and the UTF-8
    // bytes of ⊕ become \oplus.
    const Case cases[] = {
        {"X", "X"},
        {"0", "0"},
        {"1'", "\\overline{1}"},
        {"XY", "XY"},
        {"X'", "\\overline{X}"},
        {"X'Y'", "\\overline{X}\\,\\overline{Y}"},
        {"X'Y", "\\overline{X}Y"},
        {"XY'Z'", "X\\overline{Y}\\,\\overline{Z}"},
        {"X'+Y'", "\\overline{X} + \\overline{Y}"},
        {"X''", "\\overline{\\overline{X}}"},
        {"(X+Y)'", "\\overline{X + Y}"},
        {"(XY)'", "\\overline{XY}"},
        {"(X'Y)'Z'", "\\overline{\\overline{X}Y}\\,\\overline{Z}"},
        {"(Y+Z)(X'+Z')", "(Y + Z)(\\overline{X} + \\overline{Z})"},
        {"((X+Y)'+Z)'", "\\overline{\\overline{X + Y} + Z}"},
        {"X Y' + W", "X\\overline{Y} + W"},
        {"XY'+X'Y", "X\\overline{Y} + \\overline{X}Y"},
        {"X^Y", "X \\oplus Y"},
        {"X\xE2\x8A\x95Y'", "X \\oplus \\overline{Y}"},
    };
    for (const Case& k : cases) {
        std::string latex;
        EXPECT_TRUE(expression_to_latex(k.expression, latex)) << k.expression;
        EXPECT_EQ(latex, k.latex) << k.expression;
    }
}

TEST(LatexText, WhatIsNoExpressionIsRefused) {
    // One parenthesis past MAX_NESTING_DEPTH must be refused while deep_enough, exactly at the
    // limit, must pass, so the two strings pin the bound from both sides.
    const std::string deep = std::string(MAX_NESTING_DEPTH + 1, '(') + "X" + std::string(MAX_NESTING_DEPTH + 1, ')');
    const std::string deep_enough = std::string(MAX_NESTING_DEPTH, '(') + "X" + std::string(MAX_NESTING_DEPTH, ')');
    for (const std::string& text : {std::string(""), std::string("X+"), std::string("(X"), std::string("X)"),
                                    std::string("'X"), std::string("XA"), std::string("X++Y"), deep}) {
        // Seeded with a marker because a refusal must leave the caller's string untouched.
        std::string latex = "kept";
        EXPECT_FALSE(expression_to_latex(text, latex)) << text.substr(0, 20);
        EXPECT_EQ(latex, "kept");
    }
    std::string latex;
    EXPECT_TRUE(expression_to_latex(deep_enough, latex));
}

TEST(LatexText, RowListsInMath) {
    // The bytes CE A3 and CE A0 are Σ and Π in UTF-8. The m or M that follows is no hex digit, so
    // the escape ends there.
    EXPECT_EQ(row_list_latex("\xCE\xA3m(1,2,3,6) + d(4,5)"), "\\sum m(1,2,3,6) + d(4,5)");
    EXPECT_EQ(row_list_latex("\xCE\xA0M(0,7)"), "\\prod M(0,7)");
    // The constants: a sum of no minterms, a product of no maxterms.
    EXPECT_EQ(row_list_latex("\xCE\xA3m()"), "0");
    EXPECT_EQ(row_list_latex("\xCE\xA0M()"), "1");
    EXPECT_EQ(row_list_latex("\xCE\xA3m() + d(1,2)"), "0 + d(1,2)");
}

TEST(LatexText, TruthTableAsTabular) {
    // A row lists the input value first, then one value per output, so {0, 1, 0} is X = 0, OUT1 =
    // 1, OUT2 = 0.
    EXPECT_EQ(truth_table_latex({"X"}, {"OUT1", "OUT2"}, {{0, 1, 0}, {1, 0, 1}}),
              "\\begin{tabular}{c|cc}\n"
              "$X$ & OUT1 & OUT2 \\\\\n"
              "\\hline\n"
              "0 & 1 & 0 \\\\\n"
              "1 & 0 & 1 \\\\\n"
              "\\end{tabular}\n");
}

}  // namespace
}  // namespace logikon
