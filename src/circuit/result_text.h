// The text of the result box after a solve.
#pragma once

#include <string>

#include "circuit/circuit.h"

namespace logikon {

// One line per gate and output in use, in slot order (only the outputs unless
// all_elements): kind text, number, three spaces, "-> ", the expression, eol.
// The result box ends its lines with "\r\n", logikon-cli with "\n".
std::string result_text(const CIRCUIT_DATA& record, bool all_elements, const std::string& eol);

}  // namespace logikon
