/*
 * Turns Boolean expressions, row lists and truth tables into LaTeX text. An expression is read and
 * written in one pass with no tree: each grammar level appends the LaTeX of what it has read to
 * its out string, and its caller joins the pieces. The levels run from loosest to tightest
 * binding, sum, exclusive_sum, product and factor, and factor goes back to sum for a parenthesised
 * group; they share the cursor pos_ and the nesting count depth_. Row lists are rewritten by
 * replacing symbols from left to right and tables are built line by line, both without the parser.
 */
#include "logic/latex_text.h"

#include "logic/expression_parser.h"

namespace logikon {

namespace {

constexpr const char* BAR_OPEN = "\\overline{";
constexpr const char* THIN_SPACE = "\\,";
constexpr const char* XOR_SIGN = " \\oplus ";
constexpr const char* OR_SIGN = " + ";
constexpr std::string_view XOR_UTF8 = "\xE2\x8A\x95";  // ⊕

// A recursive descent over the notation, one level per operator; the depth
// of parentheses is bounded so that the recursion is.
class LatexWriter {
public:
    explicit LatexWriter(std::string_view text) : text_(text) {}

    // Text left over after a complete sum, such as the last parenthesis of "X)", makes the run
    // fail. The result grows in a local string so that out keeps its value on failure.
    bool run(std::string& out) {
        std::string result;
        if (!sum(result) || (skip_spaces(), pos_ != text_.size())) return false;
        out = std::move(result);
        return true;
    }

private:
    void skip_spaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    bool at(char c) {
        skip_spaces();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    bool at_xor() {
        skip_spaces();
        if (at('^')) {
            ++pos_;
            return true;
        }
        // The sign takes three bytes, so at(), which compares one char, cannot find it. pos_ is at
        // most the length of the text, where substr gives an empty view instead of throwing.
        if (text_.substr(pos_, XOR_UTF8.size()) == XOR_UTF8) {
            pos_ += XOR_UTF8.size();
            return true;
        }
        return false;
    }

    bool sum(std::string& out) {
        if (!exclusive_sum(out)) return false;
        while (at('+')) {
            // After the operator an operand must follow, so "X+" is refused.
            ++pos_;
            std::string right;
            if (!exclusive_sum(right)) return false;
            out += OR_SIGN + right;
        }
        return true;
    }

    bool exclusive_sum(std::string& out) {
        if (!product(out)) return false;
        while (at_xor()) {
            std::string right;
            if (!product(right)) return false;
            out += XOR_SIGN + right;
        }
        return true;
    }

    // Juxtaposition has no sign of its own, so product goes on for as long as the next character
    // can begin a factor; a closing parenthesis, an operator or the end stops it.
    bool starts_factor() {
        skip_spaces();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        return c == '(' || c == 'W' || c == 'X' || c == 'Y' || c == 'Z' || c == '0' || c == '1';
    }

    bool product(std::string& out) {
        bool barred = false;
        if (!factor(out, barred)) return false;
        while (starts_factor()) {
            std::string right;
            bool right_barred = false;
            if (!factor(right, right_barred)) return false;
            // Without the space two neighbouring bars would run together, and X'Y' would look like
            // (XY)'.
            if (barred && right_barred) out += THIN_SPACE;
            out += right;
            barred = right_barred;
        }
        return true;
    }

    // A letter, a constant or a group, with its complements; barred tells
    // whether the text ends under a bar.
    bool factor(std::string& out, bool& barred) {
        skip_spaces();
        if (pos_ >= text_.size()) return false;
        std::string inner;
        bool group = false;
        const char c = text_[pos_];
        if (c == '(') {
            // depth_ counts the groups now open. The failing returns leave it raised, which does
            // no harm because a failure passes straight up to run and ends the parse.
            if (++depth_ > MAX_NESTING_DEPTH) return false;
            ++pos_;
            if (!sum(inner) || !at(')')) return false;
            ++pos_;
            --depth_;
            group = true;
        } else if (starts_factor()) {
            inner = std::string(1, c);
            ++pos_;
        } else {
            return false;
        }
        int bars = 0;
        while (at('\'')) {
            ++pos_;
            ++bars;
        }
        // A group like (X') without a prime after it ends in a parenthesis, not under a bar, so
        // barred is false for it.
        barred = bars > 0;
        if (bars == 0) {
            out = group ? "(" + inner + ")" : inner;
            return true;
        }
        out.clear();
        // Each prime adds one bar and none cancel: X'' becomes "\overline{\overline{X}}".
        for (int i = 0; i < bars; ++i) out += BAR_OPEN;
        out += inner;
        out.append(static_cast<std::size_t>(bars), '}');
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

bool expression_to_latex(std::string_view expression, std::string& latex) {
    return LatexWriter(expression).run(latex);
}

std::string row_list_latex(const std::string& list) {
    static constexpr std::string_view SIGMA = "\xCE\xA3";  // Σ
    static constexpr std::string_view PI = "\xCE\xA0";     // Π
    // A sum of no minterms is the constant 0, a product of no maxterms 1.
    static constexpr std::string_view EMPTY_SUM = "\xCE\xA3m()";
    static constexpr std::string_view EMPTY_PRODUCT = "\xCE\xA0M()";
    std::string out;
    for (std::size_t i = 0; i < list.size();) {
        const std::string_view rest = std::string_view(list).substr(i);
        // The empty lists are tried before the bare symbols because they start with the same
        // bytes; the other way round, an empty sum would come out as "\sum m()". A byte that
        // starts none of the four is copied as it is.
        if (rest.substr(0, EMPTY_SUM.size()) == EMPTY_SUM) {
            out += '0';
            i += EMPTY_SUM.size();
        } else if (rest.substr(0, EMPTY_PRODUCT.size()) == EMPTY_PRODUCT) {
            out += '1';
            i += EMPTY_PRODUCT.size();
        } else if (rest.substr(0, SIGMA.size()) == SIGMA) {
            out += "\\sum ";
            i += SIGMA.size();
        } else if (rest.substr(0, PI.size()) == PI) {
            out += "\\prod ";
            i += PI.size();
        } else {
            out += list[i++];
        }
    }
    return out;
}

std::string truth_table_latex(const std::vector<std::string>& variables, const std::vector<std::string>& outputs,
                              const std::vector<std::vector<int>>& rows) {
    // Two variables and one output give the column specification "cc|c".
    std::string text = "\\begin{tabular}{";
    text.append(variables.size(), 'c');
    if (!variables.empty() && !outputs.empty()) text += '|';
    text.append(outputs.size(), 'c');
    text += "}\n";
    auto line = [&text](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += " & ";
            text += fields[i];
        }
        text += " \\\\\n";
    };
    std::vector<std::string> header;
    for (const std::string& v : variables) header.push_back("$" + v + "$");
    // Outputs go in as given, without dollar signs, so a caller that wants math mode adds it.
    header.insert(header.end(), outputs.begin(), outputs.end());
    line(header);
    text += "\\hline\n";
    for (const std::vector<int>& row : rows) {
        std::vector<std::string> fields;
        // A row must not hold more values than there are columns, or LaTeX rejects the extra
        // separators.
        for (int value : row) fields.push_back(std::to_string(value));
        line(fields);
    }
    text += "\\end{tabular}\n";
    return text;
}

}  // namespace logikon
