/*
 * Computes sums of products for gate outputs, keeping each function beside its complement so that
 * inverting is only a swap of the two sets. AND and OR combine their inputs' sets by union and
 * product_of, and XNOR, NAND and NOR swap the result of their opposite gate.
 */
#include "circuit/expansion.h"

namespace logikon {

namespace {

// A bit set in both halves is a variable held both ways: 0x44 is XX', refused; 0x24 is XY', kept.
bool consistent(unsigned p) {
    return ((p & 0x0F) & (p >> 4)) == 0;
}

}  // namespace

ProductSet product_of(const ProductSet& a, const ProductSet& b) {
    ProductSet result;
    for (unsigned i = 0; i < 256; ++i) {
        if (!a[i]) continue;
        for (unsigned j = 0; j < 256; ++j) {
            // OR merges equal factors, and the set merges equal products.
            if (b[j] && consistent(i | j)) result.set(i | j);
        }
    }
    return result;
}

Expanded expanded_variable(unsigned bit) {
    Expanded r;
    r.plain.set(bit);
    r.complement.set(bit << 4);
    return r;
}

Expanded expanded_not(std::span<const Expanded> in) {
    return {in[0].complement, in[0].plain};
}

Expanded expanded_and(std::span<const Expanded> in) {
    return {product_of(in[0].plain, in[1].plain), in[0].complement | in[1].complement};
}

Expanded expanded_or(std::span<const Expanded> in) {
    return {in[0].plain | in[1].plain, product_of(in[0].complement, in[1].complement)};
}

Expanded expanded_xor(std::span<const Expanded> in) {
    const Expanded& a = in[0];
    const Expanded& b = in[1];
    return {product_of(a.plain, b.complement) | product_of(a.complement, b.plain),
            product_of(a.plain, b.plain) | product_of(a.complement, b.complement)};
}

Expanded expanded_xnor(std::span<const Expanded> in) {
    const Expanded x = expanded_xor(in);
    return {x.complement, x.plain};
}

Expanded expanded_nand(std::span<const Expanded> in) {
    const Expanded x = expanded_and(in);
    return {x.complement, x.plain};
}

Expanded expanded_nor(std::span<const Expanded> in) {
    const Expanded x = expanded_or(in);
    return {x.complement, x.plain};
}

Expanded expanded_copy(std::span<const Expanded> in) {
    return in[0];
}

}  // namespace logikon
