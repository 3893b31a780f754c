/*
 * Turns a solved record into lines of text, reading the expressions the solver left in it and
 * computing nothing itself; an element whose expression is empty still gets its line.
 */
#include "circuit/result_text.h"

namespace logikon {

std::string result_text(const CIRCUIT_DATA& record, bool all_elements, const std::string& eol) {
    std::string text;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i] || element_class(record.kind[i]) == ElementClass::variable) continue;
        if (!all_elements && record.kind[i] != ElementKind::out) continue;
        text += kind_name(record.kind[i]);
        text += std::to_string(record.elem_number[i]);
        text += "   -> ";
        text += record.expr[i];
        text += eol;
    }
    return text;
}

}  // namespace logikon
