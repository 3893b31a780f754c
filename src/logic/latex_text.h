// Boolean expressions and truth tables as LaTeX, ready to paste into a
// document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace logikon {

// An expression in prime notation (W X Y Z, 0 and 1, juxtaposition, +, ⊕ or
// ^, postfix ', parentheses; spaces ignored) as LaTeX math without the
// dollar signs: each complemented letter under its own bar, a complemented
// group under one bar without its parentheses, a thin space between two bars
// side by side: "X'Y'+(X+Y)'" gives "\overline{X}\,\overline{Y} +
// \overline{X + Y}". False (latex untouched) for a text that is not such an
// expression or nests deeper than MAX_NESTING_DEPTH.
bool expression_to_latex(std::string_view expression, std::string& latex);

// A list of rows as minterm_list and maxterm_list print it ("Σm(1,2) +
// d(4)", "ΠM(0,7)") in LaTeX math: "\sum m(1,2) + d(4)", "\prod M(0,7)".
std::string row_list_latex(const std::string& list);

// A truth table as a tabular: one centred column per variable, a rule, one
// per output; the header in a row of its own with a horizontal rule under it,
// the variables' names in math mode. Every line ends in "\n".
std::string truth_table_latex(const std::vector<std::string>& variables, const std::vector<std::string>& outputs,
                              const std::vector<std::vector<int>>& rows);

}  // namespace logikon
