/*
 * Places truth-table rows on a Gray-code grid and turns masks of rows into rectangles on it.
 * karnaugh_layout decides once which row each cell stands for, and the other functions read that
 * from cell_rows instead of working it out again. To draw a loop, the mask is projected onto the
 * two axes, each axis is split into runs, and every line run is paired with every column run. The
 * map model is filled with the layout and values alone; loops come separately from cover_loops.
 */
#include "logic/karnaugh.h"

#include "logic/boolean_function.h"

namespace logikon {

namespace {

// The Gray-code sequence of bits values: 0 1, or 00 01 11 10.
std::vector<int> gray_codes(int bits) {
    if (bits == 0) return {0};
    if (bits == 1) return {0, 1};
    // 3 comes before 2 so that each value differs from the next in one bit, and the last from the
    // first too, which is why a cube can wrap round an edge.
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
    // Rounds down, so three variables give 2 lines by 4 columns, and one variable gives a single
    // line with an empty label.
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
        // The side variables hold the high bits of the row number: with four variables, r = 3 and
        // c = 2 give 14.
        for (int c : cols) line.push_back((r << col_bits) | c);
        map.cell_rows.push_back(line);
    }
    return map;
}

MapCell karnaugh_cell(const KarnaughLayout& map, int row) {
    for (std::size_t l = 0; l < map.cell_rows.size(); ++l) {
        for (std::size_t c = 0; c < map.cell_rows[l].size(); ++c) {
            if (map.cell_rows[l][c] == row) return {static_cast<int>(l), static_cast<int>(c)};
        }
    }
    return {};
}

namespace {

// A run of positions along one axis: from first, count long; open_before
// and open_after when it goes on across the edge to another run.
struct Run {
    int first = 0;
    int count = 0;
    bool open_before = false;
    bool open_after = false;
};

// The positions along an axis of size size that are in used, as runs; two
// runs that touch the two ends are one run wrapped around the edge.
std::vector<Run> runs_of(const std::vector<bool>& used) {
    const int size = static_cast<int>(used.size());
    std::vector<Run> runs;
    for (int i = 0; i < size; ++i) {
        if (!used[i]) continue;
        if (!runs.empty() && runs.back().first + runs.back().count == i) {
            ++runs.back().count;
        } else {
            runs.push_back({i, 1});
        }
    }
    // Positions 0 and 3 used out of four give two runs, the first open before it and the second
    // open after it. A fully used axis is a single run and stays closed.
    if (runs.size() == 2 && runs.front().first == 0 && runs.back().first + runs.back().count == size) {
        runs.front().open_before = true;
        runs.back().open_after = true;
    }
    return runs;
}

}  // namespace

std::vector<LoopPiece> loop_pieces(const KarnaughLayout& map, uint16_t rows) {
    std::vector<LoopPiece> pieces;
    const int lines = static_cast<int>(map.cell_rows.size());
    if (lines == 0) return pieces;
    const int columns = static_cast<int>(map.cell_rows.front().size());
    std::vector<bool> used_lines(lines), used_columns(columns);
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < columns; ++c) {
            if ((rows >> map.cell_rows[l][c]) & 1) used_lines[l] = used_columns[c] = true;
        }
    }
    // A cube covers every cell where a used line meets a used column.
    bool rectangular = true;
    // Two diagonal cells use two lines and two columns but leave the other two crossings empty, so
    // they fail this test and are drawn singly.
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < columns; ++c) {
            const bool in = (rows >> map.cell_rows[l][c]) & 1;
            if (in != (used_lines[l] && used_columns[c])) rectangular = false;
        }
    }
    const std::vector<Run> line_runs = runs_of(used_lines);
    const std::vector<Run> column_runs = runs_of(used_columns);
    if (!rectangular || line_runs.size() > 2 || column_runs.size() > 2) {
        for (int l = 0; l < lines; ++l) {
            for (int c = 0; c < columns; ++c) {
                if ((rows >> map.cell_rows[l][c]) & 1) pieces.push_back({l, c});
            }
        }
        return pieces;
    }
    for (const Run& lr : line_runs) {
        for (const Run& cr : column_runs) {
            pieces.push_back(
                {lr.first, cr.first, lr.count, cr.count, lr.open_before, lr.open_after, cr.open_before, cr.open_after});
        }
    }
    return pieces;
}

KarnaughMapModel karnaugh_map_model(const BooleanFunction& f) {
    KarnaughMapModel model;
    model.layout = karnaugh_layout(f.vars);
    for (const std::vector<int>& line : model.layout.cell_rows) {
        std::vector<std::string> values;
        for (int row : line) {
            const int v = f.value(row);
            values.push_back(v < 0 ? "-" : v == 1 ? "1" : "0");
        }
        model.values.push_back(values);
    }
    return model;
}

std::vector<MapLoop> cover_loops(const KarnaughLayout& map, const MinimalForm& form, int cover) {
    std::vector<MapLoop> loops;
    // An index out of range, such as -1, gives no loops instead of reading outside covers.
    if (cover < 0 || cover >= static_cast<int>(form.covers.size())) return loops;
    for (int p : form.covers[cover]) {
        const PrimeImplicant& prime = form.primes[p];
        loops.push_back({p, prime.text, prime.rows, loop_pieces(map, prime.rows)});
    }
    return loops;
}

}  // namespace logikon
