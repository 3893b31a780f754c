// Random and mutated circuit images, from a fixed seed: whatever the reader
// accepts, both solvers finish on without a fault and agree on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/solve_agreement.h"

namespace logikon {
namespace {

using Bytes = std::vector<uint8_t>;

class ImageMutator {
public:
    explicit ImageMutator(uint32_t seed) : rng_(seed) {}

    Bytes random_image() {
        Bytes b(pick(0, KYK_FILE_SIZE + 40));
        for (auto& byte : b) byte = static_cast<uint8_t>(pick(0, 255));
        return b;
    }

    // A few field-sized overwrites with values that sit on the edges of what
    // the reader checks, sometimes a cut.
    Bytes mutate(Bytes b) {
        const int edits = static_cast<int>(pick(1, 6));
        for (int k = 0; k < edits; ++k) {
            const std::size_t at = pick(0, b.size() - 1);
            switch (pick(0, 5)) {
                case 0:
                    b[at] = static_cast<uint8_t>(pick(0, 255));
                    break;
                case 1:
                    put16(b, at, EDGE16[pick(0, std::size(EDGE16) - 1)]);
                    break;
                case 2:
                    put16(b, link_field(), EDGE16[pick(0, std::size(EDGE16) - 1)]);
                    break;
                case 3:
                    put16(b, link_field(), static_cast<uint16_t>(pick(0, 100)));
                    break;
                case 4:
                    put64(b, element_at() + 8 + 8 * pick(0, 1), std::bit_cast<uint64_t>(EDGE_DOUBLES[pick(0, 3)]));
                    break;
                default:
                    put16(b, element_at() + (pick(0, 1) ? 0 : 2), static_cast<uint16_t>(pick(0, 13) - 1));
                    break;
            }
        }
        if (pick(0, 9) == 0) b.resize(pick(0, b.size()));
        return b;
    }

private:
    static constexpr uint16_t EDGE16[] = {0x0000, 0xFFFF, 0xFFFE, 0x0064, 0x0065, 0x7FFF, 0x8000, 0x000B, 0x000C};
    static constexpr double EDGE_DOUBLES[] = {std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::infinity(), -1e308, 0.0};

    std::size_t pick(std::size_t lo, std::size_t hi) {
        return std::uniform_int_distribution<std::size_t>(lo, hi)(rng_);
    }
    std::size_t element_at() { return KYK_ELEMENT_RECORD_SIZE * pick(0, SLOT_COUNT - 1); }
    std::size_t link_field() {
        return KYK_LINK_BLOCK_OFFSET + KYK_LINK_RECORD_SIZE * pick(0, SLOT_COUNT - 1) + 2 * pick(0, 3);
    }
    static void put16(Bytes& b, std::size_t at, uint16_t v) {
        for (int k = 0; k < 2 && at + k < b.size(); ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    static void put64(Bytes& b, std::size_t at, uint64_t v) {
        for (int k = 0; k < 8 && at + k < b.size(); ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
    }

    std::mt19937 rng_;
};

// X into XOR1 on both inputs, XOR1 into XOR2 on both, ...: expressions
// that outgrow the cap.
bool mentions_cap(const RecordingSink& sink) {
    for (const auto& t : sink.texts()) {
        if (t.rfind(MSG_EXPRESSION_TOO_LONG_PREFIX, 0) == 0) return true;
    }
    return false;
}

TEST(KykMutation, AcceptedImagesSolveAndAgree) {
    ImageMutator mutator(20240611);
    const std::vector<Bytes> seeds = {encode_circuit(typical_circuit()), encode_circuit(worst_case_circuit()),
                                      encode_circuit(reversed_not_chain(100)), encode_circuit(doubling_row(20, false)),
                                      encode_circuit(CIRCUIT_DATA{})};
    int accepted = 0;
    int mutated = 0;
    for (int round = 0; round < 4000; ++round) {
        const bool from_seed = round % 8 != 0;
        const Bytes image = from_seed ? mutator.mutate(seeds[round % seeds.size()]) : mutator.random_image();
        mutated += from_seed;
        CIRCUIT_DATA c;
        if (!decode_circuit(image, c)) continue;
        ++accepted;
        SCOPED_TRACE("round " + std::to_string(round));

        // What loads saves to an image that loads to the same record.
        CIRCUIT_DATA again;
        ASSERT_TRUE(decode_circuit(encode_circuit(c), again));
        ASSERT_EQ(encode_circuit(again), encode_circuit(c));

        const SolvedBothWays solved = solve_both_ways(c, c);
        // At most one message per run, and only the solver's own.
        ASSERT_LE(solved.full_sink.messages.size(), 1u);
        ASSERT_LE(solved.values_sink.messages.size(), 1u);
        EXPECT_EQ(solved.full_stopped, !solved.full_sink.messages.empty());
        if (!mentions_cap(solved.full_sink)) {
            ASSERT_EQ(values_solve_disagreement(solved), "");
        }
        for (int i = 0; i < SLOT_COUNT; ++i) {
            ASSERT_LE(solved.full.expr[i].size(), MAX_EXPRESSION_LENGTH);
        }
    }
    // The run means something only if plenty of images got to the solver.
    EXPECT_GT(accepted, mutated / 4);
}

}  // namespace
}  // namespace logikon
