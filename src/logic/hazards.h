// Static hazards of two-level forms: the pairs of neighbouring rows across
// which a sum of products can glitch to 0 (no product holds both rows) or a
// product of sums to 1, the hazard-free minimal forms that also hold every
// such pair, and the same check for any expression.
#pragma once

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "logic/boolean_function.h"
#include "logic/expression_parser.h"
#include "logic/minimise.h"

namespace logikon {

// Two rows of a truth table that differ in one variable: low has it 0, high 1.
struct HazardPair {
    int low = 0;
    int high = 0;
    auto operator<=>(const HazardPair&) const = default;
};

// Every pair of rows of rows (a mask over n variables) that differ in one
// variable, ordered by low, then high.
std::vector<HazardPair> adjacent_pairs(uint16_t rows, int n);

// The pairs of rows (over n variables) that no cube (a mask of the rows it
// holds) holds both of. With the on-set and the products of a sum of products
// these are its static-1 hazards; with the zeros and the rows where each sum
// of a product of sums is 0, its static-0 hazards.
std::vector<HazardPair> uncovered_pairs(uint16_t rows, const std::vector<uint16_t>& cubes, int n);

// The hazards of cover (an index into form.covers) of a form of f: static-1
// pairs of the on-set for a sum of products (sop), static-0 pairs of the
// zeros for a product of sums. Don't-cares take part in no pair.
std::vector<HazardPair> cover_hazards(const BooleanFunction& f, const MinimalForm& form, int cover, bool sop);

struct HazardAnalysis {
    std::vector<std::vector<HazardPair>> sop;  // per minimal sum of products: its static-1 pairs
    std::vector<std::vector<HazardPair>> pos;  // per minimal product of sums: its static-0 pairs
    // The cheapest forms (the minimal forms' cost rule) that cover every row
    // and every pair of neighbouring rows of the on-set (the zeros): every
    // one that meets it, in the minimal forms' order. Their primes are those
    // of the minimal form of the same kind, so the indices agree; essential
    // lists the primes in every one of them. No steps.
    MinimalForm hazard_free_sop;
    MinimalForm hazard_free_pos;
};

// The hazards of every minimal form of m, and the hazard-free minimal forms.
HazardAnalysis analyse_hazards(const Minimisation& m);

// The change a pair stands for over vars: the variable that changes and the
// values the others hold, in the order W X Y Z ("Z: 0→1 με X=0 Y=1").
struct HazardChange {
    char variable = 0;
    std::vector<std::pair<char, int>> held;
};
HazardChange hazard_change(const HazardPair& pair, uint8_t vars);

// The static hazards of an expression as it is written (each appearance of a
// variable a path of its own), for the rows of f: the pairs of neighbouring
// rows of f's on-set where the expression can fall to 0 while the one
// variable changes, and of f's zeros where it can rise to 1. parsed must be
// ok and use only f's variables. The pairs say nothing unless the expression
// is f, don't-cares aside.
struct ExpressionHazards {
    std::vector<HazardPair> static_one;
    std::vector<HazardPair> static_zero;
    bool hazard_free() const { return static_one.empty() && static_zero.empty(); }
};
ExpressionHazards expression_hazards(const ParsedExpression& parsed, const BooleanFunction& f);

}  // namespace logikon
