// The solver: sweeps, the unconnected-input and not-combinational stops,
// partial results, the expression cap, hostile records, and the values-only
// solve that must agree with the full one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/solve_agreement.h"

namespace logikon {
namespace {

std::string too_long(const std::string& element) {
    return std::string(MSG_EXPRESSION_TOO_LONG_PREFIX) + element + MSG_EXPRESSION_TOO_LONG_SUFFIX;
}

// Places elements in successive zones of the grid.
class Layout {
public:
    explicit Layout(CIRCUIT_DATA& c) : c_(&c) {}
    int add(ElementKind kind, int16_t value = 0) {
        const int k = next_++;
        return place(*c_, kind, k % 4, (k / 4) % 4, (k / 16) % 5, value);
    }

private:
    CIRCUIT_DATA* c_;
    int next_ = 0;
};

class Solver : public ::testing::Test {
protected:
    void solve() {
        failed = true;  // the run must clear it
        failed = solve_circuit(c, sink) == SolveStatus::stopped;
    }
    void expect_no_message() const {
        EXPECT_FALSE(failed);
        EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    }
    void expect_single_warning(const std::string& text) const {
        EXPECT_TRUE(failed);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, text);
        EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
        EXPECT_EQ(sink.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(sink.messages[0].caption, "");
    }

    CIRCUIT_DATA c;
    Layout layout{c};
    RecordingSink sink;
    bool failed = true;
};

TEST_F(Solver, TypicalCircuitForEveryInputPair) {
    for (int16_t x = 0; x <= 1; ++x) {
        for (int16_t y = 0; y <= 1; ++y) {
            c = typical_circuit();  // AND1 slot 0, X 1, Y 2, OUT1 3
            set_variable_value(c, KIND_X, x);
            set_variable_value(c, KIND_Y, y);
            solve();
            expect_no_message();
            EXPECT_EQ(c.expr[0], "XY");
            EXPECT_EQ(c.expr[3], "XY");
            EXPECT_EQ(c.elem_value[0], x & y);
            EXPECT_EQ(c.elem_value[3], x & y);
            EXPECT_EQ(c.expr[1], "X");
            EXPECT_EQ(c.elem_value[1], x);
        }
    }
}

TEST_F(Solver, ChainInAndOutOfSlotOrderGivesTheSameResult) {
    // The output's link slot below the gate's: the first sweep cannot
    // evaluate OUT1 yet.
    const int and1 = layout.add(KIND_AND);
    const int x = layout.add(KIND_X, 1);
    const int y = layout.add(KIND_Y, 1);
    const int out = layout.add(KIND_OUT);
    EXPECT_EQ(wire(c, and1, out, 0), 0);
    EXPECT_EQ(wire(c, x, and1, 0), 1);
    wire(c, y, and1, 1);
    solve();
    expect_no_message();
    EXPECT_EQ(c.expr[out], "XY");
    EXPECT_EQ(c.elem_value[out], 1);
}

TEST_F(Solver, DoubleNotGivesBackTheLetter) {
    const int x = layout.add(KIND_X, 0);
    const int not1 = layout.add(KIND_NOT);
    const int not2 = layout.add(KIND_NOT);
    wire(c, x, not1, 0);
    wire(c, not1, not2, 0);
    solve();
    expect_no_message();
    EXPECT_EQ(c.expr[not1], "X'");
    EXPECT_EQ(c.elem_value[not1], 1);
    EXPECT_EQ(c.expr[not2], "X");
    EXPECT_EQ(c.elem_value[not2], 0);
}

// One element per sweep, 100 link slots: the longest run a record of 101
// elements can need, which must fit the sweep bound.
TEST_F(Solver, LongestReversedChainCompletes) {
    c = reversed_not_chain(100);
    solve();
    expect_no_message();
    int checked = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!c.elem_used[i] || c.kind[i] != KIND_NOT) continue;
        const bool odd = c.elem_number[i] % 2 == 1;
        EXPECT_EQ(c.expr[i], odd ? "X'" : "X") << "NOT" << c.elem_number[i];
        EXPECT_EQ(c.elem_value[i], odd ? 0 : 1);
        ++checked;
    }
    EXPECT_EQ(checked, 100);
}

TEST_F(Solver, UnwiredInputNamesTheElement) {
    struct Case {
        const char* name;
        int unwired;  // 0 input 1, 1 input 2
    };
    for (const Case& k : {Case{"input 1 missing", 0}, Case{"input 2 missing", 1}}) {
        SCOPED_TRACE(k.name);
        c = CIRCUIT_DATA{};
        sink.clear();
        layout = Layout{c};
        const int x = layout.add(KIND_X);
        layout.add(KIND_AND);
        const int and2 = layout.add(KIND_AND);
        c.expr[and2] = "stale";
        wire(c, x, and2, 1 - k.unwired);
        solve();
        expect_single_warning(std::string(MSG_PROBLEM_AT) + "AND2");
        EXPECT_EQ(c.expr[and2], "");
    }
}

TEST_F(Solver, FirstMissingInputIsReportedInTheFirstSweepByLinkSlot) {
    const int x = layout.add(KIND_X);
    const int or1 = layout.add(KIND_OR);
    const int nor1 = layout.add(KIND_NOR);
    const int out1 = layout.add(KIND_OUT);
    // Slot 0: OUT1, waiting for OR1. Slot 1: NOR1, input 1 waiting for OR1
    // and input 2 missing. Slot 2: OR1, input 1 missing. The missing input
    // of NOR1 is found although its other input is not ready yet.
    wire(c, or1, out1, 0);
    wire(c, or1, nor1, 0);
    wire(c, x, or1, 1);
    solve();
    expect_single_warning(std::string(MSG_PROBLEM_AT) + "NOR1");
    // When a source is deleted the input reads -1 again: the same report.
    sink.clear();
    c.link_in[1][1] = static_cast<int16_t>(x);
    c.link_in[2][0] = -1;
    c.link_in[2][1] = -1;
    solve();
    expect_single_warning(std::string(MSG_PROBLEM_AT) + "OR1");
}

TEST_F(Solver, FailedRunKeepsPartialResults) {
    const int x = layout.add(KIND_X, 1);
    const int not1 = layout.add(KIND_NOT);
    const int and1 = layout.add(KIND_AND);
    const int out1 = layout.add(KIND_OUT);
    wire(c, x, not1, 0);
    wire(c, not1, and1, 0);
    wire(c, and1, out1, 0);
    c.elem_value[out1] = 1;
    c.expr[out1] = "stale";
    solve();
    expect_single_warning(std::string(MSG_PROBLEM_AT) + "AND1");
    EXPECT_EQ(c.expr[not1], "X'");
    EXPECT_EQ(c.elem_value[not1], 0);
    EXPECT_EQ(c.expr[and1], "");
    EXPECT_EQ(c.expr[out1], "");
    EXPECT_EQ(c.elem_value[out1], 1);  // the old value stays
}

TEST_F(Solver, NotCombinationalWhileIndependentPartsAreEvaluated) {
    struct Case {
        const char* name;
        std::function<int(CIRCUIT_DATA&, Layout&)> build;  // returns the element that must stay ""
    };
    const Case cases[] = {
        {"output fed by a gate with nothing wired into it",
         [](CIRCUIT_DATA& c, Layout& l) {
             const int and1 = l.add(KIND_AND);
             const int out1 = l.add(KIND_OUT);
             wire(c, and1, out1, 0);
             return out1;
         }},
        {"NOT fed by its own output",
         [](CIRCUIT_DATA& c, Layout& l) {
             const int not1 = l.add(KIND_NOT);
             wire(c, not1, not1, 0);
             return not1;
         }},
        {"two gates feeding each other",
         [](CIRCUIT_DATA& c, Layout& l) {
             const int x = l.add(KIND_X);
             const int and1 = l.add(KIND_AND);
             const int or1 = l.add(KIND_OR);
             wire(c, x, and1, 0);
             wire(c, or1, and1, 1);
             wire(c, and1, or1, 0);
             wire(c, x, or1, 1);
             return or1;
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c = CIRCUIT_DATA{};
        sink.clear();
        Layout l{c};
        // An independent part, wired in the slots after the loop.
        const int stuck = k.build(c, l);
        const int z = l.add(KIND_Z, 1);
        const int inverter = l.add(KIND_NOT);
        const int out2 = l.add(KIND_OUT);
        wire(c, inverter, out2, 0);
        wire(c, z, inverter, 0);
        solve();
        expect_single_warning(MSG_NOT_COMBINATIONAL);
        EXPECT_EQ(c.expr[stuck], "");
        EXPECT_EQ(c.expr[out2], "Z'");
        EXPECT_EQ(c.elem_value[out2], 0);
    }
}

TEST_F(Solver, NothingToDoCompletesSilently) {
    // Empty circuit.
    solve();
    expect_no_message();

    // Variables only: the seed writes their names and leaves their values.
    const int w = layout.add(KIND_W, 1);
    const int y = layout.add(KIND_Y, 0);
    c.expr[w] = "";
    solve();
    expect_no_message();
    EXPECT_EQ(c.expr[w], "W");
    EXPECT_EQ(c.expr[y], "Y");
    EXPECT_EQ(c.elem_value[w], 1);

    // A gate placed but never wired, beside a complete part: no message, its
    // stale expression cleared, its value untouched.
    const int nand1 = layout.add(KIND_NAND);
    const int out1 = layout.add(KIND_OUT);
    c.expr[nand1] = "stale";
    c.elem_value[nand1] = 1;
    wire(c, w, out1, 0);
    // A deleted element keeps its stale expression: free slots are not touched.
    const int gone = layout.add(KIND_OR);
    c.elem_used[gone] = false;
    c.expr[gone] = "X+Y";
    solve();
    expect_no_message();
    EXPECT_EQ(c.expr[nand1], "");
    EXPECT_EQ(c.elem_value[nand1], 1);
    EXPECT_EQ(c.expr[out1], "W");
    EXPECT_EQ(c.elem_value[out1], 1);
    EXPECT_EQ(c.expr[gone], "X+Y");
}

// A gate that takes one source on both inputs doubles its expression. XOR
// lengths from X: 7, 39, 167, 679, 2727, 10919, 43687, then 174759.
TEST_F(Solver, DoublingRowOfGatesStopsAtTheCap) {
    int prev = layout.add(KIND_X);
    std::vector<int> xors;
    for (int k = 0; k < 40; ++k) {
        const int g = layout.add(KIND_XOR);
        wire(c, prev, g, 0);
        wire(c, prev, g, 1);
        xors.push_back(g);
        prev = g;
    }
    const int out1 = layout.add(KIND_OUT);
    wire(c, prev, out1, 0);
    solve();
    expect_single_warning(too_long("XOR8"));
    EXPECT_EQ(c.expr[xors[6]].size(), 43687u);
    for (std::size_t k = 7; k < xors.size(); ++k) EXPECT_EQ(c.expr[xors[k]], "");
    EXPECT_EQ(c.expr[out1], "");

    // Values need no expressions: the values-only solve finishes.
    sink.clear();
    c.elem_value[out1] = 1;
    failed = solve_values(c, sink) == SolveStatus::stopped;
    expect_no_message();
    EXPECT_EQ(c.elem_value[out1], 0);  // XOR of a signal with itself
}

// Builds a row of ANDs whose last expression is exactly length characters
// long, from XX (2) or X+X (3) by AND(a, a) (2L + 4) and AND(a, X) (L + 3).
int chain_to_length(CIRCUIT_DATA& c, Layout& layout, std::size_t length) {
    std::vector<bool> doubling;
    std::size_t t = length;
    while (t > 3) {
        if (t % 2 == 0 && t >= 8) {
            doubling.push_back(true);
            t = (t - 4) / 2;
        } else {
            doubling.push_back(false);
            t -= 3;
        }
    }
    const int x = layout.add(KIND_X);
    int prev = layout.add(t == 2 ? KIND_AND : KIND_OR);
    wire(c, x, prev, 0);
    wire(c, x, prev, 1);
    for (auto it = doubling.rbegin(); it != doubling.rend(); ++it) {
        const int g = layout.add(KIND_AND);
        wire(c, prev, g, 0);
        wire(c, *it ? prev : x, g, 1);
        prev = g;
    }
    return prev;
}

TEST_F(Solver, CapAllowsExactlyTheMaximumLength) {
    const int last = chain_to_length(c, layout, MAX_EXPRESSION_LENGTH);
    const int out1 = layout.add(KIND_OUT);
    wire(c, last, out1, 0);
    solve();
    expect_no_message();
    EXPECT_EQ(c.expr[last].size(), MAX_EXPRESSION_LENGTH);
    EXPECT_EQ(c.expr[out1].size(), MAX_EXPRESSION_LENGTH);

    c = CIRCUIT_DATA{};
    layout = Layout{c};
    const int over = chain_to_length(c, layout, MAX_EXPRESSION_LENGTH + 1);
    solve();
    expect_single_warning(too_long("AND" + std::to_string(c.elem_number[over])));
    EXPECT_EQ(c.expr[over], "");
}

// Records the editor cannot make and a load refuses; the solver must still
// end, within its sweep bound, without touching memory outside the record.
TEST_F(Solver, HostileRecordsTerminate) {
    struct Case {
        const char* name;
        std::function<void(CIRCUIT_DATA&)> damage;
        std::string last_message;  // empty: only termination matters
    };
    const Case cases[] = {
        // Every sweep "evaluates" it to an empty text, so it never counts as
        // done: only the bound ends the run.
        {"gate in use without a kind", [](CIRCUIT_DATA& c) { c.kind[0] = KIND_NONE; }, MSG_NOT_COMBINATIONAL},
        {"gate with an unknown kind", [](CIRCUIT_DATA& c) { c.kind[0] = kind_from_code(99); }, MSG_NOT_COMBINATIONAL},
        {"link gate is a free slot", [](CIRCUIT_DATA& c) { c.link_gate[0] = 50; }, {}},
        {"link gate is a free slot with a variable kind",
         [](CIRCUIT_DATA& c) {
             c.link_gate[0] = 50;
             c.kind[50] = KIND_Z;
         },
         {}},
        {"link gate past the arrays", [](CIRCUIT_DATA& c) { c.link_gate[0] = 5000; }, {}},
        {"link gate is a variable", [](CIRCUIT_DATA& c) { c.link_gate[1] = 1; }, {}},
        {"source past the arrays", [](CIRCUIT_DATA& c) { c.link_in[0][0] = 32767; }, MSG_NOT_COMBINATIONAL},
        {"source far below -1", [](CIRCUIT_DATA& c) { c.link_in[0][1] = -32768; },
         std::string(MSG_PROBLEM_AT) + "AND1"},
        {"source is a free slot", [](CIRCUIT_DATA& c) { c.link_in[0][0] = 70; }, MSG_NOT_COMBINATIONAL},
        {"every link slot names the same gate",
         [](CIRCUIT_DATA& c) {
             for (int s = 0; s < SLOT_COUNT; ++s) {
                 c.link_used[s] = true;
                 c.link_gate[s] = 0;
                 c.link_in[s][0] = 1;
                 c.link_in[s][1] = 2;
             }
         },
         {}},
    };
    for (const auto& k : cases) {
        for (const bool values_only : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (values_only ? ", values only" : ""));
            c = typical_circuit();
            k.damage(c);
            sink.clear();
            if (values_only) {
                failed = solve_values(c, sink) == SolveStatus::stopped;
            } else {
                solve();
            }
            if (!k.last_message.empty() && !values_only) {
                EXPECT_TRUE(failed);
                ASSERT_FALSE(sink.messages.empty());
                EXPECT_EQ(sink.messages.back().text, k.last_message);
            }
        }
    }
}

// The values-only solve must agree with the full one: same values, same
// outcome, same messages, for every assignment of the variables.
TEST(SolveValues, AgreesWithSolveCircuit) {
    struct Case {
        const char* name;
        std::function<CIRCUIT_DATA()> build;
    };
    const Case cases[] = {
        {"typical", typical_circuit},
        {"worst case", worst_case_circuit},
        {"reversed chain", [] { return reversed_not_chain(100); }},
        {"unwired input",
         [] {
             CIRCUIT_DATA c = typical_circuit();
             c.link_in[0][1] = -1;
             return c;
         }},
        {"feedback loop",
         [] {
             CIRCUIT_DATA c = typical_circuit();
             c.link_in[0][1] = 0;  // AND1 fed by itself
             return c;
         }},
        {"every gate kind",
         [] {
             CIRCUIT_DATA c;
             Layout l{c};
             const int vars[] = {l.add(KIND_W), l.add(KIND_X), l.add(KIND_Y), l.add(KIND_Z)};
             int prev = vars[3];
             for (ElementKind kind : {KIND_NOT, KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR}) {
                 const int g = l.add(kind);
                 wire(c, prev, g, 0);
                 if (kind != KIND_NOT) wire(c, vars[kind_code(kind) % 4], g, 1);
                 const int out = l.add(KIND_OUT);
                 wire(c, g, out, 0);
                 prev = g;
             }
             return c;
         }},
    };
    for (const auto& k : cases) {
        for (int bits = 0; bits < 16; ++bits) {
            SCOPED_TRACE(std::string(k.name) + ", WXYZ = " + std::to_string(bits));
            CIRCUIT_DATA full = k.build();
            set_variable_value(full, KIND_W, static_cast<int16_t>((bits >> 3) & 1));
            set_variable_value(full, KIND_X, static_cast<int16_t>((bits >> 2) & 1));
            set_variable_value(full, KIND_Y, static_cast<int16_t>((bits >> 1) & 1));
            set_variable_value(full, KIND_Z, static_cast<int16_t>(bits & 1));
            CIRCUIT_DATA values = full;
            values.expr[0] = "kept";

            const SolvedBothWays solved = solve_both_ways(full, values);
            EXPECT_EQ(values_solve_disagreement(solved), "");
            EXPECT_EQ(solved.values.expr[0], "kept");
        }
    }
}

}  // namespace
}  // namespace logikon
