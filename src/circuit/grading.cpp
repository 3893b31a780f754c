/*
 * Grades a solved circuit against target functions and turns the result into verdicts, points,
 * notes and Greek feedback. grade_circuit drives the work: it counts the gates that matter, lists
 * the outputs with their functions, then compares each target output row by row and, when asked,
 * measures the cost of its multiplied-out expression. Row sets travel as 16-bit masks, one bit per
 * truth table row. Gate restrictions belong to the whole circuit, so one breach changes the
 * verdict of every target output. Verdict, reason and point totals are computed on demand from the
 * finished list of OutputGrade entries.
 */
#include "circuit/grading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <map>
#include <sstream>

#include "circuit/circuit_function.h"
#include "circuit/expansion.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "logic/minimise.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// The order of the gate counts and of the kinds a note names.
constexpr std::array<ElementKind, 7> GATE_REPORT_ORDER = {
    ElementKind::and_gate, ElementKind::or_gate,  ElementKind::not_gate, ElementKind::nand_gate,
    ElementKind::nor_gate, ElementKind::xor_gate, ElementKind::xnor_gate};
constexpr const char* NOTE_NOT_ALLOWED = "not allowed: ";
constexpr const char* NOTE_TOO_MANY = "too many: ";
constexpr const char* NOTE_UNUSED = "unused: ";
constexpr const char* NOTE_ALSO_WRONG = "also wrong on ";
// The gradebook's sentences, one per output.
constexpr const char* FEEDBACK_PASS = N_("Σωστό.");
constexpr const char* FEEDBACK_PASS_NOT_MINIMAL = N_("Σωστό, αλλά όχι στην ελάχιστη μορφή.");
constexpr const char* FEEDBACK_WRONG = N_("Λάθος σε ");
constexpr const char* FEEDBACK_OF = N_(" από ");
constexpr const char* FEEDBACK_ROW = N_(" γραμμή");
constexpr const char* FEEDBACK_ROWS = N_(" γραμμές");
constexpr const char* FEEDBACK_FOR_EXAMPLE = N_(", π.χ. ");
constexpr const char* FEEDBACK_EXPECTED = N_(": αναμενόταν ");
constexpr const char* FEEDBACK_GOT = N_(", βγήκε ");
constexpr const char* FEEDBACK_MISSING = N_("Λείπει η έξοδος ");
constexpr const char* FEEDBACK_UNSOLVABLE = N_("Το κύκλωμα δεν λύνεται: ");
// Leaves a parenthesis open that feedback_sentence closes after the note.
constexpr const char* FEEDBACK_FORBIDDEN = N_("Χρησιμοποιεί πύλες που δεν επιτρέπονται (");
constexpr const char* FEEDBACK_UNREADABLE = N_("Το αρχείο δεν διαβάζεται: ");
constexpr const char* FEEDBACK_UNREADABLE_HEAD = N_("Το αρχείο δεν διαβάζεται");
constexpr const char* FEEDBACK_EXTRA = N_("Έξοδος πέρα από όσες ζητήθηκαν.");

// The last message a run reported, or the empty text.
std::string last_message(const MessageLog& sink) {
    return sink.texts.empty() ? std::string() : sink.texts.back();
}

std::string output_name(int number) {
    return kind_name(ElementKind::out) + std::to_string(number);
}

// "W=1 X=0 Y=1 Z=1".
std::string assignment_text(uint8_t vars, int row) {
    const uint8_t assignment = row_assignment(vars, row);
    std::string text;
    for (const std::string& name : variable_names(vars)) {
        if (!text.empty()) text += ' ';
        // The first letter of the name selects the variable's bit, so the names must stay distinct
        // in that letter.
        text += name + "=" + ((assignment & variable_bit(name[0])) ? "1" : "0");
    }
    return text;
}

// "W=1 X=0 Y=1 Z=1 expected 1 got 0".
std::string counterexample_text(uint8_t vars, int row, int expected, int got) {
    return assignment_text(vars, row) + " expected " + std::to_string(expected) + " got " + std::to_string(got);
}

// Compares the circuit's function with the target over the union of their
// variables, the target's don't-care rows left out.
void compare_output(const BooleanFunction& expected, const BooleanFunction& got, OutputGrade& grade) {
    // Both functions must cover the same variables before their masks can be compared bit by bit.
    // With a target over X and Y and a circuit using only X, both are restated over X and Y, and
    // the circuit's value then simply repeats for both values of Y.
    const uint8_t vars = static_cast<uint8_t>(expected.vars | got.vars);
    const BooleanFunction e = restate_over(expected, vars);
    const BooleanFunction g = restate_over(got, vars);
    // A row counts only if neither side marks it as a don't-care. For example, with four rows, no
    // don't-cares, e.on = 0110 and g.on = 0111, wrong is 0001, so 4 rows are checked and 3 are
    // correct. If no row is left to compare, wrong is 0 and the output passes with 0 rows checked.
    const auto cared = static_cast<uint16_t>(e.all_rows() & ~e.dont_care & ~g.dont_care);
    const auto wrong = static_cast<uint16_t>((e.on ^ g.on) & cared);
    grade.rows_checked = std::popcount(cared);
    grade.rows_correct = grade.rows_checked - std::popcount(wrong);
    if (wrong == 0) {
        grade.verdict = Verdict::Pass;
        return;
    }
    grade.verdict = Verdict::Fail;
    // Sixteen is the width of the mask. For functions with fewer rows the upper bits are already
    // 0, because cared was cut down by all_rows.
    for (int row = 0; row < 16; ++row) {
        if (!((wrong >> row) & 1)) continue;
        const int want = (e.on >> row) & 1;
        // A row in wrong has different values on the two sides, so the circuit's value must be the
        // opposite of the wanted one.
        grade.wrong_rows.push_back(counterexample_text(vars, row, want, 1 - want));
    }
    grade.counterexample = grade.wrong_rows.front();
}

// The elements from which an output can be reached along the wires.
std::array<bool, SLOT_COUNT> on_a_path_to_an_output(const CIRCUIT_DATA& record) {
    // Walks backwards from all outputs at once, following input links to their sources. An element
    // is marked before it is pushed, so it enters the stack at most once and the walk ends even if
    // the wiring contains a loop.
    std::array<bool, SLOT_COUNT> reached{};
    std::vector<int> stack;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && element_class(record.kind[i]) == ElementClass::output) {
            reached[i] = true;
            stack.push_back(i);
        }
    }
    while (!stack.empty()) {
        const int e = stack.back();
        stack.pop_back();
        const int s = find_link_slot(record, e);
        // An element without a link slot has no inputs to follow, so the walk stops there.
        if (s < 0) continue;
        for (int j = 0; j < MAX_INPUT_COUNT; ++j) {
            const int src = record.link_in[s][j];
            // The index check has to come first, since an unconnected input holds no usable index
            // for elem_used or reached.
            if (valid_element(src) && record.elem_used[src] && !reached[src]) {
                reached[src] = true;
                stack.push_back(src);
            }
        }
    }
    return reached;
}

// Counts the gates on a path to an output, names those on none (unused)
// and the kinds outside the options (forbidden) or over their limit.
void count_gates(const CIRCUIT_DATA& record, FileGrade& grade, const GradeOptions& options, std::string& forbidden,
                 std::string& unused) {
    const std::array<bool, SLOT_COUNT> used = on_a_path_to_an_output(record);
    std::array<int, KIND_COUNT> counts{};
    std::vector<std::pair<ElementKind, int>> unused_gates;  // kind, number
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i] || element_class(record.kind[i]) != ElementClass::gate) continue;
        // Only gates that lead to an output are held against the limits. A stray NAND in a circuit
        // limited to AND and OR is reported as unused, not as forbidden.
        if (used[i]) {
            ++counts[kind_code(record.kind[i])];
        } else {
            unused_gates.emplace_back(record.kind[i], record.elem_number[i]);
        }
    }
    // Pairs sort by kind and then by number, so the note does not depend on which slots the gates
    // occupy.
    std::sort(unused_gates.begin(), unused_gates.end());
    for (const auto& [kind, number] : unused_gates) {
        if (!unused.empty()) unused += ' ';
        unused += kind_name(kind) + std::to_string(number);
    }
    std::string not_allowed, too_many;
    for (ElementKind kind : GATE_REPORT_ORDER) {
        const int count = counts[kind_code(kind)];
        if (count == 0) continue;
        grade.gate_counts.emplace_back(kind_name(kind), count);
        if (!options.kinds_limited) continue;
        // The first entry for a kind decides, so a later duplicate in the list has no effect. No
        // entry means the kind is not allowed, and a negative limit means any number. With AND
        // limited to 3 and four in use, the text is "AND=4 of at most 3"; a limit of 0 rejects
        // even one.
        const auto limit = std::find_if(options.allowed.begin(), options.allowed.end(),
                                        [&](const GateLimit& l) { return l.kind == kind; });
        if (limit == options.allowed.end()) {
            if (!not_allowed.empty()) not_allowed += ' ';
            not_allowed += kind_name(kind);
        } else if (limit->most >= 0 && count > limit->most) {
            if (!too_many.empty()) too_many += ' ';
            too_many += kind_name(kind) + "=" + std::to_string(count) + " of at most " + std::to_string(limit->most);
        }
    }
    if (!not_allowed.empty()) forbidden = NOTE_NOT_ALLOWED + not_allowed;
    // Both complaints can apply at once and are then joined by "; ". The conversion to std::string
    // is needed because two character pointers cannot be added.
    if (!too_many.empty()) forbidden += (forbidden.empty() ? "" : "; ") + std::string(NOTE_TOO_MANY) + too_many;
}

// Every element's expression multiplied out, each kind by the expansion of
// its row in the kinds' table.
class ExpandedExpressions {
public:
    // Keeps a reference to the record, so the record must outlive this object and stay unchanged
    // while results are cached.
    explicit ExpandedExpressions(const CIRCUIT_DATA& record) : record_(record) {}

    // Works recursively from the inputs up and caches each result, so a gate feeding several
    // others is expanded once. A result is stored only after its inputs are done, which means the
    // wiring must be free of loops and each needed input connected. grade_circuit gets here only
    // for an output that has already been solved and compared as a pass.
    Expanded of(int e) {
        if (const auto found = done_.find(e); found != done_.end()) return found->second;
        Expanded r;
        const ElementKind kind = record_.kind[e];
        if (element_class(kind) == ElementClass::variable) {
            r = expanded_variable(variable_bit(kind_name(kind)[0]));
        } else {
            const int s = find_link_slot(record_, e);
            std::array<Expanded, MAX_INPUT_COUNT> inputs{};
            const KindInfo& info = kind_info(kind);
            for (int j = 0; j < info.inputs; ++j) inputs[j] = of(record_.link_in[s][j]);
            if (info.expansion != nullptr) r = info.expansion(inputs);
        }
        return done_[e] = r;
    }

private:
    const CIRCUIT_DATA& record_;
    std::map<int, Expanded> done_;
};

std::string cost_text(int terms, int literals, bool sums) {
    const char* one = sums ? " sum " : " term ";
    const char* many = sums ? " sums " : " terms ";
    return std::to_string(terms) + (terms == 1 ? one : many) + std::to_string(literals) +
           (literals == 1 ? " literal" : " literals");
}

struct Cost {
    int terms = 0;
    int literals = 0;
    bool within(const MinimalForm& minimum) const {
        // The number of terms decides first and literals only break a tie. Against a minimum of 2
        // terms and 4 literals, 2 terms with 4 literals is within it, 2 terms with 5 literals is
        // not, and 1 term is within it whatever its literals.
        return terms < minimum.terms || (terms == minimum.terms && literals <= minimum.literals);
    }
};

Cost cost_of(const ProductSet& products) {
    Cost c;
    c.terms = static_cast<int>(products.count());
    for (unsigned i = 0; i < 256; ++i) {
        // The index of a product is its set of literals, one bit each, so the number of set bits
        // is its literal count. Index 5 (binary 101) adds 2 literals; index 0 adds a term but no
        // literals.
        if (products[i]) c.literals += std::popcount(i);
    }
    return c;
}

// Whether the output's expression, multiplied out, is as cheap as a minimal
// form the rule accepts: as a sum of products its own products; as a product
// of sums the products of its complement (De Morgan turns each into one
// sum). The note says which form it reached, or by how much it missed.
bool minimal_check(const CIRCUIT_DATA& record, int output, const BooleanFunction& target, MinimalRule rule,
                   std::string& note) {
    const Expanded expanded = ExpandedExpressions(record).of(output);
    // The minimum is taken from the target, not from the circuit's own function, which may differ
    // from it on don't-care rows.
    const Minimisation minimum = minimise(target);
    const Cost sop = cost_of(expanded.plain);
    const Cost pos = cost_of(expanded.complement);
    // Each test excludes just the opposite rule, so Either leaves both open and the SOP note wins
    // when both forms are minimal. MinimalRule::None would do the same here, which is why the
    // caller checks for it first.
    const bool sop_ok = rule != MinimalRule::Pos && sop.within(minimum.sop);
    const bool pos_ok = rule != MinimalRule::Sop && pos.within(minimum.pos);
    if (sop_ok) {
        note = "minimal as SOP";
        return true;
    }
    if (pos_ok) {
        note = "minimal as POS";
        return true;
    }
    const std::string sop_text = "as SOP " + cost_text(sop.terms, sop.literals, false) + ", minimum " +
                                 cost_text(minimum.sop.terms, minimum.sop.literals, false);
    const std::string pos_text = "as POS " + cost_text(pos.terms, pos.literals, true) + ", minimum " +
                                 cost_text(minimum.pos.terms, minimum.pos.literals, true);
    note = "not minimal: ";
    if (rule == MinimalRule::Sop) note += sop_text;
    if (rule == MinimalRule::Pos) note += pos_text;
    if (rule == MinimalRule::Either) note += sop_text + "; " + pos_text;
    return false;
}

std::string joined_note(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "; " + b;
}

// The expression the solver gives each element, on a copy; empty texts when
// it stops.
CIRCUIT_DATA solved_copy(const CIRCUIT_DATA& record) {
    // The solver writes expressions into the record it is given, so it works on a copy and the
    // caller's record stays as it was. Clearing the texts after a stop keeps half-finished
    // expressions out of the grades.
    CIRCUIT_DATA copy = record;
    MessageLog sink;
    if (solve_circuit(copy, sink) != SolveStatus::solved) copy.expr.fill({});
    return copy;
}

// Verdicts gravest first: the file's verdict is the first among its outputs.
constexpr std::array<Verdict, 5> FAILING_BY_GRAVITY = {Verdict::Unreadable, Verdict::Forbidden, Verdict::Unsolvable,
                                                       Verdict::Missing, Verdict::Fail};

std::string upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, and a plain char can be
    // negative for non-ASCII bytes, hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

const char* verdict_name(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return "pass";
        case Verdict::Fail:
            return "fail";
        case Verdict::Missing:
            return "missing";
        case Verdict::Unsolvable:
            return "unsolvable";
        case Verdict::Unreadable:
            return "unreadable";
        case Verdict::Forbidden:
            return "forbidden";
        case Verdict::Extra:
            return "extra";
    }
    return "";
}

Verdict FileGrade::verdict() const {
    // The outer loop runs over gravity, so the order of the outputs does not matter: one failing
    // and one missing output give missing. Extra is not in the list and therefore does not fail a
    // file; a file with no outputs passes.
    for (Verdict grave : FAILING_BY_GRAVITY) {
        for (const OutputGrade& o : outputs) {
            if (o.verdict == grave) return grave;
        }
    }
    return Verdict::Pass;
}

std::string FileGrade::reason() const {
    std::string text;
    // An output can appear twice. If OUT1 is forbidden with wrong rows and OUT2 is missing, the
    // text is "forbidden OUT1; missing OUT2; fail OUT1". This relies on wrong_rows surviving when
    // grade_circuit replaces the verdict.
    for (Verdict grave : FAILING_BY_GRAVITY) {
        std::string names;
        // Needed apart from names, because an unreadable file has an entry with an empty output
        // name and must still be reported.
        bool any = false;
        for (const OutputGrade& o : outputs) {
            // A forbidden output that is wrong too counts as failing as well.
            const bool also_wrong = grave == Verdict::Fail && o.verdict == Verdict::Forbidden && !o.wrong_rows.empty();
            if (o.verdict != grave && !also_wrong) continue;
            any = true;
            if (!o.output.empty()) names += " " + o.output;
        }
        if (!any) continue;
        if (!text.empty()) text += "; ";
        text += verdict_name(grave) + names;
    }
    return text;
}

std::string FileGrade::gates_text() const {
    std::string text;
    for (const auto& [kind, count] : gate_counts) {
        if (!text.empty()) text += " ";
        text += kind + "=" + std::to_string(count);
    }
    return text;
}

int FileGrade::points() const {
    int sum = 0;
    for (const OutputGrade& o : outputs) sum += o.points;
    return sum;
}

int FileGrade::max_points() const {
    int sum = 0;
    for (const OutputGrade& o : outputs) sum += o.max_points;
    return sum;
}

std::string feedback_sentence(const OutputGrade& grade) {
    switch (grade.verdict) {
        case Verdict::Pass:
            return tr_text(grade.minimal ? FEEDBACK_PASS : FEEDBACK_PASS_NOT_MINIMAL);
        case Verdict::Fail: {
            const int wrong = grade.rows_checked - grade.rows_correct;
            std::string text = tr_text(FEEDBACK_WRONG) + std::to_string(wrong) + tr_text(FEEDBACK_OF) +
                               std::to_string(grade.rows_checked) +
                               (grade.rows_checked == 1 ? tr_text(FEEDBACK_ROW) : tr_text(FEEDBACK_ROWS));
            // "X=1 Y=0 Z=0 expected 0 got 1" into "X=1 Y=0 Z=0: αναμενόταν 0, βγήκε 1".
            const std::string& c = grade.counterexample;
            // Takes apart the text built by counterexample_text, so the two must keep the same
            // wording. The offsets are the lengths of " expected " (10) and " got " (5). In "X=1
            // Y=0 Z=0 expected 0 got 1" the markers are found at 11 and 22, so the expected value
            // is one character at 21 and the other value starts at 27.
            const auto expected = c.find(" expected ");
            const auto got = c.find(" got ");
            if (expected != std::string::npos && got != std::string::npos) {
                text += tr_text(FEEDBACK_FOR_EXAMPLE) + c.substr(0, expected) + tr_text(FEEDBACK_EXPECTED) +
                        c.substr(expected + 10, got - expected - 10) + tr_text(FEEDBACK_GOT) + c.substr(got + 5);
            }
            return text;
        }
        case Verdict::Missing:
            return tr_text(FEEDBACK_MISSING) + grade.output + ".";
        case Verdict::Unsolvable:
            return tr_text(FEEDBACK_UNSOLVABLE) + grade.note;
        case Verdict::Forbidden:
            return tr_text(FEEDBACK_FORBIDDEN) + grade.note + ").";
        case Verdict::Unreadable: {
            // The reason in parentheses after the loader's message, if any.
            const auto reason = grade.note.find(" (");
            // With a parenthesis in the note, the text before it is replaced by the Greek heading;
            // without one, the whole note is quoted after a colon.
            return reason == std::string::npos ? tr_text(FEEDBACK_UNREADABLE) + grade.note + "."
                                               : tr_text(FEEDBACK_UNREADABLE_HEAD) + grade.note.substr(reason) + ".";
        }
        case Verdict::Extra:
            return tr_text(FEEDBACK_EXTRA);
    }
    return {};
}

MinimalRule minimal_rule_from_name(const std::string& name) {
    if (name == "sop") return MinimalRule::Sop;
    if (name == "pos") return MinimalRule::Pos;
    if (name == "either") return MinimalRule::Either;
    return MinimalRule::None;
}

const char* minimal_rule_name(MinimalRule rule) {
    switch (rule) {
        case MinimalRule::None:
            return "none";
        case MinimalRule::Sop:
            return "sop";
        case MinimalRule::Pos:
            return "pos";
        case MinimalRule::Either:
            return "either";
    }
    return "none";
}

bool circuit_outputs(const CIRCUIT_DATA& record, std::vector<CircuitOutput>& outputs, std::string& problem) {
    outputs.clear();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i] || element_class(record.kind[i]) != ElementClass::output) continue;
        CircuitOutput o;
        o.number = record.elem_number[i];
        o.slot = i;
        const int s = find_link_slot(record, i);
        o.wired = s >= 0 && record.link_in[s][0] >= 0;
        outputs.push_back(o);
    }
    // The slots were visited in ascending order, so a stable sort leaves outputs that share a
    // number in slot order. Callers rely on equal numbers being adjacent.
    std::stable_sort(outputs.begin(), outputs.end(),
                     [](const CircuitOutput& a, const CircuitOutput& b) { return a.number < b.number; });
    if (outputs.empty()) return true;

    // An output with nothing wired into it stops the truth table; here it is
    // graded on its own, so the others are worked out without it.
    const bool all_wired = std::all_of(outputs.begin(), outputs.end(), [](const CircuitOutput& o) { return o.wired; });
    CIRCUIT_DATA without_unwired;
    if (!all_wired) {
        without_unwired = record;
        for (const CircuitOutput& o : outputs) {
            if (o.wired) continue;
            // The output and its link slot are both released in the copy, so that no link remains
            // for an element no longer in use.
            without_unwired.elem_used[o.slot] = false;
            const int s = find_link_slot(without_unwired, o.slot);
            if (s >= 0) without_unwired.link_used[s] = false;
        }
    }
    MessageLog sink;
    std::vector<OutputFunction> functions;
    // On failure the list stays filled, with wired set but no functions, so the caller can still
    // tell missing and unwired outputs from the rest.
    if (!circuit_output_functions(all_wired ? record : without_unwired, sink, functions)) {
        problem = last_message(sink);
        return false;
    }
    for (CircuitOutput& o : outputs) {
        for (const OutputFunction& f : functions) {
            // Matched by slot rather than by number, because two outputs may carry the same
            // number.
            if (f.element == o.slot) o.function = f.function;
        }
    }
    return true;
}

ElementKind gate_kind_from_name(const std::string& name) {
    for (ElementKind kind : GATE_REPORT_ORDER) {
        if (kind_name(kind) == name) return kind;
    }
    return ElementKind::none;
}

bool parse_gate_limits(const std::string& text, GradeOptions& options, std::string& bad) {
    // The options change before the text is known to be good, so after a false return they hold
    // the items read up to the bad one. Empty text succeeds with an empty list, which allows no
    // gates at all.
    options.kinds_limited = true;
    options.allowed.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::string name = item;
        std::string most;
        if (const auto colon = item.find(':'); colon != std::string::npos) {
            name = item.substr(0, colon);
            most = trimmed(item.substr(colon + 1));
        }
        // Removes spaces inside the name as well as around it. For "and: 3, or" the first item
        // gives AND with a limit of 3 and the second gives OR with -1, any number.
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        const ElementKind kind = gate_kind_from_name(upper(name));
        if (kind == ElementKind::none) {
            bad = name;
            return false;
        }
        GateLimit limit{kind, -1};
        if (const auto colon = item.find(':'); colon != std::string::npos) {
            // At most three digits are accepted, which keeps std::stoi well inside its range;
            // signs are refused. A colon with nothing after it is an error, not an unlimited kind.
            if (most.empty() || most.size() > 3 || most.find_first_not_of("0123456789") != std::string::npos) {
                bad = trimmed(item);
                return false;
            }
            limit.most = std::stoi(most);
        }
        options.allowed.push_back(limit);
    }
    return true;
}

std::string gate_limits_text(const GradeOptions& options) {
    std::string text;
    // Does not look at kinds_limited, so an unlimited set and a limited one with an empty list
    // both give empty text.
    for (const GateLimit& l : options.allowed) {
        if (!text.empty()) text += ',';
        text += kind_name(l.kind);
        if (l.most >= 0) text += ":" + std::to_string(l.most);
    }
    return text;
}

FileGrade grade_circuit(const CIRCUIT_DATA& record, const std::string& file, const GradeTarget& target,
                        const GradeOptions& options) {
    FileGrade grade;
    grade.file = file;
    std::string forbidden, unused;
    count_gates(record, grade, options, forbidden, unused);
    const std::string unused_note = unused.empty() ? std::string() : NOTE_UNUSED + unused;

    std::vector<CircuitOutput> outputs;
    std::string problem;
    const bool solved = circuit_outputs(record, outputs, problem);
    // This solves the full record, while circuit_outputs may have left unwired outputs out. If the
    // solver stops here, the expressions are empty but the functions can still be compared.
    const CIRCUIT_DATA expressions = solved ? solved_copy(record) : CIRCUIT_DATA{};

    for (const TargetOutput& t : target.outputs) {
        OutputGrade o;
        o.output = output_name(t.number);
        o.max_points = t.points;
        const auto found =
            std::find_if(outputs.begin(), outputs.end(), [&](const CircuitOutput& c) { return c.number == t.number; });
        // The order of these tests matters: a missing or unwired output is reported as such even
        // when the circuit as a whole cannot be solved, and a function is read only once it is
        // known to be valid.
        if (found == outputs.end()) {
            o.verdict = Verdict::Missing;
        } else if (!found->wired) {
            // Reported as the solver reports a gate input with nothing wired.
            o.verdict = Verdict::Unsolvable;
            o.note = std::string(tr_text(MSG_PROBLEM_AT)) + o.output;
        } else if (!solved) {
            o.verdict = Verdict::Unsolvable;
            o.note = problem;
        } else {
            o.expression = expressions.expr[found->slot];
            compare_output(t.function, found->function, o);
            // Only a passing output is measured. The others keep minimal at true, so their
            // feedback and note speak of the actual failure alone.
            if (options.minimal != MinimalRule::None && o.verdict == Verdict::Pass) {
                o.minimal = minimal_check(record, found->slot, t.function, options.minimal, o.note);
            }
        }
        if (!forbidden.empty()) {
            // A wrong answer stays visible beside the forbidden gates.
            std::string wrong;
            // Must run before the verdict is overwritten below, since afterwards a wrong answer
            // can no longer be told from a right one by its verdict.
            if (o.verdict == Verdict::Fail) {
                wrong = NOTE_ALSO_WRONG + std::to_string(o.rows_checked - o.rows_correct) + " of " +
                        std::to_string(o.rows_checked) + " rows";
            }
            o.verdict = Verdict::Forbidden;
            o.note = joined_note(joined_note(forbidden, wrong), o.note);
        }
        o.note = joined_note(o.note, unused_note);
        // Points are all or nothing. Forbidden gates have already replaced Pass by this point, and
        // a correct answer that is not minimal keeps its Pass but earns 0.
        if (o.verdict == Verdict::Pass && o.minimal) o.points = t.points;
        grade.outputs.push_back(o);
    }
    // Remembers the last number seen in the sorted list. With outputs 1, 1 and 2 and a target for
    // 1 only, the first is skipped as already graded, while the second 1 and the 2 are listed as
    // extra. The skipped one is the same output that the search above graded, the first with that
    // number.
    int previous = -1;
    for (const CircuitOutput& c : outputs) {
        const bool targeted = std::any_of(target.outputs.begin(), target.outputs.end(),
                                          [&](const TargetOutput& t) { return t.number == c.number; });
        // A second output of one number is listed as extra too.
        if (targeted && c.number != previous) {
            previous = c.number;
            continue;
        }
        previous = c.number;
        OutputGrade o;
        o.output = output_name(c.number);
        o.verdict = Verdict::Extra;
        if (solved) o.expression = expressions.expr[c.slot];
        grade.outputs.push_back(o);
    }
    return grade;
}

}  // namespace logikon
