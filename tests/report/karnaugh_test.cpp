// The Karnaugh map's layout, for every set of variables: each row of the
// truth table in exactly one cell, the cell found from its labels, and
// neighbouring cells (the edges wrapping round) one variable apart.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "model/boolean_function.h"
#include "report/karnaugh.h"

namespace logikon {
namespace {

int bits_of(const std::string& label) {
    int value = 0;
    for (char c : label) value = value * 2 + (c == '1');
    return value;
}

TEST(KarnaughLayout, EveryRowOnceAndNeighboursOneVariableApart) {
    for (int vars = 1; vars <= ALL_VARS; ++vars) {
        const KarnaughLayout map = karnaugh_layout(static_cast<uint8_t>(vars));
        const int n = std::popcount(static_cast<unsigned>(vars));
        SCOPED_TRACE(variable_letters(static_cast<uint8_t>(vars)));
        EXPECT_EQ(map.row_vars + map.col_vars, variable_letters(static_cast<uint8_t>(vars)));
        EXPECT_EQ(map.row_vars.size(), static_cast<std::size_t>(n / 2));
        ASSERT_EQ(map.cell_rows.size(), map.row_labels.size());
        std::set<int> seen;
        const std::size_t rows = map.cell_rows.size();
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t cols = map.cell_rows[r].size();
            ASSERT_EQ(cols, map.col_labels.size());
            for (std::size_t c = 0; c < cols; ++c) {
                const int cell = map.cell_rows[r][c];
                seen.insert(cell);
                // The first variables are the row label's, the rest the column's.
                EXPECT_EQ(cell, (bits_of(map.row_labels[r]) << map.col_vars.size()) | bits_of(map.col_labels[c]));
                if (cols > 1) {
                    EXPECT_EQ(std::popcount(static_cast<unsigned>(cell ^ map.cell_rows[r][(c + 1) % cols])), 1);
                }
                if (rows > 1) {
                    EXPECT_EQ(std::popcount(static_cast<unsigned>(cell ^ map.cell_rows[(r + 1) % rows][c])), 1);
                }
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(1 << n));
        EXPECT_EQ(*seen.rbegin(), (1 << n) - 1);
    }
    EXPECT_TRUE(karnaugh_layout(0).cell_rows.empty());
}

}  // namespace
}  // namespace logikon
