// Writes the circuit files that the web edition's tests load into the
// engine in node and in the browser, each checked there against what
// logikon-cli reads from the same file:
//   web_fixtures FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "files/kyk_file.h"
#include "support/circuit_builder.h"

namespace {

using namespace logikon;

// A gate wired to itself through a second one: the solver stops.
CIRCUIT_DATA loop_circuit() {
    CIRCUIT_DATA c;
    reset_circuit(c);
    const int x = place(c, KIND_X, 0, 0, 0);
    const int a = place(c, KIND_AND, 1, 0, 0);
    const int b = place(c, KIND_OR, 2, 0, 0);
    const int out = place(c, KIND_OUT, 3, 0, 0);
    wire(c, x, a, 0);
    wire(c, b, a, 1);
    wire(c, a, b, 0);
    wire(c, x, b, 1);
    wire(c, b, out, 0);
    return c;
}

// Every variable with a value and every kind of gate, into two outputs.
CIRCUIT_DATA every_kind_circuit() {
    CIRCUIT_DATA c;
    reset_circuit(c);
    const int w = place(c, KIND_W, 0, 0, 0, 1);
    const int x = place(c, KIND_X, 0, 1, 0, 0);
    const int y = place(c, KIND_Y, 0, 2, 0, 1);
    const int z = place(c, KIND_Z, 0, 3, 0, 1);
    const int n = place(c, KIND_NOT, 1, 0, 0);
    const int nand = place(c, KIND_NAND, 1, 1, 0);
    const int nor = place(c, KIND_NOR, 1, 2, 0);
    const int xnor = place(c, KIND_XNOR, 1, 3, 0);
    const int x1 = place(c, KIND_XOR, 2, 1, 0);
    const int o1 = place(c, KIND_OR, 2, 2, 0);
    const int out1 = place(c, KIND_OUT, 3, 1, 0);
    const int out2 = place(c, KIND_OUT, 3, 2, 0);
    wire(c, w, n, 0);
    wire(c, n, nand, 0);
    wire(c, x, nand, 1);
    wire(c, y, nor, 0);
    wire(c, z, nor, 1);
    wire(c, x, xnor, 0);
    wire(c, z, xnor, 1);
    wire(c, nand, x1, 0);
    wire(c, nor, x1, 1);
    wire(c, x1, o1, 0);
    wire(c, xnor, o1, 1);
    wire(c, x1, out1, 0);
    wire(c, o1, out2, 0);
    return c;
}

// An AND with one input left open.
CIRCUIT_DATA unwired_circuit() {
    CIRCUIT_DATA c;
    reset_circuit(c);
    const int x = place(c, KIND_X, 0, 0, 0);
    const int a = place(c, KIND_AND, 1, 0, 0);
    const int out = place(c, KIND_OUT, 2, 0, 0);
    wire(c, x, a, 0);
    wire(c, a, out, 0);
    return c;
}

// The typical circuit less the wire from Y: a picture that must not pass
// for the typical one.
CIRCUIT_DATA typical_less_a_wire() {
    CIRCUIT_DATA c;
    reset_circuit(c);
    const int gate = place(c, KIND_AND, 1, 1, 0);
    const int x = place(c, KIND_X, 0, 0, 0);
    place(c, KIND_Y, 0, 2, 0);
    const int out = place(c, KIND_OUT, 2, 1, 0);
    wire(c, x, gate, 0);
    wire(c, gate, out, 0);
    return c;
}

// The costliest drawing less the first input wired of its first link.
CIRCUIT_DATA worst_case_drawing_less_a_wire() {
    CIRCUIT_DATA c = worst_case_drawing_circuit();
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (c.link_used[s] && c.link_in[s][0] >= 0) {
            c.link_in[s][0] = -1;
            break;
        }
    }
    return c;
}

CIRCUIT_DATA empty_circuit() {
    CIRCUIT_DATA c;
    reset_circuit(c);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_fixtures FOLDER\n");
        return 2;
    }
    const struct {
        const char* name;
        CIRCUIT_DATA record;
    } fixtures[] = {
        {"typical.KYK", typical_circuit()},
        {"xor.KYK", two_input_circuit(KIND_XOR)},
        {"nor.KYK", two_input_circuit(KIND_NOR)},
        {"every_kind.KYK", every_kind_circuit()},
        {"worst_case.KYK", worst_case_circuit()},
        {"worst_case_drawing.KYK", worst_case_drawing_circuit()},
        {"not_chain.KYK", reversed_not_chain(40)},
        {"doubling.KYK", doubling_row(10, true)},
        {"loop.KYK", loop_circuit()},
        {"unwired.KYK", unwired_circuit()},
        {"typical_less_a_wire.KYK", typical_less_a_wire()},
        {"worst_case_drawing_less_a_wire.KYK", worst_case_drawing_less_a_wire()},
        {"empty.KYK", empty_circuit()},
    };
    for (const auto& f : fixtures) {
        const std::vector<uint8_t> bytes = encode_circuit(f.record);
        const std::string path = std::string(argv[1]) + "/" + f.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "web_fixtures: %s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
