// An element's expression multiplied out into a sum of products, and its
// complement's, with the complements pushed down to the variables by De
// Morgan: XX is X and XX' vanishes; nothing else is simplified, so a redundant
// product stays. Grading counts the cost of a circuit's outputs on it; each
// kind's rule stands in its row of the kinds' table.
#pragma once

#include <bitset>
#include <span>

namespace logikon {

// A sum of products over W X Y Z as the set of its products: product p has
// the variables of bits 0 to 3 (W 8, X 4, Y 2, Z 1) plain and those of bits
// 4 to 7 complemented; no product holds a variable both ways.
using ProductSet = std::bitset<256>;

struct Expanded {
    ProductSet plain;
    ProductSet complement;
};

// Every product of a term of a with a term of b that holds no variable both ways.
ProductSet product_of(const ProductSet& a, const ProductSet& b);

// A variable of bit (W 8, X 4, Y 2, Z 1) on its own.
Expanded expanded_variable(unsigned bit);

// The rules the kinds' rows use, on their inputs in input order.
Expanded expanded_not(std::span<const Expanded> in);
Expanded expanded_and(std::span<const Expanded> in);
Expanded expanded_or(std::span<const Expanded> in);
Expanded expanded_xor(std::span<const Expanded> in);
Expanded expanded_xnor(std::span<const Expanded> in);
Expanded expanded_nand(std::span<const Expanded> in);
Expanded expanded_nor(std::span<const Expanded> in);
// An output: its input unchanged.
Expanded expanded_copy(std::span<const Expanded> in);

}  // namespace logikon
