#include "logic/karnaugh.h"

#include <gtest/gtest.h>

#include <bit>

#include <string>
#include <vector>

namespace logikon {
namespace {

using Lines = std::vector<std::vector<std::string>>;

int label_value(const std::string& label) {
    int value = 0;
    for (char c : label) value = value * 2 + (c == '1');
    return value;
}

// The Gray-code neighbours of every cell differ in one variable, also
// across the edges, and every row stands on exactly one cell.
TEST(KarnaughLayout, NeighboursDifferInOneVariableAcrossEveryEdge) {
    for (uint8_t vars = 1; vars <= ALL_VARS; ++vars) {
        const KarnaughLayout map = karnaugh_layout(vars);
        const int lines = static_cast<int>(map.cell_rows.size());
        const int columns = static_cast<int>(map.cell_rows.front().size());
        ASSERT_EQ(lines * columns, 1 << std::popcount(vars)) << int(vars);
        EXPECT_EQ(map.row_vars + map.col_vars, variable_letters(vars));
        std::vector<int> seen(lines * columns, 0);
        for (int l = 0; l < lines; ++l) {
            for (int c = 0; c < columns; ++c) {
                const int row = map.cell_rows[l][c];
                ++seen.at(row);
                // The first variables are the line label's, the rest the column label's.
                EXPECT_EQ(row,
                          (label_value(map.row_labels[l]) << map.col_vars.size()) | label_value(map.col_labels[c]));
                EXPECT_EQ(karnaugh_cell(map, row), (MapCell{l, c}));
                if (columns > 1) {
                    EXPECT_EQ(std::popcount(unsigned(row ^ map.cell_rows[l][(c + 1) % columns])), 1);
                }
                if (lines > 1) {
                    EXPECT_EQ(std::popcount(unsigned(row ^ map.cell_rows[(l + 1) % lines][c])), 1);
                }
            }
        }
        for (int count : seen) EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(karnaugh_cell(karnaugh_layout(VAR_X | VAR_Y), 4), MapCell{});
    EXPECT_TRUE(karnaugh_layout(0).cell_rows.empty());
}

struct MapCase {
    const char* name;
    BooleanFunction f;
    std::string row_vars, col_vars;
    Lines labels;  // row labels, then column labels
    Lines values;
};

class KarnaughValues : public ::testing::TestWithParam<MapCase> {};

TEST_P(KarnaughValues, CellsInTextbookOrder) {
    const MapCase& c = GetParam();
    const KarnaughMapModel model = karnaugh_map_model(c.f);
    EXPECT_EQ(model.layout.row_vars, c.row_vars);
    EXPECT_EQ(model.layout.col_vars, c.col_vars);
    EXPECT_EQ((Lines{model.layout.row_labels, model.layout.col_labels}), c.labels);
    EXPECT_EQ(model.values, c.values);
    EXPECT_TRUE(model.loops.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, KarnaughValues,
    ::testing::Values(
        // X XOR Y: rows 1 and 2.
        MapCase{"two", {VAR_X | VAR_Y, 0b0110, 0}, "X", "Y", {{"0", "1"}, {"0", "1"}}, {{"0", "1"}, {"1", "0"}}},
        // Σm(1,2,3,6) over X Y Z.
        MapCase{"three",
                {VAR_X | VAR_Y | VAR_Z, 0b01001110, 0},
                "X",
                "YZ",
                {{"0", "1"}, {"00", "01", "11", "10"}},
                {{"0", "1", "1", "1"}, {"0", "0", "0", "1"}}},
        // Σm(0,5,10,15) + d(2,8) over W X Y Z: the columns 00 01 11 10
        // stand for rows +0 +1 +3 +2.
        MapCase{"four_dont_care",
                {ALL_VARS, (1 << 0) | (1 << 5) | (1 << 10) | (1 << 15), (1 << 2) | (1 << 8)},
                "WX",
                "YZ",
                {{"00", "01", "11", "10"}, {"00", "01", "11", "10"}},
                {{"1", "0", "0", "-"}, {"0", "1", "0", "0"}, {"0", "0", "1", "0"}, {"-", "0", "0", "1"}}},
        // W alone: one line of two cells.
        MapCase{"one", {VAR_W, 0b10, 0}, "", "W", {{""}, {"0", "1"}}, {{"0", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PieceCase {
    const char* name;
    uint8_t vars;
    uint16_t rows;
    std::vector<LoopPiece> pieces;
};

class KarnaughLoops : public ::testing::TestWithParam<PieceCase> {};

TEST_P(KarnaughLoops, PiecesWrapAroundTheEdges) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(loop_pieces(karnaugh_layout(c.vars), c.rows), c.pieces);
}

// Over W X Y Z the lines are WX = 00 01 11 10 and the columns YZ the same.
INSTANTIATE_TEST_SUITE_P(
    Pieces, KarnaughLoops,
    ::testing::Values(
        // X'Z' (rows 0, 2, 8, 10): the four corners.
        PieceCase{"corners",
                  ALL_VARS,
                  (1 << 0) | (1 << 2) | (1 << 8) | (1 << 10),
                  {{0, 0, 1, 1, true, false, true, false},
                   {0, 3, 1, 1, true, false, false, true},
                   {3, 0, 1, 1, false, true, true, false},
                   {3, 3, 1, 1, false, true, false, true}}},
        // Z' over X Y Z: the two outer columns.
        PieceCase{"outer_columns",
                  VAR_X | VAR_Y | VAR_Z,
                  (1 << 0) | (1 << 2) | (1 << 4) | (1 << 6),
                  {{0, 0, 2, 1, false, false, true, false}, {0, 3, 2, 1, false, false, false, true}}},
        // X'Z over W X Y Z (rows 1, 3, 9, 11): top and bottom lines, middle columns.
        PieceCase{"top_and_bottom",
                  ALL_VARS,
                  (1 << 1) | (1 << 3) | (1 << 9) | (1 << 11),
                  {{0, 1, 1, 2, true, false, false, false}, {3, 1, 1, 2, false, true, false, false}}},
        // XZ over W X Y Z (rows 5, 7, 13, 15): the middle square, closed.
        PieceCase{"middle", ALL_VARS, (1 << 5) | (1 << 7) | (1 << 13) | (1 << 15), {{1, 1, 2, 2}}},
        // Every row: the whole map, closed.
        PieceCase{"whole", VAR_X | VAR_Y | VAR_Z, 0xFF, {{0, 0, 2, 4}}},
        // Not a cube (rows 0 and 3 over X Y): cell by cell.
        PieceCase{"cells", VAR_X | VAR_Y, 0b1001, {{0, 0}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KarnaughLoops, CoverLoopsFollowTheCover) {
    const BooleanFunction f{VAR_X | VAR_Y | VAR_Z, 0b01001110, 0};
    const Minimisation m = minimise(f);
    const KarnaughLayout map = karnaugh_layout(f.vars);
    const std::vector<MapLoop> loops = cover_loops(map, m.sop, 0);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].text, "X'Z");
    EXPECT_EQ(loops[0].pieces, (std::vector<LoopPiece>{{0, 1, 1, 2}}));
    EXPECT_EQ(loops[1].text, "YZ'");
    EXPECT_EQ(loops[1].pieces, (std::vector<LoopPiece>{{0, 3, 2, 1}}));
    EXPECT_TRUE(cover_loops(map, m.sop, 1).empty());
    EXPECT_TRUE(cover_loops(map, minimise({f.vars, 0, 0}).sop, 0).empty());
}

}  // namespace
}  // namespace logikon
