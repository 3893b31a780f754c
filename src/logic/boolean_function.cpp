/*
 * Converts between two numberings of the same truth table: rows over the variables present, and
 * assignments, which are masks over all four variables. row_assignment and assignment_row are the
 * two directions, and the functions that restate or compare tables go from a row to its assignment
 * and back to a row of another variable set. VARIABLE_ORDER fixes the bit order for both
 * directions, so they stay inverses only while they walk it alike.
 */
#include "logic/boolean_function.h"

#include <array>
#include <bit>

namespace logikon {

namespace {

constexpr std::array<uint8_t, 4> VARIABLE_ORDER{VAR_W, VAR_X, VAR_Y, VAR_Z};
constexpr std::array<char, 4> VARIABLE_LETTERS{'W', 'X', 'Y', 'Z'};

}  // namespace

int BooleanFunction::var_count() const {
    return std::popcount(static_cast<unsigned>(vars & ALL_VARS));
}

// The shift is done in 32 bits because four variables give 16 rows: (1 << 16) - 1 is 0xFFFF, while
// a 16-bit one would be shifted out.
uint16_t BooleanFunction::all_rows() const {
    return static_cast<uint16_t>((uint32_t{1} << row_count()) - 1);
}

int BooleanFunction::value(int row) const {
    if ((dont_care >> row) & 1) return -1;
    return (on >> row) & 1;
}

std::vector<std::string> variable_names(uint8_t vars) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < VARIABLE_ORDER.size(); ++i) {
        if (vars & VARIABLE_ORDER[i]) names.emplace_back(1, VARIABLE_LETTERS[i]);
    }
    return names;
}

std::string variable_letters(uint8_t vars) {
    std::string letters;
    for (std::size_t i = 0; i < VARIABLE_ORDER.size(); ++i) {
        if (vars & VARIABLE_ORDER[i]) letters += VARIABLE_LETTERS[i];
    }
    return letters;
}

uint8_t variable_bit(char letter) {
    for (std::size_t i = 0; i < VARIABLE_ORDER.size(); ++i) {
        if (letter == VARIABLE_LETTERS[i]) return VARIABLE_ORDER[i];
    }
    return 0;
}

// Deals the bits of row out to the variables present, the highest bit first. Over W and Z, row 2
// (binary 10) gives W=1 and Z=0, so the result is 8.
uint8_t row_assignment(uint8_t vars, int row) {
    int bit = std::popcount(static_cast<unsigned>(vars & ALL_VARS)) - 1;
    uint8_t assignment = 0;
    for (uint8_t v : VARIABLE_ORDER) {
        if (!(vars & v)) continue;
        if ((row >> bit) & 1) assignment |= v;
        --bit;
    }
    return assignment;
}

// Packs the bits of the variables present together, undoing row_assignment: over W and Z,
// assignment 8 becomes row 2.
int assignment_row(uint8_t vars, uint8_t assignment) {
    int row = 0;
    for (uint8_t v : VARIABLE_ORDER) {
        if (vars & v) row = (row << 1) | ((assignment & v) ? 1 : 0);
    }
    return row;
}

// Variables outside vars are read as 0, which is enough because the table does not depend on them.
// For X alone, 0xF0F0 is sampled at bits 0 and 4 and becomes binary 10.
uint16_t rows_from_full_table(uint8_t vars, uint16_t full_table) {
    const int rows = 1 << std::popcount(static_cast<unsigned>(vars & ALL_VARS));
    uint16_t result = 0;
    for (int r = 0; r < rows; ++r) {
        if ((full_table >> row_assignment(vars, r)) & 1) result = static_cast<uint16_t>(result | (1u << r));
    }
    return result;
}

BooleanFunction restate_over(const BooleanFunction& f, uint8_t vars) {
    vars &= ALL_VARS;
    if ((f.vars & ~vars) != 0) return f;
    BooleanFunction g;
    g.vars = vars;
    for (int r = 0; r < g.row_count(); ++r) {
        // Several new rows fall on one old row when variables are added: X over X and Y takes rows
        // 0 and 1 from old row 0, rows 2 and 3 from old row 1.
        const int from = assignment_row(f.vars, row_assignment(vars, r));
        if ((f.on >> from) & 1) g.on = static_cast<uint16_t>(g.on | (1u << r));
        if ((f.dont_care >> from) & 1) g.dont_care = static_cast<uint16_t>(g.dont_care | (1u << r));
    }
    return g;
}

bool function_from_rows(uint8_t vars, const std::vector<int>& minterms, const std::vector<int>& dont_cares,
                        BooleanFunction& f, std::string& message) {
    BooleanFunction g;
    g.vars = static_cast<uint8_t>(vars & ALL_VARS);
    const int rows = g.row_count();
    auto out_of_range = [&](const char* what, int r) {
        message = std::string(what) + " " + std::to_string(r) + " is not a row of " +
                  (g.vars == 0 ? std::string("a function of no variables (only 0)")
                               : variable_letters(g.vars) + " (0 to " + std::to_string(rows - 1) + ")");
    };
    for (int r : minterms) {
        // The range is tested before the shift, which a negative or large count would make
        // undefined. A number repeated within one list just sets its bit again.
        if (r < 0 || r >= rows) {
            out_of_range("minterm", r);
            return false;
        }
        g.on = static_cast<uint16_t>(g.on | (1u << r));
    }
    for (int r : dont_cares) {
        if (r < 0 || r >= rows) {
            out_of_range("don't-care", r);
            return false;
        }
        if ((g.on >> r) & 1) {
            message = "row " + std::to_string(r) + " is both a minterm and a don't-care";
            return false;
        }
        g.dont_care = static_cast<uint16_t>(g.dont_care | (1u << r));
    }
    // f is written only here, so a failed check leaves the caller's function as it was.
    f = g;
    return true;
}

Equivalence compare_functions(const BooleanFunction& left, const BooleanFunction& right) {
    Equivalence e;
    e.vars = static_cast<uint8_t>((left.vars | right.vars) & ALL_VARS);
    const int rows = 1 << std::popcount(static_cast<unsigned>(e.vars));
    for (int r = 0; r < rows; ++r) {
        // One assignment serves both sides, and each ignores the variables it lacks. Comparing X
        // with XY, row 2 is X=1 Y=0: the left reads its row 1 and gives 1, the right reads its row
        // 2 and gives 0, so row 2 is reported.
        const uint8_t a = row_assignment(e.vars, r);
        const int l = left.value(assignment_row(left.vars, a));
        const int g = right.value(assignment_row(right.vars, a));
        if (l < 0 || g < 0 || l == g) continue;
        e.equivalent = false;
        e.row = r;
        e.left_value = l;
        e.right_value = g;
        return e;
    }
    return e;
}

}  // namespace logikon
