// Checks of the circuit record's standing rules and of a record read back
// from its file, for tests that drive the program at random.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"

namespace logikon {

// Every rule that record breaks, one readable line each (empty when sound):
// elements in use have a kind; link slots in use wire an element in use from
// elements in use or -1, one slot per element; no two elements in use share
// a cell; gates and outputs are numbered 1 to 999, unique per kind, variables
// 0; all elements of a variable kind share one value and carry the kind's
// name as expression (or none, as read from a file); every value is 0 or 1.
std::vector<std::string> circuit_invariant_violations(const CIRCUIT_DATA& record);

// The numbering rules that every record the program holds keeps, one read
// from any file included: gates and outputs in use have a number other than
// 0, unique per kind; variables carry 0.
std::vector<std::string> numbering_violations(const CIRCUIT_DATA& record);

// Every field the circuit file stores in which loaded differs from saved, one
// line each (empty when equal). Expressions are not stored and not compared.
std::vector<std::string> stored_field_differences(const CIRCUIT_DATA& saved, const CIRCUIT_DATA& loaded);

}  // namespace logikon
