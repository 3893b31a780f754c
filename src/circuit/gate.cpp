/*
 * Builds a gate's value, expression text and text length from those of its inputs. The builders
 * wrap operands longer than one character, so a result can serve as an operand of the next gate
 * without changing its meaning. The length functions follow the builders' cases by size alone, so
 * the two must change together. gate_value and gate_expression refuse variable kinds, then call
 * the function on the kind's row, if it has one.
 */
#include "circuit/gate.h"

#include <array>

#include "circuit/message_sink.h"

namespace logikon {

namespace {

constexpr const char* MSG_VARIABLE_AS_GATE = "internal error (965)!";

// Mirrors wrap_operand: X stays 1, while X' becomes (X') and counts 4. An empty text counts 2 for
// its parentheses.
std::size_t wrapped_length(const std::string& t) {
    return t.size() == 1 ? 1 : t.size() + 2;
}

// A variable has no inputs and never heads a link slot: asked for its
// value or expression, the record is broken.
bool refuse_variable(const KindInfo& kind, MessageSink& sink) {
    if (kind.element_class != ElementClass::variable) return false;
    sink.show_message(MSG_VARIABLE_AS_GATE, Icon::Critical);
    return true;
}

}  // namespace

std::string wrap_operand(const std::string& t) {
    return t.size() == 1 ? t : "(" + t + ")";
}

// Inverting a complement removes its prime instead of adding a second one: X' gives X, and (XY)'
// gives (XY), parentheses kept. Otherwise X gives X' and X+Y gives (X+Y)'. Looking at the end
// characters is enough for the builders' texts, since those end in )' only when the whole text is
// one complement.
std::string complement_expr(const std::string& t) {
    const std::size_t n = t.size();
    if (n == 2 && t[1] == '\'') return t.substr(0, 1);
    if (n > 2 && t[0] == '(' && t[n - 2] == ')' && t[n - 1] == '\'') return t.substr(0, n - 1);
    if (n == 1) return t + "'";
    return "(" + t + ")'";
}

std::string and_expr(const std::string& a, const std::string& b) {
    return wrap_operand(a) + wrap_operand(b);
}

std::string or_expr(const std::string& a, const std::string& b) {
    return wrap_operand(a) + "+" + wrap_operand(b);
}

// Wrapping comes first so that the prime covers the whole operand: X+Z and Y give (X+Z)Y'+(X+Z)'Y.
std::string xor_expr(const std::string& a, const std::string& b) {
    const std::string A = wrap_operand(a);
    const std::string B = wrap_operand(b);
    return A + B + "'" + "+" + A + "'" + B;
}

std::string xnor_expr(const std::string& a, const std::string& b) {
    const std::string A = wrap_operand(a);
    const std::string B = wrap_operand(b);
    return A + "'" + B + "'" + "+" + A + B;
}

std::string nand_expr(const std::string& a, const std::string& b) {
    return complement_expr(and_expr(a, b));
}

std::string nor_expr(const std::string& a, const std::string& b) {
    return complement_expr(or_expr(a, b));
}

// The cases must match complement_expr: (XY)' drops from 5 characters to 4, XY grows from 2 to 5.
std::size_t complement_length(const std::string& t) {
    const std::size_t n = t.size();
    if (n == 2 && t[1] == '\'') return 1;
    if (n > 2 && t[0] == '(' && t[n - 2] == ')' && t[n - 1] == '\'') return n - 1;
    if (n == 1) return 2;
    return n + 3;
}

std::size_t and_length(const std::string& a, const std::string& b) {
    return wrapped_length(a) + wrapped_length(b);
}

std::size_t or_length(const std::string& a, const std::string& b) {
    return wrapped_length(a) + wrapped_length(b) + 1;
}

// Each operand appears twice, and the 3 are two primes and the plus: X and Y give 2+2+3 = 7, as in
// XY'+X'Y.
std::size_t xor_length(const std::string& a, const std::string& b) {
    return 2 * wrapped_length(a) + 2 * wrapped_length(b) + 3;
}

std::size_t compound_complement_length(std::size_t length) {
    return length + 3;
}

int16_t gate_value(const KindInfo& kind, std::span<const int16_t> inputs, MessageSink& sink) {
    if (refuse_variable(kind, sink)) return 0;
    return kind.value != nullptr ? kind.value(inputs) : 0;
}

std::string gate_expression(const KindInfo& kind, std::span<const std::string> inputs, MessageSink& sink) {
    if (refuse_variable(kind, sink)) return "";
    return kind.expression != nullptr ? kind.expression(inputs) : "";
}

int16_t gate_value(ElementKind kind, std::span<const int16_t> inputs, MessageSink& sink) {
    return gate_value(kind_info(kind), inputs, sink);
}

std::string gate_expression(ElementKind kind, std::span<const std::string> inputs, MessageSink& sink) {
    return gate_expression(kind_info(kind), inputs, sink);
}

std::size_t gate_expression_length(ElementKind kind, std::span<const std::string> inputs) {
    return gate_expression_length(kind_info(kind), inputs);
}

int16_t gate_value(ElementKind kind, int16_t a, int16_t b, MessageSink& sink) {
    // The array outlives the call, so the span over it stays valid.
    const std::array<int16_t, 2> inputs{a, b};
    return gate_value(kind, inputs, sink);
}

std::string gate_expression(ElementKind kind, const std::string& a, const std::string& b, MessageSink& sink) {
    const std::array<std::string, 2> inputs{a, b};
    return gate_expression(kind, inputs, sink);
}

std::size_t gate_expression_length(ElementKind kind, const std::string& a, const std::string& b) {
    const std::array<std::string, 2> inputs{a, b};
    return gate_expression_length(kind, inputs);
}

}  // namespace logikon
