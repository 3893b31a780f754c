// The layout of a gate network on the 4 × 4 grid: variables in the left
// column, outputs in the right one, every other gate in a column after its
// inputs', so that signals flow left to right; placed so that under the
// program's wire routing no wire runs through another element's box or a
// port, no two signals share a segment and no wire ends on another. Element
// numbers run in reading order: down each column, the columns left to right.
#pragma once

#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "synthesis/network.h"

namespace logikon {

// How many places the grid has: 16 cells of five zones.
inline constexpr int GRID_PLACES = 80;
// Columns of places across the grid: three per cell column (left corners,
// centre, right corners).
inline constexpr int GRID_TRACKS = 12;
// Places of one column of corner zones (two per cell row).
inline constexpr int TRACK_PLACES = 8;

struct LayoutResult {
    bool fits = false;
    CIRCUIT_DATA record;  // when fits: placed and wired, unsolved, every variable 0
    // When it does not fit, what stood in the way (the first that applies):
    int elements_needed = 0;  // elements including variables and outputs
    int places_available = GRID_PLACES;
    int columns_needed = 0;  // levels from the variables to the outputs
    int columns_available = GRID_TRACKS;
    int column_places_needed = 0;  // elements of the fullest level
    int column_places_available = TRACK_PLACES;
    bool crowded = false;  // every size fits, but no arrangement tried keeps the wires apart
};

LayoutResult lay_out(const Network& network);

// One problem of a laid-out record under the default wire routing, as the
// layout checks it; empty when the figure is clean.
std::vector<std::string> layout_problems(const CIRCUIT_DATA& record);

}  // namespace logikon
