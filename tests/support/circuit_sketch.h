// Builds a circuit element by element, each in the next free zone of the
// grid, for tests that care about the wiring and not the layout.
#pragma once

#include <cstdint>

#include "support/circuit_builder.h"

namespace logikon {

struct CircuitSketch {
    CIRCUIT_DATA c;
    int placed = 0;

    int add(ElementKind kind, int16_t value = 0) {
        const int cell = (placed / 5) % 16;
        const int zone = placed % 5;
        ++placed;
        return place(c, kind, cell % 4, cell / 4, zone, value);
    }
    int gate(ElementKind kind, int a, int b = -1) {
        const int g = add(kind);
        wire(c, a, g, 0);
        if (b >= 0) wire(c, b, g, 1);
        return g;
    }
    // An output fed straight from source.
    int out_of(int source) { return gate(KIND_OUT, source); }
};

// X into NOT1, NOT1 into OUT1, in the first three zones.
inline CIRCUIT_DATA x_not_out() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    s.out_of(s.gate(KIND_NOT, x));
    return s.c;
}

}  // namespace logikon
