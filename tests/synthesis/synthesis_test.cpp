/*
 * Checks synthesised circuits against references worked out separately: the target truth table,
 * the fewest gates found by exhaustive search, and the gate count of the textbook construction.
 * check_built takes a function through layout, file encoding, decoding and solving and compares
 * what comes back; check_network stops at the network, which is cheaper. Both return the gate
 * count, which the tests compare between gate sets and with the search. Circuits refused by the
 * layout are still checked as networks and tallied in a map shared by the tests.
 */
#include "synthesis/synthesis.h"

#include <gtest/gtest.h>

#include <bit>
#include <iostream>
#include <map>
#include <set>

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "files/kyk_file.h"
#include "logic/minimise.h"
#include "support/circuit_invariants.h"

namespace logikon {
namespace {

// ---------------------------------------------------------------- oracle
// The fewest gates for every function of three inputs, by a breadth-first
// walk over the sets of signals a circuit has computed: a set reached in k
// steps is a circuit of k gates. Tables are 8 rows, input 0 = 0xF0.
std::map<uint8_t, int> oracle_minima() {
    // The search runs once, on the first call; later calls share the finished table.
    static const std::map<uint8_t, int> minima = [] {
        std::map<uint8_t, int> best;
        // A set of signals as the string of its tables, ascending.
        const std::string inputs{'\xAA', '\xCC', '\xF0'};
        // The inputs themselves cost no gate.
        for (char t : inputs) best[static_cast<uint8_t>(t)] = 0;
        // Every table that one more gate can make from the signals in the set. Pairing a signal
        // with itself is allowed, so a ^ a yields constant 0 and its complement constant 1 with a
        // single gate.
        const auto one_step = [](const std::string& set) {
            std::set<uint8_t> made;
            for (char ca : set) {
                // char may be signed, so each table goes through uint8_t before it is used as a
                // number or map key.
                const auto a = static_cast<uint8_t>(ca);
                made.insert(static_cast<uint8_t>(~a));
                for (char cb : set) {
                    const auto b = static_cast<uint8_t>(cb);
                    made.insert(a & b);
                    made.insert(a | b);
                    made.insert(a ^ b);
                    made.insert(static_cast<uint8_t>(~(a ^ b)));
                    made.insert(static_cast<uint8_t>(~(a & b)));
                    made.insert(static_cast<uint8_t>(~(a | b)));
                }
            }
            return made;
        };
        // Holds the sets reached with one gate fewer than the current step, beginning with the
        // bare inputs.
        std::set<std::string> frontier{inputs};
        for (int gates = 1; gates <= 5 && best.size() < 256; ++gates) {
            std::set<std::string> next;
            for (const std::string& set : frontier) {
                for (uint8_t f : one_step(set)) {
                    // Sets are visited in order of gate count, so the first count recorded for a
                    // table is its smallest and must not be overwritten.
                    if (!best.count(f)) best[f] = gates;
                    const char cf = static_cast<char>(f);
                    // A signal that is already there would spend a gate without adding anything.
                    if (set.find(cf) != std::string::npos) continue;
                    if (gates < 4) {
                        std::string grown = set;
                        // Inserted in unsigned order, so that the same signals reached in another
                        // order give the same string and next keeps them once.
                        grown.insert(std::lower_bound(grown.begin(), grown.end(), cf,
                                                      [](char a, char b) {
                                                          return static_cast<uint8_t>(a) < static_cast<uint8_t>(b);
                                                      }),
                                     cf);
                        next.insert(grown);
                    }
                }
            }
            frontier = std::move(next);
        }
        return best;
    }();
    return minima;
}

// The minimum over the completions of a partial function of X Y Z.
int oracle_minimum(const BooleanFunction& f) {
    const std::map<uint8_t, int>& minima = oracle_minima();
    // Over X Y Z the row number r has X as bit 2: row r is table bit r.
    const BooleanFunction g = restate_over(f, VAR_X | VAR_Y | VAR_Z);
    // Larger than any count in the table; it is returned only if no completion is found there.
    int best = 99;
    for (int full = 0; full < 256; ++full) {
        // A completion must match the function on every row that is not a don't-care. With on =
        // 00000010 and don't-care = 00000100, only 00000010 and 00000110 pass.
        if (((full ^ g.on) & ~g.dont_care & 0xFF) != 0) continue;
        const auto it = minima.find(static_cast<uint8_t>(full));
        if (it != minima.end()) best = std::min(best, it->second);
    }
    return best;
}

// ---------------------------------------------------------------- checks

int literal_count(const MinimalForm& form, int cover, int n) {
    int total = 0;
    for (int p : form.covers[static_cast<std::size_t>(cover)]) {
        total += implicant_literals(form.primes[static_cast<std::size_t>(p)].term, n);
    }
    return total;
}

// The gates the textbook construction of one cover takes at most.
int formula_bound(const BooleanFunction& f, GateSet gates, CoverForm kind) {
    const Minimisation m = minimise(f);
    // The product-of-sums form is read the same way as the sum of products; only the sense of its
    // literals differs, which comp below takes into account.
    const MinimalForm& form = kind == CoverForm::sop ? m.sop : m.pos;
    const int n = f.var_count();
    const std::vector<int>& cover = form.covers.front();
    const int terms = static_cast<int>(cover.size());
    // A cover without terms is a constant, and so is one containing a term without literals.
    bool constant = terms == 0;
    int sum_lits = 0;
    int single_plain = 0;  // one-literal terms whose literal is not complemented (after the form's sense)
    uint8_t complemented = 0;
    int wide_terms = 0;
    for (int p : cover) {
        const Implicant& t = form.primes[static_cast<std::size_t>(p)].term;
        const int k = implicant_literals(t, n);
        if (k == 0) constant = true;
        sum_lits += k;
        // With two-input gates a term of 2 literals takes 1 gate and a term of 3 takes 3: two to
        // form the AND of a pair and one to join the third literal.
        if (k >= 2) wide_terms += 2 * k - 3;
        for (int pos = 0; pos < n; ++pos) {
            // A dash means the variable does not occur in this term.
            if ((t.dashes >> pos) & 1) continue;
            const bool one = (t.bits >> pos) & 1;
            // A 0 bit is a complemented literal in a product, but a 1 bit is one in a sum.
            const bool comp = kind == CoverForm::sop ? !one : one;
            // Collected as a mask, so a variable complemented in several terms pays for one
            // inverter only.
            if (comp) complemented = static_cast<uint8_t>(complemented | (1u << pos));
            if (k == 1 && !comp) ++single_plain;
        }
    }
    // Three gates are enough with NAND alone: NAND(X,X) gives X', NAND(X,X') gives 1, and one more
    // inverts it to 0. NOR is the dual.
    if (constant) return 3;
    const int comps = std::popcount(static_cast<unsigned>(complemented));
    // ANDs within the terms, ORs between them, and one NOT per complemented variable. X'Z+YZ' has
    // 4 literals in 2 terms: 2 + 1 + 2 = 5.
    if (gates == GateSet::and_or_not) return (sum_lits - terms) + (terms - 1) + comps;
    (void)literal_count;
    // NAND from SOP (NOR from POS, its dual): each k-literal term 2k-3
    // gates, the tree of t terms 2t-3, an inverter per complemented
    // variable and per plain one-literal term; a single term needs one more.
    if (terms == 1) {
        const Implicant& t = form.primes[static_cast<std::size_t>(cover.front())].term;
        const int k = implicant_literals(t, n);
        // A single literal needs at most its inverter. A longer term takes its 2k-3 gates plus one
        // to undo the final complement, hence 2k-2.
        return k == 1 ? comps : 2 * k - 2 + comps;
    }
    // For X'Z+YZ' in NAND: 2 for the two terms, 1 to join them, 2 inverters and no plain
    // one-literal term, 5 in all.
    return wide_terms + 2 * terms - 3 + comps + single_plain;
}

std::set<ElementKind> allowed_kinds(GateSet gates) {
    switch (gates) {
        case GateSet::and_or_not:
            return {KIND_AND, KIND_OR, KIND_NOT};
        case GateSet::nand:
            return {KIND_NAND};
        case GateSet::nor:
            return {KIND_NOR};
        default:
            // Reached for GateSet::any, which may use each kind of gate.
            return {KIND_NOT, KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR};
    }
}

// How many circuits each gate set's layout refused as crowded.
std::map<GateSet, int> refused;

// Checks what every built circuit must be; the gate count it has.
int check_built(const BooleanFunction& f, GateSet gates) {
    BuildRequest request;
    request.outputs.push_back({1, f});
    request.gates = gates;
    const BuildResult r = build_circuit(request);
    const std::string what =
        std::string(gate_set_name(gates)) + " " + minterm_list(f) + " over " + variable_letters(f.vars);
    const std::set<ElementKind> allowed = allowed_kinds(gates);
    if (r.status == BuildStatus::does_not_fit) {
        // Refused as too crowded for a clean figure: the network itself must
        // still be right, and the refusal says why.
        const LayoutResult& l = r.layout;
        EXPECT_TRUE(l.crowded || l.column_places_needed > l.column_places_available ||
                    l.columns_needed > l.columns_available || l.elements_needed > l.places_available)
            << what;
        // A refusal must leave the record as a default one, not half laid out.
        EXPECT_TRUE(r.record == CIRCUIT_DATA()) << what;
        // Bit a of the table is the output under assignment a of all four variables.
        const FullTable got = r.network.table(r.network.outputs().at(0).node);
        for (int a = 0; a < 16; ++a) {
            // The assignment is reduced to the row of the function's own variables, so a function
            // of fewer variables is checked for each setting of the others too. A negative value
            // marks a don't-care row, where the network may give either result.
            const int want = f.value(assignment_row(f.vars, static_cast<uint8_t>(a)));
            if (want >= 0) {
                EXPECT_EQ((got >> a) & 1, want) << what;
            }
        }
        for (int n : r.network.live_nodes()) {
            const ElementKind k = r.network.nodes()[static_cast<std::size_t>(n)].kind;
            if (element_class(k) == CLASS_GATE) {
                EXPECT_TRUE(allowed.count(k)) << what;
            }
        }
        ++refused[gates];
        // The network's count is returned even without a layout, so the callers can still compare
        // gate sets.
        return r.gates;
    }
    EXPECT_EQ(r.status, BuildStatus::built) << what;
    // The function returns a value, so ASSERT cannot be used; the early return takes its place and
    // keeps the checks below from reading an empty record.
    if (r.status != BuildStatus::built) return -1;
    // The record survives its file and keeps the rules of every record.
    CIRCUIT_DATA decoded;
    // Everything from here on uses the decoded copy, so a field lost on the way through the file
    // shows up in the later checks as well.
    EXPECT_TRUE(decode_circuit(encode_circuit(r.record), decoded)) << what;
    EXPECT_TRUE(circuit_invariant_violations(decoded).empty()) << what;
    // Solved by the solver, equal to the target on every care row.
    MessageLog log;
    // The solver works on its own copy, and decoded stays as it was read for the checks that
    // follow.
    CIRCUIT_DATA solved = decoded;
    EXPECT_EQ(solve_circuit(solved, log), SolveStatus::solved) << what;
    std::vector<OutputFunction> outs;
    EXPECT_TRUE(circuit_output_functions(decoded, log, outs)) << what;
    EXPECT_EQ(outs.size(), 1u) << what;
    // EXPECT does not stop the function, so the access to outs[0] needs its own guard.
    if (outs.size() == 1) {
        // Both sides are restated over the union of their variables. Otherwise row numbers would
        // not line up when the circuit reads other variables than the target names, as a constant
        // may.
        const BooleanFunction got = restate_over(outs[0].function, f.vars | outs[0].function.vars);
        const BooleanFunction want = restate_over(f, f.vars | outs[0].function.vars);
        // The XOR marks the rows that differ; the masks then drop the don't-care rows and the bits
        // beyond the end of the table.
        EXPECT_EQ((got.on ^ want.on) & ~want.dont_care & want.all_rows(), 0) << what;
    }
    int counted = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!decoded.elem_used[static_cast<std::size_t>(i)]) continue;
        const ElementKind k = decoded.kind[static_cast<std::size_t>(i)];
        // Variables and outputs also occupy slots but are not gates and do not count.
        if (element_class(k) != CLASS_GATE) continue;
        ++counted;
        EXPECT_TRUE(allowed.count(k)) << what << ": " << kind_name(k);
    }
    EXPECT_EQ(counted, r.gates) << what;
    // The textbook bound exists only for the three restricted sets; the tests compare GateSet::any
    // with the best of those instead.
    if (gates != GateSet::any) {
        EXPECT_LE(counted, formula_bound(f, gates, default_form(gates))) << what;
    }
    return counted;
}

// The network alone (no layout): its function, kinds and count.
int check_network(const BooleanFunction& f, GateSet gates) {
    BuildRequest request;
    request.outputs.push_back({1, f});
    request.gates = gates;
    Network net;
    std::vector<BuiltOutput> outputs;
    std::vector<std::vector<ConversionStep>> steps;
    int bad = 0;
    int covers = 0;
    const std::string what = std::string(gate_set_name(gates)) + " " + minterm_list(f);
    // Fills net, outputs and steps; the network is examined directly, with no record, file or
    // solver involved.
    EXPECT_EQ(synthesise(request, net, outputs, steps, bad, covers), BuildStatus::built) << what;
    const FullTable got = net.table(net.outputs().at(0).node);
    for (int a = 0; a < 16; ++a) {
        const int want = f.value(assignment_row(f.vars, static_cast<uint8_t>(a)));
        if (want >= 0) {
            EXPECT_EQ((got >> a) & 1, want) << what;
        }
    }
    const std::set<ElementKind> allowed = allowed_kinds(gates);
    // Only live nodes are inspected, so leftovers that no output uses cannot fail the check.
    for (int n : net.live_nodes()) {
        const ElementKind k = net.nodes()[static_cast<std::size_t>(n)].kind;
        if (element_class(k) == CLASS_GATE) {
            EXPECT_TRUE(allowed.count(k)) << what;
        }
    }
    if (gates != GateSet::any) {
        EXPECT_LE(net.gate_count(), formula_bound(f, gates, default_form(gates))) << what;
    }
    return net.gate_count();
}

TEST(Synthesis, EveryFunctionOfUpToThreeVariablesInEachGateSet) {
    // One set for each size from zero to three variables, which gives 2, 4, 16 and 256 functions.
    const std::vector<uint8_t> var_sets{0, VAR_Z, VAR_X | VAR_Y, VAR_X | VAR_Y | VAR_Z};
    for (uint8_t vars : var_sets) {
        BooleanFunction f;
        f.vars = vars;
        const int rows = f.row_count();
        for (uint32_t on = 0; on < (1u << rows); ++on) {
            f.on = static_cast<uint16_t>(on);
            // Every function's network; every fifth one built whole, laid
            // out and read back (the layout is the dear part).
            const bool whole = on % 5 == 0;
            int best_other = 99;
            for (GateSet g : {GateSet::and_or_not, GateSet::nand, GateSet::nor}) {
                // Both checks return a gate count, so the smallest of the three sets can mix built
                // and network-only results.
                best_other = std::min(best_other, whole ? check_built(f, g) : check_network(f, g));
            }
            const int any = whole ? check_built(f, GateSet::any) : check_network(f, GateSet::any);
            // Every restricted circuit is also allowed in GateSet::any, so the free choice must
            // never need more gates.
            EXPECT_LE(any, best_other);
            const bool constant = on == 0 || on == (1u << rows) - 1;
            // With all kinds allowed a constant takes one gate; any other function must reach
            // exactly the count found by the search.
            EXPECT_EQ(any, constant ? 1 : oracle_minimum(f)) << minterm_list(f) << " over " << variable_letters(vars);
        }
    }
    for (const auto& [gates, count] : refused) std::cout << gate_set_name(gates) << ": " << count << " refused\n";
}

TEST(Synthesis, AnyIsTheMinimumOverTheCompletionsOfThreeVariableDontCares) {
    // Every partial function of X Y Z with two don't-care rows, a third of them.
    BooleanFunction f;
    f.vars = VAR_X | VAR_Y | VAR_Z;
    int checked = 0;
    for (int dc = 0; dc < 256; ++dc) {
        // Keeps the 28 masks with exactly two of the eight rows set.
        if (std::popcount(static_cast<unsigned>(dc)) != 2) continue;
        for (int on = 0; on < 256; on += 3) {
            // A row cannot be both on and don't-care.
            if (on & dc) continue;
            f.on = static_cast<uint16_t>(on);
            f.dont_care = static_cast<uint16_t>(dc);
            const int any = check_built(f, GateSet::any);
            // Constant also means can be completed to one: no row is on, or the on rows and
            // don't-cares fill the table. For example, on = 0xFC with don't-cares 0x03 can become
            // constant 1.
            const bool constant = (on & ~dc & 0xFF) == 0 || ((on | dc) & 0xFF) == 0xFF;
            EXPECT_EQ(any, constant ? 1 : oracle_minimum(f)) << minterm_list(f);
            ++checked;
        }
    }
    // Guards against the two filters above leaving the loops with almost nothing to check.
    EXPECT_GT(checked, 100);
}

TEST(Synthesis, SeededFourVariableSampleWithDontCares) {
    // A fixed start value makes the sample the same on every run. The mixing steps are those of
    // SplitMix64, and unsigned overflow simply wraps.
    uint64_t state = 20270101;
    const auto next = [&state] {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (int i = 0; i < 12; ++i) {
        BooleanFunction f;
        f.vars = ALL_VARS;
        const uint64_t r = next();
        // Don't-cares appear in odd rounds only; the AND of two 16-bit slices of r leaves about a
        // quarter of the rows.
        f.dont_care = static_cast<uint16_t>((r >> 16) & (r >> 32) & (i % 2 ? 0xFFFF : 0));
        // The lowest 16 bits give the on rows, cleared wherever the row is already a don't-care.
        f.on = static_cast<uint16_t>(r & ~f.dont_care);
        int best_other = 99;
        for (GateSet g : {GateSet::and_or_not, GateSet::nand, GateSet::nor}) {
            best_other = std::min(best_other, check_built(f, g));
        }
        // The search covers three variables only, so here the free set is held against the best
        // restricted one.
        EXPECT_LE(check_built(f, GateSet::any), best_other) << minterm_list(f);
    }
}

TEST(Synthesis, ParityOfFourVariablesTakesThreeXorGates) {
    BooleanFunction parity;
    parity.vars = ALL_VARS;
    for (int r = 0; r < 16; ++r) {
        // Turns on each row whose number has an odd count of ones.
        if (std::popcount(static_cast<unsigned>(r)) % 2) parity.on = static_cast<uint16_t>(parity.on | (1u << r));
    }
    BuildRequest request;
    request.outputs.push_back({1, parity});
    request.gates = GateSet::any;
    const BuildResult r = build_circuit(request);
    ASSERT_EQ(r.status, BuildStatus::built);
    EXPECT_EQ(r.gates, 3);
    // XOR and XNOR are counted together, since two complements in the chain cancel out and either
    // kind may appear. With three gates in all, no other kind can be present.
    EXPECT_EQ(r.gate_counts[kind_code(KIND_XOR)] + r.gate_counts[kind_code(KIND_XNOR)], 3);
}

BooleanFunction parse_over(const char* text, uint8_t vars) {
    BooleanFunction f;
    f.vars = vars;
    for (int a = 0; a < 16; ++a) {
        (void)text;
        (void)a;
    }
    return f;
}

TEST(Synthesis, OutputsShareNotsProductsAndWholeSubCircuits) {
    // F1 = X'Z + YZ', F2 = X'Z: F2 is F1's first product, built once.
    BooleanFunction f1;
    f1.vars = VAR_X | VAR_Y | VAR_Z;
    f1.on = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 6);  // Σm(1,2,3,6)
    BooleanFunction f2;
    f2.vars = f1.vars;
    // Rows 001 and 011 are those with X = 0 and Z = 1.
    f2.on = (1 << 1) | (1 << 3);  // X'Z
    BuildRequest request;
    request.outputs = {{1, f1}, {2, f2}};
    const BuildResult r = build_circuit(request);
    ASSERT_EQ(r.status, BuildStatus::built);
    // NOT X, NOT Z, two ANDs, one OR: F2 adds nothing.
    EXPECT_EQ(r.gates, 5);
    EXPECT_EQ(r.gate_counts[kind_code(KIND_NOT)], 2);
    (void)parse_over;
}

TEST(Synthesis, CoverPicksTheNthOptimalCoverAndRefusesOnePastTheLast) {
    // Σm(0,1,2,5,6,7) over X Y Z has two optimal covers.
    BooleanFunction f;
    f.vars = VAR_X | VAR_Y | VAR_Z;
    // The two covers are X'Y'+YZ'+XZ and X'Z'+Y'Z+XY: each pairs up the six rows in a different
    // way, with three products of two literals.
    f.on = 0b11100111;
    const Minimisation m = minimise(f);
    // Must hold before the loop, which reads both texts by index.
    ASSERT_EQ(m.sop.texts.size(), 2u);
    BuildRequest request;
    request.outputs.push_back({1, f});
    for (int cover = 1; cover <= 2; ++cover) {
        request.cover = cover;
        const BuildResult r = build_circuit(request);
        ASSERT_EQ(r.status, BuildStatus::built);
        // Covers are numbered from 1 in the request but stored from 0.
        EXPECT_EQ(r.outputs[0].form_text, m.sop.texts[static_cast<std::size_t>(cover - 1)]);
        EXPECT_EQ(r.outputs[0].covers, 2);
    }
    request.cover = 3;
    const BuildResult r = build_circuit(request);
    EXPECT_EQ(r.status, BuildStatus::no_such_cover);
    // The refusal also reports how many covers there are, so a caller can name the valid range.
    EXPECT_EQ(r.covers, 2);
}

TEST(Synthesis, ConstantsAreBuiltFromAVariableAndItsComplement) {
    BooleanFunction zero;
    zero.vars = VAR_X | VAR_Y;
    BooleanFunction one = zero;
    // All four rows of a function of two variables.
    one.on = 0xF;
    BuildRequest request;
    request.outputs = {{1, zero}, {2, one}};
    const BuildResult r = build_circuit(request);
    ASSERT_EQ(r.status, BuildStatus::built);
    EXPECT_EQ(r.outputs[0].constant, 0);
    EXPECT_EQ(r.outputs[1].constant, 1);
    EXPECT_EQ(r.outputs[0].constant_variable, "X");
    // X·X' and X+X' share the NOT.
    EXPECT_EQ(r.gates, 3);
}

TEST(Synthesis, NandConversionStepsShowDoubleComplementAndDeMorgan) {
    BooleanFunction f;
    f.vars = VAR_X | VAR_Y | VAR_Z;
    f.on = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 6);
    BuildRequest request;
    request.outputs.push_back({1, f});
    request.gates = GateSet::nand;
    const BuildResult r = build_circuit(request);
    ASSERT_EQ(r.status, BuildStatus::built);
    ASSERT_EQ(r.steps.size(), 1u);
    std::vector<std::string> texts;
    for (const ConversionStep& s : r.steps[0]) texts.push_back(s.text);
    // The whole sequence is compared, order included: the minimal form, its double complement, De
    // Morgan applied to the inner complement, the nested NANDs, and last the inverters that stand
    // in for X' and Z'.
    EXPECT_EQ(texts, (std::vector<std::string>{"OUT1 = X'Z+YZ'", "OUT1 = ((X'Z+YZ')')'", "OUT1 = ((X'Z)'(YZ')')'",
                                               "OUT1 = NAND(NAND(NAND(Z,Z),Y),NAND(Z,NAND(X,X)))", "X' = NAND(X,X)",
                                               "Z' = NAND(Z,Z)"}));
    // Two inverters, one NAND per product and one to join them.
    EXPECT_EQ(r.gates, 5);
}

TEST(Synthesis, StructuralConversionKeepsTheFunctionAndRemovesDoubleInversions) {
    // NOT(NOT(X)) AND Y, X XOR Y, NOR(X, Y) as one network.
    Network net;
    const int x = net.variable(VAR_X);
    const int y = net.variable(VAR_Y);
    // The double NOT is put in on purpose, so the conversion has a pair of inversions to remove.
    net.add_output(1, net.gate(KIND_AND, net.gate(KIND_NOT, net.gate(KIND_NOT, x)), y));
    net.add_output(2, net.gate(KIND_XOR, x, y));
    net.add_output(3, net.gate(KIND_NOR, x, y));
    for (GateSet g : {GateSet::nand, GateSet::nor}) {
        const Network converted = convert_network(net, g);
        // Needed before the loop below indexes the outputs.
        ASSERT_EQ(converted.outputs().size(), 3u);
        for (std::size_t o = 0; o < 3; ++o) {
            // Equal tables mean the same output for all sixteen assignments, whatever gates are
            // used now.
            EXPECT_EQ(converted.table(converted.outputs()[o].node), net.table(net.outputs()[o].node));
        }
        for (int n : converted.live_nodes()) {
            const NetNode& node = converted.nodes()[static_cast<std::size_t>(n)];
            // Only gates have inputs to look at; variables are passed over.
            if (element_class(node.kind) != CLASS_GATE) continue;
            EXPECT_EQ(node.kind, g == GateSet::nand ? KIND_NAND : KIND_NOR);
            // No inverter of an inverter.
            if (node.in1 == node.in2) {
                const NetNode& in = converted.nodes()[static_cast<std::size_t>(node.in1)];
                // A NAND or NOR with both inputs on one node acts as an inverter, so such a gate
                // must not feed another of its sort.
                EXPECT_FALSE(element_class(in.kind) == CLASS_GATE && in.in1 == in.in2);
            }
        }
    }
}

}  // namespace
}  // namespace logikon
