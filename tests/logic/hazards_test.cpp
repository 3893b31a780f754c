/*
 * Checks the hazard analysis against a second, slower working-out that shares none of its code.
 * The oracle lists primes by trying every term, finds the cheapest hazard-free covers by searching
 * one size at a time, and reads a form's text back into terms to see which neighbouring rows no
 * term holds. One comparison routine runs a function through the minimiser, the analysis and the
 * oracle; the exhaustive and sampled tests feed it. Free-form expressions, which are no two-level
 * covers, are compared with a three-valued evaluation of random trees instead. The remaining tests
 * pin small worked cases by hand.
 */
#include "logic/hazards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "logic/expression_parser.h"
#include "logic/minimise.h"

namespace logikon {
namespace {
namespace hazard_oracle {

// Under the sanitizers the exhaustive run takes every k-th function only.
#if defined(__SANITIZE_ADDRESS__)
constexpr int STRIDE = 11;
constexpr int FOUR_VARIABLE_SAMPLE = 100;
#else
// Applies to the three-variable functions alone: a step of 1 runs all 3^8 = 6561 of them, a step
// of 11 runs 597.
constexpr int STRIDE = 1;
// Four variables give 3^16, about 43 million, functions with don't-cares, so they are sampled.
constexpr int FOUR_VARIABLE_SAMPLE = 1000;
#endif

// ---------------------------------------------------------------- the oracle
// Written from the definitions: a term is a choice per variable of 1, 0 or
// absent; it holds a row when every literal it has is true there. A pair of
// neighbouring on-set rows is a static-1 hazard of a sum of products when no
// product holds both; a hazard-free cover holds every on-set row and every
// such pair. Least cost (terms, then literals) uses primes only.

struct Term {
    std::vector<int> choice;  // per variable, the first the most significant: 1, 0, or -1 absent
    // Bit r is set when the term holds row r. Sixteen bits are enough for four variables and no
    // more.
    uint16_t rows = 0;
    int literals = 0;
};

// The first variable is the highest bit of the row number: for row 6 (110) of three variables,
// variable 0 gives 1 and variable 2 gives 0.
int bit_of(int row, int variable, int n) {
    return (row >> (n - 1 - variable)) & 1;
}

// For the choice {0, -1, 1} over three variables the term is X'Z: two literals, rows 1 and 3, so
// the row mask is 0b1010.
Term make_term(const std::vector<int>& choice, int n) {
    Term t;
    t.choice = choice;
    for (int v = 0; v < n; ++v) t.literals += choice[static_cast<std::size_t>(v)] >= 0;
    for (int row = 0; row < (1 << n); ++row) {
        bool holds = true;
        for (int v = 0; v < n; ++v) {
            const int c = choice[static_cast<std::size_t>(v)];
            // An absent variable rules out no row, so a term with no literals holds all of them.
            if (c >= 0 && bit_of(row, v, n) != c) holds = false;
        }
        if (holds) t.rows = static_cast<uint16_t>(t.rows | (1u << row));
    }
    return t;
}

// Tries all 3^n terms, keeps those lying inside the care rows, then drops each one whose rows are
// a proper part of another's. With no variables there is a single term, the empty one, holding row
// 0.
std::vector<Term> primes_within(uint16_t care, int n) {
    std::vector<Term> inside;
    int count = 1;
    for (int i = 0; i < n; ++i) count *= 3;
    for (int code = 0; code < count; ++code) {
        std::vector<int> choice;
        // The code is read in base 3, first variable from the lowest digit, with 2 for absent.
        // Code 15 has the digits 0, 2, 1 and becomes {0, -1, 1}.
        for (int v = 0, c = code; v < n; ++v, c /= 3) choice.push_back(c % 3 == 2 ? -1 : c % 3);
        Term t = make_term(choice, n);
        if ((t.rows & ~care) == 0) inside.push_back(t);
    }
    std::vector<Term> primes;
    for (const Term& a : inside) {
        // Without the inequality each term would count as lying inside itself and no prime would
        // be left.
        const bool bigger = std::any_of(inside.begin(), inside.end(),
                                        [&](const Term& b) { return b.rows != a.rows && (a.rows & b.rows) == a.rows; });
        if (!bigger) primes.push_back(a);
    }
    // By the ascending list of the rows each holds.
    auto rows_list = [](uint16_t rows) {
        std::vector<int> list;
        for (int r = 0; r < 16; ++r) {
            if ((rows >> r) & 1) list.push_back(r);
        }
        return list;
    };
    // Row lists order differently from masks: {0,4} comes before {1,3}, though its mask 17 is
    // larger than 10. Covers are later sorted by index into this list, so this order also settles
    // the order of the texts.
    std::sort(primes.begin(), primes.end(),
              [&](const Term& a, const Term& b) { return rows_list(a.rows) < rows_list(b.rows); });
    return primes;
}

const char* LETTERS = "WXYZ";

// Mask bit 8 is W and bit 1 is Z, so 0b0101 gives "XZ". A letter's place in the string is its
// variable number in a term's choice.
std::string letters_of(uint8_t vars) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        if (vars & (8 >> i)) s += LETTERS[i];
    }
    return s;
}

// A product ("X'Z"), or the sum that is 0 on the term's rows ("(X+Z')").
std::string term_text(const Term& t, const std::string& names, bool sop) {
    std::string text;
    int literals = 0;
    for (std::size_t v = 0; v < names.size(); ++v) {
        if (t.choice[v] < 0) continue;
        if (!sop && literals > 0) text += "+";
        ++literals;
        text += names[v];
        // A product is primed where the variable is 0, a sum where it is 1, because the sum has to
        // be 0 on those rows. The choice {1, 0} gives "XY'" as a product and "(X'+Y)" as a sum.
        if ((t.choice[v] == 0) == sop) text += "'";
    }
    // A term without literals holds every row: the product is constantly 1 there, the sum
    // constantly 0.
    if (literals == 0) return sop ? "1" : "0";
    return (!sop && literals > 1) ? "(" + text + ")" : text;
}

std::string cover_as_text(const std::vector<Term>& primes, const std::vector<int>& cover, const std::string& names,
                          bool sop) {
    // A sum of no products is 0 and a product of no sums is 1.
    if (cover.empty()) return sop ? "0" : "1";
    std::string text;
    for (const int i : cover) {
        if (sop && !text.empty()) text += "+";
        text += term_text(primes[static_cast<std::size_t>(i)], names, sop);
    }
    // A single sum with several literals stands alone, so its outer parentheses are cut off.
    if (!sop && cover.size() == 1 && text.front() == '(') text = text.substr(1, text.size() - 2);
    return text;
}

struct Pair {
    int low;
    int high;
};

// Two rows are neighbours when their XOR has one bit set. Starting b after a gives each pair once,
// low row first and in ascending order; the tests compare whole lists, so that order matters.
std::vector<Pair> neighbours(uint16_t rows, int n) {
    std::vector<Pair> pairs;
    for (int a = 0; a < (1 << n); ++a) {
        for (int b = a + 1; b < (1 << n); ++b) {
            if (std::popcount(static_cast<unsigned>(a ^ b)) == 1 && ((rows >> a) & 1) && ((rows >> b) & 1)) {
                pairs.push_back({a, b});
            }
        }
    }
    return pairs;
}

// The cheapest hazard-free covers of rows, as texts in the program's order.
std::vector<std::string> hazard_free_texts(uint16_t rows, uint16_t dont_care, uint8_t vars, bool sop, int& terms,
                                           int& literals) {
    const int n = std::popcount(static_cast<unsigned>(vars));
    // Primes may spread over don't-care rows, but the demands below come from the real rows only.
    const std::vector<Term> primes = primes_within(static_cast<uint16_t>(rows | dont_care), n);
    // Each demand is a mask that some single chosen prime must hold whole. Single rows are listed
    // as well as pairs, since a row without neighbours appears in no pair.
    std::vector<uint16_t> wanted;
    for (int r = 0; r < (1 << n); ++r) {
        if ((rows >> r) & 1) wanted.push_back(static_cast<uint16_t>(1u << r));
    }
    for (const Pair& p : neighbours(rows, n)) wanted.push_back(static_cast<uint16_t>((1u << p.low) | (1u << p.high)));
    std::vector<std::vector<int>> found;
    std::vector<int> chosen;
    // Takes the first unmet demand and branches on each prime that meets it. Any cover must
    // contain one of those primes, so every cover of least size k is reached.
    std::function<void(std::size_t)> search = [&](std::size_t k) {
        auto met = [&](uint16_t w) {
            return std::any_of(chosen.begin(), chosen.end(),
                               [&](int i) { return (primes[static_cast<std::size_t>(i)].rows & w) == w; });
        };
        const auto open = std::find_if(wanted.begin(), wanted.end(), [&](uint16_t w) { return !met(w); });
        if (open == wanted.end()) {
            std::vector<int> set = chosen;
            std::sort(set.begin(), set.end());
            // The same primes can be picked in several orders, so the set is sorted before looking
            // for a duplicate.
            if (chosen.size() == k && std::find(found.begin(), found.end(), set) == found.end()) found.push_back(set);
            return;
        }
        if (chosen.size() == k) return;
        for (std::size_t i = 0; i < primes.size(); ++i) {
            if ((primes[i].rows & *open) != *open) continue;
            chosen.push_back(static_cast<int>(i));
            search(k);
            chosen.pop_back();
        }
    };
    std::size_t k = 0;
    // Sizes are tried upwards from 0, so the first size with a result is the least. The loop ends
    // because each wanted row or pair is itself a term inside the care rows and so lies in some
    // prime. The counter has moved one further by then, hence the minus 1; for no rows the empty
    // cover is found at 0.
    for (; found.empty(); ++k) search(k);
    terms = static_cast<int>(k - 1);
    auto cost = [&](const std::vector<int>& c) {
        int l = 0;
        for (const int i : c) l += primes[static_cast<std::size_t>(i)].literals;
        return l;
    };
    // Above any possible cost: at most 16 rows and 32 pairs are wanted, with one prime of up to 4
    // literals for each.
    literals = 1000;
    for (const auto& c : found) literals = std::min(literals, cost(c));
    std::erase_if(found, [&](const std::vector<int>& c) { return cost(c) != literals; });
    // Compares covers by their prime indices, not by the letters of their texts.
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (const auto& c : found) texts.push_back(cover_as_text(primes, c, letters_of(vars), sop));
    return texts;
}

// The terms of a cover's text: products split at '+', or sums in
// parentheses (a lone sum without them); each as its choice per variable.
std::vector<Term> terms_of_text(const std::string& text, uint8_t vars, bool sop) {
    const std::string names = letters_of(vars);
    const int n = static_cast<int>(names.size());
    std::vector<std::string> parts;
    if (sop) {
        if (text == "0") return {};
        std::string part;
        // The added '+' closes the last product, which would otherwise not be stored.
        for (const char c : text + "+") {
            if (c == '+') {
                parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
    } else {
        if (text == "1") return {};
        // A lone sum stands without parentheses; in a product a sum of one
        // literal does too.
        const bool lone = text.find(')') == std::string::npos && text.find('+') != std::string::npos;
        // Splits "X'(Y+Z)" into "X'" and "Y+Z". A lone sum such as "X+Y" skips this loop, which
        // would cut it into single characters, and is taken whole afterwards.
        for (std::size_t i = 0; i < text.size() && !lone;) {
            if (text[i] == '(') {
                const std::size_t close = text.find(')', i);
                parts.push_back(text.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const std::size_t length = i + 1 < text.size() && text[i + 1] == '\'' ? 2 : 1;
                parts.push_back(text.substr(i, length));
                i += length;
            }
        }
        if (lone) parts.push_back(text);
    }
    std::vector<Term> terms;
    for (const std::string& part : parts) {
        std::vector<int> choice(static_cast<std::size_t>(n), -1);
        for (std::size_t i = 0; i < part.size(); ++i) {
            const std::size_t v = names.find(part[i]);
            // Skips '+' and the prime marks, and also the constants: "1" as a product or "0" as a
            // sum leaves every variable absent, a term holding all rows.
            if (v == std::string::npos) continue;
            const bool primed = i + 1 < part.size() && part[i + 1] == '\'';
            // A product's literal X holds where X=1; a sum's literal X is 0 where X=0.
            choice[v] = sop ? (primed ? 0 : 1) : (primed ? 1 : 0);
        }
        terms.push_back(make_term(choice, n));
    }
    return terms;
}

// For a product of sums the caller passes the off rows. The terms then hold the rows where a sum
// is 0, so one test serves both forms.
std::vector<HazardPair> hazards_of_text(const std::string& text, uint16_t rows, uint8_t vars, bool sop) {
    const int n = std::popcount(static_cast<unsigned>(vars));
    const std::vector<Term> terms = terms_of_text(text, vars, sop);
    std::vector<HazardPair> out;
    for (const Pair& p : neighbours(rows, n)) {
        const bool held = std::any_of(terms.begin(), terms.end(), [&](const Term& t) {
            return ((t.rows >> p.low) & 1) && ((t.rows >> p.high) & 1);
        });
        if (!held) out.push_back({p.low, p.high});
    }
    return out;
}

// Checks every part of the analysis of f against the oracle.
void expect_agrees(const BooleanFunction& f) {
    const Minimisation m = minimise(f);
    const HazardAnalysis a = analyse_hazards(m);
    const std::string where =
        "on " + std::to_string(f.on) + " dc " + std::to_string(f.dont_care) + " vars " + std::to_string(f.vars);
    // The sizes are checked first because the loops below index the analysis by the number of the
    // form.
    ASSERT_EQ(a.sop.size(), m.sop.covers.size()) << where;
    ASSERT_EQ(a.pos.size(), m.pos.covers.size()) << where;
    for (std::size_t c = 0; c < m.sop.texts.size(); ++c) {
        ASSERT_EQ(a.sop[c], hazards_of_text(m.sop.texts[c], f.on, f.vars, true)) << where << " " << m.sop.texts[c];
    }
    for (std::size_t c = 0; c < m.pos.texts.size(); ++c) {
        ASSERT_EQ(a.pos[c], hazards_of_text(m.pos.texts[c], f.off(), f.vars, false)) << where << " " << m.pos.texts[c];
    }
    // Both are overwritten by each oracle call, so the checks of the sum of products must come
    // before the call for the product of sums.
    int terms = 0;
    int literals = 0;
    ASSERT_EQ(a.hazard_free_sop.texts, hazard_free_texts(f.on, f.dont_care, f.vars, true, terms, literals)) << where;
    ASSERT_EQ(a.hazard_free_sop.terms, terms) << where;
    ASSERT_EQ(a.hazard_free_sop.literals, literals) << where;
    ASSERT_EQ(a.hazard_free_pos.texts, hazard_free_texts(f.off(), f.dont_care, f.vars, false, terms, literals))
        << where;
    ASSERT_EQ(a.hazard_free_pos.terms, terms) << where;
    ASSERT_EQ(a.hazard_free_pos.literals, literals) << where;
    // A hazard-free form has no hazard of its own, and its text, read as an
    // expression, finds none either; the minimal forms' texts find theirs.
    for (const std::string& text : a.hazard_free_sop.texts) {
        ASSERT_TRUE(hazards_of_text(text, f.on, f.vars, true).empty()) << where << " " << text;
        const ExpressionHazards h = expression_hazards(parse_expression(text, f.vars), f);
        ASSERT_TRUE(h.hazard_free()) << where << " " << text;
    }
    for (const std::string& text : a.hazard_free_pos.texts) {
        const ExpressionHazards h = expression_hazards(parse_expression(text, f.vars), f);
        ASSERT_TRUE(h.hazard_free()) << where << " " << text;
    }
    for (std::size_t c = 0; c < m.sop.texts.size(); ++c) {
        const ExpressionHazards h = expression_hazards(parse_expression(m.sop.texts[c], f.vars), f);
        ASSERT_EQ(h.static_one, a.sop[c]) << where << " " << m.sop.texts[c];
        // No product here has both a variable and its complement, so between two neighbouring off
        // rows each product stays 0 and no static-0 hazard can arise.
        ASSERT_TRUE(h.static_zero.empty()) << where << " " << m.sop.texts[c];
    }
    for (std::size_t c = 0; c < m.pos.texts.size(); ++c) {
        const ExpressionHazards h = expression_hazards(parse_expression(m.pos.texts[c], f.vars), f);
        ASSERT_EQ(h.static_zero, a.pos[c]) << where << " " << m.pos.texts[c];
        // The mirror case: each sum stays 1 between two neighbouring on rows.
        ASSERT_TRUE(h.static_one.empty()) << where << " " << m.pos.texts[c];
    }
}

// ---------------------------------------------------------------- three-valued expressions
// A random expression tree, printed with every operand in parentheses and
// worked out in three values (0, 1, and 2 for "either") with one variable
// changing.

struct Node {
    char op = 0;  // 'v' a variable, '\'' NOT, '.' AND, '+' OR, '^' XOR
    int variable = 0;
    // Null for a variable.
    std::unique_ptr<Node> a;
    // Null for a variable and for NOT, so it may be followed only for AND, OR and XOR.
    std::unique_ptr<Node> b;
};

// At depth 0 the remainder by 1 is 0, which forces a variable and ends the recursion.
std::unique_ptr<Node> random_tree(std::mt19937& rng, int depth) {
    auto node = std::make_unique<Node>();
    const int pick = static_cast<int>(rng() % (depth == 0 ? 1 : 5));
    if (pick == 0) {
        node->op = 'v';
        node->variable = static_cast<int>(rng() % 3);
        return node;
    }
    // The pick indexes the string; 0 has been dealt with above, so 1 to 4 give NOT, AND, OR and
    // XOR.
    node->op = "v'.+^"[pick];
    node->a = random_tree(rng, depth - 1);
    if (node->op != '\'') node->b = random_tree(rng, depth - 1);
    return node;
}

// X XOR NOT Y comes out as "(X)^((Y)')". With every operand in parentheses the parsed structure
// does not rest on operator precedence.
void print(const Node& n, std::string& out) {
    if (n.op == 'v') {
        out += "XYZ"[n.variable];
        return;
    }
    out += '(';
    print(*n.a, out);
    out += ')';
    if (n.op == '\'') {
        out += '\'';
        return;
    }
    // AND is written by placing the operands side by side.
    if (n.op != '.') out += n.op;
    out += '(';
    print(*n.b, out);
    out += ')';
}

// The value at row (over X Y Z) with variable changing unknown: 0, 1 or 2.
int three_valued(const Node& n, int row, int changing) {
    // Each occurrence of the changing variable is unknown by itself. X+X' with X changing
    // therefore gives 2, though it is 1 at both ends, and that is the hazard.
    if (n.op == 'v') return n.variable == changing ? 2 : bit_of(row, n.variable, 3);
    const int a = three_valued(*n.a, row, changing);
    if (n.op == '\'') return a == 2 ? 2 : 1 - a;
    const int b = three_valued(*n.b, row, changing);
    // A 0 settles an AND and a 1 settles an OR, whatever the other side is.
    if (n.op == '.') return (a == 0 || b == 0) ? 0 : (a == 1 && b == 1 ? 1 : 2);
    if (n.op == '+') return (a == 1 || b == 1) ? 1 : (a == 0 && b == 0 ? 0 : 2);
    // XOR has no settling value, so one unknown side makes the result unknown.
    return (a == 2 || b == 2) ? 2 : (a ^ b);
}

TEST(Hazards, TheTextbookSumOfProductsHasOnePairAndTheConsensusTermRemovesIt) {
    const uint8_t xyz = VAR_X | VAR_Y | VAR_Z;
    const BooleanFunction f = parse_expression("X'Z+YZ'", xyz).function;
    const Minimisation m = minimise(f);
    ASSERT_EQ(m.sop.texts, std::vector<std::string>{"X'Z+YZ'"});
    const HazardAnalysis a = analyse_hazards(m);
    // X'Z holds rows 1 and 3, YZ' holds 2 and 6. Rows 2 and 3 are neighbours held by different
    // products; X'Y holds both.
    ASSERT_EQ(a.sop, (std::vector<std::vector<HazardPair>>{{{2, 3}}}));
    EXPECT_EQ(a.hazard_free_sop.texts, std::vector<std::string>{"X'Z+X'Y+YZ'"});
    EXPECT_EQ(a.hazard_free_sop.terms, 3);
    EXPECT_EQ(a.hazard_free_sop.literals, 6);
    // Z changes while X=0 Y=1.
    const HazardChange change = hazard_change({2, 3}, xyz);
    EXPECT_EQ(change.variable, 'Z');
    EXPECT_EQ(change.held, (std::vector<std::pair<char, int>>{{'X', 0}, {'Y', 1}}));
    // The student's forms: the consensus term in any place removes the pair.
    EXPECT_EQ(expression_hazards(parse_expression("X'Z+YZ'", xyz), f).static_one, (std::vector<HazardPair>{{2, 3}}));
    EXPECT_TRUE(expression_hazards(parse_expression("X'Z+YZ'+X'Y", xyz), f).hazard_free());
    EXPECT_TRUE(expression_hazards(parse_expression("X'Y+YZ'+X'Z", xyz), f).hazard_free());
}

TEST(Hazards, ExpressionsAreCheckedAsWritten) {
    const uint8_t xy = VAR_X | VAR_Y;
    struct Case {
        const char* text;
        std::vector<HazardPair> static_one;
        std::vector<HazardPair> static_zero;
    };
    // The rows are numbered XY, so 2 is X=1 Y=0. "XY+XY'" and "X" are the same function, yet only
    // the first has the pair 2 and 3: the written form counts, not its value.
    const Case cases[] = {
        // X and X' meet in one product: the product can be 1 while X changes.
        {"XX'+Y", {}, {{0, 2}}},
        {"X^X", {}, {{0, 2}, {1, 3}}},
        {"X+X'", {{0, 2}, {1, 3}}, {}},
        {"(X+X')Y", {{1, 3}}, {}},
        {"1", {}, {}},
        {"XY+XY'", {{2, 3}}, {}},
        {"X(Y+Y')", {{2, 3}}, {}},
        {"X", {}, {}},
        {"(X+Y)(X+Y')", {}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        const ParsedExpression p = parse_expression(c.text, xy);
        ASSERT_TRUE(p.ok) << c.text;
        // The expression's own function is passed, so the pairs come from the rows where it is
        // itself 1 or 0.
        const ExpressionHazards h = expression_hazards(p, p.function);
        EXPECT_EQ(h.static_one, c.static_one) << c.text;
        EXPECT_EQ(h.static_zero, c.static_zero) << c.text;
    }
}

TEST(Hazards, RandomExpressionsAgreeWithThreeValuedWorkingOut) {
    // A fixed seed gives the same trees in each run, so a failure can be repeated.
    std::mt19937 rng(3232);
    const uint8_t xyz = VAR_X | VAR_Y | VAR_Z;
    for (int i = 0; i < 300; ++i) {
        const std::unique_ptr<Node> tree = random_tree(rng, 4);
        std::string text;
        print(*tree, text);
        const ParsedExpression p = parse_expression(text, xyz);
        ASSERT_TRUE(p.ok) << text;
        const ExpressionHazards h = expression_hazards(p, p.function);
        std::vector<HazardPair> one;
        std::vector<HazardPair> zero;
        for (const Pair& pair : neighbours(p.function.on, 3)) {
            // Finds the variable in which the two rows differ: 2 XOR 3 is 001, so variable 2, Z.
            // The search ends because neighbours differ in exactly one bit.
            int changing = 0;
            while (bit_of(pair.low ^ pair.high, changing, 3) == 0) ++changing;
            // One end of the pair is enough: the rows agree in all other variables, and the
            // differing one is treated as unknown.
            if (three_valued(*tree, pair.low, changing) != 1) one.push_back({pair.low, pair.high});
        }
        for (const Pair& pair : neighbours(p.function.off(), 3)) {
            int changing = 0;
            while (bit_of(pair.low ^ pair.high, changing, 3) == 0) ++changing;
            if (three_valued(*tree, pair.low, changing) != 0) zero.push_back({pair.low, pair.high});
        }
        ASSERT_EQ(h.static_one, one) << text;
        ASSERT_EQ(h.static_zero, zero) << text;
    }
}

TEST(Hazards, EveryFunctionOfUpToThreeVariablesAgreesWithTheOracle) {
    // One set of variables for each size from 0 to 3; Z alone and X with Y also try sets that do
    // not start at W.
    for (const uint8_t vars : {uint8_t{0}, VAR_Z, uint8_t{VAR_X | VAR_Y}, uint8_t{VAR_X | VAR_Y | VAR_Z}}) {
        const int rows = 1 << std::popcount(static_cast<unsigned>(vars));
        int total = 1;
        // Three states per row give 3, 9, 81 and 6561 functions for the four sizes.
        for (int r = 0; r < rows; ++r) total *= 3;
        // Each row 1, 0 or a don't-care.
        for (int code = 0; code < total; code += (rows == 8 ? STRIDE : 1)) {
            BooleanFunction f{vars, 0, 0};
            // Row 0 takes the lowest base-3 digit: code 5 has the digits 2 and 1, making row 0 a
            // don't-care and row 1 on.
            for (int r = 0, c = code; r < rows; ++r, c /= 3) {
                if (c % 3 == 1) f.on = static_cast<uint16_t>(f.on | (1u << r));
                if (c % 3 == 2) f.dont_care = static_cast<uint16_t>(f.dont_care | (1u << r));
            }
            expect_agrees(f);
            // A failed ASSERT leaves only the function it stands in, so the loop has to stop
            // itself.
            if (HasFatalFailure()) return;
        }
    }
}

TEST(Hazards, ASampleOfFourVariableFunctionsWithDontCaresAgreesWithTheOracle) {
    std::mt19937 rng(3207);
    for (int i = 0; i < FOUR_VARIABLE_SAMPLE; ++i) {
        const auto on = static_cast<uint16_t>(rng());
        const auto dc = static_cast<uint16_t>(rng() & rng() & ~on);  // about a quarter of the rest
        // Every fourth function has no don't-cares. In the others the mask with ~on keeps the two
        // sets apart.
        expect_agrees({ALL_VARS, on, i % 4 == 0 ? uint16_t{0} : dc});
        if (HasFatalFailure()) return;
    }
}

TEST(Hazards, DontCaresTakePartInNoPair) {
    // Σm(1,3) + d(5,7) over X Y Z: Z; the don't-care rows form no pair.
    const BooleanFunction f{VAR_X | VAR_Y | VAR_Z, 0b00001010, 0b10100000};
    const HazardAnalysis a = analyse_hazards(minimise(f));
    // Rows 5 and 7 would add the pairs 1-5, 3-7 and 5-7 if they counted. They still widen the
    // prime: the answer is Z, where the on rows alone would give X'Z.
    EXPECT_EQ(adjacent_pairs(f.on, 3), (std::vector<HazardPair>{{1, 3}}));
    EXPECT_EQ(a.hazard_free_sop.texts, std::vector<std::string>{"Z"});
}

}  // namespace hazard_oracle
}  // namespace
}  // namespace logikon
