// Loop practice on the Karnaugh map: a student's loop checked as it is
// drawn (a rectangle of 1, 2, 4, 8 or 16 cells in map adjacency, edges
// wrapping; no 0 inside; prime or able to grow), and the loops drawn so far
// judged as a cover (complete, redundant loops, minimal against the cost of
// the minimal sum of products) with the sum of products they stand for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/boolean_function.h"
#include "logic/karnaugh.h"
#include "logic/minimise.h"
#include "texts/texts.h"

namespace logikon {

enum class LoopVerdict {
    Empty,         // no cells
    BadSize,       // not 1, 2, 4, 8 or 16 cells
    NotRectangle,  // the right number of cells, but no rectangle on the map
    ContainsZero,  // a rectangle with a 0 inside: zero_row says which
    Prime,         // accepted, and no larger loop holds it
    CanGrow,       // accepted, but it could be made larger
};

inline constexpr const char* TEXT_CAN_GROW = N_("ΜΠΟΡΕΙ ΝΑ ΜΕΓΑΛΩΣΕΙ");

// One way an accepted loop could be doubled without taking in a 0.
struct LoopGrowth {
    int variable = 0;     // the VAR_ bit the larger loop no longer depends on
    bool across = false;  // true: along the map's lines (left or right); false: up or down
    uint16_t added = 0;   // the cells (truth-table rows) the larger loop takes in
};

struct LoopCheck {
    LoopVerdict verdict = LoopVerdict::Empty;
    uint16_t rows = 0;                // the cells of the loop, as truth-table rows
    int zero_row = -1;                // ContainsZero: the lowest row inside that is 0
    Implicant term;                   // for a rectangle: the cube of its cells
    std::string text;                 // accepted: the product it stands for ("X'Z'")
    std::vector<LoopGrowth> growths;  // CanGrow: every variable that can be freed
    std::string message;              // Greek: what the student sees
    bool accepted() const { return verdict == LoopVerdict::Prime || verdict == LoopVerdict::CanGrow; }
};

// Checks the loop round the cells rows (truth-table rows over f.vars) on the
// map of f. Don't-cares may be inside or not.
LoopCheck check_loop(const BooleanFunction& f, uint16_t rows);

// "W=0 X=1 Y=0 Z=1": the values of the variables in a row over vars.
std::string row_values_text(uint8_t vars, int row);

struct CoverCheck {
    uint16_t uncovered = 0;       // the 1s no accepted loop covers
    bool complete = false;        // uncovered is empty
    std::vector<bool> redundant;  // per loop given: every 1 it covers is in another accepted loop
    int terms = 0;                // the accepted loops
    int literals = 0;
    int minimum_terms = 0;  // the minimal sum of products
    int minimum_literals = 0;
    bool minimal = false;  // complete and as cheap as the minimum
    std::string sop;       // the accepted loops as a sum of products, in the order drawn; "0" for none
    std::string message;   // Greek: the verdict in a line or two
};

// Judges the loops (each a check_loop result over f; those not accepted are
// left out of the cover and never redundant) as a cover of f.
CoverCheck check_cover(const BooleanFunction& f, const std::vector<LoopCheck>& loops);

}  // namespace logikon
