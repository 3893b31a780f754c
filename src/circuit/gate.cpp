#include "circuit/gate.h"

#include "circuit/circuit.h"
#include "circuit/message_sink.h"

namespace logikon {

namespace {

constexpr const char* MSG_VARIABLE_AS_GATE = "internal error (965)!";

std::size_t wrapped_length(const std::string& t) {
    return t.size() == 1 ? 1 : t.size() + 2;
}

std::size_t complement_length(std::size_t length, const std::string* t) {
    // The rules of complement_expr on a text of that length; t, when given,
    // lets the first two rules look at its characters.
    if (t != nullptr) return complement_expr(*t).size();
    if (length == 1) return 2;
    return length + 3;
}

}  // namespace

std::string wrap_operand(const std::string& t) {
    return t.size() == 1 ? t : "(" + t + ")";
}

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

int16_t gate_value(int32_t kind, int16_t a, int16_t b, MessageSink& sink) {
    switch (kind) {
        case KIND_NOT:
            return a == 0 ? 1 : 0;
        case KIND_AND:
            return static_cast<int16_t>(a & b);
        case KIND_OR:
            return static_cast<int16_t>(a | b);
        case KIND_XOR:
            return static_cast<int16_t>(a ^ b);
        case KIND_XNOR:
            return (a ^ b) == 0 ? 1 : 0;
        case KIND_NAND:
            return (a & b) == 0 ? 1 : 0;
        case KIND_NOR:
            return (a | b) == 0 ? 1 : 0;
        case KIND_OUT:
            return a;
        case KIND_X:
        case KIND_Y:
        case KIND_Z:
        case KIND_W:
            sink.show_message(MSG_VARIABLE_AS_GATE, Icon::Critical);
            return 0;
        default:
            return 0;
    }
}

std::string gate_expression(int32_t kind, const std::string& a, const std::string& b, MessageSink& sink) {
    switch (kind) {
        case KIND_NOT:
            return complement_expr(a);
        case KIND_AND:
            return and_expr(a, b);
        case KIND_OR:
            return or_expr(a, b);
        case KIND_XOR:
            return xor_expr(a, b);
        case KIND_XNOR:
            return xnor_expr(a, b);
        case KIND_NAND:
            return nand_expr(a, b);
        case KIND_NOR:
            return nor_expr(a, b);
        case KIND_OUT:
            return a;
        case KIND_X:
        case KIND_Y:
        case KIND_Z:
        case KIND_W:
            sink.show_message(MSG_VARIABLE_AS_GATE, Icon::Critical);
            return "";
        default:
            return "";
    }
}

std::size_t gate_expression_length(int32_t kind, const std::string& a, const std::string& b) {
    const std::size_t A = wrapped_length(a);
    const std::size_t B = wrapped_length(b);
    switch (kind) {
        case KIND_NOT:
            return complement_length(a.size(), &a);
        case KIND_AND:
            return A + B;
        case KIND_OR:
            return A + B + 1;
        case KIND_XOR:
        case KIND_XNOR:
            return 2 * A + 2 * B + 3;
        // The product and the sum are never a primed single letter nor end in
        // ")'", so their complement is always the parenthesised form (or a
        // prime after a single character, which they never are).
        case KIND_NAND:
            return complement_length(A + B, nullptr);
        case KIND_NOR:
            return complement_length(A + B + 1, nullptr);
        case KIND_OUT:
            return a.size();
        default:
            return 0;
    }
}

}  // namespace logikon
