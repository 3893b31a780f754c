// The program's one circuit and the variables that several windows share.
// The application owns exactly one; everything else gets it by reference.
#pragma once

#include <cstdint>
#include <string>

#include "circuit/circuit.h"

namespace logikon {

struct AppState {
    CIRCUIT_DATA circuit;
    // Kind of the chosen tool; none for none. It starts at code 0 (NOT), as
    // every shared variable starts at 0, until the window's start sets none.
    ElementKind tool_kind = ElementKind::not_gate;
    // The last solver run stopped with one of its messages.
    bool solver_failed = false;
    // The last solve command succeeded and nothing has changed since.
    bool circuit_solved = false;
    // The 0/1 chooser exchange.
    std::string dialog_var_name;
    int16_t dialog_value = 0;
    bool dialog_confirmed = false;
};

}  // namespace logikon
