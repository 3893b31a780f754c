// The timing of a circuit through one change of its variables, in whole
// steps, each gate delaying its output by the delay of its kind.
//
// Before step 1 every signal has its steady value for the FROM row; from
// step 1 on the variables have their TO values. A gate of delay d has at
// step t the value of its function on its inputs at step t - d (transport
// delay: a pulse passes however short it is); an output passes its input
// with no delay. The run ends at the last step at which any signal changes,
// the variables included: step 1 when only the variables change, step 0
// when FROM equals TO.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/circuit.h"

namespace logikon {

class MessageSink;

inline constexpr int DEFAULT_GATE_DELAY = 1;
// The longest delay a gate kind may have, in steps.
inline constexpr int MAX_GATE_DELAY = 20;

// The delay of each gate kind, NOT to NOR, in steps (0 to MAX_GATE_DELAY).
struct GateDelays {
    std::array<int, 7> by_kind{DEFAULT_GATE_DELAY, DEFAULT_GATE_DELAY, DEFAULT_GATE_DELAY, DEFAULT_GATE_DELAY,
                               DEFAULT_GATE_DELAY, DEFAULT_GATE_DELAY, DEFAULT_GATE_DELAY};
    // The delay of a gate kind; 0 for an output (and any other kind).
    int of(ElementKind kind) const;
    bool operator==(const GateDelays&) const = default;
};

// How an output moved in a run: static, when FROM and TO give it the same
// value and it changes all the same; dynamic, when they give different values
// and it changes more than once.
enum class GlitchKind { static_glitch, dynamic_glitch };

struct TimingSignal {
    int element = -1;         // its slot; for a variable, the slot of its truth-table column
    std::string name;         // "X", "NOT1", "OUT1"
    std::vector<int> values;  // at steps 0 to the run's last, 0 or 1
    // The number of steps at which the value differs from the step before.
    int changes() const;
};

struct TimingGlitch {
    int element = -1;
    std::string name;
    GlitchKind kind = GlitchKind::static_glitch;
};

struct TimingRun {
    int from_row = 0;  // rows over the variables present, numbered as in the truth table
    int to_row = 0;
    int steps = 0;                        // the last step of the run
    std::vector<TimingSignal> variables;  // the variables present, W X Y Z order
    // Every gate and output the solver works out (those that head a link
    // slot), in the result box's order (by slot).
    std::vector<TimingSignal> elements;
    std::vector<TimingGlitch> glitches;  // the outputs that glitch, in the same order
};

// Runs the change from from_row to to_row (each 0 to 2^n - 1 over the n
// variables present). A circuit the solver refuses gets the solver's message
// through sink, and the result is false with run empty.
bool simulate_timing(const CIRCUIT_DATA& record, int from_row, int to_row, const GateDelays& delays, MessageSink& sink,
                     TimingRun& run);

}  // namespace logikon
