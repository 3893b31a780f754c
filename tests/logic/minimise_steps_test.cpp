/*
 * Checks the working that minimise records on request: the Quine-McCluskey columns, the prime
 * chart with its reductions, and Petrick's method. A helper replays the steps of one form,
 * rebuilds its primes, essentials and covers from them, and compares these with what the form
 * lists. It runs on both forms of a sample of four-variable functions, the product of sums being
 * worked on the zeros. One three-variable function is then pinned step by step, and a last sweep
 * makes sure that the dominance reductions are met at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "logic/minimise.h"

namespace logikon {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the slower sanitizer build only every 211th on-set is tried, 311 in all, against 9363 with
// a stride of 7.
constexpr int STRIDE = 211;
#else
constexpr int STRIDE = 7;
#endif

using Ints = std::vector<int>;

uint16_t mask_of(const Ints& rows) {
    uint16_t m = 0;
    for (int r : rows) m = static_cast<uint16_t>(m | (1u << r));
    return m;
}

// The steps of one form agree with its result: the unticked terms are the
// primes, each merge joins two terms that differ in the one position it
// frees, the essential primes are the only cover of their minterm, and the
// essentials, the primes taken during the reductions and Petrick's cheapest
// products give exactly the listed covers.
void expect_steps_agree(const MinimalForm& form, uint16_t on, uint16_t care, int n) {
    // Here on holds the rows the form must cover, and care adds the don't-cares, the rows it may
    // cover. A failed ASSERT only leaves this helper, so the caller carries on.
    const QmSteps& s = form.steps;
    ASSERT_FALSE(s.columns.empty());
    uint16_t first_rows = 0;
    for (const QmTerm& t : s.columns[0].terms) first_rows = static_cast<uint16_t>(first_rows | t.rows);
    EXPECT_EQ(first_rows, care);
    std::multiset<uint16_t> unticked;
    for (std::size_t k = 0; k < s.columns.size(); ++k) {
        const QmColumn& column = s.columns[k];
        std::vector<bool> merged(column.terms.size(), false);
        for (const QmMerge& m : column.merges) {
            ASSERT_LT(k + 1, s.columns.size());
            const QmTerm& a = column.terms[static_cast<std::size_t>(m.first)];
            const QmTerm& b = column.terms[static_cast<std::size_t>(m.second)];
            const QmTerm& r = s.columns[k + 1].terms[static_cast<std::size_t>(m.result)];
            EXPECT_EQ(r.rows, a.rows | b.rows);
            EXPECT_EQ(a.rows & b.rows, 0);
            EXPECT_EQ(b.ones, a.ones + 1);
            // Variables are counted from the left, bits from the right. With n = 3, rows 001 and
            // 011 merge with dash 1, so position is 1 and both the differing bit and the new dash
            // are 1 << 1 = 2.
            const int position = n - 1 - m.dash;
            EXPECT_EQ(a.term.bits ^ b.term.bits, 1 << position);
            EXPECT_EQ(r.term.dashes, a.term.dashes | (1 << position));
            merged[static_cast<std::size_t>(m.first)] = merged[static_cast<std::size_t>(m.second)] = true;
        }
        for (std::size_t i = 0; i < column.terms.size(); ++i) {
            const QmTerm& t = column.terms[i];
            // A term is ticked exactly when some merge used it; one that merges with nothing is
            // prime.
            EXPECT_EQ(t.ticked, merged[i]);
            EXPECT_EQ(t.rows, implicant_rows(t.term, n));
            EXPECT_EQ(t.ones, std::popcount(static_cast<unsigned>(t.term.bits)));
            if (i > 0) {
                EXPECT_LE(column.terms[i - 1].ones, t.ones);
            }
            if (!t.ticked) unticked.insert(t.rows);
        }
        if (k + 1 == s.columns.size()) {
            EXPECT_TRUE(column.merges.empty());
        }
    }
    std::multiset<uint16_t> primes;
    for (const PrimeImplicant& p : form.primes) primes.insert(p.rows);
    EXPECT_EQ(unticked, primes);

    EXPECT_EQ(mask_of(s.chart_minterms), on);
    Ints essential;
    for (const QmSteps::Essential& e : s.essentials) {
        essential.push_back(e.prime);
        for (std::size_t i = 0; i < form.primes.size(); ++i) {
            // The minterm must be covered by this prime and by no other, so the bit is tested for
            // every prime, not just the essential one.
            EXPECT_EQ(((form.primes[i].minterms >> e.minterm) & 1) != 0, static_cast<int>(i) == e.prime);
        }
    }
    EXPECT_EQ(essential, form.essential);

    // Primes forced into every cover: the essentials, then those that became the only choice
    // during the reductions.
    Ints taken = essential;
    for (const ChartReduction& r : s.reductions) {
        if (r.kind == ChartReduction::Kind::SecondaryEssential) taken.push_back(r.removed);
        if (r.kind == ChartReduction::Kind::RowDominance) {
            // The removed prime must cost strictly more than the one that dominates it. Dropping
            // one of equal cost could lose a cover that form.covers lists.
            EXPECT_LT(form.primes[static_cast<std::size_t>(r.by)].literals,
                      form.primes[static_cast<std::size_t>(r.removed)].literals);
        }
    }
    std::set<Ints> rebuilt;
    // With no cyclic core left, the taken primes alone are the single cover.
    if (!s.cyclic) {
        Ints cover = taken;
        std::sort(cover.begin(), cover.end());
        rebuilt.insert(cover);
        EXPECT_TRUE(s.petrick.products.empty());
    } else {
        ASSERT_EQ(s.petrick.sums.size(), s.petrick.minterms.size());
        for (const Ints& product : s.petrick.products) {
            // Meets every sum, and would miss one without any of its primes.
            for (const Ints& sum : s.petrick.sums) {
                EXPECT_TRUE(std::any_of(sum.begin(), sum.end(), [&](int p) {
                    return std::find(product.begin(), product.end(), p) != product.end();
                }));
            }
            // Each prime of a product must be needed, meaning that some sum has no other chosen
            // member; this shows that absorption (A + AB = A) was carried through.
            for (int drop : product) {
                EXPECT_TRUE(std::any_of(s.petrick.sums.begin(), s.petrick.sums.end(), [&](const Ints& sum) {
                    return std::all_of(sum.begin(), sum.end(), [&](int p) {
                        return p == drop || std::find(product.begin(), product.end(), p) == product.end();
                    });
                }));
            }
        }
        // These are positions in products; each such product is completed by the primes already
        // taken.
        for (int k : s.petrick.minimal) {
            Ints cover = taken;
            const Ints& product = s.petrick.products[static_cast<std::size_t>(k)];
            cover.insert(cover.end(), product.begin(), product.end());
            std::sort(cover.begin(), cover.end());
            rebuilt.insert(cover);
        }
    }
    EXPECT_EQ(rebuilt, std::set<Ints>(form.covers.begin(), form.covers.end()));
}

TEST(MinimiseSteps, AgreeWithTheResultForFunctionsWithAndWithoutDontCares) {
    for (int on = 0; on < 65536; on += STRIDE) {
        // The second mask scatters don't-cares by the multiplication and keeps only bits of
        // 0x3333. For on = 7, 7 * 40503 >> 3 is 0x8A70, which leaves 0x0230: rows 4, 5 and 9.
        for (const uint16_t dc : {uint16_t{0}, static_cast<uint16_t>((on * 40503u) >> 3 & 0x1111 * 3)}) {
            const BooleanFunction f{ALL_VARS, static_cast<uint16_t>(on & ~dc), dc};
            SCOPED_TRACE(testing::Message() << "on " << f.on << " dc " << dc);
            const Minimisation m = minimise(f, true);
            expect_steps_agree(m.sop, f.on, static_cast<uint16_t>(f.on | dc), 4);
            expect_steps_agree(m.pos, f.off(), static_cast<uint16_t>(f.off() | dc), 4);
            // Without steps, the same result.
            const Minimisation plain = minimise(f);
            EXPECT_EQ(plain.sop.covers, m.sop.covers);
            EXPECT_EQ(plain.pos.texts, m.pos.texts);
            EXPECT_TRUE(plain.sop.steps.columns.empty());
        }
    }
}

TEST(MinimiseSteps, TheWorkedExample) {
    // Σm(1,2,3,6) + d(4,5) over X Y Z.
    const Minimisation m = minimise({VAR_X | VAR_Y | VAR_Z, 0b01001110, 0b00110000}, true);
    const QmSteps& s = m.sop.steps;
    ASSERT_EQ(s.columns.size(), 2u);
    Ints rows, ones;
    std::vector<bool> dont_care;
    for (const QmTerm& t : s.columns[0].terms) {
        // Each term of the first column covers one row, so its lowest set bit gives the row
        // number.
        rows.push_back(std::countr_zero(t.rows));
        ones.push_back(t.ones);
        dont_care.push_back(t.only_dont_cares);
    }
    EXPECT_EQ(rows, (Ints{1, 2, 4, 3, 5, 6}));
    EXPECT_EQ(ones, (Ints{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(dont_care, (std::vector<bool>{false, false, true, false, true, false}));
    // Merges as (first row, second row, freed variable): X 0, Y 1, Z 2.
    std::vector<Ints> merges;
    for (const QmMerge& g : s.columns[0].merges) {
        merges.push_back({rows[static_cast<std::size_t>(g.first)], rows[static_cast<std::size_t>(g.second)], g.dash});
    }
    EXPECT_EQ(merges, (std::vector<Ints>{{1, 3, 1}, {1, 5, 0}, {2, 3, 2}, {2, 6, 0}, {4, 5, 2}, {4, 6, 1}}));
    std::vector<std::string> second;
    for (const QmTerm& t : s.columns[1].terms) second.push_back(implicant_pattern(t.term, 3));
    EXPECT_EQ(second, (std::vector<std::string>{"0-1", "-01", "01-", "-10", "10-", "1-0"}));
    EXPECT_TRUE(s.columns[1].merges.empty());

    EXPECT_EQ(s.chart_minterms, (Ints{1, 2, 3, 6}));
    EXPECT_TRUE(s.essentials.empty());
    // XY' covers only rows 4 and 5, both don't-cares, so it has no minterm in the chart.
    ASSERT_EQ(s.reductions.size(), 1u);
    EXPECT_EQ(s.reductions[0].kind, ChartReduction::Kind::PrimeCoversNothing);
    EXPECT_EQ(m.sop.primes[static_cast<std::size_t>(s.reductions[0].removed)].text, "XY'");
    ASSERT_TRUE(s.cyclic);
    EXPECT_EQ(s.petrick.minterms, (Ints{1, 2, 3, 6}));
    // (X'Z+Y'Z)(X'Y+YZ')(X'Z+X'Y)(YZ'+XZ')
    EXPECT_EQ(s.petrick.sums, (std::vector<Ints>{{0, 1}, {2, 3}, {0, 2}, {3, 5}}));
    // Primes are numbered as in the second column: 0 is X'Z, 3 is YZ'. Product {0, 3} takes X'Z
    // for rows 1 and 3 and YZ' for rows 2 and 6; the other products need three primes, so only
    // this one is minimal.
    EXPECT_EQ(s.petrick.products, (std::vector<Ints>{{0, 3}, {0, 2, 5}, {1, 2, 3}, {1, 2, 5}}));
    EXPECT_EQ(s.petrick.minimal, (Ints{0}));

    // The product of sums: both primes of the zeros are essential.
    const QmSteps& p = m.pos.steps;
    EXPECT_FALSE(p.cyclic);
    ASSERT_EQ(p.essentials.size(), 2u);
    EXPECT_EQ(m.pos.primes[static_cast<std::size_t>(p.essentials[0].prime)].text, "(Y+Z)");
    // The zeros are rows 0 and 7: (Y+Z) covers 0 with the don't-care 4, the other prime covers 7
    // with 5.
    EXPECT_EQ(p.essentials[0].minterm, 0);
    EXPECT_EQ(p.essentials[1].minterm, 7);
}

// Without this sweep, checks on reductions could pass simply because no such reduction turned up.
// Adding a comparison adds 1 for each hit.
TEST(MinimiseSteps, RowAndColumnDominance) {
    // Every kind of reduction occurs among the functions of four variables.
    int with_row = 0, with_column = 0, with_secondary = 0;
    for (int on = 0; on < 65536; on += STRIDE) {
        const Minimisation m = minimise({ALL_VARS, static_cast<uint16_t>(on), 0}, true);
        for (const ChartReduction& r : m.sop.steps.reductions) {
            with_row += r.kind == ChartReduction::Kind::RowDominance;
            with_column += r.kind == ChartReduction::Kind::ColumnDominance;
            with_secondary += r.kind == ChartReduction::Kind::SecondaryEssential;
        }
    }
    EXPECT_GT(with_row, 0);
    EXPECT_GT(with_column, 0);
    EXPECT_GT(with_secondary, 0);
}

}  // namespace
}  // namespace logikon
