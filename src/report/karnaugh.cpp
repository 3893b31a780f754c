/*
 * Splits a set of variables between the two sides of a map and numbers its cells. The row's Gray
 * code supplies the high bits of the truth table's row number and the column's code the low bits.
 */
#include "report/karnaugh.h"

#include "model/boolean_function.h"

namespace logikon {

namespace {

// The Gray-code sequence of bits values: 0 1, or 00 01 11 10.
std::vector<int> gray_codes(int bits) {
    if (bits == 0) return {0};
    if (bits == 1) return {0, 1};
    return {0, 1, 3, 2};
}

std::string bit_text(int value, int bits) {
    std::string text;
    for (int b = bits - 1; b >= 0; --b) text += ((value >> b) & 1) ? '1' : '0';
    return text;
}

}  // namespace

KarnaughLayout karnaugh_layout(uint8_t vars) {
    KarnaughLayout map;
    const std::string letters = variable_letters(vars);
    const int n = static_cast<int>(letters.size());
    if (n == 0) return map;
    const int row_bits = n / 2;
    const int col_bits = n - row_bits;
    map.row_vars = letters.substr(0, row_bits);
    map.col_vars = letters.substr(row_bits);
    const std::vector<int> rows = gray_codes(row_bits);
    const std::vector<int> cols = gray_codes(col_bits);
    for (int r : rows) map.row_labels.push_back(bit_text(r, row_bits));
    for (int c : cols) map.col_labels.push_back(bit_text(c, col_bits));
    for (int r : rows) {
        std::vector<int> line;
        // With three variables there are one row bit and two column bits, so row 1 and column 11
        // give (1 << 2) | 3 = 7.
        for (int c : cols) line.push_back((r << col_bits) | c);
        map.cell_rows.push_back(line);
    }
    return map;
}

}  // namespace logikon
