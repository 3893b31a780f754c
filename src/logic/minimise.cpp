/*
 * Finds the cheapest sums of products and products of sums of a function of up to four variables.
 * minimise trims the function's masks and runs minimise_form twice, on the 1s and on the 0s, with
 * the don't-cares available both times. Each run lists the primes, charts which rows they cover,
 * takes the essential ones, shrinks the chart and leaves what remains to expand_petrick and
 * ranked_by_cost. Sets of rows are 16-bit masks and sets of primes 64-bit masks, whose bit numbers
 * are indices into the sorted list of primes. The steps are recorded alongside on request and do
 * not influence the result.
 */
#include "logic/minimise.h"

#include <algorithm>
#include <array>
#include <bit>

namespace logikon {

namespace {

using PrimeSet = uint64_t;  // a set of prime indices; a function of four variables has at most 32 primes

int bit_count(unsigned v) {
    return std::popcount(v);
}

uint8_t position_mask(int n) {
    return static_cast<uint8_t>((1u << n) - 1);
}

// Lexicographic order of the ascending row lists of two masks.
bool rows_before(uint16_t a, uint16_t b) {
    // Equal lowest rows are dropped until the lists differ: {0,1} comes before {0,2} because 1 is
    // less than 2. A list that runs out first comes first, so {0} precedes {0,1}, and equal masks
    // give false, as std::sort requires.
    while (a != 0 && b != 0) {
        const int ra = std::countr_zero(a);
        const int rb = std::countr_zero(b);
        if (ra != rb) return ra < rb;
        a = static_cast<uint16_t>(a & (a - 1));
        b = static_cast<uint16_t>(b & (b - 1));
    }
    return a == 0 && b != 0;
}

std::vector<int> rows_of(uint16_t mask) {
    std::vector<int> rows;
    for (int r = 0; r < 16; ++r) {
        if ((mask >> r) & 1) rows.push_back(r);
    }
    return rows;
}

// The rows whose number has bit p set, for p = 0 to 3.
constexpr std::array<uint16_t, 4> ROWS_WITH_BIT{0xAAAA, 0xCCCC, 0xF0F0, 0xFF00};

// Every cube over n variables (3^n of them) with its rows.
struct Cube {
    Implicant term;
    uint16_t rows = 0;
};

std::vector<Cube> all_cubes(int n) {
    std::vector<Cube> cubes;
    int count = 1;
    for (int i = 0; i < n; ++i) count *= 3;
    for (int code = 0; code < count; ++code) {
        Implicant t;
        // The code is read in base 3, one digit per position from the lowest: 0 fixes the position
        // at 0, 1 fixes it at 1 and 2 frees it. For n = 2, code 5 has the digits 2 and then 1, so
        // position 0 is free and position 1 is 1: rows 2 and 3.
        int c = code;
        for (int p = 0; p < n; ++p, c /= 3) {
            if (c % 3 == 1) t.bits = static_cast<uint8_t>(t.bits | (1u << p));
            if (c % 3 == 2) t.dashes = static_cast<uint8_t>(t.dashes | (1u << p));
        }
        cubes.push_back({t, implicant_rows(t, n)});
    }
    return cubes;
}

const std::vector<Cube>& cubes_of(int n) {
    // The tables are built together on the first call and kept, so the references handed out stay
    // valid. n must be from 0 to 4.
    static const std::array<std::vector<Cube>, 5> tables{all_cubes(0), all_cubes(1), all_cubes(2), all_cubes(3),
                                                         all_cubes(4)};
    return tables[static_cast<std::size_t>(n)];
}

// The primes of the set of rows care (the form's on-set and don't-cares):
// cubes inside it that no cube with one literal fewer, also inside it, contains.
std::vector<Cube> primes_of(uint16_t care, int n) {
    std::vector<Cube> primes;
    const std::vector<Cube>& cubes = cubes_of(n);
    for (const Cube& c : cubes) {
        if ((c.rows & ~care) != 0) continue;
        bool prime = true;
        // Freeing one position at a time is enough: if a larger cube inside care holds this one,
        // so does a cube inside care with just one more free position.
        for (int p = 0; p < n && prime; ++p) {
            if ((c.term.dashes >> p) & 1) continue;
            // Position p freed: the cube's rows with bit p flipped join it.
            const unsigned shift = 1u << p;
            // Rows with bit p set move down by 2 to the power p and the others move up by as much,
            // so none leaves the 16 bits. For p = 1, rows 0 and 1 become 2 and 3.
            const auto flipped =
                static_cast<uint16_t>(((c.rows & ROWS_WITH_BIT[p]) >> shift) | ((c.rows & ~ROWS_WITH_BIT[p]) << shift));
            if ((flipped & ~care) == 0) prime = false;
        }
        if (prime) primes.push_back(c);
    }
    // Different cubes have different rows, so the order is total. The indices of the primes, and
    // with them the order of covers and ties, follow from it.
    std::sort(primes.begin(), primes.end(), [](const Cube& a, const Cube& b) { return rows_before(a.rows, b.rows); });
    return primes;
}

struct CoverCost {
    int terms = 0;
    int literals = 0;
    // Terms weigh first: 2 terms with 6 literals beat 3 terms with 3.
    bool operator<(const CoverCost& o) const { return terms != o.terms ? terms < o.terms : literals < o.literals; }
    bool operator==(const CoverCost&) const = default;
};

// Petrick's product of sums multiplied out with absorption: the irredundant
// sets of primes that cover every one of the sums.
std::vector<PrimeSet> expand_petrick(const std::vector<PrimeSet>& sums) {
    // The empty product, a set of no primes, is the starting point, and it is also the one result
    // when there are no sums. A sum without primes would leave no products at all.
    std::vector<PrimeSet> products{0};
    std::vector<PrimeSet> next;
    // For (P0+P1)(P0+P2) the first sum gives P0 and P1. At the second, P0 already meets it and
    // stays, while P1 grows into P0P1, absorbed by P0, and P1P2. The result is P0 and P1P2.
    for (const PrimeSet sum : sums) {
        next.clear();
        auto add = [&](PrimeSet t) {
            for (const PrimeSet s : next) {
                // s is a subset of t, or equal to it, so duplicates are dropped here too.
                if ((s & t) == s) return;  // absorbed by a smaller product
            }
            // The reverse case: products that contain the new one go. Together the two tests keep
            // next free of any product that contains another.
            std::erase_if(next, [t](PrimeSet s) { return (s & t) == t; });
            next.push_back(t);
        };
        // Products that already meet the sum stay as they are; they absorb
        // everything they would grow into, so they go in first.
        for (const PrimeSet p : products) {
            if ((p & sum) != 0) add(p);
        }
        for (const PrimeSet p : products) {
            if ((p & sum) != 0) continue;
            // The expression with the complement picks out the lowest set bit of rest, so p is
            // extended by each prime of the sum in turn.
            for (PrimeSet rest = sum; rest != 0; rest &= rest - 1) add(p | (rest & (~rest + 1)));
        }
        products.swap(next);
    }
    return products;
}

// The choices of primes cheapest first (fewest primes, then fewest
// literals), ties by their ascending index lists.
std::vector<std::pair<CoverCost, PrimeSet>> ranked_by_cost(const std::vector<PrimeSet>& choices,
                                                           const std::vector<PrimeImplicant>& primes) {
    auto cost_of = [&](PrimeSet s) {
        CoverCost c{std::popcount(s), 0};
        // Clearing the lowest bit each time visits every prime of the set once.
        for (; s != 0; s &= s - 1) c.literals += primes[static_cast<std::size_t>(std::countr_zero(s))].literals;
        return c;
    };
    // The ascending index lists of two sets compare as the sets with
    // their bits reversed: the lowest index that only one holds decides.
    auto indices_before = [](PrimeSet a, PrimeSet b) {
        const PrimeSet only = a ^ b;
        // Of {0,3} and {1,2} the lowest index held by only one is 0, so {0,3} comes first. This
        // matches list order only for sets of equal size, which equal costs guarantee. The test
        // for zero gives false for equal sets and avoids a shift by 64.
        return only != 0 && ((a >> std::countr_zero(only)) & 1) != 0;
    };
    std::vector<std::pair<CoverCost, PrimeSet>> ranked;
    ranked.reserve(choices.size());
    for (const PrimeSet p : choices) ranked.push_back({cost_of(p), p});
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        if (!(a.first == b.first)) return a.first < b.first;
        return indices_before(a.second, b.second);
    });
    return ranked;
}

std::vector<int> indices_of(PrimeSet set) {
    std::vector<int> out;
    for (; set != 0; set &= set - 1) out.push_back(std::countr_zero(set));
    return out;
}

// The grouping table of the rows in care, column by column until no merge is left.
std::vector<QmColumn> grouping_table(uint16_t care, uint16_t dont_care, int n) {
    std::vector<QmColumn> columns;
    auto sort_terms = [](std::vector<QmTerm>& terms) {
        std::sort(terms.begin(), terms.end(), [](const QmTerm& a, const QmTerm& b) {
            return a.ones != b.ones ? a.ones < b.ones : rows_before(a.rows, b.rows);
        });
    };
    QmColumn first;
    // The first column holds one term per row, don't-cares included. Sorting by the number of 1s
    // puts the terms that can merge in neighbouring groups.
    for (int r = 0; r < (1 << n); ++r) {
        if (!((care >> r) & 1)) continue;
        QmTerm t;
        t.term = {static_cast<uint8_t>(r), 0};
        t.rows = static_cast<uint16_t>(1u << r);
        t.ones = bit_count(static_cast<unsigned>(r));
        t.only_dont_cares = ((dont_care >> r) & 1) != 0;
        first.terms.push_back(t);
    }
    sort_terms(first.terms);
    columns.push_back(std::move(first));
    for (;;) {
        // This refers into columns, and the push_back at the end of the round may move its
        // elements. Everything written to column therefore comes before that, and the reference is
        // taken anew in each round.
        QmColumn& column = columns.back();
        std::vector<QmTerm> next;
        // Merges are kept here by their two indices and their cube, since the place of the result
        // in the next column is known only after that column is sorted.
        std::vector<std::pair<std::pair<int, int>, Implicant>> found;
        for (std::size_t i = 0; i < column.terms.size(); ++i) {
            for (std::size_t j = i + 1; j < column.terms.size(); ++j) {
                const QmTerm& a = column.terms[i];
                const QmTerm& b = column.terms[j];
                // Two terms merge when the same positions are free and they differ in one fixed
                // position, 0 in a and 1 in b. Rows 4 (0100) and 5 (0101) merge into 010-.
                if (b.ones != a.ones + 1 || a.term.dashes != b.term.dashes) continue;
                const unsigned diff = static_cast<unsigned>(a.term.bits ^ b.term.bits);
                if (bit_count(diff) != 1 || (b.term.bits & diff) == 0) continue;
                // a has 0 in the position being freed, so freed positions stay 0 in bits. The same
                // cube reached from another pair then has the same bits and dashes and is
                // recognised as equal.
                const Implicant merged{a.term.bits, static_cast<uint8_t>(a.term.dashes | diff)};
                found.push_back({{static_cast<int>(i), static_cast<int>(j)}, merged});
                // A cube can come from several pairs: rows 0 to 3 arise from 0,1 with 2,3 and from
                // 0,2 with 1,3. It is entered once as a term, while each pair is kept as a merge.
                if (std::none_of(next.begin(), next.end(), [&](const QmTerm& t) { return t.term == merged; })) {
                    QmTerm t;
                    t.term = merged;
                    t.rows = static_cast<uint16_t>(a.rows | b.rows);
                    t.ones = a.ones;
                    t.only_dont_cares = (t.rows & ~dont_care) == 0;
                    next.push_back(t);
                }
            }
        }
        // The last column is the one without merges. With no rows in care, that is the first
        // column, left empty.
        if (found.empty()) break;
        sort_terms(next);
        for (const auto& [pair, merged] : found) {
            QmMerge m;
            m.first = pair.first;
            m.second = pair.second;
            const Implicant wanted = merged;
            const auto at = std::find_if(next.begin(), next.end(), [&](const QmTerm& t) { return t.term == wanted; });
            m.result = static_cast<int>(at - next.begin());
            // The one dash the merged term has and its parent lacks is the position just freed. It
            // is turned into an index from the left, as patterns are printed: with n = 4, position
            // 0 becomes 3.
            const int position =
                std::countr_zero(static_cast<unsigned>(merged.dashes & ~column.terms[pair.first].term.dashes));
            m.dash = n - 1 - position;
            // A ticked term is contained in a larger one; those never ticked are the primes.
            column.terms[pair.first].ticked = true;
            column.terms[pair.second].ticked = true;
            column.merges.push_back(m);
        }
        QmColumn following;
        following.terms = std::move(next);
        columns.push_back(std::move(following));
    }
    return columns;
}

// One form: the primes of on | dont_care, printed as products (sop) or sums.
MinimalForm minimise_form(uint16_t on, uint16_t dont_care, uint8_t vars, bool sop, bool with_steps) {
    const int n = bit_count(vars);
    MinimalForm form;
    const std::vector<Cube> cubes = primes_of(static_cast<uint16_t>(on | dont_care), n);
    form.primes.reserve(cubes.size());
    for (const Cube& c : cubes) {
        PrimeImplicant p;
        p.term = c.term;
        p.rows = c.rows;
        // Don't-cares help to enlarge the primes but are left out here, so the chart never demands
        // that they be covered.
        p.minterms = static_cast<uint16_t>(c.rows & on);
        p.literals = implicant_literals(c.term, n);
        p.text = sop ? product_text(c.term, vars) : sum_text(c.term, vars);
        p.pattern = implicant_pattern(c.term, n);
        form.primes.push_back(std::move(p));
    }
    const int prime_count = static_cast<int>(form.primes.size());
    QmSteps steps;
    if (with_steps) {
        steps.columns = grouping_table(static_cast<uint16_t>(on | dont_care), dont_care, n);
        steps.chart_minterms = rows_of(on);
    }

    // The chart: for each on-set row, the primes that cover it.
    std::array<PrimeSet, 16> covering{};
    for (int i = 0; i < prime_count; ++i) {
        for (uint16_t m = form.primes[i].minterms; m != 0; m &= static_cast<uint16_t>(m - 1)) {
            covering[std::countr_zero(m)] |= PrimeSet{1} << i;
        }
    }
    auto literals_of = [&](int i) { return form.primes[static_cast<std::size_t>(i)].literals; };

    PrimeSet chosen = 0;
    uint16_t left = on;
    // Essential primes: the only cover of some minterm.
    for (uint16_t m = on; m != 0; m &= static_cast<uint16_t>(m - 1)) {
        const int row = std::countr_zero(m);
        if (std::popcount(covering[row]) != 1) continue;
        const int prime = std::countr_zero(covering[row]);
        // A prime that is essential for several rows is recorded once, with the lowest of them.
        if ((chosen >> prime) & 1) continue;
        chosen |= PrimeSet{1} << prime;
        if (with_steps) steps.essentials.push_back({prime, row});
    }
    form.essential = indices_of(chosen);
    if (with_steps) {
        std::sort(steps.essentials.begin(), steps.essentials.end(),
                  [](const QmSteps::Essential& a, const QmSteps::Essential& b) { return a.prime < b.prime; });
    }
    for (const int i : form.essential) left = static_cast<uint16_t>(left & ~form.primes[i].minterms);
    if (with_steps) steps.minterms_left = rows_of(left);

    // Reductions. Removing a prime only when another covers all it covers
    // with fewer literals, and a minterm only when covering another one
    // covers it too, keeps every optimal cover.
    PrimeSet alive = (prime_count == 64 ? ~PrimeSet{0} : (PrimeSet{1} << prime_count) - 1) & ~chosen;
    auto columns_of = [&](int i) { return static_cast<uint16_t>(form.primes[i].minterms & left); };
    auto record = [&](ChartReduction::Kind kind, int removed, int by) {
        if (with_steps) steps.reductions.push_back({kind, removed, by});
    };
    // Each change removes a prime or a minterm, so the rounds come to an end. One reduction can
    // open the way for another, which is why the passes are repeated.
    for (bool changed = true; changed && left != 0;) {
        changed = false;
        for (PrimeSet rest = alive; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            if (columns_of(i) == 0) {
                alive &= ~(PrimeSet{1} << i);
                record(ChartReduction::Kind::PrimeCoversNothing, i, -1);
                changed = true;
            }
        }
        // A minterm that only one prime left covers.
        for (uint16_t m = left; m != 0; m &= static_cast<uint16_t>(m - 1)) {
            const int row = std::countr_zero(m);
            // m is a copy of left from before the pass. A row covered meanwhile must be skipped,
            // because its covering prime is no longer in alive and the count below would mislead.
            if (!((left >> row) & 1)) continue;
            const PrimeSet by = covering[row] & alive;
            if (std::popcount(by) != 1) continue;
            const int prime = std::countr_zero(by);
            chosen |= by;
            alive &= ~by;
            left = static_cast<uint16_t>(left & ~form.primes[prime].minterms);
            record(ChartReduction::Kind::SecondaryEssential, prime, row);
            changed = true;
        }
        // The simple removals run until they find nothing more before dominance is tried, as a
        // newly chosen prime may leave others with nothing to cover.
        if (changed) continue;
        // Column dominance: a minterm whose primes include all the primes of
        // another minterm goes.
        for (uint16_t a = left; a != 0; a &= static_cast<uint16_t>(a - 1)) {
            const int ra = std::countr_zero(a);
            for (uint16_t b = left; b != 0; b &= static_cast<uint16_t>(b - 1)) {
                const int rb = std::countr_zero(b);
                // The loops run over copies of left, so rows removed during the pass must be
                // passed over; a removed row must not remove another.
                if (ra == rb || !((left >> ra) & 1) || !((left >> rb) & 1)) continue;
                const PrimeSet pa = covering[ra] & alive;
                const PrimeSet pb = covering[rb] & alive;
                // Of two equal columns the later one goes.
                if ((pa & pb) == pa && (pa != pb || rb > ra)) {
                    left = static_cast<uint16_t>(left & ~(1u << rb));
                    record(ChartReduction::Kind::ColumnDominance, rb, ra);
                    changed = true;
                }
            }
        }
        // Row dominance: a prime whose minterms another covers with fewer
        // literals goes.
        for (PrimeSet qs = alive; qs != 0; qs &= qs - 1) {
            const int q = std::countr_zero(qs);
            for (PrimeSet ps = alive; ps != 0; ps &= ps - 1) {
                const int p = std::countr_zero(ps);
                if (p == q || !((alive >> p) & 1) || !((alive >> q) & 1)) continue;
                const uint16_t cq = columns_of(q);
                // With equal literals both primes stay, since dropping one could lose a cover that
                // is just as cheap and belongs in form.covers.
                if ((columns_of(p) & cq) == cq && literals_of(p) < literals_of(q)) {
                    alive &= ~(PrimeSet{1} << q);
                    record(ChartReduction::Kind::RowDominance, q, p);
                    changed = true;
                }
            }
        }
    }

    // The cyclic core, if any: Petrick's method.
    std::vector<PrimeSet> core_covers{0};
    if (left != 0) {
        std::vector<PrimeSet> sums;
        for (uint16_t m = left; m != 0; m &= static_cast<uint16_t>(m - 1)) {
            sums.push_back(covering[std::countr_zero(m)] & alive);
        }
        std::vector<PrimeSet> products = expand_petrick(sums);
        const auto ranked = ranked_by_cost(products, form.primes);
        // The products are put in ranked order so that the indices stored in petrick.minimal point
        // into the list recorded below.
        for (std::size_t k = 0; k < ranked.size(); ++k) products[k] = ranked[k].second;
        core_covers.clear();
        const CoverCost best = ranked.front().first;
        // All choices that tie with the best are kept. The chosen primes add the same cost to each
        // of them, so ranking the core alone is enough.
        for (std::size_t k = 0; k < ranked.size() && ranked[k].first == best; ++k) {
            core_covers.push_back(products[k]);
            if (with_steps) steps.petrick.minimal.push_back(static_cast<int>(k));
        }
        if (with_steps) {
            steps.cyclic = true;
            steps.petrick.minterms = rows_of(left);
            for (const PrimeSet s : sums) steps.petrick.sums.push_back(indices_of(s));
            for (const PrimeSet p : products) steps.petrick.products.push_back(indices_of(p));
        }
    }

    for (const PrimeSet core : core_covers) form.covers.push_back(indices_of(chosen | core));
    std::sort(form.covers.begin(), form.covers.end());
    // All the covers cost the same, so the first gives the cost of the form. There is always a
    // first, if only an empty one, with 0 terms, when on is empty.
    form.terms = static_cast<int>(form.covers.front().size());
    for (const int i : form.covers.front()) form.literals += literals_of(i);
    for (const std::vector<int>& cover : form.covers) form.texts.push_back(cover_text(form.primes, cover, sop));
    if (with_steps) form.steps = std::move(steps);
    return form;
}

std::string row_list(uint16_t rows) {
    std::string text;
    for (const int r : rows_of(rows)) {
        if (!text.empty()) text += ',';
        text += std::to_string(r);
    }
    return text;
}

}  // namespace

uint16_t implicant_rows(const Implicant& term, int n) {
    uint16_t rows = 0;
    // Only fixed positions are compared. For n = 3, bits 4 and dashes 1 give fixed 6, which rows 4
    // and 5 match. Bits at position n or above are ignored.
    const uint8_t fixed = static_cast<uint8_t>(position_mask(n) & ~term.dashes);
    for (int r = 0; r < (1 << n); ++r) {
        if ((r & fixed) == (term.bits & fixed)) rows = static_cast<uint16_t>(rows | (1u << r));
    }
    return rows;
}

int implicant_literals(const Implicant& term, int n) {
    return n - bit_count(static_cast<unsigned>(term.dashes & position_mask(n)));
}

std::string implicant_pattern(const Implicant& term, int n) {
    std::string pattern;
    // The highest position comes first, so the pattern reads like the row number in binary: bits 4
    // and dashes 1 with n = 3 give "10-".
    for (int p = n - 1; p >= 0; --p) {
        pattern += ((term.dashes >> p) & 1) ? '-' : (((term.bits >> p) & 1) ? '1' : '0');
    }
    return pattern;
}

std::string product_text(const Implicant& term, uint8_t vars) {
    const std::string names = variable_letters(vars);
    const int n = static_cast<int>(names.size());
    std::string text;
    for (int i = 0; i < n; ++i) {
        // The first letter belongs to the highest position. Over W X Y Z, bits 4 and dashes 1 give
        // W'XY'; with every position free no letter is left and the product is the constant 1.
        const int p = n - 1 - i;
        if ((term.dashes >> p) & 1) continue;
        text += names[static_cast<std::size_t>(i)];
        if (!((term.bits >> p) & 1)) text += "'";
    }
    return text.empty() ? "1" : text;
}

std::string sum_text(const Implicant& term, uint8_t vars) {
    const std::string names = variable_letters(vars);
    const int n = static_cast<int>(names.size());
    std::string text;
    int literals = 0;
    for (int i = 0; i < n; ++i) {
        const int p = n - 1 - i;
        if ((term.dashes >> p) & 1) continue;
        if (literals++ > 0) text += "+";
        text += names[static_cast<std::size_t>(i)];
        // The complements are the reverse of a product's, because a sum must be 0 on its own rows.
        // Bits 4 and dashes 1 over W X Y Z give (W+X'+Y), which is 0 where W=0, X=1 and Y=0.
        if ((term.bits >> p) & 1) text += "'";
    }
    if (literals == 0) return "0";
    return literals == 1 ? text : "(" + text + ")";
}

std::string cover_text(const std::vector<PrimeImplicant>& primes, const std::vector<int>& cover, bool sop) {
    // A sum of no products is 0 and a product of no sums is 1.
    if (cover.empty()) return sop ? "0" : "1";
    std::string text;
    for (const int i : cover) {
        if (sop && !text.empty()) text += "+";
        text += primes[static_cast<std::size_t>(i)].text;
    }
    // A lone sum needs no parentheses.
    if (!sop && cover.size() == 1 && text.size() > 2 && text.front() == '(') text = text.substr(1, text.size() - 2);
    return text;
}

// Each requirement is a mask of indices into primes, of which at least one must be chosen. The
// steps are those of the chart in minimise_form without its dominance between primes. A
// requirement of 0 cannot be met, and the result is then an empty list.
std::vector<std::vector<int>> cheapest_covers(const std::vector<uint64_t>& requirements,
                                              const std::vector<PrimeImplicant>& primes) {
    // A requirement only one prime meets takes that prime into every choice.
    PrimeSet chosen = 0;
    for (const PrimeSet r : requirements) {
        if (std::popcount(r) == 1) chosen |= r;
    }
    // Of the rest, one that holds all the primes of another is met with it.
    std::vector<PrimeSet> left;
    for (const PrimeSet r : requirements) {
        // Requirements that a chosen prime already meets are dropped, and so are repeats.
        if ((r & chosen) == 0 && std::find(left.begin(), left.end(), r) == left.end()) left.push_back(r);
    }
    std::vector<PrimeSet> sums;
    for (const PrimeSet r : left) {
        // Whatever meets {P1,P2} also meets {P1,P2,P3}, so only the smaller one goes into the
        // expansion.
        const bool implied = std::any_of(left.begin(), left.end(), [r](PrimeSet q) { return q != r && (q & r) == q; });
        if (!implied) sums.push_back(r);
    }
    std::vector<std::vector<int>> covers;
    // One cover is returned here even if nothing was required; it is then an empty list of primes.
    if (sums.empty()) {
        covers.push_back(indices_of(chosen));
        return covers;
    }
    const auto ranked = ranked_by_cost(expand_petrick(sums), primes);
    for (const auto& [cost, core] : ranked) {
        // The ranking has the cheapest first, so the first dearer choice ends the ties.
        if (!(cost == ranked.front().first)) break;
        covers.push_back(indices_of(chosen | core));
    }
    std::sort(covers.begin(), covers.end());
    return covers;
}

Minimisation minimise(const BooleanFunction& f, bool with_steps) {
    Minimisation m;
    m.function = f;
    // The order matters: the variables fix which rows exist, then the don't-cares are cut to those
    // rows, and last the on-set loses any row that is also a don't-care. The caller's f is not
    // changed, and both forms work on the trimmed copy.
    m.function.vars &= ALL_VARS;
    const uint16_t all = m.function.all_rows();
    m.function.dont_care &= all;
    m.function.on &= static_cast<uint16_t>(all & ~m.function.dont_care);
    m.sop = minimise_form(m.function.on, m.function.dont_care, m.function.vars, true, with_steps);
    // The product of sums is found by covering the 0s and printing each prime as a sum.
    m.pos = minimise_form(m.function.off(), m.function.dont_care, m.function.vars, false, with_steps);
    return m;
}

std::string minterm_list(const BooleanFunction& f) {
    // row_list_latex looks for this symbol and for the one in maxterm_list byte by byte, so a
    // change to either prefix must be made there too.
    std::string text = "Σm(" + row_list(f.on) + ")";
    if (f.dont_care != 0) text += " + d(" + row_list(f.dont_care) + ")";
    return text;
}

std::string maxterm_list(const BooleanFunction& f) {
    std::string text = "ΠM(" + row_list(f.off()) + ")";
    if (f.dont_care != 0) text += " + d(" + row_list(f.dont_care) + ")";
    return text;
}

std::string canonical_sop(const BooleanFunction& f) {
    std::string text;
    for (const int r : rows_of(f.on)) {
        if (!text.empty()) text += "+";
        // No position is free, so each product names every variable: rows 1 and 2 over Y Z give
        // Y'Z+YZ'.
        text += product_text({static_cast<uint8_t>(r), 0}, f.vars);
    }
    return text.empty() ? "0" : text;
}

std::string canonical_pos(const BooleanFunction& f) {
    std::string text;
    // The sums stand side by side without a sign, and their own parentheses keep them apart: 0s in
    // rows 0 and 3 over Y Z give (Y+Z)(Y'+Z').
    for (const int r : rows_of(f.off())) text += sum_text({static_cast<uint8_t>(r), 0}, f.vars);
    return text.empty() ? "1" : text;
}

}  // namespace logikon
