// Exact two-level minimisation of functions of up to four variables: prime
// implicants, essential primes, every optimal sum of products and product of
// sums, the canonical forms, and the worked Quine–McCluskey steps as data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/boolean_function.h"

namespace logikon {

// The rule every optimal cover meets, as the outputs state it.
inline constexpr const char* COST_RULE = "fewest terms, then fewest literals";

// A product of literals over the n variables of a function, in the row
// number's bit positions: position n-1 is the first variable (W before X
// before Y before Z), position 0 the last. A dashed position is free; the
// others hold the value in bits. In a product of sums the same cube stands
// for the sum that is 0 on exactly those rows.
struct Implicant {
    uint8_t bits = 0;  // 0 at every dashed position
    uint8_t dashes = 0;
    bool operator==(const Implicant&) const = default;
};

// The rows (a mask) a cube covers among the 2^n rows.
uint16_t implicant_rows(const Implicant& term, int n);
// The number of literals: the positions not dashed.
int implicant_literals(const Implicant& term, int n);
// "0-1": one character per variable, the first variable leftmost.
std::string implicant_pattern(const Implicant& term, int n);
// "X'Z", literals in the order W X Y Z; "1" for the cube of every row.
std::string product_text(const Implicant& term, uint8_t vars);
// The sum that is 0 on the cube's rows: "(Y+Z)" with parentheses when it has
// more than one literal, "X'" for one, "0" for the cube of every row.
std::string sum_text(const Implicant& term, uint8_t vars);

struct PrimeImplicant {
    Implicant term;
    uint16_t rows = 0;      // every row the cube covers (on-set and don't-cares)
    uint16_t minterms = 0;  // the rows of the form's own on-set it covers: its crosses in the chart
    int literals = 0;
    std::string text;     // "X'Z" in a sum of products, "(Y+Z)" in a product of sums
    std::string pattern;  // "0-1"
};

// ---------------------------------------------------------------- steps

// One term of the grouping table.
struct QmTerm {
    Implicant term;
    uint16_t rows = 0;
    int ones = 0;                  // 1s among the fixed positions: the group it stands in
    bool only_dont_cares = false;  // every row it covers is a don't-care
    bool ticked = false;           // merged into a term of the next column
};

// Two terms of one column that differ in one position, merged into a term
// of the next column.
struct QmMerge {
    int first = 0;   // index into this column's terms
    int second = 0;  // index into this column's terms
    int result = 0;  // index into the next column's terms
    int dash = 0;    // the variable freed, 0 for the function's first variable
};

// Column k of the grouping table: the terms with k dashes, by group (ones)
// and then by their rows, and the merges that make the next column.
struct QmColumn {
    std::vector<QmTerm> terms;
    std::vector<QmMerge> merges;
};

// One step of reducing the chart once the essential primes are taken.
struct ChartReduction {
    enum class Kind {
        PrimeCoversNothing,  // removed: the prime covers no minterm left (by is -1)
        RowDominance,        // removed: a prime; by: a prime that covers every minterm it covers, with fewer literals
        ColumnDominance,     // removed: a minterm; by: a minterm whose primes all cover the removed one too
        SecondaryEssential,  // removed: the prime taken into every cover; by: the minterm only it covers now
    };
    Kind kind = Kind::RowDominance;
    int removed = 0;  // a prime index or a minterm (row number), as kind says
    int by = 0;
};

// Petrick's method on the cyclic core left after the reductions.
struct PetrickSteps {
    std::vector<int> minterms;               // the minterms left, ascending
    std::vector<std::vector<int>> sums;      // for each: the primes that cover it; the product of these sums
    std::vector<std::vector<int>> products;  // its expansion after absorption: each a set of primes, ascending;
                                             // by number of primes, then literals, then the indices
    std::vector<int> minimal;                // the indices into products of the cheapest ones
};

struct QmSteps {
    std::vector<QmColumn> columns;    // the grouping table; the unticked terms are the primes
    std::vector<int> chart_minterms;  // the chart's columns: the form's on-set rows, ascending
    // The essential primes with the lowest minterm that only each covers.
    struct Essential {
        int prime = 0;
        int minterm = 0;
    };
    std::vector<Essential> essentials;
    std::vector<int> minterms_left;  // the chart's columns no essential prime covers
    std::vector<ChartReduction> reductions;
    bool cyclic = false;  // minterms were left after the reductions, so Petrick's method ran
    PetrickSteps petrick;
};

// ---------------------------------------------------------------- results

// One form (sum of products, or product of sums).
struct MinimalForm {
    int terms = 0;     // products (sums) in each optimal cover; 0 for the constant 0 (1)
    int literals = 0;  // literals in each optimal cover
    // The primes, ordered by the rows they cover (the lowest row first, ties
    // by the next). For the product of sums they are the primes of the
    // zeros and don't-cares, printed as sums.
    std::vector<PrimeImplicant> primes;
    std::vector<int> essential;  // indices into primes, ascending
    // Every optimal cover: indices into primes, ascending (the print order);
    // the covers in ascending order of those lists.
    std::vector<std::vector<int>> covers;
    std::vector<std::string> texts;  // each cover as the program prints it ("X'Z+YZ'", "(Y+Z)(X'+Z')")
    QmSteps steps;                   // filled only when asked for
};

struct Minimisation {
    BooleanFunction function;
    MinimalForm sop;  // over the on-set, with the don't-cares
    MinimalForm pos;  // over the zeros, with the same don't-cares
};

// Minimises both forms exactly under COST_RULE. with_steps also records the
// worked steps of each form (they agree with its primes and covers).
Minimisation minimise(const BooleanFunction& f, bool with_steps = false);

// A cover (indices into primes, in print order) as the program prints it:
// "X'Z+YZ'" for a sum of products, "(Y+Z)(X'+Z')" for a product of sums; the
// empty cover is "0" (the sum of no products) or "1".
std::string cover_text(const std::vector<PrimeImplicant>& primes, const std::vector<int>& cover, bool sop);

// Every cheapest choice of primes that meets each requirement, a set of
// prime indices (bit i stands for primes[i]) of which at least one must be
// chosen: the fewest primes, then the fewest literals. Each choice is its
// ascending indices, the choices in ascending order of those lists; no
// requirements give the one empty choice. A requirement must not be empty.
std::vector<std::vector<int>> cheapest_covers(const std::vector<uint64_t>& requirements,
                                              const std::vector<PrimeImplicant>& primes);

// "Σm(1,2,3,6) + d(4,5)"; "Σm()" when no row is 1; no d(...) without don't-cares.
std::string minterm_list(const BooleanFunction& f);
// "ΠM(0,7) + d(4,5)", the rows that are 0.
std::string maxterm_list(const BooleanFunction& f);
// Every minterm as a full product: "X'Y'Z+X'YZ'"; "0" when none.
std::string canonical_sop(const BooleanFunction& f);
// Every maxterm as a full sum: "(X+Y+Z)(X'+Y'+Z')"; "1" when none.
std::string canonical_pos(const BooleanFunction& f);

}  // namespace logikon
