/*
 * Tabulates minimal gate circuits by brute force, then answers lookups. A signal is a truth table
 * packed into one byte, so a gate is a single bitwise operation on earlier signals. The
 * constructor of Search seeds the input tables and starts the recursion, in which visit picks the
 * operands and consider adds one gate, records it and removes it again on the way back.
 * exact_circuit keeps one finished Search per input count.
 */
#include "synthesis/exact_search.h"

#include <array>

#include "circuit/circuit.h"

namespace logikon {

namespace {

constexpr int MAX_GATES = 4;
constexpr std::array<ElementKind, 6> BINARY_KINDS{KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR};

// Complementing also sets the bits above the 2^k rows, so the inverting kinds need mask: for k = 2
// (mask 15), NOT of 12 is 3.
uint8_t apply(ElementKind kind, uint8_t a, uint8_t b, uint8_t mask) {
    switch (kind) {
        case KIND_NOT:
            return static_cast<uint8_t>(~a & mask);
        case KIND_AND:
            return static_cast<uint8_t>(a & b);
        case KIND_OR:
            return static_cast<uint8_t>(a | b);
        case KIND_XOR:
            return static_cast<uint8_t>(a ^ b);
        case KIND_XNOR:
            return static_cast<uint8_t>(~(a ^ b) & mask);
        case KIND_NAND:
            return static_cast<uint8_t>(~(a & b) & mask);
        default:
            return static_cast<uint8_t>(~(a | b) & mask);
    }
}

// Depth-first over circuits in one canonical order: a gate that does not use
// the gate before it computes a larger table than that one, so that circuits
// differing only in the order of independent gates are visited once. No gate
// repeats a signal already there or computes a constant.
class Search {
public:
    explicit Search(int k) : k_(k), mask_(static_cast<uint8_t>((1u << (1u << k)) - 1)) {
        // For k = 2, input 0 is set in rows 2 and 3, table 12, and input 1 in rows 1 and 3, table
        // 10.
        for (int i = 0; i < k; ++i) {
            uint8_t t = 0;
            for (int r = 0; r < (1 << k); ++r) {
                if ((r >> (k - 1 - i)) & 1) t = static_cast<uint8_t>(t | (1u << r));
            }
            signals_[static_cast<std::size_t>(i)] = t;
            best_[t].cost = 0;
        }
        count_ = k;
        visit();
    }
    const ExactCircuit& best(uint8_t table) const { return best_[table]; }

private:
    void consider(ElementKind kind, int a, int b) {
        const uint8_t f = apply(kind, signals_[a], signals_[b], mask_);
        if (f == 0 || f == mask_) return;
        for (int t = 0; t < count_; ++t) {
            if (signals_[t] == f) return;
        }
        if (count_ > k_ && a != count_ - 1 && b != count_ - 1 && !(signals_[count_ - 1] < f)) return;
        gates_.push_back({kind, a, b});
        signals_[count_++] = f;
        const int cost = count_ - k_;
        if (best_[f].cost < 0 || best_[f].cost > cost) best_[f] = {cost, gates_};
        if (cost < MAX_GATES) visit();
        --count_;
        gates_.pop_back();
    }
    void visit() {
        for (int i = 0; i < count_; ++i) {
            consider(KIND_NOT, i, i);
            // Pairs with j < i suffice because the binary kinds are symmetric. consider restores
            // count_ before it returns, so both loop bounds stay valid across the recursion.
            for (int j = 0; j < i; ++j) {
                for (ElementKind kind : BINARY_KINDS) consider(kind, j, i);
            }
        }
    }

    int k_;
    uint8_t mask_;
    std::array<uint8_t, 3 + MAX_GATES> signals_{};
    int count_ = 0;
    std::vector<ExactGate> gates_;
    std::array<ExactCircuit, 256> best_{};
};

}  // namespace

const ExactCircuit& exact_circuit(int k, uint8_t table) {
    static const Search one(1);
    static const Search two(2);
    static const Search three(3);
    const Search& s = k == 1 ? one : k == 2 ? two : three;
    return s.best(table);
}

}  // namespace logikon
