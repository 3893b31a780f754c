// "Check my answer": a student's expression for an output, compared with the
// output's function and, outside exam mode, with its minimal forms.
#pragma once

#include <string>
#include <string_view>

#include "logic/boolean_function.h"
#include "logic/expression_parser.h"
#include "logic/minimise.h"

namespace logikon {

enum class AnswerVerdict {
    ParseError,     // the text cannot be read: parsed says where
    NotEquivalent,  // difference holds the first row where it differs
    Equivalent,     // in exam mode: equivalent, and nothing said about minimality
    Minimal,        // equivalent and as cheap as a minimal form
    NotMinimal,     // equivalent, dearer than the minimal form of its kind
};

struct AnswerCheck {
    AnswerVerdict verdict = AnswerVerdict::ParseError;
    ParsedExpression parsed;
    Equivalence difference;  // left: the circuit, right: the answer
    // For Minimal and NotMinimal: the form the answer was measured as, its
    // cost as written, and the cost of a minimal form of that kind.
    bool as_product_of_sums = false;
    bool two_level = false;  // the answer is written as a sum of products or a product of sums
    int terms = 0;
    int literals = 0;
    int minimum_terms = 0;
    int minimum_literals = 0;
};

// Checks text against the function of minimisation (its don't-cares match
// anything). The answer may use only the function's variables. A sum of
// products is measured against the minimal sum of products, a product of
// sums against the minimal product of sums (an answer that is both, a single
// product or sum, is minimal when it meets either); an answer of neither form
// is not minimal, measured against the sum of products. In exam mode an
// equivalent answer is only Equivalent.
AnswerCheck check_answer(std::string_view text, const Minimisation& minimisation, bool exam);

}  // namespace logikon
