// What the page's simplification view and practice show, as JSON: the
// function of an output (or of an exercise), its minterms and maxterms, the
// canonical forms, the Karnaugh map with the loops of a minimal cover,
// every minimal form and the worked steps; the verdict of "check my
// answer"; the loops a student draws on the map. In exam mode the minimal
// forms, the loops and the steps are left out, and a check says only
// whether the answer is equivalent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "logic/boolean_function.h"

namespace logikon {

// The outputs of the record and the view of output (an index into them):
// {"outputs": [...], "chosen": n, "view": {...}} or {"messages": [...]} when
// the circuit has no function to show.
std::string simplification_json(const CIRCUIT_DATA& record, int output, bool exam);

// The view of one function named name.
std::string function_view_json(const BooleanFunction& f, const std::string& name, bool exam);

// The verdict on the student's text for f: {"good": bool, "text": "...", "row": n}.
std::string check_answer_json(const BooleanFunction& f, const std::string& text, bool exam);

// A practice function of variables (3 or 4) drawn from seed:
// {"vars": n, "on": n, "dontCare": n, "name": "..."}.
std::string exercise_json(int variables, uint64_t seed);

// The loops drawn (each a mask of truth-table rows) judged one by one and
// as a cover of f: {"loops": [{"accepted", "message", "pieces"}], "cover": "..."}.
std::string loops_json(const BooleanFunction& f, const std::vector<uint16_t>& loops);

}  // namespace logikon
