// Any byte string as a circuit file: what the reader accepts must solve to
// an end, with and without expressions, and both solves must agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "files/kyk_file.h"
#include "support/recording_sink.h"

namespace {

using namespace logikon;

// Answers like RecordingSink but keeps only what the checks need.
class CountingSink : public MessageSink {
public:
    Answer show_message(const std::string& text, Icon, Buttons buttons, const std::string&) override {
        ++count;
        last = text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    int count = 0;
    std::string last;
};

bool is_cap_message(const std::string& text) {
    return text.rfind(MSG_EXPRESSION_TOO_LONG_PREFIX, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> image(data, data + size);
    CIRCUIT_DATA full;
    if (!decode_circuit(image, full)) return 0;
    CIRCUIT_DATA values = full;

    CountingSink full_sink;
    CountingSink values_sink;
    bool full_failed = false;
    bool values_failed = false;
    full_failed = solve_circuit(full, full_sink) == SolveStatus::stopped;
    values_failed = solve_values(values, values_sink) == SolveStatus::stopped;

    if (full_sink.count > 1 || values_sink.count > 1) __builtin_trap();
    if (full_failed != (full_sink.count == 1)) __builtin_trap();
    for (const auto& e : full.expr) {
        if (e.size() > MAX_EXPRESSION_LENGTH) __builtin_trap();
    }
    if (!is_cap_message(full_sink.last)) {
        if (values.elem_value != full.elem_value) __builtin_trap();
        if (values_failed != full_failed || values_sink.last != full_sink.last) __builtin_trap();
    }
    // What loads, saves to an image that loads to the same record.
    const std::vector<uint8_t> saved = encode_circuit(full);
    CIRCUIT_DATA again;
    if (!decode_circuit(saved, again) || encode_circuit(again) != saved) __builtin_trap();
    return 0;
}
