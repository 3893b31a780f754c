// Writes the starting corpus of kyk_fuzzer into the folder given: the empty,
// the typical and the largest circuit, the reversed NOT chain and a row of
// gates whose expressions outgrow the cap.
#include <cstdio>
#include <string>

#include "circuit/message_sink.h"
#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace {

using namespace logikon;

CIRCUIT_DATA doubling_row() {
    CIRCUIT_DATA c;
    int prev = place(c, KIND_X, 0, 0, 0);
    for (int k = 1; k <= 20; ++k) {
        const int g = place(c, KIND_XOR, k % 4, (k / 4) % 4, k / 16);
        wire(c, prev, g, 0);
        wire(c, prev, g, 1);
        prev = g;
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kyk_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    RecordingSink sink;
    bool ok = true;
    ok &= save_circuit(folder + "/empty.KYK", CIRCUIT_DATA{}, sink);
    ok &= save_circuit(folder + "/typical.KYK", typical_circuit(), sink);
    ok &= save_circuit(folder + "/worst_case.KYK", worst_case_circuit(), sink);
    ok &= save_circuit(folder + "/reversed_chain.KYK", reversed_not_chain(100), sink);
    ok &= save_circuit(folder + "/doubling_row.KYK", doubling_row(), sink);
    for (const auto& text : sink.texts()) std::fprintf(stderr, "%s\n", text.c_str());
    return ok ? 0 : 1;
}
