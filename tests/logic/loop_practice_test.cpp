// Loop practice: each loop a student draws, checked on maps of three and
// four variables, and the loops drawn so far judged as a cover.
#include "logic/loop_practice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace logikon {
namespace {

constexpr uint8_t XYZ = VAR_X | VAR_Y | VAR_Z;

// Packs row numbers into a mask with bit r for row r, so {0, 2} becomes 1 | 4 = 5. Rows must lie
// in 0 to 15, as the mask has 16 bits; a repeated row changes nothing.
uint16_t cells(std::initializer_list<int> rows) {
    uint16_t mask = 0;
    for (int r : rows) mask |= static_cast<uint16_t>(1u << r);
    return mask;
}

// The cases keep on and dc disjoint, since a row is either a 1 or a don't-care; rows in neither
// list are the zeros.
BooleanFunction fn(uint8_t vars, std::initializer_list<int> on, std::initializer_list<int> dc = {}) {
    return {vars, cells(on), cells(dc)};
}

// The defaulted fields at the end let a refused loop stop at its verdict: it expects no product,
// no zero row and no growths. A loop that can still grow counts as accepted and so expects its
// product too.
struct LoopCase {
    const char* name;
    BooleanFunction f;
    uint16_t loop;
    LoopVerdict verdict;
    std::string text = {};  // accepted: the product
    // The lowest row of the loop where f is 0, or -1 when the verdict is not ContainsZero.
    int zero_row = -1;
    std::vector<int> grow_vars = {};  // CanGrow: the variables that can be freed
    uint16_t first_added = 0;         // CanGrow: the cells the first growth takes in
};

// The corners of a four-variable map are rows 0, 2, 8 and 10; the lines go
// W X = 00 01 11 10 down, the columns Y Z = 00 01 11 10 across.
const BooleanFunction CORNERS = fn(ALL_VARS, {0, 2, 8, 10});
const BooleanFunction LEFT_AND_RIGHT = fn(ALL_VARS, {0, 2, 4, 6, 8, 10, 12, 14});

// Four cells in an L have a valid size but no common product, hence NotRectangle, while three or
// six cells fail as BadSize. In NotPrimeSingle, row 0 can free X, adding row 4, or Z, adding row
// 1; freeing W or Y would take in row 8 or 2, both zeros. X is listed first, so first_added is row
// 4.
const LoopCase LOOP_CASES[] = {
    {"FourCorners", CORNERS, cells({0, 2, 8, 10}), LoopVerdict::Prime, "X'Z'"},
    {"WrapPairAcross", fn(ALL_VARS, {0, 2}), cells({0, 2}), LoopVerdict::Prime, "W'X'Z'"},
    {"WrapPairDown", fn(ALL_VARS, {0, 8}), cells({0, 8}), LoopVerdict::Prime, "X'Y'Z'"},
    {"WrapQuadAcross", fn(ALL_VARS, {0, 2, 4, 6}), cells({0, 2, 4, 6}), LoopVerdict::Prime, "W'Z'"},
    {"WrapQuadDown", fn(ALL_VARS, {1, 3, 9, 11}), cells({1, 3, 9, 11}), LoopVerdict::Prime, "X'Z"},
    {"WrapOctet", LEFT_AND_RIGHT, LEFT_AND_RIGHT.on, LoopVerdict::Prime, "Z'"},
    {"WholeMap", fn(ALL_VARS, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 0xFFFF, LoopVerdict::Prime, "1"},
    {"SingleCell", fn(ALL_VARS, {5}), cells({5}), LoopVerdict::Prime, "W'XY'Z"},
    {"LShape", fn(ALL_VARS, {0, 1, 3, 4}), cells({0, 1, 3, 4}), LoopVerdict::NotRectangle},
    {"LShapeDown", fn(ALL_VARS, {0, 4, 12, 13}), cells({0, 4, 12, 13}), LoopVerdict::NotRectangle},
    {"Diagonal", fn(ALL_VARS, {0, 5}), cells({0, 5}), LoopVerdict::NotRectangle},
    {"ThreeCells", fn(ALL_VARS, {0, 1, 3}), cells({0, 1, 3}), LoopVerdict::BadSize},
    {"SixCells", LEFT_AND_RIGHT, cells({0, 2, 4, 6, 8, 10}), LoopVerdict::BadSize},
    {"WithAZero", CORNERS, cells({0, 1}), LoopVerdict::ContainsZero, "", 1},
    {"WithZerosNamesTheLowest", fn(ALL_VARS, {15}), cells({5, 7, 13, 15}), LoopVerdict::ContainsZero, "", 5},
    {"NotPrimeGrowsDown", CORNERS, cells({0, 2}), LoopVerdict::CanGrow, "W'X'Z'", -1, {VAR_W}, cells({8, 10})},
    {"NotPrimeGrowsBothWays",
     LEFT_AND_RIGHT,
     cells({0, 2, 4, 6}),
     LoopVerdict::CanGrow,
     "W'Z'",
     -1,
     {VAR_W},
     cells({8, 10, 12, 14})},
    {"NotPrimeSingle",
     fn(ALL_VARS, {0, 1, 4, 5}),
     cells({0}),
     LoopVerdict::CanGrow,
     "W'X'Y'Z'",
     -1,
     {VAR_X, VAR_Z},
     cells({4})},
    {"DontCareLetsItGrow",
     fn(ALL_VARS, {0, 2}, {8, 10}),
     cells({0, 2}),
     LoopVerdict::CanGrow,
     "W'X'Z'",
     -1,
     {VAR_W},
     cells({8, 10})},
    {"DontCaresInside", fn(ALL_VARS, {0}, {2, 8, 10}), cells({0, 2, 8, 10}), LoopVerdict::Prime, "X'Z'"},
    // Three variables: the line X = 0 above X = 1, the columns Y Z = 00 01 11 10.
    {"Xyz_CornerQuad", fn(XYZ, {0, 2, 4, 6}), cells({0, 2, 4, 6}), LoopVerdict::Prime, "Z'"},
    {"Xyz_WrapPair", fn(XYZ, {4, 6}), cells({4, 6}), LoopVerdict::Prime, "XZ'"},
    {"Xyz_PairDown", fn(XYZ, {3, 7}), cells({3, 7}), LoopVerdict::Prime, "YZ"},
    {"Xyz_LShape", fn(XYZ, {0, 1, 3, 4}), cells({0, 1, 3, 4}), LoopVerdict::NotRectangle},
    {"Xyz_ThreeCells", fn(XYZ, {0, 1, 3}), cells({0, 1, 3}), LoopVerdict::BadSize},
    {"Xyz_WithAZero", fn(XYZ, {1, 3, 7}), cells({1, 3, 5, 7}), LoopVerdict::ContainsZero, "", 5},
    {"Xyz_NotPrime", fn(XYZ, {1, 3, 5, 7}), cells({1, 5}), LoopVerdict::CanGrow, "Y'Z", -1, {VAR_Y}, cells({3, 7})},
    {"Xyz_Empty", fn(XYZ, {1}), 0, LoopVerdict::Empty},
};

class LoopChecks : public ::testing::TestWithParam<LoopCase> {};

// Compares every part of the answer from check_loop, so a right verdict with a wrong product, zero
// row or growth still fails.
TEST_P(LoopChecks, VerdictProductZeroAndGrowth) {
    const LoopCase& c = GetParam();
    const LoopCheck check = check_loop(c.f, c.loop);
    EXPECT_EQ(check.verdict, c.verdict) << check.message;
    EXPECT_EQ(check.text, c.text);
    EXPECT_EQ(check.zero_row, c.zero_row);
    EXPECT_FALSE(check.message.empty());
    // Only the variables are gathered, in the order check_loop lists them; the comparison is
    // order-sensitive, so X before Z is part of what is tested.
    std::vector<int> grow_vars;
    for (const LoopGrowth& g : check.growths) grow_vars.push_back(g.variable);
    EXPECT_EQ(grow_vars, c.grow_vars);
    if (!check.growths.empty()) {
        EXPECT_EQ(check.growths.front().added, c.first_added);
        EXPECT_NE(check.message.find(TEXT_CAN_GROW), std::string::npos);
    }
    if (c.verdict == LoopVerdict::ContainsZero) {
        EXPECT_NE(check.message.find(std::to_string(c.zero_row)), std::string::npos) << check.message;
    }
}

// gtest builds each test's name from the case name, which must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, LoopChecks, ::testing::ValuesIn(LOOP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The direction a loop can grow in is told in map terms: W and X run down
// the side of a four-variable map, Y and Z across the top.
TEST(LoopChecks, GrowthDirectionFollowsTheMapAxes) {
    // W'X'Z' can only drop W, adding rows 8 and 10 in another line, whereas X'Y'Z' in the second
    // check drops Y and adds rows 2 and 10 in another column.
    const LoopCheck down = check_loop(CORNERS, cells({0, 2}));
    ASSERT_EQ(down.growths.size(), 1u);
    EXPECT_FALSE(down.growths[0].across);
    const LoopCheck across = check_loop(CORNERS, cells({0, 8}));
    ASSERT_EQ(across.growths.size(), 1u);
    EXPECT_EQ(across.growths[0].variable, VAR_Y);
    EXPECT_TRUE(across.growths[0].across);
    EXPECT_EQ(across.growths[0].added, cells({2, 10}));
}

// Every set of cells of a map is a rectangle or not by the map's own
// geometry: some top line and left column, a height and a width of 1, 2 or
// 4, wrapping past the edges. The checker's verdict agrees on every subset.
TEST(LoopChecks, RectanglesAreExactlyTheWrappedBlocksOfTheMap) {
    for (uint8_t vars : {static_cast<uint8_t>(VAR_Y | VAR_Z), XYZ, ALL_VARS}) {
        const KarnaughLayout map = karnaugh_layout(vars);
        const int lines = static_cast<int>(map.cell_rows.size());
        const int columns = static_cast<int>(map.cell_rows.front().size());
        // Indexed by the cell mask itself: block[m] becomes true once some rectangle covers
        // exactly the cells of m.
        std::vector<bool> block(1u << (lines * columns), false);
        for (int top = 0; top < lines; ++top) {
            for (int left = 0; left < columns; ++left) {
                for (int h = 1; h <= lines; h *= 2) {
                    for (int w = 1; w <= columns; w *= 2) {
                        unsigned mask = 0;
                        for (int i = 0; i < h; ++i) {
                            for (int j = 0; j < w; ++j)
                                mask |= 1u << map.cell_rows[(top + i) % lines][(left + j) % columns];
                        }
                        block[mask] = true;
                    }
                }
            }
        }
        // Every cell 1: no loop holds a 0, so only the shape decides.
        const BooleanFunction all_ones{vars, static_cast<uint16_t>((1u << (lines * columns)) - 1), 0};
        // Mask 0 is left out because an empty loop has its own verdict, Empty.
        for (unsigned mask = 1; mask < block.size(); ++mask) {
            const LoopCheck check = check_loop(all_ones, static_cast<uint16_t>(mask));
            // On a map full of ones, a block short of the whole map can still grow, so accepted()
            // has to hold for CanGrow as well as Prime.
            ASSERT_EQ(check.accepted(), block[mask]) << int(vars) << " cells " << mask << ": " << check.message;
            if (check.accepted()) {
                ASSERT_EQ(implicant_rows(check.term, all_ones.var_count()), mask);
            }
        }
    }
}

// The redundant flags run parallel to loops, one per drawn loop, refused ones included; sop joins
// the products of the accepted loops in drawing order.
struct CoverCase {
    const char* name;
    BooleanFunction f;
    std::vector<uint16_t> loops;
    bool complete;
    uint16_t uncovered;
    std::vector<bool> redundant;
    bool minimal;
    std::string sop;
};

// A loop is redundant when the other loops cover all its 1s. In ConsensusRedundant, row 3 is in
// X'Z and row 7 in XY, so YZ adds nothing. Each loop is judged against all the others, so both
// copies in SameLoopTwice are flagged although one must stay. DontCaresLeftOut is complete yet not
// minimal: X'Z has two literals where Z, taking in rows 5 and 7, has one.
const CoverCase COVER_CASES[] = {
    {"CornersMinimal", CORNERS, {cells({0, 2, 8, 10})}, true, 0, {false}, true, "X'Z'"},
    {"HalfTheCorners", CORNERS, {cells({0, 2})}, false, cells({8, 10}), {false}, false, "W'X'Z'"},
    {"CornersByTwoPairs", CORNERS, {cells({0, 2}), cells({8, 10})}, true, 0, {false, false}, false, "W'X'Z'+WX'Z'"},
    // X'Z + XY, with their consensus YZ drawn too.
    {"ConsensusRedundant",
     fn(XYZ, {1, 3, 6, 7}),
     {cells({1, 3}), cells({6, 7}), cells({3, 7})},
     true,
     0,
     {false, false, true},
     false,
     "X'Z+XY+YZ"},
    {"SameLoopTwice",
     fn(XYZ, {0, 2, 4, 6}),
     {cells({0, 2, 4, 6}), cells({0, 2, 4, 6})},
     true,
     0,
     {true, true},
     false,
     "Z'+Z'"},
    {"RefusedLoopsLeftOut", CORNERS, {cells({0, 1}), cells({0, 2, 8, 10})}, true, 0, {false, false}, true, "X'Z'"},
    {"DontCaresCovered", fn(XYZ, {1, 3}, {5, 7}), {cells({1, 3, 5, 7})}, true, 0, {false}, true, "Z"},
    {"DontCaresLeftOut", fn(XYZ, {1, 3}, {5, 7}), {cells({1, 3})}, true, 0, {false}, false, "X'Z"},
    {"LoopOfDontCaresOnlyIsRedundant",
     fn(XYZ, {1}, {6, 7}),
     {cells({1}), cells({6, 7})},
     true,
     0,
     {false, true},
     false,
     "X'Y'Z+XY"},
    {"NoLoops", CORNERS, {}, false, CORNERS.on, {}, false, "0"},
    {"ConstantZeroNeedsNoLoop", fn(XYZ, {}), {}, true, 0, {}, true, "0"},
};

class CoverChecks : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverChecks, Verdict) {
    const CoverCase& c = GetParam();
    std::vector<LoopCheck> loops;
    // check_cover works on checked loops, not on raw masks, so refused loops go in too and it must
    // leave them out.
    for (uint16_t rows : c.loops) loops.push_back(check_loop(c.f, rows));
    const CoverCheck cover = check_cover(c.f, loops);
    EXPECT_EQ(cover.complete, c.complete);
    EXPECT_EQ(cover.uncovered, c.uncovered);
    EXPECT_EQ(cover.redundant, c.redundant);
    EXPECT_EQ(cover.minimal, c.minimal) << cover.message;
    EXPECT_EQ(cover.sop, c.sop);
    EXPECT_NE(cover.message.find(c.sop), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverChecks, ::testing::ValuesIn(COVER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The verdict gives the cost against the minimum's, never a minimal cover.
TEST(CoverChecks, NotMinimalTellsTheCostsButNoCover) {
    // X'Z+XY+YZ costs 3 terms and 6 literals; without the consensus YZ, X'Z+XY costs 2 and 4.
    const BooleanFunction f = fn(XYZ, {1, 3, 6, 7});
    const CoverCheck cover =
        check_cover(f, {check_loop(f, cells({1, 3})), check_loop(f, cells({6, 7})), check_loop(f, cells({3, 7}))});
    EXPECT_EQ(cover.terms, 3);
    EXPECT_EQ(cover.literals, 6);
    EXPECT_EQ(cover.minimum_terms, 2);
    EXPECT_EQ(cover.minimum_literals, 4);
    EXPECT_NE(cover.message.find("3 όροι και 6 γράμματα"), std::string::npos) << cover.message;
    // After "έχει" the number takes the accusative.
    EXPECT_NE(cover.message.find("ενώ η ελάχιστη έχει 2 όρους και 4 γράμματα."), std::string::npos) << cover.message;
    // Only the text before "F = " is searched, because the student's own products, XY among them,
    // may follow it.
    const std::string verdict = cover.message.substr(0, cover.message.find("F = "));
    EXPECT_EQ(verdict.find("XY"), std::string::npos) << cover.message;
}

}  // namespace
}  // namespace logikon
