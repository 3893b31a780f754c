// Moving an element to another place of the grid: its slot, number, value
// and wires stay as they are.
#pragma once

#include <string>

#include "circuit/circuit.h"

namespace logikon {

enum class MoveResult {
    Moved,
    // The slot holds no element in use.
    NoElement,
    // The place lies outside the 4 × 4 grid.
    OutsideGrid,
    // Another element stands in that place.
    Occupied,
    // The element stands there already; nothing changes.
    SamePlace,
};

// Whether element slot could move to cell, with the reason when not.
MoveResult check_move(const CIRCUIT_DATA& record, int slot, GRID_CELL cell);
// Moves element slot to cell, pos being its anchor there (world units of its
// kind, as placing computes it). Changes nothing unless the result is Moved.
MoveResult move_element(CIRCUIT_DATA& record, int slot, GRID_CELL cell, WORLD_POINT pos);

// The element's name as the result box shows it: "AND1", "OUT2"; a variable
// by its letter alone.
std::string element_label(const CIRCUIT_DATA& record, int slot);

}  // namespace logikon
