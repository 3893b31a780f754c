/*
 * Turns output functions into a gate network and then into a placed circuit whose functions are
 * checked against the targets. With a fixed gate set, an output goes from its minimised cover
 * through an AND-OR-NOT network and, for NAND or NOR, through a converter. With the free choice,
 * several candidate circuits are built in private networks, and the one with the fewest gates is
 * imported. All outputs end in one network, where equal gates merge. The helpers use tables over
 * all four variables, in which a don't-care row never has its on bit set, and several steps depend
 * on that. Existing circuits can also be read back into a network and converted.
 */
#include "synthesis/synthesis.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "logic/minimise.h"
#include "synthesis/exact_search.h"

namespace logikon {

namespace {

// From the highest row bit to the lowest. Code that counts a bit position down while walking this
// list, and the input numbering in build_exact, depend on the order.
constexpr std::array<uint8_t, 4> VARIABLE_ORDER{VAR_W, VAR_X, VAR_Y, VAR_Z};

// A target as two tables over all four variables.
struct FullFunction {
    // Bit a is set where the target must be 1 for assignment a; it stays clear on don't-care rows.
    FullTable on = 0;
    FullTable dont_care = 0;
    FullTable care() const { return static_cast<FullTable>(~dont_care); }
};

// Looks up each of the 16 assignments through the function's own row numbering, so variables it
// lacks simply repeat its values. A negative value marks a don't-care.
FullFunction full_function(const BooleanFunction& f) {
    FullFunction full;
    for (int a = 0; a < 16; ++a) {
        const int v = f.value(assignment_row(f.vars, static_cast<uint8_t>(a)));
        if (v < 0) full.dont_care = static_cast<FullTable>(full.dont_care | (1u << a));
        if (v == 1) full.on = static_cast<FullTable>(full.on | (1u << a));
    }
    return full;
}

std::string letter(uint8_t var_bit) {
    return variable_letters(var_bit);
}

// Picks the variable from which a constant output can be built. An empty set gives X, because a
// constant still needs an input signal.
uint8_t first_variable(uint8_t vars) {
    for (uint8_t v : VARIABLE_ORDER) {
        if (vars & v) return v;
    }
    return VAR_X;
}

// ------------------------------------------------------------ two-level forms

struct Literal {
    uint8_t var = 0;
    bool complemented = false;
};

// The literals of a cube over the variables of f: a product's for SOP, a
// sum's for POS (the sum that is 0 on the cube's rows).
std::vector<Literal> cube_literals(const Implicant& term, uint8_t vars, bool sum) {
    // Bit p of the term belongs to the variable being visited, the first variable having the
    // highest bit. Over W, X, Y with bits 101 and dashes 010, the product is W·Y and the sum is
    // W'+Y', which is 0 exactly where W and Y are both 1.
    std::vector<Literal> literals;
    const int n = std::popcount(static_cast<unsigned>(vars));
    int p = n - 1;
    for (uint8_t v : VARIABLE_ORDER) {
        if (!(vars & v)) continue;
        if (!((term.dashes >> p) & 1)) {
            const bool one = (term.bits >> p) & 1;
            literals.push_back({v, sum ? one : !one});
        }
        // The position moves on for dashed variables too, or the later literals would read the
        // wrong bits.
        --p;
    }
    return literals;
}

// A balanced tree of two-input gates of one kind over items (at least one).
int balanced_tree(Network& net, ElementKind kind, const std::vector<int>& items, std::size_t lo, std::size_t hi) {
    // The first half takes the odd item, so five items split into three and two and the tree is
    // three gates deep, where a chain would be four. An empty range would never reach the
    // single-item case, so callers handle empty lists first.
    if (hi - lo == 1) return items[lo];
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    return net.gate(kind, balanced_tree(net, kind, items, lo, mid), balanced_tree(net, kind, items, mid, hi));
}

int literal_node(Network& net, Literal l) {
    const int v = net.variable(l.var);
    return l.complemented ? net.gate(KIND_NOT, v) : v;
}

// X·X' for 0, X+X' for 1.
int constant_node(Network& net, int value, uint8_t var) {
    const int v = net.variable(var);
    return net.gate(value ? KIND_OR : KIND_AND, v, net.gate(KIND_NOT, v));
}

// Builds one cover of f in AND-OR-NOT. cover is 0-based and valid.
int two_level(Network& net, const MinimalForm& form, int cover, uint8_t vars, CoverForm kind, uint8_t constant_var,
              BuiltOutput& info) {
    // The field info.constant must be negative on entry, since a value of 0 or 1 afterwards
    // selects the constant circuit instead of the terms.
    const bool pos = kind == CoverForm::pos;
    const std::vector<int>& chosen = form.covers[static_cast<std::size_t>(cover)];
    // A sum of no products is 0, and a product of no sums is 1.
    if (chosen.empty()) {
        info.constant = pos ? 1 : 0;
    }
    std::vector<int> terms;
    for (int prime : chosen) {
        const std::vector<Literal> lits = cube_literals(form.primes[static_cast<std::size_t>(prime)].term, vars, pos);
        // A cube without literals covers every row, so it alone decides the output: 1 for a sum of
        // products, 0 for a product of sums. The remaining terms no longer matter.
        if (lits.empty()) {
            info.constant = pos ? 0 : 1;
            break;
        }
        std::vector<int> nodes;
        for (Literal l : lits) nodes.push_back(literal_node(net, l));
        terms.push_back(balanced_tree(net, pos ? KIND_OR : KIND_AND, nodes, 0, nodes.size()));
    }
    if (info.constant >= 0) {
        info.constant_variable = letter(constant_var);
        return constant_node(net, info.constant, constant_var);
    }
    return balanced_tree(net, pos ? KIND_AND : KIND_OR, terms, 0, terms.size());
}

// ------------------------------------------------------------ NAND / NOR

class Converter {
public:
    // Rebuilds signals of src in dst with two-input gates of the one kind base. Both networks are
    // held by reference and must outlive the converter.
    Converter(const Network& src, Network& dst, ElementKind base) : src_(src), dst_(dst), base_(base) {}

    // Gives the dst node for a src node, or for its complement when negative is set. The two
    // polarities are remembered separately, so a shared signal is worked out once per polarity,
    // and asking for a complement directly often saves an inverter.
    int get(int node, bool negative) {
        const auto key = std::make_pair(node, negative);
        if (auto it = memo_.find(key); it != memo_.end()) return it->second;
        const int result = make(node, negative);
        memo_.emplace(key, result);
        return result;
    }

private:
    // An inverter is a base gate with both inputs on the same signal. If x is already one, its
    // input is the complement wanted, so inverting twice adds nothing.
    int inv(int x) {
        const NetNode& n = dst_.nodes()[static_cast<std::size_t>(x)];
        // The kind has to be tested as well as the inputs, because a variable also has equal
        // inputs, both -1.
        if (n.kind == base_ && n.in1 == n.in2) return n.in1;
        return dst_.gate(base_, x, x);
    }
    int g(int a, int b) { return dst_.gate(base_, a, b); }
    // a XOR b from four NANDs, or a XNOR b from four NORs.
    int four(int a, int b) {
        // With NAND and a = 1, b = 0: m = 1, the middle gates give 0 and 1, and the last gives 1.
        // With NOR and a = b = 1: m = 0, both middle gates give 0, and the last gives 1.
        const int m = g(a, b);
        return g(g(a, m), g(b, m));
    }
    int make(int node, bool neg) {
        const NetNode n = src_.nodes()[static_cast<std::size_t>(node)];
        if (element_class(n.kind) == CLASS_VARIABLE) {
            const int v = dst_.variable(variable_of_kind(n.kind));
            return neg ? inv(v) : v;
        }
        const bool nand = base_ == KIND_NAND;
        // In NAND terms: AND-like kinds make NAND(a+, b+), OR-like NAND(a-, b-);
        // in NOR terms the roles swap.
        switch (n.kind) {
            case KIND_NOT:
                // A NOT costs no gate here; it passes on the request with the polarity turned
                // round.
                return get(n.in1, !neg);
            case KIND_AND:
            case KIND_NAND: {
                // Asking for a NAND plain or an AND complemented gives true; asking for a NAND
                // complemented or an AND plain gives false.
                const bool out_neg = (n.kind == KIND_NAND) != neg;  // whether AND's complement is wanted
                if (nand) {
                    // NAND(a, b) is already the complement of the AND, so an inverter is needed
                    // only when the AND itself is wanted.
                    const int t = g(get(n.in1, false), get(n.in2, false));
                    return out_neg ? t : inv(t);
                }
                const int t = g(get(n.in1, true), get(n.in2, true));  // NOR(a', b') = ab
                return out_neg ? inv(t) : t;
            }
            case KIND_OR:
            case KIND_NOR: {
                const bool out_neg = (n.kind == KIND_NOR) != neg;
                if (!nand) {
                    // This mirrors the AND case: NOR(a, b) is the complement of the OR.
                    const int t = g(get(n.in1, false), get(n.in2, false));
                    return out_neg ? t : inv(t);
                }
                const int t = g(get(n.in1, true), get(n.in2, true));  // NAND(a', b') = a+b
                return out_neg ? inv(t) : t;
            }
            default: {
                // XOR and XNOR: four NANDs make XOR, four NORs make XNOR.
                const bool want_xor = (n.kind == KIND_XOR) != neg;
                // The block gives XOR in NAND and XNOR in NOR, so an inverter is added only when
                // the other of the two is wanted. The inputs are taken in plain polarity whatever
                // neg says.
                const int t = four(get(n.in1, false), get(n.in2, false));
                return (want_xor == nand) ? t : inv(t);
            }
        }
    }

    const Network& src_;
    Network& dst_;
    ElementKind base_;
    std::map<std::pair<int, bool>, int> memo_;
};

// ------------------------------------------------------------ fewest gates

// The function of a partial target over a set of variables, when the care
// rows allow it: rows over the subset's own numbering.
bool project(const FullFunction& f, uint8_t subset, uint8_t& on, uint8_t& care) {
    // Fails when two care rows look the same to the subset but need different values. For W XOR X
    // and the subset W, assignments 0 and 4 both fall on row 0 with values 0 and 1. Rows that no
    // care assignment reaches stay clear in care and are free to choose. The 8-bit tables limit
    // the subset to three variables.
    on = 0;
    care = 0;
    for (int a = 0; a < 16; ++a) {
        if (!((f.care() >> a) & 1)) continue;
        const int r = assignment_row(subset, static_cast<uint8_t>(a));
        const bool v = (f.on >> a) & 1;
        if ((care >> r) & 1) {
            if (((on >> r) & 1) != v) return false;
        } else {
            care = static_cast<uint8_t>(care | (1u << r));
            if (v) on = static_cast<uint8_t>(on | (1u << r));
        }
    }
    return true;
}

// The variables a completed table over subset depends on.
uint8_t support_of(uint8_t table, uint8_t subset) {
    // A variable matters if flipping its row bit changes the table somewhere. For the two-variable
    // table 1100, flipping the high bit turns row 0 into row 2 and changes the value, while
    // flipping the low bit changes nothing, so only the first variable is in the support.
    const int n = std::popcount(static_cast<unsigned>(subset));
    uint8_t support = 0;
    int p = n - 1;
    for (uint8_t v : VARIABLE_ORDER) {
        if (!(subset & v)) continue;
        for (int r = 0; r < (1 << n); ++r) {
            if (((table >> r) & 1) != ((table >> (r ^ (1 << p))) & 1)) {
                support |= v;
                break;
            }
        }
        --p;
    }
    return support;
}

// The table over a smaller set of variables of a table that does not depend
// on the others.
uint8_t restrict_table(uint8_t table, uint8_t subset, uint8_t smaller) {
    uint8_t result = 0;
    const int m = std::popcount(static_cast<unsigned>(smaller));
    // How the dropped variables are set in the assignment does not matter, because the table has
    // the same value either way. The table 1100 over X and Y becomes 10 over X.
    for (int r = 0; r < (1 << m); ++r) {
        const uint8_t assignment = row_assignment(smaller, r);
        if ((table >> assignment_row(subset, assignment)) & 1) result = static_cast<uint8_t>(result | (1u << r));
    }
    return result;
}

// A circuit choice in one of three states: cost -1 for none found, constant 0 or 1 with table and
// vars unused, or a table over vars with its gate count. A cost of 0 means the signal is a
// variable itself.
struct ExactChoice {
    int cost = -1;
    uint8_t table = 0;  // over vars
    uint8_t vars = 0;   // the support, 1 to 3 variables
    int constant = -1;  // 0 or 1: a constant completion
};

// The cheapest completion of a partial target that depends on at most three
// variables, with its minimal circuit; cost -1 when none exists.
ExactChoice best_exact(const FullFunction& f) {
    ExactChoice best;
    // Constants are settled before the search at a cost of 1, the single gate build_exact makes
    // for them. A target with no care rows at all becomes 0, as this test comes first.
    if ((f.on & f.care()) == 0) return {1, 0, 0, 0};
    if ((f.on | f.dont_care) == 0xFFFF) return {1, 0, 0, 1};
    for (int subset = 1; subset < 16; ++subset) {
        // A table over three variables has eight rows, which is all that the 8-bit tables here can
        // hold.
        if (std::popcount(static_cast<unsigned>(subset)) > 3) continue;
        uint8_t on = 0;
        uint8_t care = 0;
        if (!project(f, static_cast<uint8_t>(subset), on, care)) continue;
        const int n = std::popcount(static_cast<unsigned>(subset));
        // The mask keeps just the rows that exist: two variables have four rows, so it is 0x0F,
        // and three give 0xFF.
        const uint8_t free_rows = static_cast<uint8_t>(~care & ((1u << (1u << n)) - 1));
        // Every completion of the free rows: a subset walk of free_rows.
        uint8_t fill = 0;
        while (true) {
            const uint8_t table = static_cast<uint8_t>(on | fill);
            const uint8_t support = support_of(table, static_cast<uint8_t>(subset));
            if (support != 0) {
                // The circuit is looked up over the support alone, so a completion that ignores a
                // variable of the subset is costed on the fewer inputs.
                const uint8_t t = restrict_table(table, static_cast<uint8_t>(subset), support);
                const ExactCircuit& c = exact_circuit(std::popcount(static_cast<unsigned>(support)), t);
                // The strict comparison keeps the first of equally cheap choices. A negative cost
                // from the search means it has no circuit for this table.
                if (c.cost >= 0 && (best.cost < 0 || c.cost < best.cost)) best = {c.cost, t, support, -1};
            }
            // The test comes before the step, so the full mask is tried too and a mask of 0 gives
            // exactly one round.
            if (fill == free_rows) break;
            // Steps to the next subset of the mask in ascending order: for free rows 101, fill
            // runs through 000, 001, 100 and 101.
            fill = static_cast<uint8_t>((fill - free_rows) & free_rows);
        }
    }
    return best;
}

int build_exact(Network& net, const ExactChoice& choice, uint8_t constant_var) {
    if (choice.constant >= 0) {
        const int v = net.variable(constant_var);
        // XNOR(v, v) is 1 and XOR(v, v) is 0 whatever v is, so one gate is enough.
        return net.gate(choice.constant ? KIND_XNOR : KIND_XOR, v, v);
    }
    const int k = std::popcount(static_cast<unsigned>(choice.vars));
    const ExactCircuit& c = exact_circuit(k, choice.table);
    // Gate inputs are indices into this list: first the variables of the support in
    // VARIABLE_ORDER, then the gates in the order they are built. Another order would connect the
    // gates to the wrong signals.
    std::vector<int> signals;
    for (uint8_t v : VARIABLE_ORDER) {
        if (choice.vars & v) signals.push_back(net.variable(v));
    }
    for (const ExactGate& gate : c.gates) {
        signals.push_back(net.gate(gate.kind, signals[static_cast<std::size_t>(gate.a)],
                                   gate.kind == KIND_NOT ? -1 : signals[static_cast<std::size_t>(gate.b)]));
    }
    return signals.back();
}

// A partial target that does not depend on v: its cofactor at v = value.
FullFunction cofactor(const FullFunction& f, uint8_t v, bool value) {
    // Each row is read from the row that has v forced to the value, so both halves of the result
    // agree. For X = 1, rows 1 and 5 both take row 5.
    FullFunction c;
    for (int a = 0; a < 16; ++a) {
        const int from = value ? (a | v) : (a & ~v);
        if ((f.on >> from) & 1) c.on = static_cast<FullTable>(c.on | (1u << a));
        if ((f.dont_care >> from) & 1) c.dont_care = static_cast<FullTable>(c.dont_care | (1u << a));
    }
    return c;
}

FullFunction complement(const FullFunction& f) {
    // Don't-care rows stay out of the on set, which keeps the two tables disjoint as the other
    // helpers expect.
    return {static_cast<FullTable>(~f.on & ~f.dont_care), f.dont_care};
}

// Markers for a constant signal in a decomposition, folded away by combine.
constexpr int CONST0 = -10;
constexpr int CONST1 = -11;

// A node for a partial target of at most three variables; CONST0 or CONST1
// for a constant, -1 when it depends on more.
int exact_node(Network& net, const FullFunction& f) {
    const ExactChoice c = best_exact(f);
    if (c.cost < 0) return -1;
    if (c.constant >= 0) return c.constant ? CONST1 : CONST0;
    // A cost of 0 leaves a single variable in the support, so vars is itself the VAR_ bit.
    if (c.cost == 0) return net.variable(c.vars);
    // Constants have returned above, so the variable passed here for them is not used.
    return build_exact(net, c, VAR_X);
}

// A gate on two signals, either of which may be a constant marker.
int combine(Network& net, ElementKind kind, int a, int b) {
    // A failed input makes the whole gate fail, even where a constant on the other side would
    // decide the value. This lets a decomposition nest its calls and test nothing in between.
    if (a == -1 || b == -1) return -1;
    const bool ca = a == CONST0 || a == CONST1;
    const bool cb = b == CONST0 || b == CONST1;
    if (!ca && !cb) return net.gate(kind, a, b);
    if (ca && cb) {
        // Constants are all-zero or all-one tables, so the gate's table is again one of the two.
        const FullTable t = gate_table(kind, a == CONST1 ? 0xFFFF : 0, b == CONST1 ? 0xFFFF : 0);
        return t ? CONST1 : CONST0;
    }
    // From here one input is a real signal x and the other a constant, whose value is in one. The
    // folding does not ask which side the constant was on, as the kinds are symmetric.
    const int x = ca ? b : a;
    const bool one = (ca ? a : b) == CONST1;
    const auto neg = [&] { return net.gate(KIND_NOT, x); };
    switch (kind) {
        case KIND_AND:
            return one ? x : CONST0;
        case KIND_OR:
            return one ? CONST1 : x;
        case KIND_XOR:
            return one ? neg() : x;
        case KIND_XNOR:
            return one ? x : neg();
        case KIND_NAND:
            return one ? neg() : CONST1;
        // This is the NOR case: a 1 forces the output to 0, and a 0 leaves the complement of x.
        default:
            return one ? CONST0 : neg();
    }
}

FullTable table_of(const Network& net, int node) {
    if (node == CONST0) return 0;
    if (node == CONST1) return 0xFFFF;
    return net.table(node);
}

using Candidate = std::function<int(Network&)>;

// The decompositions of f on one variable v, with cofactors f0 (v = 0) and
// f1 (v = 1) built by the exact search:
//   f = h XOR v·g          h = f0, g = h XOR f1
//   f = h XOR v'·g         h = f1, g = h XOR f0 (v'·g as NOR(v, g'))
//   f = h + v·g            when f0 <= f1
//   f = h + v'·g           when f1 <= f0
//   f = h·(v + g)          when f0 <= f1
//   f = h·(v' + g)         when f1 <= f0
//   f = v'·f0 + v·f1
std::vector<Candidate> decompositions(const FullFunction& f) {
    // The candidates run after this function has returned, so the closures hold their cofactors
    // and variable by value. Building is put off until then, and each candidate can be given a
    // network of its own.
    std::vector<Candidate> out;
    for (uint8_t v : VARIABLE_ORDER) {
        const FullFunction f0 = cofactor(f, v, false);
        const FullFunction f1 = cofactor(f, v, true);
        const auto xor_form = [f0, f1, v](bool on_one) {
            return [f0, f1, v, on_one](Network& net) {
                const FullFunction& hf = on_one ? f0 : f1;
                const FullFunction& other = on_one ? f1 : f0;
                const int h = exact_node(net, hf);
                if (h == -1) return -1;
                // The exact search has filled the don't-cares of h by now, so g must be worked out
                // from the table h really has, not from the cofactor it was built for.
                const FullTable ht = table_of(net, h);
                // Where v switches g on, the output is h XOR g, so g must be 1 exactly on the care
                // rows where h differs from the other cofactor.
                FullFunction gf{static_cast<FullTable>((ht ^ other.on) & other.care()), other.dont_care};
                // NOR(v, g') equals v'·g, so building g in complement avoids an inverter on v.
                if (!on_one) gf = complement(gf);
                const int g = exact_node(net, gf);
                const int var = net.variable(v);
                return combine(net, KIND_XOR, h, combine(net, on_one ? KIND_AND : KIND_NOR, var, g));
            };
        };
        out.push_back(xor_form(true));
        out.push_back(xor_form(false));
        // True unless some row has f0 = 1 and f1 a required 0. A don't-care on either side does
        // not stand in the way, because it can be filled to suit.
        const bool f0_le_f1 = (f0.on & f1.care() & ~f1.on) == 0;
        const bool f1_le_f0 = (f1.on & f0.care() & ~f0.on) == 0;
        // h + (v or v')·g: h is the smaller cofactor; it must stay 0 where the larger is 0.
        const auto or_form = [v](FullFunction lower, FullFunction upper, bool on_one) {
            return [v, lower, upper, on_one](Network& net) {
                FullFunction hf = lower;
                // The OR passes h through for both values of v, so a 1 in h where the larger
                // cofactor must be 0 could not be undone. Taking such rows out of the don't-cares
                // makes them required zeros, since their on bit is clear.
                hf.dont_care = static_cast<FullTable>(hf.dont_care & ~(upper.care() & ~upper.on));
                const int h = exact_node(net, hf);
                if (h == -1) return -1;
                const FullTable ht = table_of(net, h);
                // Only the ones of the larger cofactor that h lacks are left for g. Where h is 1
                // the OR is 1 already, so g is free there.
                FullFunction gf{static_cast<FullTable>(upper.on & ~ht), static_cast<FullTable>(upper.dont_care | ht)};
                const int var = net.variable(v);
                if (on_one) return combine(net, KIND_OR, h, combine(net, KIND_AND, var, exact_node(net, gf)));
                return combine(net, KIND_OR, h, combine(net, KIND_NOR, var, exact_node(net, complement(gf))));
            };
        };
        // h·(v or v' + g): h is the larger cofactor; it must stay 1 where the smaller is 1.
        const auto and_form = [v](FullFunction lower, FullFunction upper, bool on_one) {
            return [v, lower, upper, on_one](Network& net) {
                FullFunction hf = upper;
                // The AND lets nothing through where h is 0, so h must be 1 wherever the smaller
                // cofactor is. This matters on rows that the larger cofactor leaves open.
                hf.on = static_cast<FullTable>(hf.on | (lower.on & lower.care()));
                hf.dont_care = static_cast<FullTable>(hf.dont_care & ~(lower.on & lower.care()));
                const int h = exact_node(net, hf);
                if (h == -1) return -1;
                const FullTable ht = table_of(net, h);
                // Where h is 1, g has to reproduce the smaller cofactor; where h is 0 the product
                // is 0 anyway, so those rows are free.
                FullFunction gf{static_cast<FullTable>(lower.on & ht),
                                static_cast<FullTable>(lower.dont_care | static_cast<FullTable>(~ht))};
                const int var = net.variable(v);
                // f = h·(v + g): at v = 0 it is h·g = lower; f = h·(v' + g) = h·NAND(v, g').
                if (on_one) return combine(net, KIND_AND, h, combine(net, KIND_OR, var, exact_node(net, gf)));
                return combine(net, KIND_AND, h, combine(net, KIND_NAND, var, exact_node(net, complement(gf))));
            };
        };
        // Both tests can hold for the same variable, when the cofactors do not conflict on any
        // care row, and then both pairs of forms are added.
        if (f0_le_f1) {
            out.push_back(or_form(f0, f1, true));
            out.push_back(and_form(f0, f1, true));
        }
        if (f1_le_f0) {
            out.push_back(or_form(f1, f0, false));
            out.push_back(and_form(f1, f0, false));
        }
        // This split needs no relation between the cofactors, so it is added for every variable.
        // The v = 0 half uses NOR(v, f0'), again with no inverter on v.
        out.push_back([f0, f1, v](Network& net) {
            const int var = net.variable(v);
            return combine(net, KIND_OR, combine(net, KIND_NOR, var, exact_node(net, complement(f0))),
                           combine(net, KIND_AND, var, exact_node(net, f1)));
        });
    }
    return out;
}

// Builds a single output in its own network and gives its gate count.
struct Trial {
    Network net;
    int node = -1;
    int gates = -1;
};

// Runs one candidate in a fresh network; gates stays -1 when it yields no node.
Trial try_candidate(const Candidate& make) {
    Trial t;
    t.node = make(t.net);
    if (t.node < 0) return t;  // no circuit, or a constant the exact search builds itself
    // The output is there to give the count a starting point. Gates that a candidate built and
    // then folded away are not reached from it and so cost nothing.
    t.net.add_output(1, t.node);
    t.gates = t.net.gate_count();
    return t;
}

// Rows where the table and the target differ count only if the target cares about them.
bool cares_equal(FullTable table, const FullFunction& f) {
    return ((table ^ f.on) & f.care()) == 0;
}

// The cheapest circuit found for f.
Trial best_any(const BooleanFunction& f, uint8_t constant_var, BuiltOutput& info) {
    // Collects the ways to build f and keeps the one with the fewest gates. The order matters for
    // ties, where the earliest candidate wins: exact first, then two-level, then decomposition.
    const FullFunction full = full_function(f);
    std::vector<std::pair<Candidate, const char*>> candidates;
    candidates.emplace_back(
        [full, constant_var](Network& net) {
            const ExactChoice c = best_exact(full);
            if (c.cost < 0) return -1;
            if (c.cost == 0) return net.variable(c.vars);
            return build_exact(net, c, constant_var);
        },
        "exact");
    const Minimisation m = minimise(f);
    // With two forms and three gate bases, this bounds the two-level candidates at 48.
    constexpr std::size_t MAX_COVERS_TRIED = 8;
    for (CoverForm kind : {CoverForm::sop, CoverForm::pos}) {
        const MinimalForm& form = kind == CoverForm::sop ? m.sop : m.pos;
        for (std::size_t c = 0; c < form.covers.size() && c < MAX_COVERS_TRIED; ++c) {
            // KIND_NONE stands for leaving the AND-OR-NOT network as it is.
            for (ElementKind base : {KIND_NONE, KIND_NAND, KIND_NOR}) {
                // The form is captured by reference, which holds because the minimisation lives
                // until the candidates have been run below. The loop variables change and are
                // copied.
                candidates.emplace_back(
                    [&form, c, kind, base, f, constant_var](Network& net) {
                        Network aon;
                        // The details of a trial cover go into a throwaway record, so losing
                        // candidates leave nothing in the caller's info.
                        BuiltOutput scratch;
                        const int node = two_level(aon, form, static_cast<int>(c), f.vars, kind, constant_var, scratch);
                        if (base == KIND_NONE) return net.import(aon, node);
                        Converter conv(aon, net, base);
                        return conv.get(node, false);
                    },
                    "two-level");
            }
        }
    }
    // With three variables or fewer, the exact candidate already searches over the whole function.
    if (f.var_count() == 4) {
        for (Candidate& c : decompositions(full)) candidates.emplace_back(std::move(c), "decomposition");
    }
    Trial best;
    for (const auto& [make, how] : candidates) {
        Trial t = try_candidate(make);
        // Each circuit is compared with the target on its care rows before its size counts, so a
        // cheap but wrong candidate cannot win.
        if (t.gates < 0 || !cares_equal(t.net.table(t.node), full)) continue;
        if (best.gates < 0 || t.gates < best.gates) {
            best = std::move(t);
            info.how = how;
        }
    }
    return best;
}

// ------------------------------------------------------------ steps

std::string node_text(const Network& net, int node) {
    // Writes the gate tree as nested calls, such as NAND(NAND(W,X),NAND(Y,Y)). A gate used twice
    // is written out at both places.
    const NetNode& n = net.nodes()[static_cast<std::size_t>(node)];
    if (element_class(n.kind) == CLASS_VARIABLE) return kind_name(n.kind);
    std::string text = kind_name(n.kind) + "(" + node_text(net, n.in1);
    if (n.in2 >= 0) text += "," + node_text(net, n.in2);
    return text + ")";
}

// Splits only at separators outside parentheses, so "WX+Y'Z" gives WX and Y'Z. The last part is
// added without a separator after it, so even an empty text gives one part.
std::vector<std::string> split_terms(const std::string& text, char sep) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string cur;
    for (char ch : text) {
        if (ch == '(') ++depth;
        if (ch == ')') --depth;
        if (depth == 0 && ch == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    return parts;
}

// The sums of a POS text "(Y+Z)(X'+Z')", each with its parentheses.
std::vector<std::string> split_sums(const std::string& text) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string cur;
    for (char ch : text) {
        cur += ch;
        if (ch == '(') ++depth;
        // The depth is lowered only on a closing parenthesis, and a sum ends when it returns to
        // zero.
        if (ch == ')' && --depth == 0) {
            parts.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Anything longer than one character is bracketed, so that a prime put after it applies to the
// whole: X' becomes (X') before it is complemented again.
std::string wrap(const std::string& t) {
    return t.size() == 1 ? t : "(" + t + ")";
}

std::vector<ConversionStep> conversion_steps(const std::string& name, const std::string& cover, bool nand,
                                             const Network& net, int node) {
    // For NAND, the cover WX+YZ is shown as ((WX+YZ)')' and then ((WX)'(YZ)')'. For NOR,
    // (Y+Z)(X'+Z') ends as ((Y+Z)'+(X'+Z')')'. A cover of one term skips these two steps, as there
    // is nothing to break up.
    std::vector<ConversionStep> steps;
    steps.push_back({ConversionStep::Kind::form, name + " = " + cover});
    if (nand) {
        const std::vector<std::string> terms = split_terms(cover, '+');
        if (terms.size() > 1) {
            steps.push_back({ConversionStep::Kind::double_complement, name + " = ((" + cover + ")')'"});
            std::string de_morgan;
            for (const std::string& t : terms) de_morgan += "(" + t + ")'";
            steps.push_back({ConversionStep::Kind::de_morgan, name + " = (" + de_morgan + ")'"});
        }
    } else {
        const std::vector<std::string> sums = split_sums(cover);
        if (sums.size() > 1) {
            steps.push_back({ConversionStep::Kind::double_complement, name + " = ((" + cover + ")')'"});
            std::string de_morgan;
            for (const std::string& s : sums) {
                if (!de_morgan.empty()) de_morgan += "+";
                de_morgan += (s.front() == '(' ? s : wrap(s)) + "'";
            }
            steps.push_back({ConversionStep::Kind::de_morgan, name + " = (" + de_morgan + ")'"});
        }
    }
    // This line is read from the built network and not derived from the text above it, so it shows
    // the gates actually made.
    steps.push_back({ConversionStep::Kind::gates, name + " = " + node_text(net, node)});
    const char* base = nand ? "NAND" : "NOR";
    for (uint8_t v : VARIABLE_ORDER) {
        // The search stops at the first match, which is enough because a network holds one node
        // per variable.
        const int var_node = [&] {
            for (std::size_t i = 0; i < net.nodes().size(); ++i) {
                if (net.nodes()[i].kind == variable_kind(v)) return static_cast<int>(i);
            }
            return -1;
        }();
        if (var_node < 0) continue;
        for (const NetNode& n : net.nodes()) {
            // A gate with both inputs on the variable is its inverter, and equal gates are one
            // node, so the first found is the one to list.
            if (element_class(n.kind) == CLASS_GATE && n.in1 == var_node && n.in2 == var_node) {
                steps.push_back({ConversionStep::Kind::inverter,
                                 letter(v) + "' = " + base + "(" + letter(v) + "," + letter(v) + ")"});
                break;
            }
        }
    }
    return steps;
}

}  // namespace

const char* gate_set_name(GateSet gates) {
    switch (gates) {
        case GateSet::and_or_not:
            return "and-or-not";
        case GateSet::nand:
            return "nand";
        case GateSet::nor:
            return "nor";
        default:
            return "any";
    }
}

// Compares against gate_set_name, so both directions share one spelling. On an unknown name gates
// is left unchanged.
bool parse_gate_set(const std::string& name, GateSet& gates) {
    for (GateSet g : {GateSet::and_or_not, GateSet::nand, GateSet::nor, GateSet::any}) {
        if (name == gate_set_name(g)) {
            gates = g;
            return true;
        }
    }
    return false;
}

// A product of sums turns into NORs level for level, as a sum of products does into NANDs.
CoverForm default_form(GateSet gates) {
    return gates == GateSet::nor ? CoverForm::pos : CoverForm::sop;
}

// Builds the outputs one after another into the shared network and clears earlier results first.
// bad_output and covers are set only when the status is no_such_cover; the network then holds just
// the outputs before the failing one.
BuildStatus synthesise(const BuildRequest& request, Network& network, std::vector<BuiltOutput>& outputs,
                       std::vector<std::vector<ConversionStep>>& steps, int& bad_output, int& covers) {
    network = Network();
    outputs.clear();
    steps.clear();
    if (request.outputs.empty()) return BuildStatus::no_outputs;
    uint8_t all_vars = 0;
    for (const OutputTarget& t : request.outputs) all_vars |= t.function.vars;
    const CoverForm kind = request.form.value_or(default_form(request.gates));
    for (const OutputTarget& target : request.outputs) {
        const BooleanFunction& f = target.function;
        // A function without variables borrows one from the other outputs, so a constant brings in
        // a new variable only when no output has any.
        const uint8_t constant_var = first_variable(f.vars ? f.vars : all_vars);
        BuiltOutput info;
        info.number = target.number;
        int node = -1;
        if (request.gates == GateSet::any) {
            Trial best = best_any(f, constant_var, info);
            // The choice was made for this output alone; gates it has in common with earlier
            // outputs merge during the import and are not weighed beforehand.
            node = network.import(best.net, best.node);
        } else {
            const Minimisation m = minimise(f);
            const MinimalForm& form = kind == CoverForm::sop ? m.sop : m.pos;
            info.covers = static_cast<int>(form.covers.size());
            // Covers are numbered from 1 in a request and from 0 in the form, hence the
            // subtractions below.
            if (request.cover < 1 || request.cover > info.covers) {
                bad_output = target.number;
                covers = info.covers;
                return BuildStatus::no_such_cover;
            }
            info.cover = request.cover;
            info.form_text = form.texts[static_cast<std::size_t>(request.cover - 1)];
            if (request.gates == GateSet::and_or_not) {
                node = two_level(network, form, request.cover - 1, f.vars, kind, constant_var, info);
            } else {
                Network aon;
                const int a = two_level(aon, form, request.cover - 1, f.vars, kind, constant_var, info);
                // The converter is new for each output, but it writes into the shared network,
                // where equal gates of different outputs still become one node.
                Converter conv(aon, network, request.gates == GateSet::nand ? KIND_NAND : KIND_NOR);
                node = conv.get(a, false);
                // The steps search their network for inverters, so they get a copy with this
                // output's gates only; the shared one would also list inverters of other outputs.
                Network alone;
                const int own = alone.import(network, node);
                steps.push_back(conversion_steps("OUT" + std::to_string(target.number), info.form_text,
                                                 request.gates == GateSet::nand, alone, own));
            }
        }
        network.add_output(target.number, node);
        outputs.push_back(std::move(info));
    }
    return BuildStatus::built;
}

// Checks the finished record and not the network it came from, so mistakes in placing and wiring
// are found too.
bool circuit_matches(const CIRCUIT_DATA& record, const std::vector<OutputTarget>& targets) {
    MessageLog log;
    // Solving works on a copy, which leaves the caller's record as it was.
    CIRCUIT_DATA copy = record;
    if (solve_circuit(copy, log) != SolveStatus::solved) return false;
    std::vector<OutputFunction> functions;
    if (!circuit_output_functions(record, log, functions)) return false;
    for (const OutputTarget& t : targets) {
        const std::string name = "OUT" + std::to_string(t.number);
        const auto it =
            std::find_if(functions.begin(), functions.end(), [&](const OutputFunction& o) { return o.name == name; });
        if (it == functions.end()) return false;
        if (!compare_functions(it->function, t.function).equivalent) return false;
    }
    // Every target has been found by name at this point; the equal count also rules out additional
    // outputs.
    return functions.size() == targets.size();
}

BuildResult place_and_verify(Network network, const std::vector<OutputTarget>& targets) {
    BuildResult result;
    result.network = std::move(network);
    // The counts are taken before the layout, so they are reported even when the network does not
    // fit.
    result.gate_counts = result.network.gate_counts();
    result.gates = result.network.gate_count();
    result.depth = result.network.depth();
    result.layout = lay_out(result.network);
    if (!result.layout.fits) {
        result.status = BuildStatus::does_not_fit;
        return result;
    }
    result.record = result.layout.record;
    if (!circuit_matches(result.record, targets)) {
        result.status = BuildStatus::internal_error;
        // A record that does not match the targets is emptied, so the result's record cannot pass
        // for a working circuit. On success the status keeps its initial value.
        result.record = CIRCUIT_DATA();
    }
    return result;
}

BuildResult build_circuit(const BuildRequest& request) {
    Network network;
    std::vector<BuiltOutput> outputs;
    std::vector<std::vector<ConversionStep>> steps;
    int bad_output = 0;
    int covers = 0;
    const BuildStatus status = synthesise(request, network, outputs, steps, bad_output, covers);
    if (status != BuildStatus::built) {
        BuildResult result;
        result.status = status;
        result.bad_output = bad_output;
        result.covers = covers;
        return result;
    }
    BuildResult result = place_and_verify(std::move(network), request.outputs);
    // The outputs and steps are handed over whatever the placement gave, so a network that does
    // not fit can still be explained.
    result.outputs = std::move(outputs);
    result.steps = std::move(steps);
    return result;
}

// Walks back from the OUT elements through the links, so elements that no output depends on are
// left out. Equal gates in the record become one node. A loop or a missing connection gives no
// network.
std::optional<Network> network_from_circuit(const CIRCUIT_DATA& record) {
    Network net;
    std::vector<int> node(SLOT_COUNT, -1);
    std::vector<int> state(SLOT_COUNT, 0);  // 0 unseen, 1 in progress, 2 done
    std::function<bool(int)> visit = [&](int e) -> bool {
        if (state[static_cast<std::size_t>(e)] == 2) return true;
        // Meeting an element still in progress means its signal depends on itself, and such a
        // circuit has no order in which to build the nodes.
        if (state[static_cast<std::size_t>(e)] == 1) return false;
        state[static_cast<std::size_t>(e)] = 1;
        const ElementKind kind = record.kind[static_cast<std::size_t>(e)];
        if (element_class(kind) == CLASS_VARIABLE) {
            node[static_cast<std::size_t>(e)] = net.variable(variable_of_kind(kind));
        } else {
            const int s = find_link_slot(record, e);
            if (s < 0) return false;
            const PORT_LAYOUT ports = port_layout(kind);
            int in[2] = {-1, -1};
            for (int j = 0; j < 2; ++j) {
                // A port that the kind lacks keeps -1, which is what gate expects as the second
                // input of a NOT.
                if (!ports.has_input(j)) continue;
                const int src = record.link_in[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)];
                // The index is checked before it is used on elem_used, and both checks come before
                // the recursion.
                if (!valid_element(src) || !record.elem_used[static_cast<std::size_t>(src)] || !visit(src)) {
                    return false;
                }
                in[j] = node[static_cast<std::size_t>(src)];
            }
            // An OUT element makes no node of its own; it stands for the signal on its input.
            node[static_cast<std::size_t>(e)] = kind == KIND_OUT ? in[0] : net.gate(kind, in[0], in[1]);
        }
        state[static_cast<std::size_t>(e)] = 2;
        return true;
    };
    std::vector<std::pair<int, int>> outs;
    for (int e = 0; e < SLOT_COUNT; ++e) {
        if (record.elem_used[static_cast<std::size_t>(e)] && record.kind[static_cast<std::size_t>(e)] == KIND_OUT) {
            outs.emplace_back(record.elem_number[static_cast<std::size_t>(e)], e);
        }
    }
    // Outputs are added by ascending number, and by element index where numbers are equal, not in
    // the order they lie on the grid.
    std::sort(outs.begin(), outs.end());
    for (const auto& [number, e] : outs) {
        if (!visit(e)) return std::nullopt;
        net.add_output(number, node[static_cast<std::size_t>(e)]);
    }
    return net;
}

Network convert_network(const Network& network, GateSet gates) {
    Network result;
    // Only nor selects NOR; the other gate sets give NAND. One converter serves all outputs, so
    // its memory of converted signals carries over from one to the next.
    Converter conv(network, result, gates == GateSet::nor ? KIND_NOR : KIND_NAND);
    for (const NetOutput& o : network.outputs()) result.add_output(o.number, conv.get(o.node, false));
    return result;
}

// The count comes from the same candidates that the free gate choice uses, so the two agree. It is
// -1 if none of them produces a circuit.
int fewest_gates(const BooleanFunction& f) {
    BuiltOutput info;
    return best_any(f, first_variable(f.vars), info).gates;
}

}  // namespace logikon
