// The gate algebra: expression builders, the complement rules, the 0/1
// values and the two dispatchers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/gate.h"
#include "circuit/message_sink.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

// One row holds two operand texts and the exact text each two-input gate must build from them. The
// underscores are needed because and, or and xor are reserved words in C++.
struct WorkedExample {
    std::string a, b;
    std::string and_, or_, xor_, xnor_, nand_, nor_;
};

// a is input 1, b input 2.
const std::vector<WorkedExample> WORKED_EXAMPLES = {
    {"X", "Y", "XY", "X+Y", "XY'+X'Y", "X'Y'+XY", "(XY)'", "(X+Y)'"},
    {"X'", "Y", "(X')Y", "(X')+Y", "(X')Y'+(X')'Y", "(X')'Y'+(X')Y", "((X')Y)'", "((X')+Y)'"},
    {"XY", "Z", "(XY)Z", "(XY)+Z", "(XY)Z'+(XY)'Z", "(XY)'Z'+(XY)Z", "((XY)Z)'", "((XY)+Z)'"},
    {"X+Y", "Z", "(X+Y)Z", "(X+Y)+Z", "(X+Y)Z'+(X+Y)'Z", "(X+Y)'Z'+(X+Y)Z", "((X+Y)Z)'", "((X+Y)+Z)'"},
    {"(X+Y)'", "W", "((X+Y)')W", "((X+Y)')+W", "((X+Y)')W'+((X+Y)')'W", "((X+Y)')'W'+((X+Y)')W", "(((X+Y)')W)'",
     "(((X+Y)')+W)'"},
    {"X", "X", "XX", "X+X", "XX'+X'X", "X'X'+XX", "(XX)'", "(X+X)'"},
    // Operand order matters for XOR and XNOR.
    {"Y", "X", "YX", "Y+X", "YX'+Y'X", "Y'X'+YX", "(YX)'", "(Y+X)'"},
};

// The texts are compared character by character, so an equivalent but differently written
// expression fails. For X' and Y the first operand is wrapped to (X') and then used twice, which
// gives (X')Y'+(X')'Y for XOR.
TEST(GateAlgebra, WorkedExamplesThroughBuildersAndDispatcher) {
    RecordingSink sink;
    for (const auto& row : WORKED_EXAMPLES) {
        SCOPED_TRACE("a = " + row.a + ", b = " + row.b);
        // The pointers refer to strings in the current row, which outlives the inner loop. The
        // pairing lets the dispatcher be held to the same texts as the direct builders.
        const std::pair<ElementKind, const std::string*> by_kind[] = {
            {KIND_AND, &row.and_},   {KIND_OR, &row.or_},     {KIND_XOR, &row.xor_},
            {KIND_XNOR, &row.xnor_}, {KIND_NAND, &row.nand_}, {KIND_NOR, &row.nor_},
        };
        EXPECT_EQ(and_expr(row.a, row.b), row.and_);
        EXPECT_EQ(or_expr(row.a, row.b), row.or_);
        EXPECT_EQ(xor_expr(row.a, row.b), row.xor_);
        EXPECT_EQ(xnor_expr(row.a, row.b), row.xnor_);
        EXPECT_EQ(nand_expr(row.a, row.b), row.nand_);
        EXPECT_EQ(nor_expr(row.a, row.b), row.nor_);
        for (const auto& [kind, expected] : by_kind) {
            SCOPED_TRACE(kind_name(kind));
            EXPECT_EQ(gate_expression(kind, row.a, row.b, sink), *expected);
            EXPECT_EQ(gate_expression_length(kind, row.a, row.b), expected->size());
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST(GateAlgebra, NotExamplesAndDoubleComplement) {
    struct Case {
        std::string in, out;
    };
    // NOT has one input, so the second operand passed below must leave no trace in the text or in
    // its length.
    const Case cases[] = {
        {"X", "X'"}, {"X'", "X"}, {"XY", "(XY)'"}, {"X+Y", "(X+Y)'"}, {"(X+Y)'", "(X+Y)"}, {"(XY)'", "(XY)"},
    };
    RecordingSink sink;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(gate_expression(KIND_NOT, c.in, "ignored", sink), c.out);
        EXPECT_EQ(gate_expression_length(KIND_NOT, c.in, "ignored"), c.out.size());
    }
    // A double NOT gives back a letter exactly; a longer text comes back in
    // the parentheses that its complement put around it.
    EXPECT_EQ(complement_expr(complement_expr("Z")), "Z");
    // The loop variable has to be a std::string: the list holds plain literals, and joining "(" to
    // a bare pointer with + would not compile.
    for (const std::string t : {"XY", "X+Y", "(X')Y", "XY'+X'Y"}) {
        EXPECT_EQ(complement_expr(complement_expr(t)), "(" + t + ")");
    }
    EXPECT_TRUE(sink.messages.empty());
}

// The four rules in order, also on texts the builders never make.
TEST(GateAlgebra, ComplementRulesApplyLiterallyInOrder) {
    struct Case {
        const char* in;
        const char* out;
        const char* why;
    };
    // The order decides the result when a text ends in a prime. X' is caught by rule 1 and becomes
    // X; if it reached rule 4 it would become (X')' instead. The test for ')' before the prime
    // keeps (X)Y' out of rule 2, where dropping the prime would complement only Y.
    const Case cases[] = {
        {"X'", "X", "rule 1: two characters ending in a prime"},
        {"''", "'", "rule 1 looks at the second character only"},
        {"(X+Y)'", "(X+Y)", "rule 2 keeps the parentheses"},
        {"((X')Y)'", "((X')Y)", "rule 2"},
        {"()'", "()", "rule 2 on the shortest text it takes"},
        {"(X)Y'", "((X)Y')'", "rule 2 needs ')' just before the prime"},
        {"X''", "(X'')'", "longer than two, no leading '('"},
        {"X", "X'", "rule 3"},
        {"XY", "(XY)'", "rule 4: two characters without a prime"},
        {"X+Y", "(X+Y)'", "rule 4"},
        {"", "()'", "rule 4 on the empty text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(complement_expr(c.in), c.out) << c.why;
    }
    // The complement of a NAND or NOR text is the product or sum with its parentheses.
    EXPECT_EQ(complement_expr(nand_expr("X", "Y")), "(XY)");
    // The kept parentheses mean that this result is not the same text as or_expr gives, which is
    // X+Y without them.
    EXPECT_EQ(complement_expr(nor_expr("X", "Y")), "(X+Y)");
}

// Wrapping goes by the character count and not by what the text means. Even the two characters of
// X' get parentheses, and the empty text becomes a pair with nothing inside.
TEST(GateAlgebra, WrapOperandWrapsEverythingButOneCharacter) {
    EXPECT_EQ(wrap_operand("X"), "X");
    EXPECT_EQ(wrap_operand("'"), "'");
    EXPECT_EQ(wrap_operand("X'"), "(X')");
    EXPECT_EQ(wrap_operand("X+Y"), "(X+Y)");
    EXPECT_EQ(wrap_operand(""), "()");
    // A primed operand inside XOR gets its prime appended, never simplified.
    EXPECT_EQ(xor_expr("X'", "Y"), "(X')Y'+(X')'Y");
}

TEST(GateAlgebra, ValueTruthTables) {
    struct Case {
        ElementKind kind;
        int16_t out[4];  // for (a, b) = (0,0), (0,1), (1,0), (1,1)
    };
    // NOT and OUT read only input 1, so their columns are equal in pairs: changing b from 0 to 1
    // leaves the value as it was.
    const Case cases[] = {
        {KIND_NOT, {1, 1, 0, 0}},  {KIND_AND, {0, 0, 0, 1}},  {KIND_OR, {0, 1, 1, 1}},  {KIND_XOR, {0, 1, 1, 0}},
        {KIND_XNOR, {1, 0, 0, 1}}, {KIND_NAND, {1, 1, 1, 0}}, {KIND_NOR, {1, 0, 0, 0}}, {KIND_OUT, {0, 0, 1, 1}},
    };
    RecordingSink sink;
    for (const auto& c : cases) {
        for (int k = 0; k < 4; ++k) {
            // The bits of k are the two inputs, a the high one, which matches the column order of
            // the table. For k = 2, a is 1 and b is 0, so the third column applies.
            const int16_t a = static_cast<int16_t>(k >> 1);
            const int16_t b = static_cast<int16_t>(k & 1);
            EXPECT_EQ(gate_value(c.kind, a, b, sink), c.out[k]) << kind_name(c.kind) << " a=" << a << " b=" << b;
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

// Unlike the operands of AND or OR, the text gets no parentheses, and input 2 affects neither text
// nor value.
TEST(GateAlgebra, OutputPassesInputOneThroughUnchanged) {
    RecordingSink sink;
    EXPECT_EQ(gate_expression(KIND_OUT, "(XY)'", "Z", sink), "(XY)'");
    EXPECT_EQ(gate_expression(KIND_OUT, "X", "", sink), "X");
    EXPECT_EQ(gate_value(KIND_OUT, 1, 0, sink), 1);
    EXPECT_EQ(gate_value(KIND_OUT, 0, 1, sink), 0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(GateAlgebra, VariableKindsReportInternalErrorOtherCodesAreSilent) {
    for (const ElementKind kind : {KIND_X, KIND_Y, KIND_Z, KIND_W}) {
        SCOPED_TRACE(kind_name(kind));
        RecordingSink sink;
        EXPECT_EQ(gate_value(kind, 1, 1, sink), 0);
        EXPECT_EQ(gate_expression(kind, "X", "Y", sink), "");
        // One message comes from the value call and one from the expression call. The sink is new
        // for each kind, so the count does not build up, and the assertion stops the test before
        // the loop if it is wrong.
        ASSERT_EQ(sink.messages.size(), 2u);
        for (const auto& m : sink.messages) {
            EXPECT_EQ(m.text, "internal error (965)!");
            EXPECT_EQ(m.icon, Icon::Critical);
            EXPECT_EQ(m.buttons, Buttons::Ok);
        }
    }
    // KIND_NONE and codes outside the table give the same neutral answers as a variable, 0 and an
    // empty text, but without a message.
    for (const ElementKind kind : {KIND_NONE, kind_from_code(KIND_COUNT), kind_from_code(100), kind_from_code(-7)}) {
        RecordingSink sink;
        EXPECT_EQ(gate_value(kind, 1, 1, sink), 0);
        EXPECT_EQ(gate_expression(kind, "X", "Y", sink), "");
        EXPECT_EQ(gate_expression_length(kind, "X", "Y"), 0u);
        EXPECT_TRUE(sink.messages.empty()) << kind;
    }
}

// The solver trusts the length forecast to keep its cap, so it must match
// the text that would be built, for every gate and every kind of operand.
TEST(GateAlgebra, ExpressionLengthForecastMatchesBuiltText) {
    // This operand is 504 characters long and 506 once wrapped. XOR uses both operands twice and
    // adds two primes and a plus, so with this text on both sides the forecast must be 4 * 506 + 3
    // = 2027.
    const std::string long_sum = "(" + std::string(500, 'X') + ")+Y";
    // The operands reach each complement rule, where the length changes differently: X grows to 2
    // characters, X' shrinks to 1, XY grows to 5, and (XY)' shrinks from 5 to 4. The empty one
    // still counts its parentheses.
    const std::vector<std::string> operands = {"X", "X'", "XY", "X+Y", "(XY)'", "((X')+Y)'", "", long_sum};
    RecordingSink sink;
    for (ElementKind kind : {KIND_NOT, KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR}) {
        for (const auto& a : operands) {
            for (const auto& b : operands) {
                EXPECT_EQ(gate_expression_length(kind, a, b), gate_expression(kind, a, b, sink).size())
                    << kind_name(kind) << "(" << a.substr(0, 20) << ", " << b.substr(0, 20) << ")";
            }
        }
    }
    // OUT copies input 1 without wrapping it, so the forecast is simply the operand's own length,
    // 0 for the empty text.
    for (const auto& a : operands) {
        EXPECT_EQ(gate_expression_length(KIND_OUT, a, "XY"), a.size());
    }
}

}  // namespace
}  // namespace logikon
