// The elements behind the solver's and the truth table's stops: the unwired
// gate, the loop's elements, the gate with nothing wired into it; and on
// random circuits the stop found always matches the message the solver gives.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "circuit/solver_culprits.h"
#include "circuit/truth_table.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

struct Case {
    const char* name;
    // Builds the circuit and returns the elements that must be named.
    std::function<std::vector<int>(CircuitSketch&)> build;
    SolverStop stop;
};

// The expected lists are compared as whole vectors, so order counts: a builder with several
// culprits returns them in the order it placed them.
const Case SOLVER_CASES[] = {
    {"solvable circuit",
     [](CircuitSketch& s) {
         const int x = s.add(KIND_X);
         s.out_of(s.gate(KIND_NOT, x));
         return std::vector<int>{};
     },
     SolverStop::None},
    {"AND with its second input unwired",
     [](CircuitSketch& s) {
         const int x = s.add(KIND_X);
         // One source is given, so only input 1 is wired. The AND still heads a link slot, which
         // makes this an unwired input and not a gate with nothing wired into it.
         const int and1 = s.gate(KIND_AND, x);
         s.out_of(and1);
         return std::vector<int>{and1};
     },
     SolverStop::UnwiredInput},
    {"two gates feeding each other",
     [](CircuitSketch& s) {
         const int x = s.add(KIND_X);
         const int and1 = s.add(KIND_AND);
         // This call wires both inputs of OR1 at once. AND1 had to be placed bare before it,
         // because its own second source is OR1, which does not exist until here; the wires below
         // close the loop.
         const int or1 = s.gate(KIND_OR, x, and1);
         wire(s.c, x, and1, 0);
         wire(s.c, or1, and1, 1);
         s.out_of(or1);
         return std::vector<int>{and1, or1};
     },
     SolverStop::NotCombinational},
    {"NOT fed from itself, the output waiting on it is no part of the loop",
     [](CircuitSketch& s) {
         const int not1 = s.add(KIND_NOT);
         wire(s.c, not1, not1, 0);
         s.add(KIND_X);
         s.out_of(not1);
         return std::vector<int>{not1};
     },
     SolverStop::NotCombinational},
    {"loop of three behind a gate that is not on it",
     [](CircuitSketch& s) {
         const int x = s.add(KIND_X);
         const int a = s.add(KIND_NOT);
         const int b = s.add(KIND_NOT);
         const int c = s.add(KIND_NOT);
         wire(s.c, c, a, 0);
         wire(s.c, a, b, 0);
         wire(s.c, b, c, 0);
         // AND1 waits on the loop for ever, and so does the output behind it, but neither feeds
         // back into it, so only the three NOTs may be named.
         const int after = s.gate(KIND_AND, x, c);
         s.out_of(after);
         return std::vector<int>{a, b, c};
     },
     SolverStop::NotCombinational},
    {"gate with nothing wired into it blocks the rest",
     [](CircuitSketch& s) {
         const int x = s.add(KIND_X);
         // With no input wired the NAND heads no link slot, so no missing input is reported for
         // it. OR1 then waits for a value that never comes, and the stop is not combinational with
         // the NAND as its cause.
         const int lone = s.add(KIND_NAND);
         const int or1 = s.gate(KIND_OR, x, lone);
         s.out_of(or1);
         return std::vector<int>{lone};
     },
     SolverStop::NotCombinational},
};

TEST(SolverCulprits, NamesTheElementsBehindEachStop) {
    for (const auto& k : SOLVER_CASES) {
        SCOPED_TRACE(k.name);
        CircuitSketch s;
        const std::vector<int> expected = k.build(s);
        // Compared again after the search: finding culprits must not alter the circuit, unlike
        // solve_circuit, which writes expressions and values into it.
        const CIRCUIT_DATA before = s.c;
        const SolverCulprits found = find_solver_culprits(s.c);
        EXPECT_EQ(found.stop, k.stop);
        EXPECT_EQ(found.elements, expected);
        EXPECT_EQ(s.c, before);
    }
}

// Two faults at once: AND1 lacks input 2 and OUT2 has nothing wired. The output is named first
// although AND1 was placed earlier; once OUT2 is wired, the same call names AND1.
TEST(SolverCulprits, TruthTableRefusalsNameTheUnwiredOutputFirst) {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int and1 = s.gate(KIND_AND, x);  // second input unwired
    s.out_of(and1);
    const int out2 = s.add(KIND_OUT);  // heads no link slot
    SolverCulprits found = find_truth_table_culprits(s.c);
    EXPECT_EQ(found.stop, SolverStop::UnwiredInput);
    EXPECT_EQ(found.elements, std::vector<int>{out2});

    wire(s.c, x, out2, 0);
    found = find_truth_table_culprits(s.c);
    EXPECT_EQ(found.elements, std::vector<int>{and1});

    // No variable: the table refuses with nothing to point at.
    CircuitSketch lone;
    lone.add(KIND_OUT);
    EXPECT_EQ(find_truth_table_culprits(lone.c).stop, SolverStop::None);
}

// Random wirings, loops and gaps included: the stop agrees with the
// solver's message, the unwired gate is the one the message names, and a
// not-combinational stop always names at least one element.
TEST(SolverCulprits, AgreesWithTheSolverOnRandomCircuits) {
    // The seed is fixed, so a failing trial number leads back to the same circuit.
    std::mt19937 random(19);
    for (int trial = 0; trial < 3000; ++trial) {
        CircuitSketch s;
        const int elements = 3 + static_cast<int>(random() % 12);
        std::vector<int> slots;
        for (int i = 0; i < elements; ++i) {
            const ElementKind kind = kind_from_code(i < 2 ? kind_code(KIND_X) + i : static_cast<int32_t>(random() % 7));
            slots.push_back(s.add(i == elements - 1 ? KIND_OUT : kind));
        }
        for (std::size_t g = 2; g < slots.size(); ++g) {
            const PORT_LAYOUT layout = port_layout(s.c.kind[slots[g]]);
            for (int j = 0; j < 2; ++j) {
                if (!(j == 0 ? layout.has_input(0) : layout.has_input(1))) continue;
                if (random() % 10 == 0) continue;  // left unwired
                // Drawn from the whole list, the gate itself and later ones included, which is how
                // loops arise. An output is not used as a source; the first element, an X, takes
                // its place.
                int source = slots[random() % slots.size()];
                if (s.c.kind[source] == KIND_OUT) source = slots[0];
                wire(s.c, source, slots[g], j);
            }
        }
        // solve_circuit writes into its record, so it gets the copy and the search sees the
        // circuit unsolved.
        CIRCUIT_DATA copy = s.c;
        RecordingSink sink;
        solve_circuit(copy, sink);
        const SolverCulprits found = find_solver_culprits(s.c);
        SCOPED_TRACE(trial);
        if (sink.messages.empty()) {
            EXPECT_EQ(found.stop, SolverStop::None);
            EXPECT_TRUE(found.elements.empty());
        } else if (sink.messages[0].text == MSG_NOT_COMBINATIONAL) {
            EXPECT_EQ(found.stop, SolverStop::NotCombinational);
            EXPECT_FALSE(found.elements.empty());
        } else {
            ASSERT_EQ(found.stop, SolverStop::UnwiredInput);
            // This has to be an ASSERT, because the next line reads the first element.
            ASSERT_EQ(found.elements.size(), 1u);
            const int g = found.elements[0];
            EXPECT_EQ(sink.messages[0].text,
                      std::string(MSG_PROBLEM_AT) + kind_name(s.c.kind[g]) + std::to_string(s.c.elem_number[g]));
        }
    }
}

}  // namespace
}  // namespace logikon
