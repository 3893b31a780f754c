// The laid-out circuits as the canvas draws them: boxes from the drawing
// geometry, wires from the wire routine's own lines on a recording canvas.
#include "synthesis/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "drawing/geometry.h"
#include "drawing/wires.h"
#include "support/recording_canvas.h"
#include "synthesis/synthesis.h"

namespace logikon {
namespace {

// Lines nearer than a pixel and a half read as one.
constexpr double EPS = 1.5;

// A box in canvas coordinates with x0 <= x1 and y0 <= y1, which the overlap tests rely on; box_on
// sorts the corners to ensure it.
struct Rect {
    double x0, y0, x1, y1;
};

// One drawn line, its ends in drawing order and therefore not sorted. The source is the slot of
// the element that drives the wire: lines of one source may run together, lines of different
// sources may not.
struct Seg {
    double x0, y0, x1, y1;
    int source;
};

// Maps two opposite corners of the element's local square, (0,0) and (120,120), to the canvas and
// sorts them, so the result holds whichever way the mapping turns the axes.
Rect box_on(const Canvas& c, const CIRCUIT_DATA& r, int i) {
    const WORLD_POINT e = element_size(r.kind[static_cast<std::size_t>(i)]);
    const CANVAS_POINT a = world_to_canvas({0, 0}, c, e, r.pos[static_cast<std::size_t>(i)]);
    const CANVAS_POINT b = world_to_canvas({120, 120}, c, e, r.pos[static_cast<std::size_t>(i)]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Canvas positions of the ports this kind of element really has; an element without a second
// input, for example, yields no point for it.
std::vector<CANVAS_POINT> ports_on(const Canvas& c, const CIRCUIT_DATA& r, int i) {
    const ElementKind k = r.kind[static_cast<std::size_t>(i)];
    const PORT_LAYOUT p = port_layout(k);
    std::vector<CANVAS_POINT> out;
    for (const auto& [has, local] :
         {std::pair{p.has_input(0), p.in[0]}, {p.has_input(1), p.in[1]}, {p.has_out, p.out}}) {
        if (has) out.push_back(world_to_canvas(local, c, element_size(k), r.pos[static_cast<std::size_t>(i)]));
    }
    return out;
}

// Strictly between lo and hi with EPS to spare at both ends: for 10 and 20 it accepts what lies
// between 11.5 and 18.5, so a mere touch does not count.
bool inside_open(double x, double lo, double hi) {
    return x > lo + EPS && x < hi - EPS;
}

// Every property of a clean figure, from what the canvas draws.
void expect_clean(const CIRCUIT_DATA& r, const std::string& what) {
    // The same canvas serves for drawing the wires and for mapping boxes and ports, so all
    // coordinates below share one scale.
    RecordingCanvas canvas(1536, 648);
    std::vector<Seg> segs;
    std::vector<std::pair<int, int>> ends;  // per segment: source, target element
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!r.link_used[static_cast<std::size_t>(s)]) continue;
        const int g = r.link_gate[static_cast<std::size_t>(s)];
        for (int j = 1; j <= 2; ++j) {
            const int src = r.link_in[static_cast<std::size_t>(s)][static_cast<std::size_t>(j - 1)];
            // A negative source marks an input with nothing connected, so there is no wire to
            // draw.
            if (src < 0) continue;
            // The recorder keeps adding calls, so it is emptied before each wire; otherwise the
            // line count below would include earlier wires.
            canvas.calls.clear();
            draw_wire(canvas, r, j, g, src);
            const std::vector<CanvasCall> lines = canvas.of(CanvasOp::Line);
            // Exactly two lines are needed because the flow check reads the input end from the
            // first and the output end from the last. A failed ASSERT leaves only this function;
            // the calling test goes on.
            ASSERT_EQ(lines.size(), 2u) << what;
            // Flow: the wire's input end lies right of its source's output.
            EXPECT_GT(lines.front().args[0], lines.back().args[2] + EPS) << what << ": wire into " << g;
            for (const CanvasCall& l : lines) {
                segs.push_back({l.args[0], l.args[1], l.args[2], l.args[3], src});
                // Kept in step with segs: entry k of ends belongs to entry k of segs.
                ends.emplace_back(src, g);
            }
        }
    }
    for (std::size_t k = 0; k < segs.size(); ++k) {
        const Seg& s = segs[k];
        const double sx0 = std::min(s.x0, s.x1), sx1 = std::max(s.x0, s.x1);
        const double sy0 = std::min(s.y0, s.y1), sy1 = std::max(s.y0, s.y1);
        for (int e = 0; e < SLOT_COUNT; ++e) {
            // The wire's own source and target are left out, since it has to touch both of them.
            if (!r.elem_used[static_cast<std::size_t>(e)] || e == ends[k].first || e == ends[k].second) continue;
            const Rect b = box_on(canvas, r, e);
            // The two ranges must overlap by more than EPS in x and in y to count as a hit, so a
            // wire along the edge of a box passes.
            EXPECT_FALSE(sx1 > b.x0 + EPS && sx0 < b.x1 - EPS && sy1 > b.y0 + EPS && sy0 < b.y1 - EPS)
                << what << ": a wire from " << s.source << " runs through element " << e;
            for (const CANVAS_POINT p : ports_on(canvas, r, e)) {
                // Here the margin widens the segment instead of narrowing it: even passing within
                // EPS of a foreign port fails, because it would look like a connection.
                EXPECT_FALSE(p.x >= sx0 - EPS && p.x <= sx1 + EPS && p.y >= sy0 - EPS && p.y <= sy1 + EPS)
                    << what << ": a wire from " << s.source << " runs over a port of element " << e;
            }
        }
        // Starting at k + 1 compares each pair of segments once.
        for (std::size_t m = k + 1; m < segs.size(); ++m) {
            const Seg& t = segs[m];
            if (t.source == s.source) continue;
            // A segment shorter than EPS counts as both vertical and horizontal. The last
            // condition of each check below drops such dots, which have no direction to share.
            const bool sv = std::abs(s.x0 - s.x1) < EPS, tv = std::abs(t.x0 - t.x1) < EPS;
            const bool sh = std::abs(s.y0 - s.y1) < EPS, th = std::abs(t.y0 - t.y1) < EPS;
            if (sv && tv && std::abs(s.x0 - t.x0) < EPS && !(sh || th)) {
                // The length hi - lo is the shared stretch, negative when the segments lie apart.
                // Ranges 10 to 50 and 40 to 90 share 10 and fail; 10 to 50 and 50 to 90 share 0
                // and pass.
                const double lo = std::max(sy0, std::min(t.y0, t.y1)), hi = std::min(sy1, std::max(t.y0, t.y1));
                EXPECT_LE(hi - lo, EPS) << what << ": wires from " << s.source << " and " << t.source
                                        << " share a vertical segment";
            }
            if (sh && th && std::abs(s.y0 - t.y0) < EPS && !(sv || tv)) {
                const double lo = std::max(sx0, std::min(t.x0, t.x1)), hi = std::min(sx1, std::max(t.x0, t.x1));
                EXPECT_LE(hi - lo, EPS) << what << ": wires from " << s.source << " and " << t.source
                                        << " share a horizontal segment";
            }
        }
    }
    // Variables in the leftmost cell column, outputs in the rightmost; no
    // two boxes overlap.
    for (int e = 0; e < SLOT_COUNT; ++e) {
        if (!r.elem_used[static_cast<std::size_t>(e)]) continue;
        const ElementKind k = r.kind[static_cast<std::size_t>(e)];
        if (element_class(k) == CLASS_VARIABLE) {
            EXPECT_EQ(r.cell[static_cast<std::size_t>(e)].col, 0) << what;
        }
        if (k == KIND_OUT) {
            EXPECT_EQ(r.cell[static_cast<std::size_t>(e)].col, 3) << what;
        }
        for (int f = e + 1; f < SLOT_COUNT; ++f) {
            if (!r.elem_used[static_cast<std::size_t>(f)]) continue;
            const Rect a = box_on(canvas, r, e), b = box_on(canvas, r, f);
            EXPECT_FALSE(inside_open(std::max(a.x0, b.x0) + EPS, a.x0, a.x1) &&
                         std::min(a.x1, b.x1) > std::max(a.x0, b.x0) + EPS &&
                         std::min(a.y1, b.y1) > std::max(a.y0, b.y0) + EPS)
                << what << ": boxes of " << e << " and " << f << " overlap";
        }
    }
    // Numbers in reading order: down each column, the columns left to right.
    for (int e = 0; e < SLOT_COUNT; ++e) {
        // Runs over all slots, not just those after e, because the test below is one-sided: each
        // pair has to be seen in both orders.
        for (int f = 0; f < SLOT_COUNT; ++f) {
            if (!r.elem_used[static_cast<std::size_t>(e)] || !r.elem_used[static_cast<std::size_t>(f)]) continue;
            const ElementKind k = r.kind[static_cast<std::size_t>(e)];
            // Only gates of the same kind are compared with each other; numbers of different kinds
            // need not follow one another.
            if (k != r.kind[static_cast<std::size_t>(f)] || element_class(k) != CLASS_GATE) continue;
            const Rect a = box_on(canvas, r, e), b = box_on(canvas, r, f);
            // Left edges more than EPS apart decide by column; within one column the smaller y,
            // the higher box, comes first.
            const bool before = a.x0 < b.x0 - EPS || (std::abs(a.x0 - b.x0) < EPS && a.y0 < b.y0 - EPS);
            if (before) {
                EXPECT_LT(r.elem_number[static_cast<std::size_t>(e)], r.elem_number[static_cast<std::size_t>(f)])
                    << what;
            }
        }
    }
}

// Bit r of on and of dc stands for row r of the truth table; dc rows may take either value.
BooleanFunction function_of(uint8_t vars, uint16_t on, uint16_t dc = 0) {
    BooleanFunction f;
    f.vars = vars;
    f.on = on;
    f.dont_care = dc;
    return f;
}

constexpr uint8_t XYZ = VAR_X | VAR_Y | VAR_Z;

// Sets the rows whose number has an odd count of one bits: 1, 2, 4, 7, 8, 11, 13 and 14, which
// gives 0x6996.
uint16_t parity() {
    uint16_t on = 0;
    for (int r = 0; r < 16; ++r) {
        if (std::popcount(static_cast<unsigned>(r)) % 2) on = static_cast<uint16_t>(on | (1u << r));
    }
    return on;
}

TEST(Layout, TheTextbookExamplesAreCleanFigures) {
    struct Case {
        BooleanFunction f;
        GateSet gates;
    };
    // X is the highest bit of the row number: X'Z covers rows 1 (001) and 3 (011), YZ' covers 2
    // (010) and 6 (110).
    const BooleanFunction xz = function_of(XYZ, (1 << 1) | (1 << 2) | (1 << 3) | (1 << 6));  // X'Z+YZ'
    // The rows in which bit 0 and bit 2 of the row number are equal, so only two of the four
    // variables matter.
    const uint16_t sample = (1 << 0) | (1 << 2) | (1 << 5) | (1 << 7) | (1 << 8) | (1 << 10) | (1 << 13) | (1 << 15);
    const std::vector<Case> cases{{xz, GateSet::and_or_not},
                                  {xz, GateSet::nand},
                                  {xz, GateSet::nor},
                                  {xz, GateSet::any},
                                  {function_of(ALL_VARS, parity()), GateSet::any},
                                  {function_of(ALL_VARS, sample), GateSet::nand}};
    for (const Case& c : cases) {
        BuildRequest request;
        request.outputs.push_back({1, c.f});
        request.gates = c.gates;
        const BuildResult r = build_circuit(request);
        const std::string what = std::string(gate_set_name(c.gates)) + " " + std::to_string(c.f.on);
        // Without a built circuit there is no figure to judge, so the test ends here instead of
        // checking an empty record.
        ASSERT_EQ(r.status, BuildStatus::built) << what;
        expect_clean(r.record, what);
    }
}

TEST(Layout, EveryBuiltCircuitOfASampleIsCleanAndTheRestAreRefusedWithReasons) {
    // A fixed seed, so every run draws the same functions and a failure can be repeated.
    uint64_t state = 7;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper bits are used because the low bits of such a generator, taken modulo a power
        // of two, repeat after short periods.
        return state >> 33;
    };
    int built = 0;
    for (int i = 0; i < 12; ++i) {
        // Odd rounds take four variables, even rounds three without don't-cares.
        const bool four = i % 2 == 1;
        const uint16_t on = static_cast<uint16_t>(next() & (four ? 0xFFFF : 0xFF));
        // The AND of two draws leaves about a quarter of the rows, and ~on keeps the don't-cares
        // apart from the on rows. The order in which the two draws are evaluated does not matter
        // to an AND.
        const uint16_t dc = four ? static_cast<uint16_t>(next() & next() & ~on & 0xFFFF) : 0;
        for (GateSet g : {GateSet::and_or_not, GateSet::nand, GateSet::nor, GateSet::any}) {
            BuildRequest request;
            request.outputs.push_back({1, function_of(four ? ALL_VARS : XYZ, on, dc)});
            request.gates = g;
            const BuildResult r = build_circuit(request);
            const std::string what =
                std::string(gate_set_name(g)) + " " + std::to_string(on) + "/" + std::to_string(dc);
            // A refusal for lack of room is a permitted outcome; any other status but built fails.
            if (r.status == BuildStatus::does_not_fit) continue;
            ASSERT_EQ(r.status, BuildStatus::built) << what;
            expect_clean(r.record, what);
            ++built;
        }
    }
    // Of 12 functions in 4 gate sets, 48 attempts, more than 20 must be built, so that refusals
    // cannot leave the test with next to nothing checked.
    EXPECT_GT(built, 20);
}

TEST(Layout, RefusesWhatCannotFitWithTheNumbers) {
    // 41 outputs of one variable each need 41 places in the outputs' column.
    Network net;
    const int x = net.variable(VAR_X);
    // All outputs hang on the same variable node, so the network has no gates and the outputs'
    // column alone decides.
    for (int o = 1; o <= 41; ++o) net.add_output(o, x);
    const LayoutResult l = lay_out(net);
    EXPECT_FALSE(l.fits);
    EXPECT_EQ(l.column_places_needed, 41);
    EXPECT_EQ(l.column_places_available, TRACK_PLACES);
}

}  // namespace
}  // namespace logikon
