/*
 * Tests the expression parser against independent sources of truth. Fixed texts are compared with
 * C++ lambdas tabulated row by row, and faulty texts with an exact error, column and message. Size
 * and nesting limits are tried on both sides, and random texts must either parse consistently or
 * be refused at a sensible column. The last test closes the loop with the circuit solver: the text
 * it gives an output has to parse back to the function computed for that output.
 */
#include "logic/expression_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

// The expected value of an expression for w, x, y, z (each 0 or 1).
using Oracle = bool (*)(bool w, bool x, bool y, bool z);

// The oracle takes all four variables even where the text uses fewer, so one signature serves
// every case and the table can also be built over W X Y Z.
struct ValidCase {
    const char* text;
    uint8_t vars;  // the variables that appear
    Oracle oracle;
};

// A complement after an operand and one before it may be mixed, and cancel in ~X'. A leading ~
// takes only the next operand, so ~(X+Y)Z is (X+Y)' and Z, not the complement of the whole
// product. Constants multiply like variables, which makes X1 equal to X, and spaces may even stand
// before a prime.
const ValidCase VALID[] = {
    {"X", VAR_X, [](bool, bool x, bool, bool) { return x; }},
    {"X'", VAR_X, [](bool, bool x, bool, bool) { return !x; }},
    {"X''", VAR_X, [](bool, bool x, bool, bool) { return x; }},
    {"XY", VAR_X | VAR_Y, [](bool, bool x, bool y, bool) { return x && y; }},
    {"X'Y+XY'", VAR_X | VAR_Y, [](bool, bool x, bool y, bool) { return x != y; }},
    {"X(Y+Z)", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return x && (y || z); }},
    {"(X+Y)'", VAR_X | VAR_Y, [](bool, bool x, bool y, bool) { return !(x || y); }},
    {"(X+Y)''Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return (x || y) && z; }},
    {"XY'Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return x && !y && z; }},
    {" W + X Y ' ", VAR_W | VAR_X | VAR_Y, [](bool w, bool x, bool y, bool) { return w || (x && !y); }},
    {"0", 0, [](bool, bool, bool, bool) { return false; }},
    {"1", 0, [](bool, bool, bool, bool) { return true; }},
    {"1'+0", 0, [](bool, bool, bool, bool) { return false; }},
    {"X1", VAR_X, [](bool, bool x, bool, bool) { return x; }},
    {"X*Y+Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return (x && y) || z; }},
    {"X·Y·Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return x && y && z; }},
    {"~X", VAR_X, [](bool, bool x, bool, bool) { return !x; }},
    {"!X*Y", VAR_X | VAR_Y, [](bool, bool x, bool y, bool) { return !x && y; }},
    {"~(X+Y)Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return !(x || y) && z; }},
    {"~~X", VAR_X, [](bool, bool x, bool, bool) { return x; }},
    {"~X'", VAR_X, [](bool, bool x, bool, bool) { return x; }},
    {"X⊕Y", VAR_X | VAR_Y, [](bool, bool x, bool y, bool) { return x != y; }},
    {"X^Y^Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return (x != y) != z; }},
    // XOR binds looser than AND and tighter than OR.
    {"XY^Z", VAR_X | VAR_Y | VAR_Z, [](bool, bool x, bool y, bool z) { return (x && y) != z; }},
    {"W+X^Y", VAR_W | VAR_X | VAR_Y, [](bool w, bool x, bool y, bool) { return w || (x != y); }},
    {"(W+X)^Y", VAR_W | VAR_X | VAR_Y, [](bool w, bool x, bool y, bool) { return (w || x) != y; }},
    {"(((Z)))", VAR_Z, [](bool, bool, bool, bool z) { return z; }},
    {"(WX)'(Y+Z)'+W'X'YZ", ALL_VARS,
     [](bool w, bool x, bool y, bool z) { return (!(w && x) && !(y || z)) || (!w && !x && y && z); }},
};

// Builds the truth table the parser should produce, with bit r holding the value at row r of the
// given variables. For X'Y+XY' over X Y the oracle is true at rows 1 and 2, which gives 0b0110.
uint16_t oracle_table(Oracle oracle, uint8_t vars) {
    uint16_t on = 0;
    // With no variables the shift leaves one row, so the constant 1 becomes the table 0b1 and 0
    // becomes 0.
    const int rows = 1 << std::popcount(static_cast<unsigned>(vars));
    for (int r = 0; r < rows; ++r) {
        const uint8_t a = row_assignment(vars, r);
        if (oracle(a & VAR_W, a & VAR_X, a & VAR_Y, a & VAR_Z)) on = static_cast<uint16_t>(on | (1u << r));
    }
    return on;
}

TEST(ExpressionParser, ValidTextsGiveTheirFunctions) {
    for (const ValidCase& c : VALID) {
        SCOPED_TRACE(c.text);
        const ParsedExpression p = parse_expression(c.text);
        ASSERT_TRUE(p.ok) << parse_error_message(p, MessageLanguage::English);
        EXPECT_EQ(p.used_vars, c.vars);
        EXPECT_EQ(p.function, (BooleanFunction{c.vars, oracle_table(c.oracle, c.vars), 0}));
        // Over all four variables the same text gives the same function.
        const ParsedExpression all = parse_expression(c.text, ALL_VARS);
        // The table changes with the variable set even though the function does not: X alone is
        // 0b10, but over W X Y Z it is 0xF0F0, the rows whose X bit is set.
        ASSERT_TRUE(all.ok);
        EXPECT_EQ(all.function, (BooleanFunction{ALL_VARS, oracle_table(c.oracle, ALL_VARS), 0}));
    }
}

// The column counts from 1. A fault at the end of the text is placed one past the last character,
// so (X+Y, four characters long, reports column 5.
struct ErrorCase {
    const char* text;
    uint8_t vars;  // ALL_VARS: no restriction that matters
    ParseError error;
    std::size_t column;
    const char* english;
};

const ErrorCase ERRORS[] = {
    {"", ALL_VARS, ParseError::ExpectedOperand, 1, "column 1: expected a variable, a constant or '('"},
    {"   ", ALL_VARS, ParseError::ExpectedOperand, 4, "column 4: expected a variable, a constant or '('"},
    {"XY+", ALL_VARS, ParseError::ExpectedOperand, 4, "column 4: expected a variable, a constant or '('"},
    {"XY++Z", ALL_VARS, ParseError::ExpectedOperand, 4, "column 4: expected a variable, a constant or '('"},
    {"+X", ALL_VARS, ParseError::ExpectedOperand, 1, "column 1: expected a variable, a constant or '('"},
    {"'X", ALL_VARS, ParseError::ExpectedOperand, 1, "column 1: expected a variable, a constant or '('"},
    {"X()", ALL_VARS, ParseError::ExpectedOperand, 3, "column 3: expected a variable, a constant or '('"},
    {"X*^Y", ALL_VARS, ParseError::ExpectedOperand, 3, "column 3: expected a variable, a constant or '('"},
    {"~'X", ALL_VARS, ParseError::ExpectedOperand, 2, "column 2: expected a variable, a constant or '('"},
    {"(X+Y", ALL_VARS, ParseError::ExpectedClose, 5, "column 5: expected ')'"},
    {"X+Y)", ALL_VARS, ParseError::UnmatchedClose, 4, "column 4: ')' without a matching '('"},
    {"XA", ALL_VARS, ParseError::UnexpectedCharacter, 2, "column 2: unexpected character 'A'"},
    {"x+y", ALL_VARS, ParseError::UnexpectedCharacter, 1, "column 1: unexpected character 'x'"},
    // Columns count characters, not bytes: · and ⊕ are one column each.
    {"X·Y⊕Z·?", ALL_VARS, ParseError::UnexpectedCharacter, 7, "column 7: unexpected character '?'"},
    {"X·Y⊕é", ALL_VARS, ParseError::UnexpectedCharacter, 5, "column 5: unexpected character 'é'"},
    {"X+W", VAR_X | VAR_Y | VAR_Z, ParseError::VariableNotAllowed, 3, "column 3: variable W is not one of X Y Z"},
    {"1+Z", 0, ParseError::VariableNotAllowed, 3, "column 3: variable Z is not allowed here (no variables)"},
};

TEST(ExpressionParser, ErrorsNameTheColumnAndWhatWasExpected) {
    for (const ErrorCase& c : ERRORS) {
        SCOPED_TRACE(c.text);
        const ParsedExpression p = parse_expression(c.text, c.vars);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.column, c.column);
        EXPECT_EQ(parse_error_message(p, MessageLanguage::English), c.english);
        const std::string greek = parse_error_message(p, MessageLanguage::Greek);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // Greek message begins with the right column.
        EXPECT_EQ(greek.rfind("στήλη " + std::to_string(c.column) + ": ", 0), 0u) << greek;
    }
    EXPECT_EQ(parse_error_message(parse_expression("X+"), MessageLanguage::Greek),
              "στήλη 3: αναμενόταν μεταβλητή, σταθερά ή '('");
    // A text that parsed has no error to describe, and its message is empty.
    EXPECT_EQ(parse_error_message(parse_expression("X"), MessageLanguage::English), "");
}

TEST(ExpressionParser, DeepNestingIsRefusedAndLongTextsParse) {
    // 100,000 parentheses: refused at the first one past the limit, no
    // stack overflow.
    const std::string deep = std::string(100000, '(') + "X" + std::string(100000, ')');
    // The brackets are balanced, so nesting is the only thing wrong with this text, and the limit
    // has to stop it at column 1001, long before the X.
    const ParsedExpression p = parse_expression(deep);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, ParseError::TooDeep);
    EXPECT_EQ(p.column, static_cast<std::size_t>(MAX_NESTING_DEPTH) + 1);
    EXPECT_EQ(parse_error_message(p, MessageLanguage::English), "column 1001: more than 1000 nested parentheses");

    // Exactly the deepest nesting allowed parses.
    const std::string limit = std::string(MAX_NESTING_DEPTH, '(') + "X'" + std::string(MAX_NESTING_DEPTH, ')') + "'";
    // The 1000 brackets hold X' and the prime after them complements it again, so the result is X,
    // the table 0b10.
    const ParsedExpression q = parse_expression(limit);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.function, (BooleanFunction{VAR_X, 0b10, 0}));

    // A 100,000-character sum of products parses; one past the byte limit
    // is refused.
    std::string longest;
    while (longest.size() + 5 <= 100000) longest += "WX'Y+";
    // The loop leaves 20,000 products ending in a +, and Z' gives that last + its operand. Without
    // it the text would be refused for a missing operand instead of testing length.
    longest += "Z'";
    const ParsedExpression l = parse_expression(longest);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.function.on,
              oracle_table([](bool w, bool x, bool y, bool z) { return (w && !x && y) || !z; }, ALL_VARS));
    // Spaces alone would otherwise fail as a missing operand one column past their end, so TooLong
    // at MAX_EXPRESSION_BYTES + 1 shows that the length limit takes precedence.
    const ParsedExpression too_long = parse_expression(std::string(MAX_EXPRESSION_BYTES + 1, ' '));
    EXPECT_EQ(too_long.error, ParseError::TooLong);
    EXPECT_EQ(too_long.column, MAX_EXPRESSION_BYTES + 1);
}

// Random texts over the notation's characters (and a few others, and cut
// UTF-8 sequences): every one is read or refused with a column inside it,
// and a text that is read gives the same function over all four variables.
TEST(ExpressionParser, RandomTextsAreReadOrRefusedAtAColumnInside) {
    // \xC2 is the first byte of · and \xE2\x8A the first two of ⊕, so texts can break off inside a
    // character or run a cut sequence into the next piece.
    const std::vector<std::string> pieces{"W", "X", "Y", "Z", "0", "1", "(", ")",    "'",        "+", "*",
                                          "^", "~", "!", " ", "·", "⊕", "Q", "\xC2", "\xE2\x8A", "é"};
    // The seed is fixed and the outputs are reduced with %, so the texts are the same on every
    // standard library; a distribution object would not promise that.
    std::mt19937 rng(2121);
    int read = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Each piece is at most one column.
        const std::size_t characters = rng() % 14;
        for (std::size_t i = 0; i < characters; ++i) text += pieces[rng() % pieces.size()];
        const ParsedExpression p = parse_expression(text);
        if (p.ok) {
            ++read;
            const ParsedExpression all = parse_expression(text, ALL_VARS);
            ASSERT_TRUE(all.ok) << text;
            // The first parse numbers its rows over the variables that appear, the second over all
            // four, so the first table must be restated before the two can be compared.
            EXPECT_EQ(restate_over(p.function, ALL_VARS), all.function) << text;
        } else {
            EXPECT_GE(p.column, 1u) << text;
            // The extra column allows for faults at the end of the text; an empty text is refused
            // at column 1.
            EXPECT_LE(p.column, characters + 1) << text;
            EXPECT_FALSE(parse_error_message(p, MessageLanguage::Greek).empty());
        }
    }
    // Guards against a run in which nearly everything is refused and the comparison of the two
    // parses is hardly ever reached.
    EXPECT_GT(read, 500);
}

// Random circuits: every text the solver gives an output parses back to the
// function its values-only solve computes.
TEST(ExpressionParser, SolverTextsOfRandomCircuitsParseBackToTheirFunctions) {
    std::mt19937 rng(12);
    const ElementKind gate_kinds[] = {KIND_NOT, KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR};
    int xor_texts = 0;
    for (int round = 0; round < 300; ++round) {
        CIRCUIT_DATA c;
        int zone_index = 0;
        // Fills the five zones of a cell before moving to the next, so no two elements share a
        // place: the sixth has index 5 and lands in cell 1, zone 0. A round places at most 4 + 12
        // + 3 = 19 elements, which fit in four cells.
        auto add = [&](ElementKind kind) {
            const int cell = zone_index / 5;
            const int zone = zone_index % 5;
            ++zone_index;
            return place(c, kind, cell % 4, cell / 4, zone);
        };
        std::vector<int> sources;
        const ElementKind all_vars[] = {KIND_W, KIND_X, KIND_Y, KIND_Z};
        for (ElementKind v : all_vars) {
            if (rng() % 4 != 0) sources.push_back(add(v));
        }
        // All four variables can be skipped in one round. The gates below draw a source with %
        // sources.size(), which must not be 0.
        if (sources.empty()) sources.push_back(add(KIND_X));
        const int gates = 1 + static_cast<int>(rng() % 12);
        for (int g = 0; g < gates; ++g) {
            const ElementKind kind = gate_kinds[rng() % 7];
            const int slot = add(kind);
            // A gate draws its inputs before its own slot joins the sources, so it can read only
            // earlier elements and the circuit has no loops. Both inputs may come from the same
            // source.
            wire(c, sources[rng() % sources.size()], slot, 0);
            if (kind != KIND_NOT) wire(c, sources[rng() % sources.size()], slot, 1);
            sources.push_back(slot);
        }
        const int outputs = 1 + static_cast<int>(rng() % 3);
        for (int o = 0; o < outputs; ++o) {
            const int slot = add(KIND_OUT);
            // Picks one of the last four sources, so outputs tend to sit behind the later gates
            // and get longer texts. The min keeps the index from going below 0 when there are
            // fewer than four.
            wire(c, sources[sources.size() - 1 - rng() % std::min<std::size_t>(sources.size(), 4)], slot, 0);
        }

        RecordingSink sink;
        std::vector<OutputFunction> functions;
        ASSERT_TRUE(circuit_output_functions(c, sink, functions));
        bool failed = false;
        // The texts read below come from this solve, which must finish before c.expr is used.
        failed = solve_circuit(c, sink) == SolveStatus::stopped;
        ASSERT_FALSE(failed);
        for (const OutputFunction& f : functions) {
            const std::string& text = c.expr[f.element];
            SCOPED_TRACE(text);
            // Counts texts where a complement stands right before a +, as in X'+Y' or XY'+Z.
            if (text.find("'+") != std::string::npos) ++xor_texts;
            // Parsing over the circuit's own variables keeps the row numbers equal even when the
            // text leaves one out, as with a placed input that no output depends on. A variable
            // outside that set would be refused.
            const ParsedExpression p = parse_expression(text, f.function.vars);
            ASSERT_TRUE(p.ok) << parse_error_message(p, MessageLanguage::English);
            EXPECT_EQ(p.function, f.function);
        }
    }
    // Shows that the random circuits gave more than a few such texts, not just single literals and
    // plain products.
    EXPECT_GT(xor_texts, 50);
}

}  // namespace
}  // namespace logikon
