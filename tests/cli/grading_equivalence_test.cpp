// Grading one random circuit against another as its reference, checked
// against a brute-force evaluation of both circuits written here.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "cli/grade_files.h"
#include "support/circuit_sketch.h"

namespace logikon {
namespace {

// Variables in the order a report lists them, with their letters.
constexpr std::array<ElementKind, 4> VARIABLES = {KIND_W, KIND_X, KIND_Y, KIND_Z};
// Index v means the same variable here, in VARIABLES and in RandomCircuit::present, so the three
// must keep one order.
constexpr std::array<char, 4> LETTERS = {'W', 'X', 'Y', 'Z'};
// KIND_NOT has to stay first: the test that swaps a gate's kind draws from index 1 upwards so that
// it never picks a one-input kind.
constexpr std::array<ElementKind, 7> GATES = {KIND_NOT, KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR};

// present[v]: variable v (W X Y Z) is placed.
struct RandomCircuit {
    // The elements and links. The output is found by scanning for KIND_OUT, so its index is not
    // stored.
    CIRCUIT_DATA c;
    std::array<bool, 4> present{};
};

// Builds a circuit in which each gate draws its inputs from elements added before it. That rules
// out cycles, which evaluate() needs for its recursion to end.
RandomCircuit random_circuit(std::mt19937& rng) {
    RandomCircuit r;
    CircuitSketch s;
    std::vector<int> sources;
    // Each variable is placed on a coin flip. The round repeats while none was placed, so at least
    // one source exists before the modulo below and no variable is placed twice.
    while (sources.empty()) {
        for (std::size_t v = 0; v < 4; ++v) {
            if (rng() % 2 == 0) continue;
            r.present[v] = true;
            sources.push_back(s.add(VARIABLES[v]));
        }
    }
    const int gates = 1 + static_cast<int>(rng() % 7);
    for (int g = 0; g < gates; ++g) {
        const ElementKind kind = GATES[rng() % GATES.size()];
        const int a = sources[rng() % sources.size()];
        // Drawn for a NOT as well, where it goes unused. Both inputs of a gate may be the same
        // source.
        const int b = sources[rng() % sources.size()];
        sources.push_back(s.gate(kind, a, kind == KIND_NOT ? -1 : b));
    }
    // The output reads the last gate, so a variable may be placed without affecting it. It still
    // counts as present and still doubles the rows.
    s.out_of(sources.back());
    r.c = s.c;
    return r;
}

// The same circuit with two NOT gates before its output.
RandomCircuit with_double_not(RandomCircuit r) {
    // The slot of the output element, needed to find the link that feeds it.
    int out = -1;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (r.c.elem_used[i] && r.c.kind[i] == KIND_OUT) out = i;
    }
    const int s = find_link_slot(r.c, out);
    const int source = r.c.link_in[s][0];
    const int not1 = place(r.c, KIND_NOT, 3, 3, 3);
    const int not2 = place(r.c, KIND_NOT, 3, 3, 4);
    wire(r.c, source, not1, 0);
    wire(r.c, not1, not2, 0);
    // Redirected after source was read from this same link. The path becomes source, not1, not2,
    // output, and a value v arrives as 1 - (1 - v) = v.
    r.c.link_in[s][0] = static_cast<int16_t>(not2);
    return r;
}

// The value of element e of the circuit when the variables have the values
// of assignment (bit 3 W, bit 2 X, bit 1 Y, bit 0 Z).
int evaluate(const CIRCUIT_DATA& c, int e, int assignment) {
    // Variables end the recursion. With assignment 5 (binary 0101), X has v = 1 and gives (5 >> 2)
    // & 1 = 1, while W gives 0.
    for (std::size_t v = 0; v < 4; ++v) {
        if (c.kind[e] == VARIABLES[v]) return (assignment >> (3 - v)) & 1;
    }
    // Finds the link feeding e. The search has no end check, so every element reached here other
    // than a variable must have a link in use.
    int s = 0;
    while (!(c.link_used[s] && c.link_gate[s] == e)) ++s;
    const int a = evaluate(c, c.link_in[s][0], assignment);
    // A negative second input means there is none. The 0 put in its place is not read by the
    // output or NOT cases.
    const int b = c.link_in[s][1] >= 0 ? evaluate(c, c.link_in[s][1], assignment) : 0;
    switch (c.kind[e]) {
        case KIND_OUT:
            return a;
        case KIND_NOT:
            return 1 - a;
        case KIND_AND:
            return a & b;
        case KIND_OR:
            return a | b;
        case KIND_XOR:
            return a ^ b;
        case KIND_XNOR:
            return 1 - (a ^ b);
        case KIND_NAND:
            return 1 - (a & b);
        // KIND_NOR, the one kind in GATES without a case of its own.
        default:
            return 1 - (a | b);
    }
}

// The value at the first output element found, or -1 without one, which no row can produce
// otherwise.
int output_value(const CIRCUIT_DATA& c, int assignment) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (c.elem_used[i] && c.kind[i] == KIND_OUT) return evaluate(c, i, assignment);
    }
    return -1;
}

TEST(GradingEquivalence, RandomPairsAgreeWithBruteForce) {
    // The fixed seed repeats the same 600 pairs on every run, 200 for each branch of the switch.
    std::mt19937 rng(13);
    int passes = 0;
    for (int pair = 0; pair < 600; ++pair) {
        const RandomCircuit reference = random_circuit(rng);
        RandomCircuit graded;
        switch (pair % 3) {
            case 0:
                graded = random_circuit(rng);
                break;
            case 1:
                graded = with_double_not(reference);
                break;
            default:
                // The reference with one gate of another kind.
                graded = reference;
                // Takes the gate in the highest used slot. NOT gates are passed over because they
                // have one input wired; a circuit with no other gate stays equal to the reference.
                for (int i = SLOT_COUNT - 1; i >= 0; --i) {
                    if (graded.c.elem_used[i] && graded.c.kind[i] != KIND_NOT &&
                        element_class(graded.c.kind[i]) == CLASS_GATE) {
                        // The index runs from 1 to 6, AND to NOR. The draw may return the kind
                        // already there, so some of these pairs still pass.
                        graded.c.kind[i] = GATES[1 + rng() % (GATES.size() - 1)];
                        break;
                    }
                }
        }
        SCOPED_TRACE(pair);

        // The oracle: every row over the union of the variables present.
        std::vector<std::size_t> vars;
        for (std::size_t v = 0; v < 4; ++v) {
            if (reference.present[v] || graded.present[v]) vars.push_back(v);
        }
        const int rows = 1 << vars.size();
        int correct = 0;
        std::string counterexample;
        for (int row = 0; row < rows; ++row) {
            int assignment = 0;
            std::string named;
            for (std::size_t k = 0; k < vars.size(); ++k) {
                // The first variable listed is the highest bit of the row. With X and Z present,
                // row 2 (binary 10) gives X=1 and Z=0, so assignment becomes 1 << 2 = 4.
                const int bit = (row >> (vars.size() - 1 - k)) & 1;
                assignment |= bit << (3 - vars[k]);
                named += std::string(1, LETTERS[vars[k]]) + "=" + std::to_string(bit) + " ";
            }
            const int expected = output_value(reference.c, assignment);
            const int got = output_value(graded.c, assignment);
            if (expected == got) {
                ++correct;
            } else if (counterexample.empty()) {
                // Kept for the first differing row, so the grader must report the lowest one, in
                // exactly this wording.
                counterexample = named + "expected " + std::to_string(expected) + " got " + std::to_string(got);
            }
        }

        GradeTarget target;
        std::string message;
        ASSERT_TRUE(target_from_circuit(reference.c, target, message)) << message;
        const FileGrade grade = grade_circuit(graded.c, "graded.KYK", target, GradeOptions{});
        ASSERT_EQ(grade.outputs.size(), 1u);
        const OutputGrade& o = grade.outputs[0];
        EXPECT_EQ(o.verdict, correct == rows ? Verdict::Pass : Verdict::Fail);
        EXPECT_EQ(o.rows_checked, rows);
        EXPECT_EQ(o.rows_correct, correct);
        // Both are empty when the circuits agree, so a pass must come without a counterexample.
        EXPECT_EQ(o.counterexample, counterexample);
        // The 200 double-NOT pairs pass by construction, so the lower bound below needs at least
        // one pass from the other two branches.
        if (correct == rows) ++passes;
    }
    // Both verdicts well represented.
    EXPECT_GT(passes, 200);
    EXPECT_LT(passes, 500);
}

}  // namespace
}  // namespace logikon
