// The fewest gates that compute each function of one, two or three inputs,
// found by an exhaustive search over every circuit of up to four two-input
// gates of the program's kinds (NOT AND OR XOR XNOR NAND NOR, each one gate).
// Every non-constant function of three inputs needs at most four, so the
// search proves each minimum.
#pragma once

#include <cstdint>
#include <vector>

#include "circuit/kinds.h"

namespace logikon {

struct ExactGate {
    ElementKind kind = KIND_NOT;
    int a = 0;  // signal indices: 0..k-1 the inputs (the first the row's most significant bit), then the gates
    int b = 0;  // unused for NOT
};

struct ExactCircuit {
    int cost = -1;  // -1: not found (the constants, which take one gate of a variable with itself)
    std::vector<ExactGate> gates;
};

// The minimal circuit of a function of k inputs (1 to 3) given by its
// 2^k-row table (bit r is row r, input 0 the most significant bit of r).
const ExactCircuit& exact_circuit(int k, uint8_t table);

}  // namespace logikon
