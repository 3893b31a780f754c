/*
 * Checks simulate_timing, which switches a circuit from one truth-table row to another and records
 * its signals step by step. Step 0 holds the settled state of the old row, the variables take the
 * new row at step 1, and an element at step t works from its sources at t minus its delay; a run
 * ends at the last step where something changes. Small circuits are compared with waveforms
 * written out by hand, refused ones with the solver's message, and random ones with a recursive
 * reference and with solve_values.
 */
#include "circuit/timing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "circuit/gate.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {
namespace timing_cases {

// The waveforms of a run by name, variables and elements together.
std::map<std::string, std::vector<int>> waveforms(const TimingRun& run) {
    std::map<std::string, std::vector<int>> out;
    for (const TimingSignal& s : run.variables) out[s.name] = s.values;
    for (const TimingSignal& s : run.elements) out[s.name] = s.values;
    return out;
}

// X into NOT1, X and NOT1 into AND1, AND1 into OUT1: X·X', a pulse when X rises.
CIRCUIT_DATA pulse_circuit() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    // The NOT answers a step after X, so for one step the AND still sees both inputs at 1. When X
    // falls, the AND loses its X input first and stays 0.
    const int n = s.gate(KIND_NOT, x);
    s.out_of(s.gate(KIND_AND, x, n));
    return s.c;
}

// X through three NOTs into OUT1.
CIRCUIT_DATA chain_circuit() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    // The innermost call is made first, so NOT1 is the one fed by X and NOT3 feeds the output; the
    // expected waveforms rely on that numbering.
    s.out_of(s.gate(KIND_NOT, s.gate(KIND_NOT, s.gate(KIND_NOT, x))));
    return s.c;
}

// The pulse of X·X' and X delayed by four NOTs, into OR1 and OUT1: when X
// rises the output rises, falls and rises again.
CIRCUIT_DATA dynamic_circuit() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int pulse = s.gate(KIND_AND, x, s.gate(KIND_NOT, x));
    int late = x;
    // An even number of NOTs, so this path carries X itself, only later. X rises at step 1, AND1
    // is high at step 2 alone and the fourth NOT rises at step 5; OR1 follows a step behind, with
    // 1 at step 3, 0 at 4 and 5, and 1 at 6.
    for (int i = 0; i < 4; ++i) late = s.gate(KIND_NOT, late);
    s.out_of(s.gate(KIND_OR, pulse, late));
    return s.c;
}

GateDelays delays_with(ElementKind kind, int delay) {
    // The other kinds keep their default delay, which the expected waveforms show to be one step
    // for NOT, AND and OR and none for an output.
    GateDelays d;
    d.by_kind[static_cast<std::size_t>(kind_code(kind))] = delay;
    return d;
}

TEST(Timing, SmallCircuitsGiveTheWaveformsWorkedOutByHand) {
    // With one variable, the rows from and to are simply X's value before and after. Each waveform
    // holds steps + 1 values, and expected may leave signals out.
    struct Case {
        const char* what;
        CIRCUIT_DATA circuit;
        int from;
        int to;
        GateDelays delays;
        int steps;
        std::map<std::string, std::vector<int>> expected;
        std::vector<std::pair<std::string, GlitchKind>> glitches;
    };
    // For the NOT of delay 3: X rises at step 1, NOT1 falls at 1 + 3 = 4, and AND1, one step
    // behind, is high from 2 to 4 and drops at 5, so steps is 5. In the slow chain the changes
    // come at 1, 3, 5 and 7.
    const Case cases[] = {
        {"X rises: a one-step pulse",
         pulse_circuit(),
         0,
         1,
         GateDelays{},
         3,
         {{"X", {0, 1, 1, 1}}, {"NOT1", {1, 1, 0, 0}}, {"AND1", {0, 0, 1, 0}}, {"OUT1", {0, 0, 1, 0}}},
         {{"OUT1", GlitchKind::static_glitch}}},
        {"X falls: no pulse",
         pulse_circuit(),
         1,
         0,
         GateDelays{},
         2,
         {{"X", {1, 0, 0}}, {"NOT1", {0, 0, 1}}, {"AND1", {0, 0, 0}}, {"OUT1", {0, 0, 0}}},
         {}},
        {"a slow NOT widens the pulse",
         pulse_circuit(),
         0,
         1,
         delays_with(KIND_NOT, 3),
         5,
         {{"X", {0, 1, 1, 1, 1, 1}},
          {"NOT1", {1, 1, 1, 1, 0, 0}},
          {"AND1", {0, 0, 1, 1, 1, 0}},
          {"OUT1", {0, 0, 1, 1, 1, 0}}},
         {{"OUT1", GlitchKind::static_glitch}}},
        {"a NOT of no delay leaves no pulse",
         pulse_circuit(),
         0,
         1,
         delays_with(KIND_NOT, 0),
         1,
         {{"X", {0, 1}}, {"NOT1", {1, 0}}, {"AND1", {0, 0}}, {"OUT1", {0, 0}}},
         {}},
        {"a chain",
         chain_circuit(),
         0,
         1,
         GateDelays{},
         4,
         {{"X", {0, 1, 1, 1, 1}},
          {"NOT1", {1, 1, 0, 0, 0}},
          {"NOT2", {0, 0, 0, 1, 1}},
          {"NOT3", {1, 1, 1, 1, 0}},
          {"OUT1", {1, 1, 1, 1, 0}}},
         {}},
        {"a chain of slow NOTs",
         chain_circuit(),
         1,
         0,
         delays_with(KIND_NOT, 2),
         7,
         {{"X", {1, 0, 0, 0, 0, 0, 0, 0}},
          {"NOT1", {0, 0, 0, 1, 1, 1, 1, 1}},
          {"NOT2", {1, 1, 1, 1, 1, 0, 0, 0}},
          {"NOT3", {0, 0, 0, 0, 0, 0, 0, 1}},
          {"OUT1", {0, 0, 0, 0, 0, 0, 0, 1}}},
         {}},
        {"rise, fall and rise again",
         dynamic_circuit(),
         0,
         1,
         GateDelays{},
         6,
         {{"AND1", {0, 0, 1, 0, 0, 0, 0}}, {"OR1", {0, 0, 0, 1, 0, 0, 1}}, {"OUT1", {0, 0, 0, 1, 0, 0, 1}}},
         {{"OUT1", GlitchKind::dynamic_glitch}}},
        {"nothing changes",
         pulse_circuit(),
         1,
         1,
         GateDelays{},
         0,
         {{"X", {1}}, {"NOT1", {0}}, {"AND1", {0}}, {"OUT1", {0}}},
         {}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        TimingRun run;
        ASSERT_TRUE(simulate_timing(c.circuit, c.from, c.to, c.delays, sink, run)) << c.what;
        EXPECT_TRUE(sink.messages.empty()) << c.what;
        EXPECT_EQ(run.steps, c.steps) << c.what;
        const auto got = waveforms(run);
        for (const auto& [name, values] : c.expected) {
            ASSERT_TRUE(got.count(name)) << c.what << " " << name;
            EXPECT_EQ(got.at(name), values) << c.what << " " << name;
        }
        std::vector<std::pair<std::string, GlitchKind>> glitches;
        // In the first case AND1 pulses just as OUT1 does, yet only OUT1 is expected here: a pulse
        // on an inner gate is not listed.
        for (const TimingGlitch& g : run.glitches) glitches.emplace_back(g.name, g.kind);
        EXPECT_EQ(glitches, c.glitches) << c.what;
    }
}

TEST(Timing, TheSignalsFollowTheResultBoxAndLeaveOutWhatTheSolverDoesNotWorkOut) {
    CircuitSketch s;
    const int y = s.add(KIND_Y);
    const int x = s.add(KIND_X);
    s.add(KIND_NOT);  // NOT1, wired to nothing
    // A second X element, the only X that OR1 sees. Both share one entry in run.variables, which
    // is why its size is 2 and not 3.
    const int x_twin = s.add(KIND_X);
    const int a = s.gate(KIND_OR, y, x_twin);
    s.out_of(a);
    s.out_of(x);
    RecordingSink sink;
    TimingRun run;
    // Over X Y, row 1 is X=0 Y=1 and row 2 X=1 Y=0.
    ASSERT_TRUE(simulate_timing(s.c, 1, 2, GateDelays{}, sink, run));
    std::vector<std::string> names;
    for (const TimingSignal& sig : run.elements) names.push_back(sig.name);
    EXPECT_EQ(names, (std::vector<std::string>{"OR1", "OUT1", "OUT2"}));
    ASSERT_EQ(run.variables.size(), 2u);
    EXPECT_EQ(run.variables[0].name, "X");
    // Only the variables and OUT2, which passes X on at once, change.
    EXPECT_EQ(run.steps, 1);
    EXPECT_EQ(run.variables[0].values, (std::vector<int>{0, 1}));
    EXPECT_EQ(run.variables[1].values, (std::vector<int>{1, 0}));
    // Both X elements change: OUT2 follows one of them, OR1 the other.
    EXPECT_EQ(waveforms(run).at("OUT2"), (std::vector<int>{0, 1}));
    // OR1 starts at 1 through Y. After the switch Y is 0, so OR1 stays 1 only if the second X
    // element switched too; otherwise it would fall at step 2.
    EXPECT_EQ(waveforms(run).at("OR1"), (std::vector<int>{1, 1}));
    EXPECT_TRUE(run.glitches.empty());
}

TEST(Timing, ACircuitTheSolverRefusesGetsTheSolversMessage) {
    CircuitSketch loop;
    const int x = loop.add(KIND_X);
    const int a = loop.add(KIND_AND);
    wire(loop.c, x, a, 0);
    wire(loop.c, a, a, 1);
    loop.out_of(a);
    CircuitSketch open;
    const int y = open.add(KIND_Y);
    const int b = open.add(KIND_AND);
    wire(open.c, y, b, 0);
    open.out_of(b);
    for (const auto& [circuit, message] : {std::pair{loop.c, std::string(MSG_NOT_COMBINATIONAL)},
                                           std::pair{open.c, std::string("ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1")}}) {
        RecordingSink sink;
        TimingRun run;
        // A value left from before: a refused run must reset it, not just return false.
        run.steps = 7;
        EXPECT_FALSE(simulate_timing(circuit, 0, 1, GateDelays{}, sink, run));
        EXPECT_EQ(sink.texts(), std::vector<std::string>{message});
        EXPECT_EQ(run.steps, 0);
        EXPECT_TRUE(run.elements.empty());
    }
}

// ---------------------------------------------------------------- random circuits
// The reference works out each signal at each step straight from the rule,
// by recursion over the sources, with no order of its own.

struct Reference {
    // Held by reference, so the circuit and the delays must outlive the Reference. The memo fits
    // one circuit, one pair of rows and one set of delays, so each round makes a new one.
    const CIRCUIT_DATA& c;
    const GateDelays& delays;
    std::map<ElementKind, int> from;  // variable kind -> value
    std::map<ElementKind, int> to;
    std::map<std::pair<int, int>, int> memo;
    MessageLog log;

    std::array<int, 2> sources(int e) const {
        const int s = find_link_slot(c, e);
        return {c.link_in[s][0], c.link_in[s][1]};
    }
    // The settled value under the old row. The recursion ends at the variables, so the circuit
    // must have no loop. NOT and OUT have one input: their second source is not followed and 0 is
    // passed for it.
    int steady(int e) {
        if (element_class(c.kind[e]) == CLASS_VARIABLE) return from.at(c.kind[e]);
        const auto src = sources(e);
        const int a = steady(src[0]);
        const int b = c.kind[e] == KIND_NOT || c.kind[e] == KIND_OUT ? 0 : steady(src[1]);
        return gate_value(c.kind[e], static_cast<int16_t>(a), static_cast<int16_t>(b), log);
    }
    int at(int e, int t) {
        // Up to step 0 the old row holds, and t - d may be negative. A NOT of delay 3 fed by X
        // reads X at step 0 when t is 3, the old value, and at step 1 when t is 4, the new one.
        if (t <= 0) return steady(e);
        if (element_class(c.kind[e]) == CLASS_VARIABLE) return to.at(c.kind[e]);
        const auto key = std::pair{e, t};
        if (const auto found = memo.find(key); found != memo.end()) return found->second;
        const int d = delays.of(c.kind[e]);
        const auto src = sources(e);
        const int a = at(src[0], t - d);
        const int b = c.kind[e] == KIND_NOT || c.kind[e] == KIND_OUT ? 0 : at(src[1], t - d);
        return memo[key] = gate_value(c.kind[e], static_cast<int16_t>(a), static_cast<int16_t>(b), log);
    }
};

TEST(Timing, RandomCircuitsAgreeWithTheReferenceAndEndOnTheSolversValues) {
    std::mt19937 rng(2626);
    const ElementKind var_kinds[] = {KIND_W, KIND_X, KIND_Y, KIND_Z};
    int glitching = 0;
    for (int round = 0; round < 60; ++round) {
        CircuitSketch s;
        std::vector<int> sources;
        const int var_count = 1 + static_cast<int>(rng() % 4);
        for (int v = 0; v < var_count; ++v) sources.push_back(s.add(var_kinds[v]));
        std::vector<int> elements;
        const int gates = 2 + static_cast<int>(rng() % 14);
        for (int g = 0; g < gates; ++g) {
            const ElementKind kind = kind_from_code(static_cast<int32_t>(rng() % 7));
            // Sources come only from elements already placed, and each input gets one, so there is
            // no loop and no gap and the solver must accept the circuit.
            const int a = sources[rng() % sources.size()];
            const int b = sources[rng() % sources.size()];
            const int e = kind == KIND_NOT ? s.gate(kind, a) : s.gate(kind, a, b);
            sources.push_back(e);
        }
        // At least one variable and two gates are in the list by now, so its last three entries
        // exist. Outputs may share a source.
        for (int o = 0; o < 3; ++o) s.out_of(sources[sources.size() - 1 - rng() % 3]);
        GateDelays delays;
        for (int& d : delays.by_kind) d = static_cast<int>(rng() % 4);
        const int rows = 1 << var_count;
        const int from = static_cast<int>(rng() % rows);
        const int to = static_cast<int>(rng() % rows);

        RecordingSink sink;
        TimingRun run;
        ASSERT_TRUE(simulate_timing(s.c, from, to, delays, sink, run)) << round;
        Reference ref{s.c, delays, {}, {}, {}, {}};
        // The variables were placed W, X, Y, Z, the first the most significant bit.
        for (int v = 0; v < var_count; ++v) {
            // With three variables and from = 5, binary 101, W is 1, X is 0 and Y is 1.
            ref.from[var_kinds[v]] = (from >> (var_count - 1 - v)) & 1;
            ref.to[var_kinds[v]] = (to >> (var_count - 1 - v)) & 1;
        }
        // Nothing changes after the sum of all delays and one step more.
        const int bound = 2 + 3 * gates;
        int last = 0;
        for (const TimingSignal& sig : run.elements) {
            for (int t = 1; t <= bound; ++t) {
                if (ref.at(sig.element, t) != ref.at(sig.element, t - 1)) last = std::max(last, t);
            }
        }
        // The loop above looks at gates and outputs only; the variables themselves change at step
        // 1 whenever the rows differ.
        if (from != to) last = std::max(last, 1);
        ASSERT_EQ(run.steps, last) << round;
        // A second check, apart from the reference: the last value of each signal must be what a
        // plain solve with the new row gives, whatever the delays were.
        CIRCUIT_DATA solved = s.c;
        for (const auto& [kind, value] : ref.to) set_variable_value(solved, kind, static_cast<int16_t>(value));
        ASSERT_EQ(solve_values(solved, sink), SolveStatus::solved);
        for (const TimingSignal& sig : run.elements) {
            ASSERT_EQ(sig.values.size(), static_cast<std::size_t>(run.steps) + 1);
            for (int t = 0; t <= run.steps; ++t) {
                ASSERT_EQ(sig.values[static_cast<std::size_t>(t)], ref.at(sig.element, t))
                    << round << " " << sig.name << " step " << t;
            }
            ASSERT_EQ(sig.values.back(), solved.elem_value[sig.element]) << round << " " << sig.name;
        }
        for (const TimingGlitch& g : run.glitches) {
            const std::vector<int> v = waveforms(run).at(g.name);
            // A glitch is static when the output ends on the value it began with, and dynamic when
            // it ends on the other one.
            ASSERT_EQ(g.kind == GlitchKind::static_glitch, v.front() == v.back());
        }
        glitching += !run.glitches.empty();
    }
    // The sample is worth its name: some runs glitch.
    EXPECT_GT(glitching, 5);
}

}  // namespace timing_cases
}  // namespace
}  // namespace logikon
