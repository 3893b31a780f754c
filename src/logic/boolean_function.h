// Boolean functions of up to four variables: an on-set and a don't-care set
// over the variables present, with the truth table's row numbering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace logikon {

// A set of variables is a mask of these bits. The row numbering of a set
// takes its variables in the order W, X, Y, Z, the first one present the most
// significant bit: over X Y Z, row 6 is X=1 Y=1 Z=0. Over all four the row
// number equals the mask of the variables that are 1.
inline constexpr uint8_t VAR_W = 8;
inline constexpr uint8_t VAR_X = 4;
inline constexpr uint8_t VAR_Y = 2;
inline constexpr uint8_t VAR_Z = 1;
inline constexpr uint8_t ALL_VARS = VAR_W | VAR_X | VAR_Y | VAR_Z;

// A function over the variables in vars (a set of the VAR_ bits, possibly
// empty). Bit r of on is 1 when row r is 1; bit r of dont_care when row r is
// a don't-care. Bits at or above row_count() are 0, and the two sets never
// share a row.
struct BooleanFunction {
    uint8_t vars = 0;
    uint16_t on = 0;
    uint16_t dont_care = 0;

    int var_count() const;
    int row_count() const { return 1 << var_count(); }
    // The mask of every row, 0x0001 for no variables up to 0xFFFF for four.
    uint16_t all_rows() const;
    // The rows that are 0.
    uint16_t off() const { return static_cast<uint16_t>(all_rows() & ~on & ~dont_care); }
    // 1, 0, or -1 for a don't-care; row in 0..row_count()-1.
    int value(int row) const;

    bool operator==(const BooleanFunction&) const = default;
};

// "W", "X", "Y", "Z": the names of the variables in vars, in that order.
std::vector<std::string> variable_names(uint8_t vars);
// The same names run together: "XYZ".
std::string variable_letters(uint8_t vars);
// The VAR_ bit of the letter 'W', 'X', 'Y' or 'Z'; 0 for any other character.
uint8_t variable_bit(char letter);

// The variables that are 1 in row (numbered over vars), as a set of VAR_ bits.
uint8_t row_assignment(uint8_t vars, int row);
// The row over vars of an assignment of all four variables; the variables
// outside vars are ignored.
int assignment_row(uint8_t vars, uint8_t assignment);

// The function over vars of a 16-row table over all four variables (bit a is
// the value for assignment a). The table must not depend on the variables
// outside vars.
uint16_t rows_from_full_table(uint8_t vars, uint16_t full_table);

// The same function stated over a superset of its variables: it does not
// depend on the ones added. Returns f unchanged when vars is not a superset.
BooleanFunction restate_over(const BooleanFunction& f, uint8_t vars);

// Checks a function given by row numbers (the command line's --minterms and
// --dontcares): every row must lie in 0..2^n-1 and no row may be in both
// lists. Returns false with an English message naming the offending number.
bool function_from_rows(uint8_t vars, const std::vector<int>& minterms, const std::vector<int>& dont_cares,
                        BooleanFunction& f, std::string& message);

// The outcome of comparing two functions over the union of their variables.
// Rows where either side is a don't-care are not compared.
struct Equivalence {
    bool equivalent = true;
    uint8_t vars = 0;    // the union of both sides' variables
    int row = -1;        // the first row (over vars) where they differ; -1 when equivalent
    int left_value = 0;  // the two values at that row
    int right_value = 0;
};

Equivalence compare_functions(const BooleanFunction& left, const BooleanFunction& right);

}  // namespace logikon
