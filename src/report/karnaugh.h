// The layout of a Karnaugh map for a function of one to four variables: the
// first half of the variables (W X Y Z order) down the side, the rest
// across the top, both in Gray-code order, so that neighbouring cells differ
// in one variable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace logikon {

struct KarnaughLayout {
    std::string row_vars;                 // "WX"; empty for a map of one row
    std::string col_vars;                 // "YZ"
    std::vector<std::string> row_labels;  // "00", "01", "11", "10"
    std::vector<std::string> col_labels;
    // cell_rows[r][c]: the truth table's row (numbered over vars) the cell
    // stands for.
    std::vector<std::vector<int>> cell_rows;
};

// The map over vars (a set of VAR_ bits with 1 to 4 members); empty lists
// for no variables.
KarnaughLayout karnaugh_layout(uint8_t vars);

}  // namespace logikon
