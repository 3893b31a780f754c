// World-to-canvas mapping, the grid, the cell locator and the placement anchor.
#include "drawing/geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "support/recording_canvas.h"

namespace logikon {
namespace {

// On an 800 by 400 canvas this extent makes one world unit 2/3 of a pixel across and 1/3 of a
// pixel up.
constexpr WORLD_POINT GATE_EXTENT{1200, 1200};

// The point is added to the position before scaling. The lower left corner gives x = 100 * 800 /
// 1200 = 66.67 and y = 400 - 200 * 400 / 1200 = 333.33; the upper right one, at world (220, 320),
// gives 146.67 and 293.33.
TEST(WorldToCanvas, GateBoxCornersOn800By400) {
    RecordingCanvas canvas(800, 400);
    const CANVAS_POINT lower_left = world_to_canvas({0, 0}, canvas, GATE_EXTENT, {100, 200});
    const CANVAS_POINT upper_right = world_to_canvas({120, 120}, canvas, GATE_EXTENT, {100, 200});
    EXPECT_NEAR(lower_left.x, 66.67, 0.005);
    EXPECT_NEAR(lower_left.y, 333.33, 0.005);
    EXPECT_NEAR(upper_right.x, 146.67, 0.005);
    EXPECT_NEAR(upper_right.y, 293.33, 0.005);
}

TEST(WorldToCanvas, FlipsTheWorldYAxisAndReadsTheSizeAfresh) {
    RecordingCanvas canvas(1000, 500);
    const WORLD_POINT extent{1800, 1800};
    EXPECT_DOUBLE_EQ(world_to_canvas({0, 0}, canvas, extent, {0, 0}).y, 500);
    EXPECT_DOUBLE_EQ(world_to_canvas({0, 0}, canvas, extent, {0, 1800}).y, 0);
    EXPECT_DOUBLE_EQ(world_to_canvas({0, 0}, canvas, extent, {1800, 0}).x, 1000);
    // The same world point must follow the new size at once: 900 of 1800 is half, so x becomes
    // 1000 and y 500. A size remembered from the earlier calls would give 500 and 250.
    canvas.set_size(2000, 1000);
    EXPECT_DOUBLE_EQ(world_to_canvas({0, 0}, canvas, extent, {900, 900}).x, 1000);
    EXPECT_DOUBLE_EQ(world_to_canvas({0, 0}, canvas, extent, {900, 900}).y, 500);
}

// Traced: x = 300 * 1200 / 800 = 450 and y = (400 - 250) * 1200 / 400 = 450. Going back, w is
// passed as the position with a zero point, which comes to the same sum.
TEST(CanvasToWorld, InvertsWorldToCanvas) {
    RecordingCanvas canvas(800, 400);
    const WORLD_POINT w = canvas_to_world({300, 250}, canvas, GATE_EXTENT);
    EXPECT_DOUBLE_EQ(w.x, 450);
    EXPECT_DOUBLE_EQ(w.y, 450);
    const CANVAS_POINT back = world_to_canvas({0, 0}, canvas, GATE_EXTENT, w);
    EXPECT_DOUBLE_EQ(back.x, 300);
    EXPECT_DOUBLE_EQ(back.y, 250);
}

TEST(DrawGrid, FiveVerticalThenFiveHorizontalLinesAtWidthOne) {
    RecordingCanvas canvas(800, 400);
    // The width and style are set to values the grid does not use, so the width 1 seen below must
    // come from draw_grid, and a style it changed would show at the end.
    canvas.SetDrawWidth(4);
    canvas.SetDrawStyle(DRAW_STYLE_DOT);
    canvas.clear_calls();
    draw_grid(canvas);

    const auto lines = canvas.drawing();
    ASSERT_EQ(lines.size(), 10u);
    for (int i = 0; i < 5; ++i) {
        const CanvasCall& v = lines[i];
        const CanvasCall& h = lines[5 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(v.op, CanvasOp::LineColour);
        EXPECT_EQ(h.op, CanvasOp::LineColour);
        // Five lines bound four cells, so the last of each set lies on the canvas border, at x =
        // 800 and y = 400.
        EXPECT_EQ(v.args, (std::vector<double>{200.0 * i, 0, 200.0 * i, 400}));
        EXPECT_EQ(h.args, (std::vector<double>{0, 100.0 * i, 800, 100.0 * i}));
        EXPECT_EQ(v.colour, rgb(100, 150, 160));
        EXPECT_EQ(h.colour, rgb(100, 150, 160));
        EXPECT_EQ(v.draw_width, 1);
    }
    // The style is not the grid's business.
    EXPECT_EQ(canvas.DrawStyle(), DRAW_STYLE_DOT);
}

// x and y are the pointer in canvas pixels. Zone 0 is the cross around the cell's centre and snaps
// to that centre; zones 1 to 4 run clockwise from the top left corner and snap to their corner.
struct LocateCase {
    const char* name;
    double x, y;
    int col, row, zone;
    double snap_x, snap_y;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << c.name;
}

// On 800 x 400 a cell is 200 x 100; the corner zones start more than 50
// across and 25 up or down from the centre.
const LocateCase LOCATE_CASES[] = {
    {"origin", 0, 0, 0, 0, 1, 0, 0},
    {"centre of cell 1 2", 300, 250, 1, 2, 0, 300, 250},
    {"top left corner zone", 210, 10, 1, 0, 1, 200, 0},
    {"top right corner zone", 390, 10, 1, 0, 2, 400, 0},
    {"bottom right corner zone", 390, 90, 1, 0, 3, 400, 100},
    {"bottom left corner zone", 210, 90, 1, 0, 4, 200, 100},
    {"exactly a quarter across is the cross", 250, 10, 1, 0, 0, 300, 50},
    {"exactly a quarter up is the cross", 210, 25, 1, 0, 0, 300, 50},
    {"just past both quarters", 249.999, 24.999, 1, 0, 1, 200, 0},
    {"far left but level with the centre", 201, 50, 1, 0, 0, 300, 50},
    {"inner vertical grid line belongs to the right", 200, 90, 1, 0, 4, 200, 100},
    {"inner horizontal grid line belongs below", 100, 100, 0, 1, 0, 100, 150},
    {"right border is column 4", 800, 90, 4, 0, 4, 800, 100},
    {"bottom border is row 4", 100, 400, 0, 4, 0, 100, 450},
    {"left of the canvas", -10, 10, -1, 0, 2, 0, 0},
};

class LocateCell : public ::testing::TestWithParam<LocateCase> {};

// For the pointer at (210, 10) the cell is 1, 0 with its centre at (300, 50). The distances 90 and
// 40 exceed 50 and 25, so it is zone 1 and snaps to (200, 0). At x = -10 the column rounds down to
// -1 and not towards zero.
TEST_P(LocateCell, GivesCellZoneAndSnapPoint) {
    const LocateCase& c = GetParam();
    RecordingCanvas canvas(800, 400);
    GRID_CELL cell;
    const CANVAS_POINT snap = locate_cell(canvas, c.x, c.y, cell);
    EXPECT_EQ(cell.col, c.col);
    EXPECT_EQ(cell.row, c.row);
    EXPECT_EQ(cell.zone, c.zone);
    EXPECT_DOUBLE_EQ(snap.x, c.snap_x);
    EXPECT_DOUBLE_EQ(snap.y, c.snap_y);
}

INSTANTIATE_TEST_SUITE_P(Points, LocateCell, ::testing::ValuesIn(LOCATE_CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // stay distinct after the replacement. The cast is needed because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// Converting a double outside the integer's range is undefined in C++, so far-off pointers must
// end at the limits of int16_t. A NaN across gives column -1, while the row still follows from y =
// 10.
TEST(LocateCellFarAway, StoresNoUndefinedCellNumbers) {
    RecordingCanvas canvas(800, 400);
    GRID_CELL cell;
    locate_cell(canvas, 1e300, -1e300, cell);
    EXPECT_EQ(cell.col, std::numeric_limits<int16_t>::max());
    EXPECT_EQ(cell.row, std::numeric_limits<int16_t>::min());
    locate_cell(canvas, std::nan(""), 10, cell);
    EXPECT_EQ(cell.col, -1);
    EXPECT_EQ(cell.row, 0);
}

struct AnchorCase {
    int zone;
    double x, y;
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << "zone " << c.zone;
}

class PlacementAnchor : public ::testing::TestWithParam<AnchorCase> {};

// The position is the box's lower left corner and the box is 120 units a side. Zone 0 centres it,
// 450 - 60 = 390. Zone 1 puts its top left corner on the point, so y is 450 - 120 = 330 while x
// stays 450.
TEST_P(PlacementAnchor, PutsTheBoxCornerOnTheSnapPoint) {
    const AnchorCase& c = GetParam();
    const WORLD_POINT pos = placement_anchor({450, 450}, c.zone);
    EXPECT_DOUBLE_EQ(pos.x, c.x);
    EXPECT_DOUBLE_EQ(pos.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Zones, PlacementAnchor,
                         ::testing::Values(AnchorCase{0, 390, 390}, AnchorCase{1, 450, 330}, AnchorCase{2, 330, 330},
                                           AnchorCase{3, 330, 450}, AnchorCase{4, 450, 450}));

// Runs the whole chain of a placement: pointer (300, 250) falls in zone 0 and snaps to itself,
// maps to world (450, 450), and is moved by half a box to (390, 390).
TEST(PlacementAnchor, ZoneZeroOfCellOneTwoOn800By400) {
    RecordingCanvas canvas(800, 400);
    GRID_CELL cell;
    const CANVAS_POINT snap = locate_cell(canvas, 300, 250, cell);
    const WORLD_POINT pos = placement_anchor(canvas_to_world(snap, canvas, GATE_EXTENT), cell.zone);
    EXPECT_DOUBLE_EQ(pos.x, 390);
    EXPECT_DOUBLE_EQ(pos.y, 390);
}

}  // namespace
}  // namespace logikon
