// The layout of a Karnaugh map for a function of one to four variables: the
// first half of the variables (W X Y Z order) down the side, the rest
// across the top, both in Gray-code order, so that neighbouring cells differ
// in one variable. Also what a map shows: its cells' values and the loops of
// a cover, cut into pieces where they wrap around an edge.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "logic/boolean_function.h"
#include "logic/minimise.h"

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

// Where a truth-table row stands on the map: its line (0 at the top) and
// column (0 at the left); -1 and -1 when the map has no such row.
struct MapCell {
    int line = -1;
    int column = -1;
    bool operator==(const MapCell&) const = default;
};
MapCell karnaugh_cell(const KarnaughLayout& map, int row);

// A rectangle of cells that one loop covers. A loop that wraps around an
// edge of the map is drawn as several pieces, each open on the sides where
// it goes on across the edge: a group of the four corners is four corner
// pieces, each open towards the two edges it touches.
struct LoopPiece {
    int line = 0;
    int column = 0;
    int lines = 1;
    int columns = 1;
    bool open_top = false;
    bool open_bottom = false;
    bool open_left = false;
    bool open_right = false;
    bool operator==(const LoopPiece&) const = default;
};

// The pieces of the loop round the cells of rows (a mask of truth-table
// rows). For a cube (an implicant's rows) they are at most four rectangles;
// any other set is drawn cell by cell.
std::vector<LoopPiece> loop_pieces(const KarnaughLayout& map, uint16_t rows);

// One loop drawn on the map: the term of the cover it stands for.
struct MapLoop {
    int prime = 0;     // index into the form's primes
    std::string text;  // the product ("X'Z") or the sum ("(Y+Z)")
    uint16_t rows = 0;
    std::vector<LoopPiece> pieces;
};

// What a Karnaugh map shows.
struct KarnaughMapModel {
    KarnaughLayout layout;
    // values[line][column]: "1", "0" or "-" (a don't care).
    std::vector<std::vector<std::string>> values;
    std::vector<MapLoop> loops;  // in the cover's order; empty when none is shown
    int highlighted_loop = -1;   // index into loops, or -1
    // A prime's loop shown apart from the cover (one pointed at in the
    // steps); no pieces when none.
    MapLoop extra_loop;
    int marked_row = -1;   // a row drawn marked (where an answer differs), or -1
    int current_row = -1;  // the row of the variables' present values, or -1
    // Pairs of rows (low, high) of a hazard, each drawn as a bar across the
    // two cells' common edge (the map's edge when they meet across it).
    std::vector<std::pair<int, int>> hazard_pairs;
};

// The map of f with its values and no loops.
KarnaughMapModel karnaugh_map_model(const BooleanFunction& f);
// The loops of cover c (an index into form.covers) of form, a form of f;
// none for a cover of no terms.
std::vector<MapLoop> cover_loops(const KarnaughLayout& map, const MinimalForm& form, int cover);

}  // namespace logikon
