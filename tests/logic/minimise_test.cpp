/*
 * Tests the two-level minimiser against a second, brute-force solver that finds the primes and the
 * cheapest covers straight from the definitions. The sweeps run both solvers on the ones of a
 * function, and mostly on its zeros too, which serve the product of sums, and compare costs or
 * counts. The printed covers are also parsed back to see that they still give the function.
 * Four-variable functions are swept without don't-cares, random samples and smaller variable sets
 * add them, and fixed cases pin the exact texts and their order.
 */
#include "logic/minimise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "logic/expression_parser.h"

namespace logikon {
namespace {

// Under the sanitizers the exhaustive runs take every k-th function only,
// and the samples are smaller.
#if defined(__SANITIZE_ADDRESS__)
constexpr int EXHAUSTIVE_STRIDE = 97;
constexpr int SAMPLE_SIZE = 300;
constexpr int SMALL_STRIDE = 7;
#else
constexpr int EXHAUSTIVE_STRIDE = 1;
constexpr int SAMPLE_SIZE = 4000;
constexpr int SMALL_STRIDE = 1;
#endif

// ---------------------------------------------------------------- the oracle
// Written from the definitions, sharing nothing with the minimiser: a
// product is a choice per variable of 1, 0 or absent; an implicant is a
// product true on no row outside the on-set and the don't-cares; a prime is
// an implicant no other implicant strictly contains. A cover of least cost
// (terms, then literals) uses primes only (a non-prime product could lose a
// literal), so covers are enumerated over the primes, by size.

struct OracleProduct {
    uint16_t rows = 0;
    int literals = 0;
};

// The 3^n products are numbered in base 3, one digit per variable, 81 of them for n = 4. Code 5
// has the digits 2, 1, 0, 0, lowest first, which is W'X with rows 4 to 7 and two literals. Code 0
// has no literals and is the constant 1. With n = 0 that is the only product, true on the single
// row.
std::vector<OracleProduct> oracle_primes(uint16_t on, uint16_t dont_care, int n) {
    std::vector<OracleProduct> implicants;
    int count = 1;
    for (int i = 0; i < n; ++i) count *= 3;
    for (int code = 0; code < count; ++code) {
        // Digit v of code: 0 the variable is absent, 1 it appears plain, 2 primed.
        OracleProduct p;
        for (int row = 0; row < (1 << n); ++row) {
            bool true_here = true;
            int c = code;
            for (int v = 0; v < n; ++v, c /= 3) {
                const bool value = (row >> (n - 1 - v)) & 1;  // variable v, the first the most significant
                if ((c % 3 == 1 && !value) || (c % 3 == 2 && value)) true_here = false;
            }
            if (true_here) p.rows = static_cast<uint16_t>(p.rows | (1u << row));
        }
        // Stopping at c = 0 is enough, as the remaining digits are all 0 and add no literals.
        for (int c = code; c > 0; c /= 3) p.literals += c % 3 != 0;
        if ((p.rows & ~(on | dont_care)) == 0) implicants.push_back(p);
    }
    std::vector<OracleProduct> primes;
    for (const OracleProduct& a : implicants) {
        const bool contained = std::any_of(implicants.begin(), implicants.end(), [&](const OracleProduct& b) {
            // Two different products never have the same rows, so b.rows != a.rows rules out only
            // a itself.
            return b.rows != a.rows && (a.rows & b.rows) == a.rows;
        });
        if (!contained) primes.push_back(a);
    }
    return primes;
}

struct OracleResult {
    int terms = 0;
    int literals = 0;
    std::size_t covers = 0;  // the number of distinct covers of least cost
    std::size_t primes = 0;
};

// Every set of exactly k primes that covers the on-set, as sorted index lists.
void covers_of_size(const std::vector<OracleProduct>& primes, uint16_t on, std::size_t k,
                    std::vector<std::size_t>& chosen, std::set<std::vector<std::size_t>>& found) {
    uint16_t covered = 0;
    for (std::size_t i : chosen) covered = static_cast<uint16_t>(covered | primes[i].rows);
    // The on rows still uncovered. Don't-cares play no part here, so no prime is ever picked for
    // their sake.
    const uint16_t open = static_cast<uint16_t>(on & ~covered);
    if (open == 0) {
        // A complete cover with fewer than k primes is dropped, since the caller tries sizes
        // upwards and would have stopped there.
        if (chosen.size() == k) {
            std::vector<std::size_t> set = chosen;
            std::sort(set.begin(), set.end());
            // The same primes can be picked in different orders; sorting them and using a set
            // keeps one copy.
            found.insert(set);
        }
        return;
    }
    if (chosen.size() == k) return;
    // Some prime of the cover covers the lowest open row.
    const int row = std::countr_zero(open);
    for (std::size_t i = 0; i < primes.size(); ++i) {
        if (!((primes[i].rows >> row) & 1)) continue;
        chosen.push_back(i);
        covers_of_size(primes, on, k, chosen, found);
        // Undone before the next candidate, so chosen holds just the current path.
        chosen.pop_back();
    }
}

OracleResult oracle(uint16_t on, uint16_t dont_care, int n) {
    const std::vector<OracleProduct> primes = oracle_primes(on, dont_care, n);
    OracleResult r;
    r.primes = primes.size();
    // Sizes are tried from 0 up, so the first size with a cover is the least number of terms. The
    // loop ends because each on row lies in some prime. An empty on-set is covered at k = 0 by no
    // primes, giving 0 terms, 0 literals and one cover.
    for (std::size_t k = 0;; ++k) {
        std::set<std::vector<std::size_t>> found;
        std::vector<std::size_t> chosen;
        covers_of_size(primes, on, k, chosen, found);
        if (found.empty()) continue;
        r.terms = static_cast<int>(k);
        // Larger than any real cost: at most 16 terms of 4 literals make 64.
        r.literals = 1000;
        for (const auto& cover : found) {
            int literals = 0;
            for (std::size_t i : cover) literals += primes[i].literals;
            if (literals < r.literals) {
                r.literals = literals;
                // A cheaper cover restarts the count, and the next test then counts this cover as
                // the first.
                r.covers = 0;
            }
            if (literals == r.literals) ++r.covers;
        }
        return r;
    }
}

// Every listed cover, read back by the parser, is the function on every
// row that is not a don't-care.
void expect_covers_reproduce(const BooleanFunction& f, const MinimalForm& form) {
    for (const std::string& text : form.texts) {
        const ParsedExpression p = parse_expression(text, f.vars);
        ASSERT_TRUE(p.ok) << text;
        const uint16_t care = static_cast<uint16_t>(f.all_rows() & ~f.dont_care);
        ASSERT_EQ(p.function.on & care, f.on) << text;
    }
}

void expect_counts_match(const BooleanFunction& f) {
    const Minimisation m = minimise(f);
    const OracleResult sop = oracle(f.on, f.dont_care, f.var_count());
    // A product of sums comes from covering the zeros: each product of the zeros turns into one
    // sum with as many literals, so the same oracle gives its counts.
    const OracleResult pos = oracle(f.off(), f.dont_care, f.var_count());
    ASSERT_EQ(m.sop.covers.size(), sop.covers) << f.on << " dc " << f.dont_care;
    ASSERT_EQ(m.pos.covers.size(), pos.covers) << f.on << " dc " << f.dont_care;
    ASSERT_EQ(m.sop.primes.size(), sop.primes);
    ASSERT_EQ(m.pos.primes.size(), pos.primes);
}

// ---------------------------------------------------------------- exhaustive

TEST(Minimise, EveryFunctionOfFourVariablesHasTheTrueMinimumAndCoversThatReproduceIt) {
    std::size_t most_primes = 0;
    for (int on = 0; on < 65536; on += EXHAUSTIVE_STRIDE) {
        const BooleanFunction f{ALL_VARS, static_cast<uint16_t>(on), 0};
        const Minimisation m = minimise(f);
        const OracleResult sop = oracle(f.on, 0, 4);
        const OracleResult pos = oracle(f.off(), 0, 4);
        ASSERT_EQ(m.sop.terms, sop.terms) << on;
        ASSERT_EQ(m.sop.literals, sop.literals) << on;
        ASSERT_EQ(m.pos.terms, pos.terms) << on;
        ASSERT_EQ(m.pos.literals, pos.literals) << on;
        ASSERT_FALSE(m.sop.covers.empty());
        ASSERT_EQ(m.sop.texts.size(), m.sop.covers.size());
        expect_covers_reproduce(f, m.sop);
        expect_covers_reproduce(f, m.pos);
        most_primes = std::max(most_primes, m.sop.primes.size());
    }
    // The prime sets fit the minimiser's 64-bit sets with room to spare.
    EXPECT_LE(most_primes, 32u);
}

TEST(Minimise, TheNumberOfOptimalCoversIsTheOraclesOnASampleOfFunctions) {
    // The fixed seed makes each run test the same functions; the cast below keeps the low 16 bits,
    // one per row.
    std::mt19937 rng(1212);
    for (int i = 0; i < SAMPLE_SIZE; ++i) {
        expect_counts_match({ALL_VARS, static_cast<uint16_t>(rng()), 0});
    }
}

TEST(Minimise, DontCaresOnASampleGiveTheOraclesCostsAndCovers) {
    std::mt19937 rng(4545);
    for (int i = 0; i < SAMPLE_SIZE; ++i) {
        const auto a = static_cast<uint16_t>(rng());
        const auto b = static_cast<uint16_t>(rng());
        // About a quarter of the rows don't-cares.
        const BooleanFunction f{ALL_VARS, static_cast<uint16_t>(a & ~(a & b & static_cast<uint16_t>(rng()))),
                                static_cast<uint16_t>(a & b & static_cast<uint16_t>(rng()))};
        // The two masks of f use separate random draws, so a row could be in both; g takes the
        // don't-cares out of the on-set.
        const BooleanFunction g{ALL_VARS, static_cast<uint16_t>(f.on & ~f.dont_care), f.dont_care};
        expect_counts_match(g);
        const Minimisation m = minimise(g);
        const OracleResult sop = oracle(g.on, g.dont_care, 4);
        const OracleResult pos = oracle(g.off(), g.dont_care, 4);
        // Terms and literals are packed in one number, so 2 terms and 4 literals give 204; with
        // literals below 100 the two parts cannot mix.
        ASSERT_EQ(m.sop.terms * 100 + m.sop.literals, sop.terms * 100 + sop.literals);
        ASSERT_EQ(m.pos.terms * 100 + m.pos.literals, pos.terms * 100 + pos.literals);
        expect_covers_reproduce(g, m.sop);
        expect_covers_reproduce(g, m.pos);
    }
    // Fewer variables too, with and without don't-cares.
    for (uint8_t vars : {uint8_t{0}, VAR_Z, uint8_t{VAR_X | VAR_Z}, uint8_t{VAR_W | VAR_X | VAR_Y}}) {
        // Built only to ask for the mask of all rows: 1 with no variables, 255 with three.
        const BooleanFunction probe{vars, 0, 0};
        for (int on = 0; on <= probe.all_rows(); on += SMALL_STRIDE) {
            for (int dc = 0; dc <= probe.all_rows(); dc += 3) {
                // Clearing the don't-cares from on keeps the sets disjoint, so some functions come
                // up more than once.
                const BooleanFunction f{vars, static_cast<uint16_t>(on & ~dc), static_cast<uint16_t>(dc)};
                expect_counts_match(f);
                const Minimisation m = minimise(f);
                const OracleResult sop = oracle(f.on, f.dont_care, f.var_count());
                ASSERT_EQ(m.sop.terms, sop.terms);
                ASSERT_EQ(m.sop.literals, sop.literals);
                expect_covers_reproduce(f, m.sop);
                expect_covers_reproduce(f, m.pos);
            }
        }
    }
}

// ---------------------------------------------------------------- textbook cases

struct TextbookCase {
    const char* name;
    BooleanFunction f;
    // All cheapest covers, in the order minimise lists them. The primes and essential fields below
    // refer to the sum of products only.
    std::vector<std::string> sop;
    std::vector<std::string> pos;
    // A constant costs no literals, but its terms depend on the form: constant 1 is one empty
    // product as a sum of products and no sums as a product of sums, and constant 0 is the
    // reverse.
    int sop_terms, sop_literals, pos_terms, pos_literals;
    std::size_t primes;
    std::vector<std::string> essential;
};

const uint8_t VARS_XYZ = VAR_X | VAR_Y | VAR_Z;

// In the case whose minimum uses don't-cares, the ones are rows 1, 3, 7, 11 and 15, with
// don't-cares 0, 2 and 5. Only YZ covers 11 and 15, so it is essential; row 1 can then be met by
// W'X' or W'Z, equal in cost, which gives two covers. Z(W'+Y) has three literals against their
// four.
const TextbookCase TEXTBOOK[] = {
    {"don't-cares, six primes, none essential",
     {VARS_XYZ, 0b01001110, 0b00110000},
     {"X'Z+YZ'"},
     {"(Y+Z)(X'+Z')"},
     2,
     4,
     2,
     4,
     6,
     {}},
    {"cyclic core: two covers, no essential prime",
     {VARS_XYZ, 0b11100111, 0},
     {"X'Y'+YZ'+XZ", "X'Z'+Y'Z+XY"},
     {"(X+Y'+Z')(X'+Y+Z)"},
     3,
     6,
     2,
     6,
     6,
     {}},
    {"the minimum uses don't-cares; POS cheaper than SOP",
     {ALL_VARS, 0b1000100010001010, 0b0000000000100101},
     {"W'X'+YZ", "W'Z+YZ"},
     {"Z(W'+Y)"},
     2,
     4,
     2,
     3,
     3,
     {"YZ"}},
    {"four-variable parity: every minterm essential",
     {ALL_VARS, 0b0110100110010110, 0},
     {"W'X'Y'Z+W'X'YZ'+W'XY'Z'+W'XYZ+WX'Y'Z'+WX'YZ+WXY'Z+WXYZ'"},
     {"(W+X+Y+Z)(W+X+Y'+Z')(W+X'+Y+Z')(W+X'+Y'+Z)(W'+X+Y+Z')(W'+X+Y'+Z)(W'+X'+Y+Z)(W'+X'+Y'+Z')"},
     8,
     32,
     8,
     32,
     8,
     {"W'X'Y'Z", "W'X'YZ'", "W'XY'Z'", "W'XYZ", "WX'Y'Z'", "WX'YZ", "WXY'Z", "WXYZ'"}},
    {"constant 0", {VAR_X | VAR_Y, 0, 0}, {"0"}, {"0"}, 0, 0, 1, 0, 0, {}},
    {"constant 1", {VAR_X | VAR_Y, 0b1111, 0}, {"1"}, {"1"}, 1, 0, 0, 0, 1, {"1"}},
    {"only don't-cares", {VAR_X | VAR_Y, 0, 0b1111}, {"0"}, {"1"}, 0, 0, 0, 0, 1, {}},
    {"no variables, 1", {0, 1, 0}, {"1"}, {"1"}, 1, 0, 0, 0, 1, {"1"}},
    {"no variables, 0", {0, 0, 0}, {"0"}, {"0"}, 0, 0, 1, 0, 0, {}},
    {"one variable", {VAR_Y, 0b10, 0}, {"Y"}, {"Y"}, 1, 1, 1, 1, 1, {"Y"}},
    {"one variable, complemented", {VAR_W, 0b01, 0}, {"W'"}, {"W'"}, 1, 1, 1, 1, 1, {"W'"}},
    // Products by their lowest row: Y (rows 1, 3) before X (2, 3). A lone
    // sum has no parentheses.
    {"X+Y", {VAR_X | VAR_Y, 0b1110, 0}, {"Y+X"}, {"X+Y"}, 2, 2, 1, 2, 2, {"Y", "X"}},
};

TEST(Minimise, TextbookCases) {
    for (const TextbookCase& c : TEXTBOOK) {
        SCOPED_TRACE(c.name);
        const Minimisation m = minimise(c.f);
        EXPECT_EQ(m.sop.texts, c.sop);
        EXPECT_EQ(m.pos.texts, c.pos);
        EXPECT_EQ(m.sop.terms, c.sop_terms);
        EXPECT_EQ(m.sop.literals, c.sop_literals);
        EXPECT_EQ(m.pos.terms, c.pos_terms);
        EXPECT_EQ(m.pos.literals, c.pos_literals);
        EXPECT_EQ(m.sop.primes.size(), c.primes);
        std::vector<std::string> essential;
        for (int i : m.sop.essential) essential.push_back(m.sop.primes[static_cast<std::size_t>(i)].text);
        EXPECT_EQ(essential, c.essential);
    }
}

TEST(Minimise, AFunctionWithThirtyTwoOptimalCovers) {
    // Σm(1,2,3,4,5,6,8,9,10,12): 32 covers of six products, no prime essential.
    const BooleanFunction f{ALL_VARS, 0x177E, 0};
    // The mask 0x177E holds just the rows whose number has one or two 1s in binary.
    const Minimisation m = minimise(f);
    EXPECT_EQ(m.sop.covers.size(), 32u);
    EXPECT_EQ(m.sop.covers.size(), oracle(f.on, 0, 4).covers);
    EXPECT_EQ(m.sop.terms, 6);
    EXPECT_EQ(m.sop.literals, 18);
    EXPECT_TRUE(m.sop.essential.empty());
    // The first and last texts and the sort check pin the listing order, lowest prime indices
    // first.
    EXPECT_EQ(m.sop.texts.front(), "W'X'Z+W'Y'Z+X'Y'Z+W'YZ'+XY'Z'+WX'Z'");
    EXPECT_EQ(m.sop.texts.back(), "X'Y'Z+W'X'Y+W'XY'+W'XZ'+WX'Z'+WY'Z'");
    EXPECT_TRUE(std::is_sorted(m.sop.covers.begin(), m.sop.covers.end()));
    expect_covers_reproduce(f, m.sop);
}

TEST(Minimise, PrimesAndCanonicalFormsOfTheWorkedExample) {
    const BooleanFunction f{VARS_XYZ, 0b01001110, 0b00110000};
    const Minimisation m = minimise(f);
    std::vector<std::string> texts, patterns;
    for (const PrimeImplicant& p : m.sop.primes) {
        texts.push_back(p.text);
        patterns.push_back(p.pattern);
    }
    // By the rows they cover: X'Z (1,3), Y'Z (1,5), X'Y (2,3), YZ' (2,6), XY' (4,5), XZ' (4,6).
    EXPECT_EQ(texts, (std::vector<std::string>{"X'Z", "Y'Z", "X'Y", "YZ'", "XY'", "XZ'"}));
    EXPECT_EQ(patterns, (std::vector<std::string>{"0-1", "-01", "01-", "-10", "10-", "1-0"}));
    EXPECT_EQ(m.sop.primes[4].minterms, 0);  // XY' covers only don't-cares
    EXPECT_EQ(m.sop.primes[3].minterms, 0b01000100);
    EXPECT_EQ(m.pos.primes[0].text, "(Y+Z)");
    EXPECT_EQ(minterm_list(f), "Σm(1,2,3,6) + d(4,5)");
    EXPECT_EQ(maxterm_list(f), "ΠM(0,7) + d(4,5)");
    // The don't-cares 4 and 5 appear in neither canonical form: there are four products for the
    // ones and two sums for the zeros.
    EXPECT_EQ(canonical_sop(f), "X'Y'Z+X'YZ'+X'YZ+XYZ'");
    EXPECT_EQ(canonical_pos(f), "(X+Y+Z)(X'+Y'+Z')");
    EXPECT_EQ(minterm_list({VARS_XYZ, 0, 0}), "Σm()");
    EXPECT_EQ(canonical_sop({VARS_XYZ, 0, 0}), "0");
    EXPECT_EQ(canonical_pos({VARS_XYZ, 0xFF, 0}), "1");
    // With no variables there is one row, whose minterm has no letters and is written 1; its
    // maxterm is written 0.
    EXPECT_EQ(canonical_sop({0, 1, 0}), "1");
    EXPECT_EQ(canonical_pos({0, 0, 0}), "0");
}

}  // namespace
}  // namespace logikon
