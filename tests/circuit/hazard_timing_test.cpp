// The map and the timing agree: a two-level AND-OR-NOT circuit of a minimal
// sum of products glitches, with unit delays, across exactly the static-1
// pairs of its cover, and the circuit of a hazard-free cover not at all.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "circuit/timing.h"
#include "logic/hazards.h"
#include "logic/minimise.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {
namespace hazard_link {

#if defined(__SANITIZE_ADDRESS__)
constexpr int FOUR_VARIABLE_SAMPLE = 40;
constexpr int THREE_VARIABLE_STRIDE = 5;
#else
constexpr int FOUR_VARIABLE_SAMPLE = 300;
constexpr int THREE_VARIABLE_STRIDE = 1;
#endif

// The circuit of a cover (terms as the minimiser's primes): every variable
// of vars placed, W X Y Z; a NOT for each complemented variable; each product
// a tree of two levels of AND gates (four leaves, literals repeated), so
// that every product's output lies two gates after its literals; the
// products into a balanced tree of OR gates (the last product repeated to a
// power of two), into OUT1. A complemented literal is then one step later
// than a plain one on every path. Returns false when it needs more slots
// than a circuit has.
bool two_level_circuit(const std::vector<Implicant>& terms, uint8_t vars, CIRCUIT_DATA& circuit) {
    const int n = std::popcount(static_cast<unsigned>(vars));
    const ElementKind kinds[] = {KIND_W, KIND_X, KIND_Y, KIND_Z};
    CircuitSketch s;
    std::vector<int> plain;  // by position p (0 the last variable)
    std::vector<int> complemented(static_cast<std::size_t>(n), -1);
    std::vector<ElementKind> present;
    for (int i = 0; i < 4; ++i) {
        if (vars & (8 >> i)) present.push_back(kinds[i]);
    }
    plain.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        plain[static_cast<std::size_t>(n - 1 - i)] = s.add(present[static_cast<std::size_t>(i)]);
    std::vector<int> products;
    for (const Implicant& t : terms) {
        std::vector<int> leaves;
        for (int p = n - 1; p >= 0; --p) {
            if ((t.dashes >> p) & 1) continue;
            const auto up = static_cast<std::size_t>(p);
            if ((t.bits >> p) & 1) {
                leaves.push_back(plain[up]);
            } else {
                if (complemented[up] < 0) complemented[up] = s.gate(KIND_NOT, plain[up]);
                leaves.push_back(complemented[up]);
            }
        }
        if (leaves.empty()) return false;  // the constant 1 has no gate
        while (leaves.size() < 4) leaves.push_back(leaves.back());
        const int a = s.gate(KIND_AND, leaves[0], leaves[1]);
        const int b = s.gate(KIND_AND, leaves[2], leaves[3]);
        products.push_back(s.gate(KIND_AND, a, b));
        if (s.placed > 90) return false;
    }
    if (products.empty()) return false;
    while (std::popcount(products.size()) != 1) products.push_back(products.back());
    while (products.size() > 1) {
        std::vector<int> next;
        for (std::size_t i = 0; i < products.size(); i += 2)
            next.push_back(s.gate(KIND_OR, products[i], products[i + 1]));
        products = next;
        if (s.placed > 99) return false;
    }
    s.out_of(products.front());
    circuit = s.c;
    return true;
}

std::vector<Implicant> cover_terms(const MinimalForm& form, const std::vector<int>& cover) {
    std::vector<Implicant> terms;
    for (const int i : cover) terms.push_back(form.primes[static_cast<std::size_t>(i)].term);
    return terms;
}

bool glitches(const CIRCUIT_DATA& c, int from, int to) {
    RecordingSink sink;
    TimingRun run;
    EXPECT_TRUE(simulate_timing(c, from, to, GateDelays{}, sink, run));
    for (const TimingGlitch& g : run.glitches) {
        EXPECT_EQ(g.kind, GlitchKind::static_glitch);
    }
    return !run.glitches.empty();
}

// For every pair of neighbouring on-set rows: a glitch when the variable
// falls exactly for the cover's hazard pairs, and never when it rises.
void expect_glitches_match(const CIRCUIT_DATA& c, const BooleanFunction& f, const std::vector<HazardPair>& hazards,
                           const std::string& what) {
    for (const HazardPair& pair : adjacent_pairs(f.on, f.var_count())) {
        const bool hazard = std::find(hazards.begin(), hazards.end(), pair) != hazards.end();
        EXPECT_EQ(glitches(c, pair.high, pair.low), hazard) << what << " " << pair.high << "->" << pair.low;
        EXPECT_FALSE(glitches(c, pair.low, pair.high)) << what << " " << pair.low << "->" << pair.high;
    }
}

void check_function(const BooleanFunction& f, int& circuits) {
    const Minimisation m = minimise(f);
    const HazardAnalysis a = analyse_hazards(m);
    for (std::size_t k = 0; k < m.sop.covers.size(); ++k) {
        CIRCUIT_DATA c;
        if (!two_level_circuit(cover_terms(m.sop, m.sop.covers[k]), f.vars, c)) continue;
        expect_glitches_match(c, f, a.sop[k], m.sop.texts[k]);
        ++circuits;
    }
    for (std::size_t k = 0; k < a.hazard_free_sop.covers.size(); ++k) {
        CIRCUIT_DATA c;
        if (!two_level_circuit(cover_terms(a.hazard_free_sop, a.hazard_free_sop.covers[k]), f.vars, c)) continue;
        expect_glitches_match(c, f, {}, a.hazard_free_sop.texts[k]);
        ++circuits;
    }
}

TEST(HazardTiming, EveryHazardPairOfAMinimalSumOfProductsGlitchesAndAHazardFreeCoverNever) {
    int circuits = 0;
    for (int on = 1; on < 255; on += THREE_VARIABLE_STRIDE) {
        check_function({VAR_X | VAR_Y | VAR_Z, static_cast<uint16_t>(on), 0}, circuits);
        if (HasFailure()) return;
    }
    std::mt19937 rng(3232);
    for (int i = 0; i < FOUR_VARIABLE_SAMPLE; ++i) {
        const auto on = static_cast<uint16_t>(rng());
        const auto dc = static_cast<uint16_t>(rng() & rng() & rng() & ~on);
        check_function({ALL_VARS, on, dc}, circuits);
        if (HasFailure()) return;
    }
    EXPECT_GT(circuits, FOUR_VARIABLE_SAMPLE);
}

TEST(HazardTiming, TheHandDrawnTextbookCircuitGlitchesAcrossItsOnePair) {
    const uint8_t xyz = VAR_X | VAR_Y | VAR_Z;
    const BooleanFunction f{xyz, 0b01001110, 0};  // Σm(1,2,3,6): X'Z+YZ'
    expect_glitches_match(hazard_textbook_circuit(false), f, {{2, 3}}, "X'Z+YZ'");
    expect_glitches_match(hazard_textbook_circuit(true), f, {}, "X'Z+YZ'+X'Y");
}

}  // namespace hazard_link
}  // namespace
}  // namespace logikon
