/*
 * Parses an expression with operator precedence and explicit stacks instead of recursion,
 * computing its value as it goes. read_lexeme cuts the text into tokens; Parser::run pushes
 * operands and operators, and reduce_while applies operators once a looser one, a ')' or the end
 * arrives. Each operand is a 16-bit truth table over all four variables, paired with a Shape that
 * tracks whether the text as written is a sum of products or a product of sums, and at what cost.
 * values_ and shapes_ must therefore be pushed and popped together. finish cuts the last table
 * down to the variables of the result.
 */
#include "logic/expression_parser.h"

#include <optional>
#include <vector>

namespace logikon {

namespace {

// Each value is a table over all four variables: bit a is the value for the
// assignment a (W the most significant bit).
constexpr uint16_t TABLE_W = 0xFF00;
// Bitwise operators on these tables evaluate all 16 assignments at once: X AND Y is 0xF0F0 &
// 0xCCCC = 0xC0C0, the assignments 6, 7, 14 and 15.
constexpr uint16_t TABLE_X = 0xF0F0;
constexpr uint16_t TABLE_Y = 0xCCCC;
constexpr uint16_t TABLE_Z = 0xAAAA;
constexpr uint16_t TABLE_ONE = 0xFFFF;

// The operators on the stack; a larger precedence binds tighter.
enum class Op { Open, Or, Xor, And, Not };

// Open ranks below every operator, and reduce_while is called with at least 1, so a reduction
// stops at the innermost open parenthesis.
int precedence(Op op) {
    switch (op) {
        case Op::Open:
            return 0;
        case Op::Or:
            return 1;
        case Op::Xor:
            return 2;
        case Op::And:
            return 3;
        case Op::Not:
            return 4;
    }
    return 0;
}

enum class Token { Variable, Constant, Open, Close, Or, Xor, And, PrefixNot, Prime, End, Unknown };

struct Lexeme {
    Token token = Token::End;
    uint16_t table = 0;    // for a variable or a constant
    uint8_t variable = 0;  // VAR_ bit of a variable
    std::size_t bytes = 0;
    std::string text;
};

// Length of the UTF-8 sequence that starts with lead, 1 for a stray byte.
std::size_t sequence_length(unsigned char lead) {
    // Leads 0x80 to 0xC1 and 0xF5 upwards cannot start a valid sequence and count as one byte.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

Lexeme read_lexeme(std::string_view text, std::size_t at) {
    Lexeme l;
    // Past the end the default lexeme is returned: token End, no bytes and an empty text.
    if (at >= text.size()) return l;
    const char c = text[at];
    l.bytes = 1;
    l.text = std::string(1, c);
    switch (c) {
        case 'W':
            l.token = Token::Variable, l.table = TABLE_W, l.variable = VAR_W;
            return l;
        case 'X':
            l.token = Token::Variable, l.table = TABLE_X, l.variable = VAR_X;
            return l;
        case 'Y':
            l.token = Token::Variable, l.table = TABLE_Y, l.variable = VAR_Y;
            return l;
        case 'Z':
            l.token = Token::Variable, l.table = TABLE_Z, l.variable = VAR_Z;
            return l;
        case '0':
            l.token = Token::Constant, l.table = 0;
            return l;
        case '1':
            l.token = Token::Constant, l.table = TABLE_ONE;
            return l;
        case '(':
            l.token = Token::Open;
            return l;
        case ')':
            l.token = Token::Close;
            return l;
        case '+':
            l.token = Token::Or;
            return l;
        case '^':
            l.token = Token::Xor;
            return l;
        case '*':
            l.token = Token::And;
            return l;
        case '~':
        case '!':
            l.token = Token::PrefixNot;
            return l;
        case '\'':
            l.token = Token::Prime;
            return l;
        default:
            break;
    }
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("\xC2\xB7")) {  // · MIDDLE DOT
        l.token = Token::And;
    } else if (rest.starts_with("\xE2\x8A\x95")) {  // ⊕ CIRCLED PLUS
        l.token = Token::Xor;
    } else {
        l.token = Token::Unknown;
    }
    const std::size_t n = sequence_length(static_cast<unsigned char>(c));
    // A sequence cut off by the end of the text is taken as a single byte, so the substring stays
    // within rest.
    l.bytes = n <= rest.size() ? n : 1;
    l.text = std::string(rest.substr(0, l.bytes));
    return l;
}

// The two-level shape of a value on the stack, beside its table.
struct Shape {
    bool literal = false;  // a variable, complemented or not
    WrittenCost sop;
    WrittenCost pos;
};

// A lone variable is both forms at once: one product of one literal, and one sum of one literal.
Shape literal_shape() {
    return {true, {true, 1, 1}, {true, 1, 1}};
}

// Constant 0 is the empty sum (no products) and one sum without literals; constant 1 is one
// product without literals and the empty product. The zero literal counts let complement_shape
// recognise a constant.
Shape constant_shape(bool one) {
    return {false, {true, one ? 1 : 0, 0}, {true, one ? 0 : 1, 0}};
}

// A complement: a literal stays one, a constant is the other constant;
// anything else has neither form.
Shape complement_shape(const Shape& a) {
    if (a.literal) return a;
    const bool constant = a.sop.valid && a.sop.literals == 0 && a.pos.valid && a.pos.literals == 0;
    if (constant) return constant_shape(a.sop.terms == 0);
    return {};
}

// Products join into one product only when both sides are a single product, since nothing is
// multiplied out; products of sums just append their factors. (X+Y)Z thus has no sum-of-products
// cost and, as a product of sums, 2 terms and 3 literals.
Shape and_shape(const Shape& a, const Shape& b) {
    Shape r;
    if (a.sop.valid && b.sop.valid && a.sop.terms == 1 && b.sop.terms == 1) {
        r.sop = {true, 1, a.sop.literals + b.sop.literals};
    }
    if (a.pos.valid && b.pos.valid) r.pos = {true, a.pos.terms + b.pos.terms, a.pos.literals + b.pos.literals};
    return r;
}

// The mirror image of and_shape: sums of products append, while two single sums merge into one.
// XY+Z costs 2 terms and 3 literals as a sum of products and is not a product of sums.
Shape or_shape(const Shape& a, const Shape& b) {
    Shape r;
    if (a.sop.valid && b.sop.valid) r.sop = {true, a.sop.terms + b.sop.terms, a.sop.literals + b.sop.literals};
    if (a.pos.valid && b.pos.valid && a.pos.terms == 1 && b.pos.terms == 1) {
        r.pos = {true, 1, a.pos.literals + b.pos.literals};
    }
    return r;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Good for one run: the stacks, the depth and the used variables are not reset. Between tokens the
// parser either expects an operand or has just completed one, and that state decides what a token
// means.
class Parser {
public:
    Parser(std::string_view text, std::optional<uint8_t> allowed) : text_(text), allowed_(allowed) {}

    ParsedExpression run() {
        ParsedExpression result;
        // Set before parsing so that a failed result still carries the allowed variables, which
        // parse_error_message lists.
        result.function.vars = allowed_.value_or(0);
        if (text_.size() > MAX_EXPRESSION_BYTES) {
            std::size_t column = 0;
            // Counts the bytes that are not UTF-8 continuation bytes, up to and including the
            // first byte past the limit. This gives the column of the character holding that byte,
            // and the index stays valid because the text is longer than the limit.
            for (std::size_t i = 0; i <= MAX_EXPRESSION_BYTES; ++i) {
                if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
            }
            return fail(result, ParseError::TooLong, column, {});
        }
        bool expect_operand = true;
        std::size_t at = 0;
        std::size_t column = 1;
        // The position advances by bytes but the column by one per lexeme, so a two-byte middle
        // dot still counts as one column. A continue inside the switches below also passes through
        // this step.
        for (;; at += lexeme_.bytes, ++column) {
            while (at < text_.size() && is_space(text_[at])) {
                ++at;
                ++column;
            }
            lexeme_ = read_lexeme(text_, at);
            const Lexeme& l = lexeme_;
            if (l.token == Token::Unknown) return fail(result, ParseError::UnexpectedCharacter, column, l.text);
            if (!expect_operand) {
                switch (l.token) {
                    case Token::Prime:
                        // A prime acts at once on the operand just completed, before any prefix
                        // NOT waiting on the stack: ~X' is read as ~(X'). After a ')' that operand
                        // is the whole group.
                        values_.back() = static_cast<uint16_t>(~values_.back());
                        shapes_.back() = complement_shape(shapes_.back());
                        continue;
                    case Token::Or:
                        push_binary(Op::Or);
                        expect_operand = true;
                        continue;
                    case Token::Xor:
                        push_binary(Op::Xor);
                        expect_operand = true;
                        continue;
                    case Token::And:
                        push_binary(Op::And);
                        expect_operand = true;
                        continue;
                    case Token::Close:
                        // This test guarantees an Open on the stack; without it the pop_back below
                        // could run on an empty vector.
                        if (depth_ == 0) return fail(result, ParseError::UnmatchedClose, column, l.text);
                        // Applies everything inside the group and stops at its Open, which is then
                        // dropped. The group's value stays on top as a finished operand, so
                        // expect_operand remains false.
                        reduce_while(1);
                        ops_.pop_back();
                        --depth_;
                        continue;
                    case Token::End:
                        if (depth_ > 0) return fail(result, ParseError::ExpectedClose, column, {});
                        // No Open is left at depth 0, so this empties the operator stack and
                        // leaves one value and one shape for finish.
                        reduce_while(1);
                        return finish(result);
                    default:
                        // A variable, a constant, '(' or a prefix NOT right
                        // after an operand: the AND of juxtaposition.
                        push_binary(Op::And);
                        expect_operand = true;
                        // Leaves the inner switch only, so the same lexeme is handled below as the
                        // right operand of the AND just pushed.
                        break;
                }
            }
            switch (l.token) {
                case Token::Variable:
                    // An allowed set of 0 differs from having none: it refuses every variable and
                    // leaves constants usable.
                    if (allowed_ && (*allowed_ & l.variable) == 0) {
                        return fail(result, ParseError::VariableNotAllowed, column, l.text);
                    }
                    used_ |= l.variable;
                    values_.push_back(l.table);
                    shapes_.push_back(literal_shape());
                    expect_operand = false;
                    break;
                case Token::Constant:
                    values_.push_back(l.table);
                    shapes_.push_back(constant_shape(l.table != 0));
                    expect_operand = false;
                    break;
                case Token::Open:
                    // Tested before the increment, so exactly MAX_NESTING_DEPTH levels are
                    // accepted. Prefix NOTs do not count; the length limit bounds them.
                    if (depth_ >= MAX_NESTING_DEPTH) return fail(result, ParseError::TooDeep, column, l.text);
                    ++depth_;
                    ops_.push_back(Op::Open);
                    break;
                case Token::PrefixNot:
                    // Pushed without reducing, as its operand is still to come. In ~~X both wait
                    // on the stack and are applied from the inside out.
                    ops_.push_back(Op::Not);
                    break;
                default:
                    // Catches a binary operator, a prime, a ')' or the end where an operand is
                    // due. An empty text fails here at column 1 with nothing found.
                    return fail(result, ParseError::ExpectedOperand, column, l.text);
            }
        }
    }

private:
    ParsedExpression& fail(ParsedExpression& result, ParseError error, std::size_t column, std::string found) {
        result.ok = false;
        result.error = error;
        result.column = column;
        result.found = std::move(found);
        result.used_vars = used_;
        return result;
    }

    ParsedExpression& finish(ParsedExpression& result) {
        result.ok = true;
        result.used_vars = used_;
        // Without an allowed set the function is stated over the variables that occur in the text,
        // even if its value does not depend on them: X+X' has the variable X and two rows. With a
        // set it covers the whole set, used or not.
        result.function.vars = allowed_.value_or(used_);
        result.function.on = rows_from_full_table(result.function.vars, values_.back());
        result.function.dont_care = 0;
        result.as_sum_of_products = shapes_.back().sop;
        result.as_product_of_sums = shapes_.back().pos;
        return result;
    }

    // Applies the operators on top of the stack that bind at least as
    // tightly as min_precedence (left grouping).
    void reduce_while(int min_precedence) {
        while (!ops_.empty() && precedence(ops_.back()) >= min_precedence) {
            const Op op = ops_.back();
            ops_.pop_back();
            // NOT takes one operand, so it must skip the code below, which pops two.
            if (op == Op::Not) {
                values_.back() = static_cast<uint16_t>(~values_.back());
                shapes_.back() = complement_shape(shapes_.back());
                continue;
            }
            const uint16_t b = values_.back();
            values_.pop_back();
            // Taken after the pop, so a is the left operand, and the result overwrites it in
            // place.
            uint16_t& a = values_.back();
            if (op == Op::Or) a = static_cast<uint16_t>(a | b);
            if (op == Op::Xor) a = static_cast<uint16_t>(a ^ b);
            if (op == Op::And) a = static_cast<uint16_t>(a & b);
            const Shape shape_b = shapes_.back();
            shapes_.pop_back();
            Shape& shape_a = shapes_.back();
            if (op == Op::Or) shape_a = or_shape(shape_a, shape_b);
            // An XOR has neither two-level form, and what contains it inherits that.
            if (op == Op::Xor) shape_a = Shape{};
            if (op == Op::And) shape_a = and_shape(shape_a, shape_b);
        }
    }

    void push_binary(Op op) {
        // Tighter or equal operators to the left are applied first. In X+YZ the AND waits above
        // the OR; in XY+Z the AND is reduced before the OR goes on. A pending prefix NOT is
        // reduced too, so ~XY means (~X)Y.
        reduce_while(precedence(op));
        ops_.push_back(op);
    }

    std::string_view text_;
    std::optional<uint8_t> allowed_;
    std::vector<uint16_t> values_;
    std::vector<Shape> shapes_;
    std::vector<Op> ops_;
    int depth_ = 0;
    uint8_t used_ = 0;
    Lexeme lexeme_;
};

// The messages: %1 stands for the character found, %2 for the variables
// allowed and %3 for the limit passed.
constexpr const char* MSG_AT_COLUMN = N_("στήλη %1: %2");
// These are kept as untranslated keys; the language is chosen when the message is built.
constexpr const char* MSG_EXPECTED_OPERAND = N_("αναμενόταν μεταβλητή, σταθερά ή '('");
constexpr const char* MSG_UNEXPECTED_CHARACTER = N_("μη αναμενόμενος χαρακτήρας '%1'");
constexpr const char* MSG_UNMATCHED_CLOSE = N_("')' χωρίς '(' που να ανοίγει");
constexpr const char* MSG_EXPECTED_CLOSE = N_("αναμενόταν ')'");
constexpr const char* MSG_VARIABLE_NOT_ONE_OF = N_("η μεταβλητή %1 δεν είναι μία από τις %2");
constexpr const char* MSG_NO_VARIABLES_ALLOWED = N_("η μεταβλητή %1 δεν επιτρέπεται εδώ (καμία μεταβλητή)");
constexpr const char* MSG_TOO_LONG = N_("η έκφραση ξεπερνά τα %3 byte");
constexpr const char* MSG_TOO_DEEP = N_("περισσότερες από %3 παρενθέσεις η μία μέσα στην άλλη");

}  // namespace

ParsedExpression parse_expression(std::string_view text) {
    return Parser(text, std::nullopt).run();
}

// Bits outside the four variables are dropped, so the table can be reduced to rows of a valid set.
ParsedExpression parse_expression(std::string_view text, uint8_t vars) {
    return Parser(text, static_cast<uint8_t>(vars & ALL_VARS)).run();
}

std::string parse_error_message(const ParsedExpression& parsed, MessageLanguage language) {
    return parse_error_message(parsed, language == MessageLanguage::English ? Language::english : Language::greek);
}

std::string parse_error_message(const ParsedExpression& parsed, Language language) {
    if (parsed.ok) return {};
    const char* text = MSG_EXPECTED_OPERAND;
    std::size_t limit = 0;
    switch (parsed.error) {
        case ParseError::None:
        case ParseError::ExpectedOperand:
            break;
        case ParseError::UnexpectedCharacter:
            text = MSG_UNEXPECTED_CHARACTER;
            break;
        case ParseError::UnmatchedClose:
            text = MSG_UNMATCHED_CLOSE;
            break;
        case ParseError::ExpectedClose:
            text = MSG_EXPECTED_CLOSE;
            break;
        case ParseError::VariableNotAllowed:
            // With an empty set there is no list to show, so a separate wording is used.
            text = (parsed.function.vars & ALL_VARS) == 0 ? MSG_NO_VARIABLES_ALLOWED : MSG_VARIABLE_NOT_ONE_OF;
            break;
        case ParseError::TooLong:
            text = MSG_TOO_LONG;
            limit = MAX_EXPRESSION_BYTES;
            break;
        case ParseError::TooDeep:
            text = MSG_TOO_DEEP;
            limit = static_cast<std::size_t>(MAX_NESTING_DEPTH);
            break;
    }
    std::string vars;
    for (const std::string& v : variable_names(parsed.function.vars)) {
        if (!vars.empty()) vars += ' ';
        vars += v;
    }
    // The three values are passed whichever template was chosen; each template uses the
    // placeholders it needs. The finished text then becomes %2 of the column message.
    const std::string what = fill_text(tr_text_in(language, text), {parsed.found, vars, std::to_string(limit)});
    return fill_text(tr_text_in(language, MSG_AT_COLUMN), {std::to_string(parsed.column), what});
}

}  // namespace logikon
