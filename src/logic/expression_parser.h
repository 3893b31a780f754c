// Reads Boolean expressions: the program's own prime notation and the
// plain-text forms students type.
//
//   variables W X Y Z, constants 0 and 1, spaces ignored
//   NOT  postfix '  on a letter, a constant or a parenthesised group (X', (X+Y)', X'')
//        prefix ~ or !  (~X, !(X+Y))
//   AND  juxtaposition (XY, X(Y+Z)), * or ·
//   XOR  ⊕ or ^
//   OR   +
// Binding from tightest: NOT, AND, XOR, OR; binary operators group from the
// left. The parser keeps its own stacks (no recursion), so any nesting up to
// MAX_NESTING_DEPTH is safe and anything deeper is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/boolean_function.h"

#include "texts/texts.h"

namespace logikon {

// Longest text accepted, in bytes; the solver's longest expression fits ten times.
inline constexpr std::size_t MAX_EXPRESSION_BYTES = 1000000;
// Deepest nesting of parentheses accepted.
inline constexpr int MAX_NESTING_DEPTH = 1000;

enum class ParseError {
    None,
    ExpectedOperand,      // an operator, ')', ''' or the end where a variable, a constant or '(' must come
    UnexpectedCharacter,  // a character that is no part of the notation
    UnmatchedClose,       // ')' with no '(' open
    ExpectedClose,        // the end with a '(' still open
    VariableNotAllowed,   // a variable outside the set the caller named
    TooLong,              // more than MAX_EXPRESSION_BYTES
    TooDeep,              // more than MAX_NESTING_DEPTH parentheses open
};

// The cost of an expression as it is written, when it is written as a
// two-level form: a sum of products of literals (X'Z+YZ', XY, X) or a product
// of sums of literals ((Y+Z)(X'+Z'), X+Y, X). A literal is a variable with
// any number of primes or prefix NOTs; parentheses round a term change
// nothing. Every literal written counts (XX is two), and the constants count
// as the empty product 1 and the empty sum 0.
struct WrittenCost {
    bool valid = false;  // the text has this form
    int terms = 0;       // products (sums)
    int literals = 0;
    bool operator==(const WrittenCost&) const = default;
};

struct ParsedExpression {
    bool ok = false;
    // When ok: the function over the variables named by the caller, or else
    // over those that appear in the text. It has no don't-cares. On an error
    // its vars still hold the caller's set (for VariableNotAllowed).
    BooleanFunction function;
    uint8_t used_vars = 0;  // the variables that appear in the text
    ParseError error = ParseError::None;
    // 1-based column of the fault, counted in characters (UTF-8 code points);
    // one past the last character when the text ended too soon.
    std::size_t column = 0;
    std::string found;  // the character at column (a UTF-8 sequence); empty at the end
    // When ok: the text's cost as a sum of products and as a product of sums
    // (a single product of literals, or a single sum, is both).
    WrittenCost as_sum_of_products;
    WrittenCost as_product_of_sums;
};

// Parses text over the variables that appear in it.
ParsedExpression parse_expression(std::string_view text);
// Parses text over vars (a set of VAR_ bits); a variable outside vars is an error.
ParsedExpression parse_expression(std::string_view text, uint8_t vars);

enum class MessageLanguage { English, Greek };

// "column 4: expected a variable, a constant or '('" (English, for the
// command line) or its Greek form. Empty when ok.
std::string parse_error_message(const ParsedExpression& parsed, MessageLanguage language);
// The same in the language given (the windows pass current_language()).
std::string parse_error_message(const ParsedExpression& parsed, Language language);

}  // namespace logikon
