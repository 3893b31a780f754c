// Gate algebra: the 0/1 value and the prime-notation expression of one gate.
#pragma once

#include <cstdint>
#include <string>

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

// a is input 1, b input 2; NOT and OUT use a only. Variable kinds report
// "internal error (965)!" and give 0 / ""; other codes give 0 / "" silently.
int16_t gate_value(int32_t kind, int16_t a, int16_t b, MessageSink& sink);
std::string gate_expression(int32_t kind, const std::string& a, const std::string& b, MessageSink& sink);

// Length of gate_expression(kind, a, b) from the operands' lengths alone,
// without building it (the solver checks it against its cap first).
std::size_t gate_expression_length(int32_t kind, const std::string& a, const std::string& b);

}  // namespace logikon
