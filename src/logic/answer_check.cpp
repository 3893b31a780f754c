/*
 * Judges a typed expression in stages, each of which can end the check: parse it over the
 * function's variables, compare it row by row, then weigh its written cost against the minimal
 * forms. The verdict starts as ParseError, so the early return after a failed parse sets nothing.
 */
#include "logic/answer_check.h"

namespace logikon {

namespace {

// Terms decide and literals only break a tie: against a form of 3 terms and 6 literals, 3 and 7
// fails while 2 and 8 passes.
bool meets(const WrittenCost& cost, const MinimalForm& form) {
    return cost.valid && (cost.terms < form.terms || (cost.terms == form.terms && cost.literals <= form.literals));
}

}  // namespace

AnswerCheck check_answer(std::string_view text, const Minimisation& minimisation, bool exam) {
    AnswerCheck check;
    const BooleanFunction& f = minimisation.function;
    check.parsed = parse_expression(text, f.vars);
    if (!check.parsed.ok) return check;
    check.difference = compare_functions(f, check.parsed.function);
    if (!check.difference.equivalent) {
        check.verdict = AnswerVerdict::NotEquivalent;
        return check;
    }
    // Exam mode leaves before the measuring, so two_level and the costs keep their defaults and
    // say nothing about minimality.
    if (exam) {
        check.verdict = AnswerVerdict::Equivalent;
        return check;
    }
    const WrittenCost& sop = check.parsed.as_sum_of_products;
    const WrittenCost& pos = check.parsed.as_product_of_sums;
    check.two_level = sop.valid || pos.valid;
    const bool minimal_sop = meets(sop, minimisation.sop);
    const bool minimal_pos = meets(pos, minimisation.pos);
    // Measured as a product of sums when it is one and is not measured better
    // as a sum of products.
    check.as_product_of_sums = minimal_pos ? !minimal_sop : (pos.valid && !sop.valid);
    const WrittenCost& cost = check.as_product_of_sums ? pos : sop;
    const MinimalForm& form = check.as_product_of_sums ? minimisation.pos : minimisation.sop;
    check.verdict = (minimal_sop || minimal_pos) ? AnswerVerdict::Minimal : AnswerVerdict::NotMinimal;
    check.terms = cost.terms;
    check.literals = cost.literals;
    check.minimum_terms = form.terms;
    check.minimum_literals = form.literals;
    return check;
}

}  // namespace logikon
