/*
 * Turns a logic network into a drawn circuit by trying many placements and keeping the one that
 * scores best. lay_out asks items_of for the elements with their levels and track_choices for the
 * tracks, and arrange gives the items places. evaluate then builds a real record, redraws it as
 * boxes and wire segments with draw_of and grades it with score_of, so the search judges the wires
 * the record produces. Broken rules weigh first, then crossings, then wire length. layout_problems
 * applies the same grading to a given record.
 */
#include "synthesis/layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "circuit/circuit_edit.h"

namespace logikon {

namespace {

// Two lines nearer than this (in cell units: under 2 pixels across and 1
// down on the canvas at its usual size) read as one; the two inputs of a
// gate lie a hair apart in x, so exact comparison would not do.
constexpr double EPS = 0.005;

// ------------------------------------------------------------ geometry
// Everything in cell units: x from 0 to 4 left to right, y from 0 to 4 top
// to bottom, as the canvas shows the world of each kind.

struct Point {
    double x = 0;
    double y = 0;
};

// y0 is the top edge and y1 the bottom one, since y grows downwards in cell units.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Parallel to one axis. A wire whose ends share an x or a height leaves one segment of no length,
// and that one counts as vertical.
struct Segment {
    Point a, b;
    bool vertical() const { return std::abs(a.x - b.x) < EPS; }
    double length() const { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
};

// World y grows upwards, hence the subtraction from 1. Dividing by the extent of the kind's own
// world makes different kinds comparable: with e = 1200, the world point (300, 900) becomes x = 1,
// y = 1.
Point to_cells(WORLD_POINT local, ElementKind kind, WORLD_POINT pos) {
    const double e = element_size(kind).x;
    return {4.0 * (pos.x + local.x) / e, 4.0 * (1.0 - (pos.y + local.y) / e)};
}

Box box_of(ElementKind kind, WORLD_POINT pos) {
    // The lower left corner in the world gives the left and bottom edges, the upper right corner
    // the right and top edges, so the two y values change places below.
    const Point lo = to_cells({0, 0}, kind, pos);
    const Point hi = to_cells({120, 120}, kind, pos);
    return {lo.x, hi.y, hi.x, lo.y};
}

// boxes, elems and ports run in parallel, one entry per used element slot. Wires name their ends
// by slot and not by box index, which is why score_of compares them with elems. The segments of a
// wire run from the gate's input over the corner to the source's output.
struct Drawn {
    std::vector<Box> boxes;
    std::vector<int> elems;                 // element slot of each box
    std::vector<std::vector<Point>> ports;  // per box
    struct Wire {
        int source = -1;  // element slots
        int target = -1;
        std::vector<Segment> segs;
    };
    std::vector<Wire> wires;
};

Drawn draw_of(const CIRCUIT_DATA& record) {
    Drawn d;
    std::vector<int> index(SLOT_COUNT, -1);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[static_cast<std::size_t>(i)]) continue;
        const ElementKind kind = record.kind[static_cast<std::size_t>(i)];
        const WORLD_POINT pos = record.pos[static_cast<std::size_t>(i)];
        index[static_cast<std::size_t>(i)] = static_cast<int>(d.boxes.size());
        d.boxes.push_back(box_of(kind, pos));
        d.elems.push_back(i);
        const PORT_LAYOUT p = port_layout(kind);
        std::vector<Point> ports;
        if (p.has_input(0)) ports.push_back(to_cells(p.in[0], kind, pos));
        if (p.has_input(1)) ports.push_back(to_cells(p.in[1], kind, pos));
        if (p.has_out) ports.push_back(to_cells(p.out, kind, pos));
        d.ports.push_back(std::move(ports));
    }
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!record.link_used[static_cast<std::size_t>(s)]) continue;
        const int g = record.link_gate[static_cast<std::size_t>(s)];
        for (int j = 1; j <= 2; ++j) {
            const int src = record.link_in[static_cast<std::size_t>(s)][static_cast<std::size_t>(j - 1)];
            // An input without a valid source draws nothing.
            if (!valid_element(src) || !valid_element(g)) continue;
            const ElementKind gk = record.kind[static_cast<std::size_t>(g)];
            const ElementKind sk = record.kind[static_cast<std::size_t>(src)];
            const PORT_LAYOUT gp = port_layout(gk);
            const Point a =
                to_cells(gp.in[static_cast<std::size_t>(j - 1)], gk, record.pos[static_cast<std::size_t>(g)]);
            const Point b = to_cells(port_layout(sk).out, sk, record.pos[static_cast<std::size_t>(src)]);
            // The routing of the wires on the canvas: the two inputs of a gate
            // fed from the same side turn at different corners.
            int mode = j;
            // Mode 2 turns at the gate's x, mode 1 at the source's. An input 1 at (2, 1.5) fed
            // from (1, 1) lies below its source, so mode becomes 2 and the corner is (2, 1). Input
            // 2 fed from there would reach 3, wrap to 1 and turn at x = 1, which keeps the two
            // vertical runs apart.
            if (a.y > b.y + EPS) ++mode;
            if (mode > 2) mode = 1;
            Drawn::Wire w;
            w.source = src;
            w.target = g;
            const Point corner = mode == 2 ? Point{a.x, b.y} : Point{b.x, a.y};
            w.segs.push_back({a, corner});
            w.segs.push_back({corner, b});
            d.wires.push_back(std::move(w));
        }
    }
    return d;
}

// The bounding range of the segment, widened by EPS on all sides, so its end points count as on
// it. A segment of no length accepts just points about where it lies.
bool on_segment(Point p, const Segment& s) {
    return p.x >= std::min(s.a.x, s.b.x) - EPS && p.x <= std::max(s.a.x, s.b.x) + EPS &&
           p.y >= std::min(s.a.y, s.b.y) - EPS && p.y <= std::max(s.a.y, s.b.y) + EPS &&
           (std::abs(s.a.x - s.b.x) < EPS ? std::abs(p.x - s.a.x) < EPS : std::abs(p.y - s.a.y) < EPS);
}

// The box is shrunk by EPS first: a wire that runs along an edge or ends on it does not count as
// running through.
bool crosses_interior(const Segment& s, const Box& b) {
    const double x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x);
    const double y0 = std::min(s.a.y, s.b.y), y1 = std::max(s.a.y, s.b.y);
    return x1 > b.x0 + EPS && x0 < b.x1 - EPS && y1 > b.y0 + EPS && y0 < b.y1 - EPS;
}

// Asks for a common stretch longer than EPS. Two segments in one line that merely meet end to end
// give hi - lo = 0 and are left to the touch test in score_of.
bool overlap_collinear(const Segment& s, const Segment& t) {
    if (s.length() < EPS || t.length() < EPS) return false;
    if (s.vertical() != t.vertical()) return false;
    if (s.vertical()) {
        if (std::abs(s.a.x - t.a.x) > EPS) return false;
        const double lo = std::max(std::min(s.a.y, s.b.y), std::min(t.a.y, t.b.y));
        const double hi = std::min(std::max(s.a.y, s.b.y), std::max(t.a.y, t.b.y));
        return hi - lo > EPS;
    }
    if (std::abs(s.a.y - t.a.y) > EPS) return false;
    const double lo = std::max(std::min(s.a.x, s.b.x), std::min(t.a.x, t.b.x));
    const double hi = std::min(std::max(s.a.x, s.b.x), std::max(t.a.x, t.b.x));
    return hi - lo > EPS;
}

// Both segments must pass beyond the meeting point on either side. A corner or an end that lies on
// the other segment is no crossing, and score_of has already counted it as a touch, which is a
// broken rule.
bool cross(const Segment& s, const Segment& t) {
    if (s.vertical() == t.vertical()) return false;
    const Segment& v = s.vertical() ? s : t;
    const Segment& h = s.vertical() ? t : s;
    return v.a.x > std::min(h.a.x, h.b.x) + EPS && v.a.x < std::max(h.a.x, h.b.x) - EPS &&
           h.a.y > std::min(v.a.y, v.b.y) + EPS && h.a.y < std::max(v.a.y, v.b.y) - EPS;
}

// Compared in strict order: one broken rule outweighs any number of crossings, and one crossing
// any length. Lengths within EPS of each other count as equal, so two scores can each be not
// better than the other; the repair in arrange relies on that to move sideways.
struct Score {
    int hard = 0;
    int crossings = 0;
    double length = 0;
    bool better_than(const Score& o) const {
        if (hard != o.hard) return hard < o.hard;
        if (crossings != o.crossings) return crossings < o.crossings;
        return length < o.length - EPS;
    }
};

// hard counts findings, not faulty elements, so one bad spot can add several. With problems null,
// as in the search, it just counts; otherwise it also adds one text per finding, so an empty list
// means hard is 0.
Score score_of(const Drawn& d, std::vector<std::string>* problems) {
    Score sc;
    const auto problem = [&](const std::string& text) {
        ++sc.hard;
        if (problems) problems->push_back(text);
    };
    const auto name = [&](int slot_index) { return std::to_string(slot_index); };
    for (std::size_t i = 0; i < d.boxes.size(); ++i) {
        for (std::size_t k = i + 1; k < d.boxes.size(); ++k) {
            const Box& a = d.boxes[i];
            const Box& b = d.boxes[k];
            if (a.x1 > b.x0 + EPS && b.x1 > a.x0 + EPS && a.y1 > b.y0 + EPS && b.y1 > a.y0 + EPS) {
                problem("boxes of elements " + name(d.elems[i]) + " and " + name(d.elems[k]) + " overlap");
            }
        }
    }
    for (const Drawn::Wire& w : d.wires) {
        // The first point of the path is the gate's input and the last one the source's output. An
        // output straight above or below the input also breaks the rule, because the wire has to
        // make progress to the right.
        const Point in = w.segs.front().a;
        const Point out = w.segs.back().b;
        if (out.x > in.x - EPS) {
            problem("the wire from " + name(w.source) + " to " + name(w.target) + " runs right to left");
        }
        for (const Segment& s : w.segs) {
            sc.length += s.length();
            for (std::size_t e = 0; e < d.boxes.size(); ++e) {
                // A wire necessarily meets the boxes at its own two ends, so these are left out.
                if (d.elems[e] == w.source || d.elems[e] == w.target) continue;
                if (crosses_interior(s, d.boxes[e])) {
                    problem("the wire from " + name(w.source) + " to " + name(w.target) + " runs through element " +
                            name(d.elems[e]));
                    // One finding per segment and box is enough; the ports of a box already run
                    // through are not tested.
                    continue;
                }
                for (Point p : d.ports[e]) {
                    if (on_segment(p, s)) {
                        problem("the wire from " + name(w.source) + " to " + name(w.target) +
                                " runs over a port of element " + name(d.elems[e]));
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < d.wires.size(); ++i) {
        for (std::size_t k = i + 1; k < d.wires.size(); ++k) {
            const Drawn::Wire& u = d.wires[i];
            const Drawn::Wire& v = d.wires[k];
            // Sources are compared by slot, so the wires of two copies of one variable count as
            // different signals and must keep apart like any others.
            if (u.source == v.source) continue;  // one signal may branch
            for (const Segment& s : u.segs) {
                for (const Segment& t : v.segs) {
                    // The order of the tests matters: a shared stretch also has an end of one
                    // segment on the other, and would otherwise be reported as a touch. A pair of
                    // wires has four pairs of segments, so it can add up to four counts.
                    if (overlap_collinear(s, t)) {
                        problem("the wires from " + name(u.source) + " and " + name(v.source) + " share a segment");
                    } else if (on_segment(s.a, t) || on_segment(s.b, t) || on_segment(t.a, s) || on_segment(t.b, s)) {
                        problem("the wires from " + name(u.source) + " and " + name(v.source) + " touch");
                    } else if (cross(s, t)) {
                        ++sc.crossings;
                    }
                }
            }
        }
    }
    return sc;
}

// ------------------------------------------------------------ places

double box_size(ElementKind kind) {
    // The side of a box, 120 world units, in cell units.
    return 4.0 * 120.0 / element_size(kind).x;
}

// The places of a track from top to bottom: (row, zone).
std::vector<std::pair<int, int>> track_places(int track) {
    std::vector<std::pair<int, int>> places;
    // Each column of cells holds three tracks: left edge, centre and right edge. Edge tracks have
    // an upper and a lower corner place in each row, the centre track one place per row. Track 6,
    // place 3 is therefore row 1, zone 4: the lower left corner of that cell in column 2.
    const int sub = track % 3;
    for (int r = 0; r < 4; ++r) {
        if (sub == 1) {
            places.emplace_back(r, 0);
        } else {
            places.emplace_back(r, sub == 0 ? 1 : 2);
            places.emplace_back(r, sub == 0 ? 4 : 3);
        }
    }
    return places;
}

// The y of an element's centre at a place, in cell units.
double place_y(int row, int zone, ElementKind kind) {
    // Must agree with place_pos, because the heights used for choosing places are computed here
    // while the drawn ones come from the record. Zones 1 and 2 hang from the top of the cell, 3
    // and 4 stand on its bottom.
    const double b = box_size(kind);
    if (zone == 0) return row + 0.5;
    if (zone == 1 || zone == 2) return row + b / 2;
    return row + 1 - b / 2;
}

// Finds the anchor point of the zone in the cell first, then shifts it so that the result is the
// lower left corner of the box. With e = 1200, track 5, row 2, zone 3 anchors at (600, 300) and
// returns (480, 300). In cells the box then spans y 2.6 to 3.0, and its centre 2.8 is what place_y
// gives.
WORLD_POINT place_pos(int track, int row, int zone, ElementKind kind) {
    const double e = element_size(kind).x;
    const int col = track / 3;
    double fx = col / 4.0, fy = row / 4.0;
    if (zone == 0) {
        fx = (col + 0.5) / 4.0;
        fy = (row + 0.5) / 4.0;
    } else if (zone == 2) {
        fx = (col + 1) / 4.0;
    } else if (zone == 3) {
        fx = (col + 1) / 4.0;
        fy = (row + 1) / 4.0;
    } else if (zone == 4) {
        fy = (row + 1) / 4.0;
    }
    const WORLD_POINT p{e * fx, e * (1.0 - fy)};
    switch (zone) {
        case 1:
            return {p.x, p.y - 120};
        case 2:
            return {p.x - 120, p.y - 120};
        case 3:
            return {p.x - 120, p.y};
        case 4:
            return {p.x, p.y};
        default:
            return {p.x - 60, p.y - 60};
    }
}

// ------------------------------------------------------------ the figure

// One element of the figure: a live node of the network (a variable may
// have several copies) or an output.
struct Item {
    ElementKind kind = KIND_NONE;
    int node = -1;   // the network node it stands for (an output: the node it shows)
    int number = 0;  // outputs only
    int in1 = -1;    // items feeding it
    int in2 = -1;
    // 0 for variables; a gate lies above both its inputs, and the outputs lie one above the
    // highest gate. It selects the entry of Figure::tracks.
    int level = 0;
    int place = -1;  // index into its track's places
    int track = -1;
};

struct Figure {
    std::vector<Item> items;
    std::vector<int> tracks;  // track of each level
};

// Items of a network: one per live node (variables once, or once per
// consumer), then one per output.
std::vector<Item> items_of(const Network& net, bool copy_variables, bool late) {
    const std::vector<NetNode>& nodes = net.nodes();
    std::vector<int> live = net.live_nodes();
    // A gate's level is the longest path to it from a variable: inputs at levels 1 and 0 put it at
    // 2. One pass is enough only if the live nodes list the inputs of a gate before the gate, and
    // the building of the items below leans on the same order.
    std::vector<int> level(nodes.size(), 0);
    int top = 0;
    for (int n : live) {
        const NetNode& node = nodes[static_cast<std::size_t>(n)];
        if (element_class(node.kind) != CLASS_GATE) continue;
        int l = level[static_cast<std::size_t>(node.in1)];
        if (node.in2 >= 0) l = std::max(l, level[static_cast<std::size_t>(node.in2)]);
        level[static_cast<std::size_t>(n)] = l + 1;
        top = std::max(top, l + 1);
    }
    if (late) {
        // Each gate as late as its consumers allow.
        std::vector<int> latest(nodes.size(), top + 1);
        for (const NetOutput& o : net.outputs()) latest[static_cast<std::size_t>(o.node)] = top + 1;
        // Backwards, so that the consumers of a gate have their final levels before the gate is
        // looked at. With top = 3, a level 1 gate that feeds only a level 3 gate moves to 2; one
        // without gate consumers moves to top. The number of levels stays the same.
        for (auto it = live.rbegin(); it != live.rend(); ++it) {
            const NetNode& node = nodes[static_cast<std::size_t>(*it)];
            if (element_class(node.kind) != CLASS_GATE) continue;
            int l = top;
            for (int m : live) {
                const NetNode& c = nodes[static_cast<std::size_t>(m)];
                if (element_class(c.kind) == CLASS_GATE && (c.in1 == *it || c.in2 == *it)) {
                    l = std::min(l, level[static_cast<std::size_t>(m)] - 1);
                }
            }
            level[static_cast<std::size_t>(*it)] = std::max(level[static_cast<std::size_t>(*it)], l);
        }
    }
    std::vector<Item> items;
    std::vector<int> item_of(nodes.size(), -1);
    const auto variable_item = [&](int n) {
        // With copies, a request makes a new item even if the variable has one, which gives each
        // consumer its own source nearby. Without them the first item is reused.
        if (!copy_variables && item_of[static_cast<std::size_t>(n)] >= 0) return item_of[static_cast<std::size_t>(n)];
        items.push_back({nodes[static_cast<std::size_t>(n)].kind, n, 0, -1, -1, 0, -1});
        item_of[static_cast<std::size_t>(n)] = static_cast<int>(items.size()) - 1;
        return item_of[static_cast<std::size_t>(n)];
    };
    const auto source_item = [&](int n) {
        if (element_class(nodes[static_cast<std::size_t>(n)].kind) == CLASS_VARIABLE) return variable_item(n);
        return item_of[static_cast<std::size_t>(n)];
    };
    // A gate whose two inputs are one variable (an inverter made of NAND or
    // NOR) takes both from one copy.
    const auto second_source = [&](int n, int first_node, int first_item) {
        // Compares nodes and not items: with copy_variables a second call of source_item would
        // make another copy and leave the gate with two sources.
        return n == first_node ? first_item : source_item(n);
    };
    for (int n : live) {
        const NetNode& node = nodes[static_cast<std::size_t>(n)];
        if (element_class(node.kind) != CLASS_GATE) continue;
        Item it{node.kind, n, 0, -1, -1, level[static_cast<std::size_t>(n)], -1};
        // The order of these calls fixes the order of the items, and in1 must be known before in2
        // can share it.
        it.in1 = source_item(node.in1);
        if (node.in2 >= 0) it.in2 = second_source(node.in2, node.in1, it.in1);
        items.push_back(it);
        item_of[static_cast<std::size_t>(n)] = static_cast<int>(items.size()) - 1;
    }
    for (const NetOutput& o : net.outputs()) {
        // One item per output, even where several show the same node. All go to the last level,
        // one above the highest gate, also when they show a variable directly.
        Item it{KIND_OUT, o.node, o.number, source_item(o.node), -1, top + 1, -1};
        items.push_back(it);
    }
    return items;
}

struct Attempt {
    CIRCUIT_DATA record;
    Score score;
    // Must be checked before score is used: an attempt that could not be built keeps the default
    // score of zeros, which would compare as better than any real one.
    bool made = false;
};

// The record of a figure, elements in reading order.
bool make_record(const Figure& fig, CIRCUIT_DATA& record) {
    record = CIRCUIT_DATA();
    std::vector<int> order(fig.items.size());
    std::iota(order.begin(), order.end(), 0);
    // Left to right by track, then top to bottom by place. Elements are added to the record in
    // this order, so it decides how they are numbered and which slots they receive.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Item& x = fig.items[static_cast<std::size_t>(a)];
        const Item& y = fig.items[static_cast<std::size_t>(b)];
        if (x.track != y.track) return x.track < y.track;
        if (x.place != y.place) return x.place < y.place;
        return x.number < y.number;
    });
    std::vector<int> slot(fig.items.size(), -1);
    for (int i : order) {
        const Item& it = fig.items[static_cast<std::size_t>(i)];
        const int track = it.track;
        const auto [row, zone] = track_places(track)[static_cast<std::size_t>(it.place)];
        const GRID_CELL cell{static_cast<int16_t>(track / 3), static_cast<int16_t>(row), static_cast<uint8_t>(zone)};
        int s = -1;
        // The edit function may refuse an element. The record is then left half built, and
        // evaluate reports the attempt as not made.
        if (place_element(record, it.kind, cell, place_pos(track, row, zone, it.kind), 0, &s) != EditResult::placed) {
            return false;
        }
        slot[static_cast<std::size_t>(i)] = s;
    }
    // Outputs keep the numbers asked for.
    for (std::size_t i = 0; i < fig.items.size(); ++i) {
        if (fig.items[i].kind == KIND_OUT)
            record.elem_number[static_cast<std::size_t>(slot[i])] = static_cast<int16_t>(fig.items[i].number);
    }
    for (std::size_t i = 0; i < fig.items.size(); ++i) {
        const Item& it = fig.items[i];
        if (it.in1 < 0) continue;
        int a = it.in1;
        int b = it.in2;
        // The upper source feeds input 1, so that both wires turn at the gate.
        if (b >= 0) {
            const auto y_of = [&](int k) {
                const Item& s = fig.items[static_cast<std::size_t>(k)];
                const auto [row, zone] = track_places(s.track)[static_cast<std::size_t>(s.place)];
                return place_y(row, zone, s.kind);
            };
            // The swap leaves the function unchanged because the two-input kinds are symmetric. A
            // smaller y is higher up. Sources of equal height keep their order, and so does a gate
            // fed twice by one item.
            if (y_of(b) < y_of(a)) std::swap(a, b);
        }
        LinkEnds ends{slot[static_cast<std::size_t>(a)], PORT_OUT, slot[i], PORT_IN1};
        if (link_ports(record, ends) != EditResult::linked) return false;
        if (b >= 0) {
            ends = {slot[static_cast<std::size_t>(b)], PORT_OUT, slot[i], PORT_IN2};
            if (link_ports(record, ends) != EditResult::linked) return false;
        }
    }
    return true;
}

Attempt evaluate(const Figure& fig) {
    Attempt a;
    a.made = make_record(fig, a.record);
    if (a.made) a.score = score_of(draw_of(a.record), nullptr);
    return a;
}

// Assigns places in each level's track: the items keep their order, each
// as near its wanted height as the places allow.
void assign_places(Figure& fig, const std::vector<std::vector<int>>& by_level, const std::vector<double>& wanted) {
    // Solves each level on its own by dynamic programming over (item, place). The places taken
    // must strictly increase, which keeps the order of the items and prevents two from sharing
    // one. The caller has to make sure that no level has more items than its track has places.
    for (std::size_t l = 0; l < by_level.size(); ++l) {
        const std::vector<int>& its = by_level[l];
        const auto places = track_places(fig.tracks[l]);
        const std::size_t n = its.size();
        const std::size_t m = places.size();
        if (n == 0) continue;
        // cost[i][p]: best cost of the first i+1 items with item i at place p.
        const double INF = std::numeric_limits<double>::infinity();
        std::vector<std::vector<double>> cost(n, std::vector<double>(m, INF));
        std::vector<std::vector<int>> from(n, std::vector<int>(m, -1));
        for (std::size_t i = 0; i < n; ++i) {
            const Item& it = fig.items[static_cast<std::size_t>(its[i])];
            // Item i leaves i places above it for the earlier items and n - i - 1 below it for the
            // later ones; places outside this range could not lead to a full assignment.
            for (std::size_t p = i; p + (n - i) <= m; ++p) {
                const double c = std::abs(place_y(places[p].first, places[p].second, it.kind) -
                                          wanted[static_cast<std::size_t>(its[i])]);
                if (i == 0) {
                    cost[i][p] = c;
                    continue;
                }
                for (std::size_t q = i - 1; q < p; ++q) {
                    // Strictly less, so of equally good places the upper one wins. Two items
                    // wanting 1.0 and 3.0 in a centre track (heights 0.5, 1.5, 2.5, 3.5) cost 0.5
                    // each at best, and the result is places 0 and 2.
                    if (cost[i - 1][q] + c < cost[i][p]) {
                        cost[i][p] = cost[i - 1][q] + c;
                        from[i][p] = static_cast<int>(q);
                    }
                }
            }
        }
        std::size_t p = n - 1;
        for (std::size_t q = n - 1; q < m; ++q) {
            if (cost[n - 1][q] < cost[n - 1][p]) p = q;
        }
        // Follows the back links from the last item up to the first. The track is written too, so
        // a new assignment undoes any earlier move of an item to another track.
        for (std::size_t i = n; i-- > 0;) {
            fig.items[static_cast<std::size_t>(its[i])].place = static_cast<int>(p);
            fig.items[static_cast<std::size_t>(its[i])].track = fig.tracks[l];
            if (i > 0) p = static_cast<std::size_t>(from[i][p]);
        }
    }
}

// Track lists for a number of levels: spread over all columns, over the
// corner columns, over one column per cell.
std::vector<std::vector<int>> track_choices(int levels) {
    std::vector<std::vector<int>> bases = {{0, 2, 3, 5, 6, 8, 9, 11},
                                           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                           {0, 3, 6, 9},
                                           {0, 4, 7, 11},
                                           {0, 2, 4, 6, 8, 11}};
    std::vector<std::vector<int>> choices;
    for (const std::vector<int>& base : bases) {
        const int m = static_cast<int>(base.size());
        if (levels > m) continue;
        std::vector<int> t;
        for (int i = 0; i < levels; ++i) {
            // Spreads the levels evenly over the base list. With 3 levels and the base {0, 3, 6,
            // 9} the indices are 0, 2 (1.5 rounded up) and 3, giving {0, 6, 9} and, after the last
            // entry is replaced, {0, 6, 11}. A base with fewer tracks than levels is skipped, so
            // the tracks of successive levels strictly increase and wires can run left to right.
            const int k = levels == 1 ? 0 : static_cast<int>(std::lround(1.0 * i * (m - 1) / (levels - 1)));
            t.push_back(base[static_cast<std::size_t>(k)]);
        }
        t.back() = 11;  // the outputs at the right edge
        // Different bases often agree: for 3 levels the five of them yield only {0, 6, 11} and {0,
        // 7, 11}. Dropping repeats saves whole runs of arrange. Their smallest gaps are 5 and 4,
        // so {0, 6, 11} is tried first.
        if (std::find(choices.begin(), choices.end(), t) == choices.end()) choices.push_back(t);
    }
    std::sort(choices.begin(), choices.end(), [](const std::vector<int>& a, const std::vector<int>& b) {
        // Wider gaps first: fewer cells shared between neighbouring levels.
        const auto gap = [](const std::vector<int>& t) {
            int g = 99;
            for (std::size_t i = 1; i < t.size(); ++i) g = std::min(g, t[i] - t[i - 1]);
            return g;
        };
        return gap(a) > gap(b);
    });
    return choices;
}

int places_in(int track) {
    // Has to match the number of entries track_places returns for the track, since places drawn
    // from this range index that list.
    return track % 3 == 1 ? 4 : TRACK_PLACES;
}

// Lays out one set of items; the best attempt found.
Attempt arrange(std::vector<Item> items, const std::vector<int>& tracks, int repair_rounds, bool polish = false) {
    // Works on its own copy of the items. by_level holds indices into fig.items, and the number of
    // tracks must equal the number of levels.
    Figure fig{std::move(items), tracks};
    const std::size_t levels = tracks.size();
    std::vector<std::vector<int>> by_level(levels);
    // Order inside a level: the order in which a walk from the outputs (in
    // their numbers' order, input 1 first) meets the items.
    std::vector<int> seen(fig.items.size(), -1);
    int counter = 0;
    std::function<void(int)> walk = [&](int i) {
        // Marks an item on the first visit, so a signal with several consumers keeps its earliest
        // position. Near neighbours in the logic get near numbers, which tends to keep their wires
        // from crossing.
        if (i < 0 || seen[static_cast<std::size_t>(i)] >= 0) return;
        seen[static_cast<std::size_t>(i)] = counter++;
        walk(fig.items[static_cast<std::size_t>(i)].in1);
        walk(fig.items[static_cast<std::size_t>(i)].in2);
    };
    std::vector<int> outs;
    for (std::size_t i = 0; i < fig.items.size(); ++i) {
        if (fig.items[i].kind == KIND_OUT) outs.push_back(static_cast<int>(i));
    }
    std::sort(outs.begin(), outs.end(), [&](int a, int b) {
        return fig.items[static_cast<std::size_t>(a)].number < fig.items[static_cast<std::size_t>(b)].number;
    });
    for (int o : outs) walk(o);
    for (std::size_t i = 0; i < fig.items.size(); ++i) {
        by_level[static_cast<std::size_t>(fig.items[i].level)].push_back(static_cast<int>(i));
    }
    for (std::size_t l = 0; l < levels; ++l) {
        std::vector<int>& v = by_level[l];
        // The empty Attempt has made = false, which callers take as these tracks being unable to
        // hold the items. This check also guarantees what assign_places needs.
        if (static_cast<int>(v.size()) > places_in(tracks[l])) return {};
        std::sort(v.begin(), v.end(), [&](int a, int b) {
            const Item& x = fig.items[static_cast<std::size_t>(a)];
            const Item& y = fig.items[static_cast<std::size_t>(b)];
            if (l == 0 && !(x.kind == y.kind)) {
                // Variables in the order W X Y Z, copies by the walk.
                const auto rank = [](ElementKind k) { return k == KIND_W ? 0 : kind_code(k) - kind_code(KIND_X) + 1; };
                if (rank(x.kind) != rank(y.kind)) return rank(x.kind) < rank(y.kind);
            }
            return seen[static_cast<std::size_t>(a)] < seen[static_cast<std::size_t>(b)];
        });
    }
    // Wanted heights: spread evenly first, then each gate towards its
    // inputs and each source towards its consumers.
    std::vector<double> wanted(fig.items.size(), 2.0);
    for (std::size_t l = 0; l < levels; ++l) {
        const std::size_t n = by_level[l].size();
        // The middle of n equal bands over the height 4: two items want 1.0 and 3.0.
        for (std::size_t k = 0; k < n; ++k) wanted[static_cast<std::size_t>(by_level[l][k])] = 4.0 * (k + 0.5) / n;
    }
    const auto y_at = [&](int i) {
        const Item& it = fig.items[static_cast<std::size_t>(i)];
        const auto places = track_places(it.track);
        return place_y(places[static_cast<std::size_t>(it.place)].first,
                       places[static_cast<std::size_t>(it.place)].second, it.kind);
    };
    assign_places(fig, by_level, wanted);
    Attempt best = evaluate(fig);
    Figure best_fig = fig;
    // Each sweep starts from the even heights again but reads the inputs where the previous
    // placement put them. A gate wanting 1.0 with inputs at 0.5 and 2.5 (mean 1.5) now asks for
    // 1.25. The order inside a level does not change. An attempt that could not be made has hard =
    // 0 and skips the loop.
    for (int sweep = 0; sweep < 2 && best.score.hard > 0; ++sweep) {
        std::vector<double> w = wanted;
        for (std::size_t i = 0; i < fig.items.size(); ++i) {
            const Item& it = fig.items[i];
            if (it.in1 < 0) continue;
            double y = y_at(it.in1);
            if (it.in2 >= 0) y = (y + y_at(it.in2)) / 2;
            w[i] = (w[i] + y) / 2;
        }
        assign_places(fig, by_level, w);
        Attempt a = evaluate(fig);
        if (a.made && a.score.better_than(best.score)) {
            best = std::move(a);
            best_fig = fig;
        }
    }
    // Repair: move one item to another place between its sources' columns
    // and its consumers', or swap two, while that does not make it worse.
    fig = best_fig;
    std::vector<std::vector<int>> consumers(fig.items.size());
    for (std::size_t i = 0; i < fig.items.size(); ++i) {
        if (fig.items[i].in1 >= 0) consumers[static_cast<std::size_t>(fig.items[i].in1)].push_back(static_cast<int>(i));
        if (fig.items[i].in2 >= 0) consumers[static_cast<std::size_t>(fig.items[i].in2)].push_back(static_cast<int>(i));
    }
    // A fixed seed makes the result repeatable: the same network gets the same layout on each run.
    // The low eight bits are dropped because in a generator of this type, which wraps at 2^32,
    // they repeat after short periods.
    uint32_t seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    const int first_gate_track = tracks.size() > 1 ? tracks[1] : 1;
    for (int round = 0; round < repair_rounds && (polish || best.score.hard > 0); ++round) {
        Figure trial = fig;
        const std::size_t i = next() % trial.items.size();
        Item& it = trial.items[i];
        // lo and hi bound the tracks to which the item can go while its wires still run left to
        // right. Outputs stay in the last track, variables left of the first gate level, and gates
        // keep out of the last track. With sources on tracks 0 and 3 and a consumer on 11, a gate
        // may take 4 to 10.
        int lo = 0;
        int hi = GRID_TRACKS - 1;
        if (it.kind == KIND_OUT) {
            lo = GRID_TRACKS - 1;
        } else if (element_class(it.kind) == CLASS_VARIABLE) {
            hi = std::max(0, first_gate_track - 1);
        } else {
            for (int src : {it.in1, it.in2}) {
                if (src >= 0) lo = std::max(lo, trial.items[static_cast<std::size_t>(src)].track + 1);
            }
            hi = GRID_TRACKS - 2;
        }
        for (int c : consumers[i]) hi = std::min(hi, trial.items[static_cast<std::size_t>(c)].track - 1);
        // No track lies between the sources and the consumers. The round is spent all the same, so
        // the loop ends after repair_rounds.
        if (lo > hi) continue;
        const int track = lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
        const int place = static_cast<int>(next() % static_cast<uint32_t>(places_in(track)));
        bool blocked = false;
        for (Item& other : trial.items) {
            if (&other == &it || other.track != track || other.place != place) continue;
            // Swap only within one track.
            if (track != it.track) blocked = true;
            // The item still holds its old place here, which the other one takes over; that is why
            // its own fields change only after the loop. A swap across tracks is refused because
            // the range lo to hi was worked out for this item and not for the other.
            other.place = it.place;
        }
        if (blocked) continue;
        it.track = track;
        it.place = place;
        Attempt a = evaluate(trial);
        // Repairing takes sideways steps; polishing a clean figure only
        // steps that leave fewer crossings (shorter wires alone would
        // crowd it).
        const bool take =
            polish ? a.score.hard == 0 && a.score.crossings < best.score.crossings : !best.score.better_than(a.score);
        // fig and best advance together, so the next trial starts from the figure whose score it
        // is compared with.
        if (a.made && take) {
            best = std::move(a);
            fig = std::move(trial);
        }
    }
    return best;
}

}  // namespace

std::vector<std::string> layout_problems(const CIRCUIT_DATA& record) {
    std::vector<std::string> problems;
    // The grading is the one the search uses, so an empty list is the same condition as the hard
    // == 0 that lay_out demands before it sets fits.
    score_of(draw_of(record), &problems);
    return problems;
}

LayoutResult lay_out(const Network& network) {
    LayoutResult result;
    // The plain variant, with shared variables and early gates, supplies the reported needs.
    // Copies only add elements, and late gates shift between levels without adding any.
    std::vector<Item> base = items_of(network, false, false);
    result.elements_needed = static_cast<int>(base.size());
    int levels = 0;
    for (const Item& it : base) levels = std::max(levels, it.level + 1);
    result.columns_needed = levels;
    std::vector<int> per_level(static_cast<std::size_t>(levels), 0);
    for (const Item& it : base) ++per_level[static_cast<std::size_t>(it.level)];
    // The size of the fullest level. The early returns below hand back these figures without a
    // record.
    result.column_places_needed = *std::max_element(per_level.begin(), per_level.end());
    if (result.elements_needed > GRID_PLACES || result.elements_needed > SLOT_COUNT) return result;
    if (levels > GRID_TRACKS) return result;

    // Every arrangement once without repair; then the best of them repaired.
    Attempt best;
    bool any_tried = false;
    std::vector<Item> best_items;
    std::vector<int> best_tracks;
    for (bool late : {false, true}) {
        for (bool copies : {false, true}) {
            std::vector<Item> items = items_of(network, copies, late);
            // Copies can push the count over the grid even though the plain items fit; that
            // variant is then passed over.
            if (static_cast<int>(items.size()) > GRID_PLACES) continue;
            for (const std::vector<int>& tracks : track_choices(levels)) {
                Attempt a = arrange(items, tracks, 0);
                if (!a.made) continue;
                any_tried = true;
                if (!best.made || a.score.better_than(best.score)) {
                    best = std::move(a);
                    best_items = items;
                    best_tracks = tracks;
                }
                // Nothing but wire length is left to gain, so the remaining tracks are skipped.
                // The outer loops stop sooner, as soon as no rule is broken: crossings alone do
                // not lead to copies or late gates being tried.
                if (best.score.hard == 0 && best.score.crossings == 0) break;
            }
            if (best.made && best.score.hard == 0) break;
        }
        if (best.made && best.score.hard == 0) break;
    }
    if (best.made && best.score.hard > 0) {
        // arrange is deterministic and rebuilds the same starting figure from the items and
        // tracks, then spends up to 400 rounds on it. The comparison keeps the earlier result
        // unless the new one is really better.
        Attempt a = arrange(best_items, best_tracks, 400);
        if (a.made && a.score.better_than(best.score)) best = std::move(a);
    }
    if (best.made && best.score.hard == 0 && best.score.crossings > 0) {
        // Starts again from the items and tracks, not from a repaired record. The comparison
        // therefore matters here too: a repaired layout stays unless polishing beats it.
        Attempt a = arrange(best_items, best_tracks, 400, true);
        if (a.made && a.score.better_than(best.score)) best = std::move(a);
    }
    if (!any_tried) {
        // Not one arrangement could be built. Asking for at least one place more than an edge
        // track offers tells the caller that the columns are the limit, even when the fullest
        // level alone would not show it.
        result.column_places_needed = std::max(result.column_places_needed, TRACK_PLACES + 1);
        return result;
    }
    if (best.score.hard > 0) {
        result.crowded = true;
        result.record = std::move(best.record);  // the nearest attempt, for diagnosis only
        return result;
    }
    result.fits = true;
    result.column_places_needed = 0;
    result.record = std::move(best.record);
    return result;
}

}  // namespace logikon
