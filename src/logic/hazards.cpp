/*
 * Finds static hazards by listing the neighbouring rows of a mask and looking for one cube that
 * holds both rows of each pair. Covers of a minimal form are checked over the on-set for a sum of
 * products and over the zeros for a product of sums. The hazard-free forms start from the same
 * pair list, turned into masks of primes for cheapest_covers. A written expression has no cubes to
 * test, so its pairs are looked up in tables carried by the parsed result.
 */
#include "logic/hazards.h"

#include <array>
#include <bit>
#include <string>

namespace logikon {

namespace {

bool holds_both(uint16_t cube, const HazardPair& pair) {
    return ((cube >> pair.low) & 1) != 0 && ((cube >> pair.high) & 1) != 0;
}

// The requirements of a hazard-free cover of rows: each row, and each pair
// of neighbouring rows, by the primes that hold it.
std::vector<uint64_t> hazard_free_requirements(const MinimalForm& form, uint16_t rows, int n) {
    std::vector<uint64_t> requirements;
    auto primes_holding = [&](uint16_t wanted) {
        // Bit i of set stands for primes[i], so a form may hold at most 64 primes. For a pair, a
        // prime that holds just one of the two rows does not count.
        uint64_t set = 0;
        for (std::size_t i = 0; i < form.primes.size(); ++i) {
            if ((form.primes[i].rows & wanted) == wanted) set |= uint64_t{1} << i;
        }
        return set;
    };
    // Single rows need requirements of their own, because a row with no neighbour in rows turns up
    // in no pair.
    for (uint16_t m = rows; m != 0; m &= static_cast<uint16_t>(m - 1)) {
        requirements.push_back(primes_holding(static_cast<uint16_t>(1u << std::countr_zero(m))));
    }
    for (const HazardPair& pair : adjacent_pairs(rows, n)) {
        requirements.push_back(primes_holding(static_cast<uint16_t>((1u << pair.low) | (1u << pair.high))));
    }
    return requirements;
}

MinimalForm hazard_free_form(const MinimalForm& form, uint16_t rows, int n, bool sop) {
    MinimalForm free_form;
    free_form.primes = form.primes;
    const std::vector<uint64_t> requirements = hazard_free_requirements(form, rows, n);
    free_form.covers = cheapest_covers(requirements, form.primes);
    // front() needs at least one cover back, even when rows is 0 and there are no requirements.
    const std::vector<int>& first = free_form.covers.front();
    free_form.terms = static_cast<int>(first.size());
    for (const int i : first) free_form.literals += form.primes[static_cast<std::size_t>(i)].literals;
    // Starts with all bits set so that the first AND keeps the whole first cover. Covers {0,2} and
    // {1,2} give masks 5 and 6, whose AND is 4, so prime 2 alone is essential.
    uint64_t in_every = ~uint64_t{0};
    for (const std::vector<int>& cover : free_form.covers) {
        uint64_t set = 0;
        for (const int i : cover) set |= uint64_t{1} << i;
        in_every &= set;
        free_form.texts.push_back(cover_text(form.primes, cover, sop));
    }
    for (std::size_t i = 0; i < form.primes.size(); ++i) {
        if ((in_every >> i) & 1) free_form.essential.push_back(static_cast<int>(i));
    }
    return free_form;
}

}  // namespace

std::vector<HazardPair> adjacent_pairs(uint16_t rows, int n) {
    std::vector<HazardPair> pairs;
    for (int low = 0; low < (1 << n); ++low) {
        if (!((rows >> low) & 1)) continue;
        for (int p = 0; p < n; ++p) {
            // When low already has bit p, high equals low and is skipped, so a pair is found once,
            // from its low end. For n = 2 and rows 0b1011 the result is (0,1) and (1,3).
            const int high = low | (1 << p);
            if (high != low && ((rows >> high) & 1)) pairs.push_back({low, high});
        }
    }
    return pairs;
}

std::vector<HazardPair> uncovered_pairs(uint16_t rows, const std::vector<uint16_t>& cubes, int n) {
    std::vector<HazardPair> pairs;
    for (const HazardPair& pair : adjacent_pairs(rows, n)) {
        bool held = false;
        for (const uint16_t cube : cubes) held = held || holds_both(cube, pair);
        if (!held) pairs.push_back(pair);
    }
    return pairs;
}

std::vector<HazardPair> cover_hazards(const BooleanFunction& f, const MinimalForm& form, int cover, bool sop) {
    std::vector<uint16_t> cubes;
    // cover is used as an index unchecked, so it must name an existing cover.
    for (const int i : form.covers[static_cast<std::size_t>(cover)]) {
        cubes.push_back(form.primes[static_cast<std::size_t>(i)].rows);
    }
    return uncovered_pairs(sop ? f.on : f.off(), cubes, f.var_count());
}

HazardAnalysis analyse_hazards(const Minimisation& m) {
    HazardAnalysis a;
    const BooleanFunction& f = m.function;
    const int n = f.var_count();
    for (std::size_t c = 0; c < m.sop.covers.size(); ++c) {
        a.sop.push_back(cover_hazards(f, m.sop, static_cast<int>(c), true));
    }
    for (std::size_t c = 0; c < m.pos.covers.size(); ++c) {
        a.pos.push_back(cover_hazards(f, m.pos, static_cast<int>(c), false));
    }
    a.hazard_free_sop = hazard_free_form(m.sop, f.on, n, true);
    a.hazard_free_pos = hazard_free_form(m.pos, f.off(), n, false);
    return a;
}

HazardChange hazard_change(const HazardPair& pair, uint8_t vars) {
    HazardChange change;
    const std::vector<std::string> names = variable_names(vars);
    const int n = static_cast<int>(names.size());
    const int changed = pair.low ^ pair.high;
    for (int i = 0; i < n; ++i) {
        // The first name sits at the highest bit of a row number. Over X Y Z, rows 2 and 3 differ
        // in bit 0, which gives Z, with X=0 and Y=1 held.
        const int p = n - 1 - i;
        const char letter = names[static_cast<std::size_t>(i)][0];
        if ((changed >> p) & 1) {
            change.variable = letter;
        } else {
            change.held.emplace_back(letter, (pair.low >> p) & 1);
        }
    }
    return change;
}

ExpressionHazards expression_hazards(const ParsedExpression& parsed, const BooleanFunction& f) {
    ExpressionHazards h;
    const int n = f.var_count();
    auto can_be = [&](const std::array<uint16_t, 4>& tables, const HazardPair& pair) {
        // The XOR leaves just the bit of the variable that changes, which picks the table; the low
        // row, where that variable is 0, picks the bit in it.
        const uint8_t changed = row_assignment(f.vars, pair.low ^ pair.high);
        const auto p = static_cast<std::size_t>(std::countr_zero(changed));
        return ((tables[p] >> row_assignment(f.vars, pair.low)) & 1) != 0;
    };
    for (const HazardPair& pair : adjacent_pairs(f.on, n)) {
        if (can_be(parsed.while_changing.can_be_zero, pair)) h.static_one.push_back(pair);
    }
    for (const HazardPair& pair : adjacent_pairs(f.off(), n)) {
        if (can_be(parsed.while_changing.can_be_one, pair)) h.static_zero.push_back(pair);
    }
    return h;
}

}  // namespace logikon
