// Writes the typical circuit (X and Y into AND1, AND1 into OUT1) to the
// file named, for the checks that run the real program on it.
#include <cstdio>

#include "files/kyk_file.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_typical_circuit OUT.KYK\n");
        return 2;
    }
    logikon::RecordingSink sink;
    return logikon::save_circuit(argv[1], logikon::typical_circuit(), sink) ? 0 : 1;
}
