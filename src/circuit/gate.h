// Gate algebra: the 0/1 value and the prime-notation expression of one gate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "circuit/kinds.h"

namespace logikon {

class MessageSink;

// A text of one character unchanged, anything else in parentheses.
std::string wrap_operand(const std::string& t);
std::string complement_expr(const std::string& t);
std::string and_expr(const std::string& a, const std::string& b);
std::string or_expr(const std::string& a, const std::string& b);
std::string xor_expr(const std::string& a, const std::string& b);
std::string xnor_expr(const std::string& a, const std::string& b);
std::string nand_expr(const std::string& a, const std::string& b);
std::string nor_expr(const std::string& a, const std::string& b);

// The lengths of the builders' results from the operands alone, without
// building them (the solver checks them against its cap first). XNOR's is
// XOR's; a complement of a product or a sum, never a primed letter nor
// ending in ")'", is the parenthesised form: length + 3.
std::size_t complement_length(const std::string& t);
std::size_t and_length(const std::string& a, const std::string& b);
std::size_t or_length(const std::string& a, const std::string& b);
std::size_t xor_length(const std::string& a, const std::string& b);
std::size_t compound_complement_length(std::size_t length);

// The kind's value and expression from its inputs, in input order (the span
// holds at least the kind's number of inputs). Variable kinds report
// "internal error (965)!" and give 0 / ""; other codes give 0 / "" silently.
// The forms on a kind's row save the solver the look-up.
int16_t gate_value(const KindInfo& kind, std::span<const int16_t> inputs, MessageSink& sink);
std::string gate_expression(const KindInfo& kind, std::span<const std::string> inputs, MessageSink& sink);
inline std::size_t gate_expression_length(const KindInfo& kind, std::span<const std::string> inputs) {
    return kind.expression_length != nullptr ? kind.expression_length(inputs) : 0;
}
int16_t gate_value(ElementKind kind, std::span<const int16_t> inputs, MessageSink& sink);
std::string gate_expression(ElementKind kind, std::span<const std::string> inputs, MessageSink& sink);
// Length of gate_expression(kind, inputs), without building it; 0 for a
// kind that computes nothing.
std::size_t gate_expression_length(ElementKind kind, std::span<const std::string> inputs);

// The same with input 1 (a) and input 2 (b); NOT and OUT use a only.
int16_t gate_value(ElementKind kind, int16_t a, int16_t b, MessageSink& sink);
std::string gate_expression(ElementKind kind, const std::string& a, const std::string& b, MessageSink& sink);
std::size_t gate_expression_length(ElementKind kind, const std::string& a, const std::string& b);

}  // namespace logikon
