/*
 * Grades a circuit against a target by comparing, for each target output, the function the circuit
 * computes with the one expected. A file is read into a record, circuit_outputs lists the record's
 * outputs and has the solver work out their functions, and grade_circuit turns these into one
 * OutputGrade per target output, with extra outputs listed last. A gate kind that is not allowed
 * overrides the verdict on each target output. On request, an output that passes is also measured
 * against a minimal sum of products, by multiplying its gates out without simplifying them.
 */
#include "cli/grading.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <map>

#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "files/kyk_file.h"
#include "logic/minimise.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// The order of the gate counts and of the kinds a note names.
constexpr std::array<int32_t, 7> GATE_REPORT_ORDER = {KIND_AND, KIND_OR,  KIND_NOT, KIND_NAND,
                                                      KIND_NOR, KIND_XOR, KIND_XNOR};
constexpr const char* NOTE_NOT_ALLOWED = "not allowed: ";

// The last message a run reported, or the empty text.
std::string last_message(const MessageLog& sink) {
    // A run can report several messages; the last one is taken as the reason it stopped.
    return sink.texts.empty() ? std::string() : sink.texts.back();
}

std::string output_name(int number) {
    return kind_name(KIND_OUT) + std::to_string(number);
}

// "W=1 X=0 Y=1 Z=1 expected 1 got 0".
std::string counterexample_text(uint8_t vars, int row, int expected, int got) {
    const uint8_t assignment = row_assignment(vars, row);
    std::string text;
    for (const std::string& name : variable_names(vars)) {
        text += name + "=" + ((assignment & variable_bit(name[0])) ? "1" : "0") + " ";
    }
    text += "expected ";
    text += std::to_string(expected);
    text += " got ";
    text += std::to_string(got);
    return text;
}

// Compares the circuit's function with the target over the union of their
// variables, the target's don't-care rows left out.
void compare_output(const BooleanFunction& expected, const BooleanFunction& got, OutputGrade& grade) {
    // The union is needed because the circuit may use a variable the target lacks, or leave one
    // out. Restated over the same variables, both functions number their rows alike and their bit
    // masks can be compared directly.
    const uint8_t vars = static_cast<uint8_t>(expected.vars | got.vars);
    const BooleanFunction e = restate_over(expected, vars);
    const BooleanFunction g = restate_over(got, vars);
    const auto cared = static_cast<uint16_t>(e.all_rows() & ~e.dont_care & ~g.dont_care);
    // A set bit marks a row where the two differ and the value matters. With four cared rows, on
    // sets 1000 and 1110 differ in two bits, so 2 of 4 rows are correct.
    const auto wrong = static_cast<uint16_t>((e.on ^ g.on) & cared);
    grade.rows_checked = std::popcount(cared);
    grade.rows_correct = grade.rows_checked - std::popcount(wrong);
    if (wrong == 0) {
        grade.verdict = Verdict::Pass;
        return;
    }
    grade.verdict = Verdict::Fail;
    const Equivalence diff = compare_functions(e, g);
    grade.counterexample = counterexample_text(vars, diff.row, diff.left_value, diff.right_value);
}

// Counts the used gates by kind and, when kinds are limited, appends the names of those not
// allowed to forbidden, with a space between them. Each kind is named once however many gates it
// has, in the order of GATE_REPORT_ORDER.
void count_gates(const CIRCUIT_DATA& record, FileGrade& grade, const GradeOptions& options, std::string& forbidden) {
    std::array<int, KIND_COUNT> counts{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (record.elem_used[i] && element_class(record.kind[i]) == CLASS_GATE) ++counts[record.kind[i]];
    }
    for (int32_t kind : GATE_REPORT_ORDER) {
        if (counts[kind] == 0) continue;
        grade.gate_counts.emplace_back(kind_name(kind), counts[kind]);
        if (options.kinds_limited && std::find(options.allowed_kinds.begin(), options.allowed_kinds.end(), kind) ==
                                         options.allowed_kinds.end()) {
            if (!forbidden.empty()) forbidden += ' ';
            forbidden += kind_name(kind);
        }
    }
}

// A sum of products over W X Y Z as the set of its products: product p has
// the variables of bits 0 to 3 (W 8, X 4, Y 2, Z 1) plain and those of bits
// 4 to 7 complemented; no product holds a variable both ways.
using ProductSet = std::bitset<256>;

// Shifting the complemented half down onto the plain half shows a variable held both ways. X with
// Y' is 0x24, and 4 & 2 is 0, so it stands; X with X' is 0x44, and 4 & 4 is not 0.
bool consistent(unsigned p) {
    return ((p & 0x0F) & (p >> 4)) == 0;
}

// Multiplies two sums by joining each pair of products with OR, which also merges repeated
// variables. (X + Y)(X + Z) is {4, 2} times {4, 1} and gives {4, 5, 6, 3}: X, XZ, XY and YZ. An
// empty set is the constant 0, so its product with anything is empty.
ProductSet product_of(const ProductSet& a, const ProductSet& b) {
    ProductSet result;
    for (unsigned i = 0; i < 256; ++i) {
        if (!a[i]) continue;
        for (unsigned j = 0; j < 256; ++j) {
            if (b[j] && consistent(i | j)) result.set(i | j);
        }
    }
    return result;
}

// An element's expression multiplied out, and its complement's, with the
// complements pushed down to the variables by De Morgan: XX is X and XX'
// vanishes; nothing else is simplified, so a redundant product stays.
struct Expanded {
    ProductSet plain;
    ProductSet complement;
};

// Expands an element by following its wires back to the variables, keeping each result by element
// slot. The record is held by reference, so it must outlive the object and stay unchanged while
// results are kept.
class ExpandedExpressions {
public:
    explicit ExpandedExpressions(const CIRCUIT_DATA& record) : record_(record) {}

    // The recursion tests neither for loops nor for inputs without a wire. It relies on being
    // asked only about an output the solver has already worked out, as grade_circuit does.
    Expanded of(int e) {
        // A gate that feeds several others is expanded once; without this the work could double at
        // each level of shared gates.
        if (const auto found = done_.find(e); found != done_.end()) return found->second;
        Expanded r;
        const int32_t kind = record_.kind[e];
        if (element_class(kind) == CLASS_VARIABLE) {
            const unsigned bit = variable_bit(kind_name(kind)[0]);
            // The set is indexed by the product's own mask, so X alone is element 4 and X' alone
            // is element 64.
            r.plain.set(bit);
            r.complement.set(bit << 4);
        } else {
            const int s = find_link_slot(record_, e);
            const Expanded a = of(record_.link_in1[s]);
            // OUT and NOT use one input. For them b stays empty and the cases below do not read
            // it.
            const Expanded b = port_layout(kind).has_in2 ? of(record_.link_in2[s]) : Expanded{};
            switch (kind) {
                case KIND_OUT:
                    r = a;
                    break;
                case KIND_NOT:
                    // Both forms are carried along so that a complement costs only a swap here.
                    // The two-input cases follow De Morgan: the complement of a product is the sum
                    // of the complements, and the other way round.
                    r = {a.complement, a.plain};
                    break;
                case KIND_AND:
                    r = {product_of(a.plain, b.plain), a.complement | b.complement};
                    break;
                case KIND_OR:
                    r = {a.plain | b.plain, product_of(a.complement, b.complement)};
                    break;
                case KIND_NAND:
                    r = {a.complement | b.complement, product_of(a.plain, b.plain)};
                    break;
                case KIND_NOR:
                    r = {product_of(a.complement, b.complement), a.plain | b.plain};
                    break;
                case KIND_XOR:
                    r = {product_of(a.plain, b.complement) | product_of(a.complement, b.plain),
                         product_of(a.plain, b.plain) | product_of(a.complement, b.complement)};
                    break;
                default:  // XNOR
                    r = {product_of(a.plain, b.plain) | product_of(a.complement, b.complement),
                         product_of(a.plain, b.complement) | product_of(a.complement, b.plain)};
                    break;
            }
        }
        return done_[e] = r;
    }

private:
    const CIRCUIT_DATA& record_;
    std::map<int, Expanded> done_;
};

std::string cost_text(int terms, int literals) {
    return std::to_string(terms) + (terms == 1 ? " term " : " terms ") + std::to_string(literals) +
           (literals == 1 ? " literal" : " literals");
}

// "not minimal: 3 terms 6 literals, minimum 2 terms 4 literals" when the
// output's expression, multiplied out, costs more than a minimal sum of
// products of the target (don't-cares used); empty otherwise.
std::string minimal_note(const CIRCUIT_DATA& record, int output, const BooleanFunction& target) {
    // Only the plain form counts for the cost: the size of the set is the number of terms, and
    // each set bit in a product's mask is one literal.
    const ProductSet products = ExpandedExpressions(record).of(output).plain;
    const int terms = static_cast<int>(products.count());
    int literals = 0;
    for (unsigned i = 0; i < 256; ++i) {
        if (products[i]) literals += std::popcount(i);
    }
    const MinimalForm minimum = minimise(target).sop;
    // Terms are compared first, and literals only when the terms are equal. X + XY' costs 2 terms
    // 3 literals against 1 term 1 literal for X, so it gets a note.
    if (terms < minimum.terms || (terms == minimum.terms && literals <= minimum.literals)) return {};
    return "not minimal: " + cost_text(terms, literals) + ", minimum " + cost_text(minimum.terms, minimum.literals);
}

std::string joined_note(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "; " + b;
}

}  // namespace

bool read_circuit_for_grading(const std::string& path, CIRCUIT_DATA& record, std::string& problem) {
    // The record is cleared first, so nothing from an earlier file remains in it if the read
    // fails.
    reset_circuit(record);
    // The program reads what a short file holds; a grade of half a circuit
    // would mislead, so a file cut short is refused here.
    struct stat st {};
    // Only a regular file of at least 2 bytes but below the full size is refused here. A missing
    // file, a folder or a shorter file goes on to load_circuit, whose own message then gives the
    // reason.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 2 &&
        static_cast<std::size_t>(st.st_size) < KYK_FILE_SIZE) {
        problem = std::string(tr_text(MSG_FILE_UNREADABLE)) + " (" + std::to_string(st.st_size) + " of " +
                  std::to_string(KYK_FILE_SIZE) + " bytes)";
        return false;
    }
    MessageLog sink;
    if (!load_circuit(path, record, sink)) {
        problem = last_message(sink);
        return false;
    }
    return true;
}

// Lists the outputs by number and fills in the function of each wired one. On failure the list
// still holds numbers, slots and wiring, which grade_circuit uses to tell a missing or unwired
// output from one the solver could not work out.
bool circuit_outputs(const CIRCUIT_DATA& record, std::vector<CircuitOutput>& outputs, std::string& problem) {
    outputs.clear();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!record.elem_used[i] || element_class(record.kind[i]) != CLASS_OUTPUT) continue;
        CircuitOutput o;
        o.number = record.elem_number[i];
        o.slot = i;
        const int s = find_link_slot(record, i);
        o.wired = s >= 0 && record.link_in1[s] >= 0;
        outputs.push_back(o);
    }
    // The sort is stable, so outputs that share a number stay in slot order and the one in the
    // lowest slot comes first.
    std::stable_sort(outputs.begin(), outputs.end(),
                     [](const CircuitOutput& a, const CircuitOutput& b) { return a.number < b.number; });
    // A circuit without outputs is no failure: the solver is not run, and each target output is
    // then graded as missing.
    if (outputs.empty()) return true;

    // An output with nothing wired into it stops the truth table; here it is
    // graded on its own, so the others are worked out without it.
    const bool all_wired = std::all_of(outputs.begin(), outputs.end(), [](const CircuitOutput& o) { return o.wired; });
    CIRCUIT_DATA without_unwired;
    if (!all_wired) {
        // The outputs are taken out of a copy, as the caller's record is const and is still used
        // for the minimal form. The output's link goes along with its element.
        without_unwired = record;
        for (const CircuitOutput& o : outputs) {
            if (o.wired) continue;
            without_unwired.elem_used[o.slot] = false;
            const int s = find_link_slot(without_unwired, o.slot);
            if (s >= 0) without_unwired.link_used[s] = false;
        }
    }
    MessageLog sink;
    std::vector<OutputFunction> functions;
    if (!circuit_output_functions(all_wired ? record : without_unwired, sink, functions)) {
        problem = last_message(sink);
        return false;
    }
    for (CircuitOutput& o : outputs) {
        for (const OutputFunction& f : functions) {
            // Matched by slot and not by number, since two outputs may carry the same number.
            if (f.element == o.slot) o.function = f.function;
        }
    }
    return true;
}

// Knows only the gate kinds in GATE_REPORT_ORDER, spelled exactly as kind_name gives them. Any
// other name, that of an output or a variable included, gives KIND_NONE.
int32_t gate_kind_from_name(const std::string& name) {
    for (int32_t kind : GATE_REPORT_ORDER) {
        if (kind_name(kind) == name) return kind;
    }
    return KIND_NONE;
}

FileGrade grade_circuit(const CIRCUIT_DATA& record, const std::string& file, const GradeTarget& target,
                        const GradeOptions& options) {
    FileGrade grade;
    grade.file = file;
    std::string forbidden;
    count_gates(record, grade, options, forbidden);
    const std::string forbidden_note = forbidden.empty() ? std::string() : NOTE_NOT_ALLOWED + forbidden;

    std::vector<CircuitOutput> outputs;
    std::string problem;
    // A failure does not end the grading: it is kept in solved and applied below to the wired
    // outputs, each of which gets the same message.
    const bool solved = circuit_outputs(record, outputs, problem);

    for (const TargetOutput& t : target.outputs) {
        OutputGrade o;
        o.output = output_name(t.number);
        const auto found =
            std::find_if(outputs.begin(), outputs.end(), [&](const CircuitOutput& c) { return c.number == t.number; });
        // The order of these tests matters: an output that is absent or unwired is reported as
        // such even when the solver failed on the rest of the circuit.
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
            compare_output(t.function, found->function, o);
            // Being larger than needed only adds a note; the verdict stays Pass.
            if (options.minimal && o.verdict == Verdict::Pass) o.note = minimal_note(record, found->slot, t.function);
        }
        // Applied last so that it replaces any verdict, Missing included. Row counts and
        // counterexample stay, and the earlier note follows the list of kinds.
        if (!forbidden_note.empty()) {
            o.verdict = Verdict::Forbidden;
            o.note = joined_note(forbidden_note, o.note);
        }
        grade.outputs.push_back(o);
    }
    // The outputs are sorted, so equal numbers stand side by side and remembering the previous one
    // is enough. With outputs 1, 1, 2 and only 1 in the target, the first is skipped as already
    // graded, and the second 1 and the 2 are listed as extra.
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
        grade.outputs.push_back(o);
    }
    return grade;
}

FileGrade grade_file(const std::string& path, const std::string& file, const GradeTarget& target,
                     const GradeOptions& options) {
    CIRCUIT_DATA record;
    std::string problem;
    if (!read_circuit_for_grading(path, record, problem)) {
        // A file that cannot be read gets a single entry with no output name. The report writers
        // know a problem of the whole file by that empty name.
        FileGrade grade;
        grade.file = file;
        OutputGrade o;
        o.verdict = Verdict::Unreadable;
        o.note = problem;
        grade.outputs.push_back(o);
        return grade;
    }
    return grade_circuit(record, file, target, options);
}

}  // namespace logikon
