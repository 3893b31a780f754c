/*
 * Judges loops on a Karnaugh map, first one by one and then together as a cover, and words each
 * verdict in Greek. check_loop tests the number of cells, the shape, the zeros inside and the room
 * to grow, in that order, and returns at the first of the early tests that fails, so the later
 * fields of a LoopCheck are filled only for loops that got that far. check_cover reads the rows,
 * term and text of the accepted results, which must come from the same function, and compares
 * their cost with that of minimise. Cells are bits of a 16-bit mask indexed by truth-table row.
 */
#include "logic/loop_practice.h"

#include <bit>

#include "texts/texts.h"

namespace logikon {

namespace {

constexpr const char* MSG_EMPTY = N_("Ο βρόχος δεν έχει κελιά.");
constexpr const char* MSG_BAD_SIZE = N_("Ο βρόχος έχει %1 κελιά· ένας βρόχος έχει 1, 2, 4, 8 ή 16 κελιά.");
constexpr const char* MSG_NOT_RECTANGLE =
    N_("Τα κελιά δεν σχηματίζουν ορθογώνιο στον χάρτη, ούτε με αναδίπλωση στις άκρες.");
// %1 the cell (its row), %2 the variables' values there.
constexpr const char* MSG_ZERO = N_("Ο βρόχος περιέχει 0: το κελί %1 (%2).");
constexpr const char* MSG_PRIME = N_("Σωστός βρόχος: %1");
constexpr const char* MSG_ACROSS = N_("οριζόντια");
constexpr const char* MSG_DOWN = N_("κατακόρυφα");
// %1 across or down, %2 the cells taken in, %3 the variable dropped.
constexpr const char* MSG_GROWTH = N_("%1, με τα κελιά %2 (χωρίς τη %3)");

// The position in a row number over vars of the variable bit: 0 for the last.
int position_of(uint8_t vars, int variable) {
    // Counts the variables present below the given one, which must be a single bit. With only X
    // and Z present, Z is at position 0 and X at 1, since the absent Y takes no place.
    return std::popcount(static_cast<unsigned>(vars & (variable - 1)));
}

// The VAR_ bit at a position of a row number over vars.
int variable_at(uint8_t vars, int position) {
    for (int bit = VAR_Z; bit <= VAR_W; bit <<= 1) {
        if ((vars & bit) && position_of(vars, bit) == position) return bit;
    }
    // Reached only when the position is not below the number of variables; check_loop asks for
    // smaller ones.
    return 0;
}

std::string spaced_row_list(uint16_t rows) {
    std::string text;
    for (int r = 0; r < 16; ++r) {
        if (!((rows >> r) & 1)) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(r);
    }
    return text;
}

std::string variable_name(int bit) {
    return variable_letters(static_cast<uint8_t>(bit));
}

}  // namespace

std::string row_values_text(uint8_t vars, int row) {
    // ones is read with the VAR_ bits, not with row positions, so one bit serves to test both that
    // a variable is present and what its value is.
    const uint8_t ones = row_assignment(vars, row);
    std::string text;
    for (int bit = VAR_W; bit >= VAR_Z; bit >>= 1) {
        if (!(vars & bit)) continue;
        if (!text.empty()) text += ' ';
        text += variable_name(bit) + "=" + ((ones & bit) ? "1" : "0");
    }
    return text;
}

LoopCheck check_loop(const BooleanFunction& f, uint16_t rows) {
    LoopCheck check;
    // Bits beyond the function's rows are dropped first, so they neither count as cells nor reach
    // the caller in check.rows.
    rows &= f.all_rows();
    check.rows = rows;
    const int count = std::popcount(static_cast<unsigned>(rows));
    // The verdict keeps its default, Empty. The steps below rely on at least one cell.
    if (count == 0) {
        check.message = tr_text(MSG_EMPTY);
        return check;
    }
    // The mask has 16 bits, so the powers of two that can pass are 1, 2, 4, 8 and 16.
    if (!std::has_single_bit(static_cast<unsigned>(count))) {
        check.verdict = LoopVerdict::BadSize;
        check.message = tr_fill(MSG_BAD_SIZE, {std::to_string(count)});
        return check;
    }
    // The cells make a cube when they agree on every position where not all
    // of them vary, and there are as many as the varying positions allow.
    // On a map of up to four variables the cubes are exactly the rectangles
    // with the edges wrapping.
    unsigned all_and = 0xF, all_or = 0;
    for (int r = 0; r < f.row_count(); ++r) {
        if (!((rows >> r) & 1)) continue;
        all_and &= static_cast<unsigned>(r);
        all_or |= static_cast<unsigned>(r);
    }
    // A position varies when it is 1 in some cell but not in all. Rows 0, 2, 8 and 10 give all_and
    // 0 and all_or 10: positions 1 and 3 vary, and 2 to the power 2 is the 4 cells there are. Rows
    // 0 and 3 also vary in two positions but are only 2 cells, so they are no rectangle.
    const unsigned varying = (all_and ^ all_or) & static_cast<unsigned>(f.row_count() - 1);
    if ((1 << std::popcount(varying)) != count) {
        check.verdict = LoopVerdict::NotRectangle;
        check.message = tr_text(MSG_NOT_RECTANGLE);
        return check;
    }
    // Varying positions go into dashes and are 0 in bits; bits keeps the fixed positions that are
    // 1.
    check.term = {static_cast<uint8_t>(all_and & ~varying), static_cast<uint8_t>(varying)};
    const uint16_t zeros = rows & f.off();
    if (zeros != 0) {
        check.verdict = LoopVerdict::ContainsZero;
        check.zero_row = std::countr_zero(static_cast<unsigned>(zeros));
        check.message = tr_fill(MSG_ZERO, {std::to_string(check.zero_row), row_values_text(f.vars, check.zero_row)});
        return check;
    }
    check.text = product_text(check.term, f.vars);
    const int n = f.var_count();
    const KarnaughLayout layout = karnaugh_layout(f.vars);
    // Each fixed position is freed in turn, which doubles the loop. Trying one at a time also
    // settles whether the loop is prime: if any larger loop without a 0 held this one, a doubling
    // inside it would be free of 0s too.
    for (int p = n - 1; p >= 0; --p) {
        if ((varying >> p) & 1) continue;
        const Implicant larger{static_cast<uint8_t>(check.term.bits & ~(1u << p)),
                               static_cast<uint8_t>(check.term.dashes | (1u << p))};
        const uint16_t larger_rows = implicant_rows(larger, n);
        if (larger_rows & f.off()) continue;
        const int variable = variable_at(f.vars, p);
        // Freeing a variable that labels the columns adds cells along the same lines; one that
        // labels the lines adds cells above or below.
        const bool across = layout.col_vars.find(variable_name(variable)) != std::string::npos;
        check.growths.push_back({variable, across, static_cast<uint16_t>(larger_rows & ~rows)});
    }
    if (check.growths.empty()) {
        check.verdict = LoopVerdict::Prime;
        check.message = tr_fill(MSG_PRIME, {check.text});
        return check;
    }
    check.verdict = LoopVerdict::CanGrow;
    check.message = std::string(tr_text(TEXT_CAN_GROW)) + ": " + check.text;
    for (const LoopGrowth& g : check.growths) {
        check.message += "; " + tr_fill(MSG_GROWTH, {tr_text(g.across ? MSG_ACROSS : MSG_DOWN),
                                                     spaced_row_list(g.added), variable_name(g.variable)});
    }
    return check;
}

namespace {

constexpr const char* MSG_COMPLETE = N_("Η κάλυψη είναι πλήρης.");
constexpr const char* MSG_UNCOVERED = N_("Μένουν ακάλυπτοι οι 1 στα κελιά %1.");
// %1 the cover's cost; %2 the minimum's.
constexpr const char* MSG_MINIMAL = N_("Η κάλυψη είναι ελάχιστη: %1.");
constexpr const char* MSG_NOT_MINIMAL = N_("Η κάλυψη δεν είναι ελάχιστη: %1, ενώ η ελάχιστη έχει %2.");
constexpr const char* MSG_REDUNDANT = N_("Περιττοί βρόχοι: %1.");
constexpr const char* MSG_SOP = N_("Η έκφραση των βρόχων: F = %1");
// %1 the number of terms, %2 of literals (the other part).
constexpr const char* COST_ONE_TERM = N_("%1 όρος");
constexpr const char* COST_TERMS = N_("%1 όροι");
// The same as the object of a verb ("η ελάχιστη έχει 2 όρους").
constexpr const char* COST_ONE_TERM_OBJECT = N_("%1 όρο");
constexpr const char* COST_TERMS_OBJECT = N_("%1 όρους");
constexpr const char* COST_ONE_LITERAL = N_("%1 γράμμα");
constexpr const char* COST_LITERALS = N_("%1 γράμματα");
constexpr const char* COST_BOTH = N_("%1 και %2");

// "3 όροι και 6 γράμματα"; as the object of a verb ("έχει") the number of
// terms takes the accusative, "3 όρους".
std::string cost_text(int terms, int literals, bool accusative = false) {
    const char* one = accusative ? COST_ONE_TERM_OBJECT : COST_ONE_TERM;
    const char* many = accusative ? COST_TERMS_OBJECT : COST_TERMS;
    // Only the terms need a second form for the accusative, as the word for literals is the same
    // in both cases. One term and two literals give "1 όρος και 2 γράμματα", or "1 όρο και 2
    // γράμματα" as an object.
    return tr_fill(COST_BOTH, {tr_fill(terms == 1 ? one : many, {std::to_string(terms)}),
                               tr_fill(literals == 1 ? COST_ONE_LITERAL : COST_LITERALS, {std::to_string(literals)})});
}

}  // namespace

CoverCheck check_cover(const BooleanFunction& f, const std::vector<LoopCheck>& loops) {
    CoverCheck cover;
    const int n = f.var_count();
    // One flag per loop given, rejected ones included, so that the indices match the caller's
    // list.
    cover.redundant.assign(loops.size(), false);
    uint16_t covered = 0;
    for (const LoopCheck& loop : loops) {
        if (!loop.accepted()) continue;
        covered |= loop.rows;
        ++cover.terms;
        cover.literals += implicant_literals(loop.term, n);
        cover.sop += (cover.sop.empty() ? "" : "+") + loop.text;
    }
    if (cover.sop.empty()) cover.sop = "0";
    // Only the 1s must be covered; don't-cares left outside the loops do not count against the
    // cover.
    cover.uncovered = f.on & ~covered;
    cover.complete = cover.uncovered == 0;
    std::string redundant_list;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (!loops[i].accepted()) continue;
        uint16_t others = 0;
        for (std::size_t j = 0; j < loops.size(); ++j) {
            if (j != i && loops[j].accepted()) others |= loops[j].rows;
        }
        // Each loop is weighed against all the other accepted ones, so two identical loops are
        // both marked although only one of them can go. After removing a loop the flags must be
        // worked out again. A loop holding nothing but don't-cares is redundant as well.
        cover.redundant[i] = (loops[i].rows & f.on & ~others) == 0;
        if (cover.redundant[i]) redundant_list += (redundant_list.empty() ? "" : ", ") + loops[i].text;
    }
    const Minimisation m = minimise(f);
    cover.minimum_terms = m.sop.terms;
    cover.minimum_literals = m.sop.literals;
    // Costs are compared, not the loops themselves, so any of several equally cheap covers passes.
    // For a function without 1s, no loops at all cost 0 terms and 0 literals, which is the
    // minimum.
    cover.minimal = cover.complete && cover.terms == cover.minimum_terms && cover.literals == cover.minimum_literals;

    cover.message = cover.complete ? std::string(tr_text(MSG_COMPLETE))
                                   : tr_fill(MSG_UNCOVERED, {spaced_row_list(cover.uncovered)});
    if (!redundant_list.empty()) cover.message += "\n" + tr_fill(MSG_REDUNDANT, {redundant_list});
    // The cost is mentioned only for a complete cover, since an incomplete one can be cheaper than
    // the minimum without being better.
    if (cover.complete) {
        const std::string cost = cost_text(cover.terms, cover.literals);
        cover.message +=
            "\n" + (cover.minimal ? tr_fill(MSG_MINIMAL, {cost})
                                  : tr_fill(MSG_NOT_MINIMAL,
                                            {cost, cost_text(cover.minimum_terms, cover.minimum_literals, true)}));
    }
    cover.message += "\n" + tr_fill(MSG_SOP, {cover.sop});
    return cover;
}

}  // namespace logikon
